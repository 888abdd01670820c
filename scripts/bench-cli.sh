#!/usr/bin/env bash
# Benchmark of the whole command-line job against a plain copy, in one run:
#   relumo scan IMAGE --out DIR   versus   cp IMAGE COPY
# on a FAT32 card image of at least 512 MiB filled with real files of this machine
# and camera-sized photos (python3-pil), some of them deleted. Both read the image
# from the page cache (it is read once beforehand) and start with no dirty pages
# left by the other; each is timed three times, alternately, and the medians are
# compared.
# Usage: bash scripts/bench-cli.sh [RELUMO_BINARY]   (default build/relumo)
set -euo pipefail
cd "$(dirname "$0")/.."

relumo=${1:-build/relumo}
work=${BENCH_DIR:-build/bench-cli}
image=$work/card.img
image_mib=544
fill_mib=500

[ -x "$relumo" ] || { echo "bench-cli: $relumo is not built" >&2; exit 1; }
mkdir -p "$work"
export MTOOLS_SKIP_CHECK=1

build_image() {
  local pool=$work/pool
  rm -rf "$pool" && mkdir -p "$pool"
  local py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" - "$pool" <<'PY'
import random, sys
from PIL import Image, ImageDraw, ImageFilter
rng = random.Random(5)
for i in range(16):
    w, h = 2048, 1536
    img = Image.effect_noise((w // 4, h // 4), 60).convert("RGB").resize((w, h))
    d = ImageDraw.Draw(img)
    for _ in range(120):
        x, y, r = rng.randrange(w), rng.randrange(h), rng.randrange(10, 200)
        d.ellipse([x - r, y - r, x + r, y + r], fill=tuple(rng.randrange(256) for _ in range(3)))
    img.filter(ImageFilter.GaussianBlur(0.7)).save(f"{sys.argv[1]}/P{i:04d}.JPG", quality=92)
PY
  local n=0 f
  find /usr/share -type f \( -iname '*.jpg' -o -iname '*.png' -o -iname '*.gif' -o -iname '*.pdf' \
    -o -iname '*.html' -o -iname '*.gz' -o -iname '*.mo' -o -iname '*.ttf' \) -size +2k -size -4M \
    2>/dev/null | LC_ALL=C sort | awk 'NR % 7 == 0 && ++c <= 400' | while IFS= read -r f; do
    n=$((n + 1)); cp "$f" "$pool/$(printf 'F%04d' "$n").${f##*.}"
  done
  local card=$image.part
  rm -f "$image" "$card"
  mkfs.vfat -F 32 -C -n BENCHCARD "$card" $((image_mib * 1024)) >/dev/null
  local round=0 used=0 pool_kib
  pool_kib=$(du -sk "$pool" | cut -f1)
  while [ $((used + pool_kib)) -lt $((fill_mib * 1024)) ]; do
    round=$((round + 1))
    mmd -i "$card" "::/R$round"
    mcopy -i "$card" "$pool"/* "::/R$round/"
    used=$((used + pool_kib))
  done
  # Deleted files are what a recovery is for; the scan reads them all the same.
  for r in $(seq 2 3 "$round"); do mdel -i "$card" "::/R$r/*"; done
  mv "$card" "$image"
}

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
median() { printf '%s\n' "$@" | LC_ALL=C sort -g | sed -n 2p; }

# A finished image is kept for the next run; a half-built one never gets its name.
[ -f "$image" ] || build_image
cat "$image" >/dev/null

cp_times=()
relumo_times=()
for i in 1 2 3; do
  rm -f "$work/copy.img"
  sync
  t0=$(now); cp "$image" "$work/copy.img"; t1=$(now)
  cp_times+=("$(calc "$t1 - $t0")")
  rm -f "$work/copy.img"
  rm -rf "$work/out"
  sync
  t0=$(now); "$relumo" scan "$image" --out "$work/out" >"$work/summary.txt" 2>"$work/relumo.log"; t1=$(now)
  relumo_times+=("$(calc "$t1 - $t0")")
done

cp_s=$(median "${cp_times[@]}")
relumo_s=$(median "${relumo_times[@]}")
files=$(find "$work/out" -type f | wc -l)
bytes=$(du -sb "$work/out" | cut -f1)
printf 'image: %s, %d MiB\n' "$image" "$image_mib"
printf 'cp IMAGE COPY:                 %6.2f s  (%6.1f MiB/s)\n' "$cp_s" "$(calc "$image_mib / $cp_s")"
printf 'relumo scan IMAGE --out DIR:   %6.2f s  (%6.1f MiB/s), %d files recovered, %d MiB written\n' \
  "$relumo_s" "$(calc "$image_mib / $relumo_s")" "$files" $((bytes / 1048576))
printf 'ratio relumo / cp: %.2f\n' "$(calc "$relumo_s / $cp_s")"
