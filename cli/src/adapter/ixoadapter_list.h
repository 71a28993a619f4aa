// The adapter list as a record: gathered once, then printed as the table
// or written as JSON.
#pragma once

#include "xell.h"

#include <string>
#include <vector>

struct ixo_adapter_list_row {
    int index = 0;
    int ports = 0;
    std::string hw_path; // the PCI address of the adapter's first function
    std::string type;    // HBA, CNA or NIC
    std::string model;
    std::string serial;  // empty when the field was never programmed
    std::string name;    // empty when the adapter has no name
};

struct ixo_adapter_list_data {
    std::vector<ixo_adapter_list_row> rows;
    int failed_index = 0; // the adapter whose handle could not be opened; the list stops there
};

// The row of one adapter (its name is read from the driver, once).
ixo_adapter_list_row ixo_adapter_list_entry(int idx, const xell_adapter_t *adapter);

void ixo_adapter_list_json(const ixo_adapter_list_data &list);
// adapter --count: "adapter_count".
void ixo_adapter_count_json(int count);
// adapter --name without a name: "adapter" and its "name" (null when unset).
void ixo_adapter_name_json(int idx, const char *name);
