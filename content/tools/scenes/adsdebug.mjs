// A debug scene for grown-ups (tidyhouse --scene AdsDebug): every ad path on a button. The
// reward demonstration asks for a rewarded video and shows the reward it was granted; the
// other buttons ask for an interstitial (behind the overlay, on game time or on real time),
// show each network first, and switch the banners. It holds its own ad objects, so it works
// when started directly; reached after the splash, those copies remove themselves.
import { object, component, ref, click } from './lib/scene.mjs';
import { camera, canvas, background, button } from './lib/parts.mjs';
import { adObjects, text } from './lib/ads.mjs';

export const name = 'AdsDebug';

export default function build() {
  const ads = adObjects();
  const [, adCalls, manager, admob, bigBanner] = ads;
  const cash = text('Cash', 'cash x1', { position: [640, 560], size: [600, 90], fontSize: 64, color: [0.2, 0.3, 0.5, 1] });
  const demo = object('RewardDemo', { components: [component('testReward', { cashs: ref(cash, 'Text') })] });
  const rows = [
    ['Reward', 'Reward x2', click(ref(demo, 'testReward'), 'Reward')],
    ['Interstitial', 'Interstitial', click(ref(manager, 'adsManager'), 'showInterstitial_Pause', 0)],
    ['PauseInterstitial', 'Real-time interstitial', click(ref(manager, 'adsManager'), 'showInterstitial_Pause', 1)],
    ['PrimaryFirst', 'Primary first', click(ref(adCalls, 'AdCalls'), 'Admob_Nimbo')],
    ['SecondaryFirst', 'Secondary first', click(ref(adCalls, 'AdCalls'), 'Nimbo_Admob')],
    ['SmallBanners', 'Small banners', [click(ref(admob, 'AdmobAds'), 'RequestBanner1'), click(ref(admob, 'AdmobAds'), 'RequestBanner2')]],
    ['BigBannerOn', 'Big banner on', [click(ref(bigBanner, 'AdmobBigBanner'), 'showBigBanner'), click(ref(adCalls, 'AdCalls'), 'RemoveBanner')]],
    ['BigBannerOff', 'Big banner off', [click(ref(bigBanner, 'AdmobBigBanner'), 'destroyBigBanner'), click(ref(adCalls, 'AdCalls'), 'ShowBanner_AfterRemove')]],
  ];
  // Two columns of wide buttons between the top and bottom banners.
  const buttons = rows.map(([name, label, onClick], k) =>
    button(name, 'ui/picker_button', onClick, {
      position: [420 + (k % 2) * 440, 450 - Math.floor(k / 2) * 90],
      size: [400, 78],
      children: [text('Label', label, { size: [380, 70], fontSize: 30, color: [0.15, 0.2, 0.35, 1] })],
    }),
  );
  return [camera(), ...ads, canvas([background('shell/selection'), cash, ...buttons]), demo];
}
