#!/usr/bin/env bash
# with-null-sink.sh COMMAND...: runs COMMAND with a private PulseAudio server of its own whose one output
# is a null sink, so that a browser on a machine with no sound device still plays its sound (to nowhere).
# Where there is no pulseaudio, COMMAND runs as it is.
set -euo pipefail
command -v pulseaudio >/dev/null || exec "$@"

runtime=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime PULSE_RUNTIME_PATH=$runtime/pulse HOME=${HOME:-$runtime}
pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --log-target=stderr --log-level=error \
  --load="module-native-protocol-unix socket=$runtime/native auth-anonymous=1" \
  --load="module-null-sink sink_name=nowhere" 2>"$runtime/log" &
server=$!
for _ in $(seq 100); do
  [[ -S $runtime/native ]] && break
  kill -0 "$server" 2>/dev/null || { echo "with-null-sink: pulseaudio did not start: $(cat "$runtime/log")" >&2; exit 1; }
  sleep 0.1
done
[[ -S $runtime/native ]] || { echo "with-null-sink: pulseaudio made no socket" >&2; exit 1; }
PULSE_SERVER=unix:$runtime/native "$@"
