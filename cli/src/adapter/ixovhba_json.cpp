// vhba --query as JSON: "vhba".
#include "ixo_fixed_text.h"
#include "ixo_json.h"
#include "ixovhba.h"
#include "xell_state.h"

#include <cstdio>
#include <cstring>

// Turns one vHBA query record into the "vhba" object of the JSON document: an adapter/port/pcifn
// function id, the firmware version and port type, the IOC state by name and number, the
// addresses, and the vHBA attributes with each flag made a boolean.
void ixo_vhba_query_json(const ixo_vhba_query_data &q)
{
    const xel_vhba_attr_t &attr = q.attr;
    char function_id[40];
    // Adapter 1, port 0, pcifn 2 gives "1/0/2".
    std::snprintf(function_id, sizeof function_id, "%d/%d/%d", q.adapter, q.port, q.pcifn);
    ixo_json_t obj{{"function_id", function_id},
                   {"fw_version", ixo_json_text(ixo_fixed_text(q.ioc_attr.adapter_attr.fw_ver).c_str())},
                   {"port_type", q.fcoe ? "FCoE" : "FC"}};
    auto state = static_cast<int32_t>(q.ioc_attr.state);
    ixo_json_state(obj, "state", xell_ioc_state_to_string(state), state);
    obj["mac"] = ixo_json_mac(q.mac);
    obj["pwwn"] = ixo_json_wwn(attr.pwwn);
    obj["nwwn"] = ixo_json_wwn(attr.nwwn);
    obj["path_tov_seconds"] = attr.path_tov;
    obj["portlog_enabled"] = attr.plog_enabled != 0;
    obj["io_profile_enabled"] = attr.io_profile != 0;
    obj["interrupt_coalescing"] = attr.coalesce != 0;
    obj["interrupt_delay_us"] = attr.delay;
    obj["interrupt_latency_us"] = attr.latency;
    ixo_json_data()["vhba"] = std::move(obj);
}
