# Trunk member links the trunk refuses (another group, speed or mode than
# the switch's) and their flow control (VC, QoS VC), and D-port changes
# the switch has not answered yet, from the topology.
$ cat > tr.json
< {"adapters": [
<  {"trunked": true, "functions": [
<    {"pci": "0000:05:00.0", "type": "fc", "port": 0, "trunk_fctl": "vc"},
<    {"pci": "0000:05:00.1", "type": "fc", "port": 1, "trunk_mismatch": "group", "trunk_fctl": "vc_qos"}]},
<  {"trunked": true, "functions": [
<    {"pci": "0000:06:00.0", "type": "fc", "port": 0, "trunk_mismatch": "speed"},
<    {"pci": "0000:06:00.1", "type": "fc", "port": 1, "trunk_mismatch": "mode"}]},
<  {"functions": [
<    {"pci": "0000:07:00.0", "type": "fc", "port": 0, "dport_pending": "enabling"},
<    {"pci": "0000:07:00.1", "type": "fc", "port": 1, "dport_pending": "disabling"}]}]}
$ xelsim create tr.json
| Created the emulated host from file tr.json: 6 PCI functions
$ ixo-sim trunk --query 1
| Trunk state:        Linkup
| Trunk Port id:      1/0
| Trunk Speed:        16G
| Port address:       0a1000
| Port id:            1/0
|     Port state:     Enabled
|     Link state:     Linkup
|     Flow CTL mode:  VC
|     Remote wwn:     20:10:02:00:00:00:00:0a
|     Speed:          16G
|     Deskew value:   0 nsec
| Port id:            1/1
|     Port state:     Enabled
|     Link state:     MisGrp
|     Flow CTL mode:  QoS VC
|     Remote wwn:     20:11:02:00:00:00:00:0a
|     Speed:          ---
|     Deskew value:   --
$ ixo-sim trunk --query 2
| Trunk state:        Linkdown
| Trunk Port id:      2/0
| Trunk Speed:        ---
| Port address:       --
| Port id:            2/0
|     Port state:     Enabled
|     Link state:     MisSpd
|     Flow CTL mode:  Normal
|     Remote wwn:     20:10:02:00:00:00:00:0b
|     Speed:          ---
|     Deskew value:   --
| Port id:            2/1
|     Port state:     Enabled
|     Link state:     MisMode
|     Flow CTL mode:  Normal
|     Remote wwn:     20:11:02:00:00:00:00:0b
|     Speed:          ---
|     Deskew value:   --
# A refused member's link goes down with the port: the reason is the
# link's then.
$ ixo-sim port --disable 1/1 && ixo-sim trunk --query 1 | sed -n '/1\/1/,$p'
| port disabled
| Port id:            1/1
|     Port state:     Disabled
|     Link state:     Linkdown
|     Flow CTL mode:  QoS VC
|     Remote wwn:     20:11:02:00:00:00:00:0a
|     Speed:          ---
|     Deskew value:   --
# D-port enabling shows as D-port in the list, disabling does not yet;
# the next request finishes either.
$ ixo-sim port --list | grep -A1 " 3/"
|  3/0   -   fc    10:00:00:7a:3c:07:00:00  dport     sw     Disabled    ---
|        0   fc    10:00:00:7a:3c:07:00:00  dport     sw     Disabled    ---
|  3/1   -   fc    10:00:00:7a:3c:07:01:01  --        sw     Disabled    ---
|        1   fc    10:00:00:7a:3c:07:01:01  --        sw     Disabled    ---
$ ixo-sim diag --dportenable 3/1
| D-port mode for port 3/1 enabled.
$ ixo-sim diag --dportdisable 3/0
| D-port mode for port 3/0 disabled
$ ixo-sim port --list | grep -A1 " 3/"
|  3/0   -   fc    10:00:00:7a:3c:07:00:00  0c1000    sw     Linkup      16G
|        0   fc    10:00:00:7a:3c:07:00:00  0c1000    sw     Linkup      16G
|  3/1   -   fc    10:00:00:7a:3c:07:01:01  dport     sw     Disabled    ---
|        1   fc    10:00:00:7a:3c:07:01:01  dport     sw     Disabled    ---
$ printf '{"adapters": [{"functions": [{"pci": "0000:06:00.2", "type": "eth", "port": 0, "trunk_fctl": "vc"}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0]: only an FC function's port has D-port and trunk member states
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "trunk_mismatch": "size"}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].trunk_mismatch: "size" is not one of group, speed, mode
[1]
