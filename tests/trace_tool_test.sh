#!/usr/bin/env bash
# trace_tool_test.sh: runs tarvolo-trace on small scripts over fixture pictures of chosen sizes and checks what it prints.
set -u

# The one argument is the tool; python3 reads its JSON and ImageMagick's convert makes the pictures.
tool=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Each picture a distinct size, so the header shows that every size comes from its own file; the pitch,
# ball, player widths and top goal height are those whose kick-off formation is worked out by hand.
make_fixture() {
    mkdir -p "$work/data/font1"
    while read -r name size; do
        convert -size "$size" xc:red "BMP3:$work/data/$name" || exit 1
    done <<'PICTURES'
campo 600x670
intro 200x100
implayer 30x34
isplayer 30x32
import 170x50
isport 160x60
pelota 15x15
target 20x21
win 210x110
lose 220x120
bplay 120x40
PICTURES
    echo 256 >"$work/data/font1/font.ini"
    head -c 65536 /dev/zero >"$work/data/font1/font.raw"
    head -c 256 /dev/zero >"$work/data/font1/font.dat"
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

check() { # what got want
    [[ "$2" == "$3" ]] || fail "$1: got $2, want $3"
}

# Runs the script text ($1, with \n escapes) from standard input in the fixture directory; leaves
# $work/out, $work/err and $rc, and fails the case unless every output line is one JSON object.
trace() {
    printf '%b\n' "$1" >"$work/script.txt"
    (cd "$work" && "$tool" <"$work/script.txt" >"$work/out" 2>"$work/err")
    rc=$?
    python3 -c 'import json,sys; [json.loads(l) for l in sys.stdin]' <"$work/out" || fail "output of '$1' is not JSON lines"
}

# The value of a Python expression over L, the list of parsed output lines, as compact JSON.
query() {
    python3 - "$work/out" "$1" <<'PY'
import json, math, sys
L = [json.loads(line) for line in open(sys.argv[1])]
print(json.dumps(eval(sys.argv[2]), separators=(",", ":")))
PY
}

line_count() { wc -l <"$work/out" | tr -d ' '; }

test_header_and_start_up_state() {
    trace ''
    check "empty script status" "$rc" 0
    check "empty script lines" "$(line_count)" 2
    check "header" "$(head -n 1 "$work/out")" \
        '{"sizes":{"field":[600,670],"intro":[200,100],"redPlayer":[30,34],"yellowPlayer":[30,32],"bottomGoal":[170,50],"topGoal":[160,60],"ball":[15,15],"target":[20,21],"win":[210,110],"lose":[220,120],"playButton":[120,40]}}'
    check "state keys in order" "$(query 'list(L[1])')" \
        '["step","ticks","introShown","waiting","matchOver","redWon","clockBase","seconds","minutes","redScore","yellowScore","kickoffX","kickoffY","ballX","ballY","ballFlight","shotAngle","shotDrift","possession","selectedIndex","targetX","targetY","topGoalRect","bottomGoalRect","playButtonRect","sounds","delayMs","red","yellow"]'
    check "red keys in order" "$(query 'list(L[1]["red"][0])')" \
        '["selected","homeX","homeY","x","y","state","distHome","distBall","role"]'
    check "yellow keys in order" "$(query 'list(L[1]["yellow"][0])')" \
        '["homeX","homeY","x","y","state","distHome","distBall","distGoal","role"]'
    check "step 0 flags, clock, ball" \
        "$(query '[L[1][k] for k in ("step","ticks","introShown","waiting","matchOver","redWon","clockBase","seconds","minutes","redScore","yellowScore","possession","ballFlight","selectedIndex","sounds","delayMs")]')" \
        '[0,0,1,1,0,0,0,0,0,0,0,0,0,0,[],0]'
    check "step 0 kick-off, ball and marker" \
        "$(query '[L[1][k] for k in ("kickoffX","kickoffY","ballX","ballY","targetX","targetY")]')" '[293,328,293,328,293,328]'
    check "step 0 red team" "$(query '[[p[k] for k in ("homeX","homeY","x","y","state","role","selected")] for p in L[1]["red"]]')" \
        '[[285,605,285,605,0,0,0],[285,485,285,485,0,1,0],[285,365,285,365,0,2,0],[100,435,100,435,0,3,0],[440,435,440,435,0,4,0]]'
    check "step 0 yellow team" "$(query '[[p[k] for k in ("homeX","homeY","x","y","state","role")] for p in L[1]["yellow"]]')" \
        '[[285,53,285,53,0,0],[285,155,285,155,0,1],[285,260,285,260,0,2],[100,205,100,205,0,3],[440,205,440,205,0,4]]'
}

test_escape_ends_the_trace() {
    # The lines after the Escape pass must never run: the last one would be an error.
    trace 'step 2\nkeydown 27\nstep 5\nfly'
    check "escape status" "$rc" 0
    check "escape lines" "$(line_count)" 5
    check "escape line" "$(tail -n 1 "$work/out")" '{"exit":0,"step":3}'
}

test_other_keys_and_close_request_do_nothing() {
    trace 'keyup 27\nstep\nkeydown 13\nstep\nquit\nstep'
    check "other events status" "$rc" 0
    check "other events keep the intro" "$(query '[[L[i]["step"], L[i]["introShown"], L[i]["waiting"]] for i in (2, 3, 4)]')" \
        '[[1,1,1],[2,1,1],[3,1,1]]'
}

test_press_moves_the_marker() {
    trace 'press 100 500 3\nstep'
    check "press with button 3" "$(query '[L[2][k] for k in ("introShown","waiting","targetX","targetY")]')" '[0,0,100,500]'
    check "rectangles of the first frame" "$(query '[L[2][k] for k in ("topGoalRect","bottomGoalRect","playButtonRect")]')" \
        '[[220,5],[215,615],[0,0]]'
}

# Red's centre takes the ball within 30 steps of the first press; the press in the top goal then shoots, and
# the held shot goes on shooting whenever Red wins the ball back, until a goal falls.
test_shot_and_goal_pause() {
    trace 'pace 16\npress 100 500\nstep 30\npress 300 30\nstep 400'
    check "setup: Red holds the grounded ball at step 30" "$(query '[L[31]["possession"], L[31]["ballFlight"]]')" '[1,0]'
    check "shot: kick sound, flight, angle to the last bit" \
        "$(query '[L[32]["sounds"], L[32]["ballFlight"], L[32]["shotAngle"] == math.atan2(30 - L[31]["ballY"], 300 - L[31]["ballX"])]')" \
        '[[1],1,true]'
    check "goal pause: whistle, delay, ticks of the goal pass and the next" \
        "$(query '[[l["sounds"], l["delayMs"], l["ticks"] - L[i - 1]["ticks"], L[i + 1]["ticks"] - l["ticks"]] for i, l in enumerate(L) if l.get("delayMs")][:1]')" \
        '[[[2],1000,1016,16]]'
}

# From 180 s on the first three running steps close a minute each and the match ends on the third; the
# held press, handled again on the fourth pass, clears `waiting` once more unless an event replaced it.
test_held_press_repeats_until_replaced() {
    local rows='[[L[i][k] for k in ("step","waiting","matchOver","minutes","seconds","sounds")] for i in range(2, 6)]'
    trace 'time 180000\npress 5 660\nstep 4'
    check "held press" "$(query "$rows")" \
        '[[1,0,0,1,0,[]],[2,0,0,2,0,[]],[3,1,1,0,0,[5]],[4,0,1,0,0,[]]]'
    check "play button placed by the results frame" "$(query '[l["playButtonRect"] for l in L[2:6]]')" '[[0,0],[0,0],[240,375],[240,375]]'
    trace 'time 180000\npress 5 660\nstep 3\nmotion 5 660\nstep'
    check "motion replaces the press" "$(query "$rows")" \
        '[[1,0,0,1,0,[]],[2,0,0,2,0,[]],[3,1,1,0,0,[5]],[4,1,1,0,0,[]]]'
}

test_late_first_press_carries_into_the_next_minute() {
    trace 'time 75000\npress 5 660\nstep 2'
    check "clock after a press at 75 s" "$(query '[[L[i]["minutes"], L[i]["seconds"]] for i in (2, 3)]')" '[[1,0],[1,15]]'
}

test_time_advance_and_pace() {
    trace 'pace 16\nstep 2\nadvance 100\nstep\ntime 5000\nstep\npace 0\nstep 2'
    check "ticks" "$(query '[l["ticks"] for l in L[2:]]')" '[0,16,132,5000,5016,5016]'
}

test_script_from_a_file_or_standard_input() {
    local script='press 100 500\nstep 3'
    trace "$script"
    cp "$work/out" "$work/from-stdin"
    (cd "$work" && "$tool" script.txt >"$work/from-file" 2>/dev/null) || fail "script file run failed"
    (cd "$work" && "$tool" - <script.txt >"$work/from-dash" 2>/dev/null) || fail "script '-' run failed"
    cmp -s "$work/from-stdin" "$work/from-file" || fail "a script file gives other output than standard input"
    cmp -s "$work/from-stdin" "$work/from-dash" || fail "'-' gives other output than standard input"
}

test_unreadable_script_file() {
    (cd "$work" && "$tool" no-such-script.txt >/dev/null 2>"$work/err")
    check "missing script status" "$?" 2
    grep -q 'no-such-script.txt' "$work/err" || fail "missing script: message does not name it: $(cat "$work/err")"
}

bmp_size() {
    python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(26); print("%s %dx%d" % (d[:2].decode(), *struct.unpack("<ii", d[18:26])))' "$1"
}

test_snap_saves_the_last_frame() {
    trace "snap $work/before.bmp\nstep\nsnap $work/frame.bmp"
    check "snap status" "$rc" 0
    check "unpainted snap" "$(bmp_size "$work/before.bmp")" "BM 600x670"
    check "frame snap" "$(bmp_size "$work/frame.bmp")" "BM 600x670"
    cmp -s "$work/before.bmp" "$work/frame.bmp" && fail "the snap after a pass shows no drawn frame"
}

# Each bad script (with \n escapes) and the number of its bad line, which is its last line. A `step`
# appended after it must not run: the output stops at the header and the start-up state.
bad_scripts=(
    '1|fly 3'
    '1|press 1'
    '1|press 1 2 3 4'
    '1|motion 1 2 3'
    '1|keydown'
    '1|keyup 65536'
    '1|quit now'
    '1|step 1 2'
    '1|step two'
    '1|advance 1.5'
    '1|advance 4294967296'
    '1|pace -16'
    '1|press 65536 0'
    '1|release 0 -1'
    '1|motion 0 70000'
    '2|time 500\ntime 499'
    '2|advance 4294967295\nadvance 1'
    '3|# a comment\n\ntime 1 2'
    '1|snap'
    '1|snap missing-dir/frame.bmp'
)

test_bad_lines() {
    local case number script bad_line
    for case in "${bad_scripts[@]}"; do
        number=${case%%|*}
        script=${case#*|}
        bad_line=$(printf '%b' "$script" | tail -n 1)
        trace "$script\nstep"
        check "status of '$script'" "$rc" 2
        check "lines printed before '$script' failed" "$(line_count)" 2
        grep -qF "line $number:" "$work/err" || fail "'$script': message does not name line $number: $(cat "$work/err")"
        grep -qF "$bad_line" "$work/err" || fail "'$script': message does not quote '$bad_line': $(cat "$work/err")"
    done
}

test_full_event_queue() {
    trace "$(printf 'press 1 1\\n%.0s' $(seq 4097))step"
    check "full queue status" "$rc" 2
    grep -qF "line 4097:" "$work/err" || fail "full queue: message does not name line 4097: $(cat "$work/err")"
}

make_fixture
test_header_and_start_up_state
test_escape_ends_the_trace
test_other_keys_and_close_request_do_nothing
test_press_moves_the_marker
test_shot_and_goal_pause
test_held_press_repeats_until_replaced
test_late_first_press_carries_into_the_next_minute
test_time_advance_and_pace
test_script_from_a_file_or_standard_input
test_unreadable_script_file
test_snap_saves_the_last_frame
test_bad_lines
test_full_event_queue

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all trace checks passed"
