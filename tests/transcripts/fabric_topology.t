# Fabrics, switches and targets from topology files (tests/topologies/).

# Multipath: two ports of one adapter cabled into fabric SAN-A, on its two
# switches, see the same targets at the addresses of their switch ports.
$ xelsim create $TESTDIR/../topologies/multipath.json
| Created the emulated host from file multipath.json: 2 PCI functions
$ ixo-sim rport --list 1/0
| Num RPORTs = 4
|
| ---------------------------------------------------------------------------
| FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz
| ---------------------------------------------------------------------------
| 010a00   50:00:7a:3c:10:00:00:01     U/0     16G     online     T  2048
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      online     T  2048
| 020c00   50:00:7a:3c:10:00:00:03     U/0     ---     plogi      T  2048
| 010d00   50:00:7a:3c:10:00:00:04     U/0     ---     online     I  2048
| ---------------------------------------------------------------------------
$ ixo-sim rport --list 1/1
| Num RPORTs = 4
|
| ---------------------------------------------------------------------------
| FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz
| ---------------------------------------------------------------------------
| 010a00   50:00:7a:3c:10:00:00:01     U/0     16G     online     T  2048
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      online     T  2048
| 020c00   50:00:7a:3c:10:00:00:03     U/0     ---     plogi      T  2048
| 010d00   50:00:7a:3c:10:00:00:04     U/0     ---     online     I  2048
| ---------------------------------------------------------------------------
$ ixo-sim lport --query 1/0
| Port FC Addr:	010400
| Port Type:	Base Port (State: Linkup)
| Port PWWN:	10:00:00:7a:3c:05:00:00
| Port NWWN:	20:00:00:7a:3c:05:00:00
| Symbolic name:	XF1602 | 4.2.0.7 | Linux | host2
| Role:		IM
| Fabric Name:	10:00:00:05:33:00:00:01
| Switch IP Addr:	192.0.2.21	
$ ixo-sim lport --query 1/1
| Port FC Addr:	020400
| Port Type:	Base Port (State: Linkup)
| Port PWWN:	10:00:00:7a:3c:05:01:01
| Port NWWN:	20:00:00:7a:3c:05:01:01
| Symbolic name:	XF1602 | 4.2.0.7 | Linux | host3
| Role:		IM
| Fabric Name:	10:00:00:05:33:00:00:01
| Switch IP Addr:	192.0.2.22	
$ ixo-sim rport --query 1/0 50:00:7a:3c:10:00:00:01
| RPORT FC Address:		010a00
| RPORT port wwn:			50:00:7a:3c:10:00:00:01
| RPORT node wwn:			58:00:7a:3c:10:00:00:01
| Status:				online
| Class of Service:		Class-2, Class-3
| Function:			Target
| Data Field size:		2048
| Cont.Incr.seq_cnt(CISC):	Supported
| Current Speed:			16G
| symbolic name:			XSTOR ARRAY port 1
| Vendor:				XSTOR   
| Product ID:			VDISK           
| Product Rev:			0410
| QOS priority:			Unknown
| QOS flow id:			0
| TRL enforced:			No
$ ixo-sim rport --query 1/1 50:00:7a:3c:10:00:00:04
| RPORT FC Address:		010d00
| RPORT port wwn:			50:00:7a:3c:10:00:00:04
| RPORT node wwn:			58:00:7a:3c:10:00:00:04
| Status:				online
| Class of Service:		Class-3
| Function:			Initiator
| Data Field size:		2048
| Cont.Incr.seq_cnt(CISC):	Supported
| Current Speed:			---
| symbolic name:			
| QOS priority:			Unknown
| QOS flow id:			0
| TRL enforced:			No
! ERROR: No FCP Nexus exists with the rport 
[52]
$ cat $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-3:0-1/port_id
| 0x020b00

# Each LUN as its entry shapes it: a disk past 2 TiB, an enclosure, a LUN
# not connected, a failing and a busy one, flat addressing, and a target
# whose REPORT LUNS fails.
$ ixo-sim fcpim --lunlist 1/0 -v
| ---------------------------------------------------------------------------------------------------
|  H:B:T:L                    Remote Port PWWN        Vendor   Product   Rev    Size   Dev Name
| ---------------------------------------------------------------------------------------------------
|  2:0:0:0000-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    VDISK  0410  1.00GB /dev/sda 
|  2:0:0:0001-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    BIGDISK  0410  4.00TB /dev/sdb 
|  2:0:0:0002-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    ENCLOSURE  0410  ------ /dev/sdc 
|  2:0:0:0003-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    VDISK  0410  ------ /dev/sdd 
|  2:0:0:0004-0000-0000-0000  50:00:7a:3c:10:00:00:01         -----  ------ /dev/sde 
|  2:0:0:0005-0000-0000-0000  50:00:7a:3c:10:00:00:01         -----  ------ /dev/sdf 
|  2:0:1:4000-0000-0000-0000  50:00:7a:3c:10:00:00:02 XSTOR    FLATDISK  0410  10.00GB /dev/sdg 
|  2:0:1:4001-0000-0000-0000  50:00:7a:3c:10:00:00:02 XSTOR    FLATDISK  0410  10.00GB /dev/sdh 
|  2:0:1:4002-0000-0000-0000  50:00:7a:3c:10:00:00:02 XSTOR    FLATDISK  0410  10.00GB /dev/sdi 
|  2:0:1:4003-0000-0000-0000  50:00:7a:3c:10:00:00:02 XSTOR    FLATDISK  0410  10.00GB /dev/sdj 
| Report Luns failed
| ---------------------------------------------------------------------------------------------------
$ ixo-sim fcpim --lunlist 1/1
| -------------------------------------------------------------------------------
|  T:L                    Remote Port PWWN        Dev Name
| -------------------------------------------------------------------------------
|  0:0000-0000-0000-0000  50:00:7a:3c:10:00:00:01 /dev/sdl 
|  0:0001-0000-0000-0000  50:00:7a:3c:10:00:00:01 /dev/sdm 
|  0:0002-0000-0000-0000  50:00:7a:3c:10:00:00:01 /dev/sdn 
|  0:0003-0000-0000-0000  50:00:7a:3c:10:00:00:01 /dev/sdo 
|  0:0004-0000-0000-0000  50:00:7a:3c:10:00:00:01 /dev/sdp 
|  0:0005-0000-0000-0000  50:00:7a:3c:10:00:00:01 /dev/sdq 
|  1:4000-0000-0000-0000  50:00:7a:3c:10:00:00:02 /dev/sdr 
|  1:4001-0000-0000-0000  50:00:7a:3c:10:00:00:02 /dev/sds 
|  1:4002-0000-0000-0000  50:00:7a:3c:10:00:00:02 /dev/sdt 
|  1:4003-0000-0000-0000  50:00:7a:3c:10:00:00:02 /dev/sdu 
| Report Luns failed
| -------------------------------------------------------------------------------

# Trace route: one hop to a target on the port's own switch, two through
# the inter-switch link to one on the other; the addresses agree.
$ xelsim frames --clear
$ ixo-sim fcdiag --fctraceroute 1/0 50:00:7a:3c:10:00:00:01
| FC Traceroute completed successfully. Path Info:
| ----------------------------------------------------------------------------
|   Switch WWN                   Switch DomainId  Ingress Port#  Egress Port# 
| ----------------------------------------------------------------------------
| 10:00:00:05:33:00:00:01              1              4               10  
| ----------------------------------------------------------------------------
|
$ ixo-sim fcdiag --fctraceroute 1/0 50:00:7a:3c:10:00:00:02
| FC Traceroute completed successfully. Path Info:
| ----------------------------------------------------------------------------
|   Switch WWN                   Switch DomainId  Ingress Port#  Egress Port# 
| ----------------------------------------------------------------------------
| 10:00:00:05:33:00:00:01              1              4               47  
| 10:00:00:05:33:00:00:02              2              47              11  
| ----------------------------------------------------------------------------
|
$ ixo-sim fcdiag --fcping 1/1 50:00:7a:3c:10:00:00:02
| FC Ping completed successfully
$ xelsim frames | python3 $TESTDIR/../tools/fc_frames_check.py
| req d_id=ff.ff.fa r_ctl=0x02 type=0x20 ct=0x0400 "0x400"
| rsp ct=0x8002 "MSG_ACC (0x400)"
| req d_id=ff.ff.fa r_ctl=0x02 type=0x20 ct=0x0400 "0x400"
| rsp ct=0x8002 "MSG_ACC (0x400)"
| req d_id=ff.ff.fa r_ctl=0x02 type=0x20 ct=0x0401 "0x401"
| rsp ct=0x8002 "MSG_ACC (0x401)"

# sg3-utils decodes what the shaped LUNs answer.
$ xelsim frames --clear
$ ixo-sim fcdiag --scsitest 1/0 50:00:7a:3c:10:00:00:01 > /dev/null
$ xelsim frames | python3 $TESTDIR/../tools/scsi_decode_check.py
| 2:0:0:0 linux lun 0: 00 00 00 00 00 00 00 00
| 2:0:0:0 inquiry: PQual=0  PDT=0  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:0 inquiry: length=96 (0x60)   Peripheral device type: disk
| 2:0:0:0 inquiry: Vendor identification: XSTOR
| 2:0:0:0 inquiry: Product identification: VDISK
| 2:0:0:0 inquiry: Product revision level: 0410
| 2:0:0:1 linux lun 1: 00 01 00 00 00 00 00 00
| 2:0:0:1 inquiry: PQual=0  PDT=0  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:1 inquiry: length=96 (0x60)   Peripheral device type: disk
| 2:0:0:1 inquiry: Vendor identification: XSTOR
| 2:0:0:1 inquiry: Product identification: BIGDISK
| 2:0:0:1 inquiry: Product revision level: 0410
| 2:0:0:2 linux lun 2: 00 02 00 00 00 00 00 00
| 2:0:0:2 inquiry: PQual=0  PDT=13  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:2 inquiry: length=96 (0x60)   Peripheral device type: enclosure services device
| 2:0:0:2 inquiry: Vendor identification: XSTOR
| 2:0:0:2 inquiry: Product identification: ENCLOSURE
| 2:0:0:2 inquiry: Product revision level: 0410
| 2:0:0:3 linux lun 3: 00 03 00 00 00 00 00 00
| 2:0:0:3 inquiry: PQual=1  PDT=0  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:3 inquiry: length=96 (0x60)   Peripheral device type: disk
| 2:0:0:3 inquiry: Vendor identification: XSTOR
| 2:0:0:3 inquiry: Product identification: VDISK
| 2:0:0:3 inquiry: Product revision level: 0410
| 2:0:0:3 sense: Fixed format, current; Sense key: Illegal Request
| 2:0:0:3 sense: Additional sense: Logical unit not supported
| 2:0:0:4 linux lun 4: 00 04 00 00 00 00 00 00
| 2:0:0:4 sense: Fixed format, current; Sense key: Hardware Error
| 2:0:0:4 sense: Additional sense: Internal target failure
| 2:0:0:5 linux lun 5: 00 05 00 00 00 00 00 00
| 2:0:0:0 lun 0000000000000000: Peripheral device addressing: lun=0
| 2:0:0:0 lun 0001000000000000: Peripheral device addressing: lun=1
| 2:0:0:0 lun 0005000000000000: Peripheral device addressing: lun=5

# A target taken offline leaves every port that saw it; each counts the
# RSCN and the logout, and counts its coming back.
$ xelsim target 50:00:7a:3c:10:00:00:01 offline
| Target 50:00:7a:3c:10:00:00:01: offline
$ ixo-sim rport --list 1/0
| Num RPORTs = 3
|
| ---------------------------------------------------------------------------
| FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz
| ---------------------------------------------------------------------------
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      online     T  2048
| 020c00   50:00:7a:3c:10:00:00:03     U/0     ---     plogi      T  2048
| 010d00   50:00:7a:3c:10:00:00:04     U/0     ---     online     I  2048
| ---------------------------------------------------------------------------
$ ixo-sim rport --list 1/1 | grep -c 50:00:7a:3c:10:00:00:01
| 0
[1]
$ cat $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-0/port_state
| Not Present
$ ixo-sim rport --query 1/0 50:00:7a:3c:10:00:00:01
! ERROR: RPORT PWWN not found 
[19]
$ ixo-sim fcpim --lunlist 1/1 | grep -c 10:00:00:01
| 0
[1]
$ xelsim target 50:00:7a:3c:10:00:00:01 online
| Target 50:00:7a:3c:10:00:00:01: online
$ ixo-sim lport --stats 1/1 | grep -i -e rscn -e "logo"
| 	Num of RSCN received : 4
| 	Num portid format RSCN rcvd : 4
| 	Received logo : 1
$ ixo-sim rport --stats 1/1 50:00:7a:3c:10:00:00:01 | head -8
|
| Remote port statistics 
| 	remote port offline count : 1
| 	remote port online count : 2
| 	RSCN affecting rport : 2
| 	plogis sent : 2
| 	plogi accepts : 2
| 	plogi timeouts : 0
$ ixo-sim lport --statsclr 1/1
| Successfully reset the lport level stats
$ xelsim target 50:00:7a:3c:10:00:00:02 plogi
| Target 50:00:7a:3c:10:00:00:02: plogi
$ ixo-sim lport --stats 1/1 | grep -i -e rscn -e "logo"
| 	Num of RSCN received : 1
| 	Num portid format RSCN rcvd : 1
| 	Received logo : 0

# Every remote port state the driver reports, in the list and in the FC
# transport's port state (blocked while the login is not done).
$ for s in uninit plogi_retry nsquery adisc logo logo_rcvd nsdisc delete_pending; do xelsim target 50:00:7a:3c:10:00:00:02 $s > /dev/null; echo "$(ixo-sim rport --list 1/0 | grep 10:00:00:02) $(cat $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-1/port_state)"; done; xelsim target 50:00:7a:3c:10:00:00:02 online > /dev/null
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      uninit     T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      retry      T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      nsquery    T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      adisc      T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      logo       T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      logorecv   T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      nsdisc     T  2048 Blocked
| 020b00   50:00:7a:3c:10:00:00:02     U/0     8G      unknown    T  2048 Blocked
$ xelsim target 50:00:7a:3c:10:00:00:09 offline
! xelsim: no target 50:00:7a:3c:10:00:00:09 in the topology
[1]
$ xelsim target 50:00:7a:3c:10:00:00:01 gone
! xelsim: target wants a target's port WWN and a remote port state (offline, online, ...)
! (see 'xelsim help')
[2]

# The port's own fabric logins and logouts.
$ ixo-sim port --disable 1/0 > /dev/null
$ ixo-sim port --enable 1/0 > /dev/null
$ ixo-sim fabric --stats 1/0
|
| Fabric Stats:
| 	Num FLOGIs sent : 2
| 	FLOGI response errors : 0
| 	FLOGI accept errors : 0
| 	FLOGI accepts received : 2
| 	FLOGI rejects received : 0
| 	Unknown responses for FLOGI : 0
| 	Alloc waits before FLOGI sent : 0
| 	FLOGIs received : 0
| 	Incoming FLOGIs rejected : 0
| 	Fabric online notifications : 2
| 	Fabric offline notifications : 1

# A virtual port logs into the fabric beside its base port: trace route
# and ping go from it, and with the base port down it shows as a virtual
# port that is offline.
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:77
| Vport addition successful
$ ixo-sim lport --list 1/0 | grep VP
| VP  010401   21:00:00:7a:3c:05:10:77  20:00:00:7a:3c:05:00:00  IM
$ ixo-sim fcdiag --fctraceroute 1/0 50:00:7a:3c:10:00:00:02 -l 21:00:00:7a:3c:05:10:77 | head -1
| FC Traceroute completed successfully. Path Info:
$ ixo-sim fcdiag --fcping 1/0 50:00:7a:3c:10:00:00:01 -l 21:00:00:7a:3c:05:10:77
| FC Ping completed successfully
$ ixo-sim port --disable 1/0 > /dev/null
$ ixo-sim lport --query 1/0 -l 21:00:00:7a:3c:05:10:77 | head -2
| Port FC Addr:	--
| Port Type:	Virtual Port (State: offline)

# A private loop: AL_PA addresses (the targets from 0x01 up, the host ports
# from 0xef down), no fabric name, no name server, no switch to ping
# through or beacon with, no NPIV.
$ xelsim create $TESTDIR/../topologies/loop.json
| Created the emulated host from file loop.json: 2 PCI functions
$ ixo-sim lport --query 1/0
| Port FC Addr:	0000ef
| Port Type:	Base Port (State: Linkup)
| Port PWWN:	10:00:00:7a:3c:05:00:00
| Port NWWN:	20:00:00:7a:3c:05:00:00
| Symbolic name:	XF1602 | 4.2.0.7 | Linux | host2
| Role:		IM
| Fabric Name:	--
| Switch IP Addr:	--
$ ixo-sim lport --query 1/1 | head -1
| Port FC Addr:	0000e8
$ ixo-sim rport --list 1/0
| Num RPORTs = 2
|
| ---------------------------------------------------------------------------
| FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz
| ---------------------------------------------------------------------------
| 000001   50:00:7a:3c:20:00:00:01     U/0     4G      online     T  2048
| 000002   50:00:7a:3c:20:00:00:02     U/0     4G      online     T  2048
| ---------------------------------------------------------------------------
$ ixo-sim port --query 1/0 | grep -A2 Topology
| Topology:                   
|         current:            Loop
|         configured:         P2P
$ ixo-sim fcdiag --fcping 1/0 50:00:7a:3c:20:00:00:01
! ERROR: No switched fabric present 
[39]
$ ixo-sim port --query 1/0 | grep "SNIA port type"
| SNIA port type:             NL
$ ixo-sim fcdiag --fctraceroute 1/0 50:00:7a:3c:20:00:00:02
! ERROR: No switched fabric present 
[39]
$ ixo-sim fcdiag --fcecho 1/0 50:00:7a:3c:20:00:00:01
| FC ECHO completed successfully
$ ixo-sim fcdiag --linkbeacon 1/0 on
! ERROR: No switched fabric present 
[39]
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:77
! ERROR: Operation failed 
[1]

# Point to point: no fabric (no ping, trace route, link beacon or NPIV), and
# no name server to ask a symbolic name of.
$ xelsim create $TESTDIR/../topologies/p2p.json
| Created the emulated host from file p2p.json: 1 PCI functions
$ ixo-sim lport --query 1/0
| Port FC Addr:	000001
| Port Type:	Base Port (State: Linkup)
| Port PWWN:	10:00:00:7a:3c:05:00:00
| Port NWWN:	20:00:00:7a:3c:05:00:00
| Symbolic name:	XF1602 | 4.2.0.7 | Linux | host2
| Role:		IM
| Fabric Name:	--
| Switch IP Addr:	--
$ ixo-sim rport --list 1/0
| Num RPORTs = 1
|
| ---------------------------------------------------------------------------
| FC Addr  Remote Port PWWN          QOS-P/F   SPD     State     F  df_sz
| ---------------------------------------------------------------------------
| 000002   50:00:7a:3c:30:00:00:01     U/0     16G     online     T  2048
| ---------------------------------------------------------------------------
$ ixo-sim port --query 1/0 | grep -A3 Topology
| Topology:                   
|         current:            P2P
|         configured:         P2P
| SNIA port type:             P2P
$ ixo-sim fcdiag --fcping 1/0 50:00:7a:3c:30:00:00:01
! ERROR: No switched fabric present 
[39]
$ ixo-sim fcdiag --fctraceroute 1/0 50:00:7a:3c:30:00:00:01
! ERROR: No switched fabric present 
[39]
$ ixo-sim fcdiag --linkbeacon 1/0 on
! ERROR: No switched fabric present 
[39]
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:77
! ERROR: Operation failed 
[1]
$ ixo-sim rport --query 1/0 50:00:7a:3c:30:00:00:01
| RPORT FC Address:		000002
| RPORT port wwn:			50:00:7a:3c:30:00:00:01
| RPORT node wwn:			58:00:7a:3c:30:00:00:01
| Status:				online
| Class of Service:		Class-3
| Function:			Target
| Data Field size:		2048
| Cont.Incr.seq_cnt(CISC):	Supported
| Current Speed:			16G
| symbolic name:			
| Vendor:				XSTOR   
| Product ID:			VDISK           
| Product Rev:			0410
| QOS priority:			Unknown
| QOS flow id:			0
| TRL enforced:			No

# What a topology file gets wrong is named by its place.
$ echo '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "fabric": "X"}]}]}' > bad.json
$ xelsim create bad.json
! xelsim: bad.json: adapters[0] 0000:05:00.0.fabric: no fabric "X" in the topology
[1]
$ echo '{"fabrics": [{"name": "L", "type": "loop", "switches": [{"domain": 1}]}]}' > bad.json
$ xelsim create bad.json
! xelsim: bad.json: fabrics[0].switches: a loop or point-to-point link has no switch
[1]
$ echo '{"fabrics": [{"name": "F", "switches": [{"domain": 1}]}], "targets": [{"fabric": "F", "switch_port": 1}, {"fabric": "F", "switch_port": 1}]}' > bad.json
$ xelsim create bad.json
! xelsim: bad.json: targets[1].switch_port: switch 1 port 1 is taken
[1]
$ echo '{"fabrics": [{"name": "F", "switches": [{"domain": 1}]}], "targets": [{"fabric": "F", "luns": [{"lun": 250, "count": 8}]}]}' > bad.json
$ xelsim create bad.json
! xelsim: bad.json: targets[0].luns[0].count: the LUN numbers run past what the addressing can carry
[1]
$ echo '{"fabrics": [{"name": "F", "switches": [{"domain": 1}]}], "targets": [{"fabric": "F", "luns": [{"inject": "sense"}]}]}' > bad.json
$ xelsim create bad.json
! xelsim: bad.json: targets[0].luns[0].inject: "sense" is not busy or sense like 04/44/00
[1]
$ echo '{"fabrics": [{"name": "F", "switches": [{"domain": 1}]}], "targets": [{"fabric": "F", "state": "dancing"}]}' > bad.json
$ xelsim create bad.json
! xelsim: bad.json: targets[0].state: "dancing" is not a remote port state (online, offline, plogi, ...)
[1]

# A large fabric: 4 adapters, 2 fabrics, 64 targets, 1,024 LUNs. The LUN
# list and the remote port list send requests per remote port, none per
# LUN: one adapter's port 0 seeing half of 16 or 64 targets holding 256 or
# 1,024 LUNs (each on a root of its own: wiping a large one takes long).
$ xelsim create $TESTDIR/../topologies/large.json
| Created the emulated host from file large.json: 8 PCI functions
$ ixo-sim rport --list 4/1 | head -1
| Num RPORTs = 32
$ ixo-sim fcpim --lunlist 4/1 | grep -c /dev/sd
| 512
$ n=0; for cfg in "1 16 256" "1 16 1024" "1 64 256" "1 64 1024"; do n=$((n + 1)); export IXO_SIM_ROOT=$PWD/root$n; python3 $TESTDIR/../topologies/make_large.py $cfg > l.json; xelsim create l.json > /dev/null; xelsim log --clear; echo "$cfg: $(ixo-sim fcpim --lunlist 1/0 | grep -c /dev/sd) LUNs, $(wc -l < $IXO_SIM_ROOT/.xelsim/requests.log) requests"; xelsim log --clear; ixo-sim rport --list 1/0 > /dev/null; echo "$cfg: rport --list $(wc -l < $IXO_SIM_ROOT/.xelsim/requests.log) requests"; done
| 1 16 256: 128 LUNs, 30 requests
| 1 16 256: rport --list 13 requests
| 1 16 1024: 512 LUNs, 30 requests
| 1 16 1024: rport --list 13 requests
| 1 64 256: 128 LUNs, 102 requests
| 1 64 256: rport --list 37 requests
| 1 64 1024: 512 LUNs, 102 requests
| 1 64 1024: rport --list 37 requests
