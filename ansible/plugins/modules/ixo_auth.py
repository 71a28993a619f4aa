#!/usr/bin/python
# FC link authentication (DH-CHAP) of a PCI function: policy, algorithm
# and secret.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ixo_auth
short_description: FC link authentication of a PCI function
description:
  - Reads the function's authentication with C(ixo -j auth --show) and sets
    what differs with C(auth --algo), C(auth --secret) and C(auth --policy).
    ixo persists what the driver accepts in its configuration file.
  - The algorithm shows only while authentication is on; it is compared
    then, and set whenever authentication is being turned on.
  - A secret cannot be read back. It is sent when the function has none yet,
    or on every run with I(update_secret=always).
  - Authentication is turned on after the algorithm and the secret are in
    place, and off before anything else. It takes effect after the port is
    disabled and enabled again.
  - When ixo refuses a command part-way, what the task already changed is
    put back where it can be (the policy; the algorithm when it showed
    before) and the task fails with ixo's message. A secret cannot be read
    back, so a secret sent stays; C(changed) then says so.
version_added: "1.0.0"
author: ixo developers (!UNKNOWN)
extends_documentation_fragment:
  - tessary.ixo.ixo
options:
  port:
    description:
      - The FC PCI function as ixo names it - adapter/port,
        adapter/port/function, port WWN, port name or PCI address.
    type: str
    required: true
  enabled:
    description:
      - Whether authentication is on.
    type: bool
  algorithm:
    description:
      - The hash algorithm.
    type: str
    choices: [md5, sha1, ms, sm]
  secret:
    description:
      - The shared secret, 8 to 40 letters and digits. It is never logged,
        but ixo takes it on its command line.
    type: str
  update_secret:
    description:
      - C(on_create) sends the secret only when the function has none;
        C(always) sends it on every run (and reports a change).
    type: str
    choices: [on_create, always]
    default: on_create
notes:
  - Supports check mode and diff mode (the secret shows only as set or not).
"""

EXAMPLES = r"""
- name: DH-CHAP with SHA1 on 1/0
  tessary.ixo.ixo_auth:
    port: 1/0
    enabled: true
    algorithm: sha1
    secret: "{{ vault_fc_secret }}"
"""

RETURN = r"""
commands:
  description:
    - The ixo commands sent, in order (in check mode, those that would be),
      the secret masked; after a refusal also those that put the earlier
      ones back.
  returned: always
  type: list
  elements: list
authentication:
  description:
    - The settings after the task - enabled, algorithm, secret_set. After a
      refusal part-way, as read again once what could be was put back
      (null when they could not be read).
  returned: success, and failure after a refusal part-way
  type: dict
status:
  description: The status of the ixo command that failed (null when it did not run or did not finish).
  returned: failure of an ixo command
  type: int
ixo_command:
  description: The words of the ixo command that failed (a secret among them is not shown by Ansible).
  returned: failure of an ixo command
  type: list
  elements: str
messages:
  description: The messages of the ixo command that failed, each with its C(severity) and C(text).
  returned: failure of an ixo command
  type: list
  elements: dict
pid:
  description: The process id of the ixo command that ran out of time and was ended.
  returned: failure by time-out
  type: int
"""

import re

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tessary.ixo.plugins.module_utils.ixo import (
    IXO_COMMON_ARGS, Ixo, IxoError, ixo_fail, ixo_result, put_back_and_fail)
from ansible_collections.tessary.ixo.plugins.module_utils.ixo_compare import (
    AUTH_ALGORITHMS, auth_plan, auth_settings)

SECRET_RE = r"^[A-Za-z0-9]{8,40}$"


def masked(words):
    return words[:3] + ["********"] if words[1] == "--secret" else words


def read_auth(ixo, port):
    return auth_settings(ixo.query("auth", "--show", port)["authentication"])


def apply(module, ixo, port, steps, current):
    """Sends the steps; a refusal part-way puts back what can be put back
    (never the secret, nor an algorithm that did not show) and fails,
    changed telling whether anything is left changed."""
    try:
        for words, _undo in steps:
            ixo.change(*words, shown=masked(words))
    except IxoError as e:
        e.command = masked(e.command) if len(e.command) > 1 else e.command
        put_back_and_fail(module, ixo, e, steps, lambda: read_auth(ixo, port), current, "authentication")


def main():
    options = dict(IXO_COMMON_ARGS)
    options.update(
        port=dict(type="str", required=True),
        enabled=dict(type="bool"),
        algorithm=dict(type="str", choices=list(AUTH_ALGORITHMS)),
        secret=dict(type="str", no_log=True),
        update_secret=dict(type="str", choices=["on_create", "always"], default="on_create", no_log=False),
    )
    module = AnsibleModule(argument_spec=options, supports_check_mode=True)
    p = module.params
    if p["secret"] is not None and not re.match(SECRET_RE, p["secret"]):
        module.fail_json(msg="secret: 8 to 40 letters and digits", commands=[])
    ixo = Ixo(module)
    wanted = dict((k, p[k]) for k in ("enabled", "algorithm", "secret", "update_secret"))
    try:
        current = read_auth(ixo, p["port"])
    except IxoError as e:
        ixo_fail(module, e, commands=ixo.commands)
    after, steps = auth_plan(current, wanted, p["port"])
    apply(module, ixo, p["port"], steps, current)
    module.exit_json(authentication=after, **ixo_result(ixo, current, after))


if __name__ == "__main__":
    main()
