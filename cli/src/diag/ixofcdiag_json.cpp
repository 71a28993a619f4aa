// fcdiag --fcping, --fcecho and --fctraceroute as JSON: how the test came
// out, the reject that ended it, and the path a trace route found.
#include "ixo_json.h"
#include "ixofcdiag.h"

namespace {

ixo_json_t &ixo_fcdiag_entry(const char *key)
{
    // operator[] creates the key as null on first use, and null marks an entry not yet started.
    ixo_json_t &entry = ixo_json_data()[key];
    if (entry.is_null()) {
        // A new entry starts as failed with no reject, so a test that never records an outcome
        // reads as failed.
        entry = {{"outcome", "failed"}, {"reject", nullptr}};
        // Only the trace route entry also has failure_reason and path, both null until
        // ixo_fcdiag_path_json sets them.
        if (std::string(key) == "fctraceroute") {
            entry["failure_reason"] = nullptr;
            entry["path"] = nullptr;
        }
    }
    return entry;
}

} // namespace

void ixo_fcdiag_outcome_json(const char *key, const char *outcome)
{
    ixo_fcdiag_entry(key)["outcome"] = outcome;
}

void ixo_fcdiag_reject_json(const char *key, const char *kind, unsigned code, const char *reason, unsigned expl_code,
                            const char *expl)
{
    // The reason and explanation texts go through ixo_json_trimmed, and the codes go out as
    // numbers beside them.
    ixo_fcdiag_entry(key)["reject"] = {{"kind", kind},
                                       {"reason", ixo_json_trimmed(reason)},
                                       {"reason_code", code},
                                       {"explanation", ixo_json_trimmed(expl)},
                                       {"explanation_code", expl_code}};
}

void ixo_fcdiag_path_json(const ixo_fcdiag_hop *hops, uint32_t count, const char *failure)
{
    ixo_json_t &entry = ixo_fcdiag_entry("fctraceroute");
    // On failure the path is left as it was, which is null for a new entry.
    entry["outcome"] = failure != nullptr ? "failed" : "success";
    entry["failure_reason"] = failure != nullptr ? ixo_json_t(failure) : ixo_json_t(nullptr);
    if (failure != nullptr)
        return;
    ixo_json_t path = ixo_json_t::array();
    // Each hop's switch WWN goes through ixo_json_wwn; the domain and port numbers go out as read.
    for (uint32_t i = 0; i < count; i++)
        path.push_back({{"switch_wwn", ixo_json_wwn(hops[i].switch_wwn)},
                        {"domain_id", hops[i].domain_id},
                        {"ingress_port", hops[i].ingress_port},
                        {"egress_port", hops[i].egress_port}});
    entry["path"] = std::move(path);
}
