// channel_sounds.h: the sound each mixer channel plays, given by start-up, read by the bodies.
//
// The rules name a sound by its channel (platformPlaySound); start-up hands
// each loaded sound to its channel here, and the bodies play what they find.
// The table does not own the sounds: the loaded assets do.
#pragma once

#include <SDL_mixer.h>

void setChannelSound(int channel, Mix_Chunk* chunk);

// The sound given `channel`; null for a channel given none, or out of range.
Mix_Chunk* channelSound(int channel);
