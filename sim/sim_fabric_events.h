// What happens on the emulated fabric and what the ports count of it:
// targets leaving and coming back (an RSCN to every port that saw them,
// their remote port offline or online), and the port's own fabric login
// and logout.
#pragma once

#include "sim_state.h"

#include <cstdint>
#include <string>

// How often a function saw an event: "rscn", "logo", "fabric_online",
// "fabric_offline", or per remote port "rscn:N", "online:N" (logged in
// again), "offline:N" (it left the fabric), "lost:N" (the port itself
// went down).
uint32_t sim_fabric_events(const sim_function_state &st, const std::string &event);
void sim_count_fabric_event(sim_function_state &st, const std::string &event);

// A reset of a set of counters ("lport", "vf", "rport:N") forgets the
// events they showed; true when there were any.
bool sim_reset_fabric_events(sim_function_state &st, const std::string &counters);

// What follows from the host's state as it now is: each bound storage
// function's port logging into or out of its fabric (counted by the
// fabric's and the remote ports' login counters), and the absences of its
// disk nexuses, which stop their I/O counters. Run as the host starts and
// after every change.
void sim_settle_fabric(sim_host_state &state);
// How long a disk nexus (by its remote port number) has been logged in,
// and whether it ever was.
uint64_t sim_nexus_online_ms(const sim_function_state &st, uint32_t index, uint64_t clock_ms);
bool sim_nexus_seen(const sim_function_state &st, uint32_t index);

// A remote port's state as the FC transport shows it in sysfs.
const char *sim_transport_rport_state(uint32_t rport_state);

// A target of the topology takes a new remote port state: every port
// logged into its fabric is told and counts it (an RSCN on a switched
// fabric only). False with a message when the topology holds no such
// target.
bool sim_set_target_state(sim_host_state &state, wwn_t pwwn, uint32_t rport_state, std::string *error);
