#!/bin/sh
# Starts PROGRAM on the display it is given and prints the id its first
# window carries: the class part of WM_CLASS on X11 (with openbox's client
# list), the app_id on Wayland (from sway's tree). Stops it after.
#   window-id.sh x11|wayland PROGRAM
set -eu
kind=$1 program=$2
case $kind in
x11) QT_QPA_PLATFORM=xcb ;;
wayland) QT_QPA_PLATFORM= ;; # the toolkit's own choice: Wayland where it answers
*) echo "usage: $0 x11|wayland PROGRAM" >&2; exit 2 ;;
esac
export QT_QPA_PLATFORM
"$program" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window_id() {
    kill -0 "$pid" 2>/dev/null || { echo "$program ended" >&2; exit 1; }
    if [ "$kind" = x11 ]; then
        for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
            # WM_CLASS(STRING) = "instance", "class"
            xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/.*", "\(.*\)"$/\1/p'
        done | head -n 1
    else
        swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def ids(node):
    if node.get("app_id"):
        yield node["app_id"]
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from ids(child)
print(next(ids(json.load(sys.stdin)), ""))'

    fi
}
# Up to 20 s for the window to be mapped.
tenths=200
until seen=$(window_id) && [ -n "$seen" ]; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || { echo "no window of $program within 20 s" >&2; exit 1; }
    sleep 0.1
done
echo "$seen"
