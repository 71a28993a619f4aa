// Virtual ports: the FC transport's vport_create and vport_delete files of
// a SCSI host, the fc_vports entries they make, and the driver's answers
// for the virtual ports it logged in.
#include "sim_vport.h"

#include "sim_fabric.h"
#include "sim_port.h"
#include "sim_sysfs.h"
#include "sim_vport_host.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// 16 hex digits into wire form.
bool parse_wwn(const std::string &text, uint64_t *wwn)
{
    if (text.size() != 16)
        return false;
    uint8_t b[8];
    for (size_t i = 0; i < 8; i++) {
        unsigned v = 0;
        if (!std::isxdigit(static_cast<unsigned char>(text[2 * i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[2 * i + 1])) ||
            std::sscanf(text.c_str() + 2 * i, "%2x", &v) != 1)
            return false;
        b[i] = static_cast<uint8_t>(v);
    }
    std::memcpy(wwn, b, sizeof b);
    return true;
}

// "<pwwn>:<nwwn>" with an optional newline, as the transport takes it.
bool parse_ids(std::string text, uint64_t *pwwn, uint64_t *nwwn)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (text.size() != 33 || text[16] != ':')
        return false;
    return parse_wwn(text.substr(0, 16), pwwn) && parse_wwn(text.substr(17), nwwn);
}

fs::path vport_dir(const std::string &root, int host, uint32_t number)
{
    return fs::path(root) / sim_vport_entry(host, number).substr(1);
}

void write_inuse(const std::string &root, int host, size_t count)
{
    sim_vport_put_file(root + "/sys/class/fc_host/host" + std::to_string(host) + "/npiv_vports_inuse",
               std::to_string(count) + "\n");
}

long fc_host_number(const std::string &root, int host, const char *name)
{
    std::ifstream in(root + "/sys/class/fc_host/host" + std::to_string(host) + "/" + name);
    long value = 0;
    in >> value;
    return value;
}

void make_entry(const std::string &root, int host, const sim_vport &v)
{
    fs::path dir = vport_dir(root, host, v.number);
    fs::create_directories(dir);
    for (const auto &[name, text] : sim_vport_entry_files(v))
        sim_vport_put_file(dir / name, text);
}

// An entry written here is published again whole at the next change, so
// that its vport_state follows the driver's state.
void forget_published(sim_host_state &state, int host)
{
    state.published.erase("host" + std::to_string(host));
}

bool wwn_in_use(const sim_function &fn, const sim_vports_state &vports, uint64_t pwwn)
{
    if (pwwn == fn.pwwn)
        return true;
    for (const sim_vport &v : vports.list)
        if (v.pwwn == pwwn)
            return true;
    return false;
}

// The transport's vport_state for the driver's state; a port being
// deleted is marked by the transport's flags, not its state.
std::string kernel_state(int32_t state)
{
    switch (state) {
    case XEL_FCS_VPORT_OFFLINE:
        return "Linkdown\n";
    case XEL_FCS_VPORT_UNINIT:
    case XEL_FCS_VPORT_FDISC_SEND:
    case XEL_FCS_VPORT_FDISC:
    case XEL_FCS_VPORT_FDISC_RETRY:
    case XEL_FCS_VPORT_FDISC_RSP_WAIT:
        return "Initializing\n";
    case XEL_FCS_VPORT_LOGO_SEND:
    case XEL_FCS_VPORT_LOGO:
        return "Fabric Logout\n";
    case XEL_FCS_VPORT_ERROR:
        return "VPort Failed\n";
    default:
        return "Active\n";
    }
}

const std::pair<const char *, int32_t> state_names[] = {
    {"uninit", XEL_FCS_VPORT_UNINIT},
    {"offline", XEL_FCS_VPORT_OFFLINE},
    {"fdisc_send", XEL_FCS_VPORT_FDISC_SEND},
    {"fdisc", XEL_FCS_VPORT_FDISC},
    {"fdisc_retry", XEL_FCS_VPORT_FDISC_RETRY},
    {"fdisc_rsp_wait", XEL_FCS_VPORT_FDISC_RSP_WAIT},
    {"online", XEL_FCS_VPORT_ONLINE},
    {"deleting", XEL_FCS_VPORT_DELETING},
    {"cleanup", XEL_FCS_VPORT_CLEANUP},
    {"logo_send", XEL_FCS_VPORT_LOGO_SEND},
    {"logo", XEL_FCS_VPORT_LOGO},
    {"error", XEL_FCS_VPORT_ERROR}};

} // namespace

std::string sim_vport_entry(int host, uint32_t number)
{
    return "/sys/class/fc_vports/vport-" + std::to_string(host) + ":0-" + std::to_string(number);
}

std::vector<std::pair<std::string, std::string>> sim_vport_entry_files(const sim_vport &v)
{
    return {{"port_name", sim_sysfs_wwn(v.pwwn)},
            {"node_name", sim_sysfs_wwn(v.nwwn)},
            {"symbolic_name", ""},
            {"roles", sim_sysfs_roles(v.roles)},
            {"vport_state", kernel_state(v.state)}};
}

std::string sim_vport_kernel_state(const sim_call &call, const sim_vport &v)
{
    uint32_t state = sim_vport_state(call, v);
    return kernel_state(state == XEL_FCS_VPORT_ONLINE ? -1 : static_cast<int32_t>(state));
}

int sim_vport_sysfs(sim_host_state &state, const std::string &root, int host, bool create, const std::string &text,
                    bool *changed)
{
    uint64_t pwwn = 0;
    uint64_t nwwn = 0;
    if (!parse_ids(text, &pwwn, &nwwn))
        return EINVAL;
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel")) {
        if (ref.function->host != host)
            continue;
        sim_vports_state &vports = state.functions.at(ref.function->pci).models.vports;
        if (!create) {
            for (auto it = vports.list.begin(); it != vports.list.end(); ++it) {
                if (it->pwwn != pwwn || it->nwwn != nwwn)
                    continue;
                sim_vport_host_remove(root, state, ref, *it);
                fs::remove_all(vport_dir(root, host, it->number));
                vports.list.erase(it);
                forget_published(state, host);
                write_inuse(root, host, vports.list.size());
                *changed = true;
                return 0;
            }
            return ENODEV;
        }
        // A virtual port logs in with FDISC, which only a fabric takes.
        if (sim_port_attachment(state, ref.adapter_index, *ref.function).medium != sim_medium::fabric)
            return EOPNOTSUPP;
        if (static_cast<long>(vports.list.size()) >= fc_host_number(root, host, "max_npiv_vports"))
            return ENOSPC;
        if (wwn_in_use(*ref.function, vports, pwwn))
            return EEXIST;
        sim_vport v{pwwn, nwwn, vports.next++, false, false};
        vports.list.push_back(v);
        make_entry(root, host, v);
        // The transport makes the virtual port's SCSI host and scans it.
        sim_vport_hosts_assign(state);
        sim_vport_host_build(root, state, ref, vports.list.back());
        forget_published(state, host);
        write_inuse(root, host, vports.list.size());
        *changed = true;
        return 0;
    }
    return ENODEV;
}

const sim_vport *sim_find_vport(const sim_call &call, uint64_t pwwn)
{
    for (const sim_vport &v : call.st.models.vports.list)
        if (v.pwwn == pwwn)
            return &v;
    return nullptr;
}

std::vector<uint64_t> sim_vport_wwns(const sim_call &call)
{
    std::vector<uint64_t> wwns;
    for (const sim_vport &v : call.st.models.vports.list)
        wwns.push_back(v.pwwn);
    return wwns;
}

bool sim_vport_logged_in(const sim_vport &v)
{
    return !v.stopped && (v.state < 0 || v.state == XEL_FCS_VPORT_ONLINE);
}

// Offline while the base port is down or a stop logged it out; else the
// state xelsim holds it in, online when none.
uint32_t sim_vport_state(const sim_call &call, const sim_vport &v)
{
    if (!sim_link_up(call, sim_port_of(call)) || v.stopped)
        return XEL_FCS_VPORT_OFFLINE;
    return v.state < 0 ? XEL_FCS_VPORT_ONLINE : static_cast<uint32_t>(v.state);
}

// A virtual port logs in behind its base port: online with it, at the
// next address of the base port's area; no address before its FDISC is
// accepted or after its LOGO.
void sim_fill_vport_lport_attr(const sim_call &call, const sim_vport &v, xel_lport_attr_t *a)
{
    const sim_port_state &port = sim_port_of(call);
    bool up = sim_vport_state(call, v) == XEL_FCS_VPORT_ONLINE;
    *a = {};
    a->state = up ? 1 : 0;
    if (up) {
        uint32_t base = sim_port_address(call, port);
        uint8_t pid[4];
        std::memcpy(pid, &base, sizeof pid);
        pid[2] = static_cast<uint8_t>(pid[2] + 1 + v.number);
        std::memcpy(&a->pid, pid, sizeof pid);
        // Logged into the base port's fabric: its name and switch as the base port's.
        sim_attachment at = sim_port_attachment(call.host, call.ref.adapter_index, call.fn());
        a->fabric_name = at.fabric_name;
        std::snprintf(a->fabric_ip_addr, sizeof a->fabric_ip_addr, "%s", at.switch_ip.c_str());
        if (sim_is_fcoe(call))
            a->fpma_mac = mac_t{{0x0e, 0xfc, 0x00, pid[0], pid[1], pid[2]}};
    }
    a->port_cfg.pwwn = v.pwwn;
    a->port_cfg.nwwn = v.nwwn;
    a->port_cfg.roles = v.roles;
    a->port_cfg.preboot_vp = v.preboot ? 1 : 0;
    std::ifstream in(vport_dir(call.root, call.fn().host, v.number) / "symbolic_name");
    std::string name;
    std::getline(in, name);
    std::snprintf(a->port_cfg.sym_name, sizeof a->port_cfg.sym_name, "%s", name.c_str());
    // Logged out or not, it stays a virtual port.
    a->port_type = XEL_PORT_TYPE_VPORT;
}

int32_t sim_vport_get_attr(sim_call &call)
{
    auto record = load<xel_ioctl_vport_attr_t>(call);
    const sim_vport *v = sim_find_vport(call, record.vpwwn);
    if (v == nullptr)
        return XEL_STATUS_UNKNOWN_VWWN;
    record.vport_attr = {};
    sim_fill_vport_lport_attr(call, *v, &record.vport_attr.port_attr);
    record.vport_attr.vport_state = sim_vport_state(call, *v);
    store(call, record);
    return XEL_STATUS_OK;
}

int32_t sim_vport_get_stats(sim_call &call)
{
    auto record = load<xel_ioctl_vport_stats_t>(call);
    const sim_vport *v = sim_find_vport(call, record.vpwwn);
    if (v == nullptr)
        return XEL_STATUS_UNKNOWN_VWWN;
    record.stats = {};
    if (!v->stats_cleared) {
        record.stats.num_fdisc_sent = 1;
        record.stats.fdisc_accepts = 1;
        record.stats.online_events_from_fab_sm = 1;
    }
    store(call, record);
    return XEL_STATUS_OK;
}

namespace {

// Stop logs the virtual port out of the fabric, start logs it in again;
// either is a no-op for a port already there.
int32_t sim_vport_start_stop(sim_call &call, bool stop)
{
    auto record = load<xel_ioctl_vport_t>(call);
    for (sim_vport &v : call.st.models.vports.list) {
        if (v.pwwn != record.vpwwn)
            continue;
        call.changed = call.changed || v.stopped != stop;
        v.stopped = stop;
        return XEL_STATUS_OK;
    }
    return XEL_STATUS_UNKNOWN_VWWN;
}

} // namespace

int32_t sim_vport_start(sim_call &call)
{
    return sim_vport_start_stop(call, false);
}

int32_t sim_vport_stop(sim_call &call)
{
    return sim_vport_start_stop(call, true);
}

int32_t sim_vport_reset_stats(sim_call &call)
{
    auto record = load<xel_ioctl_vport_reset_stats_t>(call);
    for (sim_vport &v : call.st.models.vports.list) {
        if (v.pwwn != record.vpwwn)
            continue;
        call.changed = call.changed || !v.stats_cleared;
        v.stats_cleared = true;
        return XEL_STATUS_OK;
    }
    return XEL_STATUS_UNKNOWN_VWWN;
}

sim_vports_state sim_preboot_vports(const sim_function &fn)
{
    sim_vports_state vports;
    for (const auto &[pwwn, nwwn] : fn.pbc_vports) {
        sim_vport v;
        v.pwwn = pwwn;
        v.nwwn = nwwn;
        v.number = vports.next++;
        v.preboot = true;
        vports.list.push_back(v);
    }
    return vports;
}

bool sim_parse_vport_state(const std::string &word, int32_t *state)
{
    for (const auto &[name, value] : state_names)
        if (word == name) {
            *state = value;
            return true;
        }
    return false;
}

bool sim_set_vport_state(sim_host_state &state, const std::string &root, uint64_t pwwn, int32_t vport_state,
                         uint32_t roles)
{
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel")) {
        if (ref.function->host < 0)
            continue;
        for (sim_vport &v : state.functions.at(ref.function->pci).models.vports.list) {
            if (v.pwwn != pwwn)
                continue;
            // Online is the fabric's own answer: the port follows its base port again.
            v.state = vport_state == XEL_FCS_VPORT_ONLINE ? -1 : vport_state;
            v.roles = roles != 0 ? roles : v.roles;
            sim_vport_put_file(vport_dir(root, ref.function->host, v.number) / "roles", sim_sysfs_roles(v.roles));
            // Its vport_state follows at the publication of the change.
            return true;
        }
    }
    return false;
}

// The transport's virtual ports go with their SCSI hosts; the pre-boot
// configuration's come back as the driver starts.
void sim_vports_reboot(sim_host_state &state, const std::string &root)
{
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel")) {
        int host = ref.function->host;
        if (host < 0)
            continue;
        sim_vports_state &vports = state.functions.at(ref.function->pci).models.vports;
        for (const sim_vport &v : vports.list) {
            sim_vport_host_remove(root, state, ref, v);
            fs::remove_all(vport_dir(root, host, v.number));
        }
        vports = sim_preboot_vports(*ref.function);
        for (const sim_vport &v : vports.list)
            make_entry(root, host, v);
        write_inuse(root, host, vports.list.size());
        forget_published(state, host);
    }
    sim_vport_hosts_assign(state);
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel"))
        for (const sim_vport &v : state.functions.at(ref.function->pci).models.vports.list)
            sim_vport_host_build(root, state, ref, v);
}

int sim_vport_symbolic_name(const std::string &path, const std::string &text)
{
    // The transport takes one line, not empty and shorter than its
    // 64-byte field (FC_VPORT_SYMBOLIC_NAMELEN).
    size_t len = strnlen(text.c_str(), text.size());
    if (len > 0 && text[len - 1] == '\n')
        len--;
    if (len == 0 || len >= 64)
        return EINVAL;
    sim_vport_put_file(path, text.substr(0, len) + "\n");
    // The virtual port's own host carries the name too.
    fs::path entry = fs::path(path).parent_path();
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(entry, ec))
        if (e.is_symlink(ec) && e.path().filename().string().starts_with("host"))
            sim_vport_put_file((entry / "../../fc_host" / e.path().filename() / "symbolic_name").string(), text.substr(0, len) + "\n");
    return 0;
}
