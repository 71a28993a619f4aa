# Writes every task result of a playbook run as one JSON document to the
# file IXO_TEST_RESULTS names, so that the tests read results rather than
# the run's text.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os

from ansible.plugins.callback import CallbackBase

DOCUMENTATION = r"""
name: task_results
type: aggregate
short_description: Task results as JSON, for the collection's tests
description:
  - Writes the results of every task to the file named by IXO_TEST_RESULTS.
requirements:
  - IXO_TEST_RESULTS set
"""


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = "aggregate"
    CALLBACK_NAME = "task_results"
    CALLBACK_NEEDS_ENABLED = True

    def __init__(self):
        super(CallbackModule, self).__init__()
        self.results = []

    def _record(self, result, **extra):
        entry = dict(result._result, name=result._task.get_name(), host=result._host.get_name(), **extra)
        entry.pop("invocation", None)
        self.results.append(entry)

    def v2_runner_on_ok(self, result):
        self._record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._record(result, failed=True)

    def v2_playbook_on_stats(self, stats):
        with open(os.environ["IXO_TEST_RESULTS"], "w") as f:
            json.dump({"tasks": self.results, "stats": stats.summarize("localhost"),
                       "hosts": dict((host, stats.summarize(host)) for host in stats.processed)}, f)
