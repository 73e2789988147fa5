// Cross-promotion: the manager that downloads the tiles' pictures and links (made in the first
// scene and kept), and the "more games" panel with its tiles, tucked in the main menu's fold.
// A tile opens its link only through the parental gate (grownups.mjs). The fold's button for
// the panel shows only once a tile has a picture: with no network there is nothing to open.
//
// The addresses point at a promotion server on this machine (PROMO_HOST). With none there, as on
// a child's device with no network, every request fails at once and the tiles stay hidden.
import { object, component, ref, click } from './scene.mjs';
import { image, button, panel } from './parts.mjs';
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

// The panel of tiles, hidden until its opener's .show is clicked; `opener` (the fold's button)
// shows only while some tile has a picture. Returns { node, show, panel }.
export function moreGamesPanel(opener) {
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
  games.children.push(...tiles, button('Close', 'ui/close', toggle.hide, { position: [1030, 560], size: [110, 110] }));
  const node = object('CrossPromotion', { children: [games, toggle.node], components: [component('ShowWithPictures', { Target: ref(opener) })] });
  return { node, show: toggle.show, panel: games };
}
