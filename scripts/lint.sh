#!/usr/bin/env bash
# Checks the C++ sources of src/, tests/, bench/ and fuzz/:
#   1. their layout against .clang-format (clang-format --dry-run --Werror);
#   2. clang-tidy with .clang-tidy over every translation unit, read from the
#      compile_commands.json of a build directory that this script configures
#      (build-lint, or the one named by NALVIC_LINT_BUILD).
# Prints each finding and a count per check, and exits non-zero on any.
#
#   scripts/lint.sh            both steps
#   scripts/lint.sh format     the layout only (seconds)
#   scripts/lint.sh tidy       clang-tidy only (several minutes)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
steps=${1:-all}
build=${NALVIC_LINT_BUILD:-build-lint}
jobs=$(nproc)
sources_regex="^$root/(src|tests|bench|fuzz)/"

install_missing() {  # command:package ...
  local missing=()
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair##*:}")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
}

check_format() {
  echo "== clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1) =="
  local sources
  mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
                                          'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
  local log
  log=$(mktemp)
  if clang-format --dry-run --Werror "${sources[@]}" 2>"$log"; then
    echo "${#sources[@]} files laid out as .clang-format says"
    rm -f "$log"
    return 0
  fi
  cat "$log"
  local files lines
  files=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' "$log" | cut -d: -f1 | sort -u | wc -l)
  lines=$(grep -cE '^[^:]+:[0-9]+:[0-9]+: error' "$log" || true)
  echo "layout differs from .clang-format at $lines places in $files files" \
       "(clang-format -i <file> rewrites a file)"
  rm -f "$log"
  return 1
}

check_tidy() {
  echo "== clang-tidy $(clang-tidy --version | grep -o '[0-9][0-9.]*' | head -1) =="
  # A build directory of its own, so that the checked flags are the plain
  # ones: no -Werror, no sanitizers. Qt's moc output is all it needs built.
  cmake -S . -B "$build" -DNALVIC_WERROR=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF >/dev/null
  local autogen
  mapfile -t autogen < <(cmake --build "$build" --target help | grep -oE '[A-Za-z0-9_]+_autogen$' || true)
  if ((${#autogen[@]})); then
    nice -n 10 cmake --build "$build" -j"$jobs" --target "${autogen[@]}" >/dev/null
  fi
  local log status=0
  log=$(mktemp)
  # compile_commands.json holds GCC's flags: clang ignores the warning
  # options it does not know, and no warning turns into an error here.
  nice -n 10 run-clang-tidy -p "$build" -j "$jobs" -quiet \
      -header-filter="$sources_regex" \
      -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
      "$sources_regex" >"$log" 2>&1 || status=$?
  local findings
  findings=$(sed -r 's/\x1b\[[0-9;]*m//g' "$log" \
             | grep -E '^/[^:]+:[0-9]+:[0-9]+: (warning|error|fatal error): ' | sort -u || true)
  if [[ -n $findings ]]; then
    echo "$findings"
    echo "-- findings per check --"
    sed -nE 's/.*\[([a-z0-9.-]+)(,-warnings-as-errors)?\]$/\1/p' <<<"$findings" | sort | uniq -c | sort -rn
    echo "$(wc -l <<<"$findings") findings"
    rm -f "$log"
    return 1
  fi
  if ((status != 0)); then
    # No finding, yet clang-tidy failed: show why (a file that did not compile).
    sed -r 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|[0-9]+ warnings? generated|Suppressed|Use -header-filter)' | head -50
    rm -f "$log"
    return 1
  fi
  echo "no findings"
  rm -f "$log"
}

failed=0
case $steps in
  all|format|tidy) ;;
  *) echo "usage: $0 [all|format|tidy]" >&2; exit 2 ;;
esac
if [[ $steps != tidy ]]; then
  install_missing clang-format:clang-format
  check_format || failed=1
fi
if [[ $steps != format ]]; then
  install_missing clang-tidy:clang-tidy run-clang-tidy:clang-tidy cmake:cmake
  check_tidy || failed=1
fi
exit "$failed"
