// ixo-metrics [--textfile DIR]: one collection, written to standard output
// or to DIR/ixo.prom. A collection that met failures is still written,
// with ixo_scrape_success 0, so that monitoring sees the failure.
#include "metrics.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

constexpr int status_usage = 2;

// The name errors start with: the program's own, so that ixo-sim-metrics
// says it is the one that failed.
const char *program = "ixo-metrics";

void name_program(int argc, char **argv)
{
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        const char *slash = std::strrchr(argv[0], '/');
        program = slash != nullptr && slash[1] != '\0' ? slash + 1 : argv[0];
    }
}

void usage(std::FILE *out)
{
    std::fprintf(out, "Usage: %s [--textfile DIR]\n"
               "Scans the adapters once and writes their metrics in the Prometheus text format\n"
               "to standard output, or with --textfile to DIR/ixo.prom (replaced in one step).\n",
               program);
}

// The collection and its health families.
std::string collect()
{
    metrics_ctx ctx;
    auto start = std::chrono::steady_clock::now();
    xell_libinit(0);
    bool scanned = metrics_collect(ctx);
    xell_libexit();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ctx.reg.gauge_int("ixo_scrape_success", "1 when the scan and every request of the collection succeeded.", {},
                      scanned && ctx.failed == 0);
    ctx.reg.gauge("ixo_scrape_duration_seconds", "How long the collection took, in seconds.", {}, took.count());
    ctx.reg.gauge_int("ixo_scrape_failed_requests", "The requests of the collection that failed.", {},
                      static_cast<uint64_t>(ctx.failed));
    return ctx.reg.text();
}

int write(const char *dir, const std::string &text)
{
    if (dir == nullptr) {
        bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
        if (!ok)
            std::fprintf(stderr, "%s: cannot write to standard output\n", program);
        return ok ? 0 : 1;
    }
    std::string error;
    if (metrics_write_textfile(dir, text, &error))
        return 0;
    std::fprintf(stderr, "%s: cannot write the metrics: %s\n", program, error.c_str());
    return 1;
}

int run(int argc, char **argv)
{
    const char *dir = nullptr;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--textfile") == 0 && argv[2][0] != '\0') {
        dir = argv[2];
    } else if (argc != 1) {
        usage(stderr);
        return status_usage;
    }
    return write(dir, collect());
}

} // namespace

int ixo_metrics_run(int argc, char **argv)
{
    name_program(argc, argv);
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: out of memory\n", program);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
    }
    return 1;
}
