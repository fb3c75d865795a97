#!/usr/bin/env bash
# The browser's forms of the game's images and sounds, in assets/web/: every
# PNG of the manifest, and every language's images of assets/lang/ (in
# web/lang/), as lossless WebP (cwebp -lossless -exact: the same
# RGBA in every pixel, transparent ones included), every WAV as Ogg Vorbis
# (oggenc, quality 6: the same sample count and rate, the loudness kept),
# except the short clicks, which stay WAV.
# The music is Ogg Vorbis already and is served as it is. Every sound served
# as Ogg has an MP3 form as well (lame, mp3_forms.py), fetched only by a
# browser that cannot decode Vorbis, and its samples' place in the MP3 in
# web/sounds/mp3.tsv. The desktop build
# keeps embedding the files of assets/images and assets/sounds.
# Images drawn mostly transparent are served trimmed, and the tiles as two
# sheets, colour and grey (src/web_sheets.py, with their places in
# web/images/cuts.tsv). The icons a browser installs the page with
# (icons/web/icon-*.png) get optimised PNG forms in web/icons/ (zopflipng),
# which the manifest names; the touch icon for Safari stays as icons.py
# writes it.
#
#   bash assets/src/web_forms.sh          # (make_assets.sh runs it after the images and sounds)
#
# Each WebP is decoded again (PIL, on libwebp) and compared with its PNG, pixel by
# pixel; a difference stops the script. The browser test web_asset_forms
# checks what the browser itself decodes.
set -euo pipefail
assets="$(cd "$(dirname "$0")/.." && pwd)"
cd "$assets"

files=$( (awk -F'\t' '!/^#/ && NF >= 4 && $4 !~ /^copy:/ { print $4 }' manifest.tsv
          [ -d lang ] && find lang -name '*.png') | sort -u)
rm -rf web.new
mkdir -p web.new

# lossless_webp PNG WEBP EFFORT: the PNG as a lossless WebP, checked to
# decode to the very same pixels.
lossless_webp() {
  cwebp -quiet -lossless -exact -z "$3" -metadata none "$1" -o "$2"
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
from PIL import Image
a = Image.open(sys.argv[1]).convert("RGBA")
b = Image.open(sys.argv[2]).convert("RGBA")
if a.size != b.size or a.tobytes() != b.tobytes():
    sys.exit(f"{sys.argv[1]}: the WebP does not decode to the same pixels")
PY
}
export -f lossless_webp

web_form() {  # one file of the manifest, relative to assets/
  local f="$1" out
  case "$f" in
    *.png)
      out="web.new/${f%.png}.webp"
      mkdir -p "$(dirname "$out")"
      lossless_webp "$f" "$out" 6 ;;
    *.wav)
      out="web.new/${f%.wav}.ogg"
      mkdir -p "$(dirname "$out")"
      # Sounds shorter than a quarter second stay WAV: they are small, and
      # Chromium decodes such short Vorbis streams 128 samples short (or not
      # at all).
      if awk "BEGIN { exit !($(soxi -D "$f") < 0.25) }"; then
        cp "$f" "web.new/$f"
      else
        oggenc -Q -q 6 --serial 1 -o "$out" "$f" 2>/dev/null
      fi ;;
    *.ogg) ;;  # served as it is
    *) echo "web_forms.sh: no browser form for $f" >&2; exit 1 ;;
  esac
}
export -f web_form
printf '%s\n' $files | xargs -P"$(nproc)" -I{} bash -c 'web_form "$@" || exit 255' _ {}
/usr/bin/python3 src/web_sheets.py web.new
# The install icons as PNG, the one form every browser installs a page with
# and every app store's packager takes (some refuse WebP), made as small as
# zopflipng can, lossless; checked to decode to the very same pixels and to
# carry no colour chunk a browser would correct them by. The 192 also as
# lossless WebP, listed first: the icon Chromium fetches on every first
# visit, to see whether the page can be installed, stays that small.
mkdir -p web.new/icons
for icon in icon-192 icon-512 icon-maskable-512; do
  zopflipng -y -m "icons/web/$icon.png" "web.new/icons/$icon.png" >/dev/null
  /usr/bin/python3 - "icons/web/$icon.png" "web.new/icons/$icon.png" <<'PY'
import struct, sys
from PIL import Image
a = Image.open(sys.argv[1]).convert("RGBA")
b = Image.open(sys.argv[2]).convert("RGBA")
if a.size != b.size or a.tobytes() != b.tobytes():
    sys.exit(f"{sys.argv[2]}: does not decode to the pixels of {sys.argv[1]}")
data, at, kinds = open(sys.argv[2], "rb").read(), 8, []
while at < len(data):
    n, kind = struct.unpack(">I4s", data[at:at + 8])
    kinds.append(kind.decode())
    at += 12 + n
extra = [k for k in kinds if k not in ("IHDR", "PLTE", "tRNS", "IDAT", "IEND")]
if extra:
    sys.exit(f"{sys.argv[2]}: carries {extra}")
PY
done
lossless_webp icons/web/icon-192.png web.new/icons/icon-192.webp 9
oggs=()
for f in $files; do
  case "$f" in
    *.ogg) oggs+=("$f") ;;
    *.wav) [ ! -f "web.new/${f%.wav}.ogg" ] || oggs+=("$f") ;;
  esac
done
/usr/bin/python3 src/mp3_forms.py web.new "${oggs[@]}"
rm -rf web
mv web.new web
du -sb images sounds $( [ -d lang ] && echo lang ) web | sed 's/^/bytes: /'
