/*
 * Holds the dispatch tables: one array of command rows per class, and ixo_class_desc, which lists
 * each class word with its row count, a category, a mask of E_ flags, its row array and its usage
 * printer. Each command row pairs a command word with a low-then-high number pair, a target kind
 * such as ADAPTER_ID or PORT_ID, a PATH_ value, the handler, an action kind (READS, SETS,
 * READS_OR_SETS or RUNS) and a string or nullptr. The arrays sit in the anonymous namespace, so
 * within this file they are reached only through ixo_class_desc, whose final "none" row closes the
 * table.
 */
#include "ixotable.h"

#include "ixo_commands.h"

#include <iterator>

// Rows are in alphabetical order of the command word. A command whose
// handler is null answers "not supported"; the comment names the handler
// that will run it.
namespace {

// Every row here except --list names ADAPTER_ID, and all use PATH_ANY. --count and --list carry
// the pair 0, 0. Across all the tables, each RUNS and each READS_OR_SETS row carries a string, and
// in every row the first number is never above the second.
const ixo_cmd_desc_t ixo_adapter_cmd_desc[] = {
    {"--autostart", 2, 2, ADAPTER_ID, PATH_ANY, ixo_adapter_autostart, SETS, nullptr},
    {"--count", 0, 0, ADAPTER_ID, PATH_ANY, ixo_adapter_count, READS, "adapter-count"},
    {"--disable", 1, 1, ADAPTER_ID, PATH_ANY, ixo_adapter_disable, SETS, nullptr},
    {"--enable", 1, 1, ADAPTER_ID, PATH_ANY, ixo_adapter_enable, SETS, nullptr},
    {"--list", 0, 0, ID_NONE, PATH_ANY, ixo_adapter_list, READS, "adapter-list"},
    {"--mode", 2, 3, ADAPTER_ID, PATH_ANY, ixo_adapter_mode, SETS, nullptr},
    {"--name", 1, 2, ADAPTER_ID, PATH_ANY, ixo_adapter_name, READS_OR_SETS, "adapter-name"},
    {"--query", 1, 2, ADAPTER_ID, PATH_ANY, ixo_adapter_query, READS, "adapter-query"},
};

// All seven rows take a PCIFN_ID on PATH_FC. --stats shares the "statistics" string with the stats
// rows of many other classes, while --statsclr is SETS with nullptr, the split that every stats
// and statsclr pair in this file follows.
const ixo_cmd_desc_t ixo_auth_cmd_desc[] = {
    {"--algo", 2, 2, PCIFN_ID, PATH_FC, ixo_auth_setalgo, SETS, nullptr},
    {"--encrypt", 2, 2, PCIFN_ID, PATH_FC, ixo_auth_setencryptstring, SETS, nullptr},
    {"--policy", 2, 2, PCIFN_ID, PATH_FC, ixo_auth_setpolicy, SETS, nullptr},
    {"--secret", 2, 2, PCIFN_ID, PATH_FC, ixo_auth_setsecretstring, SETS, nullptr},
    {"--show", 1, 1, PCIFN_ID, PATH_FC, ixo_auth_show, READS, "auth-show"},
    {"--stats", 1, 1, PCIFN_ID, PATH_FC, ixo_auth_stats, READS, "statistics"},
    {"--statsclr", 1, 1, PCIFN_ID, PATH_FC, ixo_auth_statsclr, SETS, nullptr},
};

// Every bios row is PORT_ID on PATH_FC; --enable has the highest upper number in the file, 19,
// over a low of 1.
const ixo_cmd_desc_t ixo_bios_cmd_desc[] = {
    {"--disable", 1, 1, PORT_ID, PATH_FC, ixo_bios_disable, SETS, nullptr},
    {"--enable", 1, 19, PORT_ID, PATH_FC, ixo_bios_enable, SETS, nullptr},
    {"--query", 1, 1, PORT_ID, PATH_FC, ixo_bios_query, READS, "bios-query"},
};

// Both boot rows use ID_NONE. --blunZone, with the fixed pair 8, 8, is the one SETS row in the
// file that carries a string; every other SETS row carries nullptr.
const ixo_cmd_desc_t ixo_boot_cmd_desc[] = {
    {"--blunZone", 8, 8, ID_NONE, PATH_ANY, ixo_boot_zone, SETS, "boot-zone"},
    {"--update", 2, 4, ID_NONE, PATH_ANY, ixo_boot_update, SETS, nullptr},
};

// --read is the only bootdup row tied to ADAPTER_ID and the only one with nullptr; the other three
// use ID_NONE. --query and --swquery share the pair 1, 5 but carry distinct strings.
const ixo_cmd_desc_t ixo_bootdup_cmd_desc[] = {
    {"--query", 1, 5, ID_NONE, PATH_ANY, ixo_bootdup_query, READS, "bootdup-query"},
    {"--read", 3, 3, ADAPTER_ID, PATH_ANY, ixo_bootdup_read, READS, nullptr},
    {"--swquery", 1, 5, ID_NONE, PATH_ANY, ixo_bootdup_swquery, READS, "bootdup-swquery"},
    {"--update", 3, 7, ID_NONE, PATH_ANY, ixo_bootdup_update, SETS, nullptr},
};

// dcb and phy are the two tables whose every row uses PATH_ANY_OPER; here all three rows also take
// a PORT_ID.
const ixo_cmd_desc_t ixo_dcb_cmd_desc[] = {
    {"--query", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_dcb_query, READS, "dcb-query"},
    {"--stats", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_dcb_get_stats, READS, "statistics"},
    {"--statsclr", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_dcb_clear_stats, SETS, nullptr},
};

// Nineteen debug rows. --dsave, --dtrc, --fcoresave, --fsave, --ftrc and --itrc are READS with
// nullptr, while --membase, --memread and --regread share "debug-memory". Only the three portlog
// rows are limited to PATH_FC, and only --itrc uses ID_NONE.
const ixo_cmd_desc_t ixo_debug_cmd_desc[] = {
    {"--dsave", 2, 2, PCIFN_ID, PATH_ANY, ixo_driver_dumpstate, READS, nullptr},
    {"--dstart", 1, 1, PCIFN_ID, PATH_ANY, ixo_driver_controltrace_start, SETS, nullptr},
    {"--dstop", 1, 1, PCIFN_ID, PATH_ANY, ixo_driver_controltrace_stop, SETS, nullptr},
    {"--dtrc", 2, 2, PCIFN_ID, PATH_ANY, ixo_driver_dumptrace, READS, nullptr},
    {"--dump", 1, 1, PCIFN_ID, PATH_ANY, ixo_driver_dump_registers, READS, "debug-dump"},
    {"--fcoresave", 2, 2, PCIFN_ID, PATH_ANY, ixo_fw_dumpcore, READS, nullptr},
    {"--fsave", 2, 2, PCIFN_ID, PATH_ANY, ixo_fw_dumpstate, READS, nullptr},
    {"--fsaveclr", 1, 1, PCIFN_ID, PATH_ANY, ixo_fw_state_clear, SETS, nullptr},
    {"--fstart", 1, 1, PCIFN_ID, PATH_ANY, ixo_fw_controltrace_start, SETS, nullptr},
    {"--fstop", 1, 1, PCIFN_ID, PATH_ANY, ixo_fw_controltrace_stop, SETS, nullptr},
    {"--ftrc", 2, 2, PCIFN_ID, PATH_ANY, ixo_fw_dumptrace, READS, nullptr},
    {"--itrc", 1, 1, ID_NONE, PATH_ANY, ixo_imdriver_dumptrace, READS, nullptr},
    {"--membase", 1, 1, PCIFN_ID, PATH_ANY, ixo_diag_membase, READS, "debug-memory"},
    {"--memread", 1, 3, PCIFN_ID, PATH_ANY, ixo_diag_memread, READS, "debug-memory"},
    {"--portlog", 1, 1, PCIFN_ID, PATH_FC, ixo_portlog, READS, "debug-portlog"},
    {"--portlogclear", 1, 1, PCIFN_ID, PATH_FC, ixo_portlogclr, SETS, nullptr},
    {"--portlogctl", 2, 2, PCIFN_ID, PATH_FC, ixo_portlogctl, SETS, nullptr},
    {"--regread", 2, 4, PCIFN_ID, PATH_ANY, ixo_diag_readregister, READS, "debug-memory"},
    {"--regwrite", 3, 4, PCIFN_ID, PATH_ANY, ixo_diag_writeregister, SETS, nullptr},
};

// Targets are mixed: --memtest and --tempshow take ADAPTER_ID, --pciloopback PCIFN_ID, the rest
// PORT_ID. The five RUNS rows all share "diag-tests", and --ethloopback is the only PATH_ETH row
// here.
const ixo_cmd_desc_t ixo_diag_cmd_desc[] = {
    {"--beacon", 2, 3, PORT_ID, PATH_ANY_OPER, ixo_diag_beacon, SETS, nullptr},
    {"--dportdisable", 1, 1, PORT_ID, PATH_FC, ixo_diag_dport_disable, SETS, nullptr},
    {"--dportenable", 1, 1, PORT_ID, PATH_FC, ixo_diag_dport_enable, SETS, nullptr},
    {"--ethloopback", 1, 7, PORT_ID, PATH_ETH, ixo_diag_ethloopback, RUNS, "diag-tests"},
    {"--ledtest", 3, 5, PORT_ID, PATH_ANY_OPER, ixo_diag_led_test, SETS, nullptr},
    {"--loopback", 1, 9, PORT_ID, PATH_FC, ixo_diag_loopback, RUNS, "diag-tests"},
    {"--memtest", 1, 1, ADAPTER_ID, PATH_ANY, ixo_diag_memtest, RUNS, "diag-tests"},
    {"--pciloopback", 2, 4, PCIFN_ID, PATH_ANY_OPER, ixo_diag_pciloopback, RUNS, "diag-tests"},
    {"--queuetest", 1, 3, PORT_ID, PATH_FC, ixo_diag_queuetest, RUNS, "diag-tests"},
    {"--sfpshow", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_diag_sfpshow, READS, "diag-sfpshow"},
    {"--tempshow", 1, 1, ADAPTER_ID, PATH_ANY, ixo_diag_showtemp, READS, "diag-tempshow"},
};

// Every ethboot row is PORT_ID on PATH_ETH, and the class row files ethboot under the ETH
// category.
const ixo_cmd_desc_t ixo_ethboot_cmd_desc[] = {
    {"--disable", 1, 1, PORT_ID, PATH_ETH, ixo_ethboot_disable, SETS, nullptr},
    {"--enable", 1, 1, PORT_ID, PATH_ETH, ixo_ethboot_enable, SETS, nullptr},
    {"--query", 1, 1, PORT_ID, PATH_ETH, ixo_ethboot_query, READS, "ethboot-query"},
    {"--vlan", 2, 2, PORT_ID, PATH_ETH, ixo_ethboot_vlan, SETS, nullptr},
};

// These rows back the class word "fabric" in ixo_class_desc; both take a PORT_ID on PATH_FC.
const ixo_cmd_desc_t ixo_vf_cmd_desc[] = {
    {"--stats", 1, 1, PORT_ID, PATH_FC, ixo_vf_stats_hdlr, READS, "statistics"},
    {"--statsclr", 1, 1, PORT_ID, PATH_FC, ixo_vf_statsclr_hdlr, SETS, nullptr},
};

// The fcoe rows use PATH_FC and PORT_ID, although the class row places fcoe under CNA.
const ixo_cmd_desc_t ixo_fcoe_cmd_desc[] = {
    {"--disable", 1, 1, PORT_ID, PATH_FC, ixo_fcoe_disable_hdlr, SETS, nullptr},
    {"--enable", 1, 1, PORT_ID, PATH_FC, ixo_fcoe_enable_hdlr, SETS, nullptr},
    {"--stats", 1, 1, PORT_ID, PATH_FC, ixo_fcoe_stats_hdlr, READS, "statistics"},
    {"--statsclr", 1, 1, PORT_ID, PATH_FC, ixo_fcoe_statsclr_hdlr, SETS, nullptr},
};

// --linkbeacon is the only fcdiag row aimed at a PORT_ID and the only SETS row. --fcecho, --fcping
// and --fctraceroute share "fcdiag", while --scsitest has its own string.
const ixo_cmd_desc_t ixo_fcdiag_cmd_desc[] = {
    {"--fcecho", 2, 4, PCIFN_ID, PATH_FC, ixo_fcdiag_echo_hdlr, READS, "fcdiag"},
    {"--fcping", 2, 4, PCIFN_ID, PATH_FC, ixo_fcdiag_ping_hdlr, READS, "fcdiag"},
    {"--fctraceroute", 2, 4, PCIFN_ID, PATH_FC, ixo_fcdiag_trcrt_hdlr, READS, "fcdiag"},
    {"--linkbeacon", 2, 2, PORT_ID, PATH_FC, ixo_fcdiag_bcn_swport_hdlr, SETS, nullptr},
    {"--scsitest", 2, 4, PCIFN_ID, PATH_FC, ixo_fcdiag_scsitest_hdlr, READS, "fcdiag-scsitest"},
};

// Seventeen fcpim rows. --ioperf alone uses ID_NONE and RUNS; the lunmask rows take PORT_ID while
// the rest take PCIFN_ID. --profile_off sits before --profile_on because 'f' sorts before 'n'.
// --query, --stats and --statsclr share the pair 2, 4.
const ixo_cmd_desc_t ixo_fcpim_cmd_desc[] = {
    {"--ioperf", 1, 9, ID_NONE, PATH_FC, ixo_fcpim_ioperf_hdlr, RUNS, "fcpim-ioperf"},
    {"--lunlist", 1, 5, PCIFN_ID, PATH_FC, ixo_fcpim_lunlist_hdlr, READS, "fcpim-lunlist"},
    {"--lunmaskadd", 3, 5, PORT_ID, PATH_FC, ixo_fcpim_lm_add_hdlr, SETS, nullptr},
    {"--lunmaskclear", 1, 1, PORT_ID, PATH_FC, ixo_fcpim_lm_clear_hdlr, SETS, nullptr},
    {"--lunmaskdelete", 3, 5, PORT_ID, PATH_FC, ixo_fcpim_lm_del_hdlr, SETS, nullptr},
    {"--lunmaskdisable", 1, 1, PORT_ID, PATH_FC, ixo_fcpim_lm_dis_hdlr, SETS, nullptr},
    {"--lunmaskenable", 1, 1, PORT_ID, PATH_FC, ixo_fcpim_lm_en_hdlr, SETS, nullptr},
    {"--lunmaskquery", 1, 5, PORT_ID, PATH_FC, ixo_fcpim_lm_query_hdlr, READS, "fcpim-lunmaskquery"},
    {"--pathtov", 2, 2, PCIFN_ID, PATH_FC, ixo_fcpim_pathtov_hdlr, SETS, nullptr},
    {"--profile_off", 1, 1, PCIFN_ID, PATH_FC, ixo_fcpim_prof_off_hdlr, SETS, nullptr},
    {"--profile_on", 1, 1, PCIFN_ID, PATH_FC, ixo_fcpim_prof_on_hdlr, SETS, nullptr},
    {"--query", 2, 4, PCIFN_ID, PATH_FC, ixo_fcpim_query_hdlr, READS, "fcpim-query"},
    {"--stats", 2, 4, PCIFN_ID, PATH_FC, ixo_fcpim_stats_hdlr, READS, "statistics"},
    {"--statsclr", 2, 4, PCIFN_ID, PATH_FC, ixo_fcpim_statsclr_hdlr, SETS, nullptr},
    {"--throttleclear", 1, 1, PCIFN_ID, PATH_FC, ixo_fcpim_throttle_clear_hdlr, SETS, nullptr},
    {"--throttlequery", 1, 1, PCIFN_ID, PATH_FC, ixo_fcpim_throttle_query_hdlr, READS, "fcpim-throttlequery"},
    {"--throttleset", 2, 2, PCIFN_ID, PATH_FC, ixo_fcpim_throttle_set_hdlr, SETS, nullptr},
};

// All flash rows are ADAPTER_ID on PATH_ANY. --erase, --read and --update have wide pairs (2 to 8,
// 3 to 15, 3 to 13), and --dumpasicblk and --read are READS with nullptr. The class row limits
// flash to E_WINDOWS, E_SOLARIS and E_LINUX and adds E_HIDDEN.
const ixo_cmd_desc_t ixo_flash_cmd_desc[] = {
    {"--doptrom", 1, 1, ADAPTER_ID, PATH_ANY, ixo_flash_disable_optrom_hdlr, SETS, nullptr},
    {"--dumpasicblk", 2, 2, ADAPTER_ID, PATH_ANY, ixo_flash_dumpasicblk_hdlr, READS, nullptr},
    {"--eoptrom", 1, 1, ADAPTER_ID, PATH_ANY, ixo_flash_enable_optrom_hdlr, SETS, nullptr},
    {"--erase", 2, 8, ADAPTER_ID, PATH_ANY, ixo_flash_erase_hdlr, SETS, nullptr},
    {"--query", 1, 1, ADAPTER_ID, PATH_ANY, ixo_flash_query_hdlr, READS, "flash-query"},
    {"--read", 3, 15, ADAPTER_ID, PATH_ANY, ixo_flash_read_hdlr, READS, nullptr},
    {"--update", 3, 13, ADAPTER_ID, PATH_ANY, ixo_flash_update_hdlr, SETS, nullptr},
};

// Both fruvpd rows take the fixed pair 2, 2 on an ADAPTER_ID; --read, though READS, carries
// nullptr.
const ixo_cmd_desc_t ixo_fruvpd_cmd_desc[] = {
    {"--read", 2, 2, ADAPTER_ID, PATH_ANY, ixo_fruvpd_read, READS, nullptr},
    {"--update", 2, 2, ADAPTER_ID, PATH_ANY, ixo_fruvpd_update, SETS, nullptr},
};

// The ipfc rows are PCIFN_ID on PATH_FC; the class row limits ipfc to E_SOLARIS and E_LINUX and
// adds E_HIDDEN.
const ixo_cmd_desc_t ixo_ipfc_cmd_desc[] = {
    {"--disable", 1, 1, PCIFN_ID, PATH_FC, ixo_ipfc_disable_hdlr, SETS, nullptr},
    {"--enable", 1, 1, PCIFN_ID, PATH_FC, ixo_ipfc_enable_hdlr, SETS, nullptr},
    {"--query", 1, 1, PCIFN_ID, PATH_FC, ixo_ipfc_query_hdlr, READS, "ipfc-query"},
    {"--stats", 1, 1, PCIFN_ID, PATH_FC, ixo_ipfc_stats_hdlr, READS, "statistics"},
    {"--statsclr", 1, 1, PCIFN_ID, PATH_FC, ixo_ipfc_statsclr_hdlr, SETS, nullptr},
};

// --bfs_list carries "bare-list", the same string as the bfs and pcifn list rows of port and
// rport. --query, --stats and --statsclr share the pair 1, 3.
const ixo_cmd_desc_t ixo_lport_cmd_desc[] = {
    {"--bfs_list", 1, 1, PCIFN_ID, PATH_FC, ixo_lport_bfs_list, READS, "bare-list"},
    {"--list", 1, 1, PCIFN_ID, PATH_FC, ixo_lport_list, READS, "lport-list"},
    {"--query", 1, 3, PCIFN_ID, PATH_FC, ixo_lport_query, READS, "lport-query"},
    {"--stats", 1, 3, PCIFN_ID, PATH_FC, ixo_lport_statistics, READS, "statistics"},
    {"--statsclr", 1, 3, PCIFN_ID, PATH_FC, ixo_lport_statsclr, SETS, nullptr},
};

// The single log row is READS_OR_SETS over the pair 1, 4 on a PCIFN_ID, so count() gives this
// class 1.
const ixo_cmd_desc_t ixo_log_cmd_desc[] = {
    {"--level", 1, 4, PCIFN_ID, PATH_ANY, ixo_log_level, READS_OR_SETS, "log-level"},
};

// The single mfg row has the pair 7 to 12; the class row limits mfg to E_LINUX and adds E_HIDDEN.
const ixo_cmd_desc_t ixo_mfg_cmd_desc[] = {
    {"--update", 7, 12, ADAPTER_ID, PATH_ANY, ixo_mfg_update, SETS, nullptr},
};

// One row, a READS on an ADAPTER_ID.
const ixo_cmd_desc_t ixo_pcifn_cmd_desc[] = {
    {"--list", 1, 1, ADAPTER_ID, PATH_ANY, ixo_pcifn_list, READS, "pcifn-list"},
};

// --update alone uses ID_NONE; the other three take a PORT_ID.
const ixo_cmd_desc_t ixo_phy_cmd_desc[] = {
    {"--query", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_phy_query, READS, "phy-query"},
    {"--read", 2, 2, PORT_ID, PATH_ANY_OPER, ixo_phy_read_fw, READS, nullptr},
    {"--stats", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_phy_stats, READS, "statistics"},
    {"--update", 2, 2, ID_NONE, PATH_ANY_OPER, ixo_phy_update_fw, SETS, nullptr},
};

// Twenty-five port rows. --bfs_list, --events and the three --pcifn_ rows take ADAPTER_ID, --list
// and --perf ID_NONE, --mode PORT_FIRST_IOC, the rest PORT_ID. --dfsize runs ixo_port_rfsize and
// the fccr rows run ixo_port_bbsc_ handlers. "port-settings" is shared by six rows. --pcifn_list
// sorts before --perf because 'c' precedes 'e'.
const ixo_cmd_desc_t ixo_port_cmd_desc[] = {
    {"--alpaclr", 1, 1, PORT_ID, PATH_FC, ixo_port_alpaclr, SETS, nullptr},
    {"--alpaset", 1, 2, PORT_ID, PATH_FC, ixo_port_alpaset, READS_OR_SETS, "port-alpaset"},
    {"--bfs_list", 1, 1, ADAPTER_ID, PATH_ANY, ixo_port_bfs_list, READS, "bare-list"},
    {"--dfsize", 1, 2, PORT_ID, PATH_FC, ixo_port_rfsize, READS_OR_SETS, "port-settings"},
    {"--disable", 1, 1, PORT_ID, PATH_ANY, ixo_port_disable, SETS, nullptr},
    {"--enable", 1, 1, PORT_ID, PATH_ANY, ixo_port_enable, SETS, nullptr},
    {"--events", 1, 1, ADAPTER_ID, PATH_ANY, ixo_port_get_events, READS, "port-events"},
    {"--faa", 2, 2, PORT_ID, PATH_FC, ixo_port_faa_query, READS, "port-settings"},
    {"--fccr_disable", 1, 1, PORT_ID, PATH_FC, ixo_port_bbsc_disable, SETS, nullptr},
    {"--fccr_enable", 1, 1, PORT_ID, PATH_FC, ixo_port_bbsc_enable, SETS, nullptr},
    {"--fccr_query", 1, 1, PORT_ID, PATH_FC, ixo_port_bbsc_query, READS, "port-settings"},
    {"--fwstats", 1, 1, PORT_ID, PATH_ANY, ixo_port_fw_statistics, READS, "statistics"},
    {"--fwstatsclr", 1, 1, PORT_ID, PATH_ANY, ixo_port_fw_statsclr, SETS, nullptr},
    {"--list", 0, 1, ID_NONE, PATH_ANY, ixo_port_list, READS, "port-list"},
    {"--mode", 2, 3, PORT_FIRST_IOC, PATH_ANY, ixo_port_cfg_mode, SETS, nullptr},
    {"--name", 1, 2, PORT_ID, PATH_ANY, ixo_port_name, READS_OR_SETS, "port-settings"},
    {"--pcifn_ethlist", 2, 2, ADAPTER_ID, PATH_ANY, ixo_port_pcifn_ethlist, READS, "bare-list"},
    {"--pcifn_fclist", 2, 2, ADAPTER_ID, PATH_ANY, ixo_port_pcifn_fclist, READS, "bare-list"},
    {"--pcifn_list", 2, 2, ADAPTER_ID, PATH_ANY, ixo_port_pcifn_list, READS, "bare-list"},
    {"--perf", 1, 5, ID_NONE, PATH_FC, ixo_port_perf, RUNS, "port-perf"},
    {"--query", 1, 1, PORT_ID, PATH_ANY, ixo_port_query, READS, "port-query"},
    {"--speed", 1, 2, PORT_ID, PATH_FC, ixo_port_speed, READS_OR_SETS, "port-settings"},
    {"--stats", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_port_statistics, READS, "statistics"},
    {"--statsclr", 1, 1, PORT_ID, PATH_ANY_OPER, ixo_port_statsclr, SETS, nullptr},
    {"--topology", 1, 2, PORT_ID, PATH_FC, ixo_port_topology, READS_OR_SETS, "port-settings"},
};

// Every qos row is PORT_ID on PATH_FC; --setbw has the fixed pair 7, 7.
const ixo_cmd_desc_t ixo_qos_cmd_desc[] = {
    {"--disable", 1, 1, PORT_ID, PATH_FC, ixo_qos_disable, SETS, nullptr},
    {"--enable", 1, 1, PORT_ID, PATH_FC, ixo_qos_enable, SETS, nullptr},
    {"--query", 1, 2, PORT_ID, PATH_FC, ixo_qos_query, READS, "qos-query"},
    {"--setbw", 7, 7, PORT_ID, PATH_FC, ixo_qos_setbw, SETS, nullptr},
    {"--stats", 1, 1, PORT_ID, PATH_FC, ixo_qos_stats, READS, "statistics"},
    {"--statsclr", 1, 1, PORT_ID, PATH_FC, ixo_qos_statsclr, SETS, nullptr},
};

// --defspeed is READS_OR_SETS over 1, 2 with its own string; the other three rows take the fixed
// pair 1, 1.
const ixo_cmd_desc_t ixo_ratelim_cmd_desc[] = {
    {"--defspeed", 1, 2, PORT_ID, PATH_FC, ixo_ratelim_defspeed, READS_OR_SETS, "ratelim-defspeed"},
    {"--disable", 1, 1, PORT_ID, PATH_FC, ixo_ratelim_disable, SETS, nullptr},
    {"--enable", 1, 1, PORT_ID, PATH_FC, ixo_ratelim_enable, SETS, nullptr},
    {"--query", 1, 1, PORT_ID, PATH_FC, ixo_ratelim_query, READS, "ratelim-query"},
};

// Every rport row is PCIFN_ID on PATH_FC; --speed, the one SETS row besides --statsclr, has the
// pair 3, 5, one above each end of --query's 2, 4.
const ixo_cmd_desc_t ixo_rport_cmd_desc[] = {
    {"--bfs_list", 1, 2, PCIFN_ID, PATH_FC, ixo_rport_bfs_list_hdlr, READS, "bare-list"},
    {"--list", 1, 3, PCIFN_ID, PATH_FC, ixo_rport_list_hdlr, READS, "rport-list"},
    {"--query", 2, 4, PCIFN_ID, PATH_FC, ixo_rport_query_hdlr, READS, "rport-query"},
    {"--speed", 3, 5, PCIFN_ID, PATH_FC, ixo_rport_speed_hdlr, SETS, nullptr},
    {"--stats", 2, 4, PCIFN_ID, PATH_FC, ixo_rport_stats_hdlr, READS, "statistics"},
    {"--statsclr", 2, 4, PCIFN_ID, PATH_FC, ixo_rport_statsclr_hdlr, SETS, nullptr},
};

// The trunk rows take an ADAPTER_ID but are limited to PATH_FC.
const ixo_cmd_desc_t ixo_trunk_cmd_desc[] = {
    {"--disable", 1, 1, ADAPTER_ID, PATH_FC, ixo_trunk_disable, SETS, nullptr},
    {"--enable", 1, 1, ADAPTER_ID, PATH_FC, ixo_trunk_enable, SETS, nullptr},
    {"--query", 1, 1, ADAPTER_ID, PATH_FC, ixo_trunk_query, READS, "trunk-query"},
};

// --bw and --delete take PCIFN_FIRST_IOC and --create PORT_FIRST_IOC; the remaining rows use
// PCIFN_ID.
const ixo_cmd_desc_t ixo_vhba_cmd_desc[] = {
    {"--bw", 2, 2, PCIFN_FIRST_IOC, PATH_FC, ixo_vhba_bw_hdlr, SETS, nullptr},
    {"--create", 1, 3, PORT_FIRST_IOC, PATH_FC, ixo_vhba_create_hdlr, SETS, nullptr},
    {"--delete", 1, 1, PCIFN_FIRST_IOC, PATH_FC, ixo_vhba_delete_hdlr, SETS, nullptr},
    {"--disable", 1, 1, PCIFN_ID, PATH_FC, ixo_vhba_disable_hdlr, SETS, nullptr},
    {"--enable", 1, 1, PCIFN_ID, PATH_FC, ixo_vhba_enable_hdlr, SETS, nullptr},
    {"--intr", 3, 5, PCIFN_ID, PATH_FC, ixo_vhba_intr_hdlr, SETS, nullptr},
    {"--query", 1, 1, PCIFN_ID, PATH_FC, ixo_vhba_query_hdlr, READS, "vhba-query"},
    {"--stats", 1, 1, PCIFN_ID, PATH_FC, ixo_vhba_stats_hdlr, READS, "statistics"},
    {"--statsclr", 1, 1, PCIFN_ID, PATH_FC, ixo_vhba_statsclr_hdlr, SETS, nullptr},
};

// The same target layout as vhba, on PATH_ETH; here --bw spans 3 to 5 where vhba's is the fixed
// pair 2, 2.
const ixo_cmd_desc_t ixo_vnic_cmd_desc[] = {
    {"--bw", 3, 5, PCIFN_FIRST_IOC, PATH_ETH, ixo_vnic_bw_hdlr, SETS, nullptr},
    {"--create", 1, 5, PORT_FIRST_IOC, PATH_ETH, ixo_vnic_create_hdlr, SETS, nullptr},
    {"--delete", 1, 1, PCIFN_FIRST_IOC, PATH_ETH, ixo_vnic_delete_hdlr, SETS, nullptr},
    {"--disable", 1, 1, PCIFN_ID, PATH_ETH, ixo_vnic_disable_hdlr, SETS, nullptr},
    {"--enable", 1, 1, PCIFN_ID, PATH_ETH, ixo_vnic_enable_hdlr, SETS, nullptr},
    {"--query", 1, 1, PCIFN_ID, PATH_ETH, ixo_vnic_query_hdlr, READS, "vnic-query"},
    {"--stats", 1, 1, PCIFN_ID, PATH_ETH, ixo_vnic_stats_hdlr, READS, "statistics"},
    {"--statsclr", 1, 1, PCIFN_ID, PATH_ETH, ixo_vnic_statsclr_hdlr, SETS, nullptr},
};

// Every vport row has a low of 2 and uses PCIFN_ID; only --create reaches a high of 6.
const ixo_cmd_desc_t ixo_vport_cmd_desc[] = {
    {"--create", 2, 6, PCIFN_ID, PATH_FC, ixo_vport_create_hdlr, SETS, nullptr},
    {"--delete", 2, 2, PCIFN_ID, PATH_FC, ixo_vport_delete_hdlr, SETS, nullptr},
    {"--query", 2, 2, PCIFN_ID, PATH_FC, ixo_vport_query_hdlr, READS, "vport-query"},
    {"--stats", 2, 2, PCIFN_ID, PATH_FC, ixo_vport_stats_hdlr, READS, "statistics"},
    {"--statsclr", 2, 2, PCIFN_ID, PATH_FC, ixo_vport_statsclr_hdlr, SETS, nullptr},
};

// Takes the array by reference so that N is deduced at compile time: for ixo_adapter_cmd_desc,
// with 8 rows, it yields 8, and adding or removing a row changes the class row's count with no
// edit there.
template <std::size_t N>
constexpr int count(const ixo_cmd_desc_t (&)[N])
{
    // N is a std::size_t; the cast gives the function's int result.
    return static_cast<int>(N);
}

} // namespace

// Each class row names its command array twice, once through count() and once directly, so its
// count matches the array it points to. E_ values are combined with |, and E_HIDDEN is set on
// bootdup, flash, fruvpd, ipfc and mfg. The final "none" row has zero rows, TYPE_MAX, E_INVALID
// and null pointers.
const ixo_cmd_class_desc_t ixo_class_desc[] = {
    {"adapter", count(ixo_adapter_cmd_desc), COMMON, E_ALL, ixo_adapter_cmd_desc, ixo_adapter_usage},
    {"auth", count(ixo_auth_cmd_desc), COMMON, E_WINDOWS | E_VMWARE | E_LINUX, ixo_auth_cmd_desc, ixo_auth_usage},
    {"bios", count(ixo_bios_cmd_desc), COMMON, E_ALL, ixo_bios_cmd_desc, ixo_bios_usage},
    {"boot", count(ixo_boot_cmd_desc), COMMON, E_ALL, ixo_boot_cmd_desc, ixo_boot_usage},
    {"bootdup", count(ixo_bootdup_cmd_desc), COMMON, E_ALL | E_HIDDEN, ixo_bootdup_cmd_desc, ixo_bootdup_usage},
    {"dcb", count(ixo_dcb_cmd_desc), CNA, E_ALL, ixo_dcb_cmd_desc, ixo_dcb_usage},
    {"debug", count(ixo_debug_cmd_desc), COMMON, E_ALL, ixo_debug_cmd_desc, ixo_debug_usage},
    {"diag", count(ixo_diag_cmd_desc), COMMON, E_ALL, ixo_diag_cmd_desc, ixo_diag_usage},
    {"ethboot", count(ixo_ethboot_cmd_desc), ETH, E_ALL, ixo_ethboot_cmd_desc, ixo_ethboot_usage},
    {"fabric", count(ixo_vf_cmd_desc), FC, E_ALL, ixo_vf_cmd_desc, ixo_vf_usage},
    {"fcoe", count(ixo_fcoe_cmd_desc), CNA, E_ALL, ixo_fcoe_cmd_desc, ixo_fcoe_usage},
    {"fcdiag", count(ixo_fcdiag_cmd_desc), FC, E_ALL, ixo_fcdiag_cmd_desc, ixo_fcdiag_usage},
    {"fcpim", count(ixo_fcpim_cmd_desc), FC, E_ALL, ixo_fcpim_cmd_desc, ixo_fcpim_usage},
    {"flash", count(ixo_flash_cmd_desc), COMMON, E_WINDOWS | E_SOLARIS | E_LINUX | E_HIDDEN, ixo_flash_cmd_desc,
     ixo_flash_usage},
    {"fruvpd", count(ixo_fruvpd_cmd_desc), COMMON, E_ALL | E_HIDDEN, ixo_fruvpd_cmd_desc, ixo_fruvpd_usage},
    {"ipfc", count(ixo_ipfc_cmd_desc), FC, E_SOLARIS | E_LINUX | E_HIDDEN, ixo_ipfc_cmd_desc, ixo_ipfc_usage},
    {"lport", count(ixo_lport_cmd_desc), FC, E_ALL, ixo_lport_cmd_desc, ixo_lport_usage},
    {"log", count(ixo_log_cmd_desc), COMMON, E_ALL, ixo_log_cmd_desc, ixo_log_usage},
    {"mfg", count(ixo_mfg_cmd_desc), COMMON, E_LINUX | E_HIDDEN, ixo_mfg_cmd_desc, ixo_mfg_usage},
    {"pcifn", count(ixo_pcifn_cmd_desc), COMMON, E_ALL, ixo_pcifn_cmd_desc, ixo_pcifn_usage},
    {"phy", count(ixo_phy_cmd_desc), CNA, E_ALL, ixo_phy_cmd_desc, ixo_phy_usage},
    {"port", count(ixo_port_cmd_desc), COMMON, E_ALL, ixo_port_cmd_desc, ixo_port_usage},
    {"qos", count(ixo_qos_cmd_desc), FC, E_ALL, ixo_qos_cmd_desc, ixo_qos_usage},
    {"ratelim", count(ixo_ratelim_cmd_desc), FC, E_ALL, ixo_ratelim_cmd_desc, ixo_ratelim_usage},
    {"rport", count(ixo_rport_cmd_desc), FC, E_ALL, ixo_rport_cmd_desc, ixo_rport_usage},
    {"trunk", count(ixo_trunk_cmd_desc), FC, E_ALL, ixo_trunk_cmd_desc, ixo_trunk_usage},
    {"vhba", count(ixo_vhba_cmd_desc), FC, E_ALL, ixo_vhba_cmd_desc, ixo_vhba_usage},
    {"vnic", count(ixo_vnic_cmd_desc), ETH, E_ALL, ixo_vnic_cmd_desc, ixo_vnic_usage},
    {"vport", count(ixo_vport_cmd_desc), FC, E_WINDOWS | E_VMWARE | E_LINUX, ixo_vport_cmd_desc, ixo_vport_usage},
    {"none", 0, TYPE_MAX, E_INVALID, nullptr, nullptr},
};
