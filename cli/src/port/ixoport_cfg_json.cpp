// The port settings' query forms as JSON, each under the key port --query
// uses for the same value.
#include "ixoport_cfg.h"

#include "ixo_json.h"
#include "xell_state.h"

#include <cstring>

void ixo_port_name_json(const char *name)
{
    // An empty name is written as JSON null rather than as an empty string, so a port with no name
    // set shows null.
    ixo_json_data()["port_name"] = name[0] != '\0' ? ixo_json_t(name) : ixo_json_t(nullptr);
}

void ixo_port_setting_json(const char *key, const xel_port_attr_s &attr)
{
    ixo_json_t &data = ixo_json_data();
    std::string configured = std::string("configured_") + key;
    // Only "speed" takes this path, with the current and configured values both going through
    // ixo_json_speed. Any other key is treated as topology, which is written as a name plus its
    // numeric code.
    if (std::strcmp(key, "speed") == 0) {
        ixo_json_speed(data, key, static_cast<int32_t>(attr.speed));
        ixo_json_speed(data, configured, attr.pport_cfg.speed);
        return;
    }
    auto current = static_cast<int32_t>(attr.topology);
    ixo_json_state(data, key, xell_port_topology_to_string(current), current);
    ixo_json_state(data, configured, xell_port_topology_to_string(attr.pport_cfg.topology), attr.pport_cfg.topology);
}

void ixo_port_dfsize_json(uint16_t size)
{
    ixo_json_data()["max_frame_size"] = size;
}

void ixo_port_fccr_json(const xel_port_attr_s &attr)
{
    // Each flag compares the raw field to exactly 1, so any other value, including 0, reads as
    // false.
    ixo_json_data()["fccr"] = {{"configured_enabled", attr.pport_cfg.bb_scn_state == 1},
                               {"operating", attr.bbsc_op_status == 1}};
}

void ixo_port_faa_json(const xel_faa_attr_s &faa)
{
    // The three FAA values are built in a separate object and moved in under "faa" as one unit.
    ixo_json_t obj = ixo_json_t::object();
    ixo_json_state(obj, "state", xell_faa_state_to_string(faa.faa_state), faa.faa_state);
    obj["pwwn"] = ixo_json_wwn(faa.faa);
    ixo_json_state(obj, "pwwn_source", xell_faa_source_to_string(faa.pwwn_source), faa.pwwn_source);
    ixo_json_data()["faa"] = std::move(obj);
}
