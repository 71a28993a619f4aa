/*
 * Keeps fabric event counters and disk-nexus absence for each function the xel driver drives.
 * sim_settle_fabric compares each function's login with the state it stored last, counts login,
 * logout and per-remote-port events, and records when each disk nexus goes away and comes back.
 * sim_set_target_state changes a topology target's state and counts RSCN, LOGO and online or
 * offline events on the logged-in functions of its fabric. Counters are keyed by strings, with the
 * remote port index after a colon; sim_fabric_events reads them and sim_reset_fabric_events clears
 * them in groups.
 */
#include "sim_fabric_events.h"

#include "sim_fabric.h"
#include "sim_port.h"

#include <vector>

// Each string ends with a newline, as an attribute's text does; any state other than online or
// offline reads as Blocked.
const char *sim_transport_rport_state(uint32_t rport_state)
{
    if (rport_state == XEL_RPORT_ONLINE)
        return "Online\n";
    return rport_state == XEL_RPORT_OFFLINE ? "Not Present\n" : "Blocked\n";
}

namespace {

// A transition such as blocked to online counts only the RSCN, and only on a fabric; online:n is
// counted only when the port comes back from offline.
void tell_port(sim_function_state &st, uint32_t index, uint32_t from, uint32_t to, bool fabric)
{
    std::string n = std::to_string(index);
    if (fabric) {
        sim_count_fabric_event(st, "rscn");
        sim_count_fabric_event(st, "rscn:" + n);
    }
    if (to == XEL_RPORT_OFFLINE) {
        sim_count_fabric_event(st, "logo");
        sim_count_fabric_event(st, "offline:" + n);
    } else if (from == XEL_RPORT_OFFLINE && to == XEL_RPORT_ONLINE) {
        sim_count_fabric_event(st, "online:" + n);
    }
}

// Whether the function's port is logged into its fabric.
bool logged_in(sim_host_state &state, const sim_function_ref &ref)
{
    // Builds a call with no buffer and no root just to ask for the port's address; a nonzero
    // address means the port is logged in.
    static const std::string no_root;
    std::span<uint8_t> none;
    sim_call call{state, ref, state.functions.at(ref.function->pci), none, no_root};
    return sim_port_address(call, sim_port_of(call)) != 0;
}

// A disk nexus that is not logged in from now on, or again; a nexus the
// host starts without was never seen.
void settle_nexus(sim_function_state &st, uint32_t index, bool online, uint64_t clock, bool first)
{
    // A nexus first seen online leaves no record. One first seen offline is marked away from
    // clock, and counts as seen unless this is the host's first settle.
    auto it = st.nexus_absence.find(index);
    if (it == st.nexus_absence.end()) {
        if (!online)
            st.nexus_absence[index] = {0, clock, true, !first};
        return;
    }
    sim_nexus_absence &a = it->second;
    // Example: away since 1000 and back at 4000 adds 3000 to away_ms.
    if (online && a.away) {
        a.away_ms += clock - a.since;
        a.away = false;
        a.seen = true;
    } else if (!online && !a.away) {
        a.away = true;
        a.since = clock;
    }
}

} // namespace

void sim_settle_fabric(sim_host_state &state)
{
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel")) {
        const sim_function &fn = *ref.function;
        if (fn.host < 0)
            continue;
        sim_function_state &st = state.functions.at(fn.pci);
        bool in = logged_in(state, ref);
        // A negative value means no settle has run yet; the first settle counts no login events
        // and only stores the state.
        bool first = st.logged_in < 0;
        std::vector<sim_rport> rports = sim_fabric_rports(state, ref.adapter_index, fn);
        if (!first && in != (st.logged_in == 1)) {
            // The port's own login: FLOGI on a switched fabric, then a
            // login to each remote port there; a logout loses them all.
            if (sim_port_attachment(state, ref.adapter_index, fn).medium == sim_medium::fabric)
                sim_count_fabric_event(st, in ? "fabric_online" : "fabric_offline");
            for (const auto &r : rports)
                if (r.present())
                    sim_count_fabric_event(st, (in ? "online:" : "lost:") + std::to_string(r.index));
        }
        // logout_ms changes only on the step from logged in to logged out.
        if (!first && !in && st.logged_in == 1)
            st.logout_ms = static_cast<int64_t>(state.clock_ms);
        st.logged_in = in ? 1 : 0;
        for (const auto &r : rports)
            if (r.has_scsi_devices())
                settle_nexus(st, r.index, in && r.present(), state.clock_ms, first);
    }
}

uint64_t sim_nexus_online_ms(const sim_function_state &st, uint32_t index, uint64_t clock_ms)
{
    auto it = st.nexus_absence.find(index);
    if (it == st.nexus_absence.end())
        return clock_ms;
    const sim_nexus_absence &a = it->second;
    // Example: clock 10000, away_ms 3000, away since 8000 gives 10000 − 3000 − 2000 = 5000. With
    // no record the whole clock counts.
    return clock_ms - a.away_ms - (a.away ? clock_ms - a.since : 0);
}

bool sim_nexus_seen(const sim_function_state &st, uint32_t index)
{
    auto it = st.nexus_absence.find(index);
    // No record means the nexus never went away, so it counts as seen.
    return it == st.nexus_absence.end() || it->second.seen;
}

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
    // Any other text selects no counters. The function returns false then, and also when none of
    // the chosen counters existed.
    if (counters == "lport")
        events = {"rscn", "logo"};
    else if (counters == "vf")
        events = {"fabric_online", "fabric_offline"};
    else if (counters.rfind("rport:", 0) == 0)
        for (const char *event : {"offline:", "online:", "rscn:", "lost:"})
            events.push_back(event + counters.substr(6));
    size_t erased = 0;
    for (const auto &event : events)
        erased += st.fabric_events.erase(event);
    return erased != 0;
}

bool sim_set_target_state(sim_host_state &state, wwn_t pwwn, uint32_t rport_state, std::string *error)
{
    sim_target_shape *target = nullptr;
    // When several targets share the WWN, the last one wins.
    for (auto &t : state.topology.targets)
        if (t.pwwn == pwwn)
            target = &t;
    if (target == nullptr) {
        *error = "no target " + sim_wwn_text(pwwn) + " in the topology";
        return false;
    }
    uint32_t from = target->state;
    // The state is stored even when unchanged, but an unchanged state counts no events.
    target->state = rport_state;
    if (from == rport_state)
        return true;
    for (const sim_function_ref &ref : sim_driver_functions(state.topology, "xel")) {
        const sim_function &fn = *ref.function;
        // Only functions cabled into the target's fabric that have a SCSI host are considered.
        if (fn.fabric != target->fabric || fn.host < 0)
            continue;
        bool in = logged_in(state, ref);
        bool fabric = sim_port_attachment(state, ref.adapter_index, fn).medium == sim_medium::fabric;
        for (const auto &r : sim_fabric_rports(state, ref.adapter_index, fn)) {
            if (r.pwwn != pwwn)
                continue;
            // Functions that are not logged in get no events, although the target's state has
            // still changed.
            if (in)
                tell_port(state.functions.at(fn.pci), r.index, from, rport_state, fabric);
        }
    }
    return true;
}
