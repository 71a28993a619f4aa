// Virtual ports of the emulated host (sim_vport.cpp).
#pragma once

#include "sim_driver.h"
#include "xel_fabric_records.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A write of text to vport_create (create) or vport_delete of SCSI host
// host: 0, or the errno the FC transport answers. The fc_vports entry and
// npiv_vports_inuse under root follow.
int sim_vport_sysfs(sim_host_state &state, const std::string &root, int host, bool create, const std::string &text,
                    bool *changed);

// A virtual port's fc_vports entry ("/sys/class/fc_vports/vport-<H>:0-<N>")
// and the files in it with their contents.
std::string sim_vport_entry(int host, uint32_t number);
std::vector<std::pair<std::string, std::string>> sim_vport_entry_files(const sim_vport &v);
// Its vport_state as the transport words the state the driver reports
// now: Linkdown while the base port is down.
std::string sim_vport_kernel_state(const sim_call &call, const sim_vport &v);

// The virtual ports of the function's pre-boot configuration, as the
// driver starts with them.
sim_vports_state sim_preboot_vports(const sim_function &fn);

// xelsim vport: holds the virtual port pwwn (wire form) of any function
// in a driver state (a word of uninit, offline, fdisc_send, fdisc,
// fdisc_retry, fdisc_rsp_wait, online, deleting, cleanup, logo_send, logo,
// error) and gives it roles (0: unchanged); false when no function has it.
bool sim_parse_vport_state(const std::string &word, int32_t *state);
bool sim_set_vport_state(sim_host_state &state, const std::string &root, uint64_t pwwn, int32_t vport_state,
                         uint32_t roles);

// A reboot: only the pre-boot configuration's virtual ports come back.
void sim_vports_reboot(sim_host_state &state, const std::string &root);

// A write of text to a virtual port's symbolic_name (the plain file at
// path, under the root): 0, or the errno the FC transport answers.
int sim_vport_symbolic_name(const std::string &path, const std::string &text);

// Logged into the fabric: not stopped, not held in a state other than
// online.
bool sim_vport_logged_in(const sim_vport &v);
uint32_t sim_vport_state(const sim_call &call, const sim_vport &v);

const sim_vport *sim_find_vport(const sim_call &call, uint64_t pwwn);
std::vector<uint64_t> sim_vport_wwns(const sim_call &call);
void sim_fill_vport_lport_attr(const sim_call &call, const sim_vport &v, xel_lport_attr_t *attr);

int32_t sim_vport_get_attr(sim_call &call);
int32_t sim_vport_get_stats(sim_call &call);
int32_t sim_vport_reset_stats(sim_call &call);
int32_t sim_vport_start(sim_call &call);
int32_t sim_vport_stop(sim_call &call);
