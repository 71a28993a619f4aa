// The targets: an 8-LUN disk array (LUN 6 has failed, LUN 7 is not
// ready, and the device the host kept for LUN 8 no longer exists on the
// target), a 150-disk JBOD addressed flat, and a tape drive.
#include "sim_scsi_target.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t CHECK_CONDITION = 0x02;
constexpr uint8_t BUSY = 0x08;
constexpr uint32_t block_size = 512;

enum sense_key : uint8_t { NOT_READY = 0x02, HARDWARE_ERROR = 0x04, ILLEGAL_REQUEST = 0x05 };

// Builds an 18-byte fixed-format sense buffer in which only the key (byte 2), ASC (byte 12) and
// ASCQ (byte 13) vary. The additional length of 10 tells the host that bytes 8 to 17 follow the
// 8-byte header. For example, ILLEGAL_REQUEST with 0x24/0x00 gives key 5 and ASC 0x24.
sim_scsi_answer check_condition(uint8_t key, uint8_t asc, uint8_t ascq)
{
    sim_scsi_answer a;
    a.status = CHECK_CONDITION;
    a.sense.assign(18, 0);
    a.sense[0] = 0x70; // current error, fixed format
    a.sense[2] = key;
    a.sense[7] = 10; // additional sense length
    a.sense[12] = asc;
    a.sense[13] = ascq;
    return a;
}

// Writes the lowest byte last and drops any bits above the width. For example, 512 written in 4
// bytes gives 00 00 02 00.
void put_be(uint8_t *to, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; i--, value >>= 8)
        to[i] = static_cast<uint8_t>(value);
}

uint64_t get_be(const uint8_t *from, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; i++)
        value = (value << 8) | from[i];
    return value;
}

// Pads with spaces and cuts the text at the width, so the field never gets a terminator. An empty
// text leaves all spaces.
void put_text(uint8_t *to, const char *text, size_t width)
{
    std::memset(to, ' ', width);
    std::memcpy(to, text, std::min(width, std::strlen(text)));
}

const char *product_of(sim_rport_kind kind)
{
    switch (kind) {
    case sim_rport_kind::array:
        return "ARRAY-8";
    case sim_rport_kind::jbod:
        return "JBOD-150";
    default:
        return "TAPE-LTO";
    }
}

// Blocks a LUN holds: the array's LUN n 2 GiB × (n + 1); the JBOD's disks
// what the topology says (4 TB, past what READ CAPACITY (10) can tell).
uint64_t blocks_of(const sim_rport &rport, uint32_t lun)
{
    if (rport.kind == sim_rport_kind::jbod)
        return rport.disk_bytes / block_size;
    // For example, LUN 0 holds 2 GiB / 512 = 4194304 blocks and LUN 3 holds 8 GiB, which is
    // 16777216 blocks.
    return (uint64_t{lun} + 1) * (2ull << 30) / block_size;
}

sim_scsi_answer inquiry(const sim_rport &rport, uint32_t lun, std::span<const uint8_t> cdb)
{
    bool tape = rport.kind == sim_rport_kind::tape;
    sim_scsi_answer a;
    // EVPD is set. Page 0x00 lists the pages supported, 0x00 and 0x80, and page 0x80 carries the
    // serial made from the port index, the low byte of its pid and the LUN. Any other page is an
    // invalid field.
    if (cdb[1] & 0x01) {
        char serial[17];
        std::snprintf(serial, sizeof serial, "XS%02X%02X%04X", rport.index, rport.pid_value & 0xff, lun);
        if (cdb[2] == 0x00) {
            a.data = {static_cast<uint8_t>(tape ? 1 : 0), 0x00, 0x00, 2, 0x00, 0x80};
        } else if (cdb[2] == 0x80) {
            a.data = {static_cast<uint8_t>(tape ? 1 : 0), 0x80, 0x00, static_cast<uint8_t>(std::strlen(serial))};
            a.data.insert(a.data.end(), serial, serial + std::strlen(serial));
        } else {
            return check_condition(ILLEGAL_REQUEST, 0x24, 0x00);
        }
        return a;
    }
    // With EVPD clear, the page code must be zero.
    if (cdb[2] != 0)
        return check_condition(ILLEGAL_REQUEST, 0x24, 0x00);
    a.data.assign(96, 0);
    uint8_t *d = a.data.data();
    d[0] = tape ? 0x01 : 0x00; // connected, direct access or sequential access
    d[1] = tape ? 0x80 : 0x00; // removable medium
    d[2] = 0x06;               // SPC-4
    d[3] = 0x12;               // HiSup, response data format 2
    // The additional length counts the bytes after byte 4: 96 - 5 = 91.
    d[4] = 96 - 5;
    d[7] = 0x02; // CmdQue
    put_text(d + 8, "XSTOR", 8);
    put_text(d + 16, product_of(rport.kind), 16);
    put_text(d + 32, "0410", 4);
    put_text(d + 36, "", 20);
    // Version descriptors: SAM-5, SPC-4, SBC-3 (or SSC-4), FCP-4.
    const uint16_t versions[] = {0x00A0, 0x0460, static_cast<uint16_t>(tape ? 0x0560 : 0x04C0), 0x0A40};
    // The four descriptors fill bytes 58 to 65, two bytes each, big-endian.
    for (size_t i = 0; i < std::size(versions); i++)
        put_be(d + 58 + 2 * i, versions[i], 2);
    return a;
}

sim_scsi_answer report_luns(const sim_rport &rport)
{
    sim_scsi_answer a;
    // An 8-byte header whose first 4 bytes give the list length, 8 per LUN, followed by one 8-byte
    // entry per LUN. Each entry is the 8 bytes of sim_rport_lun's value as they lie in memory.
    a.data.assign(8 + 8 * size_t{rport.luns}, 0);
    put_be(a.data.data(), 8 * uint64_t{rport.luns}, 4);
    for (uint32_t n = 0; n < rport.luns; n++) {
        uint64_t lun = sim_rport_lun(rport, n);
        std::memcpy(a.data.data() + 8 + 8 * n, &lun, sizeof lun);
    }
    return a;
}

// Both forms report the last LBA, not the count. The 10-byte form saturates at 0xFFFFFFFF, which
// sends the host to READ CAPACITY (16). For example, 4 TB / 512 = 7812500000 blocks is past 32
// bits, so it reads as 0xFFFFFFFF.
sim_scsi_answer read_capacity(uint64_t blocks, bool sixteen)
{
    sim_scsi_answer a;
    if (sixteen) {
        a.data.assign(32, 0);
        put_be(a.data.data(), blocks - 1, 8);
        put_be(a.data.data() + 8, block_size, 4);
    } else {
        a.data.assign(8, 0);
        put_be(a.data.data(), std::min<uint64_t>(blocks - 1, 0xFFFFFFFFu), 4);
        put_be(a.data.data() + 4, block_size, 4);
    }
    return a;
}

sim_scsi_answer read10(uint64_t blocks, std::span<const uint8_t> cdb)
{
    // The LBA sits in CDB bytes 2 to 5 and the transfer length in bytes 7 and 8. A range ending
    // past the last block gets ASC 0x21, LBA out of range.
    uint64_t lba = get_be(cdb.data() + 2, 4);
    uint64_t count = get_be(cdb.data() + 7, 2);
    if (lba + count > blocks)
        return check_condition(ILLEGAL_REQUEST, 0x21, 0x00);
    sim_scsi_answer a;
    a.data.resize(count * block_size);
    // Every byte of a block holds the low byte of that block's LBA, so a reader can tell which
    // block it got. For example, LBA 5 with count 2 gives 512 bytes of 0x05 and then 512 bytes of
    // 0x06. A count of 0 returns no data.
    for (size_t i = 0; i < a.data.size(); i++)
        a.data[i] = static_cast<uint8_t>(lba + i / block_size);
    return a;
}

// The CDB length the opcode's group code gives (SAM).
size_t cdb_length(uint8_t opcode)
{
    // The group code is the top three bits of the opcode. For example, 0x12 is in group 0 and
    // takes 6 bytes, 0x28 is in group 1 and takes 10, 0xA0 is in group 5 and takes 12, and 0x9E is
    // in group 4 and takes 16.
    switch (opcode >> 5) {
    case 1:
    case 2:
        return 10;
    case 4:
        return 16;
    case 5:
        return 12;
    default:
        return 6;
    }
}

// ---- the targets of a topology file: each LUN as its entry shapes it ----

sim_scsi_answer injected(const sim_scsi_inject &inject)
{
    // Only the check kind carries sense from the topology. Every other kind answers BUSY with no
    // sense data.
    if (inject.kind == sim_scsi_inject::check)
        return check_condition(inject.key, inject.asc, inject.ascq);
    sim_scsi_answer a;
    a.status = BUSY;
    return a;
}

sim_scsi_answer cabled_inquiry(const sim_lun_shape &lun, std::span<const uint8_t> cdb)
{
    // The qualifier goes in bits 5 to 7 and the device type in bits 0 to 4. For example, qualifier
    // 1 with type 0 gives 0x20.
    auto peripheral = static_cast<uint8_t>((lun.qualifier << 5) | lun.type);
    sim_scsi_answer a;
    if (cdb[1] & 0x01) {
        if (cdb[2] == 0x00)
            a.data = {peripheral, 0x00, 0x00, 2, 0x00, 0x80};
        else if (cdb[2] == 0x80)
            a.data = {peripheral, 0x80, 0x00, static_cast<uint8_t>(lun.serial.size())};
        else
            return check_condition(ILLEGAL_REQUEST, 0x24, 0x00);
        // The serial follows the 4-byte header only for page 0x80, and its length byte was set
        // from the same string.
        if (cdb[2] == 0x80)
            a.data.insert(a.data.end(), lun.serial.begin(), lun.serial.end());
        return a;
    }
    if (cdb[2] != 0)
        return check_condition(ILLEGAL_REQUEST, 0x24, 0x00);
    a.data.assign(96, 0);
    uint8_t *d = a.data.data();
    d[0] = peripheral;
    d[1] = lun.type == 0x01 ? 0x80 : 0x00; // a tape's medium is removable
    d[2] = 0x06;
    d[3] = 0x12;
    d[4] = 96 - 5;
    d[7] = 0x02;
    put_text(d + 8, lun.vendor.c_str(), 8);
    put_text(d + 16, lun.product.c_str(), 16);
    put_text(d + 32, lun.revision.c_str(), 4);
    put_text(d + 36, "", 20);
    return a;
}

sim_scsi_answer cabled_report_luns(const sim_rport &rport)
{
    if (rport.shape->report_luns.kind != sim_scsi_inject::none)
        return injected(rport.shape->report_luns);
    return report_luns(rport);
}

sim_scsi_answer cabled_answer(const sim_rport &rport, uint32_t lun_index, std::span<const uint8_t> cdb)
{
    const sim_lun_shape &lun = rport.shape->luns[lun_index];
    uint8_t opcode = cdb[0];
    // An injected answer overrides every command on this LUN, INQUIRY included.
    if (lun.inject.kind != sim_scsi_inject::none)
        return injected(lun.inject);
    if (opcode == 0x12)
        return cabled_inquiry(lun, cdb);
    // A LUN with a nonzero qualifier answers INQUIRY, so the host can see the qualifier, and
    // refuses every other command as an unsupported logical unit.
    if (lun.qualifier != 0)
        return check_condition(ILLEGAL_REQUEST, 0x25, 0x00); // no logical unit here
    bool disk = lun.type == 0x00;
    switch (opcode) {
    case 0x00:
        return {};
    case 0x25:
        if (disk)
            return read_capacity(lun.blocks, false);
        break;
    case 0x9E:
        // 0x9E is SERVICE ACTION IN (16), and only service action 0x10, READ CAPACITY (16), is
        // served here.
        if (disk && (cdb[1] & 0x1f) == 0x10)
            return read_capacity(lun.blocks, true);
        break;
    case 0x28:
        if (disk)
            return read10(lun.blocks, cdb);
        break;
    default:
        break;
    }
    return check_condition(ILLEGAL_REQUEST, 0x20, 0x00);
}

} // namespace

sim_scsi_answer sim_scsi_target_answer(const sim_rport &rport, uint32_t lun_index, std::span<const uint8_t> cdb)
{
    if (cdb.empty())
        return check_condition(ILLEGAL_REQUEST, 0x20, 0x00);
    uint8_t opcode = cdb[0];
    // The length check comes before any CDB byte past the opcode is read. For example, a 6-byte
    // READ (10) is refused as an invalid field.
    if (cdb.size() < cdb_length(opcode))
        return check_condition(ILLEGAL_REQUEST, 0x24, 0x00); // invalid field in CDB
    // REPORT LUNS goes to the target, whichever LUN it names.
    if (opcode == 0xA0)
        return rport.shape != nullptr ? cabled_report_luns(rport) : report_luns(rport);
    // A port shaped by the topology answers every LUN in range from its shape. An index out of
    // range falls through to the unsupported-LUN answer below.
    if (rport.shape != nullptr && lun_index < rport.luns)
        return cabled_answer(rport, lun_index, cdb);
    if (lun_index >= rport.luns)
        return check_condition(ILLEGAL_REQUEST, 0x25, 0x00); // logical unit not supported
    // The order matters: LUN 6 fails even INQUIRY, while LUN 7 is checked only after INQUIRY, so
    // it identifies itself but is not ready for TEST UNIT READY and every later command.
    if (rport.kind == sim_rport_kind::array && lun_index == 6)
        return check_condition(HARDWARE_ERROR, 0x44, 0x00); // internal target failure
    if (opcode == 0x12)
        return inquiry(rport, lun_index, cdb);
    if (rport.kind == sim_rport_kind::array && lun_index == 7)
        return check_condition(NOT_READY, 0x04, 0x03); // manual intervention required
    // Array and JBOD LUNs both count as disks, so only the tape refuses the capacity and read
    // commands.
    bool disk = rport.kind != sim_rport_kind::tape;
    uint64_t blocks = blocks_of(rport, lun_index);
    switch (opcode) {
    case 0x00:
        return {};
    case 0x25:
        if (disk)
            return read_capacity(blocks, false);
        break;
    case 0x9E:
        if (disk && (cdb[1] & 0x1f) == 0x10)
            return read_capacity(blocks, true);
        break;
    case 0x28:
        if (disk)
            return read10(blocks, cdb);
        break;
    default:
        break;
    }
    return check_condition(ILLEGAL_REQUEST, 0x20, 0x00); // invalid command operation code
}
