// The QoS query as a record, read once, then shown.
#pragma once

#include "xel_types.h"
#include "xell_port.h"

struct ixo_qos_query_data {
    xel_qos_attr_s qos{};
    bool vc_asked = false; // -d on an online port: the virtual channels were asked for
    bool vc_read = false;
    xel_qos_vc_attr_s vc{};
};

// The virtual channels the record holds: the count the driver gives, within the table.
int ixo_qos_vc_count(const xel_qos_vc_attr_s &vc);
