// What fcdiag --scsitest found, gathered once: the text printer and the
// JSON writer both read it.
#pragma once

#include "xel_types.h"

#include <cstdint>
#include <vector>

// One command's failure as the status column shows it.
struct ixo_scsi_failure {
    bool failed = false;
    uint8_t status = 0;
    uint8_t asc = 0;
    uint8_t ascq = 0;
};

// How far a LUN's test got: a library failure ends it at the step it was in.
enum class ixo_scsi_step { lun, inquiry, capacity, done };

// One LUN's row.
struct ixo_scsi_lun_row {
    lun_t lun = 0;            // as reported
    ixo_scsi_step step = ixo_scsi_step::lun;
    bool no_device = false;   // reported, but no device in this host
    bool inquired = false;    // INQUIRY answered with good status
    uint8_t inquiry[36] = {}; // its standard data
    bool has_size = false;    // READ CAPACITY answered
    int64_t size = 0;         // bytes, -1 when too large to show
    ixo_scsi_failure rl, si, rc, rd;
};

struct ixo_scsi_test_data {
    std::vector<ixo_scsi_lun_row> luns;
    bool complete = false; // every LUN tested, no library failure
};

void ixo_scsitest_print(const ixo_scsi_test_data &data);
void ixo_scsitest_json(const ixo_scsi_test_data &data);
