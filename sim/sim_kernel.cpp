/*
 * Routes the emulated kernel's system calls. Plain paths go to RootedSys once refused has let the
 * caller through. open recognises device nodes, debugfs files, sysfs control files and
 * /proc/mounts, opens a real descriptor to represent each, and records it in specials_ under
 * mutex_, keyed by descriptor. read, write, ioctl, bind, recvmsg and close look the descriptor up
 * there and hand the call to SimHost or to the netlink emulation. The constructor gives the host
 * this kernel's sleep as its wait, the destructor takes it back, and sleep_ms moves the host clock
 * forward by each sleep.
 */
#include "sim_kernel.h"

#include "sim_bsg.h"
#include "sim_driver.h"
#include "sim_netlink.h"
#include "sim_vport.h"
#include "xel_bsg.h"
#include "xel_debug_records.h"
#include "xel_ioctl.h"

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/sockios.h>
#include <scsi/sg.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Every debugfs path classify accepts starts with this; its length is where the driver name
// begins.
constexpr const char *debugfs_prefix = "/sys/kernel/debug/";

bool starts_with(const std::string &text, const char *prefix)
{
    // A text shorter than the prefix compares unequal, so no length check is needed first.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The number that ends a path such as "/dev/bsg/fc_host5"; -1 when none.
int trailing_number(const std::string &text, size_t from)
{
    // Without this, "/dev/sg" would parse an empty string as 0 and pass as sg0.
    if (from >= text.size())
        return -1;
    char *end = nullptr;
    long value = std::strtol(text.c_str() + from, &end, 10);
    // "/dev/bsg/fc_host5" read from 16 gives 5; "fc_host5x" stops at 'x' and a negative number
    // fails the range test, both giving -1.
    return *end == '\0' && value >= 0 ? static_cast<int>(value) : -1;
}

// Where a record keeps the address of its buffer and how it sizes it: most
// keep bufsz at 8 and buf_ptr at 16; the flash records keep their type at
// 8 and bufsz at 12; the memory read counts words at 8 and points at 32.
struct buffer_layout {
    // Offset of the 64-bit buffer address within the record.
    size_t ptr_at;
    // Offset of the 32-bit count that sizes the buffer.
    size_t size_at;
    // Bytes per count: 4 for the memory read's words, 1 elsewhere.
    size_t unit;
};

buffer_layout kwo_buffer_layout(uint32_t cmd)
{
    // The layout is chosen by the storage form of the code, so a kwo code shares the offsets of
    // its storage counterpart.
    switch (sim_storage_form("kwo", cmd)) {
    case XEL_CMD_DIAG_MEMREAD:
        return {offsetof(xel_ioctl_memread_t, buf_ptr), offsetof(xel_ioctl_memread_t, uLength), 4};
    case XEL_CMD_FLASH_READ_PART:
    case XEL_CMD_FLASH_UPDATE_PART:
    case XEL_CMD_FLASH_ERASE_PART:
    case XEL_CMD_BOOT_GET_CFG_VERSION:
        return {offsetof(xel_ioctl_flash_t, buf_ptr), offsetof(xel_ioctl_flash_t, bufsz), 1};
    default:
        return {offsetof(xel_ioctl_buf_t, buf_ptr), offsetof(xel_ioctl_buf_t, bufsz), 1};
    }
}

// What a network request carries: the record the code names and, for a
// record whose buffer lies right behind it, that buffer too, which the
// driver fills as it would through the record's pointer.
std::span<uint8_t> kwo_transfer(uint32_t cmd, void *arg)
{
    auto *record = static_cast<uint8_t *>(arg);
    size_t size = xel_cmd_size(cmd);
    buffer_layout layout = kwo_buffer_layout(cmd);
    // The pointer is read only when the record is long enough to hold it, so no byte past the
    // record is touched.
    if (size >= layout.ptr_at + sizeof(uint64_t)) {
        uint64_t pointer;
        uint32_t count;
        std::memcpy(&pointer, record + layout.ptr_at, sizeof pointer);
        std::memcpy(&count, record + layout.size_at, sizeof count);
        // Only a buffer placed right after the record is included. For a 24-byte record whose
        // buf_ptr equals record+24 and whose bufsz is 100, the span is 124 bytes; a buffer
        // elsewhere leaves the span at 24.
        if (pointer == reinterpret_cast<uintptr_t>(record + size))
            size += count * layout.unit;
    }
    return {record, size};
}

} // namespace

// A hung request lasts as long as this kernel's (scaled) sleeps.
EmulatedSys::EmulatedSys(SimHost &host) : RootedSys(host.root()), host_(host), caller_(sim_read_caller(host.root()))
{
    // The destructor clears this again so that the host does not call back into this object once
    // it is gone.
    host_.set_wait([this](unsigned ms) { RootedSys::sleep_ms(ms); });
}

EmulatedSys::~EmulatedSys()
{
    host_.set_wait(nullptr);
}

bool EmulatedSys::refused(const char *path, sim_access access) const
{
    std::string normal;
    // Callers who own the host files, and paths outside the host, are never refused; host_owns
    // also gives the normalised path the refusal check uses.
    if (sim_caller_owns_host_files(caller_) || !host_owns(path, &normal))
        return false;
    std::error_code ec;
    // The error_code form makes a missing path count as not a directory instead of throwing.
    int err = sim_caller_refusal(caller_, normal, std::filesystem::is_directory(host_path(path), ec), access);
    if (err != 0)
        errno = err;
    return err != 0;
}

int EmulatedSys::rename(const char *from, const char *to)
{
    // If the source is refused, the target is not checked, and errno holds the source's refusal.
    return refused(from, sim_access::write) || refused(to, sim_access::write) ? -1 : RootedSys::rename(from, to);
}

int EmulatedSys::unlink(const char *path)
{
    return refused(path, sim_access::write) ? -1 : RootedSys::unlink(path);
}

int EmulatedSys::mkdir(const char *path, mode_t mode)
{
    return refused(path, sim_access::write) ? -1 : RootedSys::mkdir(path, mode);
}

int EmulatedSys::stat(const char *path, struct stat *st)
{
    // stat, lstat and readlink need only look access; listing a directory needs read access.
    return refused(path, sim_access::look) ? -1 : RootedSys::stat(path, st);
}

int EmulatedSys::lstat(const char *path, struct stat *st)
{
    return refused(path, sim_access::look) ? -1 : RootedSys::lstat(path, st);
}

ssize_t EmulatedSys::readlink(const char *path, char *buf, size_t size)
{
    return refused(path, sim_access::look) ? -1 : RootedSys::readlink(path, buf, size);
}

int EmulatedSys::list_dir(const char *path, std::vector<std::string> *names)
{
    return refused(path, sim_access::read) ? -1 : RootedSys::list_dir(path, names);
}

// The SCSI mid layer's files: scsi_host/host<N>/scan and
// scsi_device/<H:C:T:L>/device/delete (the name kept in name).
bool EmulatedSys::classify_scsi(const std::string &path, special_file *file) const
{
    const std::string hosts = "/sys/class/scsi_host/host";
    const std::string devices = "/sys/class/scsi_device/";
    const std::string tail = "/device/delete";
    // The length test leaves at least one character for the host number; a path such as
    // "host3/x/scan" fails below because of its '/'.
    if (starts_with(path, hosts.c_str()) && path.size() > hosts.size() + 5 && path.compare(path.size() - 5, 5, "/scan") == 0) {
        // "/sys/class/scsi_host/host3/scan" gives "3", so host 3.
        std::string number = path.substr(hosts.size(), path.size() - 5 - hosts.size());
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            return false;
        file->type = kind::scsi_scan;
        file->host = std::atoi(number.c_str());
        return true;
    }
    if (starts_with(path, devices.c_str()) && path.size() > devices.size() + tail.size() &&
        path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
        // "/sys/class/scsi_device/2:0:1:0/device/delete" gives "2:0:1:0"; a name containing '/' is
        // a deeper path and is not taken.
        file->name = path.substr(devices.size(), path.size() - tail.size() - devices.size());
        if (file->name.find('/') != std::string::npos)
            return false;
        file->type = kind::scsi_delete;
        return true;
    }
    return false;
}

// A virtual port's symbolic_name reads as a plain file; a write meets
// the transport's check.
bool EmulatedSys::classify_vport_name(const std::string &path, special_file *file)
{
    const std::string vports = "/sys/class/fc_vports/vport-";
    const std::string tail = "/symbolic_name";
    if (!starts_with(path, vports.c_str()) || path.size() <= vports.size() + tail.size() ||
        path.compare(path.size() - tail.size(), tail.size(), tail) != 0 ||
        path.find('/', vports.size()) != path.size() - tail.size())
        return false;
    file->type = kind::vport_name;
    // The full path is kept because write_special maps it under the root with host_path.
    file->name = path;
    return true;
}

bool EmulatedSys::classify(const std::string &path, special_file *file) const
{
    int h = -1;
    int c = -1;
    int n = -1;
    char end = 0;
    // The trailing %c makes sscanf return 4 when characters follow the number, so only an exact
    // name such as "rport-0:0-2" counts. Each prefix is tried, and the form that does not match
    // returns 0.
    if ((starts_with(path, "/dev/bsg/rport-") || starts_with(path, "/dev/rport-")) &&
        (std::sscanf(path.c_str(), "/dev/bsg/rport-%d:%d-%d%c", &h, &c, &n, &end) == 3 ||
         std::sscanf(path.c_str(), "/dev/rport-%d:%d-%d%c", &h, &c, &n, &end) == 3) &&
        h >= 0 && c >= 0 && n >= 0) {
        file->type = kind::rport_bsg;
        file->host = h;
        file->channel = c;
        file->number = n;
        return true;
    }
    if (starts_with(path, "/dev/sg")) {
        file->type = kind::scsi_generic;
        // 7 is the length of "/dev/sg": "/dev/sg12" gives 12, and "/dev/sgx" gives -1 and is not
        // special.
        file->number = trailing_number(path, 7);
        return file->number >= 0;
    }
    if (starts_with(path, "/dev/bsg/fc_host") || starts_with(path, "/dev/fc_host")) {
        file->type = kind::bsg;
        // The number starts right after "fc_host", in both the /dev/bsg and the /dev form.
        file->host = trailing_number(path, path.rfind("fc_host") + 7);
        return file->host >= 0;
    }
    if (path == "/dev/kwo" || path == "/dev/xelipfc") {
        file->type = path == "/dev/kwo" ? kind::kwo : kind::xelipfc;
        return true;
    }
    if (path == "/proc/mounts") {
        file->type = kind::mounts;
        // A single fixed line, so callers find debugfs mounted where debugfs_prefix expects it.
        file->contents = "debugfs /sys/kernel/debug debugfs rw,relatime 0 0\n";
        return true;
    }
    if (starts_with(path, "/sys/class/fc_host/host")) {
        // 23 is the length of "/sys/class/fc_host/host". For
        // "/sys/class/fc_host/host4/vport_create", the slash follows the 4 and atoi below reads
        // host 4.
        size_t slash = path.find('/', 23);
        if (slash == std::string::npos)
            return false;
        std::string name = path.substr(slash + 1);
        if (name == "statistics/reset_statistics")
            file->type = kind::fc_reset_stats;
        else if (name == "vport_create" || name == "vport_delete")
            file->type = name == "vport_create" ? kind::vport_create : kind::vport_delete;
        else
            return false;
        file->host = std::atoi(path.c_str() + 23);
        return true;
    }
    if (classify_scsi(path, file))
        return true;
    if (starts_with(path, debugfs_prefix)) {
        // /sys/kernel/debug/<driver>/pci_dev:<pci>/<file>
        std::string rest = path.substr(std::strlen(debugfs_prefix));
        size_t first = rest.find('/');
        size_t second = first == std::string::npos ? first : rest.find('/', first + 1);
        // The second component must start with "pci_dev:"; a path with fewer than two slashes
        // after the prefix is not special.
        if (second == std::string::npos || rest.compare(first + 1, 8, "pci_dev:") != 0)
            return false;
        file->driver = rest.substr(0, first);
        // "xel/pci_dev:0000:03:00.0/drvtrc" gives driver "xel", PCI address "0000:03:00.0" and
        // file "drvtrc"; the 9 skips the slash and "pci_dev:".
        file->pci = rest.substr(first + 9, second - first - 9);
        file->name = rest.substr(second + 1);
        if (file->name == "drvtrc" || file->name == "fwtrc" || file->name == "fwsave")
            file->type = kind::trace;
        else if (file->name == "regrd")
            file->type = kind::reg_read;
        else if (file->name == "regwr")
            file->type = kind::reg_write;
        else
            return false;
        return true;
    }
    return false;
}

// A special file opens only where the emulated host made its node, so a
// missing driver looks the same as on a real host.
int EmulatedSys::open(const char *path, int flags, mode_t mode)
{
    // O_CREAT or O_TRUNC counts as a write even when the file is opened read-only.
    bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    if (refused(path, writes ? sim_access::write : sim_access::read))
        return -1;
    special_file file;
    // A symbolic_name path becomes special only when written, so reads of it see the plain file
    // under the root.
    if (path[0] != '/' || !(classify(path, &file) || (writes && classify_vport_name(path, &file))))
        return RootedSys::open(path, flags, mode);
    int fd;
    if (file.type == kind::mounts) {
        // /proc/mounts has no file under the root, so /dev/null provides its descriptor.
        fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    } else {
        // The node itself is opened read-only, so a node the host never made fails here with
        // RootedSys's errno, as on a host without the driver.
        fd = RootedSys::open(path, O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return -1;
    bool debugfs = file.type == kind::trace || file.type == kind::reg_read || file.type == kind::reg_write;
    // The host's injected fault, which may hang before it answers, is checked before any trace is
    // read.
    if (int err = debugfs ? host_.debugfs_fault(file.pci, file.name) : 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    // The trace is copied at open time, so later reads of this descriptor see that copy.
    if (file.type == kind::trace && !host_.debugfs_trace(file.driver, file.pci, file.name, &file.contents)) {
        ::close(fd);
        errno = ENOENT;
        return -1;
    }
    // The descriptor is registered only after every check has passed; each failure path closes it
    // first.
    std::lock_guard<std::mutex> lock(mutex_);
    specials_[fd] = std::move(file);
    return fd;
}

EmulatedSys::special_file *EmulatedSys::find(int fd)
{
    // The lookup holds the lock; the caller then uses the entry without it.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = specials_.find(fd);
    return it == specials_.end() ? nullptr : &it->second;
}

int EmulatedSys::close(int fd)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = specials_.find(fd);
        // A netlink socket gives up its bound port id before its entry is dropped.
        if (it != specials_.end() && it->second.type == kind::netlink)
            sim_netlink_unbind(root(), it->second.name);
        // The entry is erased before the real close, so a descriptor number the system reuses
        // never meets a stale entry.
        if (it != specials_.end())
            specials_.erase(it);
    }
    return RootedSys::close(fd);
}

ssize_t EmulatedSys::read(int fd, void *buf, size_t count)
{
    special_file *file = find(fd);
    return file ? read_special(*file, buf, count) : RootedSys::read(fd, buf, count);
}

ssize_t EmulatedSys::write(int fd, const void *buf, size_t count)
{
    special_file *file = find(fd);
    return file ? write_special(*file, buf, count) : RootedSys::write(fd, buf, count);
}

ssize_t EmulatedSys::read_special(special_file &file, void *buf, size_t count)
{
    switch (file.type) {
    case kind::trace:
    case kind::reg_read:
    case kind::mounts: {
        // An offset past the contents leaves 0 bytes, which reads as end of file. With 10 bytes
        // and offset 8, a 4-byte read returns 2.
        size_t left = file.contents.size() - std::min(file.offset, file.contents.size());
        size_t n = std::min(left, count);
        std::memcpy(buf, file.contents.data() + file.offset, n);
        file.offset += n;
        return static_cast<ssize_t>(n);
    }
    default:
        errno = EINVAL;
        return -1;
    }
}

// Register access: "off:word" to regwr writes a register; "off:n" to regrd
// makes the next reads of that file return n words from off.
ssize_t EmulatedSys::write_special(special_file &file, const void *buf, size_t count)
{
    // Copying into a string terminates the text for sscanf.
    std::string text(static_cast<const char *>(buf), count);
    unsigned a = 0;
    unsigned b = 0;
    switch (file.type) {
    case kind::reg_write:
        // Both fields are hex: "10:ff" writes 0xff at offset 0x10.
        if (std::sscanf(text.c_str(), "%x:%x", &a, &b) != 2 || !host_.register_write(file.driver, file.pci, a, b)) {
            errno = EINVAL;
            return -1;
        }
        return static_cast<ssize_t>(count);
    case kind::reg_read:
        if (std::sscanf(text.c_str(), "%x:%x", &a, &b) != 2 ||
            !host_.register_read(file.driver, file.pci, a, b, &file.contents)) {
            errno = EINVAL;
            return -1;
        }
        // The rewind makes the next read start at the new words.
        file.offset = 0;
        return static_cast<ssize_t>(count);
    case kind::scsi_scan:
    case kind::scsi_delete: {
        int err = file.type == kind::scsi_scan ? host_.scsi_host_scan(file.host, text)
                                               : host_.scsi_device_delete(file.name);
        if (err != 0) {
            errno = err;
            return -1;
        }
        return static_cast<ssize_t>(count);
    }
    case kind::vport_create:
    case kind::vport_delete: {
        int err = host_.fc_host_vport(file.host, file.type == kind::vport_create, text);
        if (err != 0) {
            errno = err;
            return -1;
        }
        return static_cast<ssize_t>(count);
    }
    case kind::fc_reset_stats:
        if (int err = host_.fc_host_reset_statistics(file.host)) {
            errno = err;
            return -1;
        }
        return static_cast<ssize_t>(count);
    case kind::vport_name:
        // The name holds the full sysfs path, which host_path maps under the root.
        if (int err = sim_vport_symbolic_name(host_path(file.name.c_str()), text)) {
            errno = err;
            return -1;
        }
        return static_cast<ssize_t>(count);
    default:
        errno = EINVAL;
        return -1;
    }
}

void EmulatedSys::sleep_ms(unsigned milliseconds)
{
    // The host clock advances by exactly what the kernel sleeps, before the sleep itself.
    host_.advance_clock(milliseconds);
    RootedSys::sleep_ms(milliseconds);
}

int EmulatedSys::ioctl(int fd, unsigned long request, void *arg)
{
    special_file *file = find(fd);
    if (file == nullptr)
        return RootedSys::ioctl(fd, request, arg);
    // Each node takes only its own request code, and anything else falls to ENOTTY; kwo and
    // xelipfc check their codes in their handlers.
    switch (file->type) {
    case kind::bsg:
        if (request != XEL_SG_IO)
            break;
        return bsg_request(file->host, static_cast<struct sg_io_v4 *>(arg));
    case kind::rport_bsg:
        if (request != XEL_SG_IO)
            break;
        return rport_bsg_request(*file, static_cast<struct sg_io_v4 *>(arg));
    case kind::scsi_generic:
        if (request != SG_IO)
            break;
        return sg_request(file->number, arg);
    case kind::kwo:
        return kwo_request(request, arg);
    case kind::xelipfc:
        return ipfc_request(request, arg);
    case kind::inet_socket:
        if (request != SIOCETHTOOL)
            break;
        return ethtool_request(static_cast<struct ifreq *>(arg));
    default:
        break;
    }
    errno = ENOTTY;
    return -1;
}

int EmulatedSys::socket(int domain, int type, int protocol)
{
    if (domain == AF_NETLINK)
        return netlink_socket(type, protocol);
    // The mask strips SOCK_CLOEXEC and SOCK_NONBLOCK from the type. Only IPv4 and IPv6 datagram
    // sockets, the kind ethtool ioctls use, are handled here; an open of /dev/null gives each one
    // its descriptor.
    if ((domain != AF_INET && domain != AF_INET6) || (type & 0xf) != SOCK_DGRAM)
        return RootedSys::socket(domain, type, protocol);
    return add_special(::open("/dev/null", O_RDWR | O_CLOEXEC), kind::inet_socket);
}

int EmulatedSys::add_special(int fd, kind type)
{
    // A failed open or socket passes through as -1, with its errno unchanged.
    if (fd < 0)
        return -1;
    special_file file;
    file.type = type;
    std::lock_guard<std::mutex> lock(mutex_);
    specials_[fd] = std::move(file);
    return fd;
}

// The ethtool core finds the interface; the network driver answers, and
// the caller needs CAP_NET_ADMIN for what it asks.
int EmulatedSys::ethtool_request(struct ifreq *ifr)
{
    sim_ethtool_request request;
    int err = 0;
    // On a failed decode, err carries the decoder's errno. errno is set even on success, to 0.
    if (sim_ethtool_decode(ifr, &request, &err)) {
        request.net_admin = sim_caller_has_capabilities(caller_);
        err = host_.ethtool_request(request);
    }
    errno = err;
    return err != 0 ? -1 : 0;
}

// The block layer and the FC transport check the envelope and hand the
// storage driver a job (sim_bsg.h).
int EmulatedSys::bsg_request(int host, struct sg_io_v4 *header)
{
    // The capability result goes to sim_bsg_sg_io, which checks the envelope before it invokes the
    // callback with the job.
    return sim_bsg_sg_io(sim_bsg_node::fc_host, sim_caller_has_capabilities(caller_), header,
                         [&](sim_bsg_job &job) { return host_.xel_bsg_job(host, job); });
}

int EmulatedSys::rport_bsg_request(const special_file &file, struct sg_io_v4 *header)
{
    return sim_bsg_sg_io(sim_bsg_node::rport, sim_caller_has_capabilities(caller_), header, [&](sim_bsg_job &job) {
        return host_.xel_rport_bsg_job(file.host, file.channel, file.number, job);
    });
}

// The SCSI generic driver takes SG_IO from a caller who could open the
// node for writing.
int EmulatedSys::sg_request(int sg, void *header)
{
    // No capability is checked here; the host's answer decides.
    int err = host_.scsi_generic_request(sg, static_cast<sg_io_hdr_t *>(header));
    if (err != 0) {
        errno = err;
        return -1;
    }
    return 0;
}

// The network driver takes requests of its own group only, from a caller
// with CAP_SYS_ADMIN, and reads and writes exactly the record size the code
// carries.
int EmulatedSys::kwo_request(unsigned long request, void *arg)
{
    // The capability check runs first, so an unprivileged caller gets EPERM even for a foreign
    // code.
    if (!sim_caller_has_capabilities(caller_)) {
        errno = EPERM;
        return -1;
    }
    auto cmd = static_cast<uint32_t>(request);
    // A request above 32 bits is refused, because the cast above would have dropped its high bits.
    if (xel_cmd_group(cmd) != XEL_KWO_GROUP || request > 0xffffffffUL) {
        errno = ENOTTY;
        return -1;
    }
    // The caller's address goes along so that the request digest can count pointers into the
    // record by where they point.
    int err = host_.driver_request({"kwo", -1, cmd, kwo_transfer(cmd, arg), reinterpret_cast<uintptr_t>(arg)});
    if (err != 0) {
        errno = err;
        return -1;
    }
    return 0;
}

// The IP over FC device answers its own reads and reset, for a caller
// with CAP_SYS_ADMIN; the record names the storage function by its
// instance, and is read and written at the size its code carries.
int EmulatedSys::ipfc_request(unsigned long request, void *arg)
{
    if (!sim_caller_has_capabilities(caller_)) {
        errno = EPERM;
        return -1;
    }
    auto cmd = static_cast<uint32_t>(request);
    if (request > 0xffffffffUL ||
        (cmd != XEL_CMD_IPFC_GET_ATTR && cmd != XEL_CMD_IPFC_GET_STATS && cmd != XEL_CMD_IPFC_RESET_STATS)) {
        errno = ENOTTY;
        return -1;
    }
    // Exactly the record size; no buffer after it is included, unlike kwo_transfer.
    std::span<uint8_t> record(static_cast<uint8_t *>(arg), xel_cmd_size(cmd));
    int err = host_.driver_request({"xel", -1, cmd, record, reinterpret_cast<uintptr_t>(arg)});
    if (err != 0) {
        errno = err;
        return -1;
    }
    return 0;
}

// Only the SCSI transport protocol is there; the emulated host has no
// routing or other netlink families.
int EmulatedSys::netlink_socket(int type, int protocol)
{
    // SOCK_RAW|SOCK_CLOEXEC leaves SOCK_RAW for the type check.
    int base = type & ~(SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (protocol != SIM_NETLINK_SCSITRANSPORT) {
        errno = EPROTONOSUPPORT;
        return -1;
    }
    if (base != SOCK_DGRAM && base != SOCK_RAW) {
        errno = ESOCKTNOSUPPORT;
        return -1;
    }
    // A local datagram socket carries the messages, and the caller's nonblocking flag is kept.
    return add_special(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | (type & SOCK_NONBLOCK), 0), kind::netlink);
}

// A port id of 0 asks for the process id, as the kernel assigns it.
int EmulatedSys::bind(int fd, const struct sockaddr *addr, socklen_t len)
{
    // The lock is held through the bind, so close cannot erase the entry while it is in use.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = specials_.find(fd);
    if (it == specials_.end() || it->second.type != kind::netlink)
        return RootedSys::bind(fd, addr, len);
    sockaddr_nl nl{};
    if (addr == nullptr || len < sizeof nl) {
        errno = EINVAL;
        return -1;
    }
    std::memcpy(&nl, addr, sizeof nl);
    if (nl.nl_family != AF_NETLINK) {
        errno = EINVAL;
        return -1;
    }
    // A non-empty name means the socket is already bound.
    if (!it->second.name.empty()) {
        errno = EINVAL;
        return -1;
    }
    uint32_t port_id = nl.nl_pid != 0 ? nl.nl_pid : static_cast<uint32_t>(getpid());
    // sim_netlink_bind stores the name that close later uses to unbind.
    return sim_netlink_bind(root(), fd, port_id, nl.nl_groups, &it->second.name);
}

ssize_t EmulatedSys::recvmsg(int fd, struct msghdr *msg, int flags)
{
    bool netlink = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = specials_.find(fd);
        netlink = it != specials_.end() && it->second.type == kind::netlink;
    }
    if (!netlink)
        return RootedSys::recvmsg(fd, msg, flags);
    void *name = msg->msg_name;
    socklen_t namelen = msg->msg_namelen;
    // The name is cleared so that the local socket cannot write its own address form into the
    // caller's buffer.
    msg->msg_name = nullptr;
    msg->msg_namelen = 0;
    ssize_t got = ::recvmsg(fd, msg, flags);
    msg->msg_name = name;
    // The length stays 0 unless a netlink address is written below.
    msg->msg_namelen = 0;
    if (got >= 0 && name != nullptr && namelen >= sizeof(sockaddr_nl)) {
        sockaddr_nl from{};
        from.nl_family = AF_NETLINK;
        // Every message received is reported as coming from the FC events group, from port 0, the
        // kernel's own.
        from.nl_groups = SIM_SCSI_NL_GRP_FC_EVENTS;
        std::memcpy(name, &from, sizeof from);
        msg->msg_namelen = sizeof from;
    }
    return got;
}
