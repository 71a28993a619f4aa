// What discovery reads of the kernel's own text: the PCI address in the
// name of a driver directory's entry, a storage function's SCSI host
// entry, sysfs attributes holding a number, a WWN or a MAC address, and
// the mount table. Pure functions, so that any text can be thrown at them.
#pragma once

#include "xel_types.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Domain, bus, device and function of a PCI address, as numbers.
struct xell_pci_address {
    unsigned part[4] = {};

    auto operator<=>(const xell_pci_address &) const = default;
};

// Finds "dddd:bb:dd.f" (lower-case hex digits; any character between
// device and function) anywhere in an entry's name. False when none is
// there; a separator other than "." leaves the function 0.
bool xell_pci_address_in(std::string_view name, xell_pci_address *address);

// The SCSI host number of an entry named like "host5" in a function's
// directory: the decimal number after the name's first four characters
// of a name that holds "host". -1 for any other entry.
int xell_scsi_host_of_entry(std::string_view name);

// A sysfs attribute holding one hexadecimal number ("0x0017\n"), at most
// max.
bool xell_sysfs_hex(std::string_view text, uint64_t max, uint64_t *value);
// The FC transport's WWN attributes ("0x1000007a3c051000\n").
bool xell_sysfs_wwn(std::string_view text, wwn_t *wwn);
// A network interface's "address" ("00:7a:3c:06:22:00\n").
bool xell_sysfs_mac(std::string_view text, mac_t *mac);

// Whether /proc/mounts text lists a file system of the type at dir.
bool xell_mounts_list(std::string_view mounts, std::string_view dir, std::string_view type);
