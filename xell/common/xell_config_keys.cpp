// The key table, and how a setting's value is read from its line into its
// record member and written back from it.

#include "xell_config_internal.h"

#include <algorithm>
#include <cstdio>

namespace {

using K = xell_cfg_kind;
using ad = xell_ad_config_t;
using ioc = xell_ioc_config_t;
// Short names for the scope bits that the table below ORs into each row's scope column.
constexpr unsigned G = XELL_CFG_SCOPE_G;
constexpr unsigned F = XELL_CFG_SCOPE_F;
constexpr unsigned E = XELL_CFG_SCOPE_E;

} // namespace

// Row i must describe setting i; rows_in_place checks this when the build runs. Rows up to
// XELL_CFG_AD_TRUNK fill adapter records and the later ones fill IOC records. The key "port-name"
// appears twice, and only scope tells the two rows apart: F for the FC name and E for the Ethernet
// name. A row made without a member has kind none and fills nothing.
constexpr std::array<xell_cfg_setting_desc, XELL_CFG_NUM_SETTINGS> xell_cfg_settings = {{
    xell_cfg_row<K::text, &ad::id>(XELL_CFG_AD_ID, "", 0), // the serial number of an adapter line
    xell_cfg_row<K::text, &ad::name>(XELL_CFG_AD_NAME, "name", 0),
    xell_cfg_row(XELL_CFG_AD_POWER, "power", G),
    xell_cfg_row<K::boolean, &ad::ad_trunk>(XELL_CFG_AD_TRUNK, "trunk", 0),
    xell_cfg_row<K::text, &ioc::pwwn>(XELL_CFG_PWWN, "port-wwn", F),
    xell_cfg_row<K::text, &ioc::mac>(XELL_CFG_MAC, "port-mac", E),
    xell_cfg_row<K::text, &ioc::name>(XELL_CFG_NAME, "port-name", F),
    xell_cfg_row<K::text, &ioc::ethname>(XELL_CFG_ETHNAME, "port-name", E),
    xell_cfg_row<K::decimal, &ioc::mtu>(XELL_CFG_MTU, "port-mtu", E),
    xell_cfg_row<K::decimal, &ioc::speed>(XELL_CFG_SPEED, "port-speed", G | F),
    xell_cfg_row<K::topology, &ioc::topology>(XELL_CFG_TOPOLOGY, "port-topology", G | F),
    xell_cfg_row<K::hex8, &ioc::alpa>(XELL_CFG_ALPA, "port-hardalpa", F),
    xell_cfg_row<K::dec16, &ioc::maxfrsz>(XELL_CFG_MAXFRSZ, "port-maxfrsize", G | F),
    xell_cfg_row<K::list32, &ioc::trunking>(XELL_CFG_TRUNK, "port-trunk", G | F),
    xell_cfg_row<K::boolean, &ioc::enable>(XELL_CFG_ENABLE, "port-enable", G | F),
    xell_cfg_row<K::boolean, &ioc::ipfc_enable>(XELL_CFG_IPFC_ENABLE, "ipfc-enable", G | F),
    xell_cfg_row<K::log, &ioc::log>(XELL_CFG_LOG, "log-level", G | F),
    xell_cfg_row<K::boolean_open, &ioc::vf_enable>(XELL_CFG_VF_ENABLE, "vf-enable", G | F),
    xell_cfg_row<K::dec16, &ioc::vf_default_id>(XELL_CFG_VF_DEFAULT, "vf-default", G | F),
    xell_cfg_row<K::list16, &ioc::vf_list>(XELL_CFG_VF_LIST, "vf-list", G | F),
    xell_cfg_row(XELL_CFG_VPORT, "vport", 0), // matched as a substring; xell_config_set_vportdata
    xell_cfg_row<K::onoff, &ioc::authpolicy>(XELL_CFG_AUTH_POLICY, "auth-policy", G | F),
    xell_cfg_row<K::algo, &ioc::authalgo>(XELL_CFG_AUTH_ALGO, "auth-algo", G | F),
    xell_cfg_row<K::decimal, &ioc::authgroup>(XELL_CFG_AUTH_GROUP, "auth-group", G | F),
    xell_cfg_row<K::ssource, &ioc::authssource>(XELL_CFG_AUTH_SSOURCE, "auth-secretsource", G | F),
    xell_cfg_row<K::secret, &ioc::authsstring>(XELL_CFG_AUTH_SSTRING, "auth-encrypt", G | F),
    xell_cfg_row(XELL_CFG_UNUSED, "", 0),
    xell_cfg_row<K::dec16, &ioc::pathtov>(XELL_CFG_PATHTOV, "pathtov", G | F),
    xell_cfg_row<K::dec16, &ioc::qdepth>(XELL_CFG_QDEPTH, "qdepth", G | F),
    xell_cfg_row<K::boolean, &ioc::qos>(XELL_CFG_QOS, "qos", G | F),
    xell_cfg_row<K::boolean, &ioc::ratelim>(XELL_CFG_RATELIM, "ratelim", G | F),
    xell_cfg_row<K::decimal, &ioc::defspeed>(XELL_CFG_DEFSPEED, "ratelim-defspeed", G | F),
    xell_cfg_row<K::onoff, &ioc::coalesce>(XELL_CFG_COALESCE, "coalesce", G | F),
    xell_cfg_row<K::dec16, &ioc::delay>(XELL_CFG_DELAY, "delay", G | F),
    xell_cfg_row<K::dec16, &ioc::latency>(XELL_CFG_LATENCY, "latency", G | F),
    xell_cfg_row<K::boolean, &ioc::binding>(XELL_CFG_BINDING, "persistent-binding", G | F),
}};

namespace {

// Each row stands at its setting's number, and a setting that has a value
// has a member in the record its number belongs to (adapter settings first).
constexpr bool rows_in_place()
{
    // Each row is checked for two things: its setting field equals its index, and its record
    // matches the half of the table it stands in.
    for (size_t i = 0; i < xell_cfg_settings.size(); i++) {
        const xell_cfg_setting_desc &d = xell_cfg_settings[i];
        // For example, the XELL_CFG_AD_NAME row must say adapter and the XELL_CFG_MTU row must say
        // ioc. The XELL_CFG_AD_POWER row has kind none, so it must say none even though it sits in
        // the adapter half.
        xell_cfg_record record = i <= XELL_CFG_AD_TRUNK ? xell_cfg_record::adapter : xell_cfg_record::ioc;
        if (d.setting != static_cast<int>(i) || d.record != (d.kind == K::none ? xell_cfg_record::none : record))
            return false;
    }
    return true;
}
// The build fails if a row is inserted out of order or is bound to a member of the wrong record.
static_assert(rows_in_place());
// The secret field's capacity (array extent minus one) must equal the limit that
// xell_config_auth_secretstring checks. A list that passes that check is then never cut when it is
// copied.
static_assert(xell_cfg_settings[XELL_CFG_AUTH_SSTRING].capacity == XELL_CFG_SECRET_TEXT_MAX);

// The record's type picks the overload, so store and append_value take the adapter or the IOC
// member set without a runtime branch.
const xell_cfg_member<ad> &member_in(const xell_cfg_setting_desc &d, const ad &)
{
    return d.ad;
}
const xell_cfg_member<ioc> &member_in(const xell_cfg_setting_desc &d, const ioc &)
{
    return d.ioc;
}

// The words a named value is read from, with their numbers, and the word
// written for each number (a number outside them is written as the word
// of 0).
struct named_value {
    std::string_view word;
    int value;
};
// read maps words to numbers for parsing, and written is indexed by number for output, so the two
// tables need not be inverses.
struct value_words {
    std::span<const named_value> read;
    std::span<const char *const> written;
};

// With topology, "p2p" reads as 5, and 5 writes back "p2p". "loop" reads as 2 and writes back
// "loop". Index 1 also writes "p2p", and index 3 writes "auto".
constexpr named_value topology_read[] = {{"none", 0}, {"p2p", 5}, {"loop", 2}, {"auto", 4}};
constexpr const char *topology_written[] = {"none", "p2p", "loop", "auto", "auto", "p2p"};
// No word reads as 0 or 5. Even so, 0 writes "None" and 5 writes "Info".
constexpr named_value log_read[] = {{"Critical", 1}, {"Error", 2}, {"Warning", 3}, {"Info", 4}};
constexpr const char *log_written[] = {"None", "Critical", "Error", "Warning", "Info", "Info"};
constexpr named_value algo_read[] = {{"md5", 1}, {"sha1", 2}, {"ms", 3}, {"sm", 4}};
// No word reads as 0 here or in ssource_read, yet value 0 is written as a single space between the
// quotes.
constexpr const char *algo_written[] = {" ", "md5", "sha1", "ms", "sm"};
constexpr named_value ssource_read[] = {{"LOCAL", 1}, {"RADIUS", 2}, {"TACACS", 3}};
constexpr const char *ssource_written[] = {" ", "LOCAL", "RADIUS", "TACACS"};
constexpr named_value boolean_read[] = {{"FALSE", 0}, {"TRUE", 1}};
constexpr const char *boolean_written[] = {"FALSE", "TRUE"};
constexpr named_value onoff_read[] = {{"off", 0}, {"on", 1}};
constexpr const char *onoff_written[] = {"off", "on"};

// Kinds without named values get empty spans, and find_word then finds nothing. append_value
// reaches written_word only for the named kinds, so the empty written span is never indexed from
// there.
value_words words_of(xell_cfg_kind kind)
{
    switch (kind) {
    case K::topology: return {topology_read, topology_written};
    case K::log: return {log_read, log_written};
    case K::algo: return {algo_read, algo_written};
    case K::ssource: return {ssource_read, ssource_written};
    case K::boolean:
    case K::boolean_open: return {boolean_read, boolean_written};
    case K::onoff: return {onoff_read, onoff_written};
    default: return {};
    }
}

// The match is exact and case-sensitive, so "true" and "ON" are not found, while "TRUE" and "on"
// are.
const named_value *find_word(xell_cfg_kind kind, std::string_view word)
{
    for (const named_value &w : words_of(kind).read)
        if (w.word == word)
            return &w;
    return nullptr;
}

// Any value outside the table, negatives included, falls back to words[0]. For example, log 7
// writes "None" and algo -1 writes " ".
const char *written_word(xell_cfg_kind kind, int64_t value)
{
    std::span<const char *const> words = words_of(kind).written;
    return value >= 0 && static_cast<size_t>(value) < words.size() ? words[static_cast<size_t>(value)] : words[0];
}

// EINVAL comes only from a refused text. Every numeric and named kind returns OK, even when the
// value is dropped.
template <class Rec> xel_status_t store(int setting, Rec &rec, std::string_view v)
{
    const xell_cfg_setting_desc &d = xell_cfg_settings[static_cast<size_t>(setting)];
    const xell_cfg_member<Rec> &m = member_in(d, rec);
    switch (d.kind) {
    // The value is accepted but nothing is stored, and the flag keeps whatever state it had.
    case K::none:
        return XEL_STATUS_OK;
    case K::text:
    case K::secret:
        // A refused text leaves both the flag and the field as they were.
        if (xell_cfg_text_refused(setting, v))
            return XEL_STATUS_EINVAL;
        xell_cfg_flag_set(rec.flags, setting);
        xell_cfg_copy_text(m.field(rec), v);
        return XEL_STATUS_OK;
    case K::decimal:
    case K::dec16:
        // A negative result is stored as 0. A dec16 member keeps only the low 16 bits through its
        // uint16_t cast, so 70000 is stored as 4464.
        m.set(rec, std::max(xell_config_get_num(v), 0));
        break;
    case K::hex8:
        // Only the low 8 bits survive the uint8_t member's cast.
        m.set(rec, xell_xstrtoi(v));
        break;
    case K::list32:
    case K::list16:
        m.set(rec, xell_listtobmp(v));
        break;
    case K::log:
        // An unknown level keeps the setting and the level it had.
        if (const named_value *w = find_word(d.kind, v))
            m.set(rec, w->value);
        break;
    default:
        // A word outside the allowed set cancels the setting.
        if (const named_value *w = find_word(d.kind, v)) {
            m.set(rec, w->value);
        } else {
            // This returns before the common flag set below, so the member keeps its old number
            // while its flag is cleared.
            xell_cfg_flag_clear(rec.flags, setting);
            return XEL_STATUS_OK;
        }
        break;
    }
    // Every kind that breaks out of the switch ends here, log with an unknown word included, so
    // the setting is flagged.
    xell_cfg_flag_set(rec.flags, setting);
    return XEL_STATUS_OK;
}

// Passing false for semicolon gives the boolean_open form: "TRUE" followed by a newline with no
// semicolon.
void append_quoted(std::string &out, const char *text, bool semicolon = true)
{
    out += '"';
    out += text;
    out += semicolon ? "\";\n" : "\"\n";
}

// The list {1, 3} gives "1, 3;\n". An empty list gives only "\n", with no semicolon.
void append_list(std::string &out, uint32_t bmp)
{
    std::vector<int> list = xell_bmptolist(bmp);
    for (size_t i = 0; i < list.size(); i++) {
        out += std::to_string(list[i]);
        out += i + 1 < list.size() ? ", " : ";";
    }
    out += '\n';
}

// Text kinds write the member's characters through m.text. All other kinds read the number through
// m.get and format it by kind.
template <class Rec> void append_value(std::string &out, int setting, const Rec &rec)
{
    const xell_cfg_setting_desc &d = xell_cfg_settings[static_cast<size_t>(setting)];
    const xell_cfg_member<Rec> &m = member_in(d, rec);
    switch (d.kind) {
    case K::none: return;
    case K::text:
    case K::secret: append_quoted(out, m.text(rec)); return;
    default: break;
    }
    int64_t v = m.get(rec);
    switch (d.kind) {
    case K::hex8: {
        char hex[16];
        // The hex digits are lowercase and unpadded, so ALPA 0xef is written "0xef;\n".
        std::snprintf(hex, sizeof hex, "0x%x;\n", static_cast<unsigned>(v));
        out += hex;
        return;
    }
    case K::list32:
    case K::list16: append_list(out, static_cast<uint32_t>(v)); return;
    case K::decimal:
    case K::dec16:
        // Because get widens the uint16_t member to int64_t, a dec16 value is written unsigned:
        // 4464 gives "4464;\n".
        out += std::to_string(v);
        out += ";\n";
        return;
    // A named kind writes its number's word in quotes. Only boolean_open drops the semicolon.
    default: append_quoted(out, written_word(d.kind, v), d.kind != K::boolean_open); return;
    }
}

} // namespace

// There is no range check. setting must be below XELL_CFG_NUM_SETTINGS and belong to this record
// type.
xel_status_t xell_cfg_store(int setting, xell_ad_config_t &rec, std::string_view value)
{
    return store(setting, rec, value);
}

xel_status_t xell_cfg_store(int setting, xell_ioc_config_t &rec, std::string_view value)
{
    return store(setting, rec, value);
}

void xell_cfg_append_value(std::string &out, int setting, const xell_ad_config_t &rec)
{
    append_value(out, setting, rec);
}

void xell_cfg_append_value(std::string &out, int setting, const xell_ioc_config_t &rec)
{
    append_value(out, setting, rec);
}

// Returns 0 for any row without an integer getter: text kinds, kind none, and adapter settings,
// whose ioc member is empty.
int64_t xell_cfg_get_int(int setting, const xell_ioc_config_t &rec)
{
    const xell_cfg_member<ioc> &m = xell_cfg_settings[static_cast<size_t>(setting)].ioc;
    return m.get != nullptr ? m.get(rec) : 0;
}

// Does nothing for those same rows. It never touches the flag, so callers set the flag themselves,
// as set_value does.
void xell_cfg_set_int(int setting, xell_ioc_config_t &rec, int64_t value)
{
    const xell_cfg_member<ioc> &m = xell_cfg_settings[static_cast<size_t>(setting)].ioc;
    if (m.set != nullptr)
        m.set(rec, value);
}

// A null value, or a type or idx out of range, returns OK with nothing stored. Types up to
// XELL_CFG_AD_TRUNK select the adapter at idx, and the rest select the IOC at idx.
xel_status_t xell_config_set_data(int type, int idx, const char *value)
{
    if (value == nullptr || type < 0 || type >= XELL_CFG_NUM_SETTINGS || idx < 0 || idx >= XELL_CONFIG_MAX_RECORDS)
        return XEL_STATUS_OK;
    auto i = static_cast<size_t>(idx);
    if (type <= XELL_CFG_AD_TRUNK)
        return store(type, xell_cfg().ad[i], value);
    return store(type, xell_cfg().ioc[i], value);
}
