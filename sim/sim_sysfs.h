// The plain sysfs attributes whose text follows the host's state: the FC
// transport's fc_host attributes and statistics of every SCSI host and its
// remote ports' states. They are derived from the same model the driver
// answers from, so that the two never disagree, and rewritten under the
// root whenever the state changes (only the files whose text changed,
// each replaced in one step).
#pragma once

#include "sim_state.h"

#include <cstdint>
#include <string>

// Writes what changed since the last call; the state remembers a digest of
// each SCSI host's files, so that an unchanged host costs no file access.
void sim_sysfs_publish(const std::string &root, sim_host_state &state);

// Attribute texts as the FC transport formats them.
std::string sim_sysfs_wwn(uint64_t wwn);       // "0x" and the WWN's hex digits, wire-form WWN in
std::string sim_sysfs_roles(uint32_t roles);   // 1 initiator, 2 target, 4 IP: "FCP Target, FCP Initiator"

// The FC transport's dev_loss_tmo of a storage function's remote ports:
// the driver sets it to the path time-out plus one second.
uint32_t sim_dev_loss_tmo(const sim_function_state &st);
