// The statistics tables in a JSON document: each counter under a key made
// from its label, each nested record as an object.
#pragma once

#include "ixo_json.h"
#include "xell_stats.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The key of a label: lower case, every run of other characters than
// letters and digits one underscore ("Tx LIP_F7F7" gives "tx_lip_f7f7").
std::string ixo_stats_key(const char *label);

// The key free in obj: key itself, else key_2, key_3, ...
std::string ixo_free_key(const ixo_json_t &obj, const std::string &key);

// The counters xell_print_stats would print, as an object. Keys met twice
// in one object are numbered from the second on ("_2", "_3", ...).
ixo_json_t ixo_stats_json(const xell_stats_t *stats, const void *record, std::size_t base, const char *member);

// A row's statistics: printed as text, or with -j merged into the
// document's "statistics" (under section when one is given).
void ixo_show_stats(const char *section, const xell_stats_t *stats, const void *record, std::size_t base,
                    const char *member);

// The byte total the IO statistics show after their table: a line of text
// after lead ("\n" or ""), or total_data_transferred_bytes in the document.
void ixo_show_io_total(const char *lead, uint64_t bytes);
