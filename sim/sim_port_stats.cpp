// The port's counters: FC or Ethernet port counters, FCoE and CEE
// counters. They start seeded and stay steady unless the topology turns
// traffic on; each reset zeroes its own.
#include "sim_port.h"

#include <algorithm>
#include <cstring>

namespace {

// Counters are keyed by the byte offset of their field in the record type, found by pointer
// difference on a value-initialised Record, so sim_put_counters can later write each value at that
// offset; a key not yet in the map starts at 0 and the value is added, never set.
template <typename Record, typename Counter>
void add(std::map<uint32_t, uint64_t> &counters, Counter Record::*field, uint64_t value)
{
    Record record{};
    auto offset = static_cast<uint32_t>(reinterpret_cast<const uint8_t *>(&(record.*field)) -
                                        reinterpret_cast<const uint8_t *>(&record));
    counters[offset] += value;
}

// A port with an FCoE or Ethernet function counts Ethernet frames.
bool ethernet_port(const sim_adapter &ad, uint32_t port)
{
    // One non-FC function on the port makes the whole port Ethernet; a port whose functions are
    // all FC, or that has none, counts as FC.
    return std::any_of(ad.functions.begin(), ad.functions.end(),
                       [port](const sim_function &fn) { return fn.port == port && fn.ioc_type != XEL_IOC_TYPE_FC; });
}

// Seeds three maps (port, FCoE and CEE); because add accumulates, calling this twice would double
// every value, which the empty check in sim_port_seed_counters prevents for stats.
void seed_ethernet(sim_port_state *port)
{
    add(port->stats, &xel_port_eth_stats_t::secs_reset, 3600);
    add(port->stats, &xel_port_eth_stats_t::frame_64, 512);
    add(port->stats, &xel_port_eth_stats_t::frames_65_127_bytes, 2048);
    add(port->stats, &xel_port_eth_stats_t::tx_packets, 8192);
    // The seeded byte counts match 1024-byte packets, the size add_traffic uses: 8192 × 1024 =
    // 8388608 sent, 16384 × 1024 = 16777216 received.
    add(port->stats, &xel_port_eth_stats_t::tx_bytes, 8388608);
    add(port->stats, &xel_port_eth_stats_t::tx_multicast_packets, 64);
    add(port->stats, &xel_port_eth_stats_t::rx_packets, 16384);
    add(port->stats, &xel_port_eth_stats_t::rx_bytes, 16777216);
    add(port->stats, &xel_port_eth_stats_t::rx_broadcast_packets, 16);
    add(port->fcoe_stats, &xel_fcoe_stats_t::fip_link_up, 1);
    add(port->fcoe_stats, &xel_fcoe_stats_t::vlan_requests, 1);
    add(port->fcoe_stats, &xel_fcoe_stats_t::vlan_notifications, 1);
    add(port->fcoe_stats, &xel_fcoe_stats_t::discovery_requests, 2);
    add(port->fcoe_stats, &xel_fcoe_stats_t::discovery_responses, 2);
    add(port->fcoe_stats, &xel_fcoe_stats_t::tx_fcoe_unicast_frames, 4096);
    add(port->fcoe_stats, &xel_fcoe_stats_t::rx_fcoe_unicast_frames, 8192);
    add(port->cee_stats, &xel_cee_stats_t::lldp_tx_frames, 120);
    add(port->cee_stats, &xel_cee_stats_t::lldp_rx_frames, 118);
    add(port->cee_stats, &xel_cee_stats_t::lldp_rx_frames_new, 1);
    add(port->cee_stats, &xel_cee_stats_t::dcbx_phylink_ups, 1);
    add(port->cee_stats, &xel_cee_stats_t::dcbx_rx_tlvs, 354);
    add(port->cee_stats, &xel_cee_stats_t::dcbx_cee_cfg_new, 1);
    add(port->cee_stats, &xel_cee_stats_t::cee_status_up, 1);
}

void seed_fc(sim_port_state *port)
{
    // FC words likewise match 64-word frames: 1024 × 64 = 65536 sent, 2048 × 64 = 131072 received.
    add(port->stats, &xel_port_fc_stats_t::secs_reset, 3600);
    add(port->stats, &xel_port_fc_stats_t::tx_frames, 1024);
    add(port->stats, &xel_port_fc_stats_t::tx_words, 65536);
    add(port->stats, &xel_port_fc_stats_t::rx_frames, 2048);
    add(port->stats, &xel_port_fc_stats_t::rx_words, 131072);
    add(port->stats, &xel_port_fc_stats_t::loss_of_sync_count, 1);
    add(port->stats, &xel_port_fc_stats_t::loss_of_signal_count, 1);
}

// Traffic: frames (FC) or packets (Ethernet) sent and received, each of
// size words or bytes.
void add_traffic(sim_port_state &port, bool ethernet, uint64_t sent, uint64_t received, uint64_t size)
{
    // The size-derived counters move by count × size; for example, 640 packets of 1024 bytes add
    // 655360 to tx_bytes.
    if (ethernet) {
        add(port.stats, &xel_port_eth_stats_t::tx_packets, sent);
        add(port.stats, &xel_port_eth_stats_t::tx_bytes, sent * size);
        add(port.stats, &xel_port_eth_stats_t::rx_packets, received);
        add(port.stats, &xel_port_eth_stats_t::rx_bytes, received * size);
    } else {
        add(port.stats, &xel_port_fc_stats_t::tx_frames, sent);
        add(port.stats, &xel_port_fc_stats_t::tx_words, sent * size);
        add(port.stats, &xel_port_fc_stats_t::rx_frames, received);
        add(port.stats, &xel_port_fc_stats_t::rx_words, received * size);
    }
}

// With traffic on, the port's counters move at every read while the link
// is up.
void run_port_traffic(sim_call &call, sim_port_state &port)
{
    if (!call.host.topology.traffic || !sim_link_up(call, port))
        return;
    // Each Ethernet read adds 640/1280 packets and 655360/1310720 bytes sent/received; each FC
    // read adds 512/1024 frames and 262144/524288 words.
    if (ethernet_port(call.adapter(), call.fn().port))
        add_traffic(port, true, 640, 1280, 1024);
    else
        add_traffic(port, false, 512, 1024, 512);
    // Flags that port state moved; nothing is flagged when traffic is off or the link is down.
    call.changed = true;
}

// With traffic on, the FCoE function's octets move at every read while
// the link is up: 3 MiB sent and 512 bytes received.
void run_fcoe_traffic(sim_call &call, sim_port_state &port)
{
    if (!call.host.topology.traffic || !sim_link_up(call, port))
        return;
    // 3 << 20 is 3145728 octets.
    add(port.fcoe_stats, &xel_fcoe_stats_t::tx_fcoe_unicast_octets, uint64_t{3} << 20);
    add(port.fcoe_stats, &xel_fcoe_stats_t::rx_fcoe_unicast_octets, 512);
    call.changed = true;
}

// The member pointer type is uint64_t, so only 64-bit fields can appear in these tables.
template <typename Record>
using named_counter = std::pair<const char *, uint64_t Record::*>;

// The counters xelsim can move, by their record's field names.
const named_counter<xel_port_fc_stats_t> fc_counters[] = {
    {"tx_frames", &xel_port_fc_stats_t::tx_frames},
    {"tx_words", &xel_port_fc_stats_t::tx_words},
    {"rx_frames", &xel_port_fc_stats_t::rx_frames},
    {"rx_words", &xel_port_fc_stats_t::rx_words},
    {"rx_crc_err_frames", &xel_port_fc_stats_t::rx_crc_err_frames},
    {"errored_frames", &xel_port_fc_stats_t::errored_frames},
    {"dropped_frames", &xel_port_fc_stats_t::dropped_frames},
    {"link_failure_lf_count", &xel_port_fc_stats_t::link_failure_lf_count},
    {"loss_of_sync_count", &xel_port_fc_stats_t::loss_of_sync_count},
    {"loss_of_signal_count", &xel_port_fc_stats_t::loss_of_signal_count},
    {"invalid_ordered_sets", &xel_port_fc_stats_t::invalid_ordered_sets},
};
// A name listed only in fc_counters is rejected on an Ethernet port, and the reverse holds too.
const named_counter<xel_port_eth_stats_t> eth_counters[] = {
    {"tx_packets", &xel_port_eth_stats_t::tx_packets}, {"tx_bytes", &xel_port_eth_stats_t::tx_bytes},
    {"rx_packets", &xel_port_eth_stats_t::rx_packets}, {"rx_bytes", &xel_port_eth_stats_t::rx_bytes},
    {"tx_drops", &xel_port_eth_stats_t::tx_drops},     {"rx_drops", &xel_port_eth_stats_t::rx_drops},
    {"rx_fcs_errors", &xel_port_eth_stats_t::rx_fcs_errors},
};

// Exact, case-sensitive match; the first entry with that name wins, and an unknown name leaves the
// counters untouched.
template <typename Record, size_t N>
bool add_named(std::map<uint32_t, uint64_t> &counters, const named_counter<Record> (&table)[N],
               const std::string &name, uint64_t n)
{
    for (const auto &[word, field] : table)
        if (name == word) {
            add(counters, field, n);
            return true;
        }
    return false;
}

} // namespace

bool sim_port_add_counter(sim_call &call, const std::string &name, uint64_t n)
{
    sim_port_state &port = sim_port_of(call);
    // The table is chosen by the calling function's port type, not by the name, so "tx_frames" on
    // an Ethernet port returns false.
    if (ethernet_port(call.adapter(), call.fn().port))
        return add_named(port.stats, eth_counters, name, n);
    return add_named(port.stats, fc_counters, name, n);
}

// A host can start as if long in service: its traffic counters beyond
// what 32 bits hold.
void sim_seed_counters(const sim_topology &topology, const sim_adapter &ad, const sim_function &fn,
                       sim_port_state *port)
{
    // Seeding happens only on an empty map, including one emptied by sim_port_reset_stats, if this
    // runs again.
    if (!port->stats.empty())
        return;
    bool ethernet = ethernet_port(ad, fn.port);
    if (ethernet)
        seed_ethernet(port);
    else
        seed_fc(port);
    // counter_base is added to both directions with size 1, so packet and byte (or frame and word)
    // counts each rise by it; a base of 2^32 carries them past 32 bits.
    add_traffic(*port, ethernet, topology.counter_base, topology.counter_base, 1);
}

// Counters into their record, which is at least as large as the offsets.
void sim_put_counters(const std::map<uint32_t, uint64_t> &counters, uint8_t *record, size_t size, size_t width)
{
    // Zeroing first makes every field without a counter read 0; an offset whose field would end
    // past size is skipped.
    std::memset(record, 0, size);
    for (const auto &[offset, value] : counters) {
        if (offset + width > size)
            continue;
        // Width 8 copies the full value; any other width stores the low 32 bits, so 2^32 + 5 reads
        // as 5.
        if (width == sizeof(uint64_t)) {
            std::memcpy(record + offset, &value, sizeof value);
        } else {
            auto narrow = static_cast<uint32_t>(value);
            std::memcpy(record + offset, &narrow, sizeof narrow);
        }
    }
}

int32_t sim_port_get_stats(sim_call &call)
{
    auto record = load<xel_ioctl_port_stats_t>(call);
    // The counters are written straight after the request record in call.data, so bufsz must cover
    // the whole stats area.
    if (record.bufsz < XEL_PORT_STATS_SIZE)
        return XEL_STATUS_EINVAL;
    sim_port_state &port = sim_port_of(call);
    // Traffic moves before the copy, so the counters returned already include this read's
    // increment.
    run_port_traffic(call, port);
    sim_put_counters(port.stats, call.data.data() + sizeof record, XEL_PORT_STATS_SIZE, sizeof(uint64_t));
    return XEL_STATUS_OK;
}

int32_t sim_port_reset_stats(sim_call &call)
{
    // Only the port counters are cleared, secs_reset included; the FCoE and CEE maps keep their
    // values.
    sim_port_of(call).stats.clear();
    call.changed = true;
    return XEL_STATUS_OK;
}

int32_t sim_fcoe_get_stats(sim_call &call)
{
    // A non-FCoE function is refused before any counter moves.
    if (!sim_is_fcoe(call))
        return XEL_STATUS_CMD_NOTSUPP;
    auto record = answer_record<xel_ioctl_fcport_stats_t>(call);
    sim_port_state &port = sim_port_of(call);
    run_fcoe_traffic(call, port);
    // The counters are laid out in a local buffer the size of the stats member, then copied into
    // the answer record.
    uint8_t stats[sizeof record.stats];
    sim_put_counters(port.fcoe_stats, stats, sizeof stats, sizeof(uint64_t));
    std::memcpy(&record.stats, stats, sizeof stats);
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_fcoe_reset_stats(sim_call &call)
{
    if (!sim_is_fcoe(call))
        return XEL_STATUS_CMD_NOTSUPP;
    // The CEE counters are left as they are.
    sim_port_of(call).fcoe_stats.clear();
    call.changed = true;
    return XEL_STATUS_OK;
}
