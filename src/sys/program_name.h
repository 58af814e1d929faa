// program_name.h: the name every message of the program on stderr begins with ("tarvolo: ...").
//
// The game's unless the program's main names itself first thing; tarvolo-trace runs the game's
// own start-up, so its messages name the tool the user ran.
#pragma once

extern const char* programName;

// Memory that ran out past what a program names itself (start-up names what it was loading): one line,
// "NAME: out of memory", on stderr; returns the status such a failure exits with, 1.
int reportOutOfMemory();
