#!/usr/bin/env bash
# Measures opening and saving accounts, times opening against ledger on the
# same entries, and times the entries grid and the main window.
#
#   scripts/bench.sh BUILD_DIR
#
# Needs the targets balanzo_bench, balanzo-genaccount and balanzo_window_bench
# built in BUILD_DIR (the generator brings balanzo-openaccount), and ledger
# and GNU time (scripts/install-bench-deps.sh). Settings from the environment:
#   BENCH_ENTRIES        entries of the side-by-side account (100000)
#   BENCH_LARGE_ENTRIES  entries of the second, large one (1000000; 0 for none)
#   BENCH_RUNS           runs of each timed command; the fastest counts (5)
#   BENCH_LARGE_RUNS     the same for the large account (3)
#   BENCH_ARGS           more arguments for balanzo_bench, e.g. --benchmark_filter=Open
#   BALANZO_LOCK         lock file shared with the builds, so that timings do not
#                        compete with them (/tmp/balanzo-build.lock; empty for none)
#
# Targets, each with its pass/fail line: opening at least 10 times faster
# than ledger with peak memory at most twice the file size, at both sizes;
# saving at least as fast as opening; a change of the filter row and a
# search over the grid under 30 ms; the first sort on any column under
# 50 ms; the main window showing the account under 300 ms.
set -euo pipefail

build=${1:?usage: scripts/bench.sh BUILD_DIR}
tools="$build/bench"
entries=${BENCH_ENTRIES:-100000}
large_entries=${BENCH_LARGE_ENTRIES:-1000000}
runs=${BENCH_RUNS:-5}
large_runs=${BENCH_LARGE_RUNS:-3}
lock=${BALANZO_LOCK-/tmp/balanzo-build.lock}

for tool in balanzo_bench balanzo-genaccount balanzo-openaccount balanzo_window_bench; do
    if [ ! -x "$tools/$tool" ]; then
        echo "bench.sh: $tools/$tool is missing: build the targets balanzo_bench," \
            "balanzo-genaccount and balanzo_window_bench first" >&2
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
    for ((run = 0; run < ${measure_runs:-$runs}; run++)); do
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

verdict() { if awk "BEGIN { exit !($1) }"; then echo "ok"; else echo "MISSED"; fi; }
mb() { calc "%.1f" "$1 / 1048576"; }

# An account of $1 entries and its journal generated, opened by us and by
# ledger ($2 runs each, the fastest counts); prints the figures and the two
# pass/fail lines, and sets open_seconds, open_ms and bytes.
side_by_side() {
    local count=$1
    measure_runs=$2
    echo "== Account of $count entries and its ledger journal"
    "$tools/balanzo-genaccount" "$count" "$work/cuenta.lgr" "$work/cuenta.journal" >"$work/gen.txt"
    local ours read_entries read_total theirs
    ours=$(value total "$work/gen.txt")
    bytes=$(value file_bytes "$work/gen.txt")
    # The three must agree on the total: the generator, our reader, and ledger.
    "$tools/balanzo-openaccount" "$work/cuenta.lgr" >"$work/open.txt"
    read_entries=$(value entries "$work/open.txt")
    read_total=$(value total "$work/open.txt")
    theirs=$(ledger -f "$work/cuenta.journal" bal --no-total '^Activos:Cuenta$' | awk '{ print $1 }')
    theirs=${theirs:-0} # ledger leaves out an account whose balance is zero
    echo "total balance: generated $ours, opened $read_total ($read_entries entries), ledger $theirs"
    if [ "$read_entries" != "$count" ] \
        || ! awk "BEGIN { exit !($ours == $read_total && $ours == $theirs) }"; then
        echo "bench.sh: the totals differ; the journal or the reader is wrong" >&2
        exit 1
    fi
    measure "$tools/balanzo-openaccount" "$work/vacia.lgr"
    local base_seconds=$best_seconds base_kb=$peak_kb
    measure "$tools/balanzo-openaccount" "$work/cuenta.lgr"
    open_seconds=$best_seconds
    open_ms=$best_ms
    local open_kb=$peak_kb
    measure ledger -f "$work/cuenta.journal" bal
    local ledger_seconds=$best_seconds ledger_kb=$peak_kb
    rm -f "$work/cuenta.lgr" "$work/cuenta.journal"

    echo
    printf '%-40s %10s %14s\n' "(fastest of $measure_runs runs)" "wall (s)" "peak RSS (MB)"
    printf '%-40s %10s %14s\n' "balanzo-openaccount, 1 entry" "$base_seconds" \
        "$(mb "$base_kb * 1024")"
    printf '%-40s %10s %14s\n' "balanzo-openaccount, $count entries" "$open_seconds" \
        "$(mb "$open_kb * 1024")"
    printf '%-40s %10s %14s\n' "ledger -f journal bal" "$ledger_seconds" \
        "$(mb "$ledger_kb * 1024")"
    echo "account file: $bytes bytes ($(mb "$bytes") MB); opening took $open_ms ms" \
        "inside balanzo-openaccount"
    local speedup memory
    speedup=$(calc "%.1f" "$ledger_seconds / ($open_seconds > 0 ? $open_seconds : 0.01)")
    memory=$(calc "%.2f" "$open_kb * 1024 / $bytes")
    echo
    echo "opening $count vs ledger: ${speedup}x faster (target >= 10x): $(verdict "$speedup >= 10")"
    echo "peak memory, $count: ${memory}x the file size (target <= 2x): $(verdict "$memory <= 2")"
    echo
}

"$tools/balanzo-genaccount" 1 "$work/vacia.lgr" >/dev/null
side_by_side "$entries" "$runs"
if [ "$large_entries" -gt 0 ]; then
    side_by_side "$large_entries" "$large_runs"
fi

echo "== balanzo_bench"
# shellcheck disable=SC2086 # BENCH_ARGS is a list of arguments
locked "$tools/balanzo_bench" --benchmark_out="$work/bench.json" --benchmark_out_format=json \
    ${BENCH_ARGS:-}
echo
echo "== balanzo_window_bench"
locked "$tools/balanzo_window_bench" --benchmark_out="$work/window.json" \
    --benchmark_out_format=json

# real_time in ms of the first case whose name starts with $1 in the JSON file
# $2, or "n/a"; with $3 "max", the largest of all such cases.
case_ms() {
    awk -v want="$1" -v pick="${3:-first}" '
        /"name":/ { gsub(/[",]/, "", $2); name = $2 }
        /"real_time":/ { gsub(/,/, "", $2)
                         if (index(name, want) == 1 && (!found || (pick == "max" && $2 > best))) {
                             best = $2; found = 1 } }
        /"time_unit":/ { if (found && !unit) { gsub(/[",]/, "", $2); unit = $2 } }
        END { if (!found) { print "n/a"; exit }
              scale = unit == "ns" ? 1e-6 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1
              printf "%.1f\n", best * scale }' "$2"
}
bench_ms() { case_ms "$1/$entries/" "$work/bench.json"; }
bench_open=$(bench_ms BM_OpenAccount)
bench_parse=$(bench_ms BM_ParseAccountFile)
bench_save=$(bench_ms BM_SaveAccountFile)
bench_bytes=$(bench_ms BM_AccountFileBytes)
filter_text=$(case_ms "BM_EntriesFilter/2" "$work/bench.json")
filter_money=$(case_ms "BM_EntriesFilter/8" "$work/bench.json")
search=$(case_ms "BM_EntriesQuickSearch" "$work/bench.json")
first_sort=$(case_ms "BM_EntriesSortColumnFirstTime" "$work/bench.json" max)
window_open=$(case_ms "BM_OpenInWindow" "$work/window.json")
window_filter=$(case_ms "BM_FilterRowInWindow" "$work/window.json")

under() {
    if [ "$2" = "n/a" ]; then
        echo "n/a"
    else
        echo "$2 ms (target < $1 ms): $(verdict "$2 < $1")"
    fi
}

echo
echo "== Goals"
echo "opening:           balanzo_bench: $bench_open ms (parsing $bench_parse ms)"
echo "saving:            balanzo_bench: SaveAccountFile $bench_save ms," \
    "AccountFileBytes $bench_bytes ms"
# Saving is what the program does; the bytes in memory (tests, tools) pay for
# a fresh buffer of the whole file each time and are shown for information.
if [ "$bench_open" != "n/a" ] && [ "$bench_save" != "n/a" ]; then
    echo "SaveAccountFile vs opening: $(calc "%.2f" "$bench_open / $bench_save")x as fast" \
        "(target >= 1x): $(verdict "$bench_save <= $bench_open")"
fi
echo "filter row, text (model and proxy): $(under 30 "$filter_text")"
echo "filter row, money (model and proxy): $(under 30 "$filter_money")"
echo "filter row in the window: $(under 30 "$window_filter")"
echo "search over every row: $(under 30 "$search")"
echo "first sort, slowest column: $(under 50 "$first_sort")"
echo "window showing 100,000 entries: $(under 300 "$window_open")"
