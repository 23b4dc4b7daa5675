// Frame time while dragging books, in headless Chromium as a phone (SwiftShader WebGL on
// the CPU: a real phone's GPU draws far faster; compare runs on one machine only).
// Uses the test build (build/web/dist-test): starts the first stage, plays it with touch
// drags, and reports the time each frame took to tick and draw (measured in the wasm)
// and the page's frame intervals (requestAnimationFrame) during the drags.
// The renderer skips a frame in which nothing changed (between touch moves, say), and a
// skipped frame costs a fraction of a drawn one: so the frame times come as three lines,
// every frame (the figure this bench always printed), the frames drawn and the frames
// skipped, each with its count. Compare drawn with drawn: the all-frames median moves with
// how many frames draw as much as with what they cost.
// One play of the stage is a few dozen frames; --runs N plays it N times, each in a fresh
// browser, and pools the frames, for a sample a comparison can stand on.
//   node bench/web_drag.mjs [DIST] [--runs N]
import path from 'node:path';
import { parseArgs } from 'node:util';
import { serve } from '../tests/e2e/static_server.mjs';
import { launchPhone } from '../tests/e2e/browser.mjs';
import { solveBoard, tapButton, waitForHook, waitForState } from '../tests/e2e/game.mjs';

const { values: options, positionals } = parseArgs({ options: { runs: { type: 'string', default: '1' } },
  allowPositionals: true });
const DIST = path.resolve(positionals[0] || 'build/web/dist-test');
const RUNS = Math.max(1, Number(options.runs) || 1);

function stats(name, xs) {
  if (xs.length === 0) {
    console.log(`${name} frames 0`);
    return;
  }
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  const mean = s.reduce((a, b) => a + b, 0) / Math.max(1, s.length);
  console.log(`${name} frames ${s.length} mean ${mean.toFixed(2)} median ${at(0.5).toFixed(2)} p95 ${at(0.95).toFixed(2)} max ${s[s.length - 1].toFixed(2)}`);
}

// One play of the first stage: its drags and the frame times and intervals during them.
async function playOnce(url) {
  const { context, close } = await launchPhone();
  try {
    return await play(context, url);
  } finally {
    await close();
  }
}

async function play(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(url);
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
  const { drawn, skipped } = await page.evaluate(() => Module.testFrameTimes());
  const intervals = await page.evaluate(() => window.benchIntervals.slice(1));
  return { drags, drawn, skipped, intervals };
}

const server = await serve({ root: DIST });
try {
  let drags = 0;
  const drawn = [];
  const skipped = [];
  const intervals = [];
  for (let run = 0; run < RUNS; run++) {
    const r = await playOnce(server.url);
    drags += r.drags;
    drawn.push(...r.drawn);
    skipped.push(...r.skipped);
    intervals.push(...r.intervals);
  }
  const share = (100 * drawn.length) / Math.max(1, drawn.length + skipped.length);
  console.log(`runs ${RUNS} drags ${drags} frames drawn ${drawn.length} skipped ${skipped.length} (${share.toFixed(0)} % drawn)`);
  stats('frame_work_ms (tick + draw in the wasm, every frame)', [...drawn, ...skipped]);
  stats('frame_work_drawn_ms (frames the renderer drew)', drawn);
  stats('frame_work_skipped_ms (frames left as they were)', skipped);
  stats('frame_interval_ms (requestAnimationFrame)', intervals);
} finally {
  await server.close();
}
