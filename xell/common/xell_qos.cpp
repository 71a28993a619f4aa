/*
 * Turns quality of service on and off for a Fibre Channel IOC and reads or sets its attributes,
 * virtual channel attributes, statistics and bandwidth split. Every function first refuses any
 * other IOC type with XEL_STATUS_QOS_FC_ONLY. Enable and bandwidth changes read the port
 * attributes first, so a conflicting port state is reported without the request going out. Enable
 * and disable send header-only requests and hand their status to xell_config_persist_if, with a
 * callback that calls xell_config_qos with the new setting.
 */
#include "xell_qos.h"

#include "xell_port.h"
#include "xell_request.h"
#include "xell_stats_get.h"
#include "xell_stats.h"

namespace {

// Only Fibre Channel IOCs carry QoS; every public function here checks this before doing anything
// else.
bool xell_qos_fc(const xell_t *ioc)
{
    return ioc->ioc_type == XEL_IOC_TYPE_FC;
}

} // namespace

xel_status_t xell_qos_get_attr(xell_t *ioc, xel_qos_attr_s *attr)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    // attr is written only when the request succeeds and is left untouched on any failure.
    xel_ioctl_qos_attr_t record{};
    xel_status_t status = xell_request(ioc, XEL_CMD_QOS_GET_ATTR, &record, 0, 0, sizeof record);
    if (status == XEL_STATUS_OK)
        *attr = record.attr;
    return status;
}

xel_status_t xell_qos_enable(xell_t *ioc)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    xel_port_attr_s port{};
    xel_status_t status = xell_port_get_attr(ioc, &port);
    if (status != XEL_STATUS_OK)
        return status;
    // The checks run in this order, so a port with QoS already on reports QOS_ENABLED even if rate
    // limiting is also on.
    if (port.pport_cfg.qos_enabled == 1)
        return XEL_STATUS_QOS_ENABLED;
    if (port.pport_cfg.ratelimit == 1)
        return XEL_STATUS_ERROR_TRL_ENABLED;
    if (port.pport_cfg.topology == XEL_PORT_TOPOLOGY_LOOP)
        return XEL_STATUS_TOPOLOGY_LOOP;
    // A header-only request of eight bytes with no payload record.
    status = xell_header_request(ioc, XEL_CMD_QOS_ENABLE, 0, 0, 8);
    return xell_config_persist_if(status, [&] { xell_config_qos(ioc, true); });
}

xel_status_t xell_qos_disable(xell_t *ioc)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    xel_status_t status = xell_header_request(ioc, XEL_CMD_QOS_DISABLE, 0, 0, 8);
    return xell_config_persist_if(status, [&] { xell_config_qos(ioc, false); });
}

xel_status_t xell_qos_get_vc_attr(xell_t *ioc, xel_qos_vc_attr_s *attr)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    xel_ioctl_qos_vc_attr_t record{};
    xel_status_t status = xell_request(ioc, XEL_CMD_QOS_GET_VC_ATTR, &record, 0, 0, sizeof record);
    if (status != XEL_STATUS_OK)
        return status;
    // The count indexes the entries that follow: never beyond them.
    if (record.attr.total_vc_count > XEL_QOS_MAX_VC)
        return XEL_STATUS_FAILED;
    *attr = record.attr;
    return XEL_STATUS_OK;
}

xel_status_t xell_qos_get_stats(xell_t *ioc, const xell_stats_t **desc, xel_fcport_stats_t *stats)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    xel_ioctl_fcport_stats_t record{};
    // The record goes in with a pointer to its stats member, which tells the shared stats helper
    // which part of the answer belongs in stats.
    return xell_stats_request(ioc, XEL_CMD_QOS_GET_STATS, record, &xel_ioctl_fcport_stats_t::stats, desc, stats);
}

xel_status_t xell_qos_reset_stats(xell_t *ioc)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    return xell_header_request(ioc, XEL_CMD_QOS_RESET_STATS, 0, 0, 8);
}

xel_status_t xell_qos_set_bw(xell_t *ioc, uint8_t high, uint8_t med, uint8_t low)
{
    if (!xell_qos_fc(ioc))
        return XEL_STATUS_QOS_FC_ONLY;
    xel_port_attr_s port{};
    xel_status_t status = xell_port_get_attr(ioc, &port);
    if (status != XEL_STATUS_OK)
        return status;
    // Only rate limiting blocks a bandwidth change; unlike enable, this does not require QoS to be
    // off or the topology to be non-loop.
    if (port.pport_cfg.ratelimit == 1)
        return XEL_STATUS_ERROR_TRL_ENABLED;
    xel_ioctl_qos_bw_t record{};
    // qos_bw_set marks the request as a set; the three levels go out as given, with no check here
    // on their values or their sum.
    record.qos_bw_set = 1;
    record.high = high;
    record.med = med;
    record.low = low;
    return xell_request(ioc, XEL_CMD_QOS_SET_BW, &record, 0, 0, sizeof record);
}
