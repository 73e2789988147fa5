// The room selection: five room cards. The kitchen is always open; the other four are locked
// (a padlock over the card, its button authored disabled) until the room before them is
// finished. A card shows the loading screen on its way to the room.
import { object, component, ref, click } from './lib/scene.mjs';
import { camera, canvas, background, image, button, loadingScreen, soundManager, bob } from './lib/parts.mjs';

export const name = 'Selection';

// Card, art, method, lock overlay field (the kitchen has none), position.
const ROOMS = [
  ['Kitchen', 'ui/room_kitchen', 'kitchen', null, [240, 480]],
  ['Bedroom', 'ui/room_bedroom', 'Room', 'Bedroom', [640, 480]],
  ['LivingRoom', 'ui/room_living', 'LivingRoom', 'livingRoom', [1040, 480]],
  ['Bathroom', 'ui/room_washroom', 'Washroom', 'Bathroom', [440, 210]],
  ['Garage', 'ui/room_garage', 'GarageWork', 'Garage', [840, 210]],
];

export default function build() {
  const selection = object('Selection');
  const script = ref(selection, 'SelectionScript');
  const fields = { Buttons: [] };

  const cards = ROOMS.map(([card, art, method, lockField, position]) => {
    const lock = lockField && image('Lock', 'ui/lock', { position: [0, 0], size: [120, 120], components: [bob(6, 0.9)] });
    const node = button(card, art, click(script, method), {
      position,
      size: [340, 255],
      enabled: !lockField,
      children: lock ? [lock] : [],
    });
    if (lockField) {
      fields.Buttons.push(ref(node, 'Button'));
      fields[lockField] = ref(lock);
    }
    return node;
  });
  const loading = loadingScreen();
  fields.LoadingObj = ref(loading);
  selection.components.push(component('SelectionScript', fields));

  return [
    camera(),
    soundManager(),
    canvas([background('shell/selection'), object('Rooms', { children: cards }), loading]),
    selection,
  ];
}
