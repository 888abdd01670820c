#!/usr/bin/env bash
# Remakes the document fixtures of this folder (see README.md). Needs:
# zip, openjdk (javac, jar), ghostscript, qpdf, libreoffice (writer, calc, impress),
# gcc-mingw-w64-i686, libgsf-bin. The tests need none of these.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work/home" TZ=UTC SOURCE_DATE_EPOCH=1262304000

# Plain text members, dated alike so that runs give the same archives.
stamp() { touch -d '2010-01-01 00:00:00' "$@"; }

# ZIP with a 10-byte archive comment.
printf 'first member\n' > a.txt
printf 'second member, a little longer\n' > b.txt
stamp a.txt b.txt
zip -X -q comment.zip a.txt b.txt
printf 'ten bytes!' | zip -q -z comment.zip
cp comment.zip "$here/"

# Java archives holding a compiled class: stored (sizes in every local header), and
# compressed (sizes in data descriptors after each member).
mkdir -p classes/demo
cat > Hello.java <<'JAVA'
package demo;
public class Hello {
  public static void main(String[] args) { System.out.println("hello"); }
}
JAVA
javac -d classes Hello.java
stamp classes/demo/Hello.class
jar --create --no-compress --file classes.jar --date 2010-01-01T00:00:00Z -C classes demo/Hello.class
jar --create --file streamed.jar --date 2010-01-01T00:00:00Z -C classes demo/Hello.class
cp classes.jar streamed.jar "$here/"

# OpenOffice 1.x documents: "mimetype" stored first without extra fields, then the XML parts.
office() {
  local name=$1 mime=$2 body=$3
  rm -rf "$name.d" && mkdir -p "$name.d/META-INF"
  printf '%s' "$mime" > "$name.d/mimetype"
  cat > "$name.d/content.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="http://openoffice.org/2000/office" xmlns:text="http://openoffice.org/2000/text" xmlns:table="http://openoffice.org/2000/table" xmlns:draw="http://openoffice.org/2000/drawing" office:class="$name" office:version="1.0"><office:body>$body</office:body></office:document-content>
XML
  cat > "$name.d/META-INF/manifest.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="http://openoffice.org/2001/manifest"><manifest:file-entry manifest:media-type="$mime" manifest:full-path="/"/><manifest:file-entry manifest:media-type="text/xml" manifest:full-path="content.xml"/></manifest:manifest>
XML
  find "$name.d" -exec touch -d '2010-01-01 00:00:00' {} +
  (cd "$name.d" && zip -X -q -0 "../$4" mimetype && zip -X -q -r "../$4" content.xml META-INF)
  cp "$4" "$here/"
}
office text application/vnd.sun.xml.writer '<text:p>Relumo writer document</text:p>' writer.sxw
office spreadsheet application/vnd.sun.xml.calc '<table:table table:name="Sheet1"><table:table-row><table:table-cell><text:p>42</text:p></table:table-cell></table:table-row></table:table>' calc.sxc
office presentation application/vnd.sun.xml.impress '<draw:page draw:name="page1"/>' impress.sxi

# LibreOffice documents: an OpenDocument text and the three compound-file formats.
printf 'Relumo test document.\nA second line of text.\n' > note.txt
printf 'name,count\napples,3\npears,5\n' > table.csv
cat > slide.fodp <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.presentation"><office:body><office:presentation><draw:page draw:name="page1"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="10cm" svg:height="2cm"><draw:text-box><text:p>Relumo slide</text:p></draw:text-box></draw:frame></draw:page></office:presentation></office:body></office:document>
XML
soffice --headless --convert-to odt note.txt >/dev/null 2>&1
soffice --headless --convert-to doc note.txt >/dev/null 2>&1
soffice --headless --convert-to xls table.csv >/dev/null 2>&1
soffice --headless --convert-to ppt slide.fodp >/dev/null 2>&1
cp note.odt "$here/text.odt"
cp note.doc "$here/word.doc"
cp table.xls "$here/excel.xls"
cp slide.ppt "$here/slides.ppt"

# A compound file whose streams are named after nothing the engine knows.
printf 'first stream of a plain compound file\n' > Alpha
printf 'second stream\n' > Beta
gsf createole plain.ole Alpha Beta
cp plain.ole "$here/"

# PDF: a page written by Ghostscript, rewritten by qpdf plainly and linearized.
cat > page.ps <<'PS'
%!PS
/Helvetica findfont 14 scalefont setfont
72 720 moveto (Relumo test page) show
showpage
PS
# Ghostscript's own output starts with a long comment line that pushes the first
# "obj" beyond where the engine looks; qpdf rewrites it without that line.
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 \
  -sOutputFile=page.pdf page.ps
qpdf --deterministic-id page.pdf plain.pdf
qpdf --linearize --deterministic-id page.pdf linear.pdf
cp plain.pdf linear.pdf "$here/"

# A Windows program and library (32-bit, stripped) from the C sources kept here.
i686-w64-mingw32-gcc -Os -s -o program.exe "$here/source.c"
i686-w64-mingw32-gcc -Os -s -shared -o library.dll "$here/library.c"
cp program.exe library.dll "$here/"
