// Playing the browser build as a person on a phone would, through the page: taps with
// the touchscreen, drags with the devtools protocol's touch events, paced by the game's
// own frames (read from the test hook), never by wall-clock sleeps alone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './static_server.mjs';
import { launchPhone } from './browser.mjs';

// The build with the test hook (scripts/web_dist.sh --test), the release build, and where
// the screenshots go.
export const HOOKED = path.resolve(process.env.TIDYSHELF_WEB_DIST || 'build/web/dist-test');
export const RELEASE = path.resolve(process.env.TIDYSHELF_WEB_RELEASE || 'build/web/dist');
export const SHOTS = path.resolve(process.env.TIDYSHELF_E2E_OUT || 'build/web/e2e');

// A fresh phone's page, not yet pointed anywhere: its uncaught errors are collected in
// `errors`, its dialogs accepted and their texts kept in `dialogs`. `close` ends it.
export async function phonePage(options = {}) {
  const { context, close } = await launchPhone(options);
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  const dialogs = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('dialog', (d) => { dialogs.push(d.message()); d.accept().catch(() => {}); });
  return { context, page, errors, dialogs, close };
}

// A drawn face has many colours; a blank or single-colour canvas compresses to almost nothing.
export function assertDrawn(png, what) {
  assert.ok(png.length > 40000, `${what} looks blank (${png.length} bytes of PNG)`);
}

// A returning player: the page (or every page of a context) starts with stored progress at
// stage `index` (0-based), unless the game has stored its own since.
export function storeStageBeforeLoad(target, index) {
  return target.addInitScript((i) => {
    if (localStorage.getItem('tidyshelf.pref.curStageNum') !== null) return;
    localStorage.setItem('tidyshelf.pref.curStageNum', `i:${i}`);
    localStorage.setItem('tidyshelf.pref.curShowStageNum', `i:${i}`);
  }, index);
}

// A server on 127.0.0.1 for the build at `root` and a phone to open it with, both closed
// after the test `t`; `phone` overrides the phone's viewport and the like.
export async function openPhone(t, { root = HOOKED, phone = {} } = {}) {
  const hint = root === HOOKED ? ' --test' : '';
  assert.ok(fs.existsSync(path.join(root, 'app.js')), `no build in ${root}: run scripts/web_dist.sh${hint}`);
  fs.mkdirSync(SHOTS, { recursive: true });
  const server = await serve({ root });
  const opened = await phonePage(phone);
  t.after(async () => { await opened.close(); await server.close(); });
  return { ...opened, server };
}

// Until the splash has gone and the game's hook answers: after a load or a reload (before
// the game's first frame, so within a fixed generous limit).
export async function waitForGame(page) {
  await page.waitForFunction(() => !document.getElementById('splash'), null, { timeout: 120000, polling: 100 });
  await waitForHook(page);
}

// Canvas-relative CSS pixels (the hook's unit) to page pixels.
export async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

export const state = (page) => page.evaluate(() => Module.testState());
export const frame = (page) => page.evaluate(() => Module.testFrame());
export const gameTime = (page) => page.evaluate(() => Module.testTime());

// Waits are counted in the game's frames. Where a wall-clock limit must stay (something
// outside the game: a service worker, a page timer, a stalled game), it is that many frames
// at the frame rate measured on this page, times a wide margin: a machine can grow several
// times busier after the measurement (a run at load average 48 drew frames that slowly).
const SLACK = 10;
const MIN_WAIT_MS = 30000;
const frameRates = new WeakMap();

// Frames per second the page draws now (its animation frames, which pace the game).
export async function measureFrameRate(page, frames = 20) {
  const fps = await page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const t0 = performance.now();
    const step = () => (--left === 0 ? resolve((n * 1000) / (performance.now() - t0)) : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), frames);
  frameRates.set(page, fps);
  return fps;
}

// The wall-clock limit for `frames` frames of this page, measured on first use.
export async function frameBudgetMs(page, frames) {
  const fps = frameRates.get(page) || (await measureFrameRate(page));
  return Math.max(MIN_WAIT_MS, Math.ceil((frames / fps) * 1000 * SLACK));
}

// The download and compile before the first frame have no frames to count: a generous
// fixed limit, then the frame rate is measured anew (a reload may find the machine busier).
export async function waitForHook(page, timeout = 120000) {
  await page.waitForFunction(() => window.Module && typeof Module.testState === 'function' && Module.testFrame() > 0,
    null, { timeout, polling: 100 });
  await measureFrameRate(page);
}

// Until `count` more frames have been drawn.
export async function waitFrames(page, count = 1) {
  const target = (await frame(page)) + count;
  await page.waitForFunction((f) => Module.testFrame() >= f, target,
    { timeout: await frameBudgetMs(page, count), polling: 'raf' });
}

// Until the hook's state passes `test`, within `frames` frames of the game; returns that state.
export async function waitForState(page, test, what, frames = 3600) {
  let last = await state(page);
  const limit = last.frame + frames;
  while (!test(last)) {
    if (last.frame > limit) throw new Error(`no ${what} in ${frames} frames; last state: ${JSON.stringify(summary(last))}`);
    await waitFrames(page, 2);
    last = await state(page);
  }
  return last;
}

export function summary(s) {
  if (!s) return s;
  return { scene: s.scene, gameState: s.gameState, stage: s.stage, showStage: s.showStage, frame: s.frame,
    buttons: (s.buttons || []).map((b) => b.name), won: s.board && s.board.won, plan: s.board && s.board.plan };
}

// The identities slot by slot: what a move changes, an undo or a resume must put back.
export const boardRows = (s) => JSON.stringify(((s.board && s.board.books) || []).map((b) => [b.line, b.slot, b.id]));

export const button = (s, name) => (s.buttons || []).find((b) => b.name === name && b.interactable);
// The text of the label whose path ends with `end`.
export const shownText = (s, end) => ((s.texts || []).find((x) => x.path.endsWith(end)) || {}).text;

export async function tapButton(page, name, frames = 3600) {
  const s = await waitForState(page, (x) => button(x, name), `the ${name} button`, frames);
  const b = button(s, name);
  const o = await canvasOrigin(page);
  await page.touchscreen.tap(o.x + b.x, o.y + b.y);
  await waitFrames(page, 2);
}

// NEXT on the success popup, once its reward has counted up: a tap before that is not taken.
export async function tapNext(page) {
  await waitForState(page, (s) => button(s, 'NextBtn') && Number(shownText(s, 'GetCoinText')) > 0, 'the reward counted');
  await tapButton(page, 'NextBtn');
}

// One drag: press, `steps` moves along the straight line, `linger` frames held still,
// release; one frame each, as a finger's events arrive a frame or more apart.
export async function drag(page, cdp, from, to, steps = 12, linger = 0) {
  const o = await canvasOrigin(page);
  const point = (p) => [{ x: o.x + p.x, y: o.y + p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  await waitFrames(page, 1);
  for (let i = 1; i <= steps; i++) {
    const t = i / steps;
    const p = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await waitFrames(page, 1);
  }
  if (linger > 0) await waitFrames(page, linger);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(page, 1);
}

// Plays the board to its win with the moves the hook's solver plans; returns the drags made.
// A fast finger (few steps) lingers at the end while the row catches up, a jump a frame.
export async function solveBoard(page, cdp, maxDrags = 60, { steps = 12, linger = 0 } = {}) {
  let drags = 0;
  for (;;) {
    const s = await state(page);
    if (!s.board || s.board.won || s.gameState !== 'PLAY') return drags;
    const plan = s.board.plan;
    if (!plan) return drags;
    if (++drags > maxDrags) throw new Error(`no win after ${maxDrags} drags: ${JSON.stringify(summary(s))}`);
    if (plan.tap) {
      const o = await canvasOrigin(page);
      await page.touchscreen.tap(o.x + plan.press.x, o.y + plan.press.y);
      await waitFrames(page, 2);
    } else {
      await drag(page, cdp, plan.press, plan.release, steps, linger);
    }
    await waitFrames(page, 8);  // the row's books glide into their slots
  }
}

// The hint's drags to the win, each as the hook plans it: a hinted drag that moves nothing
// is a fault of the plan, not a finger's to make good.
export async function solveWithHints(page, cdp, maxDrags = 80) {
  for (let drags = 0; ; drags++) {
    const s = await state(page);
    if (!s.board || s.board.won || s.gameState !== 'PLAY' || !s.board.plan) return;
    if (drags >= maxDrags) throw new Error(`no win after ${maxDrags} drags: ${JSON.stringify(summary(s))}`);
    const { press, release, tap } = s.board.plan;
    if (tap) {
      await solveBoard(page, cdp);
      return;
    }
    await drag(page, cdp, press, release, 12, 4);
    await waitFrames(page, 8);
    const after = await state(page);
    if (after.gameState === 'PLAY')
      assert.notEqual(boardRows(after), boardRows(s), `the hinted drag moved nothing: ${JSON.stringify(s.board.plan)}`);
  }
}
