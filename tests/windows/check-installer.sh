#!/bin/sh
# Installs the Windows installer silently into the Wine session of
# tools/with-wine (a fresh prefix), checks what it installed and each
# program's start from its Start-menu entry, then uninstalls silently, as
# Apps & Features' QuietUninstallString says, and checks that nothing is
# left behind:
#   check-installer.sh INSTALLER.exe SHOWS_WINDOW.exe RUN_TO_END.exe \
#       PRODUCT VENDOR VERSION NAME TITLE [NAME TITLE]...
# NAME is a program's file name without .exe, TITLE its window's and its
# Start-menu entry's name. The first program's icon is the package's.
set -eu
[ $# -ge 8 ] || {
    echo "usage: $0 INSTALLER SHOWS_WINDOW RUN_TO_END PRODUCT VENDOR VERSION NAME TITLE..." >&2
    exit 2
}
installer=$1 shows_window=$2 run_to_end=$3 product=$4 vendor=$5 version=$6
shift 6
# shellcheck source=installcheck.sh
. "$(dirname "$0")/installcheck.sh"
folder="C:\\Program Files\\$product"
folder_here="$drive_c/Program Files/$product"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\brackwell-tessaly'

machine_state "$work/before"

quiet_wine "$installer" /S || fail "the installer ended with status $?"

# The files, in the 64-bit Program Files only.
expected=$(for arg in "$@"; do echo "$arg"; done | sed -n 'p;n' | sed 's/$/.exe/'
    echo Uninstall.exe)
found=$(ls "$folder_here" 2>/dev/null || true)
[ "$(echo "$expected" | LC_ALL=C sort)" = "$(echo "$found" | LC_ALL=C sort)" ] ||
    fail "$folder_here holds [$(echo $found)], not [$(echo $expected)]"
[ ! -e "$drive_c/Program Files (x86)/$product" ] || fail "installed into Program Files (x86)"

# Apps & Features' entry: each value, of its type.
quiet_wine reg query "$key" | tr -d '\r' >"$work/key.txt" || fail "no key $key"
icon=$1
value_is() {
    line=$(grep -F "    $1    " "$work/key.txt" | head -n 1)
    actual=${line#*    "$1"    }
    [ "$actual" = "$2    $3" ] || fail "$key: $1 is [$actual], not [$2    $3]"
}
value_is DisplayName REG_SZ "$product"
value_is DisplayVersion REG_SZ "$version"
value_is Publisher REG_SZ "$vendor"
value_is DisplayIcon REG_SZ "$folder\\$icon.exe,0"
value_is InstallLocation REG_SZ "$folder"
value_is UninstallString REG_SZ "\"$folder\\Uninstall.exe\""
value_is QuietUninstallString REG_SZ "\"$folder\\Uninstall.exe\" /S"
value_is NoModify REG_DWORD 0x1
value_is NoRepair REG_DWORD 0x1
# In KiB, of what is in the folder (rounded either way).
kib=$(($(cat "$folder_here"/* | wc -c) / 1024))
size=$(grep -F '    EstimatedSize    REG_DWORD    ' "$work/key.txt" | sed 's/.*REG_DWORD    //')
[ -n "$size" ] && [ $((size - kib)) -ge -1 ] && [ $((size - kib)) -le 1 ] ||
    fail "$key: EstimatedSize is [$size], not about $kib KiB"
cat "$work/key.txt"

# Each program from its Start-menu entry, for all users.
while [ $# -ge 2 ]; do
    [ -f "$menu_here/$2.lnk" ] || fail "no Start-menu entry $menu\\$2.lnk"
    quiet_wine "$shows_window" "$2" "$menu\\$2.lnk" || fail "$2 did not start from its entry"
    shift 2
done

# As Apps & Features runs it, waited for to its end.
quiet=$(grep -F '    QuietUninstallString    ' "$work/key.txt" | sed 's/.*REG_SZ    //')
quiet_wine "$run_to_end" "$quiet" || fail "the uninstaller ended with status $?"
if quiet_wine reg query "$key" >/dev/null; then fail "$key is still there"; fi
machine_state "$work/after"
diff "$work/before" "$work/after" >"$work/left" ||
    { cat "$work/left" >&2; fail "the uninstaller left the above behind"; }

[ "$failures" -eq 0 ] || exit 1
echo "PASS: installed, started from the Start menu, and uninstalled without a trace"
