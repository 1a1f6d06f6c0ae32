#!/usr/bin/env bash
# Times Debian's glabels-3-batch on the records and sheet of bench_merge_pdf, for comparison:
# the same articles CSV, the same 3 x 7 A4 sheet of 63.5 x 38.1 mm labels with the name as
# text, the number as EAN-13 (check digit added) and the URL as QR Code, merged into one PDF.
# Run by hand, not in CI; installs glabels, xvfb and poppler-utils when they are missing.
#   bench/merge_pdf_peer.sh [records ...]    (default: 1000 10000)
set -euo pipefail

missing=()
command -v glabels-3-batch >/dev/null || missing+=(glabels)
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v pdfinfo >/dev/null || missing+=(poppler-utils)
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The records as examples/label_sheet_job.cpp writes them.
write_articles() {
  { echo "Name;Number;Url"
    seq 1 "$1" | awk '{ printf "Article %04d;400%09d;https://example.com/a/%d\n", $1, $1, $1 }'
  } > "$2"
}

# Millimetres as in BuildLabelSheet: margins 7.2 (left) and 15.1 (top), 2.5 between columns.
write_template() {
  cat > "$2" <<XML
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="bench" part="3x7" size="A4" description="3 x 7 labels, 63.5 x 38.1 mm">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="38.1mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="1mm"/>
      <Layout nx="3" ny="7" x0="7.2mm" y0="15.1mm" dx="66mm" dy="38.1mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="4mm" y="3mm" w="55mm" h="6mm" justify="Left" valign="Top" auto_shrink="False">
      <Span font_family="Liberation Sans" font_size="11" font_weight="Regular" font_italic="False"
            color="0x000000ff" line_spacing="1"><Field name="Name"/></Span>
    </Object-text>
    <Object-barcode x="1mm" y="11mm" w="37mm" h="20mm" backend="built-in" style="EAN-13"
                    text="True" checksum="True" color="0x000000ff" field="Number"/>
    <Object-barcode x="41mm" y="9mm" w="17mm" h="17mm" backend="libqrencode" style="1"
                    text="False" checksum="True" color="0x000000ff" field="Url"/>
  </Objects>
  <Merge type="Text/Semicolon/Line1Keys" src="$1"/>
</Glabels-document>
XML
}

sizes=("$@")
((${#sizes[@]})) || sizes=(1000 10000)
for n in "${sizes[@]}"; do
  write_articles "$n" "$work/articles.csv"
  write_template "$work/articles.csv" "$work/labels.glabels"
  # The time includes starting the virtual X server, a second or less.
  start=$(date +%s.%N)
  xvfb-run -a glabels-3-batch -o "$work/labels.pdf" "$work/labels.glabels" >/dev/null
  end=$(date +%s.%N)
  pages=$(pdfinfo "$work/labels.pdf" | awk '/^Pages:/ { print $2 }')
  # A template glabels does not fully understand still prints, one sheet of unmerged labels.
  if [ "$pages" -ne $(((n + 20) / 21)) ]; then
    echo "glabels-3-batch printed $pages pages for $n records: the template was not merged" >&2
    exit 1
  fi
  awk -v n="$n" -v s="$start" -v e="$end" -v p="$pages" 'BEGIN {
    printf "glabels-3-batch: %d records, %d pages, %.2f s, %.0f labels/s\n", n, p, e - s, n / (e - s) }'
done
