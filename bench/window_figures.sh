#!/usr/bin/env bash
# The game in real windows under virtual displays (Xvfb, no graphics device, so drawing is all
# software): every room played by its walkthrough, in real time, with for each its peak memory,
# CPU seconds per second of play, frames a second, start to first frame and whether the
# walkthrough finished. Then how long a window takes from start to its first frame. Figures
# only; nothing is asserted.
#
#   bench/window_figures.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
screen="-screen 0 1280x720x24"
bin=$build/tidyhouse
content=$(cd "$(dirname "$0")/.." && pwd)/content
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Start to first frame: the program's own figure (from the start of main) and the whole run of
# one frame as seen from outside (process start, first frame, shut-down); the median of five,
# in one display.
if [ "${2:-}" = "--first-frames" ]; then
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
  echo "  Kitchen    start to first frame $(median "${first[@]}") ms (target 300); a run of one frame $(median "${whole[@]}") ms"
  exit 0
fi

# Room, its walkthrough, where it starts and the progress it needs. The rooms play side by side,
# each in a display of its own (a window without the focus would pause), about 200 s for the
# longest; each draws on one thread, so on a machine of several cores they keep out of each
# other's way.
rooms=(
  "MainMenu shell.play - {}"
  "Kitchen kitchen.play Kitchen {}"
  "Bedroom bedroom.play Bedroom {\"Bedroom\":1}"
  "LivingRoom living.play LivingRoom {}"
  "Bathroom washroom.play Bathroom {\"Bath\":3}"
  "Garage garage.play Garage {}"
  "Garden garden.play Garden {}"
)

play() {
  local name=$1 script=$2 scene=$3 settings=$4 dir=$tmp/$1
  mkdir -p "$dir"
  printf '%s' "$settings" > "$dir/prefs.json"
  local from=()
  [ "$scene" != "-" ] && from=(--scene "$scene")
  local started code=0
  started=$(date +%s%N)
  xvfb-run -a -s "$screen" /usr/bin/time -f "%U %S %M" -o "$dir/time" "$bin" "${from[@]}" \
    --play "$content/walkthroughs/$script" --prefs "$dir/prefs.json" --log "$dir/log" >/dev/null 2>"$dir/err" || code=$?
  echo "$code $(( ($(date +%s%N) - started) / 1000000 ))" > "$dir/result"
}

read -r load _ < /proc/loadavg
echo "Windows under virtual displays: every room's walkthrough in real time, side by side (load average $load on $(nproc) cores at the start)"
for room in "${rooms[@]}"; do
  # shellcheck disable=SC2086
  play $room &
  sleep 1  # xvfb-run -a finds a free display by looking: one at a time
done
wait

for room in "${rooms[@]}"; do
  read -r name script _ <<< "$room"
  dir=$tmp/$name
  read -r user sys rss < <(tail -n 1 "$dir/time")  # after "Command exited with ..." when it failed
  read -r code wall < "$dir/result"
  frames=$(sed -n 's/^window: \([0-9]*\) frames drawn in \([0-9.]*\) s.*/\1 \2/p' "$dir/log")
  first=$(sed -n 's/^window: first frame shown \([0-9]*\) ms.*/\1/p' "$dir/log")
  finished="finished"
  [ "$code" != 0 ] && finished="exit $code: $(grep -m 1 '\.play:' "$dir/err" || true)"
  awk -v n="$name" -v w="$script" -v u="$user" -v y="$sys" -v r="$rss" -v f="${frames:-0 0}" -v ms="$wall" \
      -v first="${first:-?}" -v done="$finished" 'BEGIN {
    split(f, fr, " "); seconds = fr[2] > 0 ? fr[2] : ms / 1000
    printf "  %-10s peak memory %5.1f MB (target 64), CPU %.3f s per second of play (target 0.5), %4.1f fps, first frame %s ms (target 300); %s %s\n",
      n, r / 1024, (u + y) / seconds, fr[1] / seconds, first, w, done }'
done

xvfb-run -a -s "$screen" bash "$0" "$build" --first-frames
