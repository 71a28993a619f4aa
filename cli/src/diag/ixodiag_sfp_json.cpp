// diag --sfpshow as JSON: the module's identity, its measurements and its
// power-on hours under "sfp".
#include "ixo_json.h"
#include "ixodiag.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// An EEPROM text field without its space padding; null when blank.
ixo_json_t ixo_sfp_text(const uint8_t *text, size_t size)
{
    // The bytes are copied into a string of exactly size characters, so a field that fills its
    // whole width with no terminating zero is still read only within its bounds before
    // ixo_json_trimmed handles it.
    return ixo_json_trimmed(std::string(reinterpret_cast<const char *>(text), size).c_str());
}

// Two lowercase hex digits for each byte, in stored order or, with reversed, last byte first:
// bytes {0x01, 0x02, 0x03} give "010203", or "030201" when reversed.
std::string ixo_sfp_hex(const uint8_t *bytes, int count, bool reversed)
{
    std::string hex;
    char two[3];
    for (int i = 0; i < count; i++) {
        std::snprintf(two, sizeof two, "%02x", bytes[reversed ? count - 1 - i : i]);
        hex += two;
    }
    return hex;
}

// A reading as the text shows it: "%f", six decimals; the document holds
// that decimal, not the float's binary neighbour.
double ixo_sfp_shown(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    // For example, 0.1f widens to a double slightly above 0.1, prints as "0.100000" and parses
    // back to exactly the decimal 0.1.
    return std::strtod(text, nullptr);
}

// A decoded list without the names of reserved bits (printed empty).
ixo_json_t ixo_sfp_names(const std::vector<const char *> &names)
{
    // The list starts empty, so a list whose names are all reserved yields an empty array, not
    // null.
    ixo_json_t list = ixo_json_t::array();
    for (const char *name : names)
        if (*name != '\0')
            list.push_back(name);
    return list;
}

// Each decoded category becomes its own entry; the FC speeds go out as decoded, and every other
// category is an array with the reserved-bit names dropped.
ixo_json_t ixo_sfp_transceiver_json(const uint8_t (&xcvr)[8])
{
    ixo_sfp_transceiver t = ixo_sfp_transceiver_of(xcvr);
    return {{"fc_speeds_mbytes_per_second", t.fc_speeds_mbytes}, {"fc_media", ixo_sfp_names(t.fc_media)},
            {"fc_technology", ixo_sfp_names(t.fc_technology)},  {"fc_length", ixo_sfp_names(t.fc_length)},
            {"ethernet", ixo_sfp_names(t.ethernet)},           {"sonet", ixo_sfp_names(t.sonet)},
            {"escon", ixo_sfp_names(t.escon)},                 {"ethernet_10g", ixo_sfp_names(t.eth10g)}};
}

// The readings' keys, in the order of the thresholds.
const char *const reading_keys[5] = {"temperature_celsius", "voltage_v", "current_ma", "tx_power_mw", "rx_power_mw"};
// Pointers to members, indexed alongside reading_keys, so a single loop can both name and read
// each of the five measurements of an ixo_sfp_readings.
float ixo_sfp_readings::*const reading_fields[5] = {&ixo_sfp_readings::temperature, &ixo_sfp_readings::voltage,
                                                   &ixo_sfp_readings::current, &ixo_sfp_readings::tx_power,
                                                   &ixo_sfp_readings::rx_power};

// Per measurement its four thresholds, the decimals ixo-metrics exports
// (there in base units); null when the module stores no calibrated values.
ixo_json_t ixo_sfp_thresholds(const sfp_mem_t &sfp)
{
    ixo_json_t obj = ixo_json_t::object();
    // If any one of the four levels cannot be read, the whole result is null, and levels already
    // filled are discarded.
    for (int level = 0; level < 4; level++) {
        ixo_sfp_readings r;
        if (!ixo_sfp_thresholds_of(sfp, level, &r))
            return nullptr;
        // The result nests the level under the measurement, for example obj["voltage_v"][level
        // name], for each of the five readings.
        for (int i = 0; i < 5; i++)
            obj[reading_keys[i]][ixo_sfp_threshold_levels[level]] = ixo_sfp_decimal(r.*reading_fields[i], 0);
    }
    return obj;
}

ixo_json_t ixo_sfp_flags(const uint8_t (&bytes)[2])
{
    ixo_json_t obj = ixo_json_t::object();
    // Each flag index gets one entry, named from ixo_sfp_flag_names and valued by ixo_sfp_flag on
    // the two flag bytes.
    for (int flag = 0; flag < IXO_SFP_FLAGS; flag++)
        obj[ixo_sfp_flag_names[flag]] = ixo_sfp_flag(bytes, flag);
    return obj;
}

ixo_json_t ixo_sfp_identity(const sfp_mem_t &sfp)
{
    const sfp_srlid_base_t &b = sfp.srlid_base;
    const sfp_srlid_ext_t &e = sfp.srlid_ext;
    char oui[12];
    // Three bytes as colon-separated lowercase hex take 8 characters plus the terminator, which
    // fits the 12-byte buffer.
    std::snprintf(oui, sizeof oui, "%02x:%02x:%02x", b.vendor_oui[0], b.vendor_oui[1], b.vendor_oui[2]);
    ixo_json_t obj;
    ixo_json_state(obj, "identifier", ixo_sfp_identifier_name(b.id), b.id);
    ixo_json_state(obj, "connector", ixo_sfp_connector_name(b.connector), b.connector);
    // The eight transceiver bytes appear twice: raw as hex with the last byte first, and decoded
    // under "transceiver".
    obj["transceiver_code"] = ixo_sfp_hex(b.xcvr, 8, true);
    obj["transceiver"] = ixo_sfp_transceiver_json(b.xcvr);
    ixo_json_state(obj, "encoding", ixo_sfp_encoding_name(b.encoding), b.encoding);
    // Stored in units of 100 MBd, so a stored byte of 103 gives 10300.
    obj["baud_rate_mbaud"] = b.br_norm * 100;
    obj["length_9u_km"] = b.len_km;
    // The single-mode length in metres is stored in units of 100 m and the two multimode lengths
    // in units of 10 m, so 3 gives 300 m and 30 m; the kilometre and copper lengths go out as
    // stored.
    obj["length_9u_m"] = b.len_100m * 100;
    obj["length_50u_m"] = b.len_om2 * 10;
    obj["length_62_5u_m"] = b.len_om1 * 10;
    obj["length_copper_m"] = b.len_cu;
    obj["vendor_name"] = ixo_sfp_text(b.vendor_name, sizeof b.vendor_name);
    obj["vendor_oui"] = oui;
    obj["vendor_pn"] = ixo_sfp_text(b.vendor_pn, sizeof b.vendor_pn);
    obj["vendor_revision"] = ixo_sfp_text(b.vendor_rev, sizeof b.vendor_rev);
    // A big-endian 16-bit value: bytes 0x05, 0x1E give 1280 + 30 = 1310.
    obj["wavelength_nm"] = (b.wavelen[0] << 8) | b.wavelen[1];
    // Unlike the transceiver code, the options bytes are written in stored order.
    obj["options_code"] = ixo_sfp_hex(e.options, 2, false);
    obj["options"] = ixo_sfp_names(ixo_sfp_options_of(e.options));
    obj["br_max"] = e.br_max;
    obj["br_min"] = e.br_min;
    obj["serial_number"] = ixo_sfp_text(e.vendor_sn, sizeof e.vendor_sn);
    obj["date_code"] = ixo_sfp_text(e.date_code, sizeof e.date_code);
    return obj;
}

ixo_json_t ixo_sfp_diagnostics(const sfp_mem_t &sfp)
{
    // Without this bit in diag_mon_type, the whole diagnostics value is null and no readings are
    // attempted.
    if (!(sfp.srlid_ext.diag_mon_type & 0x40))
        return nullptr;
    const sfp_diag_ext_t &ext = sfp.diag_ext;
    // Alarm bytes come first, then warning bytes, so the combined hex string has eight digits with
    // the alarms leading.
    const uint8_t flags[4] = {ext.alarm_flags[0], ext.alarm_flags[1], ext.warning_flags[0], ext.warning_flags[1]};
    // Calibration starts as null and stays null when the readings cannot be taken; in that case
    // each of the five readings is null too.
    ixo_json_t obj{{"status_control", ext.status_ctl}, {"calibration", nullptr}};
    ixo_sfp_readings r;
    bool read = ixo_sfp_readings_of(sfp, &r);
    if (read)
        obj["calibration"] = r.internal ? "internal" : "external";
    for (int i = 0; i < 5; i++)
        obj[reading_keys[i]] = read ? ixo_json_t(ixo_sfp_shown(r.*reading_fields[i])) : ixo_json_t(nullptr);
    // Thresholds are read on their own, whether or not the readings above succeeded.
    obj["thresholds"] = ixo_sfp_thresholds(sfp);
    obj["alarm_warning_flags"] = ixo_sfp_hex(flags, 4, false);
    obj["alarms"] = ixo_sfp_flags(ext.alarm_flags);
    obj["warnings"] = ixo_sfp_flags(ext.warning_flags);
    return obj;
}

} // namespace

void ixo_diag_sfp_json(const sfp_mem_t *sfp, bool supported)
{
    ixo_json_t &data = ixo_json_data();
    // A missing module writes "sfp": null and adds no notice.
    if (sfp == nullptr) {
        data["sfp"] = nullptr;
        return;
    }
    // An unsupported module is still reported in full; only the notice is added, and supported is
    // false.
    if (!supported)
        ixo_json_message(IXO_NOTICE, "UNSUPPORTED SFP");
    ixo_json_t obj{{"supported", supported}};
    // The identity keys are merged into this same object beside "supported", not nested under a
    // key of their own.
    obj.update(ixo_sfp_identity(*sfp));
    obj["diagnostics"] = ixo_sfp_diagnostics(*sfp);
    uint32_t hours = 0;
    // Both power_on_hours and owrap_control depend on this one result; when it fails, both are
    // null.
    bool own = ixo_sfp_power_on_hours(*sfp, &hours);
    obj["power_on_hours"] = own ? ixo_json_t(hours) : ixo_json_t(nullptr);
    obj["owrap_control"] = own ? ixo_json_t(sfp->usr_eeprom.owrap) : ixo_json_t(nullptr);
    data["sfp"] = std::move(obj);
}
