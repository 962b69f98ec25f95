#!/bin/sh
# Unpacks the portable zip of the Windows programs and starts each program
# from it under Wine, in the session of tools/with-wine:
#   check-zip.sh PACKAGE.zip SHOWS_WINDOW.exe NAME TITLE [NAME TITLE]...
# The zip must hold one folder named as itself, with each NAME.exe and a
# README.txt of Windows line ends that names every program; each program
# must show its window TITLE.
set -eu
[ $# -ge 4 ] || { echo "usage: $0 PACKAGE.zip SHOWS_WINDOW.exe NAME TITLE..." >&2; exit 2; }
zip=$1 shows_window=$2
shift 2
[ -n "${WINEPREFIX:-}" ] || { echo "no Wine session: run under tools/with-wine" >&2; exit 2; }
wine=/usr/lib/wine/wine64
top=$(basename "$zip" .zip)

work=$(mktemp -d "${TMPDIR:-/tmp}/check-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$zip" "$work/unpacked" || { echo "FAIL: $zip does not unpack" >&2; exit 1; }
expected=$({ for arg in "$@"; do echo "$arg"; done | sed -n 'p;n' | sed "s|^|$top/|;s|$|.exe|"
    echo "$top/README.txt"; } | LC_ALL=C sort)
found=$(cd "$work/unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$found" = "$expected" ] || fail "the zip holds [$(echo $found)], not [$(echo $expected)]"

readme=$work/unpacked/$top/README.txt
if [ -f "$readme" ]; then
    # Every line ends in CR LF, and none has a CR of its own.
    lines=$(wc -l <"$readme")
    crlf=$(grep -c "$(printf '\r')\$" "$readme" || true)
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] && [ -z "$(tail -c 1 "$readme")" ] ||
        fail "README.txt: $crlf of $lines lines end in CR LF"
    for arg in "$@"; do echo "$arg"; done | sed -n 'p;n' | while read -r name; do
        grep -q -F "$name.exe" "$readme" || echo "$name"
    done >"$work/unnamed"
    [ ! -s "$work/unnamed" ] || fail "README.txt does not name $(cat "$work/unnamed")"
fi

while [ $# -ge 2 ]; do
    program=$work/unpacked/$top/$1.exe
    if [ -f "$program" ]; then
        "$wine" "$shows_window" "$2" "$(WINEDEBUG=-all "$wine" winepath -w "$program")" \
            </dev/null || fail "$1.exe from the zip did not show its window"
    fi
    shift 2
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the zip unpacks to $top/ and its programs start"
