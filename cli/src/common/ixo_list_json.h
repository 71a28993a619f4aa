// Bare lists, one item a line (the boot and function lists): printed as
// text, or with -j an array under key.
#pragma once

#include "xel_types.h"

#include <vector>

void ixo_show_wwn_list(const char *key, const std::vector<wwn_t> &wwns);
void ixo_show_number_list(const char *key, const std::vector<int> &numbers);
