// Per adapter: what it is (an info metric) and its temperature sensors.
#include "metrics.h"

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

void metrics_adapter_info(metrics_ctx &ctx, const metrics_labels &labels, const ixo_adapter_list_row &row,
                          const xel_ioc_attr_t &attr)
{
    metrics_labels info = labels;
    info.insert(info.end(), {{"model", row.model},
                             {"adapter_type", row.type},
                             {"name", row.name},
                             {"firmware_version", field(attr.driver_attr.fw_ver)},
                             {"driver_version", field(attr.driver_attr.driver_ver)},
                             {"pci", row.hw_path}});
    ctx.reg.gauge_int("ixo_adapter_info",
                      "The adapter's model, kind, name, versions and PCI address (always 1).", info, 1);
}

void metrics_adapter_temperature(metrics_ctx &ctx, const metrics_labels &labels, xell_t *ioc, uint16_t device_id)
{
    xel_diag_showtemp_t temp{};
    if (!metrics_request(ctx, labels, "temperature", [&] { return xell_diag_tsensor_read(ioc, device_id, &temp); }))
        return;
    // A sensor the firmware could not read is no reading at all.
    if (!metrics_check(ctx, static_cast<xel_status_t>(temp.status), labels, "temperature"))
        return;
    const char *help = "The adapter's temperature sensor, in degrees Celsius.";
    auto sensor = [&](const char *name) {
        metrics_labels with = labels;
        with.emplace_back("sensor", name);
        return with;
    };
    if (temp.ts_junc)
        ctx.reg.gauge("ixo_adapter_temperature_celsius", help, sensor("junction"), micro(temp.junc_temp));
    if (temp.ts_brd)
        ctx.reg.gauge("ixo_adapter_temperature_celsius", help, sensor("board"), micro(temp.brd_temp));
}
