// fcdiag --scsitest as text: one row a LUN, as far as its test got.
#include "ixofcdiag.h"
#include "ixofcdiag_scsitest.h"

#include "ixo_values.h"

#include <cstdio>

namespace {

constexpr int type_disk = 0;
constexpr int type_enclosure_services = 12;
constexpr int type_unknown = 31;

void print_bytes(const uint8_t *from, size_t n)
{
    for (size_t i = 0; i < n; i++)
        std::putchar(from[i]);
}

void print_inquiry(const ixo_scsi_lun_row &row)
{
    if (!row.inquired) {
        // When INQUIRY got no good answer, dashes fill the Type/Qual, vendor, product and revision
        // columns.
        std::fputs("\t-----\t\t-----\t    -----\t    -----", stdout);
        return;
    }
    std::fputs("   ", stdout);
    // The qualifier is printed unshifted in hex, so a byte 0 of 0x20 shows as 00/020.
    std::printf("%02X/%03X ", row.inquiry[0] & 0x1F, row.inquiry[0] & 0xE0);
    std::fputs("  ", stdout);
    // Fields are printed raw, padding included. The JSON writer trims them instead.
    print_bytes(row.inquiry + 8, 8);
    std::fputs("  ", stdout);
    print_bytes(row.inquiry + 16, 16);
    std::fputs("  ", stdout);
    print_bytes(row.inquiry + 32, 4);
}

void print_failure(const char *name, const ixo_scsi_failure &f)
{
    if (f.failed)
        std::printf(" %s %x/%02x/%02x", name, f.status, f.asc, f.ascq);
}

void print_status(const ixo_scsi_lun_row &row)
{
    if (row.no_device) {
        // This branch ends the line itself.
        std::fputs("    No device\n", stdout);
        return;
    }
    if (!row.rl.failed && !row.si.failed && !row.rc.failed && !row.rd.failed) {
        std::fputs("  Online", stdout);
    } else {
        // When both READ CAPACITY and READ(10) failed, dashes stand in the size column ahead of
        // the failure codes.
        if (row.rc.failed && row.rd.failed)
            std::fputs("     -----", stdout);
        std::fputs("    ", stdout);
        print_failure("RL", row.rl);
        print_failure("SI", row.si);
        print_failure("RC", row.rc);
        print_failure("RD", row.rd);
    }
    std::fputs("\n", stdout);
}

void print_row(const ixo_scsi_lun_row &row)
{
    ixo_print_lun(row.lun);
    // A row stopped at the LUN step shows only its number and gets no newline.
    if (row.step == ixo_scsi_step::lun)
        return;
    print_inquiry(row);
    // -1 marks a LUN without INQUIRY data, so none of the type cases match and the row goes on to
    // its status.
    int type = row.inquired ? row.inquiry[0] & 0x1F : -1;
    if (type == type_unknown) {
        std::fputs("\t\t\t    ", stdout);
    } else if (type == type_enclosure_services) {
        std::fputs("            ", stdout);
    } else if (type == type_disk) {
        // A disk whose test stopped at INQUIRY ends here, before its size and status columns.
        if (row.step == ixo_scsi_step::inquiry)
            return;
        if (row.has_size) {
            std::fputs("  ", stdout);
            ixo_print_sizef(row.size);
        }
    }
    // Only a finished test has a status column, and the newline comes from print_status.
    if (row.step == ixo_scsi_step::done)
        print_status(row);
}

void print_footer()
{
    ixo_print_header_line(79);
    std::fputs("*Size:  Expressed in bytes from Read capacity response", stdout);
    std::fputs(" (Max LBA*Block size)\n", stdout);
    std::fputs("** Status: All commands successful expressed by Online.\n", stdout);
    std::fputs("\nOne or more command failed expressed by <SCSIcommand> ", stdout);
    std::fputs("<SCSI status>/<ASC value>/<ASCQ value>. ", stdout);
    std::fputs("ASC & ASCQ valid for Check Condition", stdout);
    std::fputs("\nRL: Report LUN", stdout);
    std::fputs("\nSI: SCSI Inquiry", stdout);
    std::fputs("\nRC: Read Capacity command", stdout);
    std::fputs("\nRD: Read (10) command\n", stdout);
}

} // namespace

void ixo_scsitest_print(const ixo_scsi_test_data &data)
{
    ixo_print_header_line(79);
    std::fputs("     LUN#           Type/Qual   Vendor  ", stdout);
    std::fputs("  Product       Rev   Size*  LUN status**\n", stdout);
    ixo_print_header_line(79);
    for (const ixo_scsi_lun_row &row : data.luns)
        print_row(row);
    // The legend is printed only when every LUN was tested without a library failure.
    if (data.complete)
        print_footer();
}
