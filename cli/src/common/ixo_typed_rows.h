// The JSON writers of the small typed rows (trunk, pcifn, the hard
// AL_PA), fed with the records their handlers gathered for the text.
#pragma once

#include "xel_pcifn_records.h"
#include "xel_port_records.h"
#include "xel_stats_records.h"

#include <vector>

// One trunk member as trunk --query shows it.
struct ixo_trunk_member {
    int port = 0;
    xel_port_attr_s attr{};
    xel_trunk_link_attr_s link{};
};

// A member's port state as the trunk query names it: "Enabled" while the
// link is up or down, else the state's name.
const char *ixo_trunk_port_state(const xel_port_attr_s &attr);

// trunk --query: "trunk".
void ixo_trunk_query_json(int adapter, const xel_trunk_attr_s &trunk, const std::vector<ixo_trunk_member> &members);
// port --alpaset without a value: "hard_alpa".
void ixo_port_alpa_json(const xel_port_cfg_s &cfg);
// pcifn --list: "active_functions" and "configured_functions".
void ixo_pcifn_list_json(const xel_ablk_cfg_t &cfg);
