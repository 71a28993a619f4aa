// MD5 throughput against md5sum on the same file, measured side by side
// in one run and reported as a ratio (ours over md5sum's; 1.0 is as fast).
//
//     build-rel/bin/xell_md5_bench [FILE]
//
// Without a file it makes 256 MiB of its own, a private temporary file in
// $TMPDIR (else /tmp), and removes it at the end.
#include "xell_md5.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads this large cost few system calls and still stay in the cache.
constexpr size_t read_size = size_t{1} << 20;

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fills the open file with size pseudo-random bytes and closes it.
bool fill_file(int fd, size_t size)
{
    std::vector<uint8_t> chunk(1 << 20);
    uint32_t x = 1;
    bool written = true;
    for (size_t done = 0; done < size && written; done += chunk.size()) {
        for (auto &b : chunk) {
            x = x * 1664525 + 1013904223;
            b = static_cast<uint8_t>(x >> 24);
        }
        written = write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size());
    }
    return close(fd) == 0 && written;
}

// A file of our own that no other user can have placed or read: mkstemp
// in the temporary directory. Empty when it cannot be made.
std::string make_private_file(size_t size)
{
    const char *dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/xell_md5_bench.XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0)
        return "";
    if (!fill_file(fd, size)) {
        unlink(path.c_str());
        return "";
    }
    return path;
}

// Ours reads the file in large chunks and hashes each as it comes.
std::string ours(const char *path)
{
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        return "";
    MD5_CTX ctx;
    MD5Init(&ctx);
    std::vector<uint8_t> buf(read_size);
    ssize_t n;
    while ((n = read(fd, buf.data(), buf.size())) > 0)
        MD5Update(&ctx, buf.data(), static_cast<size_t>(n));
    close(fd);
    uint8_t digest[16];
    MD5Final(digest, &ctx);
    char text[33];
    for (int i = 0; i < 16; i++)
        std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
    return text;
}

// md5sum given the file as its standard input, without a shell: no
// character of the path can be taken for shell syntax or change its output.
std::string md5sum(const char *path)
{
    int in = open(path, O_RDONLY);
    int out[2];
    if (in < 0 || pipe(out) != 0) {
        if (in >= 0)
            close(in);
        return "";
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in);
        close(out[0]);
        close(out[1]);
        execlp("md5sum", "md5sum", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(in);
    close(out[1]);
    char text[33] = {};
    size_t got = 0;
    ssize_t n = 1;
    while (pid > 0 && got < 32 && n > 0) {
        n = read(out[0], text + got, 32 - got);
        got += n > 0 ? static_cast<size_t>(n) : 0;
    }
    close(out[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    if (got != 32 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "";
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    bool made = argc <= 1;
    std::string path = made ? make_private_file(size_t{256} << 20) : argv[1];
    if (path.empty()) {
        std::fprintf(stderr, "cannot make a temporary file: %s\n", std::strerror(errno));
        return 1;
    }
    md5sum(path.c_str()); // both then read from the page cache
    double best_ours = 1e9, best_theirs = 1e9;
    std::string a, b;
    for (int round = 0; round < 5; round++) {
        auto start = std::chrono::steady_clock::now();
        a = ours(path.c_str());
        best_ours = std::min(best_ours, seconds_since(start));
        start = std::chrono::steady_clock::now();
        b = md5sum(path.c_str());
        best_theirs = std::min(best_theirs, seconds_since(start));
    }
    if (made)
        unlink(path.c_str());
    if (a != b || a.empty()) {
        std::fprintf(stderr, "digests differ: %s %s\n", a.c_str(), b.c_str());
        return 1;
    }
    std::printf("xell_md5 %.3f s, md5sum %.3f s: throughput ratio %.2f (goal: at least 1.0)\n", best_ours,
                best_theirs, best_theirs / best_ours);
    return 0;
}
