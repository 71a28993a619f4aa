// ethboot --query as JSON: whether the port boots from the network, and on
// which VLAN.
#include "ixo_json.h"
#include "ixo_rows_json.h"

void ixo_ethboot_query_json(const xel_ethboot_cfg_t &cfg)
{
    ixo_json_t obj;
    ixo_json_state(obj, "boot", cfg.enable ? "Enabled" : "Disabled", cfg.enable);
    obj["vlan_id"] = cfg.vlan;
    ixo_json_data()["ethboot"] = std::move(obj);
}
