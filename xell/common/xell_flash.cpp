/*
 * Moves whole images between files and the adapter's flash partitions, and reads the flash
 * attribute table. The file helpers turn an open, write, close or bounded read into a status, and
 * record the failing path with its errno. Flash reads, writes and erases each send one record
 * naming a partition type and an instance. An update gathers its bytes from a file or from the
 * caller's buffer and writes them. It then reads the partition back and compares, except for the
 * one device and part that rewrite what they take. Part lookups clamp the driver's partition count
 * to the table's capacity.
 */
#include "xell_flash.h"

#include "xel_port_records.h"
#include "xell.h"
#include "xell_request.h"
#include "xell_sys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace {

// Device 0x22 rewrites its ASIC image as it takes it, so what reads back
// is not what was sent.
bool xell_flash_readback_skipped(const xell_t *ioc, uint32_t type)
{
    return type == XEL_FLASH_PART_ASIC && ioc->device_id == 0x22;
}

} // namespace

// Returns EFOPEN only when the file cannot be opened. A failed write or close gives FAILED, with
// its errno recorded against the path.
xel_status_t xell_file_write(const char *path, const void *data, size_t size)
{
    int fd = xell_os_open_output(path);
    if (fd < 0) {
        xell_set_file_error(path, errno);
        return XEL_STATUS_EFOPEN;
    }
    // Cleared so that a failed write that sets no errno is reported as EIO rather than as an errno
    // left over from an earlier call.
    errno = 0;
    int err = xell_os_write_all(fd, data, size) ? 0 : errno != 0 ? errno : EIO;
    // The file is closed even after a failed write, but a close error is kept only when the write
    // succeeded, so the first error is the one recorded.
    if (xell_os().close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0)
        return XEL_STATUS_OK;
    xell_set_file_error(path, err);
    return XEL_STATUS_FAILED;
}

xel_status_t xell_flash_write_file(const char *path, const std::vector<uint8_t> &data)
{
    return xell_file_write(path, data.data(), data.size());
}

namespace {

// Sends the whole buffer as the data of one update request. bufsz is cut to 32 bits, so callers
// keep the size within UINT32_MAX.
xel_status_t xell_flash_write(xell_t *ioc, uint32_t type, uint8_t instance, std::vector<uint8_t> &data)
{
    xel_ioctl_flash_t record{};
    record.instance = instance;
    record.type = type;
    record.bufsz = static_cast<uint32_t>(data.size());
    return xell_request_data(ioc, XEL_CMD_FLASH_UPDATE_PART, &record, data.data(), data.size(), 0, 0);
}

} // namespace

// Reads at most max bytes into buf. A file over the bound and an allocation failure both return
// ENOMEM; only the first records EFBIG against the path. After a failed open, buf is left as it
// was.
xel_status_t xell_file_read(const char *path, std::vector<uint8_t> *buf, size_t max)
{
    std::string text;
    // Cleared so that a failed read that sets no errno falls back to EIO below.
    errno = 0;
    switch (xell_os_read_bounded(path, max, &text)) {
    case xell_read_result::not_opened:
        xell_set_file_error(path, errno);
        return XEL_STATUS_EFOPEN;
    case xell_read_result::failed:
        xell_set_file_error(path, errno != 0 ? errno : EIO);
        buf->clear();
        return XEL_STATUS_FAILED;
    case xell_read_result::too_large:
        xell_set_file_error(path, EFBIG);
        buf->clear();
        return XEL_STATUS_ENOMEM;
    case xell_read_result::ok:
        break;
    }
    try {
        buf->assign(text.begin(), text.end());
    } catch (const std::bad_alloc &) {
        return XEL_STATUS_ENOMEM;
    }
    return XEL_STATUS_OK;
}

uint32_t xell_flash_part_count(const xel_flash_attr_t &attr)
{
    // Clamps the driver's count to the array's capacity, so a table claiming more parts than it
    // holds is never indexed past its end. With a 16-entry array, npart 20 gives 16.
    return std::min<uint32_t>(attr.npart, std::size(attr.part));
}

// Returns the first entry of the given type within the clamped count, or null when none matches.
const xel_flash_part_attr_t *xell_flash_find_part(const xel_flash_attr_t &attr, uint32_t type)
{
    uint32_t count = xell_flash_part_count(attr);
    for (uint32_t i = 0; i < count; i++)
        if (attr.part[i].part_type == type)
            return &attr.part[i];
    return nullptr;
}

// attr is written only on success; otherwise it keeps what the caller put there.
xel_status_t xell_flash_get_attr(xell_t *ioc, xel_flash_attr_t *attr)
{
    xel_ioctl_flash_attr_t record{};
    xel_status_t status = xell_request(ioc, XEL_CMD_FLASH_GET_ATTR, &record, 0, 0, sizeof record);
    if (status == XEL_STATUS_OK)
        *attr = record.attr;
    return status;
}

xel_status_t xell_flash_erase_part(xell_t *ioc, uint32_t type, uint8_t instance)
{
    xel_ioctl_flash_t record{};
    record.instance = instance;
    record.type = type;
    return xell_request(ioc, XEL_CMD_FLASH_ERASE_PART, &record, 0, 0, sizeof record);
}

// With bfile false, buf receives size bytes. With bfile true, buf is a path, and the bytes are
// written to that file only after the driver reports success.
xel_status_t xell_flash_read_part(xell_t *ioc, uint32_t type, uint8_t instance, void *buf, uint32_t size, bool bfile)
{
    xel_ioctl_flash_t record{};
    record.instance = instance;
    record.type = type;
    record.bufsz = size;
    std::vector<uint8_t> data(size);
    xel_status_t status = xell_request_data(ioc, XEL_CMD_FLASH_READ_PART, &record, data.data(), size, 0, 0);
    if (status != static_cast<xel_status_t>(record.status))
        return status; // the transport failed: nothing came back
    // When the driver itself reported a failure, the bytes it returned are still copied into buf,
    // and that failure is returned.
    if (!bfile) {
        std::memcpy(buf, data.data(), size);
        return status;
    }
    if (status != XEL_STATUS_OK)
        return status;
    return xell_flash_write_file(static_cast<const char *>(buf), data);
}

// filename is a path when bfile is true, and otherwise a buffer of size bytes.
xel_status_t xell_flash_update_part(xell_t *ioc, uint32_t type, uint8_t instance, const void *filename, bool bfile,
                                    uint32_t size)
{
    std::vector<uint8_t> data;
    if (bfile) {
        xel_status_t status = xell_file_read(static_cast<const char *>(filename), &data, XELL_FLASH_MAX_SIZE);
        if (status != XEL_STATUS_OK)
            return status;
        // An empty file is refused rather than written as a zero-length image.
        if (data.empty())
            return XEL_STATUS_FAILED;
        // Keeps the size within the 32-bit bufsz and the read-back length used below.
        if (data.size() > UINT32_MAX)
            return XEL_STATUS_EINVAL;
    } else {
        const auto *bytes = static_cast<const uint8_t *>(filename);
        data.assign(bytes, bytes + size);
    }
    // A separate copy is kept for the comparison because the write takes data by non-const
    // reference.
    std::vector<uint8_t> sent = data;
    xel_status_t status = xell_flash_write(ioc, type, instance, data);
    // There is no read-back after a failed write, nor for the device and part that
    // xell_flash_readback_skipped names.
    if (status != XEL_STATUS_OK || xell_flash_readback_skipped(ioc, type))
        return status;
    // Reads back exactly as many bytes as were sent, from the same part and instance. A failed
    // read returns its status, and any differing byte makes the update FAILED even though the
    // write was accepted.
    std::vector<uint8_t> back(sent.size());
    status = xell_flash_read_part(ioc, type, instance, back.data(), static_cast<uint32_t>(back.size()));
    if (status != XEL_STATUS_OK)
        return status;
    return back == sent ? XEL_STATUS_OK : XEL_STATUS_FAILED;
}

// A header-only request: nothing beyond the generic header is sent.
xel_status_t xell_flash_enable_optrom(xell_t *ioc)
{
    return xell_header_request(ioc, XEL_CMD_FLASH_ENABLE_OPTROM, 0, 0, sizeof(xel_ioctl_gen_t));
}

xel_status_t xell_flash_disable_optrom(xell_t *ioc)
{
    return xell_header_request(ioc, XEL_CMD_FLASH_DISABLE_OPTROM, 0, 0, sizeof(xel_ioctl_gen_t));
}

// A type the table lists once per port is erased once, for the handle's
// port.
xel_status_t xell_flash_clr_cfg(xell_t *ioc)
{
    xel_flash_attr_t attr{};
    xel_status_t status = xell_flash_get_attr(ioc, &attr);
    if (status != XEL_STATUS_OK)
        return status;
    // Erasing stops at the first failure, and parts erased before it stay erased.
    uint32_t count = xell_flash_part_count(attr);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t type = attr.part[i].part_type;
        if (type != XEL_FLASH_PART_FWCFG && type != XEL_FLASH_PART_DRV && type != XEL_FLASH_PART_BOOT &&
            type != XEL_FLASH_PART_PBC && type != XEL_FLASH_PART_PXECFG)
            continue;
        // Example: with FWCFG at entries 1 and 4, entry 1 is the first match and is erased. At
        // entry 4 the lookup returns entry 1, so entry 4 is skipped.
        if (xell_flash_find_part(attr, type) != &attr.part[i])
            continue;
        status = xell_flash_erase_part(ioc, type, static_cast<uint8_t>(ioc->port_num));
        if (status != XEL_STATUS_OK)
            return status;
    }
    return XEL_STATUS_OK;
}

xel_status_t xell_flash_read_adapter_capability(xell_t *ioc, uint32_t *cm)
{
    uint8_t block[XEL_MFG_BLOCK_SIZE] = {};
    // Reads one manufacturing block from instance 0 of the MFG part, whatever the handle's port.
    xel_status_t status = xell_flash_read_part(ioc, XEL_FLASH_PART_MFG, 0, block, sizeof block);
    if (status != XEL_STATUS_OK)
        return status;
    // In the block's order: cap_nic, cap_cna, cap_hba, cap_fc16g, cap_sriov, cap_mezz.
    constexpr uint32_t bits[] = {XEL_ADAPTER_CAP_NIC,   XEL_ADAPTER_CAP_CNA,   XEL_ADAPTER_CAP_HBA,
                                 XEL_ADAPTER_CAP_FC16G, XEL_ADAPTER_CAP_SRIOV, XEL_ADAPTER_CAP_MEZZ};
    uint32_t cap = 0;
    for (size_t i = 0; i < std::size(bits); i++) {
        // Each flag byte is 'y' for present, and 'n' or zero for absent; any other byte marks the
        // block as bad. Example: 'y', 'n', 0, 'n', 'y', 'n' gives NIC plus SRIOV.
        uint8_t flag = block[XEL_MFG_CAP_OFFSET + i];
        if (flag == 'y')
            cap |= bits[i];
        else if (flag != 'n' && flag != 0)
            return XEL_STATUS_BADFLASH;
    }
    // A block with no capability set is also treated as bad, and cm is written only on success.
    if (cap == 0)
        return XEL_STATUS_BADFLASH;
    *cm = cap;
    return XEL_STATUS_OK;
}
