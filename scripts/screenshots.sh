#!/usr/bin/env bash
# Makes the windows' screenshots of the README and the user's guide: builds the programs (the dev preset, as
# scripts/run.sh does), starts each on a private Xvfb screen of 1920 × 1080,
# types a program and steps it part of the way with the keyboard, as a
# student would, and saves the window as docs/varnel.png and docs/moskar.png.
#
#   scripts/screenshots.sh [BUILD-DIR]     (default: the dev preset's build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-}

scripts/deps.sh xvfb xdotool imagemagick
if [ -z "$build" ]; then
    cmake --preset dev >/dev/null
    build=build/dev
fi
build=$(cd "$build" && pwd)
cmake --build "$build" --target varnel moskar >/dev/null

# A display of our own; it and the program in $running end with this script.
source scripts/xvfb.sh
# The pictures show the Hungarian windows, whatever language was saved last.
export TESMARIN_LANG=hu
mkdir -p docs

# start_typed PROGRAM LINE...: starts the program, waits for its window (in
# $window) and types the lines into "Következő utasítás", Enter inserting each.
start_typed() {
    local program=$1
    shift
    (cd / && exec "$build/bin/$program") >/dev/null 2>&1 &
    running=$!
    window=$(xdotool search --sync --onlyvisible --pid "$running" --name '^Tesmarin$' | head -n1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    for line in "$@"; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$line"
        xdotool key Return
        sleep 0.1
    done
}

# stop_program: ends the program start_typed started.
stop_program() {
    kill "$running"
    wait "$running" 2>/dev/null || true
    running=""
}

# determine: from the edit box, walks with Tab past Új, Beilleszt, Töröl, the
# two lists, Betölt and Ment to "Meghatároz" and presses it.
determine() {
    xdotool key --delay 40 Tab Tab Tab Tab Tab Tab Tab Tab space
}

# step N: presses F5 N times.
step() {
    for _ in $(seq 1 "$1"); do
        xdotool key F5
        sleep 0.05
    done
}

# shoot_screen NAME: saves the screen cut to the window as docs/NAME.png, so
# that what is a window of its own (a tooltip, a box) is in the picture too.
shoot_screen() {
    local width height left top
    eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/local /')"
    width=$WIDTH height=$HEIGHT left=$X top=$Y
    import -window root -crop "${width}x${height}+${left}+${top}" +repage "docs/$1.png"
    echo "docs/$1.png"
}

# shoot PROGRAM STEPS FORWARDING-OFF [NAME X Y] -- LINE...
# Types the lines into "Következő utasítás" (Enter inserts each), presses
# "Meghatároz", optionally unticks "Forwarding", then presses F5 STEPS times
# and saves the window as docs/PROGRAM.png. Given NAME, X and Y (a point of
# the window as per mille of its width and height), it clicks a chart cell
# there and leaves the mouse on it, so that the status line and the tooltip
# show the cell's reason, and saves that as docs/NAME.png.
shoot() {
    local program=$1 steps=$2 forwardingOff=$3 name="" x=0 y=0
    shift 3
    if [ "$1" != -- ]; then
        name=$1 x=$2 y=$3
        shift 3
    fi
    shift
    local window
    start_typed "$program" "$@"
    determine
    if [ "$forwardingOff" = yes ]; then
        xdotool key --delay 40 Tab space
    fi
    sleep 0.2
    step "$steps"
    sleep 0.5
    import -window "$window" "docs/$program.png"
    echo "docs/$program.png"
    if [ -n "$name" ]; then
        local WIDTH HEIGHT
        eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
        xdotool mousemove --window "$window" $((WIDTH * x / 1000)) $((HEIGHT * y / 1000)) click 1
        # Qt shows a tooltip once the mouse rests after moving.
        sleep 0.3
        xdotool mousemove_relative 3 2
        sleep 2
        shoot_screen "$name"
    fi
    stop_program
}

# The worked example of the five-stage pipe without forwarding, 8 cycles in:
# the load's consumer waits in decode ("A*"), the next one is frozen in
# fetch ("F*") and the fourth fetch is put off.
# Then the first "A*" is clicked: its reason shows as a tooltip and on the
# status line.
shoot varnel 8 yes varnel-why 240 638 -- "R1 <- MEM[R2+8]" "R3 <- R1 + R4" "R5 <- R3 * R6" "R7 <- R8 - R9"
# The multiplier, the adder and a store, 12 cycles in: the sum has waited for
# the product (forwarded from M6, as the log says) and the store waits for
# the sum; the loads behind them are frozen in fetch.
shoot moskar 12 no -- "D1 <- D2 * D3" "D4 <- D1 + D5" "MEM[R1+8] <- D4" "R1 <- MEM[R2+8]" \
    "R4 <- R1 + R5"

# shoot_best NAME -- LINE...: types the lines into Varnel, opens "Legjobb
# sorrend…" with Ctrl+B and saves the window with the box over it.
shoot_best() {
    local name=$1
    shift 2
    local window
    start_typed varnel "$@"
    xdotool key ctrl+b
    sleep 1
    shoot_screen "$name"
    stop_program
}

# Two loads, each followed by its user: the best order puts both loads first,
# so that no user waits for memory.
shoot_best varnel-best -- "R1 <- MEM[R2+8]" "R3 <- R1 + R4" "R5 <- MEM[R2+16]" "R6 <- R5 + R4" \
    "R7 <- R8 - R9"

# shoot_export NAME STEPS -- LINE...: types the lines into Varnel, presses
# "Meghatároz" and F5 STEPS times, then exports the chart with Ctrl+E: the
# dialog's first file type is the PNG picture, and a name typed without an
# extension gets ".png". Saves the exported picture as docs/NAME.png.
shoot_export() {
    local name=$1 steps=$2
    shift 3
    local window
    start_typed varnel "$@"
    determine
    step "$steps"
    rm -f "docs/$name.png"
    xdotool key ctrl+e
    sleep 1.5
    xdotool type --delay 20 "$root/docs/$name"
    xdotool key Return
    for _ in $(seq 1 50); do
        [ -s "docs/$name.png" ] && break
        sleep 0.1
    done
    [ -s "docs/$name.png" ] && echo "docs/$name.png"
    stop_program
}

# The worked example's whole run, as a teacher would paste it into a handout.
shoot_export varnel-export 12 -- "R1 <- MEM[R2+8]" "R3 <- R1 + R4" "R5 <- R3 * R6" "R7 <- R8 - R9"

# shoot_practice NAME -- LINE...: types the lines into Varnel, begins
# "Gyakorlás ezzel a programmal…" on the whole chart (Alt+G, G, Enter), fills
# each row of the chart by keyboard from its first cell (a click there, then
# each cell's answer and Tab; "_" is an empty cell), checks with Ctrl+Return,
# then rests the mouse on the one wrong cell (i2 in cycle 4), so that its
# tooltip says the right value and why while its tint shows. Saves the window
# as docs/NAME.png.
shoot_practice() {
    local name=$1
    shift 2
    local window WIDTH HEIGHT row
    start_typed varnel "$@"
    xdotool key alt+g
    sleep 0.3
    xdotool key g
    sleep 0.8
    xdotool key Return
    sleep 0.8
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    # A cell's centre as per mille of the window: the first column at 112,
    # 42 apart; the first row at 606, 32 apart.
    cell() { echo $((WIDTH * (112 + 42 * $2) / 1000)) $((HEIGHT * (606 + 32 * $1) / 1000)); }
    row=0
    for answers in "IF ID EX MEM WB _ _ _ _" "_ IF ID EX EX MEM WB _ _" \
        "_ _ IF F* ID EX MEM WB _" "_ _ _ _ IF ID EX MEM WB"; do
        # shellcheck disable=SC2046
        xdotool mousemove --window "$window" $(cell $row 0) click 1
        sleep 0.2
        for answer in $answers; do
            [ "$answer" != _ ] && xdotool type --delay 30 "$answer"
            xdotool key Tab
            sleep 0.05
        done
        row=$((row + 1))
    done
    xdotool key ctrl+Return
    sleep 0.3
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(cell 1 3)
    sleep 0.3
    xdotool mousemove_relative 3 2
    sleep 2
    shoot_screen "$name"
    stop_program
}

# The worked example with forwarding, the whole chart typed by the student
# with one mistake: i2 goes on to EX in cycle 4, but it waits there for the
# load's value ("A*"). Every other cell is right.
shoot_practice practice-varnel -- "R1 <- MEM[R2+8]" "R3 <- R1 + R4" "R5 <- R3 * R6" "R7 <- R8 - R9"

# shoot_step_practice NAME -- LINE...: types the lines into Varnel, begins
# "Gyakorlás ezzel a programmal…" step by step (Alt+G, G, Alt+L, Enter), then
# from a click on the first cell predicts the chart column by column from the
# keyboard: each column's
# answers from i1 down ("_" an empty cell), Tab between them, F5 to step.
# The fourth column has one mistake. After four steps it types the fifth
# column's first cells and rests the mouse on the wrong cell (i2 in cycle 4),
# so that its tooltip says the right value and why, while the status line
# says how the last step went and the score so far. Saves docs/NAME.png.
shoot_step_practice() {
    local name=$1
    shift 2
    local window WIDTH HEIGHT column answer
    start_typed varnel "$@"
    xdotool key alt+g
    sleep 0.3
    xdotool key g
    sleep 0.8
    xdotool key alt+l
    sleep 0.3
    xdotool key Return
    sleep 0.8
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    # A click on i1's first cell, the one to type first (as in shoot_practice).
    xdotool mousemove --window "$window" $((WIDTH * 112 / 1000)) $((HEIGHT * 606 / 1000)) click 1
    sleep 0.2
    for column in "IF _ _ _" "ID IF _ _" "EX ID IF _" "MEM EX F* _" "WB EX"; do
        for answer in $column; do
            [ "$answer" != _ ] && xdotool type --delay 30 "$answer"
            xdotool key Tab
            sleep 0.05
        done
        [ "$column" != "WB EX" ] && xdotool key F5
        sleep 0.2
    done
    # The cell of i2 in cycle 4, as per mille of the window (as in shoot_practice).
    xdotool mousemove --window "$window" $((WIDTH * (112 + 42 * 3) / 1000)) \
        $((HEIGHT * (606 + 32) / 1000))
    sleep 0.3
    xdotool mousemove_relative 3 2
    sleep 2
    shoot_screen "$name"
    stop_program
}

# The worked example with forwarding, predicted step by step: four columns
# stepped and marked (i2 written to go on to EX in cycle 4, where it waits
# for the load's value), the fifth being typed.
shoot_step_practice practice-step-varnel -- "R1 <- MEM[R2+8]" "R3 <- R1 + R4" "R5 <- R3 * R6" \
    "R7 <- R8 - R9"
