// The parts scenes are made of: camera, canvas, sprites, images, buttons, panels, hints, target
// chains, picker rows, loading screens, and the standard sound manager, music object and
// settings panel. Each returns a node (see scene.mjs); the lists (hints, chain, pickerRow)
// also carry `.items`, their entries in order, for ref() from a controller's lists.
//
// UI positions are canvas reference pixels (1280 x 720, origin bottom-left). The containers
// made here (panels, rows, loading screens) sit at the canvas origin, so the positions given to
// their parts are screen positions too. World positions (sprite, chain with world: true) are
// world units under the orthographic camera (10 units high).
import { object, component, ref, spriteRef, clip, click, sounds, drawnSprite } from './scene.mjs';
import { iconName, needsIcon } from '../../assets.mjs';

export const SCREEN = { width: 1280, height: 720 };
export const CENTRE = [SCREEN.width / 2, SCREEN.height / 2];

// A tool or holder popping in as it appears: it grows from a fifth of its size with a little
// overshoot, landing at `landsAt` of the half second, where `method` of `target` (a controller,
// such as its "WebSound") is called when given.
export function popIn(target, method, { landsAt = 0.3 } = {}) {
  const keys = [{ time: 0, value: [0.2, 0.2, 1] }, { time: landsAt, value: [1.12, 1.12, 1] }, { time: 0.5, value: [1, 1, 1] }];
  const events = method ? [{ time: landsAt, method, target }] : [];
  return component('Animator', { clips: [{ name: 'Appear', length: 0.5, loop: false, tracks: [{ target: '', property: 'localScale', keys }], events }] });
}

// The camera every scene has.
export function camera({ background } = {}) {
  const fields = { orthographicSize: 5 };
  if (background) fields.backgroundColor = background;
  return object('Main Camera', { tag: 'MainCamera', position: [0, 0, -10], components: [component('Camera', fields)] });
}

// A canvas in reference pixels; later children draw on top.
export function canvas(children, { name = 'Canvas', sortingOrder = 0 } = {}) {
  const fields = { referenceResolution: [SCREEN.width, SCREEN.height] };
  if (sortingOrder) fields.sortingOrder = sortingOrder;
  return object(name, { components: [component('Canvas', fields)], children });
}

// A world sprite. opts: position, scale, size (world units), sortingLayer, sortingOrder, color,
// tag, active, collider ([w, h] box, a trigger), colliderEnabled, components, children.
export function sprite(name, spriteName, opts = {}) {
  const { size, sortingLayer, sortingOrder, color, collider, colliderEnabled = true } = opts;
  const fields = { sprite: spriteRef(spriteName) };
  if (size) fields.size = size;
  if (sortingLayer) fields.sortingLayer = sortingLayer;
  if (sortingOrder) fields.sortingOrder = sortingOrder;
  if (color) fields.color = color;
  const components = [component('SpriteRenderer', fields)];
  if (collider) components.push(component('BoxCollider2D', { size: collider, isTrigger: true }, { enabled: colliderEnabled }));
  return object(name, { ...opts, components: [...components, ...(opts.components || [])] });
}

// A canvas image. Decorative by default: it lets taps through unless raycastTarget is set.
// opts: position, size ([w, h] reference pixels; the sprite's own size when left out is up to
// the engine), color, raycastTarget, fill ({method, amount}), onTop (drawn after the rest of its canvas), active, components, children.
export function image(name, spriteName, opts = {}) {
  const { size, color, raycastTarget = false, fill } = opts;
  const fields = {};
  if (spriteName) fields.sprite = spriteRef(spriteName);
  if (size) fields.size = size;
  if (color) fields.color = color;
  fields.raycastTarget = raycastTarget;
  if (opts.onTop) fields.onTop = true;
  if (fill) {
    fields.fillMethod = fill.method || 'Horizontal';
    fields.fillAmount = fill.amount ?? 1;
  }
  return object(name, { ...opts, components: [component('Image', fields), ...(opts.components || [])] });
}

// A full-screen colour (a background, or a shade that stops taps reaching what is behind it).
export function shade(name = 'Shade', { color = [0, 0, 0, 0.45], blocksTaps = true } = {}) {
  return image(name, null, { position: CENTRE, size: [SCREEN.width, SCREEN.height], color, raycastTarget: blocksTaps });
}

// A full-screen picture.
export function background(spriteName, name = 'Background') {
  return image(name, spriteName, { position: CENTRE, size: [SCREEN.width, SCREEN.height] });
}

// A button: an image that catches taps and calls its bindings (click(...), one or a list).
// opts as image(), plus enabled (false: authored disabled, it ignores taps until enabled).
export function button(name, spriteName, onClick, opts = {}) {
  const { enabled = true, size = [128, 128] } = opts;
  const bindings = onClick ? (Array.isArray(onClick) ? onClick : [onClick]) : [];
  return image(name, spriteName, {
    ...opts,
    size,
    raycastTarget: true,
    components: [component('Button', { onClick: bindings }, { enabled }), ...(opts.components || [])],
  });
}

// A looping tween authored on an object (it starts when the object first shows).
// kind: "localMove", "scale", "rotate", "fade"...; to: the end value (relative unless told).
export function tween(id, kind, to, { duration = 1, ease = 'inOutSine', loops = -1, loopType = 'yoyo', relative = true, delay = 0 } = {}) {
  const fields = { id, kind, duration, ease, loops, loopType, relative, autoPlay: true };
  if (kind === 'rotate') fields.angle = to;
  else if (kind === 'fade') fields.endAlpha = to;
  else fields.to = to.length === 2 ? [...to, 0] : to;
  if (delay) fields.delay = delay;
  return component('AuthoredTween', fields);
}

// A gentle up-and-down bob, in reference pixels (or world units on world objects).
export function bob(height = 14, duration = 1.2) {
  return tween('bob', 'localMove', [0, height, 0], { duration });
}
// A gentle breathing pulse of the scale.
export function pulse(amount = 0.06, duration = 0.9) {
  return tween('pulse', 'scale', [amount, amount, 0], { duration });
}

// A modal panel: an optional shade over the screen, the panel art at `position`, then `children`
// (screen positions). Hidden unless active is set. components go on the panel object itself.
// While it is open nothing outside it takes a press (a ModalPanel); pass modal: false when one
// of the components is already a modal panel of its own.
export function panel(name, children, opts = {}) {
  const { active = false, spriteName = 'ui/panel', size = [640, 420], position = CENTRE, shaded = true, components = [], modal = true } = opts;
  const parts = [];
  if (shaded) parts.push(shade());
  if (spriteName) parts.push(image('Frame', spriteName, { position, size }));
  return object(name, { active, components: modal ? [component('ModalPanel'), ...components] : components, children: [...parts, ...children] });
}

// A list of hint objects (shown one at a time by a controller), all hidden, each bobbing.
// positions: list of [x, y]. opts: spriteName ("ui/hand"), size, world (world sprites instead
// of canvas images), itemName ("Hint": items are Hint[0], Hint[1]...), rotation.
export function hints(name, positions, opts = {}) {
  const { spriteName = 'ui/hand', size, world = false, itemName = 'Hint', rotation } = opts;
  const items = positions.map((position) =>
    world
      ? sprite(itemName, spriteName, { position, size: size || [1, 1], rotation, active: false, sortingLayer: 10, components: [bob(0.2, 0.6)] })
      : image(itemName, spriteName, { position, size: size || [110, 110], rotation, active: false, components: [bob(16, 0.6)] }),
  );
  const node = object(name, { children: items });
  node.items = items;
  return node;
}

// A chain of targets a tool cleans one after another: the first one's collider is enabled, the
// rest wait for the station to enable them. positions: list of [x, y]. opts: spriteName, tag,
// size, collider ([w, h], defaults to the size), world (default true: world sprites;
// false: canvas images with colliders in reference pixels), itemName (defaults to the tag),
// allEnabled (every collider starts enabled), sortingOrder.
export function chain(name, positions, opts = {}) {
  const { spriteName, tag, size = [1, 1], collider, world = true, itemName = tag || name, allEnabled = false, sortingOrder } = opts;
  const items = positions.map((position, k) => {
    const colliderEnabled = allEnabled || k === 0;
    if (world) return sprite(itemName, spriteName, { position, tag, size, sortingOrder, collider: collider || size, colliderEnabled });
    return image(itemName, spriteName, {
      position,
      tag,
      size,
      components: [component('BoxCollider2D', { size: collider || size, isTrigger: true }, { enabled: colliderEnabled })],
    });
  });
  const node = object(name, { children: items });
  node.items = items;
  return node;
}

// A picker button's icon, drawn `size` across. A picture much larger than that is shown through
// its small icon picture, so a picker row does not decode full-size pictures; the room still
// shows the full picture once it is picked.
export function pickerIcon(sprite, size, { name = 'Icon', position = [0, 0] } = {}) {
  const picture = drawnSprite(sprite);
  return image(name, picture && needsIcon(picture, size) ? iconName(sprite) : sprite, { position, size });
}

// A row of picker buttons, button k calling target.method(k). target: ref(node, "Type").
// opts: y, x (centre of the row), spacing, size, frame (the tile behind each icon), itemName.
export function pickerRow(name, target, method, icons, opts = {}) {
  const { y = 100, x = SCREEN.width / 2, spacing = 170, size = [150, 150], frame = 'ui/picker_button', itemName = 'Pick', active = true } = opts;
  const left = x - (spacing * (icons.length - 1)) / 2;
  const items = icons.map((icon, k) =>
    button(itemName, frame, click(target, method, k), {
      position: [left + k * spacing, y],
      size,
      children: [pickerIcon(icon, [size[0] * 0.7, size[1] * 0.7])],
    }),
  );
  const node = object(name, { active, children: items });
  node.items = items;
  return node;
}

// A loading screen, hidden until a button shows it. Its bar fills at `speed` per second, then
// opens `next` or, when next is empty, shows `then` and hides itself.
export function loadingScreen({ name = 'LoadingScreen', speed = 0.35, next = '', then, backgroundSprite = 'shell/selection' } = {}) {
  const bar = image('Bar', 'ui/bar_fill', { position: [0, 0], size: [612, 36], fill: { method: 'Horizontal', amount: 0 } });
  const frame = image('BarFrame', 'ui/bar_frame', { position: [640, 150], size: [640, 64], children: [bar] });
  const logo = image('Logo', 'ui/logo', { position: [640, 430], size: [630, 280], components: [bob(12, 1)] });
  const fields = { LoadingBar: ref(bar, 'Image'), speed, LoadNextScene: next, Active_NextObject: then ? ref(then) : null };
  return object(name, {
    active: false,
    components: [component('LoadingScript', fields)],
    children: [shade('Backdrop', { color: [1, 1, 1, 1] }), background(backgroundSprite), logo, frame],
  });
}

// The scene's sound manager: the one-shot source, the clip lists of sounds.json, and six
// children with the looping tool sounds in tool-loop order (web brush, spray, wipe, scrub,
// machine, paint).
export const TOOL_LOOP_NAMES = ['WebBrushLoop', 'SprayLoop', 'WipeLoop', 'ScrubLoop', 'MachineLoop', 'PaintLoop'];
export function soundManager() {
  if (sounds.Sound.length < 18) throw new Error('sounds.json: Sound needs at least 18 clips');
  if (sounds.ToolLoop.length !== TOOL_LOOP_NAMES.length) throw new Error(`sounds.json: ToolLoop needs ${TOOL_LOOP_NAMES.length} clips`);
  const loops = sounds.ToolLoop.map((name, k) =>
    object(TOOL_LOOP_NAMES[k], { components: [component('AudioSource', { clip: clip(name), loop: true, playOnAwake: false, volume: 0.7 })] }),
  );
  return object('SoundManager', {
    components: [
      component('AudioSource', { loop: false, playOnAwake: false }),
      component('SoundManager', {
        Sound: sounds.Sound.map(clip),
        WinSound: sounds.WinSound.map(clip),
        ToolSound: sounds.ToolSound.map(clip),
      }),
    ],
    children: loops,
  });
}

// The music: created once (in the first scene) and kept across scene loads.
export function music() {
  return object('Music', {
    components: [
      // First, so a stored "music off" silences the source before it ever starts.
      component('BGsoundController'),
      component('AudioSource', { clip: clip(sounds.Music), loop: true, playOnAwake: true, volume: 0.5 }),
    ],
  });
}

// The sound settings panel: a music switch and a game-sound switch, each with its off-mark
// (itself a button that switches back on), and a close button bound to `onClose` (a click()).
// Hidden until its opener shows it.
export function settingsPanel({ name = 'SettingPanel', onClose, active = false } = {}) {
  const holder = object(name); // the panel node, filled in below so its buttons can ref it
  const self = ref(holder, 'SettingPanel');
  const offMusic = button('Off', 'ui/off', click(self, 'MusicOn'), { position: [0, 0], size: [170, 170], active: false });
  const offSound = button('Off', 'ui/off', click(self, 'VolumeON'), { position: [0, 0], size: [170, 170], active: false });
  const musicSwitch = button('Music', 'ui/music', click(self, 'musicOff'), { position: [520, 350], size: [190, 190], children: [offMusic] });
  const soundSwitch = button('Sound', 'ui/sound', click(self, 'VolumeOff'), { position: [760, 350], size: [190, 190], children: [offSound] });
  const close = button('Close', 'ui/close', onClose, { position: [930, 540], size: [110, 110] });
  const built = panel(name, [musicSwitch, soundSwitch, close], {
    active,
    modal: false, // SettingPanel is a modal panel itself
    components: [component('SettingPanel', { OffimgMusic: ref(offMusic), OffImgSound: ref(offSound) })],
  });
  Object.assign(holder, built);
  return holder;
}

// Where each tool's picture works, from the picture's centre in fractions of its size (y up):
// the centre `at` and the size `box` of its working end. One entry per picture, so the same
// tool works the same way in every room (docs/child-play.md, "Tools").
export const WORKING_ENDS = {
  'tools/webbrush': { at: [0, 0.3], box: [0.75, 0.3] },       // the feather head
  'tools/spray': { at: [-0.3, 0.32], box: [0.45, 0.3] },      // the nozzle, where the foam lands
  'tools/spray_pink': { at: [-0.3, 0.32], box: [0.45, 0.3] },
  'tools/toiletcleaner': { at: [0.22, 0.38], box: [0.4, 0.25] }, // its spout
  'tools/sponge': { at: [0, 0], box: [0.7, 0.7] },            // the whole face
  'tools/towel': { at: [0, 0], box: [0.75, 0.75] },
  'tools/towel_green': { at: [0, 0], box: [0.75, 0.75] },
  'tools/towel_blue': { at: [0, 0], box: [0.75, 0.75] },
  'tools/towel_pink': { at: [0, 0], box: [0.75, 0.75] },
  'tools/fridgecleaner': { at: [0, 0], box: [0.75, 0.75] },
  'tools/soap': { at: [0, 0], box: [0.7, 0.7] },
  'tools/treetaker': { at: [0, 0], box: [0.7, 0.7] },        // the gloves' palms
  'tools/scrub': { at: [0, -0.3], box: [0.85, 0.35] },        // the bristles
  'tools/brush': { at: [0, -0.3], box: [0.85, 0.35] },
  'tools/broom': { at: [-0.22, -0.28], box: [0.45, 0.35] },   // the bristles, bottom left
  'tools/paintbrush': { at: [-0.22, -0.28], box: [0.35, 0.3] }, // the bristles, bottom left
  'tools/plunger': { at: [-0.25, -0.22], box: [0.4, 0.35] },  // the cup
  'tools/machine': { at: [0.2, -0.38], box: [0.55, 0.25] },   // the nozzle on the floor
  'tools/blower': { at: [0.4, 0.03], box: [0.3, 0.5] },       // the mouth, on the right
  'tools/dryer': { at: [0.38, 0.17], box: [0.3, 0.35] },      // the barrel's mouth, on the right
  'tools/screwdriver': { at: [-0.38, 0.38], box: [0.22, 0.22] }, // the tip, top left
  'tools/nailpicker': { at: [0, -0.35], box: [0.8, 0.3] },    // the magnet's poles
  'tools/pump': { at: [0.35, 0.25], box: [0.25, 0.2] },       // the hose's end
  'tools/glue': { at: [0, 0.4], box: [0.35, 0.2] },           // the nozzle
  'tools/net': { at: [0, 0.26], box: [0.75, 0.4] },           // the hoop
  'tools/shower': { at: [0, 0], box: [0.6, 0.6] },            // the water
};

// A tool's drag component (any variant: 'drag', 'Drag1'...) for its picture `spriteName` drawn
// at `size`, with its working end from WORKING_ENDS, and the box its collider covers while the
// tool waits: the whole picture, so a press anywhere on it picks it up. `end` and `box` are the
// working end in the tool's units (for a working head on a child). `centre`: where the picture's
// centre sits from the tool's own point, when the picture hangs on a child.
export function toolDrag(type, spriteName, size, { centre = [0, 0] } = {}) {
  const entry = WORKING_ENDS[spriteName];
  if (!entry) throw new Error(`toolDrag: no working end for ${spriteName}`);
  const end = [centre[0] + entry.at[0] * size[0], centre[1] + entry.at[1] * size[1]];
  const box = [entry.box[0] * size[0], entry.box[1] * size[1]];
  return { drag: component(type, { workingEnd: end, workingSize: box }), collider: [size[0], size[1]], end, box };
}
