// The fcpim LUN list as a record: the gathering fills it, then the text
// printer or the JSON writer shows it, so that both send the same requests.
#pragma once

#include "xel_types.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of the list: a LUN, a target whose REPORT LUNS failed, or a
// remote port whose attributes or SCSI address could not be read.
struct ixo_lunlist_entry {
    enum class kind { lun, report_luns_failed, unreadable_rport };
    enum class inquiry_kind { ok, failed, no_device };
    enum class size_kind { ok, failed, not_disk };

    kind what = kind::lun;
    wwn_t rpwwn = 0;
    uint32_t host = 0, bus = 0, target = 0;
    lun_t lun = 0;
    bool named = false;
    std::string dev_name;
    // -v only: the INQUIRY identity, as the columns print it, and the size.
    inquiry_kind inquiry = inquiry_kind::ok;
    std::string vendor, product, revision;
    size_kind size = size_kind::not_disk;
    int64_t bytes = 0;        // -1 when too large to count
    bool capacity_error = false; // READ CAPACITY failed: the list stops in this line
};

struct ixo_lunlist_data {
    bool verbose = false;
    wwn_t lpwwn = 0;
    int rport_count = 0;
    std::vector<ixo_lunlist_entry> entries;
    bool stopped = false; // a failure ended the list early
};

void ixo_lunlist_json(const ixo_lunlist_data &list);
