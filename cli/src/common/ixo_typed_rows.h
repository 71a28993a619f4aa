// The JSON writers of the small typed rows (pcifn, the hard
// AL_PA), fed with the records their handlers gathered for the text.
#pragma once

#include "xel_pcifn_records.h"
#include "xel_port_records.h"
#include "xel_stats_records.h"

#include <vector>

// port --alpaset without a value: "hard_alpa".
void ixo_port_alpa_json(const xel_port_cfg_s &cfg);
// pcifn --list: "active_functions" and "configured_functions".
void ixo_pcifn_list_json(const xel_ablk_cfg_t &cfg);
