/*
 * Exercises the wait that follows an IOC enable or disable, plus PCI function parsing, against a
 * fake system that answers the driver's BSG vendor requests itself. The enable or disable request
 * gets enable_status as its reply, and a refusal there ends the call before any polling. Each
 * attribute read reports the IOC as still enabling until a set number of reads have gone by, then
 * reports target_state. Sleeps are only recorded, so the tests can check the back-off steps, the
 * twenty-second budget and the final poll without waiting.
 */
#include "bsg_reply.h"
#include "sim_rooted_sys.h"
#include "temp_root.h"
#include "xel_bsg.h"
#include "xell_ioc.h"
#include "xell_transport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A storage driver whose IOC reaches the wanted state after a number of
// attribute reads (never, when negative); sleeps are recorded, not slept.
class StateDriverSys : public RootedSys {
public:
    using RootedSys::RootedSys;

    // Reads answered with the enabling state before target_state shows; 0 means the first read
    // already sees it, and a negative value means it never does.
    int reads_until_state = 0;
    uint32_t target_state = XEL_IOC_OPERATIONAL;
    int32_t enable_status = XEL_STATUS_OK;
    int attr_reads = 0;
    std::vector<unsigned> sleeps;

    // Only XEL_SG_IO is faked; other codes go to the rooted base. The request and reply buffers
    // are found through the addresses carried in the sg_io_v4 header.
    int ioctl(int fd, unsigned long code, void *arg) override
    {
        (void)fd;
        if (code != XEL_SG_IO)
            return RootedSys::ioctl(fd, code, arg);
        auto *header = static_cast<struct sg_io_v4 *>(arg);
        xel_fc_bsg_vendor_request_t vendor;
        std::memcpy(&vendor, reinterpret_cast<void *>(static_cast<uintptr_t>(header->request)), sizeof vendor);
        void *record = reinterpret_cast<void *>(static_cast<uintptr_t>(header->din_xferp));
        // Any command other than the attribute read is taken to be the enable or disable itself
        // and gets enable_status in its header.
        if (vendor.vendor_cmd[0] == XEL_CMD_IOC_GET_ATTR) {
            auto *attr = static_cast<xel_ioctl_ioc_attr_t *>(record);
            // With reads_until_state at 5, reads 0 to 4 answer enabling and the sixth read answers
            // the target state.
            bool reached = reads_until_state >= 0 && attr_reads >= reads_until_state;
            attr->ioc_attr.state = reached ? target_state : XEL_IOC_ENABLING;
            attr->status = XEL_STATUS_OK;
            attr_reads++;
        } else {
            static_cast<xel_ioctl_hdr_t *>(record)->status = enable_status;
        }
        // Marks the reply as delivered so the caller reads it as a completed transfer.
        bsg_reply_delivered(header);
        return 0;
    }
    void sleep_ms(unsigned ms) override { sleeps.push_back(ms); }
};

class IocStateTest : public ::testing::Test {
protected:
    // The device node must exist under the root before the IOC's devpath can be opened through the
    // rooted system.
    void SetUp() override
    {
        root.touch("/dev/bsg/fc_host2");
        xell_os_install(&sys);
        ioc.ioc_type = XEL_IOC_TYPE_FC;
        std::strcpy(ioc.devpath, "/dev/bsg/fc_host2");
    }
    void TearDown() override { xell_os_install(nullptr); }

    TempRoot root;
    StateDriverSys sys{root.path()};
    xell_t ioc;
};

unsigned total(const std::vector<unsigned> &sleeps)
{
    unsigned sum = 0;
    for (unsigned s : sleeps)
        sum += s;
    return sum;
}

} // namespace

TEST_F(IocStateTest, StateReachedAtOnceReturnsWithoutWaiting)
{
    EXPECT_EQ(xell_ioc_enable(&ioc), XEL_STATUS_OK);
    EXPECT_EQ(sys.attr_reads, 1);
    EXPECT_TRUE(sys.sleeps.empty());
}

// Six reads mean five sleeps between them; they must never shrink and must add up to less than a
// second.
TEST_F(IocStateTest, WaitsGrowTowardOneSecond)
{
    sys.reads_until_state = 5;
    EXPECT_EQ(xell_ioc_enable(&ioc), XEL_STATUS_OK);
    EXPECT_EQ(sys.attr_reads, 6);
    ASSERT_EQ(sys.sleeps.size(), 5u);
    for (size_t i = 1; i < sys.sleeps.size(); i++)
        EXPECT_LE(sys.sleeps[i - 1], sys.sleeps[i]);
    EXPECT_LT(total(sys.sleeps), 1000u);
}

// A slow IOC is given the whole twenty seconds, however quick the first
// polls were, and is read once more at the end of them.
TEST_F(IocStateTest, StateNeverReachedFailsAfterTheWholeWait)
{
    // Reads equal sleeps plus one because the IOC is read once more after the last sleep.
    sys.reads_until_state = -1;
    sys.target_state = XEL_IOC_DISABLED;
    EXPECT_EQ(xell_ioc_disable(&ioc), XEL_STATUS_FAILED);
    EXPECT_EQ(total(sys.sleeps), 20000u);
    EXPECT_EQ(sys.attr_reads, static_cast<int>(sys.sleeps.size()) + 1);
    for (unsigned s : sys.sleeps)
        EXPECT_LE(s, 1000u);
    EXPECT_LT(sys.sleeps.front(), 100u);
}

// The first run counts the polls a full wait makes; the second lets only that last poll see the
// state, and it must still count as success after the full 20000 ms.
TEST_F(IocStateTest, StateReachedAtTheLastPollSucceeds)
{
    sys.reads_until_state = -1;
    EXPECT_EQ(xell_ioc_enable(&ioc), XEL_STATUS_FAILED);
    int polls = sys.attr_reads;
    sys.sleeps.clear();
    sys.attr_reads = 0;
    sys.reads_until_state = polls - 1;
    EXPECT_EQ(xell_ioc_enable(&ioc), XEL_STATUS_OK);
    EXPECT_EQ(total(sys.sleeps), 20000u);
}

// A refusal from the driver is returned as is, and no attribute is ever read.
TEST_F(IocStateTest, DriverRefusalIsReturnedWithoutPolling)
{
    sys.enable_status = XEL_STATUS_IOC_ENABLED;
    EXPECT_EQ(xell_ioc_enable(&ioc), XEL_STATUS_IOC_ENABLED);
    EXPECT_EQ(sys.attr_reads, 0);
}

// The function number is taken from after the last '.' or ':'. A path with neither fails and
// leaves id at its starting 7.
TEST(IocHandle, PciFunctionFromHardwarePath)
{
    struct {
        const char *path;
        bool found;
        int id;
    } const cases[] = {{"0000:82:00.3", true, 3}, {"0000:05:00.0", true, 0}, {"0000:05:00:1", true, 1},
                       {"noseparator", false, 7}};
    for (const auto &c : cases) {
        int id = 7;
        EXPECT_EQ(xell_get_pcifn_from_hwpath(c.path, &id), c.found) << c.path;
        EXPECT_EQ(id, c.id) << c.path;
    }
}
