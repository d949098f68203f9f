// The browser build played in headless Chromium held like a phone with touch, 844x390 CSS pixels
// at a device pixel ratio of 3, then 915x412 at 2.6: the cover gives way to the menu without a
// black frame, a tap opens a training fight, one finger drags the joystick while another taps
// attack, a squad pick made on the 3Vs3 screen is still there after a reload and after the tab
// is closed straight after the save, the game starts again with the server gone (its service
// worker), and a download that stops or fails says so and starts again on "Try again". Screenshots along the way are checked to be the game (its colours where its widgets
// are), not a blank or a stuck page. Prints the browser's figures too: time to the first frame and
// the frame times of the menu and of a fight.
//
//   node --experimental-websocket tests/web/browser_test.mjs [--dir build-web/site] [--shots DIR]
//                                                           [--figures FILE.json]
//
// Exit 0 when every check passes, 1 otherwise, 77 (skipped, with the reason) where chromium
// cannot start.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  Checks, Page, changed, difference, launchChromiumOrSkip, serve, serveScripted, share, sleep, stats, summary, tail, waitFor,
} from './cdp.mjs';
import { Fit, widgetRect } from './layout.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const args = process.argv.slice(2);
const opt = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const dir = path.resolve(opt('--dir', path.join(repo, 'build-web/site')));
const shots = opt('--shots', null);
const figuresFile = opt('--figures', null);
if (shots) fs.mkdirSync(shots, { recursive: true });
const shot = (name) => (shots ? path.join(shots, name) : null);

let W = 844, H = 390, DPR = 3;  // a phone held sideways, in CSS pixels (another one later)
let fit = new Fit(W, H);
const rect = (layout, name) => widgetRect(repo, layout, name);

// Colours of the game's art that the checks look for.
const isGold = ([r, g, b]) => r > 200 && g > 160 && b < 120;             // titles
const isOrange = ([r, g, b]) => r > 200 && g > 110 && g < 215 && b < 100;  // the menu's buttons
const isRed = ([r, g, b]) => r > 150 && g < 90 && b < 90;                  // the attack button
const isBlue = ([r, g, b]) => b > 70 && b > r + 25;                        // the menu's night sky

// The page's files: the game's script, WebAssembly and data are named by a hash of their content.
const siteFile = (kind) => fs.readdirSync(dir).find((f) => new RegExp(`^index\\.[0-9a-f]{16}\\.${kind}$`).test(f));

const t = new Checks('web browser test');
const figures = {};
let browser, server, page;

// Waits until the game runs and has drawn some frames; fails the run when the page stopped.
async function untilRunning(what, timeoutMs = 180000) {
  const s = await waitFor(what, async () => {
    const st = await page.eval('({phase: auraPage.phase, frames: auraPage.frames, error: auraPage.error, first: auraPage.firstFrameMs})');
    if (st.phase === 'stopped') return st;
    return st.phase === 'running' && st.frames >= 30 && st;
  }, timeoutMs, 200);
  if (s.phase === 'stopped') throw new Error(`the game stopped: ${s.error}; log: ${tail((await page.eval('auraPage.log')).join('\n'), 1500)}`);
  return s;
}

// Takes screenshots until test holds for one (returned) or the time runs out (null).
async function untilPicture(test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const img = await page.screenshot();
    if (test(img)) return img;
    if (Date.now() > end) return null;
    await sleep(250);
  }
}

// Frame costs and gaps over a few seconds of the game left alone: first as the page runs, then
// with each frame waiting for its drawing to finish (the GPU process draws after the calls
// return, so the first cost leaves the drawing out).
async function measureFrames(seconds) {
  const one = async (sync) => {
    await page.eval(`auraPage.syncGpu = ${sync}; auraPage.resetFrameTimes()`);
    await sleep(seconds * 1000);
    const { cost, gap } = await page.eval('({cost: auraPage.frameMs.slice(), gap: auraPage.frameGapMs.slice()})');
    return { cost: summary(cost), gap: summary(gap) };
  };
  const m = await one(false);
  m.drawn = (await one(true)).cost;
  await page.eval('auraPage.syncGpu = false');
  return m;
}

function printFrames(name, m) {
  console.log(`browser ${name}: frames ${m.cost.frames} frame_mean_ms ${m.cost.mean.toFixed(4)} frame_p99_ms ${m.cost.p99.toFixed(4)}` +
    ` frame_gap_mean_ms ${m.gap.mean.toFixed(4)} frame_gap_p99_ms ${m.gap.p99.toFixed(4)}` +
    ` drawn_frame_mean_ms ${m.drawn.mean.toFixed(4)} drawn_frame_p99_ms ${m.drawn.p99.toFixed(4)}`);
}

// The page put out of sight and back, as a phone's home button does (the page's own scripts
// and SDL's hear the same event).
const setHidden = (hidden) => page.eval(`(() => {
  if (${hidden}) {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
  } else {
    delete document.visibilityState;
    delete document.hidden;
  }
  document.dispatchEvent(new Event('visibilitychange'));
})()`);

// What the game itself says it saw and where it stands (its report: screen, input, fight).
const report = () => page.eval('typeof Module._aura_report === "function" ? (Module._aura_report(), Module.auraReport) : null');
const attacks = (r) => (r ? r.pressed_ops.filter((op) => op === 'player_Attack_Combo').length : 0);

async function tapWidget(layout, name) {
  const c = fit.centre(rect(layout, name));
  await page.tap(c.x, c.y, 90);
}

// The menu is found by the game's report, by the operation of its Play button (the menu's
// layout is the menu's own business), and seen where that button is drawn.
let trainingRect = null;
const refRect = (b) => ({ x: b.rect[0], y: b.rect[1], w: b.rect[2], h: b.rect[3] });
const menuUp = (img) => !!trainingRect && share(img, fit.part(trainingRect, 0.2), isOrange).share > 0.3;
async function untilMenu(timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const r = await report().catch(() => null);
    const b = r && r.buttons && r.buttons.find((x) => x.op === 'Open_Play_Game');
    if (b) {
      trainingRect = refRect(b);
      const img = await page.screenshot();
      if (menuUp(img)) return img;
    }
    if (Date.now() > end) return null;
    await sleep(250);
  }
}
// Taps the button the game reports for an operation; from the menu, one of its play panel's
// opens that panel first.
async function tapOp(op) {
  let r = await report();
  if (r && !r.buttons.some((x) => x.op === op) && r.buttons.some((x) => x.op === 'Open_Play_Game')) {
    await tapOp('Open_Play_Game');
    await sleep(300);
    r = await report();
  }
  const b = r && r.buttons.find((x) => x.op === op);
  if (!b) throw new Error(`no button runs ${op} here: ${r ? r.buttons.map((x) => x.op).join(' ') : 'no report'}`);
  const c = fit.centre(refRect(b));
  await page.tap(c.x, c.y, 90);
}
const teamUp = (img) => share(img, fit.part(rect('team_mode.json', 'Title'), 0.1), isGold).share > 0.03 &&
  !menuUp(img);
const emptySlot = () => fit.part(rect('team_mode.json', 'Squad_Empty_1'));

try {
  if (!fs.existsSync(path.join(dir, 'index.html'))) {
    t.ok(false, `a browser build in ${dir}`, 'build it with bash scripts/build-web.sh');
    process.exit(t.finish());
  }
  browser = await launchChromiumOrSkip('the browser test');
  console.log(`browser: ${browser.version}`);
  server = await serve(repo, dir);
  page = await Page.open(browser, { width: W, height: H, dpr: DPR });

  // The menu: from the navigation on, every look at the screen is the loading cover or the
  // game's picture, never a black one between them.
  // Each animation frame of the page is looked at from inside it too (before the game's own
  // pass, so it sees what the last frame showed): the cover gone while the game has drawn no
  // picture yet (its own count) would be a black frame.
  const { identifier: sampler } = await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    const seen = window.auraFrameLooks = [];
    const look = () => {
      const cover = document.getElementById('loading');
      let drawn = 0;
      try { if (window.Module && Module._aura_report) { Module._aura_report(); drawn = Module.auraReport ? Module.auraReport.frames_drawn : 0; } } catch (e) {}
      if (cover) seen.push([cover.hidden ? 1 : 0, drawn]);
      if (!cover || !cover.hidden || seen.length < 2000 && seen.filter((s) => s[0]).length < 10) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  })()` });
  const looks = [];
  await page.send('Page.navigate', { url: server.url });
  await waitFor('the game\'s first picture', async () => {
    const st = await page.eval('typeof auraPage === "object" && {cover: !document.getElementById("loading").hidden, phase: auraPage.phase}').catch(() => null);
    const img = await page.screenshot();
    const look = { cover: !!(st && st.cover), dark: share(img, { x: 0, y: 0, w: 1, h: 1 }, ([r, g, b]) => r + g + b < 30).share, phase: st && st.phase };
    looks.push(look);
    return st && st.phase !== 'loading' && !st.cover;
  }, 120000, 0);
  const started = await untilRunning('the game to start');
  await page.send('Page.removeScriptToEvaluateOnNewDocument', { identifier: sampler });
  const frameLooks = await page.eval('window.auraFrameLooks || []');
  const blackFrames = frameLooks.filter(([gone, drawn]) => gone && drawn === 0).length;
  const black = looks.filter((l) => !l.cover && l.dark > 0.5);
  t.ok(black.length === 0 && blackFrames === 0 && frameLooks.some(([gone]) => !gone) && frameLooks.some(([gone]) => gone),
    'the loading cover stays until the game\'s first picture: no black frame between them',
    `${frameLooks.filter(([gone]) => !gone).length} frames under the cover, ${blackFrames} without it and without a picture; ` +
    `${looks.length} screenshots, ${looks.filter((l) => l.cover).length} of the cover, ${black.length} black`);
  const nav = await page.eval(`(() => {
    const r = performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.responseEnd, e.encodedBodySize, e.decodedBodySize, e.startTime]);
    return {resources: r, canvas: [canvas.width, canvas.height, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
      firstPass: auraPage.firstPassMs, longTasks: auraPage.longTasks};
  })()`);
  figures.first_frame_ms = started.first;
  figures.long_tasks = nav.longTasks;
  console.log(`browser first_frame_ms ${started.first.toFixed(1)} (the game's first picture; its first pass ended at ${nav.firstPass.toFixed(1)} ms)`);
  console.log(`browser long tasks before the menu: ${nav.longTasks.filter((l) => l.start < started.first + 100).map((l) => `${l.ms.toFixed(0)} ms at ${l.start.toFixed(0)}`).join(', ') || 'none'}`);
  for (const l of (await page.eval('auraPage.log')).filter((x) => /\] start-up: /.test(x))) console.log(`browser ${l.replace(/^.*\] start-up/, 'start-up')}`);
  for (const [name, end, enc, dec, start] of nav.resources) console.log(`browser loaded ${name} from ${start.toFixed(1)} to ${end.toFixed(1)} ms: ${enc} bytes sent, ${dec} bytes`);
  // The three downloads start together, and come packed with brotli where there is a copy.
  const game = nav.resources.filter(([name]) => /^index\.[0-9a-f]{16}\.(js|wasm|data)$/.test(name));
  // (Each is asked for before any of them has arrived.)
  t.ok(game.length === 3 && Math.max(...game.map((r) => r[4])) < Math.min(...game.map((r) => r[1])),
    'the script, the WebAssembly and the data are downloaded at once',
    game.map((r) => `${r[0]} from ${r[4].toFixed(1)} to ${r[1].toFixed(1)} ms`).join(', '));
  const packedAs = await Promise.all(['wasm', 'data', 'js'].map(async (kind) => {
    const r = await fetch(server.url + siteFile(kind), { headers: { 'Accept-Encoding': 'br, gzip' } });
    await r.arrayBuffer();
    return [kind, r.headers.get('content-encoding'), +r.headers.get('content-length'), fs.statSync(path.join(dir, siteFile(kind) + '.br')).size, r.headers.get('cache-control')];
  }));
  t.ok(packedAs.every(([, enc, n, br, cache]) => enc === 'br' && n === br && /immutable/.test(cache)),
    'the server sends the brotli copies to a client that takes them, to be kept for good', JSON.stringify(packedAs));
  t.ok(nav.canvas[0] === Math.round(nav.canvas[2] * DPR) && nav.canvas[1] === Math.round(nav.canvas[3] * DPR) && nav.canvas[2] === W,
    'the game draws the whole page at the device pixel ratio', `canvas ${nav.canvas[0]}x${nav.canvas[1]} for ${nav.canvas[2]}x${nav.canvas[3]} CSS pixels`);
  const windowLine = (await page.eval('auraPage.log')).find((l) => /\] \[info\] window: \d+x\d+ with/.test(l)) || '';
  t.ok(windowLine.includes(`window: ${nav.canvas[0]}x${nav.canvas[1]} with`), 'the log\'s window line tells the canvas\'s real size',
    `${windowLine.replace(/^.*window: /, '')} for a canvas of ${nav.canvas[0]}x${nav.canvas[1]}`);
  const icons = await page.eval(`Promise.all(['link[rel=icon]', 'link[rel=manifest]'].map((q) =>
    fetch(document.querySelector(q).href).then((r) => r.ok && r.text()).then((body) => [q, body && body.length]))).then((r) => r)`);
  const manifest = await page.eval('fetch(document.querySelector("link[rel=manifest]").href).then((r) => r.json())');
  t.ok(icons.every(([, size]) => size > 0) && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
    manifest.icons.length > 0, 'the page has its icon and a manifest for the home screen (fullscreen, landscape)', JSON.stringify(icons));
  const leaks = [];
  for (const f of ['CMakeCache.txt', 'compile_commands.json', 'build.ninja', 'libaura_game.a', '.web-libs', 'web-link.rsp',
    '../CMakeCache.txt', '%2e%2e/CMakeCache.txt', '%2e%2e/build.ninja', '..%2f.web-libs']) {
    const r = await fetch(server.url + f);
    if (r.status !== 404) leaks.push(`${f}: ${r.status}`);
  }
  t.ok(leaks.length === 0, 'the server answers 404 for every build file, through ".." and %2e%2e too', leaks.join(', '));
  const menu = await untilMenu(30000);
  t.ok(menu, 'the menu comes up, its buttons where the layout puts them');
  if (!menu) throw new Error('no menu: the rest cannot run');
  await page.screenshot(shot('browser-menu.png'));

  // A phone may end a page it put out of sight without another frame: hiding the page commits
  // what the save holds unsaved and syncs it. (The menu saves as it opens, so a value is first
  // written again without a save, as the game's first-run values are.)
  const report = () => page.eval('(Module._aura_report(), Module.auraReport)');
  const heldUnsaved = await page.eval('Module._aura_hold_unsaved()');
  const beforeHide = await report();
  const syncsAtHide = await page.eval('Module.auraSave.syncs');
  await setHidden(true);
  const afterHide = await report();
  await setHidden(false);
  const hiddenSynced = await waitFor('the hidden page\'s save to reach the browser\'s storage', () =>
    page.eval(`Module.auraSave.syncs > ${syncsAtHide} && !Module.auraSave.busy && !Module.auraSave.again`), 10000).catch(() => false);
  t.ok(heldUnsaved === 1 && beforeHide.saves_pending > 0 && afterHide.saves_pending === 0 && hiddenSynced,
    'a page put out of sight commits what the save holds unsaved, and syncs it',
    `unsaved ${beforeHide.saves_pending} -> ${afterHide.saves_pending} at the hide, syncs ${syncsAtHide} -> ${await page.eval('Module.auraSave.syncs')}`);
  const menuButtons = (await report()).buttons.map((b) => b.op);
  t.ok(menuButtons.includes('Open_Play_Game') && !menuButtons.includes('Ask_Quit') && !menuButtons.includes('On_Quit'),
    'the menu offers no "Quit" in the browser (the browser closes the tab)', menuButtons.join(' '));
  const ms = stats(menu);
  const gold = share(menu, fit.part(rect('menu.json', 'Title'), 0.15), isGold);
  // The sky between the hero's buttons and the hero.
  const sky = share(menu, fit.part({ x: 310, y: 300, w: 330, h: 300 }), isBlue);
  t.ok(ms.colours > 200 && ms.lumaStdDev > 20 && gold.share > 0.05 && sky.share > 0.5,
    'the menu is the game\'s picture: many colours, the gold title, the night sky',
    `${ms.colours} colours, title gold ${(gold.share * 100).toFixed(1)}%, sky ${(sky.share * 100).toFixed(1)}%`);
  const menuFrames = await measureFrames(4);
  printFrames('menu', menuFrames);
  figures.menu = menuFrames;

  // Turned upright the page asks for the phone to be turned back; on another phone's shape the
  // game follows the page's new size, its buttons where the layout puts them there.
  const canvasSize = () => page.eval('[canvas.width, canvas.height]');
  await page.setSize(H, W, DPR);
  await sleep(500);
  const turn = await page.eval('getComputedStyle(document.getElementById("turn")).display');
  t.ok(turn === 'flex', 'held upright, the notice to turn the phone shows over the game', turn);
  // At a ratio that is not a whole number the canvas is the page's size in device pixels
  // rounded, and the game draws for that size, not one pixel more.
  for (const [w, h, dpr] of [[915, 412, 2.6], [844, 390, 3], [W, H, DPR]]) {
    await page.setSize(w, h, dpr);
    fit = new Fit(w, h);
    const want = [Math.round(w * dpr), Math.round(h * dpr)];
    const followed = await waitFor(`the canvas to follow ${w}x${h} at ${dpr}`, async () => {
      const [cw, ch] = await canvasSize();
      const r = await report();
      return cw === want[0] && ch === want[1] && r && r.output_size && r.output_size[0] === cw && r.output_size[1] === ch;
    }, 10000).catch(() => false);
    const up = await untilMenu(10000);
    const r = await report();
    t.ok(followed && up, `sideways at ${w}x${h}, ratio ${dpr}, the game fills the page in device pixels, the menu where the layout puts it`,
      `canvas ${(await canvasSize()).join('x')}, the game draws ${r && r.output_size ? r.output_size.join('x') : '?'}, for ${want.join('x')}` +
      (followed ? '' : ', not in time') + (up ? '' : ', no menu in the picture'));
    if (!up) await page.screenshot(shot(`browser-menu-${w}x${h}-${dpr}.png`));
  }

  // Training: the fight screen's buttons appear a few seconds in.
  await tapOp('Training_Heroes');
  const attackPart = fit.part(rect('fight_hud.json', 'Button_Attack'));
  const fight = await untilPicture((img) => share(img, attackPart, isRed).share > 0.15, 30000);
  t.ok(fight, 'a tap on Training opens the fight, its attack button shows');
  const r0 = await report();
  t.ok(r0 && r0.screen === 'Play', 'the game says it is on the training screen', r0 ? r0.screen : 'no report from the game');
  // The browser held sound back until the first touch; the game's audio context runs after it.
  const sound = await page.eval('({contexts: auraPage.audioContexts.map((c) => c.state), audio: Module.auraReport && Module.auraReport.audio})');
  t.ok(sound.contexts.length >= 1 && sound.contexts.every((st) => st === 'running') && sound.audio && sound.audio.open,
    'after the first touch the game\'s sound runs', JSON.stringify(sound));
  // It plays through the audio worklet, not the deprecated ScriptProcessorNode: the game's sound
  // fills buffer after buffer as the worklet asks (at 48 kHz some 20 a second).
  const fed0 = await page.eval('({...auraPage.audio})');
  await sleep(1000);
  const fed = await page.eval('auraPage.audio');
  t.ok(fed.path === 'worklet' && fed.buffers - fed0.buffers >= 5 && !page.console.some((l) => /ScriptProcessorNode/.test(l)),
    'the sound plays through the audio worklet, fed by the game as it asks',
    `${JSON.stringify(fed)}: ${fed.buffers - fed0.buffers} buffers and ${fed.underruns - fed0.underruns} quanta short in 1 s`);
  if (!fight) throw new Error('no fight: ' + tail((await page.eval('auraPage.log')).join('\n'), 800));
  await sleep(500);
  const fightFrames = await measureFrames(4);
  printFrames('fight', fightFrames);
  figures.fight = fightFrames;
  const before = await page.screenshot(shot('browser-fight.png'));
  const fs0 = stats(before);
  t.ok(fs0.colours > 200 && fs0.lumaStdDev > 20 && !menuUp(before), 'the fight is the game\'s picture, not the menu\'s',
    `${fs0.colours} colours`);
  const bar = fit.bar();
  if (bar) {
    const bars = stats(before, bar);
    t.ok(bars.meanLuma > 12 && bars.colours > 8, 'the bars beside the game show the arena, not black',
      `mean brightness ${bars.meanLuma.toFixed(1)}, ${bars.colours} colours`);
  }

  // One thumb holds the joystick to the right while the other taps attack.
  const stick = fit.centre(rect('fight_hud.json', 'Joystick'));
  const reach = rect('fight_hud.json', 'Joystick').w * fit.scale * 0.45;
  const attack = fit.centre(rect('fight_hud.json', 'Button_Attack'));
  const fighters = { x: 0.05, y: 0.3, w: 0.9, h: 0.5 };
  const healthText = fit.part(rect('fight_hud.json', 'Boss_Health_Text'));
  await page.touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
  for (let i = 1; i <= 6; i++) {
    await page.touch('touchMove', [{ x: stick.x + (reach * i) / 6, y: stick.y, id: 1 }]);
    await sleep(30);
  }
  const held = { x: stick.x + reach, y: stick.y, id: 1 };
  let taps = 0, steady = 0;
  let last = await report();
  const r1 = last;
  // At least 3.5 s, and on until a hit lands (the walk to the opponent takes longer on a busy
  // machine), 12 s at most.
  const hits = (r) => (r && r.fight ? r.fight.hits_landed : 0);
  for (const t0 = Date.now(); Date.now() < t0 + 12000 && (Date.now() < t0 + 3500 || hits(last) <= hits(r1)); taps++) {
    await page.touch('touchStart', [held, { x: attack.x, y: attack.y, id: 2 }]);
    await sleep(70);
    await page.touch('touchEnd', [{ x: attack.x, y: attack.y, id: 2 }]);
    await page.touch('touchMove', [held]);
    await sleep(180);
    const now = await report();
    if (now && last && now.stick_frames > last.stick_frames) steady++;
    last = now;
  }
  const r2 = last;
  t.ok(r1 && r2 && steady === taps && r2.horizontal[1] > 0.5,
    'the joystick stays held to the right through every tap of the other finger',
    r2 ? `held on across ${steady} of ${taps} taps, horizontal up to ${r2.horizontal[1]}` : 'no report from the game');
  t.ok(attacks(r2) - attacks(r1) >= taps, 'each tap of the second finger presses attack',
    `${attacks(r2) - attacks(r1)} presses for ${taps} taps`);
  const walked = await page.screenshot(shot('browser-fight-walked.png'));
  await page.touch('touchEnd', []);
  for (let i = 0; i < 6; i++) await page.tap(attack.x, attack.y, 70), await sleep(200);
  const after = await page.screenshot(shot('browser-fight-attacked.png'));
  const moved = difference(before, walked, fighters);
  t.ok(moved > 4, 'the fighters moved while the joystick was held', `mean change ${moved.toFixed(2)} of 255 in the arena`);
  // The health number is text over a still bar: unchanged, not one pixel of it differs.
  const hit = changed(before, after, healthText);
  t.ok(hit > 0.005, `the opponent's health changed under the attack taps (${taps} taps with the joystick held)`,
    `${(hit * 100).toFixed(2)}% of its health text changed`);
  const r3 = await report();
  t.ok(r3 && r3.fight && r3.fight.hits_landed > 0, 'the game counts the hits landed', r3 && r3.fight ? `${r3.fight.hits_landed} hits` : 'no fight in the report');
  t.ok(await page.eval('auraPage.phase') === 'running', 'the game still runs after the fight\'s touches');

  // The fight waits while the player cannot see it: held upright (the notice over it) or the
  // page out of sight, it stops, and the pause panel waits for the player on return.
  const fightState = async () => {
    const r = await report();
    const resume = r.buttons.find((b) => b.op === 'ResumeGame');
    return { time: r.fight.fight_time, health: r.fight.player_health, frames: await page.eval('auraPage.frames'),
      resume: !!resume, resumeAt: resume && fit.centre({ x: resume.rect[0], y: resume.rect[1], w: resume.rect[2], h: resume.rect[3] }) };
  };
  for (const [what, hide, show] of [
    ['the notice to turn the phone is up', () => page.setSize(H, W, DPR), () => page.setSize(W, H, DPR)],
    ['the page is out of sight', () => setHidden(true), () => setHidden(false)],
  ]) {
    const running = await fightState();
    await hide();
    await sleep(300);
    const hidden0 = await fightState();
    await sleep(2500);
    const hidden1 = await fightState();
    await show();
    await sleep(1000);
    const back = await fightState();
    t.ok(!running.resume && hidden1.frames > hidden0.frames + 30 && hidden1.time === hidden0.time &&
      hidden1.health === hidden0.health && back.time === hidden0.time && back.resume,
      `the fight does not advance while ${what}, and the pause panel waits on return`,
      `clock ${running.time.toFixed(2)} -> ${hidden0.time.toFixed(2)} .. ${hidden1.time.toFixed(2)} over ${hidden1.frames - hidden0.frames} frames, ` +
      `${back.time.toFixed(2)} back; pause panel ${back.resume}`);
    if (back.resumeAt) await page.tap(back.resumeAt.x, back.resumeAt.y, 90);
    await sleep(1000);
    const resumed = await fightState();
    t.ok(!resumed.resume && resumed.time > back.time + 0.5, `after ${what} the fight goes on once resumed`,
      `clock ${back.time.toFixed(2)} -> ${resumed.time.toFixed(2)}`);
  }

  // From here on another phone: 915x412 CSS pixels at a ratio of 2.6.
  [W, H, DPR] = [915, 412, 2.6];
  await page.setSize(W, H, DPR);
  fit = new Fit(W, H);
  // A squad pick on the 3Vs3 screen is saved; a reload starts the game afresh from the save,
  // asking the server for none of the game's files again (their names change with their content).
  await page.reload();
  await untilRunning('the game to start again');
  const again0 = await page.eval(`performance.getEntriesByType('resource').filter((e) => /index\\.[0-9a-f]{16}\\./.test(e.name))
    .map((e) => [e.name.split('/').pop(), e.transferSize])`);
  t.ok(again0.length === 3 && again0.every(([, sent]) => sent === 0), 'a reload takes the game\'s files from the browser\'s cache, without asking',
    JSON.stringify(again0));
  t.ok(await untilMenu(30000), 'after a reload the menu comes up again');
  await tapOp('On_Go_3Vs3_Mode');
  const fresh = await untilPicture(teamUp, 20000);
  t.ok(fresh, 'a tap on 3Vs3 opens the squad screen');
  if (!fresh) throw new Error('no 3Vs3 screen');
  await sleep(500);
  const empty = await page.screenshot(shot('browser-team-empty.png'));
  const syncs = () => page.eval('Module.auraSave ? Module.auraSave.syncs : -1');
  const syncsBefore = await syncs();
  await tapWidget('team_mode.json', 'Hero_Slot_1');
  await sleep(1500);
  const picked = await page.screenshot(shot('browser-team-picked.png'));
  const pickChange = difference(empty, picked, emptySlot());
  t.ok(pickChange > 20, 'a tap on the first hero puts it in the first squad place', `mean change ${pickChange.toFixed(2)} of 255 there`);
  // The save's copy in the browser's storage is written after the save: wait for it to land
  // (a reload in the middle would lose it, as closing the tab then would).
  const landed = await waitFor('the save to reach the browser\'s storage', () =>
    page.eval('Module.auraSave && Module.auraSave.syncs > ' + syncsBefore + ' && !Module.auraSave.busy && !Module.auraSave.again'),
  10000).catch(() => false);
  t.ok(landed, 'the pick\'s save is written to the browser\'s storage', `syncs before the pick ${syncsBefore}, now ${await syncs()}`);
  await page.reload();
  await untilRunning('the game to start a third time');
  await untilMenu(30000);
  await tapOp('On_Go_3Vs3_Mode');
  await untilPicture(teamUp, 20000);
  await sleep(500);
  const again = await page.screenshot(shot('browser-team-reloaded.png'));
  const toPicked = difference(again, picked, emptySlot()), toEmpty = difference(again, empty, emptySlot());
  t.ok(toPicked < toEmpty / 3, 'after a reload the squad place still holds the hero picked before it',
    `difference ${toPicked.toFixed(2)} to the picked place, ${toEmpty.toFixed(2)} to the empty one`);

  const problems = (await page.eval('auraPage.log')).concat(page.console)
    .filter((l) => /^(error|assert):|\b(error|abort|exception)\b|failed/i.test(l));
  t.ok(problems.length === 0, 'the game logged no error', problems.slice(0, 5).join(' | '));
  const infoAsWarnings = page.console.filter((l) => /^(warning|error):/.test(l) && /\] \[(info|debug)\] /.test(l));
  const infoLines = page.console.filter((l) => /^log: .*\] \[info\] /.test(l));
  t.ok(infoAsWarnings.length === 0 && infoLines.length > 0, 'the game\'s info lines reach the console as plain lines, not warnings',
    `${infoLines.length} info lines, ${infoAsWarnings.length} shown as warnings: ${infoAsWarnings.slice(0, 2).join(' | ')}`);

  // A completed save survives the tab closed straight after it, before its copy to the
  // browser's storage could land: that copy is held back here (as a page torn down first would
  // leave it), the tab is closed for real, and the next tab finds the saved values.
  const savedValues = () => page.eval('(Module._aura_saved_values(), Module.auraSaved)');
  const valuesBefore = await savedValues();
  const persistsBefore = (await report()).saves_persisted;
  await page.eval('(() => { const sync = FS.syncfs; FS.syncfs = (populate, done) => { if (populate) sync(populate, done); }; })()');
  await tapWidget('team_mode.json', 'Hero_Slot_2');
  await waitFor('the second pick\'s save', async () => (await report()).saves_persisted > persistsBefore, 10000).catch(() => false);
  const valuesSaved = await savedValues();
  const changedKeys = Object.keys(valuesSaved).filter((k) => valuesSaved[k] !== valuesBefore[k]);
  const copyLanded = await page.eval('Module.auraSave.syncs');
  await browser.cdp.send('Target.closeTarget', { targetId: page.targetId });
  page = await Page.open(browser, { width: W, height: H, dpr: DPR });
  await page.goto(server.url);
  await untilRunning('the game to start in a new tab');
  const valuesNext = await savedValues();
  const kept = changedKeys.filter((k) => valuesNext[k] === valuesSaved[k]);
  const putBack = (await page.eval('auraPage.log')).find((l) => /put back/.test(l)) || '';
  t.ok(changedKeys.length > 0 && kept.length === changedKeys.length && putBack,
    'a save made just before the tab closed, its copy to the browser\'s storage not landed, is there in the next tab',
    `${kept.length} of ${changedKeys.length} changed values kept (${changedKeys.map((k) => `${k}=${valuesSaved[k]}`).join(', ')}); ` +
    `copies landed in the closed tab ${copyLanded}; ${putBack.replace(/^.*\] /, '') || 'nothing put back'}`);
  const journalLanded = await waitFor('the put-back values to reach the browser\'s storage', () =>
    page.eval('Module.auraSave.syncs > 0 && !Module.auraSave.busy && Object.keys(Module.auraSave.journal.changes).length === 0'), 10000).catch(() => false);
  t.ok(journalLanded, 'once the next tab\'s copy has landed its journal of unlanded saves is empty',
    JSON.stringify(await page.eval('Module.auraSave.journal')).slice(0, 300));

  // A damaged save in the browser's storage is moved aside there, kept, and a new save starts.
  const garbage = 'not a save file at all; '.repeat(100);
  const saveFiles = `(() => {
    const d = Module.auraSave.dir;
    return FS.readdir(d).filter((f) => f.startsWith('save.db')).map((f) =>
      [f, new TextDecoder().decode(FS.readFile(d + '/' + f)) === ${JSON.stringify(garbage)}]);
  })()`;
  await page.eval(`new Promise((resolve, reject) => {
    const d = Module.auraSave.dir;
    for (const f of FS.readdir(d)) if (/^save\\.db-(wal|shm|journal)$/.test(f)) FS.unlink(d + '/' + f);
    FS.writeFile(d + '/save.db', ${JSON.stringify(garbage)});
    FS.syncfs(false, (err) => (err ? reject(err) : resolve(true)));
  })`);
  await page.reload();
  await untilRunning('the game to start on a damaged save');
  const menuAgain = await untilMenu(30000);
  const asideFiles = await waitFor('the damaged save to be moved aside and stored', async () => {
    const files = await page.eval(saveFiles);
    const kept = files.find(([f, same]) => /^save\.db\.corrupt-\d{8}T\d{6}Z/.test(f) && same);
    const landed = await page.eval('Module.auraSave.syncs > 0 && !Module.auraSave.busy && !Module.auraSave.again');
    return kept && landed && files;
  }, 10000).catch(() => null);
  const told = (await page.eval('auraPage.log')).some((l) => /damaged and has been moved/.test(l));
  t.ok(menuAgain && asideFiles && told, 'a damaged save is moved aside whole, with a message, and the game starts on a new one',
    JSON.stringify(asideFiles || (await page.eval(saveFiles))));
  await page.reload();
  await untilRunning('the game to start after the damaged save');
  const later = await page.eval(saveFiles);
  t.ok(later.some(([f, same]) => /corrupt/.test(f) && same) && later.some(([f]) => f === 'save.db'),
    'after another reload the damaged file is still kept beside the new save', JSON.stringify(later));

  // On a slow connection the loading bar fills as the data arrives and goes with the first frame.
  // (Past the service worker too, which keeps the game's files by now.)
  await page.send('Network.enable');
  await page.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.send('Network.setBypassServiceWorker', { bypass: true });
  await page.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
  await page.send('Page.navigate', { url: server.url });
  const seen = [];
  await waitFor('the game to start over a slow connection', async () => {
    const st = await page.eval('typeof auraPage === "object" && ({p: auraPage.progress, phase: auraPage.phase, cover: !document.getElementById("loading").hidden,' +
      ' bar: document.getElementById("bar-fill").style.width, status: document.getElementById("status").textContent})').catch(() => null);
    if (st) seen.push(Object.assign(st, { at: Date.now() }));
    return st && st.phase !== 'loading' && st;
  }, 120000, 50);
  await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const parts = await page.eval('auraPage.download');
  const sizes = Object.fromEntries(['js', 'wasm', 'data'].map((k) => [k, fs.statSync(path.join(dir, siteFile(k))).size]));
  t.ok(['js', 'wasm', 'data'].every((k) => parts[k].total === sizes[k] && parts[k].loaded === sizes[k] && parts[k].done),
    'the loading bar counts the three downloads, the script, the WebAssembly and the data, to their ends',
    JSON.stringify(Object.fromEntries(Object.entries(parts).map(([k, p]) => [k, [p.loaded, p.total, sizes[k]]]))));
  const midway = seen.filter((st) => st.cover && st.p > 0.05 && st.p < 0.95 && /Downloading… \d+%/.test(st.status));
  const rising = seen.every((st, i) => i === 0 || st.p >= seen[i - 1].p);
  const end = seen[seen.length - 1];
  t.ok(midway.length >= 3 && rising && end.phase === 'running' && !end.cover,
    'over a slow connection the loading bar fills with the download, then gives way to the game',
    `${midway.length} of ${seen.length} looks part way, e.g. ${JSON.stringify(midway[Math.floor(midway.length / 2)] || seen[0])}`);

  // Served from this machine the page is in a secure context: its service worker keeps this
  // build's files, and with the server gone the game starts from them.
  await page.send('Network.setBypassServiceWorker', { bypass: false });
  await page.send('Network.setCacheDisabled', { cacheDisabled: false });
  const swKept = await waitFor('the service worker to keep the game', () => page.eval(`(async () => {
    if (auraPage.serviceWorker !== 'ready') return false;
    const names = (await caches.keys()).filter((n) => n.startsWith('aura-clash-'));
    if (names.length !== 1) return false;
    const keys = (await (await caches.open(names[0])).keys()).map((r) => r.url.split('/').pop());
    return keys.length >= 6 && {cache: names[0], keys};
  })()`), 30000).catch(() => null);
  await server.close();
  server = null;
  await page.reload();
  const offline = await untilRunning('the game to start with the server gone', 60000).catch((e) => ({ error: e.message }));
  const offlineMenu = offline.phase === 'running' && await untilMenu(30000);
  t.ok(swKept && swKept.keys.some((k) => /^index\.[0-9a-f]{16}\.wasm$/.test(k)) && offlineMenu,
    'with its files kept by the service worker the game starts and shows its menu with the server gone',
    JSON.stringify({ kept: swKept, offline }));

  // A new build's files replace the old ones whole: served from a copy of the page's folder, the
  // worker keeps this build; a new build published into that copy (its manifest changed) is
  // taken into a cache of its own, complete, and the old cache goes.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'aura-site-'));
  const webCopy = fs.mkdtempSync(path.join(os.tmpdir(), 'aura-web-'));
  for (const f of fs.readdirSync(dir)) fs.copyFileSync(path.join(dir, f), path.join(copy, f));
  const copyServer = await serve(repo, copy);
  const swCaches = () => page.eval(`(async () => {
    const out = {};
    for (const n of (await caches.keys()).filter((k) => k.startsWith('aura-clash-')))
      out[n] = (await (await caches.open(n)).keys()).map((r) => r.url.split('/').pop()).sort();
    return out;
  })()`);
  const swFiles = () => JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'))[1])
    .map((f) => (f === './' ? '' : f)).sort();
  await page.goto(copyServer.url);
  await untilRunning('the game to start from the copy');
  const firstBuild = await waitFor('the worker to keep the first build', async () => {
    const c = await swCaches();
    return Object.keys(c).length === 1 && JSON.stringify(Object.values(c)[0]) === JSON.stringify(swFiles()) && c;
  }, 30000).catch(async () => swCaches());
  for (const f of ['icon.svg', 'manifest.webmanifest', 'sw.js']) fs.copyFileSync(path.join(repo, 'web', f), path.join(webCopy, f));
  fs.appendFileSync(path.join(webCopy, 'manifest.webmanifest'), '\n');
  const published = spawnSync(fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3',
    [path.join(repo, 'scripts/web/publish.py'), path.join(dir, '../page'), copy, webCopy], { encoding: 'utf8' });
  await page.reload();
  await untilRunning('the game to start from the copy again');
  const newBuild = await waitFor('the worker to take the new build', async () => {
    const c = await swCaches();
    const names = Object.keys(c);
    return names.length === 1 && !(names[0] in firstBuild) && JSON.stringify(c[names[0]]) === JSON.stringify(swFiles()) && c;
  }, 30000).catch(async () => swCaches());
  t.ok(published.status === 0 && Object.keys(firstBuild).length === 1 && Object.keys(newBuild).length === 1 && !(Object.keys(newBuild)[0] in firstBuild),
    'a new build replaces the kept files whole: one cache, complete, the old one gone',
    `${JSON.stringify(Object.keys(firstBuild))} -> ${JSON.stringify(Object.keys(newBuild))}, files ${JSON.stringify(Object.values(newBuild)[0])}` +
    (published.status === 0 ? '' : `; publish: ${published.stderr}`));
  await copyServer.close();
  fs.rmSync(copy, { recursive: true, force: true });
  fs.rmSync(webCopy, { recursive: true, force: true });

  // A download that fails is said in a sentence; one that stops part way is said after 15 s
  // without progress; "Try again" then starts what is missing, and the game comes up. The bar
  // never shows 100 % or "Starting…" meanwhile.
  const scripted = await serveScripted(dir, (name, n) => (n > 1 ? 'whole' : /\.wasm$/.test(name) ? 'stall' : /\.data$/.test(name) ? 503 : 'whole'));
  const loadingState = () => page.eval('typeof auraPage === "object" && {p: auraPage.progress, phase: auraPage.phase, status: document.getElementById("status").textContent,' +
    ' retry: !document.getElementById("retry").hidden, at: performance.now()}').catch(() => null);
  const statuses = [];
  await page.send('Page.navigate', { url: scripted.url });
  const failedSaid = await waitFor('the failed download to be said', async () => {
    const st = await loadingState();
    if (st) statuses.push(st);
    return st && st.retry && /could not be downloaded/.test(st.status) && st;
  }, 20000, 100).catch(() => null);
  t.ok(failedSaid && /^The game could not be downloaded: the server answered 503 \(Service Unavailable\) for index\.data\.$/.test(failedSaid.status),
    'a download the server refuses is said in a sentence, with "Try again"', failedSaid ? failedSaid.status : JSON.stringify(statuses.slice(-2)));
  const stallSaid = await waitFor('the stopped download to be said', async () => {
    const st = await loadingState();
    if (st) statuses.push(st);
    return st && st.retry && /has stopped/.test(st.status) && st;
  }, 30000, 250).catch(() => null);
  t.ok(stallSaid && /^The download has stopped: nothing has arrived for 15 seconds\./.test(stallSaid.status) && stallSaid.at - failedSaid.at > 12000,
    'a download that stops part way is said after 15 s without progress, with "Try again"',
    stallSaid ? `"${stallSaid.status}" at ${(stallSaid.at / 1000).toFixed(1)} s` : JSON.stringify(statuses.slice(-2)));
  const retryAt = await page.eval('(() => { const r = document.getElementById("retry").getBoundingClientRect(); return {x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height}; })()');
  await page.screenshot(shot('browser-download-stopped.png'));
  await page.tap(retryAt.x, retryAt.y);
  const retried = await untilRunning('the game to start after "Try again"', 60000).catch((e) => ({ error: e.message }));
  t.ok(retried.phase === 'running' && retryAt.w >= 44 && retryAt.h >= 44 && scripted.asked[siteFile('wasm')] >= 2 && scripted.asked[siteFile('data')] >= 2,
    'a tap on "Try again" downloads what was missing, and the game starts',
    `${JSON.stringify(retried)}; asked for ${JSON.stringify(scripted.asked)}; the button ${retryAt.w.toFixed(0)}x${retryAt.h.toFixed(0)} CSS px`);
  const early = statuses.filter((st) => st.p >= 1 || /Starting/.test(st.status));
  t.ok(early.length === 0, 'while a download is missing the bar never shows 100 % or "Starting…"', JSON.stringify(early.slice(0, 2)));
  await scripted.close();
} catch (e) {
  t.ok(false, 'the browser test ran to its end', e.stack || String(e));
  if (page) {
    try {
      await page.screenshot(shot('browser-failed.png'));
      console.log('page log:\n' + tail((await page.eval('auraPage.log')).join('\n'), 3000));
    } catch {}
    if (page.console.length) console.log('console:\n' + tail(page.console.join('\n'), 2000));
  }
} finally {
  if (browser) await browser.close();
  if (server) await server.close();
}
if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
process.exit(t.finish());
