#!/usr/bin/env bash
# Makes po/quarvel.pot from the sources that hold the game's words (po/POTFILES
# lists them) and brings every po/CODE.po of po/LINGUAS up to it (msgmerge):
# run it after a text a player sees has changed, then translate what
# po/check-po.py reports missing. Needs gettext (xgettext, msgmerge) and, for
# the metainfo's rules, appstream (its metainfo.its).
#
#   bash po/update-pot.sh
set -euo pipefail
trap 'echo "update-pot.sh: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
its=/usr/share/gettext/its/metainfo.its
[ -f "$its" ] || { echo "update-pot.sh: $its is missing (apt-get install appstream)" >&2; exit 1; }

common=(--from-code=UTF-8 --add-comments=TRANSLATORS --sort-by-file --add-location=file
        --package-name=Quarvel --msgid-bugs-address=https://github.com/quarvel/quarvel/issues)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
while read -r kind file; do
  case "$kind" in
    ''|'#'*) continue ;;
    python)     xgettext "${common[@]}" -L Python -k -kN_ -o "$tmp/part.pot" "$file" ;;
    javascript) xgettext "${common[@]}" -L JavaScript -k -kN_ -o "$tmp/part.pot" "$file" ;;
    # the menu entry's name is the game's name, the same everywhere
    desktop)    xgettext "${common[@]}" -L Desktop -k -kGenericName -kComment -kKeywords -o "$tmp/part.pot" "$file" ;;
    metainfo)   xgettext "${common[@]}" --its="$its" -o "$tmp/part.pot" "$file" ;;
    *) echo "po/POTFILES: unknown kind $kind" >&2; exit 1 ;;
  esac
  [ -f "$tmp/part.pot" ] && mv "$tmp/part.pot" "$tmp/$(printf '%03d' "$(ls "$tmp" | wc -l)").pot"
done < po/POTFILES
msgcat --use-first --sort-by-file -o "$tmp/all.pot" "$tmp"/[0-9]*.pot
# msgcat drops the header's charset line the parts agree on; xgettext's own
# header, made once, goes first
sed -e 's/charset=CHARSET/charset=UTF-8/' \
    -e "s/^# SOME DESCRIPTIVE TITLE./# The texts of Quarvel that a player or a software centre sees./" \
    -e "s/^# Copyright (C) YEAR THE PACKAGE'S COPYRIGHT HOLDER/# Copyright (C) 2026 The Quarvel developers/" \
    -e "/^# FIRST AUTHOR/d" "$tmp/all.pot" > po/quarvel.pot
for lang in $(grep -v '^#' po/LINGUAS); do
  if [ -f "po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-by-file "po/$lang.po" po/quarvel.pot
  else
    msginit --no-translator --locale="$lang.UTF-8" -i po/quarvel.pot -o "po/$lang.po"
    sed -i -e "s/^# Copyright (C) 2026 THE Quarvel'S COPYRIGHT HOLDER/# Copyright (C) 2026 The Quarvel developers/" \
        -e "s/^# Automatically generated, /# The Quarvel developers, /" \
        -e "s/Last-Translator: Automatically generated/Last-Translator: The Quarvel developers/" "po/$lang.po"
  fi
done
echo "po/quarvel.pot: $(grep -c '^msgid ' po/quarvel.pot) texts (the first is the header)"
