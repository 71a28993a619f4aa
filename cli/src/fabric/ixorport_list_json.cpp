// rport --list as JSON: "local_port_pwwn" and "remote_ports".
#include "ixo_json.h"
#include "ixorport_list.h"
#include "xell_state.h"

#include <cstdio>

namespace {

// Builds one remote port's object; qos_priority and state go through ixo_json_state with both the
// text and the raw number, so a code with no name still carries its value.
ixo_json_t ixo_rport_object(const ixo_rport_list_row &row)
{
    char fc_id[12];
    // Six hex digits padded with zeros: 0x10a00 gives "010a00". The 12-byte buffer holds up to
    // eight digits and the NUL.
    std::snprintf(fc_id, sizeof fc_id, "%06x", row.fc_id);
    ixo_json_t obj{{"fc_address", fc_id}, {"pwwn", ixo_json_wwn(row.pwwn)}};
    ixo_json_state(obj, "qos_priority", ixo_rport_qos_letter(row.qos_priority), row.qos_priority);
    obj["qos_flow_id"] = row.qos_flow_id;
    ixo_json_speed(obj, "speed", row.speed);
    obj["trl_enforced"] = row.trl_enforced;
    ixo_json_state(obj, "state", xell_rport_state_to_string(row.state), row.state);
    obj["scsi_function"] = ixo_json_trimmed(ixo_rport_function(row.scsi_function, "initiator", "target", nullptr));
    obj["data_field_size"] = row.df_sz;
    return obj;
}

} // namespace

void ixo_rport_list_json(const ixo_rport_list_data &list)
{
    ixo_json_t &data = ixo_json_data();
    data["local_port_pwwn"] = ixo_json_wwn(list.lpwwn);
    // count is what the local port reported, and rows may hold fewer when a read failed, so both
    // are written.
    data["remote_port_count"] = list.count;
    ixo_json_t rports = ixo_json_t::array();
    for (const ixo_rport_list_row &row : list.rows)
        rports.push_back(ixo_rport_object(row));
    data["remote_ports"] = std::move(rports);
    // Null when no row failed.
    data["unreadable_pwwn"] = list.failed ? ixo_json_t(ixo_json_wwn(list.failed_pwwn)) : ixo_json_t(nullptr);
    if (list.count == 0)
        ixo_json_message(IXO_NOTICE, "No Remote Ports found...");
}
