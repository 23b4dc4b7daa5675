// A lost WebGL context (a phone's GPU reset, a browser taking back a page's context), lost
// and restored through WEBGL_lose_context on the title face and in the middle of a stage:
// the game plays on undrawn, and the picture comes back with nothing of the game lost.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { PNG } from 'pngjs';
import { button, openPhone, SHOTS, solveBoard, state, tapButton, tapNext, waitForGame, waitForState, waitFrames }
  from './game.mjs';

const rows = (s) => JSON.stringify(((s.board && s.board.books) || []).map((b) => [b.line, b.slot, b.id]));
const kept = (s) => ({ scene: s.scene, gameState: s.gameState, stage: s.stage, showStage: s.showStage, coin: s.coin,
  rows: rows(s) });

async function canvasShot(page, name) {
  const png = await page.locator('#canvas').screenshot({ path: path.join(SHOTS, name) });
  return PNG.sync.read(png);
}

// Colours on the canvas, counted in steps of 16 per channel: a drawn face has dozens, a
// canvas with nothing drawn one or two.
function colours(image) {
  const seen = new Set();
  for (let i = 0; i < image.data.length; i += 4) {
    seen.add(((image.data[i] >> 4) << 8) | ((image.data[i + 1] >> 4) << 4) | (image.data[i + 2] >> 4));
  }
  return seen.size;
}

// The share of pixels of two pictures of one size within `tolerance` in every channel.
function alike(a, b, tolerance = 24) {
  assert.equal(a.width, b.width);
  let same = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (Math.abs(a.data[i] - b.data[i]) <= tolerance && Math.abs(a.data[i + 1] - b.data[i + 1]) <= tolerance &&
        Math.abs(a.data[i + 2] - b.data[i + 2]) <= tolerance) same++;
  }
  return same / (a.width * a.height);
}

const lose = (page) => page.evaluate(() => {
  const gl = Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl');
  window.loseContext = gl.getExtension('WEBGL_lose_context');
  window.loseContext.loseContext();
});
const restore = (page) => page.evaluate(() => window.loseContext.restoreContext());
const lost = (page) => page.evaluate(() => (Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl')).isContextLost());

// Loses the context, lets the game run `frames` frames undrawn, restores it and returns the
// pictures and states before, while lost and after.
async function loseAndRestore(page, name, frames = 30) {
  const before = await state(page);
  const drawn = await canvasShot(page, `${name}_before.png`);
  await lose(page);
  await waitFrames(page, frames);
  assert.equal(await lost(page), true, 'the context is lost');
  const blank = await canvasShot(page, `${name}_lost.png`);
  const during = await state(page);
  await restore(page);
  await page.waitForFunction(() => !(Module.canvas.getContext('webgl2') || Module.canvas.getContext('webgl')).isContextLost());
  await waitFrames(page, 10);
  const back = await canvasShot(page, `${name}_restored.png`);
  return { before, drawn, blank, during, back, after: await state(page) };
}

test('a lost WebGL context on the title face and mid-stage comes back with the game as it was', { timeout: 600000 }, async (t) => {
  const { server, context, page, errors } = await openPhone(t);
  await page.goto(server.url);
  await waitForGame(page);
  await waitForState(page, (s) => button(s, 'GameStart'), 'the title face');

  const title = await loseAndRestore(page, 'context_title');
  assert.ok(colours(title.drawn) > 40, 'the title face was drawn before');
  assert.ok(colours(title.blank) < 8, 'nothing is drawn while the context is lost');
  assert.ok(alike(title.drawn, title.back) > 0.97, 'the title face comes back as it was');
  assert.deepEqual(kept(title.after), kept(title.before));
  assert.ok(title.after.frame > title.during.frame && title.during.frame > title.before.frame, 'frames ran on');

  // Mid-stage: the same board and stage, and the stage still plays to its win. Stage 2: the
  // first stage's tutorial hand carries books about, so no two pictures of it match.
  await tapButton(page, 'GameStart');
  await waitForState(page, (s) => s.gameState === 'PLAY' && s.board && s.board.plan, 'the first stage');
  await solveBoard(page, await context.newCDPSession(page));
  await tapNext(page);
  await waitForState(page, (s) => s.gameState === 'PLAY' && s.board && s.board.plan, 'a stage to play');
  const stage = await loseAndRestore(page, 'context_stage');
  assert.ok(colours(stage.back) > 40, 'the board is drawn again');
  assert.ok(alike(stage.drawn, stage.back) > 0.9, 'the board comes back as it was');
  assert.deepEqual(kept(stage.after), kept(stage.before));
  await solveBoard(page, await context.newCDPSession(page));
  await waitForState(page, (s) => button(s, 'NextBtn'), 'the stage won after the context came back');
  assert.deepEqual(errors, []);
});
