// The "target" object of a document.
#pragma once

#include "ixo_id.h"
#include "ixotable.h"

// With -j: what word, read as a target of that kind, resolved to.
void ixo_json_target(const char *word, ixo_id_desc_t kind, const ixo_id_t &id);
