# Standard output that cannot be written fails the command with a message
# on standard error, in text and JSON alike: a full device, a closed
# descriptor, a reader that went away.
$ ixo-sim adapter --list > /dev/full
! ERROR: Write to standard output failed: No space left on device
[1]
$ ixo-sim -j adapter --count > /dev/full
! ERROR: Write to standard output failed: No space left on device
[1]
$ ixo-sim port --list >&-
! ERROR: Write to standard output failed: Bad file descriptor
[1]
$ ixo-sim -j port --list >&-
! ERROR: Write to standard output failed: Bad file descriptor
[1]
# A command that failed keeps its own status.
$ ixo-sim adapter --query > /dev/full
! ERROR: Incorrect argument count for command "--query"
! ERROR: Write to standard output failed: No space left on device
[166]
# With its standard output closed, the text never lands in a file the
# command opens (here the configuration file the name goes to).
$ ixo-sim port --name 1/0 closed >&-
! ERROR: Write to standard output failed: Bad file descriptor
[1]
$ grep -c successfully $IXO_SIM_ROOT/etc/xel.conf
| 0
[1]
$ ixo-sim port --name 1/0
| Port name is: closed
# A reader that went away ends the command by SIGPIPE, as it ends
# coreutils; with that signal ignored the write fails, and says so.
$ { sleep 1; ixo-sim port --list; echo "status $?" >&2; } | true
! status 141
$ { sleep 1; (trap '' PIPE; ixo-sim port --list); echo "status $?" >&2; } | true
! ERROR: Write to standard output failed: Broken pipe
! status 1
$ { sleep 1; (trap '' PIPE; ixo-sim -j adapter --count); echo "status $?" >&2; } | true
! ERROR: Write to standard output failed: Broken pipe
! status 1
