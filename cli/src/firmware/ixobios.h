// What the bios query's text printer and its JSON writer share.
#pragma once

#include "xel_port_records.h"

// The text of the boot LUN option ("Discovered from the fabric", ...);
// null for an option the text does not name.
const char *ixo_bios_lun_source(uint8_t bootopt);
// "p2p", "loop" or "none".
const char *ixo_bios_topology(uint8_t topology);

// bios --query as JSON: "boot" (null for blank boot flash) and "pre_boot"
// (null when it could not be read).
void ixo_bios_query_json(const xel_boot_cfg_t &cfg, const xel_boot_pbc_t *pbc);
