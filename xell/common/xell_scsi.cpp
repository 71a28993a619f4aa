// SCSI commands to a LUN: the raw command and the few the library needs.
#include "xell_scsi.h"

#include "xell_fcpim.h"
#include "xell_request.h"
#include "xell_sys.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Writes big-endian CDB fields and truncates values wider than the field: for example, an iosz of
// 0x12345 gives the bytes 0x23 0x45 in a two-byte allocation length.
void xell_put_be16(uint8_t *to, uint32_t value)
{
    to[0] = static_cast<uint8_t>(value >> 8);
    to[1] = static_cast<uint8_t>(value);
}

void xell_put_be32(uint8_t *to, uint32_t value)
{
    to[0] = static_cast<uint8_t>(value >> 24);
    to[1] = static_cast<uint8_t>(value >> 16);
    to[2] = static_cast<uint8_t>(value >> 8);
    to[3] = static_cast<uint8_t>(value);
}

uint32_t xell_get_be32(const uint8_t *from)
{
    return (uint32_t{from[0]} << 24) | (uint32_t{from[1]} << 16) | (uint32_t{from[2]} << 8) | from[3];
}

// Closes the SCSI generic descriptor opened for one command and marks it with -1, so a second call
// does nothing.
void xell_close_sg(xell_t *ioc)
{
    if (ioc->sg_fd >= 0)
        xell_os().close(ioc->sg_fd);
    ioc->sg_fd = -1;
}

} // namespace

// The pass-through is prepared for each command and closed again afterward, on the failure path
// and the success path alike.
xel_status_t xell_scsi_cmnd(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb, int write,
                            void *iobuf, uint32_t iosz, uint8_t *scsi_status, uint8_t *snsbuf, uint32_t *snssz)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_status_t status = xell_prep_scsi_passthru_sg(ioc, vf_id, lpwwn, rpwwn, lun);
    if (status != XEL_STATUS_OK) {
        xell_close_sg(ioc);
        return status;
    }
    // Data and sense buffers reach the driver only as addresses in the record, so they must stay
    // valid until the call returns.
    xel_ioctl_scsi_t record{};
    record.xeld_num = static_cast<uint16_t>(ioc->instance);
    record.vf_id = vf_id;
    record.lpwwn = lpwwn;
    record.rpwwn = rpwwn;
    record.lun = lun;
    std::memcpy(record.cdb, cdb, sizeof record.cdb);
    record.write = write;
    record.iosz = iosz;
    // snssz is in-out: the sense buffer's capacity goes in, and the returned sense length comes
    // back only when the ioctl succeeds.
    record.snssz = *snssz;
    record.iobuf_ptr = reinterpret_cast<uintptr_t>(iobuf);
    record.snsbuf_pt = reinterpret_cast<uintptr_t>(snsbuf);
    status = xell_ioctl(ioc, XEL_CMD_SCSI_CMND, &record, 0, 0, sizeof record);
    xell_close_sg(ioc);
    // The ioctl status covers only the transport. record.status carries the command's own outcome
    // and is what gets returned at the end.
    if (status != XEL_STATUS_OK)
        return status;
    // A LUN the masking table hides is not reported; a driver without
    // masking hides nothing.
    if (cdb[0] == 0xA0 && record.scsi_status == 0 && record.status == XEL_STATUS_OK) {
        // For REPORT LUNS the filter returns 1 when it rewrote the list, 0 when it left it alone,
        // or a status. An unsupported lunmask query is treated like no masking.
        int filtered = xell_scsi_lm_modify_rpl_payload(ioc, lpwwn, rpwwn, static_cast<uint8_t *>(iobuf), iosz);
        if (filtered != 0 && filtered != 1 && filtered != XEL_STATUS_CMD_NOTSUPP)
            return static_cast<xel_status_t>(filtered);
    }
    *scsi_status = record.scsi_status;
    *snssz = record.snssz;
    // The driver's status for the command is returned, even when scsi_status reports a check
    // condition.
    return static_cast<xel_status_t>(record.status);
}

xel_status_t xell_scsi_inquiry(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb,
                               void *iobuf, uint32_t iosz, uint8_t *scsi_status, uint8_t *snsbuf, uint32_t *snssz)
{
    // INQUIRY puts the allocation length in bytes 3-4; the other CDB bytes stay as the caller
    // passed them.
    cdb[0] = 0x12;
    xell_put_be16(cdb + 3, iosz);
    return xell_scsi_cmnd(ioc, vf_id, lpwwn, rpwwn, lun, cdb, 0, iobuf, iosz, scsi_status, snsbuf, snssz);
}

xel_status_t xell_scsi_readcapacity(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb,
                                    void *iobuf, uint32_t iosz, uint8_t *scsi_status, uint8_t *snsbuf,
                                    uint32_t *snssz)
{
    cdb[0] = 0x25;
    return xell_scsi_cmnd(ioc, vf_id, lpwwn, rpwwn, lun, cdb, 0, iobuf, iosz, scsi_status, snsbuf, snssz);
}

xel_status_t xell_scsi_readcapacity16(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb,
                                      void *iobuf, uint32_t iosz, uint8_t *scsi_status, uint8_t *snsbuf,
                                      uint32_t *snssz)
{
    // READ CAPACITY(16) is a service action of opcode 0x9E, with the allocation length in bytes
    // 10-13.
    cdb[0] = 0x9E;
    cdb[1] = 0x10;
    xell_put_be32(cdb + 10, iosz);
    return xell_scsi_cmnd(ioc, vf_id, lpwwn, rpwwn, lun, cdb, 0, iobuf, iosz, scsi_status, snsbuf, snssz);
}

xel_status_t xell_scsi_capacity(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint64_t *last_lba,
                                uint32_t *block_len, uint8_t *scsi_status, uint8_t *snsbuf, uint32_t *snssz)
{
    // What (10) answers when the last LBA does not fit its four bytes.
    constexpr uint64_t saturated = 0xFFFFFFFF;
    uint8_t answer[32] = {};
    scsi_cdb_t cdb = {};
    xel_status_t status =
        xell_scsi_readcapacity(ioc, vf_id, lpwwn, rpwwn, lun, cdb, answer, 8, scsi_status, snsbuf, snssz);
    uint64_t lba = 0;
    uint32_t length = 0;
    // On any failure last_lba and block_len are left untouched. If only the parse fails while the
    // status is OK, OK is still returned.
    if (status != XEL_STATUS_OK || *scsi_status != 0 || !xell_scsi_capacity_parse(answer, 8, false, &lba, &length))
        return status;
    // A 4 TiB LUN of 512-byte blocks has 2^33 blocks, so (10) reports 0xFFFFFFFF and (16) is sent
    // with a cleared 32-byte buffer.
    if (lba == saturated) {
        std::memset(answer, 0, sizeof answer);
        scsi_cdb_t cdb16 = {};
        status = xell_scsi_readcapacity16(ioc, vf_id, lpwwn, rpwwn, lun, cdb16, answer, sizeof answer, scsi_status,
                                          snsbuf, snssz);
        if (status != XEL_STATUS_OK || *scsi_status != 0 ||
            !xell_scsi_capacity_parse(answer, sizeof answer, true, &lba, &length))
            return status;
    }
    *last_lba = lba;
    *block_len = length;
    return XEL_STATUS_OK;
}

xel_status_t xell_scsi_testunitready(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb,
                                     void *iobuf, uint32_t iosz, uint8_t *scsi_status, uint8_t *snsbuf,
                                     uint32_t *snssz)
{
    cdb[0] = 0x00;
    return xell_scsi_cmnd(ioc, vf_id, lpwwn, rpwwn, lun, cdb, 0, iobuf, iosz, scsi_status, snsbuf, snssz);
}

xel_status_t xell_scsi_read10(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb,
                              void *iobuf, uint32_t iosz, uint32_t block_len, uint8_t *scsi_status, uint8_t *snsbuf,
                              uint32_t *snssz)
{
    // Eight blocks, or as many as the buffer holds for the block length.
    uint32_t blocks = block_len == 0 ? 8 : std::min<uint32_t>(8, iosz / block_len);
    // With iosz 4096, block_len 512 gives 8 blocks and block_len 2048 gives 2; either way 4096
    // bytes are read. A block length larger than iosz gives zero blocks.
    cdb[0] = 0x28;
    xell_put_be16(cdb + 7, blocks);
    // A block length of zero means unknown, so eight blocks are requested and the whole buffer is
    // offered.
    uint32_t length = block_len == 0 ? iosz : blocks * block_len;
    return xell_scsi_cmnd(ioc, vf_id, lpwwn, rpwwn, lun, cdb, 0, iobuf, length, scsi_status, snsbuf, snssz);
}

xel_status_t xell_scsi_reportluns(xell_t *ioc, uint16_t vf_id, wwn_t lpwwn, wwn_t rpwwn, lun_t lun, uint8_t *cdb,
                                  uint8_t **iobuf, uint32_t *iosz, uint8_t *scsi_status, uint8_t *snsbuf,
                                  uint32_t *snssz)
{
    uint32_t size = XELL_REPORT_LUNS_SIZE;
    *iobuf = nullptr;
    *iosz = 0;
    // There are at most two tries: the first with the default size, the second with the size the
    // first answer reports.
    for (int attempt = 0; attempt < 2; attempt++) {
        auto *buffer = new (std::nothrow) uint8_t[size]();
        if (buffer == nullptr)
            return XEL_STATUS_ENOMEM;
        cdb[0] = 0xA0;
        xell_put_be32(cdb + 6, size);
        // Each try gets the caller's full sense capacity, since the previous try may have shrunk
        // the returned length.
        uint32_t sense = *snssz;
        xel_status_t status =
            xell_scsi_cmnd(ioc, vf_id, lpwwn, rpwwn, lun, cdb, 0, buffer, size, scsi_status, snsbuf, &sense);
        *snssz = sense;
        // The first four bytes give the list length in bytes. It is rounded down to whole
        // eight-byte entries and the eight-byte header is added, so a length of 24 needs 32 bytes.
        uint64_t needed = (uint64_t{xell_get_be32(buffer)} & ~uint64_t{7}) + 8;
        // The list length means something only in a good answer.
        if (status != XEL_STATUS_OK || *scsi_status != 0 || needed <= size || attempt == 1 || needed > UINT32_MAX) {
            *iobuf = buffer;
            *iosz = size;
            // Every return after an allocation hands the buffer to the caller, even on failure,
            // and the caller must free it with delete[].
            return status;
        }
        // The short buffer is freed before the larger one is allocated, so only the last try's
        // buffer survives.
        delete[] buffer;
        size = static_cast<uint32_t>(needed);
    }
    return XEL_STATUS_FAILED;
}

int xell_scsi_lm_modify_rpl_payload(xell_t *ioc, wwn_t lpwwn, wwn_t rpwwn, uint8_t *data, uint32_t size)
{
    // Returns 0 for a list it leaves alone: one that is too short, one whose length claims more
    // entries than fit, or one seen while masking is off.
    if (data == nullptr || size < 8)
        return 0;
    uint32_t count = xell_get_be32(data) / 8;
    // For example, size 40 holds (40-8)/8 = 4 entries, so a list length of 48, which claims 6, is
    // left unfiltered.
    if ((size - 8) / 8 < count)
        return 0;
    xel_lunmask_cfg_s cfg{};
    // A failed query returns its status, and the caller ignores that status only when it is
    // CMD_NOTSUPP.
    xel_status_t status = xell_fcpim_lunmask_query(ioc, &cfg);
    if (status != XEL_STATUS_OK)
        return status;
    if (cfg.status != XEL_LUNMASK_ENABLED)
        return 0;
    if (lpwwn == 0)
        lpwwn = xell_ioc_get_pwwn(ioc);
    // Filtering happens in place: only LUN 0 and LUNs enabled in the table for this WWN pair are
    // kept, and the length header is rewritten.
    xell_scsi_lm_filter(cfg, lpwwn, rpwwn, data, size);
    return 1;
}
