# A logged-in virtual port answers the logical port query and statistics
# as the base port does: the fabric it logged into, its own logins to the
# fabric's servers (no I/O: none went to its own LUNs yet), cleared on
# their own. One logged out has none.
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:00 -s lab-vp1
| Vport addition successful
$ ixo-sim lport --query 1/0 -l 21:00:00:7a:3c:05:10:00
| Port FC Addr:	0a1001
| Port Type:	Virtual Port (State: online)
| Port PWWN:	21:00:00:7a:3c:05:10:00
| Port NWWN:	20:00:00:7a:3c:05:10:00
| Symbolic name:	lab-vp1
| Role:		IM
| Fabric Name:	10:00:02:00:00:00:00:0a
| Switch IP Addr:	192.0.2.10	
$ ixo-sim lport --stats 1/0 -l 21:00:00:7a:3c:05:10:00 | grep -e ns_plogi_sent -e ms_plogi_sent -e "Total IO :"
| 	ns_plogi_sent : 1
| 	ms_plogi_sent : 1
| 	Total IO : 0
$ ixo-sim lport --statsclr 1/0 -l 21:00:00:7a:3c:05:10:00
| Successfully reset the lport level stats
$ ixo-sim lport --stats 1/0 -l 21:00:00:7a:3c:05:10:00 | grep -e ns_plogi_sent -e ms_plogi_sent
| 	ns_plogi_sent : 0
| 	ms_plogi_sent : 0
$ ixo-sim lport --stats 1/0 | grep -e ns_plogi_sent -e ms_plogi_sent
| 	ns_plogi_sent : 1
| 	ms_plogi_sent : 1
$ ixo-sim vport --create 1/1 21:00:00:7a:3c:05:10:01
| Vport addition successful
$ ixo-sim lport --query 1/1 -l 21:00:00:7a:3c:05:10:01 | grep -e Fabric -e Switch
| Fabric Name:	10:00:02:00:00:00:00:0a
| Switch IP Addr:	192.0.2.10	
$ xelsim vport 21:00:00:7a:3c:05:10:01 logo
| Virtual port 21:00:00:7a:3c:05:10:01: logo
$ ixo-sim lport --stats 1/1 -l 21:00:00:7a:3c:05:10:01
! ERROR: LPORT PWWN not found 
[18]

# The base port down: the transport's virtual port reads Linkdown, the
# remote ports and their LUNs' devices are blocked; once dev_loss_tmo of
# the host's time has passed the transport removes the targets with their
# devices, nodes and disks; the port back, a scan lays them out again,
# running.
$ ixo-sim port --disable 1/0
| port disabled
$ cat $IXO_SIM_ROOT/sys/class/fc_vports/vport-2:0-0/vport_state $IXO_SIM_ROOT/sys/class/fc_vports/vport-3:0-0/vport_state
| Linkdown
| Fabric Logout
$ cat $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-0/port_state $IXO_SIM_ROOT/sys/devices/host2/target2:0:0/2:0:0:0/state $IXO_SIM_ROOT/sys/devices/host2/target2:0:0/2:0:0:7/state
| Blocked
| blocked
| blocked
$ IXO_SIM_TIME_SCALE=0.001 ixo-sim fcpim --ioperf 1/0 -c 1 -i 31 > /dev/null
$ cat $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-2:0-0/port_state $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-6:0-0/port_state
| Not Present
| Not Present
$ ls $IXO_SIM_ROOT/sys/devices/host2 $IXO_SIM_ROOT/sys/devices/host6 $IXO_SIM_ROOT/sys/class/fc_transport $IXO_SIM_ROOT/sys/bus/scsi/devices $IXO_SIM_ROOT/dev | grep -c -e "^target2:" -e "^target6:" -e "^2:0:" -e "^6:0:" -e "^sg[0-8]$"
| 0
[1]
$ cat $IXO_SIM_ROOT/sys/devices/host3/target3:0:0/3:0:0:0/state
| running
$ ixo-sim port --enable 1/0
| port enabled
$ cat $IXO_SIM_ROOT/sys/class/fc_vports/vport-2:0-0/vport_state $IXO_SIM_ROOT/sys/devices/host2/target2:0:0/2:0:0:0/state $IXO_SIM_ROOT/sys/devices/host2/target2:0:0/2:0:0:7/state
| Active
| running
| running
$ ls $IXO_SIM_ROOT/sys/devices/host2/target2:0:0/2:0:0:0/scsi_generic $IXO_SIM_ROOT/sys/devices/host6/target6:0:0/6:0:0:0/scsi_generic | grep sg
| sg0
| sg186
$ cat $IXO_SIM_ROOT/sys/class/fc_transport/target2:0:0/port_name $IXO_SIM_ROOT/sys/class/fc_transport/target6:0:0/port_name
| 0x50007a3ca0051000
| 0x50007a3ca0051000
$ ixo-sim fcpim --lunlist 1/0 -v | grep -c /dev/sd
| 158
