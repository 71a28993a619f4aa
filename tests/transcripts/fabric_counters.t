# What the ports count of the fabric, and the addresses a loop hands out.

# Loop initialisation gives every port an AL_PA of its own: the hard
# address a host port claims is not handed to a target as well, which
# takes the next soft one.
$ xelsim create $TESTDIR/../topologies/loop.json
| Created the emulated host from file loop.json: 2 PCI functions
$ ixo-sim port --alpaset 1/0 2
| Setting will be enforced after port --disable and --enable
$ ixo-sim port --disable 1/0 > /dev/null
$ ixo-sim port --enable 1/0 > /dev/null
$ ixo-sim lport --query 1/0 | head -1
| Port FC Addr:	000002
$ ixo-sim rport --list 1/1 | grep 50:00
| 000001   50:00:7a:3c:20:00:00:01     U/0     4G      online     T  2048
| 000004   50:00:7a:3c:20:00:00:02     U/0     4G      online     T  2048
$ ixo-sim port --alpaset 1/1 2
| Setting will be enforced after port --disable and --enable
$ ixo-sim port --disable 1/1 > /dev/null
$ ixo-sim port --enable 1/1 > /dev/null
$ ixo-sim lport --query 1/1 | head -1
| Port FC Addr:	0000ef

# A loop has no name server, management server or RSCN, and no fabric to
# log into: a target leaving is a logout and a remote port offline.
$ xelsim target 50:00:7a:3c:20:00:00:02 offline
| Target 50:00:7a:3c:20:00:00:02: offline
$ ixo-sim lport --stats 1/0 | grep -e ns_plogi_sent -e ms_plogi_sent -e RSCN -e "Received logo"
| 	ns_plogi_sent : 0
| 	ms_plogi_sent : 0
| 	Num of RSCN received : 0
| 	Num portid format RSCN rcvd : 0
| 	Received logo : 1
$ ixo-sim fabric --stats 1/0 | grep -e "FLOGIs sent" -e "online notifications"
| 	Num FLOGIs sent : 0
| 	Fabric online notifications : 0

# A target that leaves stops the I/O counters of its nexus; the logical
# port keeps what it counted, so its counters never go down.
$ cat > traffic.json
< {"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "io_rate": 100, "byte_rate": 512,
<                               "fabric": "F", "switch_port": 1}]}],
<  "fabrics": [{"name": "F", "switches": [{"domain": 1}]}],
<  "targets": [{"fabric": "F", "switch_port": 2, "luns": [{"lun": 0}]},
<              {"fabric": "F", "switch_port": 3, "luns": [{"lun": 0}]}]}
$ xelsim create traffic.json > /dev/null
$ IXO_SIM_TIME_SCALE=0.01 ixo-sim fcpim --ioperf 1/0 -l -c 1
|  Port        lport WWN            IOPs     Throughput
| =======================================================
|  1/0/0  10:00:00:7a:3c:05:00:00     200       1.0 KB/s 
|
$ ixo-sim lport --stats 1/0 | grep -e "Total IO :" -e "Read data"
| 	Total IO : 2600
| 	Read data transferred in bytes : 6554624
$ xelsim target 50:00:7a:3c:10:00:00:00 offline
| Target 50:00:7a:3c:10:00:00:00: offline
$ ixo-sim lport --stats 1/0 | grep -e "Total IO :" -e "Read data"
| 	Total IO : 2600
| 	Read data transferred in bytes : 6554624
$ IXO_SIM_TIME_SCALE=0.01 ixo-sim fcpim --ioperf 1/0 -l -r -c 1
|  Port        lport WWN                rport WWN            IOPs     Throughput
| ================================================================================
|  1/0/0  10:00:00:7a:3c:05:00:00  50:00:7a:3c:10:00:00:01     100     512.0 B/s  
|
$ ixo-sim lport --stats 1/0 | grep -e "Total IO :" -e "Read data"
| 	Total IO : 2700
| 	Read data transferred in bytes : 6555136
$ xelsim target 50:00:7a:3c:10:00:00:00 online
| Target 50:00:7a:3c:10:00:00:00: online
$ IXO_SIM_TIME_SCALE=0.01 ixo-sim fcpim --ioperf 1/0 -l -r -c 1
|  Port        lport WWN                rport WWN            IOPs     Throughput
| ================================================================================
|  1/0/0  10:00:00:7a:3c:05:00:00  50:00:7a:3c:10:00:00:00     100     512.0 B/s  
|  1/0/0  10:00:00:7a:3c:05:00:00  50:00:7a:3c:10:00:00:01     100     512.0 B/s  
|

# A port that goes down and up again logs out of its remote ports and in
# again; while it is down it hears of no RSCN.
$ ixo-sim port --disable 1/0 > /dev/null
$ xelsim target 50:00:7a:3c:10:00:00:01 plogi > /dev/null
$ xelsim target 50:00:7a:3c:10:00:00:01 online > /dev/null
$ ixo-sim port --enable 1/0 > /dev/null
$ ixo-sim lport --stats 1/0 | grep -e RSCN -e "Received logo"
| 	Num of RSCN received : 4
| 	Num portid format RSCN rcvd : 4
| 	Received logo : 1
$ ixo-sim rport --stats 1/0 50:00:7a:3c:10:00:00:01 | head -8
|
| Remote port statistics 
| 	remote port offline count : 1
| 	remote port online count : 2
| 	RSCN affecting rport : 0
| 	plogis sent : 2
| 	plogi accepts : 2
| 	plogi timeouts : 0

# The FC transport's files say what the driver says: a port disabled is
# offline and its remote ports blocked, until dev_loss_tmo (31 seconds of
# the host's time) makes them not present; a pulled cable leaves the link
# down; a port back up has them online again.
$ xelsim create default > /dev/null
$ ixo-sim port --disable 1/0 > /dev/null
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host2/port_state $IXO_SIM_ROOT/sys/class/fc_host/host2/port_id $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-0/port_state
| Offline
| 0x000000
| Blocked
$ IXO_SIM_TIME_SCALE=0.001 ixo-sim fcpim --ioperf 1/0 -c 1 -i 31 > /dev/null
$ cat $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-0/port_state
| Not Present
$ ixo-sim port --enable 1/0 > /dev/null
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host2/port_state $IXO_SIM_ROOT/sys/class/fc_host/host2/port_id $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-0/port_state
| Online
| 0x0a1000
| Online
$ xelsim sfp 0000:05:00.1 --unplug > /dev/null
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host3/port_state $IXO_SIM_ROOT/sys/class/fc_host/host3/speed $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-3:0-0/port_state
| Linkdown
| Unknown
| Blocked
$ xelsim counter 0000:05:00.0 tx_frames 5 > /dev/null
$ ixo-sim port --stats 1/0 | grep "Tx frames"
| 	Tx frames : 1029
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host2/statistics/tx_frames
| 0x405
