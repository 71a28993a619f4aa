// The SCSI test: every LUN a target reports, with its INQUIRY, READ
// CAPACITY (10) and READ (10), one row a LUN.
#include "ixofcdiag.h"
#include "ixofcdiag_scsitest.h"
#include "ixo_json.h"

#include "ixo_values.h"
#include "xell_scsi.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

std::string ixo_sizef_text(int64_t size)
{
    constexpr int64_t mb = int64_t{1} << 20;
    constexpr int64_t gb = int64_t{1} << 30;
    constexpr int64_t tb = int64_t{1} << 40;
    char buf[40];
    if (size < 0)
        return "-----";
    if (size < mb)
        std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(size));
    else if (size >= tb)
        std::snprintf(buf, sizeof buf, "%4.2fTB", static_cast<double>(static_cast<float>(size / tb)));
    else if (size >= gb)
        std::snprintf(buf, sizeof buf, "%4.2fGB", static_cast<double>(static_cast<float>(size) / static_cast<float>(gb)));
    else
        std::snprintf(buf, sizeof buf, "%4.2fMB", static_cast<double>(static_cast<float>(size) / static_cast<float>(mb)));
    return buf;
}

void ixo_print_sizef(int64_t size)
{
    std::fputs(ixo_sizef_text(size).c_str(), stdout);
}

int64_t ixo_scsi_bytes(uint64_t blocks, uint32_t block_len)
{
    // A target may claim more than 2^63 bytes: shown as unknown.
    if (block_len != 0 && blocks > static_cast<uint64_t>(INT64_MAX) / block_len)
        return -1;
    return static_cast<int64_t>(blocks * block_len);
}

namespace {

constexpr uint8_t scsi_check_condition = 2;
constexpr uint8_t type_disk = 0;

// What the SCSI helpers need for one LUN; what it showed goes to its row.
struct lun_test {
    xell_t *ioc = nullptr;
    uint16_t vf_id = 0;
    wwn_t lpwwn = 0;
    wwn_t rpwwn = 0;
    lun_t lun = 0;
    uint8_t rsp[128] = {};
    uint8_t sense[256] = {};
    uint8_t read[4096] = {};
    ixo_scsi_failure rl;
};

void record(ixo_scsi_failure *failure, uint8_t status, const uint8_t *sense)
{
    failure->failed = true;
    failure->status = status;
    bool check = status == scsi_check_condition;
    failure->asc = check ? sense[12] : 0;
    failure->ascq = check ? sense[13] : 0;
}

// INQUIRY: a LUN without a device here is shown as such; the test goes on.
xel_status_t inquiry(lun_test &t, ixo_scsi_lun_row &row)
{
    scsi_cdb_t cdb = {};
    uint32_t snssz = sizeof t.sense;
    uint8_t scsi_status = 0;
    // A LUN's row never shows what an earlier LUN answered.
    std::memset(t.rsp, 0, sizeof t.rsp);
    xel_status_t status = xell_scsi_inquiry(t.ioc, t.vf_id, t.lpwwn, t.rpwwn, t.lun, cdb, t.rsp, sizeof t.rsp,
                                            &scsi_status, t.sense, &snssz);
    row.no_device = status == XEL_STATUS_NODEV;
    if (status != XEL_STATUS_OK && !row.no_device)
        return status;
    row.step = ixo_scsi_step::inquiry;
    if (row.no_device)
        return XEL_STATUS_OK;
    if (scsi_status != 0) {
        record(&row.si, scsi_status, t.sense);
        return XEL_STATUS_OK;
    }
    row.inquired = true;
    std::memcpy(row.inquiry, t.rsp, sizeof row.inquiry);
    return XEL_STATUS_OK;
}

// READ CAPACITY and READ (10) of a disk; past 2 TiB the capacity comes
// from READ CAPACITY (16).
xel_status_t disk(lun_test &t, ixo_scsi_lun_row &row)
{
    uint32_t snssz = sizeof t.sense;
    uint8_t scsi_status = 0;
    uint64_t last_lba = 0;
    uint32_t block_len = 512;
    xel_status_t status = xell_scsi_capacity(t.ioc, t.vf_id, t.lpwwn, t.rpwwn, t.lun, &last_lba, &block_len,
                                             &scsi_status, t.sense, &snssz);
    if (status != XEL_STATUS_OK)
        return status;
    row.step = ixo_scsi_step::capacity;
    if (scsi_status != 0) {
        record(&row.rc, scsi_status, t.sense);
    } else {
        row.has_size = true;
        row.size = ixo_scsi_bytes(last_lba, block_len);
    }
    scsi_cdb_t read_cdb = {};
    snssz = sizeof t.sense;
    status = xell_scsi_read10(t.ioc, t.vf_id, t.lpwwn, t.rpwwn, t.lun, read_cdb, t.read, sizeof t.read, block_len,
                              &scsi_status, t.sense, &snssz);
    if (status != XEL_STATUS_OK)
        return status;
    if (scsi_status != 0)
        record(&row.rd, scsi_status, t.sense);
    return XEL_STATUS_OK;
}

// One LUN's row; a library failure ends the test with the row as far as it got.
xel_status_t test_lun(lun_test &t, const uint8_t *entry, ixo_scsi_test_data &data)
{
    // The LUN goes out with its first level as reported, the rest zero.
    uint8_t bytes[8] = {entry[0], entry[1]};
    std::memcpy(&t.lun, bytes, sizeof t.lun);
    ixo_scsi_lun_row &row = data.luns.emplace_back();
    std::memcpy(&row.lun, entry, sizeof row.lun);
    row.rl = t.rl;
    xel_status_t status = inquiry(t, row);
    if (status != XEL_STATUS_OK)
        return status;
    if (row.inquired && (row.inquiry[0] & 0x1F) == type_disk) {
        status = disk(t, row);
        if (status != XEL_STATUS_OK)
            return status;
    }
    row.step = ixo_scsi_step::done;
    return XEL_STATUS_OK;
}

xel_status_t gather(lun_test &t, ixo_scsi_test_data &data)
{
    scsi_cdb_t cdb = {};
    uint8_t *list = nullptr;
    uint32_t listsz = 0;
    uint32_t snssz = sizeof t.sense;
    uint8_t scsi_status = 0;
    xel_status_t status = xell_scsi_reportluns(t.ioc, t.vf_id, t.lpwwn, t.rpwwn, 0, cdb, &list, &listsz,
                                               &scsi_status, t.sense, &snssz);
    std::unique_ptr<uint8_t[]> owner(list);
    if (status != XEL_STATUS_OK)
        return status;
    // The count is never more than the list holds; a list that failed to
    // come is shown as LUN 0 with the failure.
    uint32_t n = xell_scsi_reportluns_count(list, listsz, scsi_status);
    const uint8_t lun0[8] = {};
    if (scsi_status != 0) {
        record(&t.rl, scsi_status, t.sense);
        status = test_lun(t, lun0, data);
    }
    for (uint32_t i = 1; i <= n && status == XEL_STATUS_OK; i++)
        status = test_lun(t, list + 8 * i, data);
    data.complete = status == XEL_STATUS_OK;
    return status;
}

} // namespace

int ixo_fcdiag_scsitest(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id)
{
    xel_status_t status = ixo_fcdiag_base_lpwwn(ioc, &lpwwn);
    if (status != XEL_STATUS_OK)
        return status;
    auto t = std::make_unique<lun_test>();
    t->ioc = ioc;
    t->vf_id = vf_id;
    t->lpwwn = lpwwn;
    t->rpwwn = rpwwn;
    auto data = std::make_unique<ixo_scsi_test_data>();
    status = gather(*t, *data);
    // Nothing is shown when the LUN list itself could not be asked for.
    if (data->luns.empty() && status != XEL_STATUS_OK)
        return status;
    if (ixo_json_enabled())
        ixo_scsitest_json(*data);
    else
        ixo_scsitest_print(*data);
    return status;
}
