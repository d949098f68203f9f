// scripts/serve-web.sh: what a browser needs from it (the WebAssembly type, the isolation
// headers, brotli or gzip only when asked, hash-named files kept for good, the rest checked by
// ETag), what it must not do (list folders, leave its
// folder), and its refusals of bad options.
//
//   node tests/web/serve_test.mjs

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { Checks, serve } from './cdp.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const script = path.join(repo, 'scripts/serve-web.sh');
const t = new Checks('serve-web test');

const site = fs.mkdtempSync(path.join(os.tmpdir(), 'aura-serve-'));
fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><p>page</p>');
const wasm = Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4000, 7)]);
fs.writeFileSync(path.join(site, 'game.wasm'), wasm);
fs.writeFileSync(path.join(site, 'game.js'), 'var x = 1;\n'.repeat(300));
fs.mkdirSync(path.join(site, 'inner'));
fs.writeFileSync(path.join(site, 'inner', 'a.txt'), 'a');
fs.writeFileSync(path.join(site, 'icon.svg'), '<svg xmlns="http://www.w3.org/2000/svg"/>');
fs.writeFileSync(path.join(site, 'manifest.webmanifest'), '{"name": "x"}');
// A file named by its content's hash, with the brotli copy the build makes beside it.
const hashed = 'index.0123456789abcdef.data';
const hashedBody = Buffer.from('some data; '.repeat(500));
fs.writeFileSync(path.join(site, hashed), hashedBody);
fs.writeFileSync(path.join(site, hashed + '.br'), zlib.brotliCompressSync(hashedBody));
// What a build folder holds beside the page, should one end up in the served folder (a
// CMakeCache.txt at the top would have the folder refused, below).
const buildFiles = ['inner/CMakeCache.txt', 'compile_commands.json', 'build.ninja', 'libaura_game.a', '.web-libs',
  '.ninja_log', 'inner/.hidden.js', 'web-link.rsp'];
for (const f of buildFiles) fs.writeFileSync(path.join(site, f), 'build file');
fs.writeFileSync(path.join(os.tmpdir(), 'aura-serve-outside.txt'), 'outside');
fs.writeFileSync(path.join(os.tmpdir(), 'aura-serve-outside.js'), 'outside');
const buildDir = fs.mkdtempSync(path.join(os.tmpdir(), 'aura-serve-build-'));
fs.writeFileSync(path.join(buildDir, 'index.html'), 'page');
fs.writeFileSync(path.join(buildDir, 'CMakeCache.txt'), 'cache');
// Links that lead out of the folder, to a file and to a folder.
fs.symlinkSync(path.join(os.tmpdir(), 'aura-serve-outside.txt'), path.join(site, 'out.txt'));
fs.symlinkSync(os.tmpdir(), path.join(site, 'tmp'));

// Bad options are refused before anything listens.
for (const [why, argv, code, said] of [
  ['a port that is not a number', ['--port', 'abc'], 2, /--port needs a number/],
  ['a port out of range', ['--port', '70000'], 2, /--port needs a number/],
  ['an unknown option', ['--frobnicate'], 2, /unknown option/],
  ['a folder without a build', ['--dir', path.join(site, 'inner')], 1, /index\.html is missing.*build-web\.sh/],
  ['an idle time-out that is not a number of seconds', ['--idle-timeout', '0'], 2, /--idle-timeout needs seconds/],
  ['a build folder instead of its page folder', ['--dir', buildDir], 1, /is a build folder.*site/],
]) {
  const r = spawnSync('bash', [script, ...argv], { encoding: 'utf8', timeout: 10000 });
  t.ok(r.status === code && said.test(r.stderr), `refuses ${why} (exit ${code}, with the reason)`, `exit ${r.status}: ${r.stderr.trim().split("\n")[0]}`);
}

let server;
try {
  server = await serve(repo, site);
  t.ok(/^http:\/\/127\.0\.0\.1:\d+\/$/.test(server.url), 'listens on 127.0.0.1 by default', server.url);
  const get = (p, headers = {}) => fetch(server.url + p, { headers, redirect: 'manual' });

  let r = await get('game.wasm', { 'Accept-Encoding': 'identity' });
  const body = Buffer.from(await r.arrayBuffer());
  t.ok(r.status === 200 && r.headers.get('content-type') === 'application/wasm' && body.equals(wasm),
    'serves .wasm as application/wasm, whole', `${r.status} ${r.headers.get('content-type')} ${body.length} bytes`);
  t.ok(r.headers.get('cross-origin-opener-policy') === 'same-origin' && r.headers.get('cross-origin-embedder-policy') === 'require-corp',
    'sends the cross-origin isolation headers a threaded build needs');
  t.ok(r.headers.get('cache-control') === 'no-cache', 'asks the browser to check for a newer build each time');

  // fetch() itself asks for gzip and unpacks it; the packed size shows it was packed.
  r = await get('game.js');
  const text = await r.text();
  t.ok(r.headers.get('content-encoding') === 'gzip' && Number(r.headers.get('content-length')) < 600 && text === 'var x = 1;\n'.repeat(300),
    'packs scripts with gzip for a browser that takes it, unchanged once unpacked', `${r.headers.get('content-encoding')} ${r.headers.get('content-length')} bytes`);
  r = await get('');
  t.ok(r.status === 200 && (await r.text()).includes('<p>page</p>') && /text\/html/.test(r.headers.get('content-type')),
    'serves index.html for the folder');
  const again = await get('game.js', { 'If-Modified-Since': r.headers.get('last-modified') || new Date().toUTCString() });
  t.ok(again.status === 304, 'an unchanged file is not sent again', `status ${again.status}`);

  // The build's brotli copy to a client that takes it; a hash-named file kept for good; other
  // files checked by their ETag; the copy itself is no page file.
  r = await get(hashed, { 'Accept-Encoding': 'gzip, br' });
  const unpacked = Buffer.from(await r.arrayBuffer());
  t.ok(r.headers.get('content-encoding') === 'br' && +r.headers.get('content-length') === fs.statSync(path.join(site, hashed + '.br')).size &&
    unpacked.equals(hashedBody) && +r.headers.get('x-decoded-length') === hashedBody.length,
    'sends the brotli copy to a client that takes brotli, unchanged once unpacked', `${r.headers.get('content-encoding')} ${r.headers.get('content-length')} bytes`);
  t.ok(/immutable/.test(r.headers.get('cache-control')) && /max-age=31536000/.test(r.headers.get('cache-control')),
    'lets the browser keep a file named by its content\'s hash for good', r.headers.get('cache-control'));
  r = await get(hashed, { 'Accept-Encoding': 'gzip, br;q=0' });
  await r.arrayBuffer();
  t.ok(r.headers.get('content-encoding') === 'gzip', 'a client that refuses brotli (q=0) gets gzip', r.headers.get('content-encoding'));
  r = await get('game.js');
  await r.text();
  const tag = r.headers.get('etag');
  const same = await get('game.js', { 'If-None-Match': tag });
  t.ok(tag && same.status === 304 && same.headers.get('etag') === tag, 'answers 304 to the ETag of an unchanged file', `${tag} ${same.status}`);
  r = await get(hashed + '.br');
  t.ok(r.status === 404, 'serves no brotli copy by its own name', `status ${r.status}`);

  r = await get('inner/');
  t.ok(r.status === 404, 'lists no folder', `status ${r.status}`);
  r = await get('..%2faura-serve-outside.txt');
  let r2 = await get('../aura-serve-outside.txt');
  t.ok(r.status === 404 && r2.status === 404, 'serves nothing outside its folder', `${r.status} ${r2.status}`);
  const refused = [];
  for (const f of buildFiles) {
    const x = await get(f);
    if (x.status !== 404) refused.push(`${f}: ${x.status}`);
  }
  t.ok(refused.length === 0, 'answers 404 for every build file beside the page (cache, ninja, libraries, hidden files)', refused.join(', '));
  r = await get('icon.svg');
  r2 = await get('manifest.webmanifest');
  t.ok(r.status === 200 && r.headers.get('content-type') === 'image/svg+xml' &&
    r2.status === 200 && r2.headers.get('content-type') === 'application/manifest+json',
    'serves the icon and the manifest with their types', `${r.status} ${r.headers.get('content-type')}, ${r2.status} ${r2.headers.get('content-type')}`);
  // A client that sends the dots as they are (fetch() would fold them away).
  const rawGet = (target) => new Promise((resolve) => {
    const { port } = new URL(server.url);
    const sock = net.connect(Number(port), '127.0.0.1', () => sock.write(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let got = '';
    sock.on('data', (d) => { got += d; });
    sock.on('close', () => resolve(got));
    sock.on('error', () => resolve(got));
  });
  const escapes = [];
  for (const target of ['/../aura-serve-outside.js', '/%2e%2e/aura-serve-outside.js', '/%2E%2E%2Faura-serve-outside.js',
    '/inner/../../aura-serve-outside.js', '/inner/%2e%2e/%2e%2e/aura-serve-outside.js', '/..%5caura-serve-outside.js']) {
    const answer = await rawGet(target);
    if (!/^HTTP\/1\.[01] 40[04]/.test(answer) || answer.includes('outside')) escapes.push(`${target}: ${answer.split('\r\n')[0]}`);
  }
  t.ok(escapes.length === 0, '".." and its escapes (%2e%2e) never leave the folder', escapes.join(', '));
  r = await get('out.txt');
  r2 = await get('tmp/aura-serve-outside.txt');
  t.ok(r.status === 404 && r2.status === 404, 'follows no link out of its folder', `${r.status} ${r2.status}`);
  r = await get('a%00b.txt');
  r2 = await get('%ff.txt');
  t.ok(r.status === 400 && r2.status === 400, 'answers 400 for a path with a zero byte or broken text', `${r.status} ${r2.status}`);
  // A burst of connections at once waits in the listen queue instead of being refused.
  const burst = await Promise.allSettled(Array.from({ length: 300 }, () =>
    fetch(server.url + 'index.html', { headers: { Connection: 'close' } }).then((x) => x.status)));
  const served = burst.filter((x) => x.status === 'fulfilled' && x.value === 200).length;
  t.ok(served === 300, 'serves a burst of 300 connections at once, none lost', `${served} of 300`);
  r = await get('missing.data');
  t.ok(r.status === 404, 'answers 404 for a file that is not there');
  // gzip on the wire decodes to the same bytes for the big files too.
  r = await fetch(server.url + 'game.wasm');
  t.ok(Buffer.from(await r.arrayBuffer()).equals(wasm), 'a packed .wasm unpacks to the same bytes');
  await server.close();
  server = null;

  // A relative --dir is the caller's, and a connection that says nothing is closed in time.
  server = await serve(repo, path.basename(site), { args: ['--idle-timeout', '1'], cwd: path.dirname(site) });
  r = await get('');
  t.ok(r.status === 200 && (await r.text()).includes('<p>page</p>'), 'takes a relative --dir from the folder it was called in', `status ${r.status}`);
  const { port } = new URL(server.url);
  const idle = await new Promise((resolve) => {
    const started = Date.now();
    const sock = net.connect(Number(port), '127.0.0.1');
    sock.on('close', () => resolve((Date.now() - started) / 1000));
    sock.on('error', () => {});
    setTimeout(() => { sock.destroy(); resolve(Infinity); }, 10000);
  });
  t.ok(idle >= 0.5 && idle < 5, 'closes a connection idle past --idle-timeout', `closed after ${idle} s`);
} catch (e) {
  t.ok(false, 'the serve test ran to its end', e.stack || String(e));
} finally {
  if (server) await server.close();
  fs.rmSync(site, { recursive: true, force: true });
  fs.rmSync(path.join(os.tmpdir(), 'aura-serve-outside.txt'), { force: true });
  fs.rmSync(path.join(os.tmpdir(), 'aura-serve-outside.js'), { force: true });
  fs.rmSync(buildDir, { recursive: true, force: true });
}
process.exit(t.finish());
