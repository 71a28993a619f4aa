// Topology files: reading them with defaults and checks, writing them back.
#include "sim_topology.h"
#include "sim_driver.h"
#include "sim_topology_reader.h"

#include "xel_bsg.h"
#include "xel_debug_records.h"
#include "xel_enums.h"
#include "xel_ioctl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

using json = nlohmann::ordered_json;

// Storage functions go to xel and all others to kwo. check_topology tests the matching loaded flag
// and names this driver in its error, and sim_driver_functions filters by it.
const char *sim_function::driver() const
{
    return storage() ? "xel" : "kwo";
}

// Takes the digit after the dot as the function number, so "0000:05:00.3" gives 3. The address
// must have passed sim_valid_pci, which limits that digit to 0 through 7.
uint32_t sim_function::pci_function() const
{
    return static_cast<uint32_t>(pci.back() - '0');
}

// Collects one reference per function of the given driver across all adapters, leaving out storage
// functions whose host is below 0 (unbound). Each ref keeps the adapter's index and pointers into
// topology. The refs therefore stay valid only while the topology's adapter and function vectors
// are neither destroyed nor resized.
std::vector<sim_function_ref> sim_driver_functions(const sim_topology &topology, const std::string &driver)
{
    std::vector<sim_function_ref> refs;
    for (size_t a = 0; a < topology.adapters.size(); a++)
        for (const auto &fn : topology.adapters[a].functions)
            if (fn.driver() == driver && !(fn.storage() && fn.host < 0))
                refs.push_back({a, &topology.adapters[a], &fn});
    // Topologies list their functions in address order as a rule.
    auto by_address = [](auto &x, auto &y) { return x.function->pci < y.function->pci; };
    // Sorting is skipped when the order already holds. Comparing address strings gives numeric
    // order because sim_valid_pci fixes them to one width in lower-case hex: "0000:05:00.1" sorts
    // before "0000:0a:00.0".
    if (!std::is_sorted(refs.begin(), refs.end(), by_address))
        std::sort(refs.begin(), refs.end(), by_address);
    return refs;
}

// ---- identities as text ----

namespace {

// Prints count bytes as two lower-case hex digits each, joined by colons, in array order. {0x10,
// 0x00, 0x05} gives "10:00:05", and a count of 0 gives an empty text.
std::string hex_bytes(const uint8_t *bytes, int count)
{
    std::string text;
    // Room for ":" and two digits plus the terminator; the first byte is printed without the
    // colon.
    char part[4];
    for (int i = 0; i < count; i++) {
        std::snprintf(part, sizeof part, i ? ":%02x" : "%02x", bytes[i]);
        text += part;
    }
    return text;
}

// Accepts exactly the shape hex_bytes writes. The text must be count*3-1 characters long (23 for a
// WWN, 17 for a MAC), with two hex digits per byte and a colon between bytes. Upper-case digits
// are accepted too. On failure, the bytes before the bad one have already been written.
bool parse_hex_bytes(const std::string &text, uint8_t *bytes, int count)
{
    if (text.size() != static_cast<size_t>(count * 3 - 1))
        return false;
    for (int i = 0; i < count; i++) {
        const char *p = text.c_str() + i * 3;
        if (!std::isxdigit(static_cast<unsigned char>(p[0])) || !std::isxdigit(static_cast<unsigned char>(p[1])))
            return false;
        // Only bytes before the last need a separator. For the last byte, p[2] is the terminator
        // c_str() guarantees at index size().
        if (i + 1 < count && p[2] != ':')
            return false;
        // Both characters are known hex digits here, so stoul always finds a number to convert.
        bytes[i] = static_cast<uint8_t>(std::stoul(std::string(p, 2), nullptr, 16));
    }
    return true;
}

} // namespace

// Prints the eight bytes as wwn_t holds them in memory, not as an integer value. sim_parse_wwn
// copies them back the same way, so the two round-trip.
std::string sim_wwn_text(wwn_t wwn)
{
    uint8_t bytes[8];
    std::memcpy(bytes, &wwn, sizeof bytes);
    return hex_bytes(bytes, 8);
}

// Parses into a local array first, so *wwn is left untouched when the text is refused.
bool sim_parse_wwn(const std::string &text, wwn_t *wwn)
{
    uint8_t bytes[8];
    if (!parse_hex_bytes(text, bytes, 8))
        return false;
    std::memcpy(wwn, bytes, sizeof bytes);
    return true;
}

std::string sim_mac_text(const mac_t &mac)
{
    return hex_bytes(mac.mac, 6);
}

// Unlike sim_parse_wwn, this writes straight into mac, which may hold some parsed bytes when false
// is returned.
bool sim_parse_mac(const std::string &text, mac_t *mac)
{
    return parse_hex_bytes(text, mac->mac, 6);
}

bool sim_valid_pci(const std::string &text)
{
    // dddd:bb:ss.f in lower-case hexadecimal, as sysfs names functions.
    static const char shape[] = "xxxx:xx:xx.x";
    // The length must match the pattern's 12 characters first, so the loop never indexes past
    // either string.
    if (text.size() != sizeof shape - 1)
        return false;
    for (size_t i = 0; i < text.size(); i++) {
        // isxdigit alone would also pass A to F. Refusing upper case gives each address a single
        // spelling, which the string comparisons in sorting and the duplicate checks rely on.
        bool hex = std::isxdigit(static_cast<unsigned char>(text[i])) && !std::isupper(static_cast<unsigned char>(text[i]));
        if (shape[i] == 'x' ? !hex : text[i] != shape[i])
            return false;
    }
    // A function number is at most 7. Comparing with '7' also turns away a to f, whose character
    // codes lie above the digits', so "0000:05:00.8" and "0000:05:00.a" both fail.
    return text.back() <= '7';
}

// ---- reading ----

namespace {

using sim_topology_detail::reader;

// Characters 5 and 6 of a checked address are the bus: "0000:05:00.0" gives 5 and "0000:1f:00.0"
// gives 31. Expects an address that passed sim_valid_pci.
uint8_t pci_bus(const std::string &pci)
{
    return static_cast<uint8_t>(std::stoul(pci.substr(5, 2), nullptr, 16));
}

// Maps the "type" word through the table. A missing key comes back as an empty word, which the
// error reports as missing rather than as a wrong name.
bool read_ioc_type(reader &r, const json &obj, const std::string &place, uint32_t *type)
{
    static const std::pair<const char *, uint32_t> names[] = {
        {"fc", XEL_IOC_TYPE_FC}, {"fcoe", XEL_IOC_TYPE_FCoE}, {"eth", XEL_IOC_TYPE_LL}};
    std::string word = r.text(obj, "type", place, "", 8);
    for (const auto &[name, value] : names)
        if (word == name) {
            *type = value;
            return true;
        }
    return r.fail(place + ".type", word.empty() ? "missing (fc, fcoe or eth)" : "\"" + word + "\" is not fc, fcoe or eth");
}

// The first byte is the NAA value the caller passes (0x10 for the port WWN, 0x20 for the node WWN
// in read_identity). The last three bytes are the bus, function and port, so functions differing
// in any of these get different WWNs. For "0000:05:00.0", port 0 and NAA 0x10, this gives
// 10:00:00:7a:3c:05:00:00.
wwn_t default_wwn(uint8_t naa, const sim_function &fn)
{
    const uint8_t bytes[8] = {naa, 0x00, 0x00, 0x7a, 0x3c, pci_bus(fn.pci), static_cast<uint8_t>(fn.pci_function()),
                              static_cast<uint8_t>(fn.port)};
    wwn_t wwn;
    std::memcpy(&wwn, bytes, sizeof wwn);
    return wwn;
}

// Same scheme for the MAC: the bus, then 0x10 plus the function number, then the port. For
// "0000:06:00.2" on port 0 this gives 00:7a:3c:06:12:00, the example read_identity prints.
mac_t default_mac(const sim_function &fn)
{
    return mac_t{{0x00, 0x7a, 0x3c, pci_bus(fn.pci), static_cast<uint8_t>(0x10 + fn.pci_function()),
                  static_cast<uint8_t>(fn.port)}};
}

// Must run after pci, type and port are read, because the defaults are computed from them. A
// storage function gets a port and a node WWN, given or defaulted. An FC function stops before the
// MAC, while every other type reads one, defaulting to default_mac.
bool read_identity(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    if (fn->storage()) {
        // 23 is the length of a WWN's text, and 17 below the length of a MAC's.
        std::string pwwn = r.text(obj, "pwwn", place, sim_wwn_text(default_wwn(0x10, *fn)), 23);
        std::string nwwn = r.text(obj, "nwwn", place, sim_wwn_text(default_wwn(0x20, *fn)), 23);
        if (!sim_parse_wwn(pwwn, &fn->pwwn))
            return r.fail(place + ".pwwn", "\"" + pwwn + "\" is not a WWN like 10:00:00:7a:3c:05:00:00");
        if (!sim_parse_wwn(nwwn, &fn->nwwn))
            return r.fail(place + ".nwwn", "\"" + nwwn + "\" is not a WWN like 20:00:00:7a:3c:05:00:00");
    } else if (obj.contains("pwwn") || obj.contains("nwwn")) {
        return r.fail(place, "an Ethernet function has no WWN");
    }
    if (fn->ioc_type == XEL_IOC_TYPE_FC) {
        if (obj.contains("mac"))
            return r.fail(place, "an FC function has no MAC address");
        return true;
    }
    std::string mac = r.text(obj, "mac", place, sim_mac_text(default_mac(*fn)), 17);
    if (!sim_parse_mac(mac, &fn->mac))
        return r.fail(place + ".mac", "\"" + mac + "\" is not a MAC address like 00:7a:3c:06:12:00");
    return true;
}

// The pre-boot configuration's LUNs: "PWWN,LUN" words, LUN in decimal.
bool read_pbc_luns(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // An absent key leaves pbc_luns as it was and passes on the reader's state, so an earlier
    // failure still shows.
    if (!obj.contains("pbc_luns"))
        return r.ok;
    const json &luns = obj.at("pbc_luns");
    std::string where = place + ".pbc_luns";
    if (!fn->storage())
        return r.fail(where, "only a storage function has a pre-boot configuration");
    // At most 8 entries. An entry that is not a string becomes an empty text and fails the word
    // check below.
    if (!luns.is_array() || luns.size() > 8)
        return r.fail(where, "not a list of at most 8 \"PWWN,LUN\" words");
    for (const auto &item : luns) {
        std::string text = item.is_string() ? item.get<std::string>() : "";
        size_t comma = text.find(',');
        wwn_t wwn = 0;
        std::string number = comma == std::string::npos ? "" : text.substr(comma + 1);
        // The tests stop at the first failure, so substr and stoul only see what earlier tests
        // allowed. A comma must exist, and the number must be one to five decimal digits no larger
        // than 0xFFFF. "…,3" gives LUN 3, while "…,65536" and "…,-1" are refused.
        if (comma == std::string::npos || !sim_parse_wwn(text.substr(0, comma), &wwn) || number.empty() ||
            number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(number) > 0xFFFF)
            return r.fail(where, "\"" + text + "\" is not a word like 20:00:00:7a:3c:05:00:01,3");
        // Entries are kept in file order, repeats included.
        fn->pbc_luns.emplace_back(wwn, static_cast<uint16_t>(std::stoul(number)));
    }
    return r.ok;
}

// The pre-boot configuration's virtual ports: "PWWN" or "PWWN,NWWN" words
// (the function's node WWN when none is given), each WWN its own.
bool read_pbc_vports(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    if (!obj.contains("pbc_vports"))
        return r.ok;
    const json &vports = obj.at("pbc_vports");
    std::string where = place + ".pbc_vports";
    // Needs a bound host and an identity already read: the function's own port WWN is excluded and
    // its node WWN is the default below.
    if (!fn->storage() || fn->host < 0)
        return r.fail(where, "only a bound storage function has pre-boot virtual ports");
    if (!vports.is_array() || vports.size() > 16)
        return r.fail(where, "not a list of at most 16 \"PWWN[,NWWN]\" words");
    for (const auto &item : vports) {
        std::string text = item.is_string() ? item.get<std::string>() : "";
        size_t comma = text.find(',');
        wwn_t pwwn = 0;
        // A word with only a port WWN takes the function's node WWN. The writer then spells both
        // out, so the read-back form has a comma.
        wwn_t nwwn = fn->nwwn;
        // Without a comma, substr(0, npos) is the whole text. A port WWN equal to the function's
        // own is refused here, and one repeating an earlier virtual port in the loop below. Node
        // WWNs may repeat.
        bool ok = sim_parse_wwn(text.substr(0, comma), &pwwn) && pwwn != fn->pwwn &&
                  (comma == std::string::npos || sim_parse_wwn(text.substr(comma + 1), &nwwn));
        for (const auto &[p, n] : fn->pbc_vports)
            ok = ok && p != pwwn;
        if (!ok)
            return r.fail(where, "\"" + text + "\" is not a word like 21:00:00:7a:3c:05:10:00 with a WWN of its own");
        fn->pbc_vports.emplace_back(pwwn, nwwn);
    }
    return r.ok;
}

// The D-port and trunk states of an FC function's port.
bool read_port_diag_shape(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // All three words are read and checked against their lists before the type test, so a bad word
    // is reported even for a non-FC function. After that, the mere presence of a key is refused
    // unless the function is FC.
    fn->dport_pending = r.word(obj, "dport_pending", place, {"", "enabling", "disabling"});
    fn->trunk_mismatch = r.word(obj, "trunk_mismatch", place, {"", "group", "speed", "mode"});
    fn->trunk_fctl = r.word(obj, "trunk_fctl", place, {"", "vc", "vc_qos"});
    bool keys = obj.contains("dport_pending") || obj.contains("trunk_mismatch") || obj.contains("trunk_fctl");
    if (keys && fn->ioc_type != XEL_IOC_TYPE_FC)
        return r.fail(place, "only an FC function's port has D-port and trunk member states");
    return r.ok;
}

// An LLDP text the peer sends, which may be empty and fill the 128-byte
// field; absent, the emulated switch's.
void read_lldp_text(reader &r, const json &obj, const char *key, const std::string &place,
                    std::optional<std::string> *text)
{
    // When the key is absent the optional stays empty. function_to_json writes the key only when a
    // value is held, so an absent text and a given empty text both read back as they were.
    if (obj.contains(key))
        *text = r.text(obj, key, place, "", 128);
}

// What the DCB peer of a converged or Ethernet port advertises.
bool read_dcb_peer(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // Every value is read with its default before the type test. An FC function therefore still
    // carries these defaults, such as dcbx_version 2 and lldp_system_cap 0x14, though the writer
    // never writes them for it.
    fn->cee_iscsi_primap = r.number(obj, "cee_iscsi_primap", place, 0, 255);
    fn->dcbx_version = r.number(obj, "dcbx_version", place, 2, 255);
    fn->fcoe_lls = r.number(obj, "fcoe_lls", place, 2, 255);
    fn->lldp_system_cap = r.number(obj, "lldp_system_cap", place, 0x14, 0xffff);
    read_lldp_text(r, obj, "lldp_port_desc", place, &fn->lldp_port_desc);
    read_lldp_text(r, obj, "lldp_sys_name", place, &fn->lldp_sys_name);
    read_lldp_text(r, obj, "lldp_sys_desc", place, &fn->lldp_sys_desc);
    // The first key of this list that an FC function gives is the one the error names.
    for (const char *key : {"cee_iscsi_primap", "dcbx_version", "fcoe_lls", "lldp_system_cap", "lldp_port_desc",
                            "lldp_sys_name", "lldp_sys_desc"})
        if (obj.contains(key) && fn->ioc_type == XEL_IOC_TYPE_FC)
            return r.fail(place + "." + key, "only a converged or Ethernet function's port has DCB");
    return r.ok;
}

// What a function says about its port: its link, SFP, modes and settings.
bool read_port_shape(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // A port is up, with an SFP present, unless the file says otherwise. Loopback, D-port mode and
    // pre-boot disabling are off by default.
    fn->link = r.flag(obj, "link", place, true);
    fn->loopback = r.flag(obj, "loopback", place, false);
    // The default XEL_SFP_MEDIA_SW is the value check_port_keys treats as unset when it compares
    // two functions of one port.
    fn->sfp_media = r.number(obj, "sfp_media", place, XEL_SFP_MEDIA_SW, XEL_SFP_MEDIA_UNSUPPORT);
    fn->sfp_present = r.flag(obj, "sfp_present", place, true);
    fn->dport = r.flag(obj, "dport", place, false);
    fn->preboot_disabled = r.flag(obj, "preboot_disabled", place, false);
    bool fc = fn->ioc_type == XEL_IOC_TYPE_FC;
    if (fn->dport && !fc)
        return r.fail(place + ".dport", "only an FC function has a D-port mode");
    if (fn->preboot_disabled && !fc)
        return r.fail(place + ".preboot_disabled", "only an FC function's port is disabled by its pre-boot configuration");
    // authfail, qos and ratelimit are read for every function, then refused when a non-storage
    // function names them. Their defaults (false, 0, 0) are the neutral values check_port_keys
    // ignores.
    fn->authfail = r.flag(obj, "authfail", place, false);
    fn->qos = r.number(obj, "qos", place, 0, 255);
    fn->ratelimit = r.number(obj, "ratelimit", place, 0, 255);
    if (!fn->storage() && (obj.contains("authfail") || obj.contains("qos") || obj.contains("ratelimit")))
        return r.fail(place, "only a storage function has fabric authentication, QoS and rate limiting");
    fn->phy = r.flag(obj, "phy", place, true);
    fn->phy_status = r.number(obj, "phy_status", place, 0, 255);
    // Status 1 is refused with a hint, because a module that is not there is expressed as "phy":
    // false. The r.ok guard keeps this test from running after a read has already failed.
    if (r.ok && fn->phy_status == 1)
        return r.fail(place + ".phy_status", "1 is a module that is not there: say \"phy\": false");
    fn->cee_reason = r.number(obj, "cee_reason", place, 0, 255);
    // Defaults to 0x08, unlike cee_iscsi_primap in read_dcb_peer, which defaults to 0.
    fn->cee_pfc_primap = r.number(obj, "cee_pfc_primap", place, 0x08, 255);
    fn->lldp_chassis_id = r.text(obj, "lldp_chassis_id", place, "", 127);
    fn->lldp_port_id = r.text(obj, "lldp_port_id", place, "", 127);
    // The DCB peer's keys get their own per-key error inside read_dcb_peer, before the broader PHY
    // and DCB test below.
    if (!read_dcb_peer(r, obj, place, fn))
        return false;
    if (fn->ioc_type == XEL_IOC_TYPE_FC &&
        (obj.contains("phy") || obj.contains("phy_status") || obj.contains("cee_reason") || obj.contains("cee_pfc_primap") || obj.contains("lldp_chassis_id") || obj.contains("lldp_port_id")))
        return r.fail(place, "only a converged or Ethernet function's port has a PHY and DCB");
    // The pre-boot LUNs come last, so a port-shape error is reported before any LUN error.
    return read_pbc_luns(r, obj, place, fn);
}

// The port's SFP module, byte by byte where it differs from the one the
// media gives: {"identifier": 1, "diagnostics": "none", "alarm_flags": "0x8000"}.
bool read_sfp_module(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // When "sfp" is absent, the module stays as the function was created.
    if (!obj.contains("sfp"))
        return r.ok;
    std::string where = place + ".sfp";
    const json &m = obj.at("sfp");
    if (!r.only_keys(m, where, {"identifier", "connector", "transceiver", "encoding", "wavelength", "diagnostics",
                                "alarm_flags", "warning_flags"}))
        return false;
    // A given key yields its value and an absent one -1, the mark that the byte is not overridden.
    // sfp_module_to_json writes only values of 0 or more. Whatever the lambda's name, wavelength
    // and the flag words may reach 0xffff.
    auto byte = [&](const char *key, uint32_t max) {
        return m.contains(key) ? static_cast<int>(r.number(m, key, where, 0, max)) : -1;
    };
    fn->sfp.identifier = byte("identifier", 255);
    fn->sfp.connector = byte("connector", 255);
    fn->sfp.encoding = byte("encoding", 255);
    fn->sfp.wavelength = byte("wavelength", 0xffff);
    fn->sfp.alarm_flags = byte("alarm_flags", 0xffff);
    fn->sfp.warning_flags = byte("warning_flags", 0xffff);
    // The transceiver code is 64 bits wide and cannot carry the -1 mark, so its presence is kept
    // in a separate flag.
    fn->sfp.has_transceiver = m.contains("transceiver");
    fn->sfp.transceiver = r.number64(m, "transceiver", where, 0, UINT64_MAX);
    fn->sfp.diagnostics = r.text(m, "diagnostics", where, "", 8);
    const std::string &d = fn->sfp.diagnostics;
    // The diagnostics word may be empty (not given) or one of the three names.
    if (r.ok && !d.empty() && d != "internal" && d != "external" && d != "none")
        return r.fail(where + ".diagnostics", "\"" + d + "\" is not internal, external or none");
    return r.ok;
}

// One record of a port log: {"mid": 9, "eid": 30, "ints": [1, 2]} or
// {"mid": 1, "eid": 3, "text": "link up"}, with "type" for another kind.
bool read_plog_record(reader &r, const json &obj, const std::string &place, sim_plog_record *rec)
{
    // A record carries either up to 8 integers or a text, never both.
    if (!r.only_keys(obj, place, {"mid", "eid", "type", "ints", "text"}))
        return false;
    rec->mid = r.number(obj, "mid", place, 0, 255);
    rec->eid = r.number(obj, "eid", place, 0, 255);
    rec->text = r.text(obj, "text", place, "", XEL_PLOG_ENTRY);
    if (obj.contains("ints")) {
        const json &ints = obj.at("ints");
        // A list together with a text is refused, as is a list longer than 8 or an "ints" that is
        // not an array.
        bool ok = ints.is_array() && ints.size() <= 8 && !obj.contains("text");
        for (size_t i = 0; ok && i < ints.size(); i++) {
            // is_number_unsigned turns away negative and fractional numbers, and the loop stops at
            // the first bad item. The 0 pushed in its place belongs to a record that read_port_log
            // then drops.
            ok = ints[i].is_number_unsigned() && ints[i].get<uint64_t>() <= UINT32_MAX;
            rec->ints.push_back(ok ? ints[i].get<uint32_t>() : 0);
        }
        if (!ok)
            return r.fail(place + ".ints", "a list of at most 8 numbers below 2^32, and no text beside it");
    }
    // The type follows the contents unless given. {"mid": 9, "eid": 30, "ints": [1, 2]} becomes
    // XEL_PLOG_TYPE_INT, and a record with only text becomes XEL_PLOG_TYPE_STRING. An explicit
    // type up to 255 overrides this.
    uint32_t by_contents = obj.contains("ints") ? XEL_PLOG_TYPE_INT : XEL_PLOG_TYPE_STRING;
    rec->type = r.number(obj, "type", place, by_contents, 255);
    return r.ok;
}

// The firmware's port log: {"signature": "12pl123", "head": 250, "wrapped": true, "records": [...]}.
bool read_port_log(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // An absent port log leaves set false, and function_to_json writes the log only when set is
    // true.
    if (!obj.contains("port_log"))
        return r.ok;
    std::string where = place + ".port_log";
    const json &log = obj.at("port_log");
    if (!fn->storage())
        return r.fail(where, "only a storage function's firmware keeps a port log");
    if (!r.only_keys(log, where, {"signature", "head", "wrapped", "records"}))
        return false;
    // set is raised before the fields are checked. A later failure loses nothing, because
    // sim_topology_from_json hands the topology out only on full success.
    fn->port_log.set = true;
    fn->port_log.signature = r.text(log, "signature", where, "12pl123", 7);
    fn->port_log.head = r.number(log, "head", where, 0, XEL_PLOG_RECS - 1);
    fn->port_log.wrapped = r.flag(log, "wrapped", where, false);
    const json empty = json::array();
    // Records may be left out; they then read as the local empty array, which lives until the
    // function returns.
    const json &records = log.contains("records") ? log.at("records") : empty;
    // A full ring would have its tail back at its head, which reads as empty.
    if (!records.is_array() || records.size() >= XEL_PLOG_RECS)
        return r.fail(where + ".records", "expected a list of at most 255 records");
    // Records are read in order and reading stops at the first one that fails, so the message
    // names the first bad index.
    for (size_t i = 0; i < records.size() && r.ok; i++) {
        sim_plog_record rec;
        if (read_plog_record(r, records[i], where + ".records[" + std::to_string(i) + "]", &rec))
            fn->port_log.records.push_back(rec);
    }
    return r.ok;
}

// A fabric-assigned port WWN: {"faa_pwwn": "...", "faa_source": "blade"}.
bool read_faa(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    // The pair counts as given when either key is present. faa_source alone then fails, because
    // faa_pwwn defaults to an empty text that is no WWN.
    if (!obj.contains("faa_pwwn") && !obj.contains("faa_source"))
        return r.ok;
    if (!fn->storage())
        return r.fail(place, "only a storage function has a fabric-assigned WWN");
    std::string wwn = r.text(obj, "faa_pwwn", place, "", 23);
    // A zero WWN is refused because function_to_json takes faa_pwwn == 0 to mean "none" and would
    // drop the pair.
    if (r.ok && (!sim_parse_wwn(wwn, &fn->faa_pwwn) || fn->faa_pwwn == 0))
        return r.fail(place + ".faa_pwwn", "\"" + wwn + "\" is not a WWN like 20:01:00:7a:3c:05:00:00");
    std::string source = r.text(obj, "faa_source", place, "fabric", 8);
    if (r.ok && source != "fabric" && source != "blade")
        return r.fail(place + ".faa_source", "\"" + source + "\" is not fabric or blade");
    // Anything but fabric or blade has been refused above, so the two names map onto the two enum
    // values.
    fn->faa_source = source == "blade" ? XEL_FAA_BLADE_SYSTEM : XEL_FAA_FABRIC;
    return r.ok;
}

// An interface name, as the driver reports it and sysfs lists it under the
// function's net/ directory. Linux keeps names to 15 characters; longer
// ones are let in to show how the port list cuts them.
bool read_eth_name(reader &r, const json &obj, const std::string &place, int eth_index, sim_function *fn)
{
    // eth_index counts the Ethernet functions read before this one across all adapters. The first
    // therefore gets eth2 and the next eth3, in file order, before each adapter's functions are
    // sorted by address. Duplicate names are caught in check_topology.
    fn->eth_name = r.text(obj, "eth_name", place, "eth" + std::to_string(2 + eth_index), 63);
    // The name becomes a directory entry under net/, so ".", ".." and any slash are refused along
    // with the empty name.
    if (fn->eth_name.empty() || fn->eth_name == "." || fn->eth_name == ".." ||
        fn->eth_name.find('/') != std::string::npos)
        return r.fail(place + ".eth_name", fn->eth_name.empty() ? "empty" : "\"" + fn->eth_name + "\" is not a file name");
    return r.ok;
}

// Whole blocks of 512 bytes, at least the eight a READ (10) of LBA 0 takes.
bool read_jbod_disk_bytes(reader &r, const json &obj, const std::string &place, sim_function *fn)
{
    constexpr uint64_t block = 512;
    constexpr uint64_t most = uint64_t{1} << 60;
    // The key is refused on non-FC functions before any value is read. Those functions keep
    // sim_default_jbod_disk_bytes, which function_to_json leaves out.
    if (obj.contains("jbod_disk_bytes") && fn->ioc_type != XEL_IOC_TYPE_FC)
        return r.fail(place, "only an FC function has the JBOD behind its port");
    fn->jbod_disk_bytes = r.number64(obj, "jbod_disk_bytes", place, sim_default_jbod_disk_bytes, most);
    // The size must be whole 512-byte blocks and at least 8 of them. 4096 passes, 4000 fails as
    // not whole, and 3584 fails as only 7 blocks.
    if (r.ok && (fn->jbod_disk_bytes % block != 0 || fn->jbod_disk_bytes < 8 * block))
        return r.fail(place + ".jbod_disk_bytes", "not a whole number of 512-byte blocks, at least 8");
    return r.ok;
}

// The order of reads matters. pci, type and port come first because the identity defaults are
// computed from them. host comes before the pre-boot virtual ports, which need a bound function,
// and the identity comes before them too, since they compare against the function's own WWNs. Keys
// meant for one kind of function are refused when another kind gives them.
bool read_function(reader &r, const json &obj, const std::string &place, int eth_index, sim_function *fn)
{
    if (!r.only_keys(obj, place, {"pci", "type", "port", "host", "bound", "pwwn", "nwwn", "mac", "eth_name", "enabled", "link",
                                   "dport", "dport_pending", "trunk_mismatch", "trunk_fctl", "preboot_disabled", "loopback", "authfail", "sfp_media", "sfp_present", "sfp", "qos",
                                   "ratelimit", "roles", "log_level", "lunmask_status", "phy", "phy_status", "cee_reason",
                                   "cee_pfc_primap", "lldp_chassis_id", "lldp_port_id", "cee_iscsi_primap", "dcbx_version",
                                   "fcoe_lls", "lldp_system_cap", "lldp_port_desc", "lldp_sys_name", "lldp_sys_desc",
                                   "pcifn_enabled", "sriov_vfs", "io_buckets", "io_profile_start", "pbc_luns", "pbc_vports", "io_rate",
                                   "byte_rate", "jbod_disk_bytes", "port_log", "faa_pwwn", "faa_source", "fabric", "switch",
                                   "switch_port"}))
        return false;
    // pci has no default, so an empty result means the key is missing, which the error says.
    fn->pci = r.text(obj, "pci", place, "", 12);
    if (r.ok && !sim_valid_pci(fn->pci))
        return r.fail(place + ".pci", fn->pci.empty() ? "missing" : "\"" + fn->pci + "\" is not a PCI address like 0000:05:00.0");
    if (!read_ioc_type(r, obj, place, &fn->ioc_type))
        return false;
    // port has no default, so its absence is an error rather than port 0.
    if (!obj.contains("port"))
        return r.fail(place, "missing \"port\"");
    fn->port = r.number(obj, "port", place, 0, 15);
    fn->enabled = r.flag(obj, "enabled", place, true);
    if (!read_port_shape(r, obj, place, fn) || !read_port_diag_shape(r, obj, place, fn) ||
        !read_sfp_module(r, obj, place, fn))
        return false;
    if (obj.contains("roles") && !fn->storage())
        return r.fail(place, "only a storage function has logical ports");
    // roles is a bit set (1, 2 and 4, as sim_sysfs_roles formats them). Non-storage functions keep
    // the default 1.
    fn->roles = r.number(obj, "roles", place, 1, 7);
    fn->pcifn_enabled = r.flag(obj, "pcifn_enabled", place, true);
    fn->sriov_vfs = r.number(obj, "sriov_vfs", place, 0, 255);
    if ((obj.contains("io_buckets") || obj.contains("io_profile_start")) && !fn->storage())
        return r.fail(place, "only a storage function profiles its I/O");
    fn->io_buckets = r.number(obj, "io_buckets", place, 14, 14);
    fn->io_profile_start = r.number(obj, "io_profile_start", place, 0, 0xffffffff);
    fn->log_level = r.number(obj, "log_level", place, XEL_LOG_WARNING, 255);
    if (obj.contains("lunmask_status") && !fn->storage())
        return r.fail(place, "only a storage function masks LUNs");
    fn->lunmask_status = r.number(obj, "lunmask_status", place, 0, 255);
    // A roles value of 0 passes the range but is refused here, since a logical port needs a role.
    if (r.ok && fn->roles == 0)
        return r.fail(place + ".roles", "a logical port has at least one role (1, 2 or 4)");
    if (fn->storage()) {
        bool bound = r.flag(obj, "bound", place, true);
        // An absent host defaults to 0x7fffffff, a value above the 9999 limit that marks the host
        // as open. check_topology later replaces it with the lowest free number from 2. An unbound
        // function holds -1, which sim_driver_functions skips and the writer turns back into
        // "bound": false.
        fn->host = bound ? static_cast<int>(r.number(obj, "host", place, 0x7fffffff, 9999)) : -1;
    } else if (obj.contains("host") || obj.contains("bound")) {
        return r.fail(place, "an Ethernet function has no SCSI host");
    }
    // Only Ethernet functions take an interface name. The others keep an empty one, which
    // check_topology's duplicate test skips.
    if (fn->ioc_type == XEL_IOC_TYPE_LL) {
        if (!read_eth_name(r, obj, place, eth_index, fn))
            return false;
    } else if (obj.contains("eth_name")) {
        return r.fail(place, "only an Ethernet function has an interface name");
    }
    if ((obj.contains("io_rate") || obj.contains("byte_rate")) && !fn->storage())
        return r.fail(place, "only a storage function carries I/O traffic");
    fn->io_rate = r.number(obj, "io_rate", place, 0, UINT32_MAX);
    fn->byte_rate = r.number(obj, "byte_rate", place, 0, UINT32_MAX);
    if (!read_jbod_disk_bytes(r, obj, place, fn))
        return false;
    // The remaining readers are chained so that each runs only if everything before it succeeded,
    // ending with the fabric cabling.
    return r.ok && read_identity(r, obj, place, fn) && read_pbc_vports(r, obj, place, fn) &&
           read_port_log(r, obj, place, fn) && read_faa(r, obj, place, fn) &&
           sim_topology_detail::read_function_cabling(r, obj, place, fn);
}

// What an adapter is when its file leaves the model out: an FC HBA, a
// converged adapter (it has FCoE functions) or a NIC.
struct adapter_defaults {
    // Default model name. It is also the base of the default VPD part number and model
    // description.
    const char *model;
    // The words that end the default model description.
    const char *kind;
    uint32_t card_type;
    uint16_t device_id;
    uint16_t ssid;
    // Speed in Gbps, as printed in the default model description.
    uint32_t max_speed;
    uint32_t cap_bm;
    // Default port mode. Value 1, found only in the HBA table, also decides the cna_capable and
    // trunk_capable defaults.
    uint32_t port_mode;
    const char *chip_rev;
    const char *hw_ver;
    // Third character of the default serial, after "TS".
    char serial_letter;
};

// Any FCoE function makes the adapter converged; otherwise any FC function makes it an HBA. Only
// an adapter with neither gets the NIC defaults, so an adapter mixing FC and Ethernet functions
// gets the HBA table.
const adapter_defaults &defaults_for(const std::vector<sim_function> &functions)
{
    static const adapter_defaults hba = {"XF1602", "FC HBA", 1602, 0x21, 0x0016, 16, XEL_CAP_STORAGE, 1, "C2", "Rev-C", 'F'};
    static const adapter_defaults cna = {"XC1002", "CNA", 1002, 0x22, 0x0010, 10, XEL_CAP_CONVERGED, 2, "B1", "Rev-B", 'C'};
    static const adapter_defaults nic = {"XN1002", "NIC", 1012, 0x22, 0x0011, 10, XEL_CAP_NETWORK, 3, "B1", "Rev-B", 'N'};
    bool fcoe = std::any_of(functions.begin(), functions.end(), [](auto &f) { return f.ioc_type == XEL_IOC_TYPE_FCoE; });
    bool fc = std::any_of(functions.begin(), functions.end(), [](auto &f) { return f.ioc_type == XEL_IOC_TYPE_FC; });
    return fcoe ? cna : fc ? hba : nic;
}

// The VPD's keywords, the FRU area and the PCI link. The keywords and the
// identity must fit the 512-byte VPD image beside the fixed ones.
void read_product_data(reader &r, const json &obj, const std::string &place, sim_adapter *ad)
{
    // The default part number builds on the model, so ad->model must already be read: a model "M"
    // gives "PM-01".
    ad->vpd_part_number = r.text(obj, "vpd_part_number", place, "P" + ad->model + "-01", 16);
    ad->vpd_fru = r.text(obj, "vpd_fru", place, "", 16);
    ad->fru_size = r.number(obj, "fru_size", place, 10000, 0x100000);
    ad->prototype = r.flag(obj, "prototype", place, false);
    ad->serial_unprogrammed = r.flag(obj, "serial_unprogrammed", place, false);
    ad->pcie_gen = r.number(obj, "pcie_gen", place, 2, 255);
    ad->pcie_lanes = r.number(obj, "pcie_lanes", place, 8, 255);
    ad->pcie_lanes_orig = r.number(obj, "pcie_lanes_orig", place, 8, 255);
    // The list is cleared first, so it holds only what this file gives.
    ad->vpd_keywords.clear();
    // Nothing more is read after a failure. This function returns nothing, so the caller sees the
    // outcome through r.ok.
    if (!r.ok || !obj.contains("vpd_keywords"))
        return;
    const json &kws = obj["vpd_keywords"];
    if (!kws.is_object()) {
        r.fail(place + ".vpd_keywords", "expected an object of keyword texts");
        return;
    }
    // Bytes left in the VPD image after the fixed parts, the part number and the serial, so both
    // texts must be set already. For an 11-character serial and a 10-character part number:
    // 512-153-12-10-1-11-4-4-1 = 316. The 16- and 11-character caps keep this positive.
    size_t room = 512 - 153 - 4 * 3 - ad->vpd_part_number.size() - 1 - ad->serial.size() - 4 - 4 - 1;
    for (const auto &[key, value] : kws.items()) {
        // A name is two characters, an upper-case letter then a letter or digit, and neither RV
        // nor V0.
        bool name_ok = key.size() == 2 && std::isupper(static_cast<unsigned char>(key[0])) &&
                       std::isalnum(static_cast<unsigned char>(key[1])) && key != "RV" && key != "V0";
        if (!name_ok || !value.is_string() || value.get<std::string>().size() > 255) {
            r.fail(place + ".vpd_keywords." + key, "a keyword is two upper-case characters (not RV or V0) with a text of at most 255");
            return;
        }
        std::string text = value.get<std::string>();
        // Each keyword costs its text plus 3 bytes, charged in file order, which ordered_json
        // keeps. With 316 bytes free, two texts of 200 fail on the second, since 203 + 203 > 316.
        if (text.size() + 3 > room) {
            r.fail(place + ".vpd_keywords." + key, "the keywords do not fit the 512-byte VPD image");
            return;
        }
        room -= text.size() + 3;
        ad->vpd_keywords.emplace_back(key, text);
    }
}

// A flash status by its number (0 to 5) or its name.
bool flash_status_word(const json &v, uint32_t *status)
{
    // A status is its index in this list, given as the index or as the name: "bad" and 3 both give
    // 3. Anything else, such as 6, "good " or -1, returns false and leaves status untouched.
    static const char *names[] = {"good", "absent", "uninit", "bad", "empty", "ckfail"};
    for (uint32_t i = 0; i < std::size(names); i++)
        if ((v.is_string() && v.get<std::string>() == names[i]) || (v.is_number_unsigned() && v.get<uint32_t>() == i)) {
            *status = i;
            return true;
        }
    return false;
}

// The flash's and its partitions' states, the firmware partitions and the
// VPD's version and fault: {"flash_part_status": {"9": "bad", "2.1": "ckfail"}}.
void read_flash_shape(reader &r, const json &obj, const std::string &place, sim_adapter *ad)
{
    static const char *statuses = "0 to 5, or good, absent, uninit, bad, empty, ckfail";
    // Without the key, flash_status keeps the value the adapter already holds.
    if (obj.contains("flash_status") && !flash_status_word(obj.at("flash_status"), &ad->flash_status))
        r.fail(place + ".flash_status", statuses);
    ad->fw_partitions = r.number(obj, "fw_partitions", place, 1, 4);
    if (r.ok && ad->fw_partitions == 0)
        r.fail(place + ".fw_partitions", "at least one firmware partition");
    ad->vpd_version = r.number(obj, "vpd_version", place, 1, 255);
    ad->vpd_fault = r.text(obj, "vpd_fault", place, "", 8);
    if (r.ok && !ad->vpd_fault.empty() && ad->vpd_fault != "checksum" && ad->vpd_fault != "no_rv" &&
        ad->vpd_fault != "no_v0")
        r.fail(place + ".vpd_fault", "\"" + ad->vpd_fault + "\" is not checksum, no_rv or no_v0");
    if (!r.ok || !obj.contains("flash_part_status"))
        return;
    const json &parts = obj.at("flash_part_status");
    if (!parts.is_object()) {
        r.fail(place + ".flash_part_status", "expected an object of \"TYPE\" or \"TYPE.INSTANCE\" keys");
        return;
    }
    for (const auto &[key, value] : parts.items()) {
        uint32_t status = 0;
        // A key is a partition type with an optional instance: digits and at most one inner dot, 5
        // characters at most. "9" and "2.1" pass, while ".5", "2." and "1.2.3" fail.
        bool key_ok = !key.empty() && key.size() <= 5 && key.find_first_not_of("0123456789.") == std::string::npos &&
                      key.front() != '.' && key.back() != '.' && std::count(key.begin(), key.end(), '.') <= 1;
        if (!key_ok || !flash_status_word(value, &status)) {
            r.fail(place + ".flash_part_status." + key, std::string("a key TYPE or TYPE.INSTANCE, a status ") + statuses);
            return;
        }
        // A bare type stands for instance 0, so "9" is stored as "9.0", and that form is what gets
        // written back.
        ad->flash_part_status.emplace_back(key.find('.') == std::string::npos ? key + ".0" : key, status);
    }
    // A status for a partition the flash does not list would be lost.
    xel_flash_attr_t attr;
    // Keys are compared as text against the listed partitions printed in decimal. A key with a
    // leading zero, such as "09", never matches and is refused.
    sim_fill_flash_attr(*ad, &attr);
    for (const auto &[part, status] : ad->flash_part_status) {
        bool listed = false;
        for (uint32_t i = 0; i < attr.npart && !listed; i++)
            listed = part == std::to_string(attr.part[i].part_type) + "." + std::to_string(attr.part[i].part_instance);
        if (!listed) {
            r.fail(place + ".flash_part_status." + part, "the adapter's flash has no partition " + part);
            return;
        }
    }
}

void read_adapter_fields(reader &r, const json &obj, const std::string &place, size_t index, sim_adapter *ad)
{
    // The defaults depend on the kinds of functions, so the adapter's functions must be read
    // before this runs.
    const adapter_defaults &d = defaults_for(ad->functions);
    char serial[32]; // room for any index the format can print
    // The default serial counts adapters from 1 in file order. The first adapter, an HBA, gets
    // "TSF00000001", and a NIC third in the file gets "TSN00000003".
    std::snprintf(serial, sizeof serial, "TS%c%08zu", d.serial_letter, index + 1);
    // The highest port any function uses sets the default nports and the final range check.
    uint32_t highest_port = 0;
    for (const auto &fn : ad->functions)
        highest_port = std::max(highest_port, fn.port);

    ad->serial = r.text(obj, "serial", place, serial, 11);
    ad->model = r.text(obj, "model", place, d.model, 15);
    ad->card_type = r.number(obj, "card_type", place, d.card_type, 0xffffffff);
    ad->device_id = static_cast<uint16_t>(r.number(obj, "device_id", place, d.device_id, 0xffff));
    ad->ssid = static_cast<uint16_t>(r.number(obj, "ssid", place, d.ssid, 0xffff));
    ad->ssvid = static_cast<uint16_t>(r.number(obj, "ssvid", place, XEL_PCI_VENDOR_ID, 0xffff));
    ad->max_speed = r.number(obj, "max_speed", place, d.max_speed, 255);
    // The default description joins the model, the maximum speed in Gbps and the adapter kind, so
    // both values are read first.
    ad->model_descr = r.text(obj, "model_descr", place,
                             "Tessary " + ad->model + " " + std::to_string(ad->max_speed) + "Gbps " + d.kind, 127);
    ad->chip_rev = r.text(obj, "chip_rev", place, d.chip_rev, 7);
    ad->hw_ver = r.text(obj, "hw_ver", place, d.hw_ver, 63);
    ad->fw_ver = r.text(obj, "fw_ver", place, "4.2.0.7", 63);
    ad->optrom_ver = r.text(obj, "optrom_ver", place, "4.2.0.7", 63);
    ad->driver_ver = r.text(obj, "driver_ver", place, "4.2.0.7", 63);
    // Defaults to one more than the highest port: ports 0 and 1 give 2.
    ad->nports = r.number(obj, "nports", place, highest_port + 1, 16);
    // These defaults follow the chosen table, not the file's port_mode. Only the HBA table makes
    // an adapter not converged-capable, and it makes the adapter trunk capable when it has exactly
    // two ports.
    ad->cna_capable = r.flag(obj, "cna_capable", place, d.port_mode != 1);
    ad->is_mezz = r.flag(obj, "is_mezz", place, false);
    ad->trunk_capable = r.flag(obj, "trunk_capable", place, d.port_mode == 1 && ad->nports == 2);
    ad->trunked = r.flag(obj, "trunked", place, false);
    // trunked needs trunk_capable, whether that flag was given or defaulted.
    if (r.ok && ad->trunked && !ad->trunk_capable)
        r.fail(place + ".trunked", "the adapter is not trunk capable");
    ad->cap_bm = r.number(obj, "cap_bm", place, d.cap_bm, 0xffffffff);
    ad->port_mode = r.number(obj, "port_mode", place, d.port_mode, 3);
    ad->vpd_vendor = r.number(obj, "vpd_vendor", place, 0x08, 255);
    ad->name = r.text(obj, "name", place, "", 63);
    // Product data comes after model and serial, which its defaults and size budget use, and the
    // flash shape comes after that.
    read_product_data(r, obj, place, ad);
    read_flash_shape(r, obj, place, ad);
    // The temperatures default to what the adapter already holds, so a new sim_adapter's own
    // values stand when the file is silent.
    ad->temp_junction = static_cast<uint16_t>(r.number(obj, "temp_junction", place, ad->temp_junction, 0x3ff));
    ad->temp_board = static_cast<uint16_t>(r.number(obj, "temp_board", place, ad->temp_board, 0xffff));
    ad->temp_sensors = r.text(obj, "temp_sensors", place, "both", 8);
    if (r.ok && ad->temp_sensors != "both" && ad->temp_sensors != "junction" && ad->temp_sensors != "board" &&
        ad->temp_sensors != "none")
        r.fail(place + ".temp_sensors", "\"" + ad->temp_sensors + "\" is not both, junction, board or none");
    // Checked last so it sees the final nports. With functions on ports 0 and 2, "nports": 2 fails
    // as "2 is not more than port 2".
    if (r.ok && highest_port >= ad->nports)
        r.fail(place + ".nports", std::to_string(ad->nports) + " is not more than port " + std::to_string(highest_port));
}

// eth_count runs across all adapters for the default interface names. It grows by one for each
// Ethernet function read.
bool read_adapter(reader &r, const json &obj, const std::string &place, size_t index, int *eth_count, sim_adapter *ad)
{
    if (!r.only_keys(obj, place,
                     {"serial", "model", "model_descr", "card_type", "device_id", "ssid", "ssvid", "chip_rev", "hw_ver",
                      "fw_ver", "optrom_ver", "driver_ver", "nports", "max_speed", "cna_capable", "is_mezz",
                      "trunk_capable", "trunked", "cap_bm", "port_mode", "vpd_vendor", "name", "temp_junction", "temp_board", "temp_sensors", "functions",
                      "vpd_part_number", "vpd_fru", "vpd_keywords", "fru_size", "prototype", "serial_unprogrammed",
                      "pcie_gen", "pcie_lanes", "pcie_lanes_orig", "flash_status", "flash_part_status",
                      "fw_partitions", "vpd_version", "vpd_fault"}))
        return false;
    // At least one function is required; check_topology takes the adapter's bus from the first.
    if (!obj.contains("functions") || !obj["functions"].is_array() || obj["functions"].empty())
        return r.fail(place + ".functions", "expected a non-empty list of PCI functions");
    for (size_t i = 0; i < obj["functions"].size(); i++) {
        sim_function fn;
        const json &item = obj["functions"][i];
        // Each function is read into a fresh sim_function, so nothing carries over from the
        // previous one.
        if (!read_function(r, item, place + ".functions[" + std::to_string(i) + "]", *eth_count, &fn))
            return false;
        *eth_count += fn.ioc_type == XEL_IOC_TYPE_LL;
        ad->functions.push_back(fn);
    }
    // Sorting the fixed-width address strings puts the functions in address order, which
    // check_port_keys' messages and the written form follow.
    std::sort(ad->functions.begin(), ad->functions.end(), [](auto &a, auto &b) { return a.pci < b.pci; });
    // The adapter-wide fields come after the functions because their defaults are computed from
    // them.
    read_adapter_fields(r, obj, place, index, ad);
    return r.ok;
}

// Checks what spans adapters: unique addresses, hosts and names, one PCI
// bus per adapter (the library groups functions into adapters by bus), and
// every function's driver loaded. Hosts left open are numbered from 2.
// The keys two functions of one port both give must agree: the port has
// one SFP, one D-port state, one QoS and rate limit setting.
bool check_port_keys(reader &r, const std::string &place, const sim_adapter &ad)
{
    // Compares every pair of functions on one port once, j before i. A key counts as given only
    // when it differs from its neutral value (XEL_SFP_MEDIA_SW, an empty word, 0), so a clash
    // needs two different given values. qos 3 and 0 pass; qos 3 and 4 fail, naming the later
    // function by address.
    for (size_t i = 0; i < ad.functions.size(); i++)
        for (size_t j = 0; j < i; j++) {
            const sim_function &a = ad.functions[j];
            const sim_function &b = ad.functions[i];
            if (a.port != b.port)
                continue;
            const std::pair<const char *, bool> clashes[] = {
                {"sfp_media", a.sfp_media != XEL_SFP_MEDIA_SW && b.sfp_media != XEL_SFP_MEDIA_SW && a.sfp_media != b.sfp_media},
                {"dport_pending", !a.dport_pending.empty() && !b.dport_pending.empty() && a.dport_pending != b.dport_pending},
                {"qos", a.qos != 0 && b.qos != 0 && a.qos != b.qos},
                {"ratelimit", a.ratelimit != 0 && b.ratelimit != 0 && a.ratelimit != b.ratelimit}};
            for (const auto &[key, clash] : clashes)
                if (clash)
                    return r.fail(place, b.pci + " gives its port another " + key + " than " + a.pci + " of the same port");
        }
    return true;
}

// Runs after every adapter is read, so all explicit host numbers are known before open ones are
// assigned.
bool check_topology(reader &r, sim_topology *topo)
{
    std::set<std::string> pcis, buses, eth_names;
    std::set<int> hosts;
    for (size_t a = 0; a < topo->adapters.size(); a++) {
        std::string place = "adapters[" + std::to_string(a) + "]";
        if (!check_port_keys(r, place, topo->adapters[a]))
            return false;
        // The first seven characters, domain and bus such as "0000:05", identify the adapter.
        // front() has an element because read_adapter requires at least one function.
        std::string bus = topo->adapters[a].functions.front().pci.substr(0, 7);
        if (!buses.insert(bus).second)
            return r.fail(place, "bus " + bus + " already belongs to another adapter");
        for (const auto &fn : topo->adapters[a].functions) {
            if (fn.pci.substr(0, 7) != bus)
                return r.fail(place, fn.pci + " is not on the adapter's bus " + bus);
            if (!pcis.insert(fn.pci).second)
                return r.fail(place, "PCI function " + fn.pci + " appears twice");
            // A storage function needs xel loaded; any other needs kwo.
            if (!(fn.storage() ? topo->xel_loaded : topo->kwo_loaded))
                return r.fail(place, fn.pci + " needs driver " + fn.driver() + ", which is not loaded");
            // Empty names, held by non-Ethernet functions, are not counted.
            if (!fn.eth_name.empty() && !eth_names.insert(fn.eth_name).second)
                return r.fail(place, "interface name " + fn.eth_name + " appears twice");
            // Hosts -1 (unbound) and 0x7fffffff (open) are left out of the duplicate test.
            if (fn.host >= 0 && fn.host != 0x7fffffff && !hosts.insert(fn.host).second)
                return r.fail(place, "SCSI host " + std::to_string(fn.host) + " appears twice");
        }
    }
    // Open hosts are numbered in adapter order, then address order, each taking the lowest unused
    // number from 2. With hosts 2 and 4 given, three open hosts become 3, 5 and 6.
    int next_host = 2;
    for (auto &ad : topo->adapters)
        for (auto &fn : ad.functions)
            if (fn.host == 0x7fffffff) {
                while (hosts.count(next_host))
                    next_host++;
                fn.host = next_host;
                hosts.insert(next_host);
            }
    return true;
}

// Without the key, the topology keeps its initial loaded flags.
bool read_drivers(reader &r, const json &doc, sim_topology *topo)
{
    if (!doc.contains("drivers"))
        return true;
    if (!doc["drivers"].is_array())
        return r.fail("drivers", "expected a list of driver names");
    topo->xel_loaded = topo->kwo_loaded = false;
    for (const auto &name : doc["drivers"]) {
        // A name that is not a string never equals either word and is reported by its JSON text.
        // Repeated names are accepted.
        if (name == "xel")
            topo->xel_loaded = true;
        else if (name == "kwo")
            topo->kwo_loaded = true;
        else
            return r.fail("drivers", name.dump() + " is not xel or kwo");
    }
    return true;
}

} // namespace

// Gives the same default MAC that read_identity uses when a non-FC function names none.
mac_t sim_default_mac(const sim_function &fn)
{
    return default_mac(fn);
}

bool sim_topology_from_json(const json &doc, sim_topology *topology, std::string *error)
{
    // Everything is read into the local topo and moved out only after every check has passed, so
    // *topology is untouched on failure.
    reader r{error};
    sim_topology topo;
    if (!r.only_keys(doc, "topology", {"drivers", "traffic", "counter_base", "driver_version", "flash_latency_ms", "adapters",
                                          "fabrics", "targets"}) ||
        !read_drivers(r, doc, &topo))
        return false;
    topo.traffic = r.flag(doc, "traffic", "topology", false);
    // counter_base may reach 2^62; driver_version defaults to XEL_DRV_VERSION.
    topo.counter_base = r.number64(doc, "counter_base", "topology", 0, uint64_t{1} << 62);
    topo.driver_version = r.number(doc, "driver_version", "topology", XEL_DRV_VERSION, 0xffffffff);
    topo.flash_latency_ms = r.number(doc, "flash_latency_ms", "topology", 0, 10000);
    if (doc.contains("adapters") && !doc["adapters"].is_array())
        return r.fail("adapters", "expected a list of adapters");
    // The library shows at most this many; a host past it would only fill
    // the disk.
    constexpr size_t max_adapters = 128;
    // The count is checked before any adapter is read.
    if (doc.contains("adapters") && doc["adapters"].size() > max_adapters)
        return r.fail("adapters", "more than " + std::to_string(max_adapters) + " adapters");
    int eth_count = 0;
    // r.ok is tested each round, so reading stops at the first adapter that fails. Without an
    // "adapters" key the topology has no adapters.
    for (size_t i = 0; r.ok && doc.contains("adapters") && i < doc["adapters"].size(); i++) {
        sim_adapter ad;
        if (read_adapter(r, doc["adapters"][i], "adapters[" + std::to_string(i) + "]", i, &eth_count, &ad))
            topo.adapters.push_back(std::move(ad));
    }
    // The cross-adapter checks and host numbering run before the fabric objects are read.
    if (!r.ok || !check_topology(r, &topo) || !sim_topology_detail::read_fabric_objects(r, doc, &topo))
        return false;
    *topology = std::move(topo);
    return true;
}

bool sim_parse_topology(const std::string &json_text, sim_topology *topology, std::string *error)
{
    // With exceptions turned off, a syntax error yields a discarded value instead of throwing.
    json doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded()) {
        *error = "not valid JSON";
        return false;
    }
    return sim_topology_from_json(doc, topology, error);
}

bool sim_load_topology_file(const std::string &path, sim_topology *topology, std::string *error)
{
    // Reading one byte past the limit tells a file of exactly 1 MiB (1048576 bytes), which is
    // accepted, from a larger one, which is not.
    constexpr std::streamsize max_size = 1 << 20;
    std::ifstream in(path, std::ios::binary);
    // errno is read right after the failed open, for the message.
    if (!in) {
        *error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    std::string text(max_size + 1, '\0');
    in.read(text.data(), max_size + 1);
    if (in.gcount() > max_size) {
        *error = path + ": larger than 1 MiB";
        return false;
    }
    // Only gcount decides how much was read, so the stream's end-of-file state after a short read
    // plays no part.
    text.resize(static_cast<size_t>(in.gcount()));
    if (sim_parse_topology(text, topology, error))
        return true;
    *error = path + ": " + *error;
    return false;
}

// ---- writing ----

namespace {

// Writes four lower-case hex digits after "0x": 0x21 gives "0x0021". The buffer holds the six
// characters and the terminator.
std::string hex16(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

// Writes only what was given: bytes of -1 are skipped, the transceiver only when its flag is set,
// and diagnostics only when not empty. Reading the result back restores the same module.
json sfp_module_to_json(const sim_sfp_module &m)
{
    json obj = json::object();
    for (const auto &[key, value] : {std::pair<const char *, int>{"identifier", m.identifier}, {"connector", m.connector},
                                     {"encoding", m.encoding}, {"wavelength", m.wavelength},
                                     {"alarm_flags", m.alarm_flags}, {"warning_flags", m.warning_flags}})
        if (value >= 0)
            obj[key] = value;
    if (m.has_transceiver) {
        char text[24];
        // Written as 0x and 16 hex digits, 18 characters within the 24-byte buffer.
        std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(m.transceiver));
        obj["transceiver"] = text;
    }
    if (!m.diagnostics.empty())
        obj["diagnostics"] = m.diagnostics;
    return obj;
}

// Each record gets its type spelled out, then its ints when it has any and its text otherwise.
// read_plog_record accepts only one of the two, so the output reads back; a record with neither is
// written with an empty text.
json port_log_to_json(const sim_port_log &log)
{
    json records = json::array();
    for (const auto &rec : log.records) {
        json item = {{"mid", rec.mid}, {"eid", rec.eid}, {"type", rec.type}};
        if (!rec.ints.empty())
            item["ints"] = rec.ints;
        else
            item["text"] = rec.text;
        records.push_back(item);
    }
    return {{"signature", log.signature}, {"head", log.head}, {"wrapped", log.wrapped}, {"records", records}};
}

// Each group of fields is written only for the kinds of function read_function accepts it on, so
// the output passes read_function again. D-port and trunk keys go to FC functions, PHY and DCB
// keys to the others, and the storage-only keys to storage functions.
json function_to_json(const sim_function &fn)
{
    // Indexed by the type's value itself; index 0 has no name.
    static const char *type_names[] = {"", "fc", "fcoe", "eth"};
    // A type without a name is written as its number, which reads back as an error.
    std::string type = fn.ioc_type >= XEL_IOC_TYPE_FC && fn.ioc_type <= XEL_IOC_TYPE_LL ? type_names[fn.ioc_type]
                                                                                      : std::to_string(fn.ioc_type);
    json obj = {{"pci", fn.pci}, {"type", type}, {"port", fn.port}};
    if (fn.storage()) {
        // A bound function is written with its number; after check_topology that is no longer the
        // open mark. An unbound one is written as "bound": false.
        if (fn.host >= 0)
            obj["host"] = fn.host;
        else
            obj["bound"] = false;
        obj["pwwn"] = sim_wwn_text(fn.pwwn);
        obj["nwwn"] = sim_wwn_text(fn.nwwn);
    }
    if (fn.ioc_type != XEL_IOC_TYPE_FC)
        obj["mac"] = sim_mac_text(fn.mac);
    if (!fn.eth_name.empty())
        obj["eth_name"] = fn.eth_name;
    obj["enabled"] = fn.enabled;
    obj["pcifn_enabled"] = fn.pcifn_enabled;
    obj["sriov_vfs"] = fn.sriov_vfs;
    obj["log_level"] = fn.log_level;
    obj["link"] = fn.link;
    obj["loopback"] = fn.loopback;
    obj["sfp_media"] = fn.sfp_media;
    obj["sfp_present"] = fn.sfp_present;
    if (fn.sfp.set())
        obj["sfp"] = sfp_module_to_json(fn.sfp);
    if (fn.ioc_type == XEL_IOC_TYPE_FC) {
        obj["dport"] = fn.dport;
        obj["dport_pending"] = fn.dport_pending;
        obj["trunk_mismatch"] = fn.trunk_mismatch;
        obj["trunk_fctl"] = fn.trunk_fctl;
        obj["preboot_disabled"] = fn.preboot_disabled;
    }
    if (fn.ioc_type != XEL_IOC_TYPE_FC) {
        obj["phy"] = fn.phy;
        obj["phy_status"] = fn.phy_status;
        obj["cee_reason"] = fn.cee_reason;
        obj["cee_pfc_primap"] = fn.cee_pfc_primap;
        obj["lldp_chassis_id"] = fn.lldp_chassis_id;
        obj["lldp_port_id"] = fn.lldp_port_id;
        obj["cee_iscsi_primap"] = fn.cee_iscsi_primap;
        obj["dcbx_version"] = fn.dcbx_version;
        obj["fcoe_lls"] = fn.fcoe_lls;
        obj["lldp_system_cap"] = fn.lldp_system_cap;
        // The LLDP texts are written only when held, which keeps an absent text apart from an
        // empty one.
        for (const auto &[key, text] : {std::pair{"lldp_port_desc", &fn.lldp_port_desc},
                                        std::pair{"lldp_sys_name", &fn.lldp_sys_name},
                                        std::pair{"lldp_sys_desc", &fn.lldp_sys_desc}})
            if (text->has_value())
                obj[key] = **text;
    }
    if (fn.storage()) {
        obj["authfail"] = fn.authfail;
        obj["qos"] = fn.qos;
        obj["ratelimit"] = fn.ratelimit;
        obj["roles"] = fn.roles;
        obj["lunmask_status"] = fn.lunmask_status;
        obj["io_buckets"] = fn.io_buckets;
        obj["io_profile_start"] = fn.io_profile_start;
        if (!fn.pbc_luns.empty()) {
            json luns = json::array();
            for (const auto &[wwn, lun] : fn.pbc_luns)
                luns.push_back(sim_wwn_text(wwn) + "," + std::to_string(lun));
            obj["pbc_luns"] = luns;
        }
        // The two rates are written as a pair whenever either is non-zero.
        if (fn.io_rate != 0 || fn.byte_rate != 0) {
            obj["io_rate"] = fn.io_rate;
            obj["byte_rate"] = fn.byte_rate;
        }
        if (fn.port_log.set)
            obj["port_log"] = port_log_to_json(fn.port_log);
        if (fn.faa_pwwn != 0) {
            obj["faa_pwwn"] = sim_wwn_text(fn.faa_pwwn);
            obj["faa_source"] = fn.faa_source == XEL_FAA_BLADE_SYSTEM ? "blade" : "fabric";
        }
        // Only a size other than the default is written. Non-FC functions never hold another,
        // since the reader refuses the key on them.
        if (fn.jbod_disk_bytes != sim_default_jbod_disk_bytes)
            obj["jbod_disk_bytes"] = fn.jbod_disk_bytes;
        // Virtual ports are written with both WWNs, so a node WWN that was defaulted from the
        // function's is spelled out.
        if (!fn.pbc_vports.empty()) {
            json vports = json::array();
            for (const auto &[pwwn, nwwn] : fn.pbc_vports)
                vports.push_back(sim_wwn_text(pwwn) + "," + sim_wwn_text(nwwn));
            obj["pbc_vports"] = vports;
        }
        sim_topology_detail::write_function_cabling(fn, &obj);
    }
    return obj;
}

// device_id, ssid and ssvid are written as hex texts through hex16; the other fields are written
// as the numbers, flags and texts they hold.
json adapter_to_json(const sim_adapter &ad)
{
    json obj = {{"serial", ad.serial},         {"model", ad.model},
                {"model_descr", ad.model_descr}, {"card_type", ad.card_type},
                {"device_id", hex16(ad.device_id)}, {"ssid", hex16(ad.ssid)},
                {"ssvid", hex16(ad.ssvid)},     {"chip_rev", ad.chip_rev},
                {"hw_ver", ad.hw_ver},          {"fw_ver", ad.fw_ver},
                {"optrom_ver", ad.optrom_ver},  {"driver_ver", ad.driver_ver},
                {"nports", ad.nports},          {"max_speed", ad.max_speed},
                {"cna_capable", ad.cna_capable}, {"is_mezz", ad.is_mezz},
                {"trunk_capable", ad.trunk_capable}, {"trunked", ad.trunked},
                {"cap_bm", ad.cap_bm},
                {"port_mode", ad.port_mode},    {"vpd_vendor", ad.vpd_vendor},
                {"name", ad.name},
                {"temp_junction", ad.temp_junction}, {"temp_board", ad.temp_board},
                {"temp_sensors", ad.temp_sensors},
                {"vpd_part_number", ad.vpd_part_number}, {"vpd_fru", ad.vpd_fru},
                {"fru_size", ad.fru_size},      {"prototype", ad.prototype},
                {"serial_unprogrammed", ad.serial_unprogrammed}, {"pcie_gen", ad.pcie_gen},
                {"pcie_lanes", ad.pcie_lanes},  {"pcie_lanes_orig", ad.pcie_lanes_orig}};
    // vpd_keywords and flash_part_status are written even when empty, and in their stored order.
    obj["vpd_keywords"] = json::object();
    for (const auto &[key, value] : ad.vpd_keywords)
        obj["vpd_keywords"][key] = value;
    // Written as its number, one of the two forms flash_status_word accepts.
    obj["flash_status"] = ad.flash_status;
    obj["flash_part_status"] = json::object();
    for (const auto &[part, status] : ad.flash_part_status)
        obj["flash_part_status"][part] = status;
    obj["fw_partitions"] = ad.fw_partitions;
    obj["vpd_version"] = ad.vpd_version;
    obj["vpd_fault"] = ad.vpd_fault;
    obj["functions"] = json::array();
    for (const auto &fn : ad.functions)
        obj["functions"].push_back(function_to_json(fn));
    return obj;
}

} // namespace

// Writes every field, defaults included. Top-level keys come first, then the adapters and then the
// fabric objects, and ordered_json keeps that order in the text.
json sim_topology_to_json(const sim_topology &topology)
{
    json drivers = json::array();
    // The list names exactly the loaded drivers. read_drivers clears both flags when the key is
    // present, so an empty list reads back as none loaded.
    if (topology.xel_loaded)
        drivers.push_back("xel");
    if (topology.kwo_loaded)
        drivers.push_back("kwo");
    json doc = {{"drivers", drivers},
                {"traffic", topology.traffic},
                {"counter_base", topology.counter_base},
                {"driver_version", topology.driver_version},
                {"flash_latency_ms", topology.flash_latency_ms}};
    doc["adapters"] = json::array();
    for (const auto &ad : topology.adapters)
        doc["adapters"].push_back(adapter_to_json(ad));
    sim_topology_detail::write_fabric_objects(topology, &doc);
    return doc;
}

bool sim_check_topology(const sim_topology &topology, std::string *error)
{
    // The written form spells out every field, so reading it back runs every
    // check a file goes through on exactly this topology.
    sim_topology again;
    // The read-back copy is discarded; the caller gets only the verdict and the error text.
    return sim_topology_from_json(sim_topology_to_json(topology), &again, error);
}
