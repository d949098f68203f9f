// What the browser tests share: starting headless Chromium and scripts/serve-web.sh, speaking
// the DevTools protocol over node's own WebSocket (node --experimental-websocket; no packages),
// touches, screenshots decoded to pixels, and the few picture measures the tests judge by.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

export const SKIP = 77;  // ctest's SKIP_RETURN_CODE for these tests

export class ChromiumUnavailable extends Error {}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls fn until it returns a truthy value (returned) or the time runs out (throws, with what).
export async function waitFor(what, fn, timeoutMs = 30000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(everyMs);
  }
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const n of names) {
      const p = path.join(dir, n);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {}
    }
  }
  return null;
}

// A started child process, ended (with its whole group) by close().
class Child {
  constructor(cmd, args, opts = {}) {
    this.proc = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'], detached: true, ...opts });
    this.out = '';
    this.err = '';
    this.proc.stdout.on('data', (d) => (this.out += d));
    this.proc.stderr.on('data', (d) => (this.err += d));
    this.exited = new Promise((r) => this.proc.on('exit', (code, sig) => r({ code, sig })));
    this.proc.on('error', (e) => (this.spawnError = e));
  }
  async close() {
    if (this.proc.exitCode !== null || this.proc.signalCode !== null) return;
    try { process.kill(-this.proc.pid, 'SIGTERM'); } catch {}
    const done = await Promise.race([this.exited, sleep(5000).then(() => null)]);
    if (!done) try { process.kill(-this.proc.pid, 'SIGKILL'); } catch {}
  }
}

// scripts/serve-web.sh on 127.0.0.1 and a free port, serving dir; resolves to {url, close}.
export async function serve(repoRoot, dir, { args = [], cwd } = {}) {
  const child = new Child('bash', [path.join(repoRoot, 'scripts/serve-web.sh'), '--dir', dir, '--port', '0', '--quiet', ...args], { cwd });
  const line = await waitFor('serve-web.sh to print its address', () => {
    if (child.proc.exitCode !== null) throw new Error(`serve-web.sh stopped: ${child.err.trim()}`);
    return /^Serving .* at (http:\/\/\S+)/m.exec(child.out);
  }, 15000, 50);
  return { url: line[1], close: () => child.close(), child };
}

// A plain server of dir on 127.0.0.1 whose answers a test scripts: `plan(name, n)` for the n-th
// request (from 1) of a file name gives 'whole', 'stall' (half the file, then nothing while the
// connection stays open, until release() sends the rest) or an HTTP status to answer instead.
// Resolves to {url, close, release, asked}.
export async function serveScripted(dir, plan) {
  const http = await import('node:http');
  const asked = {};
  const held = new Set();
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname.slice(1)) || 'index.html';
    const file = path.join(dir, path.basename(name));
    if (name.includes('/') || !fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    const n = asked[name] = (asked[name] || 0) + 1;
    const what = plan(name, n);
    if (typeof what === 'number') { res.writeHead(what); res.end(); return; }
    const body = fs.readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length, 'Cache-Control': 'no-store' });
    if (what === 'stall') {
      res.write(body.subarray(0, body.length >> 1));
      res.rest = body.subarray(body.length >> 1);
      held.add(res);
      return;
    }
    res.end(body);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    url: `http://127.0.0.1:${server.address().port}/`, asked,
    release: () => { for (const res of held) res.end(res.rest); held.clear(); },
    close: () => new Promise((r) => { for (const res of held) res.destroy(); server.closeAllConnections(); server.close(r); }),
  };
}

// launchChromium for a test: where chromium cannot start, the process ends as skipped (SKIP)
// with a line saying why, which test.sh repeats after ctest; `what` names the test there.
export async function launchChromiumOrSkip(what) {
  try {
    return await launchChromium();
  } catch (e) {
    if (!(e instanceof ChromiumUnavailable)) throw e;
    console.log(`SKIPPED: ${what} needs headless chromium, which cannot start here: ${e.message}`);
    process.exit(SKIP);
  }
}

// Headless Chromium with the DevTools protocol on a free port; throws ChromiumUnavailable when
// there is none or it cannot start here.
export async function launchChromium({ extraArgs = [] } = {}) {
  const exe = process.env.CHROMIUM || findOnPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!exe) throw new ChromiumUnavailable('no chromium on PATH (apt-get install chromium)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'aura-chromium-'));
  const args = [
    '--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
    // WebGL on the CPU: SwiftShader, as on a machine without a GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // A phone's rule: sound waits for a gesture.
    '--autoplay-policy=user-gesture-required',
    '--disable-dev-shm-usage', '--hide-scrollbars',
    // Frames keep coming while nobody looks at the (invisible) window.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
    ...extraArgs, 'about:blank',
  ];
  const child = new Child(exe, args);
  let ws;
  try {
    ws = await waitFor('chromium to open its DevTools port', () => {
      if (child.spawnError) throw new ChromiumUnavailable(`${exe} cannot start: ${child.spawnError.message}`);
      if (child.proc.exitCode !== null || child.proc.signalCode !== null)
        throw new ChromiumUnavailable(`${exe} stopped at start: ${tail(child.err, 600)}`);
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(child.err);
      return m && m[1];
    }, 30000, 50);
  } catch (e) {
    await child.close();
    fs.rmSync(profile, { recursive: true, force: true });
    if (e instanceof ChromiumUnavailable) throw e;
    throw new ChromiumUnavailable(`${exe} did not open its DevTools port: ${e.message}; ${tail(child.err, 600)}`);
  }
  const cdp = await Cdp.connect(ws);
  return {
    cdp, exe,
    version: (await cdp.send('Browser.getVersion')).product,
    async close() {
      try { await Promise.race([cdp.send('Browser.close'), sleep(3000)]); } catch {}
      cdp.close();
      await child.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export function tail(text, n) {
  text = String(text).trim();
  return text.length > n ? '…' + text.slice(-n) : text;
}

// One DevTools connection (the browser's); pages are sessions on it (flat mode).
export class Cdp {
  static connect(url) {
    if (typeof WebSocket !== 'function') throw new Error('no WebSocket in this node: run it with --experimental-websocket');
    return new Promise((resolve, reject) => {
      const ws = new WebSocket(url);
      ws.onopen = () => resolve(new Cdp(ws));
      ws.onerror = (e) => reject(new Error(`cannot reach DevTools at ${url}: ${e.message || e.type}`));
    });
  }
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    ws.onmessage = (m) => this.receive(JSON.parse(typeof m.data === 'string' ? m.data : m.data.toString()));
    ws.onclose = () => {
      for (const { reject } of this.pending.values()) reject(new Error('DevTools connection closed'));
      this.pending.clear();
    };
  }
  receive(msg) {
    if (msg.id !== undefined) {
      const p = this.pending.get(msg.id);
      if (!p) return;
      this.pending.delete(msg.id);
      if (msg.error) p.reject(new Error(`${p.method}: ${msg.error.message}${msg.error.data ? ' (' + msg.error.data + ')' : ''}`));
      else p.resolve(msg.result);
      return;
    }
    for (const l of this.listeners.slice()) if (l.method === msg.method && l.session === msg.sessionId) l.fn(msg.params);
  }
  send(method, params = {}, sessionId = undefined, timeoutMs = 60000) {
    const id = this.next++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        if (this.pending.delete(id)) reject(new Error(`${method}: no answer in ${timeoutMs} ms`));
      }, timeoutMs);
      this.pending.set(id, {
        method,
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
      this.ws.send(JSON.stringify(msg));
    });
  }
  on(method, session, fn) {
    const l = { method, session, fn };
    this.listeners.push(l);
    return () => (this.listeners = this.listeners.filter((x) => x !== l));
  }
  close() { try { this.ws.close(); } catch {} }
}

// A tab: a phone held sideways by default (CSS pixels, device pixel ratio), with touch.
export class Page {
  static async open(browser, { width = 844, height = 390, dpr = 2, touch = true } = {}) {
    const { cdp } = browser;
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(cdp, sessionId, targetId);
    page.console = [];
    cdp.on('Runtime.consoleAPICalled', sessionId, (p) =>
      page.console.push(`${p.type}: ` + p.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ')));
    cdp.on('Runtime.exceptionThrown', sessionId, (p) =>
      page.console.push('exception: ' + ((p.exceptionDetails.exception || {}).description || p.exceptionDetails.text)));
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.setSize(width, height, dpr);
    if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }
  constructor(cdp, sessionId, targetId) {
    Object.assign(this, { cdp, sessionId, targetId });
  }
  send(method, params = {}, timeoutMs) { return this.cdp.send(method, params, this.sessionId, timeoutMs); }

  async setSize(width, height, dpr) {
    this.width = width;
    this.height = height;
    this.dpr = dpr;
    const landscape = width >= height;
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: dpr, mobile: true,
      screenWidth: width, screenHeight: height,
      screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
  }

  // Loads url and waits for its load event.
  async goto(url, timeoutMs = 60000) {
    const loaded = this.once('Page.loadEventFired', timeoutMs);
    const r = await this.send('Page.navigate', { url });
    if (r.errorText) throw new Error(`cannot open ${url}: ${r.errorText}`);
    await loaded;
  }
  async reload(timeoutMs = 60000) {
    const loaded = this.once('Page.loadEventFired', timeoutMs);
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }
  once(method, timeoutMs) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { off(); reject(new Error(`no ${method} in ${timeoutMs} ms`)); }, timeoutMs);
      const off = this.cdp.on(method, this.sessionId, (p) => { clearTimeout(timer); off(); resolve(p); });
    });
  }

  // The value of a page expression (promises awaited); page exceptions are thrown here.
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`in the page: ${(d.exception && d.exception.description) || d.text}`);
    }
    return r.result.value;
  }

  // Touches, in CSS pixels; each point is {x, y, id}. As Chromium plays them: touchStart presses
  // the listed fingers not yet down, touchMove moves the listed ones, touchEnd lifts the listed
  // ones (an empty list: every finger). So one finger can stay down while another taps.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 6, radiusY: 6, force: 1 })),
    });
  }
  async tap(x, y, holdMs = 80, id = 9) {
    await this.touch('touchStart', [{ x, y, id }]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  // The page as decoded pixels (device pixels).
  async screenshot(file = null) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return decodePng(png);
  }
}

// PNG (8-bit greyscale, RGB, RGBA or grey+alpha, not interlaced) to {width, height, rgba}.
export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let off = 8, w = 0, h = 0, depth = 0, type = 0, interlace = 0;
  const idat = [];
  while (off < buf.length) {
    const len = buf.readUInt32BE(off);
    const kind = buf.toString('latin1', off + 4, off + 8);
    const body = buf.subarray(off + 8, off + 8 + len);
    if (kind === 'IHDR') {
      w = body.readUInt32BE(0); h = body.readUInt32BE(4); depth = body[8]; type = body[9]; interlace = body[12];
    } else if (kind === 'IDAT') idat.push(body);
    else if (kind === 'IEND') break;
    off += 12 + len;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  if (depth !== 8 || !channels || interlace) throw new Error(`PNG kind not handled (depth ${depth}, type ${type}, interlace ${interlace})`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * channels;
  const px = Buffer.alloc(stride * h);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = px.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? px.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= channels ? up[i - channels] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (f !== 0) throw new Error(`bad PNG filter ${f}`);
      row[i] = v & 255;
    }
  }
  const rgba = Buffer.alloc(w * h * 4);
  for (let i = 0, j = 0; i < w * h; i++, j += channels) {
    const g = channels <= 2;
    rgba[i * 4] = px[j];
    rgba[i * 4 + 1] = g ? px[j] : px[j + 1];
    rgba[i * 4 + 2] = g ? px[j] : px[j + 2];
    rgba[i * 4 + 3] = channels === 4 ? px[j + 3] : channels === 2 ? px[j + 1] : 255;
  }
  return { width: w, height: h, rgba };
}

// The pixels of a rectangle {x, y, w, h} given in fractions of the picture (0..1).
function* pixels(img, r = { x: 0, y: 0, w: 1, h: 1 }) {
  const x0 = Math.max(0, Math.floor(r.x * img.width)), x1 = Math.min(img.width, Math.ceil((r.x + r.w) * img.width));
  const y0 = Math.max(0, Math.floor(r.y * img.height)), y1 = Math.min(img.height, Math.ceil((r.y + r.h) * img.height));
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * img.width + x) * 4;
      yield [img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], x, y];
    }
}

// Measures of a picture (or a part): how many colours it has, how much of it is near a colour,
// how far it is from another picture of the same size.
export function stats(img, r) {
  const buckets = new Set();
  let n = 0, sum = 0, sum2 = 0;
  for (const [R, G, B] of pixels(img, r)) {
    buckets.add(((R >> 4) << 8) | ((G >> 4) << 4) | (B >> 4));
    const l = 0.299 * R + 0.587 * G + 0.114 * B;
    sum += l; sum2 += l * l; n++;
  }
  const mean = n ? sum / n : 0;
  return { pixels: n, colours: buckets.size, meanLuma: mean, lumaStdDev: n ? Math.sqrt(Math.max(0, sum2 / n - mean * mean)) : 0 };
}

// The share of the part's pixels for which test([r, g, b]) holds, and their centre (fractions).
export function share(img, r, test) {
  let n = 0, hit = 0, sx = 0, sy = 0;
  for (const p of pixels(img, r)) {
    n++;
    if (test(p)) { hit++; sx += p[3]; sy += p[4]; }
  }
  return { share: n ? hit / n : 0, x: hit ? sx / hit / img.width : null, y: hit ? sy / hit / img.height : null };
}

// The mean colour difference (0..255) between the same part of two pictures of one size.
export function difference(a, b, r) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('pictures of different sizes');
  let n = 0, d = 0;
  const pb = pixels(b, r);
  for (const p of pixels(a, r)) {
    const q = pb.next().value;
    d += (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2])) / 3;
    n++;
  }
  return n ? d / n : 0;
}

// The share of the part's pixels whose colour changed by more than threshold (0..255, the
// largest of the three channels) between two pictures of one size: text that changed a few
// digits shows here even where the mean difference stays small.
export function changed(a, b, r, threshold = 64) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('pictures of different sizes');
  let n = 0, c = 0;
  const pb = pixels(b, r);
  for (const p of pixels(a, r)) {
    const q = pb.next().value;
    if (Math.max(Math.abs(p[0] - q[0]), Math.abs(p[1] - q[1]), Math.abs(p[2] - q[2])) > threshold) c++;
    n++;
  }
  return n ? c / n : 0;
}

// Mean and 99th percentile of a list of times, printed as the native --bench prints its own.
export function summary(ms) {
  const s = ms.slice().sort((a, b) => a - b);
  const mean = s.length ? s.reduce((a, b) => a + b, 0) / s.length : 0;
  const p99 = s.length ? s[Math.min(s.length - 1, Math.floor(s.length * 0.99))] : 0;
  return { frames: s.length, mean, p99 };
}

// A small check list: each check prints one line; the closing line counts them.
export class Checks {
  constructor(name) { this.name = name; this.passed = 0; this.failed = 0; }
  ok(cond, what, detail = '') {
    if (cond) this.passed++; else this.failed++;
    console.log(`${cond ? 'ok  ' : 'FAIL'} ${what}${detail ? ' — ' + detail : ''}`);
    return cond;
  }
  finish() {
    console.log(`${this.name}: ${this.passed} passed, ${this.failed} failed`);
    return this.failed ? 1 : 0;
  }
}
