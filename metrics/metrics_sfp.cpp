// Per port: the SFP module's digital diagnostics in base units, its alarm
// and warning thresholds, and its alarm and warning flags (SFF-8472).
#include "metrics.h"

#include "ixodiag.h"

namespace {

// A measurement's family and its thresholds' family.
struct quantity {
    // Family names join the parts with underscores, so "ixo_sfp_temperature" and "celsius" give
    // ixo_sfp_temperature_celsius.
    std::string name, help;
    // The thresholds' family puts "_threshold" before the unit, as in
    // ixo_sfp_tx_power_threshold_watts.
    std::string threshold_name, threshold_help;
    int exponent; // from the readings' units to the base unit
    // The member that put_readings reads as r.*field, so one loop covers every quantity.
    float ixo_sfp_readings::*field;

    quantity(const std::string &quantity_name, const std::string &unit, const std::string &what, int exp,
             float ixo_sfp_readings::*reading)
        : name(quantity_name + "_" + unit), help(what + "."), threshold_name(quantity_name + "_threshold_" + unit),
          threshold_help(what + ": the module's alarm and warning thresholds."), exponent(exp), field(reading)
    {
    }
};

// Families are written in the order they are first met, so this order sets the order in the text.
const quantity quantities[] = {
    {"ixo_sfp_temperature", "celsius", "The SFP module's temperature, in degrees Celsius", 0,
     &ixo_sfp_readings::temperature},
    {"ixo_sfp_voltage", "volts", "The SFP module's supply voltage, in volts", 0, &ixo_sfp_readings::voltage},
    {"ixo_sfp_bias_current", "amperes", "The SFP laser's bias current, in amperes", -3, &ixo_sfp_readings::current},
    {"ixo_sfp_tx_power", "watts", "The SFP's transmitted optical power, in watts", -3, &ixo_sfp_readings::tx_power},
    {"ixo_sfp_rx_power", "watts", "The SFP's received optical power, in watts", -3, &ixo_sfp_readings::rx_power},
};

// With level null, r holds measurements and goes to each quantity's own family. Otherwise r holds
// thresholds and goes to the threshold family with a threshold label.
void put_readings(metrics_ctx &ctx, const metrics_series &labels, const ixo_sfp_readings &r, const char *level)
{
    // The labelled series is made once, not once for each quantity.
    metrics_series with_level = level != nullptr ? labels.with("threshold", level) : labels;
    for (const quantity &q : quantities) {
        double value = ixo_sfp_decimal(r.*q.field, q.exponent);
        if (level == nullptr)
            ctx.reg.gauge(q.name, q.help, labels, value);
        else
            ctx.reg.gauge(q.threshold_name, q.threshold_help, with_level, value);
    }
}

void put_thresholds(metrics_ctx &ctx, const metrics_series &labels, const sfp_mem_t &sfp)
{
    // A level that ixo_sfp_thresholds_of does not give is skipped. Each level it gives writes one
    // sample to every threshold family.
    for (int level = 0; level < 4; level++) {
        ixo_sfp_readings r;
        if (ixo_sfp_thresholds_of(sfp, level, &r))
            put_readings(ctx, labels, r, ixo_sfp_threshold_levels[level]);
    }
}

// One family holds all the flags of a byte pair: one sample for each flag, labelled with its name,
// valued 1 or 0.
void put_flags(metrics_ctx &ctx, const metrics_series &labels, const char *name, const char *help,
               const uint8_t (&bytes)[2])
{
    for (int flag = 0; flag < IXO_SFP_FLAGS; flag++)
        ctx.reg.gauge_int(name, help, labels, {"flag", ixo_sfp_flag_names[flag]}, ixo_sfp_flag(bytes, flag) ? 1 : 0);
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
    // Any status other than no module or unsupported goes through metrics_check. When that is
    // false, nothing is written for the port, not even ixo_sfp_present.
    if (present && status != XEL_STATUS_SFP_UNSUPP && !metrics_check(ctx, status, labels, "sfp"))
        return;
    metrics_series series(labels);
    // A port without a module writes ixo_sfp_present 0 and nothing more.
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
    // Without readings, no diagnostics, thresholds or flags are written, while present and
    // supported still stand.
    if (!ixo_sfp_readings_of(sfp, &readings))
        return;
    put_readings(ctx, labels, readings, nullptr);
    put_thresholds(ctx, labels, sfp);
    put_flags(ctx, labels, "ixo_sfp_alarm", "1 while the SFP module raises this alarm flag.", sfp.diag_ext.alarm_flags);
    put_flags(ctx, labels, "ixo_sfp_warning", "1 while the SFP module raises this warning flag.",
              sfp.diag_ext.warning_flags);
}
