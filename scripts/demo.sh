#!/usr/bin/env bash
# The demonstration job: builds a small memory-card image (FAT, made with mtools,
# no mounting) from real files found on this machine, deletes some of them the way
# a camera or a careless click would, then lets relumo find and recover everything
# into recovered/ and shows where each deleted file came back.
set -euo pipefail
cd "$(dirname "$0")/.."

relumo=${RELUMO:-build/relumo}
work=${DEMO_DIR:-build/demo}
out=recovered
image=$work/card.img

[ -x "$relumo" ] || { echo "demo: $relumo is not built yet (bash scripts/run.sh builds it)" >&2; exit 1; }
rm -rf "$work" "$out"
mkdir -p "$work/files"

# Real files of each kind from the system's shared folders, a few of each.
pick() {
  local count=$1; shift
  find /usr/share -type f \( "$@" \) -size +3k -size -900k 2>/dev/null | LC_ALL=C sort |
    awk -v n="$count" '{ a[NR] = $0 } END { if (NR == 0) exit; step = NR / n; if (step < 1) step = 1;
      for (i = 1; i <= NR && c < n; i += step) { print a[int(i)]; c++ } }'
}

n=0
copy_in() {
  local prefix=$1 ext=$2 src
  while IFS= read -r src; do
    n=$((n + 1))
    cp "$src" "$work/files/$(printf '%s%04d.%s' "$prefix" "$n" "$ext")"
  done
}
pick 6 -iname '*.jpg' -o -iname '*.jpeg' | copy_in IMG_ JPG
pick 8 -iname '*.png' | copy_in PIC_ PNG
pick 3 -iname '*.gif' | copy_in ANI_ GIF
pick 3 -iname '*.pdf' | copy_in DOC_ PDF
pick 3 -iname '*.html' | copy_in PAGE HTM

# A card needs photos; draw some when the machine has few JPEG files of its own.
have=$(find "$work/files" -name '*.JPG' | wc -l)
if [ "$have" -lt 6 ]; then
  py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" - "$work/files" "$have" <<'PY'
import random, sys
from PIL import Image, ImageDraw, ImageFilter
folder, have = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
for i in range(have, 6):
    w, h = rng.choice([(640, 480), (800, 600), (1024, 768)])
    img = Image.new("RGB", (w, h))
    draw = ImageDraw.Draw(img)
    top = tuple(rng.randrange(40, 200) for _ in range(3))
    for y in range(h):
        t = y / h
        draw.line([(0, y), (w, y)], fill=tuple(int(c * (1 - t) + 30 * t) for c in top))
    for _ in range(40):
        x, y, r = rng.randrange(w), rng.randrange(h), rng.randrange(5, 90)
        draw.ellipse([x - r, y - r, x + r, y + r], fill=tuple(rng.randrange(256) for _ in range(3)))
    img = img.filter(ImageFilter.GaussianBlur(1.5))
    img.save(f"{folder}/DSC_{i + 1:04d}.JPG", quality=88)
PY
fi

# The card: 32 MiB FAT, photos in DCIM, the rest in DOCS.
mkfs.vfat -C -n RELUMODEMO "$image" 32768 >/dev/null
export MTOOLS_SKIP_CHECK=1
mmd -i "$image" ::/DCIM ::/DOCS
for f in "$work"/files/*; do
  case "$f" in
    *.JPG|*.PNG|*.GIF) mcopy -i "$image" "$f" ::/DCIM/ ;;
    *) mcopy -i "$image" "$f" ::/DOCS/ ;;
  esac
done

# Delete every other photo and one document: their directory entries go, their bytes stay.
deleted=()
i=0
for f in "$work"/files/*; do
  i=$((i + 1))
  name=$(basename "$f")
  case "$name" in
    *.JPG|*.PNG|*.GIF) [ $((i % 2)) -eq 0 ] || continue; dir=DCIM ;;
    DOC_*) [ ${#deleted[@]} -gt 0 ] && [ "${deleted[-1]#DOCS/}" != "${deleted[-1]}" ] && continue; dir=DOCS ;;
    *) continue ;;
  esac
  mdel -i "$image" "::/$dir/$name"
  deleted+=("$dir/$name")
done

echo "Demo card: $image ($(find "$work/files" -type f | wc -l) files copied in, ${#deleted[@]} deleted again)"
echo "What the card's file system still shows:"
mdir -i "$image" -/ -b :: | sed 's|^::/|  |'
echo
"$relumo" scan "$image" --out "$out"
echo
echo "Recovered files are in $(pwd)/$out/, one folder per type:"
for d in "$out"/*/; do
  [ -d "$d" ] && echo "  $d  ($(find "$d" -type f | wc -l) files)"
done
echo "The deleted files, found again:"
# The recovered file equal to a source file, or else the one that holds its beginning.
find_recovered() {
  local src=$1 size f
  size=$(stat -c %s "$src")
  f=$(find "$out" -type f -size "${size}c" -exec cmp -s "$src" {} \; -print -quit)
  [ -n "$f" ] && { echo "$f"; return; }
  for f in $(find "$out" -type f | LC_ALL=C sort); do
    [ "$(stat -c %s "$f")" -lt "$size" ] && cmp -s -n "$(stat -c %s "$f")" "$src" "$f" &&
      { echo "$f (its first $(stat -c %s "$f") of $size bytes)"; return; }
  done
  return 0
}
for rel in "${deleted[@]}"; do
  found=$(find_recovered "$work/files/$(basename "$rel")")
  echo "  $rel -> ${found:-not found (no rule of the engine accepts it)}"
done
