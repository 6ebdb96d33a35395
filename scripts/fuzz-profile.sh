#!/usr/bin/env bash
# Fuzzes the settings-file parser for a bounded time, and beside it the file layer's transactions
# on real temporary files for half that time (at least 1 s): builds the libFuzzer targets with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer and runs them. Exits non-zero when a
# target crashes, hangs or breaks one of its checks; the input that did it is kept in build/fuzz.
#
#   scripts/fuzz-profile.sh [seconds]    (default 60)
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target kobanto_profile_fuzzer kobanto_profile_file_fuzzer

fuzz_dir="$root/platform/profile/fuzz"

# run_fuzzer TARGET SECONDS
run_fuzzer() {
    local out_dir="$root/build/fuzz/$1"
    mkdir -p "$out_dir/corpus"
    # New inputs go to a scratch corpus; the checked-in seeds are only read. The fuzzer's running
    # commentary goes to a log; the summary, or the report of a failure, is printed.
    local log="$out_dir/fuzz.log"
    local status=0
    "$root/build/fuzz/platform/profile/fuzz/$1" \
        -max_total_time="$2" \
        -timeout=10 \
        -rss_limit_mb=2048 \
        -max_len=65536 \
        -dict="$fuzz_dir/profile.dict" \
        -artifact_prefix="$out_dir/" \
        -print_final_stats=1 \
        "$out_dir/corpus" "$fuzz_dir/corpus" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "fuzzing $1 failed (exit $status); the full log is $log" >&2
        exit "$status"
    fi
    echo "$1:"
    grep -E '^(stat::|Done )' "$log" || true
}

# Side by side: each fuzzer is one process on one core, and neither reads what the other writes.
# Each one's summary is printed once it has finished, the parser's first.
run_fuzzer kobanto_profile_fuzzer "$seconds" >"$root/build/fuzz/parser.summary" &
parser=$!
run_fuzzer kobanto_profile_file_fuzzer "$(((seconds + 1) / 2))" >"$root/build/fuzz/files.summary" &
files=$!
status=0
wait "$parser" || status=$?
cat "$root/build/fuzz/parser.summary"
wait "$files" || status=$?
cat "$root/build/fuzz/files.summary"
exit "$status"
