// A tall phone (390 x 844 CSS px at 3x, 9:19.5): the canvas fills the screen with no bars,
// and a three-row stage is played to its win with touch drags.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openPhone, SHOTS, solveBoard, state, storeStageBeforeLoad, summary, tapButton, waitForGame, waitForState } from './game.mjs';
const THREE_ROWS = 16;  // stage 17, the first of three rows

test('a tall phone plays a three-row stage edge to edge', { timeout: 300000 }, async (t) => {
  const { server, context, page, errors } = await openPhone(t, { phone: { viewport: { width: 390, height: 844 } } });
  // A returning player at stage 17.
  await storeStageBeforeLoad(context, THREE_ROWS);
  await page.goto(server.url);
  await waitForGame(page);

  const canvas = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, w: innerWidth, h: innerHeight };
  });
  assert.deepEqual([canvas.x, canvas.y, canvas.width, canvas.height], [0, 0, canvas.w, canvas.h],
    'the canvas fills the screen');

  const title = await waitForState(page, (s) => s.stage === THREE_ROWS, 'stage 17 on the title face');
  assert.equal(title.showStage, THREE_ROWS);
  await tapButton(page, 'GameStart');
  await waitForState(page, (s) => s.gameState === 'PLAY', 'PLAY on stage 17');
  await page.screenshot({ path: path.join(SHOTS, 'tall-three-rows.png') });
  const cdp = await context.newCDPSession(page);
  // Fast swipes: each held frame moves the run, wherever the finger is.
  const drags = await solveBoard(page, cdp, 80, { steps: 3, linger: 6 });
  const won = await waitForState(page, (s) => s.gameState === 'CLEAR', 'the success popup');
  assert.ok(drags > 0, JSON.stringify(summary(won)));
  await page.screenshot({ path: path.join(SHOTS, 'tall-three-rows-won.png') });
  assert.equal((await state(page)).stage, THREE_ROWS);
  assert.deepEqual(errors, [], 'no uncaught page errors');
});
