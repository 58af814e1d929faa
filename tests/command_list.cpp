// command_list.cpp: prints the game's script commands, one a line, for the scripted tests and the docs' check:
// the name, then each argument, a number as NAME:LARGEST, a file name (the rest of the line) as its NAME
// alone, the optional one in brackets with its default (`step [N:1000000000000=1]`).
#include "replay/script.h"

#include <cstdio>

namespace {

void printArgument(const CommandArgument& argument)
{
    std::printf("%s", argument.name);
    if (argument.limit != 0)
        std::printf(":%llu", static_cast<unsigned long long>(argument.limit));
}

void printCommand(const CommandForm& form)
{
    std::printf("%s", form.name);
    for (int i = 0; i < form.required; ++i) {
        std::printf(" ");
        printArgument(form.arguments[i]);
    }
    if (form.optional) {
        std::printf(" [");
        printArgument(form.arguments[form.required]);
        std::printf("=%llu]", static_cast<unsigned long long>(form.defaultValue));
    }
    std::printf("\n");
}

} // namespace

int main()
{
    for (const CommandForm& form : commandTable())
        printCommand(form);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
