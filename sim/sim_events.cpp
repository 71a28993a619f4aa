// The drivers' event queues: each function keeps the events raised on it,
// and each application reads them from its own position, so that one
// reader never takes another's events.
#include "sim_events.h"

#include "sim_driver.h"
#include "sim_port.h"
#include "xel_aen_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

using json = nlohmann::ordered_json;

namespace {

// The oldest entries go once the queue is this long, as a driver's ring
// overwrites them.
constexpr size_t sim_aen_queue_max = 256;

// Writes two lowercase hex digits per byte with no separator, so {0x01, 0xab, 0xff} becomes
// "01abff"; pair has room for the two digits and the terminator snprintf adds.
std::string hex_of(const std::vector<uint8_t> &bytes)
{
    std::string text;
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

// Reads the text two characters at a time, the reverse of hex_of; an odd trailing character is
// dropped because i + 1 < size fails, so "abc" gives {0xab}, and std::stoul throws on a pair that
// is not hex.
std::vector<uint8_t> bytes_of(const std::string &text)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

// JSON object keys are strings, so each application's read position is stored under its id written
// as text; the entries go out as hex strings in queue order, oldest first.
void sim_aen_to_json(const sim_aen_state &aen, json *obj)
{
    json entries = json::array();
    for (const auto &entry : aen.entries)
        entries.push_back(hex_of(entry));
    json read = json::object();
    for (const auto &[app, pos] : aen.read)
        read[std::to_string(app)] = pos;
    (*obj)["aen"] = {{"entries", entries}, {"read", read}, {"next_seq", aen.next_seq}};
}

// With no "aen" key the state is left as it was; otherwise entries are appended after any already
// held and read positions overwrite those with the same id.
void sim_aen_from_json(const json &obj, sim_aen_state *aen)
{
    if (!obj.contains("aen"))
        return;
    const json &a = obj.at("aen");
    for (const auto &entry : a.at("entries")) {
        std::vector<uint8_t> bytes = bytes_of(entry.get<std::string>());
        // Pads with zeros or truncates to exactly one entry, so sim_aen_get_events can always copy
        // sizeof(xel_aen_entry_t) bytes from each stored entry, even one saved short.
        bytes.resize(sizeof(xel_aen_entry_t));
        aen->entries.push_back(bytes);
    }
    for (const auto &item : a.at("read").items())
        aen->read[std::stoi(item.key())] = item.value().get<uint32_t>();
    aen->next_seq = a.at("next_seq");
}

xel_aen_entry_t sim_aen_raise(sim_aen_state *aen, int instance, uint32_t category, int32_t type, const uint8_t *data,
                   size_t data_len)
{
    xel_aen_entry_t entry{};
    entry.aen_category = category;
    entry.aen_type = type;
    // Data longer than aen_data is cut off; shorter data leaves the rest zero from the
    // value-initialised entry.
    std::memcpy(entry.aen_data, data, std::min(data_len, sizeof entry.aen_data));
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    entry.tv_sec = static_cast<uint32_t>(now.tv_sec);
    entry.tv_usec = static_cast<uint32_t>(now.tv_nsec / 1000);
    // Post-increment: the entry takes the stored next_seq and the counter moves on by one, so
    // numbers keep rising across erased entries.
    entry.seq_num = aen->next_seq++;
    entry.xeld_num = instance;
    const auto *raw = reinterpret_cast<const uint8_t *>(&entry);
    aen->entries.emplace_back(raw, raw + sizeof entry);
    // Erasing the oldest entry shifts every index down by one, so each reader's position drops by
    // one to keep pointing at the same next unread entry; e.g. a reader at 10 moves to 9. A reader
    // at 0 stays at 0, having lost that unread entry.
    if (aen->entries.size() > sim_aen_queue_max) {
        aen->entries.erase(aen->entries.begin());
        for (auto &[app, pos] : aen->read)
            pos = pos > 0 ? pos - 1 : 0;
    }
    return entry;
}

// The entries the application has not read yet, as many as it asks for
// and the transfer holds, from offset 24 of the record.
int32_t sim_aen_get_events(sim_call &call)
{
    // Only the header before aen_list is read in; call.data must hold at least that many bytes.
    xel_ioctl_aen_t record;
    std::memcpy(&record, call.data.data(), offsetof(xel_ioctl_aen_t, aen_list));
    if (record.app_id < xel_aen_app_ixo || record.app_id > xel_aen_app_test || record.aen_count < 0)
        return XEL_STATUS_EINVAL;
    sim_aen_state &aen = call.st.models.aen;
    // Counts only whole entries after the header, so a partial trailing entry is ignored.
    size_t room = (call.data.size() - offsetof(xel_ioctl_aen_t, aen_list)) / sizeof(xel_aen_entry_t);
    // operator[] creates a zero position for an application not seen before, so a new reader
    // starts at the oldest entry still queued.
    uint32_t &pos = aen.read[record.app_id];
    // Clamps a position restored from JSON that lies past the end, so entries.size() - pos below
    // cannot wrap.
    pos = std::min<uint32_t>(pos, static_cast<uint32_t>(aen.entries.size()));
    // E.g. aen_count 10, room for 4 and 3 unread gives 3.
    size_t count = std::min({static_cast<size_t>(record.aen_count), room, aen.entries.size() - pos});
    for (size_t i = 0; i < count; i++)
        std::memcpy(call.data.data() + offsetof(xel_ioctl_aen_t, aen_list) + i * sizeof(xel_aen_entry_t),
                    aen.entries[pos + i].data(), sizeof(xel_aen_entry_t));
    pos += static_cast<uint32_t>(count);
    record.aen_count = static_cast<int32_t>(count);
    record.status = XEL_STATUS_OK;
    // Only the header is rewritten, with the count delivered and OK status; buffer slots past
    // count keep whatever they held.
    std::memcpy(call.data.data(), &record, offsetof(xel_ioctl_aen_t, aen_list));
    // Sets changed when at least one entry was handed out, and keeps an earlier true.
    call.changed = count > 0 || call.changed;
    return XEL_STATUS_OK;
}

std::vector<uint8_t> sim_aen_data(const sim_adapter &ad, const sim_function &fn, uint32_t category)
{
    // Every category's record is 40 bytes, zero-filled; categories not listed below stay all zero.
    std::vector<uint8_t> data(40, 0);
    if (category == XEL_AEN_CAT_PORT) {
        xel_aen_port_data_t port{};
        port.pwwn = fn.pwwn;
        port.phy_port_num = static_cast<int32_t>(fn.port);
        port.ioc_type = static_cast<int16_t>(fn.ioc_type);
        port.mac = fn.mac;
        std::memcpy(data.data(), &port, sizeof port);
    } else if (category == XEL_AEN_CAT_ADAPTER) {
        // Up to 12 serial bytes; a shorter serial leaves zeros before the port count at offset 12.
        std::memcpy(data.data(), ad.serial.data(), std::min<size_t>(ad.serial.size(), 12));
        uint32_t nports = ad.nports;
        std::memcpy(data.data() + 12, &nports, sizeof nports);
        std::memcpy(data.data() + 16, &fn.pwwn, sizeof fn.pwwn);
    } else if (category == XEL_AEN_CAT_IOC || category == XEL_AEN_CAT_AUDIT) {
        std::memcpy(data.data(), &fn.pwwn, sizeof fn.pwwn);
        if (category == XEL_AEN_CAT_IOC) {
            int16_t type = static_cast<int16_t>(fn.ioc_type);
            std::memcpy(data.data() + 8, &type, sizeof type);
            std::memcpy(data.data() + 10, &fn.mac, sizeof fn.mac);
        }
    } else if (category == XEL_AEN_CAT_ETHPORT) {
        std::memcpy(data.data(), &fn.mac, sizeof fn.mac);
    } else if (category == XEL_AEN_CAT_LPORT || category == XEL_AEN_CAT_RPORT || category == XEL_AEN_CAT_ITNIM) {
        // The function's base logical port, on the base fabric (vf_id 0).
        std::memcpy(data.data() + 8, &fn.pwwn, sizeof fn.pwwn);
        std::memcpy(data.data() + 16, &fn.pwwn, sizeof fn.pwwn);
    }
    return data;
}

std::vector<sim_driver_instance> sim_driver_instances(const sim_topology &topology)
{
    std::vector<sim_driver_instance> all;
    // Instance numbers restart at 0 for each driver: the xel functions are listed first, then the
    // kwo ones.
    for (const char *driver : {"xel", "kwo"}) {
        std::vector<sim_function_ref> refs = sim_driver_functions(topology, driver);
        for (size_t n = 0; n < refs.size(); n++)
            all.push_back({refs[n], static_cast<int>(n)});
    }
    return all;
}

sim_raised_event sim_aen_queue(sim_host_state &state, const sim_driver_instance &d, uint32_t category, int32_t type)
{
    const sim_function &fn = *d.ref.function;
    std::vector<uint8_t> data = sim_aen_data(*d.ref.adapter, fn, category);
    xel_aen_entry_t entry =
        sim_aen_raise(&state.functions.at(fn.pci).models.aen, d.instance, category, type, data.data(), data.size());
    return {fn.storage() ? fn.host : -1, entry};
}

namespace {

// The event codes the drivers raise for a port's module and link.
constexpr int32_t port_aen_online = 1;
constexpr int32_t port_aen_sfp_insert = 4;
constexpr int32_t port_aen_sfp_remove = 5;
constexpr int32_t port_aen_disconnect = 11;
constexpr int32_t ethport_aen_linkup = 1;
constexpr int32_t ethport_aen_linkdown = 2;

bool side_up(const sim_host_state &state, const sim_function &fn, const sim_port_state &port)
{
    return sim_side_state(fn, state.functions.at(fn.pci), port) == XEL_PORT_ST_LINKUP;
}

// Each function of the port sees the change: the storage driver reports
// the module going or coming (module_event, 0 for a cable), then the link
// lost (a disconnect, the port being enabled) or gained; the network
// driver the link alone.
std::vector<sim_raised_event> port_change(sim_host_state &state, const sim_function_ref &ref,
                                          bool sim_port_state::*field, bool value, int32_t module_event)
{
    // operator[] creates a default port state if the port has none yet.
    sim_port_state &port = state.ports[sim_port_key(*ref.adapter, ref.function->port)];
    std::vector<sim_driver_instance> sides;
    std::vector<bool> was_up;
    for (const sim_driver_instance &d : sim_driver_instances(state.topology))
        if (d.ref.adapter_index == ref.adapter_index && d.ref.function->port == ref.function->port) {
            sides.push_back(d);
            // Each side's link state is taken before the field changes, so the loop below can
            // compare before and after.
            was_up.push_back(side_up(state, *d.ref.function, port));
        }
    // Sets the member the caller named, e.g. sfp_present for a module change or link for a cable.
    port.*field = value;
    std::vector<sim_raised_event> raised;
    for (size_t i = 0; i < sides.size(); i++) {
        const sim_function &fn = *sides[i].ref.function;
        bool up = side_up(state, fn, port);
        if (fn.storage()) {
            // A module event is queued before any link event; e.g. pulling the SFP of a port that
            // was up gives the storage side the removal then the disconnect, provided
            // sim_side_state no longer reports LINKUP.
            if (module_event)
                raised.push_back(sim_aen_queue(state, sides[i], XEL_AEN_CAT_PORT, module_event));
            if (up != was_up[i])
                raised.push_back(sim_aen_queue(state, sides[i], XEL_AEN_CAT_PORT,
                                               up ? port_aen_online : port_aen_disconnect));
        } else if (up != was_up[i]) {
            raised.push_back(sim_aen_queue(state, sides[i], XEL_AEN_CAT_ETHPORT,
                                           up ? ethport_aen_linkup : ethport_aen_linkdown));
        }
    }
    return raised;
}

} // namespace

std::vector<sim_raised_event> sim_sfp_change(sim_host_state &state, const sim_function_ref &ref, bool inserted)
{
    return port_change(state, ref, &sim_port_state::sfp_present, inserted,
                       inserted ? port_aen_sfp_insert : port_aen_sfp_remove);
}

std::vector<sim_raised_event> sim_cable_change(sim_host_state &state, const sim_function_ref &ref, bool plugged)
{
    return port_change(state, ref, &sim_port_state::link, plugged, 0);
}
