// The fabric views and the pass-throughs: response parsing on its own, and
// the library against the emulated fabric.
#include "emulated_host.h"
#include "sim_state.h"
#include "xell_adapter.h"
#include "xell_port.h"
#include "xell_fcpim.h"
#include "xell_lport.h"
#include "xell_request_cache.h"
#include "xell_scsi.h"
#include "xell_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Builds a LUN from up to eight bytes in wire order, with the missing bytes left zero; the bytes
// are copied into lun_t exactly as they sit in memory.
lun_t lun_of(std::initializer_list<uint8_t> bytes)
{
    uint8_t b[8] = {};
    std::copy(bytes.begin(), bytes.end(), b);
    lun_t lun;
    std::memcpy(&lun, b, sizeof lun);
    return lun;
}

// wwn_t is built the same way, byte for byte in memory order.
wwn_t wwn_of(std::initializer_list<uint8_t> bytes)
{
    return lun_of(bytes);
}

TEST(ScsiParsing, LunNumbersFollowLinux)
{
    // Each two-byte level is read big-endian and placed 16 bits further up, address-method bits
    // included: {0x40,0x95} gives 0x4095 = 16533, and a second level {0x00,0x02} lands in the
    // upper half as 0x0002xxxx.
    EXPECT_EQ(xell_scsi_lun_number(lun_of({0x00, 0x05})), 5u);
    EXPECT_EQ(xell_scsi_lun_number(lun_of({0x40, 0x05})), 0x4005u);
    EXPECT_EQ(xell_scsi_lun_number(lun_of({0x40, 0x95})), 16533u);
    EXPECT_EQ(xell_scsi_lun_number(lun_of({0x00, 0x01, 0x00, 0x02})), 0x00020001u);
}

TEST(ScsiParsing, ReportLunsCountsOnlyWhatAGoodAnswerHolds)
{
    // Byte 3 holds the list length, 0x10 = 16 bytes, which is two 8-byte entries.
    uint8_t data[32] = {0x00, 0x00, 0x00, 0x10}; // two entries
    // A non-zero SCSI status (2) means the answer holds no LUNs at all.
    EXPECT_EQ(xell_scsi_reportluns_count(data, sizeof data, 0), 2u);
    EXPECT_EQ(xell_scsi_reportluns_count(data, sizeof data, 2), 0u);
    // A 16-byte buffer has room for the 8-byte header and only one entry.
    EXPECT_EQ(xell_scsi_reportluns_count(data, 16, 0), 1u);
    data[2] = 0xff; // a length far past the buffer
    // The count is capped by the buffer, (32 - 8) / 8 = 3; a 4-byte buffer cannot even hold the
    // header.
    EXPECT_EQ(xell_scsi_reportluns_count(data, sizeof data, 0), 3u);
    EXPECT_EQ(xell_scsi_reportluns_count(data, 4, 0), 0u);
}

TEST(ScsiParsing, CapacityAnswersOfBothSizes)
{
    // The 8-byte (10) answer reads a 4-byte LBA of 1 and a length of 0xd1a94a1f. The 12-byte (16)
    // answer reads an 8-byte LBA of 0x1d1a94a1f and a length of 0x1000 = 4096. A short buffer
    // fails and leaves both outputs at 0.
    const uint8_t answer[12] = {0x00, 0x00, 0x00, 0x01, 0xd1, 0xa9, 0x4a, 0x1f, 0x00, 0x00, 0x10, 0x00};
    struct {
        uint32_t size;
        bool sixteen, ok;
        uint64_t lba;
        uint32_t length;
    } const cases[] = {
        {8, false, true, 0x1, 0xd1a94a1f},
        {7, false, false, 0, 0},
        {12, true, true, 0x1d1a94a1f, 4096},
        {11, true, false, 0, 0},
    };
    for (const auto &c : cases) {
        uint64_t lba = 0;
        uint32_t length = 0;
        EXPECT_EQ(xell_scsi_capacity_parse(answer, c.size, c.sixteen, &lba, &length), c.ok) << c.size;
        EXPECT_EQ(lba, c.lba) << c.size;
        EXPECT_EQ(length, c.length) << c.size;
    }
}

TEST(ScsiParsing, ThroughputAddsReadAndWriteBytes)
{
    xel_itnim_iostats_t stats{};
    stats.read_data_transferred_in_bytes = 3000;
    stats.write_data_transferred_in_bytes = 500;
    stats.total_io = 7;
    // Only the two byte counters are summed, 3000 + 500; total_io plays no part.
    EXPECT_EQ(xell_itnim_get_iothroughput(&xell_xel_itnim_iostats, &stats), 3500u);
}

// Remote port WWNs that differ only in their fifth byte; they are looked up on the emulated fabric
// of the default host.
const wwn_t array = wwn_of({0x50, 0x00, 0x7a, 0x3c, 0xa0, 0x05, 0x10, 0x00});
const wwn_t jbod = wwn_of({0x50, 0x00, 0x7a, 0x3c, 0xa1, 0x05, 0x10, 0x00});
const wwn_t tape = wwn_of({0x50, 0x00, 0x7a, 0x3c, 0xa2, 0x05, 0x10, 0x00});

class Fabric : public EmulatedHostTest {
protected:
    void SetUp() override
    {
        // Every Fabric test uses the "default" preset, which must scan as two adapters. The IOC
        // comes from port 0 of the adapter at index 1.
        ASSERT_TRUE(start("default"));
        ASSERT_EQ(xell_adapter_scan(), 2);
        ioc = xell_port_get_ioc(xell_adapter_get_port(xell_adapter_get_by_idx(1), 0), 0);
        ASSERT_NE(ioc, nullptr);
    }

    // Returns the frame log the emulated fabric recorded. A read failure only marks the test
    // failed and gives empty text.
    std::string frames()
    {
        std::string text;
        EXPECT_EQ(sim_store(root.path()).read_frames(&text), 0);
        return text;
    }

    xell_t *ioc = nullptr;
};

TEST_F(Fabric, SymbolicNameComesFromTheNameServer)
{
    xel_rport_attr_t attr{};
    // The remote port attributes carry no symbolic name; it has to be asked for by port ID.
    ASSERT_EQ(xell_rport_get_attr(ioc, 0, 0, jbod, &attr), XEL_STATUS_OK);
    EXPECT_EQ(attr.symname[0], '\0');
    char name[8] = {};
    // The name is cut to the caller's room.
    ASSERT_EQ(xell_get_rport_symname(ioc, 0, attr.pid, 0, jbod, name, sizeof name), XEL_STATUS_OK);
    // An 8-byte buffer holds seven characters and the terminator.
    EXPECT_STREQ(name, "XSTOR J");
    // An address the name server does not know is rejected.
    EXPECT_EQ(xell_get_rport_symname(ioc, 0, 0x00ffffff, 0, jbod, name, sizeof name), XEL_STATUS_FABRIC_RJT);
}

TEST_F(Fabric, FullSenseBufferStillReadsTheSense)
{
    uint8_t cdb[16] = {};
    uint8_t data[96] = {};
    uint8_t sense[256];
    // The 0xee fill shows whether the sense bytes were really written when snssz offers the whole
    // buffer.
    std::memset(sense, 0xee, sizeof sense);
    uint32_t snssz = sizeof sense;
    uint8_t status = 0;
    ASSERT_EQ(xell_scsi_testunitready(ioc, 0, 0, array, lun_of({0, 6}), cdb, data, 0, &status, sense, &snssz),
              XEL_STATUS_OK);
    // Status 0x02 is CHECK CONDITION. The sense key is the low nibble of byte 2 of fixed-format
    // sense, and ASC and ASCQ are bytes 12 and 13.
    EXPECT_EQ(status, 0x02);
    EXPECT_EQ(sense[2] & 0x0f, 0x04);
    EXPECT_EQ(sense[12], 0x44);
    EXPECT_EQ(sense[13], 0x00);
}

TEST_F(Fabric, LongLunListsTakeTwoTries)
{
    uint8_t cdb[16] = {};
    uint8_t *data = nullptr;
    uint32_t size = 0;
    uint8_t sense[XELL_SENSE_MAX] = {};
    uint32_t snssz = sizeof sense;
    uint8_t status = 0xff;
    // The call allocates data to fit the answer, and the caller frees it with delete[].
    ASSERT_EQ(xell_scsi_reportluns(ioc, 0, 0, jbod, 0, cdb, &data, &size, &status, sense, &snssz), XEL_STATUS_OK);
    // 1208 = 8-byte header + 150 entries of 8 bytes.
    EXPECT_EQ(size, 1208u);
    EXPECT_EQ(xell_scsi_reportluns_count(data, size, status), 150u);
    delete[] data;
    std::string log = frames();
    // Both REPORT LUNS CDBs must be in the frame log; the second asks for 0x4b8 = 1208 bytes, the
    // whole list.
    EXPECT_NE(log.find("cdb=a0000000000000000330"), std::string::npos) << log;
    EXPECT_NE(log.find("cdb=a00000000000000004b8"), std::string::npos) << log;
}

// READ CAPACITY (16) goes out only when (10) cannot tell the size; a
// check condition leaves the capacity as it was.
TEST_F(Fabric, CapacityPastTwoTebibytesComesFromTheSixteenByteCommand)
{
    // The 4 TB disk's last LBA, 7812499999, does not fit in 32 bits, so only (16) can report it;
    // 0x7fffff does fit. The not-ready LUN must leave the sentinels 99 and 7 untouched.
    struct {
        wwn_t target;
        lun_t lun;
        uint8_t scsi_status;
        uint64_t last_lba;
        bool sixteen;
    } const cases[] = {
        {jbod, lun_of({0x40, 0x00}), 0, 4000000000000ull / 512 - 1, true},
        {array, lun_of({0x00, 0x01}), 0, 0x7fffff, false},
        {array, lun_of({0x00, 0x07}), 2, 99, false}, // not ready
    };
    for (const auto &c : cases) {
        // Clearing the log for each case keeps one case's READ CAPACITY (16) from showing in the
        // next case's check.
        ASSERT_EQ(sim_store(root.path()).clear_frames(), 0);
        uint8_t sense[XELL_SENSE_MAX] = {};
        uint32_t snssz = sizeof sense;
        uint8_t status = 0xff;
        uint64_t last_lba = 99;
        uint32_t block_len = 7;
        ASSERT_EQ(xell_scsi_capacity(ioc, 0, 0, c.target, c.lun, &last_lba, &block_len, &status, sense, &snssz),
                  XEL_STATUS_OK);
        EXPECT_EQ(status, c.scsi_status);
        EXPECT_EQ(last_lba, c.last_lba);
        EXPECT_EQ(block_len, c.scsi_status == 0 ? 512u : 7u);
        // The frame searched for is opcode 0x9e with service action 0x10 and a 32-byte allocation
        // length.
        EXPECT_EQ(frames().find("cdb=9e10000000000000000000000020") != std::string::npos, c.sixteen) << frames();
    }
}

// No node to send to: the tape's nexus is not online, and a LUN the host
// has no device for (the array's LUN 9, as after a masking change dropped
// it) is no device. Nothing reaches a target and nothing is printed.
TEST_F(Fabric, CommandsThatFindNoNodeSendNothing)
{
    struct {
        wwn_t target;
        lun_t lun;
        xel_status_t status;
    } const cases[] = {
        {tape, 0, XEL_STATUS_NO_FCPIM_NEXUS},
        {array, lun_of({0, 9}), XEL_STATUS_NODEV},
    };
    for (const auto &c : cases) {
        uint8_t cdb[16] = {};
        uint8_t data[96] = {};
        uint8_t sense[XELL_SENSE_MAX] = {};
        uint32_t snssz = sizeof sense;
        uint8_t status = 0;
        // Capturing stdout lets the test show that the refused command prints nothing.
        testing::internal::CaptureStdout();
        EXPECT_EQ(xell_scsi_inquiry(ioc, 0, 0, c.target, c.lun, cdb, data, sizeof data, &status, sense, &snssz),
                  c.status);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(frames().find("scsi "), std::string::npos);
    }
}

TEST_F(Fabric, IoProfileLatenciesInClockUnits)
{
    xel_itnim_ioprofile_t p{};
    // The driver keeps no profile until profiling is turned on.
    ASSERT_EQ(xell_itnim_get_ioprofile(ioc, 0, xell_ioc_get_pwwn(ioc), array, &p), XEL_STATUS_IOPROFILE_OFF);
    ASSERT_EQ(xell_fcpim_profile_on(ioc), XEL_STATUS_OK);
    ASSERT_EQ(xell_itnim_get_ioprofile(ioc, 0, xell_ioc_get_pwwn(ioc), array, &p), XEL_STATUS_OK);
    EXPECT_EQ(p.io_latency.min[3], 40000u);
    EXPECT_EQ(p.io_latency.max[3], 900000u);
    EXPECT_EQ(p.io_latency.avg[3], 120000u);
    // A bucket that never saw an I/O: no minimum, its average untouched.
    EXPECT_EQ(p.io_latency.min[0], 0u);
    EXPECT_EQ(p.io_latency.avg[0], 0u);
}

TEST_F(Fabric, QueueDepthIsRefusedPastTheLimitAndKeptOnceTaken)
{
    std::string log;
    ASSERT_EQ(sim_store(root.path()).clear_log(), 0);
    // 2001 is refused before any driver request is logged, so the request code must be absent from
    // the log.
    EXPECT_EQ(xell_fcpim_qdepth(ioc, 2001), XEL_STATUS_EINVAL_QDEPTH);
    ASSERT_EQ(sim_store(root.path()).read_log(&log), 0);
    EXPECT_EQ(log.find("0xC010B802"), std::string::npos) << log;
    // An accepted depth is written to etc/xel.conf under the root as an xel0-qdepth line.
    ASSERT_EQ(xell_fcpim_qdepth(ioc, 2000), XEL_STATUS_OK);
    std::ifstream in(root.path() + "/etc/xel.conf");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nxel0-qdepth = 2000;\n"), std::string::npos) << text;
}

TEST_F(Fabric, StoppedVirtualPortIsOfflineUntilStarted)
{
    xel_lport_cfg_t cfg{};
    cfg.pwwn = wwn_of({0x21, 0x00, 0x00, 0x7a, 0x3c, 0x05, 0x10, 0x00});
    cfg.roles = 1;
    ASSERT_EQ(xell_vport_create(ioc, 0, &cfg), XEL_STATUS_OK);
    // Each change is applied twice, showing that stopping a stopped port or starting a started one
    // is accepted and keeps the state.
    const struct {
        xel_status_t (*change)(xell_t *, uint16_t, wwn_t);
        uint32_t state;
    } steps[] = {{xell_vport_stop, XEL_FCS_VPORT_OFFLINE},
                 {xell_vport_stop, XEL_FCS_VPORT_OFFLINE},
                 {xell_vport_start, XEL_FCS_VPORT_ONLINE},
                 {xell_vport_start, XEL_FCS_VPORT_ONLINE}};
    for (const auto &step : steps) {
        ASSERT_EQ(step.change(ioc, 0, cfg.pwwn), XEL_STATUS_OK);
        xel_vport_attr_t attr{};
        ASSERT_EQ(xell_vport_get_attr(ioc, 0, cfg.pwwn, &attr), XEL_STATUS_OK);
        EXPECT_EQ(attr.vport_state, step.state);
        // A port ID of zero goes with the offline state and only with it.
        EXPECT_EQ(attr.port_attr.pid == 0, step.state == XEL_FCS_VPORT_OFFLINE);
    }
    EXPECT_EQ(xell_vport_stop(ioc, 0, wwn_of({0x21, 0x00, 0x00, 0x7a, 0x3c, 0x05, 0x10, 0x09})),
              XEL_STATUS_UNKNOWN_VWWN);
}

// A REPORT LUNS answer as SPC lays it out: the list length (big-endian),
// four reserved bytes, then eight bytes per LUN (peripheral addressing).
std::vector<uint8_t> report_luns(std::initializer_list<uint8_t> luns, size_t room = 0)
{
    // The buffer holds max(room, count) entries, so a filter that drops LUNs can be compared
    // against a smaller list padded to the old size. Only byte 3 of the length is set, which
    // limits it to 31 LUNs.
    std::vector<uint8_t> data(8 + 8 * std::max(room, luns.size()), 0);
    data[3] = static_cast<uint8_t>(8 * luns.size());
    size_t at = 8;
    for (uint8_t n : luns) {
        data[at + 1] = n;
        at += 8;
    }
    return data;
}

TEST_F(Fabric, LunMaskFilterKeepsLunZeroAndTheInitiatorsEntries)
{
    const wwn_t base = xell_ioc_get_pwwn(ioc);
    const wwn_t other = wwn_of({0x10, 0x00, 0x00, 0x7a, 0x3c, 0x05, 0x10, 0x09});
    wwn_t lp = 0;
    // Masking LUN 3 for this target leaves other targets and initiators with only LUN 0.
    ASSERT_EQ(xell_fcpim_lunmask_add(ioc, 0, &lp, array, lun_of({0, 3})), XEL_STATUS_OK);
    EXPECT_EQ(lp, base); // the driver names the base port it used
    ASSERT_EQ(xell_fcpim_lunmask_enable(ioc), XEL_STATUS_OK);
    const struct {
        const char *what;
        wwn_t lpwwn;
        wwn_t rpwwn;
        std::vector<uint8_t> in;
        int result;
        std::vector<uint8_t> out;
    } cases[] = {
        {"masked LUN 5 dropped", base, array, report_luns({0, 3, 5}), 1, report_luns({0, 3}, 3)},
        {"zero local WWN is the base port", 0, array, report_luns({0, 3, 5}), 1, report_luns({0, 3}, 3)},
        {"another initiator keeps only LUN 0", other, array, report_luns({0, 3}), 1, report_luns({0}, 2)},
        {"another target keeps only LUN 0", base, jbod, report_luns({0, 3}), 1, report_luns({0}, 2)},
        {"list longer than the data", base, array, [] { auto d = report_luns({0, 3, 5}); d[3] = 0x20; return d; }(),
         0, [] { auto d = report_luns({0, 3, 5}); d[3] = 0x20; return d; }()},
    };
    // Result 1 means the list was rewritten in place: kept entries are packed forward, the length
    // shrinks, and the freed tail is zeroed inside the same buffer. Result 0 leaves the data as it
    // was, for example when the length byte 0x20 claims four entries but only three are present.
    for (const auto &c : cases) {
        std::vector<uint8_t> data = c.in;
        EXPECT_EQ(xell_scsi_lm_modify_rpl_payload(ioc, c.lpwwn, c.rpwwn, data.data(), static_cast<uint32_t>(data.size())),
                  c.result)
            << c.what;
        EXPECT_EQ(data, c.out) << c.what;
    }
    ASSERT_EQ(xell_fcpim_lunmask_disable(ioc), XEL_STATUS_OK);
    std::vector<uint8_t> data = report_luns({0, 3, 5});
    // With masking off, the filter changes nothing and returns 0.
    EXPECT_EQ(xell_scsi_lm_modify_rpl_payload(ioc, base, array, data.data(), static_cast<uint32_t>(data.size())), 0);
    EXPECT_EQ(data, report_luns({0, 3, 5}));
}

} // namespace
