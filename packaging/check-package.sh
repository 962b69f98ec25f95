#!/bin/sh
# Builds the Debian package from a built tree, installs it with dpkg and
# starts each program from PATH on the offscreen platform.
#
#   check-package.sh CPACK_CONFIG PROGRAM...
#
# Each program's desktop entry, its StartupWMClass and the id its windows
# carry (WM_CLASS on X11, on a server WITH_DISPLAY starts; app_id on
# Wayland, on a session WITH_WAYLAND starts) must all be the same name, or
# docks and task switchers show a generic icon for the window.
# Installing needs root: CI runs as root on a machine of its own. The package
# is removed again afterwards unless it was installed before.
set -eu
config=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
package=brackwell-tessaly

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: installing the package with dpkg needs root"
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

installed() {
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'
}

work=$(mktemp -d)
keep_installed=no
installed && keep_installed=yes
cleanup() {
    [ "$keep_installed" = yes ] || dpkg --purge "$package" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$(find "$work/out" -maxdepth 1 -name '*.deb' -print -quit)
[ -n "$deb" ] || fail "cpack made no .deb"
echo "built $(basename "$deb")"

# What dpkg-shlibdeps found and what we name by hand.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 fonts-wine libqt6svg6 qt6-wayland; do
    echo "$depends" | grep -q "\\b$needed\\b" || fail "the package does not depend on $needed"
done

# Another dpkg or apt run may hold the lock for a while; wait, but not forever.
tries=0
until dpkg -i "$deb" >"$work/dpkg.log" 2>&1; do
    tries=$((tries + 1))
    if ! grep -q 'lock' "$work/dpkg.log" || [ "$tries" -ge 30 ]; then
        cat "$work/dpkg.log" >&2
        fail "dpkg -i $(basename "$deb") failed"
    fi
    sleep 2
done
installed || fail "$package is not installed after dpkg -i"

runtime=$work/runtime
mkdir -m 700 "$runtime"
for program in "$@"; do
    id=org.brackwell.$(echo "$program" | sed 's/^./\U&/')
    for file in /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
        /usr/share/icons/hicolor/scalable/apps/$id.svg; do
        [ -f "$file" ] || fail "$program: $file is not installed"
    done
    found=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "$program") || fail "$program is not on PATH"
    [ "$found" = "/usr/bin/$program" ] || fail "$program on PATH is $found, not /usr/bin/$program"

    # A program whose window cannot be built prints why and ends at once;
    # one that is still running in its event loop after a few seconds has
    # shown its window. The timeout then closes it.
    status=0
    PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime \
        timeout 4 "$program" >"$work/$program.out" 2>&1 </dev/null || status=$?
    if [ "$status" -ne 124 ]; then
        cat "$work/$program.out" >&2
        fail "$program ended with status $status instead of running until closed"
    fi
    if [ -s "$work/$program.out" ]; then
        cat "$work/$program.out" >&2
        fail "$program printed at start-up"
    fi
    echo "$program: installed as $found with $id, started and ran until closed"

    wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
    [ "$wm_class" = "$id" ] || fail "$program: $id.desktop has StartupWMClass '$wm_class', not '$id'"
    if [ -n "${WITH_DISPLAY:-}" ]; then
        seen=$(PATH=/usr/bin:/bin "$WITH_DISPLAY" sh "$here/window-id.sh" x11 "$program") ||
            fail "$program: could not read its window's WM_CLASS on X11"
        [ "$seen" = "$id" ] || fail "$program: its window's WM_CLASS class is '$seen', not '$id'"
        echo "$program: WM_CLASS on X11 is $seen"
    fi
    if [ -n "${WITH_WAYLAND:-}" ]; then
        seen=$(PATH=/usr/bin:/bin "$WITH_WAYLAND" sh "$here/window-id.sh" wayland "$program") ||
            fail "$program: could not read its window's app_id on Wayland"
        [ "$seen" = "$id" ] || fail "$program: its window's app_id is '$seen', not '$id'"
        echo "$program: app_id on Wayland is $seen"
    fi
done
