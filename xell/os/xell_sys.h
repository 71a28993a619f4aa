// The system-call seam. The library reaches the operating system only
// through the active xell_sys: the real kernel (LinuxSys) in ixo, the
// emulated host in ixo-sim. Calls follow the POSIX conventions: -1 (or a
// negative count) with errno set on failure.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

class xell_sys {
public:
    virtual ~xell_sys() = default;

    virtual int open(const char *path, int flags, mode_t mode = 0) = 0;
    virtual int close(int fd) = 0;
    virtual ssize_t read(int fd, void *buf, size_t count) = 0;
    virtual ssize_t write(int fd, const void *buf, size_t count) = 0;
    virtual off_t lseek(int fd, off_t offset, int whence) = 0;
    virtual int fsync(int fd) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    // Reserves blocks for [offset, offset + length), growing the file when
    // the range passes its end (fallocate mode 0).
    virtual int fallocate(int fd, off_t offset, off_t length) = 0;
    virtual int rename(const char *from, const char *to) = 0;
    virtual int unlink(const char *path) = 0;
    virtual int mkdir(const char *path, mode_t mode) = 0;
    virtual int flock(int fd, int operation) = 0;
    virtual int stat(const char *path, struct stat *st) = 0;
    virtual int lstat(const char *path, struct stat *st) = 0;
    virtual int fstat(int fd, struct stat *st) = 0;
    virtual ssize_t readlink(const char *path, char *buf, size_t size) = 0;
    // The names in a directory, without "." and "..", in the order the
    // system gives them.
    virtual int list_dir(const char *path, std::vector<std::string> *names) = 0;
    virtual int ioctl(int fd, unsigned long request, void *arg) = 0;
    virtual int socket(int domain, int type, int protocol) = 0;
    virtual int bind(int fd, const struct sockaddr *addr, socklen_t len) = 0;
    virtual ssize_t send(int fd, const void *buf, size_t len, int flags) = 0;
    virtual ssize_t recv(int fd, void *buf, size_t len, int flags) = 0;
    virtual ssize_t recvmsg(int fd, struct msghdr *msg, int flags) = 0;
    // Waits at most timeout_ms (-1: without limit) for one of the descriptors.
    virtual int poll(struct pollfd *fds, nfds_t nfds, int timeout_ms) = 0;
    virtual int pipe(int fds[2]) = 0;
    virtual int mount(const char *source, const char *target, const char *fstype, unsigned long flags,
                      const void *data) = 0;
    virtual void sleep_ms(unsigned milliseconds) = 0;
    // How long a wait of the given length lasts here, in milliseconds: the
    // length itself, shorter or longer where tests scale time. For waits
    // that cannot go through sleep_ms (a timed wait on a condition).
    virtual double wait_length_ms(unsigned milliseconds) { return milliseconds; }
    virtual pid_t getpid() = 0;
};

// The seam in use; LinuxSys unless another was installed.
xell_sys &xell_os();
// Installs a seam for the rest of the process (null restores LinuxSys).
void xell_os_install(xell_sys *sys);

// Convenience on top of the seam.
enum class xell_read_result { ok, not_opened, failed, too_large };
// Reads a whole file of at most max bytes. A regular file's size comes
// from the file system first, so one past the bound is refused unread;
// anything else (a pipe, /dev/zero) is read at most one byte past it.
xell_read_result xell_os_read_bounded(const char *path, size_t max, std::string *text);
// Reads a whole file of the system's own (sysfs, /proc), which is never
// large; false when it cannot be opened or read (*opened, when asked for,
// tells the two apart).
bool xell_os_read_file(const char *path, std::string *text, bool *opened = nullptr);
// Opens a user's output file as the shell's ">" does: the path is
// followed and emptied, never removed, so a device node or a symbolic
// link there stays what it is.
int xell_os_open_output(const char *path);
// Writes all of data; false on an error or a short write.
bool xell_os_write_all(int fd, const void *data, size_t size);
// Told of each output file xell_os_open_output opens (its descriptor and
// the path as given) and of the bytes xell_os_write_all puts into one, so
// that a front end can report the files a command wrote. Installed for the
// rest of the process; null stops it. refused (optional) is asked before
// the open: true keeps the file closed (and untruncated), the open failing
// with EINVAL.
struct xell_output_watch {
    void (*opened)(int fd, const char *path);
    void (*wrote)(int fd, size_t bytes);
    bool (*refused)(const char *path) = nullptr;
};
void xell_os_watch_outputs(const xell_output_watch *watch);
// Tells the watch of a file the library rewrote in place through a
// descriptor of its own (the configuration file): listed as written, with
// its new size.
void xell_os_report_output(const char *path, size_t bytes);
// Writes text to an existing file (sysfs and debugfs attributes).
int xell_os_write_text(const char *path, const std::string &text);
