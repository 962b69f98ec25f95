#!/bin/sh
# Builds the release of one commit twice, from two clones in folders of
# different names and depths, one after the other, and compares every file
# of the two dist/ folders byte for byte; on a difference diffoscope shows
# what it is. Each SHA256SUMS must check with sha256sum -c.
#   check-reproducible.sh [REPOSITORY [COMMIT]]     (default: this one, HEAD)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repository=${1:-$(cd "$here/../.." && pwd)}
commit=$(git -C "$repository" rev-parse "${2:-HEAD}")

work=$(mktemp -d "${TMPDIR:-/tmp}/check-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

first=$work/a/brackwell-tessaly
second=$work/second/folder/of/another/name
for clone in "$first" "$second"; do
    mkdir -p "$(dirname "$clone")"
    git clone -q "$repository" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    echo "release of $(git -C "$clone" log -1 --format='%h %ci') in $clone"
    log=$work/$(basename "$clone").log
    if ! (cd "$clone" && tools/release) >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "FAIL: tools/release failed in $clone" >&2
        exit 1
    fi
    (cd "$clone/dist" && sha256sum -c --quiet SHA256SUMS) || fail "sha256sum -c failed in $clone/dist"
done

files=$(cd "$first/dist" && ls)
[ "$files" = "$(cd "$second/dist" && ls)" ] ||
    fail "the two dist/ folders hold [$(echo $files)] and [$(cd "$second/dist" && echo *)]"
for file in $files; do
    [ -f "$second/dist/$file" ] || continue
    if cmp -s "$first/dist/$file" "$second/dist/$file"; then
        echo "same: $file"
    else
        fail "$file differs between the two builds:"
        diffoscope --no-progress --text - --max-text-report-size 30000 \
            "$first/dist/$file" "$second/dist/$file" >&2 || true
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: two builds of $commit from different folders gave the same $(echo "$files" | wc -l) files"
