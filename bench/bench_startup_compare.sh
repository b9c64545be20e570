#!/usr/bin/env bash
# Start-up of two builds of the station side by side, interleaved with the hello-world of
# the second: new and existing program folder, whole process, offscreen (as
# bench_startup.sh). For a before/after comparison on a shared machine, where only
# interleaved runs are comparable.
# Usage: bench/bench_startup_compare.sh BEFORE_BUILD AFTER_BUILD [RUNS]
set -euo pipefail
before=${1:?build folder before}
after=${2:?build folder after}
runs=${3:-30}
export QT_QPA_PLATFORM=offscreen

run_us() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    local end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}
new_home() {
    local home
    home=$(mktemp -d)
    cp -r "$after/program/language" "$after/program/help" "$after/program/logo.jpg" "$home/"
    echo "$home"
}
station() {  # BUILD HOME
    XDG_CONFIG_HOME="$2/config" run_us "$1/program/corvena" --home "$2" --quit-when-shown
}
median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

existing_before=$(new_home)
existing_after=$(new_home)
station "$before" "$existing_before" >/dev/null
station "$after" "$existing_after" >/dev/null
hello=() eb=() ea=() nb=() na=()
for _ in $(seq "$runs"); do
    hello+=("$(run_us "$after/bench/hello_widgets" --quit-when-shown)")
    eb+=("$(station "$before" "$existing_before")")
    ea+=("$(station "$after" "$existing_after")")
    home=$(new_home); nb+=("$(station "$before" "$home")"); rm -rf "$home"
    home=$(new_home); na+=("$(station "$after" "$home")"); rm -rf "$home"
done
rm -rf "$existing_before" "$existing_after"
h=$(median "${hello[@]}")
report() {  # LABEL TIMES...
    local label=$1
    shift
    awk -v what="$label" -v m="$(median "$@")" -v h="$h" \
        'BEGIN { printf "%-24s median %6.1f ms, %.2fx the hello-world\n", what, m / 1000, m / h }'
}
awk -v h="$h" 'BEGIN { printf "%-24s median %6.1f ms\n", "hello-world", h / 1000 }'
report "before, new folder" "${nb[@]}"
report "after, new folder" "${na[@]}"
report "before, existing" "${eb[@]}"
report "after, existing" "${ea[@]}"
