# Flash states from the topology: the flash's own status, each
# partition's (absent, uninitialised, bad, empty, bad checksum), more than
# one firmware partition; and the VPD the attributes carry: another
# version, or a damaged PCI VPD image (bad checksum, no RV, no V0).
$ cat > flash.json
< {"adapters": [
<   {"flash_status": "bad", "fw_partitions": 2, "vpd_version": 3,
<    "flash_part_status": {"1": "absent", "2.1": "ckfail", "3.1": "uninit", "9": "bad", "10.0": "empty"},
<    "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}, {"pci": "0000:05:00.1", "type": "fc", "port": 1}]},
<   {"vpd_fault": "checksum", "functions": [{"pci": "0000:06:00.0", "type": "fc", "port": 0}]},
<   {"vpd_fault": "no_rv", "functions": [{"pci": "0000:07:00.0", "type": "fc", "port": 0}]},
<   {"vpd_fault": "no_v0", "functions": [{"pci": "0000:08:00.0", "type": "fc", "port": 0}]},
<   {"vpd_keywords": {"LC": "rack 7"}, "functions": [{"pci": "0000:09:00.0", "type": "fc", "port": 0}]}
< ]}
$ xelsim create flash.json
| Created the emulated host from file flash.json: 6 PCI functions
$ ixo-sim flash --query 1
| Flash status: bad
| Total number of partitions are: 17
| Part attributes:
| type	inst	offset		size		length		status
| optrom	0	0x10000   	0x40000   	0x30000   	absent
| fw	0	0x50000   	0x180000  	0x140000  	good
| fw	1	0x1d0000  	0x180000  	0x140000  	badcksum
| cfg	0	0x350000  	0x10000   	0x1000    	good
| cfg	1	0x360000  	0x10000   	0x1000    	uninit
| drv	0	0x370000  	0x10000   	0x1000    	good
| drv	1	0x380000  	0x10000   	0x1000    	good
| boot	0	0x390000  	0x10000   	0x400     	good
| boot	1	0x3a0000  	0x10000   	0x400     	good
| mfg	0	0x3b0000  	0x10000   	0x100     	good
| vpd	0	0x3c0000  	0x10000   	0x200     	bad
| pbc	0	0x3d0000  	0x10000   	0x200     	empty
| pbc	1	0x3e0000  	0x10000   	0x200     	good
| bootovl	0	0x3f0000  	0x20000   	0x10000   	good
| log	0	0x410000  	0x40000   	0x0       	good
| portcfg	0	0x450000  	0x10000   	0x80      	good
| portcfg	1	0x460000  	0x10000   	0x80      	good
$ ixo-sim adapter --query 1 | grep -A1 '^Flash'
| Flash Information:
| 	status:            bad
$ xelsim vpd 0000:05:00.0 | head -1
| version 3 vendor 8 len 196
$ ixo-sim adapter --query 2 | tail -3
| 	fw version:        4.2.0.7
|
| Vpd checksum error.  Exiting...
$ ixo-sim adapter --query 3 | tail -3
| 	fw version:        4.2.0.7
|
| Corrupted pci data.  Exiting...
$ ixo-sim adapter --query 4 | tail -3
| 	fw version:        4.2.0.7
|
| Tessary VPD header not found.  Exiting...
$ xelsim vpd 0000:06:00.0 > vpd.hex && python3 $TESTDIR/../tools/vpd_check.py vpd.hex
| identifier 'Tessary XF1602 16Gbps FC HBA'
| checksum bad (1)
| V0 ''
| PN 'PXF1602-01'
| EC 'A'
| SN 'TSF00000002'
| MN '7A3C'
[1]
$ xelsim vpd 0000:07:00.0 > vpd.hex && python3 $TESTDIR/../tools/vpd_check.py vpd.hex
| identifier 'Tessary XF1602 16Gbps FC HBA'
| FAIL: RV is not the last keyword of VPD-R
[1]
$ xelsim vpd 0000:08:00.0 > vpd.hex && python3 $TESTDIR/../tools/vpd_check.py vpd.hex
| identifier 'Tessary XF1602 16Gbps FC HBA'
| checksum ok
| V9 ''
| PN 'PXF1602-01'
| EC 'A'
| SN 'TSF00000004'
| MN '7A3C'

# A VPD written to the VPD partition is what the adapter reports once it
# has read it at a reboot: here adapter 5's image goes to adapter 1.
$ xelsim vpd 0000:09:00.0 | python3 -c 'import sys; sys.stdout.buffer.write(bytes(int(b, 16) for l in list(sys.stdin)[1:] for b in l.split(":")[1].split()))' > new.vpd
$ ixo-sim flash --update 1 -v new.vpd
| "vpd" updated successfully
$ ixo-sim adapter --query 1 | grep 'Location'
[1]
$ xelsim reboot
| Host rebooted
$ ixo-sim adapter --query 1 | grep 'Location'
| 	Location:          rack 7
$ xelsim vpd 0000:05:00.0 > vpd.hex && ixo-sim adapter --query 1 > query.txt && python3 $TESTDIR/../tools/vpd_check.py vpd.hex query.txt
| identifier 'Tessary XF1602 16Gbps FC HBA'
| checksum ok
| V0 ''
| PN 'PXF1602-01'
| EC 'A'
| SN 'TSF00000005'
| MN '7A3C'
| LC 'rack 7'
| the display agrees

# Erased, the partition gives the factory VPD back at the next reboot.
$ ixo-sim flash --erase 1 -v < /dev/null; printf 'yes\n' | ixo-sim flash --erase 1 -v > /dev/null && xelsim reboot && ixo-sim adapter --query 1 | grep -c 'Location'
| This operation will erase "vpd" part of flash, Do you wish to continue?[yes/no]
| Host rebooted
| 0
[1]

# Refused: a status that is not one, a partition key that is not one, a fault that is not one.
$ printf '{"adapters": [{"flash_status": "broken", "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].flash_status: 0 to 5, or good, absent, uninit, bad, empty, ckfail
[1]
$ printf '{"adapters": [{"flash_part_status": {"fw": "bad"}, "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].flash_part_status.fw: a key TYPE or TYPE.INSTANCE, a status 0 to 5, or good, absent, uninit, bad, empty, ckfail
[1]
$ printf '{"adapters": [{"vpd_fault": "rv", "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].vpd_fault: "rv" is not checksum, no_rv or no_v0
[1]
$ printf '{"adapters": [{"fw_partitions": 5, "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].fw_partitions: out of range (at most 4)
[1]
