// The write-back: the file's text regenerated from the tables.

#include "xell_config_internal.h"
#include "xell_sys.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>

namespace {

bool has_global_form(int setting)
{
    return (xell_cfg_settings[static_cast<size_t>(setting)].scope & XELL_CFG_SCOPE_G) != 0;
}

bool is_list(int setting)
{
    xell_cfg_kind kind = xell_cfg_settings[static_cast<size_t>(setting)].kind;
    return kind == xell_cfg_kind::list32 || kind == xell_cfg_kind::list16;
}

void append_line(std::string &out, const char *prefix, int n, int setting, const xell_ioc_config_t &rec)
{
    // An empty list has no written form: "key = ;" reads back as port 0.
    if (is_list(setting) && xell_cfg_get_int(setting, rec) == 0)
        return;
    if (prefix != nullptr) {
        out += prefix;
        out += std::to_string(n);
        out += '-';
    }
    out += xell_cfg_settings[static_cast<size_t>(setting)].key;
    out += " = ";
    xell_cfg_append_value(out, setting, rec);
}

// The IOC records a text covers: all of them (the write-back), or one
// alone. The global lines carry record 0's values, so they go with it.
struct record_range {
    int first;
    int end;
};
constexpr record_range all_records{0, XELL_CONFIG_MAX_RECORDS};

// The global lines of the settings whose global flag is set, with record
// 0's values; then, record by record, the lines of the others.
void append_settings(std::string &out, const xell_config_tables &t, record_range records, const char *prefix,
                     std::initializer_list<int> settings)
{
    for (int s : settings)
        if (records.first == 0 && has_global_form(s) && xell_cfg_flag_test(t.config_all, s))
            append_line(out, nullptr, 0, s, t.ioc[0]);
    for (int n = records.first; n < records.end; n++) {
        const xell_ioc_config_t &rec = t.ioc[static_cast<size_t>(n)];
        for (int s : settings) {
            bool global = has_global_form(s) && xell_cfg_flag_test(t.config_all, s);
            if (!global && xell_cfg_flag_test(rec.flags, s))
                append_line(out, prefix, n, s, rec);
        }
    }
}

void append_vports(std::string &out, const xell_config_tables &t, record_range records)
{
    for (int n = records.first; n < records.end; n++) {
        const xell_ioc_config_t &rec = t.ioc[static_cast<size_t>(n)];
        if (!xell_cfg_flag_test(rec.flags, XELL_CFG_VPORT))
            continue;
        int m = 0;
        for (const xell_vf_config_t &e : rec.vport) {
            char line[320];
            std::snprintf(line, sizeof line, "xel%d-vport-%d = \"%s,%s,%s,%s,%d\";\n", n, m++, e.pwwn, e.nwwn, e.name,
                          e.role, e.vf_id);
            out += line;
        }
    }
}

// One "adapter-SERIAL-KEY" line per adapter record with the setting's flag.
void append_adapter_lines(std::string &out, const xell_config_tables &t, int setting)
{
    for (const xell_ad_config_t &rec : t.ad) {
        if (xell_cfg_flag_test(rec.flags, setting)) {
            out += "adapter-";
            out += rec.id;
            out += '-';
            out += xell_cfg_settings[static_cast<size_t>(setting)].key;
            out += " = ";
            xell_cfg_append_value(out, setting, rec);
        }
    }
}

// A section of lines carried over as read; nothing when there are none.
void append_carried(std::string &out, const char *heading, const std::vector<std::string> &lines)
{
    if (lines.empty())
        return;
    out += heading;
    for (const std::string &line : lines) {
        out += line;
        out += '\n';
    }
}

void append_adapter_names(std::string &out, const xell_config_tables &t)
{
    append_adapter_lines(out, t, XELL_CFG_AD_NAME);
}

void append_adapter_trunks(std::string &out, const xell_config_tables &t)
{
    append_adapter_lines(out, t, XELL_CFG_AD_TRUNK);
}

// Layout items 1 to 3.
void xell_config_ad_update(std::string &out, const xell_config_tables &t)
{
    out += "# Syntax for global parameter (applied to all HBA instances):\n"
           "#   param_name=param_value \n"
           "#   xel<instance_number>-param_name=param_value \n"
           "# \n";
    out += "\n#\n# Persistent naming of adapter\n# \n";
    append_adapter_names(out, t);
    out += "\n#\n# Trunking of adapter\n# \n";
    append_adapter_trunks(out, t);
}

// Layout items 4 to 14 for the records of the range.
void append_ioc_sections(std::string &out, const xell_config_tables &t, record_range r)
{
    out += "\n#\n# Persistent naming of port\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_PWWN, XELL_CFG_NAME});
    append_settings(out, t, r, "kwo", {XELL_CFG_MAC, XELL_CFG_ETHNAME});

    out += "\n#\n# Port configuration\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_SPEED, XELL_CFG_TOPOLOGY, XELL_CFG_ALPA, XELL_CFG_MAXFRSZ});

    out += "\n# trunking\n";
    append_settings(out, t, r, "xel", {XELL_CFG_TRUNK});

    out += "\n# disable a port persistently\n";
    append_settings(out, t, r, "xel", {XELL_CFG_ENABLE});
    append_settings(out, t, r, "xel", {XELL_CFG_IPFC_ENABLE});

    out += "\n#\n# Driver log level\n# level: INFO, WARN, ERROR, CRITICAL\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_LOG});

    out += "\n#\n# VF configuration\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_VF_ENABLE, XELL_CFG_VF_DEFAULT, XELL_CFG_VF_LIST});

    out += "\n#\n# vport configuration\n#\n# vport-<id> = pwwn, nwwn,symname, roles [, vf_id]\n#\n";
    append_vports(out, t, r);

    out += "\n#\n# Authentication\n#\n";
    append_settings(out, t, r, "xel",
                    {XELL_CFG_AUTH_POLICY, XELL_CFG_AUTH_ALGO, XELL_CFG_AUTH_GROUP, XELL_CFG_AUTH_SSOURCE,
                     XELL_CFG_AUTH_SSTRING});

    out += "\n#\n# Initiator mode configuration\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_PATHTOV, XELL_CFG_QDEPTH, XELL_CFG_BINDING});

    out += "\n#\n# QoS, rate limiting configuration\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_QOS, XELL_CFG_RATELIM, XELL_CFG_DEFSPEED});

    out += "\n#\n# IOC intr configuration\n#\n";
    append_settings(out, t, r, "xel", {XELL_CFG_COALESCE, XELL_CFG_DELAY, XELL_CFG_LATENCY});
}

// Layout items 4 to 14, then the lines carried over: the driver tunables,
// then the power and port MTU lines.
void xell_config_ioc_update(std::string &out, const xell_config_tables &t)
{
    append_ioc_sections(out, t, all_records);

    // The driver reads the tunables at load time; they pass through unchanged.
    append_carried(out, "\n#\n# Driver tunables\n#\n", t.tunables);
    append_carried(out, "\n#\n# Power and Ethernet port MTU\n#\n", t.kept_lines);
    append_carried(out, "\n#\n# Comments and other lines, as found\n#\n", t.other_lines);
}

} // namespace

std::string xell_config_text_of(const xell_config_tables &tables)
{
    std::string out;
    out.reserve(64 * 1024);
    xell_config_ad_update(out, tables);
    xell_config_ioc_update(out, tables);
    return out;
}

std::string xell_config_text()
{
    std::lock_guard<std::mutex> guard(xell_cfg_vportmutex());
    return xell_config_text_of(xell_cfg());
}

namespace {
int unsaved_errno = 0;
int sync_errno = 0;
} // namespace

xel_status_t xell_config_commit(const char *path)
{
    xel_status_t status = xell_config_sync(path);
    if (status != XEL_STATUS_OK && unsaved_errno == 0)
        unsaved_errno = sync_errno != 0 ? sync_errno : EIO;
    return status;
}

int xell_config_unsaved()
{
    return unsaved_errno;
}

void xell_config_unsaved_forget()
{
    unsaved_errno = 0;
}

namespace {

// The adapter lines a write-back makes of the tables.
std::string adapter_lines(const xell_config_tables &t)
{
    std::string out;
    append_adapter_names(out, t);
    append_adapter_trunks(out, t);
    return out;
}

// The lines of one IOC record in their sections (record 0's with the
// global lines, which carry its values).
std::string record_lines(const xell_config_tables &t, int n)
{
    std::string out;
    append_ioc_sections(out, t, {n, n + 1});
    return out;
}

// Whether the text of the tables now differs from that of the tables as
// loaded, told without making either where that is cheap: with the same
// global flags and carried lines, every line of the text belongs to one
// adapter line or to one record (its number leads it), so the texts differ
// exactly when the adapter lines or the lines of a changed record do.
enum class text_change { none, some, unknown };

text_change change_of(const xell_config_tables &now, const xell_config_tables &was)
{
    if (now == was)
        return text_change::none;
    if (!std::equal(std::begin(now.config_all), std::end(now.config_all), std::begin(was.config_all)) ||
        now.tunables != was.tunables || now.kept_lines != was.kept_lines || now.other_lines != was.other_lines)
        return text_change::unknown;
    if (adapter_lines(now) != adapter_lines(was))
        return text_change::some;
    for (int n = 0; n < XELL_CONFIG_MAX_RECORDS; n++) {
        auto i = static_cast<size_t>(n);
        if (!(now.ioc[i] == was.ioc[i]) && record_lines(now, n) != record_lines(was, n))
            return text_change::some;
    }
    return text_change::none;
}

} // namespace

xel_status_t xell_config_sync(const char *path)
{
    sync_errno = 0;
    if (!xell_config_is_loaded())
        return XEL_STATUS_FAILED;
    xel_status_t status = XEL_STATUS_OK;
    // Only a change the file shows rewrites it, however it was written
    // (an adapter record has no line until it is named), and not when the
    // file already holds the new text.
    std::string text;
    bool rewrite = false;
    {
        std::lock_guard<std::mutex> guard(xell_cfg_vportmutex());
        text_change change = change_of(xell_cfg(), xell_cfg_loaded_tables());
        if (change != text_change::none) {
            text = xell_config_text_of(xell_cfg());
            rewrite = text != xell_cfg_loaded_text() &&
                      (change == text_change::some || text != xell_config_text_of(xell_cfg_loaded_tables()));
        }
    }
    if (rewrite)
        sync_errno = xell_cfg_rewrite(path, xell_cfg_lock_fd(), xell_cfg_loaded_text(), text);
    if (sync_errno != 0)
        status = XEL_STATUS_EFOPEN;
    xell_unlock_conf_file();
    return status;
}
