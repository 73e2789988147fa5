// The main menu: a big play button, a menu toggle that folds out the settings, quit,
// grown-ups' corner and "more games" buttons (grown-up things, tucked away from small fingers),
// the sound settings panel, the quit confirmation, the grown-ups' corner and the "more games"
// panel (both behind the parental gate), a bee by the tree that opens the garden, and the
// loading screens on the way to the selection and to the garden.
import { object, component, ref, click } from './lib/scene.mjs';
import { camera, canvas, background, image, button, panel, bob, pulse, tween, loadingScreen, soundManager, settingsPanel } from './lib/parts.mjs';
import { moreGamesPanel } from './lib/crosspromo.mjs';
import { parentalGate, grownUpsCorner } from './lib/grownups.mjs';
import { showObject } from './lib/childplay.mjs';

export const name = 'MainMenu';

export default function build() {
  const menu = object('MainMenu');
  const script = ref(menu, 'MainMenuScript');

  const logo = image('Logo', 'ui/logo', { position: [640, 590], size: [540, 240], components: [bob(10, 1.4)] });
  const play = button('Play', 'ui/play', click(script, 'playBtn'), { position: [640, 300], size: [240, 240], components: [pulse(0.06, 0.8)] });
  const moreGamesButton = button('MoreGames', 'ui/games', null, { position: [90, 135], size: [115, 115], active: false });
  const moreGames = moreGamesPanel(moreGamesButton);
  moreGamesButton.components.find((c) => c.type === 'Button').fields.onClick = [moreGames.show];
  const corner = grownUpsCorner();
  const extras = object('Extras', {
    active: false,
    children: [
      button('Settings', 'ui/settings', click(script, 'SettingBtn'), { position: [90, 510], size: [115, 115] }),
      button('Exit', 'ui/back', click(script, 'Exit'), { position: [90, 385], size: [115, 115] }),
      button('GrownUps', 'ui/grownups', corner.open, { position: [90, 260], size: [115, 115] }),
      moreGamesButton,
    ],
  });
  const toggle = button('MenuToggle', 'ui/menu', click(script, 'buttons'), { position: [90, 640], size: [130, 130] });
  const settings = settingsPanel({ onClose: click(script, 'cross') });
  // "Leave the game?" said with pictures: the leaving arrow over the tick and the cross.
  const exitPanel = panel('ExitPanel', [
    image('Asks', 'ui/back', { position: [640, 470], size: [150, 150], components: [pulse(0.08, 0.8)] }),
    button('Yes', 'ui/yes', click(script, 'Yes'), { position: [520, 290], size: [160, 160] }),
    button('No', 'ui/no', click(script, 'No'), { position: [760, 290], size: [160, 160] }),
  ]);
  const loading = loadingScreen();
  // The garden, outside the house: a bee buzzing by the tree opens it.
  const gardenLoading = loadingScreen({ name: 'GardenLoading', next: 'Garden', backgroundSprite: 'garden/bg' });
  const toGarden = showObject(gardenLoading, 'ToGarden');
  const gardenBee = button('Garden', 'items/bee', toGarden.show, {
    position: [1085, 470],
    size: [120, 120],
    components: [tween('buzz', 'localMove', [18, 12, 0], { duration: 0.8 })],
  });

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
    canvas([background('shell/menu'), logo, play, gardenBee, toggle, extras, settings, exitPanel, moreGames.node, corner.node, loading, gardenLoading, toGarden.node]),
    menu,
    parentalGate(),
  ];
}
