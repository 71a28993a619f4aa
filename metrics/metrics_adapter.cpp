// Per adapter: what it is (an info metric) and its temperature sensors.
#include "metrics.h"

#include "ixoadapter_list.h"
#include "ixoadapter_query.h"

#include <cmath>

namespace {

template <std::size_t N>
std::string field(const char (&text)[N])
{
    return ixo_adapter_field(reinterpret_cast<const uint8_t *>(text), 0, N);
}

// To the millionth of a degree diag --tempshow prints, without the
// conversion's binary remainder.
double micro(double celsius)
{
    return std::round(celsius * 1e6) / 1e6;
}

} // namespace

void metrics_adapter_info(metrics_ctx &ctx, int ad_idx, xell_adapter_t *adapter, const xel_ioc_attr_t &attr)
{
    ixo_adapter_list_row row = ixo_adapter_list_entry(ad_idx, adapter);
    metrics_labels labels = metrics_adapter_labels(ad_idx);
    labels.insert(labels.end(), {{"model", row.model},
                                 {"serial", row.serial},
                                 {"type", row.type},
                                 {"name", row.name},
                                 {"firmware_version", field(attr.driver_attr.fw_ver)},
                                 {"driver_version", field(attr.driver_attr.driver_ver)},
                                 {"pci_address", row.hw_path}});
    ctx.reg.gauge_int("ixo_adapter_info",
                      "The adapter's model, serial number, name, versions and PCI address (always 1).", labels, 1);
}

void metrics_adapter_temperature(metrics_ctx &ctx, int ad_idx, xell_t *ioc, uint16_t device_id)
{
    xel_diag_showtemp_t temp{};
    metrics_labels where = metrics_adapter_labels(ad_idx);
    if (!metrics_check(ctx, xell_diag_tsensor_read(ioc, device_id, &temp), where, "temperature"))
        return;
    // A sensor the firmware could not read is no reading at all.
    if (!metrics_check(ctx, static_cast<xel_status_t>(temp.status), where, "temperature"))
        return;
    const char *help = "The adapter's temperature sensor, in degrees Celsius.";
    if (temp.ts_junc)
        ctx.reg.gauge("ixo_adapter_temperature_celsius", help, {where[0], {"sensor", "junction"}}, micro(temp.junc_temp));
    if (temp.ts_brd)
        ctx.reg.gauge("ixo_adapter_temperature_celsius", help, {where[0], {"sensor", "board"}}, micro(temp.brd_temp));
}
