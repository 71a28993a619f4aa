// fcpim --query as JSON: "fcp_initiator".
#include "ixo_json.h"
#include "ixo_values.h"
#include "ixofcpim.h"
#include "xell_state.h"

#include <cstdint>

namespace {

// Bucket i holds sizes from 256 << i (0 for the first) up to, not
// including, 512 << i; the last has no upper bound.
ixo_json_t ixo_bucket_json(const xel_itnim_ioprofile_t &p, uint32_t i)
{
    ixo_json_t b = ixo_json_t::object();
    b["io_size"] = ixo_json_trimmed(ixo_io_buckets[i]);
    // Bucket 0 starts at 0 rather than 256; for i = 2, min_bytes is 256 << 2 = 1024 and
    // below_bytes is 512 << 2 = 2048.
    b["min_bytes"] = i == 0 ? uint64_t{0} : uint64_t{256} << i;
    b["below_bytes"] = i + 1 == XEL_IOBUCKET_MAX ? ixo_json_t(nullptr) : ixo_json_t(uint64_t{512} << i);
    b["completions"] = p.iocomps[i];
    // Only the low 32 bits of each latency value are reported, for the minimum, maximum and
    // average alike.
    b["latency_min_ms"] = p.io_latency.min[i] & 0xffffffffu;
    b["latency_max_ms"] = p.io_latency.max[i] & 0xffffffffu;
    b["latency_average_ms"] = p.io_latency.avg[i] & 0xffffffffu;
    return b;
}

ixo_json_t ixo_ioprofile_json(const xel_itnim_ioprofile_t &p)
{
    ixo_json_t profile = ixo_json_t::object();
    // The start time is read as a signed 32-bit count of seconds; zero gives a null start_time,
    // but the raw seconds are still written.
    auto start = static_cast<int32_t>(p.io_profile_start_time);
    profile["start_time"] = start == 0 ? ixo_json_t(nullptr) : ixo_json_t(ixo_json_time(start));
    profile["start_time_seconds"] = start;
    ixo_json_t buckets = ixo_json_t::array();
    // p.index sets how many buckets are written, capped at XEL_IOBUCKET_MAX so that i stays below
    // the bound ixo_bucket_json also uses to mark the last, unbounded bucket.
    uint32_t count = p.index < XEL_IOBUCKET_MAX ? p.index : XEL_IOBUCKET_MAX;
    for (uint32_t i = 0; i < count; i++)
        buckets.push_back(ixo_bucket_json(p, i));
    profile["buckets"] = std::move(buckets);
    return profile;
}

} // namespace

void ixo_fcpim_query_json(const ixo_fcpim_query_data &q)
{
    const xel_itnim_attr_t &attr = q.attr;
    ixo_json_t obj = ixo_json_t::object();
    auto state = static_cast<int32_t>(attr.state);
    ixo_json_state(obj, "state", xell_itnim_state_to_string(state), state);
    obj["data_retransmission_supported"] = attr.retry != 0;
    obj["rec_supported"] = attr.rec_support != 0;
    obj["task_retry_id_supported"] = attr.task_retry_id != 0;
    obj["confirmed_completions_supported"] = attr.conf_comp != 0;
    bool off = q.profile_status == XEL_STATUS_IOPROFILE_OFF;
    bool read = q.profile_status == XEL_STATUS_OK;
    // The flag is true when the profile was read, false when profiling is off, and null for any
    // other status.
    obj["io_profile_enabled"] = off || read ? ixo_json_t(read) : ixo_json_t(nullptr);
    // The profile itself is written only when the read succeeded.
    obj["io_profile"] = read ? ixo_ioprofile_json(q.profile) : ixo_json_t(nullptr);
    ixo_json_data()["fcp_initiator"] = std::move(obj);
}
