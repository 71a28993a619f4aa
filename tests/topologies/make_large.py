#!/usr/bin/env python3
"""Writes a large fabric topology: ADAPTERS two-port HBAs, port 0 of each in
fabric SAN-A and port 1 in SAN-B, TARGETS targets split between them with
LUNS LUNs in all. Usage: make_large.py [ADAPTERS TARGETS LUNS] > FILE.json"""
import json
import sys

adapters, targets, luns = (int(a) for a in sys.argv[1:4]) if len(sys.argv) == 4 else (4, 64, 1024)
doc = {"adapters": [], "targets": [],
       "fabrics": [{"name": name, "switches": [{"domain": d, "name": "core-%d" % d}, {"domain": d + 1}]}
                   for name, d in (("SAN-A", 1), ("SAN-B", 3))]}
for a in range(adapters):
    bus = "%02x" % (5 + a)
    doc["adapters"].append({"functions": [
        {"pci": "0000:%s:00.%d" % (bus, p), "type": "fc", "port": p, "fabric": ("SAN-A", "SAN-B")[p],
         "switch": 1 + 2 * p, "switch_port": a} for p in (0, 1)]})
for t in range(targets):
    side = t % 2
    doc["targets"].append({"pwwn": "50:00:7a:3c:40:00:%02x:%02x" % (t >> 8, t & 0xFF), "speed": 16,
                           "fabric": ("SAN-A", "SAN-B")[side], "switch": 2 + 2 * side, "switch_port": t // 2,
                           "luns": [{"lun": 0, "count": luns // targets}]})
json.dump(doc, sys.stdout, indent=1)
print()
