// Fabrics and targets of topology files: what they refuse, that they
// write back as read, and the addresses and remote ports each cabled port
// finds.
#include "sim_fabric.h"
#include "sim_topology.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

// Reads a topology from the test topology directory and parses it; a parse failure is recorded as
// a test failure naming the file and the parser's error, but the topology is still returned with
// whatever the parser left in it, so callers go on.
sim_topology read_file(const std::string &name)
{
    std::ifstream in(std::string(IXO_TEST_TOPOLOGIES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    sim_topology topo;
    std::string error;
    EXPECT_TRUE(sim_parse_topology(text.str(), &topo, &error)) << name << ": " << error;
    return topo;
}

// Each file goes JSON to topology to JSON twice, and the two dumps must match as text, so a field
// the writer drops or the reader misreads shows up as a difference.
TEST(SimFabricTopology, TestTopologiesWriteBackAsRead)
{
    for (const char *name : {"multipath.json", "loop.json", "p2p.json", "large.json"}) {
        sim_topology topo = read_file(name);
        sim_topology again;
        std::string error;
        // ASSERT stops the whole test at the first file that will not read back, not just this
        // iteration.
        ASSERT_TRUE(sim_topology_from_json(sim_topology_to_json(topo), &again, &error)) << error;
        EXPECT_EQ(sim_topology_to_json(again).dump(), sim_topology_to_json(topo).dump()) << name;
    }
    // large.json is the only file whose size is checked: it must give 64 targets.
    EXPECT_EQ(read_file("large.json").targets.size(), 64u);
}

// The host state keeps a run of alike LUNs as the one entry with "count"
// it came from, so that a large topology stays small; every LUN comes back
// as it was, its serial number included.
TEST(SimFabricTopology, LunRunsStayCompactInTheState)
{
    sim_topology topo;
    std::string error;
    ASSERT_TRUE(sim_parse_topology(R"({"fabrics": [{"name": "F", "switches": [{"domain": 1}]}],
        "targets": [{"fabric": "F", "luns": [{"lun": 0, "count": 200}, {"lun": 200, "count": 4, "serial": "ARR"},
            {"lun": 204, "serial": "ONE0"}, {"lun": 205, "serial": "ONE1"}, {"lun": 206, "product": "OTHER"},
            {"lun": 208}, {"lun": 209, "count": 2, "inject": "busy"}, {"lun": 211, "serial": "XS0000"}]}]})",
                                   &topo, &error))
        << error;
    // The entries expand to 211 LUNs: 200 + 4 + 1 + 1 + 1 + 1 + 2 + 1.
    ASSERT_EQ(topo.targets[0].luns.size(), 211u);
    auto luns = sim_topology_to_json(topo)["targets"][0]["luns"];
    std::vector<std::string> entries;
    for (const auto &lun : luns)
        entries.push_back(std::to_string(lun["lun"].get<int>()) + ":" + std::to_string(lun.value("count", 1)) + ":" +
                          lun.value("serial", ""));
    // ONE0 and ONE1 on LUNs 204 and 205 fold into one entry of count 2 with serial ONE. 206 and
    // 208 stay apart because 207 is missing. XS0000 on 211 stays a single LUN with its full
    // serial.
    EXPECT_EQ(entries, (std::vector<std::string>{"0:200:", "200:4:ARR", "204:2:ONE", "206:1:", "208:1:", "209:2:",
                                                 "211:1:XS0000"}));
    sim_topology again;
    ASSERT_TRUE(sim_topology_from_json(sim_topology_to_json(topo), &again, &error)) << error;
    ASSERT_EQ(again.targets[0].luns.size(), topo.targets[0].luns.size());
    // The tie compares the number, serial, product and inject kind together, and the index names
    // the first LUN that came back different.
    for (size_t i = 0; i < topo.targets[0].luns.size(); i++) {
        const auto &a = topo.targets[0].luns[i], &b = again.targets[0].luns[i];
        EXPECT_EQ(std::tie(a.lun, a.serial, a.product, a.inject.kind), std::tie(b.lun, b.serial, b.product, b.inject.kind))
            << i;
    }
}

TEST(SimFabricTopology, RefusesCablingThatCannotBe)
{
    // Two fabrics that most cases share: F is switched with one switch of domain 1, and P is
    // point-to-point. fc is left without its closing brace so each case can add cabling fields
    // before closing it.
    const std::string fabric = R"("fabrics": [{"name": "F", "switches": [{"domain": 1}]}, {"name": "P", "type": "p2p"}])";
    const std::string fc = R"({"pci": "0000:05:00.0", "type": "fc", "port": 0)";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"fabrics": [{"name": "F"}]})", "fabrics[0].switches: a fabric has at least one switch"},
        {R"({"fabrics": [{"name": "F", "type": "ring", "switches": [{"domain": 1}]}]})",
         "fabrics[0].type: \"ring\" is not one of fabric, loop, p2p"},
        {R"({"fabrics": [{"name": "F", "switches": [{"domain": 1}, {"domain": 1}]}]})",
         "fabrics[0].switches[1].domain: 1 appears twice"},
        {"{" + fabric + R"(, "adapters": [{"functions": [{"pci": "0000:05:00.2", "type": "eth", "port": 0, "fabric": "F"}]}]})",
         "adapters[0].functions[0]: only a storage function is cabled"},
        {"{" + fabric + R"(, "adapters": [{"functions": [)" + fc + R"(, "fabric": "F", "switch": 2}]}]})",
         "adapters[0] 0000:05:00.0.switch: no switch of domain 2 in fabric F"},
        {"{" + fabric + R"(, "adapters": [{"functions": [)" + fc + R"(, "fabric": "F", "switch_port": 3}]}],
            "targets": [{"fabric": "F", "switch_port": 3}]})",
         "targets[0].switch_port: switch 1 port 3 is taken"},
        {"{" + fabric + R"(, "targets": [{"fabric": "P"}, {"fabric": "P"}, {"fabric": "P"}]})",
         "fabrics: P holds more than 2 ports"},
        {"{" + fabric + R"(, "targets": [{"fabric": "P", "switch": 1}]})",
         "targets[0].switch: a loop or point-to-point link has no switch"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "pwwn": "50:00:00:00:00:00:00:01"},
                                         {"fabric": "F", "pwwn": "50:00:00:00:00:00:00:01", "switch_port": 1}]})",
         "targets[1].pwwn: 50:00:00:00:00:00:00:01 appears twice"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "roles": "initiator", "luns": [{}]}]})",
         "targets[0].luns: only a target has LUNs"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "luns": [{"lun": 1}, {"lun": 1}]}]})",
         "targets[0].luns: LUN 1 appears twice"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "luns": [{"lun": 256}]}]})",
         "targets[0].luns[0].lun: out of range (at most 255)"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "luns": [{"blocks": 8, "capacity_bytes": 4096}]}]})",
         "targets[0].luns[0]: give capacity_bytes or blocks, not both"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "speed": 3}]})", "targets[0].speed: a speed is 0"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "luns": [{"count": 4096, "addressing": "flat"},
                                                            {"lun": 5000, "addressing": "flat"}]}]})",
         "targets[0].luns[1].count: more than 4096 LUNs on the target"},
        {"{" + fabric + R"(, "targets": [{"fabric": "F", "class": "1"}]})",
         "targets[0].class: \"1\" is not one of 2, 3, 2,3"},
    };
    // Only the error's opening words are compared, so the parser may add detail after them. A
    // shorter error than expected still fails, since substr then returns the whole error.
    for (const auto &c : cases) {
        sim_topology topo;
        std::string error;
        EXPECT_FALSE(sim_parse_topology(c.text, &topo, &error)) << c.text;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

// Every port of a fabric finds the same targets at the addresses of their
// switch ports, in the same order; a loop hands out AL_PAs.
TEST(SimFabricTopology, PortsOfAFabricFindTheSameTargetsAtTheirSwitchPorts)
{
    // In multipath.json both functions of adapter 0 are cabled to the same fabric. They must see
    // the same four remote ports in the same order.
    sim_host_state topo = sim_initial_state(read_file("multipath.json"));
    const auto &fns = topo.topology.adapters.at(0).functions;
    auto a = sim_fabric_rports(topo, 0, fns[0]);
    auto b = sim_fabric_rports(topo, 0, fns[1]);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); i++) {
        EXPECT_EQ(a[i].pwwn, b[i].pwwn);
        // A fabric address is the domain in bits 16 to 23 and the switch port in bits 8 to 15,
        // with the low byte zero. For example 0x010a00 is domain 1, port 0x0a.
        EXPECT_EQ(a[i].pid_value, (uint32_t{a[i].switch_domain} << 16) | (a[i].switch_port << 8));
    }
    EXPECT_EQ(a[0].pid_value, 0x010a00u);
    EXPECT_EQ(a[1].pid_value, 0x020b00u);
    // The fourth remote port is not a SCSI target.
    EXPECT_FALSE(a[3].scsi_target());
    EXPECT_EQ(sim_port_attachment(topo, 0, fns[1]).switch_ip, "192.0.2.22");

    // On a loop the remote port's address is its AL_PA alone (0x01, 0x02). The host's two ports
    // take 0xef and 0xe8.
    sim_host_state loop = sim_initial_state(read_file("loop.json"));
    const auto &ports = loop.topology.adapters[0].functions;
    auto l = sim_fabric_rports(loop, 0, ports[0]);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].pid_value, 0x01u);
    EXPECT_EQ(l[1].pid_value, 0x02u);
    EXPECT_EQ(sim_port_attachment(loop, 0, ports[0]).alpa, 0xef);
    EXPECT_EQ(sim_port_attachment(loop, 0, ports[1]).alpa, 0xe8);
}

// Loop initialisation gives every port its own AL_PA: a hard address goes
// to its first claimant, and whoever would have had it takes the next
// soft one.
TEST(SimFabricTopology, LoopAddressesAreDistinctWithHardClaims)
{
    // Each call to addresses recomputes from the current port state, so each claim is checked
    // against everything earlier claims set up.
    sim_host_state loop = sim_initial_state(read_file("loop.json"));
    const auto &ports = loop.topology.adapters[0].functions;
    // A later claim on the same port replaces that port's earlier one.
    auto claim = [&](uint32_t port, uint8_t alpa) {
        sim_port_state &p = loop.ports.at(sim_port_key(loop.topology.adapters[0], port));
        p.op_cfg_hardalpa = true;
        p.op_hardalpa = alpa;
    };
    // Collected in order: both host ports' AL_PAs, then the remote ports as port 0 sees them.
    auto addresses = [&] {
        std::vector<uint32_t> all;
        for (const auto &fn : ports)
            all.push_back(sim_port_attachment(loop, 0, fn).alpa);
        for (const auto &r : sim_fabric_rports(loop, 0, ports[0]))
            all.push_back(r.pid_value);
        return all;
    };
    claim(0, 0x02);
    // Port 0 takes 0x02 from the second remote port, which moves to the next soft address, 0x04.
    EXPECT_EQ(addresses(), (std::vector<uint32_t>{0x02, 0xef, 0x01, 0x04}));
    claim(1, 0x02);
    // Port 1 claims 0x02 too, but port 0 claimed it first, so port 1 keeps 0xef and nothing moves.
    EXPECT_EQ(addresses(), (std::vector<uint32_t>{0x02, 0xef, 0x01, 0x04}));
    claim(1, 0xef);
    // Port 1 now claims 0xef, the address it already had, so the list is unchanged.
    EXPECT_EQ(addresses(), (std::vector<uint32_t>{0x02, 0xef, 0x01, 0x04}));
    claim(0, 0x01);
    // Port 0 moves to 0x01. The first remote port, displaced from it, takes 0x02, which has just
    // been freed.
    EXPECT_EQ(addresses(), (std::vector<uint32_t>{0x01, 0xef, 0x02, 0x04}));
}

// Uncabled ports keep the built-in fabric; what sits behind the
// inter-switch link has that switch's domain.
TEST(SimFabricTopology, BuiltInFabricAddressesFollowItsSwitches)
{
    // Adapter 1's first function is not cabled in the default preset, so it sees the built-in
    // fabric.
    sim_topology preset;
    ASSERT_TRUE(sim_preset_topology("default", &preset));
    sim_host_state topo = sim_initial_state(preset);
    auto rports = sim_fabric_rports(topo, 1, topo.topology.adapters[1].functions[0]);
    ASSERT_EQ(rports.size(), 3u);
    // The first remote port sits on the local switch of domain 0x0b. The second sits behind the
    // inter-switch link, on domain 0x1b, and its switch_domain field agrees with its address.
    EXPECT_EQ(rports[0].pid_value >> 16, 0x0bu);
    EXPECT_EQ(rports[1].pid_value >> 16, 0x1bu);
    EXPECT_EQ(rports[1].switch_domain, 0x1b);
    // The port reports the fabric name as the WWN of its own switch, domain 0x0b.
    EXPECT_EQ(sim_port_attachment(topo, 1, topo.topology.adapters[1].functions[0]).fabric_name, sim_switch_wwn(0x0b));
}

} // namespace
