"""The command table as the cost checks read it: every "class --word" and
the kind of target it names. Read from the table's C++ source; the one
place to change when the program exports the table itself."""

import os
import re

ROW = re.compile(r'\{"(--[\w-]+)", (\d+), (\d+), (\w+), (\w+),')
ARRAY = re.compile(r"const ixo_cmd_desc_t (\w+)\[\] = \{(.*?)\n\};", re.S)
CLASS = re.compile(r'\{"(\w+)", count\((\w+)\),')
SIZE = re.compile(r"static_assert\(std::size\((\w+)\) == (\d+)\);")

# What each target kind takes, as a placeholder the checks fill in: a port
# ("1/0"), an adapter ("1"), a PCI function ("1/0/0"), or nothing.
TARGET = {"PORT_ID": "{port}", "PORT_FIRST_IOC": "{port}", "ADAPTER_ID": "{adapter}", "PCIFN_ID": "{fn}",
          "PCIFN_FIRST_IOC": "{fn}", "PCIFN_ID_STRICT": "{fn}", "TEAM_ID": "{port}", "ID_NONE": ""}


def table_rows(source):
    """The rows of the command table, "class --word" to its target kind,
    and the errors of a table that could not be read whole."""
    with open(os.path.join(source, "cli/src/main/ixotable.cpp"), encoding="utf-8") as f:
        text = f.read()
    arrays = {name: ROW.findall(body) for name, body in ARRAY.findall(text)}
    sizes = dict(SIZE.findall(text))
    rows, errors = {}, []
    for cls, array in CLASS.findall(text):
        if len(arrays.get(array, [])) != int(sizes.get(array, -1)):
            errors.append(f"{cls}: cannot read its rows of the command table")
        for word, _, _, kind, _ in arrays.get(array, []):
            rows[f"{cls} {word}"] = kind
    if len(CLASS.findall(text)) != 29:
        errors.append("cannot read the classes of the command table")
    return rows, errors
