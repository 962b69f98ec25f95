#!/bin/sh
# Starts a Windows program under Wine, in the session of tools/with-wine, and
# passes when that process loaded the side-by-side common controls 6.0 (what
# its manifest asks for) rather than the system's comctl32 of version 5:
#   check-common-controls.sh PROGRAM.exe [SECONDS]
# The program is ended once it has loaded comctl32, or after SECONDS (30).
# Only the program's own process counts: the desktop's explorer.exe, started
# by the first window of a session, loads the 6.0 one for itself and writes
# to the same log.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM.exe [SECONDS]" >&2; exit 2; }
program=$1
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/common-controls.XXXXXX")
pid=""
finish() {
    status=$?
    [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The log is a file, not our output: Wine's helper processes inherit it and
# may outlive this script.
WINEDEBUG=+pid,+loaddll "$here/../../tools/wine-run" "$program" \
    </dev/null >"$work/out.log" 2>"$work/loaddll.log" &
pid=$!

# Wine's trace lines start with the Windows process id:
#   00cc:00d0:trace:loaddll:build_module Loaded L"Z:\\...\\brackwell.exe" at ...
name=$(basename "$program")
own_lines() {
    own=$(grep -F -i "\\\\$name\" at " "$work/loaddll.log" | head -n 1 | cut -d: -f1)
    [ -n "$own" ] && grep "^$own:" "$work/loaddll.log" || true
}
loaded=""
tenths=$((seconds * 10))
while [ "$tenths" -gt 0 ]; do
    loaded=$(own_lines | grep -i 'loaddll:.* Loaded L".*\\comctl32\.dll"' | head -n 1)
    [ -n "$loaded" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
    tenths=$((tenths - 1))
done

if [ -z "$loaded" ]; then
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: $name loaded no comctl32 within ${seconds} s" >&2
    else
        wait "$pid" && ended=0 || ended=$?
        pid=""
        echo "FAIL: $name ended (status $ended) before it loaded comctl32" >&2
    fi
    own_lines | tail -n 20 >&2
    tail -n 20 "$work/out.log" >&2
    exit 1
fi
printf '%s\n' "$loaded"
case "$loaded" in
    *'\\winsxs\\'*microsoft.windows.common-controls_6595b64144ccf1df_6.0.*)
        echo "PASS: $name loaded the side-by-side common controls 6.0" ;;
    *)
        echo "FAIL: $name loaded another comctl32 than the common controls 6.0" >&2
        exit 1 ;;
esac
