// What happens on the emulated fabric and what the ports count of it:
// targets leaving and coming back (an RSCN to every port that saw them,
// their remote port offline or online), and the port's own fabric login
// and logout.
#pragma once

#include "sim_state.h"

#include <cstdint>
#include <string>

// How often a function saw an event: "rscn", "logo", "fabric_online",
// "fabric_offline", or per remote port "rscn:N", "online:N", "offline:N".
uint32_t sim_fabric_events(const sim_function_state &st, const std::string &event);
void sim_count_fabric_event(sim_function_state &st, const std::string &event);

// A reset of a set of counters ("lport", "vf", "rport:N") forgets the
// events they showed; true when there were any.
bool sim_reset_fabric_events(sim_function_state &st, const std::string &counters);

// A remote port's state as the FC transport shows it in sysfs.
const char *sim_transport_rport_state(uint32_t rport_state);

// A target of the topology takes a new remote port state: every bound
// port cabled into its fabric is told and counts it, and the FC
// transport's remote port under root shows it. False with a message when
// the topology holds no such target.
bool sim_set_target_state(sim_host_state &state, const std::string &root, wwn_t pwwn, uint32_t rport_state,
                          std::string *error);
