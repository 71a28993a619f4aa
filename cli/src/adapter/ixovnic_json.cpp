// vnic --query and --stats as JSON: the network function's settings, its
// transmit and receive functions and queues; its counters by function,
// path and queue.
#include "ixo_json.h"
#include "ixovnic.h"
#include "xell_state.h"
#include "ixo_stats_json.h"

#include <string>

namespace {

ixo_json_t ixo_macs_json(const mac_t *macs, int count)
{
    ixo_json_t list = ixo_json_t::array();
    for (int i = 0; i < count; i++)
        list.push_back(ixo_json_mac(macs[i]));
    return list;
}

ixo_json_t ixo_txf_json(const xel_vnic_txf_attr_t &txf)
{
    ixo_json_t queues = ixo_json_t::array();
    for (uint32_t q = 0; q < txf.num_txq; q++) {
        const xel_vnic_txq_attr_t &txq = txf.txq[q];
        queues.push_back({{"queue_id", txq.txq_id}, {"hw_id", txq.hw_id}, {"msix_vector", txq.msix_vector},
                          {"priority", txq.priority}, {"depth", txq.depth}});
    }
    return {{"host_id", txf.host_id}, {"hw_id", txf.hw_id}, {"queue_set_id", txf.qset_id},
            {"queue_count", txf.num_txq}, {"queues", std::move(queues)}};
}

ixo_json_t ixo_rxp_json(const xel_vnic_rxp_attr_t &rxp)
{
    ixo_json_t queues = ixo_json_t::array();
    for (uint32_t q = 0; q < rxp.num_rxq; q++) {
        const xel_vnic_rxq_attr_t &rxq = rxp.rxq[q];
        queues.push_back({{"queue_id", rxq.rxq_id}, {"hw_id", rxq.hw_id}, {"buffer_size_bytes", rxq.buf_size},
                          {"depth", rxq.depth}});
    }
    return {{"cq_id", rxp.cq_id}, {"hw_cq_id", rxp.hw_cq_id}, {"queues", std::move(queues)}};
}

ixo_json_t ixo_rxf_json(const xel_vnic_rxf_attr_t &rxf)
{
    ixo_json_t vlans = ixo_json_t::array();
    for (int i = 0; i < rxf.num_ucast_vlan; i++)
        vlans.push_back({{"mac", ixo_json_mac(rxf.ucast_vlan[i].mac)}, {"vlan_id", rxf.ucast_vlan[i].vlan}});
    ixo_json_t paths = ixo_json_t::array();
    for (uint32_t p = 0; p < rxf.num_rxp; p++)
        paths.push_back(ixo_rxp_json(rxf.rxp[p]));
    return {{"host_id", rxf.host_id},
            {"hw_id", rxf.hw_id},
            {"unicast_addresses", ixo_macs_json(rxf.ucast, rxf.num_ucast)},
            {"unicast_vlan_addresses", std::move(vlans)},
            {"multicast_addresses", ixo_macs_json(rxf.mcast, rxf.num_mcast)},
            {"promiscuous", rxf.promisc != 0},
            {"default", rxf.is_default != 0},
            {"vlan_filter", rxf.vlan_filter != 0},
            {"rss", rxf.rss != 0},
            {"rx_paths", std::move(paths)}};
}

// A bandwidth under key (the text form) and key_mbps.
void ixo_bw_json(ixo_json_t &obj, const std::string &key, const ixo_vnic_query &query, int value)
{
    bool known = query.bw_status == XEL_STATUS_OK && value != -1;
    obj[key] = known ? ixo_json_t(ixo_vnic_bw_text(query.bw_status, value)) : ixo_json_t(nullptr);
    obj[key + "_mbps"] = known ? ixo_json_t(value * 100) : ixo_json_t(nullptr);
}

ixo_json_t ixo_counters_json(const xell_stats_t *table, const void *record)
{
    ixo_json_t obj = ixo_json_t::object();
    ixo_vnic_each_counter(table, record, [&obj](const char *label, uint64_t value) {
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
    return {{"tx_pause", per_priority(bpc.tx_pause)},       {"tx_zero_pause", per_priority(bpc.tx_zero_pause)},
            {"tx_first_pause", per_priority(bpc.tx_first_pause)}, {"rx_pause", per_priority(bpc.rx_pause)},
            {"rx_zero_pause", per_priority(bpc.rx_zero_pause)}, {"rx_first_pause", per_priority(bpc.rx_first_pause)}};
}

ixo_json_t ixo_rad_json(const xel_vnic_stats_rad_t &rad)
{
    ixo_json_t obj{{"rx_frames", rad.rx_frames}};
    obj.update(ixo_counters_json(&xell_xel_vnic_stats_rad, &rad));
    return obj;
}

ixo_json_t ixo_txf_stats_json(const xel_vnic_stats_txf_t &txf)
{
    ixo_json_t obj = ixo_counters_json(&xell_xel_vnic_stats_txf, &txf);
    ixo_json_t queues = ixo_json_t::array();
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

void ixo_vnic_query_json(const ixo_vnic_query &query)
{
    const xell_t *ioc = query.ioc;
    const xel_vnic_attr_t &attr = *query.attr;
    ixo_json_t obj{{"adapter", ioc->ad_id}, {"port", ioc->port_num}, {"pci_function", ioc->pcifn_id},
                   {"hw_path", ixo_json_trimmed(ioc->ioc_hwpath)},
                   {"firmware_version", ixo_json_trimmed(query.ioc_attr.adapter_attr.fw_ver)},
                   {"port_type", "Ethernet"}};
    ixo_bw_json(obj, "min_bandwidth", query, query.bw_min);
    ixo_bw_json(obj, "max_bandwidth", query, query.bw_max);
    ixo_json_state(obj, "ioc_state", xell_ioc_state_to_string(static_cast<int32_t>(query.ioc_attr.state)),
                   static_cast<int>(query.ioc_attr.state));
    obj["mac"] = ixo_json_mac(xell_ioc_get_mac(query.ioc));
    obj["factory_mac"] = ixo_json_mac(xell_ioc_get_factory_mac(query.ioc));
    obj["eth_device"] = ixo_json_trimmed(ioc->eth_name);
    obj["mtu"] = attr.mtu;
    obj["iscsi_priority"] = attr.iscsi_prio;
    obj["default_nw_priority"] = attr.default_nw_prio;
    obj["offloads"] = {{"tx_ipv4_header_checksum", attr.tx_ipv4_cso != 0}, {"tx_tcp_checksum", attr.tx_tcp_cso != 0},
                       {"tx_udp_checksum", attr.tx_udp_cso != 0},         {"lso", attr.lso != 0},
                       {"rx_ipv4_header_checksum", attr.rx_ipv4_cso != 0}, {"rx_tcp_checksum", attr.rx_tcp_cso != 0},
                       {"rx_udp_checksum", attr.rx_udp_cso != 0}};
    ixo_json_t txfs = ixo_json_t::array();
    for (uint32_t i = 0; i < attr.num_txf; i++)
        txfs.push_back(ixo_txf_json(attr.txf[i]));
    ixo_json_t rxfs = ixo_json_t::array();
    for (uint32_t i = 0; i < attr.num_rxf; i++)
        rxfs.push_back(ixo_rxf_json(attr.rxf[i]));
    obj["tx_functions"] = std::move(txfs);
    obj["rx_functions"] = std::move(rxfs);
    ixo_json_data()["vnic"] = std::move(obj);
}

void ixo_vnic_stats_json(const xel_vnic_stats_t &stats)
{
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
    ixo_json_data()["statistics"]["vnic"] = std::move(vnic);
}
