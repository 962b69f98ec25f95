#!/bin/sh
# Signs the Windows files as tools/release does, with a throwaway
# code-signing certificate made here, in the Wine session of tools/with-wine:
#   check-signing.sh CPACK_CONFIG MSI SHOWS_WINDOW PRODUCT NAME.exe TITLE...
# Each signed file must verify against the certificate; a signed program
# must still start and show its window TITLE; one changed byte must fail
# verification; the installer's uninstaller (signed by makensis as it packs
# it) must verify once installed; and the password must appear in nothing
# the signing printed or left in its folders.
set -eu
[ $# -ge 6 ] || {
    echo "usage: $0 CPACK_CONFIG MSI SHOWS_WINDOW PRODUCT PROGRAM.exe TITLE..." >&2
    exit 2
}
config=$1 msi=$2 shows_window=$3 product=$4
shift 4
[ -n "${WINEPREFIX:-}" ] || { echo "no Wine session: run under tools/with-wine" >&2; exit 2; }
wine=/usr/lib/wine/wine64
codesign=$(cd "$(dirname "$0")/../.." && pwd)/tools/codesign

work=$(mktemp -d "${TMPDIR:-/tmp}/check-signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The certificate: self-signed, for code signing only, its key in a PKCS#12
# file under a password that is nowhere but in its file.
password="pw-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
printf '%s\n' "$password" >"$work/password"
chmod 600 "$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$product test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>"$work/openssl.log"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" \
    -passout "file:$work/password" -out "$work/cert.p12"
rm "$work/key.pem"
sign() {
    CODESIGN_PKCS12=$work/cert.p12 CODESIGN_PASSWORD_FILE=$work/password "$@"
}

mkdir "$work/signed"
programs=""
while [ $# -ge 2 ]; do
    cp "$1" "$work/signed/"
    programs="$programs $(basename "$1"):$2"
    shift 2
done
cp "$msi" "$work/signed/"
# shellcheck disable=SC2086
sign "$codesign" "$work/signed"/* >"$work/codesign.log" 2>&1 ||
    { cat "$work/codesign.log" >&2; fail "tools/codesign failed"; }
(sign cpack --config "$config" -G NSIS -B "$work/nsis") >"$work/cpack.log" 2>&1 ||
    { tail -n 30 "$work/cpack.log" >&2; fail "cpack could not build the signed installer"; }
installer=$(find "$work/nsis" -maxdepth 1 -name '*.exe' -print -quit)
[ -n "$installer" ] && mv "$installer" "$work/signed/"

verifies() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }
for file in "$work/signed"/*; do
    if verifies "$file"; then
        echo "verified: $(basename "$file")"
    else
        cat "$work/verify.log" >&2
        fail "$(basename "$file") does not verify"
    fi
done
[ "$(ls "$work/signed" | wc -l)" -ge 4 ] || fail "not every file was signed: $(ls "$work/signed")"

# One byte changed in the middle of each signed file's contents.
for file in "$work/signed"/*; do
    cp "$file" "$work/changed"
    offset=$(($(wc -c <"$file") / 3))
    byte=$(od -An -j "$offset" -N1 -tu1 "$file" | tr -d ' ')
    printf "$(printf '\\%03o' $(((byte + 1) % 256)))" |
        dd of="$work/changed" bs=1 seek="$offset" conv=notrunc 2>/dev/null
    if verifies "$work/changed"; then fail "$(basename "$file") with a changed byte still verifies"; fi
done

# Signed programs start as before.
for program in $programs; do
    name=${program%%:*} title=${program#*:}
    "$wine" "$shows_window" "$title" "$("$wine" winepath -w "$work/signed/$name" 2>/dev/null)" \
        </dev/null 2>>"$work/wine.log" || fail "the signed $name did not show its window"
done

# The uninstaller the signed installer writes is signed too.
"$wine" "$work/signed/$(basename "$installer")" /S </dev/null 2>>"$work/wine.log" ||
    fail "the signed installer ended with status $?"
uninstaller="$WINEPREFIX/drive_c/Program Files/$product/Uninstall.exe"
if [ ! -f "$uninstaller" ]; then
    fail "the signed installer wrote no Uninstall.exe"
elif verifies "$uninstaller"; then
    echo "verified: the installed Uninstall.exe"
else
    cat "$work/verify.log" >&2
    fail "the installed Uninstall.exe does not verify"
fi

# Nothing printed or written holds the password: not the logs, not the
# installer's build folder (its script and makensis's log).
if grep -r -l -F -e "$password" "$work"/*.log "$work/nsis" >"$work/found"; then
    fail "the password is in $(cat "$work/found")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: every file signed and verified, a changed byte fails, the signed programs start"
