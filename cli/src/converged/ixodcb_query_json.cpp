// dcb --query as JSON: the DCB status, the peer's LLDP attributes and the
// DCB map under "dcb"; a part the text leaves out is null.
#include "ixo_json.h"
#include "ixodcb.h"
#include "xell_cee.h"

namespace {

// An LLDP field's value; null where the text shows "--".
ixo_json_t ixo_lldp_json(const xel_cee_lldp_str_t &field, const std::string &text)
{
    // A length of 0 gives null, where the text shows "--".
    return field.len == 0 ? ixo_json_t(nullptr) : ixo_json_t(text);
}

ixo_json_t ixo_lldp_json(const xel_cee_lldp_cfg_t &lldp)
{
    // The time to live is always present; the fields below are null without a chassis id, as in
    // the text's known gate.
    ixo_json_t obj{{"time_to_live_s", lldp.time_to_live}};
    bool known = lldp.chassis_id.len != 0;
    char text[XELL_LLDP_TEXT_SIZE] = "";
    if (known)
        xell_dcb_get_chassis_id(lldp.chassis_id.sub_type, lldp.chassis_id.value, lldp.chassis_id.len, text);
    obj["chassis_id"] = known ? ixo_json_t(text) : ixo_json_t(nullptr);
    if (known)
        xell_dcb_get_port_id(lldp.port_id.sub_type, lldp.port_id.value, text);
    obj["port_id"] = known ? ixo_lldp_json(lldp.port_id, text) : nullptr;
    obj["port_description"] = known ? ixo_lldp_json(lldp.port_desc, ixo_lldp_text(lldp.port_desc)) : nullptr;
    obj["system_name"] = known ? ixo_lldp_json(lldp.sys_name, ixo_lldp_text(lldp.sys_name)) : nullptr;
    obj["system_description"] = known ? ixo_lldp_json(lldp.sys_desc, ixo_lldp_text(lldp.sys_desc)) : nullptr;
    ixo_json_t caps = ixo_json_t::array();
    for (unsigned bit = 0; bit < 16; bit++)
        if ((lldp.enabled_system_cap & (1u << bit)) != 0)
            caps.push_back(ixo_lldp_cap_name(1u << bit));
    // With a chassis but no capability bits the value is an empty array, not null.
    obj["system_capabilities"] = known ? caps : ixo_json_t(nullptr);
    return obj;
}

ixo_json_t ixo_priorities_json(uint8_t primap)
{
    ixo_json_t list = ixo_json_t::array();
    for (int pri = 0; pri < 8; pri++)
        if ((primap & (1u << pri)) != 0)
            list.push_back(pri);
    return list;
}

ixo_json_t ixo_dcb_map_json(const char *source, const xel_cee_dcbx_cfg_t &cfg)
{
    ixo_json_t groups = ixo_json_t::array();
    // All eight groups are always present, whatever the pgid table holds.
    for (int group = 0; group < 8; group++)
        groups.push_back({{"pgid", group},
                          {"weight_percent", cfg.pg_percentage[group]},
                          {"pfc", ixo_dcb_pfc_state(cfg, group)}});
    ixo_json_t pgids = ixo_json_t::array();
    for (int pri = 0; pri < 8; pri++)
        pgids.push_back(cfg.pgid[pri]);
    // iscsi_priorities is always included, as [] when no priority carries iSCSI, although the text
    // leaves that table out.
    return {{"source", source},
            {"priority_groups", std::move(groups)},
            {"priority_pgids", std::move(pgids)},
            {"fcoe_priorities", ixo_priorities_json(cfg.fcoe_primap)},
            {"iscsi_priorities", ixo_priorities_json(cfg.iscsi_primap)}};
}

} // namespace

void ixo_dcb_query_json(const xel_cee_attr_t &attr)
{
    // Every key is always written, with parts the view hides set to null, so the document has the
    // same keys in each state.
    ixo_dcb_view view = ixo_dcb_view_of(attr);
    ixo_json_t obj;
    ixo_json_state(obj, "state", view.active ? "Active" : "Inactive", attr.cee_status);
    const char *reason = ixo_cee_reason_text(attr.error_reason);
    // A code with no text gives "Unknown" without the number; the number is in error_reason_code.
    obj["error_reason"] = view.active ? ixo_json_t(nullptr) : ixo_json_t(reason != nullptr ? reason : "Unknown");
    obj["error_reason_code"] = view.active ? ixo_json_t(nullptr) : ixo_json_t(attr.error_reason);
    obj["lldp"] = view.lldp ? ixo_lldp_json(attr.lldp_remote) : nullptr;
    obj["dcb_map"] = view.map ? ixo_dcb_map_json(view.active ? "Operational" : "Remote", attr.dcbx_remote) : nullptr;
    uint8_t lls = attr.dcbx_remote.lls_fcoe;
    obj["fcoe_logical_link"] = view.link ? ixo_json_t(ixo_dcb_lls_name(lls)) : nullptr;
    obj["fcoe_logical_link_code"] = view.link ? ixo_json_t(lls) : nullptr;
    obj["network_priority"] = view.link ? ixo_json_t(attr.nw_priority) : nullptr;
    uint8_t version = attr.dcbx_remote.dcbx_version;
    obj["dcbx_version"] = view.version ? ixo_json_t(version == 2 ? "DCB" : "PreDCB") : nullptr;
    obj["dcbx_version_code"] = view.version ? ixo_json_t(version) : nullptr;
    // Replaces any earlier "dcb" member of the document.
    ixo_json_data()["dcb"] = std::move(obj);
}
