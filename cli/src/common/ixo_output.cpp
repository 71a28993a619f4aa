#include "ixo_output.h"

#include "xell_sys.h"

#include <cstdint>

namespace {

int descriptor(void *cookie)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(cookie));
}

// A stream's writes end in whole writes through the seam; a failure
// marks the stream's error.
ssize_t seam_write(void *cookie, const char *buf, size_t size)
{
    return xell_os_write_all(descriptor(cookie), buf, size) ? static_cast<ssize_t>(size) : -1;
}

int seam_close(void *cookie)
{
    return xell_os().close(descriptor(cookie));
}

} // namespace

FILE *ixo_open_output(const char *path)
{
    int fd = xell_os_open_output(path);
    if (fd < 0)
        return nullptr;
    cookie_io_functions_t io{};
    io.write = seam_write;
    io.close = seam_close;
    FILE *fp = fopencookie(reinterpret_cast<void *>(static_cast<intptr_t>(fd)), "w", io);
    if (fp == nullptr)
        xell_os().close(fd);
    return fp;
}
