#!/usr/bin/env bash
# Regenerates every image and sound of the game from the sources in assets/src.
# The results are committed, so building the game never needs these tools.
#
#   bash assets/make_assets.sh            # everything
#   bash assets/make_assets.sh images     # images (the portrait screen's too, and every language's
#                                         # images with words, assets/lang/), the window's icon,
#                                         # the theme icons, the browser version's icons
#                                         # and the Windows icon file
#   bash assets/make_assets.sh sounds     # sounds and music only
#   bash assets/make_assets.sh web        # the browser's forms only (assets/web, src/web_forms.sh)
#   bash assets/make_assets.sh sheet      # contact sheets for review (assets/contact_sheet.png, and
#                                         # every language's bar and banner: assets/language_sheet*.png)
#
# Tools (Debian packages, installed here when missing): python3-numpy,
# python3-pil, python3-cairo, fonts-dejavu-core, fonts-noto-cjk (Japanese,
# Korean and Chinese labels), sox, vorbis-tools (oggenc), webp (cwebp),
# lame and ffmpeg (the MP3 forms and their check), zopfli (zopflipng: the
# install icons). Every run that changes
# images or sounds remakes assets/web.
# The scripts run under /usr/bin/python3, where Debian's Python packages live.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
what="${1:-all}"

need=()
/usr/bin/python3 -c 'import numpy, PIL, cairo' 2>/dev/null || need+=(python3-numpy python3-pil python3-cairo)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || need+=(fonts-dejavu-core)
[ -f /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc ] || need+=(fonts-noto-cjk)
command -v sox >/dev/null || need+=(sox)
command -v oggenc >/dev/null || need+=(vorbis-tools)
command -v cwebp >/dev/null || need+=(webp)
command -v lame >/dev/null || need+=(lame)
command -v ffmpeg >/dev/null || need+=(ffmpeg)
command -v zopflipng >/dev/null || need+=(zopfli)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""; [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi

cd "$here/src"
case "$what" in
  all)    /usr/bin/python3 ui.py; /usr/bin/python3 portrait.py; /usr/bin/python3 wide.py; /usr/bin/python3 languages.py
          /usr/bin/python3 tiles.py; /usr/bin/python3 icons.py
          /usr/bin/python3 sounds.py; bash web_forms.sh ;;
  images) /usr/bin/python3 ui.py; /usr/bin/python3 portrait.py; /usr/bin/python3 wide.py; /usr/bin/python3 languages.py
          /usr/bin/python3 tiles.py; /usr/bin/python3 icons.py
          bash web_forms.sh ;;
  sounds) /usr/bin/python3 sounds.py; bash web_forms.sh ;;
  web)    bash web_forms.sh ;;
  sheet)  /usr/bin/python3 contact_sheet.py; /usr/bin/python3 language_sheet.py ;;
  *) echo "usage: $0 [all|images|sounds|web|sheet]" >&2; exit 2 ;;
esac
