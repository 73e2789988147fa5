// Checks of the content: the manifest, the sounds and what the build writes.
// Run with: node --test content/tools/
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, mkdirSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CONTENT, EMOJI_DIR, FONT_SOURCE, fontPath, loadManifest, loadSounds, soundNames, loopNames, spritePath, soundPath, wavPath, missingBuilt, needsIcon, iconSprites } from './assets.mjs';
import { GEN } from './art/index.mjs';
import { CLIPS } from './sound/clips.mjs';
import { parseWav, SR } from './sound/synth.mjs';

const BUILD = join(dirname(fileURLToPath(import.meta.url)), 'build.mjs');
const sprites = loadManifest();
const sounds = loadSounds();
let out;

const build = (args, env = process.env) => spawnSync(process.execPath, [BUILD, '--out', out, '--no-sheet', ...args], { encoding: 'utf8', env });

before(() => {
  out = mkdtempSync(join(tmpdir(), 'tidyhouse-content-'));
  const r = build([]);
  assert.equal(r.status, 0, r.stderr);
});
after(() => rmSync(out, { recursive: true, force: true }));

test('manifest entries are well-formed and their sources exist', () => {
  const seen = new Set();
  for (const s of sprites) {
    assert.match(s.name, /^(ui|shell|kitchen|bedroom|living|washroom|garage|garden|items|tools|fx)\/[a-z0-9_]+$/, s.name);
    assert.ok(!seen.has(s.name), `duplicate sprite ${s.name}`);
    seen.add(s.name);
    const kinds = ['emoji', 'gen', 'svg', 'icon'].filter((k) => k in s);
    assert.equal(kinds.length, 1, `${s.name} needs exactly one source`);
    assert.ok(Number.isInteger(s.w) && s.w > 0 && Number.isInteger(s.h) && s.h > 0, `${s.name} size`);
    if (s.emoji) assert.ok(existsSync(join(EMOJI_DIR, `${s.emoji}.svg`)), `${s.name}: no emoji ${s.emoji}`);
    if (s.gen) assert.equal(typeof GEN[s.gen], 'function', `${s.name}: no generator ${s.gen}`);
    if (s.svg) assert.ok(existsSync(join(CONTENT, s.svg)), `${s.name}: no file ${s.svg}`);
    if (s.icon) assert.ok(sprites.some((p) => p.name === s.icon && !p.icon), `${s.name}: no picture ${s.icon}`);
  }
});

test('no icon decodes a picture much larger than it is drawn; icon pictures are twice the drawn size', () => {
  const byName = new Map(sprites.map((s) => [s.name, s]));
  let icons = 0;
  const walk = (v, scene) => {
    if (Array.isArray(v)) return v.forEach((x) => walk(x, scene));
    if (!v || typeof v !== 'object') return;
    if (v.name === 'Icon') for (const c of v.components ?? []) if (c.type === 'Image') {
      const s = byName.get(c.sprite), where = `${scene}: ${c.sprite}`;
      assert.ok(s, where);
      if (s.icon) {
        icons++;
        assert.deepEqual([s.w, s.h], c.size.map((d) => Math.ceil(2 * d)), where);
      } else assert.ok(!needsIcon(s, c.size), `${where} is ${s.w}x${s.h}, drawn ${c.size.join('x')}`);
    }
    Object.values(v).forEach((x) => walk(x, scene));
  };
  for (const f of readdirSync(join(CONTENT, 'scenes')).filter((f) => f.endsWith('.json'))) walk(JSON.parse(readFileSync(join(CONTENT, 'scenes', f), 'utf8')), f);
  assert.ok(icons > 0, 'the pickers show icon pictures');
  assert.throws(() => iconSprites(sprites.filter((s) => !s.icon && s.name !== 'bedroom/wall_0')), /no sprite "bedroom\/wall_0"/);
});

test('every screen has a full-size background and every decoration category three variants', () => {
  const size = Object.fromEntries(sprites.map((s) => [s.name, [s.w, s.h]]));
  for (const bg of ['shell/splash', 'shell/menu', 'shell/selection', 'kitchen/bg', 'bedroom/bg', 'living/bg', 'washroom/bg', 'garage/bg', 'garden/bg'])
    assert.deepEqual(size[bg], [1280, 720], bg);
  const categories = {
    kitchen: ['furniture', 'chairs', 'rug', 'fridge', 'machine', 'window'],
    bedroom: ['bed', 'drawer', 'curtain', 'lamp', 'rug', 'wall'],
    living: ['sofa', 'table', 'rug', 'rod', 'curtain', 'lantern', 'wall'],
    washroom: ['basin', 'mirror', 'mat'],
    garage: ['tyres', 'cars'],
  };
  for (const [room, cats] of Object.entries(categories)) for (const cat of cats) {
    assert.ok(size[`${room}/cat_${cat}`], `${room}/cat_${cat}`);
    for (let v = 0; v < 3; v++) assert.ok(size[`${room}/${cat}_${v}`], `${room}/${cat}_${v}`);
  }
});

test('every sprite is built as a PNG of its manifest size, nearly all with a palette', () => {
  let paletted = 0;
  for (const s of sprites) {
    const png = readFileSync(spritePath(s.name, out));
    assert.equal(png.toString('latin1', 1, 4), 'PNG', s.name);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [s.w, s.h], s.name);
    if (png[25] === 3) paletted++;  // the IHDR colour type
  }
  // pngquant keeps full colours only where no palette looks right; a few at most.
  assert.ok(paletted >= sprites.length * 0.9, `${paletted} of ${sprites.length} sprites quantised`);
  assert.deepEqual(missingBuilt({ sprites: sprites.map((s) => s.name), sounds: soundNames() }, out), []);
});

test('what ships is Ogg sounds and a font cut to the letters the game shows', () => {
  for (const n of soundNames(sounds)) assert.equal(readFileSync(soundPath(n, out)).toString('latin1', 0, 4), 'OggS', n);
  const font = readFileSync(fontPath(out));
  assert.equal(font.readUInt32BE(0), 0x00010000, 'a TrueType font');
  assert.ok(font.length < readFileSync(FONT_SOURCE).length / 10, `the cut font is ${font.length} bytes`);
  const letters = readFileSync(join(dirname(fontPath(out)), 'letters.txt'), 'utf8');
  for (const ch of 'Aa0?! ') assert.ok(letters.includes(ch), `"${ch}" is not kept`);
});

test('sounds.json fills every slot with a clip we can make', () => {
  assert.ok(sounds.Sound.length >= 18, 'Sound needs the 18 indexed slots');
  assert.ok(sounds.WinSound.length >= 4);
  assert.ok(sounds.ToolSound.length >= 4);
  assert.equal(sounds.ToolLoop.length, 6);
  assert.equal(typeof sounds.Music, 'string');
  for (const n of soundNames(sounds)) assert.equal(typeof CLIPS[n], 'function', `no clip ${n}`);
});

test('every WAV is 16-bit mono 44.1 kHz PCM, not silent, and levels are even', () => {
  const rmsDb = {};
  for (const n of soundNames(sounds)) {
    const w = parseWav(readFileSync(wavPath(n, out)));
    assert.deepEqual([w.format, w.channels, w.rate, w.bits], [1, 1, SR, 16], n);
    assert.ok(w.samples.length > SR * 0.05, `${n} too short`);
    let sum = 0;
    for (const v of w.samples) sum += (v / 32768) ** 2;
    rmsDb[n] = 10 * Math.log10(sum / w.samples.length);
    assert.ok(rmsDb[n] > -40, `${n} is nearly silent (${rmsDb[n].toFixed(1)} dB)`);
  }
  const shots = [...new Set([...sounds.Sound, ...sounds.WinSound, ...sounds.ToolSound])].map((n) => rmsDb[n]);
  assert.ok(Math.max(...shots) - Math.min(...shots) < 10, `one-shot levels spread ${(Math.max(...shots) - Math.min(...shots)).toFixed(1)} dB`);
});

test('loops start and end at a zero crossing', () => {
  for (const n of loopNames(sounds)) {
    const s = parseWav(readFileSync(wavPath(n, out))).samples;
    const first = s[0], last = s[s.length - 1];
    assert.ok(Math.abs(first) <= 300 && Math.abs(last) <= 300, `${n}: ends at ${first} / ${last}`);
    assert.ok(last <= 0 && first >= 0, `${n}: the join ${last} -> ${first} is not a rising crossing`);
  }
  assert.ok(parseWav(readFileSync(wavPath(sounds.Music, out))).samples.length >= 30 * SR, 'music shorter than 30 s');
});

test('a second build with nothing changed does no work', () => {
  const r = build([]);
  assert.equal(r.status, 0, r.stderr);
  assert.match(r.stdout, /\(0 rasterised\), 0 sounds written/);
});

test('the build says to run setup when rsvg-convert is missing', () => {
  // a PATH with node only
  const bin = join(out, 'node-only');
  mkdirSync(bin, { recursive: true });
  symlinkSync(process.execPath, join(bin, 'node'));
  const r = build([], { ...process.env, PATH: bin });
  assert.notEqual(r.status, 0);
  assert.match(r.stderr, /rsvg-convert.*run scripts\/setup/);
});
