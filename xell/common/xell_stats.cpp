/*
 * Walks a descriptor table over a raw statistics record and hands each counter to a visitor.
 * Struct and union rows recurse into their child tables at the accumulated offset, with enter and
 * leave calls around each child. read_row picks the counter width from the row type.
 * xell_print_stats plugs in a visitor that prints one tab-indented "desc : value" line per
 * counter.
 */
#include "xell_stats.h"

#include <cstdio>
#include <cstring>

namespace {

// Counters sit at any offset the driver chose; copy them out rather than
// dereference a possibly misaligned pointer.
template <class T> T read_counter(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Any type other than the 16- and 32-bit ones is read as 64 bits; the visitor below calls this
// only for 16-, 32- and 64-bit rows.
uint64_t read_row(const xell_stats_desc_t &row, const unsigned char *at)
{
    switch (row.type) {
    case XELL_UINT16:
        return read_counter<uint16_t>(at);
    case XELL_UINT32:
        return read_counter<uint32_t>(at);
    default:
        return read_counter<uint64_t>(at);
    }
}

class stats_printer : public xell_stats_visitor {
public:
    void counter(const xell_stats_desc_t &row, uint64_t value) override
    {
        std::printf("\t%s : %llu\n", row.desc, static_cast<unsigned long long>(value));
    }
};

} // namespace

void xell_visit_stats(const xell_stats_t *stats, const void *record, std::size_t base, const char *member,
                      xell_stats_visitor &visitor)
{
    // A null table, record or descriptor array produces no callbacks at all.
    if (!stats || !record || !stats->desc)
        return;
    const auto *bytes = static_cast<const unsigned char *>(record);
    // Offsets add up through the recursion: a counter at offset 8 in a child table entered at row
    // offset 16, with base 0, is read at byte 24 of the record.
    for (int i = 0; i < stats->count; i++) {
        const xell_stats_desc_t &row = stats->desc[i];
        // With a member name, a struct row under a union is skipped unless its child table's
        // struct_name contains member as a substring. A struct row with no child table is skipped
        // too. Other rows are never filtered.
        if (member && row.parent_type == XELL_UNION && row.type == XELL_STRUCT &&
            (!row.xell_stats || !std::strstr(row.xell_stats->struct_name, member)))
            continue;
        // Rows whose type is none of these five produce no callback.
        switch (row.type) {
        case XELL_UINT16:
        case XELL_UINT32:
        case XELL_UINT64:
            visitor.counter(row, read_row(row, bytes + base + row.offset));
            break;
        case XELL_STRUCT:
        case XELL_UNION:
            visitor.enter(row);
            xell_visit_stats(row.xell_stats, record, base + row.offset, member, visitor);
            visitor.leave(row);
            break;
        }
    }
}

void xell_print_stats(const xell_stats_t *stats, const void *record, std::size_t base, const char *member)
{
    stats_printer printer;
    xell_visit_stats(stats, record, base, member, printer);
}
