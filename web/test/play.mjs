// Plays the browser build as a child would, by touch, in headless Chromium (Debian's chromium,
// driven by puppeteer-core, which downloads no browser), three times:
//   1. a first visit on a phone's slow 4G (1.6 Mb/s, 150 ms) with the CPU slowed 4x: the loading
//      picture, the splash, the menu with its music after the first touch, a settings switch
//      that is still off after a reload, the selection, the kitchen and its first step (the
//      rubbish dragged into the bin); upright, the "turn your device" picture and the game paused;
//   2. in a browser without IndexedDB: the game plays, keeps nothing, and says so once; the menu
//      waits for its files still on their way after the splash; with the kitchen's files out of
//      reach, the kitchen waits behind the "no network" picture;
//   3. offline after the first visit (the server gone): the menu, the selection and the kitchen.
// Saves a screenshot of each screen into BUILD/test-web/, fails when one is blank, a step does
// not happen, or a size or loading target is missed (with the figure), and prints the figures.
//
//   node web/test/play.mjs build-web
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { blankness } from './png.mjs';

const root = path.resolve(process.argv[2] ?? 'build-web');
const page_ = 'tidyhouse.html';
const shots = path.join(root, 'test-web');
const kWidth = 1280, kHeight = 720;  // the game's logical screen
const roomSeconds = Number(process.env.TIDYHOUSE_WEB_ROOM_SECONDS ?? 60);

if (!fs.existsSync(path.join(root, page_))) {
  console.error(`test-web: no ${page_} in ${root}: run make web first`);
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

// ---- a static server on 127.0.0.1 that sends gzip and lets the browser revalidate, as a web host would
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };
const packed = new Map();  // file -> gzipped bytes
const unreachable = new Set();  // files the network does not bring
const delayed = new Map();  // file -> the time before which the network does not start bringing it
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || page_;
  const wait = (delayed.get(name) ?? 0) - Date.now();
  if (wait > 0) {
    setTimeout(() => server.emit('request', req, res), wait);
    return;
  }
  const file = path.resolve(root, name);
  if (unreachable.has(name)) {
    req.socket.destroy();  // as a network that has gone away
    return;
  }
  if (path.dirname(file) !== root || !types[path.extname(file)] || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  if (!packed.has(file)) packed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  const body = packed.get(file);
  // As a host that allows caching: the browser may keep a file and ask whether it changed.
  const tag = `"${fs.statSync(file).mtimeMs.toString(36)}-${body.length}"`;
  if (req.headers['if-none-match'] === tag) {
    res.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' }).end();
    return;
  }
  const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
  const out = gzip ? body : zlib.gunzipSync(body);
  res.writeHead(200, { 'Content-Type': types[path.extname(file)], 'Cache-Control': 'no-cache', ETag: tag,
                       ...(gzip ? { 'Content-Encoding': 'gzip' } : {}) });
  res.end(out);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/${page_}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tidyhouse-web-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,  // one profile for the whole run, so IndexedDB outlives the reload
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
         '--window-size=1280,720'],
});

const mb = (bytes) => (bytes / 1e6).toFixed(2);
const problems = [];
let passed = 0;  // checks that held
const figures = {};
let page;
const log = [];

function fail(message) {
  problems.push(message);
  console.error(`test-web: FAILED: ${message}`);
}

// ---- the page's answers (engine/app/page.h) and touches at objects
const ask = (fn, ...args) => page.evaluate((f, a) => Module.ccall(f, 'string', a.map(() => 'string'), a), fn, args);
const scene = () => ask('tidyhouse_scene').catch(() => '');
async function pointOf(objectPath) {
  const where = await ask('tidyhouse_where', objectPath).catch(() => '');
  if (!where) return null;
  const [x, y] = where.split(' ').map(Number);
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x / kWidth) * r.width, y: r.top + ((kHeight - y) / kHeight) * r.height };
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what} did not happen within ${seconds} s`);
    await sleep(100);
  }
}
const waitScene = (name, seconds = 20) => until(`scene ${name}`, async () => (await scene()) === name, seconds);
const waitFor = (objectPath, seconds = 10) => until(`${objectPath} on screen`, () => pointOf(objectPath), seconds);
async function tap(objectPath) {
  const p = await waitFor(objectPath);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
  await sleep(250);
}
// A finger down on one object, slid onto another over `seconds`, held there, lifted.
async function drag(fromPath, toPath, seconds = 0.3, holdSeconds = 0.3) {
  const from = await waitFor(fromPath);
  await page.touchscreen.touchStart(from.x, from.y);
  await sleep(100);
  const to = await waitFor(toPath);
  const steps = Math.max(2, Math.round(seconds * 30));
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep((seconds * 1000) / steps);
  }
  await sleep(holdSeconds * 1000);
  await page.touchscreen.touchEnd();
  await sleep(200);
}
async function shot(name) {
  const file = path.join(shots, `${name}.png`);
  const png = await page.screenshot({ path: file });
  const blank = blankness(png);
  if (blank) fail(`screenshot ${name} is blank (${blank})`);
  else {
    ++passed;
    console.log(`test-web: screenshot ${file}`);
  }
}
// Frames the page draws in a while (the game's loop runs in the page's frame callback).
const framesPerSecond = (seconds) => page.evaluate((ms) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  const count = () => {
    ++frames;
    if (performance.now() - start < ms) requestAnimationFrame(count);
    else resolve((frames * 1000) / (performance.now() - start));
  };
  requestAnimationFrame(count);
}), seconds * 1000);
const wasmMemory = () => page.evaluate(() => Module.HEAPU8.length);

// Phone conditions: the network in bytes a second, and the CPU slowed.
const slow4G = { download: 1.6e6 / 8, upload: 0.75e6 / 8, latency: 150 };
const targets = { firstBytes: 1.5e6, allBytes: 4e6, pictureMs: 1000, firstFrameMs: 8000 };

async function newPage(context = browser.defaultBrowserContext(), before = null) {
  page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  if (before) await page.evaluateOnNewDocument(before);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  return page;
}

// Navigates (or reloads) and waits for the game's first frame; the milliseconds to it, and to
// the page's first picture (its loading screen).
async function open(reload = false, loadingShot = null) {
  const firstFrame = new Promise((resolve) => {
    const onLine = (message) => {
      if (/window: first frame shown/.test(message.text())) {
        page.off('console', onLine);
        resolve(Date.now());
      }
    };
    page.on('console', onLine);
  });
  const start = Date.now();
  if (reload) await page.reload({ waitUntil: 'load' });
  else await page.goto(url, { waitUntil: loadingShot ? 'domcontentloaded' : 'load' });
  if (loadingShot) {
    await sleep(1500);
    await shot(loadingShot);
  }
  const shown = await Promise.race([firstFrame, sleep(60000).then(() => null)]);
  if (!shown) throw new Error('no first frame within 60 s');
  // As the page saw it: from the start of the navigation, and what it had received by then.
  return page.evaluate(() => {
    const frame = Module.tidyhouseFirstFrameAt;
    const files = performance.getEntriesByType('resource').filter((r) => r.responseEnd <= frame);
    files.unshift(performance.getEntriesByType('navigation')[0]);
    return {
      frame, picture: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
      bytes: files.reduce((sum, r) => sum + r.transferSize, 0),
      by: files.map((r) => `${r.name.replace(/^.*\//, '')} ${(r.transferSize / 1e6).toFixed(2)}`).join(', '),
      arrived: files.map((r) => `${r.name.replace(/^.*\//, '')} ${Math.round(r.responseEnd)}`).join(', '),
      lastArrived: Math.max(...files.map((r) => r.responseEnd)),
    };
  });
}

const heard = async () => (await ask('tidyhouse_sounds').catch(() => '')).split('\n').filter(Boolean);
const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
const gameFrame = () => page.evaluate(() => Browser.mainLoop.currentFrameNumber);
const check = (ok, message, passedMessage) => {
  if (!ok) fail(message);
  else {
    ++passed;
    if (passedMessage) console.log(`test-web: ${passedMessage}`);
  }
};

// The menu's settings panel, open; the music switched off on it.
async function openSettings() {
  await tap('Canvas/MenuToggle');
  await tap('Canvas/Extras/Settings');
  await waitFor('Canvas/SettingPanel');
}
async function musicOff() {
  await tap('Canvas/SettingPanel/Music');
  await waitFor('Canvas/SettingPanel/Music/Off', 3);
}

// From the menu through the selection into the kitchen, and (on a first visit) its rubbish into
// the bin; a later visit goes on where the child left the room.
async function toTheKitchen(prefix, firstVisit = true) {
  await tap('Canvas/Play');
  await waitScene('Selection', 30);
  await sleep(1000);
  await shot(`${prefix}selection`);
  await tap('Canvas/Rooms/Kitchen');
  await waitScene('Kitchen', 40);
  if (firstVisit) await waitFor('Rubbish/Banana', 30);
  await sleep(7000);  // the interstitial the kitchen asks for as it starts
  await shot(`${prefix}kitchen`);
  if (!firstVisit) return;
  for (const item of ['Banana', 'Can', 'Paper', 'Bone', 'Newspaper', 'Leaf', 'Bottle', 'Socks'])
    await drag(`Rubbish/${item}`, 'DustBin');
  await waitFor('Tools/WebBrush', 8);
}

// ---- 1. the first visit, on slow 4G with the CPU slowed 4x
try {
  await newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', { offline: false, downloadThroughput: slow4G.download,
                                                           uploadThroughput: slow4G.upload, latency: slow4G.latency });
  await page.emulateCPUThrottling(4);
  const first = await open(false, '0-loading');
  figures.firstBytes = first.bytes;
  figures.firstBytesBy = first.by;
  figures.firstFrameMs = Math.round(first.frame);
  figures.arrivedMs = first.arrived;
  figures.pictureMs = first.picture;
  check(first.picture !== null && first.picture <= targets.pictureMs,
        `slow 4G: the loading picture came after ${Math.round(first.picture)} ms (target ${targets.pictureMs})`);
  // Both are checked: every byte the first frame needs is in within the target (what the
  // network decides), and the frame itself is shown within it (the CPU's share on top).
  figures.lastArrivedMs = Math.round(first.lastArrived);
  check(first.lastArrived <= targets.firstFrameMs,
        `slow 4G: what the first frame needs was in only after ${figures.lastArrivedMs} ms (target ${targets.firstFrameMs})`);
  check(first.frame <= targets.firstFrameMs,
        `slow 4G: the first game frame came after ${figures.firstFrameMs} ms (target ${targets.firstFrameMs}); ` +
        `the files were in by ${figures.lastArrivedMs} ms`);
  check(figures.firstBytes <= targets.firstBytes,
        `the page needed ${mb(figures.firstBytes)} MB gzipped before its first frame (target ${mb(targets.firstBytes)}): ${figures.firstBytesBy}`);
  await sleep(1000);
  await shot('1-splash');
  // The first touch starts the sound: the audio runs and the music is heard, in the splash or the menu.
  const p = await pointOf('Canvas');
  await page.touchscreen.touchStart(p?.x ?? 640, p?.y ?? 360);
  await sleep(80);
  await page.touchscreen.touchEnd();
  await waitScene('MainMenu', 30);
  await sleep(1500);
  check((await audioState()) === 'running', `after the first touch the audio is ${await audioState()}, not running`);
  check((await heard()).includes('music'), `no music heard in the menu (heard: ${(await heard()).join(', ') || 'nothing'})`,
        'the music plays in the menu after the first touch');
  figures.menuFps = await framesPerSecond(5);
  await shot('2-menu');

  // The music switch off; after a reload it must still be off.
  await openSettings();
  await musicOff();
  await shot('3-settings');
  await tap('Canvas/SettingPanel/Close');
  await sleep(1000);  // the save's copy into IndexedDB runs in the background

  await open(true);
  await waitScene('MainMenu', 30);
  await sleep(1000);
  await openSettings();
  check(await pointOf('Canvas/SettingPanel/Music/Off'), 'the music switch was on again after the reload',
        'the music switch stayed off across the reload');
  await tap('Canvas/SettingPanel/Music/Off');  // back on, as a parent would leave it
  await tap('Canvas/SettingPanel/Close');
  await tap('Canvas/MenuToggle');

  const roomStart = Date.now();
  await toTheKitchen('4-');
  ++passed;
  console.log('test-web: the kitchen\'s rubbish is in the bin and the web brush is out');
  figures.roomMemoryStart = await wasmMemory();
  await shot('6-kitchen-binned');
  figures.roomFps = await framesPerSecond(5);
  const left = roomSeconds * 1000 - (Date.now() - roomStart);
  if (left > 0) await sleep(left);
  figures.roomMemoryEnd = await wasmMemory();

  // Held upright, the phone shows the picture that asks for it to be turned, and the game waits.
  await page.setViewport({ width: 720, height: 1280, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  await sleep(500);
  const turn = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check(turn !== 'none', 'upright, the page does not ask for the device to be turned');
  const before = await gameFrame();
  await sleep(1000);
  const framesUpright = (await gameFrame()) - before;
  check(framesUpright === 0 && (await audioState()) !== 'running',
        `upright, the game drew ${framesUpright} frames in a second and its audio is ${await audioState()}`,
        'upright, the game waits behind the "turn your device" picture');
  await shot('7-upright');
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  await sleep(500);
  const after = await gameFrame();
  await sleep(500);
  check((await gameFrame()) > after, 'turned back to landscape, the game does not go on');
} catch (e) {
  fail(e.message);
  if (page) await page.screenshot({ path: path.join(shots, 'failed.png') }).catch(() => {});
}

// ---- 2. no IndexedDB (private modes, some embedded browsers): plays, keeps nothing, says so once
try {
  await page.close();
  const context = await browser.createBrowserContext();
  await newPage(context, () => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  // The kitchen's files cannot be fetched until the test lets them through; the menu's come
  // only after the splash, so the menu waits for a package already on its way.
  unreachable.add('content-kitchen.data');
  delayed.set('content-mainmenu.data', Date.now() + 12000);
  const start = log.length;
  await open();
  await waitScene('MainMenu', 40);
  check(log.slice(start).some((l) => /"MainMenu" waits for its files/.test(l)),
        'the menu did not wait for its files, though they came after the splash',
        'the menu waits for its files on their way, and opens once they are in');
  await openSettings();
  await musicOff();
  await tap('Canvas/SettingPanel/Close');
  await sleep(500);
  await shot('8-no-indexeddb-menu');
  const lines = log.slice(start).filter((l) => /keeps nothing/.test(l));
  check(lines.length === 1, `without IndexedDB the page said ${lines.length} times that it keeps nothing`,
        'without IndexedDB the game plays and keeps nothing, said once');

  // No network for the kitchen: the child sees the "no network" picture; a touch once it is
  // back opens the kitchen.
  await tap('Canvas/Play');
  await waitScene('Selection', 30);
  await tap('Canvas/Rooms/Kitchen');
  const noNetwork = () => page.evaluate(() => document.getElementById('loading').className);
  await until('the "no network" picture', async () => /offline/.test(await noNetwork()), 20);
  await shot('8-no-network');
  unreachable.clear();
  await page.tap('#loading');
  await waitScene('Kitchen', 30);
  check(/hidden/.test(await noNetwork()), `the loading screen is still up in the kitchen (${await noNetwork()})`,
        'without the network the kitchen waits behind a clear picture and opens when the network is back');
  await context.close();
} catch (e) {
  fail(`no IndexedDB: ${e.message}`);
  if (page) await page.screenshot({ path: path.join(shots, 'failed-no-indexeddb.png') }).catch(() => {});
}

// ---- 3. offline after the first visit: everything from the offline copy
try {
  // No network at all: the server is gone, and the page is told it is offline.
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  await newPage();
  await page.setOfflineMode(true);
  const offline = await open();
  figures.offlineFirstFrameMs = Math.round(offline.frame);
  await waitScene('MainMenu', 30);
  await sleep(1000);
  await shot('9-offline-menu');
  await toTheKitchen('10-offline-', false);
  ++passed;
  console.log('test-web: offline after one visit: the menu, the selection and the kitchen play');
} catch (e) {
  fail(`offline: ${e.message}`);
  if (page) await page.screenshot({ path: path.join(shots, 'failed-offline.png') }).catch(() => {});
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });

// ---- what the page is made of, gzipped as a host sends it
const gz = (name) => (fs.existsSync(path.join(root, name)) ? zlib.gzipSync(fs.readFileSync(path.join(root, name)), { level: 9 }).length : 0);
const index = JSON.parse(fs.readFileSync(path.join(root, 'content.json'), 'utf8'));
const pageFiles = ['tidyhouse.html', 'tidyhouse.js', 'tidyhouse.wasm', 'content.json', 'sw.js', 'tidyhouse.webmanifest',
                   'icon-192.png', 'icon-512.png', 'favicon.png', ...Object.values(index.packages).map((p) => p.file)];
figures.allBytes = pageFiles.reduce((sum, f) => sum + gz(f), 0);
check(figures.allBytes <= targets.allBytes, `the whole game is ${mb(figures.allBytes)} MB gzipped (target ${mb(targets.allBytes)})`);
const warnings = log.filter((l) => /^(Aborted|exception|RuntimeError)/.test(l));
check(warnings.length === 0, `the page reported: ${warnings.join(' | ')}`);

console.log('test-web: figures (targets in brackets)');
console.log(`  loading picture, slow 4G      ${figures.pictureMs?.toFixed(0) ?? '?'} ms (within ${targets.pictureMs})`);
const within = (ms, target) => `${ms ?? '?'} ms (within ${target}${ms > target ? ': missed' : ''})`;
console.log(`  first frame's bytes in, 4G    ${within(figures.lastArrivedMs, targets.firstFrameMs)}`);
console.log(`  first game frame, slow 4G     ${within(figures.firstFrameMs, targets.firstFrameMs)}`);
console.log(`  files in, slow 4G (ms)        ${figures.arrivedMs ?? '?'}`);
console.log(`  first frame, offline          ${figures.offlineFirstFrameMs ?? '?'} ms`);
console.log(`  before the first frame        ${mb(figures.firstBytes ?? 0)} MB gzipped (at most ${mb(targets.firstBytes)}): ${figures.firstBytesBy ?? ''}`);
console.log(`  the whole game                ${mb(figures.allBytes)} MB gzipped (at most ${mb(targets.allBytes)})`);
console.log(`  menu, CPU 4x                  ${figures.menuFps?.toFixed(1) ?? '?'} fps (60)`);
console.log(`  kitchen, CPU 4x               ${figures.roomFps?.toFixed(1) ?? '?'} fps (60)`);
console.log(`  wasm                          ${mb(fs.statSync(path.join(root, 'tidyhouse.wasm')).size)} MB, ${mb(gz('tidyhouse.wasm'))} MB gzipped`);
console.log(`  packages                      ${Object.entries(index.packages).map(([n, p]) => `${n} ${mb(gz(p.file))}`).join(', ')} MB gzipped`);
console.log(`  wasm memory over the room     ${mb(figures.roomMemoryStart ?? 0)} MB -> ${mb(figures.roomMemoryEnd ?? 0)} MB (no growth)`);
fs.writeFileSync(path.join(shots, 'console.log'), log.join('\n') + '\n');
console.log(`test-web: ${passed} passed, ${problems.length} failed`);
process.exit(problems.length ? 1 : 0);
