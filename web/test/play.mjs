// Plays the browser build as a child would, by touch, in headless Chromium (Debian's chromium,
// driven by puppeteer-core, which downloads no browser): the splash, the menu, a settings switch
// that is still off after a reload, the selection, the kitchen and its first step (the rubbish
// dragged into the bin). Saves a screenshot of each screen into BUILD/test-web/, fails when one
// is blank or a step does not happen, and prints the page's figures. Upright (portrait), the
// page must show its "turn your device" picture instead.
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

// ---- a static server on 127.0.0.1 that sends gzip, as a web host would, and counts bytes
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const packed = new Map();  // file -> gzipped bytes
const sent = new Map();    // file -> bytes sent
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || page_;
  const file = path.resolve(root, name);
  if (path.dirname(file) !== root || !types[path.extname(file)] || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  if (!packed.has(file)) packed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  const body = packed.get(file);
  const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
  const out = gzip ? body : zlib.gunzipSync(body);
  res.writeHead(200, { 'Content-Type': types[path.extname(file)], 'Cache-Control': 'no-store',
                       ...(gzip ? { 'Content-Encoding': 'gzip' } : {}) });
  res.end(out);
  sent.set(name, (sent.get(name) ?? 0) + out.length);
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

async function open() {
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
  await page.goto(url, { waitUntil: 'load' });
  const shown = await Promise.race([firstFrame, sleep(30000).then(() => null)]);
  if (!shown) throw new Error('no first frame within 30 s');
  return shown - start;
}

try {
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));

  figures.firstFrameMs = await open();
  await sleep(1000);
  await shot('1-splash');
  await waitScene('MainMenu', 15);
  await sleep(1500);
  figures.menuFps = await framesPerSecond(5);
  await shot('2-menu');

  // The music switch off; after a reload it must still be off.
  await tap('Canvas/MenuToggle');
  await tap('Canvas/Extras/Settings');
  await waitFor('Canvas/SettingPanel');
  await tap('Canvas/SettingPanel/Music');
  await waitFor('Canvas/SettingPanel/Music/Off', 3);
  await shot('3-settings');
  await tap('Canvas/SettingPanel/Close');
  await sleep(1000);  // the save's copy into IndexedDB runs in the background

  figures.reloadFirstFrameMs = await page.reload({ waitUntil: 'load' }).then(() => 0);
  await waitScene('MainMenu', 20);
  await sleep(1000);
  await tap('Canvas/MenuToggle');
  await tap('Canvas/Extras/Settings');
  await waitFor('Canvas/SettingPanel');
  if (!(await pointOf('Canvas/SettingPanel/Music/Off'))) fail('the music switch was on again after the reload');
  else {
    ++passed;
    console.log('test-web: the music switch stayed off across the reload');
  }
  await tap('Canvas/SettingPanel/Music/Off');  // back on, as a parent would leave it
  await tap('Canvas/SettingPanel/Close');
  await tap('Canvas/MenuToggle');

  await tap('Canvas/Play');
  await waitScene('Selection', 20);
  await sleep(1000);
  await shot('4-selection');

  await tap('Canvas/Rooms/Kitchen');
  await waitScene('Kitchen', 20);
  const roomStart = Date.now();
  await waitFor('Rubbish/Banana', 30);
  figures.roomMemoryStart = await wasmMemory();
  await sleep(7000);  // the interstitial the kitchen asks for as it starts
  await shot('5-kitchen');
  for (const item of ['Banana', 'Can', 'Paper', 'Bone', 'Newspaper', 'Leaf', 'Bottle', 'Socks'])
    await drag(`Rubbish/${item}`, 'DustBin');
  await waitFor('Tools/WebBrush', 8);
  ++passed;
  console.log('test-web: the kitchen\'s rubbish is in the bin and the web brush is out');
  await shot('6-kitchen-binned');
  figures.roomFps = await framesPerSecond(5);
  const left = roomSeconds * 1000 - (Date.now() - roomStart);
  if (left > 0) await sleep(left);
  figures.roomMemoryEnd = await wasmMemory();

  // Held upright, the phone shows the picture that asks for it to be turned.
  await page.setViewport({ width: 720, height: 1280, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  await sleep(500);
  const turn = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  if (turn === 'none') fail('upright, the page does not ask for the device to be turned');
  else ++passed;
  await shot('7-upright');
} catch (e) {
  fail(e.message);
  if (page) await page.screenshot({ path: path.join(shots, 'failed.png') }).catch(() => {});
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });

const mb = (bytes) => (bytes / 1e6).toFixed(2);
const gz = (name) => (fs.existsSync(path.join(root, name)) ? zlib.gzipSync(fs.readFileSync(path.join(root, name)), { level: 9 }).length : 0);
console.log('test-web: figures (targets in brackets)');
console.log(`  first frame after navigation  ${figures.firstFrameMs ?? '?'} ms (within 1000)`);
console.log(`  menu                          ${figures.menuFps?.toFixed(1) ?? '?'} fps (60)`);
console.log(`  kitchen                       ${figures.roomFps?.toFixed(1) ?? '?'} fps (at least 50)`);
console.log(`  wasm                          ${mb(fs.statSync(path.join(root, 'tidyhouse.wasm')).size)} MB, ${mb(gz('tidyhouse.wasm'))} MB gzipped (under 1)`);
console.log(`  content transferred           ${mb(gz('tidyhouse.data'))} MB gzipped (under 8)`);
console.log(`  wasm memory over the room     ${mb(figures.roomMemoryStart ?? 0)} MB -> ${mb(figures.roomMemoryEnd ?? 0)} MB (no growth)`);
console.log(`  sent by the server            ${[...sent].map(([n, b]) => `${n} ${mb(b)} MB`).join(', ')}`);
fs.writeFileSync(path.join(shots, 'console.log'), log.join('\n') + '\n');
console.log(`test-web: ${passed} passed, ${problems.length} failed`);
process.exit(problems.length ? 1 : 0);
