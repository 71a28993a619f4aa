#!/usr/bin/env python3
"""Decodes the READ CAPACITY commands and answers the emulated targets saw,
from the layouts of SBC-3 alone, independently of the code under test.

Reads the emulated host's frame log (xelsim frames) on standard input. For
each LUN, once per command: READ CAPACITY (10) (opcode 0x25) and READ
CAPACITY (16) (SERVICE ACTION IN (16), opcode 0x9E, service action 0x10)
with their CDB fields and the parameter data: the returned logical block
address, the block length and the capacity in bytes (the last LBA plus
one, times the block length). A READ CAPACITY (10) answer of 0xFFFFFFFF
means the capacity does not fit: SBC-3 has the application client send
READ CAPACITY (16) next, and a LUN where that did not happen is reported
and makes the script exit 1, as does a malformed CDB or answer.
"""

import sys

errors = []


def fields(line):
    parts = line.split()
    return parts[1], dict(p.split("=", 1) for p in parts[3:] if "=" in p)


def be(data, first, count):
    return int.from_bytes(data[first:first + count], "big")


def capacity(lba, length):
    return f"{(lba + 1) * length} bytes"


def read_capacity_10(device, cdb, data):
    # CDB: opcode, reserved, LBA (obsolete, 2-5), reserved, reserved,
    # PMI (byte 8 bit 0), control. A 10-byte command.
    if any(cdb[2:9]):
        errors.append(f"{device}: READ CAPACITY (10) CDB with LBA or PMI set")
    if len(data) < 8:
        errors.append(f"{device}: READ CAPACITY (10) answer of {len(data)} bytes")
        return None
    lba, length = be(data, 0, 4), be(data, 4, 4)
    if lba == 0xFFFFFFFF:
        print(f"{device} READ CAPACITY (10): returned LBA 0xffffffff (too large for it), block {length}")
    else:
        print(f"{device} READ CAPACITY (10): last LBA {lba:#x}, block {length}: {capacity(lba, length)}")
    return lba


def read_capacity_16(device, cdb, data):
    # CDB: opcode 0x9E, service action (byte 1 bits 0-4) 0x10, LBA 2-9,
    # allocation length 10-13, PMI (byte 14 bit 0), control. 16 bytes.
    allocation = be(cdb, 10, 4)
    if cdb[1] & 0x1F != 0x10 or any(cdb[2:10]) or cdb[14] & 1:
        errors.append(f"{device}: READ CAPACITY (16) CDB {cdb.hex()}")
    if len(data) < 12 or len(data) > allocation:
        errors.append(f"{device}: READ CAPACITY (16) answer of {len(data)} bytes for {allocation}")
        return
    lba, length = be(data, 0, 8), be(data, 8, 4)
    prot = data[12] & 1 if len(data) > 12 else 0
    exponent = data[13] & 0x0F if len(data) > 13 else 0
    print(f"{device} READ CAPACITY (16): allocation {allocation}, last LBA {lba:#x}, block {length}, "
          f"protection {prot}, {1 << exponent} per physical block: {capacity(lba, length)}")


def main():
    seen, pending = set(), {}
    for line in sys.stdin:
        if not line.startswith("scsi "):
            continue
        device, f = fields(line)
        cdb, data = bytes.fromhex(f["cdb"]), bytes.fromhex(f["data"])
        if not cdb or f["status"] != "0x00":
            continue
        if cdb[0] == 0x25:
            lba = read_capacity_10(device, cdb, data) if ("10", device) not in seen else None
            seen.add(("10", device))
            if lba == 0xFFFFFFFF:
                pending[device] = True
        elif cdb[0] == 0x9E and cdb[1] & 0x1F == 0x10:
            if ("16", device) not in seen:
                read_capacity_16(device, cdb, data)
            seen.add(("16", device))
            pending.pop(device, None)
    for device in pending:
        errors.append(f"{device}: READ CAPACITY (10) ran out of bits, no READ CAPACITY (16) followed")
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
