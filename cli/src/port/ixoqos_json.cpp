// qos --query and ratelim --query as JSON: "qos" and "rate_limit".
#include "ixo_json.h"
#include "ixoqos.h"
#include "xell_state.h"

namespace {

ixo_json_t ixo_bw_json(const xel_qos_bw_t &bw)
{
    return {{"high", bw.high}, {"medium", bw.med}, {"low", bw.low}};
}

ixo_json_t ixo_vc_json(const xel_qos_vc_attr_s &vc)
{
    ixo_json_t channels = ixo_json_t::array();
    // Channels are capped by ixo_qos_vc_count, while total_vc_count below is the driver's raw
    // value, so the two can differ.
    for (int i = 0; i < ixo_qos_vc_count(vc); i++) {
        const xel_qos_vc_info_t &info = vc.vc_info[i];
        channels.push_back({{"vc_credit", info.vc_credit}, {"borrow_credit", info.borrow_credit}, {"priority", info.priority}});
    }
    return {{"total_vc_count", vc.total_vc_count},
            {"shared_credits", vc.shared_credit},
            {"elp_opmode_flags", vc.elp_opmode_flags},
            {"channels", std::move(channels)}};
}

} // namespace

void ixo_qos_query_json(const ixo_qos_query_data &q)
{
    ixo_json_t obj = ixo_json_t::object();
    ixo_json_state(obj, "state", xell_qos_state_to_string(q.qos.state), q.qos.state);
    obj["total_bb_credits"] = q.qos.total_bb_cr;
    obj["bandwidth_current"] = ixo_bw_json(q.qos.qos_bw_op);
    obj["bandwidth_configured"] = ixo_bw_json(q.qos.qos_bw);
    // Null unless the channels were read: no -d, a port that is not online, or a failed read each
    // leave it null.
    obj["virtual_channels"] = q.vc_read ? ixo_vc_json(q.vc) : ixo_json_t(nullptr);
    ixo_json_data()["qos"] = std::move(obj);
}

void ixo_ratelim_query_json(const xell_trl_attr_t &trl)
{
    // Only a flag of exactly 1 counts as enabled; any other value gives false.
    ixo_json_t obj{{"enabled", trl.trlenabled == 1}};
    ixo_json_speed(obj, "default_speed", trl.trldefspeed);
    ixo_json_data()["rate_limit"] = std::move(obj);
}
