/*
 * Implements the helpers declared beside the seam: bounded whole-file reads, output-file opening
 * and writing that report to an installed watch, and one-write updates of attributes.
 * xell_os_read_file caps xell_os_read_bounded at 1 MiB; that opens the file and hands its
 * descriptor to a reader that checks a regular file's size before reading. The watch is one
 * process-wide atomic pointer, loaded once per call, so a call's opened and wrote reach the same
 * watch.
 */
#include "xell_sys.h"

#include <cerrno>
#include <fcntl.h>

#include <atomic>
#include <new>

namespace {

// The system's own text files are small; a bound keeps a changed kernel
// from making one endless.
constexpr size_t system_file_max = 1 << 20;

std::atomic<const xell_output_watch *> output_watch{nullptr};

xell_read_result xell_os_read_fd(int fd, size_t max, std::string *text)
{
    xell_sys &os = xell_os();
    struct stat st {};
    if (os.fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A regular file over max is refused before any read.
        if (static_cast<uintmax_t>(st.st_size) > max)
            return xell_read_result::too_large;
        text->reserve(static_cast<size_t>(st.st_size));
    }
    char buf[65536];
    ssize_t n;
    while ((n = os.read(fd, buf, sizeof buf)) > 0) {
        // Text never exceeds max, so the subtraction cannot wrap: with max 100 and 90 bytes held,
        // a 20-byte chunk returns too_large unappended.
        if (static_cast<size_t>(n) > max - text->size())
            return xell_read_result::too_large;
        text->append(buf, static_cast<size_t>(n));
    }
    // The loop stops at end of file (0) or an error (-1), and n tells the two apart.
    return n == 0 ? xell_read_result::ok : xell_read_result::failed;
}

} // namespace

xell_read_result xell_os_read_bounded(const char *path, size_t max, std::string *text)
{
    xell_sys &os = xell_os();
    int fd = os.open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return xell_read_result::not_opened;
    text->clear();
    xell_read_result result;
    try {
        result = xell_os_read_fd(fd, max, text);
    } catch (const std::bad_alloc &) {
        // A failed reserve or append counts as too large.
        result = xell_read_result::too_large;
    }
    os.close(fd);
    // Swapping with an empty string frees the buffer, so no partial text survives a failure.
    if (result != xell_read_result::ok)
        std::string().swap(*text);
    return result;
}

bool xell_os_read_file(const char *path, std::string *text, bool *opened)
{
    xell_read_result result = xell_os_read_bounded(path, system_file_max, text);
    if (opened != nullptr)
        *opened = result != xell_read_result::not_opened;
    return result == xell_read_result::ok;
}

void xell_os_watch_outputs(const xell_output_watch *watch)
{
    output_watch = watch;
}

void xell_os_report_output(const char *path, size_t bytes)
{
    // Never a descriptor, nor the -1 of an entry whose descriptor was reused.
    constexpr int in_place = -2;
    const xell_output_watch *watch = output_watch;
    if (watch == nullptr)
        return;
    watch->opened(in_place, path);
    watch->wrote(in_place, bytes);
}

int xell_os_open_output(const char *path)
{
    const xell_output_watch *watch = output_watch;
    if (watch != nullptr && watch->refused != nullptr && watch->refused(path)) {
        errno = EINVAL;
        return -1;
    }
    int fd = xell_os().open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 && watch != nullptr)
        watch->opened(fd, path);
    return fd;
}

bool xell_os_write_all(int fd, const void *data, size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    size_t done = 0;
    bool ok = true;
    while (done < size && ok) {
        ssize_t n = xell_os().write(fd, bytes + done, size - done);
        // A zero-byte write counts as failure, so the loop cannot spin.
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    const xell_output_watch *watch = output_watch;
    // Bytes already written are reported even when a later write fails.
    if (watch != nullptr && done > 0)
        watch->wrote(fd, done);
    return ok;
}

int xell_os_write_text(const char *path, const std::string &text)
{
    xell_sys &os = xell_os();
    int fd = os.open(path, O_WRONLY);
    if (fd < 0)
        return -1;
    ssize_t n = os.write(fd, text.data(), text.size());
    os.close(fd);
    return n == static_cast<ssize_t>(text.size()) ? 0 : -1;
}
