// diag --tempshow as JSON: each sensor in degrees Celsius, null when the
// adapter has no such sensor.
#include "ixo_json.h"
#include "ixodiag.h"

void ixo_diag_temp_json(const xel_diag_showtemp_t &temp)
{
    ixo_json_data()["temperature"] = {
        {"junction_celsius", temp.ts_junc ? ixo_json_t(temp.junc_temp) : ixo_json_t(nullptr)},
        {"board_celsius", temp.ts_brd ? ixo_json_t(temp.brd_temp) : ixo_json_t(nullptr)},
    };
}
