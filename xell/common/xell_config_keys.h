// The configuration file's key table: one row per setting, holding its key,
// where the key may stand, how its value is read and written, and the
// record member the value fills. A row is made from the member pointer
// itself, so a member that cannot hold the setting's values (a 16-bit
// setting in a 32-bit member, a flag in a number) does not compile.
#pragma once

#include "xell_config.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Where a key may stand.
enum : unsigned {
    XELL_CFG_SCOPE_G = 1, // global line
    XELL_CFG_SCOPE_F = 2, // FC record line
    XELL_CFG_SCOPE_E = 4, // Ethernet record line
};

// How a setting's value is read and written; the member it fills has the
// width the kind names.
enum class xell_cfg_kind {
    none,         // accepted and ignored, or not a key
    text,         // quoted text, cut to its field
    secret,       // quoted text, refused past its field: a cut secret is another secret
    decimal,      // int
    dec16,        // low 16 bits of a decimal
    hex8,         // hard ALPA: the low 8 bits of a hexadecimal, written "0x%x;"
    list32,       // number list as a 32-bit bitmap
    list16,       // number list, bits 0 to 15
    boolean,      // "TRUE" / "FALSE"
    boolean_open, // "TRUE" / "FALSE", written without the closing semicolon
    onoff,        // "on" / "off"
    topology,     // port topology names
    log,          // log level names
    algo,         // authentication algorithm names
    ssource,      // secret source names
};

constexpr bool xell_cfg_is_text(xell_cfg_kind kind)
{
    return kind == xell_cfg_kind::text || kind == xell_cfg_kind::secret;
}

// A setting's member of one kind of record: a number (flags and named
// values included) or a text field. Made from the member pointer by
// xell_cfg_row; empty for the other kind of record.
template <class Rec> struct xell_cfg_member {
    int64_t (*get)(const Rec &) = nullptr;
    void (*set)(Rec &, int64_t) = nullptr;
    std::span<char> (*field)(Rec &) = nullptr;
    const char *(*text)(const Rec &) = nullptr;
};

// The record a setting's member belongs to.
enum class xell_cfg_record { none, adapter, ioc };

struct xell_cfg_setting_desc {
    int setting; // its number: the row's place in the table
    const char *key;
    unsigned scope;
    xell_cfg_kind kind;
    xell_cfg_record record = xell_cfg_record::none;
    size_t capacity = 0; // characters a text field holds
    xell_cfg_member<xell_ad_config_t> ad;   // settings 0 to 3
    xell_cfg_member<xell_ioc_config_t> ioc; // the others
};

namespace xell_cfg_rows {

template <class M> struct member_of;
template <class Rec, class T> struct member_of<T Rec::*> {
    using record = Rec;
    using type = T;
};

template <auto Member> struct access {
    using record = typename member_of<decltype(Member)>::record;
    using type = typename member_of<decltype(Member)>::type;
    static int64_t get(const record &r) { return static_cast<int64_t>(r.*Member); }
    static void set(record &r, int64_t v) { r.*Member = static_cast<type>(v); }
    static std::span<char> field(record &r) { return r.*Member; }
    static const char *text(const record &r) { return r.*Member; }
};

// The member type that holds exactly the values of a kind.
template <xell_cfg_kind Kind, class T> constexpr bool holds()
{
    using enum xell_cfg_kind;
    if constexpr (Kind == text || Kind == secret)
        return std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>;
    else if constexpr (Kind == dec16 || Kind == list16)
        return std::is_same_v<T, uint16_t>;
    else if constexpr (Kind == hex8)
        return std::is_same_v<T, uint8_t>;
    else if constexpr (Kind == list32)
        return std::is_same_v<T, uint32_t>;
    else if constexpr (Kind == boolean || Kind == boolean_open || Kind == onoff)
        return std::is_same_v<T, bool>;
    else if constexpr (Kind == decimal || Kind == topology || Kind == log || Kind == algo || Kind == ssource)
        return std::is_same_v<T, int>;
    else
        return false;
}

} // namespace xell_cfg_rows

// The row of a setting stored in Member.
template <xell_cfg_kind Kind, auto Member>
constexpr xell_cfg_setting_desc xell_cfg_row(int setting, const char *key, unsigned scope)
{
    using A = xell_cfg_rows::access<Member>;
    using Rec = typename A::record;
    using T = typename A::type;
    static_assert(std::is_same_v<Rec, xell_ad_config_t> || std::is_same_v<Rec, xell_ioc_config_t>,
                  "a setting lives in an adapter or an IOC record");
    static_assert(xell_cfg_rows::holds<Kind, T>(), "the member cannot hold the setting's values");
    xell_cfg_member<Rec> m;
    size_t capacity = 0;
    if constexpr (std::is_array_v<T>) {
        m.field = &A::field;
        m.text = &A::text;
        capacity = std::extent_v<T> - 1;
    } else {
        m.get = &A::get;
        m.set = &A::set;
    }
    xell_cfg_setting_desc d{setting, key, scope, Kind, xell_cfg_record::ioc, capacity, {}, {}};
    if constexpr (std::is_same_v<Rec, xell_ad_config_t>) {
        d.record = xell_cfg_record::adapter;
        d.ad = m;
    } else {
        d.ioc = m;
    }
    return d;
}

// The row of a key that fills no member.
constexpr xell_cfg_setting_desc xell_cfg_row(int setting, const char *key, unsigned scope)
{
    return {setting, key, scope, xell_cfg_kind::none, xell_cfg_record::none, 0, {}, {}};
}

// Indexed by setting number.
extern const std::array<xell_cfg_setting_desc, XELL_CFG_NUM_SETTINGS> xell_cfg_settings;

// Stores a value text as the setting of a record under the file's rules
// (xell_config_set_data for one record).
xel_status_t xell_cfg_store(int setting, xell_ad_config_t &rec, std::string_view value);
xel_status_t xell_cfg_store(int setting, xell_ioc_config_t &rec, std::string_view value);
// Appends everything after "key = " of a setting's line: the value in its
// written form and the line end.
void xell_cfg_append_value(std::string &out, int setting, const xell_ad_config_t &rec);
void xell_cfg_append_value(std::string &out, int setting, const xell_ioc_config_t &rec);

// Integer-valued members of an IOC record by setting number (0 for a text).
int64_t xell_cfg_get_int(int setting, const xell_ioc_config_t &rec);
void xell_cfg_set_int(int setting, xell_ioc_config_t &rec, int64_t value);
