// Writes every scene file of content/scenes/ from the scene modules beside this file, and the
// scene list content/scenes/scenes.json.
//
//   node content/tools/scenes/build.mjs          write the files
//   node content/tools/scenes/build.mjs --check  write nothing; exit 1 if a file on disk differs
//
// A scene module is any .mjs here (not in lib/) exporting `name` (the scene name) and a default
// function returning the scene's root objects. The order of the scene list is fixed below: the
// splash first, the main menu second (the splash opens index 1).
import { readdirSync, readFileSync, writeFileSync, mkdirSync, existsSync } from 'node:fs';
import { dirname, join, basename } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { sceneFile, formatJson, contentDir } from './lib/scene.mjs';

export const SCENE_LIST = ['Splash', 'MainMenu', 'Selection', 'Kitchen', 'Bedroom', 'LivingRoom', 'Bathroom', 'Garage', 'Garden', 'AdsDebug'];

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(contentDir, 'scenes');

async function generate() {
  const files = new Map();
  const modules = readdirSync(here).filter((f) => f.endsWith('.mjs') && f !== basename(fileURLToPath(import.meta.url))).sort();
  for (const file of modules) {
    const mod = await import(pathToFileURL(join(here, file)).href);
    if (typeof mod.name !== 'string' || typeof mod.default !== 'function')
      throw new Error(`${file}: a scene module exports "name" and a default build function`);
    const out = `${mod.name}.json`;
    if (files.has(out)) throw new Error(`${file}: scene "${mod.name}" is already made by another module`);
    files.set(out, formatJson(sceneFile(mod.name, mod.default())));
  }
  files.set('scenes.json', formatJson({ scenes: SCENE_LIST }));
  return files;
}

async function main() {
  const check = process.argv.includes('--check');
  let files;
  try {
    files = await generate();
  } catch (err) {
    console.error(`scenes: ${err.message}`);
    process.exit(2);
  }
  if (check) {
    const stale = [];
    for (const [file, text] of files) {
      const path = join(outDir, file);
      if (!existsSync(path)) stale.push(`${file} (missing)`);
      else if (readFileSync(path, 'utf8') !== text) stale.push(file);
    }
    if (stale.length) {
      console.error(`scenes out of date: ${stale.join(', ')}; run node content/tools/scenes/build.mjs`);
      process.exit(1);
    }
    console.log(`scenes: ${files.size} files up to date`);
    return;
  }
  mkdirSync(outDir, { recursive: true });
  for (const [file, text] of files) {
    const path = join(outDir, file);
    if (!existsSync(path) || readFileSync(path, 'utf8') !== text) writeFileSync(path, text);
  }
  console.log(`scenes: ${files.size} files in ${outDir}`);
}

main();
