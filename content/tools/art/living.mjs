// The living room's own props: the fish bowl, the aquarium's lid, the lantern's glass pane with
// the place it goes back into, and the room's small aquarium.
import { P, svg, rect, ellipse, path, line, circle, shine, linear, url, nest } from './svg.mjs';
import { aquarium } from './rooms.mjs';

// The aquarium as the room shows it: the close-up's drawing (made for 1000 x 600) scaled down
// to a small picture, so the room's first screen does not decode the big one.
export function aquariumSmall(w, h) {
  return svg(w, h, nest(aquarium(1000, 600), 0, 0, w, h, 'aq', 'meet'));
}

// A round glass bowl with water, for the fish taken out of the aquarium.
export function fishBowl(w, h) {
  const cx = w / 2;
  return svg(w, h,
    ellipse(cx, h - 14, w * 0.36, 10, 'rgba(90,61,54,0.18)', { line: false }) +
    path(`M${cx - w * 0.3},${h * 0.18} C${-w * 0.05},${h * 0.45} ${w * 0.05},${h * 0.95} ${cx},${h - 22} C${w * 0.95},${h * 0.95} ${w * 1.05},${h * 0.45} ${cx + w * 0.3},${h * 0.18} Z`, 'rgba(207,236,250,0.75)', { sw: 5 }) +
    path(`M${w * 0.1},${h * 0.42} C${w * 0.1},${h * 0.85} ${w * 0.9},${h * 0.85} ${w * 0.9},${h * 0.42} C${w * 0.7},${h * 0.47} ${w * 0.3},${h * 0.37} ${w * 0.1},${h * 0.42} Z`, url('bowlwater'), { line: false }) +
    ellipse(cx, h * 0.18, w * 0.3, 10, 'rgba(255,255,255,0.6)', { sw: 5 }) +
    shine(`M${w * 0.2},${h * 0.4} Q${w * 0.18},${h * 0.6} ${w * 0.28},${h * 0.75}`, 8, 0.7),
  linear('bowlwater', [[0, '#8fe0f5', 0.9], [1, '#3fa9d8', 0.9]]));
}

// The aquarium's lid: a wooden bar with a knob to lift it by.
export function aquariumLid(w, h) {
  return svg(w, h, rect(6, h * 0.35, w - 12, h * 0.55, 14, P.woodDark) + line(20, h * 0.55, w - 20, h * 0.55, P.woodDeep, 4) +
    rect(w / 2 - 40, 6, 80, h * 0.35, 12, P.sun) + circle(w / 2, h * 0.2, 8, P.white, { line: false }));
}

// A pane of the lantern's glass (warm yellow), or its empty place (a dashed outline).
export function lanternGlass(w, h, a = {}) {
  if (a.place) {
    return svg(w, h, rect(8, 8, w - 16, h - 16, 16, 'rgba(255,255,255,0.35)', { stroke: P.blue, sw: 6, so: 0.8 }).replace('/>', ' stroke-dasharray="12 10"/>'));
  }
  return svg(w, h, rect(8, 8, w - 16, h - 16, 16, 'rgba(255,226,122,0.9)', { sw: 5 }) + shine(`M${w * 0.3},${h * 0.18} L${w * 0.3},${h * 0.8}`, 8, 0.7) +
    shine(`M${w * 0.55},${h * 0.18} L${w * 0.55},${h * 0.4}`, 6, 0.5));
}
