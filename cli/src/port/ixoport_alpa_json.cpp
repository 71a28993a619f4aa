// port --alpaset without a value as JSON: the configured hard AL_PA.
#include "ixo_json.h"
#include "ixo_typed_rows.h"

#include <cstdio>

void ixo_port_alpa_json(const xel_port_cfg_s &cfg)
{
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", cfg.hardalpa);
    ixo_json_data()["hard_alpa"] = {
        {"configured", cfg.cfg_hardalpa != 0},
        {"alpa", hex},
        {"alpa_value", cfg.hardalpa},
    };
}
