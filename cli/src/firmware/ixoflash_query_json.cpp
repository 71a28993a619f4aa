// flash --query as JSON: the flash status and each partition with its
// offset, size and used length in bytes.
#include "ixo_json.h"
#include "ixo_rows_json.h"
#include "xell_flash.h"
#include "xell_state.h"

namespace {

// Builds one partition: type and state each go through ixo_json_state with both the name and the
// numeric code, and offset, size and length are raw byte counts rather than the hex of the text
// table.
ixo_json_t ixo_flash_part_json(const xel_flash_part_attr_t &p)
{
    ixo_json_t obj;
    ixo_json_state(obj, "type", xell_flash_part_type_to_string(static_cast<int32_t>(p.part_type)),
                   static_cast<int>(p.part_type));
    obj["instance"] = p.part_instance;
    obj["offset"] = p.part_off;
    obj["size_bytes"] = p.part_size;
    obj["length_bytes"] = p.part_len;
    ixo_json_state(obj, "state", xell_flash_status_to_string(static_cast<int32_t>(p.part_status)),
                   static_cast<int>(p.part_status));
    return obj;
}

} // namespace

void ixo_flash_query_json(const xel_flash_attr_t &attr)
{
    ixo_json_t obj;
    ixo_json_state(obj, "state", xell_flash_status_to_string(static_cast<int32_t>(attr.status)),
                   static_cast<int>(attr.status));
    // The reported count is attr.npart, while the array holds xell_flash_part_count(attr) entries.
    obj["partition_count"] = attr.npart;
    ixo_json_t parts = ixo_json_t::array();
    uint32_t count = xell_flash_part_count(attr);
    for (uint32_t i = 0; i < count; i++)
        parts.push_back(ixo_flash_part_json(attr.part[i]));
    obj["partitions"] = std::move(parts);
    // Sets the "flash" member of the shared data document, replacing any earlier one.
    ixo_json_data()["flash"] = std::move(obj);
}
