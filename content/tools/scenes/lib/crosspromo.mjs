// Cross-promotion: the manager that downloads the tiles' pictures and links (made in the first
// scene and kept), and the "more games" panel with its tiles and the parental gate, tucked in
// the main menu's grown-up buttons.
//
// The addresses point at a promotion server on this machine (PROMO_HOST). With none there, as on
// a child's device with no network, every request fails at once and the tiles stay hidden.
import { object, component, ref, click } from './scene.mjs';
import { image, button, panel, CENTRE } from './parts.mjs';
import { showObject } from './childplay.mjs';

export const PROMO_HOST = 'http://127.0.0.1:47810';
export const PROMO_TILES = 3;

export function promoManager() {
  const links = [];
  for (let k = 0; k < PROMO_TILES; k++)
    links.push({ name: `game${k}`, TextUrl: `${PROMO_HOST}/promo/${k}.txt`, ImageUrl: `${PROMO_HOST}/promo/${k}.png` });
  return object('CpManager', {
    components: [
      component('cpManager', {
        _links: links,
        isAdBackendCall: true,
        AdsStatusLink: `${PROMO_HOST}/status/ads.txt`,
        bannerAdLink: `${PROMO_HOST}/status/banner.txt`,
      }),
    ],
  });
}

// A sum a young child cannot answer, three answers and a cross. Shown by the gate when a tile
// is tapped; drawn over everything of its canvas.
function parentalGate() {
  const holder = object('ParentalGate');
  const gate = ref(holder, 'ParentalGate');
  const text = (name, position, size, fontSize) =>
    object(name, { position, components: [component('Text', { text: '', fontSize, size, color: [0.23, 0.2, 0.33, 1], raycastTarget: false })] });
  const question = text('Question', [640, 450], [500, 110], 84);
  const answers = [0, 1, 2].map((k) => {
    const label = text('Label', [0, 0], [150, 90], 64);
    return { label, node: button('Answer', 'ui/picker_button', click(gate, 'Answer', k), { position: [440 + k * 200, 280], size: [170, 150], children: [label] }) };
  });
  const close = button('Close', 'ui/close', click(gate, 'Close'), { position: [930, 540], size: [110, 110] });
  const gatePanel = panel('Panel', [question, ...answers.map((a) => a.node), close]);
  holder.children = [gatePanel];
  holder.components = [component('ParentalGate', { Panel: ref(gatePanel), Question: ref(question, 'Text'), Answers: answers.map((a) => ref(a.label, 'Text')) })];
  return holder;
}

// The panel of tiles, hidden until its opener's .show is clicked. Returns { node, show }.
export function moreGamesPanel() {
  const tiles = [];
  for (let k = 0; k < PROMO_TILES; k++) {
    const badge = image('Badge', 'ui/play', { position: [80, -80], size: [70, 70], active: false });
    const tile = object('Tile', {
      position: [400 + k * 240, 360],
      components: [
        component('RawImage', { size: [200, 200], raycastTarget: true }, { enabled: false }),
        component('Button', { onClick: [] }),
      ],
      children: [badge],
    });
    const self = ref(tile, 'LoadCp');
    tile.components[1].fields.onClick = [click(self, 'OpenLink')];
    tile.components[1].fields.interactable = false;
    tile.components.push(component('LoadCp', { CpID: k, YourRawImage: ref(tile, 'RawImage') }));
    tiles.push(tile);
  }
  const games = panel('MoreGames', [], { size: [900, 460] });
  const toggle = showObject(games, 'MoreGamesToggle');
  games.children.push(...tiles, button('Close', 'ui/close', toggle.hide, { position: [1030, 560], size: [110, 110] }), parentalGate());
  return { node: object('CrossPromotion', { children: [games, toggle.node] }), show: toggle.show, panel: games };
}
