#!/usr/bin/env node
// Packs the browser build's content and writes the page's other files, after the link:
//   node web/pack.mjs BUILD_DIR
// The content is cut into packages along the game's way through its scenes: "start" holds the
// scene list, the font and the first scene's file and pictures; "sounds" the first scene's
// sounds (a page is silent until the first touch, so they need not hold up the first frame);
// then each scene in the scene list gets its scene file and the pictures and sounds it names
// that no earlier package holds. The page fetches "start" before the game runs and the others
// while the child plays, in this order; a scene waits for its packages, but the first scene
// does not wait for its sounds: each starts when its file is in.
//   content.json     the packages (file, size, what each holds) and the packages of each scene
//   content-NAME.data  the files of one package, one after another
//   sw.js            the service worker, its cache named after a hash of every file it keeps
//   tidyhouse.webmanifest, icon-192.png, icon-512.png, favicon.png
import { createHash } from 'node:crypto';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CONTENT, DEFAULT_OUT, fontPath, loadManifest, loadSounds, soundNames, soundPath, spritePath } from '../content/tools/assets.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const MOUNT = '/content';  // where the game reads its content in the page
const PAGE = 'tidyhouse.html';

function fail(message) {
  console.error(`web pack: ${message}`);
  process.exit(1);
}

// Every string in a scene file: sprite and clip names are among them.
function* strings(value) {
  if (typeof value === 'string') yield value;
  else if (Array.isArray(value)) for (const v of value) yield* strings(v);
  else if (value && typeof value === 'object') for (const v of Object.values(value)) yield* strings(v);
}

// A room's own pictures go with the room even when only its code names them.
const ROOM_OF_FOLDER = { kitchen: 'Kitchen', bedroom: 'Bedroom', living: 'LivingRoom', washroom: 'Bathroom',
                         garage: 'Garage', garden: 'Garden' };

export function planPackages(content = CONTENT, built = DEFAULT_OUT) {
  const sceneList = JSON.parse(readFileSync(join(content, 'scenes', 'scenes.json'), 'utf8')).scenes;
  const sprites = new Set(loadManifest().map((s) => s.name));
  const sounds = new Set(soundNames(loadSounds()));
  const asset = (kind, name) => (kind === 'sprite' ? spritePath(name, built) : soundPath(name, built));

  const named = new Map();  // scene -> its own file and the files it names
  for (const scene of sceneList) {
    const file = join(content, 'scenes', `${scene}.json`);
    const files = new Set();
    if (existsSync(file)) {
      files.add(file);
      for (const s of strings(JSON.parse(readFileSync(file, 'utf8')))) {
        if (sprites.has(s)) files.add(asset('sprite', s));
        if (sounds.has(s)) files.add(asset('sound', s));
      }
    }
    named.set(scene, files);
  }
  const placed = new Set(sceneList.flatMap((s) => [...named.get(s)]));
  for (const name of sprites) {
    const file = asset('sprite', name);
    if (placed.has(file)) continue;
    const room = ROOM_OF_FOLDER[name.split('/')[0]];
    named.get(room && named.has(room) ? room : sceneList[Math.min(2, sceneList.length - 1)]).add(file);
  }
  for (const name of sounds) if (!placed.has(asset('sound', name))) named.get(sceneList[0]).add(asset('sound', name));

  const packages = [];
  const home = new Map();  // file -> its package
  const scenes = {};
  const add = (name, files) => {
    if (!files.length) return;
    packages.push({ name, files });
    for (const f of files) home.set(f, name);
  };
  const soundFiles = new Set([...sounds].map((name) => asset('sound', name)));
  sceneList.forEach((scene, i) => {
    const files = [...named.get(scene)].filter((f) => !home.has(f)).sort();
    if (i > 0) add(scene.toLowerCase(), files);
    else {
      add('start', [join(content, 'scenes', 'scenes.json'), fontPath(built), ...files.filter((f) => !soundFiles.has(f))]);
      add('sounds', files.filter((f) => soundFiles.has(f)));
    }
    const needed = [...named.get(scene)].filter((f) => i > 0 || !soundFiles.has(f)).map((f) => home.get(f));
    scenes[scene] = [...new Set(['start', ...needed])];
  });
  return { packages, scenes, mountOf: (file) => MOUNT + '/' + relative(content, file).split('\\').join('/') };
}

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex');

function writePackages(out, plan) {
  for (const f of readdirSync(out)) if (/^content-.*\.data$/.test(f)) rmSync(join(out, f));
  const index = { packages: {}, scenes: plan.scenes };
  for (const { name, files } of plan.packages) {
    const parts = [], entries = [];
    let at = 0;
    for (const file of files) {
      if (!existsSync(file)) fail(`${file} is missing: build the content first`);
      const bytes = readFileSync(file);
      entries.push([plan.mountOf(file), at, at + bytes.length]);
      parts.push(bytes);
      at += bytes.length;
    }
    const data = Buffer.concat(parts);
    const file = `content-${name}.data`;
    writeFileSync(join(out, file), data);
    index.packages[name] = { file, bytes: data.length, hash: hash(data).slice(0, 16), files: entries };
  }
  return index;
}

function rasterise(svg, png, size) {
  const r = spawnSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-f', 'png', '-o', png], { input: svg });
  if (r.error || r.status !== 0) fail(`rsvg-convert for ${png}: ${r.error?.message ?? r.stderr}`);
}

// The game's home button on the page's warm background, with room around it for round masks.
function writeIcons(out, built) {
  const home = readFileSync(join(built, 'svg', 'ui', 'home.svg'), 'utf8').replace(/<!--[^]*?-->\s*$/, '');
  const inner = home.replace(/^<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="128" height="128" viewBox="0 0 128 128">` +
    `<rect width="128" height="128" fill="#fff3d6"/><g transform="translate(16 16) scale(0.75)">${inner}</g></svg>`;
  rasterise(svg, join(out, 'icon-192.png'), 192);
  rasterise(svg, join(out, 'icon-512.png'), 512);
  rasterise(home, join(out, 'favicon.png'), 48);
  const manifest = {
    name: 'Tidy House', short_name: 'Tidy House', start_url: `./${PAGE}`, scope: './',
    display: 'fullscreen', orientation: 'landscape', background_color: '#fff3d6', theme_color: '#fff3d6',
    icons: [192, 512].map((s) => ({ src: `icon-${s}.png`, sizes: `${s}x${s}`, type: 'image/png', purpose: 'any maskable' })),
  };
  writeFileSync(join(out, 'tidyhouse.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
  return home;
}

function main() {
  const out = resolve(process.argv[2] ?? fail('usage: node web/pack.mjs BUILD_DIR'));
  if (!existsSync(join(out, PAGE))) fail(`no ${PAGE} in ${out}`);
  const plan = planPackages();
  const index = writePackages(out, plan);
  const home = writeIcons(out, DEFAULT_OUT);

  // The loading picture is the game's home button, in the page itself so it shows at once.
  const page = readFileSync(join(out, PAGE), 'utf8');
  writeFileSync(join(out, PAGE), page.replace('<!-- the home picture -->', home.replace(/^<svg /, '<svg id="home-art" ')));

  const kept = [PAGE, 'tidyhouse.js', 'tidyhouse.wasm', 'content.json', 'tidyhouse.webmanifest', 'icon-192.png',
                'icon-512.png', 'favicon.png', ...Object.values(index.packages).map((p) => p.file)];
  index.wasmBytes = readFileSync(join(out, 'tidyhouse.wasm')).length;
  writeFileSync(join(out, 'content.json'), JSON.stringify(index) + '\n');
  const version = hash(Buffer.concat(kept.map((f) => readFileSync(join(out, f))))).slice(0, 16);
  const worker = readFileSync(join(HERE, 'sw.js'), 'utf8')
    .replace("'VERSION'", JSON.stringify(version)).replace("['FILES']", JSON.stringify(kept));
  writeFileSync(join(out, 'sw.js'), worker);
  const sizes = Object.entries(index.packages).map(([n, p]) => `${n} ${(p.bytes / 1e3).toFixed(0)} kB`).join(', ');
  console.log(`web pack: ${Object.keys(index.packages).length} packages (${sizes}), cache ${version}`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main();
