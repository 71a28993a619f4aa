// debug --portlog as JSON: whether the log is on, and its records from
// the oldest, each with its time, module, event and entry; and the words
// debug --memread and --regread read.
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixodebug.h"

#include <cstring>
#include <string>

namespace {

ixo_json_t ixo_plog_entry_json(const xel_plog_rec_t &rec)
{
    // A string entry becomes text; an integer entry becomes a list of big-endian words, and any
    // other type gives null.
    if (rec.log_type == XEL_PLOG_TYPE_STRING)
        return ixo_fixed_text(rec.log_entry);
    if (rec.log_type != XEL_PLOG_TYPE_INT)
        return nullptr;
    ixo_json_t ints = ixo_json_t::array();
    // At most eight words are taken, and a count of zero or less leaves the list empty. For
    // example, bytes 00 00 01 2C make 300.
    int count = rec.log_num_ints > 8 ? 8 : rec.log_num_ints;
    for (int i = 0; i < count; i++) {
        const uint8_t *b = rec.log_entry + 4 * i;
        ints.push_back((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
    }
    return ints;
}

ixo_json_t ixo_plog_record_json(const xel_plog_rec_t &rec)
{
    std::string time = ixo_json_time(static_cast<int64_t>(rec.tv));
    // An empty time string is written as null.
    ixo_json_t obj{{"time", time.empty() ? ixo_json_t(nullptr) : ixo_json_t(time)}};
    // The module and the event are each given both the name found for the raw id and the id
    // itself.
    ixo_json_state(obj, "module", ixo_plog_module(rec.mid), rec.mid);
    ixo_json_state(obj, "event", ixo_plog_event(rec.eid), rec.eid);
    obj["length"] = rec.misc;
    const char *type = rec.log_type == XEL_PLOG_TYPE_STRING ? "string"
                       : rec.log_type == XEL_PLOG_TYPE_INT  ? "integers"
                                                            : "invalid";
    obj["entry_type"] = type;
    obj["entry"] = ixo_plog_entry_json(rec);
    return obj;
}

} // namespace

void ixo_debug_portlog_json(const xel_plog_t &plog)
{
    bool signed_ok = ixo_plog_signed(plog);
    // A wrong signature only adds a warning; the records are still listed.
    if (!signed_ok)
        ixo_json_message(IXO_WARNING, "Log signature mismatch.");
    ixo_json_t records = ixo_json_t::array();
    // A disabled log gives no records, and 0 records present.
    int shown = plog.plog_enabled ? ixo_plog_shown(plog) : 0;
    for (int n = 0; n < shown; n++)
        records.push_back(ixo_plog_record_json(ixo_plog_record(plog, n)));
    ixo_json_data()["portlog"] = {{"signature_valid", signed_ok},
                                  {"enabled", plog.plog_enabled != 0},
                                  {"records_present", plog.plog_enabled ? ixo_plog_count(plog) : 0},
                                  {"records", std::move(records)}};
}

void ixo_debug_words_json(const char *key, uint64_t addr, const uint32_t *words, uint32_t count)
{
    ixo_json_t list = ixo_json_t::array();
    // Exactly count words are read from words; the address is kept as a 64-bit number, so a memory
    // address fits as well as a register.
    for (uint32_t i = 0; i < count; i++)
        list.push_back(words[i]);
    ixo_json_data()[key] = {{"address", addr}, {"words", std::move(list)}};
}
