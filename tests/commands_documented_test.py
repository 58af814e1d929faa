#!/usr/bin/env python3
"""commands_documented_test.py COMMAND_LIST MAN_PAGE: the man page's list of script commands (the tags of SCRIPT),
the one list of them written for a reader, shows every command of the game with its arguments, and no command
the game does not have."""
import os
import re
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import script_commands  # noqa: E402


def section(lines, heading, path):
    """The lines after `heading` up to the next `.SH`."""
    if heading not in lines:
        sys.exit("%s: no section %r" % (path, heading))
    start = lines.index(heading) + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith(".SH ")), len(lines))
    return lines[start:end]


def roman(troff):
    """A line of man page source as the words it shows: font changes, quotes and macro names gone."""
    words = re.findall(r'"([^"]*)"|(\S+)', troff.split(None, 1)[1] if troff.startswith(".") else troff)
    return re.sub(r"\\f[RBIP]", "", "".join(quoted or bare for quoted, bare in words)).replace("\\-", "-")


def man_synopses(path):
    """The tag of each `.TP` in the man page's SCRIPT section."""
    with open(path) as page:
        lines = section(page.read().splitlines(), ".SH SCRIPT", path)
    return [roman(lines[i + 1]) for i, line in enumerate(lines[:-1]) if line == ".TP"]


def faults(path, shown, commands):
    """Each command the file lacks, shows with other arguments, or names though the game has no such command."""
    names = [text.split()[0] for text in shown if text.split()]
    by_name = {text.split()[0]: text for text in shown if text.split()}
    said = ["%s: lists `%s` more than once" % (path, name) for name in sorted(set(names)) if names.count(name) > 1]
    for name, arguments in commands.items():
        wanted = script_commands.synopsis(name, arguments)
        if name not in by_name:
            said.append("%s: the command `%s` is missing from its list of commands" % (path, wanted))
        elif " ".join(by_name[name].split()) != wanted:
            said.append("%s: shows `%s`, where the game's command is `%s`" % (path, by_name[name], wanted))
    said += ["%s: lists `%s`, which is no command of the game" % (path, text)
             for name, text in by_name.items() if name not in commands]
    return said


def main():
    command_list, man_page = sys.argv[1:3]
    commands = script_commands.load(command_list)
    said = faults(man_page, man_synopses(man_page), commands)
    for line in said:
        print(line)
    if not said:
        print("the man page lists the game's %d commands" % len(commands))
    return 1 if said else 0


if __name__ == "__main__":
    sys.exit(main())
