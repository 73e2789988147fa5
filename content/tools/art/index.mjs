// The generators the manifest can name in "gen". Each takes (width, height, args) and returns SVG text.
import * as R from './rooms.mjs';
import * as D from './dirt.mjs';
import * as K from './deco.mjs';
import * as U from './ui.mjs';
import * as L from './living.mjs';
import * as B from './washroom.mjs';
import * as G from './garage.mjs';
import { P, nest } from './svg.mjs';

// A small picture of a room for its selection button: the background plus its main piece of furniture.
function roomPicture(room) {
  const pieces = {
    kitchen: [R.kitchen(), [K.counter(620, 300, 0), 100, 300, 620, 300], [K.fridge(240, 420, 1), 820, 140, 240, 420]],
    bedroom: [R.bedroom(0), [K.bed(620, 340, 0), 300, 300, 620, 340], [K.lamp(160, 320, 1), 1000, 240, 160, 320]],
    living: [R.living(0), [K.sofa(660, 320, 0), 300, 300, 660, 320], [K.hangingLantern(220, 300, 0), 120, 0, 220, 300]],
    washroom: [R.washroom(), [K.basin(300, 380, 0), 420, 200, 300, 380], [K.mirror(240, 300, 0), 440, 0, 240, 300]],
    garage: [R.garage(), [R.car(900, 460, 0), 180, 220, 900, 460]],
  }[room];
  const [bg, ...rest] = pieces;
  return nest(bg, 0, 0, 1280, 720, 'bg') + rest.map(([t, x, y, w, h], i) => nest(t, x, y, w, h, `p${i}`)).join('');
}

const CARD_COLOURS = { kitchen: P.coral, bedroom: P.grape, living: P.sun, washroom: P.blue, garage: P.teal };

// Category button icon: the variant drawn small on a coloured tile.
function categoryIcon(w, h, inner, colour) {
  const tile = U.pickerButton(w, h, colour);
  return tile.replace(/<\/svg>\s*$/, nest(inner, 24, 18, w - 48, h - 44, 'i', 'meet') + '</svg>\n');
}

export const GEN = {
  // backgrounds
  splash: () => R.splash(), menu: () => R.menu(), selection: () => R.selection(),
  kitchen: () => R.kitchen(), bedroom: (w, h, a) => R.bedroom(a.v ?? 0), living: (w, h, a) => R.living(a.v ?? 0),
  washroom: () => R.washroom(), garage: () => R.garage(), garden: () => R.garden(),
  // close-ups and room props
  fridgeOpen: (w, h) => R.fridgeOpen(w, h), slot: (w, h) => R.slot(w, h), lanternCloseup: (w, h) => R.lanternCloseup(w, h),
  aquarium: (w, h) => R.aquarium(w, h), toiletCloseup: (w, h) => R.toiletCloseup(w, h), toiletDirt: (w, h) => R.toiletDirt(w, h),
  toilet: (w, h) => R.toilet(w, h), flush: (w, h) => R.flush(w, h), car: (w, h, a) => R.car(w, h, a.v ?? 0, a.tyres),
  aquariumSmall: (w, h) => L.aquariumSmall(w, h),
  fishBowl: (w, h) => L.fishBowl(w, h),
  aquariumLid: (w, h) => L.aquariumLid(w, h),
  lanternGlass: (w, h, a) => L.lanternGlass(w, h, a),
  // dirt
  web: (w, h, a) => D.web(w, h, a.seed), foam: (w, h, a) => D.foam(w, h, a.seed), drop: (w, h, a) => D.drop(w, h, a.seed),
  mud: (w, h, a) => D.mud(w, h, a.seed), garbage: (w, h, a) => D.garbage(w, h, a.seed), paint: (w, h, a) => D.paint(w, h, a.seed, a.colour),
  brokenWall: (w, h, a) => D.brokenWall(w, h, a.seed), wallCrack: (w, h, a) => D.wallCrack(w, h, a.seed), film: (w, h, a) => D.film(w, h, a.seed, a.colour, a.alpha),
  dust: (w, h, a) => D.dust(w, h, a.seed), crackedMirror: (w, h) => D.crackedMirror(w, h), glassPiece: (w, h) => D.glassPiece(w, h),
  waterLayer: (w, h, a) => D.waterLayer(w, h, a.seed), branch: (w, h, a) => D.branch(w, h, a.seed), dustPile: (w, h, a) => D.dustPile(w, h, a.seed),
  // decorations (a.v = variant)
  counter: (w, h, a) => K.counter(w, h, a.v), dining: (w, h, a) => K.dining(w, h, a.v), rug: (w, h, a) => K.rug(w, h, a.v, a.kind ?? 0),
  fridge: (w, h, a) => K.fridge(w, h, a.v), stove: (w, h, a) => K.stove(w, h, a.v), window: (w, h, a) => K.windowDeco(w, h, a.v),
  bed: (w, h, a) => K.bed(w, h, a.v), drawer: (w, h, a) => K.drawer(w, h, a.v), curtain: (w, h, a) => K.curtain(w, h, a.v), lamp: (w, h, a) => K.lamp(w, h, a.v),
  sofa: (w, h, a) => K.sofa(w, h, a.v), table: (w, h, a) => K.table(w, h, a.v), rod: (w, h, a) => K.rod(w, h, a.v), lantern: (w, h, a) => K.hangingLantern(w, h, a.v),
  basin: (w, h, a) => K.basin(w, h, a.v), mirror: (w, h, a) => K.mirror(w, h, a.v), tyre: (w, h, a) => K.tyre(w, h, a.v),
  flatTyre: (w, h) => K.flatTyre(w, h), rim: (w, h) => K.rim(w, h),
  // ui
  button: (w, h, a) => U.uiButton(w, h, a.kind), off: (w, h) => U.offMark(w, h), lock: (w, h) => U.lock(w, h),
  barFrame: (w, h) => U.barFrame(w, h), cardCover: (w, h) => U.cardCover(w, h), barFill: (w, h) => U.barFill(w, h), arrow: (w, h) => U.arrow(w, h), ring: (w, h) => U.ring(w, h),
  clockFace: (w, h) => U.clockFace(w, h), clockFill: (w, h) => U.clockFill(w, h),
  panel: (w, h) => U.panel(w, h), pickerBar: (w, h) => U.pickerBar(w, h), pickerButton: (w, h, a) => U.pickerButton(w, h, a.colour),
  logo: (w, h) => U.logo(w, h),
  roomCard: (w, h, a) => U.roomCard(w, h, nest(`<svg viewBox="0 0 1280 720">${roomPicture(a.room)}</svg>`, 24, 22, w - 48, h - 52, 'r'), CARD_COLOURS[a.room]),
  category: (w, h, a) => categoryIcon(w, h, GEN[a.of](a.w, a.h, { v: a.v ?? 0, ...a.args }), a.colour ?? P.sky),
  // particles
  sparkle: (w, h) => U.sparkle(w, h), dot: (w, h) => U.dot(w, h), bubble: (w, h) => U.bubble(w, h), star: (w, h) => U.star(w, h),
  waterDrop: (w, h) => U.waterDrop(w, h), heart: (w, h) => U.heart(w, h), confetti: (w, h, a) => U.confetti(w, h, a.colour), stink: (w, h) => U.stink(w, h), puff: (w, h) => U.puff(w, h),
  // tools
  towel: (w, h, a) => U.towel(w, h, a.colour), towelDirt: (w, h) => U.towelDirt(w, h), spray: (w, h, a) => U.sprayBottle(w, h, a.colour),
  scrub: (w, h, a) => U.scrub(w, h, a.colour), webBrush: (w, h) => U.webBrush(w, h), machine: (w, h) => U.machine(w, h),
  toiletCleaner: (w, h) => U.toiletCleaner(w, h), pump: (w, h) => U.pump(w, h), dryer: (w, h) => U.dryer(w, h), blower: (w, h) => U.blower(w, h),
  glue: (w, h) => U.glue(w, h), net: (w, h) => U.net(w, h), wire: (w, h) => U.wire(w, h), headlight: (w, h, a) => U.headlight(w, h, a.on),
  screw: (w, h) => U.screw(w, h), nail: (w, h) => U.nail(w, h),
  plainMirror: (w, h) => B.plainMirror(w, h),
  soapDish: (w, h) => B.soapDish(w, h),
  flushSwirl: (w, h) => B.flushSwirl(w, h),
  glassPane: (w, h) => G.glassPane(w, h), glassCracked: (w, h) => G.glassCracked(w, h),
};
