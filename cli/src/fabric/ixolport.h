// The logical port displays as records: the gathering fills them with the
// requests the text needs, then the text printer or the JSON writer shows
// them, so that both send the same requests.
#pragma once

#include "xel_types.h"
#include "xell_lport.h"

#include <cstdint>
#include <string>
#include <vector>

// One logical port of lport --list.
struct ixo_lport_row {
    int32_t port_type = 0;
    bool preboot = false;   // a virtual port made from the pre-boot configuration
    bool synthetic = false; // a Synthetic-FC virtual port
    uint32_t fc_id = 0;     // 0 until the fabric gives one
    wwn_t pwwn = 0;
    wwn_t nwwn = 0;
    uint32_t roles = 0;
};

struct ixo_lport_list_data {
    int adapter = 0;
    int port = 0;
    int pcifn = 0;
    std::string port_name;
    wwn_t pwwn = 0;
    wwn_t nwwn = 0;
    std::string hwpath;
    int count = 0;                   // logical ports the fabric reports
    std::vector<ixo_lport_row> rows; // read in order; fewer than count when one failed
};

struct ixo_lport_query_data {
    // How far the query got: the text stops where a read failed.
    enum class reached { nothing, type_failed, port_failed, all };

    reached got = reached::nothing;
    xel_lport_attr_t attr{};
    bool vport = false;
    const char *state = nullptr; // the virtual or base port's state name
    int state_code = 0;
    bool loop = false; // a loop shows no fabric
    bool fcoe = false; // an FCoE function shows its fabric-provided MAC
};

// The type column of lport --list: BP, VP, VP# (pre-boot), VP* (Synthetic-FC).
const char *ixo_lport_type_column(const ixo_lport_row &row);

void ixo_lport_list_json(const ixo_lport_list_data &list);
