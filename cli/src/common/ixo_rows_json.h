// The JSON writers of the adapter, Ethernet and maintenance rows: each puts
// the record its command gathered under a key of the document's data.
#pragma once

#include "xel_ioctl.h"
#include "xel_phy_records.h"
#include "xel_port_records.h"

// The names the text and the document share.
const char *ixo_phy_status_name(uint32_t status);
