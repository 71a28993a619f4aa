/*
 * Models an adapter's flash as one file per partition under the state directory. Reads fill with
 * erased bytes first, so whatever a file lacks reads as erased. A missing manufacturing-partition
 * file falls back to the factory flags. Writes go to a temporary file that is then renamed into
 * place. The request handlers build a fresh sim_flash for each call, so partition lengths always
 * come from the files. Boot-partition requests also update the matching port's stored boot
 * configuration, and the option ROM switch decides whether a boot code version is reported.
 */
#include "sim_flash.h"

#include "sim_driver.h"
#include "sim_state.h"
#include "xel_enums.h"
#include "xel_port_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every byte that no partition file supplies reads as this value.
constexpr uint8_t erased = 0xff;

// The manufacturing block as the factory wrote it: the capability flags
// (CNA, NIC and HBA on device 0x22; HBA and 16G on FC adapters).
void factory_mfg_block(const sim_adapter &ad, uint32_t offset, std::span<uint8_t> out)
{
    // Bytes of the block other than the six flags stay zero; with offset 0 and an 8-byte out, out
    // gets block[0..8).
    bool multi = ad.device_id == 0x22;
    bool fc = (ad.cap_bm & XEL_CAP_STORAGE) != 0;
    const bool flags[6] = {multi, multi, multi || fc, fc && ad.max_speed == 16, false, ad.is_mezz};
    uint8_t block[XEL_MFG_BLOCK_SIZE] = {};
    for (size_t i = 0; i < std::size(flags); i++)
        block[XEL_MFG_CAP_OFFSET + i] = flags[i] ? 'y' : 'n';
    // Only the part of out that falls inside the block is written, so an offset past the block
    // leaves out as the caller filled it.
    for (size_t i = 0; i < out.size() && offset + i < sizeof block; i++)
        out[i] = block[offset + i];
}

} // namespace

sim_flash::sim_flash(const std::string &root, const sim_adapter &adapter)
    : dir_(sim_state_dir(root) + "/flash/" + adapter.hwpath()), adapter_(adapter)
{
    // A partition whose file cannot be sized keeps the length the table gave it. An existing
    // file's size is capped at the partition size, so an erased (empty) file gives length 0.
    sim_fill_flash_attr(adapter, &attr_);
    for (uint32_t i = 0; i < attr_.npart; i++) {
        std::error_code ec;
        uintmax_t written = fs::file_size(file(attr_.part[i].part_type, attr_.part[i].part_instance), ec);
        if (!ec)
            attr_.part[i].part_len = static_cast<uint32_t>(std::min<uintmax_t>(written, attr_.part[i].part_size));
    }
}

std::string sim_flash::file(uint32_t type, uint32_t instance) const
{
    return dir_ + "/" + std::to_string(type) + "." + std::to_string(instance);
}

const xel_flash_part_attr_t *sim_flash::part(uint32_t type, uint32_t instance) const
{
    for (uint32_t i = 0; i < attr_.npart; i++)
        if (attr_.part[i].part_type == type && attr_.part[i].part_instance == instance)
            return &attr_.part[i];
    return nullptr;
}

const xel_flash_part_attr_t *sim_flash::part_at(uint32_t address) const
{
    for (uint32_t i = 0; i < attr_.npart; i++)
        if (attr_.part[i].part_off == address)
            return &attr_.part[i];
    return nullptr;
}

uint32_t sim_flash::size() const
{
    // The end is the furthest partition end, not a sum; partitions at 0 (size 0x1000) and 0x2000
    // (size 0x800) give 0x2800.
    uint32_t end = 0;
    for (uint32_t i = 0; i < attr_.npart; i++)
        end = std::max(end, attr_.part[i].part_off + attr_.part[i].part_size);
    return end;
}

void sim_flash::read_part(uint32_t type, uint32_t instance, uint32_t offset, std::span<uint8_t> out) const
{
    // Filling first means bytes past a short file's end, or a seek past it, stay erased.
    std::fill(out.begin(), out.end(), erased);
    std::ifstream in(file(type, instance), std::ios::binary);
    if (!in) {
        // The factory block only stands in when no file exists; an erased manufacturing partition
        // has an empty file and reads all erased.
        if (type == XEL_FLASH_PART_MFG)
            factory_mfg_block(adapter_, offset, out);
        return;
    }
    in.seekg(offset);
    in.read(reinterpret_cast<char *>(out.data()), static_cast<std::streamsize>(out.size()));
}

void sim_flash::read(uint32_t address, std::span<uint8_t> out) const
{
    std::fill(out.begin(), out.end(), erased);
    // Kept in 64 bits so address plus length and part_off plus part_size cannot wrap. Reading 32
    // bytes at 0xff0 with partitions at 0 (size 0x1000) and 0x1000 gives out[0..16) from offset
    // 0xff0 of the first and out[16..32) from offset 0 of the second.
    uint64_t end = uint64_t{address} + out.size();
    for (uint32_t i = 0; i < attr_.npart; i++) {
        const xel_flash_part_attr_t &p = attr_.part[i];
        uint64_t from = std::max<uint64_t>(address, p.part_off);
        uint64_t to = std::min<uint64_t>(end, uint64_t{p.part_off} + p.part_size);
        if (from < to)
            read_part(p.part_type, p.part_instance, static_cast<uint32_t>(from - p.part_off),
                      out.subspan(from - address, to - from));
    }
}

// Written beside and renamed over, so that a reader never sees half.
bool sim_flash::write_part(uint32_t type, uint32_t instance, std::span<const uint8_t> data)
{
    std::error_code ec;
    // A failure to create the directory is not checked here; the open below then fails and the
    // write returns false.
    fs::create_directories(dir_, ec);
    std::string path = file(type, instance);
    std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char *>(data.data()), static_cast<std::streamsize>(data.size())) ||
            !out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool sim_flash::erase_part(uint32_t type, uint32_t instance)
{
    // An empty file, not a deleted one, so the partition reads erased instead of falling back to
    // factory contents.
    return write_part(type, instance, {});
}

namespace {

std::string booted_vpd_path(const std::string &root, const sim_adapter &adapter)
{
    return sim_state_dir(root) + "/vpd/" + adapter.hwpath();
}

} // namespace

void sim_flash_boot_vpd(const std::string &root, const sim_adapter &adapter)
{
    sim_flash flash(root, adapter);
    const xel_flash_part_attr_t *vpd = flash.part(XEL_FLASH_PART_VPD, 0);
    std::string path = booted_vpd_path(root, adapter);
    std::error_code ec;
    // Removing the booted image makes sim_flash_booted_vpd report false, which gives the factory
    // VPD back.
    if (vpd == nullptr || vpd->part_len == 0) {
        fs::remove(path, ec);
        return;
    }
    // The image is always the full VPD data size; bytes past what was written read erased.
    std::vector<uint8_t> image(sizeof(xel_mfg_vpd_s::data));
    flash.read_part(XEL_FLASH_PART_VPD, 0, 0, image);
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
}

bool sim_flash_booted_vpd(const std::string &root, const sim_adapter &adapter, std::span<uint8_t> image)
{
    std::ifstream in(booted_vpd_path(root, adapter), std::ios::binary);
    if (!in)
        return false;
    // The fill comes after the open succeeds, so a false answer leaves the image untouched.
    std::fill(image.begin(), image.end(), erased);
    in.read(reinterpret_cast<char *>(image.data()), static_cast<std::streamsize>(image.size()));
    return true;
}

// ---- the drivers' flash requests ----------------------------------------------

namespace {

// The boot partition of a port is where its boot configuration lives.
sim_port_state *boot_port(sim_call &call, uint32_t instance)
{
    auto found = call.host.ports.find(sim_port_key(call.adapter(), instance));
    return found == call.host.ports.end() ? nullptr : &found->second;
}

// A request's partition: listed in the table, and the data behind the
// record within both the transfer and the partition.
const xel_flash_part_attr_t *request_part(const sim_call &call, const sim_flash &flash, const xel_ioctl_flash_t &record)
{
    const xel_flash_part_attr_t *part = flash.part(record.type, record.instance);
    // bufsz must fit both in the bytes that follow the record in the request and in the
    // partition's size.
    if (part == nullptr || record.bufsz > call.data.size() - sizeof record || record.bufsz > part->part_size)
        return nullptr;
    return part;
}

// The version text of the first image of an option ROM as the library
// writes it (byte-swapped per 32-bit word): 7 characters at the pointer
// the image holds at 0x16.
std::string optrom_version(const sim_flash &flash)
{
    std::vector<uint8_t> rom(4096);
    flash.read_part(XEL_FLASH_PART_OPTROM, 0, 0, rom);
    // Each 4-byte word is reversed before anything is looked at, undoing the library's byte swap.
    for (size_t i = 0; i + 4 <= rom.size(); i += 4)
        std::reverse(rom.begin() + static_cast<long>(i), rom.begin() + static_cast<long>(i) + 4);
    if (rom[0] != 0x55 || rom[1] != 0xaa)
        return "";
    // The pointer is little-endian: bytes 0x20, 0x01 give 0x120.
    size_t at = rom[0x16] | (rom[0x17] << 8);
    if (at + 7 > rom.size())
        return "";
    std::string text(rom.begin() + static_cast<long>(at), rom.begin() + static_cast<long>(at) + 7);
    // Text stops at the first zero byte within the 7.
    return text.substr(0, strnlen(text.c_str(), text.size()));
}

} // namespace

// The table with each partition's length in use.
int32_t sim_flash_get_attr(sim_call &call)
{
    auto record = answer_record<xel_ioctl_flash_attr_t>(call);
    // A fresh sim_flash reads the partition lengths from the files as they stand now.
    record.attr = sim_flash(call.root, call.adapter()).attr();
    store(call, record);
    return XEL_STATUS_OK;
}

// Erasing the boot partition of a port also blanks its boot configuration.
int32_t sim_flash_erase_part(sim_call &call)
{
    auto record = load<xel_ioctl_flash_t>(call);
    sim_flash flash(call.root, call.adapter());
    if (flash.part(record.type, record.instance) == nullptr)
        return XEL_STATUS_EINVAL;
    if (record.type == XEL_FLASH_PART_BOOT) {
        sim_port_state *port = boot_port(call, record.instance);
        // A missing port is refused before anything is erased.
        if (port == nullptr)
            return XEL_STATUS_EINVAL;
        port->boot.assign(sizeof(xel_boot_cfg_t), 0xff);
        // Setting changed makes the session save the port's cleared boot configuration.
        call.changed = true;
    }
    return flash.erase_part(record.type, record.instance) ? XEL_STATUS_OK : XEL_STATUS_FAILED;
}

int32_t sim_flash_read_part(sim_call &call)
{
    auto record = load<xel_ioctl_flash_t>(call);
    sim_flash flash(call.root, call.adapter());
    if (request_part(call, flash, record) == nullptr)
        return XEL_STATUS_EINVAL;
    std::span<uint8_t> out = call.data.subspan(sizeof record, record.bufsz);
    flash.read_part(record.type, record.instance, 0, out);
    sim_port_state *port = record.type == XEL_FLASH_PART_BOOT ? boot_port(call, record.instance) : nullptr;
    // The port's stored boot configuration overlays the start of what the file gave.
    if (port != nullptr && !port->boot.empty())
        std::copy_n(port->boot.begin(), std::min(port->boot.size(), out.size()), out.begin());
    // The flash_corrupt or flash_half fault alters the middle byte; a 10-byte read changes out[5].
    if (call.flash_fault != nullptr && !out.empty())
        out[out.size() / 2] ^= 0x5a;
    return XEL_STATUS_OK;
}

// A write replaces the partition's contents and sets its length; one that
// fails halfway has stored the first half when it answers.
int32_t sim_flash_update_part(sim_call &call)
{
    auto record = load<xel_ioctl_flash_t>(call);
    sim_flash flash(call.root, call.adapter());
    if (request_part(call, flash, record) == nullptr)
        return XEL_STATUS_EINVAL;
    std::span<const uint8_t> data = call.data.subspan(sizeof record, record.bufsz);
    if (call.flash_fault != nullptr)
        data = data.first(data.size() / 2);
    if (!flash.write_part(record.type, record.instance, data))
        return XEL_STATUS_FAILED;
    sim_port_state *port = record.type == XEL_FLASH_PART_BOOT ? boot_port(call, record.instance) : nullptr;
    if (port != nullptr) {
        // Bytes the write does not reach stay 0xff; a 16-byte write fills only the first 16 bytes
        // of the boot configuration.
        port->boot.assign(sizeof(xel_boot_cfg_t), 0xff);
        std::copy_n(data.begin(), std::min(data.size(), port->boot.size()), port->boot.begin());
        call.changed = true;
    }
    return call.flash_fault != nullptr ? call.flash_fault->value : XEL_STATUS_OK;
}

int32_t sim_flash_enable_optrom(sim_call &call)
{
    // at() throws for an adapter index past the table, so no entry outside it is ever set.
    call.host.optrom_enabled.at(call.ref.adapter_index) = 1;
    call.changed = true;
    return XEL_STATUS_OK;
}

int32_t sim_flash_disable_optrom(sim_call &call)
{
    call.host.optrom_enabled.at(call.ref.adapter_index) = 0;
    call.changed = true;
    return XEL_STATUS_OK;
}

// The boot code's version: the option ROM's own once one has been
// written, else the one the adapter came with; none while the option ROM
// is switched off.
int32_t sim_boot_get_cfg_version(sim_call &call)
{
    auto record = load<xel_ioctl_flash_t>(call);
    // At least 64 bytes, so up to 63 version characters plus a terminating zero always fit.
    if (record.bufsz < 64 || record.bufsz > call.data.size() - sizeof record)
        return XEL_STATUS_EINVAL;
    std::span<uint8_t> out = call.data.subspan(sizeof record, record.bufsz);
    std::fill(out.begin(), out.end(), 0);
    if (!call.host.optrom_enabled.at(call.ref.adapter_index))
        return XEL_STATUS_OK;
    sim_flash flash(call.root, call.adapter());
    std::string version = optrom_version(flash);
    // An image with no readable version falls back to the version the adapter came with.
    if (version.empty())
        version = call.adapter().optrom_ver;
    std::copy_n(version.begin(), std::min<size_t>(version.size(), 63), out.begin());
    return XEL_STATUS_OK;
}
