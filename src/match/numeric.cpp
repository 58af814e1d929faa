// numeric.cpp: stepping, distances and random draws for the rules.
#include "match/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int stepToward(int value, int goal, double step)
{
    if (value < goal)
        return std::min(static_cast<int>(value + step), goal);
    if (goal < value)
        return std::max(static_cast<int>(value - step), goal);
    return value;
}

int distanceBetween(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return static_cast<int>(std::sqrt(std::pow(dx, 2) + std::pow(dy, 2)));
}

int randomUpTo(int n) { return std::rand() % (n + 1); }
