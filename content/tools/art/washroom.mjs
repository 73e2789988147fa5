// Washroom pieces the shared generators do not draw: the old mirror once its glass is back,
// the soap's dish on the toilet close-up, and the swirl of a flush.
import { svg, ellipse, rect, path, circle, shine, linear, url, P } from './svg.mjs';

// The room's own mirror after the repair: a plain oval with a silver frame.
export function plainMirror(w, h) {
  return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 8, h / 2 - 8, '#c9d3dd') + ellipse(w / 2, h / 2, w / 2 - 26, h / 2 - 26, url('pm'), { sw: 4 }) +
    shine(`M${w * 0.3},${h * 0.32} L${w * 0.44},${h * 0.2}`, 8, 0.8) + shine(`M${w * 0.32},${h * 0.45} L${w * 0.56},${h * 0.27}`, 6, 0.6),
    linear('pm', [[0, '#f1fbff'], [1, '#b7dcf2']], 0, 0, 1, 1));
}

// A shell-shaped dish with the outline of the soap that belongs on it.
export function soapDish(w, h) {
  const cx = w / 2;
  return svg(w, h, path(`M10,${h * 0.55} Q${cx},${h + 10} ${w - 10},${h * 0.55} Z`, P.mint) +
    rect(cx - w * 0.3, h * 0.18, w * 0.6, h * 0.36, 22, 'none', { stroke: P.ink, sw: 4, so: 0.45 }) +
    circle(w * 0.22, h * 0.7, 6, P.white, { line: false }) + circle(w * 0.78, h * 0.7, 6, P.white, { line: false }));
}

// Blue water turning round in the bowl as it flushes.
export function flushSwirl(w, h) {
  const cx = w / 2, cy = h / 2;
  let arms = '';
  for (let i = 0; i < 3; i++) {
    const a = (i / 3) * Math.PI * 2;
    const x1 = cx + Math.cos(a) * w * 0.42, y1 = cy + Math.sin(a) * h * 0.42;
    const x2 = cx + Math.cos(a + 2) * w * 0.12, y2 = cy + Math.sin(a + 2) * h * 0.12;
    arms += path(`M${x1},${y1} Q${cx + Math.cos(a + 1) * w * 0.45},${cy + Math.sin(a + 1) * h * 0.45} ${x2},${y2}`, 'none', { stroke: '#ffffff', sw: 10 });
  }
  return svg(w, h, ellipse(cx, cy, w / 2 - 6, h / 2 - 6, '#7ec8f2', { line: false }) + arms);
}
