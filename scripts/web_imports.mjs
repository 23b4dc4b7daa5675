// Prints every module file a browser fetches from an entry module's static imports.
import fs from 'node:fs';
import path from 'node:path';

const seen = new Set();
function walk(file) {
  if (seen.has(file) || !fs.existsSync(file)) return;
  seen.add(file);
  const text = fs.readFileSync(file, 'utf8');
  for (const m of text.matchAll(/(?:import|export)\s*[^'"]*?from\s*['"](\.[^'"]+)['"]|import\s*['"](\.[^'"]+)['"]/g)) {
    walk(path.resolve(path.dirname(file), m[1] || m[2]));
  }
}
walk(path.resolve(process.argv[2]));
seen.delete(path.resolve(process.argv[2]));
console.log([...seen].join('\n'));
