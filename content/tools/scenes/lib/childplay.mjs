// What every room's scene needs so that a child can play it alone (docs/child-play.md):
//
//   hint(name, opts)                 a pointing hand (Hint): tool first, then the target
//   hintGuide(roots, opts)           the one HintGuide of a scene: one hand at a time, none
//                                    under dialogs, a nudge when nothing happens
//   leaveDialog({onYes})             "leave the room?" with a home icon, a tick and a cross;
//                                    .open is the click() for the room's home button
//   celebration({then})              confetti, a star and a happy sound, then `then`;
//                                    .play is the click() that starts it
//   sceneMemory(finished, guide)    the SceneMemory component that keeps a room left before its end
//   showObject(target) / openScene() generic button actions (ShowObject, OpenScene)
//
// Each returns a node of scene.mjs (extra fields as said); references work as everywhere.
import { object, component, ref, click } from './scene.mjs';
import { sprite, image, button, shade, canvas, tween, settingsPanel, CENTRE, SCREEN } from './parts.mjs';

// The hand art points up and to the left: its fingertip sits this far from its centre, in
// fractions of its size.
const TIP = [-0.27, 0.62];

// A hint at `at` (the point the fingertip touches, in its parent's space), its hand hidden
// until the scene's HintGuide draws it. opts:
//   world (default true): a world sprite (size in world units, default 0.9), else a canvas
//     image (size in pixels, default 110)
//   tools: nodes of the tools that do this job (the hand shows the tool until it is held)
//   items, itemTargets: loose items to carry to this place (or each to its own target)
//   target: the node the hint is about (it waits while that is hidden or its collider off)
//   priority (higher wins), active (the hint object itself; rooms' code shows and hides it),
//   order (sorting order of a world hand as authored; the Hint draws it over the whole room
//   but under a held tool when it wakes), flip (always below the point, pointing up; without
//   it the hand turns round by itself only where it would leave the top of the screen).
export function hint(name, opts = {}) {
  const { at = [0, 0], world = true, tools = [], items = [], itemTargets = [], target, priority = 0, active = true, order = 50, flip = false, components = [] } = opts;
  const size = opts.size ?? (world ? 0.9 : 110);
  const sign = flip ? -1 : 1;
  const tip = [sign * TIP[0] * size, sign * TIP[1] * size, 0];
  const rotation = flip ? 180 : undefined;
  const hand = world
    ? sprite('Hand', 'ui/hand', { position: [tip[0], tip[1]], size: [size, size], sortingOrder: order, rotation, active: false })
    : image('Hand', 'ui/hand', { position: [tip[0], tip[1]], size: [size, size], rotation, active: false, onTop: true });
  const fields = {
    Tools: tools.map((t) => ref(t)),
    Items: items.map((t) => ref(t)),
    ItemTargets: itemTargets.map((t) => ref(t)),
    Target: target ? ref(target) : null,
    Hand: ref(hand),
    Tip: tip,
    Bob: world ? 0.18 : 16,
    Priority: priority,
  };
  return object(name, { position: at, active, components: [component('Hint', fields), ...components], children: [hand] });
}

// Every node under `roots` (depth first) that carries a component of `type`.
export function nodesWith(roots, type) {
  const found = [];
  const walk = (n) => {
    if (n.components.some((c) => c.type === type)) found.push(n);
    n.children.forEach(walk);
  };
  roots.forEach(walk);
  return found;
}

// The scene's HintGuide over every hint under `roots`, in tree order (the earlier wins a tie
// of priority). overlays: nodes that hide every hint while shown (dialogs, panels, loading).
export function hintGuide(roots, { overlays = [], nudgeAfter = 4 } = {}) {
  const hints = nodesWith(roots, 'Hint');
  return object('HintGuide', {
    components: [component('HintGuide', { Hints: hints.map((h) => ref(h, 'Hint')), Overlays: overlays.map((o) => ref(o)), NudgeAfter: nudgeAfter })],
  });
}

// The room's memory: a visit left before `finished` shows continues where it was, with the
// guide's overlays (questions, loading screens, settings, the celebration) closed again.
export function sceneMemory(finished, guide) {
  const overlays = guide.components.find((c) => c.type === 'HintGuide').fields.Overlays;
  return component('SceneMemory', { Finished: ref(finished), Overlays: overlays });
}

// A button action that shows or hides `target`: showObject(node).show / .hide / .toggle are
// click()s; .node goes into the scene (anywhere that stays active).
export function showObject(target, name = 'Show' + target.name) {
  const node = object(name, { components: [component('ShowObject', { Target: ref(target) })] });
  const action = (method) => click(ref(node, 'ShowObject'), method);
  return { node, show: action('Show'), hide: action('Hide'), toggle: action('Toggle') };
}

// The settings panel opened and closed by a ShowObject, for a room whose controller has no
// settings methods of its own: .panel (put it on the overlay canvas and in the guide's overlays),
// .open (the click() for the settings button), .node (the action; anywhere that stays active).
export function toggledSettings(name = 'ShowSettings') {
  const panel = settingsPanel();
  const toggle = showObject(panel, name);
  panel.children.find((c) => c.name === 'Close').components.find((c) => c.type === 'Button').fields.onClick = [toggle.hide];
  return { panel, open: toggle.show, node: toggle.node };
}

// A button action that opens a scene: .node goes into the scene, .open is the click().
export function openScene(scene, name = 'Open' + scene) {
  const node = object(name, { components: [component('OpenScene', { Scene: scene })] });
  return { node, open: click(ref(node, 'OpenScene'), 'Open') };
}

// "Leave the room?": a shade, a big home icon, a tick (onYes: a click() or a list, e.g. the
// controller's HomeBtn) and a cross that closes it (and calls onNo too, e.g. to fold the room's
// buttons away again). Returns the holder (put it last on the room's overlay canvas) with .open
// (the click() for the home button) and .panel (add it to the guide's overlays).
export function leaveDialog({ onYes, onNo, name = 'LeaveDialog', icon = 'ui/home' } = {}) {
  const panel = object('Panel', { active: false });
  const holder = object(name, { components: [component('ShowObject', { Target: ref(panel) })] });
  const self = ref(holder, 'ShowObject');
  const list = (c) => (c ? (Array.isArray(c) ? c : [c]) : []);
  const yes = list(onYes);
  panel.children.push(
    shade('Shade', { color: [0.1, 0.12, 0.25, 0.6] }),
    image('Frame', 'ui/panel', { position: CENTRE, size: [600, 420] }),
    image('Where', icon, { position: [640, 450], size: [150, 150], components: [tween('pulse', 'scale', [0.08, 0.08, 0], { duration: 0.8 })] }),
    button('Yes', 'ui/yes', yes, { position: [520, 270], size: [160, 160] }),
    button('No', 'ui/no', [click(self, 'Hide'), ...list(onNo)], { position: [760, 270], size: [160, 160] }),
  );
  holder.children.push(panel);
  holder.open = click(self, 'Show');
  holder.panel = panel;
  return holder;
}

// The end of a room: its own canvas over everything, hidden until played; a light shade,
// falling confetti, a big star that pops and glows, a happy sound; after `seconds`, `then`
// (a click() or a list, e.g. the controller's NextScene). confetti: an optional world
// ParticleSystem node to play as well. Returns the canvas node with .play (the click()) and
// .star.
export function celebration({ then, seconds = 2.5, confetti, name = 'Celebration', sortingOrder = 50 } = {}) {
  const colours = [[1, 0.45, 0.45, 1], [1, 0.85, 0.3, 1], [0.45, 0.8, 1, 1], [0.55, 0.9, 0.45, 1], [0.9, 0.55, 1, 1]];
  const pieces = Array.from({ length: 28 }, (_, k) => {
    const x = 30 + ((k * 467) % SCREEN.width);
    const y = SCREEN.height + 40 + ((k * 97) % 160);
    return image('Confetti', 'fx/confetti_white', {
      position: [x, y],
      size: [34, 34],
      color: colours[k % colours.length],
      components: [
        tween('fall', 'localMove', [((k % 5) - 2) * 40, -(SCREEN.height + 260), 0], { duration: 2.2 + (k % 4) * 0.3, ease: 'linear', loopType: 'restart', delay: (k % 7) * 0.12 }),
        tween('spin', 'rotate', 360, { duration: 1 + (k % 3) * 0.4, ease: 'linear', loopType: 'restart' }),
      ],
    });
  });
  const star = image('Star', 'fx/star_big', {
    position: CENTRE,
    size: [300, 300],
    components: [tween('pulse', 'scale', [0.18, 0.18, 0], { duration: 0.45 }), tween('spin', 'rotate', 20, { duration: 0.9 })],
  });
  const party = object('Party', { active: false, children: [shade('Glow', { color: [1, 0.97, 0.85, 0.35] }), ...pieces, star] });
  const node = canvas([party], { name, sortingOrder });
  const thenList = then ? (Array.isArray(then) ? then : [then]) : [];
  node.components.push(component('Celebration', { Confetti: confetti ? ref(confetti, 'ParticleSystem') : null, Star: ref(party), Seconds: seconds, Then: thenList }));
  node.play = click(ref(node, 'Celebration'), 'Play');
  node.party = party;
  return node;
}

// A cover over a locked card: catches taps (the card wiggles with a soft sound) and holds the
// padlock. The room selection hides it when the room unlocks.
export function lockedCover(size, { name = 'Lock', padlock = 'ui/lock', padlockSize = [120, 120], cover = 'ui/card_cover', components = [] } = {}) {
  const lock = image('Padlock', padlock, { position: [0, 0], size: padlockSize, components });
  return image(name, cover, {
    position: [0, 0],
    size,
    raycastTarget: true,
    components: [component('LockedCard', {})],
    children: [lock],
  });
}

// The hints of a room's picker bar (a PickerGuide moves them): one on the newest category
// button, one on the first item of its open row. The rows sit at the top of the screen, so that
// hand points up at them from below. Put .categoryHint, .itemHint and .guide on the canvas.
export function pickerHints(categories, rows, { size = 96 } = {}) {
  const categoryHint = hint('CategoryHint', { world: false, size, active: false });
  const itemHint = hint('ItemHint', { world: false, size, active: false });
  const upHand = itemHint.children[0];
  upHand.rotation = 180;
  upHand.position = [-upHand.position[0], -upHand.position[1]];
  itemHint.components[0].fields.Tip = [...upHand.position, 0];
  const guide = object('PickerGuide', {
    components: [component('PickerGuide', { Categories: categories.map((c) => ref(c, 'Button')), Rows: rows.map((r) => ref(r)), CategoryHint: ref(categoryHint), ItemHint: ref(itemHint) })],
  });
  return { categoryHint, itemHint, guide };
}
