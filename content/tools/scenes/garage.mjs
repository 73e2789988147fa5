// The garage: a dusty car with a flat tyre, cleaned and repaired in eleven stages, the tyre
// changed, then a tyre style and a car body picked; the next button ends the house.
//
// Everything is on one canvas in reference pixels (1280 x 720, origin bottom-left). The main
// camera maps one world unit to one reference pixel, so the world drag's finger point is the
// canvas point and the tools can be dragged over the car like world objects.
//
// Drawing order (later on top): the garage, the car with its dirt and its wheel, the
// animation objects, the tools (a held tool is above the whole room), then the buttons, the
// pickers, the room buttons and the dialogs. Hints are children of what they point at, so a
// hint leaves with its target; the HintGuide draws one at a time.
//
// Tools live under "Tools", placed so that the stations' local moves end off screen: the
// tree taker comes home to (624, -187) and the nail picker to (772, -250); the others wait at
// the dock. The scene data decides what the buttons between the repair steps do:
//
//   glue done         WireButton (wrench) can be pressed: the worn tyre rolls off (its event
//                     makes it a live button and shows the new tyre: brokentyre)
//   new tyre placed   the screws and the screwdriver come (tyreCollision)
//   four screws       each spins (its animation); the last one's animation ends in the rim
//                     event: the tyre work goes, the headlight button comes (Stopper2)
//   headlight button  the lights go on and the petrol nozzle fills the tank; its end shows
//                     the pickers (PetrolStop)
//   first car pick    the next button: a celebration, then the room's interstitial request
//                     and the loading bar to the selection screen
import { object, component, ref, click, spriteRef } from './lib/scene.mjs';
import { canvas, image, button, pickerRow, loadingScreen, soundManager, settingsPanel, tween, pulse, popIn, toolDrag } from './lib/parts.mjs';
import { hint, hintGuide, leaveDialog, celebration, showObject, openScene, sceneMemory } from './lib/childplay.mjs';

export const name = 'Garage';

const CAR_AT = [640, 310];
const WHEEL = [220, -160]; // the front wheel, from the car's centre
const WHEEL_AT = [CAR_AT[0] + WHEEL[0], CAR_AT[1] + WHEEL[1]];
const TOOLS_AT = [420, 340];
const DOCK = [750, -200]; // the tools' waiting place, from TOOLS_AT: (1170, 140) on screen
const SPARE_AT = [1170, 330];
const VARIANTS = 3;

const WEBS = [[-330, 130], [20, 200], [330, 120]];
const BRANCHES = [[-300, -20], [-130, 70], [60, -40], [230, 60], [350, -20]];
const LEAVES = [[-220, 130], [-120, 170], [0, 150], [110, 175], [200, 120]];
const MUD = [[-250, -90], [120, -95]];
const NAILS = [[-340, 40], [-40, 90], [280, 10]];
const FOAM = [[-260, -30], [10, 30], [270, -40]];
// Three rows of dust over the body; the top row stays on the roof. With the three foam spots
// they make the fifteen layers the shower washes away.
const DUST = Array.from({ length: 12 }, (_, k) => {
  const row = Math.floor(k / 4), col = k % 4;
  return row === 0 ? [-150 + col * 100, 60] : [-300 + col * 200, row === 1 ? -20 : -100];
});
const GLASS = [190, 40];
const SCREWS = [[0, 38], [38, 0], [0, -38], [-38, 0]];
const HEADLIGHT = [1020, 236];
const FUEL_CAP = [260, 300];

// Animation events that call a component elsewhere name it as their target.
const eventOn = (time, target, method, arg) => (arg === undefined ? { time, method, target } : { time, method, target, arg });
const keys = (pairs, field = 'value') => pairs.map(([time, value]) => ({ time, [field]: value }));
const track = (target, property, pairs) => ({ target, property, keys: keys(pairs) });
function animator(clipName, length, tracks, { events = [], loop = false, enabled = false } = {}) {
  return component('Animator', { clips: [{ name: clipName, length, loop, tracks, events }] }, { enabled });
}

// A box collider (a trigger) of `size` pixels.
const box = (size, enabled = true) => component('BoxCollider2D', { size, isTrigger: true }, { enabled });

// A canvas particle burst; sizes and speeds in pixels.
function effect(objectName, position, fields) {
  return object(objectName, { position, components: [component('ParticleSystem', fields)] });
}

// A hint on a canvas thing: its fingertip at `at` (in its parent's space).
const pointer = ({ name = 'Hint', ...opts }) => hint(name, { world: false, size: 100, ...opts });
const onCar = ([x, y]) => [CAR_AT[0] + x, CAR_AT[1] + y];

export default function build() {
  const garage = object('Garage');
  // The hints of the room, drawn over the tools (each waits while its target is hidden or done).
  const hints = [];
  const roomHint = ({ listed = true, ...opts }) => {
    const node = pointer(opts);
    if (listed) hints.push(node);
    return node;
  };
  const script = ref(garage, 'GarageScript');

  // ---- tools (built first: the hints name them)
  // A tool's trigger covers its whole picture for the finger and shrinks to its working end
  // while it is held (toolDrag in lib/parts.mjs). Working heads (a child with the station)
  // sit on that end, a little behind their tool (z 1), so that a press anywhere on the tool
  // takes the tool itself: `heads(grip)` makes them.
  const tool = (objectName, spriteName, size, station, opts = {}) => {
    const { position = DOCK, tag, components = [], children = [], heads = () => [], pop = true } = opts;
    const grip = toolDrag('Drag1', spriteName, size);
    return image(objectName, spriteName, {
      position,
      size,
      tag,
      active: false,
      components: [grip.drag, box(grip.collider), ...(station ? [component(station, opts.fields || {})] : []), ...(pop ? [popIn()] : []), ...components],
      children: [...children, ...heads(grip)],
    });
  };
  const onEnd = (grip) => [...grip.end, 1];
  const webBrush = tool('WebBrush', 'tools/webbrush', [120, 180], 'CarWebClean');
  webBrush.active = true;
  const treeHand = (grip) => [object('Hand', { position: onEnd(grip), components: [box(grip.box), component('CollisionScript')] })];
  const treeTaker = tool('TreeTaker', 'tools/treetaker', [150, 150], null, { position: [624, -187], heads: treeHand });
  const blower = tool('Blower', 'tools/blower', [180, 130], 'AirBlower', { tag: 'Leaf' });
  const brush = tool('Brush', 'tools/brush', [170, 128], 'BrushWOrk', {
    // Child 0: a glint that Drag1 takes away at the first pick-up.
    children: [image('Glint', 'fx/sparkles', { position: [50, 40], size: [70, 70], components: [pulse(0.15, 0.6)] })],
  });
  const nailPicker = tool('NailPicker', 'tools/nailpicker', [130, 130], 'NailpickerCollision', { position: [772, -250] });
  const sponge = tool('Spunch', 'tools/sponge', [130, 130], 'SpunchBubbles');
  // The water falls where the shower works.
  const showerSpray = effect('Spray', [0, 0], {
    sprite: 'fx/drop', burst: 4, rate: 40, duration: 1, loop: true, lifetime: 0.5, startSpeed: 110, speedJitter: 0.3,
    direction: 225, spread: 60, gravity: 200, startSize: 22, endSize: 10,
  });
  const showerHead = (grip) => [object('Shower', { position: onEnd(grip), components: [box(grip.box), component('WaterOnCar')], children: [showerSpray] })];
  const pipeShower = tool('PipeShower', 'tools/shower', [170, 170], null, { heads: showerHead });
  const dryerWobble = animator('Blow', 0.3, [track('', 'rotation', [[0, -6], [0.15, 6], [0.3, -6]])], { loop: true });
  const dryer = tool('Dryer', 'tools/dryer', [160, 160], 'DryerCar', {
    tag: 'FridgeDirt',
    pop: false,
    components: [dryerWobble],
    // Child 0: a glint, gone once the dryer works.
    children: [image('Glint', 'fx/sparkles', { position: [-50, 45], size: [70, 70], components: [pulse(0.15, 0.6)] })],
  });
  const pump = tool('Pump', 'tools/pump', [130, 172], 'pumpscript');
  const glue = tool('Glue', 'tools/glue', [96, 144], 'GlassComletion', { tag: 'Glass1' });
  const tools = object('Tools', { position: TOOLS_AT, children: [webBrush, treeTaker, blower, brush, nailPicker, sponge, pipeShower, dryer, pump, glue] });

  // ---- the car
  const carImage = image('Body', 'garage/car', { position: [0, 0], size: [900, 460] });
  const dust = DUST.map((p, k) => image('Dust', `garage/dust_${k % 3}`, { position: p, size: k < 4 ? [150, 90] : [220, 120] }));
  const water = image('Water', 'garage/water', {
    position: [0, -10],
    size: [860, 300],
    tag: 'FridgeDirt',
    color: [1, 1, 1, 0],
    components: [box([800, 260])],
  });
  roomHint({ at: onCar([0, -10]), tools: [pipeShower], target: water });
  roomHint({ at: onCar([60, 10]), tools: [dryer], target: water });
  // A little smaller than the glass, so no crack line shows past the mended pane.
  const crack = image('Crack', 'garage/glass_cracked', { position: GLASS, size: [140, 92] });
  const glass = image('Glass', 'garage/glass', {
    position: GLASS,
    size: [180, 118],
    tag: 'Glass1',
    color: [1, 1, 1, 0],
    components: [box([150, 100])],
  });
  roomHint({ at: onCar(GLASS), tools: [glue], target: glass });

  // Stage 1: three webs; entry 3 of both lists is an empty place.
  const webs = WEBS.map((p, k) =>
    image('Web', 'garage/web', {
      position: p,
      size: [190, 190],
      tag: 'Web1',
      components: [box([150, 150], k === 0)],
    }),
  );
  const websDone = object('Done');
  const webHints = webs.map((w, k) => roomHint({ at: onCar(WEBS[k]), tools: [webBrush], target: w, active: k === 0 }));
  const websHolder = object('Webs', { children: [...webs, websDone] });

  // Stage 2: five branches (child 0 the picture, which goes when it is taken).
  const branches = BRANCHES.map((p, k) =>
    object('Branch', {
      position: p,
      tag: 'Tree1',
      components: [box([150, 90], k === 0)],
      children: [image('Picture', 'garage/branch', { position: [0, 0], size: [200, 100] })],
    }),
  );
  const branchHints = branches.map((b, k) => roomHint({ at: onCar(BRANCHES[k]), tools: [treeTaker], target: b, active: k === 0 }));
  const branchesDone = object('Done');
  const branchHolder = object('Branches', { position: CAR_AT, children: [...branches, branchesDone] });
  const treeAnim = image('TreeAnim', 'garage/branch', {
    position: [640, 420],
    size: [200, 100],
    color: [1, 1, 1, 0],
    children: [image('Glove', 'tools/treetaker', { position: [60, -30], size: [130, 130], color: [1, 1, 1, 0] })],
  });
  const treeWork = object('TreeWork', { children: [branchHolder, treeAnim] });
  const fade = (t) => [[0, 0], [0.1, 1], [0.8, 1], [t, 0]];
  treeAnim.components.push(
    animator('Pull', 1, [
      track('', 'alpha', fade(1)),
      track('Glove', 'alpha', fade(1)),
      track('', 'localPosition', [[0, [640, 420, 0]], [0.15, [640, 440, 0]], [0.9, [160, 640, 0]]]),
      track('', 'rotation', [[0, 0], [0.15, 10], [0.9, -160]]),
    ], { loop: true, events: [eventOn(1, ref(treeWork, 'TreeAnimHandler'), 'Stop')] }),
  );
  treeWork.components.push(
    component('TreeAnimHandler', {
      Anim: ref(treeAnim),
      Trees: [...branches, branchesDone].map((n) => ref(n)),
      TreeIndications: [...branchHints, branchesDone].map((n) => ref(n)),
    }),
  );

  // Stage 3: five leaves blown away (tween "1"); one hint over them for the stage.
  const leaves = LEAVES.map((p, k) =>
    image('Leaf', 'items/leaf', {
      position: p,
      size: [90, 90],
      rotation: (k * 47) % 60 - 30,
      tag: 'Leaf',
      components: [
        box([80, 80]),
        tween('1', 'localMove', [(k - 2) * 120, 700, 0], { duration: 1.1, ease: 'outQuad', loops: 1, loopType: 'restart' }),
      ],
    }),
  );
  for (const leaf of leaves) leaf.components.find((c) => c.type === 'AuthoredTween').fields.autoPlay = false; // the blower starts them
  const leavesHolder = object('Leaves', { children: leaves });
  // A hand on each leaf in turn; a blown leaf answers no more, so the next one's hand shows.
  leaves.forEach((leaf, k) => roomHint({ at: onCar(LEAVES[k]), tools: [blower], target: leaf }));

  // Stage 4: two mud patches.
  const mud = MUD.map((p) =>
    image('Mud', 'garage/mud', { position: p, size: [190, 130], tag: 'Fade5', components: [box([150, 100])] }),
  );
  // Each hand a child of its patch: the last patch takes its holder away while the brush is
  // still out, and the hands must go with it.
  mud.forEach((m) => m.children.push(roomHint({ at: [0, 0], tools: [brush], target: m, listed: false })));
  const mudHolder = object('MudPatches', { children: mud });

  // Stage 5: three nails (child 0 the nail), shown when the branches are done.
  const nails = NAILS.map((p, k) =>
    object('Nail', {
      position: [CAR_AT[0] + p[0], CAR_AT[1] + p[1]],
      tag: 'Mud1',
      components: [box([80, 100], k === 0)],
      children: [image('Picture', 'garage/nail', { position: [0, 0], size: [45, 90], rotation: 15 })],
    }),
  );
  const nailHints = nails.map((n, k) => roomHint({ at: onCar(NAILS[k]), tools: [nailPicker], target: n, active: k === 0 }));
  const nailsDone = object('Done');
  const nailAnim = image('NailAnim', 'garage/nail', {
    position: [640, 300],
    size: [45, 90],
    color: [1, 1, 1, 0],
    children: [image('Magnet', 'tools/nailpicker', { position: [0, 80], size: [110, 110], color: [1, 1, 1, 0] })],
  });
  const nailsGroup = object('Nails', { active: false, children: [...nails, nailsDone, nailAnim] });
  nailAnim.components.push(
    animator('Pull', 0.9, [
      track('', 'alpha', fade(0.9)),
      track('Magnet', 'alpha', fade(0.9)),
      track('', 'localPosition', [[0, [640, 300, 0]], [0.2, [640, 320, 0]], [0.85, [640, 660, 0]]]),
      track('', 'rotation', [[0, 15], [0.85, 200]]),
    ], { loop: true, events: [eventOn(0.9, ref(nailsGroup, 'TreeAnimHandler'), 'Stopper')] }),
  );
  nailsGroup.components.push(
    component('TreeAnimHandler', {
      Anim: ref(nailAnim),
      Trees: [...nails, nailsDone].map((n) => ref(n)),
      TreeIndications: [...nailHints, nailsDone].map((n) => ref(n)),
    }),
  );

  // Stage 6: three spots foamed; child 0 marks the spot with a few faint bubbles until it is
  // foamed. It is not drawn as dirt: after the brush no mud may be left on the car.
  const bubbles = (k) => [[-30, 10, 56], [22, 18, 44], [4, -20, 36]].map(([x, y, d], j) =>
    image('Bubble', 'fx/bubble', { position: [x, y], size: [d, d], color: [1, 1, 1, 0.75], rotation: (k * 40 + j * 70) % 90 }));
  const foam = FOAM.map((p, k) =>
    image('Foam', 'garage/foam', {
      position: p,
      size: [200, 150],
      tag: 'Machinebubble1',
      color: [1, 1, 1, 0],
      components: [box([150, 110])],
      children: [object('Stain', { children: bubbles(k) })],
    }),
  );
  foam.forEach((f, k) => roomHint({ at: onCar(FOAM[k]), tools: [sponge], target: f }));
  const foamHolder = object('FoamSpots', { children: foam });

  // ---- the front wheel: the worn tyre (TyreBtn) under the flat one, the pump's valve on it
  const oldTyre = image('OldTyre', 'garage/tyre', {
    position: WHEEL,
    size: [150, 150],
    components: [component('Button', { onClick: [click(script, 'BtnSound')] }, { enabled: false })],
  });
  oldTyre.components.push(
    animator('RollOff', 1.6, [
      track('', 'rotation', [[0, 0], [0.15, -12], [0.3, 12], [0.45, 0], [1.6, -900]]),
      // Off the screen: a worn tyre left lying there looks just like the new one to carry.
      track('', 'localPosition', [[0, [...WHEEL, 0]], [0.45, [WHEEL[0], WHEEL[1] + 20, 0]], [1.5, [WHEEL[0] + 620, WHEEL[1] - 60, 0]], [1.6, [WHEEL[0] + 660, WHEEL[1] - 60, 0]]]),
    ], { events: [] }),
  );
  const valve = object('Valve', {
    position: [0, 30],
    tag: 'Player',
    components: [box([90, 90])],
    children: [
      image('Cap', 'garage/screw', { position: [0, 0], size: [26, 26] }),
      image('PumpOn', 'tools/pump', { position: [95, 40], size: [80, 106], active: false }),
      image('Hose', 'garage/wire', { position: [45, 10], size: [110, 40], rotation: 20, active: false }),
    ],
  });
  const flatTyre = image('FlatTyre', 'garage/tyre_flat', { position: WHEEL, size: [156, 156], children: [valve] });
  flatTyre.components.push(
    component('TyreScript', { Anim: ref(flatTyre) }),
    animator('Stroke', 0.8, [track('', 'localScale', [[0, [1, 1, 1]], [0.4, [1.1, 1.14, 1]], [0.8, [1, 1, 1]]])], {
      loop: true,
      events: [eventOn(0.8, ref(flatTyre, 'TyreScript'), 'Stopper')],
    }),
  );
  const valveHint = roomHint({ at: onCar([WHEEL[0], WHEEL[1] + 30]), tools: [pump], target: valve });
  pump.components.find((c) => c.type === 'pumpscript').fields.Indiacation = ref(valveHint);

  // The new tyre (TyreAnim): its place on the wheel (Tyrerefer), the spare to carry there, and
  // the tyre work (a ring round the wheel, the screws and the screwdriver).
  const place = image('Tyre', 'garage/tyres_0', { position: WHEEL_AT, size: [150, 150], color: [1, 1, 1, 0.35], components: [box([110, 110])] });
  const spare = image('Tyre', 'garage/tyres_0', {
    position: SPARE_AT,
    size: [140, 140],
    components: [component('Drag1'), box([110, 110]), component('tyreCollision')],
  });
  roomHint({ at: WHEEL_AT, tools: [spare], target: place });
  // The screwdriver's tips (one per screw) sit on its drawn tip.
  const driverGrip = toolDrag('Drag1', 'tools/screwdriver', [150, 150]);
  const tips = Array.from({ length: 4 }, () => object('Tip', { position: [...driverGrip.end, 1], tag: 'Bolt', components: [box([34, 34])] }));
  const screwDriver = image('ScrewDriver', 'tools/screwdriver', {
    position: SPARE_AT,
    size: [150, 150],
    active: false,
    components: [driverGrip.drag, box(driverGrip.collider), popIn()],
    children: tips,
  });
  const spin = (at) =>
    image('Spin', 'garage/screw', {
      position: at,
      size: [44, 44],
      color: [1, 1, 1, 0],
      components: [
        animator('Unscrew', 0.6, [
          track('', 'alpha', [[0, 1], [0.6, 0]]),
          track('', 'rotation', [[0, 0], [0.6, 720]]),
          track('', 'localScale', [[0, [1, 1, 1]], [0.6, [1.7, 1.7, 1]]]),
        ]),
      ],
    });
  const screwAt = SCREWS.map(([x, y]) => [WHEEL_AT[0] + x, WHEEL_AT[1] + y]);
  const spins = screwAt.slice(0, 3).map((p) => spin(p));
  // The last screw's animation ends the tyre work: the rim event.
  const rimFinish = image('RimFinish', 'fx/sparkles', {
    position: WHEEL_AT,
    size: [150, 150],
    color: [1, 1, 1, 0],
    components: [
      component('FinalRimANim'),
      animator('Shine', 1.2, [
        track('Spin', 'alpha', [[0, 1], [0.6, 0]]),
        track('Spin', 'rotation', [[0, 0], [0.6, 720]]),
        track('Spin', 'localScale', [[0, [1, 1, 1]], [0.6, [1.7, 1.7, 1]]]),
        track('', 'alpha', [[0, 0], [0.5, 1], [1.2, 0]]),
        track('', 'localScale', [[0, [0.5, 0.5, 1]], [0.7, [1.3, 1.3, 1]], [1.2, [1, 1, 1]]]),
      ], { events: [{ time: 1.2, method: 'Stopper2' }] }),
    ],
    children: [image('Spin', 'garage/screw', { position: SCREWS[3], size: [44, 44], color: [1, 1, 1, 0] })],
  });
  const screwsList = screwAt.map((p, k) =>
    image('Bolt', 'garage/screw', {
      position: p,
      size: [40, 40],
      tag: 'Bolt',
      components: [box([36, 36], k === 0), component('ScrewDriverWork', { Animation: ref(k < 3 ? spins[k] : rimFinish) }), pulse(0.12, 0.5)],
      // Child 0: a glint on the loose screw, gone when it is done.
      children: [image('Glint', 'fx/sparkle', { position: [14, 14], size: [26, 26] })],
    }),
  );
  const screwHints = screwsList.map((screw, k) => roomHint({ name: 'ScrewHint', at: screwAt[k], tools: [screwDriver], target: screw, size: 80 }));
  // The held screwdriver lies down-right from its tip, so with the tip on the top screw it covers
  // the right one and the spot above it: that hand comes from the upper right instead.
  turnHand(screwHints[1], -68);
  const screwsDone = object('Done');
  const screwGroup = object('Screw', { active: false, children: [...screwsList, screwsDone] });
  const ring = image('Ring', 'ui/ring', { position: WHEEL_AT, size: [210, 210], components: [pulse(0.05, 0.8)] });
  const tyreWorkArea = object('TyreWork', { children: [ring, screwGroup, screwDriver] });
  // The work area after the tyre it works on, so its screws show on top of the wheel.
  const newTyre = object('NewTyre', { active: false, children: [place, tyreWorkArea, ...spins, rimFinish, spare] });

  // The branches (with their handler, TreeWork) and the nails sit over the car, at the root.
  const car = object('Car', {
    position: CAR_AT,
    children: [carImage, ...dust, water, crack, glass, websHolder, mudHolder, foamHolder, leavesHolder, oldTyre, flatTyre],
  });

  // ---- the headlights and the petrol
  const lightHint = pointer({ at: [0, 0] });
  const lightBtn = button('LightBtn', 'garage/light_off', [], { position: HEADLIGHT, size: [110, 110], active: false, components: [pulse(0.1, 0.6)], children: [lightHint] });
  const glow = image('Glow', 'garage/light_on', { position: HEADLIGHT, size: [190, 190], color: [1, 1, 1, 0] });
  const nozzle = image('Nozzle', 'garage/fuel', { position: [1400, FUEL_CAP[1]], size: [150, 150] });
  const petrol = object('Petrol', {
    components: [
      component('PetrolAnim', {}),
      animator('Fill', 3, [
        track('Glow', 'alpha', [[0, 0], [0.4, 1], [3, 1]]),
        track('Nozzle', 'localPosition', [[0, [1400, FUEL_CAP[1], 0]], [1, [FUEL_CAP[0] + 40, FUEL_CAP[1], 0]], [2, [FUEL_CAP[0] + 40, FUEL_CAP[1], 0]], [3, [-200, FUEL_CAP[1], 0]]]),
        track('Nozzle', 'rotation', [[0, 0], [1, -20], [2, -20], [3, 0]]),
      ], { events: [{ time: 3, method: 'PetrolStop' }] }),
    ],
    children: [glow, nozzle],
  });

  // The starters of the worn tyre's roll and the petrol: handlers that never wake (their holder
  // stays hidden), so they never take the tree and nail stages' place.
  const tyreStarter = object('TyreRoll', { components: [component('TreeAnimHandler', { Anim: ref(oldTyre), Trees: [], TreeIndications: [] })] });
  const petrolStarter = object('PetrolFill', { components: [component('TreeAnimHandler', { Anim: ref(petrol), Trees: [], TreeIndications: [] })] });
  const starters = object('AnimationStarters', { active: false, children: [tyreStarter, petrolStarter] });
  oldTyre.components.find((c) => c.type === 'Animator').fields.clips[0].events.push(eventOn(1.6, ref(tyreStarter, 'TreeAnimHandler'), 'brokentyre'));
  const hideLight = showObject(lightBtn, 'HideLightBtn');
  lightBtn.components.find((c) => c.type === 'Button').fields.onClick = [hideLight.hide, click(ref(petrolStarter, 'TreeAnimHandler'), 'StartAnim')];

  // ---- buttons between the steps
  const pumpHint = pointer({ at: [0, 0] });
  const pumpBtn = button('PumpBtn', 'ui/picker_button', [click(ref(flatTyre, 'TyreScript'), 'StopANim'), click(ref(flatTyre, 'TyreScript'), 'StartAnim'), click(script, 'AirSound')], {
    position: [640, 72],
    size: [130, 130],
    active: false,
    components: [pulse(0.06, 0.7)],
    children: [image('Icon', 'tools/pump', { position: [0, 0], size: [76, 100] }), pumpHint],
  });
  const wireHint = pointer({ at: [0, 0] });
  const hideWireHint = showObject(wireHint, 'HideWireHint');
  // Hidden until the glue is done: a wrench that does nothing when tapped only puzzles a child.
  const wireButton = button('WireButton', 'ui/picker_button', [], {
    position: [640, 72],
    size: [130, 130],
    active: false,
    enabled: false,
    components: [pulse(0.06, 0.7)],
    children: [image('Icon', 'garage/wrench', { position: [0, 0], size: [90, 90] }), wireHint],
  });
  // Used once: the worn tyre rolls off and the button goes with its hint.
  const hideWire = showObject(wireButton, 'HideWireButton');
  wireButton.components.find((c) => c.type === 'Button').fields.onClick = [click(ref(tyreStarter, 'TreeAnimHandler'), 'StartAnim'), hideWireHint.hide, hideWire.hide];
  // The mended glass brings the wrench, its hand with it.
  glue.components.find((c) => c.type === 'GlassComletion').fields.Indiacation = ref(wireButton);

  // ---- the pickers (SCrollMain) and the next button
  const tyreHint = pointer({ at: [0, -40], priority: 3 });
  const carHint = pointer({ at: [0, -40], priority: 2 });
  const hideTyreHint = showObject(tyreHint, 'HideTyreHint');
  const hideCarHint = showObject(carHint, 'HideCarHint');
  const tyreRow = pickerRow('TyrePicker', script, 'TyresChange', Array.from({ length: VARIANTS }, (_, v) => `garage/tyres_${v}`), {
    x: 450, y: 600, spacing: 135, size: [120, 120], frame: 'ui/picker_item', itemName: 'Tyre',
  });
  const carRow = pickerRow('CarPicker', script, 'CarChange', Array.from({ length: VARIANTS }, (_, v) => `garage/cars_${v}`), {
    x: 990, y: 600, spacing: 135, size: [120, 120], frame: 'ui/picker_item', itemName: 'Car',
  });
  for (const b of tyreRow.items) b.components.find((c) => c.type === 'Button').fields.onClick.push(hideTyreHint.hide);
  for (const b of carRow.items) b.components.find((c) => c.type === 'Button').fields.onClick.push(hideCarHint.hide);
  // The mended pane and its crack belong to the first car; the other bodies bring their own windows.
  const carGlass = showObject(glass, 'ShowCarGlass');
  const carCrack = showObject(crack, 'ShowCarCrack');
  carRow.items.forEach((b, v) =>
    b.components.find((c) => c.type === 'Button').fields.onClick.push(...(v === 0 ? [carGlass.show, carCrack.show] : [carGlass.hide, carCrack.hide])));
  tyreRow.items[0].children.push(tyreHint);
  carRow.items[0].children.push(carHint);
  const scrollMain = object('SCrollMain', {
    active: false,
    children: [
      // Each row after its category icon; the bar clears the room buttons on the left.
      image('Bar', 'ui/picker_bar', { position: [690, 600], size: [1100, 160] }),
      image('TyresIcon', 'garage/cat_tyres', { position: [205, 600], size: [90, 90] }),
      image('CarsIcon', 'garage/cat_cars', { position: [745, 600], size: [90, 90] }),
      tyreRow,
      carRow,
    ],
  });
  petrol.components.find((c) => c.type === 'PetrolAnim').fields.SCrollMain = ref(scrollMain);
  const toSelection = loadingScreen({ name: 'ToSelection', next: 'Selection', backgroundSprite: 'garage/bg' });
  const showLoading = showObject(toSelection, 'ShowLoading');
  const lastParticles = effect('LastParticles', [640, 420], {
    sprite: 'fx/star', burst: 60, lifetime: 1.4, startSpeed: 420, speedJitter: 0.6, spread: 360, gravity: 250,
    startSize: 46, endSize: 10, startColor: [1, 0.95, 0.5, 1], endColor: [1, 0.8, 0.4, 0],
  });
  const party = celebration({ then: [click(script, 'Show_InterstiitalAds'), showLoading.show] });
  const nextHint = pointer({ at: [0, 0], priority: 4 });
  const nextButton = button('NextButton', 'ui/next', party.play, {
    position: [1170, 110],
    size: [170, 170],
    active: false,
    components: [pulse(0.08, 0.7)],
    children: [nextHint],
  });

  // ---- particles
  const cleanParticles = effect('CleanParticles', [640, 450], {
    sprite: 'fx/sparkle', burst: 40, lifetime: 1.0, startSpeed: 300, speedJitter: 0.7, spread: 360, startSize: 40, endSize: 4,
  });
  const finalParticles = effect('FinalParticles', [640, 360], {
    sprite: 'fx/star', burst: 45, lifetime: 1.3, startSpeed: 380, speedJitter: 0.6, spread: 360, gravity: 200,
    startSize: 42, endSize: 8, startColor: [1, 0.95, 0.5, 1], endColor: [1, 0.8, 0.4, 0],
  });

  // ---- room buttons: home asks first, settings
  const settings = settingsPanel({});
  const settingsToggle = showObject(settings, 'ShowSettings');
  settings.children.find((c) => c.name === 'Close').components.find((c) => c.type === 'Button').fields.onClick = [settingsToggle.hide];
  const toMenu = openScene('MainMenu');
  const leave = leaveDialog({ onYes: toMenu.open });
  const home = button('Home', 'ui/home', leave.open, { position: [62, 658], size: [96, 96] });
  const settingsBtn = button('Settings', 'ui/settings', settingsToggle.show, { position: [62, 552], size: [96, 96] });

  // ---- the controller
  const fields = {
    Tyrerefer: ref(place, 'Image'),
    CarRefer: ref(carImage, 'Image'),
    NextButton: ref(nextButton),
    TyreAnim: ref(newTyre),
    WebBrush: ref(webBrush),
    TreeTaker: ref(treeTaker),
    Blower: ref(blower),
    Brush: ref(brush),
    Nailpicker: ref(nailPicker),
    Spunch: ref(sponge),
    PipeShower: ref(pipeShower),
    Dryer: ref(dryer),
    Pump: ref(pump),
    PumpBtn: ref(pumpBtn),
    Glue: ref(glue),
    ScrewDriver: ref(screwDriver),
    Screw: ref(screwGroup),
    TyreWork: ref(ring, 'Image'),
    WireButton: ref(wireButton, 'Button'),
    LightBtn: ref(lightBtn),
    TyreBtn: ref(oldTyre),
    Nails: ref(nailsGroup),
    SpiderWeb: [...webs, websDone].map((n) => ref(n)),
    Webindiaction: [...webHints, websDone].map((n) => ref(n)),
    // The shower rinses the foam off with the dust.
    Dust: [...dust, ...foam].map((n) => ref(n)),
    Screws: [...screwsList, screwsDone].map((n) => ref(n)),
    Shower: ref(showerSpray, 'ParticleSystem'),
    Tyres: Array.from({ length: VARIANTS }, (_, v) => spriteRef(`garage/tyres_${v}`)),
    Cars: Array.from({ length: VARIANTS }, (_, v) => spriteRef(`garage/cars_${v}`)),
    CleanParticles: ref(cleanParticles, 'ParticleSystem'),
    FinalParticles: ref(finalParticles, 'ParticleSystem'),
    LastParticles: ref(lastParticles, 'ParticleSystem'),
  };
  garage.components.push(component('GarageScript', fields));

  const room = [
    image('Background', 'garage/bg', { position: [640, 360], size: [1280, 720] }),
    car,
    treeWork,
    nailsGroup,
    newTyre,
    petrol,
    tools,
    object('Hints', { children: hints }),
    // The wrench comes where the pump button was, once the pump has gone.
    wireButton,
    pumpBtn,
    lightBtn,
    scrollMain,
    nextButton,
    object('Effects', { children: [cleanParticles, finalParticles, lastParticles] }),
    home,
    settingsBtn,
    object('Actions', { children: [hideLight.node, hideWireHint.node, hideWire.node, hideTyreHint.node, hideCarHint.node, carGlass.node, carCrack.node, showLoading.node, settingsToggle.node, toMenu.node] }),
    settings,
    leave,
    toSelection,
  ];
  const roots = [pixelCamera(), soundManager(), canvas(room), starters, party, garage];
  // Most steps carry a tool to a place (the pump to the valve, the tyre to the wheel): the hand
  // soon glides from the thing to where it goes, so a child who only taps sees the way.
  const guide = hintGuide(roots, { overlays: [leave.panel, settings, party.party, toSelection], nudgeAfter: 2 });
  garage.components.push(sceneMemory(nextButton, guide));
  return [...roots, guide];
}

// Turns a hint's hand about its fingertip by `degrees` (anticlockwise), so that it points at the
// same spot from another side.
function turnHand(hintNode, degrees) {
  const hand = hintNode.children[0];
  const [x, y] = hand.position;
  const a = (degrees * Math.PI) / 180;
  const round = (v) => Math.round(v * 100) / 100;
  const tip = [round(x * Math.cos(a) - y * Math.sin(a)), round(x * Math.sin(a) + y * Math.cos(a))];
  hand.position = tip;
  hand.rotation = (hand.rotation || 0) + degrees;
  hintNode.components.find((c) => c.type === 'Hint').fields.Tip = [...tip, 0];
}

// The main camera, one world unit to one reference pixel, centred on the canvas.
function pixelCamera() {
  return object('Main Camera', {
    tag: 'MainCamera',
    position: [640, 360, -10],
    components: [component('Camera', { orthographicSize: 360 })],
  });
}
