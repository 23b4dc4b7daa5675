// Frame time while dragging books, in headless Chromium as a phone (SwiftShader WebGL on
// the CPU: a real phone's GPU draws far faster; compare runs on one machine only).
// Uses the test build (build/web/dist-test): starts the first stage, plays it with touch
// drags, and reports the time each frame took to tick and draw (measured in the wasm)
// and the page's frame intervals (requestAnimationFrame) during the drags.
//   node bench/web_drag.mjs [DIST]
import path from 'node:path';
import { serve } from '../tests/e2e/static_server.mjs';
import { launchPhone } from '../tests/e2e/browser.mjs';
import { solveBoard, tapButton, waitForHook, waitForState } from '../tests/e2e/game.mjs';

const DIST = path.resolve(process.argv[2] || 'build/web/dist-test');

function stats(name, xs) {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  const mean = s.reduce((a, b) => a + b, 0) / Math.max(1, s.length);
  console.log(`${name} frames ${s.length} mean ${mean.toFixed(2)} median ${at(0.5).toFixed(2)} p95 ${at(0.95).toFixed(2)} max ${s[s.length - 1].toFixed(2)}`);
}

const server = await serve({ root: DIST });
const { context, close } = await launchPhone();
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(server.url);
  await waitForHook(page, 120000);
  await tapButton(page, 'GameStart', 120000);
  await waitForState(page, (s) => s.gameState === 'PLAY', 'PLAY');
  await page.evaluate(() => {
    window.benchIntervals = [];
    let last = performance.now();
    const tick = (t) => { window.benchIntervals.push(t - last); last = t; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    Module.testFrameTimes();  // forget the start-up frames
  });
  const cdp = await context.newCDPSession(page);
  const drags = await solveBoard(page, cdp);
  const work = await page.evaluate(() => Module.testFrameTimes());
  const intervals = await page.evaluate(() => window.benchIntervals.slice(1));
  console.log(`drags ${drags}`);
  stats('frame_work_ms (tick + draw in the wasm)', work);
  stats('frame_interval_ms (requestAnimationFrame)', intervals);
} finally {
  await close();
  await server.close();
}
