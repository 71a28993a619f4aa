/*
 * Covers three parts of the debug code: the port log printer, the firmware core save's chunk cap
 * and the ASIC register block tables. `numbered_plog` builds a ring whose slot i holds a record
 * carrying i, and `printed_slots` reads the slot numbers back out of the printed text, so the
 * order and range printed can be checked. `EndlessCoreSys` is installed as the OS seam and answers
 * each BSG request with another chunk. `table_rows` and `find_row` walk the register tables up to
 * their row with address 0.
 */
#include "bsg_reply.h"
#include "ixodebug.h"
#include "ixodebug_regblk.h"
#include "sim_rooted_sys.h"
#include "temp_root.h"
#include "xel_bsg.h"
#include "xell_debug.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A port log whose slot i holds one integer record with the value i.
xel_plog_t numbered_plog(uint16_t head, uint16_t tail)
{
    xel_plog_t plog{};
    // Copies the seven characters and the terminator, eight bytes in all.
    std::memcpy(plog.plog_sig, "12pl123", 8);
    plog.plog_enabled = 1;
    plog.head = head;
    plog.tail = tail;
    for (int i = 0; i < XEL_PLOG_RECS; i++) {
        xel_plog_rec_t &rec = plog.plog_recs[i];
        rec.log_type = XEL_PLOG_TYPE_INT;
        rec.log_num_ints = 1;
        // `misc` of 4 appears as the Len column in the stamp test's expected line.
        rec.misc = 4;
        // i is stored big-endian in bytes 2 and 3, so the last eight hex digits of the printed
        // info word read back as i; slot 200 ends in c8 in hex.
        rec.log_entry[2] = static_cast<uint8_t>(i >> 8);
        rec.log_entry[3] = static_cast<uint8_t>(i);
    }
    return plog;
}

// The slot numbers of the printed records, in the order printed.
std::vector<int> printed_slots(const std::string &out, int *total)
{
    std::istringstream lines(out);
    std::string line;
    std::vector<int> slots;
    *total = -1;
    while (std::getline(lines, line)) {
        // `sscanf` writes `total` only on the line that matches, so -1 remains when no total is
        // printed.
        std::sscanf(line.c_str(), "Total records present = %d", total);
        // A record line begins with its date stamp, whose first '/' is at index 2; its last eight
        // characters are the info word.
        if (line.size() > 20 && line[2] == '/') // a record: its stamp leads
            slots.push_back(std::stoi(line.substr(line.size() - 8), nullptr, 16));
    }
    return slots;
}

TEST(DebugPortlogDisplay, RecordsFromHeadRoundToTail)
{
    // A ring whose tail is behind its head counts as full, and shows what
    // lies from its head round to its tail.
    struct {
        uint16_t head, tail;
        int total, printed, first, last;
    } const cases[] = {
        {5, 8, 3, 3, 5, 7}, // in order
        {0, 255, 255, 255, 0, 254},
        {200, 199, 256, 255, 200, 198}, // gone round: the tail just behind the head
        {200, 10, 256, 66, 200, 9},
        {255, 0, 256, 1, 255, 255},
    };
    // With head 200 and tail 10 the ring counts as full (total 256), yet only slots 200 through
    // 255 and then 0 through 9 print, 66 in all; with head 5 and tail 8 slots 5 to 7 print, so the
    // tail slot itself is left out.
    for (const auto &c : cases) {
        xel_plog_t plog = numbered_plog(c.head, c.tail);
        testing::internal::CaptureStdout();
        ixo_debug_portlog_print(plog);
        int total = 0;
        std::vector<int> slots = printed_slots(testing::internal::GetCapturedStdout(), &total);
        EXPECT_EQ(total, c.total) << c.head << "/" << c.tail;
        ASSERT_EQ(static_cast<int>(slots.size()), c.printed) << c.head << "/" << c.tail;
        EXPECT_EQ(slots.front(), c.first);
        EXPECT_EQ(slots.back(), c.last);
        // Each slot must follow the one before modulo the ring size, which checks the wrap from
        // 255 to 0.
        for (size_t i = 1; i < slots.size(); i++)
            EXPECT_EQ(slots[i], (slots[i - 1] + 1) % XEL_PLOG_RECS);
    }
}

// Stamps are local time in the locale's "%x %X" form, padded to the
// 19-character column of the heading.
TEST(DebugPortlogDisplay, StampsInLocalTimeUnderTheHeading)
{
    xel_plog_t plog = numbered_plog(0, 1);
    plog.plog_recs[0].tv = 1767225600; // 2026-01-01 00:00:00 UTC
    plog.plog_recs[0].mid = 2;
    plog.plog_recs[0].eid = 3;
    // `TZ` is saved so it can be restored afterwards; a variable that was unset is unset again
    // rather than set to an empty string.
    const char *tz = std::getenv("TZ");
    std::string saved = tz != nullptr ? tz : "";
    setenv("TZ", "EST5", 1);
    // `tzset` makes the local time conversion pick up the new `TZ`; the same call after restoring
    // undoes it.
    tzset();
    testing::internal::CaptureStdout();
    ixo_debug_portlog_print(plog);
    std::string out = testing::internal::GetCapturedStdout();
    if (tz != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_NE(out.find("\nTime Stamp          Module   Event    Len  Log info\n"), std::string::npos) << out;
    // Module 2 and event 3 print as Driver and pstop, the stamp is shifted back five hours from
    // UTC, and it is padded to 19 characters before the module column.
    EXPECT_NE(out.find("\n12/31/25 19:00:00   Driver   pstop    4    00000000\n"), std::string::npos) << out;
}

TEST(DebugPortlogDisplay, DisabledAndEmptyAfterASignatureMismatch)
{
    xel_plog_t plog = numbered_plog(4, 4);
    // All eight bytes are used with no terminator, so the printer must bound the signature to
    // eight characters; the expected text shows exactly "badsig99".
    std::memcpy(plog.plog_sig, "badsig99", 8); // no terminator
    testing::internal::CaptureStdout();
    ixo_debug_portlog_print(plog);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Log signature mismatch.\nsig: badsig99\nPortlog is empty\n");
    plog.plog_enabled = 0;
    plog.tail = 9;
    testing::internal::CaptureStdout();
    ixo_debug_portlog_print(plog);
    // A disabled log reports "disabled" even though head and tail now differ.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Log signature mismatch.\nsig: badsig99\nPortlog disabled\n");
}

// A driver whose firmware core never ends: every chunk comes back with a
// nonzero offset.
class EndlessCoreSys : public RootedSys {
public:
    using RootedSys::RootedSys;
    // Counts the BSG requests answered, that is, the chunks handed out.
    int chunks = 0;

    // Codes other than `XEL_SG_IO` succeed and do nothing. A BSG request gets a reply in the debug
    // record that `dout_xferp` points to: status 0, a 16-byte buffer and an offset that grows by
    // 16 each time and is never zero, so the reader always sees more to fetch.
    int ioctl(int fd, unsigned long code, void *arg) override
    {
        (void)fd;
        if (code != XEL_SG_IO)
            return 0;
        auto *header = static_cast<struct sg_io_v4 *>(arg);
        auto *record = reinterpret_cast<xel_ioctl_debug_t *>(static_cast<uintptr_t>(header->dout_xferp));
        record->status = 0;
        record->bufsz = 16;
        record->offset = static_cast<uint64_t>(++chunks) * 16;
        bsg_reply_delivered(header);
        return 0;
    }
};

TEST(DebugCoreSave, StopsAfterTheChunkCap)
{
    TempRoot root;
    // The device node must exist under the root for the IOC's `devpath` to be opened.
    root.touch("/dev/bsg/fc_host2");
    EndlessCoreSys sys{root.path()};
    xell_os_install(&sys);
    xell_t ioc;
    ioc.ioc_type = XEL_IOC_TYPE_FC;
    std::strcpy(ioc.devpath, "/dev/bsg/fc_host2");
    std::string path = root.path() + "/core.bin";
    // The save keeps asking until `XELL_CORE_MAX_CHUNKS` chunks are in, then fails instead of
    // looping forever.
    EXPECT_EQ(xell_debug_fw_core(&ioc, path.c_str()), XEL_STATUS_FAILED);
    xell_os_install(nullptr);
    EXPECT_EQ(sys.chunks, XELL_CORE_MAX_CHUNKS);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The cap ends the save but does not discard the file: it holds the cap times 16 bytes.
    EXPECT_EQ(st.st_size, XELL_CORE_MAX_CHUNKS * 16); // every chunk kept
}

// Counts rows up to the closing row with address 0, which is not counted.
int table_rows(const asic_reg_blk_t *table)
{
    int n = 0;
    while (table[n].addr != 0)
        n++;
    return n;
}

// Matches on both description and port, because the same block name can appear once for each port
// with a different address.
const asic_reg_blk_t *find_row(const asic_reg_blk_t *table, const std::string &desc, uint32_t port)
{
    for (; table->addr != 0; table++)
        if (desc == table->desc && table->port == port)
            return table;
    return nullptr;
}

TEST(DebugRegisterBlocks, TablesHoldTheNamedBlocks)
{
    EXPECT_EQ(table_rows(qa_reg_blk), 50);
    EXPECT_EQ(table_rows(qe_reg_blk), 66);
    EXPECT_EQ(table_rows(qe2_reg_blk), 20);
    struct {
        const asic_reg_blk_t *table;
        const char *desc;
        uint32_t port, addr, size;
        dev_mode_t mode;
    } const rows[] = {
        {qa_reg_blk, "FW Header", 0, 0x8000, 32, DEV_MODE_COMMON},
        {qe_reg_blk, "FW Header", 1, 0x8000, 32, DEV_MODE_COMMON},
        {qe2_reg_blk, "FW Header", 0, 0x8000, 32, DEV_MODE_COMMON},
        {qa_reg_blk, "CPE Registers", 0, 0x10000, 109, DEV_MODE_COMMON},
        {qa_reg_blk, "RME Registers", 0, 0x11000, 100, DEV_MODE_COMMON},
        {qe_reg_blk, "DLQ/IOQ/ULQ/UDQ/UMQ Registers part1", 0, 0x15000, 168, DEV_MODE_COMMON},
        {qe_reg_blk, "LPU Registers", 0, 0x18000, 256, DEV_MODE_COMMON},
        {qe2_reg_blk, "LPU Registers", 1, 0x18400, 256, DEV_MODE_COMMON},
        {qe_reg_blk, "Host CmdSts0  Register", 0, 0x14508, 1, DEV_MODE_COMMON},
        {qe_reg_blk, "Host CmdSts15 Register", 1, 0x145F8, 1, DEV_MODE_COMMON},
        {qe_reg_blk, "TX_BBCredits Registers", 0, 0x1F800, 112, DEV_MODE_FC},
        {qe_reg_blk, "TX_BBCredits Registers", 1, 0x1FA00, 112, DEV_MODE_FC},
        {qe_reg_blk, "RDQ Q count Registers", 0, 0x1B040, 8, DEV_MODE_CNA},
        {qe2_reg_blk, "RDQ Q count Registers", 1, 0x1B060, 8, DEV_MODE_CNA},
    };
    for (const auto &r : rows) {
        const asic_reg_blk_t *row = find_row(r.table, r.desc, r.port);
        ASSERT_NE(row, nullptr) << r.desc << " port " << r.port;
        EXPECT_EQ(row->addr, r.addr) << r.desc;
        EXPECT_EQ(row->size, r.size) << r.desc;
        EXPECT_EQ(row->mode, r.mode) << r.desc;
    }
    // These blocks exist in the `qa` table but must be absent from the `qe` and `qe2` tables.
    EXPECT_EQ(find_row(qe_reg_blk, "CPE Registers", 0), nullptr);
    EXPECT_EQ(find_row(qe2_reg_blk, "RME Registers", 0), nullptr);
}

} // namespace
