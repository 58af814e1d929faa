// main.cpp: Tarvolo's entry. The arguments are not used.
#include "platform/recorder.h"
#include "platform/standard_streams.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main(int, char**)
{
    holdClosedStandardStreams();
    startUp();
    // After start-up, whose signal settings the recording's own build on.
    recordSessionIfAsked();
    runMainLoop();
}
