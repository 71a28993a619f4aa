# Peripheral types and qualifiers, and the answers a topology injects, in
# the displays that show them: tape, well-known (0x1e) and unknown (0x1f)
# types, a LUN not connected (qualifier 1) and one with no device
# (qualifier 3), a CHECK CONDITION with given sense, REPORT LUNS answered
# busy and with a CHECK CONDITION.
$ cat > luns.json
< {"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "fabric": "F", "switch_port": 1}]}],
<  "fabrics": [{"name": "F", "switches": [{"domain": 1}]}],
<  "targets": [
<   {"pwwn": "50:00:7a:3c:10:00:00:01", "fabric": "F", "switch_port": 2,
<    "luns": [{"lun": 0, "type": 1, "product": "TAPE"}, {"lun": 1, "type": "0x1e", "product": "WLUN"},
<             {"lun": 2, "type": "0x1f", "product": "UNKNOWN"}, {"lun": 3, "qualifier": 3}, {"lun": 4, "qualifier": 1, "type": "0x1f"},
<             {"lun": 5, "inject": "06/29/00"}]},
<   {"pwwn": "50:00:7a:3c:10:00:00:02", "fabric": "F", "switch_port": 3, "report_luns": "busy", "luns": [{"lun": 0}]},
<   {"pwwn": "50:00:7a:3c:10:00:00:03", "fabric": "F", "switch_port": 4, "report_luns": "05/20/00", "luns": [{"lun": 0}]}]}
$ xelsim create luns.json
| Created the emulated host from file luns.json: 1 PCI functions
$ ixo-sim fcpim --lunlist 1/0 -v
| ---------------------------------------------------------------------------------------------------
|  H:B:T:L                    Remote Port PWWN        Vendor   Product   Rev    Size   Dev Name
| ---------------------------------------------------------------------------------------------------
|  2:0:0:0000-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    TAPE  0410  ------ /dev/sda 
|  2:0:0:0001-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    WLUN  0410  ------ /dev/sdb 
|  2:0:0:0002-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    UNKNOWN  0410  ------ /dev/sdc 
|  2:0:0:0003-0000-0000-0000  50:00:7a:3c:10:00:00:01         -----  ------ ------
|  2:0:0:0004-0000-0000-0000  50:00:7a:3c:10:00:00:01 XSTOR    VDISK  0410  ------ /dev/sdd 
|  2:0:0:0005-0000-0000-0000  50:00:7a:3c:10:00:00:01         -----  ------ /dev/sde 
| Report Luns failed
| Report Luns failed
| ---------------------------------------------------------------------------------------------------
$ ixo-sim fcdiag --scsitest 1/0 50:00:7a:3c:10:00:00:01 | sed -n 4,9p
| 0000-0000-0000-0000   01/000   XSTOR     TAPE              0410  Online
| 0001-0000-0000-0000   1E/000   XSTOR     WLUN              0410  Online
| 0002-0000-0000-0000   1F/000   XSTOR     UNKNOWN           0410			      Online
| 0003-0000-0000-0000	-----		-----	    -----	    -----    No device
| 0004-0000-0000-0000   1F/020   XSTOR     VDISK             0410			      Online
| 0005-0000-0000-0000	-----		-----	    -----	    -----     SI 2/29/00
$ ixo-sim fcdiag --scsitest 1/0 50:00:7a:3c:10:00:00:02 | sed -n 4p
| 0000-0000-0000-0000   00/000   XSTOR     VDISK             0410  10.00GB     RL 8/00/00
$ ixo-sim fcdiag --scsitest 1/0 50:00:7a:3c:10:00:00:03 | sed -n 4p
| 0000-0000-0000-0000   00/000   XSTOR     VDISK             0410  10.00GB     RL 2/20/00

# sg3-utils reads the same types and qualifiers from the INQUIRY data.
$ xelsim frames --clear
$ ixo-sim fcdiag --scsitest 1/0 50:00:7a:3c:10:00:00:01 > /dev/null
$ xelsim frames | python3 $TESTDIR/../tools/scsi_decode_check.py | grep -e PQual -e sense
| 2:0:0:0 inquiry: PQual=0  PDT=1  RMB=1  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:1 inquiry: PQual=0  PDT=30  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:2 inquiry: PQual=0  PDT=31  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:4 inquiry: PQual=1  PDT=31  RMB=0  LU_CONG=0  hot_pluggable=0  version=0x06  [SPC-4]
| 2:0:0:5 sense: Fixed format, current; Sense key: Unit Attention
| 2:0:0:5 sense: Additional sense: Power on, reset, or bus device reset occurred
