/*
 * Turns a statistics table walked by xell_visit_stats into a JSON object tree, then either prints
 * the table as text or merges that tree into the shared JSON document. stats_json_writer keeps a
 * stack of open objects: enter pushes a fresh child object, counter writes into whichever object
 * is on top, and leave pops back to the parent. Keys come from row labels through ixo_stats_key
 * and are kept unique within their object by ixo_free_key, so repeated labels never overwrite one
 * another.
 */
#include "ixo_stats_json.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace {

class stats_json_writer : public xell_stats_visitor {
public:
    // root is the bottom of the stack and is never popped. The caller owns it, and it must outlive
    // the writer, as it does in ixo_stats_json.
    explicit stats_json_writer(ixo_json_t *root) { open_.push_back(root); }

    void counter(const xell_stats_desc_t &row, uint64_t value) override
    {
        ixo_json_t &obj = *open_.back();
        // A second counter with the same label in the same object gets "_2" appended instead of
        // replacing the first value.
        obj[ixo_free_key(obj, ixo_stats_key(row.desc))] = value;
    }

    // The parent is not written to while its child is open, so the
    // pointer to the child stays valid.
    void enter(const xell_stats_desc_t &row) override
    {
        ixo_json_t &obj = *open_.back();
        ixo_json_t &child = obj[ixo_free_key(obj, ixo_stats_key(row.desc))];
        child = ixo_json_t::object();
        open_.push_back(&child);
    }

    // Pops the object that enter pushed, so the following counters go back into its parent.
    void leave(const xell_stats_desc_t & /*row*/) override { open_.pop_back(); }

private:
    std::vector<ixo_json_t *> open_;
};

} // namespace

std::string ixo_free_key(const ixo_json_t &obj, const std::string &key)
{
    if (!obj.contains(key))
        return key;
    // Numbering starts at 2 so that the first use keeps the bare key. Example: with "tx" and
    // "tx_2" already present, this returns "tx_3".
    for (int n = 2;; n++) {
        std::string numbered = key + "_" + std::to_string(n);
        if (!obj.contains(numbered))
            return numbered;
    }
}

std::string ixo_stats_key(const char *label)
{
    std::string key;
    bool gap = false;
    for (const char *p = label; *p != '\0'; p++) {
        auto c = static_cast<unsigned char>(*p);
        // Separators seen before any letter or digit leave gap false, so the key never starts with
        // an underscore. Trailing separators set gap with nothing after them, so it never ends
        // with one either.
        if (std::isalnum(c) == 0) {
            gap = !key.empty();
            continue;
        }
        if (gap)
            key.push_back('_');
        gap = false;
        key.push_back(static_cast<char>(std::tolower(c)));
    }
    // A label with no letters or digits, including an empty one, becomes "counter", which
    // ixo_free_key then numbers if it repeats.
    return key.empty() ? "counter" : key;
}

ixo_json_t ixo_stats_json(const xell_stats_t *stats, const void *record, std::size_t base, const char *member)
{
    ixo_json_t root = ixo_json_t::object();
    stats_json_writer writer(&root);
    xell_visit_stats(stats, record, base, member, writer);
    return root;
}

void ixo_show_stats(const char *section, const xell_stats_t *stats, const void *record, std::size_t base,
                    const char *member)
{
    if (!ixo_json_enabled()) {
        xell_print_stats(stats, record, base, member);
        return;
    }
    // Indexing creates the member as null when it is absent. Turning it into an object lets later
    // calls add to it rather than replace it.
    ixo_json_t &all = ixo_json_data()["statistics"];
    if (all.is_null())
        all = ixo_json_t::object();
    ixo_json_t &into = section != nullptr ? all[section] : all;
    if (into.is_null())
        into = ixo_json_t::object();
    ixo_json_t table = ixo_stats_json(stats, record, base, member);
    // A second table under the same section keeps the earlier keys and numbers any clashing ones.
    for (auto &[key, value] : table.items())
        into[ixo_free_key(into, key)] = std::move(value);
}

void ixo_show_io_total(const char *lead, uint64_t bytes)
{
    // The total sits at the top level of the document, so a later call overwrites it.
    if (ixo_json_enabled())
        ixo_json_data()["total_data_transferred_bytes"] = bytes;
    else
        std::printf("%sTotal data transferred in bytes  : %llu\n", lead, static_cast<unsigned long long>(bytes));
}
