"""man_page.py: a manual page's source read as the words it shows, for the tests that hold it to the code."""
import re
import sys


def section(path, heading):
    """The source lines of the section `heading` (`.SH NAME`) of the man page at `path`."""
    with open(path) as page:
        lines = page.read().splitlines()
    if heading not in lines:
        sys.exit("%s: no section %r" % (path, heading))
    start = lines.index(heading) + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith(".SH ")), len(lines))
    return lines[start:end]


def roman(troff):
    """A line of the source as the words it shows: macro names, quotes and font changes gone (the pieces of an
    alternating macro such as `.BR` run together, those of `.B` or `.I` stand apart)."""
    if troff.startswith("."):
        macro, _, rest = troff.partition(" ")
        pieces = [quoted or bare for quoted, bare in re.findall(r'"([^"]*)"|(\S+)', rest)]
        troff = ("" if len(macro) == 3 else " ").join(pieces)
    for escape, shown in ((r"\\f[RBIP]", ""), (r"\\-", "-"), (r"\\\(en", "\u2013"), (r"\\\(mu", "\u00d7"),
                          (r"\\\(dq", '"'), (r"\\&", ""), (r"\\e", r"\\")):
        troff = re.sub(escape, shown, troff)
    return troff


def tags(path, heading):
    """The tag of each `.TP` in the section `heading`, as shown."""
    lines = section(path, heading)
    return [roman(lines[i + 1]) for i, line in enumerate(lines[:-1]) if line == ".TP"]
