"""screens.py: what the tests read off the screen: pixels of frames and pictures, X windows by title, and the
game started with a helper preloaded, up to its window.

Imported by the Python tests; `python3 screens.py bmp-pixel FILE X Y` serves the shell tests. Escape for a
window is pressed here, and in windows.sh for the shell tests.
"""
import os
import struct
import subprocess
import sys
import time

TOLERANCE = 8  # one step of a 5-bit channel of the 16-bit window
GAME_TITLE = "Tarvolo - Mendrix"


def differing_pixels(a, b):
    """How many pixels of two RGB byte strings differ by more than TOLERANCE in a channel; all, if sizes differ."""
    if len(a) != len(b):
        return max(len(a), len(b)) // 3
    return sum(1 for i in range(0, len(a), 3)
               if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > TOLERANCE)


def bmp_pixel(path, x, y):
    """The red, green, blue of the pixel at (x, y) of a 24-bit BMP, as six hex digits."""
    with open(path, "rb") as source:
        data = source.read()
    offset, (width, height) = struct.unpack("<I", data[10:14])[0], struct.unpack("<ii", data[18:26])
    row = (width * 3 + 3) // 4 * 4
    b, g, r = data[offset + (height - 1 - y) * row + 3 * x:][:3]
    return "%02x%02x%02x" % (r, g, b)


def window_ids(title, only_visible=False):
    """The ids of the X windows whose title matches the regular expression `title`; none is no error."""
    command = ["xdotool", "search", *(["--onlyvisible"] if only_visible else []), "--name", title]
    return subprocess.run(command, capture_output=True, text=True).stdout.split()


def start_game(game, root, preload, **variables):
    """The game at `game` started from `root`, silent, with the helper `preload` loaded after any preload already
    asked for and `variables` set in its environment. A sanitizer build wants its runtime loaded first, so its
    check of that order is turned off."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", **variables)
    env["LD_PRELOAD"] = " ".join(filter(None, [os.environ.get("LD_PRELOAD"), preload]))
    env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    return subprocess.Popen([game], cwd=root, env=env)


def game_window(process, seconds=10.0):
    """The id of the window titled GAME_TITLE once `process` has opened it; None when the process ends first
    or no such window opens within `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = window_ids(f"^{GAME_TITLE}$")
        if found:
            return found[0]
        if process.poll() is not None:
            return None
        time.sleep(0.1)
    return None


def press_escape(window):
    """Escape for the program in `window`, pressed there and always released. The programs end on the press,
    so the window may be gone by the release, and a release sent to a window that is gone fails and leaves
    Escape held in the X server. SDL takes the keys held down when a window gains the focus, so the next
    program would then drop its first press of Escape. The release names no window and cannot fail."""
    try:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], stderr=subprocess.DEVNULL, timeout=10)
    except subprocess.TimeoutExpired:
        pass  # the press below still reaches the window, sent to it by name
    subprocess.run(["xdotool", "keydown", "--window", window, "Escape"], stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "keyup", "Escape"], stderr=subprocess.DEVNULL)


if __name__ == "__main__" and sys.argv[1:2] == ["bmp-pixel"] and len(sys.argv) == 5:
    print(bmp_pixel(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])))
elif __name__ == "__main__":
    sys.exit(f"usage: {sys.argv[0]} bmp-pixel FILE X Y")
