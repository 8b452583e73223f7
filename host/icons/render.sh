#!/usr/bin/env bash
# Renders the product and maker marks to the PNG sizes the interface serves.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
public="$here/../../public"
mkdir -p "$public/assets"
for size in 16 32 48 64 128 256 512 1024; do
  rsvg-convert -w "$size" -h "$size" "$here/folira-mark.svg" -o "$public/folira-mark-$size.png"
done
cp "$public/folira-mark-32.png" "$public/favicon.png"
# The splash shows its logo at 96 px: a larger picture would only cost its decoded size in memory.
cp "$public/folira-mark-256.png" "$public/folira-icon.png"
rsvg-convert -w 1024 -h 1024 "$here/qiro-studios-mark.svg" -o "$public/assets/qiro-studios-1024.png"
for size in 32 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/folira-mark.svg" -o "$here/${size}x${size}.png"
done
mv "$here/256x256.png" "$here/128x128@2x.png"
