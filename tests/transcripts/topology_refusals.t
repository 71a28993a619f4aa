# The topology reader refuses a key it cannot honour, naming the file, the
# key and why: a status for a flash partition the adapter does not have,
# a switch address that is not one, two functions of one port that give
# it different settings.
$ printf '{"adapters": [{"flash_part_status": {"2.1": "bad"}, "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].flash_part_status.2.1: the adapter's flash has no partition 2.1
[1]
$ printf '{"adapters": [{"flash_part_status": {"6": "bad"}, "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0].flash_part_status.6.0: the adapter's flash has no partition 6.0
[1]
$ printf '{"adapters": [{"fw_partitions": 2, "flash_part_status": {"2.1": "bad", "3.1": "empty"}, "functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0}, {"pci": "0000:05:00.1", "type": "fc", "port": 1}]}]}' > good.json && xelsim create good.json
| Created the emulated host from file good.json: 2 PCI functions
$ printf '{"fabrics": [{"name": "A", "switches": [{"domain": 1, "ip": "192.0.2.300"}]}], "adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "fabric": "A"}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: fabrics[0].switches[0].ip: "192.0.2.300" is not an IPv4 address
[1]
$ printf '{"fabrics": [{"name": "A", "switches": [{"domain": 1, "ip": "edge-a1"}]}], "adapters": [{"functions": [{"pci": "0000:05:00.0", "type": "fc", "port": 0, "fabric": "A"}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: fabrics[0].switches[0].ip: "edge-a1" is not an IPv4 address
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:06:00.0", "type": "fcoe", "port": 0, "sfp_media": 2}, {"pci": "0000:06:00.2", "type": "eth", "port": 0, "sfp_media": 1}]}]}' > bad.json && xelsim create bad.json
! xelsim: bad.json: adapters[0]: 0000:06:00.2 gives its port another sfp_media than 0000:06:00.0 of the same port
[1]
$ printf '{"adapters": [{"functions": [{"pci": "0000:06:00.0", "type": "fcoe", "port": 0, "sfp_media": 2}, {"pci": "0000:06:00.2", "type": "eth", "port": 0, "sfp_media": 2}]}]}' > good.json && xelsim create good.json
| Created the emulated host from file good.json: 2 PCI functions
