#!/bin/bash
# Two desktop editors of Debian 12, FeatherPad and KWrite, on the large texts
# of bench/gui/large_text_bench.cpp, with the same steps: a paste and a
# replace-all, each from the key press to the editor answering again with the
# result shown, and the editor's memory after each.
#
# Texts (make_texts.py, the same rule as the project's benchmark: one line
# repeated with a 7-digit number, as many lines as fit in the byte budget):
#   keywords  "关键词 kw 0000000\n", 10,000,000 bytes (476,190 lines)
#   lines10   "文本处理 Nalvic 替换、插入和打乱 text 😀 一二三四五六七八九十 abcdefghij 0000000\n",
#             10,000,000 bytes (95,238 lines)
#   lines100  the same lines, 100,000,000 bytes (952,380 lines)
#
# Steps, for each editor, text and run, in an editor started afresh with an
# empty settings folder, on an Xvfb display of its own (1280x1024), with no
# window manager (the keyboard focus follows the pointer, which is moved into
# the window):
#   paste        `xclip -quiet -selection clipboard -i TEXT` owns the
#                clipboard; ctrl+v in the empty document.
#   replace all  ctrl+r opens the editor's replace fields, the find and the
#                replacement texts are typed ("Nalvic" -> "NALVIC", for the
#                keyword list "关键词" -> "keyword"), then the "replace all"
#                button is pressed by its key: F10 in FeatherPad, alt+a
#                ("Replace &All") in KWrite.
#   memory       VmRSS of the editor's process from /proc/PID/status once the
#                step is over.
#
# How "over" is told (peers.py, watch()): from the key press, a probe every
# 20 ms sends the window a _NET_WM_PING client message whenever none is
# pending (the "standard X ping": Qt answers it from its event loop, so a
# pending ping means the window is not answering) and samples the CPU time of
# the editor's threads and of the X server (/proc/PID/task/*/schedstat, in
# nanoseconds). A sample is busy when they took more than 2 ms of the 20. The
# step is over at the first ping answered after the last busy sample, once
# 300 ms have passed quietly; the quiet wait itself is not counted. A ping
# alone would end the step at the first event-loop turn of an editor that
# works in slices (KWrite replaces a batch at a time between turns), and CPU
# alone cannot tell a blocked window from a busy one; together they give the
# time to the last work done, to within the 20 ms of the probe. Columns:
#   time                median of the runs (min–max), key press to the end;
#   editor CPU          CPU time of the editor's process over the step, which
#                       other programs sharing the machine do not stretch;
#   longest unanswered  the longest a ping waited for its answer, i.e. the
#                       longest the window did not respond during the step;
#   RSS after           VmRSS after the step.
# A step still busy after 120 s is stopped and given as "> 120 s"; it is not
# tried again on that text (nor the replace-all after a paste that failed).
#
# The measurements run one at a time at the ordinary priority; on a shared
# machine, compare "editor CPU" when the times look stretched.
#
#   measure_peers.sh [runs] [peers.py options...]
#       e.g. measure_peers.sh 3 --editors kwrite --corpora lines10
#   Environment: PEERS_TEXTS (default /tmp/peers_texts), PEERS_OUT (default
#   /tmp/peers_results: results.jsonl, a log per run, and pictures of the
#   window after each step of the first run), PEERS_DISPLAY (default 95; the
#   second editor uses the next number).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-3}
[ $# -gt 0 ] && shift
texts=${PEERS_TEXTS:-/tmp/peers_texts}
out=${PEERS_OUT:-/tmp/peers_results}

need=()
for pair in featherpad:featherpad kwrite:kwrite Xvfb:xvfb xdotool:xdotool xclip:xclip \
            dbus-run-session:dbus-daemon import:imagemagick; do
    command -v "${pair%%:*}" >/dev/null || need+=("${pair#*:}")
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || need+=(python3-xlib)
# Chinese glyphs, so that the pictures show the text.
fc-list :lang=zh 2>/dev/null | grep -q . || need+=(fonts-noto-cjk)
if [ ${#need[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

/usr/bin/python3 "$here/make_texts.py" "$texts"
mkdir -p "$out"
echo "featherpad $(dpkg-query -W -f='${Version}' featherpad), kwrite $(dpkg-query -W -f='${Version}' kwrite)" \
    | tee "$out/versions.txt"
unset KDE_FULL_SESSION KDE_SESSION_VERSION DBUS_SESSION_BUS_ADDRESS
# KWrite wants a session bus; one for the whole measurement.
exec dbus-run-session -- /usr/bin/python3 "$here/peers.py" --texts "$texts" --out "$out" \
    --runs "$runs" --display "${PEERS_DISPLAY:-95}" "$@"
