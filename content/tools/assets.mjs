// Where our content lives and what it is called. The build, the tests and anyone checking that a
// scene names only assets that exist read the lists from here.
import { readFileSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CONTENT = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const EMOJI_DIR = join(CONTENT, 'node_modules', 'fluentui-emoji', 'icons', 'modern');
export const DEFAULT_OUT = join(CONTENT, 'build');

export const loadManifest = () => JSON.parse(readFileSync(join(CONTENT, 'art', 'manifest.json'), 'utf8')).sprites;
export const loadSounds = () => JSON.parse(readFileSync(join(CONTENT, 'sounds.json'), 'utf8'));

// Every sound name, each once, in the order of sounds.json.
export function soundNames(sounds = loadSounds()) {
  return [...new Set([...sounds.Sound, ...sounds.WinSound, ...sounds.ToolSound, ...sounds.ToolLoop, sounds.Music])];
}
export const loopNames = (sounds = loadSounds()) => [...sounds.ToolLoop, sounds.Music];

export const spritePath = (name, out = DEFAULT_OUT) => join(out, 'art', `${name}.png`);
// What ships is Ogg; the synthesiser writes WAV first, kept beside as the encoder's input.
export const soundPath = (name, out = DEFAULT_OUT) => join(out, 'sounds', `${name}.ogg`);
export const wavPath = (name, out = DEFAULT_OUT) => join(out, 'wav', `${name}.wav`);
// The font the game draws with, cut to the letters it shows.
export const FONT_SOURCE = join(CONTENT, 'fonts', 'DejaVuSans-Bold.ttf');
export const fontPath = (out = DEFAULT_OUT) => join(out, 'fonts', 'DejaVuSans-Bold.ttf');

// Names a scene may use: "kitchen/web" for a sprite, "sound/click" style is not used; sounds go by name.
export function hasSprite(name, sprites = loadManifest()) { return sprites.some((s) => s.name === name); }

// The built files that are missing for the given sprite and sound names (empty when all exist).
export function missingBuilt({ sprites = [], sounds = [] }, out = DEFAULT_OUT) {
  return [...sprites.map((n) => spritePath(n, out)), ...sounds.map((n) => soundPath(n, out))].filter((p) => !existsSync(p));
}
