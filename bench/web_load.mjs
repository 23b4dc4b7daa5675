// Navigation to the title face in headless Chromium as a phone: from the start of the
// navigation to the game's first drawn frame past its bridge scene (the moment the page's
// splash goes). Three cases, each a median over several runs:
//   loopback  a first visit over 127.0.0.1
//   phone     a first visit under 9 Mbit/s with a 60 ms round trip (devtools throttling)
//   offline   the second visit with the network off (the service worker's cache)
//   node bench/web_load.mjs [DIST] [--runs N]
import path from 'node:path';
import { serve } from '../tests/e2e/static_server.mjs';
import { launchPhone } from '../tests/e2e/browser.mjs';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const RUNS = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
const DIST = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') || 'build/web/dist');
const PHONE_NET = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

async function firstFrameMs(page) {
  await page.waitForFunction(() => window.tidyshelfFirstFrameMs !== undefined, null, { timeout: 120000, polling: 20 });
  return page.evaluate(() => window.tidyshelfFirstFrameMs);
}

async function visit(server, network) {
  const { context, close } = await launchPhone();
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    await page.goto(server.url, { waitUntil: 'commit' });
    const cold = await firstFrameMs(page);
    // Second visit, offline, once the service worker controls the page.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 60000 });
    await page.evaluate(() => caches.keys().then((k) => k.length));
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    await context.setOffline(true);
    await page.reload({ waitUntil: 'commit' });
    const offline = await firstFrameMs(page);
    return { cold, offline };
  } finally {
    await close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await serve({ root: DIST });
try {
  const results = { loopback: [], phone: [], offline: [] };
  for (let i = 0; i < RUNS; i++) {
    const a = await visit(server, null);
    results.loopback.push(a.cold);
    results.offline.push(a.offline);
    const b = await visit(server, PHONE_NET);
    results.phone.push(b.cold);
    console.log(`run ${i + 1}: loopback ${a.cold.toFixed(0)} ms, phone ${b.cold.toFixed(0)} ms, offline ${a.offline.toFixed(0)} ms`);
  }
  for (const [k, v] of Object.entries(results)) {
    console.log(`title_face_ms_${k} median ${median(v).toFixed(0)} min ${Math.min(...v).toFixed(0)} max ${Math.max(...v).toFixed(0)}`);
  }
} finally {
  await server.close();
}
