#!/usr/bin/python
# The boot code of an adapter from a boot image package, written only when
# the adapter's differs from the package's.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_firmware
short_description: Boot code update of an adapter
description:
  - Compares the boot code version the adapter has flashed (from
    C(ixo -j adapter --query)) with the version of the boot code the package
    holds for the adapter's card type, and runs C(boot --update) only when
    they differ.
  - The flashed version is the one compared, not the one running, so that a
    second run before the host restarts does not write the flash again. Both
    are returned.
version_added: "1.0.0"
author: ixo developers (!UNKNOWN)
extends_documentation_fragment:
  - tessary.ixo.ixo
options:
  adapter:
    description:
      - The adapter as ixo names it - index, serial number, name or PCI
        address.
    type: str
    required: true
  package:
    description:
      - The boot image package, a path on the managed host.
    type: path
    required: true
  version:
    description:
      - The boot code version of the package. By default it is read from the
        package - the version text of the option ROM it holds for
        I(card_type).
    type: str
  card_type:
    description:
      - The adapter's card type number, which picks the card section of a
        package made for several card types. Not needed when the package
        holds boot code for one card type only, or with I(version).
    type: int
notes:
  - Supports check mode and diff mode.
  - The new boot code runs after the host restarts.
"""

EXAMPLES = r"""
- name: Boot code of adapter 1 from the package
  tessary.ixo.ixo_firmware:
    adapter: "1"
    package: /srv/firmware/boot.pkg
"""

RETURN = r"""
commands:
  description: The ixo commands sent (in check mode, those that would be); on failure too.
  returned: always
  type: list
  elements: list
running_version:
  description: The boot code version running on the adapter.
  returned: success
  type: str
flashed_version:
  description:
    - The boot code version in the adapter's flash after the task; after a
      failed update, as read again (null when it could not be read).
  returned: success, and failure of the update
  type: str
package_version:
  description: The boot code version of the package.
  returned: success
  type: str
status:
  description: The status of the ixo command that failed (null when it did not run or did not finish).
  returned: failure of an ixo command
  type: int
ixo_command:
  description: The words of the ixo command that failed.
  returned: failure of an ixo command
  type: list
  elements: str
messages:
  description: The messages of the ixo command that failed, each with its C(severity) and C(text).
  returned: failure of an ixo command
  type: list
  elements: dict
pid:
  description:
    - The process id of the ixo command that ran out of time and was ended.
      A boot code update ended so may have left the flash half written; run
      the task again.
  returned: failure by time-out
  type: int
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tessary.ixo.plugins.module_utils.ixo import (
    IXO_COMMON_ARGS, Ixo, IxoError, ixo_fail, ixo_result, put_back_and_fail)
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import firmware_needs_update
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_package import PackageError, package_boot_version


def flashed_version(ixo, adapter):
    return (ixo.query("adapter", "--query", adapter)["adapter"].get("flash") or {}).get("option_rom_flashed_version")


def main():
    options = dict(IXO_COMMON_ARGS)
    options.update(
        adapter=dict(type="str", required=True),
        package=dict(type="path", required=True),
        version=dict(type="str"),
        card_type=dict(type="int"),
    )
    module = AnsibleModule(argument_spec=options, supports_check_mode=True)
    p = module.params
    ixo = Ixo(module)
    try:
        adapter = ixo.query("adapter", "--query", p["adapter"])["adapter"]
        flash = adapter.get("flash") or {}
        flashed = flash.get("option_rom_flashed_version")
        package = p["version"] or package_boot_version(p["package"], p["card_type"])
    except PackageError as e:
        module.fail_json(msg=str(e), commands=ixo.commands)
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    try:
        if firmware_needs_update(flashed, package):
            ixo.change("boot", "--update", adapter["adapter"], p["package"])
    except IxoError as e:
        # A refused or ended update may have written part of the flash:
        # the flash is read again to tell.
        put_back_and_fail(module, ixo, e, [], lambda: flashed_version(ixo, adapter["adapter"]), flashed,
                          "flashed_version")
    after = package if ixo.commands else flashed
    module.exit_json(running_version=flash.get("option_rom_version"), flashed_version=after,
                     package_version=package,
                     **ixo_result(ixo, {"flashed_version": flashed}, {"flashed_version": after}))


if __name__ == "__main__":
    main()
