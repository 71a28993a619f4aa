// The shape of an emulated host: its adapters, their PCI functions and the
// identities the drivers report for them. A topology comes from a preset or
// from a JSON file (docs/emulated-host.md), and sim_create_host lays it out
// under an emulated root.
#pragma once

#include "xel_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

inline constexpr uint64_t sim_default_jbod_disk_bytes = 4000000000000ull; // 4 TB

// What a port's SFP module holds beyond what its media gives (sim_sfp.cpp):
// each field -1 (or empty) leaves the byte as the media's module has it.
struct sim_sfp_module {
    int identifier = -1;        // A0h byte 0: 1 GBIC, 3 SFP, others unknown
    int connector = -1;         // A0h byte 2
    bool has_transceiver = false;
    uint64_t transceiver = 0;   // A0h bytes 3-10, byte 10 the most significant (as the display prints them)
    int encoding = -1;          // A0h byte 11
    int wavelength = -1;        // A0h bytes 60-61, nm
    std::string diagnostics;    // "internal", "external" or "none" (no digital diagnostics)
    int alarm_flags = -1;       // A2h bytes 112-113, big-endian
    int warning_flags = -1;     // A2h bytes 116-117

    bool set() const
    {
        return identifier >= 0 || connector >= 0 || has_transceiver || encoding >= 0 || wavelength >= 0 ||
               !diagnostics.empty() || alarm_flags >= 0 || warning_flags >= 0;
    }
};

// A port log the firmware answers in place of its own (sim_debug.cpp):
// the signature, where the ring starts, and its records from there on,
// wrapping at 256.
struct sim_plog_record {
    uint32_t mid = 0;           // module id (the display knows 0 to 7)
    uint32_t eid = 0;           // event id (0 to 24)
    uint32_t type = 0;          // 1 integers, 2 string, anything else as sent; 0: by its contents
    std::vector<uint32_t> ints; // at most 8
    std::string text;           // at most 32 characters
};

struct sim_port_log {
    bool set = false;           // the topology gives the log
    std::string signature = "12pl123";
    uint32_t head = 0;          // 0 to 255
    bool wrapped = false;       // the ring has gone round: the other slots hold older records
    std::vector<sim_plog_record> records; // at most 255
};

struct sim_function {
    std::string pci;            // "0000:05:00.0", as the driver directory lists it
    uint32_t ioc_type = 0;      // XEL_IOC_TYPE_FC, _FCoE (driver xel) or _LL (driver kwo)
    uint32_t port = 0;          // physical port of the adapter
    int host = -1;              // SCSI host of a bound storage function; -1: not bound
    wwn_t pwwn = 0;             // storage functions
    wwn_t nwwn = 0;
    mac_t mac{};                // FCoE and Ethernet functions
    std::string eth_name;       // Ethernet functions
    bool enabled = true;        // the IOC state the host starts in
    bool link = true;           // its port has a link (any function of the port saying no takes it down)
    bool dport = false;         // its port starts in D-port diagnostics (FC functions)
    std::string dport_pending;  // "enabling" or "disabling": the switch has not answered the D-port change yet
    std::string trunk_mismatch; // "group", "speed" or "mode": the trunk refuses its port's link as a member
    std::string trunk_fctl;     // its trunk member link's flow control: "" normal, "vc" or "vc_qos"
    bool preboot_disabled = false; // its port starts disabled by the pre-boot configuration (FC functions)
    bool loopback = false;      // its port's link is looped back
    bool authfail = false;      // the fabric refuses its authentication (storage functions)
    uint32_t sfp_media = 3;     // its port's SFP media (xel_defs_sfp_media_t)
    bool sfp_present = true;    // its port holds an SFP module
    sim_sfp_module sfp;         // its port's module, as far as it differs from the media's
    sim_port_log port_log;      // its firmware's port log, when the topology gives one
    wwn_t faa_pwwn = 0;         // the port WWN the fabric assigns it (0: none; storage functions)
    uint32_t faa_source = 3;    // who assigns it: 3 the fabric, 2 a blade system
    uint32_t qos = 0;           // QoS and target rate limiting as its port reports them (storage functions)
    uint32_t ratelimit = 0;
    uint32_t roles = 1;         // its base logical port's roles: 1 initiator, 2 target, 4 IP over FC
    uint32_t lunmask_status = 0; // the LUN masking status its initiator module starts with: 0 disabled, 1 enabled, 255 uninitialised, others unknown
    uint32_t log_level = 3;     // the level its driver's modules read until one is set (3: Warning)
    bool phy = true;            // its port holds a 10G PHY module (converged and Ethernet ports)
    uint32_t phy_status = 0;    // the status the PHY module reports when present: 0 good, 2 bad, others unknown
    uint32_t cee_reason = 0;    // why DCB on its port is not active (0: active); what its peer sends:
    uint32_t cee_pfc_primap = 0x08; // the priorities with flow control
    std::string lldp_chassis_id; // a MAC address, an IPv4 or IPv6 address, or a name
    std::string lldp_port_id;    // a MAC address, an IPv4 address, or an interface name
    uint32_t cee_iscsi_primap = 0; // the priorities it gives iSCSI (0: none)
    uint32_t dcbx_version = 2;  // the DCBX version it runs: 2 DCB, others before it (PreDCB)
    uint32_t fcoe_lls = 2;      // the FCoE logical link status it reports: 0 TLV not sent, 1 down, 2 up
    uint32_t lldp_system_cap = 0x14; // the enabled system capability bits (bridge, router)
    // Its port, system name and description; absent: the emulated switch's.
    std::optional<std::string> lldp_port_desc, lldp_sys_name, lldp_sys_desc;
    bool pcifn_enabled = true;  // the PCI function table it starts with configures it enabled
    uint32_t sriov_vfs = 0;     // SR-IOV capable with this many virtual functions at most (0: not capable)
    uint32_t io_buckets = 14;   // the I/O size buckets its I/O profile reports (storage functions)
    uint32_t io_profile_start = 0; // the firmware's time at the host's start, which a profile's start time counts from
    // The pre-boot configuration's boot LUNs (storage functions, at most 8):
    // BIOS is on in it when there is one.
    std::vector<std::pair<wwn_t, uint16_t>> pbc_luns;
    // The virtual ports the pre-boot configuration creates (bound storage
    // functions, at most 16): port and node WWN.
    std::vector<std::pair<wwn_t, wwn_t>> pbc_vports;
    // Traffic each disk nexus carries, per second of the host's clock
    // (storage functions): I/Os and bytes read.
    uint32_t io_rate = 0;
    uint32_t byte_rate = 0;
    // Bytes each disk of the JBOD behind its port holds (the first FC port
    // of an adapter): past 2 TiB by default, as READ CAPACITY (10) cannot tell.
    uint64_t jbod_disk_bytes = sim_default_jbod_disk_bytes;
    // Where its port is cabled (storage functions): a fabric, loop or
    // point-to-point link of the topology by name, and on a fabric the
    // switch (its domain) and switch port. No fabric: a switch of its own
    // with the built-in remote ports.
    std::string fabric;
    uint8_t switch_domain = 0;
    uint32_t switch_port = 0;

    const char *driver() const;
    bool storage() const { return ioc_type != XEL_IOC_TYPE_LL; }
    uint32_t pci_function() const;
};

struct sim_adapter {
    std::string serial;
    std::string model;
    std::string model_descr;
    uint32_t card_type = 0;
    uint16_t device_id = 0;
    uint16_t ssid = 0;
    uint16_t ssvid = 0;
    std::string chip_rev;
    std::string hw_ver;
    std::string fw_ver;
    std::string optrom_ver;
    std::string driver_ver;
    uint32_t nports = 0;
    uint32_t max_speed = 0;     // Gbit/s: 4, 8, 10 or 16
    bool cna_capable = false;
    bool is_mezz = false;
    bool trunk_capable = false;
    bool trunked = false;       // its FC ports start bundled into a trunk
    uint32_t cap_bm = 0;        // XEL_CAP_* bits
    uint32_t port_mode = 0;     // 1 HBA, 2 CNA, 3 NIC
    uint32_t vpd_vendor = 0;    // 0: no VPD; 1 to 3: an OEM overlay; 8 and up: a PCI VPD block
    std::string vpd_part_number; // the VPD's part number
    std::string vpd_fru;        // the VPD's FRU number; empty: none
    std::vector<std::pair<std::string, std::string>> vpd_keywords; // further VPD-R keywords, in order
    uint32_t fru_size = 0;      // bytes of the FRU VPD area; 0: the adapter has none
    bool prototype = false;     // a prototype card
    bool serial_unprogrammed = false; // the serial number field reads as erased flash (0xff)
    uint32_t pcie_gen = 2;
    uint32_t pcie_lanes = 8;    // lanes now
    uint32_t pcie_lanes_orig = 8; // lanes at power-on
    uint16_t temp_junction = 420; // raw junction sensor reading (10 bits)
    uint16_t temp_board = 9088;   // raw board sensor reading (signed, 1/256 degree)
    std::string temp_sensors = "both"; // the sensors fitted: both, junction, board or none
    std::string name;           // the adapter name the host starts with
    // The flash as its attributes report it (sim_records.cpp): the flash's
    // status, each listed partition's ("type.instance" -> xel_flash_status_t),
    // and how many firmware image partitions it holds.
    uint32_t flash_status = 0;
    std::vector<std::pair<std::string, uint32_t>> flash_part_status;
    uint32_t fw_partitions = 1;
    // The VPD record's version, and a fault in its PCI VPD image:
    // "checksum" (RV does not sum to 0), "no_rv" or "no_v0".
    uint32_t vpd_version = 1;
    std::string vpd_fault;
    std::vector<sim_function> functions;

    // The PCI address that stands for the adapter: its lowest function.
    const std::string &hwpath() const { return functions.front().pci; }
};

// ---- fabrics and the targets cabled into them (sim_topology_fabric.cpp) ----

enum class sim_medium { fabric, loop, p2p };

struct sim_switch {
    uint8_t domain = 1;
    wwn_t wwn = 0;
    std::string name;
    std::string ip;
};

// A fabric of switches, a private loop, or a point-to-point cable. The
// first switch is the principal one: its WWN names the fabric.
struct sim_fabric_shape {
    std::string name;
    sim_medium medium = sim_medium::fabric;
    std::vector<sim_switch> switches;
};

// An answer a target gives instead of the real one: BUSY, or CHECK
// CONDITION with fixed-format sense.
struct sim_scsi_inject {
    enum kind_t : uint8_t { none, busy, check } kind = none;
    uint8_t key = 0, asc = 0, ascq = 0;
};

struct sim_lun_shape {
    uint32_t lun = 0;             // its number, as REPORT LUNS lists it
    uint8_t type = 0;             // peripheral device type (0 disk, 1 tape, 0x0d enclosure, 0x1e well known, 0x1f none)
    uint8_t qualifier = 0;        // peripheral qualifier (0 connected, 1 not connected, 3 no device)
    uint64_t blocks = 0;          // of 512 bytes
    std::string vendor, product, revision, serial;
    uint8_t addressing = 0;       // REPORT LUNS addressing: 0 peripheral, 1 flat
    sim_scsi_inject inject;
};

struct sim_target_shape {
    wwn_t pwwn = 0;
    wwn_t nwwn = 0;
    uint32_t roles = 2;           // 1 initiator, 2 target, 3 both
    uint32_t fc_cos = 8;          // 4 class 2, 8 class 3, 12 both
    uint32_t speed = 0;           // xel_port_speed it runs; 0 not learned
    uint32_t state = 3;           // xel_rport_state; 1 offline (gone from the fabric), 3 online
    std::string symname;
    std::string fabric;
    uint8_t switch_domain = 0;
    uint32_t switch_port = 0;
    sim_scsi_inject report_luns;  // what REPORT LUNS answers instead
    std::vector<sim_lun_shape> luns;
    bool scsi_target() const { return (roles & 2) != 0; }
    // The LUN entries the kernel keeps a device for, in order: worked out
    // once (sim_fabric.cpp), so that a node finds its LUN without a walk
    // through the others.
    mutable std::vector<uint32_t> device_luns;
    mutable bool device_luns_known = false;
};

struct sim_topology {
    bool xel_loaded = true;
    bool kwo_loaded = true;
    bool traffic = false;           // counters move with every statistics read
    uint32_t driver_version = 4134; // answered by the version compare
    uint64_t counter_base = 0;      // added to the port counters traffic moves, as the host starts
    uint32_t flash_latency_ms = 0;  // each 64 KiB a flash write carries takes this long
    std::vector<sim_adapter> adapters;
    std::vector<sim_fabric_shape> fabrics;
    std::vector<sim_target_shape> targets;

    const sim_fabric_shape *find_fabric(const std::string &name) const;
};

// A function with the adapter it belongs to.
struct sim_function_ref {
    size_t adapter_index = 0;
    const sim_adapter *adapter = nullptr;
    const sim_function *function = nullptr;
};
// The functions a driver ("xel" or "kwo") has claimed, in PCI address
// order, which is the order of the driver's instance numbers. A storage
// function not bound to a SCSI host has no instance and is left out.
std::vector<sim_function_ref> sim_driver_functions(const sim_topology &topology, const std::string &driver);

// The names of the built-in topologies, "default" first.
std::vector<std::string> sim_preset_names();
// A built-in topology by name; false when there is none of that name.
bool sim_preset_topology(const std::string &name, sim_topology *topology);

// Reads a topology from JSON text, filling in what it leaves out and
// checking it; false with a message naming the offending place.
bool sim_parse_topology(const std::string &json_text, sim_topology *topology, std::string *error);
bool sim_load_topology_file(const std::string &path, sim_topology *topology, std::string *error);
// The topology as JSON with every field spelled out; parses back to itself.
nlohmann::ordered_json sim_topology_to_json(const sim_topology &topology);
bool sim_topology_from_json(const nlohmann::ordered_json &doc, sim_topology *topology, std::string *error);
// Runs the checks of a topology file on a topology built in code; false
// with the message its file would get.
bool sim_check_topology(const sim_topology &topology, std::string *error);

// Creates (or wipes and recreates) an emulated host under root from a
// preset name or a topology file: the state under <root>/.xelsim and the
// sysfs, debugfs and /dev files the library and the emulated kernel expect.
// A non-empty directory that is not an emulated root is refused, and so is
// a topology that sim_check_topology refuses.
bool sim_create_host(const std::string &root, const std::string &preset_or_json_path, std::string *error);
bool sim_create_host_from(const std::string &root, const sim_topology &topology, std::string *error);
// The MAC address a function has unless its topology gives one.
mac_t sim_default_mac(const sim_function &fn);
// Lays out the files of one function the topology holds, as its driver
// makes them when it finds the function; and removes a network function's
// files once it is gone.
bool sim_build_function_files(const std::string &root, const sim_topology &topology, const std::string &pci,
                              std::string *error);
void sim_remove_network_function_files(const std::string &root, const std::string &pci);

// The state names a target may be put in (xelsim target, "state"), and back.
bool sim_parse_rport_state(const std::string &word, uint32_t *state);
const char *sim_rport_state_word(uint32_t state);

// Identities as text: WWNs "10:00:00:7a:3c:05:00:00", MACs "00:7a:3c:05:00:02",
// PCI addresses "0000:05:00.0".
std::string sim_wwn_text(wwn_t wwn);
bool sim_parse_wwn(const std::string &text, wwn_t *wwn);
std::string sim_mac_text(const mac_t &mac);
bool sim_parse_mac(const std::string &text, mac_t *mac);
bool sim_valid_pci(const std::string &text);
