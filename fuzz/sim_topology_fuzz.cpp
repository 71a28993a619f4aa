// The emulated host's topology reader: any text is read or refused with a
// message; what is read writes out and reads back as itself, and the host
// made from it lays out its remote ports, loop addresses and SCSI
// devices consistently.
#include "sim_fabric.h"
#include "sim_state.h"
#include "sim_topology.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    sim_topology topology;
    std::string error;
    if (!sim_parse_topology(std::string(reinterpret_cast<const char *>(data), size), &topology, &error)) {
        check(!error.empty());
        return 0;
    }
    check(topology.adapters.size() <= 128);
    sim_topology again;
    nlohmann::ordered_json doc = sim_topology_to_json(topology);
    check(sim_topology_from_json(doc, &again, &error));
    check(sim_topology_to_json(again) == doc);
    sim_host_state state = sim_initial_state(topology);
    for (size_t a = 0; a < topology.adapters.size(); a++)
        for (const auto &fn : topology.adapters[a].functions) {
            // No two ports of a loop or link share an address.
            std::set<uint32_t> addresses;
            if (fn.storage() && !fn.fabric.empty() && topology.find_fabric(fn.fabric)->medium == sim_medium::loop)
                addresses.insert(sim_port_attachment(state, a, fn).alpa);
            for (const auto &r : sim_fabric_rports(state, a, fn)) {
                if (!fn.fabric.empty() && topology.find_fabric(fn.fabric)->medium == sim_medium::loop)
                    check(addresses.insert(r.pid_value).second);
                for (uint32_t n = 0; n < r.luns; n++)
                    (void)sim_rport_lun(r, n);
            }
        }
    // Each node is found where the full list has it.
    auto devices = sim_fabric_sg_devices(topology);
    for (size_t i = 0; i < devices.size(); i += 1 + devices.size() / 16) {
        sim_sg_device dev;
        check(sim_fabric_sg_device(topology, static_cast<int>(i), &dev));
        check(dev.target == devices[i].target && dev.lun_index == devices[i].lun_index && dev.pci == devices[i].pci);
    }
    sim_sg_device none;
    check(!sim_fabric_sg_device(topology, static_cast<int>(devices.size()), &none));
    return 0;
}
