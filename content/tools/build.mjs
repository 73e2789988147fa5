#!/usr/bin/env node
// Builds the art, the sounds and the font of Tidy House, small enough for a phone's network.
//   node content/tools/build.mjs [--out DIR] [--force] [--no-sheet]
// Sprites: every manifest entry becomes an SVG in <out>/svg/ (written only when its text changes)
// and is rasterised with rsvg-convert to <out>/art/<name>.png when the SVG is newer than the PNG,
// then quantised with pngquant (a palette no one can tell from the full colours). A picker icon
// (`<name>_icon`, see assets.mjs) is its picture's SVG rasterised at the icon's size.
// Sounds: synthesised to <out>/wav/<name>.wav when the synth code is newer than the WAV, then
// encoded with oggenc to <out>/sounds/<name>.ogg, which is what the game plays.
// Font: content/fonts' font cut with pyftsubset to the letters the game can show, <out>/fonts/.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync, readdirSync } from 'node:fs';
import { cpus } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CONTENT, EMOJI_DIR, DEFAULT_OUT, FONT_SOURCE, fontPath, loadManifest, loadSounds, soundNames, spritePath, soundPath, wavPath } from './assets.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));

function fail(msg) {
  console.error(`content build: ${msg}`);
  process.exit(1);
}

const mtime = (p) => { try { return statSync(p).mtimeMs; } catch { return 0; } };
const newest = (dir) => Math.max(...readdirSync(dir).filter((f) => f.endsWith('.mjs')).map((f) => mtime(join(dir, f))));

function writeIfChanged(file, text) {
  try { if (readFileSync(file, 'utf8') === text) return false; } catch { /* new file */ }
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, text);
  return true;
}

// The SVG text of one sprite. Emoji and our own SVG files are copied with their size noted, so a
// size change in the manifest counts as a change of the source.
export async function spriteSvg(s, GEN, sprites = []) {
  if (s.icon) {
    const picture = sprites.find((p) => p.name === s.icon);
    if (!picture) throw new Error(`${s.name}: no sprite "${s.icon}" to draw the icon from`);
    return (await spriteSvg(picture, GEN)) + `<!-- icon ${s.w}x${s.h} -->\n`;
  }
  const note = `<!-- ${s.w}x${s.h} -->\n`;
  if (s.emoji) return readFileSync(join(EMOJI_DIR, `${s.emoji}.svg`), 'utf8') + note;
  if (s.svg) return readFileSync(join(CONTENT, s.svg), 'utf8') + note;
  const fn = GEN[s.gen];
  if (!fn) throw new Error(`${s.name}: no generator "${s.gen}"`);
  return fn(s.w, s.h, s.args ?? {});
}

// Resolves with the exit code when it is one of `fine` (0 by default).
function run(cmd, args, fine = [0]) {
  return new Promise((res, rej) => {
    const p = spawn(cmd, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let err = '';
    p.stderr.on('data', (d) => (err += d));
    p.on('error', rej);
    p.on('close', (code) => (fine.includes(code) ? res(code) : rej(new Error(`${cmd} ${args.join(' ')}: ${err.trim() || 'exit ' + code}`))));
  });
}

async function pool(jobs, n) {
  let next = 0;
  const worker = async () => { while (next < jobs.length) await jobs[next++](); };
  await Promise.all(Array.from({ length: Math.min(n, jobs.length) }, worker));
}

const rasterise = (svgFile, png, w, h) => run('rsvg-convert', ['-w', String(w), '-h', String(h), '-f', 'png', '-o', png, svgFile]);
// In place. pngquant leaves the file as it was when no palette reaches the quality (exit 99) or
// the result would be larger (98): such a picture ships with its full colours.
const quantise = (png) => run('pngquant', ['--quality', '70-95', '--strip', '--skip-if-larger',
  '--force', '--output', png, '--', png], [0, 98, 99]);
// The music is half a minute of a soft tune that comes before the game's first frame on a phone's
// network: at half the rate it is half the bytes, and no one hears the difference. Effects keep
// their full rate for their bright edges.
const encodeOgg = (wav, ogg, name) =>
  run('oggenc', ['-Q', '-q', '3', ...(name === 'music' ? ['--resample', '22050'] : []), '-o', ogg, wav]);
// Bumped when the way a sound is encoded changes, so that a folder built the old way is redone.
const SOUND_STEPS = 'oggenc -q 3, music at 22050 Hz\n';

// Bumped when the way a picture is made changes, so that a folder built the old way is redone.
const ART_STEPS = 'rsvg-convert, pngquant 70-95\n';

async function buildArt(out, force) {
  const { GEN } = await import('./art/index.mjs');
  const sprites = loadManifest();
  const steps = join(out, 'art', '.steps');
  if (writeIfChanged(steps, ART_STEPS)) force = true;
  const jobs = [];
  for (const s of sprites) {
    const svgFile = join(out, 'svg', `${s.name}.svg`);
    const png = spritePath(s.name, out);
    writeIfChanged(svgFile, await spriteSvg(s, GEN, sprites));
    if (force || mtime(png) < mtime(svgFile)) {
      mkdirSync(dirname(png), { recursive: true });
      jobs.push(() => rasterise(svgFile, png, s.w, s.h).then(() => quantise(png)));
    }
  }
  await pool(jobs, Math.max(2, cpus().length));
  return { sprites, built: jobs.length };
}

export async function buildSounds(out, force = false) {
  const { CLIPS } = await import('./sound/clips.mjs');
  const { wav, toInt16 } = await import('./sound/synth.mjs');
  const codeTime = newest(join(HERE, 'sound'));
  const sounds = loadSounds();
  const jobs = [];
  const steps = join(out, 'wav', '.steps');  // beside the WAVs: nothing but sounds ships
  let encodedAnew = true;
  try { encodedAnew = readFileSync(steps, 'utf8') !== SOUND_STEPS; } catch { /* a new folder */ }
  for (const name of soundNames(sounds)) {
    const file = wavPath(name, out), ogg = soundPath(name, out);
    const stale = force || mtime(file) < Math.max(codeTime, mtime(join(CONTENT, 'sounds.json')));
    if (stale) {
      const make = CLIPS[name];
      if (!make) throw new Error(`sounds.json names "${name}" but there is no such clip`);
      mkdirSync(dirname(file), { recursive: true });
      writeFileSync(file, wav(toInt16(make())));
    }
    if (!stale && !encodedAnew && mtime(ogg) >= mtime(file)) continue;
    mkdirSync(dirname(ogg), { recursive: true });
    // A WAV left where the sounds ship by an older build would ship too.
    rmSync(join(dirname(ogg), `${name}.wav`), { force: true });
    jobs.push(() => encodeOgg(file, ogg, name));
  }
  await pool(jobs, Math.max(2, cpus().length));
  writeIfChanged(steps, SOUND_STEPS);  // only once every sound is encoded the new way
  return jobs.length;
}

// Every letter a scene file or the game's code could put on the screen: printable ASCII and
// whatever else appears in them.
function lettersUsed() {
  const letters = new Set();
  for (let c = 0x20; c < 0x7f; c++) letters.add(String.fromCharCode(c));
  const sources = [join(CONTENT, 'scenes'), resolve(CONTENT, '..', 'game')];
  const walk = (dir) => {
    for (const e of readdirSync(dir, { withFileTypes: true })) {
      const p = join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (/\.(json|cpp|h)$/.test(e.name)) for (const ch of readFileSync(p, 'utf8')) if (ch > '\x7f') letters.add(ch);
    }
  };
  for (const dir of sources) if (existsSync(dir)) walk(dir);
  return [...letters].sort().join('');
}

export async function buildFont(out, force = false) {
  const file = fontPath(out), list = join(out, 'fonts', 'letters.txt');
  const letters = lettersUsed();
  const changed = writeIfChanged(list, letters);
  if (!force && !changed && mtime(file) >= Math.max(mtime(FONT_SOURCE), mtime(list))) return false;
  await run('pyftsubset', [FONT_SOURCE, `--text-file=${list}`, `--output-file=${file}`, '--layout-features=kern',
    '--no-hinting', '--desubroutinize']);
  return true;
}

// Every sprite with its name, on a grid, on a checkerboard so transparency shows.
async function contactSheet(out, sprites, force) {
  const sheet = join(out, 'contact_sheet.png');
  const svgFile = join(out, 'contact_sheet.svg');
  const cols = 12, cw = 170, ch = 196, pad = 10, box = cw - 2 * pad;
  const rows = Math.ceil(sprites.length / cols);
  const W = cols * cw, H = rows * ch + 20;
  let body = `<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse"><rect width="20" height="20" fill="#e9e4dc"/><rect width="10" height="10" fill="#d8d1c6"/><rect x="10" y="10" width="10" height="10" fill="#d8d1c6"/></pattern></defs>`;
  body += `<rect width="${W}" height="${H}" fill="#fbf8f2"/>`;
  sprites.forEach((s, i) => {
    const x = (i % cols) * cw + pad, y = Math.floor(i / cols) * ch + pad;
    const k = Math.min(box / s.w, box / s.h), w = s.w * k, h = s.h * k;
    const href = relative(out, spritePath(s.name, out)).split('\\').join('/');
    body += `<rect x="${x}" y="${y}" width="${box}" height="${box}" rx="8" fill="url(#chk)"/>` +
      `<image x="${(x + (box - w) / 2).toFixed(1)}" y="${(y + (box - h) / 2).toFixed(1)}" width="${w.toFixed(1)}" height="${h.toFixed(1)}" href="${href}"/>` +
      `<text x="${x + box / 2}" y="${y + box + 18}" font-family="DejaVu Sans" font-size="12" text-anchor="middle" fill="#5a3d36">${s.name}</text>`;
  });
  const text = `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">${body}</svg>\n`;
  const changed = writeIfChanged(svgFile, text);
  const newestPng = Math.max(...sprites.map((s) => mtime(spritePath(s.name, out))));
  if (!force && !changed && mtime(sheet) >= newestPng) return false;
  await run('rsvg-convert', ['-f', 'png', '-o', sheet, svgFile]);
  return true;
}

async function main() {
  const argv = process.argv.slice(2);
  let out = DEFAULT_OUT, force = false, sheet = true;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--out') out = resolve(argv[++i] ?? fail('--out needs a directory'));
    else if (argv[i] === '--force') force = true;
    else if (argv[i] === '--no-sheet') sheet = false;
    else fail(`unknown option ${argv[i]} (use --out DIR, --force, --no-sheet)`);
  }
  for (const [tool, pkg] of [['rsvg-convert', 'librsvg2-bin'], ['pngquant', 'pngquant'], ['oggenc', 'vorbis-tools'], ['pyftsubset', 'fonttools']]) {
    const probe = spawnSync(tool, ['--help'], { stdio: 'ignore' });
    if (probe.error) fail(`${tool} is missing (Debian package ${pkg}): run scripts/setup`);
  }
  if (!existsSync(EMOJI_DIR)) fail(`the emoji art is missing (${relative(process.cwd(), EMOJI_DIR)}): run scripts/setup`);

  const t0 = Date.now();
  const [{ sprites, built }, sounds, font] = await Promise.all([buildArt(out, force), buildSounds(out, force), buildFont(out, force)]);
  const sheetBuilt = sheet ? await contactSheet(out, sprites, force) : false;
  console.log(`content build: ${sprites.length} sprites (${built} rasterised), ${sounds} sounds written${font ? ', font cut' : ''}${sheetBuilt ? ', contact sheet' : ''} in ${Date.now() - t0} ms -> ${out}`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => fail(e.message));
}
