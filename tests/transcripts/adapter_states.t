# Device states from the topology: PCI functions configured disabled for
# the next start (N*) and SR-IOV capable; a DCB peer before DCB
# (PreDCB) with an iSCSI priority table, FCoE logical links other than
# up, LLDP capability bits, empty texts and a value filling its 128-byte
# field; I/O profiles of fewer buckets started at a given time; network
# boot of a port in mode 1.
$ cat > st.json
< {"adapters": [
<   {"functions": [
<     {"pci": "0000:05:00.0", "type": "fc", "port": 0, "sriov_vfs": 16, "io_buckets": 5, "io_profile_start": 1760000000},
<     {"pci": "0000:05:00.1", "type": "fc", "port": 1, "pcifn_enabled": false}]},
<   {"functions": [
<     {"pci": "0000:06:00.0", "type": "fcoe", "port": 0, "dcbx_version": 1, "cee_iscsi_primap": "0x30", "fcoe_lls": 1,
<      "lldp_system_cap": "0x0fff", "lldp_port_desc": "", "lldp_sys_name": "",
<      "lldp_sys_desc": "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"},
<     {"pci": "0000:06:00.1", "type": "fcoe", "port": 1, "fcoe_lls": 0, "lldp_system_cap": 0},
<     {"pci": "0000:06:00.2", "type": "eth", "port": 0},
<     {"pci": "0000:06:00.3", "type": "eth", "port": 1}]},
<   {"port_mode": 1, "functions": [
<     {"pci": "0000:07:00.0", "type": "fcoe", "port": 0, "fcoe_lls": 7}, {"pci": "0000:07:00.2", "type": "eth", "port": 0}]}]}
$ xelsim create st.json
| Created the emulated host from file st.json: 8 PCI functions
$ ixo-sim pcifn --list 1
| ---------------------------------------------------------------------------
| Fn    Port  Type  QPairs    MSI-X     Option    SR-IOV  Max     Active  
|                             Resources Rom       capable VFs     VFs     
| ---------------------------------------------------------------------------
| Active:
| 0     0     FC    1         2         Enabled   Y       16      -       
| 1     1     FC    1         2         Enabled   N       0       -       
| Configured:
| 0     0     FC    1         2         Enabled   Y       16      -       
| 1*    1     FC    1         2         Enabled   N       0       -       
| ---------------------------------------------------------------------------
$ ixo-sim dcb --query 2/0 | sed -n '/Time to Live/,/System Cap/p;/iSCSI/,+1p;/Logical Link/p;/DCBCXP/p'
| Time to Live          120
| Chassis ID            02:00:00:00:00:0b
| Port ID               te0/1
| Port Desc             --
| System Name           --
| System Desc           DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD
| System Cap            OTHER, REPEATER, BRIDGE, WAP, ROUTER, PHONE, DOCSIS, END STATION, C-VLAN, S-VLAN, TPMR, UNKNOWN
|   iSCSI Priority Table
| 	4    5    
| FCoE Logical Link Status: Down
| DCBCXP version: PreDCB
$ ixo-sim dcb --query 2/1 | sed -n '/Chassis/,/System Cap/p;/Logical Link/p;/DCBCXP/p'
| Chassis ID            02:00:00:00:00:0b
| Port ID               te0/2
| Port Desc             10GbE DCB port
| System Name           dcb-switch-1
| System Desc           Emulated DCB switch
| System Cap            --
| FCoE Logical Link Status: Down(TLV not sent by the peer)
| DCBCXP version: DCB
$ ixo-sim dcb --query 3/0 | grep "Logical Link"
| FCoE Logical Link Status: Unknown!
$ ixo-sim fcpim --profile_on 1/0
| fcpim profile is ON
| Warning: fcpim profile ON will affect IO Performance
$ ixo-sim rport --list 1/0 | grep -m1 online
| 0a2000   50:00:7a:3c:a0:05:00:00     H/1     16G     online     T  2048
$ ixo-sim fcpim --query 1/0 50:00:7a:3c:a0:05:00:00 | sed -n '6,12p'
| IO profile start time             : 1760000000
| IO completions:
|       < 512B                      : 0
|       512B to < 1K                : 0
|       1K   to < 2K                : 0
|       2K   to < 4K                : 600
|       4K   to < 8K                : 600
$ ixo-sim fcpim --query 1/0 50:00:7a:3c:a0:05:00:00 | grep -c average
| 5
# A port in mode 1 has no network boot: refused before any request.
$ xelsim log --clear
$ ixo-sim ethboot --query 3/0
! ERROR: Command/API not supported 
[26]
$ xelsim log | grep -c 0xC010444D
| 0
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "fcoe_lls": 1}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].fcoe_lls: only a converged or Ethernet function's port has DCB
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:06:00.2", "type": "eth", "port": 0, "io_buckets": 3}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0]: only a storage function profiles its I/O
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "io_buckets": 15}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].io_buckets: out of range (at most 14)
[1]
