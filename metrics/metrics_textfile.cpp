// --textfile: DIR/ixo.prom replaced in one step. The text goes to a
// temporary file in DIR (a name the textfile collector does not read),
// reaches the disk, and is renamed over ixo.prom, so a reader sees the
// old file or the new one, never half of one.
#include "metrics.h"
#include "xell_sys.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string reason(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

// The directory entry of the rename reaches the disk too.
void sync_dir(const std::string &dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool metrics_write_textfile(const std::string &dir, const std::string &text, std::string *error)
{
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        *error = reason(dir);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *error = dir + ": not a directory";
        return false;
    }
    std::string target = dir + "/ixo.prom";
    std::string temp = dir + "/.ixo.prom.XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        *error = reason(dir);
        return false;
    }
    // The collector usually runs as another user than the timer.
    bool ok = ::fchmod(fd, 0644) == 0 && xell_os_write_all(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    if (!ok)
        *error = reason(temp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        *error = reason(temp);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        *error = reason(target);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_dir(dir);
    return true;
}
