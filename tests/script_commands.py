"""script_commands.py: the trace tool's script commands as the game's own table states them (printed by
tarvolo-command-list), and a script line read by that table, so no test states a command's syntax again."""
import re
import subprocess
from dataclasses import dataclass

ARGUMENT = re.compile(r"^(?P<open>\[)?(?P<name>[A-Z]+)(?::(?P<limit>\d+))?(?:=(?P<default>\d+))?(?(open)\])$")


@dataclass(frozen=True)
class Argument:
    name: str
    limit: int | None  # None: a file name, the rest of the line
    default: int | None  # None: the argument must be given

    def synopsis(self):
        """The argument as the docs show it: `N`, or `[N]` when it may be left out."""
        return self.name if self.default is None else "[%s]" % self.name


def read_table(text):
    """{name: [Argument, ...]} from the list's lines, `press X:65535 Y:65535 [BUTTON:255=1]`."""
    commands = {}
    for line in text.splitlines():
        name, *arguments = line.split()
        commands[name] = [read_argument(line, word) for word in arguments]
    return commands


def read_argument(line, word):
    form = ARGUMENT.match(word)
    if not form:
        raise ValueError("the command list's line %r holds %r, which is no argument" % (line, word))
    limit, default = form["limit"], form["default"]
    return Argument(form["name"], int(limit) if limit else None, int(default) if default else None)


def load(program):
    """The table of the game's commands, as `program` (tarvolo-command-list) prints it."""
    return read_table(subprocess.run([program], check=True, capture_output=True, text=True).stdout)


def synopsis(name, arguments):
    return " ".join([name] + [argument.synopsis() for argument in arguments])


def parse(commands, line):
    """(name, values) of a script line, an optional value left out given its default; None for a blank
    line or a comment. A line the game would refuse raises ValueError saying why."""
    text = line.split("#", 1)[0]
    words = text.split()
    if not words:
        return None
    name = words[0]
    if name not in commands:
        raise ValueError("unknown command %r in %r" % (name, line))
    arguments = commands[name]
    given = words[1:]
    if arguments and arguments[0].limit is None and given:
        return name, [text.split(None, 1)[1].strip()]
    if not sum(a.default is None for a in arguments) <= len(given) <= len(arguments):
        raise ValueError("%r takes %s" % (line, synopsis(name, arguments)))
    values = [int(word) for word in given] + [a.default for a in arguments[len(given):]]
    for argument, value in zip(arguments, values):
        if not 0 <= value <= argument.limit:
            raise ValueError("%r: %s is outside 0..%d" % (line, argument.name, argument.limit))
    return name, values
