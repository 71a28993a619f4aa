# SFP modules shaped by the topology: the media gives the module (long
# wave on single-mode fibre, a passive copper cable without diagnostics),
# and the "sfp" key sets single bytes: identifier, connector, transceiver
# codes, encoding, wavelength, the kind of diagnostics and the alarm and
# warning flags. Each EEPROM is checked against SFF-8472 by sfp_check.py.
$ cat > sfp.json
< {"adapters": [
<   {"functions": [
<     {"pci": "0000:05:00.0", "type": "fc", "port": 0, "sfp_media": 2},
<     {"pci": "0000:05:00.1", "type": "fc", "port": 1, "sfp_media": 1}]},
<   {"functions": [
<     {"pci": "0000:06:00.0", "type": "fcoe", "port": 0, "sfp_media": 2},
<     {"pci": "0000:06:00.1", "type": "fcoe", "port": 1,
<      "sfp": {"identifier": 1, "connector": 34, "encoding": 9, "wavelength": 1550,
<              "diagnostics": "external", "alarm_flags": "0x8040", "warning_flags": "0x2010"}}]},
<   {"functions": [
<     {"pci": "0000:07:00.0", "type": "fc", "port": 0,
<      "sfp": {"identifier": 0, "transceiver": "0xff0c404000000000", "diagnostics": "none"}},
<     {"pci": "0000:07:00.1", "type": "fc", "port": 1, "sfp": {"diagnostics": "external"}}]}
< ]}
$ xelsim create sfp.json
| Created the emulated host from file sfp.json: 6 PCI functions
$ ixo-sim diag --sfpshow 1/0
| Identifier:     3 	SFP
| Connector:      7 	LC 
| Transceiver:    7001101200000000	400,800,1600_MB/s SM,LL,LC,L,
| Encoding:       6 	64B66B 
| Baud Rate:      140 (units 100 megabaud)
| Length 9u:      10 (units km)
| Length 9u:      100 (units 100 meters)
| Length 50u:     0 (units 10 meters)
| Length 62.5u:   0 (units 10 meters)
| Length Cu:      0 (units 1 meter)
| Vendor Name:    TESSARY         
| Vendor OUI:     00:7a:3c 
| Vendor PN:      XS-16LW-01      
| Vendor Rev:     A   
| Wavelength:     1310 (units nm)
| Options:        001a 	Rx_LOS TX_FAULT TX_DISABLE 
| BR Max:         0 
| BR Min:         0 
| Serial No:      XSN000100       
| Date Code:      260115  
| Status/Ctrl:    00
| Temperature:	36.500000 Centigrade
| Current:	6.500000 mAmps
| Voltage:	3.300000 V
| RX Power:	0.487000 mW
| Tx Power:	0.551000 mW
| Alarm/Warning:  00000000
| Power On Hours: 8760 hours
| O-Wrap Control: 0 
$ xelsim sfp 0000:05:00.0 > a.hex && ixo-sim diag --sfpshow 1/0 > a.txt && python3 $TESTDIR/../tools/sfp_check.py a.hex a.txt
| checksums: CC_BASE ok, CC_EXT ok, CC_DMI ok
| identifier 3, connector 7, encoding 6, 14000 MBd, 1310 nm
| vendor 'TESSARY' OUI 00:7a:3c PN 'XS-16LW-01' rev 'A' SN 'XSN000100' date '260115'
| internally calibrated: 36.500 C, 3.3000 V, 6.500 mA, Tx 0.5512 mW, Rx 0.4876 mW
| the display agrees
$ ixo-sim diag --sfpshow 1/1
| Identifier:     3 	SFP
| Connector:      33 	Cu pigtail 
| Transceiver:    7080040000000000	400,800,1600_MB/s TW,Cu_P,
| Encoding:       6 	64B66B 
| Baud Rate:      140 (units 100 megabaud)
| Length 9u:      0 (units km)
| Length 9u:      0 (units 100 meters)
| Length 50u:     0 (units 10 meters)
| Length 62.5u:   0 (units 10 meters)
| Length Cu:      3 (units 1 meter)
| Vendor Name:    TESSARY         
| Vendor OUI:     00:7a:3c 
| Vendor PN:      XS-16CU-01      
| Vendor Rev:     A   
| Wavelength:     256 (units nm)
| Options:        001a 	Rx_LOS TX_FAULT TX_DISABLE 
| BR Max:         0 
| BR Min:         0 
| Serial No:      XSN000101       
| Date Code:      260115  
| Power On Hours: 0 hours
| O-Wrap Control: 0 
$ xelsim sfp 0000:05:00.1 > a.hex && ixo-sim diag --sfpshow 1/1 > a.txt && python3 $TESTDIR/../tools/sfp_check.py a.hex a.txt
| checksums: CC_BASE ok, CC_EXT ok, CC_DMI ok
| identifier 3, connector 33, encoding 6, 14000 MBd, 256 nm
| vendor 'TESSARY' OUI 00:7a:3c PN 'XS-16CU-01' rev 'A' SN 'XSN000101' date '260115'
| the display agrees
$ ixo-sim port --list | grep '^[ ]*1/'
|  1/0   -   fc    10:00:00:7a:3c:05:00:00  0a1000    lw     Linkup      16G
|  1/1   -   fc    10:00:00:7a:3c:05:01:01  0a1100    cu     Linkup      16G
$ ixo-sim diag --sfpshow 2/0 | head -16
| Identifier:     3 	SFP
| Connector:      7 	LC 
| Transceiver:    0000000000000020	10G_BASE-LR,
| Encoding:       6 	64B66B 
| Baud Rate:      103 (units 100 megabaud)
| Length 9u:      10 (units km)
| Length 9u:      100 (units 100 meters)
| Length 50u:     0 (units 10 meters)
| Length 62.5u:   0 (units 10 meters)
| Length Cu:      0 (units 1 meter)
| Vendor Name:    TESSARY         
| Vendor OUI:     00:7a:3c 
| Vendor PN:      XS-10LR-01      
| Vendor Rev:     A   
| Wavelength:     1310 (units nm)
| Options:        001a 	Rx_LOS TX_FAULT TX_DISABLE 
$ ixo-sim diag --sfpshow 2/1
| Identifier:     1 	GBIC
| Connector:      34 	RJ45 
| Transceiver:    0000000000000010	10G_BASE-SR,
| Encoding:       9 	Unallocated
| Baud Rate:      103 (units 100 megabaud)
| Length 9u:      0 (units km)
| Length 9u:      0 (units 100 meters)
| Length 50u:     10 (units 10 meters)
| Length 62.5u:   3 (units 10 meters)
| Length Cu:      0 (units 1 meter)
| Vendor Name:    TESSARY         
| Vendor OUI:     00:7a:3c 
| Vendor PN:      XS-10SR-01      
| Vendor Rev:     A   
| Wavelength:     1550 (units nm)
| Options:        001a 	Rx_LOS TX_FAULT TX_DISABLE 
| BR Max:         0 
| BR Min:         0 
| Serial No:      XSN000201       
| Date Code:      260115  
| Status/Ctrl:    00
| temperature:    40.000000
| voltage:        3.300000
| curr:           6.400000
| tx_power:       0.510000
| rx_power:       0.401000
| Alarm/Warning:  80402010
$ xelsim sfp 0000:06:00.1 > a.hex && ixo-sim diag --sfpshow 2/1 > a.txt && python3 $TESTDIR/../tools/sfp_check.py a.hex a.txt
| checksums: CC_BASE ok, CC_EXT ok, CC_DMI ok
| identifier 1, connector 34, encoding 9, 10300 MBd, 1550 nm
| vendor 'TESSARY' OUI 00:7a:3c PN 'XS-10SR-01' rev 'A' SN 'XSN000201' date '260115'
| externally calibrated: 40.000 C, 3.3000 V, 6.400 mA, Tx 0.5100 mW, Rx 0.4010 mW
| the display agrees
$ ixo-sim diag --sfpshow 3/0
| Identifier:     0 	Unknown
| Connector:      7 	LC 
| Transceiver:    ff0c404000000000	100,200,400,800,1200,1600_MB/s M5,M6,SN,S,
| Encoding:       6 	64B66B 
| Baud Rate:      140 (units 100 megabaud)
| Length 9u:      0 (units km)
| Length 9u:      0 (units 100 meters)
| Length 50u:     10 (units 10 meters)
| Length 62.5u:   3 (units 10 meters)
| Length Cu:      0 (units 1 meter)
| Vendor Name:    TESSARY         
| Vendor OUI:     00:7a:3c 
| Vendor PN:      XS-16SW-01      
| Vendor Rev:     A   
| Wavelength:     850 (units nm)
| Options:        001a 	Rx_LOS TX_FAULT TX_DISABLE 
| BR Max:         0 
| BR Min:         0 
| Serial No:      XSN000300       
| Date Code:      260115  
| Power On Hours: 0 hours
| O-Wrap Control: 0 
$ xelsim sfp 0000:07:00.0 > a.hex && ixo-sim diag --sfpshow 3/0 > a.txt && python3 $TESTDIR/../tools/sfp_check.py a.hex a.txt
| checksums: CC_BASE ok, CC_EXT ok, CC_DMI ok
| identifier 0, connector 7, encoding 6, 14000 MBd, 850 nm
| vendor 'TESSARY' OUI 00:7a:3c PN 'XS-16SW-01' rev 'A' SN 'XSN000300' date '260115'
| the display agrees
$ ixo-sim diag --sfpshow 3/1 | tail -8
| temperature:    40.000000
| voltage:        3.300000
| curr:           6.400000
| tx_power:       0.510000
| rx_power:       0.401000
| Alarm/Warning:  00000000
| Power On Hours: 8760 hours
| O-Wrap Control: 0 
$ xelsim sfp 0000:07:00.1 > a.hex && ixo-sim diag --sfpshow 3/1 > a.txt && python3 $TESTDIR/../tools/sfp_check.py a.hex a.txt
| checksums: CC_BASE ok, CC_EXT ok, CC_DMI ok
| identifier 3, connector 7, encoding 6, 14000 MBd, 850 nm
| vendor 'TESSARY' OUI 00:7a:3c PN 'XS-16SW-01' rev 'A' SN 'XSN000301' date '260115'
| externally calibrated: 40.000 C, 3.3000 V, 6.400 mA, Tx 0.5100 mW, Rx 0.4010 mW
| the display agrees

# A module pulled out of a running port: the link goes down, the media
# and the EEPROM read answer 89, until it is put back. The driver queues
# the module's removal and the link's loss (a disconnect); putting it back
# its insertion and the port online. Pulling an empty port queues nothing.
$ xelsim sfp 0000:05:00.0 --remove
| SFP module pulled out of the port of 0000:05:00.0
$ ixo-sim port --events 1 | grep Port
| Port			 2
$ xelsim sfp 0000:05:00.0 --remove >/dev/null && ixo-sim port --events 1 | grep Port
| Port			 0
$ ixo-sim port --list | grep '^[ ]*1/0'
|  1/0   -   fc    10:00:00:7a:3c:05:00:00  --        --     Linkdown    ---
$ ixo-sim diag --sfpshow 1/0
! ERROR: No SFP device check or replace SFP 
[89]
$ xelsim sfp 0000:05:00.0 --insert
| SFP module inserted into the port of 0000:05:00.0
$ ixo-sim port --events 1 | grep Port
| Port			 2
$ ixo-sim port --list | grep '^[ ]*1/0'
|  1/0   -   fc    10:00:00:7a:3c:05:00:00  0a1000    lw     Linkup      16G

# The cable pulled out instead: the module stays, no light comes in (Rx
# power 0, Rx LOS, the Rx power low alarm and warning), the link goes down.
# The driver queues the link's loss alone (a disconnect), and the port
# online when it is plugged back; pulling it out twice queues nothing more.
$ xelsim sfp 0000:05:00.0 --unplug
| Cable pulled out of the port of 0000:05:00.0
$ ixo-sim port --events 1 | grep Port
| Port			 1
$ xelsim sfp 0000:05:00.0 --unplug >/dev/null && ixo-sim port --events 1 | grep Port
| Port			 0
$ ixo-sim port --list | grep '^[ ]*1/0'
|  1/0   -   fc    10:00:00:7a:3c:05:00:00  --        lw     Linkdown    ---
$ ixo-sim diag --sfpshow 1/0 | grep -E 'Status|rx_power|RX Power|Alarm'
| Status/Ctrl:    02
| RX Power:	0.000000 mW
| Alarm/Warning:  00400040
$ xelsim sfp 0000:05:00.0 --plug
| Cable plugged into the port of 0000:05:00.0
$ ixo-sim port --events 1 | grep Port
| Port			 1
$ ixo-sim port --list | grep '^[ ]*1/0'
|  1/0   -   fc    10:00:00:7a:3c:05:00:00  0a1000    lw     Linkup      16G

# An overheating module reads 72 degrees with the temperature high
# warning, short of the alarm, until it cools.
$ xelsim sfp 0000:05:00.0 --overheat
| SFP module overheating in the port of 0000:05:00.0
$ ixo-sim diag --sfpshow 1/0 | grep -E 'emperature|Alarm'
| Temperature:	72.000000 Centigrade
| Alarm/Warning:  00008000
$ xelsim sfp 0000:05:00.0 --cool
| SFP module back to its temperature in the port of 0000:05:00.0
$ ixo-sim diag --sfpshow 1/0 | grep -E 'emperature|Alarm'
| Temperature:	36.500000 Centigrade
| Alarm/Warning:  00000000
$ xelsim sfp 0000:05:00.0 --hot
! xelsim: sfp takes a PCI function, then --remove, --insert, --unplug, --plug, --overheat or --cool if any
! (see 'xelsim help')
[2]

# Keys the module does not have, and values it cannot hold, are refused.
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "sfp": {"vendor": "x"}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].sfp: unknown key "vendor"
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "sfp": {"diagnostics": "inside"}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].sfp.diagnostics: "inside" is not internal, external or none
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "sfp": {"connector": 256}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].sfp.connector: out of range (at most 255)
[1]
