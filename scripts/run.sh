#!/usr/bin/env bash
# Installs what is missing, builds, and opens QuillbayTV against a hub:
#   $QUILLBAY_HUB when set; else a demo hub already answering on 127.0.0.1:8742; else a demo hub
#   started here (port 8742, or a free port when 8742 is taken) and stopped when the app exits.
# Arguments go to quillbaytv (for example --windowed 1280x720).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
bin=${QUILLBAY_BUILD_DIR:-$top/build}/bin

answers() { curl -fsS --max-time 2 -o /dev/null "$1/api/tv/status" 2>/dev/null; }

hub_pid=
cleanup() {
  if [ -n "$hub_pid" ] && kill -0 "$hub_pid" 2>/dev/null; then
    kill "$hub_pid" 2>/dev/null || true
    wait "$hub_pid" 2>/dev/null || true
  fi
  [ -z "${hub_out:-}" ] || rm -f "$hub_out"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -n "${QUILLBAY_HUB:-}" ]; then
  hub=$QUILLBAY_HUB
elif answers http://127.0.0.1:8742; then
  hub=http://127.0.0.1:8742
else
  hub_out=$(mktemp)
  port=8742
  # 8742 taken by something that is not a hub: let the hub pick a free port.
  if (exec 3<>/dev/tcp/127.0.0.1/8742) 2>/dev/null; then port=0; fi
  "$bin/quillbay-hub" --port "$port" >"$hub_out" &
  hub_pid=$!
  hub=
  for _ in $(seq 1 100); do
    hub=$(head -n 1 "$hub_out" 2>/dev/null | tr -d '\r')
    [ -n "$hub" ] && break
    kill -0 "$hub_pid" 2>/dev/null || { echo "run.sh: the demo hub did not start" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$hub" ] || { echo "run.sh: the demo hub printed no address" >&2; exit 1; }
fi

echo "QuillbayTV against $hub"
set +e
QUILLBAY_HUB=$hub "$bin/quillbaytv" "$@"
status=$?
set -e
exit $status
