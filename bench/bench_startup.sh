#!/usr/bin/env bash
# Start-up time of the station program: from process start to the first shown window,
# activated, with a new SQLite database each time (offscreen).
# Usage: bench/bench_startup.sh [PROGRAM_FOLDER] [RUNS]
set -euo pipefail
program=${1:-build-release/program}/corvena
runs=${2:-20}
times=()
for _ in $(seq "$runs"); do
    home=$(mktemp -d)
    mkdir -p "$home/database"
    cp -r "$(dirname "$program")/language" "$home/"
    line=$(QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$home/config" \
        "$program" --home "$home" --quit-when-shown 2>/dev/null)
    [ -f "$home/database/cafedb.sqlite" ] || { echo "no database was created" >&2; exit 1; }
    times+=("$(sed -n 's/.*after \([0-9]*\) ms.*/\1/p' <<<"$line")")
    rm -rf "$home"
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
    { t[NR] = $1 }
    END { printf "%d runs: min %d ms, median %d ms, max %d ms\n", runs, t[1], t[int((NR + 1) / 2)], t[NR] }'
