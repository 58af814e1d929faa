// channel_sounds.cpp: one sound a mixer channel.
#include "platform/channel_sounds.h"

namespace {

Mix_Chunk* sounds[MIX_CHANNELS] = {};

bool isChannel(int channel) { return channel >= 0 && channel < MIX_CHANNELS; }

} // namespace

void setChannelSound(int channel, Mix_Chunk* chunk)
{
    // A channel out of range is ignored, which keeps the write inside the table; a second call
    // replaces the earlier sound.
    if (isChannel(channel))
        sounds[channel] = chunk;
}

Mix_Chunk* channelSound(int channel) { return isChannel(channel) ? sounds[channel] : nullptr; }
