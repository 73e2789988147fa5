// Buttons, panels, the logo, hints, particles and the tools we draw ourselves.
// Buttons carry icons only: a child who cannot read can still find play, home and next.
import { P, svg, rect, circle, ellipse, path, line, poly, g, linear, radial, blur, url, shade, shine } from './svg.mjs';

// A round, glossy button with a white icon in the middle.
function button(w, h, colour, icon) {
  const r = Math.min(w, h) / 2;
  return svg(w, h,
    circle(w / 2, h / 2 + 5, r - 6, shade(colour, -0.3), { line: false }) +
    circle(w / 2, h / 2, r - 8, colour, { sw: 5 }) +
    ellipse(w / 2, h / 2 - r * 0.42, r * 0.55, r * 0.22, '#fff', { line: false, opacity: 0.35 }) +
    g(icon, { t: `translate(${w / 2},${h / 2}) scale(${r / 64})` }));
}

const ICON = { fill: '#ffffff', stroke: P.ink, sw: 4 };
const ic = (d, o = {}) => path(d, o.fill ?? ICON.fill, { stroke: ICON.stroke, sw: o.sw ?? ICON.sw });

const ICONS = {
  play: ic('M-14,-26 L28,0 L-14,26 Q-22,30 -22,20 L-22,-20 Q-22,-30 -14,-26 Z'),
  home: ic('M-30,-2 L0,-30 L30,-2 L22,-2 L22,28 L-22,28 L-22,-2 Z') + rect(-8, 8, 16, 20, 4, P.sun, { sw: 3 }),
  next: ic('M-26,-10 L4,-10 L4,-26 L30,0 L4,26 L4,10 L-26,10 Z'),
  back: ic('M26,-10 L-4,-10 L-4,-26 L-30,0 L-4,26 L-4,10 L26,10 Z'),
  replay: path('M20,-18 A27,27 0 1 0 26,8', 'none', { stroke: P.ink, sw: 18 }) + path('M20,-18 A27,27 0 1 0 26,8', 'none', { stroke: '#fff', sw: 10 }) + ic('M8,-30 L32,-28 L24,-6 Z'),
  selection: rect(-28, -28, 24, 24, 6, '#fff', { sw: 4 }) + rect(4, -28, 24, 24, 6, P.sun, { sw: 4 }) + rect(-28, 4, 24, 24, 6, P.sun, { sw: 4 }) + rect(4, 4, 24, 24, 6, '#fff', { sw: 4 }),
  yes: path('M-24,0 L-6,18 L26,-18', 'none', { stroke: P.ink, sw: 20 }) + path('M-24,0 L-6,18 L26,-18', 'none', { stroke: '#fff', sw: 11 }),
  no: path('M-20,-20 L20,20 M20,-20 L-20,20', 'none', { stroke: P.ink, sw: 20 }) + path('M-20,-20 L20,20 M20,-20 L-20,20', 'none', { stroke: '#fff', sw: 11 }),
  music: ic('M-6,-28 L24,-34 L24,14', { sw: 4 }).replace('fill="#ffffff"', 'fill="none"') + path('M-6,-28 L24,-34 L24,14 M-6,-28 L-6,22', 'none', { stroke: '#fff', sw: 8 }) +
    ellipse(-14, 22, 12, 9, '#fff', { sw: 4 }) + ellipse(16, 14, 12, 9, '#fff', { sw: 4 }),
  sound: ic('M-30,-10 L-14,-10 L4,-26 L4,26 L-14,10 L-30,10 Z') + path('M14,-12 Q22,0 14,12 M22,-22 Q36,0 22,22', 'none', { stroke: '#fff', sw: 6 }),
  settings: (() => {
    let teeth = '';
    for (let i = 0; i < 8; i++) teeth += rect(-7, -32, 14, 16, 4, '#fff', { sw: 4, t: `rotate(${i * 45})` });
    return teeth + circle(0, 0, 22, '#fff', { sw: 4 }) + circle(0, 0, 9, P.blue, { sw: 4 });
  })(),
  pause: rect(-22, -24, 15, 48, 6, '#fff', { sw: 4 }) + rect(7, -24, 15, 48, 6, '#fff', { sw: 4 }),
  menu: rect(-26, -22, 52, 10, 5, '#fff', { sw: 3 }) + rect(-26, -5, 52, 10, 5, '#fff', { sw: 3 }) + rect(-26, 12, 52, 10, 5, '#fff', { sw: 3 }),
  fridge: rect(-20, -30, 40, 60, 10, '#fff', { sw: 4 }) + line(-20, -6, 20, -6, P.ink, 4) + line(12, -24, 12, -14, P.ink, 5) + line(12, 2, 12, 16, P.ink, 5),
  // A tall and a small figure side by side: the grown-ups' corner.
  grownups: circle(-12, -18, 11, '#fff', { sw: 4 }) + ic('M-28,30 L-28,4 Q-28,-4 -20,-4 L-4,-4 Q4,-4 4,4 L4,30 Z') +
    circle(17, 2, 8, '#fff', { sw: 4 }) + ic('M6,30 L6,18 Q6,12 12,12 L22,12 Q28,12 28,18 L28,30 Z'),
};

const BUTTONS = {
  play: [P.grass], home: [P.blue], next: [P.grass], back: [P.apricot], replay: [P.apricot], selection: [P.grape],
  yes: [P.grass], no: [P.cherry], close: [P.cherry, 'no'], music: [P.teal], sound: [P.teal], settings: [P.blue], pause: [P.blue], menu: [P.grape], fridge: [P.sky],
  games: [P.sun, 'selection'], grownups: [P.steel],
};

export function uiButton(w, h, kind) {
  const [colour, icon = kind] = BUTTONS[kind];
  return button(w, h, colour, ICONS[icon]);
}

// The off-mark laid over the music and sound switches.
export function offMark(w, h) {
  const r = Math.min(w, h) / 2 - 8;
  return svg(w, h, circle(w / 2, h / 2, r, 'none', { stroke: P.cherry, sw: 14, so: 0.95 }) +
    line(w / 2 - r * 0.7, h / 2 - r * 0.7, w / 2 + r * 0.7, h / 2 + r * 0.7, P.cherry, 14));
}

export function lock(w, h) {
  return svg(w, h, path(`M${w * 0.3},${h * 0.48} L${w * 0.3},${h * 0.32} A${w * 0.2},${w * 0.2} 0 0 1 ${w * 0.7},${h * 0.32} L${w * 0.7},${h * 0.48}`, 'none', { stroke: P.ink, sw: 22 }) +
    path(`M${w * 0.3},${h * 0.48} L${w * 0.3},${h * 0.32} A${w * 0.2},${w * 0.2} 0 0 1 ${w * 0.7},${h * 0.32} L${w * 0.7},${h * 0.48}`, 'none', { stroke: P.steel, sw: 13 }) +
    rect(w * 0.16, h * 0.45, w * 0.68, h * 0.48, 18, P.sun) + circle(w / 2, h * 0.64, w * 0.07, P.ink, { line: false }) + rect(w / 2 - 5, h * 0.66, 10, h * 0.14, 5, P.ink, { line: false }) +
    shine(`M${w * 0.24},${h * 0.55} L${w * 0.24},${h * 0.8}`, 6, 0.6));
}

export function barFrame(w, h) {
  return svg(w, h, rect(4, 4, w - 8, h - 8, (h - 8) / 2, P.cream, { sw: 6 }) + rect(14, 14, w - 28, h - 28, (h - 28) / 2, '#f0dcc0', { line: false }));
}
export function barFill(w, h) {
  let stripes = '';
  for (let x = -h; x < w; x += 40) stripes += poly([[x, h], [x + 20, h], [x + 20 + h, 0], [x + h, 0]], '#fff', { line: false, opacity: 0.25 });
  return svg(w, h, `<clipPath id="c"><rect x="0" y="0" width="${w}" height="${h}" rx="${h / 2}"/></clipPath>` +
    g(rect(0, 0, w, h, h / 2, url('fill'), { line: false }) + stripes + rect(h / 2, 4, w - h, h * 0.25, h * 0.12, '#fff', { line: false, opacity: 0.4 }), { clip: 'url(#c)' }),
  linear('fill', [[0, P.mint], [0.5, P.leaf], [1, P.sun]], 0, 0, 1, 0));
}

// An arrow hint that points down at the next spot.
export function arrow(w, h) {
  return svg(w, h, path(`M${w * 0.35},6 L${w * 0.65},6 L${w * 0.65},${h * 0.5} L${w * 0.9},${h * 0.5} L${w / 2},${h - 8} L${w * 0.1},${h * 0.5} L${w * 0.35},${h * 0.5} Z`, P.sun, { sw: 6 }) +
    shine(`M${w * 0.45},20 L${w * 0.45},${h * 0.45}`, 6, 0.7));
}

// A glowing ring drawn under a target to say "here".
export function ring(w, h) {
  return svg(w, h, circle(w / 2, h / 2, w / 2 - 10, 'none', { stroke: P.sun, sw: 10, so: 0.9 }) + circle(w / 2, h / 2, w / 2 - 26, 'none', { stroke: '#fff', sw: 5, so: 0.8 }));
}

// A clock that fills while something is on its way: the face (ring, hour marks and a small
// hub, open in the middle) goes over a white disc, tinted where it is used, that fills
// clockwise from the top.
export function clockFace(w, h) {
  const r = Math.min(w, h) / 2 - 10;
  let marks = '';
  for (let i = 0; i < 12; i++) marks += rect(-5, -r + 8, 10, i % 3 ? 16 : 26, 5, P.ink, { line: false, t: `translate(${w / 2},${h / 2}) rotate(${i * 30})` });
  return svg(w, h, circle(w / 2, h / 2, r, 'none', { stroke: P.ink, sw: 16 }) + circle(w / 2, h / 2, r, 'none', { stroke: P.cream, sw: 8 }) +
    marks + circle(w / 2, h / 2, r * 0.1, P.coral, { sw: 5 }));
}
export function clockFill(w, h) {
  const r = Math.min(w, h) / 2 - 12;
  return svg(w, h, circle(w / 2, h / 2, r, '#ffffff', { line: false }));
}

export function panel(w, h) {
  return svg(w, h, rect(10, 16, w - 20, h - 20, 40, 'rgba(90,61,54,0.25)', { line: false }) + rect(10, 6, w - 20, h - 20, 40, P.cream, { sw: 6 }) +
    rect(30, 26, w - 60, h - 60, 28, '#fff3dc', { line: false }) + rect(w * 0.25, 0, w * 0.5, 40, 20, P.coral, { sw: 5 }));
}

export function pickerBar(w, h) {
  return svg(w, h, rect(6, 12, w - 12, h - 18, 36, 'rgba(90,61,54,0.22)', { line: false }) + rect(6, 6, w - 12, h - 18, 36, P.cream, { sw: 6 }) +
    rect(20, 18, w - 40, 14, 7, '#fff', { line: false, opacity: 0.7 }));
}
export function pickerButton(w, h, colour = P.sky) {
  return svg(w, h, rect(8, 12, w - 16, h - 16, 28, shade(colour, -0.3), { line: false }) + rect(8, 6, w - 16, h - 16, 28, colour, { sw: 5 }) +
    rect(20, 14, w - 40, 12, 6, '#fff', { line: false, opacity: 0.45 }));
}

// ---- logo ----

// Letters as round strokes in a 60x100 box.
const LETTERS = {
  T: 'M0,0 H60 M30,0 V100', I: 'M10,0 V100', D: 'M0,0 V100 H20 C75,100 75,0 20,0 Z', Y: 'M0,0 L30,48 L60,0 M30,48 V100',
  H: 'M0,0 V100 M60,0 V100 M0,50 H60', O: 'M30,0 C-10,0 -10,100 30,100 C70,100 70,0 30,0 Z', U: 'M0,0 V62 C0,110 60,110 60,62 V0',
  S: 'M58,14 C50,-4 4,-6 4,24 C4,50 58,46 58,74 C58,106 8,104 0,86', E: 'M58,0 H0 V100 H58 M0,50 H44',
};
const WIDTH = { I: 20 };

export function logo(w, h) {
  const cols = [P.coral, P.sun, P.mint, P.sky, P.grape, P.pink, P.apricot, P.leaf, P.blue];
  const words = ['TIDY', 'HOUSE'];
  let body = '';
  const s = 1.35, sw = 27;
  let ci = 0;
  words.forEach((word, wi) => {
    const widths = [...word].map((c) => (WIDTH[c] ?? 60) * s + 40);
    const total = widths.reduce((a, b) => a + b, 0) - 40;
    let x = wi === 0 ? 40 : w - 40 - total;
    const y = wi === 0 ? 60 : 230;
    [...word].forEach((c, i) => {
      const tr = `translate(${x},${y + (i % 2 ? 8 : 0)}) scale(${s})`;
      const d = LETTERS[c];
      body += `<g transform="${tr}"><path d="${d}" fill="none" stroke="rgba(90,61,54,0.3)" stroke-width="${(sw + 14) / s}" stroke-linecap="round" stroke-linejoin="round" transform="translate(0,${6 / s})"/>` +
        `<path d="${d}" fill="none" stroke="${P.ink}" stroke-width="${(sw + 12) / s}" stroke-linecap="round" stroke-linejoin="round"/>` +
        `<path d="${d}" fill="none" stroke="${cols[ci++ % cols.length]}" stroke-width="${sw / s}" stroke-linecap="round" stroke-linejoin="round"/>` +
        `<path d="${d}" fill="none" stroke="#fff" stroke-width="${4 / s}" stroke-linecap="round" stroke-linejoin="round" opacity="0.5" transform="translate(-3,-3)"/></g>`;
      x += widths[i];
    });
  });
  // a little roof over "HOUSE" and a sparkle on "TIDY"
  const roof = `M${w - 440},215 L${w - 260},150 L${w - 80},215`;
  body += path(roof, 'none', { stroke: P.ink, sw: 30 }) + path(roof, 'none', { stroke: P.cherry, sw: 18 });
  body += sparkleShape(w - 120, 90, 44, P.sun);
  return svg(w, h, body);
}

function sparkleShape(x, y, r, c) {
  return path(`M${x},${y - r} Q${x + r * 0.15},${y - r * 0.15} ${x + r},${y} Q${x + r * 0.15},${y + r * 0.15} ${x},${y + r} Q${x - r * 0.15},${y + r * 0.15} ${x - r},${y} Q${x - r * 0.15},${y - r * 0.15} ${x},${y - r} Z`, c, { sw: 4 });
}

// ---- particles ----

export function sparkle(w, h) { return svg(w, h, sparkleShape(w / 2, h / 2, w / 2 - 6, P.lemon).replace(`stroke="${P.ink}"`, 'stroke="#ffffff"')); }
export function dot(w, h) { return svg(w, h, circle(w / 2, h / 2, w / 2, url('d'), { line: false }), radial('d', [[0, '#fff', 1], [0.5, '#fff', 0.6], [1, '#fff', 0]])); }
export function bubble(w, h) {
  return svg(w, h, circle(w / 2, h / 2, w / 2 - 4, url('b'), { stroke: '#fff', sw: 3 }) + shine(`M${w * 0.28},${h * 0.45} A${w * 0.25},${w * 0.25} 0 0 1 ${w * 0.45},${h * 0.28}`, 4, 0.9),
    radial('b', [[0, '#ffffff', 0.1], [0.75, '#bfe8ff', 0.35], [1, '#d9b8ff', 0.7]], 0.4, 0.4, 0.6));
}
export function star(w, h) {
  const c = w / 2, R = w / 2 - 6, r = R * 0.45;
  const pts = [];
  for (let i = 0; i < 10; i++) { const a = -Math.PI / 2 + (i * Math.PI) / 5; const rr = i % 2 ? r : R; pts.push([c + Math.cos(a) * rr, c + Math.sin(a) * rr + 2]); }
  return svg(w, h, poly(pts, P.sun, { stroke: '#f2a93b', sw: 4 }) + shine(`M${c - R * 0.3},${c - R * 0.05} L${c - R * 0.1},${c - R * 0.4}`, 4, 0.7));
}
export function waterDrop(w, h) {
  return svg(w, h, path(`M${w / 2},4 C${w * 0.85},${h * 0.45} ${w * 0.95},${h * 0.65} ${w * 0.8},${h * 0.82} C${w * 0.62},${h} ${w * 0.38},${h} ${w * 0.2},${h * 0.82} C${w * 0.05},${h * 0.65} ${w * 0.15},${h * 0.45} ${w / 2},4 Z`, 'rgba(143,208,247,0.85)', { stroke: '#fff', sw: 3 }));
}
export function heart(w, h) {
  return svg(w, h, path(`M${w / 2},${h * 0.88} C${w * 0.1},${h * 0.6} 0,${h * 0.35} ${w * 0.2},${h * 0.18} C${w * 0.35},${h * 0.05} ${w * 0.48},${h * 0.18} ${w / 2},${h * 0.28} C${w * 0.52},${h * 0.18} ${w * 0.65},${h * 0.05} ${w * 0.8},${h * 0.18} C${w},${h * 0.35} ${w * 0.9},${h * 0.6} ${w / 2},${h * 0.88} Z`, P.rose, { stroke: '#fff', sw: 3 }));
}
export function confetti(w, h, colour = P.pink) {
  return svg(w, h, rect(w * 0.2, h * 0.35, w * 0.6, h * 0.3, 4, colour, { stroke: '#fff', sw: 2, t: `rotate(25 ${w / 2} ${h / 2})` }));
}
// Old food: green stink waves rising and a fly, drawn over an item that goes in the bin.
export function stink(w, h) {
  const wave = (x) => `M${x},${h * 0.92} C${x - w * 0.12},${h * 0.75} ${x + w * 0.12},${h * 0.6} ${x},${h * 0.45} C${x - w * 0.12},${h * 0.32} ${x + w * 0.1},${h * 0.2} ${x},${h * 0.08}`;
  const waves = [0.3, 0.5, 0.7].map((f) => path(wave(w * f), 'none', { stroke: '#3f6b2a', sw: 9 }) + path(wave(w * f), 'none', { stroke: '#9bd36a', sw: 5 })).join('');
  const fly = g(ellipse(0, 0, 9, 7, '#3b3550', { sw: 2 }) + ellipse(-7, -8, 7, 5, '#e9f6ff', { sw: 2, opacity: 0.9 }) + ellipse(7, -8, 7, 5, '#e9f6ff', { sw: 2, opacity: 0.9 }),
    { t: `translate(${w * 0.82},${h * 0.22})` });
  return svg(w, h, waves + fly);
}
export function puff(w, h) {
  return svg(w, h, g(circle(w * 0.35, h * 0.55, w * 0.25, '#fff', { line: false }) + circle(w * 0.6, h * 0.45, w * 0.3, '#fff', { line: false }) + circle(w * 0.5, h * 0.65, w * 0.22, '#fff', { line: false }), { filter: 'url(#s)', opacity: 0.8 }), blur('s', 3));
}

// ---- tools we draw ourselves ----

export function towel(w, h, colour = P.sky) {
  return svg(w, h, rect(12, 22, w - 24, h - 34, 22, shade(colour, -0.15)) + rect(12, 12, w - 24, h - 40, 22, colour) +
    line(24, h * 0.32, w - 24, h * 0.32, '#fff', 6, { opacity: 0.8 }) + line(24, h * 0.42, w - 24, h * 0.42, '#fff', 6, { opacity: 0.8 }) +
    path(`M12,${h * 0.62} Q${w / 2},${h * 0.52} ${w - 12},${h * 0.62}`, 'none', { stroke: P.ink, sw: 4 }));
}
// Grime that shows on the towel while it wipes.
export function towelDirt(w, h) {
  return svg(w, h, g(ellipse(w * 0.45, h * 0.5, w * 0.32, h * 0.26, '#8a5a34', { line: false, opacity: 0.55 }) + circle(w * 0.7, h * 0.35, w * 0.1, '#6f4a2a', { line: false, opacity: 0.5 }), { filter: 'url(#s)' }), blur('s', 4));
}

export function sprayBottle(w, h, colour = P.teal) {
  return svg(w, h, rect(w * 0.22, h * 0.42, w * 0.56, h * 0.54, 26, colour) + rect(w * 0.3, h * 0.55, w * 0.4, h * 0.22, 10, '#fff', { sw: 3, opacity: 0.85 }) +
    rect(w * 0.36, h * 0.3, w * 0.28, h * 0.14, 6, P.white) +
    path(`M${w * 0.3},${h * 0.3} L${w * 0.3},${h * 0.12} L${w * 0.88},${h * 0.12} L${w * 0.92},${h * 0.22} L${w * 0.62},${h * 0.22} L${w * 0.62},${h * 0.3} Z`, P.coral) +
    path(`M${w * 0.5},${h * 0.22} Q${w * 0.42},${h * 0.34} ${w * 0.2},${h * 0.36}`, 'none', { stroke: P.coral, sw: 12 }) +
    shine(`M${w * 0.3},${h * 0.5} L${w * 0.3},${h * 0.88}`, 6, 0.6));
}

export function scrub(w, h, colour = P.sun) {
  let bristles = '';
  for (let x = 30; x < w - 20; x += 18) bristles += line(x, h * 0.62, x, h * 0.9, '#fff', 9) + line(x, h * 0.62, x, h * 0.9, P.inkSoft, 2);
  return svg(w, h, bristles + rect(12, h * 0.38, w - 24, h * 0.28, 24, colour) + path(`M${w * 0.25},${h * 0.4} Q${w / 2},${h * 0.02} ${w * 0.75},${h * 0.4}`, 'none', { stroke: P.ink, sw: 22 }) +
    path(`M${w * 0.25},${h * 0.4} Q${w / 2},${h * 0.02} ${w * 0.75},${h * 0.4}`, 'none', { stroke: shade(colour, -0.25), sw: 12 }) + shine(`M40,${h * 0.46} L${w - 60},${h * 0.46}`, 5, 0.6));
}

export function webBrush(w, h) {
  let fluff = '';
  const cols = [P.pink, P.sun, P.mint, P.sky, P.lilac];
  for (let i = 0; i < 9; i++) { const a = -Math.PI / 2 + (i - 4) * 0.32; fluff += ellipse(w / 2 + Math.cos(a) * 40, 92 + Math.sin(a) * 40, 26, 46, cols[i % 5], { sw: 4, t: `rotate(${(a * 180) / Math.PI + 90} ${w / 2 + Math.cos(a) * 40} ${92 + Math.sin(a) * 40})` }); }
  // The feather head sits a little below the top edge, so it is drawn whole.
  return svg(w, h, rect(w / 2 - 9, 112, 18, h - 122, 9, P.woodDark) + fluff + circle(w / 2, 118, 18, P.coral));
}

export function machine(w, h) {
  return svg(w, h, path(`M${w * 0.62},${h * 0.05} L${w * 0.62},${h * 0.55}`, 'none', { stroke: P.ink, sw: 20 }) + path(`M${w * 0.62},${h * 0.05} L${w * 0.62},${h * 0.55}`, 'none', { stroke: P.steel, sw: 10 }) +
    rect(w * 0.52, 4, w * 0.3, 26, 13, P.cherry) +
    rect(w * 0.08, h * 0.5, w * 0.66, h * 0.36, 40, P.cherry) + circle(w * 0.3, h * 0.88, h * 0.08, '#5d5370') + circle(w * 0.6, h * 0.88, h * 0.08, '#5d5370') +
    circle(w * 0.3, h * 0.66, h * 0.08, P.sun, { sw: 4 }) + rect(w * 0.62, h * 0.82, w * 0.34, h * 0.12, 10, P.slate) + shine(`M${w * 0.16},${h * 0.6} L${w * 0.2},${h * 0.56}`, 6, 0.6));
}

export function toiletCleaner(w, h) {
  return svg(w, h, rect(w * 0.2, h * 0.35, w * 0.6, h * 0.6, 30, P.blue) + rect(w * 0.28, h * 0.5, w * 0.44, h * 0.26, 10, '#fff', { sw: 3 }) + circle(w / 2, h * 0.63, h * 0.06, P.sun, { sw: 3 }) +
    path(`M${w * 0.35},${h * 0.36} L${w * 0.42},${h * 0.14} L${w * 0.82},${h * 0.06} L${w * 0.84},${h * 0.14} L${w * 0.62},${h * 0.2} L${w * 0.65},${h * 0.36} Z`, P.lilac) + shine(`M${w * 0.28},${h * 0.42} L${w * 0.28},${h * 0.9}`, 6, 0.6));
}

export function pump(w, h) {
  return svg(w, h, rect(w * 0.1, h * 0.05, w * 0.5, h * 0.1, 10, P.woodDark) + rect(w * 0.31, h * 0.14, w * 0.08, h * 0.25, 4, P.steel) +
    rect(w * 0.2, h * 0.36, w * 0.3, h * 0.52, 18, P.cherry) + rect(w * 0.1, h * 0.86, w * 0.5, h * 0.1, 10, P.slate) +
    path(`M${w * 0.5},${h * 0.8} Q${w * 0.9},${h * 0.8} ${w * 0.85},${h * 0.4}`, 'none', { stroke: P.ink, sw: 16 }) + path(`M${w * 0.5},${h * 0.8} Q${w * 0.9},${h * 0.8} ${w * 0.85},${h * 0.4}`, 'none', { stroke: '#4d4560', sw: 8 }) +
    rect(w * 0.8, h * 0.32, w * 0.1, h * 0.1, 4, P.sun, { sw: 3 }));
}

export function dryer(w, h) {
  return svg(w, h, rect(w * 0.42, h * 0.45, w * 0.2, h * 0.5, 12, P.lilac) + circle(w * 0.42, h * 0.33, h * 0.25, P.pink) +
    rect(w * 0.5, h * 0.2, w * 0.45, h * 0.26, 12, P.pink) + circle(w * 0.42, h * 0.33, h * 0.12, '#fff', { sw: 4 }) + circle(w * 0.42, h * 0.33, h * 0.05, P.ink, { line: false }) +
    path(`M${w * 0.07},${h * 0.22} q-6,10 0,20 M${w * 0.13},${h * 0.16} q-8,16 0,32`, 'none', { stroke: P.sky, sw: 5 }) + rect(w * 0.5, h * 0.62, w * 0.08, h * 0.08, 3, P.sun, { sw: 2 }));
}

export function blower(w, h) {
  return svg(w, h, rect(w * 0.05, h * 0.35, w * 0.55, h * 0.35, 30, P.sun) + path(`M${w * 0.58},${h * 0.42} L${w * 0.95},${h * 0.47} L${w * 0.95},${h * 0.58} L${w * 0.58},${h * 0.63} Z`, P.apricot) +
    path(`M${w * 0.2},${h * 0.35} Q${w * 0.3},${h * 0.05} ${w * 0.45},${h * 0.35}`, 'none', { stroke: P.ink, sw: 18 }) + path(`M${w * 0.2},${h * 0.35} Q${w * 0.3},${h * 0.05} ${w * 0.45},${h * 0.35}`, 'none', { stroke: P.slate, sw: 9 }) +
    circle(w * 0.25, h * 0.53, h * 0.08, '#fff', { sw: 4 }));
}

export function glue(w, h) {
  return svg(w, h, path(`M${w * 0.2},${h * 0.25} L${w * 0.8},${h * 0.25} L${w * 0.72},${h * 0.92} Q${w / 2},${h * 0.98} ${w * 0.28},${h * 0.92} Z`, '#fff') +
    rect(w * 0.34, h * 0.1, w * 0.32, h * 0.16, 6, P.coral) + path(`M${w * 0.42},${h * 0.1} L${w / 2},${h * 0.03} L${w * 0.58},${h * 0.1} Z`, P.coral, { sw: 3 }) +
    rect(w * 0.28, h * 0.45, w * 0.44, h * 0.25, 8, P.sun, { sw: 3 }) + circle(w / 2, h * 0.57, h * 0.05, P.coral, { sw: 2 }));
}

export function net(w, h) {
  let mesh = '';
  for (let i = -4; i <= 4; i++) mesh += line(w * 0.5 + i * 14, h * 0.06, w * 0.5 + i * 6, h * 0.48, '#fff', 2, { opacity: 0.8 });
  for (let j = 1; j < 5; j++) mesh += line(w * 0.2, h * 0.06 + j * h * 0.08, w * 0.8, h * 0.06 + j * h * 0.08, '#fff', 2, { opacity: 0.7 });
  return svg(w, h, rect(w / 2 - 8, h * 0.4, 16, h * 0.58, 8, P.woodDark) + `<clipPath id="n"><ellipse cx="${w / 2}" cy="${h * 0.24}" rx="${w * 0.36}" ry="${h * 0.2}"/></clipPath>` +
    ellipse(w / 2, h * 0.24, w * 0.36, h * 0.2, 'rgba(191,232,255,0.5)', { stroke: P.ink, sw: 4 }) + g(mesh, { clip: 'url(#n)' }) + ellipse(w / 2, h * 0.24, w * 0.36, h * 0.2, 'none', { stroke: P.coral, sw: 10 }));
}

export function wire(w, h) {
  return svg(w, h, path(`M10,${h / 2} C${w * 0.3},0 ${w * 0.5},${h} ${w - 60},${h / 2}`, 'none', { stroke: P.ink, sw: 16 }) + path(`M10,${h / 2} C${w * 0.3},0 ${w * 0.5},${h} ${w - 60},${h / 2}`, 'none', { stroke: P.sun, sw: 8 }) +
    rect(w - 70, h / 2 - 18, 50, 36, 8, '#fff') + line(w - 20, h / 2 - 8, w - 6, h / 2 - 8, P.steel, 6) + line(w - 20, h / 2 + 8, w - 6, h / 2 + 8, P.steel, 6));
}

export function headlight(w, h, on = false) {
  return svg(w, h, (on ? circle(w / 2, h / 2, w / 2 - 2, url('glow'), { line: false }) : '') + circle(w / 2, h / 2, w * 0.3, on ? P.lemon : '#d8d2c0') + shine(`M${w * 0.36},${h * 0.4} L${w * 0.42},${h * 0.32}`, 5, 0.8),
    radial('glow', [[0, '#fff7b0', 0.9], [1, '#fff7b0', 0]]));
}

export function screw(w, h) {
  return svg(w, h, circle(w / 2, h / 2, w / 2 - 6, P.steel) + line(w * 0.3, h * 0.3, w * 0.7, h * 0.7, P.ink, 6) + shine(`M${w * 0.25},${h * 0.45} L${w * 0.35},${h * 0.28}`, 4, 0.7));
}

export function nail(w, h) {
  return svg(w, h, ellipse(w / 2, h * 0.15, w * 0.36, h * 0.08, P.steel) + path(`M${w * 0.42},${h * 0.2} L${w * 0.58},${h * 0.2} L${w / 2},${h * 0.95} Z`, P.stone));
}

// A room button for the selection screen: a card with a small picture of the room inside.
// The cover of a locked room card: the card's rounded shape, shaded.
export function cardCover(w, h) {
  return svg(w, h, rect(8, 6, w - 16, h - 12, 36, '#1f2a4d', { line: false, opacity: 0.38 }));
}

export function roomCard(w, h, inner, colour) {
  return svg(w, h, rect(8, 14, w - 16, h - 20, 36, shade(colour, -0.3), { line: false }) + rect(8, 6, w - 16, h - 20, 36, colour, { sw: 6 }) +
    `<clipPath id="card"><rect x="24" y="22" width="${w - 48}" height="${h - 52}" rx="24"/></clipPath>` + g(inner, { clip: 'url(#card)' }) +
    rect(24, 22, w - 48, h - 52, 24, 'none', { sw: 5 }));
}
