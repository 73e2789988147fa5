// The grown-ups' places of the main menu: the parental gate (one for the game, kept across
// scenes) and the grown-ups' corner behind it.
//
// The gate asks a multiplication in words and takes the answer on a number pad, then the tick;
// after three wrong answers the pad goes away and a clock fills for a minute. It covers the
// whole screen with its own card and its one cross, over every panel of the menu.
import { object, component, ref, click } from './scene.mjs';
import { canvas, image, button, panel, CENTRE } from './parts.mjs';
import { PROMO_HOST } from './crosspromo.mjs';

const INK = [0.23, 0.2, 0.33, 1];

function label(name, value, { position = [0, 0], size = [400, 60], fontSize = 40, color = INK } = {}) {
  return object(name, { position, components: [component('Text', { text: value, fontSize, size, color, raycastTarget: false })] });
}

// A clock face over a disc that fills clockwise; the disc's Image is at ref(node.fill, 'Image').
export function fillingClock(name, { position = CENTRE, size = 220 } = {}) {
  const track = image('Track', 'ui/clock_fill', { position: [0, 0], size: [size, size] });
  const fill = image('Fill', 'ui/clock_fill', { position: [0, 0], size: [size, size], color: [1, 0.78, 0.25, 1], fill: { method: 'Radial', amount: 0 } });
  const face = image('Face', 'ui/clock_face', { position: [0, 0], size: [size, size] });
  const node = object(name, { position, children: [track, fill, face] });
  node.fill = fill;
  return node;
}

const KEYS = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'erase', 'enter'];

export function parentalGate() {
  const holder = object('ParentalGate');
  const gate = ref(holder, 'ParentalGate');
  const question = label('Question', '', { position: [640, 585], size: [860, 80], fontSize: 52 });
  const entry = label('Entry', '', { position: [0, 0], size: [260, 96], fontSize: 72 });
  const entryBox = image('EntryBox', 'ui/picker_item', { position: [640, 470], size: [280, 110], children: [entry] });
  // Four keys a row, three rows: 1-4, 5-8, then 9, 0, erase and the tick.
  const keys = KEYS.map((key, k) => {
    const position = [415 + (k % 4) * 150, 345 - Math.floor(k / 4) * 120];
    if (key === 'erase') return button('Erase', 'ui/back', click(gate, 'Erase'), { position, size: [110, 110] });
    if (key === 'enter') return button('Enter', 'ui/yes', click(gate, 'Enter'), { position, size: [110, 110] });
    return button('Key' + key, 'ui/picker_button', click(gate, 'Digit', Number(key)), {
      position,
      size: [130, 106],
      children: [label('Digit', key, { size: [120, 96], fontSize: 64 })],
    });
  });
  const pad = object('Pad', { children: [question, entryBox, ...keys] });
  const clock = fillingClock('Clock', { position: [640, 360], size: 300 });
  const rest = object('Rest', { active: false, children: [clock] });
  const close = button('Close', 'ui/close', click(gate, 'Close'), { position: [1085, 625], size: [110, 110] });
  const gatePanel = panel('Panel', [pad, rest, close], { size: [1000, 640] });
  holder.components = [
    component('ParentalGate', {
      Panel: ref(gatePanel),
      Question: ref(question, 'Text'),
      Entry: ref(entry, 'Text'),
      Pad: ref(pad),
      Rest: ref(rest),
      RestClock: ref(clock.fill, 'Image'),
    }),
  ];
  // Above the menu's panels, below the ads' own canvas.
  holder.children = [canvas([gatePanel], { name: 'GateCanvas', sortingOrder: 950 })];
  return holder;
}

// What the grown-up reads in the corner: what leaves the device, and to whom.
export const ABOUT_TEXT =
  'What this game sends. Nothing that tells who your child is: no name, no age, no device id, no place. ' +
  `Pictures and links of our other games, and two small status texts, are asked of ${PROMO_HOST}, with nothing but the address. ` +
  'Ads come from two ad networks, each request marked as for a child and for all ages (rating G); in this build a test network on the device answers them. ' +
  'A link opens in the browser only after the question for grown-ups. Progress and sound settings stay on this device.';

// The corner: start over (asked once more with the tick and the cross), the two sound switches,
// the text. Returns { node, open }: open is the click() for the fold's button.
export function grownUpsCorner() {
  const holder = object('GrownUpsCorner');
  const self = ref(holder, 'GrownUpsCorner');
  const sounds = object('Sounds');
  const soundsPanel = ref(sounds, 'SettingPanel');
  const offMusic = button('Off', 'ui/off', click(soundsPanel, 'MusicOn'), { position: [0, 0], size: [130, 130], active: false });
  const offSound = button('Off', 'ui/off', click(soundsPanel, 'VolumeON'), { position: [0, 0], size: [130, 130], active: false });
  sounds.children = [
    button('Music', 'ui/music', click(soundsPanel, 'musicOff'), { position: [420, 470], size: [140, 140], children: [offMusic] }),
    button('Sound', 'ui/sound', click(soundsPanel, 'VolumeOff'), { position: [580, 470], size: [140, 140], children: [offSound] }),
  ];
  sounds.components = [component('SettingPanel', { OffimgMusic: ref(offMusic), OffImgSound: ref(offSound) })];

  const ask = object('StartOverAsk', {
    active: false,
    children: [
      button('Yes', 'ui/yes', click(self, 'StartOverYes'), { position: [900, 470], size: [110, 110] }),
      button('No', 'ui/no', click(self, 'StartOverNo'), { position: [1020, 470], size: [100, 100] }),
    ],
  });
  const done = image('StartedOver', 'ui/yes', { position: [900, 470], size: [90, 90], active: false });
  const startOver = button('StartOver', 'ui/replay', click(self, 'StartOver'), { position: [760, 470], size: [140, 140] });
  const about = label('About', ABOUT_TEXT, { position: [640, 250], size: [880, 260], fontSize: 24 });
  const close = button('Close', 'ui/close', click(self, 'Close'), { position: [1085, 625], size: [110, 110] });
  const cornerPanel = panel('Panel', [sounds, startOver, ask, done, about, close], { size: [1000, 640] });
  holder.children = [cornerPanel];
  holder.components = [component('GrownUpsCorner', { Panel: ref(cornerPanel), StartOverAsk: ref(ask), StartedOver: ref(done) })];
  return { node: holder, open: click(self, 'Open') };
}
