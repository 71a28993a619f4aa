// What the vport query's text printer and its JSON writer share.
#pragma once

#include "xel_fabric_records.h"

// "FCP initiator", "FCP target", "IP over FC", or empty for other roles.
const char *ixo_vport_role(uint32_t roles);

// vport --query as JSON: "vport".
void ixo_vport_query_json(const xel_vport_attr_t &attr);
