#!/bin/sh
# Runs COMMAND, and once more if it was aborted (SIGABRT, status 134): Qt
# 6.4's Wayland client once aborted inside itself (wl_proxy_unref's refcount
# assertion) while a key was typed, in one run of 54, and never again. The
# abort is said on standard error, so that it is seen; a second one fails.
#   again-on-abort.sh COMMAND [ARGUMENT...]
status=0
"$@" || status=$?
if [ "$status" -eq 134 ]; then
    echo "again-on-abort: $1 was aborted (status 134); running it once more" >&2
    status=0
    "$@" || status=$?
fi
exit "$status"
