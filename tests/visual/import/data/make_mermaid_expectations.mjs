// Writes what the mermaid package itself parses from each flowchart of the examples file: the
// nodes (identifier, text) in the order the package keeps them and the edges (ends, text) in
// order. Run through make_mermaid_expectations.sh, which installs the packages for it.
import { readFileSync, writeFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';

const [, , inputPath, outputPath] = process.argv;

// The package sanitises texts through DOMPurify, which needs a DOM.
const dom = new JSDOM('<!DOCTYPE html><html><body></body></html>');
globalThis.window = dom.window;
globalThis.document = dom.window.document;
globalThis.DOMParser = dom.window.DOMParser;
globalThis.Element = dom.window.Element;
globalThis.HTMLElement = dom.window.HTMLElement;
globalThis.SVGElement = dom.window.SVGElement;
if (!globalThis.navigator) globalThis.navigator = dom.window.navigator;

const { default: mermaid } = await import('mermaid');
mermaid.initialize({ startOnLoad: false, securityLevel: 'strict' });

// Every example starts at a "flowchart" or "graph" line.
function splitExamples(text) {
  const examples = [];
  for (const line of text.split(/\r\n|\r|\n/)) {
    if (/^(flowchart|graph)\b/.test(line)) examples.push([line]);
    else if (examples.length > 0) examples[examples.length - 1].push(line);
  }
  return examples.map((lines) => lines.join('\n').replace(/\n+$/, ''));
}

const results = [];
for (const source of splitExamples(readFileSync(inputPath, 'utf8'))) {
  const diagram = await mermaid.mermaidAPI.getDiagramFromText(source);
  const db = diagram.db;
  const vertices = db.getVertices();
  const list = vertices instanceof Map ? [...vertices.values()] : Object.values(vertices);
  results.push({
    source,
    nodes: list.map((v) => ({ id: v.id, text: v.text ?? v.id })),
    edges: db.getEdges().map((e) => ({ from: e.start, to: e.end, text: e.text ?? '' })),
  });
}
writeFileSync(outputPath, JSON.stringify(results, null, 2) + '\n');
console.log(`${results.length} examples written to ${outputPath}`);
