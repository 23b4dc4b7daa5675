// The page audit of a phone visit: serves a web build on 127.0.0.1, runs Lighthouse with
// its mobile settings (emulated phone, slow network and CPU) in Debian's Chromium, and
// prints the four category scores (0-100) and the figures behind performance.
//   node bench/lighthouse.mjs [DIST]      (default: build/web/dist-ship when built, else build/web/dist)
// Lighthouse lives in bench/lighthouse/ with its own lock file, so the test command never
// installs it: `npm ci --prefix bench/lighthouse` once (bench/lighthouse.sh does it).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFile, execFileSync } from 'node:child_process';
import { promisify } from 'node:util';
import { fileURLToPath } from 'node:url';
import { serve } from '../tests/e2e/static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const shipped = path.join(root, 'build/web/dist-ship');
const DIST = path.resolve(process.argv[2] || (fs.existsSync(path.join(shipped, 'index.html')) ? shipped : path.join(root, 'build/web/dist')));
const cli = path.join(here, 'lighthouse/node_modules/lighthouse/cli/index.js');
if (!fs.existsSync(cli)) {
  console.error('Lighthouse is not installed: npm ci --prefix bench/lighthouse');
  process.exit(1);
}
const chromium = process.env.CHROME_PATH || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

const server = await serve({ root: DIST, host: '127.0.0.1', port: 0 });
const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'tidyshelf-lighthouse-')), 'report.json');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidyshelf-lighthouse-profile-'));
const flags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
try {
  // Asynchronously: the page's server runs in this process.
  await promisify(execFile)(process.execPath, [cli, server.url, '--quiet', '--output=json', `--output-path=${out}`,
    '--only-categories=performance,accessibility,best-practices,seo', `--chrome-flags=${flags.join(' ')}`],
  { env: { ...process.env, CHROME_PATH: chromium }, timeout: 900000, maxBuffer: 64 << 20 });
} finally {
  await server.close();
}
const report = JSON.parse(fs.readFileSync(out, 'utf8'));
const score = (id) => Math.round((report.categories[id]?.score ?? 0) * 100);
console.log(`build ${path.relative(root, DIST)}`);
console.log(`performance ${score('performance')} accessibility ${score('accessibility')} ` +
  `best-practices ${score('best-practices')} seo ${score('seo')}`);
for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'interactive',
  'cumulative-layout-shift', 'speed-index']) {
  const a = report.audits[id];
  if (a) console.log(`${id} ${a.displayValue ?? ''}`);
}
const lcp = report.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0]?.node?.snippet;
if (lcp) console.log(`largest paint ${lcp}`);
// What keeps a category under 100, for the one who reads this next.
for (const [id, cat] of Object.entries(report.categories)) {
  const failing = cat.auditRefs.filter((r) => r.weight > 0 && (report.audits[r.id].score ?? 1) < 0.9)
    .map((r) => r.id);
  if (failing.length) console.log(`${id} loses on: ${failing.join(', ')}`);
}
