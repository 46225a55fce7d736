#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz, built in BUILD_DIR (make fuzz,
# make fuzz-check).
#
#   scripts/fuzz.sh check BUILD_DIR           every starting file once, then
#                                             a few seconds of fuzzing per
#                                             target
#   scripts/fuzz.sh run BUILD_DIR [SECONDS]   SECONDS (60) of fuzzing per target
#
# Each target fuzz_NAME starts from the files of tests/fuzz/corpus/NAME,
# copied into BUILD_DIR: new inputs never go into the source tree. `run`
# keeps its corpus in BUILD_DIR/fuzz-corpus/NAME from one run to the next;
# `check` starts from those files each time; libFuzzer picks its random start
# and writes it at the top of the log, so an input it finds can be found again
# and replayed from the crash file. Crashes are written to
# BUILD_DIR/fuzz-crashes/NAME/; the log of each target to BUILD_DIR/fuzz-logs.
# Leak checking stays on (ASan's default under libFuzzer).
# Settings from the environment:
#   FUZZ_CHECK_SECONDS  seconds of fuzzing per target in `check` (5)
#   FUZZ_TARGETS        the targets to run, by NAME (all)
#   FUZZ_ARGS           more libFuzzer options for every run
set -euo pipefail

mode=${1:-}
build=${2:-}
if [ -z "$build" ] || { [ "$mode" != check ] && [ "$mode" != run ]; }; then
    echo "usage: scripts/fuzz.sh check|run BUILD_DIR [SECONDS]" >&2
    exit 2
fi
seconds=${3:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
starting="$source_dir/tests/fuzz/corpus"
targets=${FUZZ_TARGETS:-$(ls "$starting")}

# An input still running after ten seconds hangs; no input needs 2 GB.
limits=(-timeout=10 -rss_limit_mb=2048)
# Some targets write each input to a file in a temporary folder, and the
# safe writes sync every file to disk: in memory that costs nothing (20 times
# the executions). The folder is removed at the end, whatever crashed.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=$(mktemp -d /dev/shm/balanzo-fuzz.XXXXXX)
else
    TMPDIR=$(mktemp -d "$build/fuzz-tmp.XXXXXX")
fi
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$build/fuzz-logs"

failed=()
for name in $targets; do
    program="$build/tests/fuzz/fuzz_$name"
    if [ ! -x "$program" ]; then
        echo "fuzz.sh: $program is missing: build the target balanzo_fuzzers first" >&2
        exit 2
    fi
    crashes="$build/fuzz-crashes/$name"
    log="$build/fuzz-logs/$name-$mode.log"
    mkdir -p "$crashes"
    : >"$log"
    options=("${limits[@]}" -artifact_prefix="$crashes/" -print_final_stats=1)
    # FUZZ_ARGS is left unquoted on purpose: it is a list of options.
    if [ "$mode" = check ]; then
        corpus="$build/fuzz-check/$name"
        rm -rf "$corpus"
        mkdir -p "$corpus"
        cp "$starting/$name"/* "$corpus/"
        if "$program" "${limits[@]}" -artifact_prefix="$crashes/" "$starting/$name"/* >>"$log" 2>&1 \
            && "$program" "${options[@]}" -max_total_time="${FUZZ_CHECK_SECONDS:-5}" \
                ${FUZZ_ARGS:-} "$corpus" >>"$log" 2>&1; then
            status=ok
        else
            status=FAILED
        fi
    else
        corpus="$build/fuzz-corpus/$name"
        mkdir -p "$corpus"
        cp -n "$starting/$name"/* "$corpus/"
        if "$program" "${options[@]}" -max_total_time="$seconds" ${FUZZ_ARGS:-} "$corpus" \
            >>"$log" 2>&1; then
            status=ok
        else
            status=FAILED
        fi
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
    printf '%-9s %-7s %s executions, %s, corpus %s files\n' "$name" "$status" "${runs:-?}" \
        "${coverage:-cov: ?}" "$(ls "$corpus" | wc -l)"
    if [ "$status" != ok ]; then
        failed+=("$name")
        # A starting file that fails is the last one started.
        { grep '^Running: ' "$log" | tail -1 || true
          grep -E '^==== |^==[0-9]+==ERROR|SUMMARY|Test unit written|runtime error' "$log" || true; } |
            head -20 | sed 's/^/    /' || true
        echo "    log: $log"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: failed: ${failed[*]}; crash inputs in $build/fuzz-crashes/<name>/," \
        "reproduce with $build/tests/fuzz/fuzz_<name> FILE" >&2
    exit 1
fi
