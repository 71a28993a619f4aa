# The boot code version a boot image package carries, read with the
# standard library: the package is a tar holding the image archive
# (images.tar) or is the image archive itself; the archive's boot.txt names,
# per card type, the option ROM, and the ROM's byte 0x16 points at the
# version text of its boot code.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import io
import re
import struct
import tarfile

# No member of a package is larger than a flash partition; this bounds what
# is read into memory.
MAX_MEMBER = 64 * 1024 * 1024
MAX_VERSION = 32


class PackageError(Exception):
    pass


def _member(archive, name):
    try:
        info = archive.getmember(name)
    except KeyError:
        raise PackageError("the package holds no %s" % name)
    if not info.isfile() or info.size > MAX_MEMBER:
        raise PackageError("%s in the package is not a file of a sane size" % name)
    return archive.extractfile(info).read()


def _sections(boot_txt):
    """The card sections of boot.txt: (card type, {key: value}) in order."""
    sections = []
    for line in boot_txt.splitlines():
        line = line.split("#", 1)[0].strip()
        m = re.match(r"^([A-Za-z]+)\s*=\s*(\S+)", line)
        if not m:
            continue
        key, value = m.group(1).upper(), m.group(2)
        if key == "CARDTYPE":
            sections.append((value, {}))
        elif sections:
            sections[-1][1].setdefault(key, value)
    return sections


def rom_version(rom):
    if len(rom) < 0x18 or rom[0:2] != b"\x55\xaa":
        raise PackageError("the option ROM does not start with 55 AA")
    offset = struct.unpack_from("<H", rom, 0x16)[0]
    text = rom[offset:offset + MAX_VERSION].split(b"\0", 1)[0]
    if not text or not re.match(rb"^[0-9A-Za-z._-]+$", text):
        raise PackageError("the option ROM carries no version text")
    return text.decode("ascii")


def _pick(sections, card_type):
    """The option ROM of the card section: the one of card_type, or the
    only one when card_type is None."""
    roms = [(card, keys["OPTROM"]) for card, keys in sections if "OPTROM" in keys]
    if card_type is not None:
        roms = [(card, rom) for card, rom in roms if card == str(card_type)]
        if not roms:
            raise PackageError("the package holds no boot code for card type %s" % card_type)
    if not roms:
        raise PackageError("the package holds no boot code")
    cards = [card for card, _rom in roms]
    if len(set(cards)) > 1:
        raise PackageError("the package holds boot code for card types %s; say which one" % ", ".join(cards))
    return roms[0][1]


def package_boot_version(path, card_type=None):
    """The version of the boot code the package holds for card_type (a
    decimal card type number; None when the package is for one card type)."""
    try:
        with tarfile.open(path, "r:") as package:
            if "images.tar" in package.getnames():
                images = tarfile.open(fileobj=io.BytesIO(_member(package, "images.tar")), mode="r:")
            else:
                images = package
            boot_txt = _member(images, "boot.txt").decode("ascii", "replace")
            return rom_version(_member(images, _pick(_sections(boot_txt), card_type)))
    except (tarfile.TarError, OSError) as e:
        raise PackageError("cannot read %s: %s" % (path, e))
