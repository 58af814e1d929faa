// main.cpp: Tarvolo's entry. The arguments are not used.
#include "main_loop.h"
#include "startup.h"

int main(int, char**)
{
    startUp();
    runMainLoop();
}
