// The JSON face of a command (ixo -j): one document per command with the
// version, the command's words, its data, every message and its status.
// The document is gathered while the command runs and written when it ends;
// standard output and standard error are captured meanwhile, so that text a
// row prints goes to the document rather than to the terminal.
#pragma once

#include "xel_types.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using ixo_json_t = nlohmann::ordered_json;

// -j / --json and --pretty, set from the global options before the class word.
void ixo_json_set_mode(bool enabled, bool pretty);
bool ixo_json_enabled();

// Starts the document of one command: records its words and captures the
// standard streams until ixo_json_end.
void ixo_json_begin(const std::vector<std::string> &words);
// Restores the streams and writes the document with the command's status.
void ixo_json_end(int status);

// The document's data object. A row that writes its data here is typed:
// whatever it printed as text is dropped instead of kept under "output".
ixo_json_t &ixo_json_data();
// A typed row says so before it gathers anything, so that a failing one
// still carries no "output".
void ixo_json_typed_row();

// The command's standard output is messages, not data: each non-blank line
// a message (error, warning, notice, else info) and no "output". A row
// that turns out typed drops its text as before.
void ixo_json_text_is_messages();

// A message of the document that the text output carries some other way
// (a footnote, say); severity is "error", "warning", "notice" or "info".
void ixo_json_message(const char *severity, const std::string &text);

// Text a typed row prints on standard output that is a message, not data
// (a diagnostic): printed as it is, or with -j each non-blank line a
// message, an error when it starts with ERROR or Error, a warning with
// Warning, else a notice.
void ixo_show_message(const std::string &text);

// The typed forms of values every row shares.
std::string ixo_json_wwn(wwn_t wwn);
std::string ixo_json_mac(mac_t mac);
// The text a table prints, without its padding; null when it shows that
// there is no value ("--", "---", "NA" or nothing).
ixo_json_t ixo_json_text(const char *text);
// A speed code under key (the text form, "16G") and key_gbps (null when
// unknown or automatic).
void ixo_json_speed(ixo_json_t &obj, const std::string &key, int32_t code);
// A state under key (the name the text prints) and key_code.
void ixo_json_state(ixo_json_t &obj, const std::string &key, const char *name, int code);
// A time in seconds since the epoch as ISO 8601 in local time with its
// offset ("2026-12-13T16:52:17+00:00").
std::string ixo_json_time(int64_t seconds);
