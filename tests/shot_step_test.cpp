// shot_step_test.cpp: the C library's atan2, cos and sin give every whole-pixel shot step exactly.
//
// The last bit of a shot's angle differs from one C library to another, but
// the ball moves by whole pixels of it, so the match stays the same wherever
// each step does. The exact step is worked out here in integers: a shot at a
// click (dx, dy) from the ball moves 9 dx / r and 9 dy / r pixels, r = |(dx, dy)|,
// cut toward zero.
#include "match/ball.h"
#include "shell/startup.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int64_t shotSpeed = 9;

// The largest m with m r <= 9 |along|, that is m^2 r^2 <= 81 along^2, with along's sign.
int32_t exactStepAlong(int64_t along, int64_t across)
{
    const int64_t r2 = along * along + across * across;
    int32_t m = 0;
    while ((m + 1) * (m + 1) * r2 <= shotSpeed * shotSpeed * along * along)
        ++m;
    return along < 0 ? -m : m;
}

// A click on the ball itself shoots at atan2(0, 0), which is 0: straight right.
ShotStep exactShotStep(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return {static_cast<int32_t>(shotSpeed), 0};
    return {exactStepAlong(dx, dy), exactStepAlong(dy, dx)};
}

struct Offset {
    int32_t dx, dy;
};

// The game's step for a shot at a click (dx, dy) from the ball.
ShotStep gameShotStep(int32_t dx, int32_t dy) { return redShotStep(redShotAngle(dx, dy)); }

// Every offset a click in the window makes from a ball anywhere on it (its
// right and bottom edges too) whose step differs from the exact one.
std::vector<Offset> wrongSteps(ShotStep (*step)(int32_t dx, int32_t dy))
{
    std::vector<Offset> wrong;
    for (int32_t dy = -windowHeight; dy <= windowHeight; ++dy)
        for (int32_t dx = -windowWidth; dx <= windowWidth; ++dx)
            if (step(dx, dy) != exactShotStep(dx, dy))
                wrong.push_back({dx, dy});
    return wrong;
}

TEST(ShotStep, TheExactStepsOfHandWorkedShots)
{
    struct Case {
        const char* name;
        Offset offset;
        ShotStep step;
    } cases[] = {
        {"straight up", {0, -1}, {0, -9}},
        {"straight left", {-250, 0}, {-9, 0}},
        {"on the ball", {0, 0}, {9, 0}},
        {"diagonal: 9/sqrt2 = 6.36", {5, -5}, {6, -6}},
        {"3-4-5: 5.4 and 7.2", {-3, 4}, {-5, 7}},
        {"just short of 1: 9 / sqrt(82)", {1, -9}, {0, -8}},
        {"1.12 and 8.93: 9 / sqrt(65)", {1, 8}, {1, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exactShotStep(c.offset.dx, c.offset.dy), c.step) << c.name;
        EXPECT_EQ(gameShotStep(c.offset.dx, c.offset.dy), c.step) << c.name;
    }
}

TEST(ShotStep, TheCLibraryGivesEveryStepOfAClickInTheWindowExactly)
{
    const std::vector<Offset> wrong = wrongSteps(gameShotStep);
    for (size_t i = 0; i < wrong.size() && i < 10; ++i) {
        const ShotStep got = gameShotStep(wrong[i].dx, wrong[i].dy);
        const ShotStep want = exactShotStep(wrong[i].dx, wrong[i].dy);
        ADD_FAILURE() << "a shot at (" << wrong[i].dx << ", " << wrong[i].dy << ") steps (" << got.x << ", " << got.y
                      << "), exactly (" << want.x << ", " << want.y << ")";
    }
    EXPECT_EQ(wrong.size(), 0u);
}

// Off the axes (where a step is exactly 0 or 9 pixels, which the library's
// cosine and sine of its own angles must give), the nearest any step comes to
// a whole pixel is 4e-7 of one (a shot at (-257, -518) steps 4.0000004 pixels
// left), some hundred million times what a double's last bits move it. An angle
// out by a ten-millionth moves some steps that far, onto the wrong pixel, and
// the search above finds them.
template <int partsPerBillion>
ShotStep stepOfAnAngleOff(int32_t dx, int32_t dy)
{
    return redShotStep(redShotAngle(dx, dy) * (1.0 + partsPerBillion * 1e-9));
}

TEST(ShotStep, AnAngleOffByATenMillionthIsFound)
{
    EXPECT_GT(wrongSteps(stepOfAnAngleOff<100>).size(), 0u) << "an angle a ten-millionth too large";
    EXPECT_GT(wrongSteps(stepOfAnAngleOff<-100>).size(), 0u) << "an angle a ten-millionth too small";
}

} // namespace
