// Dirt that lies on top of a room: every layer has soft, semi-transparent edges
// so it reads as grime on the picture rather than as a sticker.
import { P, svg, rect, circle, ellipse, path, line, g, linear, radial, blur, url, rng, blobPath, smoothClosed } from './svg.mjs';

export function web(w, h, seed = 1) {
  const r = rng(seed);
  const cx = w * (0.45 + r() * 0.1), cy = h * (0.4 + r() * 0.1);
  const spokes = 9, rings = 5, R = Math.min(w, h) * 0.48;
  const ang = Array.from({ length: spokes }, (_, i) => (i / spokes) * Math.PI * 2 + r() * 0.3);
  let b = '';
  for (const a of ang) b += line(cx, cy, cx + Math.cos(a) * R, cy + Math.sin(a) * R, '#ffffff', 3, { opacity: 0.85 });
  for (let k = 1; k <= rings; k++) {
    const rr = (R * k) / (rings + 0.5);
    let d = '';
    ang.forEach((a, i) => {
      const a2 = ang[(i + 1) % spokes];
      const p1 = [cx + Math.cos(a) * rr, cy + Math.sin(a) * rr], p2 = [cx + Math.cos(a2) * rr, cy + Math.sin(a2) * rr];
      const m = [(p1[0] + p2[0]) / 2 - (p1[0] + p2[0] - 2 * cx) * 0.08, (p1[1] + p2[1]) / 2 - (p1[1] + p2[1] - 2 * cy) * 0.08];
      d += (i ? '' : `M${p1[0].toFixed(1)},${p1[1].toFixed(1)}`) + `Q${m[0].toFixed(1)},${m[1].toFixed(1)} ${p2[0].toFixed(1)},${p2[1].toFixed(1)}`;
    });
    b += `<path d="${d}" fill="none" stroke="#ffffff" stroke-width="2.5" opacity="0.8"/>`;
  }
  // a grey halo keeps the white threads visible on pale walls
  return svg(w, h, g(b, { filter: 'url(#halo)' }) + b + circle(cx, cy, 5, '#ffffff', { line: false, opacity: 0.9 }),
    `<filter id="halo" x="-10%" y="-10%" width="120%" height="120%"><feMorphology operator="dilate" radius="1.5"/><feColorMatrix type="matrix" values="0 0 0 0 0.45 0 0 0 0 0.42 0 0 0 0 0.45 0 0 0 0.55 0"/><feGaussianBlur stdDeviation="1.2"/></filter>`);
}

export function foam(w, h, seed = 2) {
  const r = rng(seed);
  let b = '';
  for (let i = 0; i < 26; i++) {
    const rr = 8 + r() * Math.min(w, h) * 0.14;
    const x = w * 0.15 + r() * w * 0.7, y = h * 0.2 + r() * h * 0.6;
    b += circle(x, y, rr, url('bub'), { stroke: '#ffffff', sw: 2.5, so: 0.9 });
    b += `<path d="M${(x - rr * 0.5).toFixed(1)},${(y - rr * 0.2).toFixed(1)} A${(rr * 0.55).toFixed(1)},${(rr * 0.55).toFixed(1)} 0 0 1 ${(x - rr * 0.1).toFixed(1)},${(y - rr * 0.55).toFixed(1)}" fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round"/>`;
  }
  return svg(w, h, ellipse(w / 2, h / 2, w * 0.42, h * 0.36, 'rgba(255,255,255,0.55)', { line: false, filter: 'url(#soft)' }) + b,
    blur('soft', 8) + radial('bub', [[0, '#ffffff', 0.25], [0.8, '#cdeeff', 0.55], [1, '#9fd8ff', 0.8]], 0.4, 0.4, 0.6));
}

export function drop(w, h, seed = 3) {
  const r = rng(seed);
  const pud = blobPath(w / 2, h * 0.62, w * 0.42, h * 0.3, 10, 0.22, r);
  return svg(w, h, path(pud, 'rgba(120,190,240,0.45)', { stroke: 'rgba(80,150,220,0.6)', sw: 3, filter: 'url(#soft)' }) +
    path(pud, 'rgba(150,210,250,0.35)', { line: false }) +
    path(`M${w * 0.5},${h * 0.08} C${w * 0.6},${h * 0.3} ${w * 0.66},${h * 0.42} ${w * 0.5},${h * 0.5} C${w * 0.34},${h * 0.42} ${w * 0.4},${h * 0.3} ${w * 0.5},${h * 0.08} Z`, 'rgba(120,190,245,0.75)', { stroke: 'rgba(60,130,210,0.7)', sw: 3 }) +
    `<path d="M${w * 0.46},${h * 0.3} Q${w * 0.44},${h * 0.38} ${w * 0.47},${h * 0.43}" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>` +
    ellipse(w * 0.36, h * 0.6, w * 0.08, h * 0.04, 'rgba(255,255,255,0.7)', { line: false }), blur('soft', 2.5));
}

export function mud(w, h, seed = 4, tint = P.mud) {
  const r = rng(seed);
  let spots = '';
  for (let i = 0; i < 7; i++) spots += path(blobPath(w * 0.2 + r() * w * 0.6, h * 0.25 + r() * h * 0.5, w * 0.06 + r() * w * 0.06, h * 0.05 + r() * h * 0.05, 8, 0.3, r), P.mudDark, { line: false, opacity: 0.55 });
  let splats = '';
  for (let i = 0; i < 6; i++) { const a = r() * Math.PI * 2; splats += circle(w / 2 + Math.cos(a) * w * 0.44, h / 2 + Math.sin(a) * h * 0.4, 4 + r() * 8, tint, { line: false, opacity: 0.7 }); }
  return svg(w, h, g(path(blobPath(w / 2, h / 2, w * 0.4, h * 0.36, 12, 0.25, r), tint, { line: false }) + spots, { filter: 'url(#soft)', opacity: 0.88 }) + splats +
    `<path d="M${w * 0.3},${h * 0.35} Q${w * 0.4},${h * 0.28} ${w * 0.5},${h * 0.3}" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.25"/>`, blur('soft', 3));
}

// Crumbs, peels and scraps: the pile the cleaning machine takes.
export function garbage(w, h, seed = 5) {
  const r = rng(seed);
  let b = ellipse(w / 2, h * 0.62, w * 0.44, h * 0.3, 'rgba(120,90,50,0.35)', { line: false, filter: 'url(#soft)' });
  const cols = ['#c9a36a', '#a8c76a', '#e7d7b4', '#d98b5a', '#9b7d5b', '#f0e1a0'];
  for (let i = 0; i < 22; i++) {
    const x = w * 0.15 + r() * w * 0.7, y = h * 0.35 + r() * h * 0.45, s = 5 + r() * 14;
    const c = cols[i % cols.length];
    b += i % 3 === 0 ? path(`M${x - s},${y} L${x},${y - s * 0.7} L${x + s},${y + s * 0.2} L${x + s * 0.1},${y + s * 0.7} Z`, c, { stroke: 'rgba(90,61,54,0.6)', sw: 2.5 })
      : circle(x, y, s * 0.45, c, { stroke: 'rgba(90,61,54,0.5)', sw: 2 });
  }
  return svg(w, h, b, blur('soft', 5));
}

export function paint(w, h, seed = 6, colour = '#b8b0a4') {
  // an ugly patch of old paint / stain on the wall that the brush covers up
  const r = rng(seed);
  let drips = '';
  for (let i = 0; i < 4; i++) { const x = w * (0.25 + r() * 0.5); drips += rect(x - 6, h * 0.5, 12, h * (0.25 + r() * 0.2), 6, colour, { line: false, opacity: 0.85 }) + circle(x, h * (0.78 + r() * 0.12), 8, colour, { line: false, opacity: 0.85 }); }
  return svg(w, h, g(path(blobPath(w / 2, h * 0.45, w * 0.4, h * 0.34, 11, 0.28, r), colour, { line: false }) + drips, { filter: 'url(#soft)', opacity: 0.9 }) +
    path(blobPath(w * 0.45, h * 0.42, w * 0.18, h * 0.12, 8, 0.3, r), 'rgba(90,70,50,0.25)', { line: false }), blur('soft', 2));
}

// A hole in the plaster with bricks showing, ragged soft edge.
export function brokenWall(w, h, seed = 7) {
  const r = rng(seed);
  const hole = blobPath(w / 2, h / 2, w * 0.42, h * 0.4, 14, 0.22, r);
  let bricks = '';
  for (let y = 0, row = 0; y < h; y += 34, row++) for (let x = (row % 2) * -35; x < w; x += 70) bricks += rect(x + 3, y + 3, 64, 28, 5, row % 3 ? '#d98468' : '#c9725a', { stroke: '#a45a48', sw: 2 });
  return svg(w, h, `<clipPath id="hole"><path d="${hole}"/></clipPath>` +
    path(hole, 'rgba(140,110,90,0.5)', { line: false, filter: 'url(#soft)', t: `translate(${w * 0.5},${h * 0.5}) scale(1.12) translate(${-w * 0.5},${-h * 0.5})` }) +
    g(rect(0, 0, w, h, 0, '#b9a08a', { line: false }) + bricks + rect(0, 0, w, 26, 0, 'rgba(90,61,54,0.25)', { line: false }), { clip: 'url(#hole)' }) +
    path(hole, 'none', { stroke: '#8b6a55', sw: 5, so: 0.7 }) +
    path(`M${w * 0.1},${h * 0.2} L${w * 0.02},${h * 0.1} M${w * 0.9},${h * 0.7} L${w * 0.98},${h * 0.82} L${w * 0.95},${h * 0.9}`, 'none', { stroke: '#8b6a55', sw: 3, so: 0.7 }), blur('soft', 6));
}

// The rim and hairline cracks of a broken patch of wall alone: drawn over the patch until it is
// painted over, so the last of it never fades out of sight while the job is still open.
export function wallCrack(w, h, seed = 7) {
  const r = rng(seed);
  const hole = blobPath(w / 2, h / 2, w * 0.42, h * 0.4, 14, 0.22, r);
  return svg(w, h, path(hole, 'none', { stroke: '#8b6a55', sw: 6, so: 0.9 }) +
    path(`M${w * 0.1},${h * 0.2} L${w * 0.02},${h * 0.1} M${w * 0.9},${h * 0.7} L${w * 0.98},${h * 0.82} L${w * 0.95},${h * 0.9}`, 'none', { stroke: '#8b6a55', sw: 4, so: 0.9 }));
}

// A green film of slime on glass or tiles.
export function film(w, h, seed = 8, colour = '#7bbf4a', alpha = 0.55) {
  const r = rng(seed);
  let streaks = '';
  for (let i = 0; i < 10; i++) { const x = r() * w; streaks += path(`M${x},${h * 0.1} C${x + 20},${h * 0.4} ${x - 20},${h * 0.6} ${x + 10},${h * 0.9}`, 'none', { stroke: colour, sw: 10 + r() * 16, so: 0.35 }); }
  let spots = '';
  for (let i = 0; i < 18; i++) spots += circle(r() * w, r() * h, 6 + r() * 20, colour, { line: false, opacity: 0.3 });
  return svg(w, h, g(rect(w * 0.04, h * 0.04, w * 0.92, h * 0.92, Math.min(w, h) * 0.15, colour, { line: false, opacity: alpha }) + streaks + spots, { filter: 'url(#soft)' }), blur('soft', Math.min(w, h) * 0.025));
}

// Dust on the car: a veil of brown specks. Three looks, offset by seed.
export function dust(w, h, seed = 9) {
  const r = rng(seed);
  let b = '';
  for (let i = 0; i < 40; i++) b += circle(r() * w, r() * h, 4 + r() * 16, i % 2 ? '#a27b52' : '#c49b6c', { line: false, opacity: 0.35 + r() * 0.3 });
  return svg(w, h, g(path(blobPath(w / 2, h / 2, w * 0.45, h * 0.42, 12, 0.2, r), '#b48a5e', { line: false, opacity: 0.45 }) + b, { filter: 'url(#soft)' }), blur('soft', 3));
}

// A broken mirror: glass with a star of cracks and a missing piece.
export function crackedMirror(w, h) {
  const cx = w * 0.55, cy = h * 0.45;
  let cracks = '';
  const r = rng(12);
  for (let i = 0; i < 8; i++) {
    const a = (i / 8) * Math.PI * 2 + r() * 0.4;
    let x = cx, y = cy, d = `M${cx},${cy}`;
    for (let k = 0; k < 4; k++) { x += Math.cos(a + (r() - 0.5) * 0.7) * w * 0.12; y += Math.sin(a + (r() - 0.5) * 0.7) * h * 0.12; d += `L${x.toFixed(1)},${y.toFixed(1)}`; }
    cracks += `<path d="${d}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/><path d="${d}" fill="none" stroke="#6f8aa6" stroke-width="1.5" stroke-linejoin="round"/>`;
  }
  return svg(w, h, ellipse(w / 2, h / 2, w / 2 - 8, h / 2 - 8, P.woodDark) + ellipse(w / 2, h / 2, w / 2 - 28, h / 2 - 28, url('glass'), { sw: 4 }) +
    `<clipPath id="m"><ellipse cx="${w / 2}" cy="${h / 2}" rx="${w / 2 - 30}" ry="${h / 2 - 30}"/></clipPath>` +
    g(cracks + path(`M${cx},${cy} L${cx + w * 0.2},${cy - h * 0.12} L${cx + w * 0.16},${cy + h * 0.1} Z`, '#5d6f86', { sw: 3 }), { clip: 'url(#m)' }),
  linear('glass', [[0, '#e6f6ff'], [1, '#a9cfe9']], 0, 0, 1, 1));
}

// The missing piece of the mirror.
export function glassPiece(w, h) {
  return svg(w, h, path(`M${w * 0.1},${h * 0.55} L${w * 0.9},${h * 0.1} L${w * 0.75},${h * 0.9} Z`, url('gl'), { stroke: '#6f8aa6', sw: 4 }) +
    `<path d="M${w * 0.3},${h * 0.52} L${w * 0.7},${h * 0.3}" stroke="#fff" stroke-width="5" stroke-linecap="round"/>`,
  linear('gl', [[0, '#e6f6ff'], [1, '#a9cfe9']], 0, 0, 1, 1));
}

// Water left on the car after the shower: runs and drops.
export function waterLayer(w, h, seed = 13) {
  const r = rng(seed);
  let b = '';
  for (let i = 0; i < 26; i++) { const x = r() * w, y = r() * h * 0.8; b += path(`M${x},${y} C${x + 6},${y + 10} ${x + 8},${y + 24} ${x},${y + 28} C${x - 8},${y + 24} ${x - 6},${y + 10} ${x},${y} Z`, 'rgba(143,208,247,0.7)', { stroke: 'rgba(79,163,232,0.7)', sw: 2 }); }
  return svg(w, h, rect(0, 0, w, h, 40, 'rgba(143,208,247,0.25)', { line: false, filter: 'url(#soft)' }) + b, blur('soft', 10));
}

// A branch / twigs and leaves fallen on the car.
export function branch(w, h, seed = 14) {
  const r = rng(seed);
  let leaves = '';
  for (let i = 0; i < 6; i++) { const x = w * (0.2 + i * 0.12), y = h * (0.35 + (i % 2) * 0.3); leaves += ellipse(x, y, 18, 9, i % 2 ? P.grass : P.leaf, { sw: 3, t: `rotate(${-30 + r() * 60} ${x} ${y})` }); }
  return svg(w, h, path(`M${w * 0.05},${h * 0.6} Q${w * 0.5},${h * 0.4} ${w * 0.95},${h * 0.5}`, 'none', { stroke: P.woodDeep, sw: 14 }) +
    path(`M${w * 0.4},${h * 0.5} L${w * 0.55},${h * 0.15} M${w * 0.65},${h * 0.46} L${w * 0.78},${h * 0.8}`, 'none', { stroke: P.woodDeep, sw: 8 }) + leaves);
}

// Dirt that the broom sweeps: a grey dusty heap.
export function dustPile(w, h, seed = 15) {
  const r = rng(seed);
  let b = '';
  for (let i = 0; i < 24; i++) b += circle(w * 0.15 + r() * w * 0.7, h * 0.4 + r() * h * 0.45, 3 + r() * 8, i % 3 ? '#9d948a' : '#c9bfb2', { line: false, opacity: 0.8 });
  return svg(w, h, g(path(blobPath(w / 2, h * 0.62, w * 0.42, h * 0.28, 10, 0.25, r), '#a89e92', { line: false, opacity: 0.75 }), { filter: 'url(#soft)' }) + b +
    path(`M${w * 0.3},${h * 0.3} q10,-20 20,0 M${w * 0.6},${h * 0.25} q10,-20 20,0`, 'none', { stroke: '#bbb2a8', sw: 3 }), blur('soft', 4));
}
