// Topology files: the fabrics, loops and point-to-point links, their
// switches, the targets cabled into them with their LUNs, and where each
// storage function's port is cabled.
#include "sim_topology.h"
#include "sim_topology_reader.h"

#include "xel_enums.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

using json = nlohmann::ordered_json;
using sim_topology_detail::reader;

namespace {

// Words accepted for a fabric's "type". Reading and writing share this table, so a medium written
// out reads back as the same value, and read_fabric falls back to the "fabric" entry when the key
// is absent.
const std::pair<const char *, sim_medium> medium_names[] = {
    {"fabric", sim_medium::fabric}, {"loop", sim_medium::loop}, {"p2p", sim_medium::p2p}};

// Words for a target's "state" and the remote port state constants they stand for. Parsing goes
// through word_of and writing through name_of, so a state written from this table reads back
// unchanged; a value not listed here is written as "".
const std::pair<const char *, uint32_t> rport_state_names[] = {
    {"offline", XEL_RPORT_OFFLINE},       {"plogi", XEL_RPORT_PLOGI},       {"online", XEL_RPORT_ONLINE},
    {"plogi_retry", XEL_RPORT_PLOGI_RETRY}, {"nsquery", XEL_RPORT_NSQUERY}, {"adisc", XEL_RPORT_ADISC},
    {"logo", XEL_RPORT_LOGO},             {"logo_rcvd", XEL_RPORT_LOGORCV}, {"nsdisc", XEL_RPORT_NSDISC},
    {"delete_pending", XEL_RPORT_DELETE_PENDING}, {"uninit", XEL_RPORT_UNINIT}};

// What one target and the whole topology may hold, so that a file's
// "count" cannot make a host past what a test needs.
constexpr size_t max_target_luns = 4096;
// Summed over all targets as they are read: with at most 4096 LUNs on one target, 16 full targets
// reach exactly 65536 and still pass, while any LUN on a 17th target fails.
constexpr size_t max_topology_luns = 65536;

// Roles are bits: initiator 1, target 2, and "both" sets both bits (1 | 2 = 3). A target's default
// is 2.
const std::pair<const char *, uint32_t> role_names[] = {{"initiator", 1}, {"target", 2}, {"both", 3}};
// Classes of service are bits too: class 2 is 4, class 3 is 8, and "2,3" is their union 12. A
// target's default is 8.
const std::pair<const char *, uint32_t> class_names[] = {{"2", 4}, {"3", 8}, {"2,3", 12}};
// Flat addressing (1) raises a LUN number's ceiling from 0xff to 0x3fff in read_luns.
const std::pair<const char *, uint32_t> addressing_names[] = {{"peripheral", 0}, {"flat", 1}};

// Linear, case-sensitive, exact match against the table. *value is written only on a hit, so a
// caller's preset fallback survives a miss.
template <typename T, size_t N>
bool word_of(const std::pair<const char *, T> (&names)[N], const std::string &word, T *value)
{
    for (const auto &[name, v] : names)
        if (word == name) {
            *value = v;
            return true;
        }
    return false;
}

// Reverse lookup: the first name in table order whose value matches, or "" when none does.
template <typename T, size_t N>
const char *name_of(const std::pair<const char *, T> (&names)[N], T value)
{
    for (const auto &[name, v] : names)
        if (v == value)
            return name;
    return "";
}

// A word of a fixed set, or the fallback when the key is absent.
template <typename T, size_t N>
T read_word(reader &r, const json &obj, const char *key, const std::string &place,
            const std::pair<const char *, T> (&names)[N], T fallback)
{
    // The fallback's own word is the default text, so an absent key parses straight back to the
    // fallback value.
    std::string word = r.text(obj, key, place, name_of(names, fallback), 16);
    T value = fallback;
    // Guarded by r.ok so that a key that was not a string, or was too long, keeps its first error
    // and is not reported twice.
    if (r.ok && !word_of(names, word, &value)) {
        std::string all;
        // Builds the choices for the message, e.g. "fabric, loop, p2p" for the medium table.
        for (const auto &[name, v] : names)
            all += std::string(all.empty() ? "" : ", ") + name;
        r.fail(place + "." + key, "\"" + word + "\" is not one of " + all);
    }
    // An unknown word leaves value at the fallback; the failure is carried in r.
    return value;
}

// A WWN is at most 23 characters: eight two-digit bytes and seven separators. The default text is
// the fallback printed back, and a WWN of zero is refused even when it parses.
wwn_t read_wwn(reader &r, const json &obj, const char *key, const std::string &place, wwn_t fallback)
{
    std::string text = r.text(obj, key, place, sim_wwn_text(fallback), 23);
    wwn_t wwn = 0;
    if (r.ok && (!sim_parse_wwn(text, &wwn) || wwn == 0))
        r.fail(place + "." + key, "\"" + text + "\" is not a WWN like 50:00:7a:3c:10:00:00:01");
    return wwn;
}

// The WWN is built byte by byte in memory order, so the domain is its last byte: domain 0x05 gives
// bytes 10 00 02 00 00 00 00 05.
wwn_t switch_wwn(uint8_t domain)
{
    const uint8_t bytes[8] = {0x10, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, domain};
    wwn_t wwn;
    std::memcpy(&wwn, bytes, sizeof wwn);
    return wwn;
}

bool read_switch(reader &r, const json &obj, const std::string &place, sim_switch *sw)
{
    // Only these four keys are accepted. "domain" has no default, which is why its presence is
    // checked before it is read.
    if (!r.only_keys(obj, place, {"domain", "wwn", "name", "ip"}))
        return false;
    if (!obj.contains("domain"))
        return r.fail(place, "missing \"domain\"");
    // r.number enforces the ceiling of 239 but not a lower bound, so a domain of 0 is caught
    // separately just below.
    sw->domain = static_cast<uint8_t>(r.number(obj, "domain", place, 1, 239));
    if (r.ok && sw->domain == 0)
        return r.fail(place + ".domain", "a domain is 1 to 239");
    char name[16];
    std::snprintf(name, sizeof name, "switch-%02x", sw->domain);
    sw->wwn = read_wwn(r, obj, "wwn", place, switch_wwn(sw->domain));
    sw->name = r.text(obj, "name", place, name, 63);
    sw->ip = r.text(obj, "ip", place, "192.0.2." + std::to_string(sw->domain), 15);
    in_addr address;
    // inet_pton returns 1 only for a dotted-quad IPv4 address.
    if (r.ok && ::inet_pton(AF_INET, sw->ip.c_str(), &address) != 1)
        return r.fail(place + ".ip", "\"" + sw->ip + "\" is not an IPv4 address");
    return r.ok;
}

// A fabric needs a non-empty name. Its type defaults to "fabric", and its switch list defaults to
// empty.
bool read_fabric(reader &r, const json &obj, const std::string &place, sim_fabric_shape *f)
{
    if (!r.only_keys(obj, place, {"name", "type", "switches"}))
        return false;
    f->name = r.text(obj, "name", place, "", 63);
    if (r.ok && f->name.empty())
        return r.fail(place + ".name", "missing or empty");
    f->medium = read_word(r, obj, "type", place, medium_names, sim_medium::fabric);
    // A named empty array lets the reference below bind to something that lives through the whole
    // function when "switches" is absent.
    const json empty = json::array();
    const json &switches = obj.contains("switches") ? obj["switches"] : empty;
    if (!switches.is_array() || switches.size() > 32)
        return r.fail(place + ".switches", "expected a list of at most 32 switches");
    // The medium and the switch list must agree: a fabric needs at least one switch, while a loop
    // or p2p link must have none. check_cabling relies on this when it takes front().
    if (r.ok && (f->medium == sim_medium::fabric) == switches.empty())
        return r.fail(place + ".switches", f->medium == sim_medium::fabric ? "a fabric has at least one switch"
                                                                          : "a loop or point-to-point link has no switch");
    std::set<uint8_t> domains;
    // Stops at the first error, so only the first failing switch is reported.
    for (size_t i = 0; r.ok && i < switches.size(); i++) {
        sim_switch sw;
        std::string where = place + ".switches[" + std::to_string(i) + "]";
        // Domains must be unique within one fabric; the same domain may still appear in another
        // fabric.
        if (read_switch(r, switches[i], where, &sw) && !domains.insert(sw.domain).second)
            return r.fail(where + ".domain", std::to_string(sw.domain) + " appears twice in the fabric");
        f->switches.push_back(sw);
    }
    return r.ok;
}

// "busy", or sense "KEY/ASC/ASCQ" in hexadecimal for a CHECK CONDITION.
bool read_inject(reader &r, const json &obj, const char *key, const std::string &place, sim_scsi_inject *inject)
{
    // An absent key leaves *inject as the caller set it.
    if (!obj.contains(key))
        return r.ok;
    std::string text = r.text(obj, key, place, "", 16);
    unsigned k = 0, asc = 0, ascq = 0;
    char end = 0;
    // The trailing %c catches any characters after the third field, which makes sscanf return 4;
    // only an exact "KK/AA/QQ" matches. The sense key must fit in 4 bits. For example, "04/44/00"
    // gives key 4, ASC 0x44 and ASCQ 0.
    if (text == "busy")
        inject->kind = sim_scsi_inject::busy;
    else if (std::sscanf(text.c_str(), "%2x/%2x/%2x%c", &k, &asc, &ascq, &end) == 3 && k <= 0x0f)
        *inject = {sim_scsi_inject::check, static_cast<uint8_t>(k), static_cast<uint8_t>(asc), static_cast<uint8_t>(ascq)};
    else if (r.ok)
        return r.fail(place + "." + key, "\"" + text + "\" is not busy or sense like 04/44/00");
    return r.ok;
}

// Writes the inverse of read_inject: "busy", or three two-digit lowercase hex fields. Callers use
// it only when kind is not none.
std::string inject_text(const sim_scsi_inject &inject)
{
    if (inject.kind == sim_scsi_inject::busy)
        return "busy";
    char text[16];
    std::snprintf(text, sizeof text, "%02x/%02x/%02x", inject.key, inject.asc, inject.ascq);
    return text;
}

// Capacity in bytes (whole 512-byte blocks) or in blocks; a disk's default
// is 10 GiB.
bool read_capacity(reader &r, const json &obj, const std::string &place, sim_lun_shape *lun)
{
    // The ceiling is 2^60 bytes, and 2^51 blocks of 512 bytes.
    constexpr uint64_t most = uint64_t{1} << 60;
    if (obj.contains("capacity_bytes") && obj.contains("blocks"))
        return r.fail(place, "give capacity_bytes or blocks, not both");
    // The default of 10 GiB is 10737418240 bytes, which is 20971520 blocks.
    uint64_t bytes = r.number64(obj, "capacity_bytes", place, 10ull << 30, most);
    if (r.ok && bytes % 512 != 0)
        return r.fail(place + ".capacity_bytes", "not a whole number of 512-byte blocks");
    // The blocks default is derived from the bytes, so a file giving only capacity_bytes sets
    // blocks through this line.
    lun->blocks = r.number64(obj, "blocks", place, bytes / 512, most / 512);
    // Eight blocks are 4096 bytes, the smallest LUN accepted.
    if (r.ok && lun->blocks < 8)
        return r.fail(place, "a LUN holds at least 8 blocks");
    return r.ok;
}

// One LUN, or "count" LUNs numbered on from "lun" alike but for their serials.
bool read_luns(reader &r, const json &obj, const std::string &place, const sim_target_shape &t,
               std::vector<sim_lun_shape> *luns)
{
    // Every LUN in a run takes these fields. Only the number and the serial vary from one LUN to
    // the next.
    if (!r.only_keys(obj, place, {"lun", "count", "type", "qualifier", "capacity_bytes", "blocks", "vendor", "product",
                                  "revision", "serial", "addressing", "inject"}))
        return false;
    sim_lun_shape lun;
    // Addressing is read first because it sets the ceiling for "lun" on the next line.
    lun.addressing = static_cast<uint8_t>(read_word(r, obj, "addressing", place, addressing_names, 0u));
    // The default number is how many LUNs the target already holds. Entries [{"count": 4}, {}]
    // therefore give LUNs 0–3 and then 4. A clash with an explicit number is caught in
    // read_target_luns.
    lun.lun = r.number(obj, "lun", place, static_cast<uint32_t>(luns->size()), lun.addressing ? 0x3fff : 0xff);
    // A count of 0 passes r.number and is refused by the range check below.
    uint32_t count = r.number(obj, "count", place, 1, 4096);
    lun.type = static_cast<uint8_t>(r.number(obj, "type", place, 0, 0x1f));
    lun.qualifier = static_cast<uint8_t>(r.number(obj, "qualifier", place, 0, 7));
    lun.vendor = r.text(obj, "vendor", place, "XSTOR", 8);
    lun.product = r.text(obj, "product", place, "VDISK", 16);
    lun.revision = r.text(obj, "revision", place, "0410", 4);
    std::string serial = r.text(obj, "serial", place, "", 16);
    if (!read_capacity(r, obj, place, &lun) || !read_inject(r, obj, "inject", place, &lun.inject))
        return false;
    // The whole run must fit the addressing: with peripheral addressing, lun 250 with count 10
    // would end at 259, which is past 255.
    if (count == 0 || lun.lun + count - 1 > (lun.addressing ? 0x3fffu : 0xffu))
        return r.fail(place + ".count", "the LUN numbers run past what the addressing can carry");
    // The limit counts LUNs from earlier entries of the same target too.
    if (luns->size() + count > max_target_luns)
        return r.fail(place + ".count", "more than " + std::to_string(max_target_luns) + " LUNs on the target");
    for (uint32_t i = 0; i < count; i++, lun.lun++) {
        // Without a serial, each LUN gets one derived from the target's pwwn and its own number. A
        // single LUN keeps a given serial as written, and a run appends its index: "DISK" with
        // count 3 gives DISK0, DISK1, DISK2.
        if (serial.empty())
            lun.serial = sim_topology_detail::own_serial(t, lun.lun);
        else
            lun.serial = count == 1 ? serial : serial + std::to_string(i);
        // A base of 15 characters overflows once the index reaches 10, and a base of 16 overflows
        // with any run.
        if (lun.serial.size() > 16)
            return r.fail(place + ".serial", "longer than 16 characters with the LUN's number");
        luns->push_back(lun);
    }
    return r.ok;
}

// An absent "luns" key leaves the target with no LUNs.
bool read_target_luns(reader &r, const json &obj, const std::string &place, sim_target_shape *t)
{
    if (!obj.contains("luns"))
        return r.ok;
    if (!obj["luns"].is_array())
        return r.fail(place + ".luns", "expected a list of LUNs");
    // Each entry appends to t->luns, so later entries see earlier ones through their default
    // numbering and the per-target limit.
    for (size_t i = 0; r.ok && i < obj["luns"].size(); i++)
        read_luns(r, obj["luns"][i], place + ".luns[" + std::to_string(i) + "]", *t, &t->luns);
    // Numbers must be unique across all entries, not just within one run.
    std::set<uint32_t> numbers;
    for (const auto &lun : t->luns)
        if (r.ok && !numbers.insert(lun.lun).second)
            return r.fail(place + ".luns", "LUN " + std::to_string(lun.lun) + " appears twice");
    // LUNs are accepted only when t->scsi_target() holds, checked after all of them are read.
    if (r.ok && !t->luns.empty() && !t->scsi_target())
        return r.fail(place + ".luns", "only a target has LUNs");
    return r.ok;
}

bool read_target(reader &r, const json &obj, const std::string &place, size_t index, sim_target_shape *t)
{
    if (!r.only_keys(obj, place, {"pwwn", "nwwn", "roles", "class", "speed", "state", "symname", "fabric", "switch",
                                  "switch_port", "report_luns", "luns"}))
        return false;
    // The default pwwn carries the target's list index in its last two bytes: index 3 gives bytes
    // 50 00 7a 3c 10 00 00 03. The list is capped at 4096 entries, so the index always fits.
    const uint8_t p[8] = {0x50, 0x00, 0x7a, 0x3c, 0x10, 0x00, static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)};
    wwn_t fallback;
    std::memcpy(&fallback, p, sizeof fallback);
    t->pwwn = read_wwn(r, obj, "pwwn", place, fallback);
    uint8_t n[8];
    // The default nwwn is the pwwn actually read, whether given or defaulted, with its first byte
    // changed to 0x58.
    std::memcpy(n, &t->pwwn, sizeof n);
    n[0] = 0x58;
    std::memcpy(&fallback, n, sizeof fallback);
    t->nwwn = read_wwn(r, obj, "nwwn", place, fallback);
    t->roles = read_word(r, obj, "roles", place, role_names, 2u);
    t->fc_cos = read_word(r, obj, "class", place, class_names, 8u);
    // Any value up to 32 is read, then only 0 and the powers of two from 1 to 32 are kept.
    t->speed = r.number(obj, "speed", place, 0, 32);
    if (r.ok && t->speed != 0 && t->speed != 1 && t->speed != 2 && t->speed != 4 && t->speed != 8 && t->speed != 16 &&
        t->speed != 32)
        return r.fail(place + ".speed", "a speed is 0 (not learned), 1, 2, 4, 8, 16 or 32");
    std::string state = r.text(obj, "state", place, "online", 16);
    if (r.ok && !sim_parse_rport_state(state, &t->state))
        return r.fail(place + ".state", "\"" + state + "\" is not a remote port state (online, offline, plogi, ...)");
    t->symname = r.text(obj, "symname", place, "", 255);
    // The fabric name is not checked here; check_cabling later reports it as missing or unknown.
    t->fabric = r.text(obj, "fabric", place, "", 63);
    // A switch of 0 means unchosen; check_cabling fills in the fabric's first switch.
    t->switch_domain = static_cast<uint8_t>(r.number(obj, "switch", place, 0, 239));
    t->switch_port = r.number(obj, "switch_port", place, 0, 255);
    // The LUNs are read after the pwwn because own_serial builds default serials from it.
    return read_inject(r, obj, "report_luns", place, &t->report_luns) && read_target_luns(r, obj, place, t);
}

// Where a port is cabled: its fabric exists, and on a fabric its switch
// and a switch port no other port takes.
bool check_cabling(reader &r, const sim_topology &topo, const std::string &place, const std::string &fabric,
                   uint8_t *domain, uint32_t port, std::set<std::pair<std::string, uint32_t>> *taken)
{
    // Names are unique, so find_fabric finds the one fabric this port names, or none.
    const sim_fabric_shape *f = topo.find_fabric(fabric);
    if (f == nullptr)
        return r.fail(place + ".fabric", fabric.empty() ? "missing" : "no fabric \"" + fabric + "\" in the topology");
    // On a loop or p2p link, a switch is allowed only when left at 0: the || returns true for 0
    // and records the failure otherwise. The switch port is neither checked nor reserved there.
    if (f->medium != sim_medium::fabric)
        return *domain == 0 || r.fail(place + ".switch", "a loop or point-to-point link has no switch");
    // Written back through the pointer, so the topology itself keeps the chosen switch. front()
    // cannot be empty for a fabric medium.
    if (*domain == 0)
        *domain = f->switches.front().domain;
    bool known = false;
    for (const auto &sw : f->switches)
        known = known || sw.domain == *domain;
    if (!known)
        return r.fail(place + ".switch", "no switch of domain " + std::to_string(*domain) + " in fabric " + fabric);
    // A port is keyed by fabric name plus (domain << 8 | port). Domain 5, port 12 gives 0x050c.
    // Ports stay below 256, so no two pairs share a key.
    if (!taken->insert({fabric, uint32_t{*domain} << 8 | port}).second)
        return r.fail(place + ".switch_port", "switch " + std::to_string(*domain) + " port " + std::to_string(port) +
                                                  " is taken");
    return true;
}

// How many ports each loop and link holds: a loop has 126 addresses, a
// point-to-point link two ends.
bool check_members(reader &r, const sim_topology &topo)
{
    // Counts every cabled storage function and every target against the fabric it names.
    std::map<std::string, size_t> members;
    for (const auto &ad : topo.adapters)
        for (const auto &fn : ad.functions)
            if (!fn.fabric.empty())
                members[fn.fabric]++;
    for (const auto &t : topo.targets)
        members[t.fabric]++;
    for (const auto &f : topo.fabrics) {
        // Only a loop (126 addresses) or a p2p link (two ends) has a bound; a switched fabric has
        // none.
        size_t most = f.medium == sim_medium::loop ? 126 : f.medium == sim_medium::p2p ? 2 : SIZE_MAX;
        // operator[] yields 0 for a fabric that nothing names.
        if (members[f.name] > most)
            return r.fail("fabrics", f.name + " holds more than " + std::to_string(most) + " ports");
    }
    return true;
}

// Functions are checked before targets, so a function's switch port is reserved before any target
// is seen, and a target clashing with it is the one reported.
bool check_fabric_objects(reader &r, sim_topology *topo)
{
    std::set<std::pair<std::string, uint32_t>> taken;
    std::set<wwn_t> wwns;
    for (size_t a = 0; a < topo->adapters.size(); a++)
        for (auto &fn : topo->adapters[a].functions) {
            std::string place = "adapters[" + std::to_string(a) + "] " + fn.pci;
            // Storage functions' pwwns are collected only so that targets can be checked against
            // them. Duplicates among functions are not checked here.
            if (fn.storage())
                wwns.insert(fn.pwwn);
            // fn is taken by reference, so a switch domain filled in by check_cabling stays in the
            // topology.
            if (!fn.fabric.empty() && !check_cabling(r, *topo, place, fn.fabric, &fn.switch_domain, fn.switch_port, &taken))
                return false;
        }
    for (size_t i = 0; i < topo->targets.size(); i++) {
        sim_target_shape &t = topo->targets[i];
        std::string place = "targets[" + std::to_string(i) + "]";
        if (!wwns.insert(t.pwwn).second)
            return r.fail(place + ".pwwn", sim_wwn_text(t.pwwn) + " appears twice");
        if (!check_cabling(r, *topo, place, t.fabric, &t.switch_domain, t.switch_port, &taken))
            return false;
    }
    return check_members(r, *topo);
}

} // namespace

// Returns the first fabric with this name, or nullptr. The pointer points into the fabrics vector
// and lasts only as long as that vector is not resized.
const sim_fabric_shape *sim_topology::find_fabric(const std::string &name) const
{
    for (const auto &f : fabrics)
        if (f.name == name)
            return &f;
    return nullptr;
}

bool sim_parse_rport_state(const std::string &word, uint32_t *state)
{
    return word_of(rport_state_names, word, state);
}

const char *sim_rport_state_word(uint32_t state)
{
    return name_of(rport_state_names, state);
}

namespace sim_topology_detail {

// Any one of the three keys makes the function cabled. A cabled function must then be a storage
// function and name a fabric.
bool read_function_cabling(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    if (!obj.contains("fabric") && !obj.contains("switch") && !obj.contains("switch_port"))
        return r.ok;
    if (!fn->storage())
        return r.fail(place, "only a storage function is cabled into a fabric");
    fn->fabric = r.text(obj, "fabric", place, "", 63);
    if (r.ok && fn->fabric.empty())
        return r.fail(place + ".fabric", "missing or empty");
    // Domain 0 means unchosen; check_cabling picks the fabric's first switch.
    fn->switch_domain = static_cast<uint8_t>(r.number(obj, "switch", place, 0, 239));
    fn->switch_port = r.number(obj, "switch_port", place, 0, 255);
    return r.ok;
}

bool read_fabric_objects(reader &r, const json &doc, sim_topology *topo)
{
    // Both lists must be arrays of at most 4096 entries before any entry is read.
    for (const char *key : {"fabrics", "targets"})
        if (doc.contains(key) && (!doc[key].is_array() || doc[key].size() > 4096))
            return r.fail(key, "expected a list of at most 4096");
    std::set<std::string> names;
    // Fabrics are read before targets because checking a target's cabling needs them.
    for (size_t i = 0; r.ok && doc.contains("fabrics") && i < doc["fabrics"].size(); i++) {
        sim_fabric_shape f;
        std::string place = "fabrics[" + std::to_string(i) + "]";
        if (read_fabric(r, doc["fabrics"][i], place, &f) && !names.insert(f.name).second)
            return r.fail(place + ".name", f.name + " appears twice");
        topo->fabrics.push_back(std::move(f));
    }
    size_t luns = 0;
    // Each target's list index is passed on, where it becomes the default pwwn.
    for (size_t i = 0; r.ok && doc.contains("targets") && i < doc["targets"].size(); i++) {
        sim_target_shape t;
        std::string place = "targets[" + std::to_string(i) + "]";
        read_target(r, doc["targets"][i], place, i, &t);
        // A running total across targets enforces the topology-wide LUN limit.
        if (r.ok && (luns += t.luns.size()) > max_topology_luns)
            return r.fail(place + ".luns", "more than " + std::to_string(max_topology_luns) + " LUNs in the topology");
        topo->targets.push_back(std::move(t));
    }
    // Cross-checks run only after both lists read cleanly. They also cover the adapters'
    // functions, so the adapters must already be in topo.
    return r.ok && check_fabric_objects(r, topo);
}

// Mirrors read_function_cabling. The switch and its port are written only with a nonzero domain,
// which after check_cabling holds exactly for functions on a switched fabric.
void write_function_cabling(const sim_function &fn, json *obj)
{
    if (fn.fabric.empty())
        return;
    (*obj)["fabric"] = fn.fabric;
    if (fn.switch_domain != 0) {
        (*obj)["switch"] = fn.switch_domain;
        (*obj)["switch_port"] = fn.switch_port;
    }
}

// "XS", the pwwn's last two bytes in memory order, then the LUN number as four uppercase hex
// digits. For pwwn bytes ending 00 03 and LUN 0x12, this gives "XS00030012". The largest LUN,
// 0x3fff, still fits the four digits.
std::string own_serial(const sim_target_shape &t, uint32_t lun)
{
    uint8_t wb[8];
    std::memcpy(wb, &t.pwwn, sizeof wb);
    char own[24];
    std::snprintf(own, sizeof own, "XS%02X%02X%04X", wb[6], wb[7], lun);
    return own;
}

namespace {

// Compares every field except the number and the serial, which are exactly the two that read_luns
// varies within one counted entry.
bool same_but_number(const sim_lun_shape &a, const sim_lun_shape &b)
{
    return a.type == b.type && a.qualifier == b.qualifier && a.blocks == b.blocks && a.vendor == b.vendor &&
           a.product == b.product && a.revision == b.revision && a.addressing == b.addressing &&
           a.inject.kind == b.inject.kind && a.inject.key == b.inject.key && a.inject.asc == b.inject.asc &&
           a.inject.ascq == b.inject.ascq;
}

// How many LUNs from luns[from] one entry with "count" gives back as they
// are, and the serial it names ("" for the target's own), so that a
// topology of a thousand LUNs stays a few lines in the host state. A run
// keeps either the target's own serials or a name with 0, 1, 2 ... after it.
size_t lun_run(const sim_target_shape &t, size_t from, std::string *named)
{
    const auto &luns = t.luns;
    const sim_lun_shape &first = luns[from];
    // A run keeps generated serials when its first LUN's serial equals own_serial for its number.
    bool own = first.serial == own_serial(t, first.lun);
    // A named run is recognised only when the first serial ends in '0'. "DISK0" gives the base
    // "DISK", which read_luns turns back into DISK0, DISK1 and so on.
    std::string base = !own && first.serial.size() > 1 && first.serial.back() == '0'
                           ? first.serial.substr(0, first.serial.size() - 1)
                           : std::string();
    size_t n = 1;
    // The run grows while the next LUN's number is consecutive, its other fields match, and its
    // serial follows the same pattern.
    if (own || !base.empty())
        while (from + n < luns.size() && luns[from + n].lun == first.lun + n &&
               same_but_number(first, luns[from + n]) &&
               luns[from + n].serial == (own ? own_serial(t, first.lun + n) : base + std::to_string(n)))
            n++;
    *named = own ? std::string() : n > 1 ? base : first.serial;
    return n;
}

// Written with "blocks" rather than capacity_bytes, so the size reads back exactly.
json lun_to_json(const sim_lun_shape &lun)
{
    json obj = {{"lun", lun.lun},         {"type", lun.type},       {"qualifier", lun.qualifier},
                {"blocks", lun.blocks},   {"vendor", lun.vendor},   {"product", lun.product},
                {"revision", lun.revision}, {"serial", lun.serial},
                {"addressing", name_of(addressing_names, uint32_t{lun.addressing})}};
    // An "inject" key appears only when the LUN has one.
    if (lun.inject.kind != sim_scsi_inject::none)
        obj["inject"] = inject_text(lun.inject);
    return obj;
}

json target_to_json(const sim_target_shape &t)
{
    json obj = {{"pwwn", sim_wwn_text(t.pwwn)},
                {"nwwn", sim_wwn_text(t.nwwn)},
                {"roles", name_of(role_names, t.roles)},
                {"class", name_of(class_names, t.fc_cos)},
                {"speed", t.speed},
                {"state", sim_rport_state_word(t.state)},
                {"symname", t.symname},
                {"fabric", t.fabric}};
    // Written only when a switch is set, matching the reader's default of 0.
    if (t.switch_domain != 0) {
        obj["switch"] = t.switch_domain;
        obj["switch_port"] = t.switch_port;
    }
    if (t.report_luns.kind != sim_scsi_inject::none)
        obj["report_luns"] = inject_text(t.report_luns);
    // "luns" is always written, as an empty list when the target has none.
    obj["luns"] = json::array();
    // i advances by each run's length, which is at least 1, so every LUN is written exactly once.
    for (size_t i = 0; i < t.luns.size();) {
        std::string named;
        size_t n = lun_run(t, i, &named);
        json lun = lun_to_json(t.luns[i]);
        // The first LUN's own serial is dropped and replaced by the run's name, or left out for
        // generated serials.
        lun.erase("serial");
        // A run of one is written without "count", and the reader defaults count to 1.
        if (n > 1)
            lun["count"] = n;
        if (!named.empty())
            lun["serial"] = named;
        obj["luns"].push_back(lun);
        i += n;
    }
    return obj;
}

} // namespace

// Empty lists are left out; the reader takes an absent key as an empty list.
void write_fabric_objects(const sim_topology &topology, json *doc)
{
    if (!topology.fabrics.empty()) {
        json &fabrics = (*doc)["fabrics"] = json::array();
        for (const auto &f : topology.fabrics) {
            // "switches" is always written, as an empty list for a loop or p2p link, because
            // read_fabric requires that.
            json obj = {{"name", f.name}, {"type", name_of(medium_names, f.medium)}, {"switches", json::array()}};
            for (const auto &sw : f.switches)
                obj["switches"].push_back(
                    {{"domain", sw.domain}, {"wwn", sim_wwn_text(sw.wwn)}, {"name", sw.name}, {"ip", sw.ip}});
            fabrics.push_back(obj);
        }
    }
    if (!topology.targets.empty()) {
        json &targets = (*doc)["targets"] = json::array();
        for (const auto &t : topology.targets)
            targets.push_back(target_to_json(t));
    }
}

} // namespace sim_topology_detail
