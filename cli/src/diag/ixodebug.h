// The debug commands' displays.
#pragma once

#include "xel_debug_records.h"

#include <cstdint>

// The port log as a table of its records from head to tail, or the line
// that says why there is none.
void ixo_debug_portlog_print(const xel_plog_t &plog);
// Words read from memory or registers as JSON, under key: the address of
// the first and the words as integers.
void ixo_debug_words_json(const char *key, uint64_t addr, const uint32_t *words, uint32_t count);
// The port log as JSON, under "portlog".
void ixo_debug_portlog_json(const xel_plog_t &plog);
// What the two share: the log's signature is right; the records present,
// those shown, the nth of them from the oldest; a record's module and event
// names.
bool ixo_plog_signed(const xel_plog_t &plog);
int ixo_plog_count(const xel_plog_t &plog);
int ixo_plog_shown(const xel_plog_t &plog);
const xel_plog_rec_t &ixo_plog_record(const xel_plog_t &plog, int n);
const char *ixo_plog_module(uint8_t mid);
const char *ixo_plog_event(uint8_t eid);
// Words eight to a line, each line led by the address of its first word
// (wide: as a 64-bit number, else as eight digits).
void ixo_debug_print_words(uint64_t addr, const uint32_t *words, uint32_t count, bool wide);
// Register words under the line that says where they were read.
void ixo_debug_print_registers(uint32_t addr, const uint32_t *words, uint32_t count);
