#!/usr/bin/env python3
"""window_frames_test.py: the real game's window shows the frame it drew, in play and after being covered.

Usage: window_frames_test.py GAME SHIM ROOT   (under tests/with-xvfb.sh)

The game runs from ROOT with SHIM (frame_grab_shim.cpp) preloaded. At each
moment checked the game is stopped at the start of a pass, with the frame it
drew written out, and the window's content is read back from the X server:
every pixel must match, up to one step of a 16-bit colour. The moments: the
still title screen, the title again after another window covered it and went
away, several moments of play after random clicks, and play after a cover.
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from screens import differing_pixels, game_window, press_escape, start_game, window_ids

GRAB_SECONDS = 10


class Failure(Exception):
    pass


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout.strip()


def read_ppm(path):
    """Width, height and RGB bytes of a binary PPM with maxval 255."""
    with open(path, "rb") as source:
        data = source.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    return int(fields[1]), int(fields[2]), data[position + 1:]


class Game:
    def __init__(self, game, shim, root, work):
        self.work = work
        self.grab_path = os.path.join(work, "frame.ppm")
        self.process = start_game(game, root, shim, TARVOLO_FRAME_GRAB=self.grab_path)
        self.window = game_window(self.process)
        if not self.window:
            raise Failure("the game opened no window")

    def stopped(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "T"

    def window_content(self, name):
        path = os.path.join(self.work, f"{name}.ppm")
        subprocess.run(["import", "-window", self.window, "-depth", "8", f"ppm:{path}"], check=True)
        return read_ppm(path)

    def grab(self, name):
        """The frame drawn and the window's content, read while the game is stopped between passes."""
        if os.path.exists(self.grab_path):
            os.remove(self.grab_path)
        self.process.send_signal(signal.SIGUSR1)
        deadline = time.monotonic() + GRAB_SECONDS
        while not (self.stopped() and os.path.exists(self.grab_path)):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure(f"{name}: the game did not stop at its next pass")
            time.sleep(0.01)
        try:
            frame = read_ppm(self.grab_path)
            shown = self.window_content(f"{name}-window")
        finally:
            self.process.send_signal(signal.SIGCONT)
        os.replace(self.grab_path, os.path.join(self.work, f"{name}-frame.ppm"))
        return frame, shown

    def expect_shown(self, name):
        frame, shown = self.grab(name)
        if frame[:2] != shown[:2]:
            raise Failure(f"{name}: the window is {shown[0]}x{shown[1]}, the frame {frame[0]}x{frame[1]}")
        wrong = differing_pixels(frame[2], shown[2])
        if wrong:
            raise Failure(f"{name}: {wrong} pixels of the window differ from the frame drawn (see {self.work})")
        return frame[2]

    def click(self, x, y):
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def cover_and_uncover(self, name, frame):
        """Maps another window over the game's, checks it hides the frame, then takes it away."""
        cover = subprocess.Popen(["xmessage", "-geometry", "700x760+0+0", "covering the game"],
                                 stderr=subprocess.DEVNULL)
        try:
            for _ in range(100):
                if window_ids("^xmessage$", only_visible=True):
                    break
                time.sleep(0.1)
            time.sleep(0.3)
            _, _, covered = self.window_content(f"{name}-covered")
            if differing_pixels(frame, covered) < len(frame) // 6:
                raise Failure(f"{name}: the covering window did not hide the game's")
        finally:
            cover.kill()
            cover.wait()
        # The X server unmaps the cover a little after its process ends, and a busy machine's shows it
        # for a while after that: wait until the cover has left the game's window (whatever the game
        # then shows there is for the caller to check).
        for _ in range(100):
            if not window_ids("^xmessage$", only_visible=True):
                break
            time.sleep(0.1)
        for _ in range(100):
            _, _, shown = self.window_content(f"{name}-uncovering")
            if differing_pixels(covered, shown) >= len(covered) // 6:
                break
            time.sleep(0.1)
        time.sleep(0.5)

    def quit(self):
        press_escape(self.window)
        try:
            status = self.process.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end on Escape")
        if status != 0:
            raise Failure(f"the game ended with status {status}")


def check(game):
    time.sleep(1.0)
    title = game.expect_shown("title")
    game.cover_and_uncover("title", title)
    game.expect_shown("title-exposed")

    game.click(300, 500)
    time.sleep(0.5)
    choose = random.Random(12)
    frames = set()
    for moment in range(6):
        game.click(choose.randrange(20, 580), choose.randrange(340, 650))
        time.sleep(choose.uniform(0.2, 0.8))
        frames.add(game.expect_shown(f"play{moment}"))
    if len(frames) < 3:
        raise Failure("play hardly moved: the moments checked show too few different frames")
    game.cover_and_uncover("play", game.expect_shown("play-before-cover"))
    game.expect_shown("play-exposed")
    game.quit()


def main():
    game_path, shim, root = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="tarvolo-frames-")
    game = Game(game_path, shim, root, work)
    try:
        check(game)
    except Failure as failure:
        print(f"window_frames_test: {failure}", file=sys.stderr)
        return 1
    finally:
        if game.process.poll() is None:
            game.process.kill()
    shutil.rmtree(work, ignore_errors=True)
    print("window_frames_test: the window showed the frame drawn at every moment checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
