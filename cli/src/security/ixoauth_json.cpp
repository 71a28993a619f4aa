// auth --show as JSON: the function's port status and its authentication
// state, algorithm and group.
#include "ixo_json.h"
#include "ixo_typed_rows.h"
#include "xell_state.h"

#include <string>

namespace {

// A name the text shows only while authentication is on and the code is
// in range; null otherwise.
void ixo_auth_named(ixo_json_t &obj, const std::string &key, bool shown, const char *name, uint32_t code)
{
    obj[key] = shown ? ixo_json_text(name) : ixo_json_t(nullptr);
    obj[key + "_code"] = shown ? ixo_json_t(code) : ixo_json_t(nullptr);
}

} // namespace

void ixo_auth_show_json(int adapter, int port, int pcifn, const xel_port_attr_s &port_attr,
                        const xel_auth_attr_t &auth)
{
    bool on = auth.status != XEL_AUTH_STATUS_NONE;
    ixo_json_t obj{{"function_id", std::to_string(adapter) + "/" + std::to_string(port) + "/" + std::to_string(pcifn)},
                   {"port_status", ixo_auth_port_status(port_attr)},
                   {"port_status_code", port_attr.port_state},
                   {"enabled", on}};
    bool algo = on && auth.algo >= XEL_AUTH_ALGO_MD5 && auth.algo <= XEL_AUTH_ALGO_SM;
    ixo_auth_named(obj, "algorithm", algo, xell_auth_algo_to_string(static_cast<int32_t>(auth.algo)), auth.algo);
    bool group = on && auth.dh_grp < 257;
    ixo_auth_named(obj, "dh_group", group, xell_auth_group_to_string(static_cast<int32_t>(auth.dh_grp)), auth.dh_grp);
    ixo_json_state(obj, "auth_status", xell_auth_status_to_string(static_cast<int32_t>(auth.status)),
                   static_cast<int>(auth.status));
    bool rejected = on && auth.rjt_code >= 1 && auth.rjt_code <= 254;
    ixo_auth_named(obj, "reject", rejected, xell_auth_rej_code_to_string(static_cast<int32_t>(auth.rjt_code)),
                   auth.rjt_code);
    ixo_auth_named(obj, "reject_explanation", rejected,
                   xell_auth_rej_code_exp_to_string(static_cast<int32_t>(auth.rjt_code_exp)), auth.rjt_code_exp);
    obj["secret_set"] = auth.secret_set != 0;
    ixo_json_data()["authentication"] = std::move(obj);
}

namespace {

ixo_json_t ixo_auth_proto_json(const auth_proto_stats_t &stats)
{
    return {{"auth_rjts", stats.auth_rjts},           {"auth_negs", stats.auth_negs},
            {"auth_dones", stats.auth_dones},         {"dhchap_challenges", stats.dhchap_challenges},
            {"dhchap_replies", stats.dhchap_replies}, {"dhchap_successes", stats.dhchap_successes}};
}

} // namespace

void ixo_auth_stats_json(const xel_auth_stats_t &stats)
{
    ixo_json_data()["statistics"] = {{"successes", stats.auth_successes},
                                     {"failures", stats.auth_failures},
                                     {"auth_rx_stats", ixo_auth_proto_json(stats.auth_rx_stats)},
                                     {"auth_tx_stats", ixo_auth_proto_json(stats.auth_tx_stats)}};
}
