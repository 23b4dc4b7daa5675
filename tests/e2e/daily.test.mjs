// The daily shelf in the browser on a phone: offered on the title face once the first stage
// is cleared, opened, played to its win, and the streak it made on the popup and on the title
// face's control. Screenshots go to build/web/e2e.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { button, openPhone, SHOTS, shownText as text, solveBoard, solveWithHints, state, tapButton, tapNext, waitForGame, waitForState, waitFrames }
  from './game.mjs';

test('the daily shelf: opened from the title face, cleared, the streak shown', { timeout: 600000 }, async (t) => {
  const { server, context, page, errors } = await openPhone(t);
  await page.goto(server.url);
  await waitForGame(page);
  const cdp = await context.newCDPSession(page);

  // The first stage teaches the drag; the shelf is offered after it.
  const fresh = await state(page);
  assert.ok(!button(fresh, 'DailyBtn'), 'no daily shelf before the first clear');
  await tapButton(page, 'GameStart');
  await waitForState(page, (s) => s.gameState === 'PLAY', 'play');
  await solveBoard(page, cdp);
  await tapNext(page);
  await waitForState(page, (s) => s.gameState === 'PLAY' && button(s, 'PauseBtn'), 'play on stage 2');
  await tapButton(page, 'PauseBtn');
  await tapButton(page, 'Home');

  const shown = await state(page);
  const stage = shown.stage;
  await tapButton(page, 'DailyBtn');
  const offer = await waitForState(page, (s) => button(s, 'DailyPlayBtn'), 'the daily popup');
  assert.equal(text(offer, 'StreakText'), 'No streak yet');
  await page.screenshot({ path: path.join(SHOTS, 'daily_offer.png') });
  await tapButton(page, 'DailyPlayBtn');
  await waitForState(page, (s) => s.gameState === 'PLAY', 'play on the daily board');
  await solveWithHints(page, cdp);
  await tapNext(page);

  const after = await waitForState(page, (s) => text(s, 'StreakText') === 'Streak: 1 day', 'the streak after the clear');
  assert.ok(!button(after, 'DailyPlayBtn'), 'one clear a day');
  assert.match(text(after, 'StatusText') || '', /^Cleared! \+\d+ coins/);
  assert.equal(after.stage, stage, 'the stage progress did not move');
  await waitFrames(page, 20);
  await page.screenshot({ path: path.join(SHOTS, 'daily_streak.png') });
  await tapButton(page, 'Close');
  const title = await waitForState(page, (s) => text(s, 'DailyBtn/Streak') === '1-day streak', 'the streak on the title face');
  assert.ok(button(title, 'DailyBtn'));
  await page.screenshot({ path: path.join(SHOTS, 'daily_title.png') });
  assert.deepEqual(errors, []);
});
