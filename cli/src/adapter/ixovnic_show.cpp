// The vNIC query and the vNIC statistics.
#include "ixovnic.h"

#include "ixo_json.h"
#include "ixo_values.h"
#include "xell_stats.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Renders the vnic --query record and the vnic --stats record. The query side goes through
// ixo_show, whose calls carry both a JSON key and a text label, so one pass writes the text and
// the document; nested functions, paths and queues become entries of lists made with list(). The
// statistics side prints text only with printf, using ixo_vnic_each_counter over the library's
// statistics tables for each record's flat counters and hand-written lines for the parts of fixed
// shape. The handler calls ixo_vnic_show_function before its reads and ixo_vnic_show_query after
// them.
void ixo_vnic_show_txf(const ixo_show &txfs, int index, const xel_vnic_txf_attr_t &txf)
{
    // Function entries are labelled by position, so index 0 gives "Tx function 0".
    ixo_show fn = txfs.entry(ixo_format("Tx function %d", index).c_str(), "\t");
    fn.number("host_id", "Host id\t\t\t", txf.host_id);
    fn.number("hw_id", "HW id\t\t\t", txf.hw_id);
    fn.number("queue_set_id", "Queue set id\t\t", txf.qset_id);
    fn.number("queue_count", "Queues\t\t\t", txf.num_txq);
    // Queue entries go under the function's "queues" list and are numbered from 0 in their text
    // labels.
    ixo_show queues = fn.list("queues");
    for (uint32_t q = 0; q < txf.num_txq; q++) {
        const xel_vnic_txq_attr_t &txq = txf.txq[q];
        ixo_show queue = queues.entry(ixo_format("Tx queue %u", q).c_str(), "\t");
        queue.number("queue_id", "Queue id\t", txq.txq_id);
        queue.number("hw_id", "HW id\t\t", txq.hw_id);
        queue.number("msix_vector", "MSI-X vector\t", txq.msix_vector);
        queue.number("priority", "Priority\t", txq.priority);
        queue.number("depth", "Depth\t\t", txq.depth);
    }
}

// A list of addresses: its count on the labelled line, an address on
// each line below it.
void ixo_vnic_show_macs(const ixo_show &rxf, const char *key, const char *label, const mac_t *macs, int count)
{
    ixo_json_t list = ixo_json_t::array();
    for (int i = 0; i < count; i++)
        list.push_back(ixo_json_mac(macs[i]));
    // The labelled line shows only the count, for example "3", while the document gets the address
    // list itself.
    rxf.text_as(key, label, std::to_string(count), list);
    // Appended rather than "\t" + string: GCC 12 at -O3 warns falsely on
    // that operator (-Wrestrict).
    for (const auto &mac : list) {
        std::string text = "\t";
        text += mac.get_ref<const std::string &>();
        // Each address is printed from the list just built, so the text and the document use the
        // same formatting.
        rxf.line(text.c_str());
    }
}

void ixo_vnic_show_vlan_macs(const ixo_show &rxf, const xel_vnic_rxf_attr_t &attr)
{
    ixo_json_t list = ixo_json_t::array();
    for (int i = 0; i < attr.num_ucast_vlan; i++)
        list.push_back({{"mac", ixo_json_mac(attr.ucast_vlan[i].mac)}, {"vlan_id", attr.ucast_vlan[i].vlan}});
    rxf.text_as("unicast_vlan_addresses", "Unicast VLAN addresses\t", std::to_string(attr.num_ucast_vlan), list);
    for (const auto &entry : list)
        rxf.line(ixo_format("\t%s vlan %d", entry["mac"].get<std::string>().c_str(), entry["vlan_id"].get<int>()).c_str());
}

void ixo_vnic_show_rxp(const ixo_show &paths, uint32_t index, const xel_vnic_rxp_attr_t &rxp)
{
    // Paths are numbered by their position in rxp, not by an id taken from the record.
    ixo_show path = paths.entry(ixo_format("Rx path %u", index).c_str(), "\t");
    path.number("cq_id", "CQ id\t\t", rxp.cq_id);
    path.number("hw_cq_id", "HW CQ id\t", rxp.hw_cq_id);
    ixo_show queues = path.list("queues");
    for (uint32_t q = 0; q < rxp.num_rxq; q++) {
        const xel_vnic_rxq_attr_t &rxq = rxp.rxq[q];
        ixo_show queue = queues.entry(ixo_format("Rx queue %u", q).c_str(), "\t");
        queue.number("queue_id", "Queue id\t", rxq.rxq_id);
        queue.number("hw_id", "HW id\t\t", rxq.hw_id);
        // buf_size is keyed with a bytes suffix in the document; the text label carries no unit.
        queue.number("buffer_size_bytes", "Buffer size\t", rxq.buf_size);
        queue.number("depth", "Depth\t\t", rxq.depth);
    }
}

void ixo_vnic_show_rxf(const ixo_show &rxfs, int index, const xel_vnic_rxf_attr_t &rxf)
{
    ixo_show fn = rxfs.entry(ixo_format("Rx function %d", index).c_str(), "\t");
    fn.number("host_id", "Host id\t\t\t", rxf.host_id);
    fn.number("hw_id", "HW id\t\t\t", rxf.hw_id);
    // The unicast, VLAN unicast and multicast lists appear in this order under the function.
    ixo_vnic_show_macs(fn, "unicast_addresses", "Unicast addresses\t", rxf.ucast, rxf.num_ucast);
    ixo_vnic_show_vlan_macs(fn, rxf);
    ixo_vnic_show_macs(fn, "multicast_addresses", "Multicast addresses\t", rxf.mcast, rxf.num_mcast);
    // The nonzero test turns each byte field into the flag's boolean.
    fn.flag("promiscuous", "Promiscuous mode\t", rxf.promisc != 0, "Enabled", "Disabled");
    fn.flag("default", "Default mode\t\t", rxf.is_default != 0, "Enabled", "Disabled");
    fn.flag("vlan_filter", "VLAN filter\t\t", rxf.vlan_filter != 0, "Enabled", "Disabled");
    fn.flag("rss", "RSS\t\t\t", rxf.rss != 0, "Enabled", "Disabled");
    // The document counts the paths by its list.
    fn.line(ixo_format("Rx paths\t\t: %u", rxf.num_rxp).c_str());
    ixo_show paths = fn.list("rx_paths");
    for (uint32_t p = 0; p < rxf.num_rxp; p++)
        ixo_vnic_show_rxp(paths, p, rxf.rxp[p]);
}

void ixo_vnic_show_offloads(const ixo_show &vnic, const xel_vnic_attr_t &attr)
{
    // Offloads form their own section, so the seven flags are grouped under "offloads".
    ixo_show offloads = vnic.section("offloads", "Offloads", "\t");
    auto offload = [&offloads](const char *key, const char *label, uint8_t flag) {
        offloads.flag(key, label, flag != 0, "Enabled", "Disabled");
    };
    offload("tx_ipv4_header_checksum", "Tx IPv4 header checksum\t", attr.tx_ipv4_cso);
    offload("tx_tcp_checksum", "Tx TCP checksum\t\t", attr.tx_tcp_cso);
    offload("tx_udp_checksum", "Tx UDP checksum\t\t", attr.tx_udp_cso);
    offload("lso", "LSO\t\t\t", attr.lso);
    offload("rx_ipv4_header_checksum", "Rx IPv4 header checksum\t", attr.rx_ipv4_cso);
    offload("rx_tcp_checksum", "Rx TCP checksum\t\t", attr.rx_tcp_cso);
    offload("rx_udp_checksum", "Rx UDP checksum\t\t", attr.rx_udp_cso);
}

// A bandwidth as its text under key and in Mbps under key_mbps; "--" and
// null when unknown.
void ixo_vnic_show_bw(const ixo_show &vnic, const char *key, const char *label, const ixo_vnic_query &query,
                      int value)
{
    // For "min_bandwidth", the second member is "min_bandwidth_mbps".
    std::string mbps = std::string(key) + "_mbps";
    if (query.bw_status == XEL_STATUS_OK && value != -1) {
        vnic.text(key, label, ixo_vnic_bw_text(query.bw_status, value));
        // The value is in steps of 100 Mbps: 65 shows "6.5 Gbps" and stores 6500 under the Mbps
        // key.
        vnic.member(mbps.c_str(), value * 100);
    } else {
        vnic.none(key, label, "--");
        vnic.member(mbps.c_str(), nullptr);
    }
}

// The counters of one record's table, but its first row (the record's
// index, which heads it) and its nested records; indent tabs before each.
void ixo_vnic_print_counters(const xell_stats_t *table, const void *record, const char *indent)
{
    ixo_vnic_each_counter(table, record, [indent](const char *label, uint64_t value) {
        // Each counter prints as indent, label, tab, colon and value; with indent "\t" and a value
        // of 12 that is "\t<label>\t: 12".
        std::printf("%s%s\t: %" PRIu64 "\n", indent, label, value);
    });
}

void ixo_vnic_print_list(const char *label, const uint64_t (&values)[8])
{
    // Prints the eight per-priority values on one line, comma separated, for example "\tTx
    // Pause\t: 5,0,0,0,0,0,0,0".
    std::printf("\t%s\t: ", label);
    for (int i = 0; i < 8; i++)
        std::printf("%s%" PRIu64, i ? "," : "", values[i]);
    std::printf("\n");
}

void ixo_vnic_print_bpc(const xel_vnic_stats_bpc_t &bpc)
{
    std::printf("BPC stats\n");
    ixo_vnic_print_list("Tx Pause", bpc.tx_pause);
    ixo_vnic_print_list("Tx Zero Pause", bpc.tx_zero_pause);
    ixo_vnic_print_list("Tx First Pause", bpc.tx_first_pause);
    ixo_vnic_print_list("Rx Pause", bpc.rx_pause);
    ixo_vnic_print_list("Rx Zero Pause", bpc.rx_zero_pause);
    ixo_vnic_print_list("Rx First Pause", bpc.rx_first_pause);
}

void ixo_vnic_print_rad(const char *title, const xel_vnic_stats_rad_t &rad)
{
    std::printf("%s\n", title);
    // rx_frames is printed before the table's counters, in the same order as ixo_rad_json.
    std::printf("\tRx frames\t: %" PRIu64 "\n", rad.rx_frames);
    ixo_vnic_print_counters(&xell_xel_vnic_stats_rad, &rad, "\t");
}

} // namespace

void ixo_vnic_show_function(const ixo_show &vnic, const xell_t *ioc)
{
    // The text shows "adapter/port/pcifn", for example "1/0/2", while the document's "adapter"
    // holds only the adapter number, with port and pci_function as members of their own.
    vnic.text_as("adapter", "PCI Function Index\t", ixo_format("%d/%d/%d", ioc->ad_id, ioc->port_num, ioc->pcifn_id),
                 ioc->ad_id);
    vnic.member("port", ioc->port_num);
    vnic.member("pci_function", ioc->pcifn_id);
    // The document gets the trimmed path, while the text shows it as stored.
    vnic.text_as("hw_path", "HW Path\t\t\t", ioc->ioc_hwpath, ixo_json_trimmed(ioc->ioc_hwpath));
}

void ixo_vnic_show_query(const ixo_show &vnic, const ixo_vnic_query &query)
{
    const xell_t *ioc = query.ioc;
    const xel_vnic_attr_t &attr = *query.attr;
    const char *fw_ver = query.ioc_attr.adapter_attr.fw_ver;
    vnic.text_as("firmware_version", "Firmware Ver\t\t", fw_ver, ixo_json_trimmed(fw_ver));
    vnic.text("port_type", "Port type\t\t", "Ethernet");
    ixo_vnic_show_bw(vnic, "min_bandwidth", "Min Bandwidth\t\t", query, query.bw_min);
    ixo_vnic_show_bw(vnic, "max_bandwidth", "Max Bandwidth\t\t", query, query.bw_max);
    auto state = static_cast<int32_t>(query.ioc_attr.state);
    vnic.state("ioc_state", "IOC state\t\t", xell_ioc_state_to_string(state), state);
    // Both addresses are read from the IOC here, not from the record the handler filled.
    vnic.mac("mac", "MAC\t\t\t", xell_ioc_get_mac(query.ioc));
    vnic.mac("factory_mac", "Factory MAC\t\t", xell_ioc_get_factory_mac(query.ioc));
    vnic.text_as("eth_device", "OS Eth Device\t\t", ioc->eth_name, ixo_json_trimmed(ioc->eth_name));
    vnic.number("mtu", "MTU\t\t\t", attr.mtu);
    vnic.number("iscsi_priority", "iSCSI priority\t\t", attr.iscsi_prio);
    vnic.number("default_nw_priority", "Default NW priority\t", attr.default_nw_prio);
    // The document counts the functions by its lists.
    vnic.line(ixo_format("Total tx functions\t: %d", static_cast<int>(attr.num_txf)).c_str());
    vnic.line(ixo_format("Total rx functions\t: %d", static_cast<int>(attr.num_rxf)).c_str());
    // Offloads come before the function lists, so in the text they follow the totals.
    ixo_vnic_show_offloads(vnic, attr);
    ixo_show txfs = vnic.list("tx_functions");
    for (uint32_t i = 0; i < attr.num_txf; i++)
        ixo_vnic_show_txf(txfs, static_cast<int>(i), attr.txf[i]);
    ixo_show rxfs = vnic.list("rx_functions");
    for (uint32_t i = 0; i < attr.num_rxf; i++)
        ixo_vnic_show_rxf(rxfs, static_cast<int>(i), attr.rxf[i]);
}

void ixo_vnic_print_stats(const xel_vnic_stats_t &stats)
{
    std::printf("Link toggle count\t: %" PRIu64 "\n", stats.link_toggle_count);
    std::printf("CEE toggle count\t: %" PRIu64 "\n", stats.cee_toggle_count);
    ixo_vnic_print_bpc(stats.bpc_stats);
    ixo_vnic_print_rad("RAD stats", stats.rad_stats);
    ixo_vnic_print_rad("RLB stats", stats.rlb_stats);
    // Headers show the index stored in each record (tx_function, tx_queue and so on), not the loop
    // counter; indentation grows one tab per level, down to three tabs for Rx queues.
    for (uint64_t i = 0; i < stats.num_txf; i++) {
        const xel_vnic_stats_txf_t &txf = stats.txf_stats[i];
        std::printf("Tx Function %" PRIu64 "\n", txf.tx_function);
        ixo_vnic_print_counters(&xell_xel_vnic_stats_txf, &txf, "\t");
        for (uint64_t q = 0; q < txf.num_txq; q++) {
            std::printf("\tTx Queue %" PRIu64 "\n", txf.txq_stats[q].tx_queue);
            ixo_vnic_print_counters(&xell_xel_vnic_stats_txq, &txf.txq_stats[q], "\t\t");
        }
    }
    for (uint64_t i = 0; i < stats.num_rxf; i++) {
        const xel_vnic_stats_rxf_t &rxf = stats.rxf_stats[i];
        std::printf("Rx Function %" PRIu64 "\n", rxf.rx_function);
        ixo_vnic_print_counters(&xell_xel_vnic_stats_rxf, &rxf, "\t");
        // Each Rx path prints its own counters before its queues, which sit one tab deeper.
        for (uint64_t p = 0; p < rxf.num_rxp; p++) {
            const xel_vnic_stats_rxp_t &rxp = rxf.rxp_stats[p];
            std::printf("\tRx Path %" PRIu64 "\n", rxp.rx_path);
            ixo_vnic_print_counters(&xell_xel_vnic_stats_rxp, &rxp, "\t\t");
            for (uint64_t q = 0; q < rxp.num_rxq; q++) {
                std::printf("\t\tRx Queue %" PRIu64 "\n", rxp.rxq_stats[q].rx_queue);
                ixo_vnic_print_counters(&xell_xel_vnic_stats_rxq, &rxp.rxq_stats[q], "\t\t\t");
            }
        }
    }
}
