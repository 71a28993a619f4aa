// The initiator-target nexus between a logical port and a target, the
// fabric's statistics, and the virtual port attributes the logical port
// views read.
#include "xell_lport.h"
#include "xell_request.h"
#include "xell_stats_get.h"
#include "xell_state.h"

#include <cstring>

namespace {

// Builds a zeroed record of any type that has vf_id, lpwwn and rpwwn fields, with those three
// fields set.
template <typename Record>
Record xell_itnim_record(uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn)
{
    Record record{};
    record.vf_id = vf_id;
    record.lpwwn = lpwwn;
    record.rpwwn = rpwwn;
    return record;
}

} // namespace

xel_status_t xell_itnim_get_attr(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, xel_itnim_attr_t *attr)
{
    // Each request in this file fails at once when given a null handle.
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    auto record = xell_itnim_record<xel_ioctl_itnim_attr_t>(vf_id, lpwwn, rpwwn);
    xel_status_t status = xell_request(ioc, XEL_CMD_ITNIM_GET_ATTR, &record, 0, 0, sizeof record);
    if (status == XEL_STATUS_OK)
        *attr = record.attr;
    return status;
}

xel_status_t xell_itnim_get_itnstats(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const xell_stats_t **desc,
                                     xel_itnim_stats_t *stats)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    auto record = xell_itnim_record<xel_ioctl_itnim_itnstats_t>(vf_id, lpwwn, rpwwn);
    return xell_stats_request(ioc, XEL_CMD_ITNIM_GET_ITNSTATS, record, &xel_ioctl_itnim_itnstats_t::stats, desc,
                              stats);
}

xel_status_t xell_itnim_get_iostats(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, const xell_stats_t **desc,
                                    xel_itnim_iostats_t *stats)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    auto record = xell_itnim_record<xel_ioctl_itnim_iostats_t>(vf_id, lpwwn, rpwwn);
    return xell_stats_request(ioc, XEL_CMD_ITNIM_GET_IOSTATS, record, &xel_ioctl_itnim_iostats_t::iostats, desc,
                              stats);
}

xel_status_t xell_itnim_reset_stats(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The reset uses the remote-port record, whose pwwn field carries the local port's WWN.
    xel_ioctl_rport_t record{};
    record.vf_id = vf_id;
    record.pwwn = lpwwn;
    record.rpwwn = rpwwn;
    return xell_request(ioc, XEL_CMD_ITNIM_RESET_STATS, &record, 0, 0, sizeof record);
}

xel_status_t xell_itnim_get_ioprofile(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn,
                                      xel_itnim_ioprofile_t *profile)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    auto record = xell_itnim_record<xel_ioctl_itnim_ioprofile_t>(vf_id, lpwwn, rpwwn);
    xel_status_t status = xell_request(ioc, XEL_CMD_ITNIM_GET_IOPROFILE, &record, 0, 0, sizeof record);
    if (status != XEL_STATUS_OK)
        return status;
    xel_itnim_ioprofile_t &p = record.ioprofile;
    // A zero divisor would make the scaling below divide by zero, so such a profile is refused.
    if (p.clock_res_div == 0)
        return XEL_STATUS_FAILED;
    uint64_t mul = p.clock_res_mul;
    uint64_t div = p.clock_res_div;
    // The driver's bucket count indexes fixed arrays.
    uint32_t buckets = p.index < XEL_IOBUCKET_MAX ? p.index : XEL_IOBUCKET_MAX;
    xel_itnim_latency_t &l = p.io_latency;
    for (uint32_t i = 0; i < buckets; i++) {
        // An all-ones minimum means the bucket took no sample, so it is shown as 0.
        if (l.min[i] == ~uint64_t{0})
            l.min[i] = 0;
        // Times are scaled by mul/div, multiplying first to keep precision; avg holds a total
        // until it is divided by count. Example: avg 3000 with mul 10, div 3 and count 4 gives
        // 3000*10/3 = 10000, then 2500.
        l.max[i] = l.max[i] * mul / div;
        l.min[i] = l.min[i] * mul / div;
        // Buckets with no samples keep avg as the driver sent it.
        if (l.count[i] != 0)
            l.avg[i] = (l.avg[i] * mul / div) / l.count[i];
    }
    *profile = p;
    // profile has already been written, even when the driver status returned here is a failure.
    return static_cast<xel_status_t>(record.status);
}

// Adds the 32-bit values of the first two rows labelled with the read or write byte count, in
// either order; read 1000 and write 500 give 1500. Null inputs give 0.
uint32_t xell_itnim_get_iothroughput(const xell_stats_t *desc, const void *stats)
{
    if (desc == nullptr || stats == nullptr)
        return 0;
    const auto *bytes = static_cast<const uint8_t *>(stats);
    uint32_t total = 0;
    int found = 0;
    for (int i = 0; i < desc->count && found < 2; i++) {
        const xell_stats_desc_t &row = desc->desc[i];
        if (std::strcmp(row.desc, "Read data transferred in bytes") != 0 &&
            std::strcmp(row.desc, "Write data transferred in bytes") != 0)
            continue;
        uint32_t value;
        std::memcpy(&value, bytes + row.offset, sizeof value);
        total += value;
        found++;
    }
    return total;
}

xel_status_t xell_vf_get_stats(xell_t *ioc, uint16_t vf_id, const xell_stats_t **desc, xel_vf_stats_t *stats)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioctl_vf_stats_t record{};
    record.vf_id = vf_id;
    return xell_stats_request(ioc, XEL_CMD_VF_GET_STATS, record, &xel_ioctl_vf_stats_t::stats, desc, stats);
}

xel_status_t xell_vf_reset_stats(xell_t *ioc, uint16_t vf_id)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioctl_gen_t record{};
    // The vf_id travels in the generic header's rsvd field.
    record.rsvd = vf_id;
    return xell_request(ioc, XEL_CMD_VF_RESET_STATS, &record, 0, 0, sizeof record);
}

xel_status_t xell_vport_get_attr(xell_t *ioc, uint16_t vf_id, wwn_t vpwwn, xel_vport_attr_t *attr)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioctl_vport_attr_t record{};
    record.vf_id = vf_id;
    record.vpwwn = vpwwn;
    xel_status_t status = xell_request(ioc, XEL_CMD_VPORT_GET_ATTR, &record, 0, 0, sizeof record);
    if (status == XEL_STATUS_OK)
        *attr = record.vport_attr;
    return status;
}

const char *xell_vport_get_state_name(uint32_t state)
{
    // States above XEL_FCS_VPORT_ERROR are called Unknown instead of being passed to the
    // converter.
    return state <= XEL_FCS_VPORT_ERROR ? xell_vport_state_to_string(static_cast<int32_t>(state)) : "Unknown";
}
