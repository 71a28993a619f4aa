/*
 * The handler only records which signal came, and the monitor loop acts on it between samples.
 * sleep checks that record once a second, and finish re-raises the signal under its default action
 * once output is flushed.
 */
#include "ixo_monitor.h"

#include "xell.h"

#include <csignal>
#include <cstdio>
#include <utility>

namespace {

volatile std::sig_atomic_t caught = 0;
struct sigaction saved_int {};
struct sigaction saved_term {};

void on_interrupt(int sig)
{
    caught = sig;
}

} // namespace

ixo_monitor::ixo_monitor()
{
    caught = 0;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // A signal the caller ignores (a job started with nohup, say) stays
    // ignored.
    for (auto [sig, saved] : {std::pair{SIGINT, &saved_int}, std::pair{SIGTERM, &saved_term}})
        if (::sigaction(sig, nullptr, saved) == 0 && saved->sa_handler != SIG_IGN)
            ::sigaction(sig, &action, nullptr);
}

ixo_monitor::~ixo_monitor()
{
    ::sigaction(SIGINT, &saved_int, nullptr);
    ::sigaction(SIGTERM, &saved_term, nullptr);
}

bool ixo_monitor::sleep(unsigned seconds) const
{
    // Polling each second bounds the wait. With seconds 5 and a signal during the second sleep,
    // two sleeps run and false returns.
    for (unsigned i = 0; i < seconds && caught == 0; i++)
        xell_sleep(1);
    return caught == 0;
}

bool ixo_monitor::flush_line()
{
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

void ixo_monitor::finish() const
{
    int sig = caught;
    if (sig == 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
    ::raise(sig);
}
