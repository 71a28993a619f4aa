// A bare list of WWNs, one a line (the boot lists scripts and completion
// read): printed as text, or with -j an array under key.
#pragma once

#include "xel_types.h"

#include <vector>

void ixo_show_wwn_list(const char *key, const std::vector<wwn_t> &wwns);
