// Pictures the first download leaves out (the shop's bought hands) on a slow network: the
// shop opened before they land shows its rows without a word, and each hand is drawn as
// soon as its file arrives, with no other change on the screen to prompt the frame.
import test from 'node:test';
import assert from 'node:assert/strict';
import { PNG } from 'pngjs';
import { openPhone, tapButton, waitForGame, waitForState, waitFrames } from './game.mjs';

// Device pixels that differ between two screenshots of the same size.
function changedPixels(a, b) {
  const x = PNG.sync.read(a);
  const y = PNG.sync.read(b);
  assert.deepEqual([x.width, x.height], [y.width, y.height]);
  let n = 0;
  for (let i = 0; i < x.data.length; i += 4) {
    if (Math.abs(x.data[i] - y.data[i]) + Math.abs(x.data[i + 1] - y.data[i + 1]) + Math.abs(x.data[i + 2] - y.data[i + 2]) > 24) n++;
  }
  return n;
}

test('the shop opened before its late hands land draws them as they arrive', { timeout: 300000 }, async (t) => {
  const { server, page, errors } = await openPhone(t);
  const held = [];
  await page.route('**/content/pictures/**', (route) => { held.push(route); });
  const console = [];
  page.on('console', (m) => console.push(m.text()));
  await page.goto(server.url);
  await waitForGame(page);
  await tapButton(page, 'ShopBtn');
  await waitFrames(page, 30);
  assert.ok(held.length >= 1, 'the bought hands are fetched after the title face');
  const waiting = await page.screenshot();

  for (const route of held.splice(0)) await route.continue();
  await waitForState(page, (s) => s.lateContent, 'the late pictures landed');
  await waitFrames(page, 5);
  const arrived = await page.screenshot();

  // Seven hands of 200 CSS px rows or so, each 3 x 3 device pixels a CSS pixel.
  assert.ok(changedPixels(waiting, arrived) > 5000, 'the hands were not drawn once they landed');
  assert.deepEqual(console.filter((m) => m.includes('could not be loaded')), []);
  assert.deepEqual(errors, []);
});
