#!/usr/bin/env bash
# Times nalvic-text against common tools doing the same work on the same
# files, as whole processes: each pair runs in turn (ours, theirs, ours, ...)
# so that both see the machine alike, and the table gives the median wall
# time and peak memory (GNU time's maximum resident set size) of each, and
# the ratio of the medians. Output goes through a pipe, as in a script.
#
#   bench/cli/compare.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build) must be configured with -DNALVIC_BENCH=ON and
# built; the corpus files are made there on first use.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build}
runs=${2:-5}
tool=$build/src/cli/nalvic-text
corpus=$build/bench/cli/corpus
python=/usr/bin/python3
[[ -x $tool ]] || { echo "compare: build $tool first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "compare: needs GNU time (package time)" >&2; exit 1; }
[[ -f $corpus/corpus-1m.utf8.txt ]] || "$build/bench/cli/make_cli_corpus" "$corpus" >/dev/null

utf8=$corpus/corpus-100m.utf8.txt
gbk=$corpus/corpus-100m.gbk.txt
small=$corpus/corpus-10m.utf8.txt
pool=$corpus/corpus-1m.utf8.txt

py_shuffle='import random, sys
s = list(open(sys.argv[1], encoding="utf-8").read())
random.shuffle(s)
sys.stdout.write("".join(s))'
py_words='import random, sys
pool = list(open(sys.argv[1], encoding="utf-8").read())
w = random.choices(pool, k=2 * 1000000)
sys.stdout.write("".join(a + b + "\n" for a, b in zip(w[0::2], w[1::2])))'

# How much of a file the page cache holds in 2 MB pages, in MB. The tool
# maps its input, and maps a file held in 4 KB pages a page at a time: a
# 100 MB file then costs it some 5 ms more to map and unmap, while a reader
# that copies the file in (sed, awk) hardly notices. A file just written is
# held in pages of whatever sizes free memory offered at the time, so a
# corpus made afresh may be held either way. The figures are printed below
# the table, to be read beside it.
py_huge_pages='import mmap, os, sys
with open(sys.argv[1], "rb") as f:
    m = mmap.mmap(f.fileno(), 0, prot=mmap.PROT_READ)
    sum(m[i] for i in range(0, len(m), 4096))
    smaps = open("/proc/self/smaps").read().split(os.path.basename(sys.argv[1]), 1)[1]
    kib = next(int(l.split()[1]) for l in smaps.splitlines() if l.startswith("FilePmdMapped:"))
    print(f"{kib // 1024} of {len(m) >> 20} MB")'

stats=$(mktemp)
trap 'rm -f "$stats"' EXIT

# 1 GB through a pipe: the UTF-8 corpus ten times, from the page cache.
gigabyte() { for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$utf8"; done; }

# Runs the command once, its output into a pipe; prints "seconds kib". The
# wall time is the shell's clock in microseconds around the whole pipeline
# (GNU time's own counts in steps of 10 ms); GNU time gives the peak memory.
# With $piped set, the command reads gigabyte() on its standard input.
piped=
once() {
  local start=$EPOCHREALTIME end
  if [[ -n $piped ]]; then
    gigabyte | /usr/bin/time -f '%M' -o "$stats" "$@" | cat >/dev/null
  else
    /usr/bin/time -f '%M' -o "$stats" "$@" | cat >/dev/null
  fi
  end=$EPOCHREALTIME
  awk -v a="${start/,/.}" -v b="${end/,/.}" -v kib="$(cat "$stats")" 'BEGIN { printf "%.4f %s\n", b - a, kib }'
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME -- OUR COMMAND -- THEIR COMMAND
compare() {
  local name=$1 ours=() theirs=() a b
  shift 2
  while [[ $1 != -- ]]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  a=$(mktemp) b=$(mktemp)
  once "${ours[@]}" >/dev/null && once "${theirs[@]}" >/dev/null  # warm-up
  for ((i = 0; i < runs; i++)); do
    once "${ours[@]}" >>"$a"
    once "${theirs[@]}" >>"$b"
  done
  local ta tb ma mb
  ta=$(cut -d' ' -f1 "$a" | median) tb=$(cut -d' ' -f1 "$b" | median)
  ma=$(cut -d' ' -f2 "$a" | median) mb=$(cut -d' ' -f2 "$b" | median)
  awk -v n="$name" -v ta="$ta" -v tb="$tb" -v ma="$ma" -v mb="$mb" 'BEGIN {
    printf "| %-26s | %7.3f | %7.3f | %6.2fx | %8.1f | %8.1f |\n", n, ta, tb, (ta > 0 ? tb / ta : 0), ma / 1024, mb / 1024 }'
  rm -f "$a" "$b"
}

echo "| task                       | ours s  | peer s  | faster  | ours MiB | peer MiB |"
echo "|----------------------------|---------|---------|---------|----------|----------|"
compare "replace 100 MB UTF-8" -- "$tool" replace abc XYZ "$utf8" -- env LC_ALL=C sed 's/abc/XYZ/g' "$utf8"
compare "replace 100 MB GBK" -- "$tool" replace abc XYZ --encoding gbk "$gbk" -- env LC_ALL=C sed 's/abc/XYZ/g' "$gbk"
compare "insert per line 100 MB UTF-8" -- "$tool" insert --per-line --prefix '[' --suffix ']' "$utf8" \
  -- awk '{print "[" $0 "]"}' "$utf8"
compare "insert per line 100 MB GBK" -- "$tool" insert --per-line --prefix '[' --suffix ']' --encoding gbk "$gbk" \
  -- awk '{print "[" $0 "]"}' "$gbk"
compare "shuffle 10 MB" -- "$tool" shuffle "$small" -- "$python" -c "$py_shuffle" "$small"
compare "words 1,000,000 of 2" -- "$tool" words --count 1000000 --length 2 "$pool" -- "$python" -c "$py_words" "$pool"
# Standard input is taken a piece at a time: the memory stays flat.
piped=1
compare "replace 1 GB UTF-8 piped" -- "$tool" replace abc XYZ -- env LC_ALL=C sed 's/abc/XYZ/g'
compare "insert per line 1 GB piped" -- "$tool" insert --per-line --prefix '[' --suffix ']' \
  -- awk '{print "[" $0 "]"}'
piped=
echo
echo "Held in 2 MB pages: UTF-8 corpus $("$python" -c "$py_huge_pages" "$utf8"), GBK corpus $("$python" -c "$py_huge_pages" "$gbk")."
