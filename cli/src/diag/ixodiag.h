// What the diag commands (ixodiag*.cpp) share.
#pragma once

#include "xel_diag_records.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A loopback type word: "int" (FC loopback only), "serdes", "ext". 0 or
// E_CLI_INCORRECT_CMD.
int ixo_diag_get_type(const char *word, uint32_t *opmode, bool fc_lp);
// A loopback speed word: 1, 2, 4, 8, 16, 10 or auto. 0 or E_CLI_INCORRECT_CMD.
int ixo_diag_get_speed(const char *word, uint32_t *speed);
// A decimal count from 1 up to max; false for anything else.
bool ixo_diag_get_count(const char *word, uint64_t max, uint32_t *count);
// One to eight hexadecimal digits.
bool ixo_diag_get_pattern(const char *word, uint32_t *pattern);

// The maker's IEEE OUI, whose 16G modules also report power-on hours.
constexpr uint32_t IXO_SFP_MAKER_OUI = 0x007a3c;
// The SFP EEPROM decoded, as diag --sfpshow prints it.
void ixo_sfp_print(std::FILE *out, const sfp_mem_t &sfp);

// The module's measurements in degrees Celsius, V, mA and mW; internal
// when the module calibrated them itself.
struct ixo_sfp_readings {
    bool internal = false;
    float temperature = 0, voltage = 0, current = 0, tx_power = 0, rx_power = 0;
};
// False when the module monitors nothing or stores no calibrated values.
bool ixo_sfp_readings_of(const sfp_mem_t &sfp, ixo_sfp_readings *readings);
// The names sfpshow prints beside the identifier, connector and encoding codes.
const char *ixo_sfp_identifier_name(uint8_t code);
const char *ixo_sfp_connector_name(uint8_t code);
const char *ixo_sfp_encoding_name(uint8_t code);
// The alarm and warning thresholds (A2h bytes 0-39) at one level, in the
// units of the readings and calibrated as they are.
extern const char *const ixo_sfp_threshold_levels[4]; // high_alarm, low_alarm, high_warning, low_warning
bool ixo_sfp_thresholds_of(const sfp_mem_t &sfp, int level, ixo_sfp_readings *thresholds);
// The alarm flags (A2h bytes 112-113) and warning flags (116-117) by name,
// the first byte's bit 7 first.
constexpr int IXO_SFP_FLAGS = 10;
extern const char *const ixo_sfp_flag_names[IXO_SFP_FLAGS];
bool ixo_sfp_flag(const uint8_t (&bytes)[2], int flag);
// The decimal a float reading shows as (its shortest form), moved by a
// power of ten into another unit: 0.5512 mW is 0.0005512 W, not the
// float's binary neighbour.
double ixo_sfp_decimal(float value, int exponent);
// The lists sfpshow prints beside the transceiver code (a 10G Ethernet
// module has only eth10g) and the options code, bit 0 of each byte first.
struct ixo_sfp_transceiver {
    std::vector<int> fc_speeds_mbytes; // ascending
    std::vector<const char *> eth10g, fc_media, fc_technology, fc_length, ethernet, sonet, escon;
};
ixo_sfp_transceiver ixo_sfp_transceiver_of(const uint8_t (&xcvr)[8]);
std::vector<const char *> ixo_sfp_options_of(const uint8_t (&options)[2]);
// The power-on hours of the maker's own 16G modules; false for others.
bool ixo_sfp_power_on_hours(const sfp_mem_t &sfp, uint32_t *hours);
// diag --sfpshow as JSON: the module under "sfp" (null on a mezzanine card).
void ixo_diag_sfp_json(const sfp_mem_t *sfp, bool supported);

// diag --tempshow as JSON: the sensors under "temperature".
void ixo_diag_temp_json(const xel_diag_showtemp_t &temp);

// What a loopback test found, for the text and the document: the frames
// asked for, the outcome (the driver's failure, else the result's), and
// whether frames came back wrong.
struct ixo_lb_run {
    const char *key = "loopback"; // the document's key: loopback, ethloopback
    int adapter = 0;
    int port = 0;
    uint32_t count = 0;
    uint32_t pattern = 0;
    int outcome = 0;
    bool mismatch = false;
    xel_diag_loopback_result_t result{};
};
void ixo_diag_loopback_json(const ixo_lb_run &run);
// diag --memtest: passed, else the result record (null when the adapter
// was enabled and nothing ran).
void ixo_diag_memtest_json(int status, const xel_diag_memtest_result_t *result);
const char *ixo_memtest_algo_name(uint8_t algo);
// diag --pciloopback and --queuetest: what ran and whether it passed.
void ixo_diag_pciloopback_json(int adapter, int port, int pcifn, uint32_t count, uint32_t pattern, int status);
void ixo_diag_queuetest_json(uint32_t queue, int status);
