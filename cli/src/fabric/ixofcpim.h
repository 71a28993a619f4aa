// The fcpim displays as records: the nexus query with its I/O profile and
// the LUN masking table, each read once and then shown.
#pragma once

#include "xel_types.h"
#include "xell_fcpim.h"
#include "xell_lport.h"

#include <vector>

struct ixo_fcpim_query_data {
    xel_itnim_attr_t attr{};
    xel_status_t profile_status = XEL_STATUS_OK; // IOPROFILE_OFF when profiling is off
    xel_itnim_ioprofile_t profile{};
};

struct ixo_lunmask_data {
    uint8_t status = 0;                  // XEL_LUNMASK_*
    std::vector<xel_lun_mask_s> entries; // in use and matching the filters, in table order
};

// The I/O size buckets of the profile, as the text labels them (padded).
extern const char *const ixo_io_buckets[XEL_IOBUCKET_MAX];
// Enabled, Disabled, Uninitialized or Unknown.
const char *ixo_lm_status_name(uint8_t status);
