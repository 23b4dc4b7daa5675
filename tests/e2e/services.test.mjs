// The page's platform services in Chromium as a phone: an operator's settings.json, the
// privacy page in a new tab, the screen kept on in play only, reminders shown through the
// service worker (permission granted) or not at all (denied), and the real permission
// answers. Spies stand in for window.open, the wake lock and showNotification; the service
// worker is real.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  button, frameBudgetMs, HOOKED, openPhone, RELEASE, tapButton, waitForGame, waitForState, waitFrames,
} from './game.mjs';

const POLICY = 'https://operator.test/privacy';
const NOTIFICATION = 'android.permission.POST_NOTIFICATIONS';

// Records window.open and the wake lock instead of using them.
function installSpies() {
  window.__opened = [];
  window.open = (...args) => { window.__opened.push(args); return null; };
  window.__locks = [];
  const wakeLock = {
    request: async (type) => {
      window.__locks.push(type);
      const sentinel = new EventTarget();
      sentinel.release = async () => { window.__locks.push('released'); };
      return sentinel;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock, configurable: true });
  window.__shown = [];
  if (globalThis.ServiceWorkerRegistration) {
    ServiceWorkerRegistration.prototype.showNotification = async function show(title, options) {
      window.__shown.push({ title, body: options && options.body });
    };
  }
}

// Sends one request to the page's device plugin and returns its answer; the game's own
// answers still reach the game.
async function ask(page, request) {
  return page.evaluate(async (req) => {
    const plugin = globalThis.tidyshelfDevice.pluginInstance;
    const post = plugin.post.bind(plugin);
    const answer = await new Promise((resolve) => {
      plugin.post = (text) => {
        const a = JSON.parse(text);
        if (a.action === req.action) resolve(a); else post(text);
      };
      plugin.sendMessageToNative(JSON.stringify(req));
    });
    plugin.post = post;
    return answer;
  }, request);
}

const notify = (page, alarmId, seconds, title) => page.evaluate((r) => {
  globalThis.tidyshelfDevice.pluginInstance.sendMessageToNative(JSON.stringify(r));
}, { action: 'LOCAL_NOTIFICATION_ADD', alarm_id: alarmId, time: seconds, title, message: 'back to the shelves',
  counter: 0, type: 4 });

async function openPage(t, root, { grant } = {}) {
  const { server, context, page } = await openPhone(t, { root });
  if (grant) await context.grantPermissions(['notifications'], { origin: server.url });
  await context.addInitScript(installSpies);
  await page.goto(server.url);
  return page;
}

// Until the page's `predicate` holds, judged on the game's frames; `what` names it in the failure.
async function untilPage(page, predicate, what, frames = 600) {
  for (let i = 0; i < frames; i += 2) {
    if (await page.evaluate(predicate)) return;
    await waitFrames(page, 2);
  }
  throw new Error(`no ${what} within ${frames} frames`);
}

// Wake locks held now: requested and not yet released (functions run in the page).
const locksHeld = () => window.__locks.filter((l) => l === 'screen').length -
  window.__locks.filter((l) => l === 'released').length;
const noLockHeld = () => window.__locks.filter((l) => l === 'screen').length ===
  window.__locks.filter((l) => l === 'released').length;

// What a browser shows the page when the phone locks or another tab comes to the front.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('an operator settings.json names the privacy page, and it opens in a new tab',
  async (t) => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tidyshelf-deploy-'));
    fs.cpSync(HOOKED, root, { recursive: true });
    fs.writeFileSync(path.join(root, 'settings.json'), JSON.stringify({ ui: { privacyPolicyUrl: POLICY } }));
    const page = await openPage(t, root);
    t.after(() => fs.rmSync(root, { recursive: true, force: true }));
    // The splash over the title face takes taps until it has gone.
    await waitForGame(page);
    await tapButton(page, 'SettingBtn');
    await waitForState(page, (s) => button(s, 'Policy'), 'the settings panel');
    await tapButton(page, 'Policy');
    await untilPage(page, () => window.__opened.length > 0, 'page opened');
    assert.deepEqual(await page.evaluate(() => window.__opened), [[POLICY, '_blank', 'noopener']]);
  });

test('the screen stays on in play only: released on pause and while the page is hidden', async (t) => {
  const page = await openPage(t, HOOKED);
  await waitForGame(page);
  await waitForState(page, (s) => button(s, 'GameStart'), 'the title face');
  await waitFrames(page, 10);
  assert.equal(await page.evaluate(locksHeld), 0, 'the title face lets the screen sleep');

  const inPlay = async (how) => {
    await waitForState(page, (s) => s.gameState === 'PLAY', `play ${how}`);
    await untilPage(page, locksHeld, `wake lock in play ${how}`);
    await waitFrames(page, 10);
    assert.equal(await page.evaluate(locksHeld), 1, `one lock, held in play ${how}`);
  };
  const released = async (how) => {
    await waitForState(page, (s) => s.gameState !== 'PLAY', how);
    await untilPage(page, noLockHeld, `release ${how}`);
  };
  await tapButton(page, 'GameStart');
  await inPlay('after START');
  await tapButton(page, 'PauseBtn');
  await released('on pause');
  await tapButton(page, 'Resume');
  await inPlay('after RESUME');

  await setHidden(page, true);
  await released('on a hidden page');
  const asked = await page.evaluate(() => window.__locks.length);
  await waitFrames(page, 20);
  assert.equal(await page.evaluate(() => window.__locks.length), asked, 'nothing asked for while hidden');
  await setHidden(page, false);
  await inPlay('back on the page');
});

test('granted: the permission reads GRANTED and reminders show through the service worker, also after a reload',
  async (t) => {
    const page = await openPage(t, RELEASE, { grant: true });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const asked = await ask(page, { action: 'REQUEST_PERMISSIONS', permissions: [NOTIFICATION] });
    assert.deepEqual(asked.data, { result: [{ status: 0 }] });
    assert.deepEqual((await ask(page, { action: 'GET_PERMISSION_GRANT_TYPE', permission_name: NOTIFICATION })).data,
      { status: 0 });

    await notify(page, 7, 1, 'It\'s time to organize the books!');
    await page.waitForFunction(() => window.__shown.length > 0, null,
      { timeout: await frameBudgetMs(page, 600) });
    assert.deepEqual(await page.evaluate(() => window.__shown),
      [{ title: 'It\'s time to organize the books!', body: 'back to the shelves' }]);

    // Stored, then armed again by the next page from what was stored (ids apart from the
    // game's own reminders, which it schedules as the page goes).
    await notify(page, 8, 3, 'Your book needs to be organized!');
    await page.reload();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => window.__shown.length > 0, null,
      { timeout: await frameBudgetMs(page, 900) });
    assert.equal((await page.evaluate(() => window.__shown))[0].title, 'Your book needs to be organized!');
  });

test('denied: the permission reads DENIED and no reminder shows', async (t) => {
  const page = await openPage(t, RELEASE);
  const asked = await ask(page, { action: 'REQUEST_PERMISSIONS', permissions: [NOTIFICATION] });
  assert.deepEqual(asked.data, { result: [{ status: -1 }] });
  assert.deepEqual((await ask(page, { action: 'GET_ALL_UNGRANTED_PERMISSIONS' })).data, { permissions: [NOTIFICATION] });
  await notify(page, 1, 1, 'never shown');
  // The reminder's moment passes (the page's own clock) with nothing shown.
  await page.waitForFunction(() => {
    const list = JSON.parse(localStorage.getItem('tidyshelf.notifications') || '[]');
    return list.every((e) => e.fire_at < Date.now() - 500);
  }, null, { timeout: await frameBudgetMs(page, 600) });
  assert.deepEqual(await page.evaluate(() => window.__shown), []);
});
