// The user's output files of the front end (XML, logs, dumps), opened
// through the system seam as the library opens its own, so that both
// find a path in the same place.
#pragma once

#include <cstdio>

// Opens path as the shell's ">" does: followed and emptied, never
// removed. Null with errno set when it cannot be opened.
FILE *ixo_open_output(const char *path);
