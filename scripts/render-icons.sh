#!/usr/bin/env bash
# Renders the hicolor PNG icons from the scalable one. Run it after editing
# dist/icons/scalable/apps/org.nalvic.TextTool.svg and commit the PNGs: the
# build itself needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"

svg=scalable/apps/org.nalvic.TextTool.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/org.nalvic.TextTool.png"
done
