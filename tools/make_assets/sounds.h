// sounds.h: the game's three sound effects, synthesised.
#pragma once

#include <string>

// Writes chute (the kick), pito (the whistle) and final (the final whistle) into the data folder.
void writeSounds(const std::string& dataFolder);
