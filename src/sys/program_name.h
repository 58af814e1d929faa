// program_name.h: the name every message of the program on stderr begins with ("tarvolo: ...").
//
// The game's unless the program's main names itself first thing; tarvolo-trace runs the game's
// own start-up, so its messages name the tool the user ran.
#pragma once

extern const char* programName;
