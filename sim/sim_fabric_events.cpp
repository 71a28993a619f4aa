#include "sim_fabric_events.h"

#include "sim_fabric.h"

#include <fstream>
#include <vector>

const char *sim_transport_rport_state(uint32_t rport_state)
{
    if (rport_state == XEL_RPORT_ONLINE)
        return "Online\n";
    return rport_state == XEL_RPORT_OFFLINE ? "Not Present\n" : "Blocked\n";
}

namespace {

void tell_port(sim_function_state &st, uint32_t index, uint32_t from, uint32_t to)
{
    std::string n = std::to_string(index);
    sim_count_fabric_event(st, "rscn");
    sim_count_fabric_event(st, "rscn:" + n);
    if (to == XEL_RPORT_OFFLINE) {
        sim_count_fabric_event(st, "logo");
        sim_count_fabric_event(st, "offline:" + n);
    } else if (from == XEL_RPORT_OFFLINE && to == XEL_RPORT_ONLINE) {
        sim_count_fabric_event(st, "online:" + n);
    }
}

} // namespace

uint32_t sim_fabric_events(const sim_function_state &st, const std::string &event)
{
    auto it = st.fabric_events.find(event);
    return it == st.fabric_events.end() ? 0 : it->second;
}

void sim_count_fabric_event(sim_function_state &st, const std::string &event)
{
    st.fabric_events[event]++;
}

bool sim_reset_fabric_events(sim_function_state &st, const std::string &counters)
{
    std::vector<std::string> events;
    if (counters == "lport")
        events = {"rscn", "logo"};
    else if (counters == "vf")
        events = {"fabric_online", "fabric_offline"};
    else if (counters.rfind("rport:", 0) == 0)
        for (const char *event : {"offline:", "online:", "rscn:"})
            events.push_back(event + counters.substr(6));
    size_t erased = 0;
    for (const auto &event : events)
        erased += st.fabric_events.erase(event);
    return erased != 0;
}

bool sim_set_target_state(sim_host_state &state, const std::string &root, wwn_t pwwn, uint32_t rport_state,
                          std::string *error)
{
    sim_target_shape *target = nullptr;
    for (auto &t : state.topology.targets)
        if (t.pwwn == pwwn)
            target = &t;
    if (target == nullptr) {
        *error = "no target " + sim_wwn_text(pwwn) + " in the topology";
        return false;
    }
    uint32_t from = target->state;
    target->state = rport_state;
    if (from == rport_state)
        return true;
    for (size_t a = 0; a < state.topology.adapters.size(); a++)
        for (const auto &fn : state.topology.adapters[a].functions) {
            if (fn.fabric != target->fabric || fn.host < 0)
                continue;
            for (const auto &r : sim_fabric_rports(state.topology, a, fn)) {
                if (r.pwwn != pwwn)
                    continue;
                tell_port(state.functions.at(fn.pci), r.index, from, rport_state);
                std::ofstream(root + "/sys/class/fc_remote_ports/rport-" + std::to_string(fn.host) + ":0-" +
                              std::to_string(r.index) + "/port_state")
                    << sim_transport_rport_state(rport_state);
            }
        }
    return true;
}
