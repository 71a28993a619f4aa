// The emulated fabric behind each storage function: the fabric, loop or
// link the topology cables it into, or a switch of its own with a domain
// and a name server; the remote ports the function's base port finds
// there (targets and initiators), their addresses, SCSI addresses and
// LUNs, and the SCSI generic nodes the kernel makes for the LUNs.
#pragma once

#include "sim_state.h"
#include "sim_topology.h"
#include "xel_enums.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class sim_rport_kind {
    array,     // an 8-LUN disk array with a failing LUN
    jbod,      // 150 disks behind one port, flat LUN addressing
    tape,      // a tape drive whose process login is still going on
    initiator, // another host's initiator; its speed was never learned
    cabled,    // a target of the topology file
};

struct sim_rport {
    sim_rport_kind kind;
    uint32_t index;       // among the function's remote ports: the SCSI target id and rport number
    wwn_t pwwn;
    wwn_t nwwn;
    uint32_t pid;         // as drivers store it (first three bytes in memory)
    uint32_t pid_value;   // the 24-bit number
    std::string symname;  // what the attributes carry; empty: ask the name server
    std::string ns_symname; // what the name server holds
    uint32_t speed;       // learned speed (xel_port_speed); 0 not learned
    uint8_t qos_priority;
    uint32_t qos_flow_id;
    bool trl_enforced;
    uint32_t itnim_state; // xel_itnim_state
    uint32_t luns;        // LUNs the target has; 0 for an initiator
    uint64_t disk_bytes;  // what each of the JBOD's disks holds
    uint32_t state = 3;   // xel_rport_state: 1 offline (gone from the fabric), 3 online
    uint32_t fc_cos = 8;  // classes of service: 4 class 2, 8 class 3
    uint8_t switch_domain = 0; // the switch and switch port it is cabled to (0: a loop or link)
    uint32_t switch_port = 0;
    const sim_target_shape *shape = nullptr; // a cabled target's shape and LUNs
    bool scsi_target() const { return kind != sim_rport_kind::initiator && (shape == nullptr || shape->scsi_target()); }
    bool has_scsi_devices() const
    {
        return kind == sim_rport_kind::array || kind == sim_rport_kind::jbod || (shape != nullptr && luns > 0);
    }
    bool present() const { return state != XEL_RPORT_OFFLINE; }
};

// The fabric's switch domain for a function of the adapter at index, when
// the topology cables it nowhere.
uint8_t sim_fabric_domain(size_t adapter_index);
// A switch's WWN when the topology gives none.
wwn_t sim_switch_wwn(uint8_t domain);
// Every remote port the function's fabric holds (whether its link is up
// or not, offline ones too: their index stays theirs). On a loop the
// addresses depend on the hard AL_PAs the host ports run with.
std::vector<sim_rport> sim_fabric_rports(const sim_host_state &host, size_t adapter_index, const sim_function &fn);

// What the function's port is cabled to: a fabric of the topology (its
// principal switch names it, and its own switch has a domain and address),
// a loop or a point-to-point link; or, uncabled, the switch of its own.
struct sim_attachment {
    sim_medium medium = sim_medium::fabric;
    wwn_t fabric_name = 0;
    std::string switch_ip;
    uint8_t domain = 0;
    uint8_t area = 0;
    uint8_t alpa = 0; // on a loop or link: the port's address
};
sim_attachment sim_port_attachment(const sim_host_state &host, size_t adapter_index, const sim_function &fn);

// The eight wire bytes of LUN number n as the target reports it.
uint64_t sim_rport_lun(const sim_rport &rport, uint32_t n);
// The Linux LUN number of entry n (the sysfs name).
uint64_t sim_rport_linux_lun(const sim_rport &rport, uint32_t n);

// Whether the kernel keeps a device for LUN entry n: not for a LUN that
// answers no device is there (qualifier 3), but the first, which REPORT
// LUNS goes to, always.
bool sim_rport_lun_has_device(const sim_rport &rport, uint32_t n);

// The Linux LUN numbers of the remote port's LUNs that have a device, in
// order (none for a remote port without devices).
std::vector<uint64_t> sim_rport_device_luns(const sim_rport &rport);

// The LUNs the kernel has devices for: the array's LUN past its last was
// taken away after the host scanned it, so its device lingers.
uint32_t sim_rport_sysfs_luns(const sim_rport &rport);

// A LUN's SCSI generic node as the kernel made it.
struct sim_sg_device {
    int sg = 0;            // /dev/sg<N>
    std::string pci;       // the storage function
    int host = 0;
    uint32_t target = 0;   // the remote port's index
    uint32_t lun_index = 0;
    uint64_t linux_lun = 0;
    bool old_layout = false; // "scsi_generic:sg<N>" in the device directory (FCoE functions)
};
// Every LUN's node of the host, numbered in topology order; and the same
// walk with each node's remote port at hand.
std::vector<sim_sg_device> sim_fabric_sg_devices(const sim_topology &topology);
void sim_fabric_for_each_device(const sim_topology &topology,
                                const std::function<void(const sim_rport &, const sim_sg_device &)> &fn);
// The devices a SCSI host of the function (a virtual port's) has for the
// LUNs of its remote ports, their nodes numbered from first_sg in the
// kernel's order; and how many there are.
void sim_fabric_host_devices(const sim_host_state &state, size_t adapter_index, const sim_function &fn, int host,
                             int first_sg, const std::function<void(const sim_rport &, const sim_sg_device &)> &each);
int sim_fabric_host_device_count(const sim_host_state &state, size_t adapter_index, const sim_function &fn);
// The node /dev/sg<sg>, found by counting remote ports rather than
// listing LUNs; false when the host has none of that number.
bool sim_fabric_sg_device(const sim_topology &topology, int sg, sim_sg_device *dev);
// Lays out one LUN's device and node under root, as a scan makes them
// (sim_tree.cpp), with the queue depth the driver gives its devices.
bool sim_add_scsi_device(const std::string &root, const sim_rport &rport, const sim_sg_device &dev, uint32_t q_depth);
// Takes a LUN's device, its disk and its node away, as a delete does.
void sim_remove_scsi_device(const std::string &root, const sim_sg_device &dev);
