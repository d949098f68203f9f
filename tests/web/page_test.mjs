// The phone page (web/shell.html) alone, in headless Chromium held like a phone, with a stand-in
// for the game's script: the loading bar follows the downloads and goes with the first picture,
// sound waits for the first touch and then runs, that touch takes the whole screen, touches
// reach the canvas while nothing scrolls, zooms or pops a menu, portrait shows the notice to
// turn the phone, and a stopped game says so.
//
//   node --experimental-websocket tests/web/page_test.mjs [--shots DIR]
//
// Exit 0 when every check passes, 1 otherwise, 77 (skipped, with the reason) where chromium
// cannot start.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  Checks, Page, launchChromiumOrSkip, serveScripted, share, sleep, stats, waitFor,
} from './cdp.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const args = process.argv.slice(2);
const shots = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
if (shots) fs.mkdirSync(shots, { recursive: true });
const shot = (name) => (shots ? path.join(shots, name) : null);

// The page as the link step makes it, with the stand-in as the game's script, a WebAssembly
// module of nothing but padding, and data of 400000 bytes (whose first download is held at half
// way until the test releases it).
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'aura-page-'));
const shell = fs.readFileSync(path.join(repo, 'web/shell.html'), 'utf8');
if (!shell.includes('{{{ SCRIPT }}}')) {
  console.log('FAIL web/shell.html has no {{{ SCRIPT }}} line for the link step to fill');
  process.exit(1);
}
fs.writeFileSync(path.join(site, 'index.html'), shell);
fs.copyFileSync(path.join(here, 'fixture/stand-in-game.js'), path.join(site, 'index.js'));
const pad = 1000;  // a custom section: id 0, size (2-byte LEB128), name "x", padding
fs.writeFileSync(path.join(site, 'index.wasm'), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0,
  0x80 | ((pad + 2) & 0x7f), (pad + 2) >> 7, 1, 0x78]), Buffer.alloc(pad)]));
fs.writeFileSync(path.join(site, 'index.data'), Buffer.alloc(400000, 7));

const t = new Checks('web page test');
let browser, server;
try {
  browser = await launchChromiumOrSkip('the page test');
  console.log(`browser: ${browser.version}`);
  server = await serveScripted(site, (name, n) => (name === 'index.data' && n === 1 ? 'stall' : 'whole'));
  const page = await Page.open(browser, { width: 844, height: 390, dpr: 2 });
  const state = () => page.eval('({phase: auraPage.phase, progress: auraPage.progress, frames: auraPage.frames,' +
    ' loading: !document.getElementById("loading").hidden, error: !document.getElementById("error").hidden,' +
    ' bar: document.getElementById("bar-fill").getBoundingClientRect().width / document.getElementById("bar").clientWidth,' +
    ' status: document.getElementById("status").textContent,' +
    ' turn: getComputedStyle(document.getElementById("turn")).display})');

  // Loading: the data's download holds at half way.
  await page.send('Page.navigate', { url: server.url });
  // (The new page's script may not have run yet at the first looks.)
  await waitFor('the download to reach half way', async () => ((await state().catch(() => null)) || {}).progress >= 0.5, 15000);
  // The bar's short transition, which a busy machine may draw late.
  let s = await waitFor('the bar to follow', async () => { const st = await state(); return Math.abs(st.bar - st.progress) < 0.03 && st; }, 3000)
    .catch(() => state());
  t.ok(s.loading && s.phase === 'loading', 'the loading cover shows while the data downloads', JSON.stringify(s));
  t.ok(Math.abs(s.bar - 0.5) < 0.03 && /50%/.test(s.status), 'the bar and the text show half of the download',
    `bar ${s.bar.toFixed(3)}, "${s.status}"`);
  const cover = await page.screenshot(shot('page-loading.png'));
  const gold = share(cover, { x: 0.3, y: 0.2, w: 0.4, h: 0.4 }, ([r, g, b]) => r > 200 && g > 170 && b < 110);
  t.ok(cover.width === 844 * 2 && gold.share > 0.01, 'the cover is drawn at the device pixel ratio, its title in gold',
    `${cover.width}x${cover.height}, gold ${(gold.share * 100).toFixed(1)}%`);

  // The first picture takes the cover away; frames and their cost are counted.
  server.release();
  await waitFor('the first frames', async () => (await state()).frames > 20, 15000);
  s = await state();
  const f = await page.eval('({first: auraPage.firstFrameMs, cost: auraPage.frameMs.length, gaps: auraPage.frameGapMs.length,' +
    ' canvas: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height, innerWidth, innerHeight]})');
  t.ok(!s.loading && s.phase === 'running' && s.progress === 1, 'the cover goes with the first picture', JSON.stringify(s));
  const handed = await page.eval('standIn.dataBytes');
  t.ok(handed === 400000, 'the game is handed its data whole', `${handed} bytes`);
  t.ok(f.first > 0 && f.cost > 0 && f.gaps > 0, 'each frame\'s cost and the gap between frames are noted', JSON.stringify(f));
  t.ok(f.canvas[0] === f.canvas[2] && f.canvas[1] === f.canvas[3], 'the canvas fills the screen', JSON.stringify(f.canvas));
  t.ok(s.turn === 'none', 'held sideways, no notice to turn the phone', s.turn);
  const game = await page.screenshot(shot('page-running.png'));
  const blue = share(game, { x: 0, y: 0, w: 1, h: 0.3 }, ([r, g, b]) => b > 150 && r < 60);
  t.ok(blue.share > 0.9, 'the game\'s picture is what shows', `${(blue.share * 100).toFixed(1)}% of the top is its blue`);

  // Sound waits for a gesture; a touch's end starts it.
  const before = await page.eval('standIn.audio.state');
  t.ok(before === 'suspended', 'no sound before the first touch', before);
  await page.eval(`window.seen = {touchmove: [], contextmenu: [], touchstart: []};
    for (const k of Object.keys(seen)) addEventListener(k, (e) => seen[k].push(e.defaultPrevented));`);
  await page.tap(422, 195);
  const audio = await waitFor('the audio context to run', () => page.eval('standIn.audio.state === "running" && "running"'), 5000)
    .catch(() => page.eval('standIn.audio.state'));
  t.ok(audio === 'running', 'the first touch starts the sound', audio);
  const whole = await page.eval('String(document.fullscreenElement && document.fullscreenElement.tagName)');
  t.ok(whole === 'HTML', 'the first touch also takes the whole screen', `fullscreen element: ${whole}`);

  // A drag and a long press: the game sees the touches, the page stays put.
  await page.touch('touchStart', [{ x: 600, y: 300, id: 1 }]);
  for (let i = 1; i <= 10; i++) {
    await page.touch('touchMove', [{ x: 600 - i * 40, y: 300 - i * 20, id: 1 }]);
    await sleep(16);
  }
  await page.touch('touchEnd', []);
  await page.touch('touchStart', [{ x: 200, y: 200, id: 2 }]);
  await sleep(1200);
  await page.touch('touchEnd', []);
  await page.eval('canvas.dispatchEvent(new MouseEvent("contextmenu", {bubbles: true, cancelable: true}))');
  await sleep(300);
  const after = await page.eval('({seen, touches: standIn.canvasTouches, scroll: [scrollX, scrollY],' +
    ' scale: visualViewport.scale, offset: [visualViewport.offsetLeft, visualViewport.offsetTop],' +
    ' selection: String(getSelection())})');
  t.ok(after.touches >= 3, 'every touch start reaches the game\'s canvas', `${after.touches} seen`);
  t.ok(after.seen.touchmove.length >= 10 && after.seen.touchmove.every(Boolean) && after.seen.touchstart.every(Boolean),
    'the page\'s default for each touch (scroll, zoom, mouse emulation) is cancelled', JSON.stringify(after.seen));
  t.ok(after.scale === 1 && after.scroll.every((v) => v === 0) && after.offset.every((v) => v === 0),
    'after a drag the page is neither scrolled nor zoomed', JSON.stringify(after));
  t.ok(after.seen.contextmenu.length >= 1 && after.seen.contextmenu.every(Boolean) && after.selection === '',
    'a long press opens no menu and selects nothing', JSON.stringify({ menu: after.seen.contextmenu, selection: after.selection }));

  // Upright: the notice; sideways again: the game.
  await page.setSize(390, 844, 2);
  await sleep(300);
  s = await state();
  const turnText = await page.eval('document.getElementById("turn").innerText');
  const upright = await page.screenshot(shot('page-portrait.png'));
  const uprightBlue = share(upright, { x: 0, y: 0, w: 1, h: 0.3 }, ([r, g, b]) => b > 150 && r < 60);
  t.ok(s.turn === 'flex' && /Turn your phone/.test(turnText) && uprightBlue.share < 0.5,
    'held upright, the notice to turn the phone covers the game', `${s.turn}, "${turnText.replace(/\n/g, ' / ')}"`);
  await page.setSize(844, 390, 2);
  await sleep(300);
  t.ok((await state()).turn === 'none', 'turned back, the notice goes');

  // A game that stops says so instead of freezing on a blank page.
  await page.goto(server.url + '?fail');
  await waitFor('the stand-in to stop', async () => (await state()).phase === 'stopped', 15000);
  s = await state();
  const why = await page.eval('document.getElementById("error").innerText');
  t.ok(s.error && !s.loading && /failed on purpose/.test(why), 'a stopped game shows why, over the page', why.replace(/\n/g, ' / '));
  const stopped = stats(await page.screenshot(shot('page-stopped.png')));
  t.ok(stopped.colours > 3, 'the stop panel is drawn', JSON.stringify(stopped));

  // The panel's button starts the page again, by touch.
  const again = await page.eval('(() => { const r = document.getElementById("again").getBoundingClientRect();' +
    ' window.beforeAgain = true; return {x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width}; })()');
  await page.tap(again.x, again.y);
  const reloaded = await waitFor('the page to load again', async () => {
    try { return (await page.eval('typeof window.beforeAgain')) === 'undefined'; } catch { return false; }  // mid-load
  }, 10000).catch(() => false);
  t.ok(again.w > 0 && reloaded, 'a tap on "Play again" loads the page again', JSON.stringify(again));
} catch (e) {
  t.ok(false, 'the page test ran to its end', e.stack || String(e));
} finally {
  if (browser) await browser.close();
  if (server) await server.close();
  fs.rmSync(site, { recursive: true, force: true });
}
process.exit(t.finish());
