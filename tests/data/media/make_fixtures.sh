#!/bin/sh
# Remakes the media fixtures of this folder. Needs (Debian): imagemagick ffmpeg sox
# libimage-exiftool-perl python3. The tests use the committed files and none of these tools.
set -eu
cd "$(dirname "$0")"
IM=/usr/bin/convert-im6.q16
FF="ffmpeg -hide_banner -loglevel error -y -bitexact"
SRC="-f lavfi -i testsrc=size=16x16:rate=5 -t 0.4"

$IM -seed 7 -size 120x80 plasma:fractal -quality 85 jfif.jpg
$IM -seed 9 -size 120x80 plasma:fractal -quality 85 -strip exif.jpg
exiftool -q -overwrite_original -JFIF:all= -Make=Relumo -Model=TestCam \
  -DateTimeOriginal="2024:01:02 03:04:05" exif.jpg
$IM -size 40x30 gradient:white-navy -strip image.png
$IM -size 4000x10 xc:white -strip wide.png
$IM -size 24x16 gradient:red-blue GIF87:gif87a.gif
$IM -size 24x16 gradient:blue-green gif89a.gif
$IM -size 20x12 gradient:red-blue BMP3:image.bmp

$FF -f lavfi -i testsrc=size=32x32:rate=25 -t 0.4 -c:v mpeg1video -b:v 50k \
  -f mpeg -packetsize 512 mpeg1.mpg
# ffmpeg leaves out the program end code; an MPEG-1 system stream ends with it.
printf '\000\000\001\271' >> mpeg1.mpg

$FF $SRC -c:v rawvideo -pix_fmt bgr24 video.avi
sox -R -n -r 8000 -c 1 -b 8 sound.wav synth 0.25 sine 440
$FF $SRC -c:v wmv1 -b:v 20k -packet_size 512 video.wmv

# ffmpeg writes "ftyp" first even with +faststart; drop it (and move the sample offsets
# in "stco" back by its size) so that the file starts with "moov" as older QuickTime did.
$FF $SRC -c:v rawvideo -pix_fmt rgb24 -movflags +faststart -f mov moov_ftyp.tmp
python3 - moov_ftyp.tmp moov.mov <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
assert data[4:8] == b'ftyp'
cut = struct.unpack('>I', data[0:4])[0]
data = data[cut:]
def walk(start, end):
    while start + 8 <= end:
        size, kind = struct.unpack('>I4s', data[start:start + 8])
        if kind in (b'moov', b'trak', b'mdia', b'minf', b'stbl'):
            walk(start + 8, start + size)
        if kind == b'stco':
            count = struct.unpack('>I', data[start + 12:start + 16])[0]
            for i in range(count):
                at = start + 16 + 4 * i
                value = struct.unpack('>I', data[at:at + 4])[0]
                data[at:at + 4] = struct.pack('>I', value - cut)
        start += size
walk(0, len(data))
open(sys.argv[2], 'wb').write(data)
PY
rm moov_ftyp.tmp
