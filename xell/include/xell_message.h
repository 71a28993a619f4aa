// The library's own messages to the user (a wait for the configuration
// lock, ...). Each says how much it weighs where it is written; a program
// may take them over, else they go to standard error as they are.
#pragma once

enum xell_msg_severity_t { XELL_MSG_INFO, XELL_MSG_NOTICE, XELL_MSG_WARNING, XELL_MSG_ERROR };

// text is one or more whole lines.
using xell_msg_sink_t = void (*)(xell_msg_severity_t severity, const char *text);

// Null puts standard error back.
void xell_set_msg_sink(xell_msg_sink_t sink);
void xell_msg(xell_msg_severity_t severity, const char *format, ...) __attribute__((format(printf, 2, 3)));
