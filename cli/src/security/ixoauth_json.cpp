// auth --show as JSON: the function's port status and its authentication
// state, algorithm and group.
#include "ixo_json.h"
#include "ixoauth.h"

#include <string>

namespace {

// The name goes under key and the code under key + "_code", for example "algorithm" and
// "algorithm_code". A hidden field writes null to both.
void ixo_auth_named_json(ixo_json_t &obj, const std::string &key, const ixo_auth_named &named)
{
    obj[key] = named.shown ? ixo_json_t(named.name) : ixo_json_t(nullptr);
    obj[key + "_code"] = named.shown ? ixo_json_t(named.code) : ixo_json_t(nullptr);
}

} // namespace

void ixo_auth_show_json(const ixo_auth_row &row)
{
    // The port status is written as its display text along with the numeric port state.
    ixo_json_t obj{{"function_id", row.function_id},
                   {"port_status", row.port_status},
                   {"port_status_code", row.port_status_code},
                   {"enabled", row.enabled}};
    ixo_auth_named_json(obj, "algorithm", row.algorithm);
    ixo_auth_named_json(obj, "dh_group", row.dh_group);
    // The auth status name and code are written unconditionally, even when authentication is off.
    obj["auth_status"] = row.status;
    obj["auth_status_code"] = row.status_code;
    ixo_auth_named_json(obj, "reject", row.reject);
    ixo_auth_named_json(obj, "reject_explanation", row.reject_explanation);
    obj["secret_set"] = row.secret_set;
    // Whatever the document held under "authentication" is replaced.
    ixo_json_data()["authentication"] = std::move(obj);
}

namespace {

// Same six counters as the text printer, under the same labels.
ixo_json_t ixo_auth_proto_json(const auth_proto_stats_t &stats)
{
    return {{"auth_rjts", stats.auth_rjts},           {"auth_negs", stats.auth_negs},
            {"auth_dones", stats.auth_dones},         {"dhchap_challenges", stats.dhchap_challenges},
            {"dhchap_replies", stats.dhchap_replies}, {"dhchap_successes", stats.dhchap_successes}};
}

} // namespace

void ixo_auth_stats_json(const xel_auth_stats_t &stats)
{
    // The rx and tx counters nest as objects beside the two totals.
    ixo_json_data()["statistics"] = {{"successes", stats.auth_successes},
                                     {"failures", stats.auth_failures},
                                     {"auth_rx_stats", ixo_auth_proto_json(stats.auth_rx_stats)},
                                     {"auth_tx_stats", ixo_auth_proto_json(stats.auth_tx_stats)}};
}
