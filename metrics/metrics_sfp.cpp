// Per port: the SFP module's digital diagnostics in base units, its alarm
// and warning thresholds, and its alarm and warning flags (SFF-8472).
#include "metrics.h"

#include "ixodiag.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The decimal a float reading prints as, moved by a power of ten, so that
// 0.5512 mW is 0.0005512 W rather than the float's binary neighbour.
double decimal(float value, int exponent)
{
    char buf[96];
    auto [end, error] = std::to_chars(buf, buf + 64, value, std::chars_format::fixed);
    if (error != std::errc())
        return static_cast<double>(value) * std::pow(10.0, exponent);
    *end++ = 'e';
    end = std::to_chars(end, buf + sizeof buf, exponent).ptr;
    double out = 0;
    std::from_chars(buf, end, out);
    return out;
}

// A measurement's family and its thresholds' family.
struct quantity {
    std::string name, help;
    std::string threshold_name, threshold_help;
    int exponent; // from the readings' units to the base unit
    float ixo_sfp_readings::*field;

    quantity(const std::string &quantity_name, const std::string &unit, const std::string &what, int exp,
             float ixo_sfp_readings::*reading)
        : name(quantity_name + "_" + unit), help(what + "."), threshold_name(quantity_name + "_threshold_" + unit),
          threshold_help(what + ": the module's alarm and warning thresholds."), exponent(exp), field(reading)
    {
    }
};

const quantity quantities[] = {
    {"ixo_sfp_temperature", "celsius", "The SFP module's temperature, in degrees Celsius", 0,
     &ixo_sfp_readings::temperature},
    {"ixo_sfp_voltage", "volts", "The SFP module's supply voltage, in volts", 0, &ixo_sfp_readings::voltage},
    {"ixo_sfp_bias_current", "amperes", "The SFP laser's bias current, in amperes", -3, &ixo_sfp_readings::current},
    {"ixo_sfp_tx_power", "watts", "The SFP's transmitted optical power, in watts", -3, &ixo_sfp_readings::tx_power},
    {"ixo_sfp_rx_power", "watts", "The SFP's received optical power, in watts", -3, &ixo_sfp_readings::rx_power},
};

// The thresholds' order in A2h bytes 0-39, for each measurement.
const char *const levels[4] = {"high_alarm", "low_alarm", "high_warning", "low_warning"};

// The flag bits of A2h bytes 112-113 (alarms) and 116-117 (warnings),
// the first byte's bit 7 first.
const char *const flags[10] = {"temperature_high", "temperature_low", "voltage_high", "voltage_low",
                               "bias_high",        "bias_low",        "tx_power_high", "tx_power_low",
                               "rx_power_high",    "rx_power_low"};

void put_readings(metrics_ctx &ctx, const metrics_series &labels, const ixo_sfp_readings &r, const char *level)
{
    metrics_series with_level = level != nullptr ? labels.with("threshold", level) : labels;
    for (const quantity &q : quantities) {
        double value = decimal(r.*q.field, q.exponent);
        if (level == nullptr)
            ctx.reg.gauge(q.name, q.help, labels, value);
        else
            ctx.reg.gauge(q.threshold_name, q.threshold_help, with_level, value);
    }
}

// The thresholds read as the measurements are, one level at a time.
void put_thresholds(metrics_ctx &ctx, const metrics_series &labels, const sfp_mem_t &sfp)
{
    for (int level = 0; level < 4; level++) {
        sfp_mem_t copy = sfp;
        for (int i = 0; i < 5; i++)
            std::memcpy(copy.diag_ext.diag + 2 * i, sfp.diag_base.thresholds + 8 * i + 2 * level, 2);
        ixo_sfp_readings r;
        if (ixo_sfp_readings_of(copy, &r))
            put_readings(ctx, labels, r, levels[level]);
    }
}

void put_flags(metrics_ctx &ctx, const metrics_series &labels, const char *name, const char *help,
               const uint8_t (&bytes)[2])
{
    for (int bit = 0; bit < 10; bit++) {
        ctx.reg.gauge_int(name, help, labels.with("flag", flags[bit]), (bytes[bit / 8] >> (7 - bit % 8)) & 1);
    }
}

} // namespace

void metrics_sfp(metrics_ctx &ctx, const metrics_labels &labels, xell_t *ioc)
{
    sfp_mem_t sfp{};
    ctx.begin(labels, "sfp");
    xel_status_t status = xell_diag_sfp_query(ioc, &sfp);
    ctx.end();
    // A port without a module is a state, not a failure; an unsupported
    // module still answers with its EEPROM.
    bool present = status != XEL_STATUS_NO_SFP_DEV;
    if (present && status != XEL_STATUS_SFP_UNSUPP && !metrics_check(ctx, status, labels, "sfp"))
        return;
    metrics_series series(labels);
    ctx.reg.gauge_int("ixo_sfp_present", "1 while the port holds an SFP module.", series, present);
    if (!present)
        return;
    ctx.reg.gauge_int("ixo_sfp_supported", "1 when the adapter supports the port's SFP module.", series,
                      status != XEL_STATUS_SFP_UNSUPP);
    metrics_sfp_module(ctx, series, sfp);
}

void metrics_sfp_module(metrics_ctx &ctx, const metrics_labels &labels, const sfp_mem_t &sfp)
{
    metrics_sfp_module(ctx, metrics_series(labels), sfp);
}

void metrics_sfp_module(metrics_ctx &ctx, const metrics_series &labels, const sfp_mem_t &sfp)
{
    ixo_sfp_readings readings;
    if (!ixo_sfp_readings_of(sfp, &readings))
        return;
    put_readings(ctx, labels, readings, nullptr);
    put_thresholds(ctx, labels, sfp);
    put_flags(ctx, labels, "ixo_sfp_alarm", "1 while the SFP module raises this alarm flag.", sfp.diag_ext.alarm_flags);
    put_flags(ctx, labels, "ixo_sfp_warning", "1 while the SFP module raises this warning flag.",
              sfp.diag_ext.warning_flags);
}
