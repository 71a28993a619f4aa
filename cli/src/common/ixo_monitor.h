// What the sampling commands (port --perf, fcpim --ioperf) share: an
// interrupt (SIGINT, SIGTERM) ends them after the line being written, and a
// standard output that can no longer be written ends them too, so that an
// endless monitor never loops on a reader that went away.
#pragma once

// Holds SIGINT and SIGTERM for the monitor's lifetime; its end restores
// what was there before.
class ixo_monitor {
public:
    ixo_monitor();
    ~ixo_monitor();
    ixo_monitor(const ixo_monitor &) = delete;
    ixo_monitor &operator=(const ixo_monitor &) = delete;

    // Sleeps the interval a second at a time; false when an interrupt came.
    bool sleep(unsigned seconds) const;
    // Ends a line of text: flushed; false when it could not be written.
    static bool flush_line();
    // After an interrupt: ends the program by the same signal, as the
    // interrupt would have ended it, once the lines written are out.
    void finish() const;
};
