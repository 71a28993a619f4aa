// The JSON writers of the adapter, Ethernet and maintenance rows: each puts
// the record its command gathered under a key of the document's data.
#pragma once

#include "xel_ioctl.h"
#include "xel_phy_records.h"
#include "xel_port_records.h"

// flash --query: the partition table under "flash".
void ixo_flash_query_json(const xel_flash_attr_t &attr);
// ethboot --query: the network boot configuration under "ethboot".
void ixo_ethboot_query_json(const xel_ethboot_cfg_t &cfg);
// phy --query: the PHY module under "phy".
void ixo_phy_query_json(const xel_phy_attr_t &attr);
// ipfc --query: IP over FC under "ipfc".
void ixo_ipfc_query_json(const xel_ipfc_attr_t &attr);

// The names the text and the document share.
const char *ixo_phy_status_name(uint32_t status);
