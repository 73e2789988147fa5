// The garden: rubbish into the bin, three bees caught with the net and carried to the honey
// pot, then muddy spots brushed off the lawn; a snail and a tulip to drag about for fun.
//
// The garden is laid out in reference pixels: its camera shows 1280 x 720 world units with the
// origin at the bottom-left, so world positions are screen positions and (-470, -5) is off
// screen. Everything of the garden is a world sprite (drawn by sortingOrder, ORDER below); the
// home button, the stickers, the dialog and the celebration sit on the canvas above.
//
// The bees are children of the catching animation's object (BeeCatch): its one clip carries
// each bee to the pot in turn, one second a catch, and its events at 1, 2 and 3 s end the
// catches (GardenNetHandle).
import { object, component, ref, click } from './lib/scene.mjs';
import { canvas, sprite, image, button, tween, bob, soundManager, settingsPanel, toolDrag } from './lib/parts.mjs';
import { hint, hintGuide, leaveDialog, celebration, openScene } from './lib/childplay.mjs';

export const name = 'Garden';

const ORDER = { background: 0, dirt: 10, rubbish: 20, bin: 25, bee: 30, pot: 28, tool: 40, swoop: 45, hint: 50 };

const BIN_AT = [1150, 105];
const POT_AT = [1150, 300];
const NET_HOLDER = [0, 110]; // the net's home (668, 19) in this holder is low on the lawn
const NET_HOME = [668, 19];

const RUBBISH = [
  ['items/leaf', [90, 60]], ['items/paper', [220, 140]], ['items/can', [330, 50]], ['items/bottle', [455, 175]],
  ['items/bone', [420, 70]], ['items/banana', [820, 60]], ['items/newspaper', [950, 150]], ['items/wood', [880, 200]],
  ['garden/chestnut', [160, 200]], ['garden/mushroom', [770, 170]], ['items/leaf', [1010, 60]], ['items/paper', [300, 210]],
  ['items/can', [560, 30]],
];
const BEES = [[300, 560], [640, 625], [980, 545]];
const DIRT = [[610, 70], [700, 175], [380, 125], [880, 95], [240, 190], [1030, 190]];

function camera() {
  return object('Main Camera', { tag: 'MainCamera', position: [640, 360, -10], components: [component('Camera', { orthographicSize: 360 })] });
}

// The fall-in: shrink, spin and drop into the bin's opening (the item's new parent).
function fallIn() {
  const once = { loops: 1, relative: false, ease: 'inQuad', loopType: 'restart' };
  const tweens = [
    tween('ScaleObj', 'scale', [0.35, 0.35, 1], { ...once, duration: 0.5 }),
    tween('RotateObj', 'rotate', 360, { ...once, duration: 0.5, ease: 'linear' }),
    tween('MoveObj', 'localMove', [0, -10, 0], { ...once, duration: 0.4, ease: 'outQuad' }),
  ];
  for (const t of tweens) t.fields.autoPlay = false; // the bin starts them
  return tweens;
}

// The catching clip: for each bee k, from k to k + 1 s, a big net swoops over it and the bee
// flies into the pot; the event at the end of each second ends that catch.
function catchClip(bees) {
  const tracks = [];
  const swoopPos = [];
  const swoopAlpha = [{ time: 0, value: 0 }];
  BEES.forEach((at, k) => {
    tracks.push({
      target: `Bee[${k}]`,
      property: 'localPosition',
      keys: [{ time: k + 0.25, value: [at[0], at[1], 0] }, { time: k + 0.85, value: [POT_AT[0], POT_AT[1] + 30, 0] }],
    });
    tracks.push({ target: `Bee[${k}]`, property: 'localScale', keys: [{ time: k + 0.25, value: [1, 1, 1] }, { time: k + 0.85, value: [0.45, 0.45, 1] }] });
    swoopPos.push({ time: k, value: [at[0] - 120, at[1] + 40, 0] }, { time: k + 0.3, value: [at[0] + 40, at[1] - 10, 0] });
    // Hidden at each second's start (where the clip is paused between catches), then the swoop.
    swoopAlpha.push({ time: k + 0.06, value: 0 }, { time: k + 0.1, value: 1 }, { time: k + 0.3, value: 1 }, { time: k + 0.45, value: 0 });
  });
  tracks.push({ target: 'Swoop', property: 'localPosition', keys: swoopPos });
  tracks.push({ target: 'Swoop', property: 'alpha', keys: swoopAlpha });
  return {
    name: 'Catch',
    length: 3,
    loop: false,
    tracks,
    events: [{ time: 1, method: 'Stopper' }, { time: 2, method: 'Stopper2' }, { time: 3, method: 'StopperlAST' }],
  };
}

export default function build() {
  const garden = object('Garden');

  const backdrop = sprite('Background', 'garden/bg', { position: [640, 360], size: [1280, 720], sortingOrder: ORDER.background });

  // Step 1: the bin and the rubbish.
  const binHead = object('BinHead', {
    position: [0, 55],
    components: [component('BoxCollider2D', { size: [130, 70], isTrigger: true }), component('GaRDENDUSTbIN')],
  });
  const bin = sprite('DustBin', 'tools/bin', { position: BIN_AT, size: [170, 170], sortingOrder: ORDER.bin, children: [binHead] });
  const rubbish = RUBBISH.map(([art, at]) =>
    sprite('Rubbish', art, {
      tag: 'DustbinWork',
      position: at,
      size: [84, 84],
      sortingOrder: ORDER.rubbish,
      collider: [76, 76],
      components: [component('Drag1'), ...fallIn()],
    }),
  );
  const rubbishHolder = object('Rubbish', { children: rubbish });

  // Step 2: the bees, the pot and the net.
  const bees = BEES.map((at, k) =>
    object('Bee', {
      tag: 'Bee',
      position: at,
      components: [component('BoxCollider2D', { size: [96, 96], isTrigger: true }, { enabled: k === 0 })],
      children: [sprite('Body', 'items/bee', { size: [100, 100], sortingOrder: ORDER.bee, components: [tween('fly', 'localMove', [24, 16, 0], { duration: 0.7 + k * 0.15 })] })],
    }),
  );
  const swoop = sprite('Swoop', 'tools/net', { position: BEES[0], size: [170, 280], rotation: -30, sortingOrder: ORDER.swoop, color: [1, 1, 1, 0] });
  const beeCatch = object('BeeCatch', {
    components: [component('Animator', { clips: [catchClip(bees)] }, { enabled: false }), component('GardenNetHandle')],
    children: [...bees, swoop],
  });
  const pot = sprite('HoneyPot', 'garden/honeypot', { position: POT_AT, size: [120, 120], sortingOrder: ORDER.pot });
  // Each tool's trigger covers its picture for the finger and shrinks to its working end while
  // it is held (toolDrag in lib/parts.mjs): the net's hoop, the brush's bristles.
  const netGrip = toolDrag('Drag1', 'tools/net', [140, 230]);
  const net = sprite('Net', 'tools/net', {
    tag: 'Bee',
    position: NET_HOME,
    size: [140, 230],
    active: false,
    sortingOrder: ORDER.tool,
    collider: netGrip.collider,
    components: [netGrip.drag, component('NetWork', { NetAnim: ref(beeCatch) })],
  });
  const netHolder = object('NetHolder', { position: NET_HOLDER, children: [net] });

  // Step 3: the mud and the brush.
  const dirt = DIRT.map((at, k) =>
    sprite('Mud', 'garden/dirt', { tag: 'Dirt', position: at, size: [150, 100], sortingOrder: ORDER.dirt, collider: [130, 80], colliderEnabled: k === 0 }),
  );
  const tidy = object('Done', { tag: 'Dirt' }); // the entry the last spot opens: nothing to brush
  const mud = object('Mud', { children: [...dirt, tidy] });
  const brushGrip = toolDrag('Drag1', 'tools/brush', [170, 128]);
  const brush = sprite('Brush', 'tools/brush', {
    tag: 'Dirt',
    position: [120, 90],
    size: [170, 128],
    active: false,
    sortingOrder: ORDER.tool,
    collider: brushGrip.collider,
    components: [brushGrip.drag, component('BrushDirt')],
  });

  // One hand at a time: the rubbish to the bin, the net to each bee, the brush to each spot.
  // The hands are on a canvas of their own over the stickers' (canvas pixels are the garden's
  // world units), so the snail crawling past never covers one.
  const hand = (objectName, opts) => hint(objectName, { world: false, size: 110, ...opts });
  const hints = canvas([
    hand('BinHint', { at: [BIN_AT[0], BIN_AT[1] + 70], items: rubbish, target: binHead }),
    ...bees.map((bee, k) => hand('BeeHint', { at: BEES[k], tools: [net], target: bee })),
    ...dirt.map((spot, k) => hand('MudHint', { at: DIRT[k], tools: [brush], target: spot })),
  ], { name: 'Hints', sortingOrder: 5 });

  // The canvas: home (asking first), the stickers, the dialog, the celebration.
  const toMenu = openScene('MainMenu');
  const leave = leaveDialog({ onYes: toMenu.open });
  const home = button('Home', 'ui/home', leave.open, { position: [80, 640], size: [110, 110] });
  const ladybug = image('Ladybug', 'garden/ladybug', { position: [1120, 400], size: [90, 90] });
  const snail = image('Snail', 'garden/snail', {
    position: [170, 330],
    size: [110, 110],
    raycastTarget: true,
    components: [
      component('CanvasGroup'),
      component('MyDragScript', {
        Rotate: 1, ClampType: 0, Position: 0, Type: 1, RotateX: 640,
        RotateObj: ref(ladybug), X1: 60, X2: 1220, Y1: 250, Y2: 330, Z: 0, // along the fence, clear of the rubbish and the tools
      }),
    ],
  });
  const tulip = image('Tulip', 'garden/tulip', {
    position: [470, 250],
    size: [90, 90],
    raycastTarget: true,
    components: [component('CanvasGroup'), component('MyDragScript', { ClampType: 1, Position: 1, Type: 0, MovetoStart: 0 })],
  });
  const ui = canvas([ladybug, snail, tulip, home, leave]);
  for (const sticker of [snail, tulip]) sticker.components[2].fields.canvas = ref(ui, 'Canvas');
  const party = celebration({ then: toMenu.open });

  garden.components.push(
    component('Gardenscript', { DustBin: ref(bin), Net: ref(net), Brush: ref(brush), Bees: bees.map((b) => ref(b)), Dirt: [...dirt, tidy].map((d) => ref(d)) }),
    component('WhenAllHidden', { Objects: dirt.map((d) => ref(d)), Then: [party.play] }),
  );

  const roots = [camera(), soundManager(), backdrop, mud, rubbishHolder, bin, pot, beeCatch, netHolder, brush, ui, hints, party, toMenu.node, garden];
  return [...roots, hintGuide(roots, { overlays: [leave.panel, party.party] })];
}
