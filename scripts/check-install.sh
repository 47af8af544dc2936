#!/usr/bin/env bash
# Checks that the program installs like desktop software: builds the Debian
# package as a packager does (scripts/package.sh, configured as on a machine
# without GoogleTest and Google Benchmark), installs the same build into a
# temporary DESTDIR, checks that tree, validates its desktop entry and
# metainfo, and checks the package's content and control fields. Runs lintian
# on the package too when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-package}
app_id=org.nalvic.TextTool

fail() { echo "check-install: $*" >&2; exit 1; }
# Words of a comma-separated control field, without version constraints.
field_names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g'; }
expect_in_field() {  # field, package...
  local field=$1 names; shift
  names=$(field_names "$field")
  for p in "$@"; do grep -qx "$p" <<<"$names" || fail "$field lacks $p: $(dpkg-deb -f "$deb" "$field")"; done
}

echo "== package, built without the test frameworks =="
# Disabled packages make any find_package() of them fail; with tests off the
# project must not look for them at all.
BUILD_DIR=$build scripts/package.sh --no-warn-unused-cli \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
debs=("$build"/nalvic_*.deb)
((${#debs[@]} == 1)) || fail "expected one package in $build, found: ${debs[*]}"
deb=${debs[0]}

echo "== installed tree =="
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
expected=(
  bin/nalvic
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/man/man1/nalvic.1.gz
  share/man/zh_CN/man1/nalvic.1.gz
  share/doc/nalvic/copyright
  share/doc/nalvic/changelog.gz
  share/doc/nalvic/changelog.Debian.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do [[ -f $root/$f ]] || fail "missing: $f"; done

# Every program has its manual page, and the metainfo names every program.
provided=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$root/share/metainfo/$app_id.metainfo.xml" | sort)
installed=$(ls "$root/bin" | sort)
[[ $provided == "$installed" ]] || fail "metainfo provides '$provided' but bin/ holds '$installed'"
for program in $installed; do
  [[ -x $root/bin/$program ]] || fail "bin/$program is not executable"
  [[ -f $root/share/man/man1/$program.1.gz ]] || fail "no manual page for $program (add dist/man/$program.1)"
  [[ -f $root/share/man/zh_CN/man1/$program.1.gz ]] ||
    fail "no Chinese manual page for $program (add dist/man/zh_CN/$program.1)"
done
for f in "$root"/share/man/man1/*.gz "$root"/share/man/zh_CN/man1/*.gz "$root"/share/doc/nalvic/*.gz; do
  gzip -t "$f"
done
# The pages read as man reads them, without a warning from groff.
for f in "$root"/share/man/man1/*.gz "$root"/share/man/zh_CN/man1/*.gz; do
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$f" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$f: $warnings"
done
# "man -L zh_CN" finds the Chinese pages.
for program in $installed; do
  MANPATH=$root/share/man MANWIDTH=80 man -L zh_CN "$program" 2>/dev/null | grep -q '^名称' ||
    fail "man -L zh_CN $program does not find the Chinese page"
done
# The command-line tool's bash completion, where bash-completion loads it
# on demand, completing its subcommands.
completion=$root/share/bash-completion/completions/nalvic-text
[[ -f $completion ]] || fail "missing: share/bash-completion/completions/nalvic-text"
words=$(bash -c 'source "$1"; COMP_WORDS=(nalvic-text s); COMP_CWORD=1; _nalvic_text; echo "${COMPREPLY[*]}"' _ "$completion")
[[ $words == shuffle ]] || fail "the completion of 'nalvic-text s' gives '$words', not 'shuffle'"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo has no release $version"

echo "== desktop-file-validate =="
desktop-file-validate "$root/share/applications/$app_id.desktop"
echo "== appstreamcli validate =="
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml"

echo "== $(basename "$deb") =="
# The package holds exactly the installed tree.
diff <(cd "$stage" && find . -type f | sort) \
     <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort) ||
  fail "the package's files differ from the installed tree"
[[ $(dpkg-deb -f "$deb" Package) == nalvic ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version-1" ]] || fail "version $(dpkg-deb -f "$deb" Version), not $version-1"
expect_in_field Depends libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libcurl4 \
  qt6-translations-l10n
expect_in_field Recommends fonts-wqy-microhei fonts-noto-color-emoji fonts-hanazono
changelog=$(mktemp)
gzip -dc "$root/share/doc/nalvic/changelog.Debian.gz" >"$changelog"
[[ $(dpkg-parsechangelog -l "$changelog" -S Version) == "$version-1" ]] ||
  fail "dist/debian/changelog does not start with $version-1"
rm -f "$changelog"
dpkg-deb -f "$deb"

if command -v lintian >/dev/null; then
  echo "== lintian =="
  lintian --fail-on error --tag-display-limit 0 "$deb"
fi
echo "check-install: the installed tree and the package are complete"
