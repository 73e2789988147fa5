// The kitchen: a dirty kitchen cleaned in fifteen steps, then redecorated.
//
// The room is laid out in world units under the orthographic camera (x -8.9 ... 8.9, y -5 ... 5);
// buttons, the picker bar and the panels sit on the overlay canvas. The controller
// (GameplayScript on "Kitchen") holds every list below; each list's last entry is a tidy
// placeholder, because a step's last target also opens entry N before it completes.
//
// Drawing order: everything in the world is in sorting layer 0 (particles draw in layer 0 too),
// ordered by sortingOrder (ORDER below): the room, its dirt, loose items, tools, hints, then
// the fridge close-up over all of them with its own contents, tools and hints.
//
// Tools wait in the bottom-left corner (DOCK) or, in the fridge, to its right (FRIDGE_DOCK);
// they sit at the scene root (or under holders at the origin) so the stations' local exit
// moves end off screen. The cleaning machine sits under a holder that places its drag
// rectangle over the floor where its garbage lies.
import { object, component, ref, click, spriteRef } from './lib/scene.mjs';
import { camera, canvas, sprite, image, button, pickerRow, loadingScreen, soundManager, settingsPanel, tween, popIn as grow, toolDrag } from './lib/parts.mjs';
import { hint, hintGuide, leaveDialog, celebration, sceneMemory } from './lib/childplay.mjs';
import { bigBannerCalling } from './lib/ads.mjs';

export const name = 'Kitchen';

const ORDER = {
  background: 0, rug: 5, wall: 9, furniture: 10, dining: 16,
  dirt: 20, spot: 22, rubbish: 30, bin: 28, slot: 30, item: 32,
  tool: 40, toolPart: 41, hint: 50,
  fridgeDim: 60, fridgeFrame: 61, fridgeDirt: 62, fridgeFoam: 63, fridgeSlot: 64, fridgeRubbish: 66,
  itemBar: 70, barItem: 71, fridgeBin: 74, fridgeTool: 75, fridgeToolPart: 76, fridgeHint: 80,
  toolEffect: 45, fridgeEffect: 77, effect: 300,
};

const DOCK = [-7.5, -3.9];
const FRIDGE_DOCK = [4.7, -2.4];
const FRIDGE_AT = [0, 0.2]; // the open fridge's centre; its contents are placed from here

// Animation events that call the kitchen controller (GameplayScript on "Kitchen") name it as
// their target; set when the scene is built.
let controller = null;
const controllerEvent = (time, method) => ({ time, method, target: controller });
// A tool or holder pops in as it appears; `method` of the controller is called as it lands.
const popIn = (method) => [grow(controller, method)];

// ---- small world parts ----

const at = (base, [dx, dy]) => [base[0] + dx, base[1] + dy];

// A world sprite drawn at `order`.
function ws(objectName, spriteName, order, opts = {}) {
  return sprite(objectName, spriteName, { ...opts, sortingOrder: order });
}

// A hint whose hand's fingertip touches `at` (a point in its parent's space); opts as hint()
// in lib/childplay.mjs: the tools that do its job, the items to carry, the target it is about.
function hand(objectName, at, { active = false, order = ORDER.hint, size = 0.9, ...opts } = {}) {
  return hint(objectName, { at, active, order, size, ...opts });
}

// Puts a hint about `node` among its children, at `index` (stations address some layers by
// child index).
function pointAt(node, index, objectName, at, opts) {
  const h = hand(objectName, at, { target: node, ...opts });
  node.children.splice(index, 0, h);
  return node;
}

// A hint entry that no step shows visibly (an index a chain reaches after its last target).
const emptyHint = (objectName = 'Hint') => object(objectName, { active: false });

// A tidy placeholder target: the step's last target opens it, there is nothing to clean.
const placeholder = (objectName, children = []) => object(objectName, { children });

// The fall-in of a rubbish item: shrink, spin, and move to `binAt` (in the item's parent space).
function fallIn(binAt) {
  const once = { loops: 1, relative: false, ease: 'inQuad', loopType: 'restart' };
  const tweens = [
    tween('Scale_Object', 'scale', [0.02, 0.02, 1], { ...once, duration: 0.6 }),
    tween('Rotate_Object', 'rotate', 540, { ...once, duration: 0.6, ease: 'linear' }),
    tween('Move_Object', 'localMove', binAt, { ...once, duration: 0.45, ease: 'outQuad' }),
  ];
  for (const t of tweens) t.fields.autoPlay = false; // the bin starts them
  return tweens;
}

// A draggable loose item: drag, a trigger box for the finger and the bins or slots.
function looseItem(objectName, spriteName, position, order, { tag, size = 1, colliderEnabled = true, color, components = [], children = [] } = {}) {
  return ws(objectName, spriteName, order, {
    tag,
    position,
    color,
    size: [size, size],
    collider: [size * 0.8, size * 0.8],
    colliderEnabled,
    components: [component('drag'), ...components],
    children,
  });
}

// A tool: drag, its station and a trigger box over its whole picture for the finger, which
// shrinks to its working end while it is held (toolDrag in lib/parts.mjs).
function tool(objectName, spriteName, position, size, station, opts = {}) {
  const { order = ORDER.tool, active = false, components = [], children = [], before = [] } = opts;
  const grip = toolDrag('drag', spriteName, size);
  return ws(objectName, spriteName, order, {
    position,
    size,
    collider: grip.collider,
    active,
    components: [...before, grip.drag, component(station), ...components],
    children,
  });
}

// A burst of particles. opts as the ParticleSystem fields.
function effect(objectName, position, fields) {
  return object(objectName, { position, components: [component('ParticleSystem', { sortingOrder: ORDER.effect, ...fields })] });
}

// A chain of targets in a holder at the origin: `make(position, k)` builds target k; the list
// gets a tidy placeholder as entry N.
function targets(holderName, positions, make, placeholderChildren) {
  const items = positions.map((p, k) => make(p, k));
  const tidy = placeholder('Done', placeholderChildren);
  return { holder: object(holderName, { children: [...items, tidy] }), items: [...items, tidy] };
}

// ---- the room ----

const DECOR = [
  // field, sprite array field, category, position, size, order
  ['furnitur', 'Furniture', 'furniture', [-5.4, -1.3], [6.2, 3.0], ORDER.furniture],
  ['Dinig', 'Chairs', 'chairs', [3.4, -3.0], [4.4, 3.0], ORDER.dining],
  ['Rug', 'Rugs', 'rug', [-5.8, -3.7], [5.0, 1.45], ORDER.rug],
  ['fridgeWork', 'Fridges', 'fridge', [7.1, -0.75], [2.5, 4.4], ORDER.furniture],
  ['MachineWork', 'Machines', 'machine', [-0.9, -1.45], [2.2, 2.7], ORDER.furniture],
  ['Window', 'Windows', 'window', [0, 1.75], [2.5, 2.2], ORDER.wall],
];
// The picker method of each category, in category order.
const PICKERS = ['furnwork', 'ChairWork', 'RugWork', 'FridgeWork', 'Machine', 'WindowWork'];
const VARIANTS = 3;

const RUBBISH = [
  ['Banana', 'items/banana', [-5.2, -4.3]],
  ['Can', 'items/can', [-2.9, -3.5]],
  ['Paper', 'items/paper', [-0.6, -4.4]],
  ['Bone', 'items/bone', [1.6, -3.5]],
  ['Newspaper', 'items/newspaper', [3.9, -4.5]],
  ['Leaf', 'items/leaf', [6.3, -3.9]],
  ['Bottle', 'items/bottle', [-3.4, 0.45]],  // standing on the counter
  ['Socks', 'items/socks', [7.9, -4.4]],
];

const WEBS = [[-6.3, 4.0], [-1.9, 3.8], [1.9, 3.95], [4.8, 3.5], [8.0, 4.1]];
const SPOTS = [[-7.0, -0.8], [-4.0, -1.7], [-0.9, -1.2], [1.5, 0.1], [3.3, -0.9], [5.0, 0.2]];
const DROPS = [[-5.9, -3.3], [-4.2, -4.5], [-2.0, -3.3], [0.2, -4.4], [2.3, -3.4], [5.6, -4.3]];
const MACHINE_HOLDER = [-5, -3.5];
const GARBAGE = [[-5.0, -4.2], [-2.7, -3.85], [-0.4, -4.4], [1.8, -3.95]];
const PATCHES = [[5.2, 1.8], [-5.6, 1.2]];

// The six items of the slot step (name, sprite, slot tag, waiting tween id), where each item
// lands after sliding in, and where its slot waits (standing on the counter and the stove).
const FADE_PAIRS = [
  ['FadeWorking', 'items/teapot', 'Fade2', '3'],
  ['Juice', 'items/juice', 'Fade1', '2'],
  ['Cake', 'items/cake', 'Fade3', '4'],
  ['ChocoBottle', 'items/jar', 'Fade4', '5'],
  ['Utensils', 'items/cutlery', 'Fade5', '6'],
  ['Butter', 'items/butter', 'Fade', '1'],
];
const FADE_ITEM_AT = [[-6.6, -4.1], [-4.7, -4.35], [-2.8, -4.1], [-0.9, -4.35], [1.0, -4.1], [6.2, -4.2]];
const FADE_SLOT_AT = [[-7.7, 0.48], [-6.5, 0.48], [-5.3, 0.48], [-4.1, 0.48], [-2.9, 0.48], [-0.9, 0.14]];
// The slots' holder is moved to (13, -0.56) when all six are in. It stands there from the
// start, so the move changes nothing on screen: the things the child put away stay on the
// counter and the stove.
const FADE_SLOTS_HOLDER = [13, -0.56];

// The fridge, in the open fridge's space: shelves at y 1.55, 0 and -1.55.
const FRIDGE_RUBBISH = [
  ['Fish', 'items/fish', [-1.8, 2.05]], ['Bone', 'items/bone', [-0.6, 2.05]], ['Can', 'items/can', [0.6, 2.05]],
  ['Pear', 'items/pear', [1.8, 2.05]], ['Broccoli', 'items/broccoli', [-1.6, 0.5]], ['Paper', 'items/paper', [0, 0.5]],
  ['Lemon', 'items/lemon', [1.6, 0.5]], ['Bread', 'items/bread', [-1.6, -1.05]], ['Tomato', 'items/tomato', [0, -1.05]],
  ['Bottle', 'items/bottle', [1.6, -1.05]], ['Leaf', 'items/leaf', [-1.6, -2.6]], ['GreenApple', 'items/green_apple', [0, -2.6]],
  ['Strawberry', 'items/strawberry', [1.6, -2.6]],
];
// Where the fridge bin puts each item before it falls in (in the open fridge's space).
const FRIDGE_DROP_POINT = [-2.48, -0.35, 10.49418];
const FRIDGE_BIN_AT = [-4.3, -1.6];
const SPOILED = [0.7, 0.82, 0.45, 1];
const FRIDGE_DIRT = [
  [-1.5, 2.7], [1.3, 2.4], [-0.2, 1.0], [1.7, 0.8], [-1.7, -0.6], [0.7, -0.5], [-0.6, -2.0], [1.6, -2.3], [-1.9, -2.7], [0.2, 3.0],
];
const FOAMED = 6; // how many of them the spray foams before the cleaner comes
// The fridge's eight places and the items for them; two milks and two apples share a tag.
const FRIDGE_PLACES = [
  ['Milk', 'items/milk', [-1.2, 2.05]], ['Milk', 'items/milk', [-0.2, 2.05]], ['Cheese', 'items/cheese', [1.3, 2.05]],
  ['Egg', 'items/egg', [-1.2, 0.5]], ['Apple', 'items/apple', [0.4, 0.5]], ['Apple', 'items/apple', [1.5, 0.5]],
  ['Carrot', 'items/carrot', [-1.0, -1.05]], ['Grapes', 'items/grapes', [1.0, -1.05]],
];
const BAR_ITEMS = ['Apple', 'Milk', 'Carrot', 'Cheese', 'Milk', 'Grapes', 'Egg', 'Apple'];
const BAR_AT = [0, -4.3];

// ---- canvas ----

const FRIDGE_DOOR_PX = [1151, 306]; // over the kitchen's fridge

export default function build() {
  const room = object('Kitchen');
  const script = ref(room, 'GameplayScript');
  controller = script;
  const fields = {};
  const unused = Array.from({ length: 5 }, () => emptyHint()); // Indications 2 to 6: never shown

  // -- the room and what is decorated in it
  const background = ws('Background', 'kitchen/bg', ORDER.background, { position: [0, 0], size: [17.8, 10] });
  const decor = DECOR.map(([field, arrayField, category, position, size, order]) => {
    const node = ws(field[0].toUpperCase() + field.slice(1), `kitchen/${category}_0`, order, { position, size });
    fields[field] = ref(node, 'SpriteRenderer');
    fields[arrayField] = Array.from({ length: VARIANTS }, (_, k) => `kitchen/${category}_${k}`);
    return node;
  });
  const room_ = object('Room', { children: [background, ...decor] });

  // -- tools
  const webBrush = tool('WebBrush', 'tools/webbrush', DOCK, [1.3, 1.95], 'WebRemoval', {
    components: popIn('WebSound'),
  });
  // The foam comes out of the nozzle and settles there, at the bottle's working end.
  const sprayEffect = effect('SprayBubbles', [-0.4, 0.53], {
    sprite: 'fx/bubble', burst: 2, rate: 14, duration: 1, loop: true, lifetime: 0.7, startSpeed: 0.7,
    direction: 140, spread: 50, startSize: 0.35, endSize: 0.15, sortingOrder: ORDER.toolEffect,
  });
  const sprayBottle = tool('SprayBottle', 'tools/spray', DOCK, [1.35, 1.65], 'BuubleSpray', {
    components: popIn(),
    children: [sprayEffect],
  });
  const sponge = tool('Cleaner', 'tools/sponge', DOCK, [1.4, 1.4], 'DustRemoval', {
    components: popIn(),
    children: [ws('Dirt', 'kitchen/stain', ORDER.toolPart, { position: [0, 0], size: [1.0, 0.75], color: [1, 1, 1, 0] })],
  });
  // The scrub wiggles while it is held (its first animator, switched by drag) and pops in when it
  // appears (the second).
  const wiggle = component(
    'Animator',
    {
      clips: [{ name: 'Scrub', length: 0.3, loop: true, tracks: [{ target: '', property: 'rotation', keys: [{ time: 0, value: -9 }, { time: 0.15, value: 9 }, { time: 0.3, value: -9 }] }] }],
    },
    { enabled: false },
  );
  const scrub = tool('Scrub', 'tools/scrub', DOCK, [1.75, 1.3], 'WaterRemoval', {
    before: [wiggle],
    components: popIn('FloorSound'),
    children: [emptyHint()],
  });
  const scrubHint = scrub.children[0];
  // The machine cleans with its nozzle, a head of its own (its station is on it).
  const MACHINE_SIZE = [1.85, 2.0];
  const machineGrip = toolDrag('drag', 'tools/machine', MACHINE_SIZE);
  const machineHead = object('Collider', {
    position: machineGrip.end,
    components: [component('BoxCollider2D', { size: machineGrip.box, isTrigger: true }), component('DustRemovalFromFloor')],
  });
  const machine = ws('SuckerMachine', 'tools/machine', ORDER.tool, {
    position: [DOCK[0] - MACHINE_HOLDER[0], DOCK[1] - MACHINE_HOLDER[1] + 0.15],
    size: MACHINE_SIZE,
    collider: machineGrip.collider,
    active: false,
    components: [machineGrip.drag, ...popIn()],
    children: [machineHead],
  });
  const machineHolder = object('MachineHolder', { position: MACHINE_HOLDER, children: [machine] });
  const paintBrush = tool('PaintBrush', 'tools/paintbrush', DOCK, [1.6, 1.6], 'PaintWork', {
    components: popIn(),
    // Child 0: a glint that invites the first pick-up (drag hides it on the press).
    children: [ws('Glint', 'fx/sparkles', ORDER.toolPart, { position: [0.45, 0.45], size: [0.8, 0.8], components: [tween('pulse', 'scale', [0.15, 0.15, 0], { duration: 0.6 })] })],
  });

  // -- step 1: rubbish into the bin. Indications[0] is the bin's own hint, [7] the fridge bin's;
  // the room shows them only while an item is held, so the bin carries one more, out from the
  // start, that points at the next piece of rubbish and then at the bin.
  const binAt = [DOCK[0], DOCK[1] + 0.2, 0];
  const rubbishItems = RUBBISH.map(([n, s, p]) => looseItem(n, s, p, ORDER.rubbish, { tag: 'DustbinWork', components: fallIn(binAt) }));
  const rubbish = object('Rubbish', { children: rubbishItems });
  const binHint = hand('BinHint', [0, 0.5], { items: rubbishItems });
  const dustbin = ws('DustBin', 'tools/bin', ORDER.bin, {
    position: DOCK,
    size: [1.6, 1.6],
    collider: [1.3, 1.3],
    components: [component('DustBinWork')],
    children: [binHint, hand('RubbishHint', [0, 0.5], { items: rubbishItems, active: true })],
  });

  // -- step 2: webs, each with its hint; the first is the only target open at the start
  const webs = targets('Webs', WEBS, (p, k) =>
    pointAt(ws('Web', k % 2 ? 'kitchen/web_1' : 'kitchen/web', ORDER.dirt, {
      tag: 'Web1',
      position: p,
      size: [1.9, 1.9],
      collider: [1.5, 1.5],
      colliderEnabled: k === 0,
    }), 0, 'Hint', [0, -0.2], { active: k === 0, tools: [webBrush] }),
  );
  const webHints = webs.items.slice(0, WEBS.length).map((w) => w.children[0]);
  // WebIndications[5] points at the fridge button once the six items are in (on the canvas).
  const fridgeHint = hint('FridgeHint', { world: false, at: [FRIDGE_DOOR_PX[0] - 10, FRIDGE_DOOR_PX[1] + 50], active: false });

  // -- steps 3 and 4: spots foamed by the spray, then wiped by the sponge. A spot's own sprite
  // is the foam; child 0 the stain, child 1 a bubbles layer, child 2 the hint.
  const spots = targets('Spots', SPOTS, (p) =>
    pointAt(ws('Spot', 'kitchen/foam', ORDER.spot, {
      tag: 'Machinebubble',
      position: p,
      size: [1.6, 1.3],
      color: [1, 1, 1, 0],
      collider: [1.3, 1.1],
      colliderEnabled: false,
      children: [
        ws('Stain', 'kitchen/stain', ORDER.spot - 1, { position: [0, 0], size: [1.3, 1.0] }),
        ws('Bubbles', 'fx/bubble', ORDER.spot + 1, { position: [0.35, 0.3], size: [0.5, 0.5], color: [1, 1, 1, 0] }),
      ],
    }), 2, 'Hint', [0, 0], { tools: [sprayBottle, sponge] }),
  [emptyHint()]);
  const spotHints = [...spots.items.slice(0, SPOTS.length).map((s) => s.children[2]), spots.items[SPOTS.length].children[0]];

  // -- step 5: water drops on the floor; the scrub carries a hint of its own (entry 7)
  const drops = targets('Drops', DROPS, (p) =>
    pointAt(ws('Drop', 'kitchen/drop', ORDER.dirt, {
      tag: 'WaterDrop1',
      position: p,
      size: [1.4, 1.05],
      collider: [1.1, 0.8],
      colliderEnabled: false,
    }), 0, 'Hint', [0, 0], { tools: [scrub] }),
  [emptyHint()]);
  // The floor's wet shine, gone when the scrub is done.
  const floorCleaning = object('FloorShine', {
    children: [[-6.5, -4.6], [-1.2, -3.0], [3.0, -4.7], [7.6, -4.5]].map((p) =>
      ws('Bubble', 'fx/bubble', ORDER.dirt - 1, { position: p, size: [0.45, 0.45], color: [1, 1, 1, 0.7] }),
    ),
  });

  // -- step 6: garbage for the machine; the paint patches' hints are entries 4 and 5
  const garbage = targets('Garbage', GARBAGE, (p) =>
    pointAt(ws('Garbage', 'kitchen/garbage', ORDER.dirt, {
      tag: 'Garbage1',
      position: p,
      size: [1.5, 1.05],
      collider: [1.2, 0.8],
      colliderEnabled: false,
    }), 0, 'Hint', [0, 0], { tools: [machine] }),
  );
  // -- step 7: the broken wall, painted over. The brush fades the patch; its rim stays drawn
  // until the patch is done, so a patch nearly painted over still shows that it wants more.
  const patches = PATCHES.map((p) =>
    pointAt(ws('Patch', 'kitchen/wall_broken', ORDER.dirt, {
      tag: 'Paint1',
      position: p,
      size: [2.0, 1.6],
      collider: [1.6, 1.3],
      colliderEnabled: false,
      children: [ws('Rim', 'kitchen/wall_crack', ORDER.dirt + 1, { position: [0, 0], size: [2.0, 1.6] })],
    }), 0, 'Hint', [0, 0], { tools: [paintBrush] }),
  );
  const wall = object('Wall', { children: patches });
  // FloorMud's entry N: nothing to clean, no hint to show.
  const machineHints = [...garbage.items.slice(0, GARBAGE.length).map((g) => g.children[0]), ...patches.map((p) => p.children[0])];

  // -- step 8: six items slide in along the floor; each has its slot on the counter
  const slots = FADE_PAIRS.map(([, spriteName, tag, id], k) =>
    ws('Slot', spriteName, ORDER.slot, {
      tag,
      position: [FADE_SLOT_AT[k][0] - FADE_SLOTS_HOLDER[0], FADE_SLOT_AT[k][1] - FADE_SLOTS_HOLDER[1]],
      size: [1.05, 1.05],
      color: [1, 1, 1, 0.3],
      collider: [0.9, 0.9],
      components: [tween(id, 'scale', [0.1, 0.1, 0], { duration: 0.7 })],
    }),
  );
  const fadeItems = FADE_PAIRS.map(([itemName, spriteName], k) =>
    looseItem(itemName, spriteName, [FADE_ITEM_AT[k][0], -6.5], ORDER.item, { size: 1.1, colliderEnabled: false, components: [component('FadeWork')] }),
  );
  // Indications[1]: from item to slot, one after another; it goes when the last one is in.
  const itemsHint = hand('ItemsHint', [0, 0], { items: fadeItems, itemTargets: slots });
  const fadeitem = object('ItemSlots', { position: FADE_SLOTS_HOLDER, active: false, children: [...slots, itemsHint] });
  // The arrival: the items slide up from below the screen one after another and settle with a
  // little bounce; the last one landing opens them to the finger.
  // (Clip times are kept to values a float holds exactly, so that the last one equals the length.)
  const arrivalEnd = 1.5;
  const arrival = component('Animator', {
    clips: [{
      name: 'Arrive',
      length: arrivalEnd,
      loop: false,
      tracks: FADE_PAIRS.map(([itemName], k) => {
        const [x, y] = FADE_ITEM_AT[k];
        const land = 0.4 + 0.12 * k;
        return {
          target: itemName,
          property: 'localPosition',
          keys: [{ time: 0, value: [x, -6.5] }, { time: 0.12 * k, value: [x, -6.5] }, { time: land, value: [x, y + 0.3] }, { time: land + 0.1, value: [x, y] }],
        };
      }),
      events: [controllerEvent(0.4, 'ItemSound'), controllerEvent(arrivalEnd, 'Fadeworking')],
    }],
  });
  // The room shows Indications[1] only once the bin has gone; this one guides from the moment
  // the items can be picked up.
  const fadework = object('LooseItems', {
    active: false,
    components: [arrival],
    children: [...fadeItems, hand('Hint', [0, 0], { items: fadeItems, itemTargets: slots, active: true })],
  });

  // -- steps 9 to 14: the fridge close-up over the kitchen
  const fridgeBinAtLocal = [FRIDGE_BIN_AT[0] - FRIDGE_AT[0], FRIDGE_BIN_AT[1] - FRIDGE_AT[1] + 0.15, FRIDGE_DROP_POINT[2]];
  // Old food looks it: tinted a mouldy green, with stink rising from it.
  const fridgeRubbish = FRIDGE_RUBBISH.map(([n, s, p]) =>
    looseItem(n, s, p, ORDER.fridgeRubbish, {
      tag: 'DustbinWork',
      size: 0.9,
      color: SPOILED,
      components: fallIn(fridgeBinAtLocal),
      children: [ws('Stink', 'fx/stink', ORDER.fridgeRubbish + 1, { position: [0.05, 0.45], size: [0.6, 0.6], components: [tween('rise', 'localMove', [0, 0.12, 0], { duration: 0.8 })] })],
    }),
  );
  const fridgeBinHint = hand('BinHint', [0, 0.5], { order: ORDER.fridgeHint, items: fridgeRubbish });
  const fridgeSprayEffect = effect('SprayBubbles', [-0.39, 0.51], {
    sprite: 'fx/bubble', burst: 2, rate: 14, duration: 1, loop: true, lifetime: 0.6, startSpeed: 0.7,
    direction: 150, spread: 50, startSize: 0.3, endSize: 0.12, sortingOrder: ORDER.fridgeEffect,
  });
  const bottleSpray = tool('SprayBottle', 'tools/spray_pink', FRIDGE_DOCK, [1.3, 1.6], 'FridgeBubble', {
    order: ORDER.fridgeTool,
    components: popIn(),
    children: [fridgeSprayEffect],
  });
  const fridgeCleaner = tool('FridgeCleaner', 'tools/fridgecleaner', FRIDGE_DOCK, [1.4, 1.15], 'FridgeDustRemoval', {
    order: ORDER.fridgeTool,
    components: popIn(),
    children: [ws('Dirt', 'kitchen/fridge_dirt', ORDER.fridgeToolPart, { position: [0, 0], size: [1.0, 0.7], color: [1, 1, 1, 0] })],
  });
  // The first FOAMED spots are sticky stains the spray foams first; the rest are dry crumbs that
  // the cleaner only wipes, so each looks like what it needs.
  const fridgeDirt = targets('Dirt', FRIDGE_DIRT, (p, k) =>
    ws('Dirt', k < FOAMED ? 'kitchen/fridge_dirt' : 'kitchen/fridge_crumbs', ORDER.fridgeDirt, {
      tag: 'Bubble1',
      position: p,
      size: [1.05, 0.75],
      collider: [0.9, 0.65],
      colliderEnabled: false,
      children: [ws('Foam', 'kitchen/fridge_foam', ORDER.fridgeFoam, { position: [0, 0], size: [1.2, 0.9], color: [1, 1, 1, 0] })],
    }),
  [emptyHint()]);
  // Child 0 of each spot is its hint (the foam, child 1, is what the spray raises).
  fridgeDirt.items.slice(0, FRIDGE_DIRT.length).forEach((d) => pointAt(d, 0, 'Hint', [0, 0], { order: ORDER.fridgeHint, tools: [bottleSpray, fridgeCleaner] }));
  const fridgeHints = fridgeDirt.items.map((d) => d.children[0]);
  const places = FRIDGE_PLACES.map(([tag, spriteName, p]) =>
      ws('Place', spriteName, ORDER.fridgeSlot, {
        tag,
        position: p,
        size: [0.95, 0.95],
        color: [1, 1, 1, 0.3],
        collider: [0.8, 0.8],
        components: [component('FridgeFadeWork')],
      }),
  );
  const fridgeSlots = object('Places', { active: false, children: places });
  const openFridge = ws('OpenFridge', 'kitchen/fridge_open', ORDER.fridgeFrame, {
    position: FRIDGE_AT,
    size: [6, 7.2],
    active: false,
    children: [
      ws('Dim', 'kitchen/bg', ORDER.fridgeDim, { position: [-FRIDGE_AT[0], -FRIDGE_AT[1]], size: [17.8, 10], color: [0.25, 0.3, 0.45, 0.7] }),
      fridgeDirt.holder,
      fridgeSlots,
      object('Rubbish', { children: fridgeRubbish }),
    ],
  });
  const fridgeBin = ws('FridgeDustBin', 'tools/bin', ORDER.fridgeBin, {
    position: FRIDGE_BIN_AT,
    size: [1.5, 1.5],
    collider: [1.25, 1.25],
    active: false,
    components: [component('FridgeDustbin'), ...popIn()],
    children: [fridgeBinHint, hand('RubbishHint', [0, 0.5], { order: ORDER.fridgeHint, items: fridgeRubbish, active: true })],
  });
  const fridgeTools = object('FridgeTools', { children: [fridgeBin, bottleSpray, fridgeCleaner] });
  const barItems = BAR_ITEMS.map((tag, k) => {
    const spriteName = FRIDGE_PLACES.find(([t]) => t === tag)[1];
    return looseItem(tag, spriteName, [(k - (BAR_ITEMS.length - 1) / 2) * 1.25, 0], ORDER.barItem, { tag, size: 1.0 });
  });
  // The bar rises from below the screen as the fridge is wiped clean.
  const barArrival = component('Animator', {
    clips: [{
      name: 'Arrive',
      length: 0.5,
      loop: false,
      tracks: [{ target: '', property: 'localPosition', keys: [{ time: 0, value: [BAR_AT[0], -6.5] }, { time: 0.4, value: [BAR_AT[0], BAR_AT[1] + 0.15] }, { time: 0.5, value: BAR_AT }] }],
      events: [controllerEvent(0.1, 'fridgeitems')],
    }],
  });
  const itemBar = ws('ItemBar', 'ui/picker_bar', ORDER.itemBar, {
    position: [BAR_AT[0], -6.5],
    size: [11, 1.45],
    active: false,
    components: [barArrival],
    children: [...barItems, hand('Hint', [0, 0], { order: ORDER.fridgeHint, items: barItems, itemTargets: placeFor(barItems, places), active: true })],
  });

  // -- particle effects
  const decoration = effect('Decoration', [0, 0.5], {
    sprite: 'fx/star', burst: 45, lifetime: 1.3, startSpeed: 5, speedJitter: 0.6, spread: 360, gravity: 2,
    startSize: 0.55, endSize: 0.1, startColor: [1, 0.95, 0.5, 1], endColor: [1, 0.8, 0.4, 0],
  });
  const cleanParticles = effect('CleanParticles', [0, 0.5], {
    sprite: 'fx/sparkle', burst: 50, lifetime: 1.1, startSpeed: 4, speedJitter: 0.7, spread: 360,
    startSize: 0.6, endSize: 0.05,
  });
  const winParticles = effect('WinParticles', [0, 5.3], {
    sprite: 'fx/confetti', burst: 140, rate: 60, duration: 1.5, lifetime: 3, startSpeed: 4, speedJitter: 0.8,
    direction: 270, spread: 150, gravity: 2.5, startSize: 0.35, endSize: 0.3, startColor: [1, 1, 1, 1], endColor: [1, 1, 1, 0.6],
  });
  const effects = object('Effects', { children: [decoration, cleanParticles, winParticles] });

  // -- the canvas: fridge door, fridge next, picker bar, room buttons, settings, replay loading
  // The fridge itself is the door button: a clear area over it, so nothing shows while it waits.
  const fridgeBtn = button('FridgeBtn', null, click(script, 'Openfridge'), { position: FRIDGE_DOOR_PX, size: [180, 316], color: [1, 1, 1, 0], enabled: false });
  const nextBtn = button('NextBtn', 'ui/next', click(script, 'FridgeClose'), { position: [1150, 110], size: [160, 160], active: false });
  const nextHint = hint('NextHint', { world: false, at: [1150, 165], target: nextBtn });

  // The category bar starts right of the rug, so a new rug is seen whole, and ends short of the
  // way on at the bottom right.
  const categoryX = (k) => 480 + k * 112;
  const categories = DECOR.map(([, , category], k) =>
    button('Category', `kitchen/cat_${category}`, click(script, 'furniture', k), {
      position: [categoryX(k), 60],
      size: [104, 104],
      enabled: k === 0,
    }),
  );
  const mainScroller = object('MainScroller', { children: [image('Bar', 'ui/picker_bar', { position: [categoryX(2.5), 60], size: [700, 120] }), ...categories] });
  const scrollItems = DECOR.map(([, , category], k) => {
    const row = pickerRow(
      'Variants',
      script,
      PICKERS[k],
      Array.from({ length: VARIANTS }, (_, v) => `kitchen/${category}_${v}`),
      { y: 648, spacing: 150, size: [132, 132], frame: 'ui/picker_item', active: false },
    );
    row.children.unshift(image('Bar', 'ui/picker_bar', { position: [640, 648], size: [560, 150] }));
    return row;
  });
  // The decoration hints, one at a time by priority: the newest category that opens, then a
  // variant in its row once it is open, then the final next button.
  const decorHints = [
    ...categories.map((c, k) => hint('CategoryHint', { world: false, at: [categoryX(k), 95], target: c, priority: 2 * k })),
    ...scrollItems.map((row, k) => hint('VariantHint', { world: false, at: [640, 590], target: row, priority: 2 * k + 1 })),
  ];
  // The open row's closer is a cross, so the only green button is the way on.
  const forwardLast = button('ForwardLast', 'ui/close', click(script, 'NextWork'), { position: [990, 648], size: [96, 96], active: false });
  // The end: a short celebration, then on to the selection.
  const party = celebration({ then: click(script, 'NextScene') });
  const nextButtonLast = button('NextButtonLast', 'ui/next', party.play, {
    position: [1195, 100],
    size: [150, 150],
    active: false,
    components: [tween('pulse', 'scale', [0.08, 0.08, 0], { duration: 0.7 })],
  });
  decorHints.push(hint('NextHint', { world: false, at: [1195, 140], target: nextButtonLast, priority: 100 }));
  const scrollview = object('Scrollview', { active: false, children: [mainScroller, ...scrollItems, forwardLast, nextButtonLast, ...decorHints] });

  const menuToggle = button('Menu', 'ui/menu', click(script, 'Buttons'), { position: [62, 658], size: [96, 96] });
  // Leaving in the middle, or starting again, asks first; the tick calls the controller, the
  // cross folds the buttons away again.
  const foldAway = click(script, 'Buttons');
  const leaveHome = leaveDialog({ name: 'LeaveHome', onYes: click(script, 'HomeBtn'), onNo: foldAway });
  const leaveToSelection = leaveDialog({ name: 'LeaveToSelection', icon: 'ui/selection', onYes: click(script, 'SelectionBtn'), onNo: foldAway });
  const startAgain = leaveDialog({ name: 'StartAgain', icon: 'ui/replay', onYes: click(script, 'ReplayBtn'), onNo: foldAway });
  const buttonParent = object('ButtonParent', {
    active: false,
    children: [
      button('Settings', 'ui/settings', click(script, 'Settings'), { position: [62, 548], size: [96, 96] }),
      button('Home', 'ui/home', leaveHome.open, { position: [62, 442], size: [96, 96] }),
      button('Selection', 'ui/selection', leaveToSelection.open, { position: [62, 336], size: [96, 96] }),
      button('Replay', 'ui/replay', startAgain.open, { position: [62, 230], size: [96, 96] }),
    ],
  });
  const settings = settingsPanel({ onClose: click(script, 'Cross') });
  settings.components.push(bigBannerCalling());
  const fakeLoading = loadingScreen({ name: 'FakeLoading', next: 'Kitchen', backgroundSprite: 'kitchen/bg' });

  // -- the controller and its lists
  Object.assign(fields, {
    Dustbin: ref(dustbin),
    WebBrush: ref(webBrush),
    SprayBottle: ref(sprayBottle),
    Spunch: ref(sponge),
    Scrub: ref(scrub),
    SuckerMachine: ref(machine),
    PaintBrush: ref(paintBrush),
    FridgeDustBin: ref(fridgeBin),
    BottleSpray: ref(bottleSpray),
    FridgeCleaner: ref(fridgeCleaner),
    SpiderWeb: webs.items.map((n) => ref(n)),
    Cleaner: spots.items.map((n) => ref(n)),
    FloorDust: drops.items.map((n) => ref(n)),
    FloorMud: garbage.items.map((n) => ref(n)),
    BrokenWall: patches.map((n) => ref(n)),
    FridgeDirt: fridgeDirt.items.map((n) => ref(n)),
    // 0: the bin, 1: the six items, 7: the fridge bin; the others are never shown.
    Indications: [binHint, itemsHint, ...unused, fridgeBinHint].map((n) => ref(n)),
    WebIndications: [...webHints, fridgeHint].map((n) => ref(n)),
    CleanIndications: spotHints.map((n) => ref(n)),
    ScrubIndications: [...drops.items.slice(0, DROPS.length).map((d) => d.children[0]), drops.items[DROPS.length].children[0], scrubHint].map((n) => ref(n)),
    MachineIndications: machineHints.map((n) => ref(n)),
    FridgeIndications: fridgeHints.map((n) => ref(n)),
    fadework: ref(fadework),
    fadeitem: ref(fadeitem),
    FloorCleaning: ref(floorCleaning),
    FridgeBtn: ref(fridgeBtn, 'Button'),
    OpenFridge: ref(openFridge),
    FadeItems: ref(fridgeSlots),
    ItemBar: ref(itemBar),
    NextBtn: ref(nextBtn),
    Scrollview: ref(scrollview),
    MainScroller: categories.map((c) => ref(c, 'Button')),
    ScrollItems: scrollItems.map((s) => ref(s)),
    ForwardLast: ref(forwardLast),
    NextButtonLast: ref(nextButtonLast),
    ButtonParent: ref(buttonParent),
    Vrel: false,
    Settingpanel: ref(settings),
    FakeLoading: ref(fakeLoading),
    CleanParticles: ref(cleanParticles, 'ParticleSystem'),
    WinParticles: ref(winParticles, 'ParticleSystem'),
    spray: ref(sprayEffect, 'ParticleSystem'),
    Spray: ref(fridgeSprayEffect, 'ParticleSystem'),
    Decoration: ref(decoration, 'ParticleSystem'),
  });
  room.components.push(component('GameplayScript', spriteFields(fields)));
  room.children.push(object('UnusedHints', { children: unused }));

  const roots = [
    camera(),
    soundManager(),
    room_,
    object('Dirt', { children: [webs.holder, spots.holder, drops.holder, floorCleaning, garbage.holder, wall] }),
    rubbish,
    dustbin,
    fadeitem,
    fadework,
    object('Tools', { children: [webBrush, sprayBottle, sponge, scrub, machineHolder, paintBrush] }),
    openFridge,
    fridgeTools,
    itemBar,
    effects,
    canvas([fridgeBtn, fridgeHint, nextBtn, nextHint, scrollview, menuToggle, buttonParent, settings, leaveHome, leaveToSelection, startAgain, fakeLoading]),
    party,
    room,
  ];
  roots.push(hintGuide(roots, { overlays: [settings, leaveHome.panel, leaveToSelection.panel, startAgain.panel, party.party, fakeLoading] }));
  room.components.push(sceneMemory(nextButtonLast, roots.at(-1)));
  return roots;
}

// For each item, a place with its tag, each place given once while there are enough (two milks
// go to the two milk places).
function placeFor(items, places) {
  const taken = new Set();
  return items.map((item) => {
    const free = places.find((p) => p.tag === item.tag && !taken.has(p)) || places.find((p) => p.tag === item.tag);
    taken.add(free);
    return free;
  });
}

// The sprite arrays are names; the writer checks them like any sprite.
function spriteFields(fields) {
  const out = { ...fields };
  for (const [, arrayField] of DECOR) out[arrayField] = fields[arrayField].map((n) => spriteRef(n));
  return out;
}
