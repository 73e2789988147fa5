// The room selection: five room cards. The kitchen is always open; the other four are locked
// (a cover with a padlock over the card, its button authored disabled) until the room before
// them is finished. A locked card stays opaque and answers a tap with a wiggle and a soft
// sound; a card whose room has just been unlocked greets the child once. A card shows the
// loading screen on its way to the room; the back button returns to the menu.
import { object, component, ref, click } from './lib/scene.mjs';
import { camera, canvas, background, image, button, loadingScreen, soundManager, bob, pulse } from './lib/parts.mjs';
import { lockedCover, openScene, hintGuide, hint } from './lib/childplay.mjs';

export const name = 'Selection';

const CARD_SIZE = [340, 255];

// Card (named as the room's scene), art, method, lock overlay field (the kitchen has none), progress key and its unlocking
// value, position.
const ROOMS = [
  ['Kitchen', 'ui/room_kitchen', 'kitchen', null, null, 0, [240, 480]],
  ['Bedroom', 'ui/room_bedroom', 'Room', 'Bedroom', 'Bedroom', 1, [640, 480]],
  ['LivingRoom', 'ui/room_living', 'LivingRoom', 'livingRoom', 'Living', 2, [1040, 480]],
  ['Bathroom', 'ui/room_washroom', 'Washroom', 'Bathroom', 'Bath', 3, [440, 210]],
  ['Garage', 'ui/room_garage', 'GarageWork', 'Garage', 'Garage', 4, [840, 210]],
];

export default function build() {
  const selection = object('Selection');
  const script = ref(selection, 'SelectionScript');
  const fields = { Buttons: [], Done: [] };

  const cards = ROOMS.map(([card, art, method, lockField, key, value, position], k) => {
    const lock = lockField && lockedCover(CARD_SIZE, { components: [bob(6, 0.9)] });
    // Shown once, the first time the room is found open: a glowing star and sparkles.
    const greeting = key && object('NewlyOpen', {
      active: false,
      children: [
        image('Sparkles', 'fx/sparkles', { position: [-120, 80], size: [110, 110], components: [pulse(0.15, 0.5)] }),
        image('Star', 'fx/glowing_star', { position: [130, 95], size: [120, 120], components: [pulse(0.12, 0.6)] }),
      ],
    });
    // A finished room's card shows the room as the child left it, taken at its celebration,
    // over the stock picture (hidden until there is one).
    const picture = object('Picture', {
      active: false,
      components: [component('RawImage', { size: [CARD_SIZE[0] - 48, CARD_SIZE[1] - 48], raycastTarget: false })],
    });
    // A finished room's card wears a small star in its corner: by the next room's unlock, or
    // with its picture (the garage has no next room).
    const done = image('Done', 'fx/star_big', {
      position: [CARD_SIZE[0] / 2 - 38, -CARD_SIZE[1] / 2 + 40],
      size: [84, 84],
      active: false,
      components: [pulse(0.06, 1.2)],
    });
    if (k < ROOMS.length - 1) fields.Done.push(ref(done));
    const roomPicture = component('RoomPicture', { Room: card, Picture: ref(picture, 'RawImage'), Star: ref(done) });
    const node = button(card, art, click(script, method), {
      position,
      size: CARD_SIZE,
      enabled: !lockField,
      children: [picture, ...(lock ? [lock] : []), ...(greeting ? [greeting] : []), done],
      components: [...(key ? [component('NewlyUnlocked', { Key: key, Value: value, SeenKey: `Greeted${key}`, Greeting: ref(greeting) })] : []), roomPicture],
    });
    // A locked card is dimmed by its cover, never see-through.
    node.components.find((c) => c.type === 'Button').fields.disabledColor = [1, 1, 1, 1];
    if (lockField) {
      fields.Buttons.push(ref(node, 'Button'));
      fields[lockField] = ref(lock);
    }
    return node;
  });
  const back = openScene('MainMenu', 'BackToMenu');
  const backButton = button('Back', 'ui/back', back.open, { position: [80, 650], size: [110, 110] });
  const loading = loadingScreen();
  fields.LoadingObj = ref(loading);
  selection.components.push(component('SelectionScript', fields));

  // A hand on the newest open room: the kitchen at first, then each room as it opens.
  const cardHints = object('CardHints', {
    children: cards.map((card, k) => hint('Hint', { world: false, at: [ROOMS[k][6][0], ROOMS[k][6][1] + 30], target: card, priority: k })),
  });
  const roots = [
    camera(),
    soundManager(),
    canvas([background('shell/selection'), object('Rooms', { children: cards }), cardHints, backButton, loading]),
    back.node,
    selection,
  ];
  roots.push(hintGuide(roots, { overlays: [loading] }));
  return roots;
}
