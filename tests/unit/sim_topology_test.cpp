// Topologies: the presets, the file format's defaults and checks, and the
// tree a host is laid out as.
#include "sim_topology.h"
#include "temp_root.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

sim_topology parse_ok(const std::string &text)
{
    sim_topology topo;
    std::string error;
    EXPECT_TRUE(sim_parse_topology(text, &topo, &error)) << error;
    return topo;
}

// Each name `sim_preset_names` lists must build. After that, the default preset is checked through
// the per-driver view of its functions, and an unknown name must be refused.
TEST(SimTopology, EveryPresetReadsAndDefaultIsTheDocumentedHost)
{
    for (const auto &name : sim_preset_names()) {
        sim_topology topo;
        EXPECT_TRUE(sim_preset_topology(name, &topo)) << name;
    }
    sim_topology topo;
    ASSERT_TRUE(sim_preset_topology("default", &topo));
    // `sim_driver_functions` pairs each function a driver owns with its adapter. The default host
    // gives xel four functions and kwo two. Bus 06 carries functions of both drivers: xel's
    // 06:00.1 and kwo's 06:00.2.
    auto xel = sim_driver_functions(topo, "xel");
    auto kwo = sim_driver_functions(topo, "kwo");
    ASSERT_EQ(xel.size(), 4u);
    ASSERT_EQ(kwo.size(), 2u);
    EXPECT_EQ(xel[0].function->pci, "0000:05:00.0");
    EXPECT_EQ(xel[3].function->pci, "0000:06:00.1");
    EXPECT_EQ(xel[3].function->ioc_type, XEL_IOC_TYPE_FCoE);
    EXPECT_EQ(kwo[0].function->pci, "0000:06:00.2");
    EXPECT_EQ(kwo[1].adapter->device_id, 0x22);
    EXPECT_EQ(xel[0].adapter->max_speed, 16u);
    EXPECT_FALSE(sim_preset_topology("nosuch", &topo));
}

TEST(SimTopology, DefaultsFillWhatAFileLeavesOut)
{
    // The functions are listed out of PCI order, and only the middle one names a host. This shows
    // which fields the parser fills in when a file leaves them out.
    sim_topology topo = parse_ok(R"({"adapters": [
        {"functions": [{"pci": "0000:07:00.1", "type": "fcoe", "port": 1},
                       {"pci": "0000:07:00.0", "type": "fcoe", "port": 0, "host": 2},
                       {"pci": "0000:07:00.2", "type": "eth", "port": 0}]}]})");
    const sim_adapter &ad = topo.adapters.at(0);
    EXPECT_EQ(ad.functions[0].pci, "0000:07:00.0"); // kept in PCI order
    // The adapter's hardware path is the first function's address, taken after sorting.
    EXPECT_EQ(ad.hwpath(), "0000:07:00.0");
    // 07:00.0 asks for host 2, so 07:00.1, which gives none, gets 3. The Ethernet function takes
    // no host at all.
    EXPECT_EQ(ad.functions[1].host, 3);             // the next free host
    // Ports 0 and 1 are in use, and `nports` comes out as 2 without being given.
    EXPECT_EQ(ad.nports, 2u);
    EXPECT_EQ(ad.device_id, 0x22);                  // FCoE makes it a converged adapter
    EXPECT_EQ(ad.port_mode, 2u);
    EXPECT_EQ(ad.functions[2].eth_name, "eth2");
    EXPECT_EQ(sim_wwn_text(ad.functions[1].pwwn), "10:00:00:7a:3c:07:01:01");
    EXPECT_EQ(sim_mac_text(ad.functions[2].mac), "00:7a:3c:07:12:00");
    // A file with no "drivers" key counts both drivers as loaded.
    EXPECT_TRUE(topo.xel_loaded && topo.kwo_loaded);
    EXPECT_EQ(topo.driver_version, 4134u);
}

// This proves a round trip loses nothing. Each preset goes to JSON, back into a topology, and to
// JSON again, and the two dumps must match.
TEST(SimTopology, WritesBackWhatItReads)
{
    for (const auto &name : sim_preset_names()) {
        sim_topology topo, again;
        ASSERT_TRUE(sim_preset_topology(name, &topo));
        std::string error;
        ASSERT_TRUE(sim_topology_from_json(sim_topology_to_json(topo), &again, &error)) << error;
        EXPECT_EQ(sim_topology_to_json(again).dump(), sim_topology_to_json(topo).dump()) << name;
    }
}

TEST(SimTopology, RefusesFilesThatCannotDescribeAHost)
{
    // One valid FC function, reused below to build the cases of two adapters on one bus and of one
    // function listed twice.
    const std::string fc = R"({"pci": "0000:05:00.0", "type": "fc", "port": 0})";
    // Each case pairs a file with the start of the message it must produce. Messages lead with the
    // JSON path of the offending item, such as adapters[0].functions[0].pci. In the JBOD cases,
    // 4000 bytes is not a multiple of 512. 3584 bytes is seven whole blocks, one short of the
    // minimum of 8, so that message goes on to state the minimum. The serial "TSF160500011" has 12
    // characters, one over the limit.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"adapter": []})", "topology: unknown key \"adapter\""},
        {R"({"adapters": {}})", "adapters: expected a list of adapters"},
        {R"({"drivers": ["xel", "bfx"]})", "drivers: \"bfx\" is not xel or kwo"},
        {R"({"adapters": [{"functions": []}]})", "adapters[0].functions: expected a non-empty list"},
        {R"({"adapters": [{"functions": [{"pci": "0000:5:00.0", "type": "fc", "port": 0}]}]})",
         "adapters[0].functions[0].pci: \"0000:5:00.0\" is not a PCI address"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "scsi", "port": 0}]}]})",
         "adapters[0].functions[0].type: \"scsi\" is not fc, fcoe or eth"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc"}]}]})",
         "adapters[0].functions[0]: missing \"port\""},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": "two"}]}]})",
         "adapters[0].functions[0].port: expected a number"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "pwwn": "10:00"}]}]})",
         "adapters[0].functions[0].pwwn: \"10:00\" is not a WWN"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "eth", "port": 0, "host": 3}]}]})",
         "adapters[0].functions[0]: an Ethernet function has no SCSI host"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "mac": "00:7a:3c:00:00:01"}]}]})",
         "adapters[0].functions[0]: an FC function has no MAC address"},
        {R"({"adapters": [{"nports": 1, "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 1}]}]})",
         "adapters[0].nports: 1 is not more than port 1"},
        {R"({"adapters": [{"serial": "TSF160500011", "functions": [)" + fc + "]}]}",
         "adapters[0].serial: longer than 11 characters"},
        {R"({"adapters": [{"functions": [)" + fc + R"(, {"pci": "0000:06:00.0", "type": "fc", "port": 1}]}]})",
         "adapters[0]: 0000:06:00.0 is not on the adapter's bus 0000:05"},
        {R"({"adapters": [{"functions": [)" + fc + "]}, {\"functions\": [" + fc + "]}]}",
         "adapters[1]: bus 0000:05 already belongs to another adapter"},
        {R"({"adapters": [{"functions": [)" + fc + "," + fc + "]}]}",
         "adapters[0]: PCI function 0000:05:00.0 appears twice"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "host": 4},
                                         {"pci": "0000:05:00.1", "type": "fc", "port": 1, "host": 4}]}]})",
         "adapters[0]: SCSI host 4 appears twice"},
        {R"({"drivers": ["xel"], "adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "eth", "port": 0}]}]})",
         "adapters[0]: 0000:05:00.0 needs driver kwo, which is not loaded"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "jbod_disk_bytes": 4000}]}]})",
         "adapters[0].functions[0].jbod_disk_bytes: not a whole number of 512-byte blocks"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "jbod_disk_bytes": 3584}]}]})",
         "adapters[0].functions[0].jbod_disk_bytes: not a whole number of 512-byte blocks, at least 8"},
        {R"({"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fcoe", "port": 0, "jbod_disk_bytes": 4096}]}]})",
         "adapters[0].functions[0]: only an FC function has the JBOD behind its port"},
    };
    // Only the message's prefix is compared, so the parser may add detail after it without
    // breaking these cases.
    for (const auto &c : cases) {
        sim_topology topo;
        std::string error;
        EXPECT_FALSE(sim_parse_topology(c.text, &topo, &error)) << c.text;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

// A topology built in code goes through the checks of a file; a refused
// one leaves the root as it was.
TEST(SimTopology, CreatingFromCodeRefusesWhatAFileWould)
{
    // Each change breaks the default preset in one way, and the message must be the same one a
    // file would get. A type code outside fc, fcoe and eth is therefore shown as its number in
    // quotes, as "7" is.
    const struct {
        std::function<void(sim_topology &)> change;
        std::string error;
    } cases[] = {
        {[](sim_topology &t) { t.kwo_loaded = false; }, "adapters[1]: 0000:06:00.2 needs driver kwo, which is not loaded"},
        {[](sim_topology &t) { t.xel_loaded = false; }, "adapters[0]: 0000:05:00.0 needs driver xel, which is not loaded"},
        {[](sim_topology &t) { t.adapters[0].functions[1].pci = "0000:05:00.0"; },
         "adapters[0]: PCI function 0000:05:00.0 appears twice"},
        {[](sim_topology &t) { t.adapters[0].functions[1].host = t.adapters[0].functions[0].host; },
         "adapters[0]: SCSI host 2 appears twice"},
        {[](sim_topology &t) { t.adapters[0].functions[0].ioc_type = 7; },
         "adapters[0].functions[0].type: \"7\" is not fc, fcoe or eth"},
        {[](sim_topology &t) { t.adapters[0].functions.clear(); }, "adapters[0].functions: expected a non-empty list"},
    };
    // Each case gets a fresh root, so the emptiness check at the end sees only what that one
    // refused creation left behind.
    for (const auto &c : cases) {
        TempRoot root;
        sim_topology topo;
        ASSERT_TRUE(sim_preset_topology("default", &topo));
        c.change(topo);
        std::string error;
        EXPECT_FALSE(sim_create_host_from(root.path(), topo, &error)) << c.error;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_TRUE(fs::is_empty(root.path())) << c.error;
    }
}

TEST(SimTopology, LaysTheHostOutAsTheDriversWould)
{
    TempRoot root;
    std::string error;
    ASSERT_TRUE(sim_create_host(root.path(), "default", &error)) << error;
    const std::string &r = root.path();
    // These paths span the driver bindings in sysfs, with a SCSI host under an xel function. They
    // also cover the bsg and character device nodes, the debugfs entries of both drivers, the
    // fc_host class attributes, and the /etc and /lib/firmware directories.
    for (const char *path : {"/sys/bus/pci/drivers/xel/0000:05:00.1/host3", "/dev/bsg/fc_host5", "/dev/kwo",
                             "/dev/xelipfc", "/sys/bus/pci/drivers/kwo/0000:06:00.3",
                             "/sys/kernel/debug/kwo/pci_dev:0000:06:00.2/regrd",
                             "/sys/kernel/debug/xel/pci_dev:0000:05:00.0/fwtrc",
                             "/sys/class/fc_host/host4/vport_create", "/etc", "/lib/firmware"})
        EXPECT_TRUE(fs::exists(r + path)) << path;
    // The NPIV limit is published as a sysfs-style attribute whose first line reads 255.
    std::ifstream max(r + "/sys/class/fc_host/host2/max_npiv_vports");
    std::string line;
    std::getline(max, line);
    EXPECT_EQ(line, "255");
}

TEST(SimTopology, AnUnloadedDriverAndAnUnboundFunctionLeaveNoTrace)
{
    TempRoot root, files;
    // The file is written into a separate temporary root. A root holding a file the simulator did
    // not make is refused, as the last test shows.
    std::string file = files.path() + "/xel-only.json";
    // Only xel is loaded. The second function is listed but not bound, and it names no host, so by
    // the defaults it would take host 3.
    std::ofstream(file) << R"({"drivers": ["xel"], "adapters": [{"functions": [
        {"pci": "0000:05:00.0", "type": "fc", "port": 0, "host": 2},
        {"pci": "0000:05:00.1", "type": "fc", "port": 1, "bound": false}]}]})";
    std::string error;
    // `sim_create_host` takes a path to a topology file as well as a preset name.
    ASSERT_TRUE(sim_create_host(root.path(), file, &error)) << error;
    const std::string &r = root.path();
    EXPECT_FALSE(fs::exists(r + "/sys/bus/pci/drivers/kwo"));
    EXPECT_FALSE(fs::exists(r + "/dev/kwo"));
    // The unbound function still appears under the driver's directory, but none of its entries is
    // a host.
    ASSERT_TRUE(fs::exists(r + "/sys/bus/pci/drivers/xel/0000:05:00.1"));
    for (const auto &entry : fs::directory_iterator(r + "/sys/bus/pci/drivers/xel/0000:05:00.1"))
        EXPECT_EQ(entry.path().filename().string().find("host"), std::string::npos);
    // With no host bound, no bsg node exists for host 3 either.
    EXPECT_FALSE(fs::exists(r + "/dev/bsg/fc_host3"));
}

TEST(SimTopology, RecreatesOnlyEmulatedRoots)
{
    TempRoot root;
    std::string error;
    // A root holding a file the simulator did not make must be refused, and the file left in
    // place.
    root.touch("/precious.txt");
    EXPECT_FALSE(sim_create_host(root.path(), "default", &error));
    EXPECT_TRUE(fs::exists(root.path() + "/precious.txt"));

    fs::remove(root.path() + "/precious.txt");
    // Once the root is empty, creation succeeds. A second creation over a root the simulator made
    // is allowed, and it rebuilds the tree from scratch.
    ASSERT_TRUE(sim_create_host(root.path(), "default", &error)) << error;
    root.touch("/etc/xel.conf");
    ASSERT_TRUE(sim_create_host(root.path(), "hba", &error)) << error;
    // The rebuild drops the file added in between. It also drops the fc_host4 node of the default
    // host, because the hba preset has host 3 but no host 4.
    EXPECT_FALSE(fs::exists(root.path() + "/etc/xel.conf"));
    EXPECT_FALSE(fs::exists(root.path() + "/dev/bsg/fc_host4"));
    EXPECT_TRUE(fs::exists(root.path() + "/dev/bsg/fc_host3"));

    EXPECT_FALSE(sim_create_host(root.path(), "nosuch", &error));
    // The message for an unknown preset lists every preset by name.
    EXPECT_EQ(error, "no preset \"nosuch\" (presets: default, empty, hba, cna, quad, mixed)");
}

} // namespace
