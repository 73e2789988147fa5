// The garage's own drawings, beyond the car and its dirt in rooms.mjs, dirt.mjs and deco.mjs.
import { P, svg, path, linear } from './svg.mjs';

// A clean window pane for the car: it fades in over the crack when the glue is done.
export function glassPane(w, h) {
  const body = path(`M${w * 0.08},${h * 0.92} L${w * 0.08},${h * 0.2} Q${w * 0.1},${h * 0.08} ${w * 0.25},${h * 0.08} L${w * 0.62},${h * 0.08} Q${w * 0.82},${h * 0.1} ${w * 0.92},${h * 0.92} Z`, 'url(#pane)', { sw: 4 }) +
    path(`M${w * 0.22},${h * 0.75} L${w * 0.4},${h * 0.22}`, 'none', { stroke: P.white, sw: 10, so: 0.75 }) +
    path(`M${w * 0.36},${h * 0.78} L${w * 0.47},${h * 0.45}`, 'none', { stroke: P.white, sw: 6, so: 0.6 });
  return svg(w, h, body, linear('pane', [[0, '#e8f7ff'], [1, P.sky]]));
}

// The same pane, cracked: what the glue mends.
export function glassCracked(w, h) {
  const cx = w * 0.55, cy = h * 0.48;
  const rays = [[0.1, 0.2], [0.3, 0.08], [0.85, 0.15], [0.92, 0.7], [0.6, 0.92], [0.2, 0.85]]
    .map(([x, y]) => path(`M${cx},${cy} L${(cx + x * w) / 2 + 6},${(cy + y * h) / 2 - 4} L${x * w},${y * h}`, 'none', { stroke: '#5d6f86', sw: 3 })).join('');
  return glassPane(w, h).replace(/<\/svg>\s*$/, rays + path(`M${cx - 14},${cy} L${cx},${cy - 12} L${cx + 14},${cy} L${cx},${cy + 12} Z`, '#5d6f86', { line: false }) + '</svg>\n');
}
