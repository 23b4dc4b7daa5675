// A late stage on the smallest phone (360 x 640 CSS px at 3x): stage 120's three full rows
// are wide enough to read and to drag, and the stage is played to its win with touch.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openPhone, SHOTS, solveWithHints, state, storeStageBeforeLoad, summary, tapButton, waitForGame, waitForState, waitFrames } from './game.mjs';

const STAGE_120 = 119;  // the stage index behind the badge's 120
const NARROWEST_BOOK_CSS_PX = 24;

// The pitch of each row's books in CSS px: the narrowest book a finger has to hit.
function narrowestPitch(board) {
  const lines = new Map();
  for (const b of board.books) lines.set(b.line, [...(lines.get(b.line) || []), b.x]);
  let narrowest = Infinity;
  for (const xs of lines.values()) {
    xs.sort((a, b) => a - b);
    for (let i = 1; i < xs.length; i++) narrowest = Math.min(narrowest, xs[i] - xs[i - 1]);
  }
  return narrowest;
}

test('stage 120 on a 360 x 640 phone: three rows a finger can read and play to the win', { timeout: 300000 }, async (t) => {
  const { server, context, page, errors } = await openPhone(t);
  // A returning player at stage 120.
  await storeStageBeforeLoad(context, STAGE_120);
  await page.goto(server.url);
  await waitForGame(page);
  await waitForState(page, (s) => s.stage === STAGE_120, 'stage 120 on the title face');
  await waitFrames(page, 10);
  await page.screenshot({ path: path.join(SHOTS, 'title-120.png') });
  await tapButton(page, 'GameStart');
  const playing = await waitForState(page, (s) => s.gameState === 'PLAY' && s.board, 'PLAY on stage 120');
  await page.screenshot({ path: path.join(SHOTS, 'stage-120.png') });
  const lines = new Set(playing.board.books.map((b) => b.line));
  assert.equal(lines.size, 3, 'three rows');
  const pitch = narrowestPitch(playing.board);
  t.diagnostic(`narrowest book ${pitch.toFixed(1)} CSS px`);
  assert.ok(pitch >= NARROWEST_BOOK_CSS_PX, `books ${pitch.toFixed(1)} CSS px apart`);

  const cdp = await context.newCDPSession(page);
  await solveWithHints(page, cdp, 120);
  const won = await waitForState(page, (s) => s.gameState === 'CLEAR', 'the success popup');
  await page.screenshot({ path: path.join(SHOTS, 'stage-120-won.png') });
  assert.equal(won.stage, STAGE_120, JSON.stringify(summary(won)));
  assert.deepEqual(errors, [], 'no uncaught page errors');
});
