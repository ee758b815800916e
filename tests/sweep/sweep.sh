#!/usr/bin/env bash
# Whole-design checks over the engine's design sweep with zorvic_dump, from one or two build
# folders (configured with the tests):
#
#   sweep.sh reopen BUILD          saves every design with --save, reopens it with --load in a
#                                  process of its own and saves it again, and fails unless each
#                                  reopens identical and is saved again to the same file (both
#                                  apart from the file's name); the designs in custom core mode
#                                  of reopen/ beside this script join the others, and a design's
#                                  custom core list is loaded again after its file, as the user
#                                  loads a list file (the project file does not hold it)
#   sweep.sh same BASE NEW         prints every design with the zorvic_dump of both builds and
#                                  fails unless each prints exactly the same
#   sweep.sh pairs BUILD           saves every design, opens it after the default design and
#                                  after the design before it in the list, and fails unless both
#                                  print the same
#   sweep.sh reference BUILD       fails unless the transformer search of every design, as
#                                  computed and after a click of the clamp button, records the
#                                  design of the reference search (zorvic_reference)
#
# The designs are those of zorvic_sweep_designs, then every *.json override file beside this
# script, then those of the folder SWEEP_EXTRA names, if any (random_designs.py writes such a
# folder). Each design runs as its own zorvic_dump process.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
jobs=${SWEEP_JOBS:-6}

usage() {
    sed -n '2,18p' "$0" >&2
    exit 2
}

# designs BUILD DIR [SUBFOLDER...]: the override files, DIR/NNN.json and DIR/x-NAME.json (also
# from the subfolders of this script's folder named), and DIR/names.
designs() {
    "$1/tests/dump/zorvic_sweep_designs" "$2" >"$2/names"
    local dir=$2 folder extra
    shift 2
    for folder in "$here" "${@/#/$here/}"; do
        for extra in "$folder"/*.json; do
            cp "$extra" "$dir/x-$(basename "$extra")"
            echo "x-$(basename "$extra" .json) $(basename "$extra")" >>"$dir/names"
        done
    done
    [ -n "${SWEEP_EXTRA:-}" ] || return 0
    for extra in "$SWEEP_EXTRA"/*.json; do
        cp "$extra" "$dir/r-$(basename "$extra")"
        echo "r-$(basename "$extra" .json) $(basename "$extra")" >>"$dir/names"
    done
}

# The description of a design from its file name.
name_of() {
    grep -m1 "^$1 " "$work/designs/names" | cut -d' ' -f2-
}

# tally LEFT RIGHT WHAT: from $work/results ("same ID" or "differ ID" a line), names each design
# whose out/ID.LEFT and out/ID.RIGHT differ with the count of differing values, says how many
# are WHAT, and fails unless all are.
tally() {
    local same total verdict id lines
    same=$(grep -c '^same ' "$work/results" || true)
    total=$(wc -l <"$work/results")
    while read -r verdict id; do
        [ "$verdict" = same ] && continue
        lines=$(diff "$work/out/$id.$1" "$work/out/$id.$2" | grep -c '^<' || true)
        echo "differs: $id $(name_of "$id") ($lines values)"
    done <"$work/results"
    echo "$same of $total designs $3"
    [ "$same" -eq "$total" ]
}

[ $# -ge 2 ] || usage
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/designs" "$work/out"

case "$1" in
reopen)
    [ $# -eq 2 ] || usage
    dump=$(cd "$2" && pwd)/tests/dump/zorvic_dump
    designs "$2" "$work/designs" reopen
    export dump work
    # One line per design: "same ID" or "differ ID". Each side is the design as printed, then
    # the file it was saved to, both without the file's name (value 0 is the file's third line).
    find "$work/designs" -name '*.json' -printf '%f\n' | sort | xargs -P "$jobs" -I{} bash -c '
        id=$(basename {} .json); out="$work/out/$id"
        "$dump" --save "$out.zpj" "$work/designs/{}" >"$out.json" 2>/dev/null
        # (xargs replaces every pair of braces with the name: "{ }" is the empty object.)
        echo "{ }" >"$out.list.json"
        if grep -q "\"@CustomCores\"" "$work/designs/{}"; then
            python3 -c "import json, sys; d = json.load(open(sys.argv[1])); \
                json.dump({\"@CustomCores\": d[\"@CustomCores\"]}, open(sys.argv[2], \"w\"))" \
                "$work/designs/{}" "$out.list.json"
        fi
        "$dump" --load "$out.zpj" --save "$out.again.zpj" "$out.list.json" >"$out.again.json" 2>/dev/null
        { grep -v "\"DesignFileName\":" "$out.json"; sed 3d "$out.zpj"; } >"$out.saved"
        { grep -v "\"DesignFileName\":" "$out.again.json"; sed 3d "$out.again.zpj"; } >"$out.loaded"
        if [ -s "$out.zpj" ] && cmp -s "$out.saved" "$out.loaded"; then echo "same $id"; else echo "differ $id"; fi
    ' | sort -k2 >"$work/results"
    tally saved loaded "reopen identical and save again to the same file"
    ;;
pairs)
    [ $# -eq 2 ] || usage
    dump=$(cd "$2" && pwd)/tests/dump/zorvic_dump
    designs "$2" "$work/designs"
    find "$work/designs" -name '*.json' -printf '%f\n' | sort >"$work/list"
    # Each design with the one before it (the last before the first).
    paste -d' ' "$work/list" <(tail -n1 "$work/list"; head -n -1 "$work/list") >"$work/pairs"
    export dump work
    xargs -P "$jobs" -L1 bash -c '
        id=$(basename "$0" .json); out="$work/out/$id"
        "$dump" --save "$out.zpj" "$work/designs/$0" >/dev/null 2>&1
        "$dump" --load "$out.zpj" >"$out.alone" 2>/dev/null
        "$dump" --then-load "$out.zpj" "$work/designs/$1" >"$out.after" 2>/dev/null
        if cmp -s "$out.alone" "$out.after"; then echo "same $id"; else echo "differ $id"; fi
    ' <"$work/pairs" | sort -k2 >"$work/results"
    tally alone after "print the same after the default design and after another"
    ;;
reference)
    [ $# -eq 2 ] || usage
    check=$(cd "$2" && pwd)/tests/dump/zorvic_reference
    designs "$2" "$work/designs"
    # Fifty designs a process; the tally below decides.
    find "$work/designs" -name '*.json' | sort | xargs -P "$jobs" -n 50 "$check" >"$work/results" || true
    grep -v ' designs search ' "$work/results" || true
    awk '/ designs search /{same+=$1; total+=$3} END{print same " of " total " designs search as the reference does"; exit same != total}' "$work/results"
    ;;
same)
    [ $# -eq 3 ] || usage
    base=$(cd "$2" && pwd)/tests/dump/zorvic_dump
    new=$(cd "$3" && pwd)/tests/dump/zorvic_dump
    designs "$3" "$work/designs"
    export base new work
    find "$work/designs" -name '*.json' -printf '%f\n' | sort | xargs -P "$jobs" -I{} bash -c '
        id=$(basename {} .json); out="$work/out/$id"
        "$base" "$work/designs/{}" >"$out.base" 2>&1
        "$new" "$work/designs/{}" >"$out.new" 2>&1
        if cmp -s "$out.base" "$out.new"; then echo "same $id"; else echo "differ $id"; fi
    ' | sort -k2 >"$work/results"
    tally base new "print the same"
    ;;
*)
    usage
    ;;
esac
