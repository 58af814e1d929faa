"""match_model.py: Tarvolo's match rules written a second time, to predict tarvolo-trace line by line."""

import ctypes
import math
from collections import Counter, deque
from dataclasses import dataclass, field

Idle, Chase, Carry, Return = 0, 1, 2, 3
NoOne, Red, Yellow = 0, 1, 2
Grounded, RedShot, YellowShot = 0, 1, 2
Keeper, Back, Centre, LeftWing, RightWing = 0, 1, 2, 3, 4

SCREEN_W, SCREEN_H = 600, 670
KICK_CHANNEL, WHISTLE_CHANNEL, FINAL_WHISTLE_CHANNEL = 1, 2, 5
ESCAPE = 27
GOAL_PAUSE_MS = 1000

RED_CHASE_REACH, YELLOW_CHASE_REACH = 149, 169
TAKE_REACH, HOME_REACH = 14, 14
RED_LOST_REACH, RELEASE_REACH = 40, 50
WING_LIMIT_Y = 99
YELLOW_SHOT_REACH = 249
RELEASE_ANGLE = 90.0

# The game and this model both start with the C library's generator unseeded,
# which is the state srand(1) restores: draws agree while they happen at the same moments.
_libc = ctypes.CDLL("libc.so.6")


def reseed_like_a_fresh_process():
    _libc.srand(1)


def random_up_to(n):
    return _libc.rand() % (n + 1)


def step_toward(value, goal, step):
    # int() truncates a fractional candidate toward zero before the clamp, as the game does.
    if value < goal:
        return min(int(value + step), goal)
    if goal < value:
        return max(int(value - step), goal)
    return value


def distance_between(x1, y1, x2, y2):
    return int(math.sqrt(math.pow(float(x1) - float(x2), 2) + math.pow(float(y1) - float(y2), 2)))


def int16(value):
    return (value + 0x8000) % 0x10000 - 0x8000


def uint32(value):
    return value % 0x100000000


@dataclass
class RedPlayer:
    selected: int
    homeX: int
    homeY: int
    x: int
    y: int
    state: int
    distHome: int
    distBall: int
    role: int


@dataclass
class YellowPlayer:
    homeX: int
    homeY: int
    x: int
    y: int
    state: int
    distHome: int
    distBall: int
    distGoal: int
    role: int


@dataclass
class World:
    sizes: dict
    introShown: int = 1
    waiting: int = 1
    matchOver: int = 0
    redWon: int = 0
    clockBase: int = 0
    seconds: int = 0
    minutes: int = 0
    redScore: int = 0
    yellowScore: int = 0
    kickoffX: int = 0
    kickoffY: int = 0
    ballX: int = 0
    ballY: int = 0
    ballFlight: int = Grounded
    shotAngle: float = 0.0
    shotDrift: float = 0.0
    possession: int = NoOne
    selectedIndex: int = 0
    targetX: int = 0
    targetY: int = 0
    topGoalRect: list = field(default_factory=lambda: [0, 0])
    bottomGoalRect: list = field(default_factory=lambda: [0, 0])
    playButtonRect: list = field(default_factory=lambda: [0, 0])
    red: list = field(default_factory=list)
    yellow: list = field(default_factory=list)
    # The virtual platform: tick counter, pace, what one pass played and waited, the event queue.
    step: int = 0
    ticks: int = 0
    pace: int = 0
    sounds: list = field(default_factory=list)
    delayMs: int = 0
    queue: deque = field(default_factory=deque)
    lastEvent: tuple = ("none",)
    exited: bool = False
    coverage: Counter = field(default_factory=Counter)


def note_edge(w, rule, value, on_edge, past_edge):
    """Counts the values that sit on a threshold or one past it: those decide an off-by-one."""
    if value == on_edge:
        w.coverage["edge: %s on" % rule] += 1
    elif value == past_edge:
        w.coverage["edge: %s past" % rule] += 1


def width(w, picture):
    return w.sizes[picture][0]


def height(w, picture):
    return w.sizes[picture][1]


# ---- formation -------------------------------------------------------------

RED_HOMES = (
    lambda W, H, rw: (W // 2 - rw // 2, H - 65),
    lambda W, H, rw: (W // 2 - rw // 2, H // 2 + 150),
    lambda W, H, rw: (W // 2 - rw // 2, H // 2 + 30),
    lambda W, H, rw: (W // 2 - 200, H // 2 + 100),
    lambda W, H, rw: (W // 2 + 140, H // 2 + 100),
)

YELLOW_HOMES = (
    lambda W, H, yw, gh: (W // 2 - yw // 2, gh - 7),
    lambda W, H, yw, gh: (W // 2 - yw // 2, H // 2 - 180),
    lambda W, H, yw, gh: (W // 2 - yw // 2, H // 2 - 75),
    lambda W, H, yw, gh: (W // 2 - 200, H // 2 - 130),
    lambda W, H, yw, gh: (W // 2 + 140, H // 2 - 130),
)


def lay_out_formation(w):
    W, H = w.sizes["field"]
    bw, bh = w.sizes["ball"]
    w.ballX, w.ballY = W // 2 - bw // 2, H // 2 - bh // 2
    w.kickoffX, w.kickoffY = w.ballX, w.ballY
    w.targetX, w.targetY = w.kickoffX, w.kickoffY
    rw, yw, gh = width(w, "redPlayer"), width(w, "yellowPlayer"), height(w, "topGoal")
    w.red = [RedPlayer(0, *home, *home, Idle, 0, 0, i)
             for i, home in enumerate(f(W, H, rw) for f in RED_HOMES)]
    w.yellow = [YellowPlayer(*home, *home, Idle, 0, 0, 0, i)
                for i, home in enumerate(f(W, H, yw, gh) for f in YELLOW_HOMES)]


def world_at_start_up(sizes):
    w = World(sizes=sizes)
    lay_out_formation(w)
    return w


def world_from_trace_line(sizes, line):
    """The world as the trace's step-0 line shows it, so every later line is predicted from the game's own start."""
    w = World(sizes=sizes)
    for key in STATE_FIELDS:
        setattr(w, key, list(line[key]) if isinstance(line[key], list) else line[key])
    w.shotAngle, w.shotDrift = float(line["shotAngle"]), float(line["shotDrift"])
    w.red = [RedPlayer(**p) for p in line["red"]]
    w.yellow = [YellowPlayer(**p) for p in line["yellow"]]
    w.ticks, w.step = line["ticks"], line["step"]
    return w


# ---- platform --------------------------------------------------------------

def play_sound(w, channel):
    w.sounds.append(channel)


def delay(w, ms):
    w.ticks = uint32(w.ticks + ms)
    w.delayMs += ms


# ---- main loop and input ---------------------------------------------------

def poll_event(w):
    if w.queue:
        w.lastEvent = w.queue.popleft()


def handle_event(w):
    """Returns False when Escape ends the program."""
    kind = w.lastEvent[0]
    if kind == "keydown" and w.lastEvent[1] == ESCAPE:
        return False
    if kind == "press":
        handle_click(w, w.lastEvent[1], w.lastEvent[2])
    return True


def inside_area(x, y, rect, size):
    left, top = rect
    return left <= x <= left + size[0] and top <= y <= top + size[1]


def note_click_edges(w, x, y):
    for rect, size, name in ((w.playButtonRect, w.sizes["playButton"], "play button"),
                             (w.topGoalRect, w.sizes["topGoal"], "top goal")):
        note_edge(w, name + " click right", x, rect[0] + size[0], rect[0] + size[0] + 1)
        note_edge(w, name + " click bottom", y, rect[1] + size[1], rect[1] + size[1] + 1)


def handle_click(w, x, y):
    note_click_edges(w, x, y)
    w.waiting = 0
    w.introShown = 0
    if inside_area(x, y, w.playButtonRect, w.sizes["playButton"]):
        if w.matchOver:
            w.coverage["restart"] += 1
        w.matchOver = 0
        w.redWon = 0
    if not inside_area(x, y, w.topGoalRect, w.sizes["topGoal"]):
        w.targetX, w.targetY = x, y
        return
    if w.possession == Red and w.ballFlight == Grounded:
        shoot_at(w, x, y)


def shoot_at(w, x, y):
    play_sound(w, KICK_CHANNEL)
    w.shotAngle = math.atan2(float(y - w.ballY), float(x - w.ballX))
    w.ballFlight = RedShot
    shooter = w.red[w.selectedIndex]
    shooter.y += 10
    shooter.state = Return
    w.possession = NoOne
    w.coverage["red click shot"] += 1


# ---- match step ------------------------------------------------------------

def step_match(w):
    run_clock(w)
    hold_suspended_play(w)
    step_ball(w)
    step_red_team(w)
    step_yellow_team(w)
    place_pictures(w)


def run_clock(w):
    if w.waiting or w.matchOver:
        return
    now = uint32(w.ticks) // 1000
    elapsed = uint32(now - w.clockBase)
    note_edge(w, "minute", elapsed, 59, 60)
    w.seconds = elapsed
    if elapsed > 59:
        w.clockBase = uint32(w.clockBase + 60)
        w.seconds = 0
        w.minutes += 1
        w.coverage["minute closes"] += 1
    if w.minutes == 3:
        end_match(w)


def end_match(w):
    w.minutes = 0
    w.waiting = 1
    w.matchOver = 1
    play_sound(w, FINAL_WHISTLE_CHANNEL)
    settle_match(w)
    w.coverage["match end"] += 1


def settle_match(w):
    w.redWon = 1 if w.redScore > w.yellowScore else 0
    w.redScore = 0
    w.yellowScore = 0


def hold_suspended_play(w):
    if not (w.waiting or w.matchOver):
        return
    for p in w.red + w.yellow:
        p.state = Return
    w.ballFlight = Grounded
    w.ballX, w.ballY = w.kickoffX, w.kickoffY


# ---- ball flight and goals -------------------------------------------------

def step_ball(w):
    whistle_side_exit(w)
    if w.ballFlight == RedShot:
        fly_red_shot(w)
    if w.ballFlight == YellowShot:
        fly_yellow_shot(w)
    if w.ballFlight != Grounded:
        test_bottom_goal(w)


def reset_ball(w):
    w.possession = NoOne
    w.ballFlight = Grounded
    w.ballX, w.ballY = w.kickoffX, w.kickoffY


def pause_after_goal(w):
    for p in w.red + w.yellow:
        p.state = Return
    delay(w, GOAL_PAUSE_MS)


def whistle_side_exit(w):
    note_edge(w, "side exit right", w.ballX, width(w, "field"), width(w, "field") + 1)
    note_edge(w, "side exit left", w.ballX, 0, -1)
    if w.ballX > width(w, "field") or w.ballX < 0:
        play_sound(w, WHISTLE_CHANNEL)
        reset_ball(w)
        w.coverage["side exit"] += 1


def fly_red_shot(w):
    w.ballX += int(9 * math.cos(w.shotAngle))
    w.ballY += int(9 * math.sin(w.shotAngle))
    note_edge(w, "top exit", w.ballY, -10, -11)
    if w.ballY < -10:
        reset_ball(w)
        w.coverage["red shot past the top goal"] += 1
    if ball_in_top_goal_zone(w):
        play_sound(w, WHISTLE_CHANNEL)
        reset_ball(w)
        w.redScore += 1
        pause_after_goal(w)
        w.coverage["red goal"] += 1


def ball_in_top_goal_zone(w):
    gx, gy = w.topGoalRect
    note_edge(w, "top goal zone right", w.ballX, gx + width(w, "topGoal") - 10, gx + width(w, "topGoal") - 9)
    note_edge(w, "top goal zone left", w.ballX, gx, gx - 1)
    note_edge(w, "top goal zone bottom", w.ballY, gy + height(w, "topGoal") - 15, gy + height(w, "topGoal") - 14)
    return (gx <= w.ballX <= gx + width(w, "topGoal") - 10
            and gy <= w.ballY <= gy + height(w, "topGoal") - 15)


def fly_yellow_shot(w):
    w.ballY += 9
    if w.shotDrift == 1:
        w.ballX += 3
    elif w.shotDrift == 2:
        w.ballX -= 3
    if w.ballY > height(w, "field") + 5:
        reset_ball(w)
        w.coverage["yellow shot past the bottom goal"] += 1


def ball_in_bottom_goal_zone(w):
    gx, gy = w.bottomGoalRect
    note_edge(w, "bottom goal zone right", w.ballX, gx + width(w, "bottomGoal"), gx + width(w, "bottomGoal") + 1)
    note_edge(w, "bottom goal zone left", w.ballX, gx, gx - 1)
    note_edge(w, "bottom goal zone top", w.ballY, gy, gy - 1)
    return (gx <= w.ballX <= gx + width(w, "bottomGoal")
            and gy <= w.ballY <= gy + height(w, "bottomGoal"))


def test_bottom_goal(w):
    if not ball_in_bottom_goal_zone(w):
        return
    w.coverage["yellow goal" if w.ballFlight == YellowShot else "red shot into own goal"] += 1
    play_sound(w, WHISTLE_CHANNEL)
    reset_ball(w)
    w.yellowScore += 1
    pause_after_goal(w)


# ---- players of both teams -------------------------------------------------

def move_toward(p, gx, gy, step):
    p.x = step_toward(p.x, gx, step)
    p.y = step_toward(p.y, gy, step)


def measure_ball_and_home(w, p):
    p.distBall = distance_between(p.x, p.y, w.ballX, w.ballY)
    p.distHome = distance_between(p.x, p.y, p.homeX, p.homeY)


def return_rule(w, p):
    if p.state != Return:
        return
    note_edge(w, "home", p.distHome, HOME_REACH, HOME_REACH + 1)
    move_toward(p, p.homeX, p.homeY, 2)
    if p.distHome <= HOME_REACH:
        p.state = Idle


# ---- Red team --------------------------------------------------------------

def step_red_team(w):
    for i in range(5):
        red_turn(w, i)


def red_turn(w, i):
    p = w.red[i]
    measure_ball_and_home(w, p)
    red_chase_trigger(w, i)
    if p.role in (LeftWing, RightWing) and p.state != Carry:
        wing_rule(w, p)
    release_rule(w)
    if p.state == Chase:
        red_chase_and_take(w, i)
    if p.state == Carry:
        red_carry(w, p)
    return_rule(w, p)


def select_red_player(w, index):
    w.selectedIndex = index
    for j, p in enumerate(w.red):
        if j == index:
            p.selected = 1
            continue
        if p.state != Idle:
            p.state = Return
        p.selected = 0


def red_chase_trigger(w, i):
    p = w.red[i]
    if p.state != Carry and w.possession != Red:
        note_edge(w, "red chase trigger", p.distBall, RED_CHASE_REACH, RED_CHASE_REACH + 1)
    if p.distBall <= RED_CHASE_REACH and p.state != Carry and w.possession != Red:
        p.state = Chase
        select_red_player(w, i)


def wing_point(w, role):
    gx, gy = w.topGoalRect
    return (gx - 50, gy) if role == LeftWing else (gx + 150, gy)


def wing_rule(w, p):
    if w.possession == Red:
        move_toward(p, *wing_point(w, p.role), 1)
    note_edge(w, "wing limit", p.y, WING_LIMIT_Y, WING_LIMIT_Y + 1)
    if p.y <= WING_LIMIT_Y:
        p.state = Return
    if w.possession == Yellow:
        p.state = Chase


def release_rule(w):
    if w.possession == Red:
        note_edge(w, "release", w.red[w.selectedIndex].distBall, RELEASE_REACH, RELEASE_REACH + 1)
    if w.possession == Red and w.red[w.selectedIndex].distBall > RELEASE_REACH:
        if w.ballFlight != RedShot or w.shotAngle != RELEASE_ANGLE:
            w.coverage["release flight"] += 1
        w.shotAngle = RELEASE_ANGLE
        w.ballFlight = RedShot


def red_chase_and_take(w, i):
    p = w.red[i]
    move_toward(p, w.ballX, w.ballY, 1)
    if w.possession != Red:
        note_edge(w, "red take", p.distBall, TAKE_REACH, TAKE_REACH + 1)
    if p.distBall <= TAKE_REACH and w.possession != Red:
        w.possession = Red
        p.state = Carry
        select_red_player(w, i)
        w.coverage["red take"] += 1


def red_carry(w, p):
    carry_x, carry_y = p.x + width(w, "redPlayer") // 2, p.y - 7
    note_edge(w, "red lost", p.distBall, RED_LOST_REACH, RED_LOST_REACH + 1)
    if p.distBall > RED_LOST_REACH:
        p.state = Return
        w.coverage["red carrier loses the ball"] += 1
    w.ballX, w.ballY = carry_x, carry_y
    w.possession = Red
    w.ballFlight = Grounded
    before = (p.x, p.y)
    p.x = step_toward(p.x, w.targetX, 2.5)
    p.y = step_toward(p.y, w.targetY, 2.2)
    w.coverage["red carry"] += 1
    if (p.x, p.y) != before:
        w.coverage["red dribble"] += 1


# ---- Yellow team -----------------------------------------------------------

def step_yellow_team(w):
    for i in range(5):
        yellow_turn(w, w.yellow[i])
    if sum(p.state == Carry for p in w.yellow) >= 2:
        w.coverage["two yellow carriers"] += 1


def yellow_goal_point(w):
    gx, gy = w.bottomGoalRect
    return gx + width(w, "bottomGoal") // 2, gy + height(w, "bottomGoal")


def yellow_turn(w, p):
    measure_ball_and_home(w, p)
    p.distGoal = distance_between(p.x, p.y, *yellow_goal_point(w))
    yellow_chase_trigger(w, p)
    support_rule(w, p)
    if p.state == Chase:
        yellow_chase_and_take(w, p)
    if p.state == Carry:
        yellow_carry(w, p)
    return_rule(w, p)


def yellow_chase_trigger(w, p):
    if p.state not in (Carry, Return) and w.possession != Yellow:
        note_edge(w, "yellow chase trigger", p.distBall, YELLOW_CHASE_REACH, YELLOW_CHASE_REACH + 1)
    if p.distBall <= YELLOW_CHASE_REACH and p.state not in (Carry, Return) and w.possession != Yellow:
        p.state = Chase


def support_rule(w, p):
    if p.role in (Back, LeftWing) and w.possession == Yellow and p.state != Carry:
        p.state = Chase


def yellow_chase_and_take(w, p):
    move_toward(p, w.ballX, w.ballY, 2)
    note_edge(w, "yellow take", p.distBall, TAKE_REACH, TAKE_REACH + 1)
    if p.distBall <= TAKE_REACH:
        p.state = Carry
        w.possession = Yellow
        w.coverage["yellow take"] += 1


def yellow_carry(w, p):
    w.ballX, w.ballY = p.x + width(w, "yellowPlayer") // 2, p.y + 20
    w.possession = Yellow
    w.ballFlight = Grounded
    move_toward(p, *yellow_goal_point(w), 2)
    note_edge(w, "yellow shot", p.distGoal, YELLOW_SHOT_REACH, YELLOW_SHOT_REACH + 1)
    if p.distGoal <= YELLOW_SHOT_REACH:
        yellow_shot(w, p)


def yellow_shot(w, p):
    play_sound(w, KICK_CHANNEL)
    w.shotDrift = float(random_up_to(3))
    w.ballFlight = YellowShot
    p.state = Return
    w.possession = NoOne
    w.coverage["yellow shot drift %d" % w.shotDrift] += 1


# ---- placing: where the step leaves the pictures the rules read -------------

def place_pictures(w):
    W, H = w.sizes["field"]
    bottom_w, bottom_h = w.sizes["bottomGoal"]
    w.bottomGoalRect = [int16(W // 2 - bottom_w // 2), int16(H - bottom_h - 5)]
    w.topGoalRect = [int16(W // 2 - width(w, "topGoal") // 2), int16(5)]
    if w.matchOver:
        w.playButtonRect = [int16(SCREEN_W // 2 - width(w, "playButton") // 2), int16(SCREEN_H // 2 + 40)]


# ---- one pass and the script ------------------------------------------------

STATE_FIELDS = ("introShown", "waiting", "matchOver", "redWon", "clockBase", "seconds", "minutes",
                "redScore", "yellowScore", "kickoffX", "kickoffY", "ballX", "ballY", "ballFlight",
                "shotAngle", "shotDrift", "possession", "selectedIndex", "targetX", "targetY",
                "topGoalRect", "bottomGoalRect", "playButtonRect")


def state_line(w):
    line = {"step": w.step, "ticks": w.ticks}
    for key in STATE_FIELDS:
        value = getattr(w, key)
        line[key] = list(value) if isinstance(value, list) else value
    line["sounds"] = list(w.sounds)
    line["delayMs"] = w.delayMs
    line["red"] = [vars(p).copy() for p in w.red]
    line["yellow"] = [vars(p).copy() for p in w.yellow]
    return line


def run_pass(w):
    """One main-loop pass; returns the line the trace prints for it."""
    w.sounds = []
    w.delayMs = 0
    poll_event(w)
    if not handle_event(w):
        w.exited = True
        w.coverage["escape"] += 1
        return {"exit": 0, "step": w.step + 1}
    step_match(w)
    w.step += 1
    line = state_line(w)
    w.ticks = uint32(w.ticks + w.pace)
    return line


def queue_event(name):
    """An event command: its event, as the script's values give it, joins the queue."""
    def queue(w, values):
        w.queue.append((name, *values))
        return []
    return queue


def set_ticks(w, ms):
    w.ticks = uint32(ms)
    return []


def set_pace(w, ms):
    w.pace = ms
    return []


# What each script command does, by name; its syntax is the game's own (the test reads it from the game).
COMMANDS = {
    "time": lambda w, values: set_ticks(w, values[0]),
    "advance": lambda w, values: set_ticks(w, w.ticks + values[0]),
    "pace": lambda w, values: set_pace(w, values[0]),
    **{name: queue_event(name) for name in ("press", "release", "motion", "keydown", "keyup", "quit", "event")},
    "step": lambda w, values: run_passes(w, values[0]),
    "snap": lambda w, values: [],
}


def commands_unlike_the_games(names):
    """What differs between the game's commands, `names`, and those the model carries out."""
    return (["the game's command %r is one the model does not carry out" % name
             for name in names if name not in COMMANDS] +
            ["the model carries out %r, which is no command of the game" % name
             for name in COMMANDS if name not in names])


def run_command(w, name, values):
    """Carries out one script command, its values as the game reads them; returns the lines the trace prints."""
    if w.exited:
        return []
    w.coverage["command " + name] += 1
    return COMMANDS[name](w, values)


def run_passes(w, count):
    lines = []
    for _ in range(count):
        lines.append(run_pass(w))
        if w.exited:
            break
    return lines
