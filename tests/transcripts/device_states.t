# Temperature sensors that are not fitted, a fabric-assigned port WWN in
# use, PHY modules reporting bad (2) and an unknown status (7), and
# driver log levels outside 1 to 4 (0 and 5), and LUN masking
# uninitialised (255) and in an unknown state (7), from the topology.
$ cat > dev.json
< {"adapters": [
<   {"temp_sensors": "none", "functions": [
<     {"pci": "0000:05:00.0", "type": "fc", "port": 0, "faa_pwwn": "20:01:00:7a:3c:aa:00:01", "lunmask_status": 255},
<     {"pci": "0000:05:00.1", "type": "fc", "port": 1, "faa_pwwn": "20:01:00:7a:3c:aa:00:02", "faa_source": "blade",
<      "lunmask_status": 7}]},
<   {"temp_sensors": "junction", "functions": [{"pci": "0000:06:00.0", "type": "fc", "port": 0, "log_level": 0}]},
<   {"temp_sensors": "board", "functions": [{"pci": "0000:07:00.0", "type": "fc", "port": 0}]},
<   {"functions": [{"pci": "0000:08:00.0", "type": "fcoe", "port": 0, "phy_status": 2},
<                  {"pci": "0000:08:00.1", "type": "eth", "port": 1, "phy_status": 7, "log_level": 5}]}
< ]}
$ xelsim create dev.json
| Created the emulated host from file dev.json: 6 PCI functions
$ ixo-sim diag --tempshow 1
$ ixo-sim diag --tempshow 2
| Junction temperature :	45.102191 C
$ ixo-sim diag --tempshow 3
| Board tempsensor     :	35.500000 C
$ ixo-sim port --faa 1/0 --query
|     FAA state: 		Enabled 
|     PWWN: 		20:01:00:7a:3c:aa:00:01
|     PWWN source: 	Fabric 
$ ixo-sim port --faa 1/1 --query
|     FAA state: 		Enabled 
|     PWWN: 		20:01:00:7a:3c:aa:00:02
|     PWWN source: 	Blade System 
$ ixo-sim port --faa 2/0 --query
|     FAA state: 		Disabled 
|     PWWN: 		10:00:00:7a:3c:06:00:00
|     PWWN source: 	Factory 
$ ixo-sim phy --query 4/0 | head -3
| Phy Module attributes:
| Phy status                       : Bad
| Firmware version                 : 0x103
$ ixo-sim phy --query 4/1 | head -3
| Phy Module attributes:
| Phy status                       : Unknown
| Firmware version                 : 0x103
$ ixo-sim phy --stats 4/0 | grep -i status
| 	phy stats status : 2
$ ixo-sim log --level 2/0
| FW log level is invalid
| HAL log level is invalid
| FCS log level is invalid
| DRV log level is invalid
| AEN log level is invalid
$ ixo-sim log --level 2/0 -m FW
| Log level is invalid
$ ixo-sim log --level 4/1/1
| Log level is unknown
$ ixo-sim fcpim --lunmaskquery 1/0 | head -1
| LUN Mask status is : Uninitialized
$ ixo-sim fcpim --lunmaskquery 1/1 | head -1
| LUN Mask status is : Unknown
$ printf '{"adapters": [{"temp_sensors": "one", "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].temp_sensors: "one" is not both, junction, board or none
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "eth", "port": 0, "faa_pwwn": "20:01:00:7a:3c:aa:00:01"}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0]: only a storage function has a fabric-assigned WWN
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "faa_pwwn": "20:01"}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].faa_pwwn: "20:01" is not a WWN like 20:01:00:7a:3c:05:00:00
[1]
