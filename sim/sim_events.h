// The drivers' event queues (sim_events.cpp).
#pragma once

#include "sim_model_state.h"
#include "sim_state.h"
#include "sim_topology.h"
#include "xel_aen_records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct sim_call;

// Queues an event raised by the function of the instance; data is the
// category's record (at most 40 bytes). Returns the entry queued.
xel_aen_entry_t sim_aen_raise(sim_aen_state *aen, int instance, uint32_t category, int32_t type, const uint8_t *data,
                   size_t data_len);
// The event fetch request: its status sits at offset 12, not 0.
int32_t sim_aen_get_events(sim_call &call);

// The category's record as the driver fills it for the function (the
// port record with its WWN, port, IOC type and MAC; the adapter record
// with the serial number; ...).
std::vector<uint8_t> sim_aen_data(const sim_adapter &ad, const sim_function &fn, uint32_t category);

// A function with its driver's instance number, for both drivers.
struct sim_driver_instance {
    sim_function_ref ref;
    int instance = 0;
};
std::vector<sim_driver_instance> sim_driver_instances(const sim_topology &topology);

// An event a driver queued, and the SCSI host the storage driver posts it
// on over netlink (-1: the network driver's, which posts none).
struct sim_raised_event {
    int host = -1;
    xel_aen_entry_t entry{};
};
sim_raised_event sim_aen_queue(sim_host_state &state, const sim_driver_instance &d, uint32_t category, int32_t type);

// The port of ref's function loses (inserted false) or gets its SFP
// module; the events its drivers queue for that, in order.
std::vector<sim_raised_event> sim_sfp_change(sim_host_state &state, const sim_function_ref &ref, bool inserted);
// The cable of ref's port is pulled out (plugged false) or plugged back
// in: the same, without the module's events.
std::vector<sim_raised_event> sim_cable_change(sim_host_state &state, const sim_function_ref &ref, bool plugged);
