#!/usr/bin/env bash
# Both windows in sight on a small screen, under a real window manager (openbox on Xvfb):
#   1. "Граф" (Ctrl+G) opens beside the main window as the window manager places them: inside
#      the screen, at least 480 pixels wide, covering none of the main window's grid;
#   2. a second netrel opens offset from the first, not exactly over it;
#   3. the close button (Alt+F4 of the window manager) pressed while a long compute runs stops
#      it and ends netrel at the first press.
# Usage: xvfb_side_by_side.sh PATH/TO/netrel WIDTH HEIGHT
# Exits 0 on success, 1 on failure, 77 (skipped) when Xvfb cannot run here.
set -euo pipefail

app=${1:-}
width=${2:-1366}
height=${3:-768}
if [ -z "$app" ] || [ ! -x "$app" ]; then
    echo "FAIL: usage: $0 PATH/TO/netrel WIDTH HEIGHT (got '${app}')" >&2
    exit 1
fi
if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed" >&2
    exit 77
fi
for tool in xdotool xprop openbox; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
export LC_ALL=C.UTF-8
main_caption='низконадежными'
# The grid in the main window's client area: left 58, top 168, 649 x 481.
grid_left=58 grid_right=707

work=$(mktemp -d)
pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT
fail() {
    echo "FAIL (${width}x${height}): $*" >&2
    [ -s "$work/app.log" ] && tail -n 20 "$work/app.log" >&2
    exit 1
}
poll() { # seconds command...
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
poll 10 grep -q . "$work/display" || { echo "SKIPPED: Xvfb did not start" >&2; exit 77; }
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -m 700 "$work/runtime" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CACHE_HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work" QT_QPA_PLATFORM=xcb
openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
managed() { timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
poll 20 managed || fail "openbox did not manage the screen"

# The windows whose caption matches $1, as xdotool finds them.
windows() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
count_is() { [ "$(windows "$1" | grep -c .)" -ge "$2" ]; }
# "X Y WIDTH HEIGHT" of a window's frame, as the window manager placed it: the client area
# widened by the frame's extents. (xdotool counts the frame's left and top twice in the
# position of a reparented window; they come off again here.)
rectangle() {
    local extents
    extents=$(timeout 10 xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    timeout 10 xdotool getwindowgeometry --shell "$1" |
        awk -F= -v e="${extents:-0,0,0,0}" '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2}
            END{split(e, f, ","); print x - 2*f[1], y - 2*f[3], w + f[1] + f[2], h + f[3] + f[4]}'
}
# Waits until the window's rectangle stays the same for half a second.
settled() {
    local before after
    before=$(rectangle "$1")
    sleep 0.5
    after=$(rectangle "$1")
    [ "$before" = "$after" ]
}

"$app" >"$work/app.log" 2>&1 &
pids+=($!)
poll 20 count_is "$main_caption" 1 || fail "netrel showed no window"
main=$(windows "$main_caption" | head -n 1)
poll 10 settled "$main" || fail "the main window kept moving"
timeout 10 xdotool windowactivate --sync "$main" || fail "cannot activate the main window"
timeout 10 xdotool key --clearmodifiers ctrl+g
poll 20 count_is '^Граф$' 1 || fail "Ctrl+G opened no graph window"
graph=$(windows '^Граф$' | head -n 1)
poll 10 settled "$graph" || fail "the graph window kept moving"
poll 10 settled "$main" || fail "the main window kept moving"

read -r mx my mw mh <<<"$(rectangle "$main")"
read -r gx gy gw gh <<<"$(rectangle "$graph")"
echo "screen ${width}x${height}: frames: main ${mw}x${mh} at $mx,$my; graph ${gw}x${gh} at $gx,$gy"
[ "$gx" -ge 0 ] && [ $((gx + gw)) -le "$width" ] && [ "$gy" -ge 0 ] && [ $((gy + gh)) -le "$height" ] ||
    fail "the graph window leaves the screen"
[ "$gw" -ge 480 ] || fail "the graph window is only $gw pixels wide"
# The grid in screen coordinates: the main window's client area starts inside its frame.
main_left=$(timeout 10 xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= \([0-9]*\),.*/\1/p')
[ "$gx" -ge $((mx + ${main_left:-0} + grid_right)) ] ||
    [ $((gx + gw)) -le $((mx + ${main_left:-0} + grid_left)) ] ||
    fail "the graph window covers the main window's grid"
[ "$mx" -ge 0 ] && [ $((mx + mw)) -le "$width" ] || fail "the main window left the screen"

"$app" >"$work/second.log" 2>&1 &
pids+=($!)
poll 20 count_is "$main_caption" 2 || fail "a second netrel showed no window"
second=$(windows "$main_caption" | grep -vx "$main" | head -n 1)
poll 10 settled "$second" || fail "the second window kept moving"
read -r sx sy _ _ <<<"$(rectangle "$second")"
echo "second main window at $sx,$sy"
[ "$sx" != "$mx" ] || [ "$sy" != "$my" ] || fail "the second window opened exactly over the first"

for pid in "${pids[@]:2}"; do kill "$pid" 2>/dev/null || true; done
poll 10 eval '! count_is "$main_caption" 1' || fail "the netrel windows did not go"

# A weighted path of 1000 vertices (every link 2): its compute runs for seconds with the
# progress dialog, which takes the window's caption too.
awk 'BEGIN { n = 1000; for (i = 1; i <= n; i++) { line = "";
    for (j = 1; j <= n; j++) line = line (j == i ? "0" : (j == i - 1 || j == i + 1 ? "2" : "")) (j < n ? "\t" : "");
    print line } }' >"$work/weighted.tsv"
"$app" "$work/weighted.tsv" >"$work/app.log" 2>&1 &
long_pid=$!
pids+=("$long_pid")
poll 20 count_is "$main_caption" 1 || fail "netrel with the weighted file showed no window"
main=$(windows "$main_caption" | head -n 1)
sleep 3  # the file read
timeout 10 xdotool windowactivate --sync "$main" || fail "cannot activate the main window"
compute_button=(382 676)
timeout 10 xdotool mousemove --window "$main" "${compute_button[@]}" click 1
poll 20 count_is "$main_caption" 2 || fail "no progress dialog during the long compute"
timeout 10 xdotool windowactivate --sync "$main" || fail "cannot activate the main window"
timeout 10 xdotool key --clearmodifiers alt+F4
gone() { ! kill -0 "$long_pid" 2>/dev/null; }
poll 10 gone || fail "the close button during a long compute did not end netrel"

echo "PASS: both windows in sight at ${width}x${height}"
