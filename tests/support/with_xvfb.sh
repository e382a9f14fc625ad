#!/bin/sh
# with_xvfb.sh COMMAND...: runs COMMAND under an Xvfb of its own (1920x1080) on a display the
# server picks itself (-displayfd), so tests run side by side never race for a number as
# xvfb-run -a can. Exits with COMMAND's status.
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
pid=$!
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
if [ ! -s "$dir/display" ]; then
  echo "with_xvfb.sh: Xvfb did not start" >&2; cat "$dir/log" >&2
  kill $pid 2>/dev/null; rm -rf "$dir"; exit 1
fi
DISPLAY=:$(head -n1 "$dir/display") "$@"
status=$?
kill $pid 2>/dev/null
wait $pid 2>/dev/null
rm -rf "$dir"
exit $status
