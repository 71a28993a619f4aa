// rport --query as JSON: "remote_port".
#include "ixo_json.h"
#include "ixorport_list.h"
#include "ixorport_query.h"
#include "xell_state.h"

#include <cstdio>
#include <cstring>

namespace {

// Bytes first to last of the INQUIRY data, as far as a NUL, unpadded.
ixo_json_t ixo_inquiry_json(const ixo_rport_query_data &q, size_t first, size_t last)
{
    // Null rather than empty text when INQUIRY was not read, so missing data differs from a blank
    // field.
    if (!q.inquiry_read)
        return nullptr;
    const char *field = reinterpret_cast<const char *>(q.inquiry + first);
    // Takes at most last - first + 1 bytes and stops at a NUL. The vendor field is bytes 8 to 15,
    // so it gives up to 8 characters.
    return ixo_json_text(std::string(field, strnlen(field, last - first + 1)).c_str());
}

} // namespace

// Writes "remote_port" from q. The vendor, product and revision depend on inquiry_read; the other
// members come from q.attr as stored.
void ixo_rport_query_json(const ixo_rport_query_data &q)
{
    const xel_rport_attr_t &attr = q.attr;
    char fc_id[12];
    std::snprintf(fc_id, sizeof fc_id, "%06x", xel_pid_value(attr.pid));
    ixo_json_t obj{{"fc_address", fc_id}, {"pwwn", ixo_json_wwn(attr.pwwn)}, {"nwwn", ixo_json_wwn(attr.nwwn)}};
    // The state is cast to int32_t so the same string lookup used for the list rows serves here.
    auto state = static_cast<int32_t>(attr.state);
    ixo_json_state(obj, "state", xell_rport_state_to_string(state), state);
    obj["supported_classes"] = ixo_json_text(ixo_rport_cos_text(attr.fc_cos));
    obj["scsi_function"] = ixo_json_text(ixo_rport_function(attr.scsi_function, "initiator", "target", nullptr));
    obj["data_field_size"] = attr.df_sz;
    obj["cisc_supported"] = attr.cisc != 0;
    ixo_json_speed(obj, "speed", static_cast<int32_t>(attr.curr_speed));
    obj["symbolic_name"] = q.symname;
    obj["vendor"] = ixo_inquiry_json(q, 8, 15);
    obj["product"] = ixo_inquiry_json(q, 16, 31);
    obj["product_revision"] = ixo_inquiry_json(q, 32, 35);
    auto priority = static_cast<int32_t>(attr.qos_attr.qos_priority);
    ixo_json_state(obj, "qos_priority", xell_qos_priority_to_string(priority), priority);
    obj["qos_flow_id"] = attr.qos_attr.qos_flow_id;
    obj["trl_enforced"] = attr.trl_enforced != 0;
    // An assigned speed of 0 gives null for both assigned_speed members instead of a speed.
    if (attr.assigned_speed != 0) {
        ixo_json_speed(obj, "assigned_speed", static_cast<int32_t>(attr.assigned_speed));
    } else {
        obj["assigned_speed"] = nullptr;
        obj["assigned_speed_gbps"] = nullptr;
    }
    ixo_json_data()["remote_port"] = std::move(obj);
}
