// vport --query as JSON: the virtual port's names, address, state and role.
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixovport.h"
#include "xell_lport.h"

#include <cstdio>
#include <cstring>
#include <string>

// Writes "vport" to the document. fc_address is null for a pid of 0, where the text prints "--".
void ixo_vport_query_json(const xel_vport_attr_t &attr)
{
    const xel_lport_attr_t &a = attr.port_attr;
    char fc_id[12];
    std::snprintf(fc_id, sizeof fc_id, "%06x", xel_pid_value(a.pid));
    ixo_json_t obj{{"pwwn", ixo_json_wwn(a.port_cfg.pwwn)},
                   {"nwwn", ixo_json_wwn(a.port_cfg.nwwn)},
                   {"fc_address", a.pid == 0 ? ixo_json_t(nullptr) : ixo_json_t(fc_id)}};
    ixo_json_state(obj, "state", xell_vport_get_state_name(attr.vport_state), static_cast<int>(attr.vport_state));
    // The raw roles value goes beside the name, since any value other than 1, 2 or 4 has empty
    // text.
    ixo_json_state(obj, "role", ixo_vport_role(a.port_cfg.roles), static_cast<int>(a.port_cfg.roles));
    obj["symbolic_name"] = ixo_fixed_text(a.port_cfg.sym_name);
    obj["preboot"] = a.port_cfg.preboot_vp != 0;
    ixo_json_data()["vport"] = std::move(obj);
}
