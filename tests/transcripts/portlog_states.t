# Port logs the topology gives the firmware: a signature that does not
# match (the display says so and goes on), records of a type the display
# does not know, module and event ids past its tables (shown as 0), and a
# ring that has gone round, its tail behind its head (256 records, the
# oldest at the head, the given ones last).
$ cat > plog.json
< {"adapters": [{"functions": [
<   {"pci": "0000:05:00.0", "type": "fc", "port": 0,
<    "port_log": {"signature": "12pl124", "records": [
<      {"mid": 1, "eid": 3, "text": "link up at 16G"},
<      {"mid": 9, "eid": 25, "ints": [1, 4294967295]},
<      {"mid": 2, "eid": 2, "type": 7, "text": "not a kind the display knows"},
<      {"mid": 255, "eid": 255, "type": 1, "ints": []}]}},
<   {"pci": "0000:05:00.1", "type": "fc", "port": 1,
<    "port_log": {"head": 254, "wrapped": true, "records": [
<      {"mid": 3, "eid": 5, "text": "fabric login accepted"},
<      {"mid": 7, "eid": 24, "text": "the newest, before the head"}]}}]}]}
$ xelsim create plog.json
| Created the emulated host from file plog.json: 2 PCI functions
$ TZ=UTC ixo-sim debug --portlog 1/0/0
| Log signature mismatch.
| sig: 12pl124
| Total records present = 4
| ------------------------------------------------------------------------------
| Time Stamp          Module   Event    Len  Log info
| ------------------------------------------------------------------------------
| 01/01/26 00:00:00   Debug    pstop    14   link up at 16G
| 01/01/26 00:00:01   Invalid  Invalid  8    00000001,ffffffff
| 01/01/26 00:00:02   Driver   iocstrt  28   Invalid plog rec!!!!
| 01/01/26 00:00:03   Invalid  Invalid  0    
| ---------------------------------------------------------------------------
$ TZ=UTC ixo-sim debug --portlog 1/1/1 | head -8
| Total records present = 256
| ------------------------------------------------------------------------------
| Time Stamp          Module   Event    Len  Log info
| ------------------------------------------------------------------------------
| 12/31/25 23:55:47   Debug    iocstop  4    00000000
| 12/31/25 23:55:48   Debug    iocstop  4    00000001
| 12/31/25 23:55:49   Debug    iocstop  4    00000002
| 12/31/25 23:55:50   Debug    iocstop  4    00000003
# The ring has gone round: its tail is the slot before its head. It counts
# as full and shows the 255 records from its head round to its tail, not
# the one the tail holds, which the newest overwrote.
$ TZ=UTC ixo-sim debug --portlog 1/1/1 | grep -c '^[0-9]'
| 255
$ TZ=UTC ixo-sim debug --portlog 1/1/1 | grep -c ffffffff
| 0
[1]
$ TZ=UTC ixo-sim debug --portlog 1/1/1 | tail -6
| 12/31/25 23:59:57   Debug    iocstop  4    000000fa
| 12/31/25 23:59:58   Debug    iocstop  4    000000fb
| 12/31/25 23:59:59   Debug    iocstop  4    000000fc
| 01/01/26 00:00:00   HAL      pstchg   21   fabric login accepted
| 01/01/26 00:00:01   LPS      trkscn   27   the newest, before the head
| ---------------------------------------------------------------------------

# A cleared log is empty at its head.
$ ixo-sim debug --portlogclear 1/1/1 && ixo-sim debug --portlog 1/1/1
| port log is successfully cleared
| Portlog is empty

# Records the ring cannot hold and keys a record does not have are refused.
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "port_log": {"head": 256}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].port_log.head: out of range (at most 255)
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "port_log": {"records": [{"ints": [1,2,3,4,5,6,7,8,9]}]}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].port_log.records[0].ints: a list of at most 8 numbers below 2^32, and no text beside it
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "port_log": {"records": [{"ints": [1], "text": "x"}]}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].port_log.records[0].ints: a list of at most 8 numbers below 2^32, and no text beside it
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "port_log": {"records": [{"time": 1}]}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].port_log.records[0]: unknown key "time"
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "eth", "port": 0, "port_log": {}}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].functions[0].port_log: only a storage function's firmware keeps a port log
[1]
