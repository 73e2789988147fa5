// Where our content lives and what it is called. The build, the tests and anyone checking that a
// scene names only assets that exist read the lists from here.
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CONTENT = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const EMOJI_DIR = join(CONTENT, 'node_modules', 'fluentui-emoji', 'icons', 'modern');
export const DEFAULT_OUT = join(CONTENT, 'build');

const loadDrawn = () => JSON.parse(readFileSync(join(CONTENT, 'art', 'manifest.json'), 'utf8')).sprites;
// Every sprite: the drawn ones of the manifest, then the picker icons the scene files name.
export const loadManifest = () => { const drawn = loadDrawn(); return [...drawn, ...iconSprites(drawn)]; };

// A picker shows its variants as icons of about a hundred pixels; decoding a full-screen wall or
// a car only for its icon costs megabytes. Such a picture gets a small one of its own,
// "<name>_icon", drawn from the same SVG at twice the largest size a scene draws it (crisp on a
// 2x screen). The pickers decide which pictures need one and the scene files name them, so the
// list is never kept by hand.
const ICON = '_icon';
export const iconName = (name) => name + ICON;
// Worth its own picture when the full one has more than four times the pixels of the icon's: the
// room decodes its variants ahead of a pick anyway, so a smaller icon picture would only add one.
export const needsIcon = (sprite, [w, h]) => sprite.w * sprite.h > 4 * (2 * w) * (2 * h);

// The icon entries: { name, icon: the picture it is drawn from, w, h }.
export function iconSprites(drawn = loadDrawn(), scenesDir = join(CONTENT, 'scenes')) {
  const byName = new Map(drawn.map((s) => [s.name, s]));
  const sizes = new Map();
  const walk = (v) => {
    if (Array.isArray(v)) return v.forEach(walk);
    if (!v || typeof v !== 'object') return;
    if (v.type === 'Image' && typeof v.sprite === 'string' && v.sprite.endsWith(ICON) && !byName.has(v.sprite)) {
      const [w, h] = sizes.get(v.sprite) ?? [0, 0];
      sizes.set(v.sprite, [Math.max(w, v.size[0]), Math.max(h, v.size[1])]);
    }
    Object.values(v).forEach(walk);
  };
  if (existsSync(scenesDir))
    for (const f of readdirSync(scenesDir).filter((f) => f.endsWith('.json')).sort()) walk(JSON.parse(readFileSync(join(scenesDir, f), 'utf8')));
  return [...sizes].sort(([a], [b]) => a.localeCompare(b)).map(([name, [w, h]]) => {
    const icon = name.slice(0, -ICON.length);
    if (!byName.has(icon)) throw new Error(`a scene names the icon "${name}" but there is no sprite "${icon}"`);
    return { name, icon, w: Math.ceil(2 * w), h: Math.ceil(2 * h) };
  });
}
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
