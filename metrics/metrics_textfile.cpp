// --textfile: DIR/ixo.prom replaced in one step. The text goes to an
// unnamed file in DIR (O_TMPFILE), reaches the disk, gets the one name
// .ixo.prom.new (a name the textfile collector does not read) and is
// renamed over ixo.prom, so a reader sees the old file or the new one,
// never half of one. A run killed while it writes leaves nothing behind;
// one killed between the link and the rename leaves .ixo.prom.new, which
// the next run replaces. Runs take turns by a lock on the directory.
#include "metrics.h"
#include "xell_sys.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *target_name = "ixo.prom";
constexpr const char *staging_name = ".ixo.prom.new";

std::string reason(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

struct fd_closer {
    int fd = -1;
    ~fd_closer()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The text in a file of DIR that has the staging name: unnamed until it
// is whole where the file system can (O_TMPFILE), else written under the
// staging name itself.
bool stage(int dir_fd, const std::string &dir, const std::string &text, std::string *error)
{
    std::string staging = dir + "/" + staging_name;
    fd_closer file;
    file.fd = ::openat(dir_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    bool unnamed = file.fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            *error = reason(dir);
            return false;
        }
        if (::unlinkat(dir_fd, staging_name, 0) != 0 && errno != ENOENT) {
            *error = reason(staging);
            return false;
        }
        file.fd = ::openat(dir_fd, staging_name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file.fd < 0) {
            *error = reason(staging);
            return false;
        }
    }
    // The collector usually runs as another user than the timer.
    if (::fchmod(file.fd, 0644) != 0 || !xell_os_write_all(file.fd, text.data(), text.size()) ||
        ::fsync(file.fd) != 0) {
        *error = reason(staging);
        if (!unnamed)
            ::unlinkat(dir_fd, staging_name, 0);
        return false;
    }
    if (!unnamed)
        return true;
    // A staging file a killed run left is replaced.
    if (::unlinkat(dir_fd, staging_name, 0) != 0 && errno != ENOENT) {
        *error = reason(staging);
        return false;
    }
    // Without /proc, a process with CAP_DAC_READ_SEARCH links the descriptor.
    std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    if (::linkat(AT_FDCWD, self.c_str(), dir_fd, staging_name, AT_SYMLINK_FOLLOW) != 0 &&
        (errno != ENOENT || ::linkat(file.fd, "", dir_fd, staging_name, AT_EMPTY_PATH) != 0)) {
        *error = reason(staging);
        return false;
    }
    return true;
}

} // namespace

bool metrics_write_textfile(const std::string &dir, const std::string &text, std::string *error)
{
    fd_closer dir_fd;
    dir_fd.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd.fd < 0) {
        *error = errno == ENOTDIR ? dir + ": not a directory" : reason(dir);
        return false;
    }
    if (::flock(dir_fd.fd, LOCK_EX) != 0) {
        *error = reason(dir);
        return false;
    }
    if (!stage(dir_fd.fd, dir, text, error))
        return false;
    if (::renameat(dir_fd.fd, staging_name, dir_fd.fd, target_name) != 0) {
        *error = reason(dir + "/" + target_name);
        ::unlinkat(dir_fd.fd, staging_name, 0);
        return false;
    }
    // The directory entry of the rename reaches the disk too.
    ::fsync(dir_fd.fd);
    return true;
}
