// fcdiag --scsitest as JSON: "luns", each with its INQUIRY answer, its
// capacity in bytes and the commands that failed.
#include "ixo_json.h"
#include "ixo_values.h"
#include "ixofcdiag_scsitest.h"

#include <string>

namespace {

// An INQUIRY field without its padding; null when blank.
ixo_json_t inquiry_text(const uint8_t *from, size_t n)
{
    // The field is copied whole and only its tail is trimmed, so a vendor of "ABC" followed by
    // five spaces comes back as "ABC".
    std::string text(reinterpret_cast<const char *>(from), n);
    // The set holds a space and a NUL byte. The two-byte length keeps the NUL, which a plain
    // literal would end at.
    size_t end = text.find_last_not_of(std::string(" \0", 2));
    if (end == std::string::npos)
        return nullptr;
    return text.substr(0, end + 1);
}

void add_failure(ixo_json_t &failures, const char *command, const ixo_scsi_failure &f)
{
    if (f.failed)
        failures.push_back({{"command", command}, {"scsi_status", f.status}, {"asc", f.asc}, {"ascq", f.ascq}});
}

// Null while this LUN's test stopped before the done step. After that, no_device wins over the
// failure list.
ixo_json_t lun_status(const ixo_scsi_lun_row &row, const ixo_json_t &failures)
{
    if (row.step != ixo_scsi_step::done)
        return nullptr;
    if (row.no_device)
        return "no_device";
    return failures.empty() ? "online" : "failed";
}

ixo_json_t lun_object(const ixo_scsi_lun_row &row)
{
    char lun[32];
    ixo_convert_lun_to_string(row.lun, lun, sizeof lun);
    ixo_json_t failures = ixo_json_t::array();
    add_failure(failures, "report_luns", row.rl);
    add_failure(failures, "inquiry", row.si);
    add_failure(failures, "read_capacity", row.rc);
    add_failure(failures, "read_10", row.rd);
    bool inq = row.inquired;
    // Byte 0 of the standard INQUIRY data holds the peripheral type in its low five bits and the
    // qualifier in its top three, left unshifted, so a qualifier of 1 shows as 32. Vendor, product
    // and revision are bytes 8-15, 16-31 and 32-35. A size of -1 becomes null.
    ixo_json_t obj{{"lun", lun},
                   {"lun_number", ixo_json_lun_number(row.lun)},
                   {"peripheral_type", inq ? ixo_json_t(row.inquiry[0] & 0x1F) : ixo_json_t(nullptr)},
                   {"qualifier", inq ? ixo_json_t(row.inquiry[0] & 0xE0) : ixo_json_t(nullptr)},
                   {"vendor", inq ? inquiry_text(row.inquiry + 8, 8) : ixo_json_t(nullptr)},
                   {"product", inq ? inquiry_text(row.inquiry + 16, 16) : ixo_json_t(nullptr)},
                   {"revision", inq ? inquiry_text(row.inquiry + 32, 4) : ixo_json_t(nullptr)},
                   {"size_bytes", row.has_size && row.size >= 0 ? ixo_json_t(row.size) : ixo_json_t(nullptr)}};
    // The status is decided from the failure array before that array is moved into the object.
    obj["status"] = lun_status(row, failures);
    obj["failures"] = std::move(failures);
    return obj;
}

} // namespace

void ixo_scsitest_json(const ixo_scsi_test_data &data)
{
    ixo_json_t luns = ixo_json_t::array();
    for (const ixo_scsi_lun_row &row : data.luns)
        luns.push_back(lun_object(row));
    ixo_json_data()["luns"] = std::move(luns);
}
