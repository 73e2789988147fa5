// The ad objects: the facade, the pacing with its "get ready" overlay, the two network
// adapters and the large banner. They are made with the first scene that holds them and kept
// across every later scene load; a scene that holds them again (the ads debug scene, reached
// after the splash) gets copies that remove themselves.
//
// The overlay is a calm full-screen card with a glowing star and a clock that fills over its
// 3 s: no words, no numbers. It catches every tap while it is up, so nothing of the room can be
// touched under it.
import { object, component, ref } from './scene.mjs';
import { CENTRE, SCREEN, canvas, image, pulse, bob } from './parts.mjs';
import { fillingClock } from './grownups.mjs';

// The primary network's public sample ids; with TestAds set the adapters use them anyway.
export const SAMPLE_IDS = {
  interstitial: 'ca-app-pub-3940256099942544/1033173712',
  banner: 'ca-app-pub-3940256099942544/6300978111',
  rewarded: 'ca-app-pub-3940256099942544/5224354917',
};

// A line of text on a canvas.
export function text(name, value, { position = [0, 0], size = [400, 60], fontSize = 40, color = [1, 1, 1, 1], active } = {}) {
  return object(name, { position, active, components: [component('Text', { text: value, fontSize, size, color, raycastTarget: false })] });
}

function overlay() {
  // A button without bindings as the backdrop: taps stop here, and it does not flash.
  const backdrop = object('Backdrop', {
    position: CENTRE,
    components: [
      component('Image', { size: [SCREEN.width, SCREEN.height], color: [0.75, 0.9, 1, 0.96], raycastTarget: true }),
      component('Button', { onClick: [], pressedColor: [1, 1, 1, 1] }),
    ],
  });
  const star = image('Star', 'fx/glowing_star', { position: [640, 450], size: [260, 260], components: [pulse(0.08, 0.8), bob(12, 0.9)] });
  const clock = fillingClock('Clock', { position: [640, 175], size: 190 });
  clock.components.push(component('WaitClock', { Fill: ref(clock.fill, 'Image'), Seconds: 3 }));
  return canvas([backdrop, star, clock], { name: 'AdsOverlay', sortingOrder: 900 });
}

// The persistent ad objects, one root each.
export function adObjects() {
  const overlayCanvas = overlay();
  overlayCanvas.active = false;
  const adsObject = object('AdsObject', { active: false, components: [component('callingAdsFun')] });
  return [
    // The local test network that stands in for both networks; it draws the test ads.
    object('AdNetwork', { components: [component('TestAdNetwork')] }),
    object('AdCalls', { components: [component('AdCalls')] }),
    object('adsManager', {
      components: [component('adsManager', { canvasObject: ref(overlayCanvas), adsObject: ref(adsObject) })],
      children: [overlayCanvas, adsObject],
    }),
    object('AdmobAds', {
      components: [
        component('AdmobAds', {
          Admob_Interstitial_Android: SAMPLE_IDS.interstitial,
          Admob_Rewarded_Android: SAMPLE_IDS.rewarded,
          Admob_Banner_Android1: SAMPLE_IDS.banner,
          Admob_Banner_Android2: SAMPLE_IDS.banner,
          Admob_Interstitial_IOS: SAMPLE_IDS.interstitial,
          Admob_Rewarded_IOS: SAMPLE_IDS.rewarded,
          Admob_Banner_IOS: SAMPLE_IDS.banner,
          _bannerType: 'Banner',
          _bannerPosition1: 'Bottom',
          _bannerPosition2: 'Top',
          TestAds: true,
          TwoBanners: false,
          // A children's game: every request asks for child-directed treatment and ads for all ages.
          tagForChildDirectedTreatment: 'True',
          maxAdContentRating: 'G',
        }),
      ],
    }),
    object('AdmobBigBanner', {
      components: [
        component('AdmobBigBanner', {
          Android_ID: SAMPLE_IDS.banner,
          IOS_ID: SAMPLE_IDS.banner,
          TestAds: true,
          SelectBannerType: 'NORMAL_BANNER_320X50',
          BannerPosition: 'Bottom',
        }),
      ],
    }),
    object('NimboAds', {
      components: [component('NimboAds', { NimboIdAndroid: 'tidyhouse-test', NimboIdIOS: 'tidyhouse-test', TestAds: true, childDirected: true })],
    }),
  ];
}

// Put on a panel: the large banner shows while the panel is open, the small ones hide.
export function bigBannerCalling() {
  return component('BigBannerCalling');
}
