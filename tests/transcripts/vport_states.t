# Virtual port states the driver reports, held by xelsim: no address and
# no fabric while its FDISC is under way, after its LOGO or in error;
# roles other than initiator; the base port going down shows them
# offline. The pre-boot configuration's port survives a reboot, the one
# made through sysfs does not.
$ cat > vp.json
< {"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0,
<   "pbc_vports": ["21:00:00:7a:3c:05:10:0a"]}]}]}
$ xelsim create vp.json
| Created the emulated host from file vp.json: 1 PCI functions
$ ixo-sim vport --create 1/0 21:00:00:7a:3c:05:10:00 -s lab-vp1
| Vport addition successful
$ xelsim vport 21:00:00:7a:3c:05:10:00 uninit
| Virtual port 21:00:00:7a:3c:05:10:00: uninit
$ ixo-sim vport --query 1/0 21:00:00:7a:3c:05:10:00
| Port wwn:	21:00:00:7a:3c:05:10:00
| Node wwn:	20:00:00:7a:3c:05:00:00
| FC Addr:	--
| State:		uninit
| Role:		FCP initiator
| Symbolic-Name:	lab-vp1
$ for s in fdisc_send fdisc fdisc_retry fdisc_rsp_wait deleting cleanup logo_send logo error offline; do xelsim vport 21:00:00:7a:3c:05:10:00 $s >/dev/null && ixo-sim vport --query 1/0 21:00:00:7a:3c:05:10:00 | grep State; done
| State:		fdisc*
| State:		fdisc
| State:		fdisc-retry
| State:		fdisc*
| State:		deleting
| State:		unknown
| State:		logo*
| State:		logo
| State:		Error
| State:		offline
$ cat $IXO_SIM_ROOT/sys/class/fc_vports/vport-2:0-1/vport_state
| Linkdown
$ ixo-sim lport --query 1/0 -l 21:00:00:7a:3c:05:10:00
| Port FC Addr:	--
| Port Type:	Virtual Port (State: offline)
| Port PWWN:	21:00:00:7a:3c:05:10:00
| Port NWWN:	20:00:00:7a:3c:05:00:00
| Symbolic name:	lab-vp1
| Role:		IM
| Fabric Name:	--
| Switch IP Addr:	--
$ ixo-sim rport --list 1/0 -l 21:00:00:7a:3c:05:10:00
! ERROR: LPORT PWWN not found 
[18]
$ xelsim vport 21:00:00:7a:3c:05:10:0a online --roles 2
| Virtual port 21:00:00:7a:3c:05:10:0a: online
$ ixo-sim vport --query 1/0 21:00:00:7a:3c:05:10:0a
| Port wwn:	21:00:00:7a:3c:05:10:0a
| Node wwn:	20:00:00:7a:3c:05:00:00
| FC Addr:	0a1001
| State:		online
| Role:		FCP target
| Symbolic-Name:	
|
| This VP was created from pre-boot configuration
|
$ cat $IXO_SIM_ROOT/sys/class/fc_vports/vport-2:0-0/roles
| FCP Target
$ xelsim vport 21:00:00:7a:3c:05:10:0a online --roles 6
| Virtual port 21:00:00:7a:3c:05:10:0a: online
$ ixo-sim lport --list 1/0 | grep VP
| VP# 0a1001   21:00:00:7a:3c:05:10:0a  20:00:00:7a:3c:05:00:00  unknown
| VP  --       21:00:00:7a:3c:05:10:00  20:00:00:7a:3c:05:00:00  IM
$ xelsim vport 21:00:00:7a:3c:05:10:00 online
| Virtual port 21:00:00:7a:3c:05:10:00: online
$ ixo-sim lport --list 1/0 | grep VP
| VP# 0a1001   21:00:00:7a:3c:05:10:0a  20:00:00:7a:3c:05:00:00  unknown
| VP  0a1002   21:00:00:7a:3c:05:10:00  20:00:00:7a:3c:05:00:00  IM
# The base port down: both offline, still virtual ports.
$ ixo-sim port --disable 1/0
| port disabled
$ ixo-sim lport --list 1/0 | grep VP
| VP# --       21:00:00:7a:3c:05:10:0a  20:00:00:7a:3c:05:00:00  unknown
| VP  --       21:00:00:7a:3c:05:10:00  20:00:00:7a:3c:05:00:00  IM
$ ixo-sim lport --query 1/0 -l 21:00:00:7a:3c:05:10:0a | grep Type
| Port Type:	Virtual Port (State: offline)
$ ixo-sim port --enable 1/0
| port enabled
$ xelsim vport 21:00:00:7a:3c:05:10:99 logo
! xelsim: no virtual port 21:00:00:7a:3c:05:10:99 in the emulated host
[1]
$ xelsim vport 21:00:00:7a:3c:05:10:00 lost
! xelsim: vport wants a virtual port's WWN, a state (uninit, fdisc, logo, error, online, ...) and maybe --roles 1 to 7
! (see 'xelsim help')
[2]
$ xelsim vport 21:00:00:7a:3c:05:10:00 online --roles 8
! xelsim: vport wants a virtual port's WWN, a state (uninit, fdisc, logo, error, online, ...) and maybe --roles 1 to 7
! (see 'xelsim help')
[2]

# The transport takes a symbolic name of at most 63 characters; a longer
# one fails after the port was made, which goes again: the kernel, the
# configuration file and the logical ports stay as they were.
$ ixo-sim vport --create 1/0 22:00:00:7a:3c:05:10:00 -s $(printf 'x%.0s' $(seq 63))
| Vport addition successful
$ ixo-sim vport --query 1/0 22:00:00:7a:3c:05:10:00 | grep Symbolic
| Symbolic-Name:	xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
$ ixo-sim lport --list 1/0 > lports.before && ls $IXO_SIM_ROOT/sys/class/fc_vports > vports.before
$ ixo-sim vport --create 1/0 23:00:00:7a:3c:05:10:00 -s $(printf 'y%.0s' $(seq 64))
! ERROR: Operation failed 
[1]
$ ixo-sim lport --list 1/0 | cmp - lports.before && ls $IXO_SIM_ROOT/sys/class/fc_vports | cmp - vports.before
$ grep -c 23:00:00:7a:3c:05:10:00 $IXO_SIM_ROOT/etc/xel.conf
| 0
[1]
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host2/npiv_vports_inuse
| 3

# A reboot keeps the pre-boot configuration's virtual port alone, fresh.
$ xelsim reboot
| Host rebooted
$ ls $IXO_SIM_ROOT/sys/class/fc_vports
| vport-2:0-0
$ cat $IXO_SIM_ROOT/sys/class/fc_host/host2/npiv_vports_inuse
| 1
$ ixo-sim lport --list 1/0 | grep VP
| VP# 0a1001   21:00:00:7a:3c:05:10:0a  20:00:00:7a:3c:05:00:00  IM
$ ixo-sim vport --query 1/0 21:00:00:7a:3c:05:10:00
! ERROR: VPORT PWWN not found 
[30]
