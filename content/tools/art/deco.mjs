// Decoration variants. Each category has three looks that differ in shape and in colour.
import { P, svg, rect, circle, ellipse, path, line, poly, g, linear, url, shade, shadow, shine } from './svg.mjs';

const SCHEMES = [
  { a: P.coral, b: P.sun, c: P.cream },
  { a: P.blue, b: P.mint, c: '#e8f6ff' },
  { a: P.grape, b: P.pink, c: '#f5edff' },
];
const S = (v) => SCHEMES[v % 3];

function knob(x, y) { return circle(x, y, 7, P.sun, { sw: 3 }); }

// ---- kitchen ----

export function counter(w, h, v) {
  const s = S(v);
  const top = v === 1 ? P.stone : v === 2 ? '#fff' : P.woodDark;
  let b = shadow(w / 2, h - 8, w * 0.48) + rect(10, 40, w - 20, h - 55, v === 2 ? 30 : 14, s.a);
  const doors = v === 1 ? 2 : 3, dw = (w - 40) / doors;
  for (let i = 0; i < doors; i++) {
    const x = 20 + i * dw;
    b += v === 2 ? ellipse(x + dw / 2, (h + 40) / 2, dw / 2 - 12, (h - 90) / 2, shade(s.a, 0.3), { sw: 4 }) : rect(x + 8, 60, dw - 16, h - 100, 12, shade(s.a, 0.3), { sw: 4 });
    b += knob(x + dw / 2, 80);
  }
  b += rect(0, 20, w, 30, v === 2 ? 15 : 8, top) + shine(`M30,30 L${w - 60},30`, 5, 0.6);
  // The sink is set flush into the top, so whatever stands on the counter stands level on it.
  if (v === 1) b += rect(w / 2 - 70, 27, 140, 16, 6, P.steel, { sw: 3 });
  return svg(w, h, b);
}

export function dining(w, h, v) {
  const s = S(v);
  const chair = (x, flip) => {
    const backs = [
      rect(x - 30, h - 250, 60, 110, 26, s.a),
      rect(x - 34, h - 240, 68, 100, 8, s.a) + line(x - 14, h - 230, x - 14, h - 150, P.ink, 4) + line(x + 14, h - 230, x + 14, h - 150, P.ink, 4),
      path(`M${x - 36},${h - 140} L${x - 36},${h - 210} Q${x},${h - 270} ${x + 36},${h - 210} L${x + 36},${h - 140} Z`, s.a) + circle(x, h - 200, 12, s.b, { sw: 3 }),
    ];
    return backs[v % 3] + rect(x - 40, h - 145, 80, 22, 10, s.b) + line(x - 30, h - 123, x - 34, h - 20, P.woodDeep, 8) + line(x + 30, h - 123, x + 34, h - 20, P.woodDeep, 8);
  };
  const tops = [
    rect(w / 2 - 120, h - 170, 240, 26, 12, P.woodDark),
    ellipse(w / 2, h - 160, 130, 22, P.white),
    rect(w / 2 - 110, h - 172, 220, 30, 4, P.stone),
  ];
  return svg(w, h, shadow(w / 2, h - 14, w * 0.45) + chair(70) + chair(w - 70) +
    line(w / 2, h - 150, w / 2, h - 22, P.woodDeep, 14) + ellipse(w / 2, h - 20, 50, 10, P.woodDeep) + tops[v % 3] +
    circle(w / 2 - 40, h - 180, 16, P.coral, { sw: 3 }) + circle(w / 2 + 30, h - 184, 20, P.white, { sw: 3 }));
}

export function rug(w, h, v, kind = 0) {
  const s = S(v + kind);
  const m = 10;
  const shapes = [
    () => rect(m, m, w - 2 * m, h - 2 * m, 24, s.a) + rect(m + 22, m + 18, w - 2 * m - 44, h - 2 * m - 36, 16, s.b, { sw: 4 }) + Array.from({ length: 5 }, (_, i) => circle(m + 60 + i * (w - 2 * m - 120) / 4, h / 2, 10, s.c, { sw: 3 })).join(''),
    () => ellipse(w / 2, h / 2, w / 2 - m, h / 2 - m, s.a) + ellipse(w / 2, h / 2, w / 2 - m - 30, h / 2 - m - 20, s.b, { sw: 4 }) + ellipse(w / 2, h / 2, w / 2 - m - 70, h / 2 - m - 40, s.c, { sw: 4 }),
    () => rect(m, m, w - 2 * m, h - 2 * m, 8, s.c) + Array.from({ length: 6 }, (_, i) => rect(m + 8 + i * (w - 2 * m - 16) / 6, m + 8, (w - 2 * m - 16) / 12, h - 2 * m - 16, 4, i % 2 ? s.a : s.b, { line: false })).join('') +
      Array.from({ length: 12 }, (_, i) => line(m + 20 + i * (w - 60) / 11, h - m, m + 20 + i * (w - 60) / 11, h, P.ink, 3)).join(''),
  ];
  return svg(w, h, shapes[v % 3]());
}

export function fridge(w, h, v) {
  const s = S(v);
  const body = [
    rect(10, 10, w - 20, h - 20, 40, s.c) + line(10, h * 0.38, w - 10, h * 0.38, P.ink, 5) + rect(w - 50, 60, 14, 80, 7, P.steel) + rect(w - 50, h * 0.45, 14, 120, 7, P.steel),
    rect(10, 10, w - 20, h - 20, 20, s.a) + line(w / 2, 10, w / 2, h - 10, P.ink, 5) + rect(w / 2 - 26, 80, 12, 140, 6, P.white) + rect(w / 2 + 14, 80, 12, 140, 6, P.white) +
      rect(30, h - 90, w / 2 - 50, 50, 10, shade(s.a, 0.3), { sw: 4 }),
    rect(10, 30, w - 20, h - 40, 70, s.b) + path(`M10,${h * 0.3} L${w - 10},${h * 0.3}`, 'none', { stroke: P.ink, sw: 5 }) + rect(30, 90, w - 60, 22, 11, P.steel) +
      circle(w / 2, h * 0.6, 40, s.a, { sw: 4 }) + circle(w / 2, h * 0.6, 16, P.white, { sw: 3 }),
  ];
  // The magnets belong to the old fridge only: a new fridge comes without them.
  const magnets = v % 3 === 0 ? rect(w / 2 - 30, h * 0.2, 24, 24, 6, P.pink, { sw: 3 }) + circle(w / 2 + 20, h * 0.24, 12, P.sun, { sw: 3 }) : '';
  return svg(w, h, shadow(w / 2, h - 6, w * 0.5) + body[v % 3] + shine(`M34,${h * 0.45} L34,${h - 60}`, 7, 0.5) + magnets);
}

export function stove(w, h, v) {
  const s = S(v);
  const oven = [
    rect(10, 40, w - 20, h - 50, 20, P.white) + rect(30, 120, w - 60, h - 150, 16, '#5d5370') + rect(50, 140, w - 100, h - 190, 10, '#f6a55a', { sw: 3, fo: 0.7 }),
    rect(10, 40, w - 20, h - 50, 40, s.a) + rect(36, 124, w - 72, h - 170, 26, '#5d5370') + rect(56, 144, w - 112, h - 210, 18, '#f6a55a', { sw: 3, fo: 0.7 }) +
      rect(50, 100, w - 100, 14, 7, P.steel, { sw: 3 }),
    rect(10, 40, w - 20, h - 50, 12, s.b) + rect(30, 110, w - 60, 80, 12, s.c, { sw: 4 }) + rect(30, 200, w - 60, h - 230, 12, s.c, { sw: 4 }),
  ];
  let knobs = '';
  for (let i = 0; i < 4; i++) knobs += circle(40 + i * (w - 80) / 3, 75, 12, i % 2 ? s.b : s.a, { sw: 3 });
  return svg(w, h, shadow(w / 2, h - 6, w * 0.5) + oven[v % 3] + knobs + rect(0, 20, w, 26, 10, P.slate) + rect(w / 2 - 50, h - 40, 100, 12, 6, P.steel, { sw: 3 }));
}

export function windowDeco(w, h, v) {
  const s = S(v);
  const r0 = Math.min(w, h) / 2 - 20, r1 = r0 - 24, cy = h / 2 - 10;
  // [frame, glass outline path, bars]
  const arch = (m) => `M${m},${h - 40 - (m - 30)} L${m},${h * 0.45} A${(w - 2 * m) / 2},${h * 0.4 - (m - 30) * 0.6} 0 0 1 ${w - m},${h * 0.45} L${w - m},${h - 40 - (m - 30)} Z`;
  const looks = [
    [rect(20, 20, w - 40, h - 60, 20, P.paper) + rect(0, h - 60, w, 30, 10, s.a), `M40,40 H${w - 40} V${h - 60} H40 Z`,
      line(w / 2, 40, w / 2, h - 60, P.paper, 14) + line(40, (h - 20) / 2, w - 40, (h - 20) / 2, P.paper, 14)],
    [path(arch(30), s.a), arch(55), line(w / 2, h * 0.12, w / 2, h - 65, s.a, 12) + line(55, h * 0.55, w - 55, h * 0.55, s.a, 10)],
    [circle(w / 2, cy, r0, s.b), `M${w / 2 - r1},${cy} A${r1},${r1} 0 1 1 ${w / 2 + r1},${cy} A${r1},${r1} 0 1 1 ${w / 2 - r1},${cy} Z`,
      line(w / 2, cy - r1, w / 2, cy + r1, s.b, 12) + line(w / 2 - r1, cy, w / 2 + r1, cy, s.b, 12)],
  ];
  const [frame, glass, bars] = looks[v % 3];
  const view = circle(w * 0.7, h * 0.3, 26, P.sun, { sw: 3 }) + cloud(w * 0.3, h * 0.28) +
    path(`M0,${h * 0.72} C${w * 0.3},${h * 0.55} ${w * 0.6},${h * 0.62} ${w},${h * 0.66} L${w},${h} L0,${h} Z`, P.leaf, { line: false });
  return svg(w, h, `<clipPath id="glassclip"><path d="${glass}"/></clipPath>` + frame + path(glass, 'url(#sky)', { line: false }) +
    g(view, { clip: 'url(#glassclip)' }) + bars + path(glass, 'none', { sw: 4 }) + shine(`M${w * 0.3},${h * 0.25} L${w * 0.22},${h * 0.4}`, 6, 0.6),
    linear('sky', [[0, '#9fdcff'], [1, '#eaf8ff']]));
}

function cloud(x, y) {
  return path(`M${x - 40},${y + 12} C${x - 60},${y + 12} ${x - 60},${y - 10} ${x - 38},${y - 10} C${x - 36},${y - 30} ${x - 6},${y - 32} ${x},${y - 16} C${x + 10},${y - 36} ${x + 44},${y - 30} ${x + 40},${y - 6} C${x + 60},${y - 6} ${x + 60},${y + 12} ${x + 40},${y + 12} Z`, '#fff', { sw: 3, so: 0.3 });
}

// ---- bedroom ----

export function bed(w, h, v) {
  const s = S(v);
  const heads = [
    rect(10, 20, 60, h - 40, 30, P.woodDark),
    path(`M10,${h - 20} L10,${h * 0.35} Q40,0 70,${h * 0.35} L70,${h - 20} Z`, s.a),
    rect(10, 60, 70, h - 80, 8, s.b) + circle(45, 110, 16, P.sun, { sw: 3 }),
  ];
  // The foot board matches the head board, so a new bed never keeps a post of the old one.
  const foot = [P.woodDark, s.a, s.b][v % 3];
  return svg(w, h, shadow(w / 2, h - 12, w * 0.48) + heads[v % 3] +
    rect(w - 50, h * 0.45, 40, h * 0.55 - 20, 16, foot) +
    rect(40, h * 0.5, w - 70, h * 0.3, 20, P.white) +
    rect(90, h * 0.38, w - 130, h * 0.4, 30, s.a) + (v === 0 ? Array.from({ length: 5 }, (_, i) => circle(150 + i * (w - 240) / 4, h * 0.56, 12, s.b, { sw: 3 })).join('') : '') +
    (v === 1 ? line(110, h * 0.5, w - 60, h * 0.5, s.b, 14) + line(110, h * 0.64, w - 60, h * 0.64, s.b, 14) : '') +
    (v === 2 ? path(`M${w * 0.5},${h * 0.5} l10,22 24,2 -18,16 6,24 -22,-12 -22,12 6,-24 -18,-16 24,-2 Z`, P.sun, { sw: 3 }) : '') +
    ellipse(140, h * 0.36, 60, 30, s.c) + line(30, h - 20, 30, h - 4, P.woodDeep, 10) + line(w - 30, h - 20, w - 30, h - 4, P.woodDeep, 10));
}

export function drawer(w, h, v) {
  const s = S(v);
  const rows = [3, 2, 4][v % 3];
  const r = [12, 30, 6][v % 3];
  let b = shadow(w / 2, h - 6, w * 0.5) + rect(10, 20, w - 20, h - 50, r, s.a);
  const rh = (h - 90) / rows;
  for (let i = 0; i < rows; i++) b += rect(28, 38 + i * rh, w - 56, rh - 12, r / 2, shade(s.a, 0.35), { sw: 4 }) + (v === 1 ? circle(w / 2, 38 + i * rh + rh / 2 - 6, 10, s.b, { sw: 3 }) : rect(w / 2 - 25, 38 + i * rh + rh / 2 - 12, 50, 12, 6, s.b, { sw: 3 }));
  b += line(30, h - 30, 24, h - 6, P.woodDeep, 10) + line(w - 30, h - 30, w - 24, h - 6, P.woodDeep, 10);
  return svg(w, h, b);
}

export function curtain(w, h, v) {
  const s = S(v);
  let b = rect(0, 8, w, 18, 9, P.woodDark) + circle(10, 17, 14, P.sun, { sw: 3 }) + circle(w - 10, 17, 14, P.sun, { sw: 3 });
  const panel = (x0, x1, tied) => {
    const mid = (x0 + x1) / 2;
    if (v % 3 === 0) return path(`M${x0},26 L${x1},26 L${x1},${h - 10} Q${mid},${h - 40} ${x0},${h - 10} Z`, s.a) + line(mid - 20, 40, mid - 20, h - 30, shade(s.a, -0.15), 5) + line(mid + 20, 40, mid + 20, h - 30, shade(s.a, -0.15), 5);
    if (v % 3 === 1) return path(`M${x0},26 L${x1},26 Q${tied ? x1 - 10 : x0 + 10},${h * 0.55} ${x1},${h - 10} L${x0},${h - 10} Z`.replace(`${x1},${h - 10} L${x0}`, tied ? `${x1},${h - 10} L${x0}` : `${x1},${h - 10} L${x0}`), s.a) +
      ellipse(tied ? x1 - 30 : x0 + 30, h * 0.55, 30, 12, s.b);
    return path(`M${x0},26 L${x1},26 L${x1},${h - 10} L${x0},${h - 10} Z`, s.c) + Array.from({ length: 4 }, (_, i) => circle(x0 + 20 + (i % 2) * 40, 70 + i * (h - 120) / 3, 10, s.b, { line: false })).join('');
  };
  b += panel(10, w * 0.36, true) + panel(w * 0.64, w - 10, false);
  if (v % 3 === 2) b += path(`M0,20 L${w},20 L${w},90 Q${w * 0.75},60 ${w / 2},90 Q${w * 0.25},60 0,90 Z`, s.a);
  return svg(w, h, b);
}

export function lamp(w, h, v) {
  const s = S(v);
  const cx = w / 2;
  const shades = [
    path(`M${cx - 60},110 L${cx - 35},20 L${cx + 35},20 L${cx + 60},110 Z`, s.a),
    path(`M${cx - 65},110 Q${cx - 65},20 ${cx},20 Q${cx + 65},20 ${cx + 65},110 Z`, s.b),
    circle(cx, 70, 55, s.c) + circle(cx, 70, 30, P.lemon, { sw: 3 }),
  ];
  const stands = [
    line(cx, 110, cx, h - 30, P.woodDeep, 10) + ellipse(cx, h - 24, 50, 14, P.woodDark),
    path(`M${cx},110 Q${cx + 40},${h * 0.6} ${cx},${h - 30}`, 'none', { stroke: P.slate, sw: 10 }) + rect(cx - 45, h - 36, 90, 24, 12, s.a),
    rect(cx - 30, 125, 60, h - 170, 30, s.a) + rect(cx - 50, h - 40, 100, 28, 10, s.b),
  ];
  return svg(w, h, shadow(cx, h - 12, 60) + stands[v % 3] + shades[v % 3] + shine(`M${cx - 30},40 L${cx - 40},95`, 5, 0.6));
}

// ---- living room ----

export function sofa(w, h, v) {
  const s = S(v);
  const backs = [
    rect(40, 30, w - 80, h * 0.55, 50, s.a),
    path(`M40,${h * 0.6} L40,80 Q${w / 2},-10 ${w - 40},80 L${w - 40},${h * 0.6} Z`, s.a),
    rect(40, 50, (w - 80) / 3, h * 0.5, 16, s.a) + rect(40 + (w - 80) / 3, 50, (w - 80) / 3, h * 0.5, 16, s.a) + rect(40 + 2 * (w - 80) / 3, 50, (w - 80) / 3, h * 0.5, 16, s.a),
  ];
  const arm = (x) => rect(x, h * 0.35, 70, h * 0.5, v === 1 ? 14 : 35, shade(s.a, -0.1));
  return svg(w, h, shadow(w / 2, h - 10, w * 0.48) + backs[v % 3] + rect(60, h * 0.55, w - 120, h * 0.25, 20, shade(s.a, 0.25)) +
    line(w / 2, h * 0.57, w / 2, h * 0.78, P.ink, 4) + arm(10) + arm(w - 80) +
    rect(80, h * 0.8, w - 160, 20, 10, shade(s.a, -0.2)) + line(60, h * 0.85, 60, h - 8, P.woodDeep, 10) + line(w - 60, h * 0.85, w - 60, h - 8, P.woodDeep, 10) +
    ellipse(150, h * 0.5, 50, 40, s.b, { t: `rotate(-12 150 ${h * 0.5})` }) + (v === 2 ? ellipse(w - 150, h * 0.5, 46, 38, P.sun, { t: `rotate(12 ${w - 150} ${h * 0.5})` }) : ''));
}

export function table(w, h, v) {
  const s = S(v);
  const tops = [
    ellipse(w / 2, 50, w / 2 - 10, 36, P.woodDark) + ellipse(w / 2, 44, w / 2 - 30, 24, shade(P.woodDark, 0.25), { line: false }),
    rect(10, 30, w - 20, 34, 10, 'rgba(191,232,255,0.85)'),
    rect(20, 26, w - 40, 44, 22, s.a),
  ];
  const legs = [
    line(w / 2, 80, w / 2, h - 30, P.woodDeep, 16) + ellipse(w / 2, h - 24, 70, 16, P.woodDeep),
    line(40, 64, 40, h - 10, P.slate, 10) + line(w - 40, 64, w - 40, h - 10, P.slate, 10) + rect(40, h * 0.7, w - 80, 12, 6, P.slate),
    rect(40, 60, 30, h - 70, 12, s.b) + rect(w - 70, 60, 30, h - 70, 12, s.b),
  ];
  return svg(w, h, shadow(w / 2, h - 8, w * 0.45) + legs[v % 3] + tops[v % 3] + circle(w * 0.35, 22, 16, P.pink, { sw: 3 }) + rect(w * 0.55, 4, 40, 30, 8, P.white, { sw: 4 }));
}

export function rod(w, h, v) {
  const s = S(v);
  const ends = [
    (x) => circle(x, h / 2, 18, P.sun),
    (x) => path(`M${x - 18},${h / 2} L${x},${h / 2 - 22} L${x + 18},${h / 2} L${x},${h / 2 + 22} Z`, s.a),
    (x) => path(`M${x},${h / 2 - 22} l6,15 16,1 -12,10 4,16 -14,-9 -14,9 4,-16 -12,-10 16,-1 Z`, P.pink),
  ];
  let rings = '';
  for (let i = 0; i < 8; i++) rings += circle(50 + i * (w - 100) / 7, h / 2 + 6, 9, 'none', { stroke: P.ink, sw: 4 });
  return svg(w, h, rect(24, h / 2 - 8, w - 48, 16, 8, v === 1 ? P.steel : v === 2 ? P.white : P.woodDark) + rings + ends[v % 3](24) + ends[v % 3](w - 24));
}

export function hangingLantern(w, h, v) {
  const s = S(v);
  const cx = w / 2;
  const bodies = [
    path(`M${cx - 70},90 L${cx + 70},90 L${cx + 50},${h - 60} L${cx - 50},${h - 60} Z`, 'rgba(255,240,160,0.9)') + line(cx, 90, cx, h - 60, P.woodDark, 6) + path(`M${cx - 80},90 L${cx + 80},90 L${cx},40 Z`, s.a),
    ellipse(cx, (h + 40) / 2, 80, (h - 120) / 2, s.a) + ellipse(cx, (h + 40) / 2, 40, (h - 160) / 2, P.lemon, { sw: 3 }) + rect(cx - 30, 50, 60, 20, 8, P.sun) + rect(cx - 30, h - 70, 60, 20, 8, P.sun),
    circle(cx, (h + 20) / 2, 85, s.c) + Array.from({ length: 6 }, (_, i) => circle(cx + Math.cos(i) * 50, (h + 20) / 2 + Math.sin(i) * 50, 12, s.b, { sw: 3 })).join('') + circle(cx, (h + 20) / 2, 24, P.lemon, { sw: 3 }),
  ];
  return svg(w, h, line(cx, 0, cx, 60, P.ink, 5) + bodies[v % 3] + shine(`M${cx - 40},110 L${cx - 40},${h - 100}`, 6, 0.5) + line(cx, h - 50, cx, h - 20, s.b, 8));
}

// ---- washroom ----

export function basin(w, h, v) {
  const s = S(v);
  const sinks = [
    rect(20, 120, w - 40, 70, 30, P.white) + path(`M${w / 2 - 40},190 L${w / 2 - 30},${h - 20} L${w / 2 + 30},${h - 20} L${w / 2 + 40},190 Z`, P.white),
    rect(10, 120, w - 20, h - 130, 20, s.a) + rect(30, 200, (w - 70) / 2, h - 230, 12, shade(s.a, 0.3), { sw: 4 }) + rect(40 + (w - 70) / 2, 200, (w - 70) / 2, h - 230, 12, shade(s.a, 0.3), { sw: 4 }) + ellipse(w / 2, 130, w / 2 - 40, 24, P.white),
    ellipse(w / 2, 150, w / 2 - 20, 50, s.b) + ellipse(w / 2, 140, w / 2 - 50, 26, P.white) + rect(w / 2 - 60, 190, 120, h - 210, 16, s.c),
  ];
  return svg(w, h, shadow(w / 2, h - 10, w * 0.4) + sinks[v % 3] +
    rect(w / 2 - 10, 60, 20, 60, 8, P.steel) + path(`M${w / 2 - 10},70 L${w / 2 - 50},70 L${w / 2 - 50},95`, 'none', { stroke: P.steel, sw: 14 }) + circle(w / 2 + 30, 100, 12, s.a, { sw: 3 }));
}

export function mirror(w, h, v) {
  const s = S(v);
  const shapes = [
    ellipse(w / 2, h / 2, w / 2 - 8, h / 2 - 8, s.a) + ellipse(w / 2, h / 2, w / 2 - 30, h / 2 - 30, url('mg'), { sw: 4 }),
    rect(8, 8, w - 16, h - 16, 20, s.a) + rect(30, 30, w - 60, h - 60, 12, url('mg'), { sw: 4 }) + Array.from({ length: 4 }, (_, i) => circle(i % 2 ? w - 20 : 20, i < 2 ? 20 : h - 20, 12, P.sun, { sw: 3 })).join(''),
    path(`M${w / 2},8 Q${w - 8},8 ${w - 8},${h / 2} L${w - 8},${h - 8} L8,${h - 8} L8,${h / 2} Q8,8 ${w / 2},8 Z`, s.b) + path(`M${w / 2},32 Q${w - 32},32 ${w - 32},${h / 2} L${w - 32},${h - 32} L32,${h - 32} L32,${h / 2} Q32,32 ${w / 2},32 Z`, url('mg'), { sw: 4 }),
  ];
  return svg(w, h, shapes[v % 3] + shine(`M${w * 0.32},${h * 0.3} L${w * 0.45},${h * 0.2}`, 8, 0.8) + shine(`M${w * 0.32},${h * 0.42} L${w * 0.55},${h * 0.26}`, 6, 0.6),
    linear('mg', [[0, '#eaf8ff'], [1, '#a9d4f0']], 0, 0, 1, 1));
}

// ---- garage ----

export function tyre(w, h, v) {
  const s = S(v);
  const cx = w / 2, cy = h / 2, R = Math.min(w, h) / 2 - 6;
  let spokes = '';
  const n = [5, 8, 3][v % 3];
  for (let i = 0; i < n; i++) {
    const a = (i / n) * Math.PI * 2 - Math.PI / 2;
    spokes += v % 3 === 2 ? path(`M${cx},${cy} L${cx + Math.cos(a - 0.35) * R * 0.55},${cy + Math.sin(a - 0.35) * R * 0.55} A${R * 0.55},${R * 0.55} 0 0 1 ${cx + Math.cos(a + 0.35) * R * 0.55},${cy + Math.sin(a + 0.35) * R * 0.55} Z`, s.b, { sw: 3 })
      : line(cx, cy, cx + Math.cos(a) * R * 0.55, cy + Math.sin(a) * R * 0.55, v % 3 ? P.white : s.b, v % 3 ? 8 : 16);
  }
  let tread = '';
  for (let i = 0; i < 24; i++) { const a = (i / 24) * Math.PI * 2; tread += line(cx + Math.cos(a) * R * 0.86, cy + Math.sin(a) * R * 0.86, cx + Math.cos(a) * R * 0.98, cy + Math.sin(a) * R * 0.98, '#3e3650', 5); }
  return svg(w, h, circle(cx, cy, R, '#4d4560') + tread + circle(cx, cy, R * 0.62, s.a) + spokes + circle(cx, cy, R * 0.16, P.stone, { sw: 4 }) +
    shine(`M${cx - R * 0.7},${cy - R * 0.3} A${R * 0.75},${R * 0.75} 0 0 1 ${cx - R * 0.3},${cy - R * 0.7}`, 6, 0.35));
}

// The flat tyre before it is pumped up: squashed at the bottom.
export function flatTyre(w, h) {
  const cx = w / 2, cy = h / 2, R = Math.min(w, h) / 2 - 6;
  return svg(w, h, path(`M${cx - R},${cy} A${R},${R} 0 0 1 ${cx + R},${cy} L${cx + R * 1.02},${cy + R * 0.6} Q${cx + R},${cy + R} ${cx},${cy + R * 0.96} Q${cx - R},${cy + R} ${cx - R * 1.02},${cy + R * 0.6} Z`, '#4d4560') +
    circle(cx, cy, R * 0.55, P.steel) + circle(cx, cy, R * 0.16, P.stone, { sw: 4 }));
}

export function rim(w, h) {
  const cx = w / 2, cy = h / 2, R = Math.min(w, h) / 2 - 6;
  let holes = '';
  for (let i = 0; i < 5; i++) { const a = (i / 5) * Math.PI * 2; holes += circle(cx + Math.cos(a) * R * 0.5, cy + Math.sin(a) * R * 0.5, R * 0.12, '#5d6f86', { sw: 3 }); }
  return svg(w, h, circle(cx, cy, R, P.steel) + circle(cx, cy, R * 0.8, P.stone, { sw: 4 }) + holes + circle(cx, cy, R * 0.2, P.slate));
}
