// D-port: an FC port taken out of service to run diagnostics with the
// switch port at the far end. While the switch has not answered a change
// (the topology's dport_pending) the port stays out of service, enabling
// or disabling.
#include "sim_port.h"

namespace {

int32_t set_dport(sim_call &call, bool on)
{
    if (!sim_is_fc(call))
        return XEL_STATUS_CMD_NOTSUPP;
    sim_port_state &port = sim_port_of(call);
    // A change the switch never answered is finished by the next request.
    if (port.dport == on && port.dport_pending == 0)
        return on ? XEL_STATUS_DPORT_ENABLED : XEL_STATUS_DPORT_DISABLED;
    port.dport = on;
    port.dport_pending = 0;
    call.changed = true;
    return XEL_STATUS_OK;
}

} // namespace

int32_t sim_dport_enable(sim_call &call)
{
    return set_dport(call, true);
}

int32_t sim_dport_disable(sim_call &call)
{
    return set_dport(call, false);
}

int32_t sim_dport_get_state(sim_call &call)
{
    if (!sim_is_fc(call))
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = answer_record<xel_ioctl_dport_state_t>(call);
    const sim_port_state &port = sim_port_of(call);
    record.state = !port.dport ? XEL_DPORT_ST_DISABLED
                   : port.dport_pending != 0 ? static_cast<xel_dport_state_t>(port.dport_pending)
                                             : XEL_DPORT_ST_ENABLED;
    store(call, record);
    return XEL_STATUS_OK;
}
