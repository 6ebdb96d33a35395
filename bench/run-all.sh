#!/usr/bin/env bash
# Builds the release preset's programs and benchmarks, runs every benchmark in the tree and prints the table of figures
# (the one in bench/README.md) with what this machine measures now.
#   bench/run-all.sh                  builds and uses build/release
#   BUILD_DIR=DIR bench/run-all.sh    builds and uses an already configured tree instead
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
for tool in cmake ninja awk Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

# Only what the benchmarks run: the tests need not build for the figures to be measured.
targets=(kobanto kobanto_fast_timer kobanto_minimal_window kobanto_screen_watch
  kobanto_click_latency kobanto_patch_window kobanto_game_bench kobanto_rgn_bench
  kobanto_view_bench kobanto-odds kobanto_odds_bench
  kobanto_settings_bench)
# The benchmarks are asked for, whatever the tree was configured with before.
if [ -n "${BUILD_DIR:-}" ]; then
  build=$BUILD_DIR
  cmake -B "$build" -DKOBANTO_BENCH=ON >/dev/null
  cmake --build "$build" --target "${targets[@]}"
else
  build=$root/build/release
  cmake --preset release -DKOBANTO_BENCH=ON >/dev/null
  cmake --build --preset release --target "${targets[@]}"
fi

out=$(mktemp -d /tmp/kobanto-run-all.XXXXXX)
trap 'rm -rf "$out"' EXIT

# The median of five repetitions, from Google Benchmark's JSON (one key a line):
# "NAME CPU_NS ITEMS_PER_S ROUNDS_PER_S" a benchmark.
run_gbench() {
  echo "running $(basename "$1")" >&2
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 "$1" --benchmark_format=json \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '
      function value(line) { sub(/^[^:]*: */, "", line); gsub(/[",]/, "", line); return line }
      /^ *"name": /             { if (name ~ /_median$/) print substr(name, 1, length(name) - 7), cpu, items, rounds
                                  name = value($0); cpu = "-"; items = "-"; rounds = "-" }
      /^ *"cpu_time": /         { cpu = value($0) }
      /^ *"time_unit": /        { unit = value($0)
                                  cpu *= (unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1) }
      /^ *"items_per_second": / { items = value($0) }
      /^ *"rounds\/s": /        { rounds = value($0) }
      END                       { if (name ~ /_median$/) print substr(name, 1, length(name) - 7), cpu, items, rounds }'
}

run_gbench "$build/bench/game/kobanto_game_bench" >"$out/gbench"
run_gbench "$build/bench/rgn/kobanto_rgn_bench" >>"$out/gbench"
run_gbench "$build/bench/view/kobanto_view_bench" >>"$out/gbench"
run_gbench "$build/bench/odds/kobanto_odds_bench" >>"$out/gbench"
echo "running odds/commands.sh" >&2
"$root/bench/odds/commands.sh" "$build" >"$out/odds" 2>"$out/odds.err" ||
  { cat "$out/odds" "$out/odds.err" >&2; exit 1; }
# The median and 90th percentile of single saves, real time in ns: "NAME MEDIAN_NS P90_NS".
echo "running kobanto_settings_bench" >&2
"$build/bench/settings/kobanto_settings_bench" --benchmark_format=json 2>/dev/null |
  awk '
    function value(line) { sub(/^[^:]*: */, "", line); gsub(/[",]/, "", line); return line }
    /^ *"name": /       { name = value($0) }
    /^ *"real_time": /  { real = value($0) }
    /^ *"time_unit": /  { unit = value($0); real *= (unit == "us" ? 1e3 : unit == "ms" ? 1e6 : 1)
                          base = name; sub(/\/.*/, "", base)
                          if (name ~ /_median$/) median[base] = real
                          if (name ~ /_p90$/) p90[base] = real }
    END                 { for (b in median) print b, median[b], p90[b] }' >"$out/save"
echo "running startup_memory.sh" >&2
"$root/bench/process/startup_memory.sh" "$build" >"$out/startup" 2>"$out/startup.err" ||
  { cat "$out/startup" "$out/startup.err" >&2; exit 1; }
echo "running click_latency.sh" >&2
"$root/bench/process/click_latency.sh" "$build" >"$out/click" 2>"$out/click.err" ||
  { cat "$out/click" "$out/click.err" >&2; exit 1; }
echo "running idle_and_rounds.sh" >&2
idle_status=0
"$root/bench/process/idle_and_rounds.sh" "$build" >"$out/idle" 2>"$out/idle.err" || idle_status=$?
grep -q '^RESULT ' "$out/idle" || { cat "$out/idle" "$out/idle.err" >&2; exit 1; }

gb() { awk -v n="$1" -v f="$2" '$1 == n {print $f}' "$out/gbench"; }
res() { sed -n "/^RESULT /s/.* $2=\([^ ]*\).*/\1/p" "$out/$1"; }
t() { awk -v ns="$1" 'BEGIN {if (ns < 1000) printf "%.0f ns", ns; else if (ns < 1e6) printf "%.1f µs", ns / 1e3; else printf "%.2f ms", ns / 1e6}'; }
x() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }

count=$(gb BM_CountHandsFullTable 2)
round=$(gb BM_WholeRound 2)
rounds_s=$(gb BM_WholeRound 4)
one_view=$(gb BM_OneViewCycle 2)
five_view=$(gb BM_FiveViewRebuild 2)
layout=$(gb BM_TableLayoutFullTable 2)
refresh=$(gb BM_RefreshTableFullTable 2)
spot_bench=$(gb BM_SpotBetsOnAllThree 2)
s_ms=$(res startup startup_ms)
m_ms=$(res startup minimal_startup_ms)
s_hwm=$(res startup hwm_kib)
m_hwm=$(res startup minimal_hwm_kib)
bet_ms=$(res idle bet_idle_ms)
bet_ns=$(res idle bet_idle_ns)
get0_ms=$(res idle get0_idle_ms)
get0_ns=$(res idle get0_idle_ns)
rss1=$(res idle rss_first_kib)
rss500=$(res idle rss_last_kib)
rssd=$(res idle rss_growth_kib)
nrounds=$(res idle rounds)
c50=$(res click click_median_ms)
c90=$(res click click_p90_ms)
f50=$(res click floor_median_ms)
f90=$(res click floor_p90_ms)
bet_disk=$(res idle bet_idle_disk_bytes)
get0_disk=$(res idle get0_idle_disk_bytes)
save() { awk -v n="$1" -v f="$2" '$1 == n {print $f}' "$out/save"; }

cat <<TABLE

| Benchmark | Measures | Figure here | Floor / reference |
|---|---|---|---|
| game: BM_CountHandsFullTable | CountHands on a table of twelve cards | $(t "$count") | one 1000 ms timer tick; a refresh costs $(t "$refresh") |
| game: BM_WholeRound | a whole round tick by tick, no window | $(t "$round") a round ($(awk -v r="$rounds_s" 'BEGIN {printf "%.0f", r}') rounds/s) | the real game: one round per 5 to 9 ticks of 1 s |
| rgn: BM_OneViewCycle | one hand view: 7 pieces added, view applied | $(t "$one_view") | the five-view rebuild below |
| rgn: BM_FiveViewRebuild | 28 pieces on five bare views, all applied | $(t "$five_view") | floor of RefreshTable (no window, no layout) |
| view: BM_TableLayoutFullTable | TableLayout of the fullest table | $(t "$layout") | RefreshTable runs it five times: $(awk -v a="$layout" -v b="$refresh" 'BEGIN {printf "%.1f%%", 500 * a / b}') of a refresh |
| view: BM_RefreshTableFullTable | RefreshTable of the fullest table through a real Form1 | $(t "$refresh") | five-view rebuild: $(x "$refresh" "$five_view") × |
| process: start-up | process start to the first shown table, Xvfb, median of 10 | $(awk -v v="$s_ms" 'BEGIN {printf "%.1f ms", v}') | minimal Qt window $(awk -v v="$m_ms" 'BEGIN {printf "%.1f ms", v}'): $(x "$s_ms" "$m_ms") × |
| process: peak memory | VmHWM 0.5 s after the first table, median of 10 | $(mib "$s_hwm") | minimal Qt window $(mib "$m_hwm"): $(x "$s_hwm" "$m_hwm") × |
| process: click to pixels | a click on hand 0 while betting to the first changed pixel on the X server, 200 clicks | median $(awk -v v="$c50" 'BEGIN {printf "%.2f ms", v}'), p90 $(awk -v v="$c90" 'BEGIN {printf "%.2f ms", v}') | bare Qt window repainting a patch: $(awk -v v="$f50" 'BEGIN {printf "%.2f ms", v}'), $(awk -v v="$f90" 'BEGIN {printf "%.2f ms", v}'): $(x "$c50" "$f50") ×, $(x "$c90" "$f90") × |
| process: idle in "bet" | CPU time (utime+stime) over 10 s of waiting | +$bet_ms ms (scheduler $(awk -v v="$bet_ns" 'BEGIN {printf "%.3f", v / 1e6}') ms) | 0; fails above 20 ms |
| process: idle in "get0" | the same over 5 s, 5 ms timer build | +$get0_ms ms (scheduler $(awk -v v="$get0_ns" 'BEGIN {printf "%.3f", v / 1e6}') ms) | 0; fails above 20 ms |
| settings: BM_SaveXYPoint | one save: X, Y and POINT in one locked transaction on a real file, 200 single saves | median $(t "$(save BM_SaveXYPoint 2)"), 90th percentile $(t "$(save BM_SaveXYPoint 3)") | bare write, flush and rename: median $(t "$(save BM_BareReplaceFloor 2)"), 90th percentile $(t "$(save BM_BareReplaceFloor 3)") |
| process: disk writes while waiting | bytes written to storage (write_bytes of /proc/PID/io) over the two waits above | "bet" +$bet_disk B, "get0" +$get0_disk B | 0; fails above 0 |
| process: memory over rounds | VmRSS after 1 and after $nrounds real rounds, 5 ms timer build | $rss1 → $rss500 KiB ($(printf '%+d' "$rssd") KiB) | no growth; fails above +1024 KiB |
| odds: spot, dearest | \`kobanto-odds spot 1:T4 1:7 1:5\`, whole process, median of 20 | $(res odds spot_all_ms) ms (in process: $(t "$spot_bench")) | limit 50 ms |
| odds: spot, dearest, dealer's total read | \`kobanto-odds spot --dealer 10 1:T4 1:7 1:5\`, the same | $(res odds spot_read_ms) ms | limit 50 ms |
| odds: spot, one bet | \`kobanto-odds spot 1:T4 7 5\`, the same | $(res odds spot_one_ms) ms | limit 50 ms |
| odds: chart | \`kobanto-odds chart\`, the same | $(res odds chart_ms) ms | none |
| odds: chart by the dealer's total | \`kobanto-odds chart --by-dealer\`, the same | $(res odds chart_read_ms) ms | none |
| odds: edge | \`kobanto-odds edge\`, whole process, median of 3 | $(res odds edge_ms) ms; on two cores $(res odds edge_two_ms) ms | limit 60 s |
TABLE

if [ "$idle_status" -ne 0 ]; then
  cat "$out/idle.err" >&2
  exit "$idle_status"
fi
