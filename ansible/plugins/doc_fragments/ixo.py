# The options every module of this collection shares.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):
    DOCUMENTATION = r"""
options:
  executable:
    description:
      - The ixo program to run; C(ixo-sim) runs against the emulated host.
    type: str
    default: ixo
  ixo_environment:
    description:
      - Variables added to the environment of ixo, for example
        C(IXO_SIM_ROOT) for the emulated host. The task keyword
        C(environment) works as well.
    type: dict
    default: {}
  timeout:
    description:
      - Seconds each ixo process may run, at least 1. One that runs longer
        is ended (SIGTERM, then SIGKILL) by its process id and the task
        fails with the time-out; nothing is left running.
    type: int
    default: 600
notes:
  - Every command runs as C(ixo -j) and the module reads its JSON document;
    a failure carries ixo's error message in C(msg) and its status in
    C(status).
  - Values are passed to ixo as they are given, with no C(~) or C($VAR)
    expansion.
"""
