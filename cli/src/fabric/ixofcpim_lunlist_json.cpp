// fcpim --lunlist as JSON: "luns", and the remote ports whose LUNs could
// not be listed under "failed_remote_ports".
#include "ixo_json.h"
#include "ixo_values.h"
#include "ixofcdiag.h"
#include "ixofcpim_lunlist.h"

namespace {

using entry_t = ixo_lunlist_entry;

// The INQUIRY and size columns of -v; null where the text shows dashes.
void ixo_lun_identity(ixo_json_t &obj, const entry_t &e, bool verbose)
{
    // The identity is written only with -v and a successful INQUIRY; otherwise the three fields
    // are null, as the text shows dashes.
    bool inquired = verbose && e.inquiry == entry_t::inquiry_kind::ok;
    obj["vendor"] = inquired ? ixo_json_trimmed(e.vendor.c_str()) : ixo_json_t(nullptr);
    obj["product"] = inquired ? ixo_json_trimmed(e.product.c_str()) : ixo_json_t(nullptr);
    obj["revision"] = inquired ? ixo_json_trimmed(e.revision.c_str()) : ixo_json_t(nullptr);
    // The size needs -v, a successful READ CAPACITY and a nonnegative byte count; a count of -1
    // gives null in both size fields.
    bool sized = verbose && !e.capacity_error && e.size == entry_t::size_kind::ok && e.bytes >= 0;
    obj["size"] = sized ? ixo_json_t(ixo_sizef_text(e.bytes)) : ixo_json_t(nullptr);
    obj["size_bytes"] = sized ? ixo_json_t(e.bytes) : ixo_json_t(nullptr);
}

ixo_json_t ixo_lun_object(const entry_t &e, bool verbose)
{
    char lun[32];
    ixo_convert_lun_to_string(e.lun, lun, sizeof lun);
    // The LUN is given both as its display string and as a number.
    ixo_json_t obj{{"host", e.host}, {"bus", e.bus}, {"target", e.target}, {"lun", lun},
                   {"lun_number", ixo_json_lun_number(e.lun)}, {"remote_port_pwwn", ixo_json_wwn(e.rpwwn)}};
    ixo_lun_identity(obj, e, verbose);
    obj["device"] = e.named ? ixo_json_t(e.dev_name) : ixo_json_t(nullptr);
    return obj;
}

} // namespace

void ixo_lunlist_json(const ixo_lunlist_data &list)
{
    ixo_json_t &data = ixo_json_data();
    data["local_port_pwwn"] = ixo_json_wwn(list.lpwwn);
    data["remote_port_count"] = list.rport_count;
    ixo_json_t luns = ixo_json_t::array();
    ixo_json_t failed = ixo_json_t::array();
    for (const entry_t &e : list.entries) {
        // Rows other than LUNs go to failed_remote_ports.
        if (e.what == entry_t::kind::lun) {
            luns.push_back(ixo_lun_object(e, list.verbose));
            continue;
        }
        bool report = e.what == entry_t::kind::report_luns_failed;
        // unreadable_rport rows, from either the attribute read or the SCSI address read, are
        // reported with the failure "attributes".
        failed.push_back({{"pwwn", ixo_json_wwn(e.rpwwn)}, {"failure", report ? "report_luns" : "attributes"}});
        if (report)
            ixo_json_message(IXO_NOTICE, "Report Luns failed");
    }
    data["luns"] = std::move(luns);
    data["failed_remote_ports"] = std::move(failed);
    // With zero remote ports the keys are still written, with empty arrays, and a notice is added.
    if (list.rport_count == 0)
        ixo_json_message(IXO_NOTICE, "No Remote Ports found...");
}
