#!/bin/sh
# Regenerates mermaid_flowcharts.json from mermaid_flowcharts.txt with the mermaid package's own
# parser. Needs Node and npm (apt-get install -y nodejs npm) and the npm registry; the packages go
# into a temporary folder that is removed afterwards. The tests only read the committed JSON.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/make_mermaid_expectations.mjs" "$work/"
cd "$work"
npm init -y >/dev/null
npm install --no-audit --no-fund --silent mermaid jsdom
node make_mermaid_expectations.mjs "$here/mermaid_flowcharts.txt" "$here/mermaid_flowcharts.json"
npm ls mermaid jsdom --depth=0 | sed -n '2,3p' >"$here/mermaid_flowcharts.versions"
