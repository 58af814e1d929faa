#!/usr/bin/env bash
# with-xvfb.sh COMMAND...: runs COMMAND with DISPLAY set to a private Xvfb server (XVFB_SCREEN: its
# size, 800x800x24 unless set).
# Xvfb picks a free display itself (-displayfd), so parallel tests never share
# one; SDL 1.2 sometimes fails to connect to a server that resets, hence -noreset.
set -euo pipefail

exec {ready}<> <(:)
Xvfb -displayfd "$ready" -screen 0 "${XVFB_SCREEN:-800x800x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
if ! read -r -t 10 display <&"$ready"; then
  echo "with-xvfb: no display could be started" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
