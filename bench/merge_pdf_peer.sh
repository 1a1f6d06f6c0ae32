#!/usr/bin/env bash
# Our main job's merge and Debian's glabels-3-batch on the same records and sheet, side by side
# on one core: the same articles CSV, the same 3 x 7 A4 sheet of 63.5 x 38.1 mm labels with the
# name as text, the number as EAN-13 (check digit added) and the URL as QR Code, merged into one
# PDF. Each PDF is checked before its figure counts (pages, the names and every code of the first
# and last pages read back by ZXing-C++, through examples/label_sheet_check); a PDF that fails
# stops the script without a figure.
# Run by hand, not in CI; installs glabels and poppler-utils when they are missing, and builds
# the two programs it needs in the build folder when they are not there.
#   bench/merge_pdf_peer.sh [build folder]    (default: build; records 1,000 and 10,000)
#   CORE=3 picks the core (default 2).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
core=${CORE:-2}
sizes=(1000 10000)

missing=()
command -v glabels-3-batch >/dev/null || missing+=(glabels)
command -v pdfinfo >/dev/null || missing+=(poppler-utils)
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
ours="$build/bench/bench_merge_pdf"
check="$build/examples/label_sheet_check"
if [ ! -x "$ours" ] || [ ! -x "$check" ]; then
  cmake --build "$build" -j2 --target bench_merge_pdf label_sheet_check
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
# Every object needs its matrix (a0..a5): one left out reads as all zeros and draws nothing.
# EAN-13 is a style of the gnu-barcode backend; the QR Code's is IEC18004 in libqrencode's.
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
    <Object-text x="4mm" y="3mm" w="55mm" h="6mm" justify="Left" valign="Top" auto_shrink="False"
                 a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Liberation Sans" font_size="11" font_weight="Regular" font_italic="False"
            color="0x000000ff" line_spacing="1"><Field name="Name"/></Span>
    </Object-text>
    <Object-barcode x="1mm" y="11mm" w="37mm" h="20mm" backend="gnu-barcode" style="EAN-13"
                    text="True" checksum="True" color="0x000000ff" field="Number"
                    a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-barcode x="41mm" y="9mm" w="17mm" h="17mm" backend="libqrencode" style="IEC18004"
                    text="False" checksum="True" color="0x000000ff" field="Url"
                    a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
  </Objects>
  <Merge type="Text/Semicolon/Line1Keys" src="$1"/>
</Glabels-document>
XML
}

# Ours: the benchmark keeps each run's PDF for the check.
mkdir -p "$work/ours"
QDX_BENCH_PDF_DIR="$work/ours" QT_QPA_PLATFORM=offscreen taskset -c "$core" "$ours" \
  --benchmark_format=json --benchmark_out="$work/ours.json" >/dev/null 2>"$work/ours.log"
declare -A our_rate
for n in "${sizes[@]}"; do
  "$check" "$work/ours/labels_$n.pdf" "$n" >/dev/null || {
    echo "our PDF of $n records fails its check" >&2; exit 1; }
  our_rate[$n]=$(grep -A30 "\"BM_MergeToPdf/$n/" "$work/ours.json" |
    awk -F': ' '/"labels\/s"/ { sub(",", "", $2); print $2; exit }')
done

for n in "${sizes[@]}"; do
  write_articles "$n" "$work/articles.csv"
  write_template "$work/articles.csv" "$work/labels.glabels"
  rm -f "$work/labels.pdf"
  start=$(date +%s.%N)
  taskset -c "$core" glabels-3-batch -o "$work/labels.pdf" "$work/labels.glabels" >/dev/null 2>&1
  end=$(date +%s.%N)
  if ! "$check" "$work/labels.pdf" "$n" >"$work/check.log" 2>&1; then
    echo "glabels-3-batch's PDF of $n records fails its check; no figure:" >&2
    head -5 "$work/check.log" >&2
    exit 1
  fi
  awk -v n="$n" -v s="$start" -v e="$end" -v o="${our_rate[$n]}" 'BEGIN {
    peer = n / (e - s)
    printf "%6d records: ours %.0f labels/s, glabels-3-batch %.0f labels/s (%.2f s), ratio %.0fx\n",
           n, o, peer, e - s, o / peer }'
done
