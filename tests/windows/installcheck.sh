# Sourced by the installer checks, after they have read their arguments:
# the Wine session they run in, a work folder removed at exit, fail() to
# count a failure and go on, quiet_wine to run a Windows program with its
# noise in the work folder's log, and what a prefix holds.
[ -n "${WINEPREFIX:-}" ] || { echo "no Wine session: run under tools/with-wine" >&2; exit 2; }
wine=/usr/lib/wine/wine64
drive_c=$WINEPREFIX/drive_c
# CSIDL_COMMON_PROGRAMS: the Start menu of all users.
menu="C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"
menu_here="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

work=$(mktemp -d "${TMPDIR:-/tmp}/$(basename "$0" .sh).XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
quiet_wine() { "$wine" "$@" </dev/null 2>>"$work/wine.log"; }

#   machine_state FILE
# Every file and folder of drive_c but the temporary ones, and the machine's
# and the user's software keys but Wine's own settings, which it changes as
# it runs. (NSIS's uninstaller leaves in %TEMP% the copy of itself it ran,
# for Windows to delete on restart.)
machine_state() {
    (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort) >"$1"
    registry_file=$("$wine" winepath -w "$work/registry.reg" 2>/dev/null)
    for root in 'HKLM\Software' 'HKCU\Software'; do
        quiet_wine reg export "$root" "$registry_file" /y >/dev/null
        iconv -f UTF-16 -t UTF-8 "$work/registry.reg" | tr -d '\r' |
            awk '/^\[/ { skip = /^\[HKEY_[A-Z_]+\\Software\\Wine[\\\]]/ } !skip' >>"$1"
    done
}
