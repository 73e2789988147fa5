// Small helpers for drawing our own sprites as SVG text.
// Every drawing uses the same palette and the same soft outline so the house looks like one set.

export const P = {
  ink: '#5a3d36',        // soft outline (warm dark brown, never black)
  inkSoft: 'rgba(90,61,54,0.35)',
  cream: '#fff6e6',
  paper: '#fffdf8',
  peach: '#ffd3a8',
  apricot: '#ffb072',
  coral: '#ff7c6e',
  cherry: '#ef5a6f',
  sun: '#ffd65c',
  lemon: '#fff0a0',
  mint: '#7fdcc0',
  teal: '#3fbfad',
  sky: '#8fd0f7',
  blue: '#4fa3e8',
  navy: '#3b6fb8',
  lilac: '#bfa4f5',
  grape: '#8d6be0',
  pink: '#ffa8cf',
  rose: '#f77fb0',
  leaf: '#92d36a',
  grass: '#5fb84a',
  moss: '#7b9a3c',
  wood: '#e2ab6f',
  woodDark: '#b9804a',
  woodDeep: '#8e5c34',
  stone: '#d6dde6',
  steel: '#aab7c6',
  slate: '#7d8ba0',
  white: '#ffffff',
  mud: '#8a5a34',
  mudDark: '#5f3b20',
};

export const OUT = 5; // outline width in pixels at 1:1

let uid = 0;
export const id = (p = 'g') => `${p}${++uid}`;

export function svg(w, h, body, defs = '') {
  uid = 0;
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">` +
    (defs ? `<defs>${defs}</defs>` : '') + body + '</svg>\n';
}

const n = (v) => (typeof v === 'number' ? +v.toFixed(2) : v);

function attrs(o) {
  let s = '';
  for (const [k, v] of Object.entries(o)) {
    if (v === undefined || v === null || v === false) continue;
    s += ` ${k.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase())}="${n(v)}"`;
  }
  return s;
}

// Style: fill plus the house outline unless told otherwise.
function st(fill, o = {}) {
  const line = o.line === false ? {} : { stroke: o.stroke ?? P.ink, strokeWidth: o.sw ?? OUT, strokeLinejoin: 'round', strokeLinecap: 'round' };
  return { fill, ...line, opacity: o.opacity, fillOpacity: o.fo, strokeOpacity: o.so, transform: o.t, filter: o.filter };
}

export const rect = (x, y, w, h, r, fill, o = {}) => `<rect${attrs({ x, y, width: w, height: h, rx: r, ...st(fill, o) })}/>`;
export const circle = (cx, cy, r, fill, o = {}) => `<circle${attrs({ cx, cy, r, ...st(fill, o) })}/>`;
export const ellipse = (cx, cy, rx, ry, fill, o = {}) => `<ellipse${attrs({ cx, cy, rx, ry, ...st(fill, o) })}/>`;
export const path = (d, fill, o = {}) => `<path${attrs({ d, ...st(fill, o) })}/>`;
export const line = (x1, y1, x2, y2, stroke, sw = OUT, o = {}) =>
  `<line${attrs({ x1, y1, x2, y2, stroke, strokeWidth: sw, strokeLinecap: 'round', opacity: o.opacity, transform: o.t })}/>`;
export const poly = (pts, fill, o = {}) => path('M' + pts.map((p) => p.map(n).join(',')).join('L') + 'Z', fill, o);
export const g = (body, o = {}) => `<g${attrs({ transform: o.t, opacity: o.opacity, filter: o.filter, clipPath: o.clip })}>${body}</g>`;
export const text = (x, y, s, o = {}) =>
  `<text${attrs({ x, y, fontFamily: 'DejaVu Sans', fontSize: o.size ?? 14, fill: o.fill ?? P.ink, textAnchor: o.anchor ?? 'middle', fontWeight: o.weight })}>${s}</text>`;

// Gradients. Stops are [offset, colour, opacity?].
export function linear(gid, stops, x1 = 0, y1 = 0, x2 = 0, y2 = 1) {
  return `<linearGradient id="${gid}" x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}">` +
    stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</linearGradient>';
}
export function radial(gid, stops, cx = 0.5, cy = 0.5, r = 0.5) {
  return `<radialGradient id="${gid}" cx="${cx}" cy="${cy}" r="${r}">` +
    stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</radialGradient>';
}
export const blur = (fid, sd) => `<filter id="${fid}" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="${sd}"/></filter>`;
export const url = (i) => `url(#${i})`;

// Deterministic random numbers so every build draws the same picture.
export function rng(seed = 1) {
  let s = (seed * 2654435761) >>> 0 || 1;
  return () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s / 4294967296;
  };
}

// A smooth closed blob around (cx, cy): k points at radius r * (1 ± wobble).
export function blobPath(cx, cy, rx, ry, k, wobble, rand) {
  const pts = [];
  for (let i = 0; i < k; i++) {
    const a = (i / k) * Math.PI * 2;
    const f = 1 + (rand() * 2 - 1) * wobble;
    pts.push([cx + Math.cos(a) * rx * f, cy + Math.sin(a) * ry * f]);
  }
  return smoothClosed(pts);
}

// Catmull-Rom through the points, as cubic Beziers.
export function smoothClosed(pts) {
  const m = pts.length;
  let d = `M${n(pts[0][0])},${n(pts[0][1])}`;
  for (let i = 0; i < m; i++) {
    const p0 = pts[(i - 1 + m) % m], p1 = pts[i], p2 = pts[(i + 1) % m], p3 = pts[(i + 2) % m];
    const c1 = [p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6];
    const c2 = [p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6];
    d += `C${n(c1[0])},${n(c1[1])} ${n(c2[0])},${n(c2[1])} ${n(p2[0])},${n(p2[1])}`;
  }
  return d + 'Z';
}

// Lighten (t > 0) or darken (t < 0) a #rrggbb colour.
export function shade(hex, t) {
  const v = parseInt(hex.slice(1), 16);
  let r = v >> 16, gg = (v >> 8) & 255, b = v & 255;
  const f = (c) => Math.round(t > 0 ? c + (255 - c) * t : c * (1 + t));
  r = f(r); gg = f(gg); b = f(b);
  return '#' + ((1 << 24) | (r << 16) | (gg << 8) | b).toString(16).slice(1);
}

// A soft shadow under an object standing on the floor.
export const shadow = (cx, cy, rx, ry = rx * 0.18) => ellipse(cx, cy, rx, ry, 'rgba(90,61,54,0.18)', { line: false });

// A little white highlight stroke, the shine that makes shapes look soft and round.
export const shine = (d, w = 6, a = 0.7) => `<path d="${d}" fill="none" stroke="#fff" stroke-width="${w}" stroke-linecap="round" opacity="${a}"/>`;

// Nest one of our drawings inside another, keeping its ids apart from the host's.
export function nest(text, x, y, w, h, prefix, fit = 'slice') {
  const body = text.replace(/^<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '')
    .replace(/id="([^"]+)"/g, `id="${prefix}$1"`).replace(/url\(#([^)]+)\)/g, `url(#${prefix}$1)`);
  const vb = text.match(/viewBox="([^"]+)"/)[1];
  return `<svg x="${x}" y="${y}" width="${w}" height="${h}" viewBox="${vb}" preserveAspectRatio="xMidYMid ${fit}">${body}</svg>`;
}
