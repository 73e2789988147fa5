// The living room: eight floor steps, the hanging lantern and the aquarium in close-up, then
// seven decoration pickers.
//
// Everything lies on one canvas of reference pixels (1280 x 720, origin bottom-left); the
// camera is placed so that its world units are those pixels too, so the drag component and
// the stations' world moves work in the same numbers as the layout. Exit positions such as
// (-500, -5) are off screen to the left.
//
// Drawing order is the canvas's: the room and its furniture, its dirt, the bin and the rubbish,
// the tools, the lantern and aquarium close-ups (each over a shade), the picker bar, the room's
// buttons, the dialogs. Every list's entry N (the one a step's last target opens) is a tidy
// placeholder with nothing to clean and no hint to show.
//
// Hints are the shared pointing hands: the room's code shows and hides them as before, and
// the scene's HintGuide draws one at a time, tool first, then the target.
import { object, component, ref, click, spriteRef } from './lib/scene.mjs';
import { image, button, pickerRow, loadingScreen, soundManager, tween, shade, CENTRE, popIn as grow, toolDrag } from './lib/parts.mjs';
import { hint, hintGuide, pickerHints, leaveDialog, celebration, showObject, sceneMemory } from './lib/childplay.mjs';

// A tool pops in as it appears, landing a little sooner than in the other rooms.
const popIn = (target, method) => grow(target, method, { landsAt: 0.25 });

export const name = 'LivingRoom';

const DOCK = [110, 110]; // where each floor tool waits for the finger
const HINT_TOP = 570; // the highest point a hand's fingertip may touch and still be seen whole
const HAND = 72; // the room's hands, about as big on screen as the kitchen's
const VARIANTS = 3;

// The room's furniture pictures: field, sprite array, category, position, size.
const DECOR = [
  ['SofaRefer', 'Sofa', 'sofa', [440, 290], [660, 320]],
  ['TableRefer', 'Table', 'table', [700, 120], [300, 167]],
  ['RugsRefer', 'Rugs', 'rug', [640, 70], [620, 188]],
  ['RodsRefer', 'Rod', 'rod', [210, 650], [320, 40]],
  ['Curtainrefer', 'Curtains', 'curtain', [210, 460], [290, 330]],
  ['LanternRefer', 'Lanterns', 'lantern', [1060, 600], [150, 205]],
  ['Bgrefer', 'BGS', 'wall', CENTRE, [1280, 720]],
];
// The picker of each category, in category order.
const PICKERS = ['SOfa', 'Tables', 'Rag', 'Rods', 'Windows', 'Lanterning', 'Bg'];

const RUBBISH = [
  ['Banana', 'items/banana', [330, 60]],
  ['Can', 'items/can', [520, 150]],
  ['Paper', 'items/paper', [880, 60]],
  ['Bone', 'items/bone', [1040, 140]],
  ['Newspaper', 'items/newspaper', [250, 330]],
  ['Socks', 'items/socks', [600, 330]],
  ['Bottle', 'items/bottle', [1200, 60]],
  ['Leaf', 'items/leaf', [760, 30]],
  ['Shirt', 'items/shirt', [420, 380]],
];

const WEBS = [[150, 610], [440, 620], [880, 620], [1200, 610], [640, 560]];
const FILMS = [[330, 500], [860, 470]];
const SPOTS = [[230, 320], [430, 300], [650, 320], [300, 150], [560, 60], [960, 110]];
const DROPS = [[170, 50], [420, 110], [820, 150], [1000, 50], [1180, 150]];
const MUD = [[100, 160], [250, 50], [480, 40], [660, 160], [900, 120], [1100, 90], [1220, 50], [770, 60]];
const PAINT = [[490, 490], [1200, 480], [150, 380]];

// The aquarium on its stand in the room, and the close-up's parts (screen positions).
const ROOM_AQUARIUM = [880, 300];
const TANK = [530, 380];
const BOWL = [880, 215];
// The fish to take out sit under a holder placed so that their drag rectangle (local x -215 to
// 175, y -170 to 300) covers the tank and the bowl.
const FISH_HOLDER = [705, 330];
const FISH_OUT = [[530, 430], [640, 300], [730, 470], [590, 250]];
const FISH_SPRITES = ['items/fish', 'items/fish2', 'items/fish3', 'items/fish'];
const FISH_BACK = [[-45, 10], [40, 25], [-20, -40], [45, -30]]; // in the second bowl

// ---- small parts ----

const camera = () =>
  object('Main Camera', { tag: 'MainCamera', position: [640, 360, -10], components: [component('Camera', { orthographicSize: 360 })] });

// A box trigger in pixels, optionally off and offset.
const box = (size, { enabled = true, offset } = {}) =>
  component('BoxCollider2D', offset ? { size, offset, isTrigger: true } : { size, isTrigger: true }, { enabled });

// A canvas hint that is shown by the room's code (authored hidden).
const codeHint = (objectName, opts = {}) => hint(objectName, { world: false, active: false, size: HAND, ...opts });
// A canvas hint that is out from the start, or shown with its holder.
const roomHint = (objectName, opts = {}) => hint(objectName, { world: false, size: HAND, ...opts });

// The room starts with only its rubbish: each kind of dirt shows as the tool for it lands, so a
// child meets one job at a time. `tool` is the node whose pop-in plays (a tool or its holder).
function arrivesWith(tool, holder) {
  tool.components.push(component('SceneSwitch', { Show: [ref(holder)], Click: false }));
  const appear = tool.components.find((c) => c.type === 'Animator' && c.fields.clips[0].name === 'Appear').fields.clips[0];
  const lands = appear.events.length ? appear.events[0].time : appear.tracks[0].keys[1].time;
  appear.events.push({ time: lands, method: 'Apply', target: ref(tool, 'SceneSwitch') });
  holder.active = false;
}
// An entry of a hint list that no step shows visibly.
const emptyHint = (objectName = 'Hint') => object(objectName, { active: false });

// The fall-in of a rubbish item into the bin at `binAt` (in the item's parent space), shrinking
// to nothing: the item stays where the bin stood when the bin leaves.
function fallIn(binAt) {
  const once = { loops: 1, relative: false, ease: 'inQuad', loopType: 'restart' };
  const tweens = [
    tween('ScaleObj', 'scale', [0, 0, 1], { ...once, duration: 0.6 }),
    tween('RotateObj', 'rotate', 540, { ...once, duration: 0.6, ease: 'linear' }),
    tween('MoveObj', 'localMove', binAt, { ...once, duration: 0.45, ease: 'outQuad' }),
  ];
  for (const t of tweens) t.fields.autoPlay = false; // the bin starts them
  return tweens;
}

// A tool: an image with Drag3, its station (or none) and a trigger box over its whole picture
// for the finger, which shrinks to its working end while it is held (toolDrag in lib/parts.mjs).
function tool(objectName, spriteName, position, size, station, { active = false, components = [], children = [] } = {}) {
  const grip = toolDrag('Drag3', spriteName, size);
  return image(objectName, spriteName, {
    position,
    size,
    active,
    components: [grip.drag, ...(station ? [component(station)] : []), box(grip.collider), ...components],
    children,
  });
}

// A particle burst in pixels.
function effect(objectName, position, fields) {
  return object(objectName, { position, components: [component('ParticleSystem', fields)] });
}

// A chain of targets under a holder at the origin; `make(position, k)` builds target k; the
// list gets a tidy placeholder as entry N (with an empty hint child where hints are children).
function targets(holderName, positions, make, { hintChild = true } = {}) {
  const items = positions.map((p, k) => make(p, k));
  const tidy = object('Done', { children: hintChild ? [emptyHint()] : [] });
  return { holder: object(holderName, { children: [...items, tidy] }), items: [...items, tidy] };
}

// A dirty target: an image tagged `tag` with a trigger (only the first one on), a hint child
// (shown by the room's code, index 0 by the previous step) and `children` before it.
function dirt(objectName, spriteName, position, size, tag, k, tools, { children = [], color } = {}) {
  const node = image(objectName, spriteName, { tag, position, size, color, components: [box([size[0] * 0.8, size[1] * 0.8], { enabled: false })], children });
  // The hand sits above and to the left of its fingertip: high targets are pointed at lower down,
  // so that the whole hand stays on screen.
  node.children.push(codeHint('Hint', { tools, target: node, at: [0, Math.min(0, HINT_TOP - position[1])] }));
  return node;
}
const hintOf = (node) => node.children[node.children.length - 1];

export default function build() {
  const room = object('LivingRoom');
  const script = ref(room, 'LivingroomScript');
  const fields = {};

  // -- the room and what is decorated in it
  const decor = DECOR.map(([field, arrayField, category, position, size]) => {
    const sprites = Array.from({ length: VARIANTS }, (_, k) => `living/${category}_${k}`);
    fields[arrayField] = sprites.map(spriteRef);
    return { field, position, size, sprite: sprites[0], node: null };
  });
  const picture = (k, objectName, opts = {}) => {
    const d = decor[k];
    d.node = image(objectName, d.sprite, { position: d.position, size: d.size, ...opts });
    fields[d.field] = ref(d.node, 'Image');
    return d.node;
  };
  const background = picture(6, 'Background');
  const rug = picture(2, 'Rug');
  const rod = picture(3, 'Rod');
  const curtain = picture(4, 'Curtain');
  const sofa = picture(0, 'Sofa');
  const table = picture(1, 'Table');

  // -- tools (all but the bin wait hidden in the dock; each pops in when its step begins)
  const webBrush = tool('Webbrush', 'tools/webbrush', DOCK, [130, 195], 'LivingRoomWeb');
  webBrush.components.push(popIn(script, 'WebSound'));
  const greenTowel = tool('GreenTowel', 'tools/towel_green', DOCK, [150, 130], 'GreenLayerRemoval');
  greenTowel.components.push(popIn());
  // The foam comes out of the nozzle and settles there, at the bottle's working end.
  const sprayJet = effect('SprayJet', [-39, 53], {
    sprite: 'fx/bubble', burst: 2, rate: 16, duration: 1, loop: true, lifetime: 0.6, startSpeed: 70, direction: 140, spread: 45, startSize: 30, endSize: 12,
  });
  const sprayBottle = tool('SprayBottle', 'tools/spray', DOCK, [130, 165], 'LivingroomBubble', { children: [sprayJet] });
  sprayBottle.components.push(popIn());
  const blueTowel = tool('BlueTowel', 'tools/towel_blue', DOCK, [150, 130], 'LivingroomDustremoval');
  blueTowel.components.push(popIn());
  const wiggle = component(
    'Animator',
    { clips: [{ name: 'Scrub', length: 0.3, loop: true, tracks: [{ target: '', property: 'rotation', keys: [{ time: 0, value: -9 }, { time: 0.15, value: 9 }, { time: 0.3, value: -9 }] }] }] },
    { enabled: false },
  );
  // The scrub's first animator is its scrubbing wiggle (switched by its station); it pops in
  // through a holder.
  const scrub = tool('Scrub', 'tools/scrub', [0, 0], [170, 125], 'ScrubCleaningroom', { active: true, components: [wiggle] });
  const scrubHolder = object('ScrubHolder', { position: DOCK, active: false, components: [popIn(script, 'FloorSound')], children: [scrub] });
  // The object the finger holds is the machine's cleaning head ("Collider"), which works with
  // its nozzle while held; it lands with a bounce and then holds still (its animation freezes on
  // the last frame).
  const machineGrip = toolDrag('Drag3', 'tools/machine', [175, 190]);
  const machine = image('Collider', 'tools/machine', {
    position: DOCK,
    size: [175, 190],
    active: false,
    components: [machineGrip.drag, box(machineGrip.collider), component('MachineCleanerinroom'), popIn(null, null), component('AnimationHandler')],
  });
  machine.components.find((c) => c.type === 'Animator').fields.clips[0].events.push({ time: 0.5, method: 'MachineWork' });
  // Child 0 of the brush is a glint that invites the first pick-up (the press hides it).
  const brush = tool('Brush', 'tools/paintbrush', DOCK, [160, 160], 'LivingRoomPaint', {
    children: [image('Glint', 'fx/sparkles', { position: [45, 45], size: [80, 80], components: [tween('pulse', 'scale', [0.15, 0.15, 0], { duration: 0.6 })] })],
  });
  brush.components.push(popIn());

  // -- step 1: the bin (its opening takes the rubbish) and nine pieces of rubbish
  const binHead = object('BinHead', { position: [0, 30], components: [box([120, 90]), component('LivingRoomDustbin')] });
  const dustbin = image('Dustbin', 'tools/bin', { position: DOCK, size: [160, 160], children: [binHead] });
  const binAt = [DOCK[0], DOCK[1] + 20, 0];
  const rubbishItems = RUBBISH.map(([n, s, p]) =>
    image(n, s, { tag: 'DustbinWork', position: p, size: [95, 95], components: [component('Drag3'), box([80, 80]), ...fallIn(binAt)] }),
  );
  const binHint = roomHint('BinHint', { at: [0, 50], items: rubbishItems });
  dustbin.children.push(binHint);
  const rubbish = object('Rubbish', { children: rubbishItems });

  // -- steps 2 to 8: the dirt of the room, in the order the hints lead
  const webs = targets('Webs', WEBS, (p, k) => dirt('Web', 'living/web', p, [160, 160], 'Web1', k, [webBrush]));
  const films = targets('Films', FILMS, (p, k) => dirt('Film', 'living/film', p, [200, 155], 'Fade', k, [greenTowel]));
  // A spot: its own picture is the stain (wiped by the blue towel), child 0 the foam the spray
  // lays on it; its hint shows the spray bottle first, then the blue towel.
  const spots = targets('Spots', SPOTS, (p, k) => {
    const foam = image('Foam', 'living/foam', { position: [0, 0], size: [170, 136], color: [1, 1, 1, 0] });
    return dirt('Spot', 'living/stain', p, [140, 105], 'Bubble1', k, [sprayBottle, blueTowel], { children: [foam] });
  });
  const drops = targets('Drops', DROPS, (p, k) => dirt('Drop', 'living/drop', p, [140, 105], 'WaterDrop1', k, [scrub]));
  const mud = targets('Mud', MUD, (p, k) => dirt('Mud', 'living/mud', p, [150, 110], 'Mud1', k, [machine]));
  const paint = targets('Paint', PAINT, (p, k) => dirt('Stain', 'living/paint', p, [150, 125], 'Paint1', k, [brush]));
  const listHints = (chain) => chain.items.map((n) => (n.name === 'Done' ? n.children[0] : hintOf(n)));
  [[webBrush, webs], [greenTowel, films], [sprayBottle, spots], [scrubHolder, drops], [machine, mud], [brush, paint]].forEach(([t, chain]) => arrivesWith(t, chain.holder));

  // -- step 9: the hanging lantern. In the room it hangs dirty (its button opens the close-up);
  // the clean one (the lantern picture of the decoration phase) takes its place afterwards.
  const lanternAt = decor[5].position;
  const lanternHint = codeHint('Hint', { at: [-20, -40] });
  const dirtyLantern = button('Dirtcenterhang', 'living/lantern_0', null, {
    position: lanternAt,
    size: decor[5].size,
    enabled: false,
    children: [image('Dust', 'living/lantern_dust', { position: [0, -10], size: [150, 190], color: [1, 1, 1, 0.9] }), lanternHint],
  });
  const cleanLantern = picture(5, 'Lantern', { active: false });

  const placeTags = ['Glass1', 'Glass2'];
  const places = [-68, 68].map((dx, k) =>
    image('Place', 'living/lantern_glass', {
      tag: placeTags[k],
      position: [640 + dx, 362],
      size: [62, 250],
      color: [1, 1, 1, 0.15],
      components: [box([60, 200]), component('FadeGlassesWork')],
      children: [image('Outline', 'living/lantern_place', { position: [0, 0], size: [62, 250] })],
    }),
  );
  const pieces = [[440, 180], [840, 180]].map((p, k) =>
    image('Piece', 'living/lantern_glass', { tag: placeTags[k], position: p, size: [62, 250], components: [component('Drag3'), box([60, 200])] }),
  );
  const piecesHint = roomHint('PiecesHint', { items: pieces, itemTargets: places });
  // The lantern towel waits beside the lantern; both spots are open from the start.
  const lanternSpots = [[640, 470], [640, 250]].map((p) =>
    image('Spot', 'living/lantern_dust', { tag: 'Machinebubble1', position: p, size: [80, 100], components: [box([70, 90])] }),
  );
  const smallTowel = tool('Towel', 'tools/towel', [1030, 170], [140, 120], 'GlassCleaner');
  smallTowel.components.push(popIn());
  const towelHint = emptyHint('TowelHint'); // hidden while the towel is held, shown again after
  smallTowel.children.push(towelHint);
  const spotHints = lanternSpots.map((s) => roomHint('Hint', { tools: [smallTowel], target: s }));
  lanternSpots.forEach((s, k) => s.children.push(spotHints[k]));
  const openLantern = object('OpenLantern', {
    active: false,
    children: [
      shade('Shade', { color: [0.12, 0.1, 0.25, 0.7] }),
      image('Closeup', 'living/lantern_closeup', { position: [640, 380], size: [540, 540] }),
      ...places,
      ...lanternSpots,
      ...pieces,
      piecesHint,
      smallTowel,
    ],
  });
  dirtyLantern.components.push(component('SceneSwitch', { Show: [ref(openLantern)], Hide: [ref(lanternHint)] }));
  dirtyLantern.components[1].fields.onClick = [click(ref(dirtyLantern, 'SceneSwitch'), 'Apply')];

  // -- steps 10 to 12: the aquarium. In the room it stands on the right (its button opens the
  // close-up).
  const aquaHint = codeHint('Hint', { at: [0, 40] });
  const aquaBtn = button('AquaBtn', 'living/aquarium_small', null, {
    position: ROOM_AQUARIUM,
    size: [300, 180],
    enabled: false,
    children: [
      image('Fish', 'items/fish', { position: [-60, 10], size: [60, 60] }),
      image('Fish', 'items/fish2', { position: [50, -20], size: [55, 55] }),
      image('Film', 'living/glass_film_small', { position: [0, 0], size: [280, 150] }),
      aquaHint,
    ],
  });

  // The glass: its own picture is the dirt (the towel wipes it), child 0 the spray's film.
  const glass = image('Glass', 'living/glass_film', {
    tag: 'FridgeDirt',
    position: [TANK[0], TANK[1] + 10],
    size: [560, 300],
    components: [box([520, 280])],
    children: [image('Spray', 'living/foam', { position: [0, 0], size: [560, 300], color: [1, 1, 1, 0] })],
  });
  const sprayGlassJet = effect('SprayJet', [-39, 51], {
    sprite: 'fx/bubble', burst: 2, rate: 16, duration: 1, loop: true, lifetime: 0.6, startSpeed: 70, direction: 150, spread: 45, startSize: 30, endSize: 12,
  });
  // The aquarium's spray bottle leaves to (1100, -5): its picture hangs below its own point so
  // that it is out of sight there.
  const BOTTLE_DROP = -140;
  const bottle = image('Bottle', 'tools/spray_pink', { position: [0, BOTTLE_DROP], size: [130, 160], children: [sprayGlassJet] });
  const bottleGrip = toolDrag('Drag3', 'tools/spray_pink', [130, 160], { centre: [0, BOTTLE_DROP] });
  const glassBottle = object('SprayBottle', {
    position: [1090, 470 - BOTTLE_DROP],
    components: [bottleGrip.drag, component('SprayOnglass'), box(bottleGrip.collider, { offset: [0, BOTTLE_DROP] })],
    children: [bottle],
  });
  const sprayHint = codeHint('SprayHint', { tools: [glassBottle], target: glass });
  glass.children.push(sprayHint);
  const glassTowel = tool('Towel', 'tools/towel_pink', [1090, 300], [150, 130], 'GlassDirtRemoval', {
    components: [popIn(), tween('Away', 'localMove', [1500, 300, 0], { loops: 1, relative: false, duration: 0.8, ease: 'inQuad', loopType: 'restart' })],
  });
  glassTowel.components.find((c) => c.type === 'AuthoredTween').fields.autoPlay = false;
  const towelGlassHint = roomHint('TowelHint', { tools: [glassTowel], target: glass });
  glass.children.push(towelGlassHint);

  // The bowl and its catch area; a fish that lands in it jumps for joy (FishAnim).
  const splash = image('Happy', 'items/fish', {
    position: [0, 10],
    size: [80, 80],
    color: [1, 1, 1, 0],
    components: [
      component(
        'Animator',
        {
          clips: [{
            name: 'Jump',
            length: 0.75,
            loop: true,
            tracks: [
              { target: '', property: 'alpha', keys: [{ time: 0, value: 1 }, { time: 0.75, value: 1 }] },
              { target: '', property: 'localPosition', keys: [{ time: 0, value: [0, 10, 0] }, { time: 0.375, value: [0, 70, 0] }, { time: 0.75, value: [0, 10, 0] }] },
            ],
            events: [],
          }],
        },
        { enabled: false },
      ),
    ],
  });
  const catchArea = object('Collider', { position: [0, 0], components: [box([150, 130]), component('FishRemoval')] });
  const bowl = image('Bowl', 'living/fishbowl', { position: BOWL, size: [200, 200], children: [splash, catchArea] });

  // The fish to take out, each with its hint (the lid's tap opens the first one).
  const fishOut = FISH_OUT.map(([x, y], k) => {
    const fish = image('Fish', FISH_SPRITES[k], {
      tag: 'Fade2',
      position: [x - FISH_HOLDER[0], y - FISH_HOLDER[1]],
      size: [90, 90],
      components: [component('Drag3'), box([80, 70], { enabled: false })],
    });
    fish.children.push(codeHint('Hint', { items: [fish], itemTargets: [bowl] }));
    return fish;
  });
  const fishOutTidy = object('Done', { children: [emptyHint()] });
  const fishHolder = object('FishOut', { position: FISH_HOLDER, children: [...fishOut, fishOutTidy] });

  // The second bowl brings the fish back once the first has gone.
  const fishBack = FISH_BACK.map((p, k) =>
    image('Fish', FISH_SPRITES[k], { tag: 'Fade3', position: p, size: [80, 80], components: [component('Drag3'), box([70, 60], { enabled: k === 0 }), component('FishBAck')] }),
  );
  const home = object('Collider', { position: [TANK[0], TANK[1] - 20], components: [box([420, 240])] });
  fishBack.forEach((f) => f.children.push(roomHint('Hint', { items: [f], itemTargets: [home] })));
  const bowl2 = image('Bowl2', 'living/fishbowl', {
    position: BOWL,
    size: [200, 200],
    active: false,
    components: [tween('arrive', 'scale', [1, 1, 1], { loops: 1, relative: false, duration: 0.4, ease: 'outBack' })],
    children: [...fishBack, object('Done')],
  });
  bowl2.scale = [0.2, 0.2, 1];
  // A fish back home swims a round in the tank (FishAnim2).
  const swimmer = image('Swimmer', 'items/fish2', {
    position: [TANK[0] - 200, TANK[1]],
    size: [90, 90],
    color: [1, 1, 1, 0],
    components: [
      component(
        'Animator',
        {
          clips: [{
            name: 'Swim',
            length: 1.5,
            loop: true,
            tracks: [
              { target: '', property: 'alpha', keys: [{ time: 0, value: 1 }, { time: 1.5, value: 1 }] },
              { target: '', property: 'localPosition', keys: [{ time: 0, value: [TANK[0] - 200, TANK[1], 0] }, { time: 0.75, value: [TANK[0] + 150, TANK[1] + 60, 0] }, { time: 1.5, value: [TANK[0] - 60, TANK[1] - 40, 0] }] },
            ],
            events: [],
          }],
        },
        { enabled: false },
      ),
    ],
  });

  // The lid: a tap lifts it ("Open") and opens the first fish to the finger; it bounces when the
  // bowl has gone ("Close" on the lid) and shuts at the very end ("Close" on its holder).
  const LID_AT = [TANK[0], 565];
  const lidHint = codeHint('Hint', { at: [0, -10] });
  const lid = button('Lid', 'living/aquarium_lid', null, {
    position: LID_AT,
    size: [580, 78],
    enabled: false,
    components: [
      tween('Open', 'localMove', [LID_AT[0], LID_AT[1] + 110, 0], { loops: 1, relative: false, duration: 0.5, ease: 'outBack', loopType: 'restart' }),
      tween('Close', 'scale', [1.08, 1.08, 1], { loops: 2, relative: false, duration: 0.25, loopType: 'yoyo' }),
    ],
    children: [lidHint],
  });
  for (const c of lid.components) if (c.type === 'AuthoredTween') c.fields.autoPlay = false;
  lid.components.push(
    component('SceneSwitch', {
      Show: [ref(fishOut[0].children[0])],
      Hide: [ref(lidHint)],
      Colliders: [ref(fishOut[0])],
      Tweened: ref(lid),
      TweenId: 'Open',
    }),
  );
  lid.components[1].fields.onClick = [click(ref(lid, 'SceneSwitch'), 'Apply')];
  const lidHolder = object('OpenHead', {
    components: [tween('Close', 'localMove', [0, -110, 0], { loops: 1, duration: 0.5, ease: 'inQuad', loopType: 'restart' })],
    children: [lid],
  });
  lidHolder.components[0].fields.autoPlay = false;

  const fishAnimations = object('FishAnimations', { components: [component('AnimHandler')] });
  const animHandler = ref(fishAnimations, 'AnimHandler');
  splash.components.find((c) => c.type === 'Animator').fields.clips[0].events.push({ time: 0.75, method: 'stopper', target: animHandler });
  swimmer.components.find((c) => c.type === 'Animator').fields.clips[0].events.push({ time: 1.5, method: 'stopper2', target: animHandler });
  // When the first bowl has gone, the second comes with the fish to put back.
  const bowlWatch = object('BowlWatch', { components: [component('SceneSwitch', { Show: [ref(bowl2)], Watched: ref(bowl), Click: false })] });

  const aquarium = object('Aquarium', {
    active: false,
    children: [
      shade('Shade', { color: [0.1, 0.2, 0.3, 0.7] }),
      image('Tank', 'living/aquarium', { position: TANK, size: [600, 360] }),
      swimmer,
      home,
      // The bowl comes before the fish, so a fish's hint gliding to it is drawn over it.
      bowl,
      fishHolder,
      glass,
      bowl2,
      lidHolder,
      glassBottle,
      glassTowel,
      fishAnimations,
      bowlWatch,
    ],
  });
  // The close-up covers the room; the aquarium in the room is clean when it closes again.
  aquaBtn.components.push(component('SceneSwitch', { Show: [ref(aquarium), ref(sprayHint)], Hide: [ref(aquaHint), ref(aquaBtn.children[2])] }));
  aquaBtn.components[1].fields.onClick = [click(ref(aquaBtn, 'SceneSwitch'), 'Apply')];

  // -- particle effects (canvas pixels)
  const cleanParticles = effect('CleanParticles', [640, 380], {
    sprite: 'fx/sparkle', burst: 50, lifetime: 1.1, startSpeed: 320, speedJitter: 0.7, spread: 360, startSize: 48, endSize: 4, sortingOrder: 300,
  });
  const finalParticles = effect('FinalParticles', [640, 740], {
    sprite: 'fx/confetti', burst: 140, rate: 60, duration: 1.5, lifetime: 3, startSpeed: 300, speedJitter: 0.8, direction: 270, spread: 150, gravity: 180,
    startSize: 28, endSize: 24, startColor: [1, 1, 1, 1], endColor: [1, 1, 1, 0.6], sortingOrder: 300,
  });

  // -- the decoration phase: seven categories opening one after another, each with its row
  const categories = DECOR.map(([, , category], k) =>
    button('Category', `living/cat_${category}`, click(script, 'Decoration', k), { position: [640 + (k - 3) * 112, 60], size: [100, 100], enabled: k === 0 }),
  );
  const scrollItems = DECOR.map(([, , category], k) => {
    const row = pickerRow('Variants', script, PICKERS[k], Array.from({ length: VARIANTS }, (_, v) => `living/${category}_${v}`), {
      y: 648, spacing: 150, size: [132, 132], frame: 'ui/picker_item', active: false,
    });
    row.children.unshift(image('Bar', 'ui/picker_bar', { position: [640, 648], size: [560, 150] }));
    return row;
  });
  // The bar's hints: the newest category button, then the first item of its row.
  const pickerHand = pickerHints(categories, scrollItems);
  const party = celebration({ then: click(script, 'next') });
  const nextbtn = button('Nextbtn', 'ui/next', party.play, {
    position: [1170, 100],
    size: [170, 170],
    active: false,
    components: [tween('pulse', 'scale', [0.08, 0.08, 0], { duration: 0.7 })],
  });
  nextbtn.children.push(roomHint('Hint', { at: [0, 0], priority: 1 }));
  const mainScrollers = object('MainScrollers', {
    active: false,
    children: [image('Bar', 'ui/picker_bar', { position: [640, 60], size: [840, 120] }), ...categories, ...scrollItems, nextbtn, pickerHand.categoryHint, pickerHand.itemHint, pickerHand.guide],
  });

  // -- the room's buttons: a toggle opens the group; leaving asks first, and the question's
  // cross folds the group away again
  const foldAway = click(script, 'Buttons');
  const leaveHome = leaveDialog({ name: 'LeaveHome', onYes: click(script, 'HomeBtn'), onNo: foldAway });
  const leaveSelection = leaveDialog({ name: 'LeaveSelection', icon: 'ui/selection', onYes: click(script, 'YesBtn'), onNo: foldAway });
  const menuToggle = button('Menu', 'ui/menu', click(script, 'Buttons'), { position: [62, 658], size: [96, 96] });
  const buttonParent = object('ButtonParent', {
    active: false,
    children: [
      button('Home', 'ui/home', leaveHome.open, { position: [62, 548], size: [96, 96] }),
      button('Selection', 'ui/selection', leaveSelection.open, { position: [62, 442], size: [96, 96] }),
    ],
  });
  // Playing the room again from the start asks first too, then shows the loading bar.
  const fakeLoading = loadingScreen({ name: 'FakeLoading', next: 'LivingRoom', backgroundSprite: 'living/wall_0' });
  const replay = showObject(fakeLoading, 'Replay');
  const leaveReplay = leaveDialog({ name: 'LeaveReplay', icon: 'ui/replay', onYes: replay.show, onNo: foldAway });
  buttonParent.children.push(button('Replay', 'ui/replay', leaveReplay.open, { position: [62, 336], size: [96, 96] }));

  // -- the controller and its lists
  Object.assign(fields, {
    Dustbin: ref(dustbin),
    WebBrush: ref(webBrush),
    GreenTowel: ref(greenTowel),
    SprayBottel: ref(sprayBottle),
    Towel: ref(blueTowel),
    Scrub: ref(scrubHolder),
    Machine: ref(machine),
    Brush: ref(brush),
    SmallTowel: ref(smallTowel),
    GlassBottle: ref(glassBottle),
    glassTowel: ref(glassTowel),
    Dirtcenterhang: ref(dirtyLantern),
    Lantern: ref(cleanLantern),
    OpenLantern: ref(openLantern),
    AquaBtn: ref(aquaBtn),
    Aquarium: ref(aquarium),
    OpenedHead1: ref(lid),
    Bowl: ref(bowl),
    Bowl2: ref(bowl2),
    OpenHead: ref(lidHolder),
    FishAnim: ref(splash),
    FishAnim2: ref(swimmer),
    SpiderWeb: webs.items.map((n) => ref(n)),
    GreenLayer: films.items.map((n) => ref(n)),
    Dusting: spots.items.map((n) => ref(n)),
    ScrubCleaner: drops.items.map((n) => ref(n)),
    MudCleaner: mud.items.map((n) => ref(n)),
    PaintCleaner: paint.items.map((n) => ref(n)),
    FishSmall: [...fishOut, fishOutTidy].map((n) => ref(n)),
    FishBack: bowl2.children.map((n) => ref(n)),
    WebIndications: listHints(webs).map((n) => ref(n)),
    GreenTowelIndications: listHints(films).map((n) => ref(n)),
    SprayIndications: listHints(spots).map((n) => ref(n)),
    ScrubIndications: listHints(drops).map((n) => ref(n)),
    MachineIndications: listHints(mud).map((n) => ref(n)),
    PaintIndiactions: listHints(paint).map((n) => ref(n)),
    // 0: the dirty lantern; 1: the glass pieces; 3: the lantern towel (2 is never shown).
    LanternIndications: [lanternHint, piecesHint, emptyHint(), towelHint].map((n) => ref(n)),
    // 0: the aquarium in the room; 1: the towel; 2: the spray bottle; 3: the lid.
    AquariumIndications: [aquaHint, towelGlassHint, sprayHint, lidHint].map((n) => ref(n)),
    FishIndications: [...fishOut.map((f) => f.children[0]), fishOutTidy.children[0]].map((n) => ref(n)),
    MainScrollers: ref(mainScrollers),
    MainScroller: categories.map((c) => ref(c, 'Button')),
    ScrollItems: scrollItems.map((s) => ref(s)),
    Nextbtn: ref(nextbtn),
    ButtonParent: ref(buttonParent),
    Vrel: false,
    Spray: ref(sprayJet, 'ParticleSystem'),
    SprayGlass: ref(sprayGlassJet, 'ParticleSystem'),
    CleanParticles: ref(cleanParticles, 'ParticleSystem'),
    FinalParticles: ref(finalParticles, 'ParticleSystem'),
  });
  // Entry 2 of LanternIndications has no place in the scene of its own: it sits in the room.
  room.children.push(object('UnusedHints', { children: [fields.LanternIndications[2].node] }));
  room.components.push(component('LivingroomScript', fields));

  const canvasChildren = [
    background,
    rug,
    rod,
    curtain,
    sofa,
    table,
    aquaBtn,
    dirtyLantern,
    cleanLantern,
    object('Dirt', { children: [webs.holder, films.holder, paint.holder, spots.holder, drops.holder, mud.holder] }),
    dustbin,
    rubbish,
    object('Tools', { children: [webBrush, greenTowel, sprayBottle, blueTowel, scrubHolder, machine, brush] }),
    openLantern,
    aquarium,
    cleanParticles,
    mainScrollers,
    finalParticles,
    menuToggle,
    buttonParent,
    leaveHome,
    leaveSelection,
    leaveReplay,
    replay.node,
    fakeLoading,
  ];
  const canvasNode = object('Canvas', { components: [component('Canvas', { referenceResolution: [1280, 720] })], children: canvasChildren });
  const roots = [camera(), soundManager(), canvasNode, party, room];
  const guide = hintGuide(roots, { overlays: [leaveHome.panel, leaveSelection.panel, leaveReplay.panel, party.party, fakeLoading] });
  room.components.push(sceneMemory(nextbtn, guide));
  return [...roots, guide];
}
