// The main menu: a big play button, a menu toggle that folds out the settings and quit
// buttons (grown-up things, tucked away from small fingers), the sound settings panel, the
// quit confirmation, the "more games" panel for grown-ups, and the loading screen that play shows on its way to the selection.
import { object, component, ref, click } from './lib/scene.mjs';
import { camera, canvas, background, image, button, panel, bob, pulse, loadingScreen, soundManager, settingsPanel } from './lib/parts.mjs';
import { moreGamesPanel } from './lib/crosspromo.mjs';

export const name = 'MainMenu';

export default function build() {
  const menu = object('MainMenu');
  const script = ref(menu, 'MainMenuScript');

  const logo = image('Logo', 'ui/logo', { position: [640, 590], size: [540, 240], components: [bob(10, 1.4)] });
  const play = button('Play', 'ui/play', click(script, 'playBtn'), { position: [640, 300], size: [240, 240], components: [pulse(0.06, 0.8)] });
  const moreGames = moreGamesPanel();
  const extras = object('Extras', {
    active: false,
    children: [
      button('Settings', 'ui/settings', click(script, 'SettingBtn'), { position: [90, 490], size: [130, 130] }),
      button('Exit', 'ui/back', click(script, 'Exit'), { position: [90, 340], size: [130, 130] }),
      button('MoreGames', 'ui/games', moreGames.show, { position: [90, 190], size: [130, 130] }),
    ],
  });
  const toggle = button('MenuToggle', 'ui/menu', click(script, 'buttons'), { position: [90, 640], size: [130, 130] });
  const settings = settingsPanel({ onClose: click(script, 'cross') });
  const exitPanel = panel('ExitPanel', [
    button('Yes', 'ui/yes', click(script, 'Yes'), { position: [520, 330], size: [170, 170] }),
    button('No', 'ui/no', click(script, 'No'), { position: [760, 330], size: [170, 170] }),
  ]);
  const loading = loadingScreen();

  menu.components.push(
    component('MainMenuScript', {
      SettingPanel: ref(settings),
      ExitPanel: ref(exitPanel),
      Buttons: ref(extras),
      Check: false,
      LoadingObj: ref(loading),
      NextScene_Name: 'Selection',
    }),
  );
  return [
    camera(),
    soundManager(),
    canvas([background('shell/menu'), logo, play, toggle, extras, settings, exitPanel, moreGames.node, loading]),
    menu,
  ];
}
