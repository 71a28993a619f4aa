// The remote port list as a record: the gathering fills it, then the text
// printer or the JSON writer shows it, so that both send the same requests.
#pragma once

#include "xel_types.h"

#include <cstdint>
#include <vector>

// One remote port as the driver reports it.
struct ixo_rport_list_row {
    uint32_t fc_id = 0;
    wwn_t pwwn = 0;
    uint8_t qos_priority = 0;
    int qos_flow_id = 0;
    int32_t speed = 0;
    bool trl_enforced = false;
    int32_t state = 0;
    uint32_t scsi_function = 0;
    int df_sz = 0;
};

struct ixo_rport_list_data {
    wwn_t lpwwn = 0;
    int count = 0;                        // remote ports the local port has found
    std::vector<ixo_rport_list_row> rows; // read in order; fewer than count when one failed
    bool failed = false;                  // the attributes of failed_pwwn could not be read
    wwn_t failed_pwwn = 0;
};

// Text of the QOS priority and SCSI function columns, shared by both printers.
const char *ixo_rport_qos_letter(uint8_t priority);
const char *ixo_rport_function(uint32_t scsi_function, const char *initiator, const char *target, const char *none);

void ixo_rport_list_json(const ixo_rport_list_data &list);
