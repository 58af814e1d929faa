#!/usr/bin/env python3
"""commands_documented_test.py COMMAND_LIST MAN_PAGE: the man page's list of script commands (the tags of SCRIPT),
the one list of them written for a reader, shows every command of the game with its arguments, and no command
the game does not have."""
import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import man_page  # noqa: E402
import script_commands  # noqa: E402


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
    command_list, page = sys.argv[1:3]
    commands = script_commands.load(command_list)
    said = faults(page, man_page.tags(page, ".SH SCRIPT"), commands)
    for line in said:
        print(line)
    if not said:
        print("the man page lists the game's %d commands" % len(commands))
    return 1 if said else 0


if __name__ == "__main__":
    sys.exit(main())
