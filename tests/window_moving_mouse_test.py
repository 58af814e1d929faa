#!/usr/bin/env python3
"""window_moving_mouse_test.py GAME FRAME_LOG DATA_ROOT [RATE]: clicks and Escape while the mouse never stops.

Runs under with-xvfb.sh. The real game runs from DATA_ROOT with FRAME_LOG (the
preload helper built from frame_log.cpp); xdotool moves the mouse RATE times a
second (default 250) without a break, clicks sixteen points in turn, then
presses Escape. Every click must move the target marker to its point, in the
order made, and Escape must end the game with status 0. How long each took is
printed, not checked: from sending to the first frame drawing it, less any
time inside a goal's pause (a gap in the drawing)."""
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from screens import GAME_TITLE, game_window, start_game

CLICKS = [(60 + i * 137 % 480, 200 + i * 89 % 420) for i in range(16)]
FIRST_CLICK_AFTER, CLICK_EVERY, ESCAPE_AFTER_LAST = 0.3, 0.4, 0.3
GIVE_UP_AFTER = 10.0  # seconds after Escape; far beyond any machine's delay
PAUSE_GAP = 0.1       # nothing drawn for longer than this: the game stood still


def fail(message):
    print(f"window_moving_mouse_test: {message}", file=sys.stderr)
    sys.exit(1)


def now():
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def picture_size(path):
    with open(path, "rb") as picture:
        header = picture.read(26)
    width, height = struct.unpack_from("<ii", header, 18)
    return width, abs(height)


def wait_for(what, condition, game, seconds=10.0):
    deadline = now() + seconds
    while now() < deadline:
        found = condition()
        if found:
            return found
        if game.poll() is not None:
            fail(f"the game ended (status {game.returncode}) before {what}")
        time.sleep(0.05)
    fail(f"no {what} within {seconds:.0f} s")


def shows_a_frame(log):
    if not os.path.exists(log):
        return False
    with open(log) as lines:
        return any(line.startswith("f ") for line in lines)


def play(game, window, rate):
    """Moves the mouse, clicks and presses Escape; returns the times sent and when the game ended."""
    stream = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = now()
    clicked, escaped, ended, moves = [], None, None, 0
    escape_at = start + FIRST_CLICK_AFTER + CLICK_EVERY * (len(CLICKS) - 1) + ESCAPE_AFTER_LAST
    while ended is None and now() < escape_at + GIVE_UP_AFTER:
        moves += 1
        lines = f"mousemove --window {window} {40 + moves * 13 % 520} {180 + moves * 7 % 460}\n"
        if len(clicked) < len(CLICKS) and now() >= start + FIRST_CLICK_AFTER + CLICK_EVERY * len(clicked):
            x, y = CLICKS[len(clicked)]
            lines += f"mousemove --window {window} {x} {y}\nclick 1\n"
            clicked.append(now())
        if escaped is None and now() >= escape_at:
            lines += "key Escape\n"
            escaped = now()
        try:
            stream.stdin.write(lines)
            stream.stdin.flush()
        except BrokenPipeError:  # the window is gone with the game
            pass
        if game.poll() is not None:
            ended = now()
        time.sleep(max(0.0, start + moves / rate - now()))
    try:
        stream.stdin.close()
    except BrokenPipeError:
        pass
    stream.wait()
    return clicked, escaped, ended, moves / (now() - start)


def read_log(path):
    """The time of every line, every whole picture drawn: (time, surface, w, h, x, y), and when SDL was shut down."""
    times, drawn, quits = [], [], []
    with open(path) as log:
        for line in log:
            fields = line.split()
            times.append(float(fields[1]))
            if fields[0] == "b":
                drawn.append((float(fields[1]), fields[2], *map(int, fields[3:])))
            elif fields[0] == "q":
                quits.append(times[-1])
    return times, drawn, quits


def marker_places(drawn, marker_size):
    """Where the target marker was drawn, each place once, with the time it was first drawn there.
    The ball has the marker's size too: the marker is the one of that size drawn at the most click points."""
    points = {}
    for _, surface, w, h, x, y in drawn:
        if (w, h) == marker_size and (x, y) in CLICKS:
            points.setdefault(surface, set()).add((x, y))
    if not points:
        return []
    marker = max(points, key=lambda surface: len(points[surface]))
    places = []
    for t, surface, _, _, x, y in drawn:
        if surface == marker and (not places or places[-1][1] != (x, y)):
            places.append((t, (x, y)))
    return places


def pauses(times):
    """When the game stood still: nothing drawn or shown for longer than a frame or two."""
    return [(a, b) for a, b in zip(times, times[1:]) if b - a > PAUSE_GAP]


def delay_ms(sent, seen, stalls):
    """From `sent` to `seen`, less the time the game stood still in between."""
    stood = sum(max(0.0, min(b, seen) - max(a, sent)) for a, b in stalls)
    return (seen - sent - stood) * 1e3


def main():
    game_path, shim, root = sys.argv[1:4]
    rate = float(sys.argv[4]) if len(sys.argv) > 4 else 250.0
    marker_size = picture_size(os.path.join(root, "data", "target"))
    with tempfile.TemporaryDirectory() as scratch:
        log = os.path.join(scratch, "frames.txt")
        game = start_game(game_path, root, shim, TARVOLO_FRAME_LOG=log)
        try:
            window = game_window(game)
            if not window:
                fail(f"the game (status {game.poll()}) opened no window titled '{GAME_TITLE}' within 10 s")
            wait_for("a first frame", lambda: shows_a_frame(log), game)
            subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True, timeout=10)
            clicked, escaped, ended, moved = play(game, window, rate)
        finally:
            if game.poll() is None:
                game.kill()
            game.wait()
        times, drawn, quits = read_log(log)

    if ended is not None and (escaped is None or ended < escaped):
        fail(f"the game ended (status {game.returncode}) before Escape was pressed")
    places = marker_places(drawn, marker_size)
    seen = [place for _, place in places]
    missing = [i + 1 for i, click in enumerate(CLICKS) if click not in seen]
    if missing or seen[-len(CLICKS):] != CLICKS or len(seen) > len(CLICKS) + 1:
        fail(f"clicks lost or out of order while the mouse moved: missing {missing}; the marker went to {seen}")
    if ended is None:
        fail(f"Escape did not end the game within {GIVE_UP_AFTER:.0f} s while the mouse moved")
    if game.returncode != 0:
        fail(f"the game ended with status {game.returncode}")

    stalls = pauses(times)
    first_drawn = dict((place, t) for t, place in reversed(places))
    delays = [delay_ms(sent, first_drawn[click], stalls) for sent, click in zip(clicked, CLICKS)]
    print(f"window_moving_mouse_test: {moved:.0f} motions/s, {len(stalls)} pause(s); all {len(CLICKS)} clicks "
          f"reached the game in order, click to frame: max {max(delays):.0f} ms, median "
          f"{statistics.median(delays):.0f} ms; Escape to SDL shut down {delay_ms(escaped, quits[0], stalls):.0f} ms, "
          f"to the process gone {delay_ms(escaped, ended, stalls):.0f} ms")


if __name__ == "__main__":
    main()
