#!/usr/bin/env bash
# Start-up of the whole station process, from fork to exit with --quit-when-shown (the
# first window shown and activated), offscreen: on a new program folder (the database is
# created) and on an existing one, beside a Qt Widgets hello-world started the same way.
# Each folder holds what a real one does at start: the languages, help and logo.jpg.
# MODE "pocketPc" starts the handheld window (shown with its activation done) instead.
# Usage: bench/bench_startup.sh [BUILD_DIR] [RUNS] [MODE]
set -euo pipefail
build=${1:-build-release}
runs=${2:-20}
mode=()
[ -n "${3:-}" ] && mode=("$3")
program="$build/program/corvena"
hello="$build/bench/hello_widgets"
export QT_QPA_PLATFORM=offscreen

# Wall time of one run in microseconds.
run_us() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

summary() {
    sort -n | awk -v what="$1" '{ t[NR] = $1 }
        END { printf "%-22s %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n",
              what, NR, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, t[NR] / 1000 }'
}

new_home() {
    local home
    home=$(mktemp -d)
    cp -r "$build/program/language" "$build/program/help" "$build/program/logo.jpg" "$home/"
    echo "$home"
}

existing=$(new_home)
XDG_CONFIG_HOME="$existing/config" "$program" "${mode[@]}" --home "$existing" --quit-when-shown >/dev/null 2>&1
[ -f "$existing/database/cafedb.sqlite" ] || { echo "no database was created" >&2; exit 1; }

# Each round starts the hello-world before and after the station, so that a ratio can be
# taken within the round: on a shared host the speed drifts between rounds far more than
# within one.
hello_times=() new_times=() existing_times=() round_ratios=()
for _ in $(seq "$runs"); do
    first=$(run_us "$hello" --quit-when-shown)
    home=$(new_home)
    new=$(XDG_CONFIG_HOME="$home/config" run_us "$program" "${mode[@]}" --home "$home" --quit-when-shown)
    rm -rf "$home"
    old=$(XDG_CONFIG_HOME="$existing/config" run_us "$program" "${mode[@]}" --home "$existing" --quit-when-shown)
    last=$(run_us "$hello" --quit-when-shown)
    hello_times+=("$first" "$last") new_times+=("$new") existing_times+=("$old")
    round_ratios+=("$(awk -v h=$(( (first + last) / 2 )) -v n="$new" -v e="$old" 'BEGIN { print n / h, e / h }')")
done
rm -rf "$existing"

printf '%s\n' "${hello_times[@]}" | summary "hello-world"
printf '%s\n' "${new_times[@]}" | summary "station, new folder"
printf '%s\n' "${existing_times[@]}" | summary "station, existing"
median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
h=$(median "${hello_times[@]}")
awk -v h="$h" -v n="$(median "${new_times[@]}")" -v e="$(median "${existing_times[@]}")" \
    'BEGIN { printf "median ratio to hello-world: new folder %.2fx, existing folder %.2fx\n", n / h, e / h }'
ratio_median() {  # COLUMN
    printf '%s\n' "${round_ratios[@]}" | awk -v c="$1" '{ print $c }' | sort -g |
        awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
awk -v n="$(ratio_median 1)" -v e="$(ratio_median 2)" \
    'BEGIN { printf "median of the rounds\047 ratios: new folder %.2fx, existing folder %.2fx\n", n, e }'
