/*
 * Reads a port's IPFC attributes and statistics, resets the statistics, and enables or disables
 * IPFC, recording that choice in the configuration.
 */
#include "xell_ipfc.h"

#include "xell_request.h"
#include "xell_stats_get.h"

namespace {

template <typename Record>
xel_status_t xell_ipfc_request(xell_t *ioc, uint32_t cmd, Record *record)
{
    record->xeld_num = static_cast<uint16_t>(ioc->instance);
    xel_status_t status = xell_ioctl_ipfc(ioc, cmd, record);
    // A transport failure wins; otherwise the driver's status from the record is returned.
    return status != XEL_STATUS_OK ? status : static_cast<xel_status_t>(record->status);
}

xel_status_t xell_ipfc_set(xell_t *ioc, uint32_t cmd, bool enable)
{
    // Sends an 8-byte header-only request, and hands the configuration step the enable flag.
    return xell_config_persist_if(xell_header_request(ioc, cmd, 0, 0, 8),
                                  [&] { xell_config_ipfc_enable(ioc, enable); });
}

} // namespace

xel_status_t xell_ipfc_get_attr(xell_t *ioc, xel_ipfc_attr_t *attr)
{
    xel_ioctl_ipfc_attr_t record{};
    xel_status_t status = xell_ipfc_request(ioc, XEL_CMD_IPFC_GET_ATTR, &record);
    if (status == XEL_STATUS_OK)
        *attr = record.attr;
    return status;
}

xel_status_t xell_ipfc_get_stats(xell_t *ioc, const xell_stats_t **desc, xel_ipfc_stats_t *stats)
{
    xel_ioctl_ipfc_stats_t record{};
    xel_status_t status = xell_ipfc_request(ioc, XEL_CMD_IPFC_GET_STATS, &record);
    return xell_stats_answer(status, record.stats, desc, stats);
}

xel_status_t xell_ipfc_reset_stats(xell_t *ioc)
{
    xel_ioctl_gen_t record{};
    return xell_ipfc_request(ioc, XEL_CMD_IPFC_RESET_STATS, &record);
}

xel_status_t xell_ipfc_enable(xell_t *ioc)
{
    return xell_ipfc_set(ioc, XEL_CMD_IPFC_ENABLE, true);
}

xel_status_t xell_ipfc_disable(xell_t *ioc)
{
    return xell_ipfc_set(ioc, XEL_CMD_IPFC_DISABLE, false);
}
