// Virtual ports' SCSI hosts: numbered as the transport numbers a new host
// (the lowest free number past the adapters' own hosts), their devices
// after the SCSI generic nodes that exist, and laid out under the root
// beside the adapters' hosts.
#include "sim_vport_host.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

void sim_vport_put_file(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::trunc) << text;
}

// Two passes over the xel functions. The first finds the highest host number the adapters hold
// themselves (top) and every host a virtual port already has, and moves next_sg past each assigned
// port's nodes. The second gives each port without a host the lowest number above top that is not
// taken. Example: the adapters hold hosts 3 and 5 and ports already hold 6 and 8; the next new
// port gets 7 and the one after it gets 9.
void sim_vport_hosts_assign(sim_host_state &state)
{
    auto refs = sim_driver_functions(state.topology, "xel");
    int top = -1;
    std::set<int> hosts;
    // The numbering of SCSI generic nodes starts after the nodes the fabric already shows, so four
    // existing sg devices make the first free node 4.
    int next_sg = static_cast<int>(sim_fabric_sg_devices(state.topology).size());
    for (const auto &ref : refs) {
        top = std::max(top, ref.function->host);
        int count = sim_fabric_host_device_count(state, ref.adapter_index, *ref.function);
        for (const sim_vport &v : state.functions.at(ref.function->pci).models.vports.list)
            if (v.host >= 0) {
                hosts.insert(v.host);
                // An assigned port holds nodes sg_first through sg_first+count-1, so the next free
                // node is past them.
                next_sg = std::max(next_sg, v.sg_first + count);
            }
    }
    for (const auto &ref : refs) {
        // A function with no SCSI host of its own assigns nothing, and its virtual ports keep host
        // -1.
        if (ref.function->host < 0)
            continue;
        int count = sim_fabric_host_device_count(state, ref.adapter_index, *ref.function);
        for (sim_vport &v : state.functions.at(ref.function->pci).models.vports.list) {
            if (v.host >= 0)
                continue;
            int host = top + 1;
            while (hosts.count(host) != 0)
                host++;
            hosts.insert(host);
            v.host = host;
            v.sg_first = next_sg;
            // Each new port reserves as many nodes as its function's host has devices. With
            // next_sg 4 and a count of 2, ports get sg_first 4 and then 6.
            next_sg += count;
        }
    }
}

void sim_vport_devices(const sim_host_state &state, const sim_function_ref &ref, const sim_vport &v,
                       const std::function<void(const sim_rport &, const sim_sg_device &)> &each)
{
    // A port with a host shows the same fabric devices as its function, but under its own host
    // number and its own sg range starting at sg_first.
    if (v.host >= 0)
        sim_fabric_host_devices(state, ref.adapter_index, *ref.function, v.host, v.sg_first, each);
}

bool sim_vport_host_build(const std::string &root, const sim_host_state &state, const sim_function_ref &ref,
                          const sim_vport &v)
{
    // A port without a host has nothing to lay out, and that counts as success.
    if (v.host < 0)
        return true;
    std::string h = "host" + std::to_string(v.host);
    std::error_code ec;
    bool ok = true;
    for (const std::string &dir : {"/sys/class/scsi_host/" + h, "/sys/class/fc_host/" + h + "/statistics"}) {
        fs::create_directories(root + dir, ec);
        // ok reflects only whether the directories were created; the writes of the small files
        // below do not change it.
        ok = ok && !ec;
    }
    sim_vport_put_file(root + "/sys/class/scsi_host/" + h + "/proc_name", "xel\n");
    sim_vport_put_file(root + "/sys/class/scsi_host/" + h + "/scan", "");
    sim_vport_put_file(root + "/sys/class/fc_host/" + h + "/statistics/reset_statistics", "");
    // The virtual port's entry leads to the host made for it.
    std::string entry = root + "/sys/class/fc_vports/vport-" + std::to_string(ref.function->host) + ":0-" +
                        std::to_string(v.number);
    fs::create_directories(entry, ec);
    // The relative link sits inside the fc_vports entry, and from there it resolves to
    // /sys/class/scsi_host/host<N> under the same root.
    fs::create_symlink("../../scsi_host/" + h, entry + "/" + h, ec);
    // Each remote port the base function sees appears again under the port's own host as
    // rport-<host>:0-<index>, with an empty bsg node beside it.
    for (const auto &r : sim_fabric_rports(state, ref.adapter_index, *ref.function)) {
        std::string name = "rport-" + std::to_string(v.host) + ":0-" + std::to_string(r.index);
        fs::create_directories(root + "/sys/class/fc_remote_ports/" + name, ec);
        ok = ok && !ec;
        sim_vport_put_file(root + "/dev/bsg/" + name, "");
    }
    // The LUN devices take the queue depth of the function's fcpim model.
    uint32_t q_depth = state.functions.at(ref.function->pci).models.fcpim.q_depth;
    sim_vport_devices(state, ref, v, [&](const sim_rport &r, const sim_sg_device &dev) {
        // The call comes before ok in the expression, so every device is still added after an
        // earlier one fails.
        ok = sim_add_scsi_device(root, r, dev, q_depth) && ok;
    });
    return ok;
}

void sim_vport_host_remove(const std::string &root, sim_host_state &state, const sim_function_ref &ref,
                           const sim_vport &v)
{
    if (v.host < 0)
        return;
    // The LUN devices go first, before the remote port and host directories they belong to are
    // removed.
    sim_vport_devices(state, ref, v, [&](const sim_rport &, const sim_sg_device &dev) { sim_remove_scsi_device(root, dev); });
    std::string n = std::to_string(v.host);
    std::error_code ec;
    for (const auto &r : sim_fabric_rports(state, ref.adapter_index, *ref.function)) {
        std::string i = std::to_string(r.index);
        fs::remove_all(root + "/sys/class/fc_remote_ports/rport-" + n + ":0-" + i, ec);
        fs::remove(root + "/dev/bsg/rport-" + n + ":0-" + i, ec);
        fs::remove_all(root + "/sys/class/fc_transport/target" + n + ":0:" + i, ec);
        // The state's published keys for each target of this host are dropped along with its
        // files, as is the host's own key below.
        state.published.erase("devices" + n + ":0:" + i);
        state.published.erase("removed" + n + ":0:" + i);
    }
    for (const std::string &dir : {"/sys/class/scsi_host/host" + n, "/sys/class/fc_host/host" + n, "/sys/devices/host" + n})
        fs::remove_all(root + dir, ec);
    state.published.erase("host" + n);
}

sim_vport *sim_vport_of_host(sim_host_state &state, int host, sim_function_ref *ref)
{
    if (host < 0)
        return nullptr;
    // Searches the xel functions in driver order. ref is written only when a match is found.
    for (const auto &r : sim_driver_functions(state.topology, "xel"))
        for (sim_vport &v : state.functions.at(r.function->pci).models.vports.list)
            if (v.host == host) {
                *ref = r;
                return &v;
            }
    return nullptr;
}

bool sim_vport_sg_device(sim_host_state &state, int sg, sim_sg_device *dev, sim_vport **owner)
{
    auto refs = sim_driver_functions(state.topology, "xel");
    for (const auto &ref : refs)
        for (sim_vport &v : state.functions.at(ref.function->pci).models.vports.list) {
            // Only the first port whose range [sg_first, sg_first+count) holds sg decides the
            // result. With sg_first 4 and count 2, nodes 4 and 5 are looked up and node 6 is
            // skipped.
            if (v.host < 0 || sg < v.sg_first)
                continue;
            int count = sim_fabric_host_device_count(state, ref.adapter_index, *ref.function);
            if (sg >= v.sg_first + count)
                continue;
            bool found = false;
            sim_vport_devices(state, ref, v, [&](const sim_rport &, const sim_sg_device &d) {
                if (d.sg == sg) {
                    *dev = d;
                    found = true;
                }
            });
            *owner = &v;
            return found;
        }
    return false;
}

void sim_vport_iostats(const sim_vport &v, xel_itnim_iostats_t *s)
{
    *s = {};
    s->total_io = v.io_total;
    // Every I/O is counted as completed. The byte counts are narrowed to 32 bits, so 2^32+5 bytes
    // reads as 5.
    s->total_io_completions = v.io_total;
    s->data_in_bound_requests = v.io_in;
    s->data_out_bound_requests = v.io_out;
    s->read_data_transferred_in_bytes = static_cast<uint32_t>(v.bytes_in);
    s->write_data_transferred_in_bytes = static_cast<uint32_t>(v.bytes_out);
}
