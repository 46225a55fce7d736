#!/usr/bin/env bash
# Measures opening and saving accounts, and times opening against ledger on
# the same entries.
#
#   scripts/bench.sh BUILD_DIR
#
# Needs the targets balanzo_bench and balanzo-genaccount built in BUILD_DIR
# (the latter brings balanzo-openaccount), and ledger and GNU time
# (scripts/install-bench-deps.sh). Settings from the environment:
#   BENCH_ENTRIES  entries of the side-by-side account (100000)
#   BENCH_RUNS     runs of each timed command; the fastest counts (5)
#   BENCH_ARGS     more arguments for balanzo_bench, e.g. --benchmark_filter=Open
#   BALANZO_LOCK   lock file shared with the builds, so that timings do not
#                  compete with them (/tmp/balanzo-build.lock; empty for none)
#
# Targets: opening at least 5 times faster than ledger, peak memory under 3
# times the file size, saving at least as fast as opening.
set -euo pipefail

build=${1:?usage: scripts/bench.sh BUILD_DIR}
tools="$build/bench"
entries=${BENCH_ENTRIES:-100000}
runs=${BENCH_RUNS:-5}
lock=${BALANZO_LOCK-/tmp/balanzo-build.lock}

for tool in balanzo_bench balanzo-genaccount balanzo-openaccount; do
    if [ ! -x "$tools/$tool" ]; then
        echo "bench.sh: $tools/$tool is missing: build the targets balanzo_bench and" \
            "balanzo-genaccount first" >&2
        exit 2
    fi
done
if ! command -v ledger >/dev/null || [ ! -x /usr/bin/time ]; then
    echo "bench.sh: ledger or /usr/bin/time is missing: run scripts/install-bench-deps.sh" >&2
    exit 2
fi

locked() {
    if [ -n "$lock" ] && command -v flock >/dev/null; then
        flock "$lock" "$@"
    else
        "$@"
    fi
}

work=$(mktemp -d "${TMPDIR:-/tmp}/balanzo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The value after KEY in a "key value" listing.
value() { awk -v key="$1" '$1 == key { print $2 }' "$2"; }
# awk arithmetic on the shell's numbers.
calc() { awk "BEGIN { printf \"$1\", $2 }"; }

# Runs the command BENCH_RUNS times under GNU time; sets best_seconds (the
# fastest wall time), peak_kb (the largest maximum resident set size) and
# best_ms (the smallest "open_ms" the command printed, if it prints one).
measure() {
    best_seconds=""
    best_ms=""
    peak_kb=0
    local run seconds kb ms
    for ((run = 0; run < runs; run++)); do
        locked /usr/bin/time -v -o "$work/time.txt" "$@" >"$work/run.txt"
        # "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:01.23"
        seconds=$(awk '/Elapsed \(wall clock\)/ { n = split($NF, p, ":"); s = 0
                       for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$work/time.txt")
        kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
        if [ -z "$best_seconds" ] || awk "BEGIN { exit !($seconds < $best_seconds) }"; then
            best_seconds=$seconds
        fi
        if [ "$kb" -gt "$peak_kb" ]; then
            peak_kb=$kb
        fi
        ms=$(value open_ms "$work/run.txt")
        if [ -n "$ms" ] && { [ -z "$best_ms" ] || awk "BEGIN { exit !($ms < $best_ms) }"; }; then
            best_ms=$ms
        fi
    done
}

echo "== Account of $entries entries and its ledger journal"
"$tools/balanzo-genaccount" "$entries" "$work/cuenta.lgr" "$work/cuenta.journal" >"$work/gen.txt"
ours=$(value total "$work/gen.txt")
bytes=$(value file_bytes "$work/gen.txt")

# The three must agree on the total: the generator, our reader, and ledger.
"$tools/balanzo-openaccount" "$work/cuenta.lgr" >"$work/open.txt"
read_entries=$(value entries "$work/open.txt")
read_total=$(value total "$work/open.txt")
theirs=$(ledger -f "$work/cuenta.journal" bal --no-total '^Activos:Cuenta$' | awk '{ print $1 }')
theirs=${theirs:-0} # ledger leaves out an account whose balance is zero
echo "total balance: generated $ours, opened $read_total ($read_entries entries), ledger $theirs"
if [ "$read_entries" != "$entries" ] \
    || ! awk "BEGIN { exit !($ours == $read_total && $ours == $theirs) }"; then
    echo "bench.sh: the totals differ; the journal or the reader is wrong" >&2
    exit 1
fi

echo
echo "== balanzo_bench"
# shellcheck disable=SC2086 # BENCH_ARGS is a list of arguments
locked "$tools/balanzo_bench" --benchmark_out="$work/bench.json" --benchmark_out_format=json \
    ${BENCH_ARGS:-}

echo
echo "== Side by side (fastest of $runs runs)"
"$tools/balanzo-genaccount" 1 "$work/vacia.lgr" >/dev/null
measure "$tools/balanzo-openaccount" "$work/vacia.lgr"
base_seconds=$best_seconds base_kb=$peak_kb
measure "$tools/balanzo-openaccount" "$work/cuenta.lgr"
open_seconds=$best_seconds open_kb=$peak_kb
open_ms=$best_ms
measure ledger -f "$work/cuenta.journal" bal
ledger_seconds=$best_seconds ledger_kb=$peak_kb

# real_time in ms of a balanzo_bench case for this size, or "n/a".
bench_ms() {
    awk -v want="$1/$entries/" '
        /"name":/ { gsub(/[",]/, "", $2); name = $2 }
        /"real_time":/ { gsub(/,/, "", $2)
                         if (index(name, want) == 1 && !done) { printf "%.1f\n", $2; done = 1 } }
        END { if (!done) print "n/a" }' "$work/bench.json"
}
bench_open=$(bench_ms BM_OpenAccount)
bench_parse=$(bench_ms BM_ParseAccountFile)
bench_save=$(bench_ms BM_SaveAccountFile)
bench_bytes=$(bench_ms BM_AccountFileBytes)

verdict() { if awk "BEGIN { exit !($1) }"; then echo "ok"; else echo "MISSED"; fi; }
mb() { calc "%.1f" "$1 / 1048576"; }

echo
printf '%-38s %10s %14s\n' "" "wall (s)" "peak RSS (MB)"
printf '%-38s %10s %14s\n' "balanzo-openaccount, 1 entry" "$base_seconds" "$(mb "$base_kb * 1024")"
printf '%-38s %10s %14s\n' "balanzo-openaccount, $entries entries" "$open_seconds" \
    "$(mb "$open_kb * 1024")"
printf '%-38s %10s %14s\n' "ledger -f journal bal" "$ledger_seconds" "$(mb "$ledger_kb * 1024")"
echo
echo "account file:      $bytes bytes ($(mb "$bytes") MB);" \
    "journal $(stat -c %s "$work/cuenta.journal") bytes"
echo "opening:           $open_ms ms inside balanzo-openaccount;" \
    "balanzo_bench: $bench_open ms (parsing $bench_parse ms)"
echo "saving:            balanzo_bench: SaveAccountFile $bench_save ms," \
    "AccountFileBytes $bench_bytes ms"
speedup=$(calc "%.1f" "$ledger_seconds / ($open_seconds > 0 ? $open_seconds : 0.01)")
memory=$(calc "%.2f" "$open_kb * 1024 / $bytes")
echo
echo "opening vs ledger: ${speedup}x faster (target >= 5x): $(verdict "$speedup >= 5")"
echo "peak memory:       ${memory}x the file size (target < 3x): $(verdict "$memory < 3")"
writing_vs_opening() {
    if [ "$bench_open" != "n/a" ] && [ "$2" != "n/a" ]; then
        echo "$1 vs opening: $(calc "%.2f" "$bench_open / $2")x as fast" \
            "(target >= 1x): $(verdict "$2 <= $bench_open")"
    fi
}
# Saving is what the program does; the bytes in memory (tests, tools) pay for
# a fresh buffer of the whole file each time and are shown for information.
writing_vs_opening SaveAccountFile "$bench_save"
