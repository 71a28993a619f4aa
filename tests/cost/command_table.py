"""The command table as the cost checks read it: the program's own export
(ixo-sim --command-table), "class --word" to its row."""

import json
import os
import subprocess

# What each target kind takes, as a placeholder the checks fill in: a port
# ("1/0"), an adapter ("1"), a PCI function ("1/0/0"), or nothing.
TARGET = {"port": "{port}", "port_first_function": "{port}", "adapter": "{adapter}", "pcifn": "{fn}",
          "pcifn_first_function": "{fn}", "pcifn_strict": "{fn}", "team": "{port}", "none": ""}


def table_rows(bindir):
    """The rows of the program's command table: "class --word" to its row."""
    r = subprocess.run([os.path.join(bindir, "ixo-sim"), "--command-table"], capture_output=True, text=True,
                       check=True)
    return {f"{cls['name']} {row['name']}": row for cls in json.loads(r.stdout)["classes"] for row in cls["commands"]}
