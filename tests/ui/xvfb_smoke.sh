#!/usr/bin/env bash
# Drives the netrel window on a real X server (Xvfb) under a window manager (openbox) with real
# key presses and mouse clicks:
#   0. keys typed at start, before any click, land in the grid's first cell;
#   1. N = "abc", Shift+Tab to the build button, Return -> an error box captioned "netrel"
#      appears; Return closes it and netrel carries on;
#   2. N = "3", build, compute -> no error box.
#   3. a 30-vertex ring put on the clipboard with xclip goes into the built grid with Ctrl+V;
#      compute, p = 0.5, OK; Ctrl+A, Ctrl+C put the probability table on the clipboard, and it
#      is the table netrel-cli prints for the same matrix;
#   4. Ctrl+Z back to the ring; compute, a p typed at once and Enter give its table; Ctrl+P, a
#      second p and Enter give the second table; Ctrl+Z brings the ring back;
#   5. the graph window (Ctrl+G) and the Open dialog (Ctrl+O) stack above the always-on-top main
#      window and take the focus, a click on the main window leaves the graph window above it, a
#      cancelled Open and a closed graph window hand the focus back to the main window;
#   6. "netrel FILE" opens the edge list named: Ctrl+A, Ctrl+C give its adjacency matrix.
# Usage: xvfb_smoke.sh PATH/TO/netrel PATH/TO/netrel-cli
# Exits 0 on success, 1 on failure, 77 (skipped) when Xvfb cannot run here.
set -euo pipefail

app=${1:-}
cli=${2:-}
if [ -z "$app" ] || [ ! -x "$app" ] || [ -z "$cli" ] || [ ! -x "$cli" ]; then
    echo "FAIL: usage: $0 PATH/TO/netrel PATH/TO/netrel-cli (got '${app}', '${cli}')" >&2
    exit 1
fi

if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed" >&2
    exit 77
fi
for tool in xdotool xwd od xclip xprop openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed" >&2
        exit 1
    fi
done

# xdotool matches captions as UTF-8 regular expressions.
export LC_ALL=C.UTF-8

main_caption='низконадежными'   # a unique part of the main window's caption
box_caption='^netrel$'  # the program's title: the executable's name, first letter as it is
open_caption='^(Open|Открыть)$' # Qt's own caption of the Open dialog

# Coordinates inside the main window's client area (xdotool and xwd address the client window,
# whatever frame the window manager puts around it).
edit_n=(424 101)       # Edit1, left 400 top 88, 49x27: its middle
build_button=(382 676) # BitBtn1, left 258 top 664, 249x25
compute_button=(382 676) # BitBtn3, left 259 top 664, 247x25; takes BitBtn1's place
edit_p=(380 357)       # Edit2 on Panel2: panel left 184 top 256, edit left 152 top 91, 89x21
ok_button=(501 396)    # Button2 on Panel2: left 280 top 128, 75x25
first_cell_middle=(96 206)
banner=(380 36)        # Panel1, left 2 top 16, 761x41: the caption's banner, no control
# Inside cell (1, 1) of the grid: left 58 top 168, a 2-pixel border, 25-pixel header row and
# column; a digit stands 2 pixels in from the cell's corner.
first_cell=(86 196 20 20) # left top width height

work=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
xclip_pid=

cleanup() {
    if [ -n "$xclip_pid" ]; then
        kill "$xclip_pid" 2>/dev/null || true
        wait "$xclip_pid" 2>/dev/null || true
    fi
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && command -v xwininfo >/dev/null; then
        echo "--- windows on $DISPLAY:" >&2
        xwininfo -root -tree 2>&1 | grep -v '"Qt ' | sed -n '1,40p' >&2 || true
        echo "--- stacking, bottom to top: $(stacking | tr '\n' ' '); active: $(active_window)" >&2
    fi
    if [ -s "$work/app.log" ]; then
        echo "--- netrel output:" >&2
        tail -n 40 "$work/app.log" >&2
    fi
    exit 1
}

# --- the X server, wide enough for the graph window beside the main window: -displayfd picks a free display and reports it once it accepts clients.
# -noreset: by default the server resets whenever its last client disconnects, and a reset
# during netrel's start-up (a window search just finished) refuses netrel's connection.
Xvfb -displayfd 3 -screen 0 2800x1200x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q . "$work/display" 2>/dev/null && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "SKIPPED: Xvfb failed to start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')" >&2
        xvfb_pid=
        exit 77
    fi
    sleep 0.1
done
if ! grep -q . "$work/display"; then
    echo "SKIPPED: Xvfb did not report a display within 10 s" >&2
    exit 77
fi
display=$(head -n 1 "$work/display")
export DISPLAY=":$display"

# --- the window manager, its files in the work folder; it manages the screen once it has set
# its check window on the root window.
mkdir -m 700 "$work/runtime" "$work/home"
HOME="$work/home" XDG_CACHE_HOME="$work/home" XDG_CONFIG_HOME="$work/home" \
    openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
    timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox stopped: $(tail -n 3 "$work/wm.log" | tr '\n' ' ')"
    sleep 0.1
done
timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    fail "openbox did not manage the screen within 20 s"

# --- netrel
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$app" >"$work/app.log" 2>&1 &
app_pid=$!

# Every xdotool call is bounded: none of its waits may hang the test.
xdo() {
    local status=0
    timeout 10 xdotool "$@" || status=$?
    [ "$status" -eq 0 ] || fail "xdotool $* failed (status $status)"
}

# Lists the visible windows whose caption matches $1; false when there are none.
find_windows() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null; }

app_running() { kill -0 "$app_pid" 2>/dev/null; }

app_gone() { # message
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    fail "$1 (netrel exited with status $status)"
}

# Sets $found to the first visible window whose caption matches $1, waiting up to $2 s.
found=
wait_for_window() {
    local name=$1 seconds=$2
    found=
    for _ in $(seq $((seconds * 10))); do
        app_running || app_gone "netrel stopped while waiting for a window '$name'"
        if found=$(find_windows "$name" | head -n 1) &&
            [ -n "$found" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# True when no visible window matching $1 shows up during $2 tenths of a second.
stays_absent() {
    local name=$1 tenths=$2
    for _ in $(seq "$tenths"); do
        find_windows "$name" >/dev/null && return 1
        sleep 0.1
    done
    return 0
}

# True when no visible window matches $1 any more within $2 s.
wait_until_gone() {
    local name=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        find_windows "$name" >/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# The window manager's view, window ids in decimal as xdotool gives them: the managed windows
# from bottom to top, and the active window.
window_ids() { sed -n 's/.*# //p' | tr ',' '\n' | while read -r id; do [ -n "$id" ] && printf '%d\n' "$id"; done; }
stacking() { timeout 10 xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | window_ids; }
active_window() { timeout 10 xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | window_ids; }

# True when window $1 stacks above window $2.
stacks_above() {
    local order
    order=$(stacking)
    local upper lower
    upper=$(grep -nx "$1" <<<"$order" | cut -d: -f1)
    lower=$(grep -nx "$2" <<<"$order" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}

# True when window $1 lies wholly to the left of window $2.
left_of() {
    local geometry x width
    geometry=$(timeout 10 xdotool getwindowgeometry --shell "$1") || return 1
    x=$(sed -n 's/^X=//p' <<<"$geometry") width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    geometry=$(timeout 10 xdotool getwindowgeometry --shell "$2") || return 1
    [ "$(sed -n 's/^X=//p' <<<"$geometry")" -ge $((x + width)) ]
}

# True when window $1 is the active window.
is_active() { [ "$(active_window)" = "$1" ]; }

# Polls the condition (a command and its arguments) for up to $1 s.
wait_until() { # seconds command...
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The server handles the motion before the press, so no --sync is needed (that one would
# wait forever when the pointer already sits on the spot).
click() { # window x y
    xdo mousemove --window "$1" "$2" "$3" click 1
}

# Counts the dark pixels of a rectangle of window $1 (left top width height), from a dump of
# the window in XWD format (32 bits a pixel, as Xvfb's 24-bit screen gives).
dark_pixels() { # window left top width height
    local dump=$work/window.xwd
    timeout 10 xwd -silent -id "$1" >"$dump" || fail "cannot dump the window"
    field() { od -An -tu1 -j $(($1 * 4)) -N4 "$dump" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }'; }
    local header colours bpp line start
    header=$(field 0) bpp=$(field 11) line=$(field 12) colours=$(field 19)
    [ "$bpp" -eq 32 ] || fail "the window dump has $bpp bits a pixel, not 32"
    start=$((header + colours * 12))
    local y count=0
    for ((y = $3; y < $3 + $5; y++)); do
        count=$((count + $(od -An -tu1 -v -w4 -j $((start + y * line + $2 * 4)) -N $(($4 * 4)) "$dump" |
            awk '$1 + $2 + $3 < 3 * 128 { n++ } END { print n + 0 }')))
    done
    echo "$count"
}

# Copies the whole grid until the clipboard holds the contents of file $1 (the click and keys
# are sent again while netrel is busy); false when it never does within 20 s. The click gives
# the grid the focus, which OK leaves with the window itself.
copies() { # expected-file
    for _ in $(seq 40); do
        click "$main" "${first_cell_middle[@]}"
        xdo key --clearmodifiers ctrl+a
        xdo key --clearmodifiers ctrl+c
        sleep 0.5
        timeout 10 xclip -selection clipboard -o >"$work/copied.tsv" 2>/dev/null &&
            cmp -s "$work/copied.tsv" "$1" && return 0
    done
    return 1
}
copied_summary() { head -c 120 "$work/copied.tsv" | tr '\t\n' '|/'; }

# Focuses the main window and replaces the text of the N box with $2.
enter_n() { # window text
    xdo windowfocus --sync "$1"
    click "$1" "${edit_n[@]}"
    xdo key --clearmodifiers ctrl+a
    xdo type --delay 30 "$2"
}

wait_for_window "$main_caption" 20 || fail "no window with '$main_caption' in its caption within 20 s"
main=$found
sleep 0.5 # let the first paint settle before clicking into it

# --- workflow 0: what is typed at start, with no click, goes into the first cell. A text cursor
# alone darkens about 20 pixels; a digit 8 of the grid's font about 80.
xdo windowfocus --sync "$main"
before=$(dark_pixels "$main" "${first_cell[@]}")
[ "$before" -lt 40 ] || fail "the first cell is not empty at start ($before dark pixels)"
xdo type --delay 30 8
sleep 0.3
after=$(dark_pixels "$main" "${first_cell[@]}")
[ "$after" -ge 40 ] || fail "a key typed at start did not reach the first cell ($after dark pixels)"

# --- workflow 1: a non-number for N ends in an error box; Return presses the focused button.
enter_n "$main" abc
xdo key --clearmodifiers shift+Tab # back from the N box to the build button
xdo key --clearmodifiers Return
wait_for_window "$box_caption" 10 || fail "no error box captioned 'netrel' after Return on the build button with N = abc"
box=$found
# xdotool matches captions regardless of case: compare the exact caption too.
caption=$(timeout 10 xdotool getwindowname "$box") || fail "cannot read the error box's caption"
[ "$caption" = netrel ] || fail "the error box is captioned '$caption', not 'netrel'"
wait_until 20 is_active "$box" || fail "the error box did not take the focus"
stacks_above "$box" "$main" || fail "the error box is not above the main window"
sleep 0.3
xdo windowfocus --sync "$box"
xdo key Return
wait_until_gone "$box_caption" 5 || fail "the error box did not close on Return"
sleep 0.3
app_running || app_gone "netrel stopped after the error box was closed"

# --- workflow 2: a valid N builds the grid; computing it raises no error.
enter_n "$main" 3
click "$main" "${build_button[@]}"
sleep 0.5 # the compute button takes the build button's place
click "$main" "${compute_button[@]}"
stays_absent "$box_caption" 10 || fail "an error box appeared after building and computing with N = 3"
app_running || app_gone "netrel stopped after computing with N = 3"

# --- workflow 3: a spreadsheet block in with one paste, the table out with one copy.
n=30
for ((i = 1; i <= n; i++)); do
    for ((j = 1; j <= n; j++)); do
        d=$(((i - j + n) % n))
        if [ "$i" -eq "$j" ]; then cell=0; elif [ "$d" -eq 1 ] || [ "$d" -eq $((n - 1)) ]; then cell=1; else cell=; fi
        printf '%s' "$cell"
        [ "$j" -lt "$n" ] && printf '\t'
    done
    printf '\n'
done >"$work/ring.tsv"
"$cli" --separator . table 0.5 <"$work/ring.tsv" >"$work/expected.tsv" || fail "netrel-cli failed on the ring"
# xclip -quiet stays in the foreground, serving the clipboard until netrel takes it over.
xclip -selection clipboard -i -quiet "$work/ring.tsv" >/dev/null 2>&1 &
xclip_pid=$!
sleep 0.3
# From the prompt of workflow 2 on to the result state, where the build button is back.
click "$main" "${edit_p[@]}"
xdo key --clearmodifiers ctrl+a
xdo type --delay 30 0.5
click "$main" "${ok_button[@]}"
sleep 0.5
enter_n "$main" "$n"
click "$main" "${build_button[@]}"
sleep 0.5
click "$main" "${first_cell_middle[@]}"
xdo key --clearmodifiers ctrl+v
sleep 0.5
click "$main" "${compute_button[@]}"
sleep 1
click "$main" "${ok_button[@]}" # the prompt keeps p
sleep 1
stays_absent "$box_caption" 5 || fail "an error box appeared while the pasted ring was computed"
click "$main" "${first_cell_middle[@]}"
xdo key --clearmodifiers ctrl+a
xdo key --clearmodifiers ctrl+c
sleep 0.5
timeout 10 xclip -selection clipboard -o >"$work/copied.tsv" || fail "cannot read the clipboard"
cmp -s "$work/copied.tsv" "$work/expected.tsv" ||
    fail "the copied table differs from netrel-cli's: $(diff "$work/copied.tsv" "$work/expected.tsv" | head -n 5 | tr '\n' ' ')"
app_running || app_gone "netrel stopped after the copy"

# --- workflow 4: the way back to the matrix and a second p without a recompute.
for p in 0.25 0.75; do
    "$cli" --separator . table "$p" <"$work/ring.tsv" >"$work/expected-$p.tsv" ||
        fail "netrel-cli failed on the ring with p = $p"
done
xdo key --clearmodifiers ctrl+z
copies "$work/ring.tsv" || fail "Ctrl+Z on the table did not bring the ring back: $(copied_summary)"
click "$main" "${compute_button[@]}"
sleep 0.5 # the prompt opens with the p box focused and its text selected: typing replaces it
xdo type --delay 30 0.25
xdo key --clearmodifiers Return
copies "$work/expected-0.25.tsv" ||
    fail "a p typed at once after the compute and Enter gave no table: $(copied_summary)"
xdo key --clearmodifiers ctrl+p
sleep 0.5
xdo type --delay 30 0.75
xdo key --clearmodifiers Return
copies "$work/expected-0.75.tsv" || fail "Ctrl+P, p = 0.75 and Enter gave no table: $(copied_summary)"
xdo key --clearmodifiers ctrl+z
copies "$work/ring.tsv" || fail "Ctrl+Z on the second table did not bring the ring back: $(copied_summary)"
stays_absent "$box_caption" 5 || fail "an error box appeared on the way back to the matrix"

# --- workflow 5: the program's own windows above the main window, the focus back after them.
xdo key --clearmodifiers ctrl+g
wait_for_window '^Граф$' 20 || fail "Ctrl+G opened no window 'Граф'"
graph=$found
wait_until 20 stacks_above "$graph" "$main" || fail "the graph window opened below the main window"
wait_until 20 is_active "$graph" || fail "the graph window did not take the focus"
left_of "$main" "$graph" || fail "the graph window did not open beside the main window"
click "$main" "${banner[@]}"
wait_until 20 is_active "$main" || fail "a click on the main window did not give it the focus"
stacks_above "$graph" "$main" || fail "a click on the main window put it over the graph window"
xdo key --clearmodifiers ctrl+o
wait_for_window "$open_caption" 20 || fail "Ctrl+O opened no dialog"
dialog=$found
wait_until 20 is_active "$dialog" || fail "the Open dialog did not take the focus"
stacks_above "$dialog" "$main" && stacks_above "$dialog" "$graph" ||
    fail "the Open dialog is not above the main and graph windows"
xdo key Escape
wait_until_gone "$open_caption" 10 || fail "Escape did not cancel the Open dialog"
wait_until 20 is_active "$main" || fail "after a cancelled Open the focus is not on the main window"
stacks_above "$graph" "$main" || fail "the graph window fell below the main window after the dialog"
xdo windowactivate --sync "$graph"
xdo key Escape
wait_until_gone '^Граф$' 10 || fail "Escape did not close the graph window"
wait_until 20 is_active "$main" || fail "after the graph window closed the focus is not on the main window"
app_running || app_gone "netrel stopped after the graph window and the Open dialog"

# --- workflow 6: a file named on the command line is opened at start.
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
printf '# a path\n1 2\n2 3 5\n' >"$work/path.edges"
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$app" "$work/path.edges" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for_window "$main_caption" 20 || fail "netrel with a file argument showed no window"
main=$found
sleep 0.5
xdo windowfocus --sync "$main"
click "$main" "${first_cell_middle[@]}"
xdo key --clearmodifiers ctrl+a
xdo key --clearmodifiers ctrl+c
sleep 0.5
timeout 10 xclip -selection clipboard -o >"$work/opened.tsv" || fail "cannot read the clipboard"
printf '0\t1\t\n1\t0\t5\n\t5\t0\n' | cmp -s - "$work/opened.tsv" ||
    fail "the file named on the command line was not opened: $(tr '\t\n' '|/' <"$work/opened.tsv")"

echo "PASS: netrel xvfb smoke (display $DISPLAY)"
exit 0
