# Runs ixo -j for the modules of this collection and reads its documents.
# Every command prints one JSON document on standard output; its status and
# messages say whether it worked, so nothing here reads the text output.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

IXO_COMMON_ARGS = dict(
    executable=dict(type="str", default="ixo"),
    ixo_environment=dict(type="dict", default={}),
)

# The status of vport --query for a virtual port that does not exist.
IXO_STATUS_VPORT_NOT_FOUND = 30


class IxoError(Exception):
    """A command that failed: ixo's error lines, its status, its words."""

    def __init__(self, message, status, command, messages=None):
        super(IxoError, self).__init__(message)
        self.message = message
        self.status = status
        self.command = command
        self.messages = messages or []


class Ixo(object):
    """ixo -j through the module's executable and environment. Setting
    commands are recorded in `commands`; in check mode they are recorded
    and not run."""

    def __init__(self, module):
        self.module = module
        self.executable = module.params["executable"]
        self.environ = dict((k, str(v)) for k, v in module.params["ixo_environment"].items())
        self.commands = []

    def document(self, *words):
        """The document of one command, whatever its status; IxoError when
        the program cannot run or prints no document."""
        argv = [self.executable, "-j"] + [str(w) for w in words]
        try:
            # Told not to fail the module itself, so that the failure names
            # the program and keeps the commands sent before.
            rc, out, err = self.module.run_command(argv, environ_update=self.environ, handle_exceptions=False)
        except OSError as e:
            raise IxoError("cannot run %s: %s" % (self.executable, e), None, list(words))
        try:
            doc = json.loads(out)
        except ValueError:
            msg = (err or out or "no output").strip()
            raise IxoError("%s printed no JSON document (exit %d): %s" % (self.executable, rc, msg),
                           rc, list(words))
        return doc

    def query(self, *words, **kw):
        """The document of a command that must succeed; statuses listed in
        `allow` come back too."""
        doc = self.document(*words)
        if doc["status"] != 0 and doc["status"] not in kw.get("allow", ()):
            raise ixo_error(doc)
        return doc

    def change(self, *words, **kw):
        """A setting command: recorded (as `shown`, when a word is secret),
        and run unless in check mode."""
        self.commands.append([str(w) for w in kw.get("shown", words)])
        if self.module.check_mode:
            return None
        return self.query(*words)


def ixo_error(doc):
    lines = [m["text"] for m in doc.get("messages", []) if m.get("severity") == "error"]
    text = "; ".join(line.strip() for line in lines) or "status %d" % doc["status"]
    return IxoError(text, doc["status"], doc.get("command", []), doc.get("messages", []))


def ixo_fail(module, err, **result):
    """Fails the task with ixo's message and status."""
    module.fail_json(msg=err.message, status=err.status, ixo_command=err.command, messages=err.messages, **result)


def ixo_result(ixo, before, after):
    """What a module returns: changed when a setting command was needed,
    the commands, and the before and after states for diff mode."""
    result = dict(changed=bool(ixo.commands), commands=ixo.commands)
    if ixo.module._diff:
        result["diff"] = dict(before=before, after=after)
    return result
