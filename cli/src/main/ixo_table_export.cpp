// The command table as data for the programs that test and document ixo:
// each class and row with every fact the table holds of it, and the
// synopsis and description its usage text gives.
#include "ixo_json.h"
#include "ixo_usage_text.h"
#include "ixotable.h"

#include <cstdio>

namespace {

// Indexes the names by the enum value, so the array must list the names in the order ixo_id_desc_t
// declares its values, and kind must be one of those values.
const char *target_kind(ixo_id_desc_t kind)
{
    static constexpr const char *names[] = {"port",        "adapter",           "pcifn",        "team",
                                            "port_first_function", "pcifn_first_function", "pcifn_strict", "none"};
    return names[kind];
}

// Same scheme as target_kind: position k of names is the text for drv_path value k.
const char *driver_path(ixo_drv_path_t path)
{
    static constexpr const char *names[] = {"fc", "eth", "any", "any_operational"};
    return names[path];
}

const char *effect_name(ixo_effect_t effect)
{
    static constexpr const char *names[] = {"reads", "reads_or_sets", "sets", "runs"};
    return names[effect];
}

const char *group_name(ixo_cmd_type_t type)
{
    static constexpr const char *names[] = {"common", "cna", "fc", "eth", "none"};
    return names[type];
}

// An empty list exports as null rather than as an empty array, so a command with no description
// lines looks the same as one the usage never mentions.
ixo_json_t lines(const std::vector<std::string> &text)
{
    return text.empty() ? ixo_json_t(nullptr) : ixo_json_t(text);
}

ixo_json_t command_row(const ixo_cmd_desc_t &row, const std::vector<ixo_usage_entry> &usage)
{
    // Looks the row up by its command word in the entries parsed from the class's extended usage;
    // when the usage has no entry, both synopsis and description export as null.
    const ixo_usage_entry *entry = ixo_usage_find(usage, row.name);
    // "supported" is true only when the row has a handler; a row with no schema exports the schema
    // name "setting".
    return {{"name", row.name},
            {"min_args", row.min_args},
            {"max_args", row.max_args},
            {"target", target_kind(row.id_desc)},
            {"functions", driver_path(row.drv_path)},
            {"supported", row.handler != nullptr},
            {"effect", effect_name(row.effect)},
            {"schema", row.schema != nullptr ? row.schema : "setting"},
            {"synopsis", entry != nullptr ? lines(entry->synopsis) : ixo_json_t(nullptr)},
            {"description", entry != nullptr ? lines(entry->description) : ixo_json_t(nullptr)}};
}

} // namespace

// Prints the whole table as one indented JSON document on standard output; each class's extended
// usage is parsed once, and its entries are reused for all of that class's rows.
void ixo_print_command_table()
{
    ixo_json_t classes = ixo_json_t::array();
    // The row named "none" ends ixo_class_desc and is not exported itself.
    for (const ixo_cmd_class_desc_t *cls = ixo_class_desc; std::string(cls->name) != "none"; cls++) {
        // The extended form is parsed because its entries supply every row's synopsis and
        // description; the short form is exported only as text.
        std::string usage = ixo_usage_text(*cls, true);
        auto entries = ixo_usage_entries(usage);
        ixo_json_t rows = ixo_json_t::array();
        for (int i = 0; i < cls->num_cmd; i++)
            rows.push_back(command_row(cls->cmds[i], entries));
        // "listed" and "hidden" are read straight from the E_LINUX and E_HIDDEN bits of the
        // class's os mask.
        classes.push_back({{"name", cls->name},
                           {"group", group_name(cls->cmd_type)},
                           {"listed", (cls->os & E_LINUX) != 0},
                           {"hidden", (cls->os & E_HIDDEN) != 0},
                           {"usage", ixo_usage_text(*cls, false)},
                           {"usage_extended", usage},
                           {"commands", std::move(rows)}});
    }
    ixo_json_t table{{"classes", std::move(classes)}};
    // dump(2) indents by two spaces, and puts adds the final newline.
    std::puts(table.dump(2).c_str());
}
