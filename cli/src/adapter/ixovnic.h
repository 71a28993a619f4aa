// What the vNIC commands (ixovnic*.cpp) share.
#pragma once

#include "ixo_show.h"
#include "xell_pcifn.h"
#include "xell_stats.h"

#include <cstring>
#include <memory>
#include <string>

// The vNIC counters after the IOC statistics.
void ixo_vnic_print_stats(const xel_vnic_stats_t &stats);

// What vnic --query shows, gathered once for the text and the document.
struct ixo_vnic_query {
    xell_t *ioc = nullptr;
    xel_ioc_attr_t ioc_attr{};
    std::unique_ptr<xel_vnic_attr_t> attr = std::make_unique<xel_vnic_attr_t>();
    xel_status_t bw_status = XEL_STATUS_OK; // the bandwidth's, shown as "--" when it failed
    int bw_min = -1;                        // in 100 Mbps steps; -1 unknown
    int bw_max = -1;
};

// A bandwidth in 100 Mbps steps as the query shows it ("300 Mbps",
// "6.5 Gbps"); "--" when unknown.
std::string ixo_vnic_bw_text(xel_status_t status, int value);

// vnic --query: the function it names (shown before any read, so that a
// failure says which one), then what the reads gave.
void ixo_vnic_show_function(const ixo_show &vnic, const xell_t *ioc);
void ixo_vnic_show_query(const ixo_show &vnic, const ixo_vnic_query &query);
// vnic --stats as JSON: the counters under "statistics" beside the IOC's.
void ixo_vnic_stats_json(const xel_vnic_stats_t &stats);
// The counters of one vNIC statistics record after its index row, as the
// text prints them; for_each gets each label and value.
template <typename F> void ixo_vnic_each_counter(const xell_stats_t *table, const void *record, F for_each)
{
    for (int i = 1; i < table->count; i++) {
        const xell_stats_desc_t &row = table->desc[i];
        if (row.type != XELL_UINT64)
            continue;
        uint64_t value = 0;
        std::memcpy(&value, static_cast<const uint8_t *>(record) + row.offset, sizeof value);
        for_each(row.desc, value);
    }
}
