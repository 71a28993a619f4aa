// What the diag commands (ixodiag*.cpp) share.
#pragma once

#include "xel_diag_records.h"

#include <cstdint>
#include <cstdio>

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
