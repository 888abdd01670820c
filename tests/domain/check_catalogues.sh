#!/bin/sh
# check_catalogues.sh SRC_DIR PO_DIR WORK_DIR
# Extracts the texts marked for translation in SRC_DIR, adds po/texts.pot, and
# fails naming every catalogue that lacks a translation of one of them.
set -eu
src=$1
po=$2
work=$3
mkdir -p "$work"
find "$src" -name '*.cpp' -o -name '*.h' | sort > "$work/sources"
xgettext --language=C++ --from-code=UTF-8 --force-po --omit-header \
  --keyword=_ --keyword=wxTRANSLATE --keyword=wxGetTranslation:1 \
  --keyword=wxPLURAL:1,2 --keyword=wxGETTEXT_IN_CONTEXT:1c,2 \
  --keyword=wxTRANSLATE_IN_CONTEXT:1c,2 \
  --files-from="$work/sources" --output="$work/marked.pot"
msgcat --use-first --output-file="$work/all.pot" "$po/texts.pot" "$work/marked.pot"
failed=0
for catalogue in zh_CN zh_TW de en fr it ja; do
  if [ ! -f "$po/$catalogue.po" ]; then
    echo "missing catalogue $po/$catalogue.po"
    failed=1
  elif ! msgcmp --no-fuzzy-matching "$po/$catalogue.po" "$work/all.pot"; then
    echo "catalogue $catalogue.po lacks translations (see above)"
    failed=1
  fi
done
texts=$(grep -c '^msgid ' "$work/all.pot")
if [ "$failed" -eq 0 ]; then
  echo "every catalogue translates all $((texts - 1)) texts"
fi
exit "$failed"
