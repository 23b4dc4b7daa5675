// Playing the browser build as a person on a phone would, through the page: taps with
// the touchscreen, drags with the devtools protocol's touch events, paced by the game's
// own frames (read from the test hook), never by wall-clock sleeps alone.

// Canvas-relative CSS pixels (the hook's unit) to page pixels.
export async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

export const state = (page) => page.evaluate(() => Module.testState());
export const frame = (page) => page.evaluate(() => Module.testFrame());

export async function waitForHook(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module && typeof Module.testState === 'function' && Module.testFrame() > 0,
    null, { timeout, polling: 100 });
}

// Until `count` more frames have been drawn.
export async function waitFrames(page, count = 1, timeout = 30000) {
  const target = (await frame(page)) + count;
  await page.waitForFunction((f) => Module.testFrame() >= f, target, { timeout, polling: 'raf' });
}

// Until the hook's state passes `test`; returns that state.
export async function waitForState(page, test, what, timeout = 60000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeout) {
    last = await state(page);
    if (test(last)) return last;
    await waitFrames(page, 2);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(summary(last))}`);
}

export function summary(s) {
  if (!s) return s;
  return { scene: s.scene, gameState: s.gameState, stage: s.stage, showStage: s.showStage, frame: s.frame,
    buttons: (s.buttons || []).map((b) => b.name), won: s.board && s.board.won, plan: s.board && s.board.plan };
}

export const button = (s, name) => (s.buttons || []).find((b) => b.name === name && b.interactable);

export async function tapButton(page, name, timeout = 60000) {
  const s = await waitForState(page, (x) => button(x, name), `the ${name} button`, timeout);
  const b = button(s, name);
  const o = await canvasOrigin(page);
  await page.touchscreen.tap(o.x + b.x, o.y + b.y);
  await waitFrames(page, 2);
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
