// The bedroom: a messy child's bedroom cleaned in seven steps, then redecorated.
//
// The whole room is laid out on the room canvas in reference pixels (1280 x 720, origin
// bottom-left), and the camera is placed so that one world unit is one reference pixel: the
// drag component's finger point, the stations' world exit moves and the canvas all speak the
// same coordinates. The exits the stations name, (-470, -5) and the like, lie left of the screen.
//
// Drawing order is the hierarchy order of the room canvas: the room and its furniture, the dirt,
// the rubbish, the tools, then the hints; the overlay canvas (picker bar, buttons, dialogs,
// loading screens) draws over all of it, and the celebration over that.
//
// The controller (BedroomScript on "Bedroom") holds every list below; each target and hint list
// ends with one tidy entry (an empty object), because a step's last target also opens entry N.
import { object, component, ref, click, spriteRef } from './lib/scene.mjs';
import { canvas, image, button, pickerIcon, loadingScreen, soundManager, tween, SCREEN, CENTRE, popIn, toolDrag } from './lib/parts.mjs';
import { hint, hintGuide, pickerHints, leaveDialog, celebration, toggledSettings, sceneMemory } from './lib/childplay.mjs';

export const name = 'Bedroom';

// Where the tools wait, bottom-left in front of the bed.
const DOCK = [96, 104];

// The furniture: controller field, sprite array field, category art, position, size (the bed at
// its native size, since picking a bed sets it to the sprite's native size).
const DECOR = [
  ['BGRefer', 'BGS', 'wall', CENTRE, [SCREEN.width, SCREEN.height]],
  ['Curtainrefer', 'Curtains', 'curtain', [860, 452], [300, 316]],
  ['BedRefer', 'Beds', 'bed', [400, 186], [620, 340]],
  ['DrawRefer', 'Drawers', 'drawer', [1152, 160], [200, 216]],
  ['LampRefer', 'Lamps', 'lamp', [1152, 366], [100, 200]],
  ['RagRefer', 'Rags', 'rug', [862, 152], [340, 92]], // clear of the picker bar along the bottom
];
// The categories in picker order (the Mainscroller and ScrollItems index), their art, their
// pick method and the DECOR entry they change.
const CATEGORIES = [
  ['bed', 'Bed', 'BedRefer'],
  ['drawer', 'Drawer', 'DrawRefer'],
  ['curtain', 'Windows', 'Curtainrefer'],
  ['lamp', 'Lamp', 'LampRefer'],
  ['rug', 'Rag', 'RagRefer'],
  ['wall', 'Bg', 'BGRefer'],
];
const VARIANTS = 3;

// Nine things to throw away, on the floor and on the bed.
const RUBBISH = [
  ['Banana', 'items/banana', [236, 62]],
  ['Can', 'items/can', [372, 44]],
  ['Paper', 'items/paper', [300, 214]],
  ['Socks', 'items/socks', [628, 236]],
  ['Bottle', 'items/bottle', [772, 160]],
  ['Newspaper', 'items/newspaper', [930, 168]],
  ['Leaf', 'items/leaf', [1006, 44]],
  ['Bone', 'items/bone', [846, 38]],
  ['Pear', 'items/pear', [520, 240]],
];
// Every target sits low enough that the hand pointing down at it stays on screen.
const WEBS = [[300, 572], [600, 578], [1030, 578], [1225, 556]];
const SPOTS = [[250, 455], [450, 480], [640, 440], [470, 150], [990, 236], [1050, 410], [860, 245]];
const DROPS = [[720, 150], [884, 148], [1000, 60], [796, 36], [262, 74]];
const MUD = [560, 58];
const PATCHES = [[246, 325], [560, 330], [1225, 340]];

// A tidy last entry of a list: nothing to clean, no hint to show.
const tidy = (objectName = 'Done') => object(objectName, { active: false });

// A canvas image with a trigger box (a target, an item or a tool head).
function boxed(objectName, spriteName, position, size, { tag, box = [size[0] * 0.75, size[1] * 0.75], enabled = true, color, active, components = [], children = [] } = {}) {
  return image(objectName, spriteName, {
    tag,
    position,
    size,
    color,
    active,
    components: [component('BoxCollider2D', { size: box, isTrigger: true }, { enabled }), ...components],
    children,
  });
}

// How a rubbish item falls into the bin once it lands: it shrinks, spins and drops in, to
// nothing, since it stays where the bin stood when the bin leaves.
function fallIn(binAt) {
  const once = { loops: 1, relative: false, loopType: 'restart' };
  const tweens = [
    tween('ScaleObj', 'scale', [0, 0, 1], { ...once, duration: 0.6, ease: 'inQuad' }),
    tween('RotateObj', 'rotate', 540, { ...once, duration: 0.6, ease: 'linear' }),
    tween('MoveObj', 'localMove', binAt, { ...once, duration: 0.45, ease: 'outQuad' }),
  ];
  for (const t of tweens) t.fields.autoPlay = false; // the bin starts them
  return tweens;
}

// A tool on the canvas: Drag2, a trigger box over its whole picture for the finger (it shrinks
// to the working end while the tool is held; toolDrag in lib/parts.mjs), and its station (on
// the tool itself unless the tool carries it on a child).
function tool(objectName, spriteName, size, { station, before = [], after = [], children = [], active = false } = {}) {
  const grip = toolDrag('Drag2', spriteName, size);
  return boxed(objectName, spriteName, DOCK, size, {
    box: grip.collider,
    active,
    components: [...before, grip.drag, ...(station ? [component(station)] : []), ...after],
    children,
  });
}

// A burst of particles on the canvas (speeds and sizes in reference pixels).
function effect(objectName, position, fields) {
  return object(objectName, { position, components: [component('ParticleSystem', fields)] });
}

// A hand on the canvas whose fingertip touches `at`; see childplay.mjs.
const hand = (objectName, at, opts = {}) => hint(objectName, { world: false, size: 96, ...opts, at });

export default function build() {
  const room = object('Bedroom');
  const script = ref(room, 'BedroomScript');
  const fields = {};

  // -- the room and what is decorated in it
  const decor = DECOR.map(([field, arrayField, category, position, size]) => {
    const node = image(field.replace(/Refer$|refer$/, ''), `bedroom/${category}_0`, { position, size });
    fields[field] = ref(node, 'Image');
    fields[arrayField] = Array.from({ length: VARIANTS }, (_, k) => spriteRef(`bedroom/${category}_${k}`));
    return node;
  });
  // The window behind the curtains is not decorated: it stays while the curtains change.
  const window = image('Window', 'bedroom/window', { position: [860, 448], size: [236, 254] });
  const roomNode = object('Room', { children: [decor[0], window, ...decor.slice(1)] });

  // -- the dirt: webs, spots (the stain is the target's own image, its child 0 the foam), drops,
  // the mud and the peeling paint
  const webs = WEBS.map((p, k) => boxed('Web', 'bedroom/web', p, [150, 150], { tag: 'Web1', box: [110, 110], enabled: false, color: k % 2 ? [0.92, 0.92, 1, 1] : undefined }));
  const spots = SPOTS.map((p, k) =>
    boxed('Spot', 'bedroom/stain', p, [118, 88], {
      tag: 'Bubble1',
      box: [90, 70],
      enabled: k === 0,
      children: [image('Foam', 'bedroom/foam', { position: [0, 0], size: [150, 120], color: [1, 1, 1, 0] })],
    }),
  );
  const drops = DROPS.map((p) => boxed('Drop', 'bedroom/drop', p, [104, 78], { tag: 'WaterDrop1', box: [80, 60], enabled: false }));
  const mud = boxed('Mud', 'bedroom/mud', MUD, [230, 120], { tag: 'Mud1', box: [180, 90] });
  const patches = PATCHES.map((p, k) => boxed('Patch', 'bedroom/paint', p, [130, 110], { tag: 'Paint1', box: [100, 84], enabled: k === 0 }));
  const lists = {
    SpiderWeb: [...webs, tidy()],
    SprayWork: [...spots, tidy()],
    ScrubWork: [...drops, tidy()],
    PaintWork: [...patches, tidy()],
  };
  const dirt = object('Dirt', {
    children: [
      object('Webs', { children: lists.SpiderWeb }),
      object('Spots', { children: lists.SprayWork }),
      object('Drops', { children: lists.ScrubWork }),
      mud,
      object('Patches', { children: lists.PaintWork }),
    ],
  });

  // -- the rubbish and the bin
  const binAt = [DOCK[0], DOCK[1] + 10, 0];
  const rubbish = RUBBISH.map(([n, s, p]) =>
    boxed(n, s, p, [92, 92], { tag: 'DustbinWork', box: [74, 74], components: [component('Drag2'), ...fallIn(binAt)] }),
  );
  // DustIndication: a glowing ring round the bin while rubbish is on its way.
  const dustIndication = image('DustIndication', 'ui/ring', {
    position: [0, 0],
    size: [190, 190],
    active: false,
    components: [tween('pulse', 'scale', [0.12, 0.12, 0], { duration: 0.5 })],
  });
  const binHead = object('BinHead', {
    position: [0, 20],
    components: [component('BoxCollider2D', { size: [110, 80], isTrigger: true }), component('DustBinWorking')],
  });
  const dustBin = image('DustBin', 'tools/bin', { position: DOCK, size: [150, 150], children: [dustIndication, binHead] });

  // -- the tools, in the order they come
  const webBrush = tool('Webbrush', 'tools/webbrush', [120, 180], { station: 'WebRemoving', after: [popIn(script, 'WebSound')] });
  // The foam comes out of the nozzle and settles there, at the bottle's working end.
  const spray = effect('Spray', [-36, 48], {
    sprite: 'fx/bubble', burst: 2, rate: 16, duration: 1, loop: true, lifetime: 0.7, startSpeed: 60,
    direction: 140, spread: 50, startSize: 34, endSize: 14,
  });
  const bottle = tool('Bottle', 'tools/spray', [120, 150], { station: 'Bubbles', after: [popIn(script)], children: [spray] });
  // The towel's child 0 is its dirt: it shows more with every spot wiped.
  const towel = tool('Towel', 'tools/towel', [130, 130], {
    station: 'TowelDust',
    after: [popIn(script)],
    children: [image('Dirt', 'tools/towel_dirt', { position: [0, 0], size: [110, 110], color: [1, 1, 1, 0] })],
  });
  // The scrub wiggles while it scrubs a drop (its first animator, switched by its station) and
  // pops in when it appears (the second).
  const wiggle = component(
    'Animator',
    { clips: [{ name: 'Scrub', length: 0.3, loop: true, tracks: [{ target: '', property: 'rotation', keys: [{ time: 0, value: -9 }, { time: 0.15, value: 9 }, { time: 0.3, value: -9 }] }] }] },
    { enabled: false },
  );
  const scrub = tool('Scrub', 'tools/scrub', [150, 112], { station: 'FloorCleaner', before: [wiggle], after: [popIn(script, 'FloorSound')] });
  // The machine cleans with its nozzle, a head of its own; the head sits behind the machine's
  // picture (z 1), so a press there still picks the machine up.
  const machineGrip = toolDrag('Drag2', 'tools/machine', [160, 172]);
  const machineHead = object('Collider', {
    position: [...machineGrip.end, 1],
    components: [component('BoxCollider2D', { size: machineGrip.box, isTrigger: true }), component('MachineCleaner')],
  });
  const machine = tool('CleaningMachine', 'tools/machine', [160, 172], { after: [popIn(script)], children: [machineHead] });
  // The paint brush's child 0: a glint that invites the first pick-up (Drag2 hides it).
  const paintBrush = tool('PaintBrush', 'tools/paintbrush', [140, 140], {
    station: 'Painting',
    after: [popIn(script)],
    children: [image('Glint', 'fx/sparkles', { position: [40, 40], size: [70, 70], components: [tween('pulse', 'scale', [0.15, 0.15, 0], { duration: 0.6 })] })],
  });
  const tools = object('Tools', { children: [webBrush, bottle, towel, scrub, machine, paintBrush] });

  // -- hints: one per target, each about its target and the tool that cleans it (tool first,
  // then the target); the rubbish hand is out from the start and walks each item to the bin
  const rubbishHint = hand('RubbishHint', DOCK, { items: rubbish, target: binHead });
  const webHints = webs.map((w, k) => hand('WebHint', WEBS[k], { tools: [webBrush], target: w, active: false }));
  const spotHints = spots.map((s, k) => hand('SpotHint', SPOTS[k], { tools: [bottle, towel], target: s, active: false }));
  const dropHints = drops.map((d, k) => hand('DropHint', DROPS[k], { tools: [scrub], target: d, active: false }));
  const mudHint = hand('MachineCleaning', MUD, { tools: [machine], target: mud, active: false });
  const patchHints = patches.map((p, k) => hand('PatchHint', PATCHES[k], { tools: [paintBrush], target: p, active: false }));
  const hintLists = {
    Webindiaction: [...webHints, tidy('NoHint')],
    SprayIndications: [...spotHints, tidy('NoHint')],
    ScrubIndications: [...dropHints, tidy('NoHint')],
    PaintIndications: [...patchHints, tidy('NoHint')],
  };
  const hints = object('Hints', {
    children: [rubbishHint, ...hintLists.Webindiaction, ...hintLists.SprayIndications, ...hintLists.ScrubIndications, mudHint, ...hintLists.PaintIndications],
  });

  // -- particle effects
  const cleanParticles = effect('CleanParticles', [640, 400], {
    sprite: 'fx/sparkle', burst: 50, lifetime: 1.1, startSpeed: 420, speedJitter: 0.7, spread: 360, startSize: 60, endSize: 6,
  });
  const finalParticles = effect('FinalParticles', [640, 760], {
    sprite: 'fx/confetti', burst: 140, rate: 60, duration: 1.5, lifetime: 3, startSpeed: 400, speedJitter: 0.8,
    direction: 270, spread: 150, gravity: 250, startSize: 34, endSize: 30, startColor: [1, 1, 1, 1], endColor: [1, 1, 1, 0.6],
  });
  const effects = object('Effects', { children: [cleanParticles, finalParticles] });

  // -- the overlay canvas: the picker bar, the next button, the room buttons, dialogs, loading
  const categories = CATEGORIES.map(([art], k) =>
    button('Category', `bedroom/cat_${art}`, click(script, 'furniture', k), { position: [640 + (k - 2.5) * 116, 52], size: [96, 96], enabled: k === 0 }),
  );
  const scrollItems = CATEGORIES.map(([art, method]) => {
    const left = 640 - 150;
    const items = Array.from({ length: VARIANTS }, (_, v) =>
      button('Item', 'ui/picker_item', click(script, method, v), {
        position: [left + v * 150, 648],
        size: [132, 132],
        children: [pickerIcon(`bedroom/${art}_${v}`, [96, 96])],
      }),
    );
    return object('Variants', { active: false, children: [image('Bar', 'ui/picker_bar', { position: [640, 648], size: [560, 150] }), ...items] });
  });
  const mainScroller = object('MainScroller', {
    active: false,
    children: [image('Bar', 'ui/picker_bar', { position: [640, 52], size: [740, 104] }), ...categories, ...scrollItems],
  });
  // The bar's hints: the newest category button, then the first item of its row.
  const { categoryHint, itemHint, guide: pickerGuide } = pickerHints(categories, scrollItems);

  const party = celebration({ then: [click(script, 'Show_InterstiitalAds'), click(script, 'NextScene')], confetti: undefined });
  const nextbtn = button('Nextbtn', 'ui/next', party.play, {
    position: [1170, 100],
    size: [170, 170],
    active: false,
    components: [tween('pulse', 'scale', [0.08, 0.08, 0], { duration: 0.7 })],
    children: [hand('NextHint', [0, 0], { priority: 1 })],
  });

  // Leaving asks first, with icons: home for the menu, the house cards for the selection.
  // The cross of a question folds the room's buttons away again, as the tick leaves the room.
  const foldAway = click(script, 'Buttons');
  const leaveHome = leaveDialog({ name: 'LeaveHome', onYes: click(script, 'HomeBtn'), onNo: foldAway });
  const leaveRoom = leaveDialog({ name: 'LeaveRoom', icon: 'ui/selection', onYes: click(script, 'YesBtn'), onNo: foldAway });
  const settings = toggledSettings();
  const menuToggle = button('Menu', 'ui/menu', click(script, 'Buttons'), { position: [62, 658], size: [96, 96] });
  const buttonParent = object('ButtonParent', {
    active: false,
    children: [
      button('Settings', 'ui/settings', settings.open, { position: [62, 548], size: [96, 96] }),
      button('Home', 'ui/home', leaveHome.open, { position: [62, 442], size: [96, 96] }),
      button('Selection', 'ui/selection', leaveRoom.open, { position: [62, 336], size: [96, 96] }),
      button('Replay', 'ui/replay', click(script, 'ReplayBtn'), { position: [62, 230], size: [96, 96] }),
    ],
  });
  const fakeLoading = loadingScreen({ name: 'FakeLoading', next: 'Bedroom', backgroundSprite: 'bedroom/bg' });
  const loadingObj = loadingScreen({ name: 'LoadingObj', next: '', backgroundSprite: 'shell/selection' });

  // -- the controller and its lists
  const refs = (nodes) => nodes.map((n) => ref(n));
  Object.assign(fields, {
    DustBin: ref(dustBin),
    WebBrush: ref(webBrush),
    SprayBottel: ref(bottle),
    Towel: ref(towel),
    Scrub: ref(scrub),
    CleaningMachine: ref(machine),
    PaintBrush: ref(paintBrush),
    MainScroller: ref(mainScroller),
    DustIndication: ref(dustIndication),
    MachineCleaning: ref(mudHint),
    Nextbtn: ref(nextbtn),
    ButtonParent: ref(buttonParent),
    FakeLoading: ref(fakeLoading),
    LoadingObj: ref(loadingObj),
    Spray: ref(spray, 'ParticleSystem'),
    SpiderWeb: refs(lists.SpiderWeb),
    SprayWork: refs(lists.SprayWork),
    ScrubWork: refs(lists.ScrubWork),
    PaintWork: refs(lists.PaintWork),
    ScrollItems: refs(scrollItems),
    Webindiaction: refs(hintLists.Webindiaction),
    SprayIndications: refs(hintLists.SprayIndications),
    ScrubIndications: refs(hintLists.ScrubIndications),
    PaintIndications: refs(hintLists.PaintIndications),
    Mainscroller: categories.map((c) => ref(c, 'Button')),
    Vrel: false,
    CleanParticles: ref(cleanParticles, 'ParticleSystem'),
    FinalParticles: ref(finalParticles, 'ParticleSystem'),
  });
  room.components.push(component('BedroomScript', fields));

  const roomCanvas = canvas([roomNode, dirt, object('Rubbish', { children: rubbish }), dustBin, tools, hints, effects], { name: 'RoomCanvas' });
  const overlay = canvas([mainScroller, categoryHint, itemHint, pickerGuide, nextbtn, menuToggle, buttonParent, settings.panel, settings.node, leaveHome, leaveRoom, fakeLoading], { name: 'Canvas', sortingOrder: 10 });
  // The way out after the celebration covers it.
  const loadingCanvas = canvas([loadingObj], { name: 'LoadingCanvas', sortingOrder: 60 });
  const roots = [bedroomCamera(), soundManager(), roomCanvas, overlay, party, loadingCanvas, room];
  const guide = hintGuide(roots, { overlays: [settings.panel, leaveHome.panel, leaveRoom.panel, party.party, fakeLoading, loadingObj] });
  room.components.push(sceneMemory(nextbtn, guide));
  return [...roots, guide];
}

// The camera over the canvas: one world unit is one reference pixel, the origin bottom-left.
function bedroomCamera() {
  return object('Main Camera', {
    tag: 'MainCamera',
    position: [CENTRE[0], CENTRE[1], -10],
    components: [component('Camera', { orthographicSize: SCREEN.height / 2 })],
  });
}
