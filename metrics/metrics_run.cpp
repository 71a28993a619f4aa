// ixo-metrics [--textfile DIR] [--timeout SECONDS] [--no-remote-ports]: one
// collection, written to standard output or to DIR/ixo.prom. A collection
// that met failures, or ran out of time, is still written, with
// ixo_scrape_success 0, so that monitoring sees the failure.
#include "metrics.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <new>
#include <thread>
#include <unistd.h>

namespace {

constexpr int status_usage = 2;
// Below the minute of the timer that runs the program.
constexpr double default_timeout = 30;
constexpr double max_timeout = 86400;

// The name errors start with: the program's own, so that ixo-sim-metrics
// says it is the one that failed.
const char *program = "ixo-metrics";
bool stdout_was_closed = false;

void name_program(int argc, char **argv)
{
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        const char *slash = std::strrchr(argv[0], '/');
        program = slash != nullptr && slash[1] != '\0' ? slash + 1 : argv[0];
    }
}

void usage(std::FILE *out)
{
    std::fprintf(out, "Usage: %s [--textfile DIR] [--timeout SECONDS] [--no-remote-ports]\n"
               "Scans the adapters once and writes their metrics in the Prometheus text format\n"
               "to standard output, or with --textfile to DIR/ixo.prom (replaced in one step).\n"
               "--timeout ends a collection whose requests take longer (default %g seconds);\n"
               "--no-remote-ports leaves out the families of each remote port.\n",
               program, default_timeout);
}

struct command {
    const char *dir = nullptr;
    double timeout = default_timeout;
    metrics_options options;
    bool help = false;
};

bool parse_seconds(const char *text, double *seconds)
{
    char *end = nullptr;
    errno = 0;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0 || value > max_timeout)
        return false;
    *seconds = value;
    return true;
}

bool parse(int argc, char **argv, command *cmd)
{
    for (int i = 1; i < argc; i++) {
        const char *word = argv[i];
        bool has_value = i + 1 < argc;
        if (argc == 2 && (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0))
            cmd->help = true;
        else if (std::strcmp(word, "--textfile") == 0 && has_value && argv[i + 1][0] != '\0' && cmd->dir == nullptr)
            cmd->dir = argv[++i];
        else if (std::strcmp(word, "--timeout") == 0 && has_value && parse_seconds(argv[i + 1], &cmd->timeout))
            i++;
        else if (std::strcmp(word, "--no-remote-ports") == 0)
            cmd->options.remote_ports = false;
        else
            return false;
    }
    return true;
}

// The guard of the time-out: a thread that waits for the collection to
// end. At the deadline it writes what there is, with the request under way
// timed out, and ends the process: that request may never come back. The
// collection itself stays on the main thread, which never waits for the
// guard's thread to be scheduled: the thread is detached, and what it
// shares with the program outlives both.
class watchdog {
public:
    watchdog(metrics_ctx &ctx, const command &cmd, std::chrono::steady_clock::time_point start)
        : state_(std::make_shared<state>())
    {
        std::thread([state = state_, &ctx, cmd, start] { watch(*state, ctx, cmd, start); }).detach();
    }

    // The collection ended. When the guard fired first, it is writing and
    // ends the process: this waits for that.
    void finish()
    {
        std::unique_lock hold(state_->mutex);
        while (state_->fired)
            state_->finished.wait(hold);
        state_->done = true;
        state_->finished.notify_all();
    }

private:
    struct state {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool fired = false;
    };

    static void watch(state &shared, metrics_ctx &ctx, const command &cmd,
                      std::chrono::steady_clock::time_point start);

    std::shared_ptr<state> state_;
};

// The collection's health families, then the whole text.
std::string render(metrics_ctx &ctx, bool timed_out, std::chrono::steady_clock::time_point start)
{
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    int failures = ctx.failures();
    ctx.reg.gauge_int("ixo_scrape_success",
                      "1 when the scan and every request of the collection succeeded within its time-out.", {},
                      !timed_out && failures == 0);
    ctx.reg.gauge("ixo_scrape_duration_seconds", "How long the collection took, in seconds.", {}, took.count());
    ctx.reg.gauge_int("ixo_scrape_failed_requests", "The requests of the collection that failed or timed out.", {},
                      static_cast<uint64_t>(failures));
    ctx.reg.gauge_int("ixo_scrape_remote_ports",
                      "1 when the collection writes the families of each remote port (0: --no-remote-ports).", {},
                      ctx.options.remote_ports);
    return ctx.reg.text();
}

int write(const char *dir, const std::string &text)
{
    if (dir == nullptr) {
        errno = EBADF;
        bool ok = !stdout_was_closed && std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                  std::fflush(stdout) == 0;
        if (!ok)
            std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program, std::strerror(errno));
        return ok ? 0 : 1;
    }
    std::string error;
    if (metrics_write_textfile(dir, text, &error))
        return 0;
    std::fprintf(stderr, "%s: cannot write the metrics: %s\n", program, error.c_str());
    return 1;
}

void watchdog::watch(state &shared, metrics_ctx &ctx, const command &cmd, std::chrono::steady_clock::time_point start)
{
    {
        std::unique_lock hold(shared.mutex);
        auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(cmd.timeout));
        if (shared.finished.wait_until(hold, deadline, [&] { return shared.done; }))
            return;
        // From here the collection, which may still add to ctx, waits for
        // this thread to end the process.
        shared.fired = true;
    }
    ctx.time_out();
    int status = write(cmd.dir, render(ctx, true, start));
    std::fflush(stderr);
    std::_Exit(status);
}

int run(int argc, char **argv)
{
    command cmd;
    if (!parse(argc, argv, &cmd)) {
        usage(stderr);
        return status_usage;
    }
    if (cmd.help) {
        usage(stdout);
        return 0;
    }
    // A closed pipe is a write error to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    auto start = std::chrono::steady_clock::now();
    metrics_ctx ctx;
    ctx.options = cmd.options;
    watchdog guard(ctx, cmd, start);
    try {
        xell_libinit(0);
        metrics_collect(ctx);
        xell_libexit();
    } catch (...) {
        guard.finish();
        throw;
    }
    guard.finish();
    return write(cmd.dir, render(ctx, false, start));
}

} // namespace

void metrics_hold_standard_descriptors()
{
    for (int fd = 0; fd <= 2; fd++) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
            std::_Exit(1);
        if (fd == 1)
            stdout_was_closed = true;
    }
}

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
