// The emulated fabric's layout: the same function always finds the same
// remote ports at the same addresses.
#include "sim_fabric.h"

#include "xel_enums.h"
#include "xel_fabric_records.h"

#include <array>
#include <cstring>

namespace {

// Copies the eight bytes as they lie in memory, so bytes[0] is the first byte of the stored wwn_t
// whatever the host's byte order.
wwn_t wwn_of(const uint8_t (&bytes)[8])
{
    wwn_t wwn;
    std::memcpy(&wwn, bytes, sizeof wwn);
    return wwn;
}

// Lays domain, area and port out in memory order with a zero fourth byte, unlike pid_value, which
// holds the same three as domain << 16 | area << 8 | port.
uint32_t pid_of(uint8_t domain, uint8_t area, uint8_t port)
{
    uint8_t bytes[4] = {domain, area, port, 0};
    uint32_t pid;
    std::memcpy(&pid, bytes, sizeof pid);
    return pid;
}

struct rport_template {
    sim_rport_kind kind;
    const char *symname;
    const char *ns_symname;
    uint32_t speed;
    uint8_t qos_priority;
    uint32_t qos_flow_id;
    bool trl_enforced;
    uint32_t itnim_state;
    uint32_t luns;
};

// A row's position i gives the id byte 0xa0 + i in the built-in WWNs, so reordering rows changes
// those names.
const rport_template rport_templates[] = {
    {sim_rport_kind::array, "XSTOR ARRAY-8 0410 port 0", "XSTOR ARRAY-8 0410 port 0", XEL_PORT_SPEED_16GBPS,
     XEL_QOS_HIGH, 1, false, XEL_ITNIM_ONLINE, 8},
    {sim_rport_kind::jbod, "", "XSTOR JBOD-150 port 1", XEL_PORT_SPEED_8GBPS, XEL_QOS_UNKNOWN, 0, true,
     XEL_ITNIM_ONLINE, 150},
    {sim_rport_kind::tape, "XSTOR TAPE-LTO", "XSTOR TAPE-LTO", XEL_PORT_SPEED_8GBPS, XEL_QOS_LOW, 3, false,
     XEL_ITNIM_PRLI_SENT, 1},
    {sim_rport_kind::initiator, "", "Tessary host initiator", 0, XEL_QOS_MED, 2, false, XEL_ITNIM_INITIATOR, 0},
};

// The addresses a private loop hands out, highest priority first; the
// host ports take them from the end.
constexpr uint8_t loop_alpas[] = {
    0x01, 0x02, 0x04, 0x08, 0x0F, 0x10, 0x17, 0x18, 0x1B, 0x1D, 0x1E, 0x1F, 0x23, 0x25, 0x26, 0x27, 0x29, 0x2A,
    0x2B, 0x2C, 0x2D, 0x2E, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x39, 0x3A, 0x3C, 0x43, 0x45, 0x46, 0x47, 0x49,
    0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x59, 0x5A, 0x5C, 0x63, 0x65, 0x66, 0x67,
    0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x79, 0x7A, 0x7C, 0x80, 0x81, 0x82,
    0x84, 0x88, 0x8F, 0x90, 0x97, 0x98, 0x9B, 0x9D, 0x9E, 0x9F, 0xA3, 0xA5, 0xA6, 0xA7, 0xA9, 0xAA, 0xAB, 0xAC,
    0xAD, 0xAE, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB9, 0xBA, 0xBC, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB,
    0xCC, 0xCD, 0xCE, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD9, 0xDA, 0xDC, 0xE0, 0xE1, 0xE2, 0xE4, 0xE8, 0xEF};

// The tape and the other host hang behind an inter-switch link, on the
// switch of the next domain range.
bool behind_isl(sim_rport_kind kind)
{
    // builtin_rports adds 0x10 to the domain for these kinds.
    return kind == sim_rport_kind::tape || kind == sim_rport_kind::initiator;
}

std::vector<sim_rport> builtin_rports(size_t adapter_index, const sim_function &fn);

// The addresses loop initialisation hands out: a hard address goes to the
// first port that claims it, a later claimant takes a soft one as the
// others do; the targets take soft addresses from the lowest up, the host
// ports from the highest down.
struct loop_map {
    std::vector<uint8_t> hosts;   // by the host ports' order in the topology
    std::vector<uint8_t> targets; // by the targets' order
};

loop_map loop_addresses(const sim_topology &topology, const sim_host_state *host, const sim_fabric_shape &f)
{
    loop_map m;
    // Indexed by AL_PA value, shared by all three passes so no address is given twice.
    std::array<bool, 256> taken{};
    std::vector<bool> soft;
    for (const auto &ad : topology.adapters)
        for (const auto &fn : ad.functions) {
            if (fn.fabric != f.name)
                continue;
            const sim_port_state *port = nullptr;
            if (host != nullptr) {
                auto it = host->ports.find(sim_port_key(ad, fn.port));
                port = it == host->ports.end() ? nullptr : &it->second;
            }
            // E.g. two host ports configured with the same hard AL_PA: the first in topology order
            // keeps it, the second is marked soft and gets an address from the end in the last
            // pass.
            bool hard = port != nullptr && port->op_cfg_hardalpa && !taken[port->op_hardalpa];
            m.hosts.push_back(hard ? port->op_hardalpa : 0);
            soft.push_back(!hard);
            if (hard)
                taken[port->op_hardalpa] = true;
        }
    size_t low = 0;
    for (const auto &t : topology.targets) {
        if (t.fabric != f.name)
            continue;
        // Each target takes the first address from the front of the table not held by a hard claim
        // or an earlier target.
        while (taken[loop_alpas[low]])
            low++;
        taken[loop_alpas[low]] = true;
        m.targets.push_back(loop_alpas[low]);
    }
    size_t high = std::size(loop_alpas);
    for (size_t i = 0; i < m.hosts.size(); i++) {
        if (!soft[i])
            continue;
        // high starts one past the end; host ports with hard addresses are skipped and keep the
        // ones set above.
        while (taken[loop_alpas[high - 1]])
            high--;
        taken[loop_alpas[high - 1]] = true;
        m.hosts[i] = loop_alpas[high - 1];
    }
    return m;
}

// Where the function sits among the host ports of its loop or link.
size_t host_member(const sim_topology &topology, const sim_function &fn)
{
    // Counts the functions on fn's fabric that come before it in topology order, the same order
    // loop_addresses fills hosts in, so the result indexes that vector; matching by PCI address
    // also finds a copy of fn.
    size_t n = 0;
    for (const auto &ad : topology.adapters)
        for (const auto &other : ad.functions) {
            if (&other == &fn || other.pci == fn.pci)
                return n;
            n += other.fabric == fn.fabric;
        }
    return n;
}

sim_rport cabled_rport(const sim_target_shape &t, const sim_fabric_shape &f, uint32_t index, uint8_t alpa)
{
    sim_rport r{};
    r.kind = sim_rport_kind::cabled;
    r.shape = &t;
    r.index = index;
    r.pwwn = t.pwwn;
    r.nwwn = t.nwwn;
    if (f.medium == sim_medium::fabric)
        r.pid_value = (uint32_t{t.switch_domain} << 16) | (t.switch_port << 8);
    else
        r.pid_value = alpa;
    r.pid = pid_of(static_cast<uint8_t>(r.pid_value >> 16), static_cast<uint8_t>(r.pid_value >> 8),
                   static_cast<uint8_t>(r.pid_value));
    r.symname = t.symname;
    r.ns_symname = t.symname;
    r.speed = t.speed;
    r.qos_priority = XEL_QOS_UNKNOWN;
    // A port that is not a SCSI target counts as an initiator; a target is online only while its
    // state is online.
    r.itnim_state = !t.scsi_target() ? XEL_ITNIM_INITIATOR : t.state == XEL_RPORT_ONLINE ? XEL_ITNIM_ONLINE
                                                                                            : XEL_ITNIM_OFFLINE;
    r.luns = static_cast<uint32_t>(t.luns.size());
    r.state = t.state;
    r.fc_cos = t.fc_cos;
    r.switch_domain = t.switch_domain;
    r.switch_port = t.switch_port;
    return r;
}

} // namespace

uint8_t sim_fabric_domain(size_t adapter_index)
{
    // Adapter 0 gets 0x0a, adapter 1 0x0b, and so on; the cast wraps for very large indexes.
    return static_cast<uint8_t>(0x0a + adapter_index);
}

wwn_t sim_switch_wwn(uint8_t domain)
{
    // Only the last byte varies, with the domain, so each domain has its own name.
    const uint8_t name[8] = {0x10, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, domain};
    return wwn_of(name);
}

namespace {

// The function's remote ports; host (when given) tells the hard AL_PAs
// claimed on a loop, which move only addresses.
std::vector<sim_rport> rports_of(const sim_topology &topology, const sim_host_state *host, size_t adapter_index,
                                 const sim_function &fn)
{
    // Functions that are not storage functions see no remote ports.
    if (!fn.storage())
        return {};
    const sim_fabric_shape *f = topology.find_fabric(fn.fabric);
    if (f == nullptr)
        return builtin_rports(adapter_index, fn);
    std::vector<sim_rport> rports;
    // A point-to-point link gives the target 0x000002.
    loop_map loop;
    if (f->medium == sim_medium::loop)
        loop = loop_addresses(topology, host, *f);
    uint32_t member = 0;
    for (const auto &t : topology.targets)
        if (t.fabric == fn.fabric) {
            // member walks the fabric's targets in the same order loop_addresses gave them
            // addresses, so the nth matching target gets the nth one.
            uint8_t alpa = f->medium == sim_medium::loop ? loop.targets[member++] : 2;
            rports.push_back(cabled_rport(t, *f, static_cast<uint32_t>(rports.size()), alpa));
        }
    return rports;
}

} // namespace

std::vector<sim_rport> sim_fabric_rports(const sim_host_state &host, size_t adapter_index, const sim_function &fn)
{
    return rports_of(host.topology, &host, adapter_index, fn);
}

sim_attachment sim_port_attachment(const sim_host_state &host, size_t adapter_index, const sim_function &fn)
{
    const sim_topology &topology = host.topology;
    sim_attachment at;
    const sim_fabric_shape *f = topology.find_fabric(fn.fabric);
    // Without a shaped fabric, the built-in switch is derived from the adapter index, with area
    // 0x10 plus the port number.
    if (f == nullptr) {
        at.domain = sim_fabric_domain(adapter_index);
        at.fabric_name = sim_switch_wwn(at.domain);
        at.switch_ip = "192.0.2." + std::to_string(at.domain);
        at.area = static_cast<uint8_t>(0x10 + fn.port);
        return at;
    }
    at.medium = f->medium;
    if (f->medium != sim_medium::fabric) {
        // On a point-to-point link the host takes 1; on a loop the addresses are recomputed with
        // the host's hard AL_PA settings and this function's place picked out.
        at.alpa = f->medium == sim_medium::p2p ? 1 : loop_addresses(topology, &host, *f).hosts[host_member(topology, fn)];
        return at;
    }
    // The fabric name comes from the first switch, so a switched fabric needs at least one; the IP
    // is taken from the last switch whose domain matches, left unset if none does.
    at.fabric_name = f->switches.front().wwn;
    at.domain = fn.switch_domain;
    at.area = static_cast<uint8_t>(fn.switch_port);
    for (const auto &sw : f->switches)
        if (sw.domain == fn.switch_domain)
            at.switch_ip = sw.ip;
    return at;
}

namespace {

std::vector<sim_rport> builtin_rports(size_t adapter_index, const sim_function &fn)
{
    std::vector<sim_rport> rports;
    uint8_t pwwn_bytes[8];
    std::memcpy(pwwn_bytes, &fn.pwwn, sizeof pwwn_bytes);
    for (uint32_t i = 0; i < std::size(rport_templates); i++) {
        const rport_template &t = rport_templates[i];
        // The JBOD hangs off the first FC port of each adapter only.
        if (t.kind == sim_rport_kind::jbod && (fn.ioc_type != XEL_IOC_TYPE_FC || fn.port != 0))
            continue;
        sim_rport r{};
        r.kind = t.kind;
        r.index = static_cast<uint32_t>(rports.size());
        auto id = static_cast<uint8_t>(0xa0 + i);
        // The names differ only in the first byte; they share the row's id byte and the last three
        // bytes of the function's port WWN, e.g. the tape row gets id 0xa2.
        const uint8_t p[8] = {0x50, 0x00, 0x7a, 0x3c, id, pwwn_bytes[5], pwwn_bytes[6], pwwn_bytes[7]};
        const uint8_t n[8] = {0x58, 0x00, 0x7a, 0x3c, id, pwwn_bytes[5], pwwn_bytes[6], pwwn_bytes[7]};
        r.pwwn = wwn_of(p);
        r.nwwn = wwn_of(n);
        auto domain = static_cast<uint8_t>(sim_fabric_domain(adapter_index) + (behind_isl(t.kind) ? 0x10 : 0));
        auto area = static_cast<uint8_t>(0x20 + r.index);
        r.switch_domain = domain;
        r.switch_port = area;
        r.state = XEL_RPORT_ONLINE;
        r.fc_cos = t.kind == sim_rport_kind::array ? (XEL_FC_CLASS_2 | XEL_FC_CLASS_3) : XEL_FC_CLASS_3;
        auto port = static_cast<uint8_t>(fn.port);
        r.pid = pid_of(domain, area, port);
        r.pid_value = (uint32_t{domain} << 16) | (uint32_t{area} << 8) | port;
        r.symname = t.symname;
        r.ns_symname = t.ns_symname;
        r.speed = t.speed;
        r.qos_priority = t.qos_priority;
        r.qos_flow_id = t.qos_flow_id;
        r.trl_enforced = t.trl_enforced;
        r.itnim_state = t.itnim_state;
        r.luns = t.luns;
        r.disk_bytes = fn.jbod_disk_bytes;
        rports.push_back(r);
    }
    return rports;
}

} // namespace

// The array addresses its LUNs peripherally (bus 0), the JBOD flat.
uint64_t sim_rport_lun(const sim_rport &rport, uint32_t n)
{
    uint8_t bytes[8] = {};
    if (rport.shape != nullptr) {
        const sim_lun_shape &lun = rport.shape->luns.at(n);
        // Bit 0x40 marks the flat form, with LUN bits 8 to 13 in the low six bits of byte 0 and
        // the low 8 bits in byte 1; e.g. 300 flat gives 0x41, 0x2c.
        bytes[0] = static_cast<uint8_t>((lun.addressing ? 0x40 : 0) | ((lun.lun >> 8) & 0x3f));
        bytes[1] = static_cast<uint8_t>(lun.lun);
    } else if (rport.kind == sim_rport_kind::jbod) {
        bytes[0] = static_cast<uint8_t>(0x40 | ((n >> 8) & 0x3f));
        bytes[1] = static_cast<uint8_t>(n);
    } else {
        bytes[1] = static_cast<uint8_t>(n);
    }
    uint64_t lun;
    std::memcpy(&lun, bytes, sizeof lun);
    return lun;
}

uint64_t sim_rport_linux_lun(const sim_rport &rport, uint32_t n)
{
    uint64_t lun = sim_rport_lun(rport, n);
    uint8_t b[8];
    std::memcpy(b, &lun, sizeof b);
    uint64_t number = 0;
    // Each two-byte level becomes a 16-bit number with its first byte high, the first level
    // lowest; e.g. bytes 0x41, 0x2c, 0... give 0x412c.
    for (int i = 0; i < 8; i += 2)
        number |= ((uint64_t{b[i]} << 8) | b[i + 1]) << (i * 8);
    return number;
}

bool sim_rport_lun_has_device(const sim_rport &rport, uint32_t n)
{
    // Unshaped ports and LUN 0 always have a device; a shaped LUN whose qualifier is 3 has none.
    return rport.shape == nullptr || n == 0 || rport.shape->luns.at(n).qualifier != 3;
}

uint32_t sim_rport_sysfs_luns(const sim_rport &rport)
{
    // The array reports one more entry than its LUN count.
    return rport.kind == sim_rport_kind::array ? rport.luns + 1 : rport.luns;
}

namespace {

// The entries of the remote port's LUNs that have a device, in order.
const std::vector<uint32_t> &device_luns(const sim_rport &rport, std::vector<uint32_t> *scratch)
{
    // A shaped port keeps its list on its shape after the first call; an unshaped one rebuilds it
    // in scratch each time, so the returned reference is valid only until scratch is next used.
    if (rport.shape != nullptr && rport.shape->device_luns_known)
        return rport.shape->device_luns;
    std::vector<uint32_t> &luns = rport.shape != nullptr ? rport.shape->device_luns : *scratch;
    luns.clear();
    // A port without SCSI devices gets an empty list.
    if (rport.has_scsi_devices())
        for (uint32_t n = 0; n < sim_rport_sysfs_luns(rport); n++)
            if (sim_rport_lun_has_device(rport, n))
                luns.push_back(n);
    if (rport.shape != nullptr)
        rport.shape->device_luns_known = true;
    return luns;
}

} // namespace

std::vector<uint64_t> sim_rport_device_luns(const sim_rport &rport)
{
    std::vector<uint32_t> scratch;
    std::vector<uint64_t> luns;
    for (uint32_t n : device_luns(rport, &scratch))
        luns.push_back(sim_rport_linux_lun(rport, n));
    return luns;
}

namespace {

// Calls fn(function, rport, first sg number) for every remote port with
// devices, in the order the kernel numbered their nodes, until it answers
// false.
template <typename Fn>
void each_device_rport(const sim_topology &topology, Fn fn)
{
    // sg numbers run across every adapter in topology order; no host state is passed, since hard
    // AL_PAs move only addresses, not which devices exist.
    int sg = 0;
    std::vector<uint32_t> scratch;
    for (size_t a = 0; a < topology.adapters.size(); a++)
        for (const auto &f : topology.adapters[a].functions) {
            if (!f.storage() || f.host < 0)
                continue;
            for (const auto &r : rports_of(topology, nullptr, a, f)) {
                const std::vector<uint32_t> &luns = device_luns(r, &scratch);
                if (luns.empty())
                    continue;
                // A false answer ends the walk over every adapter, not just this function.
                if (!fn(f, r, luns, sg))
                    return;
                sg += static_cast<int>(luns.size());
            }
        }
}

sim_sg_device sg_device(const sim_function &f, const sim_rport &r, uint32_t n, int sg)
{
    // The last field is true for an FCoE function.
    return {sg, f.pci, f.host, r.index, n, sim_rport_linux_lun(r, n), f.ioc_type == XEL_IOC_TYPE_FCoE};
}

} // namespace

std::vector<sim_sg_device> sim_fabric_sg_devices(const sim_topology &topology)
{
    std::vector<sim_sg_device> devices;
    sim_fabric_for_each_device(topology, [&](const sim_rport &, const sim_sg_device &dev) { devices.push_back(dev); });
    return devices;
}

void sim_fabric_for_each_device(const sim_topology &topology,
                                const std::function<void(const sim_rport &, const sim_sg_device &)> &fn)
{
    each_device_rport(topology, [&](const sim_function &f, const sim_rport &r, const std::vector<uint32_t> &luns, int sg) {
        for (uint32_t n : luns)
            fn(r, sg_device(f, r, n, sg++));
        return true;
    });
}

bool sim_fabric_sg_device(const sim_topology &topology, int sg, sim_sg_device *dev)
{
    bool found = false;
    each_device_rport(topology, [&](const sim_function &f, const sim_rport &r, const std::vector<uint32_t> &luns, int first) {
        // E.g. a port whose first number is 4 with 3 device LUNs covers 4 to 6; sg 5 picks
        // luns[1].
        if (sg < first || sg >= first + static_cast<int>(luns.size()))
            return true;
        *dev = sg_device(f, r, luns[static_cast<size_t>(sg - first)], sg);
        found = true;
        return false;
    });
    return found;
}

void sim_fabric_host_devices(const sim_host_state &state, size_t adapter_index, const sim_function &fn, int host,
                             int first_sg, const std::function<void(const sim_rport &, const sim_sg_device &)> &each)
{
    std::vector<uint32_t> scratch;
    // Numbers start at first_sg and each device carries the given host rather than the function's;
    // the host state is used so loop addresses follow any hard AL_PA.
    int sg = first_sg;
    for (const auto &r : sim_fabric_rports(state, adapter_index, fn))
        for (uint32_t n : device_luns(r, &scratch)) {
            sim_sg_device dev = sg_device(fn, r, n, sg++);
            dev.host = host;
            each(r, dev);
        }
}

int sim_fabric_host_device_count(const sim_host_state &state, size_t adapter_index, const sim_function &fn)
{
    std::vector<uint32_t> scratch;
    size_t count = 0;
    // Counted without host state, since hard addresses change no device counts.
    for (const auto &r : rports_of(state.topology, nullptr, adapter_index, fn))
        count += device_luns(r, &scratch).size();
    return static_cast<int>(count);
}
