#!/usr/bin/env bash
# The game in a real window under a virtual display (Xvfb, no graphics device, so drawing is
# all software): CPU seconds per second of play and peak memory for the menu and the kitchen,
# and how long a window takes from start to its first frame. Figures only; nothing is asserted.
#
#   bench/window_figures.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
if [ "${2:-}" != "--inside-display" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$build" --inside-display
fi
bin=$build/tidyhouse
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
seconds=10

# CPU figures mean little on a busy machine, so each is printed beside the load average at its
# start (the first figure of /proc/loadavg) and the number of cores.
cores=$(nproc)
echo "Window under a virtual display ($seconds s of play each)"
for scene in MainMenu Kitchen; do
  read -r load _ < /proc/loadavg
  /usr/bin/time -f "%U %S %M" -o "$tmp/time" "$bin" --scene "$scene" --seconds "$seconds" \
    --prefs "$tmp/prefs.json" --log "$tmp/log" >/dev/null 2>&1
  read -r user sys rss < "$tmp/time"
  frames=$(sed -n 's/^window: \([0-9]*\) frames drawn.*/\1/p' "$tmp/log")
  awk -v s="$scene" -v u="$user" -v y="$sys" -v r="$rss" -v f="${frames:-0}" -v t="$seconds" \
      -v l="$load" -v c="$cores" 'BEGIN {
    printf "  %-9s CPU %.3f s per second of play (target 0.5; load average %s on %d cores), peak memory %.0f MB (target 80), %.0f fps\n",
      s, (u + y) / t, l, c, r / 1024, f / t }'
done

# Start to first frame: the program's own figure (from the start of main) and the whole run of
# one frame as seen from outside (process start, first frame, shut-down); the median of five.
first=()
whole=()
for _ in 1 2 3 4 5; do
  started=$(date +%s%N)
  "$bin" --scene Kitchen --seconds 0.001 --prefs "$tmp/prefs.json" --log "$tmp/log" >/dev/null 2>&1
  ended=$(date +%s%N)
  first+=("$(sed -n 's/^window: first frame shown \([0-9]*\) ms.*/\1/p' "$tmp/log")")
  whole+=("$(( (ended - started) / 1000000 ))")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
echo "  Kitchen   start to first frame $(median "${first[@]}") ms (target 300); a run of one frame $(median "${whole[@]}") ms"
