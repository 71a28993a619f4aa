// lport --list as JSON: "logical_ports" with the base port they belong to.
#include "ixo_json.h"
#include "ixolport.h"
#include "xell_state.h"

#include <cstdio>
#include <cstring>

namespace {

// A zero FC id becomes JSON null; otherwise six zero-padded hex digits, e.g. 0x10200 gives
// "010200". The 12-byte buffer holds up to eight hex digits plus the terminator.
ixo_json_t ixo_fc_address(uint32_t fc_id)
{
    if (fc_id == 0)
        return nullptr;
    char text[12];
    std::snprintf(text, sizeof text, "%06x", fc_id);
    return text;
}

// Any type other than a virtual port is reported as "base".
const char *ixo_lport_kind(int32_t port_type)
{
    return port_type == XEL_PORT_TYPE_VPORT ? "virtual" : "base";
}

// Builds one logical port entry; preboot is true only for a virtual port, and synthetic_fc only
// for a virtual port that is not pre-boot, the same precedence as the text type column.
ixo_json_t ixo_lport_object(const ixo_lport_row &row)
{
    ixo_json_t obj = ixo_json_t::object();
    ixo_json_state(obj, "port_type", ixo_lport_kind(row.port_type), row.port_type);
    obj["preboot"] = row.preboot && row.port_type == XEL_PORT_TYPE_VPORT;
    obj["synthetic_fc"] = row.synthetic && !row.preboot && row.port_type == XEL_PORT_TYPE_VPORT;
    obj["fc_address"] = ixo_fc_address(row.fc_id);
    obj["pwwn"] = ixo_json_wwn(row.pwwn);
    obj["nwwn"] = ixo_json_wwn(row.nwwn);
    auto roles = static_cast<int32_t>(row.roles);
    ixo_json_state(obj, "roles", xell_lport_role_to_string(roles), roles);
    return obj;
}

} // namespace

// Writes the function header and the logical port array into the JSON document; function_id uses
// the same adapter/port/pcifn form as the text.
void ixo_lport_list_json(const ixo_lport_list_data &list)
{
    ixo_json_t &data = ixo_json_data();
    char function_id[40];
    std::snprintf(function_id, sizeof function_id, "%d/%d/%d", list.adapter, list.port, list.pcifn);
    data["function_id"] = function_id;
    data["port_name"] = ixo_json_trimmed(list.port_name.c_str());
    data["pwwn"] = ixo_json_wwn(list.pwwn);
    data["nwwn"] = ixo_json_wwn(list.nwwn);
    data["pci_address"] = ixo_json_trimmed(list.hwpath.c_str());
    data["logical_port_count"] = list.count;
    ixo_json_t rows = ixo_json_t::array();
    bool preboot = false;
    bool synthetic = false;
    for (const ixo_lport_row &row : list.rows) {
        rows.push_back(ixo_lport_object(row));
        // The legend flags are read back from each object just built, so they follow the same
        // rules as the objects' own booleans.
        preboot = preboot || rows.back()["preboot"].get<bool>();
        synthetic = synthetic || rows.back()["synthetic_fc"].get<bool>();
    }
    data["logical_ports"] = std::move(rows);
    // A partial list (rows fewer than count) gets no legend notices, matching the text output.
    if (static_cast<int>(list.rows.size()) < list.count)
        return;
    if (preboot)
        ixo_json_message(IXO_NOTICE, "# indicates operation performed from pre-boot configuration.");
    if (synthetic)
        ixo_json_message(IXO_NOTICE, "* indicates Synthetic-FC virtual port.");
}
