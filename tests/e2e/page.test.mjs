// The page around the game: the release build carries no test hook, the server sends the
// right types and the build's precompressed files, and a phone held
// sideways is asked to turn.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './static_server.mjs';
import { launchPhone } from './browser.mjs';
import { assertDrawn, canvasOrigin, openPhone, tapButton, waitForGame, waitForState } from './game.mjs';

const RELEASE = path.resolve(process.env.TIDYSHELF_WEB_RELEASE || 'build/web/dist');

test('the release build has no test hook', () => {
  const js = fs.readFileSync(path.join(RELEASE, 'app.js'), 'utf8');
  const wasm = fs.readFileSync(path.join(RELEASE, 'app.wasm')).toString('latin1');
  for (const name of ['testState', 'tidyshelf_test_state', 'testFrameTimes']) {
    assert.ok(!js.includes(name), `app.js mentions ${name}`);
    assert.ok(!wasm.includes(name), `app.wasm exports ${name}`);
  }
  const testBuild = path.resolve(process.env.TIDYSHELF_WEB_DIST || 'build/web/dist-test', 'app.js');
  if (fs.existsSync(testBuild)) assert.ok(fs.readFileSync(testBuild, 'utf8').includes('testState'), 'the check can see a hook');
});

test('the server sends the types and charset a browser needs', async (t) => {
  const server = await serve({ root: RELEASE });
  t.after(() => server.close());
  const cases = [['app.js', 'text/javascript; charset=utf-8'], ['app.wasm', 'application/wasm'],
    ['index.html', 'text/html; charset=utf-8'], ['manifest.webmanifest', 'application/manifest+json; charset=utf-8']];
  for (const [file, type] of cases) {
    const r = await fetch(server.url + file);
    assert.equal(r.status, 200, file);
    assert.equal(r.headers.get('content-type'), type, file);
  }
  // The build's precompressed copy is what goes out, and it unpacks to the file itself.
  const wasm = await fetch(server.url + 'app.wasm', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(wasm.headers.get('content-encoding'), 'gzip');
  assert.equal(Number(wasm.headers.get('content-length')), fs.statSync(path.join(RELEASE, 'app.wasm.gz')).size);
  assert.ok(Buffer.from(await wasm.arrayBuffer()).equals(fs.readFileSync(path.join(RELEASE, 'app.wasm'))));
  // build/web/app/app.js exists beside the root; a path climbing to it stays inside.
  assert.equal((await fetch(`${server.url}..%2fapp%2fapp.js`)).status, 404, 'no path out of the root');
  assert.equal((await fetch(`${server.url}no-such-file.js`)).status, 404);
});

test('a phone held sideways sees the rotate prompt, upright it does not', async (t) => {
  const server = await serve({ root: RELEASE });
  const { context, close } = await launchPhone({ viewport: { width: 640, height: 360 } });
  t.after(async () => { await close(); await server.close(); });
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(server.url);
  const shown = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
  assert.equal(await shown(), true);
  await page.setViewportSize({ width: 360, height: 640 });
  assert.equal(await shown(), false);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).touchAction), 'none');
});

// The title face is drawn once behind the splash, into the hidden canvas, and shown as it is
// once the GPU is past it: the moment the splash goes, the canvas holds that picture (not a
// blank one waiting for the next redraw) and no second frame was drawn for it.
test('the title face is on the canvas the moment the splash goes, drawn once', { timeout: 300000 }, async (t) => {
  const { page, server } = await openPhone(t);
  await page.goto(server.url);
  const shown = await page.waitForFunction(() => {
    if (!window.tidyshelfFirstFrameMs) return null;
    document.getElementById('splash')?.remove();
    return { drawn: Module.testState().framesDrawn, visibility: document.getElementById('canvas').style.visibility };
  }, null, { timeout: 120000, polling: 'raf' });
  const at = await shown.jsonValue();
  assert.equal(at.visibility, 'visible');
  assert.equal(at.drawn, 1, 'the picture shown is the one drawn behind the splash');
  const png = await page.locator('#canvas').screenshot();
  assertDrawn(png, 'the title face');
});

// Without WebGL 2 there are no fences: the game draws on WebGL 1 and shows its title face at
// once, as a player with an older phone needs.
test('a browser without WebGL 2 shows the title face and starts a stage', { timeout: 300000 }, async (t) => {
  const { page, server } = await openPhone(t, { phone: { extraArgs: ['--disable-webgl2'] } });
  await page.goto(server.url);
  await waitForGame(page);
  assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), false);
  const png = await page.locator('#canvas').screenshot();
  assertDrawn(png, 'the title face');
  await tapButton(page, 'GameStart');
  await waitForState(page, (x) => x.gameState !== 'NONE', 'the stage to start', 600);
});

// The splash fades over a title face that is already live: a player who taps START the moment
// it shows through the fade starts the stage.
test('a tap on START the moment the title face shows starts the stage', { timeout: 300000 }, async (t) => {
  const { page, server } = await openPhone(t);
  await page.goto(server.url);
  const start = await page.waitForFunction(() => {
    const s = window.Module && typeof Module.testState === 'function' && Module.testFrame() > 0 && Module.testState();
    const b = s && s.buttons.find((x) => x.name === 'GameStart' && x.interactable);
    const splash = document.getElementById('splash');
    if (!b || (splash && splash.style.opacity !== '0')) return null;  // under a splash still shown
    return { x: b.x, y: b.y, fading: !!splash };
  }, null, { timeout: 120000, polling: 'raf' });
  const b = await start.jsonValue();
  const o = await canvasOrigin(page);
  await page.touchscreen.tap(o.x + b.x, o.y + b.y);
  const how = b.fading ? 'through the fading splash' : 'after the splash had gone';
  await waitForState(page, (x) => x.gameState !== 'NONE', `the stage to start after a tap ${how}`, 600);
});
