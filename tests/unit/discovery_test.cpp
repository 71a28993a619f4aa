#include "emulated_host.h"
#include "sim_rooted_sys.h"
#include "temp_root.h"
#include "xell_adapter.h"
#include "xell_config.h"
#include "xell_discovery.h"
#include "xell_ioc.h"
#include "xell_transport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

namespace {

// Plain files under a temporary root, with mount requests counted.
class FileHost : public ::testing::Test {
protected:
    class CountingSys : public RootedSys {
    public:
        using RootedSys::RootedSys;
        int mounts = 0;
        int mount(const char *, const char *target, const char *fstype, unsigned long, const void *) override
        {
            mounts += std::string(target) == "/sys/kernel/debug" && std::string(fstype) == "debugfs";
            return 0;
        }
    };

    void SetUp() override { xell_os_install(&sys); }
    void TearDown() override
    {
        xell_ioc_free();
        xell_os_install(nullptr);
    }
    void write(const std::string &relative, const std::string &text)
    {
        std::filesystem::path file = root.path() + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string read(const std::string &relative)
    {
        std::ifstream in(root.path() + relative);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempRoot root;
    CountingSys sys{root.path()};
};

} // namespace

TEST_F(FileHost, DebugfsIsMountedOnlyForADebugfsServiceAndOnlyWhenMissing)
{
    xell_ioc_scan(); // no driver directories: nothing found, nothing mounted
    EXPECT_EQ(sys.mounts, 0);
    root.mkdir("/sys/bus/pci/drivers/kwo/0000:06:00.0");
    xell_ioc_scan(); // a driver but no device node
    EXPECT_EQ(sys.mounts, 0);

    xell_t ioc;
    ioc.ioc_type = XEL_IOC_TYPE_FC;
    std::strcpy(ioc.ioc_hwpath, "0000:05:00.0");
    xel_ioctl_debug_t trace{};
    ASSERT_EQ(xell_ioctl(&ioc, XEL_CMD_DEBUG_FW_TRACE, &trace, 0, 0, sizeof trace), XEL_STATUS_OK);
    EXPECT_EQ(sys.mounts, 1);
    write("/proc/mounts", "sysfs /sys sysfs rw 0 0\ndebugfs /sys/kernel/debug debugfs rw 0 0\n");
    ASSERT_EQ(xell_ioctl(&ioc, XEL_CMD_DEBUG_FW_TRACE, &trace, 0, 0, sizeof trace), XEL_STATUS_OK);
    EXPECT_EQ(sys.mounts, 1);
}

TEST_F(FileHost, StorageFunctionsNeedANumberedHostEntry)
{
    root.mkdir("/sys/bus/pci/drivers/xel/0000:05:00.0/host");
    root.mkdir("/sys/bus/pci/drivers/xel/0000:05:00.0/hostx");
    root.mkdir("/sys/bus/pci/drivers/xel/0000:05:00.1/scsi_host");
    root.mkdir("/sys/bus/pci/drivers/xel/module");
    // Neither function has a usable host entry, so no request goes out and
    // nothing is found; no node is needed.
    EXPECT_EQ(xell_ioc_scan(), 0);
}

TEST_F(FileHost, OsNameOfAScsiAddress)
{
    root.mkdir("/sys/class/scsi_device/2:0:1:0/device/block:sdc");
    root.mkdir("/sys/class/scsi_device/2:0:1:1/device/block/sdd");
    root.mkdir("/sys/class/scsi_device/2:0:1:2/device/tape/st0");
    root.mkdir("/sys/class/scsi_device/2:0:1:3/device/other");
    std::filesystem::create_directories(root.path() + "/sys/class/scsi_device/2:0:1:4/device");
    std::filesystem::create_directory_symlink("../../../block/sde",
                                              root.path() + "/sys/class/scsi_device/2:0:1:4/device/block");
    struct {
        uint32_t lun;
        xel_status_t status;
        const char *node;
    } const cases[] = {{0, XEL_STATUS_OK, "/dev/sdc"}, {1, XEL_STATUS_OK, "/dev/sdd"}, {2, XEL_STATUS_OK, "/dev/st0"},
                       {3, XEL_STATUS_FAILED, ""},     {4, XEL_STATUS_OK, "/dev/sde"}, {9, XEL_STATUS_FAILED, ""}};
    for (const auto &c : cases) {
        char node[256] = {};
        char *buf = node;
        uint32_t ndev = 0;
        EXPECT_EQ(xell_get_osname(2, 0, 1, c.lun, &buf, &ndev), c.status) << c.lun;
        EXPECT_STREQ(node, c.node) << c.lun;
        EXPECT_EQ(ndev, c.status == XEL_STATUS_OK ? 1u : 0u) << c.lun;
    }
}

// Virtual ports go through the FC transport's files of the SCSI host.
TEST_F(FileHost, VirtualPortCreateFindsOnlyEntriesThatExist)
{
    xell_t ioc;
    ioc.ioc_type = XEL_IOC_TYPE_FC;
    ioc.host = 5;
    ioc.nwwn = 0x1111111111111111ULL;
    write("/sys/class/fc_host/host5/npiv_vports_inuse", "2\n");
    write("/sys/class/fc_host/host5/max_npiv_vports", "255\n");
    write("/sys/class/fc_host/host5/vport_create", "");
    write("/sys/class/fc_vports/vport-5:0-0/port_name", "0x2000000000000001\n");
    write("/sys/class/fc_vports/vport-5:0-7/port_name", "0x2000000000000002\n");
    write("/sys/class/fc_vports/vport-5:0-7/symbolic_name", "");
    write("/sys/class/fc_vports/vport-6:0-1/port_name", "0x2000000000000002\n");

    xel_ioctl_vport_create_t record{};
    const uint8_t pwwn[8] = {0x20, 0, 0, 0, 0, 0, 0, 0x02};
    std::memcpy(&record.port_cfg.pwwn, pwwn, 8);
    std::strcpy(record.port_cfg.sym_name, "vp-b");
    ASSERT_EQ(xell_ioctl(&ioc, XEL_CMD_VPORT_CREATE, &record, 0, 0, sizeof record), XEL_STATUS_OK);
    EXPECT_EQ(record.status, XEL_STATUS_OK);
    EXPECT_EQ(read("/sys/class/fc_host/host5/vport_create"), "2000000000000002:1111111111111111");
    EXPECT_EQ(read("/sys/class/fc_vports/vport-5:0-7/symbolic_name"), "vp-b");

    // No entry of this host holds the new port name.
    record.port_cfg.pwwn = 0;
    ASSERT_EQ(xell_ioctl(&ioc, XEL_CMD_VPORT_CREATE, &record, 0, 0, sizeof record), XEL_STATUS_OK);
    EXPECT_EQ(record.status, XEL_STATUS_FAILED);

    // All in use: nothing is written.
    write("/sys/class/fc_host/host5/npiv_vports_inuse", "255\n");
    write("/sys/class/fc_host/host5/vport_create", "");
    ASSERT_EQ(xell_ioctl(&ioc, XEL_CMD_VPORT_CREATE, &record, 0, 0, sizeof record), XEL_STATUS_OK);
    EXPECT_EQ(record.status, XEL_STATUS_VPORT_MAX);
    EXPECT_EQ(read("/sys/class/fc_host/host5/vport_create"), "");
}

namespace {

class ManyBuses : public EmulatedHostTest {};

} // namespace

// The system lists a driver's directory in an order of its own; IOCs,
// their driver instances and the adapter numbers follow the PCI addresses.
TEST_F(ManyBuses, FunctionsAreNumberedInPciAddressOrder)
{
    sim_topology topology;
    std::string json = R"({"adapters": [)";
    for (int bus = 0x10; bus < 0x18; bus++) {
        char adapter[200];
        std::snprintf(adapter, sizeof adapter,
                      R"(%s{"functions": [{"pci": "0000:%02x:00.0", "type": "fc", "port": 0},
                                          {"pci": "0000:%02x:00.1", "type": "eth", "port": 0}]})",
                      bus == 0x10 ? "" : ",", bus, bus);
        json += adapter;
    }
    std::string error;
    ASSERT_TRUE(sim_parse_topology(json + "]}", &topology, &error)) << error;
    ASSERT_TRUE(start(topology));
    std::vector<std::string> listed;
    ASSERT_EQ(kernel->list_dir("/sys/bus/pci/drivers/xel", &listed), 0);
    ASSERT_FALSE(std::is_sorted(listed.begin(), listed.end())) << "the emulated listing must not be sorted";

    ASSERT_EQ(xell_adapter_scan(), 8);
    int position = 0;
    for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next, position++) {
        bool storage = position < 8;
        int bus = 0x10 + position % 8;
        char pci[16];
        std::snprintf(pci, sizeof pci, "0000:%02x:00.%d", bus, storage ? 0 : 1);
        EXPECT_STREQ(ioc->ioc_hwpath, pci);
        EXPECT_EQ(ioc->instance, position % 8) << pci;
        EXPECT_EQ(ioc->ad_id, position % 8 + 1) << pci;
    }
}

namespace {

size_t open_descriptor_count()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

class SharedDescriptors : public EmulatedHostTest, public ::testing::WithParamInterface<const char *> {};

} // namespace

// Discovery opens /dev/kwo and /dev/xelipfc even when their driver lists
// no function; a shell runs many commands, each of which must close them.
TEST_P(SharedDescriptors, AreClosedAfterEveryCommand)
{
    ASSERT_TRUE(start(GetParam()));
    xell_adapter_scan();
    xell_adapter_free();
    size_t before = open_descriptor_count();
    for (int command = 0; command < 5; command++) {
        xell_adapter_scan();
        xell_adapter_free();
    }
    EXPECT_EQ(open_descriptor_count(), before);
}

// An HBA alone (kwo lists nothing), nothing at all, a converged adapter.
INSTANTIATE_TEST_SUITE_P(Hosts, SharedDescriptors, ::testing::Values("hba", "empty", "cna"));

namespace {

// The emulated kernel, counting the locks taken on the configuration file.
class CountingKernel : public EmulatedSys {
public:
    using EmulatedSys::EmulatedSys;
    int config_locks = 0;
    int rewrites = 0; // journals opened for writing

    int open(const char *path, int flags, mode_t mode) override
    {
        int fd = EmulatedSys::open(path, flags, mode);
        if (fd >= 0 && std::string(path) == "/etc/xel.conf")
            config_fds.push_back(fd);
        rewrites += fd >= 0 && std::string(path) == "/etc/xel.conf.journal" && (flags & O_WRONLY);
        return fd;
    }
    int close(int fd) override
    {
        std::erase(config_fds, fd);
        return EmulatedSys::close(fd);
    }
    int flock(int fd, int operation) override
    {
        if ((operation & LOCK_EX) && std::find(config_fds.begin(), config_fds.end(), fd) != config_fds.end())
            config_locks++;
        return EmulatedSys::flock(fd, operation);
    }

private:
    std::vector<int> config_fds;
};

} // namespace

// A function's record is made when a setting is first stored for it, in
// the command's one configuration cycle, with the number registering the
// whole host in discovery order gives it; no other function gets one, and
// a command that stores nothing takes no lock and writes nothing.
TEST(Registration, MakesOnlyTheRecordOfTheFunctionSet)
{
    TempRoot root;
    std::string error;
    ASSERT_TRUE(sim_create_host(root.path(), "default", &error)) << error;
    SimHost host(root.path());
    CountingKernel kernel(host);
    xell_os_install(&kernel);
    // The function at a position of a port of an adapter, in the model.
    auto fn = [](int adapter, int port, int position) {
        return xell_port_get_ioc(xell_adapter_get_port(xell_adapter_get_by_idx(adapter), port), position);
    };
    struct command {
        const char *what;
        std::function<void()> change;
        int locks;
    };
    const command commands[] = {
        {"nothing", [] { EXPECT_EQ(xell_adapter_read_all(), XEL_STATUS_OK); }, 0},
        // The last FCoE function first, then the first FC one, then the
        // second Ethernet one: each takes its discovery number.
        {"a port name of 2/1", [&] { EXPECT_EQ(xell_ioc_set_name(fn(2, 1, 0), "lab"), XEL_STATUS_OK); }, 1},
        {"a port name of 1/0", [&] { EXPECT_EQ(xell_ioc_set_name(fn(1, 0, 0), "lab2"), XEL_STATUS_OK); }, 1},
        {"a port name of 2/1/3", [&] { EXPECT_EQ(xell_ioc_set_name(fn(2, 1, 1), "net"), XEL_STATUS_OK); }, 1},
        {"an adapter name",
         [] {
             EXPECT_FALSE(xell_config_get_ad_name_exists(xell_adapter_get_by_idx(2)->serial_num, "labA",
                                                         xell_adapter_get_by_idx(1)->serial_num));
             xell_adapter_set_name(1, "labA");
         },
         1},
    };
    for (const command &c : commands) {
        SCOPED_TRACE(c.what);
        kernel.config_locks = kernel.rewrites = 0;
        EXPECT_EQ(xell_adapter_scan(), 2);
        c.change();
        xell_adapter_free();
        EXPECT_EQ(kernel.config_locks, c.locks);
        EXPECT_EQ(kernel.rewrites, c.locks);
    }
    xell_os_install(nullptr);
    std::ifstream conf(root.path() + "/etc/xel.conf");
    std::string text((std::istreambuf_iterator<char>(conf)), std::istreambuf_iterator<char>());
    for (const char *line : {"xel3-port-wwn = \"10:00:00:7a:3c:06:20:01\";", "xel3-port-name = \"lab\";",
                             "xel0-port-wwn = \"10:00:00:7a:3c:05:10:00\";", "xel0-port-name = \"lab2\";",
                             "kwo1-port-mac = \"00:7a:3c:06:22:01\";", "kwo1-port-name = \"net\";",
                             "-name = \"labA\";"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    for (const char *record : {"xel1-", "xel2-", "kwo0-"})
        EXPECT_EQ(text.find(record), std::string::npos) << record << "\n" << text;
}

namespace {

class ByNeed : public EmulatedHostTest {
protected:
    void SetUp() override { ASSERT_TRUE(start("default")); }

    static xell_t *listed(const char *pci)
    {
        for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next)
            if (std::strcmp(ioc->ioc_hwpath, pci) == 0)
                return ioc;
        return nullptr;
    }
};

} // namespace

// The scan numbers the host from sysfs alone; an adapter's functions are
// asked about when it is looked up, the others are not.
TEST_F(ByNeed, AnAdapterIsReadWhenLookedUp)
{
    ASSERT_EQ(xell_adapter_scan(), 2);
    for (xell_t *ioc = xell_ioc_get_list(); ioc != nullptr; ioc = ioc->next)
        EXPECT_EQ(ioc->read, xell_ioc_read::pending) << ioc->ioc_hwpath;
    ASSERT_EQ(xell_ioc_get_num(), 6);
    EXPECT_EQ(listed("0000:06:00.2")->ad_id, 2);
    ASSERT_NE(xell_adapter_get_by_idx(1), nullptr);
    EXPECT_EQ(listed("0000:05:00.1")->read, xell_ioc_read::done);
    EXPECT_EQ(listed("0000:06:00.0")->read, xell_ioc_read::pending);
    EXPECT_EQ(xell_adapter_get_by_idx(1)->port_count, 2);
    EXPECT_TRUE(xell_discovery_failures().empty());
}

// A function that cannot be read stays in the IOC list with what sysfs
// gives, the failure is kept, and the rest of the host (its numbering
// included) is as it would be.
TEST_F(ByNeed, AFunctionThatCannotBeReadIsKeptAndReported)
{
    struct {
        const char *pci;
        sim_fault_kind kind;
        uint32_t cmd;
        int value;
        int adapter, port, functions_left; // where it belonged, and what its port keeps
        const char *driver;
    } const cases[] = {
        {"0000:05:00.0", sim_fault_kind::status, XEL_CMD_IOC_GET_INFO, XEL_STATUS_FAILED, 1, 0, 0, "xel"},
        {"0000:06:00.2", sim_fault_kind::transport_errno, XEL_CMD_IOC_GET_ATTR, EIO, 2, 0, 1, "kwo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pci);
        add_fault({c.pci, c.kind, c.cmd, c.value, -1, 0});
        ASSERT_EQ(xell_adapter_scan(), 2);
        EXPECT_NE(xell_adapter_read(c.adapter), XEL_STATUS_OK);
        EXPECT_EQ(xell_adapter_read_all(), xell_adapter_read(c.adapter));
        xell_t *ioc = listed(c.pci);
        ASSERT_NE(ioc, nullptr);
        EXPECT_EQ(ioc->read, xell_ioc_read::failed);
        auto failures = xell_discovery_failures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].pci, c.pci);
        EXPECT_EQ(failures[0].driver, c.driver);
        EXPECT_EQ(failures[0].cmd, c.cmd);
        EXPECT_EQ(xell_port_get_ioc_count(xell_adapter_get_port(xell_adapter_get_by_idx(c.adapter), c.port)),
                  c.functions_left);
        // The other adapter is whole and keeps its number.
        int other = 3 - c.adapter;
        EXPECT_STREQ(xell_adapter_get_by_idx(other)->adapter_hwpath, other == 1 ? "0000:05:00.0" : "0000:06:00.0");
        EXPECT_EQ(xell_port_get_ioc_count(xell_adapter_get_port(xell_adapter_get_by_idx(other), 0)), other == 1 ? 1 : 2);
        xell_adapter_free();
        clear_faults();
    }
}
