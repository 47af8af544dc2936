#!/usr/bin/env bash
# Types Chinese through a real input method into the program's first box and
# takes a picture of the composing and of the committed text: ibus with its
# pinyin engine, on a virtual X server, reached through Qt's ibus plugin.
#
#   scripts/check-input-method.sh [build-dir] [picture-dir]
#
# Installs what it needs (ibus, ibus-libpinyin, Xvfb, xdotool, ImageMagick)
# and runs itself in a D-Bus session of its own. Look at the pictures: the
# first shows 你好 being composed in the box with the candidates below the
# cursor, the second 你好中文 committed.
set -euo pipefail
build=$(realpath "${1:-build}")
pictures=$(realpath -m "${2:-/tmp/nalvic-input-method}")
if [ -z "${NALVIC_IN_SESSION:-}" ]; then
    need=()
    for tool in ibus-daemon:ibus Xvfb:xvfb xdotool:xdotool import:imagemagick \
                dbus-run-session:dbus-bin; do
        command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
    done
    [ -e /usr/share/ibus/component/libpinyin.xml ] || need+=(ibus-libpinyin)
    if [ ${#need[@]} -gt 0 ]; then
        sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
        $sudo apt-get install -y --no-install-recommends "${need[@]}"
    fi
    NALVIC_IN_SESSION=1 exec dbus-run-session -- "$0" "$build" "$pictures"
fi

mkdir -p "$pictures"
export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus
ibus-daemon --daemonize --replace --xim
# The engine can be chosen once the daemon has started it.
for _ in $(seq 20); do ibus engine libpinyin 2>/dev/null && break; sleep 1; done
[ "$(ibus engine)" = libpinyin ]
"$build/nalvic" >/dev/null 2>&1 &
program=$!
trap 'kill $program $xvfb 2>/dev/null; ibus exit 2>/dev/null || true' EXIT
sleep 3
# No window manager: the focus follows the pointer, here into the first box.
xdotool mousemove 400 280 click 1
sleep 0.5
xdotool type --delay 150 nihao
sleep 1
import -window root "$pictures/composing.png"
xdotool key space
xdotool type --delay 150 zhongwen
sleep 0.5
xdotool key space
sleep 1
import -window root "$pictures/committed.png"
echo "pictures in $pictures"
