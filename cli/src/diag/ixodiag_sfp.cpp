// diag --sfpshow: the SFP module's EEPROM (SFF-8472 serial ID page A0h and
// diagnostics page A2h) decoded field by field. Multi-byte values in the
// EEPROM are big-endian.
#include "ixodiag.h"

#include "ixo_commands.h"
#include "ixo_json.h"
#include "xell_diag.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

using names8 = const char *const[8];

// Decodes an SFP module's EEPROM for diag --sfpshow and supplies the decoding helpers the JSON
// output uses. ixo_diag_sfpshow checks the adapter, queries the EEPROM and hands it either to JSON
// or to ixo_sfp_print, which prints the serial ID fields, then the diagnostics, then the maker's
// power-on hours. The diagnostic monitoring type byte chooses how readings are decoded: internally
// calibrated values are only scaled, while externally calibrated ones first go through the
// module's stored slope, offset and polynomial constants. The name tables below are indexed by
// code or by bit number.
names8 connector_names_hi = {"HSSDC II", "Cu pigtail", "RJ45"};
// Connector codes 0-12 index connector_names, and codes 32-34 index connector_names_hi at code -
// 32. ixo_sfp_connector_name gives every other code a range name.
const char *const connector_names[13] = {"Unknown", "SC", "FC_1_cu", "FC_2_cu", "BNC/TNC", "FC_coax", "FiberJack",
                                         "LC", "MT-RJ", "MU", "SG", "Optical pigtail", "MPO"};
// Encoding codes 0-6 index this table. The eighth entry is left null, and ixo_sfp_encoding_name
// never reaches it.
names8 encoding_names = {"Unspecified", "8B10B", "4B5B", "NRZ", "Manchester", "SONET", "64B66B"};
// Both tables are indexed by a bit of transceiver byte 7. fc_speeds gives the speed in MB/s, and
// fc_speed_map gives its 1-based rank in ascending order, or 0 for bits with no speed. Example:
// byte 0x31 sets bits 0, 4 and 5, which fill slots 1, 3 and 6 with 100, 400 and 1600, printed as
// "100,400,1600_MB/s".
const int fc_speeds[8] = {100, 0, 200, 0, 400, 1600, 800, 1200};
const int fc_speed_map[8] = {1, 0, 2, 0, 3, 6, 4, 5};
names8 fc_media_names = {"SM", "", "M5", "M6", "TV", "MI", "TP", "TW"};
// Ten technology names, indexed by the bits ixo_sfp_transceiver_of assembles from bytes 5 and 4.
const char *const fc_tech_names[10] = {"Cu_FC", "Cu_P", "Cu_A", "LL", "SL", "SN", "EeL", "EaL", "LC", "SA"};
names8 fc_length_names = {"M", "L", "I", "S", "V"};
names8 eth_names = {"1000BASE-SX", "1000BASE-LX", "1000BASE-CX", "1000BASE-T",
                    "100BASE-LX",  "100BASE-FX",  "BASE-BX10",   "BASE-PX"};
names8 sonet_names = {"OC-3_short", "OC-3_inter", "OC-3_long", "", "OC-12_short", "OC-12_inter", "OC-12_long", ""};
names8 escon_names = {"OC-48_short", "OC-48_inter",  "OC-48_long", "SONET_b1",
                      "SONET_b2",    "OC-192_short", "ESCON-SMF",  "ESCON-MMF"};
// Names for the upper nibble of transceiver byte 0; a non-zero nibble marks a 10G Ethernet module.
names8 eth10g_names = {"10G_BASE-SR", "10G_BASE-LR", "10G_BASE-LRM", ""};
// option1 names byte 0 and option2 names byte 1 of the options field, bit 0 first. Empty strings
// stand at bits that have no name.
names8 option1_names = {"Linear_Rx_Out", "Power_Level", "Cooled_XCVR", "", "", "", "", ""};
names8 option2_names = {"", "Rx_LOS", "LOS", "TX_FAULT", "TX_DISABLE", "RATE_SELECT", "", ""};

// p[0] is the most significant byte, e.g. bytes 0x01 0x2C read as 300.
uint16_t be16(const uint8_t *p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t be32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The four bytes hold an IEEE single-precision float, most significant byte first. memcpy moves
// the bits across without a pointer cast.
float be_float(const uint8_t *p)
{
    uint32_t bits = be32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The name of every set bit of value, bit 0 first.
void add_bits(std::vector<const char *> &into, uint32_t value, const char *const *names, int count)
{
    // names must hold count entries, and count must stay below 32 for the shift.
    for (int bit = 0; bit < count; bit++)
        if (value & (1u << bit))
            into.push_back(names[bit]);
}

// Each name is followed by after, the last one included, so a printed list ends in its separator.
void print_list(std::FILE *out, const std::vector<const char *> &names, const char *after)
{
    for (const char *name : names)
        std::fprintf(out, "%s%s", name, after);
}

// Prints all size bytes of a fixed-width text field, padding included; the field need not end in a
// NUL.
void print_chars(std::FILE *out, const char *label, const uint8_t *text, size_t size)
{
    std::fputs(label, out);
    for (size_t i = 0; i < size; i++)
        std::fprintf(out, "%c", text[i]);
    std::fputs("\n", out);
}

void print_connector(std::FILE *out, uint8_t code)
{
    std::fprintf(out, "Connector:      %d \t", code);
    // Named codes (0-12 and 32-34) are printed with a space before the newline; range names are
    // printed without it.
    if (code <= 12 || (code >= 32 && code <= 34))
        std::fprintf(out, "%s \n", ixo_sfp_connector_name(code));
    else
        std::fprintf(out, "%s\n", ixo_sfp_connector_name(code));
}

void print_transceiver(std::FILE *out, const uint8_t (&xcvr)[8])
{
    std::fputs("Transceiver:    ", out);
    // The eight bytes print as one hex number, byte 7 first.
    for (int i = 7; i >= 0; i--)
        std::fprintf(out, "%02x", xcvr[i]);
    std::fputs("\t", out);
    ixo_sfp_transceiver t = ixo_sfp_transceiver_of(xcvr);
    // A 10G Ethernet module prints only its 10G names. Any other module prints its FC speeds,
    // joined by commas and followed by "_MB/s ", and then the media, technology, length, Ethernet,
    // SONET and ESCON lists.
    if (xcvr[0] >> 4 != 0) {
        print_list(out, t.eth10g, ",");
    } else {
        for (size_t i = 0; i < t.fc_speeds_mbytes.size(); i++)
            std::fprintf(out, i == 0 ? "%d" : ",%d", t.fc_speeds_mbytes[i]);
        std::fputs("_MB/s ", out);
        for (const auto *list : {&t.fc_media, &t.fc_technology, &t.fc_length, &t.ethernet, &t.sonet, &t.escon})
            print_list(out, *list, ",");
    }
    std::fputs("\n", out);
}

void print_serial_id(std::FILE *out, const sfp_srlid_base_t &b, const sfp_srlid_ext_t &e)
{
    std::fprintf(out, "Identifier:     %d \t%s\n", b.id, ixo_sfp_identifier_name(b.id));
    print_connector(out, b.connector);
    print_transceiver(out, b.xcvr);
    std::fprintf(out, "Encoding:       %d \t", b.encoding);
    // As with connectors, named encodings get a space before the newline.
    std::fprintf(out, b.encoding <= 6 ? "%s \n" : "%s\n", ixo_sfp_encoding_name(b.encoding));
    std::fprintf(out, "Baud Rate:      %d (units 100 megabaud)\n", b.br_norm);
    std::fprintf(out, "Length 9u:      %d (units km)\n", b.len_km);
    std::fprintf(out, "Length 9u:      %d (units 100 meters)\n", b.len_100m);
    std::fprintf(out, "Length 50u:     %d (units 10 meters)\n", b.len_om2);
    std::fprintf(out, "Length 62.5u:   %d (units 10 meters)\n", b.len_om1);
    std::fprintf(out, "Length Cu:      %d (units 1 meter)\n", b.len_cu);
    print_chars(out, "Vendor Name:    ", b.vendor_name, sizeof b.vendor_name);
    std::fprintf(out, "Vendor OUI:     %02x:%02x:%02x \n", b.vendor_oui[0], b.vendor_oui[1], b.vendor_oui[2]);
    print_chars(out, "Vendor PN:      ", b.vendor_pn, sizeof b.vendor_pn);
    print_chars(out, "Vendor Rev:     ", b.vendor_rev, sizeof b.vendor_rev);
    // In decimal: the field holds nanometres.
    std::fprintf(out, "Wavelength:     %d (units nm)\n", be16(b.wavelen));
    std::fprintf(out, "Options:        %02x%02x \t", e.options[0], e.options[1]);
    print_list(out, ixo_sfp_options_of(e.options), " ");
    std::fputs("\n", out);
    std::fprintf(out, "BR Max:         %d \n", e.br_max);
    std::fprintf(out, "BR Min:         %d \n", e.br_min);
    print_chars(out, "Serial No:      ", e.vendor_sn, sizeof e.vendor_sn);
    print_chars(out, "Date Code:      ", e.date_code, sizeof e.date_code);
}

// Measurements the module calibrated itself, in SFF-8472's units:
// 1/256 degree, 100 uV, 2 uA, 0.1 uW.
ixo_sfp_readings internal_readings(const uint8_t *diag)
{
    ixo_sfp_readings r;
    r.internal = true;
    auto t = static_cast<int16_t>(be16(diag));
    // The high byte is the signed whole degrees and the low byte counts 1/256 steps. Raw 0x1980 is
    // 25 + 128/256 = 25.5. Raw 0xFF80 (-128) is -1 + 128/256 = -0.5, because the shift keeps the
    // sign.
    r.temperature = static_cast<float>(t >> 8) + static_cast<float>(t & 0xFF) / 256;
    // Voltage in 100 uV units becomes volts, so 33000 is 3.3 V. Current in 2 uA units becomes mA,
    // so 3000 is 6 mA.
    r.voltage = static_cast<float>(be16(diag + 2)) * 100 / 1000000;
    r.current = static_cast<float>(be16(diag + 4)) * 2 / 1000;
    // Power is divided by 10 as an integer before the float conversion: raw 5510 becomes 551, then
    // 0.551 mW.
    r.tx_power = static_cast<float>(be16(diag + 6) / 10) / 1000;
    r.rx_power = static_cast<float>(be16(diag + 8) / 10) / 1000;
    return r;
}

void print_internal(std::FILE *out, const ixo_sfp_readings &r)
{
    std::fprintf(out, "Temperature:\t%-f Centigrade\n", static_cast<double>(r.temperature));
    std::fprintf(out, "Current:\t%-f mAmps\n", static_cast<double>(r.current));
    std::fprintf(out, "Voltage:\t%-f V\n", static_cast<double>(r.voltage));
    std::fprintf(out, "RX Power:\t%-f mW\n", static_cast<double>(r.rx_power));
    std::fprintf(out, "Tx Power:\t%-f mW\n", static_cast<double>(r.tx_power));
}

// slope (unsigned, 1/256 steps) x reading + offset (signed), in the units
// of the internally calibrated reading.
float calibrated(const uint8_t *constants, float reading)
{
    // The slope is unsigned with 8 fraction bits, e.g. 0x0180 is 1.5. The offset is signed, e.g.
    // 0xFFF6 is -10.
    float slope = static_cast<float>(be16(constants)) / 256;
    auto offset = static_cast<int16_t>(be16(constants + 2));
    return slope * reading + static_cast<float>(offset);
}

// Raw readings calibrated with the constants the module stores: the same
// units as above once calibrated, shown in degrees, volts, mA and mW.
ixo_sfp_readings external_readings(const sfp_diag_base_t &base, const uint8_t *diag)
{
    ixo_sfp_readings r;
    // The temperature's raw value is signed, and its calibrated value is still in 1/256 degrees,
    // hence the division. Voltage, current and TX power then take the same unit conversions as
    // internal readings.
    auto t_raw = static_cast<float>(static_cast<int16_t>(be16(diag)));
    r.temperature = calibrated(base.temp, t_raw) / 256;
    r.voltage = calibrated(base.volt, be16(diag + 2)) * 100 / 1000000;
    r.current = calibrated(base.tx_i, be16(diag + 4)) * 2 / 1000;
    r.tx_power = calibrated(base.tx_pwr, be16(diag + 6)) / 10000;
    // RX power is a 4th-order polynomial whose five float constants take 4 bytes each. It yields
    // 0.1 uW units, which dividing by 10000 turns into mW.
    float raw_rx = be16(diag + 8);
    float rx = 0;
    for (int i = 0; i < 5; i++) // constant 4 first: Horner's rule
        rx = rx * raw_rx + be_float(base.rx_pwr + 4 * i);
    r.rx_power = rx / 10000;
    return r;
}

void print_external(std::FILE *out, const ixo_sfp_readings &r)
{
    std::fprintf(out, "temperature:    %-f\n", static_cast<double>(r.temperature));
    std::fprintf(out, "voltage:        %-f\n", static_cast<double>(r.voltage));
    std::fprintf(out, "curr:           %-f\n", static_cast<double>(r.current));
    std::fprintf(out, "tx_power:       %-f\n", static_cast<double>(r.tx_power));
    std::fprintf(out, "rx_power:       %-f\n", static_cast<double>(r.rx_power));
}

void print_diagnostics(std::FILE *out, const sfp_mem_t &sfp)
{
    uint8_t type = sfp.srlid_ext.diag_mon_type;
    // Bit 6 of the monitoring type says the module implements diagnostics; without it, nothing
    // from A2h is printed.
    if (!(type & 0x40))
        return;
    const sfp_diag_ext_t &ext = sfp.diag_ext;
    std::fprintf(out, "Status/Ctrl:    %02x\n", ext.status_ctl);
    ixo_sfp_readings readings;
    // The readings are skipped when the module names neither kind of calibration, but status and
    // flags still print.
    if (ixo_sfp_readings_of(sfp, &readings)) {
        if (readings.internal)
            print_internal(out, readings);
        else
            print_external(out, readings);
    }
    // The four flag bytes print as one hex word, alarms first: alarm bytes 0x80 0x00 and warning
    // bytes 0x00 0x40 give 80000040.
    const uint8_t flags[4] = {ext.alarm_flags[0], ext.alarm_flags[1], ext.warning_flags[0], ext.warning_flags[1]};
    std::fprintf(out, "Alarm/Warning:  %08x\n", be32(flags));
}

} // namespace

// Indexed by the level argument of ixo_sfp_thresholds_of, from 0 (high alarm) to 3 (low warning).
const char *const ixo_sfp_threshold_levels[4] = {"high_alarm", "low_alarm", "high_warning", "low_warning"};

// Indexed by flag number for ixo_sfp_flag: entry n names bit 7 - n % 8 of byte n / 8, so
// temperature_high is bit 7 of the first byte.
const char *const ixo_sfp_flag_names[IXO_SFP_FLAGS] = {
    "temperature_high", "temperature_low", "voltage_high",  "voltage_low",   "bias_high",
    "bias_low",         "tx_power_high",   "tx_power_low",  "rx_power_high", "rx_power_low"};

// Each measurement's four thresholds lie together, two bytes a level, in
// the order of the measurements; they are read as a measurement is.
bool ixo_sfp_thresholds_of(const sfp_mem_t &sfp, int level, ixo_sfp_readings *thresholds)
{
    // The readings are decoded from a copy whose five reading slots hold threshold bytes instead.
    // Measurement i at level L sits at 8i + 2L, e.g. the voltage (i = 1) low alarm (L = 1) is at
    // bytes 10-11. The calibration and scaling of the readings then apply unchanged, false comes
    // back under the same conditions, and level must be 0-3.
    sfp_mem_t copy = sfp;
    for (int i = 0; i < 5; i++)
        std::memcpy(copy.diag_ext.diag + 2 * i, sfp.diag_base.thresholds + 8 * i + 2 * level, 2);
    return ixo_sfp_readings_of(copy, thresholds);
}

bool ixo_sfp_flag(const uint8_t (&bytes)[2], int flag)
{
    // Flag 9 (rx_power_low) reads bit 6 of byte 1.
    return ((bytes[flag / 8] >> (7 - flag % 8)) & 1) != 0;
}

double ixo_sfp_decimal(float value, int exponent)
{
    // The float is written in its shortest fixed form into the first 64 bytes, which leaves room
    // for "e" and the exponent. The text is then parsed as a double: 0.5512f with exponent -3
    // becomes "0.5512e-3", read as 0.0005512. A float too wide for 64 characters falls back to
    // plain multiplication.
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

// The FC speeds in ascending order: each mapped bit fills its slot.
ixo_sfp_transceiver ixo_sfp_transceiver_of(const uint8_t (&xcvr)[8])
{
    ixo_sfp_transceiver t;
    // A non-zero 10G nibble ends the decoding, so such a module reports only its 10G names.
    uint8_t e10g = xcvr[0] >> 4;
    if (e10g != 0) {
        add_bits(t.eth10g, e10g, eth10g_names, 4);
        return t;
    }
    // slots orders the speeds by their rank in fc_speed_map rather than by bit, and empty slots
    // are dropped.
    int slots[8] = {};
    for (int bit = 0; bit < 8; bit++)
        if ((xcvr[7] & (1u << bit)) && fc_speed_map[bit] != 0)
            slots[fc_speed_map[bit] - 1] = fc_speeds[bit];
    for (int speed : slots)
        if (speed != 0)
            t.fc_speeds_mbytes.push_back(speed);
    add_bits(t.fc_media, xcvr[6], fc_media_names, 8);
    // Bits 1-7 of byte 5 become indices 0-6, and bits 0-2 of byte 4 become indices 7-9. So byte 5
    // = 0x40 gives "SN", and byte 4 = 0x02 gives "LC".
    add_bits(t.fc_technology, static_cast<uint32_t>(xcvr[5] >> 1) | static_cast<uint32_t>(xcvr[4] & 0x7) << 7,
             fc_tech_names, 10);
    // The length names come from bits 3-7 of byte 4.
    add_bits(t.fc_length, xcvr[4] >> 3, fc_length_names, 5);
    add_bits(t.ethernet, xcvr[3], eth_names, 8);
    add_bits(t.sonet, xcvr[2], sonet_names, 8);
    add_bits(t.escon, xcvr[1], escon_names, 8);
    return t;
}

std::vector<const char *> ixo_sfp_options_of(const uint8_t (&options)[2])
{
    std::vector<const char *> names;
    add_bits(names, options[0], option1_names, 8);
    add_bits(names, options[1], option2_names, 8);
    return names;
}

bool ixo_sfp_readings_of(const sfp_mem_t &sfp, ixo_sfp_readings *readings)
{
    uint8_t type = sfp.srlid_ext.diag_mon_type;
    // Requires bit 6 (diagnostics implemented) and bit 5 or bit 4. Bit 5 (internal calibration)
    // wins when both are set.
    if (!(type & 0x40) || !(type & 0x30))
        return false;
    *readings = (type & 0x20) ? internal_readings(sfp.diag_ext.diag) : external_readings(sfp.diag_base, sfp.diag_ext.diag);
    return true;
}

const char *ixo_sfp_identifier_name(uint8_t code)
{
    // Only codes 1 and 3 have names; every other code prints as Unknown.
    return code == 1 ? "GBIC" : code == 3 ? "SFP" : "Unknown";
}

const char *ixo_sfp_connector_name(uint8_t code)
{
    if (code <= 12)
        return connector_names[code];
    if (code >= 32 && code <= 34)
        return connector_names_hi[code - 32];
    // Codes 13-31 and 35-127 are Unallocated, and 128-255 are vendor specific.
    return code >= 128 ? "Vendor specific" : "Unallocated";
}

const char *ixo_sfp_encoding_name(uint8_t code)
{
    return code <= 6 ? encoding_names[code] : "Unallocated";
}

bool ixo_sfp_power_on_hours(const sfp_mem_t &sfp, uint32_t *hours)
{
    // Bit 5 of byte 7 is the 1600 MB/s bit of the FC speed table. The three OUI bytes are
    // compared, read as one big-endian number, with IXO_SFP_MAKER_OUI, and the hours are three
    // big-endian bytes of the user EEPROM.
    bool module_16g = (sfp.srlid_base.xcvr[7] & 0x20) != 0;
    const uint8_t *oui = sfp.srlid_base.vendor_oui;
    uint32_t vendor = static_cast<uint32_t>(oui[0]) << 16 | static_cast<uint32_t>(oui[1]) << 8 | oui[2];
    if (!module_16g || vendor != IXO_SFP_MAKER_OUI)
        return false;
    const uint8_t *poh = sfp.usr_eeprom.poh;
    *hours = static_cast<uint32_t>(poh[0]) << 16 | static_cast<uint32_t>(poh[1]) << 8 | poh[2];
    return true;
}

void ixo_sfp_print(std::FILE *out, const sfp_mem_t &sfp)
{
    // The serial ID always prints. Diagnostics print only when the module implements them, and
    // power-on hours and O-Wrap only for the maker's 16G modules.
    print_serial_id(out, sfp.srlid_base, sfp.srlid_ext);
    print_diagnostics(out, sfp);
    uint32_t hours = 0;
    if (ixo_sfp_power_on_hours(sfp, &hours)) {
        std::fprintf(out, "Power On Hours: %u hours\n", hours);
        std::fprintf(out, "O-Wrap Control: %d \n", sfp.usr_eeprom.owrap);
    }
}

int ixo_diag_sfpshow(char **, int, ixo_id_t *id)
{
    xell_t *ioc = id->xell;
    if (ioc == nullptr) {
        ixo_out_text(IXO_ERROR, "NULL HANDLE RETURNED BY THE LIBRARY\n");
        return XEL_STATUS_FAILED;
    }
    xel_ioc_attr_t attr{};
    xel_status_t status = xell_ioc_get_attr(ioc, &attr);
    // Mezzanine cards have no SFP to query. JSON gets null under "sfp", the notice is passed to
    // ixo_out_text either way, and the command succeeds.
    if (status == XEL_STATUS_OK && attr.adapter_attr.is_mezz != 0) {
        if (ixo_json_enabled())
            ixo_diag_sfp_json(nullptr, true);
        ixo_out_text(IXO_NOTICE, "This command is not applicable to Mezz cards.\n");
        xell_ioc_close(ioc);
        return XEL_STATUS_OK;
    }
    // A failed attribute query returns before the EEPROM is read.
    if (status != XEL_STATUS_OK)
        return status;
    sfp_mem_t sfp{};
    status = xell_diag_sfp_query(ioc, &sfp);
    // XEL_STATUS_SFP_UNSUPP is not treated as an error: the EEPROM data is still decoded and
    // marked unsupported, and the command returns OK.
    if (status != XEL_STATUS_OK && status != XEL_STATUS_SFP_UNSUPP) {
        xell_ioc_close(ioc);
        return status;
    }
    bool supported = status != XEL_STATUS_SFP_UNSUPP;
    status = XEL_STATUS_OK;
    if (ixo_json_enabled()) {
        ixo_diag_sfp_json(&sfp, supported);
        xell_ioc_close(ioc);
        return status;
    }
    // In text mode the banner comes before the full decode, which still prints.
    if (!supported) {
        std::fputs("\n**************************************************\n"
                   "              UNSUPPORTED SFP\n"
                   "**************************************************\n\n",
                   stdout);
    }
    ixo_sfp_print(stdout, sfp);
    xell_ioc_close(ioc);
    return status;
}
