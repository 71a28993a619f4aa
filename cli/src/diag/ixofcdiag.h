// What the fcdiag commands share: their words and the base port default.
#pragma once

#include "xel_types.h"
#include "xell_ioc.h"

#include <cstdint>
#include <string>

// argv[4] the remote port WWN, then "-l <lpwwn>" pairs from argv[first].
int ixo_fcdiag_parse_args(char **argv, int argc, int first, wwn_t *rpwwn, wwn_t *lpwwn, uint16_t *vf_id);
// A zero local WWN becomes the IOC's own port WWN, read from the IOC
// information; a failing read is returned.
xel_status_t ixo_fcdiag_base_lpwwn(xell_t *ioc, wwn_t *lpwwn);
int ixo_fcdiag_scsitest(xell_t *ioc, wwn_t rpwwn, wwn_t lpwwn, uint16_t vf_id);
// A byte count: "-----" when negative, plain below 1 MiB, else in MB, GB
// or whole TB with two decimals.
void ixo_print_sizef(int64_t size);
std::string ixo_sizef_text(int64_t size);
// blocks × block_len bytes, or -1 when that does not fit.
int64_t ixo_scsi_bytes(uint64_t blocks, uint32_t block_len);

// fcdiag --fcping, --fcecho and --fctraceroute as JSON, under key: the
// outcome (success, rejected, echo_timeout, no_echo_support,
// token_mismatch, failed), the reject's codes and texts, and for a trace
// route its path.
void ixo_fcdiag_outcome_json(const char *key, const char *outcome);
void ixo_fcdiag_reject_json(const char *key, const char *kind, unsigned code, const char *reason, unsigned expl_code,
                            const char *expl);
struct ixo_fcdiag_hop {
    wwn_t switch_wwn;
    int domain_id;
    int ingress_port;
    int egress_port;
};
void ixo_fcdiag_path_json(const ixo_fcdiag_hop *hops, uint32_t count, const char *failure);
