// The remote port query as a record: the attributes, the symbolic name and
// the INQUIRY data are read once, then shown.
#pragma once

#include "xel_types.h"
#include "xell_lport.h"

#include <cstdint>
#include <string>

struct ixo_rport_query_data {
    bool attr_read = false;
    xel_rport_attr_t attr{};
    std::string symname; // the attributes' name, else the one asked of the name server
    bool inquiry_read = false;
    uint8_t inquiry[128] = {};
};

// Class-2, Class-3, both, or "" for neither.
const char *ixo_rport_cos_text(uint32_t cos);
