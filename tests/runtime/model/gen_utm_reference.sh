#!/usr/bin/env bash
# Writes utm_reference.txt: "lat lon zone easting northing" computed by GeographicLib's GeoConvert
# (Debian package geographiclib-tools), an implementation independent of ours. Not run by CI;
# rerun by hand only when the grid of points changes.
set -euo pipefail
cd "$(dirname "$0")"
out=utm_reference.txt
echo "# lat lon zone easting northing (GeoConvert, zone forced to the plain 6-degree zone)" > "$out"
for lat in -79.5 -60 -45.25 -33.5 -10 -0.5 0.5 10 33.5 45.25 51.75 70 83.5; do
  for lon in -177 -120.5 -75.9 -3.7 0.1 2.999 3 4.4 45.5 121.25 151.2 178.9; do
    zone=$(python3 -c "import math; print(int(math.trunc(($lon+180)/6))+1)")
    hemi=n; [[ $lat == -* ]] && hemi=s
    read -r z e n < <(echo "$lat $lon" | GeoConvert -u -z "${zone}${hemi}" -p 4)
    echo "$lat $lon $zone $e $n" >> "$out"
  done
done
