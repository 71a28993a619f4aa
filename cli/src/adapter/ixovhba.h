// The vHBA query as a record, read once, then shown as the text or the
// document by one renderer.
#pragma once

#include "xel_types.h"
#include "xell_ioc.h"
#include "xell_port.h"

struct ixo_vhba_query_data {
    int adapter = 0;
    int port = 0;
    int pcifn = 0;
    bool fcoe = false;
    mac_t mac{};
    xel_ioc_attr_t ioc_attr{};
    xel_vhba_attr_t attr{};
};
