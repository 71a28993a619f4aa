// Logical ports: a storage function has its base port; virtual ports come
// with their own model.
#include "sim_fabric.h"
#include "sim_port.h"
#include "sim_vport.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>


// Reports the base port first, then the function's virtual ports. The answer's array sits after
// the record in call.data, and room is how many WWNs fit there; asking for more than fits is
// refused. Only min(nports, total) WWNs are copied, but nports comes back as the full total: with
// nports 2 and three virtual ports, 2 WWNs are written and nports reads 4.
int32_t sim_fabric_get_lports(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_fabric_lports_t>(call);
    size_t room = (call.data.size() - sizeof record) / sizeof(wwn_t);
    if (record.nports > room)
        return XEL_STATUS_EINVAL;
    std::vector<uint64_t> wwns{call.fn().pwwn};
    for (uint64_t wwn : sim_vport_wwns(call))
        wwns.push_back(wwn);
    size_t n = std::min<size_t>(record.nports, wwns.size());
    std::memcpy(call.data.data() + sizeof record, wwns.data(), n * sizeof(wwn_t));
    record.nports = static_cast<uint32_t>(wwns.size());
    store(call, record);
    return XEL_STATUS_OK;
}

// For SCSI host 3 this gives "<model> | <driver version> | Linux | host3", the name the base
// port's attributes carry.
std::string sim_lport_symbolic_name(const sim_call &call)
{
    return call.adapter().model + " | " + call.adapter().driver_ver + " | Linux | host" + std::to_string(call.fn().host);
}

int32_t sim_lport_get_attr(sim_call &call)
{
    if (!call.fn().storage())
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = load<xel_ioctl_lport_attr_t>(call);
    const sim_function &fn = call.fn();
    // A zero WWN names the base port.
    if (record.pwwn != 0 && record.pwwn != fn.pwwn) {
        const sim_vport *v = sim_find_vport(call, record.pwwn);
        if (v == nullptr)
            return XEL_STATUS_UNKNOWN_LWWN;
        sim_fill_vport_lport_attr(call, *v, &record.attr);
        store(call, record);
        return XEL_STATUS_OK;
    }
    const sim_port_state &port = sim_port_of(call);
    xel_lport_attr_t &a = record.attr;
    // Zeroing first leaves fabric_name and fabric_ip_addr empty unless the port is an N_Port, and
    // fpma_mac zero unless the port is FCoE with its link up; snprintf below truncates each name
    // to its field.
    a = {};
    bool up = sim_link_up(call, port);
    a.state = up ? 1 : 0;
    a.pid = sim_port_address(call, port);
    a.port_cfg.pwwn = fn.pwwn;
    a.port_cfg.nwwn = fn.nwwn;
    std::snprintf(a.port_cfg.sym_name, sizeof a.port_cfg.sym_name, "%s", sim_lport_symbolic_name(call).c_str());
    std::snprintf(a.port_cfg.node_sym_name, sizeof a.port_cfg.node_sym_name, "%s | %s | Linux",
                  call.adapter().model.c_str(), call.adapter().driver_ver.c_str());
    a.port_cfg.roles = fn.roles;
    a.port_type = sim_port_type(call, port);
    if (a.port_type == XEL_PORT_TYPE_NPORT) {
        sim_attachment at = sim_port_attachment(call.host, call.ref.adapter_index, fn);
        a.fabric_name = at.fabric_name;
        std::snprintf(a.fabric_ip_addr, sizeof a.fabric_ip_addr, "%s", at.switch_ip.c_str());
    }
    if (sim_is_fcoe(call) && up) {
        // The MAC is three fixed bytes followed by the first three bytes of pid as it is laid out
        // in memory.
        uint8_t pid[4];
        std::memcpy(pid, &a.pid, sizeof pid);
        a.fpma_mac = mac_t{{0x0e, 0xfc, 0x00, pid[0], pid[1], pid[2]}};
    }
    store(call, record);
    return XEL_STATUS_OK;
}
