# Sourced by the installer checks: what a Wine prefix holds, to compare
# before installing and after uninstalling. Needs wine, work and quiet_wine.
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
