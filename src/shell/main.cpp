// main.cpp: Tarvolo's entry. The arguments are not used.
#include "shell/main_loop.h"
#include "shell/startup.h"

int main(int, char**)
{
    startUp();
    runMainLoop();
}
