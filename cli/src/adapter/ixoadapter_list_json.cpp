// adapter --list as JSON: "adapters".
#include "ixo_json.h"
#include "ixoadapter_list.h"

namespace {

// Maps an empty string to JSON null, so an unprogrammed serial, a missing name or an unknown type
// shows as null rather than as "".
ixo_json_t ixo_text_or_null(const std::string &text)
{
    return text.empty() ? ixo_json_t(nullptr) : ixo_json_t(text);
}

} // namespace

void ixo_adapter_list_json(const ixo_adapter_list_data &list)
{
    ixo_json_t adapters = ixo_json_t::array();
    for (const ixo_adapter_list_row &row : list.rows)
        adapters.push_back({{"adapter", row.index},
                            {"port_count", row.ports},
                            {"pci_address", ixo_text_or_null(row.hw_path)},
                            {"type", ixo_text_or_null(row.type)},
                            {"model", ixo_text_or_null(row.model)},
                            {"serial_number", ixo_text_or_null(row.serial)},
                            {"name", ixo_text_or_null(row.name)}});
    ixo_json_data()["adapters"] = std::move(adapters);
    // The notice needs both an empty list and no failed open. A failure at the first adapter also
    // leaves rows empty, but it reports the error instead.
    if (list.rows.empty() && list.failed_index == 0)
        ixo_json_message(IXO_NOTICE, "No XEL adapters found");
    // Rows gathered before the failing adapter stay in "adapters". The error message names the
    // adapter where the list stopped.
    if (list.failed_index != 0)
        ixo_json_message(IXO_ERROR, "ERROR: Unable to open handle to Adapter id " + std::to_string(list.failed_index));
}

void ixo_adapter_count_json(int count)
{
    ixo_json_data()["adapter_count"] = count;
}

void ixo_adapter_name_json(int idx, const char *name)
{
    ixo_json_data()["adapter"] = idx;
    // A null pointer and an empty name both become JSON null.
    ixo_json_data()["name"] = name != nullptr && name[0] != '\0' ? ixo_json_t(name) : ixo_json_t(nullptr);
}
