// Shared state and helpers of the configuration store's source files.
#pragma once

#include "xell_config.h"
#include "xell_config_keys.h"

#include <array>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Everything a load rebuilds from the file.
struct xell_config_tables {
    std::array<xell_ad_config_t, XELL_CONFIG_MAX_RECORDS> ad{};
    std::array<xell_ioc_config_t, XELL_CONFIG_MAX_RECORDS> ioc{};
    xell_config_flags_t config_all = {};
    // Driver tunable lines, as read, carried over by the write-back.
    std::vector<std::string> tunables;
    // "power" lines (global and adapter) and Ethernet "port-mtu" lines, as
    // read: the write-back has no form of its own for them and carries them
    // over after the tunables.
    std::vector<std::string> kept_lines;
    // Comments (other than the write-back's own) and lines no key takes,
    // as read, carried over last.
    std::vector<std::string> other_lines;

    bool operator==(const xell_config_tables &) const = default;
};

xell_config_tables &xell_cfg();
// The text a write-back makes of the tables; the caller holds vportmutex.
std::string xell_config_text_of(const xell_config_tables &tables);
// Guards every walk and change of a virtual port list.
std::mutex &xell_cfg_vportmutex();

// True when text, written as the value of `setting`, would not read back
// as that value: a newline breaks the line, the trimming rule strips
// spaces, tabs, quotes and semicolons from the ends, and a secret longer
// than its field is cut.
bool xell_cfg_text_refused(int setting, std::string_view text);
// Copies text into a fixed field (cut to fit, rest zeroed).
void xell_cfg_copy_text(std::span<char> field, std::string_view text);
// The value trimming rule: trimmed, and a single space when nothing is left.
std::string_view xell_cfg_trim_value(std::string_view text);

// "20:00:00:05:1e:00:00:01" and "00:05:1e:00:00:01".
std::string xell_cfg_wwn_text(wwn_t wwn);
std::string xell_cfg_mac_text(const mac_t &mac);

// The state of the load that holds the file lock: the descriptor, the
// tables and the bytes as read.
int xell_cfg_lock_fd();
const xell_config_tables &xell_cfg_loaded_tables();
const std::string &xell_cfg_loaded_text();
// Drops the index of the virtual port lists (the tables are replaced).
void xell_cfg_vport_index_forget();
// Forgets an unsaved change (part of xell_config_command_begin).
void xell_config_unsaved_forget();
// The record index of a function's record (FC and FCoE by port WWN,
// Ethernet by MAC); with make, one is made when it has none and discovery
// found it (xell_config_known_functions). -1 when there is none.
int xell_cfg_record_of(const xell_t *xell, bool make);
// Releases the lock; nothing when none is held.
void xell_unlock_conf_file();
// The loaded file is to hold the authentication secret: group and others
// lose their read permission on it (inode, owner and links stay), and a
// notice on standard error says so; nothing when they had none.
void xell_cfg_make_private();

// The most bytes a load reads of the file: far above anything the tables
// can make, so that a runaway file fails the load instead of the process.
constexpr size_t xell_cfg_max_file_bytes = size_t{64} << 20;
// Reads fd from its start into text, at most bound bytes; false with errno
// set (EFBIG past the bound) otherwise.
bool xell_cfg_read_all(int fd, size_t bound, std::string *text);

// Rewrites the locked file (fd, opened at path) in place from old_text to
// text through a journal beside it. 0, or the errno of the step that
// failed; the file then holds old_text.
int xell_cfg_rewrite(const char *path, int fd, const std::string &old_text, const std::string &text);
// Run by a load on the text it read from the locked file (fd, at path):
// a complete journal beside the file is finished when the file holds what
// an interrupted rewrite left (neither text whole), and dropped otherwise,
// so that a later change or revert by another program is never undone;
// text then holds the file's bytes.
// An incomplete journal is dropped; anything at the journal's name that is
// not a regular file is left alone. 0 or an errno.
int xell_cfg_recover(const char *path, int fd, std::string *text);
