# A virtual port gets a SCSI host of its own, the next free number, which
# its fc_vports entry leads to: its own fc_host, remote ports and LUN
# devices, whose nodes follow those that exist.
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:00 -s lab-vp1
| Vport addition successful
$ readlink $IXO_SIM_ROOT/sys/class/fc_vports/vport-2:0-0/host6
| ../../scsi_host/host6
$ cd $IXO_SIM_ROOT/sys/class/fc_host/host6 && grep . port_name node_name port_id port_state port_type symbolic_name fabric_name speed
| port_name:0x2100007a3c051000
| node_name:0x2000007a3c051000
| port_id:0x0a1001
| port_state:Online
| port_type:NPIV VPORT
| symbolic_name:lab-vp1
| fabric_name:0x100002000000000a
| speed:16 Gbit
$ cat $IXO_SIM_ROOT/sys/class/scsi_host/host6/proc_name
| xel
$ ls $IXO_SIM_ROOT/sys/class/fc_remote_ports | grep rport-6
| rport-6:0-0
| rport-6:0-1
| rport-6:0-2
| rport-6:0-3
$ cat $IXO_SIM_ROOT/sys/class/fc_transport/target6:0:0/port_name $IXO_SIM_ROOT/sys/class/fc_remote_ports/rport-6:0-0/port_state
| 0x50007a3ca0051000
| Online

# The library finds the virtual port's LUNs on its own host; the commands
# they carry move its I/O counters, not the base port's.
$ ixo-sim fcpim --lunlist 1/0 -l 21:00:00:7a:3c:05:10:00 -v | head -6
| ---------------------------------------------------------------------------------------------------
|  H:B:T:L                    Remote Port PWWN        Vendor   Product   Rev    Size   Dev Name
| ---------------------------------------------------------------------------------------------------
|  6:0:0:0000-0000-0000-0000  50:00:7a:3c:a0:05:10:00 XSTOR    ARRAY-8  0410  2.00GB /dev/sdge 
|  6:0:0:0001-0000-0000-0000  50:00:7a:3c:a0:05:10:00 XSTOR    ARRAY-8  0410  4.00GB /dev/sdgf 
|  6:0:0:0002-0000-0000-0000  50:00:7a:3c:a0:05:10:00 XSTOR    ARRAY-8  0410  6.00GB /dev/sdgg 
$ ls $IXO_SIM_ROOT/sys/devices/host6/target6:0:0/6:0:0:0/scsi_generic
| sg186
$ ixo-sim lport --stats 1/0 -l 21:00:00:7a:3c:05:10:00 | grep -e "Total IO :"
| 	Total IO : 469
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host6/statistics/fcp_input_requests
| 0x1d2
$ ixo-sim lport --stats 1/0 | grep -e "Total IO :"
| 	Total IO : 2400

# A second virtual port takes the next number; deleting the first takes
# its host and devices away, and the number is free again.
$ ixo-sim vport --create 1/1 21:00:00:7a:3c:05:10:01
| Vport addition successful
$ ixo-sim vport --delete 1/0 21:00:00:7a:3c:05:10:00
| Vport deletion successful
$ ls $IXO_SIM_ROOT/sys/class/scsi_host
| host2
| host3
| host4
| host5
| host7
$ ls $IXO_SIM_ROOT/sys/bus/scsi/devices $IXO_SIM_ROOT/sys/class/fc_remote_ports $IXO_SIM_ROOT/dev | grep -c -e "^6:" -e "rport-6" -e "^sg18[6-9]"
| 0
[1]
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:02
| Vport addition successful
$ ls $IXO_SIM_ROOT/sys/class/fc_vports/vport-2:0-1 | grep host
| host6
