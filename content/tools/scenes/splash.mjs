// The splash: the title over the house, bobbing, with the music starting. After 7 s the
// Loading component opens the main menu (scene list index 1). The music object and the
// cross-promotion manager are made here, once, and live on through every later scene.
import { object, component } from './lib/scene.mjs';
import { camera, canvas, background, image, bob, music } from './lib/parts.mjs';
import { promoManager } from './lib/crosspromo.mjs';

export const name = 'Splash';

export default function build() {
  const logo = image('Logo', 'ui/logo', { position: [640, 575], size: [630, 280], components: [bob(14, 1.2)] });
  return [
    camera(),
    music(),
    promoManager(),
    canvas([background('shell/splash'), logo]),
    object('Splash', { components: [component('Loading')] }),
  ];
}
