// Pictures of what a player sees, on a 390 x 844 phone at 3x: the title face, stages 1, 11
// and 17 (one, two and three shelves), a drag held halfway, the board after the first drop,
// a group on stage 11 just completed (flashing, its glints up), and the success popup. Saved to build/web/e2e/screens/ for people to
// look at; the test checks only that each picture was drawn.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './static_server.mjs';
import { assertDrawn, button, canvasOrigin, drag, HOOKED as ROOT, phonePage, SHOTS as E2E_OUT, solveBoard, state, storeStageBeforeLoad, tapButton,
  waitForGame, waitForState, waitFrames } from './game.mjs';

const SHOTS = path.join(E2E_OUT, 'screens');
const PHONE_390 = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(SHOTS, name) });
  assertDrawn(png, name);
}

// A fresh phone whose stored progress puts it on stage `index` (0-based), at its title face.
async function openAtStage(server, index) {
  const phone = await phonePage(PHONE_390);
  const { page } = phone;
  await storeStageBeforeLoad(page, index);
  await page.goto(server.url);
  await waitForGame(page);
  await waitForState(page, (s) => button(s, 'GameStart'), 'the title face');
  return phone;
}

// Plays the solver's moves until a drop completes a group. Each drop is pictured as soon as
// it has been judged, before asking the game anything, so that the picture catches the group
// while it flashes; the picture of the first drop that completed a group is kept.
async function shootCompletedGroup(phone, name) {
  const { page, context } = phone;
  const cdp = await context.newCDPSession(page);
  const file = path.join(SHOTS, name);
  let done = (await state(page)).board.groupsDone;
  for (let drags = 0; drags < 40; drags++) {
    const s = await state(page);
    const plan = s.board && s.board.plan;
    if (!plan || s.gameState !== 'PLAY' || plan.tap) break;
    await drag(page, cdp, plan.press, plan.release);
    const png = await page.screenshot();
    const after = await state(page);
    if (after.board.groupsDone > done) {
      fs.writeFileSync(file, png);
      assertDrawn(png, name);
      return;
    }
    done = after.board.groupsDone;
    await waitFrames(page, 8);  // the row's books glide into their slots
  }
  assert.fail('no drop completed a group');
}

async function play(page) {
  await tapButton(page, 'GameStart');
  return waitForState(page, (s) => s.gameState === 'PLAY', 'PLAY');
}

test('the screens a player meets are drawn on a tall phone', { timeout: 600000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(ROOT, 'app.js')), `no test build in ${ROOT}: run scripts/web_dist.sh --test`);
  fs.mkdirSync(SHOTS, { recursive: true });
  const server = await serve({ root: ROOT });
  t.after(() => server.close());

  const first = await openAtStage(server, 0);
  try {
    const { page, context } = first;
    await shot(page, 'title.png');
    const s = await play(page);
    await shot(page, 'stage-1.png');
    const cdp = await context.newCDPSession(page);
    const plan = s.board.plan;
    const o = await canvasOrigin(page);
    const at = (p) => [{ x: o.x + p.x, y: o.y + p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    const half = { x: (plan.press.x + plan.release.x) / 2, y: (plan.press.y + plan.release.y) / 2 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(plan.press) });
    for (let i = 1; i <= 8; i++) {
      const p = { x: plan.press.x + (half.x - plan.press.x) * (i / 8), y: plan.press.y + (half.y - plan.press.y) * (i / 8) };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
      await waitFrames(page, 1);
    }
    await waitFrames(page, 6);
    await shot(page, 'drag.png');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(plan.release) });
    await waitFrames(page, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFrames(page, 4);
    await shot(page, 'after-drop.png');  // a drop that puts a group in order flashes it
    if ((await state(page)).gameState === 'PLAY') await solveBoard(page, cdp);
    await waitForState(page, (x) => button(x, 'NextBtn'), 'the success popup');
    await waitFrames(page, 90);  // the stars come one by one
    await shot(page, 'success.png');
  } finally {
    await first.close();
  }

  for (const index of [10, 16]) {
    const phone = await openAtStage(server, index);
    try {
      await play(phone.page);
      await shot(phone.page, `stage-${index + 1}.png`);
      if (index === 10) await shootCompletedGroup(phone, 'group.png');
    } finally {
      await phone.close();
    }
  }
});
