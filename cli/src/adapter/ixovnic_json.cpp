// vnic --stats as JSON: the counters by function, path and queue.
#include "ixo_json.h"
#include "ixovnic.h"
#include "xell_state.h"
#include "ixo_stats_json.h"

#include <string>

namespace {

// Builds the "statistics"/"vnic" object of the JSON document from one vNIC statistics record,
// mirroring the nesting of the text output. Flat counters come from the library's statistics
// tables through ixo_vnic_each_counter, which yields each uint64 row after the first, while the
// fixed-shape parts (the per-priority pause lists and the RAD and RLB blocks) are built by hand.
// Tx functions hold their queues, and Rx functions hold paths that hold queues, with each level
// looped by the count the record carries.
ixo_json_t ixo_counters_json(const xell_stats_t *table, const void *record)
{
    ixo_json_t obj = ixo_json_t::object();
    ixo_vnic_each_counter(table, record, [&obj](const char *label, uint64_t value) {
        // Each table label becomes a key through ixo_stats_key, which then passes through
        // ixo_free_key against the object built so far.
        obj[ixo_free_key(obj, ixo_stats_key(label))] = value;
    });
    return obj;
}

ixo_json_t ixo_bpc_json(const xel_vnic_stats_bpc_t &bpc)
{
    // Indexed by priority, 0 to 7.
    auto per_priority = [](const uint64_t (&values)[8]) {
        ixo_json_t list = ixo_json_t::array();
        for (uint64_t value : values)
            list.push_back(value);
        return list;
    };
    // Each of the six fields gives a JSON array of eight numbers.
    return {{"tx_pause", per_priority(bpc.tx_pause)},       {"tx_zero_pause", per_priority(bpc.tx_zero_pause)},
            {"tx_first_pause", per_priority(bpc.tx_first_pause)}, {"rx_pause", per_priority(bpc.rx_pause)},
            {"rx_zero_pause", per_priority(bpc.rx_zero_pause)}, {"rx_first_pause", per_priority(bpc.rx_first_pause)}};
}

ixo_json_t ixo_rad_json(const xel_vnic_stats_rad_t &rad)
{
    ixo_json_t obj{{"rx_frames", rad.rx_frames}};
    // update merges the table's counters after rx_frames, so a table key equal to "rx_frames"
    // would overwrite it.
    obj.update(ixo_counters_json(&xell_xel_vnic_stats_rad, &rad));
    return obj;
}

ixo_json_t ixo_txf_stats_json(const xel_vnic_stats_txf_t &txf)
{
    ixo_json_t obj = ixo_counters_json(&xell_xel_vnic_stats_txf, &txf);
    ixo_json_t queues = ixo_json_t::array();
    // The loops are bounded by the count fields in the record; for example, num_txq 4 gives four
    // queue objects.
    for (uint64_t q = 0; q < txf.num_txq; q++)
        queues.push_back(ixo_counters_json(&xell_xel_vnic_stats_txq, &txf.txq_stats[q]));
    obj["tx_queues"] = std::move(queues);
    return obj;
}

ixo_json_t ixo_rxf_stats_json(const xel_vnic_stats_rxf_t &rxf)
{
    ixo_json_t obj = ixo_counters_json(&xell_xel_vnic_stats_rxf, &rxf);
    ixo_json_t paths = ixo_json_t::array();
    for (uint64_t p = 0; p < rxf.num_rxp; p++) {
        const xel_vnic_stats_rxp_t &rxp = rxf.rxp_stats[p];
        ixo_json_t path = ixo_counters_json(&xell_xel_vnic_stats_rxp, &rxp);
        ixo_json_t queues = ixo_json_t::array();
        for (uint64_t q = 0; q < rxp.num_rxq; q++)
            queues.push_back(ixo_counters_json(&xell_xel_vnic_stats_rxq, &rxp.rxq_stats[q]));
        path["rx_queues"] = std::move(queues);
        paths.push_back(std::move(path));
    }
    obj["rx_paths"] = std::move(paths);
    return obj;
}

} // namespace

void ixo_vnic_stats_json(const xel_vnic_stats_t &stats)
{
    // RLB has the RAD record's layout, so both go through ixo_rad_json.
    ixo_json_t vnic{{"link_toggle_count", stats.link_toggle_count},
                    {"cee_toggle_count", stats.cee_toggle_count},
                    {"bpc", ixo_bpc_json(stats.bpc_stats)},
                    {"rad", ixo_rad_json(stats.rad_stats)},
                    {"rlb", ixo_rad_json(stats.rlb_stats)}};
    // In the driver's order; each carries its number (tx_function, rx_path, ...).
    ixo_json_t txfs = ixo_json_t::array();
    for (uint64_t i = 0; i < stats.num_txf; i++)
        txfs.push_back(ixo_txf_stats_json(stats.txf_stats[i]));
    ixo_json_t rxfs = ixo_json_t::array();
    for (uint64_t i = 0; i < stats.num_rxf; i++)
        rxfs.push_back(ixo_rxf_stats_json(stats.rxf_stats[i]));
    vnic["tx_functions"] = std::move(txfs);
    vnic["rx_functions"] = std::move(rxfs);
    // The assignment replaces any earlier value under statistics.vnic.
    ixo_json_data()["statistics"]["vnic"] = std::move(vnic);
}
