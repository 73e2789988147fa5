// The washroom: rubbish, webs, foam and wiping, paint, dust, drops and a muddy mat, then the
// broken mirror, then the toilet in its close-up, then three pickers (basin, mirror, mat).
//
// Everything is on one canvas in reference pixels (origin bottom-left). The camera shows the
// same pixels as the world (orthographicSize 360, centred on the screen), so the drag core's
// finger point and the stations' world exit moves (-470, -5, 0) are canvas pixels too: exits lie
// off the left edge. The controller (WashrromScript on "Washroom") holds every list below; each
// target list ends with a tidy placeholder (no picture, no collider), because a step's last
// target also opens entry N before it completes.
//
// Drawing order is the canvas's: later siblings on top. The room's art, its dirt, the bin and
// the loose rubbish, the hints, the mirror close-up, the toilet close-up, then the tools (only
// one is out at a time, so the held tool is drawn over the whole room), the room buttons, the
// picker bar and the effects. Dialogs, the celebration and the loading screens have canvases
// of their own above.
import { object, component, ref, click, spriteRef } from './lib/scene.mjs';
import { canvas, image, button, pickerIcon, shade, loadingScreen, soundManager, tween, pulse, CENTRE, popIn, toolDrag } from './lib/parts.mjs';
import { hint, hintGuide, leaveDialog, celebration, showObject, toggledSettings, sceneMemory } from './lib/childplay.mjs';

export const name = 'Bathroom';

// The camera sees reference pixels one to one.
function pixelCamera() {
  return object('Main Camera', {
    tag: 'MainCamera',
    position: [CENTRE[0], CENTRE[1], -10],
    components: [component('Camera', { orthographicSize: CENTRE[1], backgroundColor: [0.75, 0.88, 0.97, 1] })],
  });
}

// Where tools wait: the bottom-left corner, clear of every target.
const DOCK = [105, 115];
// The web brush leaves with a local move to (-16, 0.71): its holder puts that off screen.
const WEB_BRUSH_HOLDER = [-200, 0];

const RUBBISH = [
  ['Toothbrush', 'items/toothbrush', [300, 50]], ['ToiletRoll', 'items/toilet_roll', [430, 120]],
  ['Lotion', 'items/lotion', [560, 40]], ['Bottle', 'items/bottle', [900, 60]],
  ['Paper', 'items/paper', [1030, 140]], ['Can', 'items/can', [1170, 40]],
  ['Banana', 'items/banana', [1200, 150]], ['Socks', 'items/socks', [760, 30]],
  ['Newspaper', 'items/newspaper', [320, 160]], ['Leaf', 'items/leaf', [640, 150]],
];
// The first web stands clear of the menu button in the top-left corner.
const WEBS = [[160, 640], [290, 660], [720, 660], [900, 655]];
const SPOTS = [[70, 300], [270, 275], [300, 480], [660, 470], [810, 560], [960, 480], [1150, 550], [1230, 445], [860, 420]];
const PATCHES = [[190, 585], [615, 590], [1080, 420]];
const DUST = [[230, 110], [1010, 95]];
const DROPS = [[255, 38], [400, 110], [870, 140], [1120, 80]];
const MUD = [[570, 75], [715, 65]];

// The room's pieces (centres and sizes).
const BASIN_AT = [470, 300];
const MIRROR_AT = [470, 560];
const MIRROR_SIZE = [200, 250];
const TOILET_AT = [760, 255];
const MAT_AT = [640, 72];

// The mirror close-up: the frame's missing glass, and where the piece waits.
const GLASS_SLOT = [703, 391];
const GLASS_SIZE = [103, 138];
const GLASS_HOME = [1010, 260];

// The toilet close-up (the picture is 700 x 640 at the screen's centre).
const COMOD_FOAM = [[470, 360], [810, 360], [560, 560], [720, 560]];
const BOWL_AT = [640, 350];
const FLUSH_AT = [745, 600];
const SOAP_DISH_AT = [1000, 150];
const SOAP_HOME = [1130, 360];
const COMOD_DOCK = [1130, 210];

// Decoration: category, picker method, controller sprite-array field.
const CATEGORIES = [
  ['basin', 'Basin', 'Basins'],
  ['mirror', 'Mirrors', 'Glasses'],
  ['mat', 'Rugs', 'Mats'],
];
const VARIANTS = 3;

// The fall-in of a rubbish item once the bin head holds it: shrink, spin, drop into the bin.
function fallIn() {
  const once = { loops: 1, relative: false, ease: 'inQuad', loopType: 'restart' };
  const tweens = [
    tween('ScaleObj', 'scale', [0.02, 0.02, 1], { ...once, duration: 0.6 }),
    tween('RotateObj', 'rotate', 540, { ...once, duration: 0.6, ease: 'linear' }),
    tween('MoveObj', 'localMove', [0, -10, 0], { ...once, duration: 0.45, ease: 'outQuad' }),
  ];
  for (const t of tweens) t.fields.autoPlay = false; // the bin starts them
  return tweens;
}

const trigger = (size, enabled = true) => component('BoxCollider2D', { size, isTrigger: true }, { enabled });

// A dirty target: its picture (tagged, collider off until the chain reaches it), optional children.
function dirt(objectName, spriteName, position, size, tag, { collider = [size[0] * 0.8, size[1] * 0.8], color, children = [] } = {}) {
  return image(objectName, spriteName, { position, size, tag, color, components: [trigger(collider, false)], children });
}

// A tidy list end: no picture and no collider.
const placeholder = (objectName = 'Done') => object(objectName);
// An indication entry that shows nothing.
const emptyHint = (objectName = 'NoHint') => object(objectName, { active: false });

// Where a hand may touch so that all of it stays on screen, nudged bigger too: the hand sits
// above and to the left of its fingertip.
const onScreen = ([x, y]) => [Math.max(x, 105), Math.min(y, 560)];

// A hint for one target of a tool's chain, shown by the stations.
function targetHint(target, tools, position) {
  return hint('Hint', { world: false, at: onScreen(position), tools, target, active: false });
}

// A draggable tool on the canvas: Drag1, its trigger over its whole picture for the finger
// (it shrinks to the working end while the tool is held; toolDrag in lib/parts.mjs), its
// station, then its pop-in. A tool whose station sits on a head child gets `head`: the head's
// object name and station, placed on the working end. An animator the station switches (the
// scrub's wiggle) goes `before`, so that it is the tool's first.
function tool(objectName, spriteName, position, size, { station, head: worker, tag, before = [], pop = popIn(), children = [], active = false } = {}) {
  const grip = toolDrag('Drag1', spriteName, size);
  const heads = worker ? [head(worker[0], grip.end, grip.box, worker[1])] : [];
  return image(objectName, spriteName, {
    position,
    size,
    tag,
    active,
    components: [...before, grip.drag, trigger(grip.collider), ...(station ? [component(station)] : []), ...(pop ? [pop] : [])],
    children: [...children, ...heads],
  });
}

// A child that carries a tool's station on its cleaning head. It sits a little behind the tool
// (z 1), so a finger on the head still picks up the tool.
const head = (objectName, [x, y], size, station) => object(objectName, { position: [x, y, 1], components: [trigger(size), component(station)] });

// A burst of particles in canvas pixels.
function effect(objectName, position, fields) {
  return object(objectName, { position, components: [component('ParticleSystem', fields)] });
}

export default function build() {
  const room = object('Washroom');
  const script = ref(room, 'WashrromScript');
  const fields = {};
  const hintsHolder = [];

  // -- the room and what is decorated in it
  const mat = image('Mat', 'washroom/mat_0', { position: MAT_AT, size: [340, 125] });
  const basin = image('Basin', 'washroom/basin_0', { position: BASIN_AT, size: [230, 290] });
  const mirrorRefer = image('MirrorRefer', 'washroom/mirror_0', { position: MIRROR_AT, size: MIRROR_SIZE });
  const mirror2 = image('Mirror2', 'washroom/mirror_plain', { position: MIRROR_AT, size: MIRROR_SIZE });
  const toilet = image('Toilet', 'washroom/toilet', { position: TOILET_AT, size: [200, 262] });
  const dirtComod = object('DirtComod', {
    position: TOILET_AT,
    children: [
      image('BowlDirt', 'washroom/toilet_dirt', { position: [0, 2], size: [150, 62] }),
      image('Stain', 'washroom/stain', { position: [-20, 60], size: [70, 52] }),
      image('Stain', 'washroom/stain', { position: [30, -70], size: [60, 45] }),
    ],
  });
  const furniture = object('Furniture', {
    children: [image('Background', 'washroom/bg', { position: CENTRE, size: [1280, 720] }), mat, basin, mirrorRefer, mirror2, toilet, dirtComod],
  });

  // -- buttons of the room: the broken mirror and the toilet
  const brokenMirror = button('BrokenMirror', 'washroom/mirror_broken', null, { position: MIRROR_AT, size: MIRROR_SIZE, enabled: false });
  // The toilet itself is its button: a clear area over it.
  const comodBtn = button('ComodBtn', null, null, { position: TOILET_AT, size: [210, 270], color: [1, 1, 1, 0], enabled: false });
  const mirrorHint = hint('MirrorHint', { world: false, at: [MIRROR_AT[0] + 40, MIRROR_AT[1] - 40], target: brokenMirror, active: false });
  const toiletHint = hint('ToiletHint', { world: false, at: [TOILET_AT[0] + 20, TOILET_AT[1] + 10], target: comodBtn, active: false });

  // -- tools (made first: the hints name them)
  // The foam comes out of the nozzle and settles there, at the bottle's working end.
  const sprayEffect = effect('SprayMist', [-36, 48], {
    sprite: 'fx/bubble', burst: 2, rate: 14, duration: 1, loop: true, lifetime: 0.7, startSpeed: 70,
    direction: 150, spread: 50, startSize: 34, endSize: 14,
  });
  const webBrush = tool('WebBrush', 'tools/webbrush', [DOCK[0] - WEB_BRUSH_HOLDER[0], DOCK[1] + 30 - WEB_BRUSH_HOLDER[1]], [120, 180], {
    station: 'BathWebRemoval',
    pop: popIn(script, 'WebSound'),
  });
  const webBrushHolder = object('WebBrushHolder', { position: WEB_BRUSH_HOLDER, children: [webBrush] });
  const sprayBottle = tool('SprayBottle', 'tools/spray', DOCK, [120, 150], { station: 'WashroomBubble', children: [sprayEffect] });
  const towel = tool('Towel', 'tools/towel', DOCK, [140, 120], {
    station: 'TowelCleaner',
    children: [image('Dirt', 'tools/towel_dirt', { position: [0, 0], size: [140, 120], color: [1, 1, 1, 0] })],
  });
  const brush = tool('Brush', 'tools/paintbrush', DOCK, [140, 140], {
    station: 'PaintingWashroom',
    children: [image('Glint', 'fx/sparkles', { position: [40, 40], size: [70, 70], components: [pulse(0.15, 0.6)] })],
  });
  const broom = tool('Broom', 'tools/broom', [DOCK[0], DOCK[1] + 20], [130, 190], { head: ['Collider', 'BroomWorking'] });
  const wiggle = component(
    'Animator',
    { clips: [{ name: 'Scrub', length: 0.3, loop: true, tracks: [{ target: '', property: 'rotation', keys: [{ time: 0, value: -9 }, { time: 0.15, value: 9 }, { time: 0.3, value: -9 }] }] }] },
    { enabled: false },
  );
  const scrub = tool('Scrub', 'tools/scrub', DOCK, [150, 110], { before: [wiggle], pop: popIn(script, 'FloorSound'), head: ['Collide', 'FloorClean'] });
  const machine = tool('CleaningMachine', 'tools/machine', [DOCK[0], DOCK[1] + 15], [150, 165], { head: ['MachineCollide', 'MatMachine'] });

  // -- step 1: rubbish into the bin, whose head takes it
  const binHead = object('BinHead', { position: [0, 40], components: [trigger([120, 70]), component('BinWork')] });
  const dustBin = image('DustBin', 'tools/bin', { position: DOCK, size: [150, 150], children: [binHead] });
  const rubbish = RUBBISH.map(([n, s, p]) =>
    image(n, s, { position: p, size: [80, 80], tag: 'DustbinWork', components: [component('Drag1'), trigger([70, 70]), ...fallIn()] }),
  );
  hintsHolder.push(hint('BinHint', { world: false, at: [DOCK[0], DOCK[1] + 40], items: rubbish }));

  // -- step 2: webs
  const webs = WEBS.map((p, k) => dirt('Web', 'washroom/web', p, [170, 170], 'Web1', { collider: [130, 130] }));
  const webHints = WEBS.map((p, k) => targetHint(webs[k], [webBrush], p));

  // -- steps 3 and 4: spots, foamed by the spray and wiped by the towel. A spot's own picture is
  // the stain; child 0 the foam.
  const spots = SPOTS.map((p) =>
    dirt('Spot', 'washroom/stain', p, [120, 90], 'Bubble1', {
      collider: [100, 80],
      children: [image('Foam', 'washroom/foam', { position: [0, 0], size: [140, 112], color: [1, 1, 1, 0] })],
    }),
  );
  const spotHints = SPOTS.map((p, k) => targetHint(spots[k], [sprayBottle, towel], p));

  // -- step 5: paint patches; 6: dust; 7: drops; 8: mud on the mat
  const patches = PATCHES.map((p) => dirt('Patch', 'washroom/paint', p, [150, 125], 'Paint1'));
  const patchHints = PATCHES.map((p, k) => targetHint(patches[k], [brush], p));
  const dust = DUST.map((p) => dirt('Dust', 'washroom/dust', p, [160, 112], 'Finish'));
  const dustHints = DUST.map((p, k) => targetHint(dust[k], [broom], p));
  const drops = DROPS.map((p) => dirt('Drop', 'washroom/drop', p, [125, 94], 'WaterDrop1'));
  const dropHints = DROPS.map((p, k) => targetHint(drops[k], [scrub], p));
  const muds = MUD.map((p) => dirt('Mud', 'washroom/mud', p, [140, 100], 'Mud1'));
  const mudHints = MUD.map((p, k) => targetHint(muds[k], [machine], p));

  // -- step 9: the mirror close-up; its frame and the piece share the tag "MirrorGlass"
  const glassSlot = image('FrameGlass', 'washroom/glass_piece', {
    position: GLASS_SLOT,
    size: GLASS_SIZE,
    tag: 'MirrorGlass',
    color: [1, 1, 1, 0.3],
    components: [trigger([70, 90])],
  });
  const glass = image('Glass', 'washroom/glass_piece', {
    position: GLASS_HOME,
    size: GLASS_SIZE,
    tag: 'MirrorGlass',
    components: [component('Drag1'), trigger([80, 100]), component('GlassFix')],
    children: [image('Glint', 'fx/sparkles', { position: [30, 40], size: [70, 70], components: [pulse(0.15, 0.6)] })],
  });
  // The room's broken mirror goes into the close-up's layer when it opens (under its shade), so
  // it slides away with the close-up and the mended mirror is there the moment the room shows.
  const mirror = object('Mirror', {
    active: false,
    children: [
      image('Broken', 'washroom/mirror_broken', { position: MIRROR_AT, size: MIRROR_SIZE }),
      shade('Shade', { color: [0.15, 0.2, 0.35, 0.55] }),
      image('CloseUp', 'washroom/mirror_closeup', { position: CENTRE, size: [416, 512] }),
      glassSlot,
      glass,
      hint('GlassHint', { world: false, at: GLASS_SLOT, items: [glass], priority: 5 }),
    ],
  });

  // -- step 10: the toilet close-up
  const comodFoam = COMOD_FOAM.map((p) =>
    image('Spot', 'washroom/stain', {
      position: p,
      size: [110, 82],
      tag: 'Machinebubble',
      components: [trigger([90, 70], false)],
      children: [image('Foam', 'washroom/foam', { position: [0, 0], size: [130, 104], color: [1, 1, 1, 0] })],
    }),
  );
  comodFoam[0].components[1].enabled = true; // open with the close-up
  const comodTargets = [...comodFoam, placeholder()];
  const sprayEffect2 = effect('SprayMist', [-36, 48], {
    sprite: 'fx/bubble', burst: 2, rate: 14, duration: 1, loop: true, lifetime: 0.6, startSpeed: 70,
    direction: 150, spread: 50, startSize: 30, endSize: 12,
  });
  const sprayBottle2 = tool('SprayBottle2', 'tools/spray_pink', COMOD_DOCK, [120, 150], { station: 'ComodScript', active: true, children: [sprayEffect2] });
  const towel2 = tool('Towel', 'tools/towel_blue', COMOD_DOCK, [140, 120], { tag: 'ToiletTowel', station: 'ComodCleaner' });
  // The cleaner shares the toilet's tag; its cap (child 0) comes off when it is picked up.
  const harpic = tool('Harpic', 'tools/toiletcleaner', COMOD_DOCK, [130, 160], {
    tag: 'Toilet',
    station: 'ComodCleaner',
    children: [image('Cap', 'fx/sparkles', { position: [30, 60], size: [70, 70], components: [pulse(0.15, 0.6)] })],
  });
  const soap = tool('Soap', 'tools/soap', SOAP_HOME, [120, 95], {
    tag: 'SoapBar',
    station: 'ComodCleaner',
    children: [image('Bubbles', 'fx/bubble', { position: [40, 35], size: [50, 50] })],
  });
  // On the tank, inside the close-up's frame even at the top of its pulse.
  const flowers = image('Flowers', 'items/flowers', { position: [520, 618], size: [96, 96], active: false, components: [pulse(0.06, 1)] });
  const bowlDirt = image('Dirt', 'washroom/toilet_dirt', { position: BOWL_AT, size: [250, 100] });
  // The toilet: the cleaner is poured on it (tag "Toilet"), it plays its animation from where it
  // stands: the cleaner turns the water blue, it waits for the flush, the water swirls and
  // takes the dirt, and it stops once more for the soap.
  const controllerEvent = (time, method) => ({ time, method });
  const toiletAnimation = component(
    'Animator',
    {
      clips: [{
        name: 'Flush',
        length: 2.5,
        loop: false,
        tracks: [
          { target: 'Cleaner', property: 'alpha', keys: [{ time: 0, value: 0 }, { time: 0.75, value: 0.85 }, { time: 1.25, value: 0.85 }, { time: 1.75, value: 0 }] },
          { target: 'Swirl', property: 'alpha', keys: [{ time: 0, value: 0 }, { time: 1, value: 0 }, { time: 1.25, value: 1 }, { time: 2.25, value: 1 }, { time: 2.5, value: 0 }] },
          { target: 'Swirl', property: 'localScale', keys: [{ time: 1, value: [0.7, 0.7, 1] }, { time: 1.5, value: [1.05, 1.1, 1] }, { time: 2, value: [0.8, 0.85, 1] }, { time: 2.5, value: [1, 1, 1] }] },
        ],
        events: [controllerEvent(1, 'stop'), controllerEvent(1.75, 'water'), controllerEvent(2.5, 'stop2')],
      }],
    },
    { enabled: false },
  );
  const toiletBowl = object('ToiletBowl', {
    position: BOWL_AT,
    tag: 'Toilet',
    components: [toiletAnimation, component('ComodAnim'), trigger([300, 140])],
    children: [
      image('Cleaner', 'washroom/swirl', { position: [0, 0], size: [250, 100], color: [0.55, 0.45, 1, 0] }),
      image('Swirl', 'washroom/swirl', { position: [0, 0], size: [250, 100], color: [1, 1, 1, 0] }),
    ],
  });
  const soapDish = image('SoapDish', 'washroom/soap_dish', { position: SOAP_DISH_AT, size: [200, 120], tag: 'Soap', components: [trigger([150, 90])] });
  const flushHint = hint('FlushHint', { world: false, at: onScreen(FLUSH_AT), active: false, priority: 5 });
  const flushButton = button('FlushButton', 'washroom/flush', null, { position: FLUSH_AT, size: [90, 90], enabled: false });
  const comodHints = COMOD_FOAM.map((p, k) => hint('Hint', { world: false, at: onScreen(p), tools: [sprayBottle2, towel2], target: comodFoam[k], active: k === 0, priority: 5 }));
  const comodHintEnd = emptyHint();
  const comodIndications = [...comodHints, comodHintEnd];
  const comod = object('Comod', {
    active: false,
    children: [
      shade('Shade', { color: [0.15, 0.2, 0.35, 0.6] }),
      image('CloseUp', 'washroom/toilet_closeup', { position: CENTRE, size: [700, 640] }),
      bowlDirt,
      toiletBowl,
      object('Foam', { children: comodTargets }),
      soapDish,
      flushButton,
      flowers,
      object('Tools', { children: [sprayBottle2, towel2, harpic, soap] }),
      object('Hints', {
        children: [
          ...comodHints,
          comodHintEnd,
          // The towel's first spot has no hint of the chain's own (the spray hid them all).
          hint('TowelHint', { world: false, at: onScreen(COMOD_FOAM[0]), tools: [towel2], target: comodFoam[0], priority: 5 }),
          hint('CleanerHint', { world: false, at: BOWL_AT, tools: [harpic], priority: 5 }),
          hint('SoapHint', { world: false, at: SOAP_DISH_AT, tools: [soap], target: soapDish, priority: 5 }),
          flushHint,
        ],
      }),
    ],
  });

  // The two room buttons open their close-ups and take their hints with them.
  const openMirror = showObject(mirror);
  const openComod = showObject(comod);
  const hideMirrorHint = showObject(mirrorHint);
  const hideToiletHint = showObject(toiletHint);
  const hideBrokenMirror = showObject(brokenMirror, 'HideBrokenMirror');
  brokenMirror.components[1].fields.onClick = [openMirror.show, hideMirrorHint.hide, hideBrokenMirror.hide];
  comodBtn.components[1].fields.onClick = [openComod.show, hideToiletHint.hide];
  // The flush button's hint is hidden by its own action node.
  const hideFlushHint = showObject(flushHint);
  flushButton.components[1].fields.onClick = [click(ref(toiletBowl, 'ComodAnim'), 'Anim1'), hideFlushHint.hide];

  // -- particles
  const finalParticles = effect('FinalParticles', [640, 420], {
    sprite: 'fx/star', burst: 45, lifetime: 1.3, startSpeed: 480, speedJitter: 0.6, spread: 360, gravity: 200,
    startSize: 50, endSize: 10, startColor: [1, 0.95, 0.5, 1], endColor: [1, 0.8, 0.4, 0],
  });
  const cleanParticles = effect('CleanParticles', [640, 360], {
    sprite: 'fx/sparkle', burst: 50, lifetime: 1.1, startSpeed: 400, speedJitter: 0.7, spread: 360, startSize: 55, endSize: 5,
  });
  const lastParticles = effect('LastParticles', [640, 740], {
    sprite: 'fx/confetti', burst: 140, rate: 60, duration: 1.5, lifetime: 3, startSpeed: 380, speedJitter: 0.8,
    direction: 270, spread: 150, gravity: 250, startSize: 32, endSize: 28, startColor: [1, 1, 1, 1], endColor: [1, 1, 1, 0.6],
  });
  const effects = object('Effects', { children: [finalParticles, cleanParticles, lastParticles] });

  // -- the picker bar: categories down the left, the open category's variants in a column over
  // the bath, clear of what they change. One hand leads through it, by priority: the newest
  // pressable category (a pick has just made it so) over the open row's first variant, which is
  // over the category that opened it; the next button's hand over them all.
  const CATEGORY_AT = (k) => [85, 520 - k * 135];
  const VARIANT_AT = (v) => [1185, 480 - v * 145];
  const categories = CATEGORIES.map(([category], k) =>
    button('Category', `washroom/cat_${category}`, click(script, 'Decoration', k), {
      position: CATEGORY_AT(k),
      size: [120, 120],
      enabled: k === 0,
      components: [pulse(0.05, 0.9)],
    }),
  );
  const scrollItems = CATEGORIES.map(([category, method]) => {
    const picks = Array.from({ length: VARIANTS }, (_, v) =>
      button('Pick', 'ui/picker_item', click(script, method, v), {
        position: VARIANT_AT(v),
        size: [130, 130],
        children: [pickerIcon(`washroom/${category}_${v}`, [91, 91])],
      }),
    );
    return object('Variants', { active: false, children: [image('Bar', 'ui/picker_bar', { position: [1185, 335], size: [160, 470] }), ...picks] });
  });
  const pickerHints = CATEGORIES.flatMap((_, k) => [
    hint('CategoryHint', { world: false, at: onScreen(CATEGORY_AT(k)), target: categories[k], priority: 5 + 2 * k }),
    hint('VariantHint', { world: false, at: VARIANT_AT(0), target: scrollItems[k], priority: 6 + 2 * k }),
  ]);
  const mainScroll = object('MainScroll', {
    active: false,
    children: [
      image('Bar', 'ui/picker_bar', { position: [85, 385], size: [150, 430], rotation: 0 }),
      ...categories,
      ...scrollItems,
      object('Hints', { children: pickerHints }),
    ],
  });

  // -- the end, the way out and the room buttons
  // The way out shows where it goes, like the other rooms', and draws over the celebration.
  const loadingObj = loadingScreen({ name: 'LoadingObj', backgroundSprite: 'shell/selection' });
  // A second loading screen, kept hidden: the room opens straight from the selection's bar, and a
  // curtain shown at the start would cost the first screen a third of its load time.
  const fakeLoading = loadingScreen({ name: 'FakeLoading', backgroundSprite: 'washroom/bg' });
  const party = celebration({ then: [click(script, 'Show_InterstiitalAds'), click(script, 'NextScene')] });
  // On the floor between the mat and the bath, clear of both.
  const NEXT_AT = [975, 85];
  const nextButton = button('NextButton', 'ui/next', party.play, { position: NEXT_AT, size: [150, 150], active: false, components: [pulse(0.08, 0.7)] });
  const nextHint = hint('NextHint', { world: false, at: NEXT_AT, target: nextButton, priority: 20 });
  // The room's buttons fold away under a menu button at the top left, as in the other rooms:
  // clear of the close-ups' frames (x 290 to 990) and drawn over the decoration bar while open.
  // The controller has no toggle of its own, so the fold is a ShowObject; a dialog's cross
  // folds the buttons away again.
  const buttonParent = object('ButtonParent', { active: false });
  const fold = showObject(buttonParent, 'Fold');
  const leaveHome = leaveDialog({ onYes: click(script, 'HomeBtn'), onNo: fold.hide, name: 'LeaveHome', icon: 'ui/home' });
  const leaveRooms = leaveDialog({ onYes: click(script, 'YesBtn'), onNo: fold.hide, name: 'LeaveRooms', icon: 'ui/selection' });
  const leaveReplay = leaveDialog({ onYes: click(script, 'ReplayBtn'), onNo: fold.hide, name: 'Replay', icon: 'ui/replay' });
  const settings = toggledSettings();
  const menuToggle = button('Menu', 'ui/menu', fold.toggle, { position: [62, 658], size: [96, 96] });
  const foldButton = (k) => ({ position: [62, 548 - 106 * k], size: [96, 96] });
  buttonParent.children.push(
    button('Settings', 'ui/settings', settings.open, foldButton(0)),
    button('Home', 'ui/home', leaveHome.open, foldButton(1)),
    button('Selection', 'ui/selection', leaveRooms.open, foldButton(2)),
    button('Replay', 'ui/replay', leaveReplay.open, foldButton(3)),
  );

  // -- the controller and its lists
  Object.assign(fields, {
    DustBin: ref(dustBin),
    WebBrush: ref(webBrush),
    SprayBottle: ref(sprayBottle),
    Towel: ref(towel),
    BrushPaint: ref(brush),
    Broom: ref(broom),
    Scrub: ref(scrub),
    CleaningMachine: ref(machine),
    Mirror: ref(mirror),
    BrokenMirror: ref(brokenMirror),
    SprayBottle2: ref(sprayBottle2),
    Towel2: ref(towel2),
    Harpic: ref(harpic),
    Dirt: ref(bowlDirt),
    FlushButton: ref(flushButton),
    Soap: ref(soap),
    Flowers: ref(flowers),
    Comod: ref(comod),
    ComodBtn: ref(comodBtn),
    DirtComod: ref(dirtComod),
    MirrorRefer: ref(mirrorRefer, 'Image'),
    BasinRefer: ref(basin, 'Image'),
    RugRefer: ref(mat, 'Image'),
    MainScroll: ref(mainScroll),
    Mirror2: ref(mirror2),
    NextButton: ref(nextButton),
    LoadingObj: ref(loadingObj),
    ButtonParent: ref(buttonParent),
    SprayWork2: comodTargets.map((n) => ref(n)),
    ScrollItems: scrollItems.map((n) => ref(n)),
    MainScrollerItems: categories.map((n) => ref(n, 'Button')),
    HandIndications: [mirrorHint, toiletHint, flushHint].map((n) => ref(n)),
    ComodIndications: comodIndications.map((n) => ref(n)),
    spray: ref(sprayEffect, 'ParticleSystem'),
    spray2: ref(sprayEffect2, 'ParticleSystem'),
    CleanParticles: ref(cleanParticles, 'ParticleSystem'),
    FinalParticles: ref(finalParticles, 'ParticleSystem'),
    LastParticles: ref(lastParticles, 'ParticleSystem'),
  });
  for (const [category, , arrayField] of CATEGORIES)
    fields[arrayField] = Array.from({ length: VARIANTS }, (_, v) => spriteRef(`washroom/${category}_${v}`));

  // The placeholders of the target lists sit with the hints that show nothing.
  const indicationLists = {
    WebIndiactions: webHints,
    CleanIndications: spotHints,
    BrushIndications: patchHints,
    BroomIndications: dustHints,
    ScrubIndiactions: dropHints,
    MachineIndiactions: mudHints,
  };
  const nothing = [];
  for (const [field, list] of Object.entries(indicationLists)) {
    const end = emptyHint();
    nothing.push(end);
    fields[field] = [...list, end].map((n) => ref(n));
  }
  const targetLists = { SpiderWeb: webs, SprayWork: spots, Paints: patches, Brooms: dust, ScrubWork: drops, MachineWork: muds };
  const ends = [];
  for (const [field, list] of Object.entries(targetLists)) {
    const end = placeholder(field + 'Done');
    ends.push(end);
    fields[field] = [...list, end].map((n) => ref(n));
  }
  room.components.push(component('WashrromScript', fields));
  room.children.push(object('ListEnds', { children: [...ends, ...nothing] }));

  const dirtHolder = object('Dirt', {
    children: [
      object('Webs', { children: webs }),
      object('Paint', { children: patches }),
      object('Spots', { children: spots }),
      object('Dust', { children: dust }),
      object('Drops', { children: drops }),
      object('Mud', { children: muds }),
    ],
  });
  const roomHints = object('Hints', {
    children: [...hintsHolder, ...webHints, ...spotHints, ...patchHints, ...dustHints, ...dropHints, ...mudHints, mirrorHint, toiletHint],
  });
  const actions = object('Actions', { children: [openMirror.node, openComod.node, hideMirrorHint.node, hideBrokenMirror.node, hideToiletHint.node, hideFlushHint.node] });
  const main = canvas([
    furniture,
    dirtHolder,
    brokenMirror,
    comodBtn,
    dustBin,
    object('Rubbish', { children: rubbish }),
    roomHints,
    mirror,
    comod,
    object('Tools', { children: [webBrushHolder, sprayBottle, towel, brush, broom, scrub, machine] }),
    mainScroll,
    nextButton,
    nextHint,
    menuToggle,
    buttonParent,
    effects,
    actions,
    fold.node,
    settings.node,
  ], { name: 'Room' });
  const dialogs = canvas([leaveHome, leaveRooms, leaveReplay, settings.panel, loadingObj, fakeLoading], { name: 'Dialogs', sortingOrder: 60 });
  const guide = hintGuide([main], {
    // An open fold hides the hand too, so that it never rests on a room button.
    overlays: [buttonParent, leaveHome.panel, leaveRooms.panel, leaveReplay.panel, settings.panel, party.party, loadingObj, fakeLoading],
  });
  room.components.push(sceneMemory(nextButton, guide));

  return [pixelCamera(), soundManager(), main, dialogs, party, guide, room];
}
