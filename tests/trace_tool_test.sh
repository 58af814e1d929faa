#!/usr/bin/env bash
# trace_tool_test.sh: runs tarvolo-trace on small scripts over fixture pictures of chosen sizes and checks what it prints.
set -u

# The arguments are the tool and the programs that list the game's pictures and its script commands;
# python3 reads the tool's JSON and ImageMagick's convert makes the pictures.
tool=$(realpath "$1")
picture_list=$(realpath "$2")
command_list=$(realpath "$3")
tests=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Each picture a distinct size, so the header shows that every size comes from its own file; the pitch,
# ball, player widths and top goal height are those whose kick-off formation is worked out by hand. A
# picture with no size chosen here is made one no other picture has. The header these sizes must give,
# in the game's order of its pictures, is left in $fixture_header.
declare -A chosen_size=([field]=600x670 [intro]=200x100 [redPlayer]=30x34 [yellowPlayer]=30x32 [bottomGoal]=170x50
    [topGoal]=160x60 [ball]=15x15 [target]=20x21 [win]=210x110 [lose]=220x120 [playButton]=120x40)
make_fixture() {
    local name key size sizes="" others=0
    mkdir -p "$work/data/font1"
    while read -r name key _; do
        size=${chosen_size[$key]:-$((50 + others))x$((50 + others))}
        [[ -n ${chosen_size[$key]:-} ]] || others=$((others + 1))
        unset "chosen_size[$key]"
        convert -size "$size" xc:red "BMP3:$work/data/$name" || exit 1
        sizes+="${sizes:+,}\"$key\":[${size/x/,}]"
    done < <("$picture_list")
    [[ ${#chosen_size[@]} -eq 0 ]] || { echo "the game has no pictures keyed ${!chosen_size[*]}"; exit 1; }
    fixture_header="{\"sizes\":{$sizes}}"
    echo 256 >"$work/data/font1/font.ini"
    mkdir "$work/shots" && mkfifo "$work/fifo" && ln -s nowhere/frame.bmp "$work/dangling"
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

# With TARVOLO_KEEP_SCRIPTS naming a directory, every script run is also kept there, numbered, for
# another run of the same scripts (the trace tool built for a page) to be compared with the tool's.
kept=0
keep_script() {
    [[ -n ${TARVOLO_KEEP_SCRIPTS:-} ]] || return 0
    kept=$((kept + 1))
    cp "$1" "$TARVOLO_KEEP_SCRIPTS/$(printf 'trace_tool_%03d.trace' "$kept")"
}

# The first word of every line a script here has run: each command of the game must be among them.
declare -A used_words=()
note_words() {
    local word _
    while read -r word _; do
        [[ -n $word ]] && used_words[$word]=1
    done <"$1"
}

# Runs the script text ($1, with \n escapes) from standard input in the fixture directory; leaves
# $work/out, $work/err and $rc, and fails the case unless every output line is one JSON object.
trace() {
    printf '%b\n' "$1" >"$work/script.txt"
    keep_script "$work/script.txt"
    note_words "$work/script.txt"
    (cd "$work" && timeout 20 "$tool" <"$work/script.txt" >"$work/out" 2>"$work/err")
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
        "$fixture_header"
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
    trace 'time 180000\npress 5 660\nstep 3\nevent 17\nstep'
    check "an event the rules ignore replaces the press too" "$(query "$rows")" \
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

# A script that cannot be opened or read: the message names it and why; what was printed is kept.
test_unreadable_script() {
    (cd "$work" && "$tool" no-such-script.txt >/dev/null 2>"$work/err")
    check "missing script status" "$?" 2
    grep -q 'no-such-script.txt' "$work/err" || fail "missing script: message does not name it: $(cat "$work/err")"
    (cd "$work" && timeout 20 "$tool" "$work/shots" >"$work/out" 2>"$work/err")
    check "status of a directory as the script" "$?" 2
    check "lines before a directory as the script" "$(line_count)" 2
    grep -qF "cannot read $work/shots: Is a directory" "$work/err" || fail "a directory as the script: $(cat "$work/err")"
    (cd "$work" && timeout 20 "$tool" <&- >"$work/out" 2>"$work/err")
    check "status with standard input closed" "$?" 2
    check "lines with standard input closed" "$(line_count)" 2
    grep -qF "cannot read standard input: Bad file descriptor" "$work/err" || fail "closed standard input: $(cat "$work/err")"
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

# Each bad script (with \n and \xHH escapes) and the number of its bad line, which is its last line,
# then, where the line is not printable as it stands, what the message must show of it. A `step`
# appended after it must not run: the output stops at the header and the start-up state.
spaces_to_the_limit=$(printf '%*s' 4088 '')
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
    "1|snap $work/shots|cannot save $work/shots: Is a directory"
    "1|snap $work/fifo|cannot save $work/fifo: not a regular file"
    "1|snap $work/dangling|cannot save $work/dangling: No such file or directory"
    '1|snap    # nothing but a comment|snap takes 1 argument, not 0'
    '1|step 1\x00garbage|NUL byte (column 7): step 1\x00garbage'
    '1|# a comment \x00 hiding nothing|NUL byte (column 13): # a comment \x00 hiding'
    '3|# a comment\n\n\x00|NUL byte (column 1): \x00'
    "1|step 1\\x00$(printf '%*s' 5000 '' | tr ' ' x)|NUL byte (column 7): step 1\x00xxx"
    "1|step 1\\x00${spaces_to_the_limit}keydown 27|NUL byte (column 7): step 1\x00 "
    "1|# $(printf '%*s' 4095 '' | tr ' ' x)|longer than 4096 bytes: # xxx"
    "2|pace 16\\n${spaces_to_the_limit}step 1 2 3|longer than 4096 bytes:  "
    '1|\xff\xfe\x1b[2J\x07|unknown command "\xff\xfe\x1b[2J\x07": \xff\xfe\x1b[2J\x07'
    '1|press 1 \x1b[31m|Y "\x1b[31m" is not a whole number: press 1 \x1b[31m'
    '1|fly \\ away|unknown command "fly": fly \\ away'
)

test_bad_lines() {
    local case number script shown
    for case in "${bad_scripts[@]}"; do
        IFS='|' read -r number script shown <<<"$case"
        [[ -n $shown ]] || shown=$(printf '%b' "$script" | tail -n 1)
        trace "$script\nstep"
        script=${script:0:60}
        check "status of '$script'" "$rc" 2
        check "lines printed before '$script' failed" "$(line_count)" 2
        grep -qF "line $number:" "$work/err" || fail "'$script': message does not name line $number: $(cat -v "$work/err")"
        grep -qF -- "$shown" "$work/err" || fail "'$script': message does not show '$shown': $(cat -v "$work/err")"
        check "lines of the message about '$script'" "$(wc -l <"$work/err")" 1
        LC_ALL=C grep -q '[^[:print:]]' "$work/err" && fail "'$script': raw bytes in the message: $(cat -v "$work/err")"
    done
    check "the directory snapped onto" "$(ls -A "$work/shots")" ""
    [[ -p $work/fifo ]] || fail "the FIFO snapped onto is no longer a FIFO"
}

# A line may hold 4096 bytes before its line break, blanks, comment and a carriage return included.
test_longest_lines_run() {
    trace "step 2 ${spaces_to_the_limit}\r\n# $(printf '%*s' 4094 '' | tr ' ' x)\nstep"
    check "status of the longest lines" "$rc" 0
    check "passes of the longest lines" "$(query '[l["step"] for l in L[1:]]')" '[0,1,2,3]'
}

# Each way out of the tool, as a script run in the fixture directory (or in $work/empty, where start-up
# fails), then what stderr must say besides the lost trace. With standard output on a full disk or closed,
# the tool must say that the trace was lost and exit 1; a run that would never end must stop at its
# first failed write.
exit_paths=(
    'end of the script|step 2|'
    'Escape|step\nkeydown 27\nstep\nfly|'
    'close request, then the end|quit\nstep|'
    'a bad line|step\nfly|line 2: unknown command'
    'a failed snap|step\nsnap missing-dir/frame.bmp|line 2: cannot save missing-dir/frame.bmp'
    'more than the buffer holds|step 3000|'
    'a run that would never end|step 1000000000000|'
    'no data: start-up fails|step|no data/ directory in'
)

# Runs the script ($2) with standard output redirected by $1 (a file, or "closed"); leaves $rc and $work/err.
trace_into() {
    local directory=$work
    [[ $3 == *start-up* ]] && directory=$work/empty
    printf '%b\n' "$2" >"$work/script.txt"
    if [[ $1 == closed ]]; then
        (cd "$directory" && timeout 20 "$tool" "$work/script.txt" >&- 2>"$work/err")
    else
        (cd "$directory" && timeout 20 "$tool" "$work/script.txt" >"$1" 2>"$work/err")
    fi
    rc=$?
}

test_lost_output_is_never_success() {
    local case name script also output reason
    mkdir -p "$work/empty"
    for case in "${exit_paths[@]}"; do
        IFS='|' read -r name script also <<<"$case"
        for output in /dev/full closed; do
            trace_into "$output" "$script" "$name"
            check "status of '$name' with standard output $output" "$rc" 1
            reason="cannot write the trace: $([[ $output == closed ]] && echo 'Bad file descriptor' || echo 'No space left on device')"
            [[ $name == *start-up* ]] && reason=$also
            grep -qF "$reason" "$work/err" || fail "'$name' into $output: no '$reason': $(cat "$work/err")"
            grep -qF -- "$also" "$work/err" || fail "'$name' into $output: no '$also': $(cat "$work/err")"
        done
    done
}

# A snap is written beside its name and renamed into place, so one that fails half way (here at a file
# size limit, as on a full disk) leaves the older picture of that name as it was and nothing else.
test_failed_snap_leaves_nothing_half_written() {
    mkdir "$work/full" && echo "older picture" >"$work/full/frame.bmp"
    printf 'step\nsnap %s\nstep\n' "$work/full/frame.bmp" >"$work/script.txt"
    (cd "$work" && trap '' XFSZ && ulimit -f 100 && timeout 20 "$tool" "$work/script.txt" >/dev/null 2>"$work/err")
    check "status of a snap beyond the size limit" "$?" 2
    grep -qF "line 2: cannot save $work/full/frame.bmp: cannot write the temporary file $work/full/" "$work/err" &&
        grep -qF ".tmp: File too large" "$work/err" ||
        fail "a snap beyond the size limit: $(cat "$work/err")"
    check "the older picture" "$(cat "$work/full/frame.bmp")" "older picture"
    check "files beside it" "$(ls -A "$work/full")" "frame.bmp"
}

# The name is the rest of the line, blanks inside it kept, without the blanks around it and a comment;
# a symbolic link has the file it points to replaced, which keeps its permissions.
test_snap_names() {
    mkdir "$work/named" && echo "older picture" >"$work/named/target.bmp" && chmod 640 "$work/named/target.bmp"
    ln -s target.bmp "$work/named/link"
    trace "step\nsnap   $work/named/the first  frame.bmp  \t# a comment\nsnap $work/named/link"
    check "status of snaps with blanks in their names" "$rc" 0
    check "files made" "$(ls -A "$work/named" | tr '\n' '|')" "link|target.bmp|the first  frame.bmp|"
    cmp -s "$work/named/the first  frame.bmp" "$work/named/target.bmp" || fail "two snaps of one frame differ"
    check "the snap with blanks" "$(bmp_size "$work/named/the first  frame.bmp")" "BM 600x670"
    check "the link" "$(readlink "$work/named/link")" target.bmp
    check "permissions of the file replaced" "$(stat -c %a "$work/named/target.bmp")" 640
}

# The red, green, blue of the pixel at ($2, $3) of a 24-bit BMP ($1), as six hex digits.
bmp_pixel() {
    python3 "$tests/screens.py" bmp-pixel "$@"
}

# A pitch smaller than the window leaves the rest of the screen to whatever earlier frames drew there:
# the intro, wider than this pitch, stays beside it after the click. So every frame counts, and a snap
# must not change what a later snap saves, with either pitch.
test_earlier_frames_beside_a_small_pitch() {
    local dir pitch
    for pitch in 600x670 300x300; do
        dir=$work/pitch-$pitch
        mkdir -p "$dir" && cp -r "$work/data" "$dir/"
        convert -size "$pitch" xc:green "BMP3:$dir/data/campo" && convert -size 400x100 xc:blue "BMP3:$dir/data/intro" || exit 1
        printf 'step 3\npress 200 300\nstep 40\nsnap %s/alone.bmp\n' "$dir" >"$dir/alone.txt"
        printf 'step 3\nsnap %s/0.bmp\npress 200 300\nstep 20\nsnap %s/1.bmp\nstep 20\nsnap %s/2.bmp\n' "$dir" "$dir" "$dir" >"$dir/snaps.txt"
        (cd "$dir" && timeout 20 "$tool" alone.txt >/dev/null && timeout 20 "$tool" snaps.txt >/dev/null) || fail "$pitch pitch: the scripts failed"
        cmp -s "$dir/alone.bmp" "$dir/2.bmp" || fail "$pitch pitch: earlier snaps changed a later one"
    done
    dir=$work/pitch-300x300
    check "beside the small pitch, the intro of the first frames" "$(bmp_pixel "$dir/alone.bmp" 120 330)" \
        "$(bmp_pixel "$dir/0.bmp" 300 335)"
    check "the small pitch, where the intro was" "$(bmp_pixel "$dir/alone.bmp" 300 335)" "$(bmp_pixel "$dir/0.bmp" 300 200)"
    [[ $(bmp_pixel "$dir/0.bmp" 300 335) != "$(bmp_pixel "$dir/0.bmp" 300 200)" ]] || fail "the intro looks like the pitch"
}

test_full_event_queue() {
    trace "$(printf 'press 1 1\\n%.0s' $(seq 4097))step"
    check "full queue status" "$rc" 2
    grep -qF "line 4097:" "$work/err" || fail "full queue: message does not name line 4097: $(cat "$work/err")"
}

# --help and --version answer on stdout and start no game: here there is no data/ to start it with.
test_help_and_version() {
    local asked first
    mkdir "$work/nowhere"
    for asked in --help --version; do
        rc=0
        (cd "$work/nowhere" && "$tool" "$asked" >"$work/out" 2>"$work/err") || rc=$?
        check "$asked status" "$rc" 0
        first=$(head -n 1 "$work/out")
        [[ ! -s $work/err && ($asked == --help && $first == "usage: tarvolo-trace [--show] [SCRIPT]" ||
            $asked == --version && $first =~ ^tarvolo-trace\ [0-9]+\.[0-9]+\.[0-9]+$) ]] ||
            fail "$asked printed: $(cat "$work/out" "$work/err")"
    done
}

# With no script named and a terminal on standard input, the usage, on stderr, and status 2 at once, instead
# of a wait for lines typed (`script` gives the tool a terminal); a script named or piped is read as ever.
test_terminal_without_script() {
    local arguments said
    for arguments in "" "--show"; do
        rc=0
        said=$(cd "$work" && timeout 10 script -qec "$tool $arguments" /dev/null </dev/null 2>&1) || rc=$?
        check "'tarvolo-trace $arguments' on a terminal status" "$rc" 2
        [[ $said == "usage: tarvolo-trace [--show] [SCRIPT]"* ]] || fail "'tarvolo-trace $arguments' on a terminal said: $said"
    done
    said=$(cd "$work" && printf 'step\n' >script.txt && timeout 10 script -qec "$tool script.txt" /dev/null </dev/null) ||
        fail "a named script from a terminal: $said"
    [[ $said == *'"step":1'* ]] || fail "a named script from a terminal printed: $said"
}

# Each way the game's own start-up speaks in the tool, as environment and arguments: the message names the
# tool (a window that cannot be opened, no sound device, a picture that cannot be loaded).
start_up_messages=(
    'no display|env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER|--show|cannot open the window'
    'no sound|env SDL_AUDIODRIVER=nosuchdevice|--show|no sound, playing silently'
    'a broken picture|env|broken|cannot load'
)

test_start_up_messages_name_the_tool() {
    local case name environment arguments words directory
    mkdir "$work/broken" && cp -r "$work/data" "$work/broken/data" && head -c 20 "$work/data/campo" >"$work/broken/data/campo"
    printf 'step 2\n' >"$work/script.txt"
    for case in "${start_up_messages[@]}"; do
        IFS='|' read -r name environment arguments words <<<"$case"
        directory=$work
        [[ $arguments == broken ]] && directory=$work/broken && arguments=""
        # shellcheck disable=SC2086 # the environment and arguments are words
        (cd "$directory" && timeout 20 $environment "$tool" $arguments "$work/script.txt" >/dev/null 2>"$work/err")
        grep -q "^tarvolo-trace: .*$words" "$work/err" && ! grep -qv '^tarvolo-trace: ' "$work/err" ||
            fail "$name: not a message of tarvolo-trace's own: $(cat "$work/err")"
    done
}

make_fixture
test_help_and_version
test_terminal_without_script
test_start_up_messages_name_the_tool
test_header_and_start_up_state
test_escape_ends_the_trace
test_other_keys_and_close_request_do_nothing
test_press_moves_the_marker
test_shot_and_goal_pause
test_held_press_repeats_until_replaced
test_late_first_press_carries_into_the_next_minute
test_time_advance_and_pace
test_script_from_a_file_or_standard_input
test_unreadable_script
test_snap_saves_the_last_frame
test_bad_lines
test_longest_lines_run
test_lost_output_is_never_success
test_failed_snap_leaves_nothing_half_written
test_snap_names
test_earlier_frames_beside_a_small_pitch
test_full_event_queue

while read -r name _; do
    [[ -n ${used_words[$name]:-} ]] || fail "no script here shows what the command $name does"
done < <("$command_list")

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all trace checks passed"
