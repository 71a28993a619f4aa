// libFuzzer target for what discovery reads of the kernel's text: a driver
// directory's entry names, a function's SCSI host entry, the hex, WWN and
// MAC attributes of sysfs, and the mount table. Each reads no further than
// its text, and what it accepts it reads back: a number written as the
// kernel writes it parses to the same number, a MAC to the same bytes.

#include "xell_sysfs_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "xell_sysfs_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input, so that a read past it is caught.
    std::string text(reinterpret_cast<const char *>(data), size);
    std::string_view view(text);

    xell_pci_address address;
    if (xell_pci_address_in(view, &address)) {
        check(address.part[0] <= 0xffff && address.part[1] <= 0xff && address.part[2] <= 0xff &&
                  address.part[3] <= 0xf,
              "a PCI address part out of its range");
        char name[16];
        std::snprintf(name, sizeof name, "%04x:%02x:%02x.%x", address.part[0], address.part[1], address.part[2],
                      address.part[3]);
        xell_pci_address again;
        check(xell_pci_address_in(name, &again) && again == address, "a PCI address does not read back");
    }

    check(xell_scsi_host_of_entry(view) >= -1, "a SCSI host below -1");

    uint64_t value = 0;
    if (xell_sysfs_hex(view, 0xffff, &value)) {
        check(value <= 0xffff, "a hex attribute past its bound");
        char written[32];
        std::snprintf(written, sizeof written, "0x%04llx\n", static_cast<unsigned long long>(value));
        uint64_t again = 0;
        check(xell_sysfs_hex(written, 0xffff, &again) && again == value, "a hex attribute does not read back");
    }

    wwn_t wwn = 0;
    if (xell_sysfs_wwn(view, &wwn)) {
        uint8_t b[8];
        std::memcpy(b, &wwn, sizeof b);
        char written[32];
        std::snprintf(written, sizeof written, "0x%02x%02x%02x%02x%02x%02x%02x%02x\n", b[0], b[1], b[2], b[3], b[4],
                      b[5], b[6], b[7]);
        wwn_t again = 0;
        check(xell_sysfs_wwn(written, &again) && again == wwn, "a WWN does not read back");
    }

    mac_t mac{};
    if (xell_sysfs_mac(view, &mac)) {
        char written[32];
        std::snprintf(written, sizeof written, "%02x:%02x:%02x:%02x:%02x:%02x\n", mac.mac[0], mac.mac[1], mac.mac[2],
                      mac.mac[3], mac.mac[4], mac.mac[5]);
        mac_t again{};
        check(xell_sysfs_mac(written, &again) && again == mac, "a MAC does not read back");
    }

    // The mount table: the input, and the input as the line that names debugfs.
    (void)xell_mounts_list(view, "/sys/kernel/debug", "debugfs");
    std::string line = "debugfs " + text + " debugfs rw 0 0\n";
    bool blank = text.empty() || text.find_first_of(" \t\r\v\f\n") != std::string::npos;
    check(blank || xell_mounts_list(line, text, "debugfs"), "a mount line's own directory is not found");
    return 0;
}
