// main.cpp: Tarvolo's entry. The arguments are not used.
#include "platform/platform_tap.h"
#include "replay/recorder.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "sys/standard_streams.h"

namespace {

constexpr PlatformTap recorderTap{recordPoll, recordTicks, recordDelay, finishRecording};

} // namespace

int main(int, char**)
{
    holdClosedStandardStreams();
    startUp();
    // After start-up, whose signal settings the recording's own build on.
    if (recordSessionIfAsked(rulesRead))
        platformInstallTap(&recorderTap);
    runMainLoop();
}
