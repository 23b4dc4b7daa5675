// Frames drawn per second while nothing moves, in headless Chromium as a phone: the title
// face in its first seconds (still), while START takes its breaths (from 4 s on) and at rest
// once they are over, its settings panel open, a still board in play (its timer and time
// bar step once a second) and the paused game. Unchanged frames are not drawn, so these should be
// near 0; the page still runs its frame loop (ticks per second are printed beside them).
// The board is the second stage's: the first one's tutorial hand moves on its own.
// Uses the test build (build/web/dist-test).
//   node bench/idle_frames.mjs [DIST] [SECONDS]
import path from 'node:path';
import { serve } from '../tests/e2e/static_server.mjs';
import { launchPhone } from '../tests/e2e/browser.mjs';
import { gameTime, state, tapButton, waitForHook, waitForState, waitFrames } from '../tests/e2e/game.mjs';

// START's still start, then its four breaths and their rests: over once the title face has
// shown this long (engine::ui::Pulse's defaults).
const FIRST_BREATH_S = 4;
const BREATHS_OVER_S = FIRST_BREATH_S + 4 * 1.2 + 3 * 2.4 + 1;

const DIST = path.resolve(process.argv[2] || 'build/web/dist-test');
const SECONDS = Number(process.argv[3] || 3);

async function measure(page, label, settleFrames = 30) {
  await waitFrames(page, settleFrames);  // let whatever the last step started settle
  const a = await state(page);
  const t0 = Date.now();
  await new Promise((r) => setTimeout(r, SECONDS * 1000));
  const b = await state(page);
  const s = (Date.now() - t0) / 1000;
  const drawn = (b.framesDrawn - a.framesDrawn) / s, ticks = (b.frame - a.frame) / s;
  console.log(`${label}: frames_drawn_per_s ${drawn.toFixed(2)} ticks_per_s ${ticks.toFixed(1)}`);
}

const server = await serve({ root: DIST });
const { context, close } = await launchPhone();
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.addInitScript(() => {
    localStorage.setItem('tidyshelf.pref.curStageNum', 'i:1');
    localStorage.setItem('tidyshelf.pref.curShowStageNum', 'i:1');
  });
  await page.goto(server.url);
  await waitForHook(page, 120000);
  await waitForState(page, (s) => (s.buttons || []).some((b) => b.name === 'GameStart'), 'the title face');
  const shown = await gameTime(page);
  const until = async (seconds) => {
    while ((await gameTime(page)) - shown < seconds) await waitFrames(page, 10);
  };
  await measure(page, 'title face, first seconds');
  await until(FIRST_BREATH_S);
  await measure(page, 'title face, START breathing', 0);
  await until(BREATHS_OVER_S);
  await measure(page, 'title face at rest');
  await tapButton(page, 'SettingBtn');
  await measure(page, 'title face, settings open');
  await tapButton(page, 'Close');
  await tapButton(page, 'GameStart', 120000);
  await waitForState(page, (s) => s.gameState === 'PLAY', 'PLAY');
  await measure(page, 'still board in play');
  await tapButton(page, 'PauseBtn');
  await waitForState(page, (s) => s.gameState === 'PAUSE', 'PAUSE');
  await measure(page, 'paused game');
} finally {
  await close();
  await server.close();
}
