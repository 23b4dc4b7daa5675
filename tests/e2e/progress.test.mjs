// Progress a player sees, in the browser on a phone: the first-stage tutorial, a clear
// whose reward is claimed times the multiplier, a hint and an undo on the next stage, and
// the stage map with the stars earned. Screenshots go to build/web/e2e.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { boardRows as rows, button, drag, gameTime, openPhone, SHOTS, shownText as text, solveBoard, state, tapButton, tapNext, waitForGame, waitForState, waitFrames }
  from './game.mjs';

// The guide's hand: well into carrying the run, and the length of one round
// (progress::GuideDemo), after which it rests on the book for half a second.
const GUIDE_CARRIED_S = 1.3;
const GUIDE_LOOP_S = 3.15;

async function untilGameTime(page, seconds) {
  while ((await gameTime(page)) < seconds) await waitFrames(page, 1);
}

test('tutorial, claimed multiplier, hint, undo and the stage map', { timeout: 600000 }, async (t) => {
  const { server, context, page, errors } = await openPhone(t);
  await page.goto(server.url);
  await waitForGame(page);
  const cdp = await context.newCDPSession(page);

  // A fresh install's first stage: with one line, the hand drags the hinted book along its
  // row (the board itself as dealt) until the first drag.
  await tapButton(page, 'GameStart');
  const dealt = await waitForState(page, (s) => s.gameState === 'PLAY' && s.board && s.board.plan, 'play');
  const { line, fromSlot } = dealt.board.plan;
  const book = (s, slot) => s.board.books.find((b) => b.line === line && b.slot === slot);
  const pitch = Math.abs(book(dealt, 1).x - book(dealt, 0).x);
  const carried = await waitForState(page, (s) => Math.abs(book(s, fromSlot).x - book(dealt, fromSlot).x) > pitch / 2,
    'the hand carrying the hinted book', 600);
  assert.equal(rows(carried), rows(dealt), 'the hand moved the board itself');
  await page.screenshot({ path: path.join(SHOTS, 'progress_tutorial.png') });
  await solveBoard(page, cdp);

  // The clear: claim the multiplier when the page's ads have a video ready.
  // The reward shows once the stars are revealed; the claim is offered with it.
  const offered = await waitForState(page, (s) => button(s, 'NextBtn') && Number(text(s, 'GetCoinText')) > 0,
    'the success popup with its reward');
  let claimed = false;
  if (button(offered, 'ClaimBtn')) {
    const reward = text(offered, 'GetCoinText');
    await tapButton(page, 'ClaimBtn');
    // The video's close control (top right) answers once its countdown is over; the
    // claimed reward replaces the single one when the video has closed.
    const corner = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      const px = 100 / window.devicePixelRatio;  // the close control's centre, 100 device pixels in
      return { x: r.left + r.width - px, y: r.top + px };
    });
    let after = await state(page);
    for (let i = 0; i < 60 && text(after, 'GetCoinText') === reward; i++) {
      await page.touchscreen.tap(corner.x, corner.y);
      await waitFrames(page, 60);
      after = await state(page);
    }
    await waitFrames(page, 20);
    claimed = true;
    assert.ok(Number(text(after, 'GetCoinText')) > Number(reward), 'the claim multiplied the reward');
  }
  await page.screenshot({ path: path.join(SHOTS, 'progress_claim.png') });
  await tapButton(page, 'NextBtn');

  // The next stage: a hint (paid from the first reward), one drag, and its undo. A deal one
  // move from done is won by the hinted drag and leaves nothing to undo: then the stage after.
  for (let stage = 2; ; stage++) {
    await waitForState(page, (s) => s.gameState === 'PLAY' && button(s, 'HintBtn'), `play on stage ${stage}`);
    await tapButton(page, 'HintBtn');
    // The hand carries the hinted run on the board, lets go, and every book goes back; the
    // drag is made as the next round rests on the book, where the plan's press finds it.
    const hinted = await gameTime(page);
    await untilGameTime(page, hinted + GUIDE_CARRIED_S);
    await page.screenshot({ path: path.join(SHOTS, 'progress_hint.png') });
    await untilGameTime(page, hinted + GUIDE_LOOP_S + 0.1);
    const before = await state(page);
    const plan = before.board.plan;
    assert.ok(plan && !plan.tap, 'the board has a move to hint');
    await drag(page, cdp, plan.press, plan.release);
    await waitFrames(page, 10);
    const moved = await state(page);
    // A won board reaches CLEAR some frames after the drop: the board's own flag says it first.
    if (moved.board.won || moved.gameState === 'CLEAR') {
      assert.ok(stage < 6, 'some stage is not won by its first hinted drag');
      await tapNext(page);
      continue;
    }
    assert.notEqual(rows(moved), rows(before), 'the hinted drag moved books');
    await tapButton(page, 'UndoBtn');
    await waitFrames(page, 10);
    assert.equal(rows(await state(page)), rows(before), 'undo restored the board');
    break;
  }

  // Home from the pause panel, then the map: stage 1 with its stars, stage 2 next.
  await tapButton(page, 'PauseBtn');
  await tapButton(page, 'Home');
  await tapButton(page, 'MapBtn');
  await waitFrames(page, 10);
  await page.screenshot({ path: path.join(SHOTS, 'progress_map.png') });
  const map = await state(page);
  assert.ok(button(map, 'Cell0') && button(map, 'Cell1'), 'reached stages can be chosen');
  t.diagnostic(`multiplier claimed: ${claimed}`);
  assert.deepEqual(errors, []);
});
