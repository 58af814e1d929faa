#!/usr/bin/env bash
# with-xvfb.sh COMMAND...: runs COMMAND with DISPLAY set to a private Xvfb server.
# SDL 1.2 sometimes fails to connect to a server that resets, hence -noreset.
set -euo pipefail

for display in $(seq 90 140); do
  [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] && continue
  Xvfb ":$display" -screen 0 800x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$server" 2>/dev/null && [[ -e /tmp/.X11-unix/X$display ]]; then
    trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
    DISPLAY=":$display" "$@"
    exit $?
  fi
done
echo "with-xvfb: no display could be started" >&2
exit 1
