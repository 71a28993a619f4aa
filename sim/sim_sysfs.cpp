// The FC transport's attributes of the emulated host, derived from the
// model the driver answers from: what the port, the fabric and the
// counters are now.
#include "sim_sysfs.h"

#include "sim_fabric.h"
#include "sim_fabric_events.h"
#include "sim_fcpim.h"
#include "sim_port.h"
#include "sim_vport.h"
#include "sim_vport_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using files = std::vector<std::pair<std::string, std::string>>;

// A SCSI host of a storage function: its base port's, or the one the
// transport made for a virtual port on it.
struct scsi_host_view {
    int host;
    const sim_vport *vport = nullptr;
};

std::string hex64(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx\n", static_cast<unsigned long long>(value));
    return text;
}

// The transport's words for the speeds a bit mask holds, in its table's
// order; "Unknown" for none.
std::string speed_names(const std::vector<uint32_t> &speeds)
{
    static const uint32_t order[] = {XEL_PORT_SPEED_1GBPS, XEL_PORT_SPEED_2GBPS, XEL_PORT_SPEED_4GBPS,
                                     XEL_PORT_SPEED_10GBPS, XEL_PORT_SPEED_8GBPS, XEL_PORT_SPEED_16GBPS,
                                     XEL_PORT_SPEED_32GBPS};
    std::string text;
    for (uint32_t speed : order)
        for (uint32_t s : speeds)
            if (s == speed)
                text += (text.empty() ? "" : ", ") + std::to_string(speed) + " Gbit";
    return (text.empty() ? "Unknown" : text) + "\n";
}

// The transport's port_state for the state the port reports.
const char *port_state_word(uint32_t state, bool loopback)
{
    switch (state) {
    case XEL_PORT_ST_LINKUP:
        return loopback ? "Loopback\n" : "Online\n";
    case XEL_PORT_ST_LINKDOWN:
        return "Linkdown\n";
    case XEL_PORT_ST_DPORT:
        return "Diagnostics\n";
    case XEL_PORT_ST_DISABLED:
    case XEL_PORT_ST_PREBOOT_DISABLED:
    case XEL_PORT_ST_STOPPED:
    case XEL_PORT_ST_IOCDOWN:
    case XEL_PORT_ST_IOCDIS:
        return "Offline\n";
    default:
        return "Unknown\n";
    }
}

const char *port_type_word(uint32_t type, sim_medium medium)
{
    switch (type) {
    case XEL_PORT_TYPE_NPORT:
        return "NPort (fabric via point-to-point)\n";
    case XEL_PORT_TYPE_NLPORT:
        return medium == sim_medium::loop ? "LPort (private loop)\n" : "NLPort (fabric via loop)\n";
    case XEL_PORT_TYPE_P2P:
        return "Point-To-Point (direct nport connection)\n";
    default:
        return "Unknown\n";
    }
}

// The transport's statistics from the port's counters and the logical
// port's I/O; what the driver does not count reads as all ones, as the
// transport shows a counter left unset.
void add_statistics(const sim_call &call, const std::string &dir, const xel_itnim_iostats_t &io, files *out)
{
    const sim_port_state &port = sim_port_of(call);
    constexpr uint64_t unset = ~uint64_t{0};
    uint64_t tx_frames = 0, tx_words = 0, rx_frames = 0, rx_words = 0, secs = 0, crc = 0;
    uint64_t lip = 0, nos = 0, errors = 0, dumped = 0, link_failures = 0, sync = 0, signal = 0, primitive = 0,
             invalid = 0;
    if (sim_is_fc(call)) {
        xel_port_fc_stats_t fc;
        sim_put_counters(port.stats, reinterpret_cast<uint8_t *>(&fc), sizeof fc, sizeof(uint64_t));
        secs = fc.secs_reset;
        tx_frames = fc.tx_frames;
        tx_words = fc.tx_words;
        rx_frames = fc.rx_frames;
        rx_words = fc.rx_words;
        lip = fc.rx_lip;
        nos = fc.rx_nos;
        errors = fc.errored_frames;
        dumped = fc.dropped_frames;
        link_failures = fc.link_failure_lf_count;
        sync = fc.loss_of_sync_count;
        signal = fc.loss_of_signal_count;
        primitive = fc.primitive_sequence_protocol_err;
        invalid = fc.invalid_ordered_sets;
        crc = fc.rx_crc_err_frames;
    } else {
        // FCoE: the FC frames carried over Ethernet, in 4-byte words.
        xel_port_eth_stats_t eth;
        sim_put_counters(port.stats, reinterpret_cast<uint8_t *>(&eth), sizeof eth, sizeof(uint64_t));
        xel_fcoe_stats_t fcoe;
        sim_put_counters(port.fcoe_stats, reinterpret_cast<uint8_t *>(&fcoe), sizeof fcoe, sizeof(uint64_t));
        secs = eth.secs_reset;
        tx_frames = fcoe.tx_fcoe_unicast_frames;
        tx_words = fcoe.tx_fcoe_unicast_octets / 4;
        rx_frames = fcoe.rx_fcoe_unicast_frames;
        rx_words = fcoe.rx_fcoe_unicast_octets / 4;
        crc = eth.rx_fcs_errors;
        dumped = eth.rx_drops;
    }
    const std::pair<const char *, uint64_t> counters[] = {
        {"tx_frames", tx_frames},
        {"tx_words", tx_words},
        {"rx_frames", rx_frames},
        {"rx_words", rx_words},
        {"lip_count", lip},
        {"nos_count", nos},
        {"error_frames", errors},
        {"dumped_frames", dumped},
        {"link_failure_count", link_failures},
        {"loss_of_sync_count", sync},
        {"loss_of_signal_count", signal},
        {"prim_seq_protocol_err_count", primitive},
        {"invalid_tx_word_count", invalid},
        {"invalid_crc_count", crc},
        {"fcp_input_requests", io.data_in_bound_requests},
        {"fcp_output_requests", io.data_out_bound_requests},
        {"fcp_control_requests", io.tm_requests},
        {"fcp_input_megabytes", io.read_data_transferred_in_bytes >> 20},
        {"fcp_output_megabytes", io.write_data_transferred_in_bytes >> 20},
        {"fcp_packet_alloc_failures", unset},
        {"fcp_packet_aborts", io.host_io_abort_requests},
        {"fcp_frame_alloc_failures", unset},
        {"fc_no_free_exch", unset},
        {"fc_no_free_exch_xid", unset},
        {"fc_xid_not_found", unset},
        {"fc_xid_busy", unset},
        {"fc_seq_not_found", unset},
        {"fc_non_bls_resp", unset},
        {"seconds_since_last_reset", secs},
    };
    for (const auto &[name, value] : counters)
        out->emplace_back(dir + "/statistics/" + name, hex64(value));
}

// A virtual port's own host: its names and address, online while it is
// logged in behind its base port, the base port's link and counters, and
// the I/O of its own devices.
void add_vport_fc_host(const sim_call &call, const sim_vport &v, const std::string &dir, uint32_t speed,
                       const std::vector<uint32_t> &supported, files *out)
{
    const sim_port_state &port = sim_port_of(call);
    xel_lport_attr_t attr;
    sim_fill_vport_lport_attr(call, v, &attr);
    bool up = sim_vport_state(call, v) == XEL_FCS_VPORT_ONLINE;
    uint8_t id[4];
    std::memcpy(id, &attr.pid, sizeof id);
    char port_id[16];
    std::snprintf(port_id, sizeof port_id, "0x%02x%02x%02x\n", id[0], id[1], id[2]);
    files attrs = {{dir + "/port_name", sim_sysfs_wwn(v.pwwn)},
            {dir + "/node_name", sim_sysfs_wwn(v.nwwn)},
            {dir + "/port_id", port_id},
            {dir + "/port_state", up ? "Online\n" : "Linkdown\n"},
            {dir + "/port_type", "NPIV VPORT\n"},
            {dir + "/speed", speed_names(speed == XEL_PORT_SPEED_UNKNOWN ? std::vector<uint32_t>{} : std::vector{speed})},
            {dir + "/supported_speeds", speed_names(supported)},
            {dir + "/fabric_name", up ? sim_sysfs_wwn(attr.fabric_name) : "0x0\n"},
            {dir + "/symbolic_name", std::string(attr.port_cfg.sym_name, strnlen(attr.port_cfg.sym_name, sizeof attr.port_cfg.sym_name)) + "\n"},
            {dir + "/supported_classes", "Class 3\n"},
            {dir + "/dev_loss_tmo", std::to_string(sim_dev_loss_tmo(call.st)) + "\n"},
            {dir + "/maxframe_size", std::to_string(port.maxfrsize) + " bytes\n"}};
    out->insert(out->end(), attrs.begin(), attrs.end());
    xel_itnim_iostats_t io;
    sim_vport_iostats(v, &io);
    add_statistics(call, dir, io, out);
}

// The port as the transport shows it: identity, state, speed, the fabric
// it logged into, and its counters.
void add_fc_host(const sim_call &call, const scsi_host_view &view, files *out)
{
    const sim_function &fn = call.fn();
    const sim_port_state &port = sim_port_of(call);
    std::string dir = "/sys/class/fc_host/host" + std::to_string(view.host);
    sim_attachment at = sim_port_attachment(call.host, call.ref.adapter_index, fn);
    uint32_t state = sim_side_state(call, port);
    uint32_t type = sim_port_type(call, port);
    uint32_t pid = sim_port_address(call, port);
    uint8_t id[4];
    std::memcpy(id, &pid, sizeof id);
    char port_id[16];
    std::snprintf(port_id, sizeof port_id, "0x%02x%02x%02x\n", id[0], id[1], id[2]);
    std::vector<uint32_t> supported;
    for (uint32_t speed : {1u, 2u, 4u, 8u, 10u, 16u, 32u})
        if (sim_sfp_supports(call, speed))
            supported.push_back(speed);
    uint32_t speed = sim_operational_speed(call, port);
    if (view.vport != nullptr)
        return add_vport_fc_host(call, *view.vport, dir, speed, supported, out);
    files attrs = {{dir + "/port_name", sim_sysfs_wwn(fn.pwwn)},
            {dir + "/node_name", sim_sysfs_wwn(fn.nwwn)},
            {dir + "/port_id", port_id},
            {dir + "/port_state", port_state_word(state, port.loopback)},
            {dir + "/port_type", port_type_word(type, at.medium)},
            {dir + "/speed", speed_names(speed == XEL_PORT_SPEED_UNKNOWN ? std::vector<uint32_t>{} : std::vector{speed})},
            {dir + "/supported_speeds", speed_names(supported)},
            {dir + "/fabric_name", type == XEL_PORT_TYPE_NPORT ? sim_sysfs_wwn(at.fabric_name) : "0x0\n"},
            {dir + "/symbolic_name", sim_lport_symbolic_name(call) + "\n"},
            {dir + "/supported_classes", "Class 3\n"},
            {dir + "/dev_loss_tmo", std::to_string(sim_dev_loss_tmo(call.st)) + "\n"},
            {dir + "/maxframe_size", std::to_string(port.maxfrsize) + " bytes\n"},
            {dir + "/npiv_vports_inuse", std::to_string(call.st.models.vports.list.size()) + "\n"}};
    out->insert(out->end(), attrs.begin(), attrs.end());
    for (const sim_vport &v : call.st.models.vports.list)
        out->emplace_back(sim_vport_entry(fn.host, v.number) + "/vport_state", sim_vport_kernel_state(call, v));
    xel_itnim_iostats_t io;
    sim_lport_iostats(call, &io);
    add_statistics(call, dir, io, out);
}

// A remote port is blocked while its login is not done or the host port
// is down, and not present once it has left the fabric or dev_loss_tmo
// has passed since the host port went down.
const char *rport_state(const sim_call &call, const scsi_host_view &view, const sim_rport &r)
{
    if (!r.present())
        return "Not Present\n";
    // A virtual port logged out of the fabric has its remote ports blocked.
    if (view.vport != nullptr && call.st.logged_in == 1 && sim_vport_state(call, *view.vport) != XEL_FCS_VPORT_ONLINE)
        return "Blocked\n";
    if (call.st.logged_in != 1) {
        uint64_t loss_ms = uint64_t{sim_dev_loss_tmo(call.st)} * 1000;
        bool expired = call.st.logout_ms < 0 || call.host.clock_ms - static_cast<uint64_t>(call.st.logout_ms) >= loss_ms;
        return expired ? "Not Present\n" : "Blocked\n";
    }
    return sim_transport_rport_state(r.state);
}

void add_rports(const sim_call &call, const scsi_host_view &view, files *out)
{
    const sim_function &fn = call.fn();
    for (const auto &r : sim_fabric_rports(call.host, call.ref.adapter_index, fn)) {
        std::string dir = "/sys/class/fc_remote_ports/rport-" + std::to_string(view.host) + ":0-" + std::to_string(r.index);
        char id[16];
        std::snprintf(id, sizeof id, "0x%06x\n", r.pid_value);
        uint32_t roles = r.shape != nullptr ? r.shape->roles : r.scsi_target() ? 2 : 1;
        out->emplace_back(dir + "/port_name", sim_sysfs_wwn(r.pwwn));
        out->emplace_back(dir + "/node_name", sim_sysfs_wwn(r.nwwn));
        out->emplace_back(dir + "/port_id", id);
        out->emplace_back(dir + "/roles", sim_sysfs_roles(roles));
        out->emplace_back(dir + "/port_state", rport_state(call, view, r));
        out->emplace_back(dir + "/scsi_target_id", r.scsi_target() ? std::to_string(r.index) + "\n" : "-1\n");
        out->emplace_back(dir + "/dev_loss_tmo", std::to_string(sim_dev_loss_tmo(call.st)) + "\n");
        out->emplace_back(dir + "/supported_classes", r.fc_cos == 12 ? "Class 2, Class 3\n" : r.fc_cos == 4 ? "Class 2\n" : "Class 3\n");
        // The SCSI target the transport made for it, until it took it
        // away with the port's devices.
        if (!r.scsi_target() || std::strcmp(rport_state(call, view, r), "Not Present\n") == 0)
            continue;
        std::string target = "/sys/class/fc_transport/target" + std::to_string(view.host) + ":0:" + std::to_string(r.index);
        out->emplace_back(target + "/port_name", sim_sysfs_wwn(r.pwwn));
        out->emplace_back(target + "/node_name", sim_sysfs_wwn(r.nwwn));
        out->emplace_back(target + "/port_id", id);
    }
}

// A LUN's device follows its remote port: blocked while the port is.
const char *device_state(const char *rport_state)
{
    return std::strcmp(rport_state, "Blocked\n") == 0 ? "blocked\n" : "running\n";
}

uint64_t digest(const files &all)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const auto &[path, text] : all)
        for (const std::string *s : {&path, &text}) {
            for (unsigned char c : *s)
                hash = (hash ^ c) * 1099511628211ULL;
            hash = (hash ^ 0xff) * 1099511628211ULL;
        }
    return hash;
}

bool same_text(const std::string &path, const std::string &text)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string now(text.size() + 1, '\0');
    ssize_t n = ::read(fd, now.data(), now.size());
    ::close(fd);
    return n == static_cast<ssize_t>(text.size()) && now.compare(0, text.size(), text) == 0;
}

// Replaced in one step: a reader sees the old text or the new, and a
// directory listing never shows a file half made.
bool put_file(const std::string &root, const std::string &path, const std::string &text)
{
    std::string target = root + path;
    if (same_text(target, text))
        return true;
    std::string temp = sim_state_dir(root) + "/sysfs.new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (written && ::rename(temp.c_str(), target.c_str()) != 0 && errno == ENOENT) {
        std::error_code ec;
        fs::create_directories(fs::path(target).parent_path(), ec);
        return ::rename(temp.c_str(), target.c_str()) == 0;
    }
    return written;
}

// The devices' state files of the remote ports whose devices are not
// running, or were not when last written; the others are left as laid
// out, so that a host of many LUNs costs nothing here while all is well.
// The host's devices of one target, with their remote port.
void each_target_device(const sim_call &call, const scsi_host_view &view, uint32_t target,
                        const std::function<void(const sim_rport &, const sim_sg_device &)> &fn)
{
    auto mine = [&](const sim_rport &r, const sim_sg_device &dev) {
        if (dev.target == target && dev.pci == call.fn().pci)
            fn(r, dev);
    };
    if (view.vport != nullptr)
        sim_vport_devices(call.host, call.ref, *view.vport, mine);
    else
        sim_fabric_for_each_device(call.host.topology, mine);
}

// Once dev_loss_tmo has passed the transport removes the remote port's
// SCSI target with its devices, their SCSI generic nodes and disks; when
// the port comes back the target is scanned again and its devices are
// there anew (those the LUN masking lets through).
bool follow_presence(const std::string &root, const sim_call &call, const scsi_host_view &view, const sim_rport &r,
                     bool present, std::map<std::string, uint64_t> *published)
{
    std::string h = std::to_string(view.host);
    std::string t = h + ":0:" + std::to_string(r.index);
    std::string key = "removed" + t;
    bool removed = published->count(key) != 0;
    if (present == !removed)
        return true;
    bool ok = true;
    if (!present) {
        each_target_device(call, view, r.index, [&](const sim_rport &, const sim_sg_device &dev) {
            sim_remove_scsi_device(root, dev);
        });
        std::error_code ec;
        fs::remove_all(root + "/sys/devices/host" + h + "/target" + t, ec);
        fs::remove_all(root + "/sys/class/fc_transport/target" + t, ec);
        published->erase("devices" + t);
        (*published)[key] = 1;
        return true;
    }
    const sim_fcpim_state &f = call.st.models.fcpim;
    each_target_device(call, view, r.index, [&](const sim_rport &shape, const sim_sg_device &dev) {
        if (dev.lun_index < r.luns && sim_lun_visible(call.fn(), f, r, dev.lun_index))
            ok = sim_add_scsi_device(root, shape, dev, f.q_depth) && ok;
    });
    if (ok)
        published->erase(key);
    return ok;
}

bool put_device_states(const std::string &root, const sim_call &call, const scsi_host_view &view,
                       std::map<std::string, uint64_t> *published)
{
    bool ok = true;
    const sim_function &fn = call.fn();
    std::string h = std::to_string(view.host);
    for (const auto &r : sim_fabric_rports(call.host, call.ref.adapter_index, fn)) {
        if (!r.scsi_target())
            continue;
        const char *state = rport_state(call, view, r);
        bool present = std::strcmp(state, "Not Present\n") != 0;
        ok = follow_presence(root, call, view, r, present, published) && ok;
        if (!present || !r.has_scsi_devices())
            continue;
        std::string word = device_state(state);
        std::string key = "devices" + h + ":0:" + std::to_string(r.index);
        if (word == "running\n" && published->count(key) == 0)
            continue;
        std::string target = "/sys/devices/host" + h + "/target" + h + ":0:" + std::to_string(r.index) + "/";
        bool written = true;
        for (uint64_t lun : sim_rport_device_luns(r)) {
            std::string name = h + ":0:" + std::to_string(r.index) + ":" + std::to_string(lun);
            // Only where the device is: one a delete took away stays away.
            if (::access((root + target + name).c_str(), F_OK) == 0)
                written = put_file(root, target + name + "/state", word) && written;
        }
        if (word == "running\n" && written)
            published->erase(key);
        else
            (*published)[key] = 1;
        ok = ok && written;
    }
    return ok;
}

void publish_host(const std::string &root, const sim_call &call, const scsi_host_view &view,
                  std::map<std::string, uint64_t> &published)
{
    files all;
    add_fc_host(call, view, &all);
    add_rports(call, view, &all);
    uint64_t sum = digest(all);
    std::string group = "host" + std::to_string(view.host);
    auto it = published.find(group);
    if (it != published.end() && it->second == sum)
        return;
    bool ok = true;
    for (const auto &[path, text] : all)
        ok = put_file(root, path, text) && ok;
    ok = put_device_states(root, call, view, &published) && ok;
    // A host not written whole is written again at the next change.
    if (ok)
        published[group] = sum;
    else
        published.erase(group);
}

} // namespace

std::string sim_sysfs_wwn(uint64_t wwn)
{
    uint8_t b[8];
    std::memcpy(b, &wwn, sizeof b);
    uint64_t n = 0;
    for (uint8_t byte : b)
        n = n << 8 | byte;
    return hex64(n);
}

std::string sim_sysfs_roles(uint32_t roles)
{
    const std::pair<uint32_t, const char *> names[] = {{2, "FCP Target"}, {1, "FCP Initiator"}, {4, "IP Port"}};
    std::string text;
    for (const auto &[bit, name] : names)
        if ((roles & bit) != 0)
            text += (text.empty() ? "" : ", ") + std::string(name);
    return (text.empty() ? "Unknown" : text) + "\n";
}

uint32_t sim_dev_loss_tmo(const sim_function_state &st)
{
    return st.models.fcpim.path_tov + 1u;
}

void sim_sysfs_publish(const std::string &root, sim_host_state &state)
{
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel")) {
        if (ref.function->host < 0)
            continue;
        std::span<uint8_t> none;
        sim_call call{state, ref, state.functions.at(ref.function->pci), none, root};
        publish_host(root, call, {ref.function->host}, state.published);
        for (const sim_vport &v : call.st.models.vports.list)
            if (v.host >= 0)
                publish_host(root, call, {v.host, &v}, state.published);
    }
}
