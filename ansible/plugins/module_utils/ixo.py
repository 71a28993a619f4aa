# Runs ixo -j for the modules of this collection and reads its documents.
# Every command prints one JSON document on standard output; its status and
# messages say whether it worked, so nothing here reads the text output.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os
import re
import signal
import threading

IXO_COMMON_ARGS = dict(
    executable=dict(type="str", default="ixo"),
    ixo_environment=dict(type="dict", default={}),
    timeout=dict(type="int", default=600),
)

# The status of vport --query for a virtual port that does not exist.
IXO_STATUS_VPORT_NOT_FOUND = 30

# After a time-out, how long the program gets to end on SIGTERM before it
# is killed.
KILL_GRACE_SECONDS = 5

# Words that ixo -j shell passes through unchanged: it splits its lines at
# blanks and knows no quoting.
SHELL_WORD_RE = re.compile(r"^[A-Za-z0-9_./:,@+-]+$")


class IxoError(Exception):
    """A command that failed: ixo's error lines, its status, its words."""

    def __init__(self, message, status, command, messages=None, pid=None, unknown=False):
        super(IxoError, self).__init__(message)
        self.message = message
        self.status = status
        self.command = command
        self.messages = messages or []
        self.pid = pid
        # The command ran but did not tell whether it took (ended by the
        # time-out, or no document).
        self.unknown = unknown


class _Deadline(object):
    """Ends the process run_command started once the time-out passes:
    SIGTERM, then SIGKILL if it is still there. Only that process, by its
    pid."""

    def __init__(self, seconds):
        self.seconds = seconds
        self.expired = False
        self.pid = None
        self._timer = None

    def start(self, process):
        self.pid = process.pid
        self._process = process
        self._timer = threading.Timer(self.seconds, self._expire)
        self._timer.daemon = True
        self._timer.start()

    def _expire(self):
        self.expired = True
        self._signal(signal.SIGTERM)
        if not _waited(self._process, KILL_GRACE_SECONDS):
            self._signal(signal.SIGKILL)

    def _signal(self, sig):
        if self._process.poll() is None:
            try:
                os.kill(self.pid, sig)
            except OSError:
                pass

    def cancel(self):
        if self._timer is not None:
            self._timer.cancel()
            self._timer.join()


def _waited(process, seconds):
    try:
        process.wait(seconds)
        return True
    except Exception:  # subprocess.TimeoutExpired
        return False


class Ixo(object):
    """ixo -j through the module's executable and environment. Setting
    commands are recorded in `commands`; in check mode they are recorded
    and not run."""

    def __init__(self, module):
        self.module = module
        self.executable = module.params["executable"]
        self.environ = dict((k, str(v)) for k, v in module.params["ixo_environment"].items())
        self.timeout = module.params["timeout"]
        if self.timeout < 1:
            module.fail_json(msg="timeout: at least 1 second", commands=[])
        self.commands = []
        # Setting commands that ixo took, for the put-back after a refusal.
        self.sent = []

    def _run(self, argv, data=None):
        """(rc, out, err) of one ixo process, ended when the time-out
        passes. Values go to ixo as they are: no ~ or $VAR expansion."""
        deadline = _Deadline(self.timeout)
        try:
            # Told not to fail the module itself, so that the failure names
            # the program and keeps the commands sent before.
            rc, out, err = self.module.run_command(argv, environ_update=self.environ, handle_exceptions=False,
                                                   expand_user_and_vars=False, data=data, binary_data=True,
                                                   before_communicate_callback=deadline.start)
        except OSError as e:
            raise IxoError("cannot run %s: %s" % (self.executable, e), None, argv[2:])
        finally:
            deadline.cancel()
        if deadline.expired:
            raise IxoError("%s did not finish within %d seconds and was ended (pid %d)"
                           % (self.executable, self.timeout, deadline.pid), None, argv[2:], pid=deadline.pid,
                           unknown=True)
        return rc, out, err

    def document(self, *words):
        """The document of one command, whatever its status; IxoError when
        the program cannot run, runs out of time or prints no document."""
        words = [str(w) for w in words]
        rc, out, err = self._run([self.executable, "-j"] + words)
        try:
            return json.loads(out)
        except ValueError:
            msg = (err or out or "no output").strip()
            raise IxoError("%s printed no JSON document (exit %d): %s" % (self.executable, rc, msg), rc, words,
                           unknown=True)

    def documents(self, commands):
        """The documents of several read commands, from one ixo -j shell
        where their words allow it (one process instead of one each)."""
        commands = [[str(w) for w in words] for words in commands]
        if not commands:
            return []
        if not all(SHELL_WORD_RE.match(w) for words in commands for w in words):
            return [self.document(*words) for words in commands]
        lines = "".join(" ".join(words) + "\n" for words in commands) + "exit\n"
        rc, out, err = self._run([self.executable, "-j", "shell"], data=lines.encode("ascii"))
        docs = []
        for line in out.splitlines():
            try:
                docs.append(json.loads(line))
            except ValueError:
                continue
        if len(docs) != len(commands):
            raise IxoError("%s -j shell answered %d of %d commands (exit %d): %s"
                           % (self.executable, len(docs), len(commands), rc, (err or "").strip()), rc, ["shell"])
        # The shell prints no error lines; a failed command is run again
        # alone for its message.
        return [doc if doc["status"] == 0 else self.document(*words) for doc, words in zip(docs, commands)]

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
        try:
            doc = self.query(*words)
        except IxoError as e:
            if e.unknown:
                # Whether it took is not known: it is put back too.
                self.sent.append([str(w) for w in words])
            raise
        self.sent.append([str(w) for w in words])
        return doc


def ixo_error(doc):
    """The IxoError of a failed document: its error lines, else every
    line it printed, else its status."""
    messages = doc.get("messages", [])
    lines = [m["text"] for m in messages if m.get("severity") == "error"] or [m["text"] for m in messages]
    text = "; ".join(line.strip() for line in lines if line.strip()) or "status %d" % doc["status"]
    return IxoError(text, doc["status"], doc.get("command", []), messages)


def ixo_fail(module, err, **result):
    """Fails the task with ixo's message and status."""
    if err.pid is not None:
        result["pid"] = err.pid
    module.fail_json(msg=err.message, status=err.status, ixo_command=err.command, messages=err.messages, **result)


def ixo_result(ixo, before, after):
    """What a module returns: changed when a setting command was needed,
    the commands, and the before and after states for diff mode."""
    result = dict(changed=bool(ixo.commands), commands=ixo.commands)
    if ixo.module._diff:
        result["diff"] = dict(before=before, after=after)
    return result


def put_back(ixo, steps):
    """Sends, last first, the commands that undo the steps ixo took. Each
    step is (words sent, words undoing them or None when nothing can). The
    failures of the put-back, as text."""
    done = set(tuple(words) for words in ixo.sent)
    failures = []
    for words, undo in reversed(steps):
        if tuple(str(w) for w in words) not in done:
            continue
        if undo is None:
            failures.append("%s cannot be undone" % " ".join(str(w) for w in words[:2]))
            continue
        try:
            ixo.change(*undo)
        except IxoError as e:
            failures.append("%s: %s" % (" ".join(str(w) for w in undo), e.message))
    return failures


def put_back_and_fail(module, ixo, err, steps, read_again, before, key):
    """After a refusal part-way: puts back what the steps changed, reads
    the settings again with read_again, and fails with ixo's message,
    changed telling whether anything is left changed; the settings as read
    again are returned under key (None when they could not be read)."""
    failures = put_back(ixo, steps)
    try:
        left = read_again()
        changed = bool(failures) or left != before
    except IxoError as again:
        left, changed = None, True
        failures.append("the settings could not be read again: " + again.message)
    if failures:
        err.message += "; not put back: " + "; ".join(failures)
    ixo_fail(module, err, changed=changed, commands=ixo.commands, **{key: left})
