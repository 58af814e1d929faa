#!/usr/bin/env python3
"""mouse_stream.py WINDOW SECONDS: xdotool commands, one a line, for `xdotool -`.

The pointer keeps sweeping over the upper pitch, about 60 moves a second;
every fifth of a second it clicks, in turn on the pitch under the pointer
(the ball carrier runs there) and inside the top goal (a shot when Red holds
the ball), so a session of some seconds has shots, goals and clicks that
land while the mouse is moving.
"""
import math
import sys
import time

MOVES_PER_SECOND = 60
MOVES_PER_CLICK = 12
GOAL_POINTS = [(250, 30), (280, 20), (300, 40), (320, 25), (350, 35)]


def main():
    window, seconds = sys.argv[1], float(sys.argv[2])
    start = time.monotonic()
    move = 0
    while (now := time.monotonic() - start) < seconds:
        x = int(300 + 150 * math.sin(now * 2.3))
        y = int(250 + 170 * math.sin(now * 1.3))
        print(f"mousemove --window {window} {x} {y}")
        if move % MOVES_PER_CLICK == 0:
            click = move // MOVES_PER_CLICK
            if click % 2:
                x, y = GOAL_POINTS[click // 2 % len(GOAL_POINTS)]
                print(f"mousemove --window {window} {x} {y}")
            print("click 1")
        sys.stdout.flush()
        move += 1
        time.sleep(1 / MOVES_PER_SECOND)


if __name__ == "__main__":
    main()
