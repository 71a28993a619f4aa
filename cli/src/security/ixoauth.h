// auth --show decides once what a function's row shows; its text line and
// its JSON object both read that record.
#pragma once

#include "xel_auth_records.h"
#include "xel_port_records.h"

#include <cstdint>
#include <string>

// A name with its code, shown only when the row says so.
struct ixo_auth_named {
    bool shown = false;
    const char *name = "";
    uint32_t code = 0;
};

struct ixo_auth_row {
    std::string function_id; // adapter/port/pcifn
    const char *port_status = "";
    int port_status_code = 0;
    bool enabled = false;
    ixo_auth_named algorithm;
    ixo_auth_named dh_group;
    const char *status = "";
    int status_code = 0;
    ixo_auth_named reject;
    ixo_auth_named reject_explanation;
    bool secret_set = false;
};

ixo_auth_row ixo_auth_decide(int adapter, int port, int pcifn, const xel_port_attr_s &port_attr,
                             const xel_auth_attr_t &auth);
// auth --show: "authentication".
void ixo_auth_show_json(const ixo_auth_row &row);
// auth --stats: "statistics", the counters under the labels the text prints.
void ixo_auth_stats_json(const xel_auth_stats_t &stats);
