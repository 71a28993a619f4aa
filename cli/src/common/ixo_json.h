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

// A monitor's sample: the document so far (its data, the messages since
// the last line, status 0) written now as one line and flushed; the data
// stays for the next line. When the command ends with status 0 and no new
// message, its last line was its document. False when standard output
// could not be written.
bool ixo_json_stream_line();

// The document's data object.
ixo_json_t &ixo_json_data();
// The row displays data (its table row names a schema): text it prints
// without saying it is a message is dropped. In an untyped row such text
// is kept under "output".
void ixo_json_typed_row();

// How much a message weighs; chosen by the code that writes it, never read
// from its words.
enum ixo_severity { IXO_INFO, IXO_NOTICE, IXO_WARNING, IXO_ERROR };

// A message: the text printed as it is, on standard output (ixo_out) or
// standard error (ixo_err). With -j, standard output holds only the
// document and standard error keeps its text; each non-blank line of the
// text is a message of the document with the given severity.
void ixo_out(ixo_severity severity, const char *format, ...) __attribute__((format(printf, 2, 3)));
void ixo_err(ixo_severity severity, const char *format, ...) __attribute__((format(printf, 2, 3)));
void ixo_out_text(ixo_severity severity, const std::string &text);
void ixo_err_text(ixo_severity severity, const std::string &text);

// A question the command waits on an answer to (standard input): printed
// on standard output and flushed; with -j on standard error, never a
// message of the document nor a line of standard output.
void ixo_prompt(const std::string &text);

// A message of the document that the text output carries some other way
// (a footnote of a table, say): nothing is printed.
void ixo_json_message(ixo_severity severity, const std::string &text);

// The typed forms of values every row shares.
std::string ixo_json_wwn(wwn_t wwn);
std::string ixo_json_mac(mac_t mac);
// A text as a display prints it, without its padding; null when there is
// none (no text, or only blanks). Whatever the text says is its value: a
// port named "NA" is "NA". A placeholder the display prints for a value
// it does not have is the caller's to make null.
ixo_json_t ixo_json_trimmed(const char *text);
// A speed code under key (the text form, "16G") and key_gbps (null when
// unknown or automatic).
void ixo_json_speed(ixo_json_t &obj, const std::string &key, int32_t code);
// A state under key (the name the text prints) and key_code.
void ixo_json_state(ixo_json_t &obj, const std::string &key, const char *name, int code);
// A LUN (its eight bytes as the driver gives them) as the integer Linux
// numbers it by (the L of H:C:T:L): each two-byte level in turn, the
// first lowest.
uint64_t ixo_json_lun_number(wwn_t lun);
// A time in seconds since the epoch as ISO 8601 in local time with its
// offset ("2026-12-13T16:52:17+00:00").
std::string ixo_json_time(int64_t seconds);
