// A virtual port's own SCSI host, as the FC transport makes one when the
// port is created: the next free host number and its own fc_host, remote
// ports and LUN devices, whose SCSI generic nodes follow those that exist;
// all kept for the port's life and taken away with it (sim_vport_host.cpp).
#pragma once

#include "sim_fabric.h"
#include "sim_state.h"
#include "xel_stats_records.h"

#include <filesystem>
#include <functional>
#include <string>

// Gives every virtual port that has no SCSI host yet its host and device
// numbers, in the functions' order and each function's creation order.
void sim_vport_hosts_assign(sim_host_state &state);

// A small sysfs file of a virtual port or its host, written whole.
void sim_vport_put_file(const std::filesystem::path &path, const std::string &text);

// Lays out the virtual port's SCSI host, fc_host, remote ports and LUN
// devices under root (their attributes follow: sim_sysfs.h), and takes
// them away again.
bool sim_vport_host_build(const std::string &root, const sim_host_state &state, const sim_function_ref &ref,
                          const sim_vport &v);
void sim_vport_host_remove(const std::string &root, sim_host_state &state, const sim_function_ref &ref,
                           const sim_vport &v);

// The virtual port's LUN devices, with their remote ports.
void sim_vport_devices(const sim_host_state &state, const sim_function_ref &ref, const sim_vport &v,
                       const std::function<void(const sim_rport &, const sim_sg_device &)> &each);

// The virtual port whose SCSI host is host, and its function; nullptr
// when none.
sim_vport *sim_vport_of_host(sim_host_state &state, int host, sim_function_ref *ref);
// The virtual port's device of node /dev/sg<sg>: false when no virtual
// port has it.
bool sim_vport_sg_device(sim_host_state &state, int sg, sim_sg_device *dev, sim_vport **owner);

// The I/O counters of the commands its devices carried.
void sim_vport_iostats(const sim_vport &v, xel_itnim_iostats_t *stats);
