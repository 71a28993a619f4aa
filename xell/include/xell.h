// The adapter access library: what the front end may call.
#pragma once

#include "xel_status.h"

// Status messages and the last-error cell, one per thread.
const char *xell_status_to_string(xel_status_t status);
void xell_set_last_error(xel_status_t status);
xel_status_t xell_get_last_error();

// The file behind the last failed file operation (a user's file, the
// configuration file or its journal) and the system's reason, one cell per
// thread: a status message says what failed, this says where and why.
void xell_set_file_error(const char *path, int err);
// The path of the noted failure, or null when none was noted since the
// last clear; *err gets its errno.
const char *xell_get_file_error(int *err);
void xell_clear_file_error();

// Library lifecycle.
xel_status_t xell_libinit(int app_id);
void xell_libexit();
// The application identifier xell_libinit was given.
int xell_application_id();
// Waits the seconds on the system's clock (the emulated host may scale it).
void xell_sleep(unsigned seconds);

// The adapter model: built by the scan, released by xell_adapter_free.
struct xell_t;
struct xell_adapter_t;
struct xell_port_t;

int xell_adapter_scan();
void xell_adapter_free();
