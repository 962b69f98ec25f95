#!/bin/sh
# Installs the MSI silently into the Wine session of tools/with-wine (a fresh
# prefix), as an administrator's deployment does, checks what it installed
# and each program's start from its Start-menu shortcut, installs the MSI of
# the next version over it (a major upgrade, in place), then uninstalls
# silently and checks that nothing is left behind:
#   check-msi.sh PACKAGE.msi NEXT.msi INSTALLER.exe SHOWS_WINDOW.exe PRODUCT \
#       VENDOR VERSION NEXT_VERSION NAME TITLE [NAME TITLE]...
# INSTALLER.exe, the NSIS installer, must refuse to install beside it.
# NAME is a program's file name without .exe, TITLE its window's and its
# shortcut's name.
set -eu
[ $# -ge 10 ] || {
    echo "usage: $0 MSI NEXT_MSI INSTALLER SHOWS_WINDOW PRODUCT VENDOR VERSION NEXT_VERSION NAME TITLE..." >&2
    exit 2
}
msi=$1 next_msi=$2 installer=$3 shows_window=$4 product=$5 vendor=$6 version=$7 next_version=$8
shift 8
# shellcheck source=installcheck.sh
. "$(dirname "$0")/installcheck.sh"
folder_here="$drive_c/Program Files/$product"
# Windows puts ProgramMenuFolder of a per-machine package (ALLUSERS=1) in
# the Start menu of all users. Wine 8 puts it in the installing user's Start
# menu instead (CSIDL_PROGRAMS), which is taken, with a note, when the first
# holds nothing.
user_menu="C:\\users\\$(id -un)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
user_menu_here="$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
code=$(product_code "$msi")
next_code=$(product_code "$next_msi")
[ -n "$code" ] && [ "$code" != "$next_code" ] ||
    fail "the product codes are [$code] and [$next_code]: a major upgrade needs two"
msiexec() { quiet_wine msiexec "$@" /qn; }

# The programs, their shortcuts and the Apps & Features entry of VERSION,
# with CODE as its key.
check_installed() {
    expected=$(for arg in "$@"; do echo "$arg"; done | sed -n 'p;n' | sed 's/$/.exe/' | LC_ALL=C sort)
    found=$(ls "$folder_here" 2>/dev/null | LC_ALL=C sort || true)
    [ "$expected" = "$found" ] || fail "$folder_here holds [$(echo $found)], not [$(echo $expected)]"
    [ ! -e "$drive_c/Program Files (x86)/$product" ] || fail "installed into Program Files (x86)"
    key="$uninstall\\$installed_code"
    quiet_wine reg query "$key" | tr -d '\r' >"$work/key.txt" || fail "no key $key"
    for value in "DisplayName    REG_SZ    $product" "DisplayVersion    REG_SZ    $installed_version" \
        "Publisher    REG_SZ    $vendor" "UninstallString    REG_EXPAND_SZ    MsiExec.exe /X$installed_code" \
        "NoModify    REG_DWORD    0x1" "NoRepair    REG_DWORD    0x1"; do
        grep -q -x -F "    $value" "$work/key.txt" || fail "$key has no [$value]"
    done
    # One entry of ours, whatever its key.
    entries=$(quiet_wine reg query "$uninstall" /s | tr -d '\r' | grep -c -x -F "    DisplayName    REG_SZ    $product" || true)
    [ "$entries" -eq 1 ] || fail "Apps & Features lists $product $entries times"
    while [ $# -ge 2 ]; do
        if [ ! -f "$menu_here/$2.lnk" ] && [ -f "$user_menu_here/$2.lnk" ]; then
            echo "NOTE: $2.lnk is in the user's Start menu, as Wine resolves ProgramMenuFolder"
            menu=$user_menu menu_here=$user_menu_here
        fi
        [ -f "$menu_here/$2.lnk" ] || fail "no Start-menu shortcut $menu\\$2.lnk"
        shift 2
    done
}

machine_state "$work/before"

msiexec /i "$(quiet_wine winepath -w "$msi")" || fail "msiexec /i ended with status $?"
installed_code=$code installed_version=$version
check_installed "$@"
cat "$work/key.txt"
start_each() {
    while [ $# -ge 2 ]; do
        quiet_wine "$shows_window" "$2" "$menu\\$2.lnk" || fail "$2 did not start from its shortcut"
        shift 2
    done
}
start_each "$@"

# The .exe installer would share the folder and the shortcuts: it refuses.
if quiet_wine "$installer" /S; then fail "the .exe installer installed beside the MSI"; fi
if quiet_wine reg query "$uninstall\\brackwell-tessaly" >/dev/null; then
    fail "the .exe installer wrote its Uninstall key beside the MSI's"
fi

# The next version over it: the first one's entry gives way to the second's.
msiexec /i "$(quiet_wine winepath -w "$next_msi")" || fail "msiexec /i of the next version ended with status $?"
if quiet_wine reg query "$uninstall\\$code" >/dev/null; then fail "$version is still listed after the upgrade"; fi
installed_code=$next_code installed_version=$next_version
check_installed "$@"

msiexec /x "$next_code" || fail "msiexec /x ended with status $?"
machine_state "$work/after"
# The first package installed on a machine makes Windows Installer's own
# folder and keys, which stay, empty, as on every Windows machine: those
# lines alone are not ours. Anything in them shows as lines of its own.
diff "$work/before" "$work/after" | grep '^[<>]' |
    grep -v -x -E -e '> ./windows/Installer' -e '> ?' \
        -e '> \[HKEY_LOCAL_MACHINE\\Software\\Classes\\Installer(\\(Features|Products|UpgradeCodes))?\]' \
        -e '> \[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer(\\UpgradeCodes|\\UserData(\\S-1-5-18(\\Components|\\Products)?)?)?\]' \
        >"$work/left" || true
[ ! -s "$work/left" ] || { cat "$work/left" >&2; fail "uninstalling left the above behind"; }

[ "$failures" -eq 0 ] || exit 1
echo "PASS: installed, started from the Start menu, upgraded in place and uninstalled without a trace"
