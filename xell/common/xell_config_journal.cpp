// Rewriting the configuration file in place without ever leaving it torn.
//
// The file keeps its inode, so that its owner, group, mode, hard links and
// symbolic links stay as they are, and so that every program that locks
// the file (not the path) is serialised with us. The old and the new text
// go first to a journal beside the file, whose trailer proves it complete;
// only then is the file itself rewritten. A load that finds a complete
// journal finishes the rewrite, but only over the file the journal was
// written against, and only when the rewrite left it torn: a file that
// holds either text whole is as a writer or an administrator left it, and
// the journal is dropped. An incomplete journal never touched the file.

#include "xell.h"
#include "xell_config_internal.h"
#include "xell_sys.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace {

uint64_t fnv1a64(std::string_view text)
{
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

std::string trailer_of(std::string_view text)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "#xel.conf journal: %020zu bytes, fnv1a64 %016" PRIx64 "\n", text.size(),
                  fnv1a64(text));
    return buf;
}

// Of fixed length, whatever the text.
const size_t trailer_size = trailer_of("").size();

// The first line of a journal: the lengths of the old text and of the new
// one, which follow it in that order. Journals of earlier versions held
// the new text alone and cannot tell what they replace.
std::string header_of(size_t old_size, size_t new_size)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "#xel.conf journal 2: replaces %020zu bytes with %020zu bytes\n", old_size,
                  new_size);
    return buf;
}

const size_t header_size = header_of(0, 0).size();
const size_t max_journal_bytes = header_size + 2 * xell_cfg_max_file_bytes + trailer_size;

struct journal_texts {
    std::string old_text;
    std::string new_text;
};

std::string journal_path(const char *path)
{
    return std::string(path) + ".journal";
}

std::string dir_of(const std::string &path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a directory entry created or removed beside path survive a power loss.
void sync_dir(const char *path)
{
    xell_sys &os = xell_os();
    int dfd = os.open(dir_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        os.fsync(dfd);
        os.close(dfd);
    }
}

bool write_all(int fd, std::string_view text)
{
    xell_sys &os = xell_os();
    while (!text.empty()) {
        ssize_t n = os.write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool write_at(int fd, off_t offset, std::string_view text)
{
    return xell_os().lseek(fd, offset, SEEK_SET) == offset && write_all(fd, text);
}

// Grows the file to hold size bytes before any of its bytes change, so
// that a full disk fails here with the old text whole.
int reserve(int fd, off_t old_size, off_t size, std::string_view text)
{
    xell_sys &os = xell_os();
    if (size <= old_size)
        return 0;
    if (os.fallocate(fd, old_size, size - old_size) == 0)
        return 0;
    int err = errno;
    // Without fallocate, writing the part past the old end grows the file.
    if ((err == EOPNOTSUPP || err == ENOSYS) && write_at(fd, old_size, text.substr(static_cast<size_t>(old_size))))
        return 0;
    if (err == EOPNOTSUPP || err == ENOSYS)
        err = errno;
    os.ftruncate(fd, old_size);
    return err;
}

// Replaces the file's bytes by text: grow, write, cut to length, fsync.
// touched tells whether any byte of the old text may have changed.
int rewrite_in_place(int fd, std::string_view text, bool *touched)
{
    xell_sys &os = xell_os();
    *touched = false;
    struct stat st = {};
    if (os.fstat(fd, &st) != 0)
        return errno;
    auto size = static_cast<off_t>(text.size());
    if (int err = reserve(fd, st.st_size, size, text))
        return err;
    *touched = true;
    if (!write_at(fd, 0, text) || os.ftruncate(fd, size) != 0 || os.fsync(fd) != 0)
        return errno;
    return 0;
}

// Opens the journal for writing. It never blocks nor writes into what
// is not a regular file (a FIFO, a device, a link someone put there):
// that is not ours, and the write-back fails with EEXIST instead.
int open_journal(const std::string &journal)
{
    xell_sys &os = xell_os();
    int fd = os.open(journal.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENXIO)
            errno = EEXIST;
        return -1;
    }
    struct stat st = {};
    int err = os.fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EEXIST;
    if (err != 0) {
        os.close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

int write_journal(const char *path, std::string_view old_text, std::string_view text)
{
    xell_sys &os = xell_os();
    std::string journal = journal_path(path);
    int fd = open_journal(journal);
    if (fd < 0)
        return errno;
    std::string body = header_of(old_text.size(), text.size());
    body.append(old_text).append(text);
    int err = 0;
    if (os.ftruncate(fd, 0) != 0 || !write_all(fd, body) || !write_all(fd, trailer_of(body)) || os.fsync(fd) != 0)
        err = errno;
    if (os.close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        os.unlink(journal.c_str());
        return err;
    }
    // The journal's name must be on disk before the file changes, or a
    // power loss in the rewrite would leave a torn file and no journal.
    sync_dir(path);
    return 0;
}

// No fsync of the directory: a removal that a power loss undoes leaves a
// journal the next load finds already done (or stale) and drops.
void remove_journal(const char *path)
{
    xell_os().unlink(journal_path(path).c_str());
}

enum class journal_found {
    none,    // nothing at the journal's name
    foreign, // not a regular file: not ours, left alone
    invalid, // ours, but incomplete or of an earlier version: dropped
    whole,   // complete
};

// Splits a complete journal's body into its two texts.
bool split_journal(std::string_view body, journal_texts *texts)
{
    if (body.size() < header_size)
        return false;
    size_t old_size = 0, new_size = 0, rest = body.size() - header_size;
    std::string header(body.substr(0, header_size));
    if (std::sscanf(header.c_str(), "#xel.conf journal 2: replaces %zu bytes with %zu bytes", &old_size,
                    &new_size) != 2 ||
        header != header_of(old_size, new_size) || old_size > rest || new_size != rest - old_size)
        return false;
    texts->old_text = body.substr(header_size, old_size);
    texts->new_text = body.substr(header_size + old_size);
    return true;
}

journal_found read_journal(const char *path, journal_texts *texts)
{
    xell_sys &os = xell_os();
    int fd = os.open(journal_path(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? journal_found::none : journal_found::foreign;
    struct stat st = {};
    if (os.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        os.close(fd);
        return journal_found::foreign;
    }
    std::string bytes;
    bool read = xell_cfg_read_all(fd, max_journal_bytes, &bytes);
    os.close(fd);
    if (!read || bytes.size() < trailer_size)
        return journal_found::invalid;
    std::string_view body(bytes.data(), bytes.size() - trailer_size);
    if (bytes.compare(body.size(), trailer_size, trailer_of(body)) != 0 || !split_journal(body, texts))
        return journal_found::invalid;
    return journal_found::whole;
}

// True when the file holds the old text, or what a rewrite into the new
// text leaves when it stops part way: each byte from one text or the
// other (or the zeros of the space reserved past the old end), at one of
// the lengths the rewrite passes through. A change made by anyone else
// shows as a byte neither text has there, or as another length.
bool left_by_rewrite(std::string_view file, const journal_texts &texts)
{
    const std::string &old_text = texts.old_text, &new_text = texts.new_text;
    size_t longer = std::max(old_text.size(), new_text.size());
    if (file.size() != old_text.size() && file.size() != new_text.size() && file.size() != longer)
        return false;
    for (size_t i = 0; i < file.size(); i++) {
        char was = i < old_text.size() ? old_text[i] : '\0';
        char now = i < new_text.size() ? new_text[i] : was;
        if (file[i] != was && file[i] != now)
            return false;
    }
    return true;
}

} // namespace

bool xell_cfg_read_all(int fd, size_t bound, std::string *text)
{
    xell_sys &os = xell_os();
    if (os.lseek(fd, 0, SEEK_SET) < 0)
        return false;
    text->clear();
    char buf[65536];
    for (;;) {
        ssize_t n = os.read(fd, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (static_cast<size_t>(n) > bound - text->size()) {
            errno = EFBIG;
            return false;
        }
        text->append(buf, static_cast<size_t>(n));
    }
}

int xell_cfg_rewrite(const char *path, int fd, const std::string &old_text, const std::string &text)
{
    if (int err = write_journal(path, old_text, text)) {
        xell_set_file_error(journal_path(path).c_str(), err);
        return err;
    }
    bool touched = false;
    int err = rewrite_in_place(fd, text, &touched);
    if (err != 0) {
        xell_set_file_error(path, err);
        // Put the old text back; when even that fails, the journal stays
        // so that the next load finishes the new text instead of a torn file.
        bool again = false;
        if (touched && rewrite_in_place(fd, old_text, &again) != 0)
            return err;
        remove_journal(path);
        return err;
    }
    remove_journal(path);
    xell_os_report_output(path, text.size());
    return 0;
}

int xell_cfg_recover(const char *path, int fd, std::string *text)
{
    journal_texts texts;
    switch (read_journal(path, &texts)) {
    case journal_found::none:
    case journal_found::foreign:
        return 0;
    case journal_found::invalid:
        remove_journal(path);
        return 0;
    case journal_found::whole:
        break;
    }
    // A file that holds the old text whole is left as it is: the writer
    // died before it reported success, or someone has put that text back
    // since (a revert the journal must not undo).
    if (*text != texts.new_text && *text != texts.old_text && left_by_rewrite(*text, texts)) {
        bool touched = false;
        if (int err = rewrite_in_place(fd, texts.new_text, &touched))
            return err;
        *text = std::move(texts.new_text);
    }
    remove_journal(path);
    return 0;
}
