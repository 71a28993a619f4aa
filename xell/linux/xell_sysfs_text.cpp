/*
 * Parses the text that sysfs and /proc files hold: PCI addresses inside directory names, SCSI host
 * numbers from "host<N>" entries, hexadecimal attribute values, WWNs, MAC addresses and mount
 * table lines. Each parser reports failure as false or -1 and writes its output only when it
 * succeeds. The trailing newline and spaces the kernel adds are stripped before hex, WWN and MAC
 * values are parsed. PCI addresses accept only lower-case hex digits, while attribute values
 * accept either case.
 */
#include "xell_sysfs_text.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int lower_hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Folds case first, so 'A' through 'F' count as digits here.
int hex_digit(char c)
{
    return lower_hex_digit(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
}

// Reads count lower-case hex digits at text[at]; -1 when one is not.
long lower_hex_field(std::string_view text, size_t at, size_t count)
{
    long value = 0;
    for (size_t i = 0; i < count; i++) {
        int d = lower_hex_digit(text[at + i]);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// An attribute's value without the line end the kernel puts after it.
std::string_view attribute_value(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool xell_pci_address_in(std::string_view name, xell_pci_address *address)
{
    // Slides a 12-character window over the name so the address may follow a prefix;
    // "0000:3b:00.1" gives domain 0, bus 59, device 0, function 1. The window bound keeps every
    // read inside the name.
    constexpr size_t length = 12; // dddd:bb:dd.f
    for (size_t at = 0; at + length <= name.size(); at++) {
        if (name[at + 4] != ':' || name[at + 7] != ':')
            continue;
        long domain = lower_hex_field(name, at, 4);
        long bus = lower_hex_field(name, at + 5, 2);
        long device = lower_hex_field(name, at + 8, 2);
        long function = lower_hex_field(name, at + 11, 1);
        if (domain < 0 || bus < 0 || device < 0 || function < 0)
            continue;
        address->part[0] = static_cast<unsigned>(domain);
        address->part[1] = static_cast<unsigned>(bus);
        address->part[2] = static_cast<unsigned>(device);
        // When the character before the function digit is not '.', the function is taken as 0.
        address->part[3] = name[at + 10] == '.' ? static_cast<unsigned>(function) : 0;
        return true;
    }
    return false;
}

int xell_scsi_host_of_entry(std::string_view name)
{
    // Digits are read from index 4 on, so "host7" gives 7, and strtol stops at the first
    // non-digit: "host12x" gives 12.
    if (name.find("host") == std::string_view::npos || name.size() <= 4)
        return -1;
    std::string digits(name.substr(4));
    char *end = nullptr;
    long value = std::strtol(digits.c_str(), &end, 10);
    // Rejecting values above INT_MAX keeps the cast from overflowing.
    if (end == digits.c_str() || value < 0 || value > INT_MAX)
        return -1;
    return static_cast<int>(value);
}

bool xell_sysfs_hex(std::string_view text, uint64_t max, uint64_t *value)
{
    text = attribute_value(text);
    // The prefix is dropped only when something follows it. Sixteen digits at most fit 64 bits, so
    // the shift loses nothing: "0x1077\n" gives 4215, which passes a max of 0xffff.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 16)
        return false;
    uint64_t v = 0;
    for (char c : text) {
        int d = hex_digit(c);
        if (d < 0)
            return false;
        v = v << 4 | static_cast<uint64_t>(d);
    }
    if (v > max)
        return false;
    *value = v;
    return true;
}

bool xell_sysfs_wwn(std::string_view text, wwn_t *wwn)
{
    uint64_t value = 0;
    if (!xell_sysfs_hex(text, UINT64_MAX, &value))
        return false;
    // The number's most significant byte is the WWN's first.
    uint8_t bytes[8];
    for (int i = 0; i < 8; i++)
        bytes[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
    std::memcpy(wwn, bytes, sizeof bytes);
    return true;
}

bool xell_sysfs_mac(std::string_view text, mac_t *mac)
{
    text = attribute_value(text);
    // Six two-digit pairs and five colons, as in "00:1b:21:aa:bb:cc".
    if (text.size() != 17)
        return false;
    mac_t parsed{};
    for (size_t i = 0; i < 6; i++) {
        int hi = hex_digit(text[3 * i]);
        int lo = hex_digit(text[3 * i + 1]);
        if (hi < 0 || lo < 0 || (i < 5 && text[3 * i + 2] != ':'))
            return false;
        parsed.mac[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    *mac = parsed;
    return true;
}

bool xell_mounts_list(std::string_view mounts, std::string_view dir, std::string_view type)
{
    while (!mounts.empty()) {
        size_t end = mounts.find('\n');
        std::string_view line = mounts.substr(0, end);
        // A last line without a newline is still checked.
        mounts = end == std::string_view::npos ? std::string_view() : mounts.substr(end + 1);
        // device, mount point, type: fields split by blanks
        std::string_view fields[3];
        size_t n = 0;
        size_t pos = 0;
        // Only the first three fields are taken; a line with fewer cannot match.
        while (n < 3) {
            pos = line.find_first_not_of(" \t\r\v\f", pos);
            if (pos == std::string_view::npos)
                break;
            size_t stop = line.find_first_of(" \t\r\v\f", pos);
            fields[n++] = line.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
            pos = stop;
        }
        if (n == 3 && fields[1] == dir && fields[2] == type)
            return true;
    }
    return false;
}
