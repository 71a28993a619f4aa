/*
 * Converts a port's PHY state and a function's model state to and from nlohmann ordered JSON, the
 * form the saved host state uses. Counter maps become objects keyed by decimal byte offsets, and
 * the virtual ports, the LUN masks and a virtual port's I/O counts become arrays. The writers add
 * keys to an object the caller passes in. The readers skip any absent section and leave its fields
 * as they were, and they fill later-added keys through value() with the struct's defaults, so
 * older saves still load. A section that is present but lacks a required key makes at() throw.
 */
#include "sim_model_state.h"

#include <nlohmann/json.hpp>

#include <string>

using json = nlohmann::ordered_json;

namespace {

// JSON object keys are strings, so a counter at offset 16 is written under the key "16".
json counters_to_json(const std::map<uint32_t, uint64_t> &counters)
{
    json obj = json::object();
    for (const auto &[offset, value] : counters)
        obj[std::to_string(offset)] = value;
    return obj;
}

// std::stoul throws on a key that is not a number, so a malformed counter object fails the whole
// load; the cast keeps only the low 32 bits.
std::map<uint32_t, uint64_t> counters_from_json(const json &obj)
{
    std::map<uint32_t, uint64_t> counters;
    for (const auto &item : obj.items())
        counters[static_cast<uint32_t>(std::stoul(item.key()))] = item.value().get<uint64_t>();
    return counters;
}

} // namespace

// Only the "phy" key is written or replaced; any other keys already in the object remain.
void sim_phy_to_json(const sim_phy_state &phy, json *obj)
{
    (*obj)["phy"] = {{"present", phy.present}, {"fw_ver", phy.fw_ver}, {"stats", counters_to_json(phy.stats)}};
}

void sim_phy_from_json(const json &obj, sim_phy_state *phy)
{
    if (!obj.contains("phy"))
        return;
    const json &p = obj.at("phy");
    phy->present = p.at("present");
    phy->fw_ver = p.at("fw_ver");
    phy->stats = counters_from_json(p.at("stats"));
}

void sim_function_models_to_json(const sim_function_models &m, json *obj)
{
    (*obj)["ipfc"] = {{"enabled", m.ipfc.enabled}, {"mtu", m.ipfc.mtu}, {"stats", counters_to_json(m.ipfc.stats)}};
    (*obj)["auth"] = {{"policy", m.auth.policy}, {"algo", m.auth.algo},     {"group", m.auth.group},
                      {"source", m.auth.source}, {"secret", m.auth.secret}, {"stats", counters_to_json(m.auth.stats)}};
    // Module ids are signed; a negative one is written as, for example, "-1", and std::stoi reads
    // it back.
    json levels = json::object();
    for (const auto &[module, level] : m.log_levels)
        levels[std::to_string(module)] = level;
    (*obj)["log_levels"] = levels;
    sim_aen_to_json(m.aen, obj);
    (*obj)["debug"] = {{"drv_trace", m.debug.drv_trace}, {"fw_saved_clear", m.debug.fw_saved_clear}, {"plog_cleared", m.debug.plog_cleared}};
    // A virtual port's five I/O counts go out as one array in the fixed order total, in, out,
    // bytes in, bytes out, and the reader depends on that order.
    json vports = json::array();
    for (const sim_vport &v : m.vports.list)
        vports.push_back({{"pwwn", v.pwwn}, {"nwwn", v.nwwn}, {"number", v.number}, {"preboot", v.preboot},
                          {"stats_cleared", v.stats_cleared},
                          {"lport_stats_cleared", v.lport_stats_cleared}, {"stopped", v.stopped}, {"state", v.state},
                          {"roles", v.roles}, {"host", v.host}, {"sg_first", v.sg_first},
                          {"io", {v.io_total, v.io_in, v.io_out, v.bytes_in, v.bytes_out}}});
    (*obj)["vports"] = {{"list", vports}, {"next", m.vports.next}};
    json masks = json::array();
    for (const sim_lun_mask &e : m.fcpim.masks)
        masks.push_back({{"lp_wwn", e.lp_wwn}, {"rp_wwn", e.rp_wwn}, {"lun", e.lun}});
    const sim_fcpim_state &f = m.fcpim;
    (*obj)["fcpim"] = {{"path_tov", f.path_tov},         {"q_depth", f.q_depth},           {"profile", f.profile},           {"profile_start", f.profile_start},
                       {"lunmask", f.lunmask},           {"masks", masks},                 {"throttle_cur", f.throttle_cur},
                       {"throttle_cfg", f.throttle_cfg}};
}

void sim_function_models_from_json(const json &obj, sim_function_models *m)
{
    if (obj.contains("ipfc")) {
        const json &i = obj.at("ipfc");
        m->ipfc.enabled = i.at("enabled");
        m->ipfc.mtu = i.at("mtu");
        m->ipfc.stats = counters_from_json(i.at("stats"));
    }
    if (obj.contains("auth")) {
        const json &a = obj.at("auth");
        m->auth.policy = a.at("policy");
        m->auth.algo = a.at("algo");
        m->auth.group = a.at("group");
        m->auth.source = a.at("source");
        m->auth.secret = a.at("secret").get<std::vector<uint32_t>>();
        m->auth.stats = counters_from_json(a.at("stats"));
    }
    if (obj.contains("log_levels"))
        for (const auto &item : obj.at("log_levels").items())
            m->log_levels[std::stoi(item.key())] = item.value().get<uint32_t>();
    sim_aen_from_json(obj, &m->aen);
    if (obj.contains("debug")) {
        m->debug.drv_trace = obj.at("debug").at("drv_trace");
        m->debug.fw_saved_clear = obj.at("debug").at("fw_saved_clear");
        m->debug.plog_cleared = obj.at("debug").value("plog_cleared", false);
    }
    if (obj.contains("vports")) {
        const json &v = obj.at("vports");
        m->vports.next = v.at("next");
        // Entries are appended to the existing list, and next is read on its own, so both the
        // entry numbers and next are taken as saved rather than recomputed.
        for (const json &e : v.at("list")) {
            // Brace initialization fills sim_vport in its declared field order, pwwn through
            // roles, so reordering those fields in the header would silently misassign them here.
            // The value() defaults -1 and 1 match the struct's own.
            sim_vport vp{e.at("pwwn"), e.at("nwwn"), e.at("number"), e.at("preboot"), e.at("stats_cleared"),
                         e.value("lport_stats_cleared", false), e.value("stopped", false), e.value("state", -1),
                         e.value("roles", 1u)};
            vp.host = e.value("host", -1);
            vp.sg_first = e.value("sg_first", 0);
            // An io array of any length other than five is ignored, which leaves the counts at
            // zero.
            if (e.contains("io") && e.at("io").size() == 5) {
                const json &io = e.at("io");
                vp.io_total = io[0];
                vp.io_in = io[1];
                vp.io_out = io[2];
                vp.bytes_in = io[3];
                vp.bytes_out = io[4];
            }
            m->vports.list.push_back(vp);
        }
    }
    if (obj.contains("fcpim")) {
        const json &f = obj.at("fcpim");
        sim_fcpim_state &to = m->fcpim;
        to.path_tov = f.at("path_tov");
        to.q_depth = f.at("q_depth");
        to.profile = f.at("profile");
        to.profile_start = f.value("profile_start", 0u);
        to.lunmask = f.at("lunmask");
        // Masks are appended as well, and {lp_wwn, rp_wwn, lun} follows sim_lun_mask's field
        // order.
        for (const json &e : f.at("masks"))
            to.masks.push_back({e.at("lp_wwn"), e.at("rp_wwn"), e.at("lun")});
        to.throttle_cur = f.at("throttle_cur");
        to.throttle_cfg = f.at("throttle_cfg");
    }
}
