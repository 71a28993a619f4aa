/*
 * Sends debug and diagnostic requests to an IOC and returns their status. Trace and state reads go
 * into a buffer of fixed size and are written to a file, while the firmware core is copied to an
 * open file chunk by chunk. Clears, trace start and stop, port log reads and controls, and memory
 * reads are single requests. Each entry point except firmware trace control refuses a null IOC
 * before it builds a request; firmware trace control always answers not supported and sends
 * nothing.
 */
#include "xell_debug.h"

#include "xell.h"
#include "xell_flash.h"
#include "xell_request.h"
#include "xell_sys.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

namespace {

// A trace read into a buffer of its own; bufsz is bounded by that buffer.
xel_status_t xell_debug_trace(xell_t *ioc, uint32_t cmd, const char *path)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    std::vector<uint8_t> buf;
    // An allocation failure becomes ENOMEM instead of an exception thrown out of the call.
    try {
        buf.resize(XEL_DEBUG_TRACE_SIZE);
    } catch (const std::bad_alloc &) {
        return XEL_STATUS_ENOMEM;
    }
    xel_ioctl_debug_t record{};
    record.bufsz = XEL_DEBUG_TRACE_SIZE;
    xel_status_t status = xell_request_data(ioc, cmd, &record, buf.data(), buf.size(), 0, 0);
    if (status != XEL_STATUS_OK)
        return status;
    // The reply's bufsz is the byte count to write; the minimum keeps a larger reported size from
    // reading past the buffer.
    return xell_file_write(path, buf.data(), std::min<size_t>(record.bufsz, buf.size()));
}

} // namespace

xel_status_t xell_debug_drv_trace(xell_t *ioc, const char *path)
{
    return xell_debug_trace(ioc, XEL_CMD_DEBUG_DRV_TRACE, path);
}

xel_status_t xell_debug_fw_trace(xell_t *ioc, const char *path)
{
    return xell_debug_trace(ioc, XEL_CMD_DEBUG_FW_TRACE, path);
}

xel_status_t xell_debug_fw_state(xell_t *ioc, const char *path)
{
    return xell_debug_trace(ioc, XEL_CMD_DEBUG_FW_STATE, path);
}

xel_status_t xell_debug_drv_state(xell_t *ioc, const char *path)
{
    return xell_debug_trace(ioc, XEL_CMD_DEBUG_DRV_STATE, path);
}

xel_status_t xell_debug_fw_state_clr(xell_t *ioc)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    return xell_header_request(ioc, XEL_CMD_DEBUG_FW_STATE_CLR, 0, 0, sizeof(xel_ioctl_gen_t));
}

xel_status_t xell_debug_fw_core(xell_t *ioc, const char *path)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    int fd = xell_os_open_output(path);
    if (fd < 0) {
        xell_set_file_error(path, errno);
        return XEL_STATUS_EFOPEN;
    }
    std::vector<uint8_t> chunk(XEL_DEBUG_CORE_CHUNK);
    xel_ioctl_debug_t record{};
    xel_status_t status = XEL_STATUS_FAILED;
    // The loop keeps reading until a reply's offset is 0. If XELL_CORE_MAX_CHUNKS chunks all come
    // back with a nonzero offset, the status is FAILED, and the chunks already written stay in the
    // file.
    for (int n = 0; n < XELL_CORE_MAX_CHUNKS; n++) {
        record.status = 0;
        // Each reply overwrites bufsz, so it is set again before every request.
        record.bufsz = XEL_DEBUG_CORE_CHUNK;
        status = xell_request_data(ioc, XEL_CMD_DEBUG_FW_CORE, &record, chunk.data(), chunk.size(), 0, 0);
        if (status != XEL_STATUS_OK)
            break;
        // With errno cleared, a failed write that sets no errno is reported as EIO.
        errno = 0;
        if (!xell_os_write_all(fd, chunk.data(), std::min<size_t>(record.bufsz, chunk.size()))) {
            xell_set_file_error(path, errno != 0 ? errno : EIO);
            status = XEL_STATUS_FAILED;
            break;
        }
        if (record.offset == 0)
            break;
        if (n + 1 == XELL_CORE_MAX_CHUNKS)
            status = XEL_STATUS_FAILED;
    }
    // The file is closed on every path; a close error replaces only an OK status, so an earlier
    // failure is kept.
    if (xell_os().close(fd) != 0 && status == XEL_STATUS_OK) {
        xell_set_file_error(path, errno);
        status = XEL_STATUS_FAILED;
    }
    return status;
}

xel_status_t xell_debug_control_dtrc(xell_t *ioc, bool start)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    return xell_header_request(ioc, start ? XEL_CMD_DEBUG_DTRC_START : XEL_CMD_DEBUG_DTRC_STOP, 0, 0,
                               sizeof(xel_ioctl_gen_t));
}

xel_status_t xell_debug_control_ftrc(xell_t *ioc, bool start)
{
    (void)ioc;
    (void)start;
    return XEL_STATUS_CMD_NOTSUPP;
}

xel_status_t xell_diag_memread(xell_t *ioc, uint64_t addr, uint32_t nwords, uint32_t *words, uint64_t *kva)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    // The reply buffer is nwords times 4 bytes, and all of it is copied into words; for example, 3
    // words copy 12 bytes. kva is written only on success.
    if (nwords > XEL_MEMREAD_MAX_WORDS)
        return XEL_STATUS_EINVAL;
    std::vector<uint8_t> data(static_cast<size_t>(nwords) * 4);
    xel_ioctl_memread_t record{};
    record.uLength = nwords;
    record.uAddress = addr;
    xel_status_t status = xell_request_data(ioc, XEL_CMD_DIAG_MEMREAD, &record, data.data(), data.size(), 0, 0);
    if (status != XEL_STATUS_OK)
        return status;
    std::copy(data.begin(), data.end(), reinterpret_cast<uint8_t *>(words));
    *kva = record.kva_address;
    return XEL_STATUS_OK;
}

xel_status_t xell_debug_portlog(xell_t *ioc, xel_plog_t *plog)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioctl_debug_t record{};
    // The caller's plog both sizes the request and receives the reply.
    record.bufsz = sizeof *plog;
    return xell_request_data(ioc, XEL_CMD_DEBUG_PORTLOG, &record, plog, sizeof *plog, 0, 0);
}

xel_status_t xell_debug_portlog_clr(xell_t *ioc)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    return xell_header_request(ioc, XEL_CMD_DEBUG_PORTLOG_CLR, 0, 0, sizeof(xel_ioctl_gen_t));
}

xel_status_t xell_debug_portlog_ctl(xell_t *ioc, bool enable)
{
    if (ioc == nullptr)
        return XEL_STATUS_FAILED;
    xel_ioctl_portlog_ctl_t record{};
    // Any true value is sent as 1.
    record.enable = enable ? 1 : 0;
    return xell_request(ioc, XEL_CMD_DEBUG_PORTLOG_CTL, &record, 0, 0, sizeof record);
}
