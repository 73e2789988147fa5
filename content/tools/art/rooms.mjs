// Backgrounds (1280x720) for the shell screens and the rooms, and the close-up scenes.
import { tyre } from './deco.mjs';
import { nest, P, svg, rect, circle, ellipse, path, line, poly, g, linear, radial, blur, url, rng, shade, shadow, shine, blobPath, OUT } from './svg.mjs';

const W = 1280, H = 720;

// ---------- shared pieces ----------

function sky(top = '#9fdcff', bottom = '#e8f7ff') {
  return { defs: linear('sky', [[0, top], [1, bottom]]), body: rect(0, 0, W, H, 0, url('sky'), { line: false }) };
}

function cloud(x, y, s = 1, a = 0.95) {
  return g(
    path('M-60,20 C-90,20 -90,-15 -58,-15 C-55,-45 -10,-50 0,-25 C15,-55 65,-45 60,-10 C90,-10 90,20 60,20 Z', '#fff', { sw: 4, so: 0.25 }),
    { t: `translate(${x},${y}) scale(${s})`, opacity: a });
}

function sun(x, y, r) {
  let rays = '';
  for (let i = 0; i < 12; i++) {
    const a = (i / 12) * Math.PI * 2;
    rays += line(x + Math.cos(a) * r * 1.25, y + Math.sin(a) * r * 1.25, x + Math.cos(a) * r * 1.6, y + Math.sin(a) * r * 1.6, P.sun, 10);
  }
  return rays + circle(x, y, r, P.sun, { stroke: '#f2a93b' }) + shine(`M${x - r * 0.55},${y - r * 0.2} A${r * 0.6},${r * 0.6} 0 0 1 ${x - r * 0.1},${y - r * 0.6}`, 7);
}

function flower(x, y, c, s = 1) {
  let petals = '';
  for (let i = 0; i < 5; i++) {
    const a = (i / 5) * Math.PI * 2;
    petals += circle(x + Math.cos(a) * 11 * s, y + Math.sin(a) * 11 * s, 9 * s, c, { sw: 3 });
  }
  return line(x, y + 8, x, y + 40 * s, P.grass, 5) + petals + circle(x, y, 7 * s, P.sun, { sw: 3 });
}

function bush(x, y, w, c = P.leaf) {
  return path(`M${x},${y} C${x - 10},${y - w * 0.5} ${x + w * 0.25},${y - w * 0.7} ${x + w * 0.4},${y - w * 0.45} C${x + w * 0.55},${y - w * 0.8} ${x + w},${y - w * 0.6} ${x + w * 0.95},${y - w * 0.25} C${x + w * 1.15},${y - w * 0.2} ${x + w * 1.1},${y} ${x + w},${y} Z`, c);
}

// The house as seen from outside, centred on x, ground at y.
export function house(x, y, s = 1) {
  const b = [];
  b.push(shadow(0, 0, 330, 26));
  b.push(rect(-270, -300, 540, 300, 18, P.cream));
  b.push(path('M-320,-280 L0,-520 L320,-280 Q330,-262 310,-262 L-310,-262 Q-330,-262 -320,-280 Z', P.coral));
  b.push(shine('M-250,-300 L-20,-470', 8, 0.45));
  b.push(rect(170, -500, 60, 110, 8, P.woodDark));
  // door
  b.push(path('M-55,0 L-55,-150 Q0,-205 55,-150 L55,0 Z', P.blue));
  b.push(circle(35, -70, 7, P.sun, { sw: 3 }));
  // windows with shutters and flower boxes
  for (const wx of [-180, 180]) {
    b.push(rect(wx - 60, -230, 120, 100, 14, P.sky));
    b.push(line(wx, -230, wx, -130, P.ink, 5) + line(wx - 60, -180, wx + 60, -180, P.ink, 5));
    b.push(shine(`M${wx - 45},-150 L${wx - 45},-215`, 6, 0.6));
    b.push(rect(wx - 72, -130, 144, 26, 8, P.woodDark));
    b.push(flower(wx - 40, -138, P.pink, 0.6) + flower(wx, -140, P.sun, 0.6) + flower(wx + 40, -138, P.lilac, 0.6));
  }
  b.push(circle(0, -350, 34, P.sky) + line(0, -384, 0, -316, P.ink, 4) + line(-34, -350, 34, -350, P.ink, 4));
  return g(b.join(''), { t: `translate(${x},${y}) scale(${s})` });
}

function hills() {
  return path(`M0,520 C200,440 380,470 560,500 C760,430 1000,440 1280,500 L1280,720 L0,720 Z`, '#a8e07c', { line: false }) +
    path(`M0,590 C260,540 520,560 700,580 C900,550 1100,560 1280,590 L1280,720 L0,720 Z`, P.leaf, { line: false });
}

// ---------- shell ----------

export function splash() {
  const s = sky('#8fd3ff', '#fff2d6');
  let rays = '';
  for (let i = 0; i < 16; i++) {
    const a0 = (i / 16) * Math.PI * 2, a1 = a0 + Math.PI / 16;
    rays += poly([[640, 380], [640 + Math.cos(a0) * 1400, 380 + Math.sin(a0) * 1400], [640 + Math.cos(a1) * 1400, 380 + Math.sin(a1) * 1400]], '#ffffff', { line: false, opacity: 0.18 });
  }
  return svg(W, H, s.body + rays + cloud(170, 120, 1.1) + cloud(1080, 90, 0.9) + cloud(930, 230, 0.6) + hills() +
    house(640, 640, 0.72) + flower(220, 640, P.pink) + flower(280, 660, P.sun) + flower(1020, 650, P.lilac) + flower(1080, 635, P.coral) +
    bush(90, 700, 140, P.grass) + bush(1080, 705, 160, '#4e9e3f'), s.defs);
}

export function menu() {
  const s = sky('#9fdcff', '#fdf5e6');
  return svg(W, H, s.body + sun(1120, 110, 55) + cloud(200, 110, 1) + cloud(520, 70, 0.7) + cloud(850, 150, 0.8) + hills() +
    house(250, 650, 0.62) +
    // a tree on the right
    rect(1020, 430, 40, 220, 14, P.woodDark) + circle(1040, 400, 110, P.grass) + circle(980, 450, 70, P.leaf) + circle(1110, 450, 70, P.leaf) +
    circle(1000, 380, 14, P.coral, { sw: 3 }) + circle(1080, 420, 14, P.coral, { sw: 3 }) + circle(1040, 340, 14, P.coral, { sw: 3 }) +
    flower(560, 650, P.pink) + flower(620, 670, P.sun) + flower(700, 655, P.lilac) + flower(860, 665, P.coral) + bush(1150, 710, 150, P.grass), s.defs);
}

export function selection() {
  const defs = linear('bgsel', [[0, '#fff1d6'], [1, '#ffe0ec']]);
  const r = rng(7);
  let dots = '';
  const cols = [P.sun, P.mint, P.sky, P.pink, P.lilac, P.coral];
  for (let i = 0; i < 90; i++) {
    const x = r() * W, y = r() * H, c = cols[i % cols.length];
    dots += i % 3 ? circle(x, y, 6 + r() * 10, c, { line: false, opacity: 0.5 }) :
      path(`M${x},${y - 14} L${x + 4},${y - 4} L${x + 14},${y} L${x + 4},${y + 4} L${x},${y + 14} L${x - 4},${y + 4} L${x - 14},${y} L${x - 4},${y - 4} Z`, c, { line: false, opacity: 0.6 });
  }
  const wave = (y, c) => path(`M0,${y} C200,${y - 40} 420,${y + 40} 640,${y} C860,${y - 40} 1080,${y + 40} 1280,${y} L1280,720 L0,720 Z`, c, { line: false });
  return svg(W, H, rect(0, 0, W, H, 0, url('bgsel'), { line: false }) + dots + wave(600, 'rgba(143,208,247,0.45)') + wave(650, 'rgba(127,220,192,0.55)'), defs);
}

// ---------- rooms ----------

function wallpaper(kind, c1, c2, y1 = 0, y2 = 540) {
  let b = rect(0, y1, W, y2 - y1, 0, c1, { line: false });
  if (kind === 'stripes') for (let x = 0; x < W; x += 80) b += rect(x, y1, 40, y2 - y1, 0, c2, { line: false });
  if (kind === 'dots') for (let y = y1 + 30; y < y2; y += 60) for (let x = ((y / 60) % 2) * 40 + 20; x < W; x += 80) b += circle(x, y, 9, c2, { line: false });
  if (kind === 'stars') for (let y = y1 + 40; y < y2; y += 90) for (let x = ((y / 90) % 2) * 60 + 30; x < W; x += 120)
    b += path(`M${x},${y - 14} L${x + 4},${y - 4} L${x + 14},${y - 3} L${x + 6},${y + 4} L${x + 9},${y + 14} L${x},${y + 8} L${x - 9},${y + 14} L${x - 6},${y + 4} L${x - 14},${y - 3} L${x - 4},${y - 4} Z`, c2, { line: false });
  if (kind === 'diamonds') for (let y = y1; y < y2; y += 70) for (let x = ((y / 70) % 2) * 45; x < W + 45; x += 90)
    b += poly([[x, y], [x + 18, y + 35], [x, y + 70], [x - 18, y + 35]], c2, { line: false });
  if (kind === 'clouds') for (let y = y1 + 60; y < y2; y += 150) for (let x = ((y / 150) % 2) * 120 + 60; x < W; x += 240) b += cloud(x, y, 0.5, 0.8);
  if (kind === 'flowers') for (let y = y1 + 40; y < y2; y += 100) for (let x = ((y / 100) % 2) * 70 + 35; x < W; x += 140) {
    for (let i = 0; i < 5; i++) { const a = (i / 5) * Math.PI * 2; b += circle(x + Math.cos(a) * 10, y + Math.sin(a) * 10, 8, c2, { line: false }); }
    b += circle(x, y, 6, P.sun, { line: false });
  }
  if (kind === 'tiles') {
    for (let y = y1; y < y2; y += 60) for (let x = 0; x < W; x += 60) b += rect(x + 3, y + 3, 54, 54, 8, c2, { line: false });
  }
  return b;
}

function floor(kind, c1, c2, y = 540) {
  let b = rect(0, y, W, H - y, 0, c1, { line: false });
  if (kind === 'planks') {
    for (let yy = y + 30; yy < H; yy += 45) b += line(0, yy, W, yy, c2, 4);
    const r = rng(3);
    for (let yy = y; yy < H; yy += 45) for (let x = r() * 200; x < W; x += 260 + r() * 120) b += line(x, yy + 4, x, yy + 28, c2, 4);
  }
  if (kind === 'checker') for (let yy = y; yy < H; yy += 60) for (let x = ((yy - y) / 60 % 2) * 80; x < W; x += 160) b += rect(x, yy, 80, 60, 0, c2, { line: false });
  if (kind === 'tiles') for (let yy = y; yy < H; yy += 60) for (let x = 0; x < W; x += 80) b += rect(x + 3, yy + 3, 74, 54, 8, c2, { line: false });
  if (kind === 'concrete') { const r = rng(9); for (let i = 0; i < 60; i++) b += circle(r() * W, y + r() * (H - y), 2 + r() * 4, c2, { line: false, opacity: 0.6 }); }
  return b;
}

function skirting(y = 530, c = P.paper) {
  return rect(-10, y, W + 20, 22, 4, c, { sw: 4 });
}

function frame(x, y, w, h, inner) {
  return rect(x, y, w, h, 10, P.woodDark) + rect(x + 12, y + 12, w - 24, h - 24, 6, P.cream, { sw: 3 }) + inner;
}

function hangingLamp(x, len, c) {
  return line(x, 0, x, len, P.ink, 4) + path(`M${x - 60},${len + 50} Q${x - 55},${len} ${x},${len} Q${x + 55},${len} ${x + 60},${len + 50} Z`, c) +
    ellipse(x, len + 52, 20, 10, P.lemon, { sw: 3 });
}

function clock(x, y) {
  return circle(x, y, 42, P.paper) + circle(x, y, 34, P.white, { sw: 3 }) + line(x, y, x, y - 22, P.ink, 5) + line(x, y, x + 16, y + 6, P.ink, 5) + circle(x, y, 5, P.coral, { sw: 2 });
}

export function kitchen() {
  return svg(W, H,
    wallpaper('dots', '#fff3c4', '#ffe59a', 0, 300) + wallpaper('tiles', '#bfeee0', '#d9f6ec', 300, 540) + line(0, 300, W, 300, P.ink, 4) +
    floor('checker', '#fff6e6', '#ffc9a0') + skirting() +
    hangingLamp(420, 90, P.coral) + hangingLamp(860, 70, P.mint) + clock(1130, 120) +
    // a shelf with jars
    rect(60, 200, 260, 18, 6, P.woodDark) +
    rect(80, 140, 50, 60, 12, P.sky, { fo: 0.8 }) + rect(150, 150, 44, 50, 12, P.pink, { fo: 0.8 }) + rect(215, 130, 54, 70, 12, P.sun, { fo: 0.8 }) +
    rect(70, 120, 70, 22, 8, P.coral, { sw: 4 }) + rect(208, 112, 68, 22, 8, P.mint, { sw: 4 }));
}

export function bedroom(v = 0) {
  const walls = [['stars', '#e6dcff', '#d3c3fb'], ['stripes', '#dff5ec', '#cdeedf'], ['dots', '#ffe6d3', '#ffd2b3']];
  const [k, c1, c2] = walls[v];
  return svg(W, H, wallpaper(k, c1, c2) + floor('planks', '#f0c490', '#d9a66c') + skirting() +
    frame(1040, 110, 160, 130, circle(1120, 175, 28, P.sun, { sw: 3 }) + path('M1065,228 L1100,190 L1130,215 L1160,185 L1185,228 Z', P.leaf, { sw: 3 })) +
    frame(90, 120, 120, 150, ellipse(150, 195, 30, 40, P.pink, { sw: 3 })));
}

export function living(v = 0) {
  const walls = [['diamonds', '#fff0c2', '#ffe39a'], ['clouds', '#d4ecfb', '#fff'], ['flowers', '#ffe4ef', '#ffc6dd']];
  const [k, c1, c2] = walls[v];
  return svg(W, H, wallpaper(k, c1, c2) + floor('planks', '#e9b981', '#c98f55') + skirting(530, '#fff') +
    frame(520, 90, 240, 160, path('M545,235 C600,150 660,170 735,235 Z', P.mint, { sw: 3 }) + circle(690, 140, 20, P.coral, { sw: 3 })) +
    // potted plant
    rect(1150, 440, 90, 100, 16, P.coral) + path('M1195,440 C1150,380 1120,330 1150,290 C1180,330 1190,380 1195,440 C1200,370 1230,320 1260,300 C1270,350 1230,400 1195,440 Z', P.grass));
}

export function washroom() {
  return svg(W, H, wallpaper('tiles', '#bfe3fb', '#d7eefd', 0, 540) + floor('tiles', '#eef5fb', '#dce8f3') + skirting(530, '#fff') +
    // bath tub on the right
    rect(900, 380, 360, 180, 60, P.white) + rect(880, 370, 400, 40, 20, P.white) +
    line(960, 370, 960, 300, P.steel, 10) + path('M960,300 Q960,270 990,270 L1010,270', 'none', { stroke: P.steel, sw: 10 }) +
    circle(1060, 330, 10, P.sky, { sw: 3, fo: 0.7 }) + circle(1110, 310, 14, P.sky, { sw: 3, fo: 0.7 }) + circle(1160, 340, 8, P.sky, { sw: 3, fo: 0.7 }) +
    // towel hook, right of where the decoration's category bar comes down the left edge
    rect(200, 180, 120, 14, 7, P.steel) + path('M220,194 L300,194 L290,330 Q260,345 230,330 Z', P.pink) + line(230, 300, 290, 300, P.white, 6));
}

export function garage() {
  let holes = '';
  for (let y = 90; y < 300; y += 30) for (let x = 80; x < 480; x += 30) holes += circle(x, y, 4, '#c9a57a', { line: false });
  return svg(W, H, rect(0, 0, W, 540, 0, '#d9e2ec', { line: false }) + rect(0, 0, W, 40, 0, '#c3cfdc', { line: false }) +
    // rolled garage door
    rect(620, 30, 620, 470, 16, '#eef2f7') + Array.from({ length: 9 }, (_, i) => line(630, 80 + i * 50, 1230, 80 + i * 50, '#c3cfdc', 6)).join('') +
    // pegboard with tools
    rect(60, 70, 440, 250, 14, '#e8c89e') + holes +
    path('M120,110 L120,240', 'none', { stroke: P.cherry, sw: 14 }) + rect(100, 240, 40, 50, 10, P.slate) +
    circle(250, 170, 46, 'none', { stroke: P.steel, sw: 14 }) + rect(350, 120, 30, 150, 10, P.sun) + rect(420, 110, 26, 120, 8, P.blue) +
    floor('concrete', '#b9c4cf', '#98a5b3') + rect(0, 530, W, 14, 0, '#98a5b3', { line: false }) +
    // oil drum and cones
    rect(60, 400, 110, 150, 14, P.blue) + line(60, 440, 170, 440, P.ink, 4) + line(60, 510, 170, 510, P.ink, 4) +
    path('M220,555 L250,440 L280,555 Z', P.apricot) + rect(240, 480, 20, 18, 2, '#fff', { line: false }));
}

export function garden() {
  const s = sky('#8fd3ff', '#e9f8ff');
  let fence = '';
  for (let x = 0; x < W; x += 70) fence += path(`M${x + 8},520 L${x + 8},380 L${x + 33},355 L${x + 58},380 L${x + 58},520 Z`, P.paper, { sw: 4 });
  return svg(W, H, s.body + sun(140, 110, 50) + cloud(520, 100, 1) + cloud(950, 140, 0.8) +
    rect(-10, 410, W + 20, 26, 6, P.paper, { sw: 4 }) + fence +
    rect(0, 500, W, 220, 0, P.leaf, { line: false }) +
    path('M520,720 C560,640 600,580 640,520 L720,520 C700,580 720,640 780,720 Z', '#f2d7aa', { sw: 4 }) +
    bush(40, 540, 180, P.grass) + bush(1020, 540, 220, P.grass) +
    flower(300, 600, P.pink) + flower(360, 630, P.sun) + flower(420, 600, P.lilac) + flower(900, 620, P.coral) + flower(960, 600, P.pink) + flower(1200, 650, P.sun), s.defs);
}

// ---------- close-ups ----------

// The open fridge with its shelves and the slots where items go.
export function fridgeOpen(w, h) {
  const b = [];
  b.push(rect(20, 20, w - 40, h - 40, 40, '#e9f3fb'));
  b.push(rect(50, 50, w - 100, h - 100, 24, '#cfe6f7', { sw: 4 }));
  b.push(rect(50, 50, w - 100, h - 100, 24, url('cold'), { line: false }));
  const shelves = 4;
  for (let i = 1; i < shelves; i++) {
    const y = 50 + ((h - 100) / shelves) * i;
    b.push(rect(44, y - 7, w - 88, 14, 7, '#ffffff', { sw: 4 }));
  }
  b.push(rect(w / 2 - 70, 30, 140, 16, 8, P.sun, { sw: 3 }));
  return svg(w, h, b.join(''), linear('cold', [[0, '#ffffff', 0.5], [1, '#bfe1f7', 0.2]]));
}

// A dotted outline where an item belongs.
export function slot(w, h) {
  return svg(w, h, rect(8, 8, w - 16, h - 16, 24, 'rgba(255,255,255,0.55)', { stroke: P.blue, sw: 6, so: 0.8 }).replace('/>', ' stroke-dasharray="14 12"/>') +
    circle(w / 2, h / 2, Math.min(w, h) * 0.12, 'rgba(79,163,232,0.35)', { line: false }));
}

export function lanternCloseup(w, h) {
  const cx = w / 2;
  return svg(w, h, rect(0, 0, w, h, 40, '#3e3a63', { line: false }) + circle(cx, h * 0.55, h * 0.42, url('glow'), { line: false }) +
    line(cx, 0, cx, 90, P.ink, 8) + circle(cx, 100, 20, 'none', { stroke: P.woodDeep, sw: 10 }) +
    path(`M${cx - 120},170 L${cx + 120},170 L${cx + 90},130 L${cx - 90},130 Z`, P.woodDark) +
    rect(cx - 110, 170, 220, 300, 30, 'rgba(255,240,160,0.8)') +
    line(cx - 40, 175, cx - 40, 465, P.woodDark, 8) + line(cx + 40, 175, cx + 40, 465, P.woodDark, 8) +
    ellipse(cx, 330, 24, 44, P.sun, { sw: 3 }) + ellipse(cx, 340, 12, 24, '#fff', { line: false }) +
    path(`M${cx - 130},470 L${cx + 130},470 L${cx + 100},520 L${cx - 100},520 Z`, P.woodDark) + shine(`M${cx - 90},200 L${cx - 90},430`, 10, 0.5),
  radial('glow', [[0, '#ffe27a', 0.7], [1, '#ffe27a', 0]]));
}

export function aquarium(w, h) {
  const r = rng(5);
  let plants = '', pebbles = '', bubbles = '';
  for (let i = 0; i < 40; i++) pebbles += ellipse(60 + r() * (w - 120), h - 110 + r() * 40, 12 + r() * 10, 8 + r() * 4, [P.peach, P.stone, P.apricot, P.pink][i % 4], { sw: 3 });
  for (let i = 0; i < 6; i++) { const x = 100 + i * (w - 200) / 5; plants += path(`M${x},${h - 100} C${x - 40},${h - 220} ${x + 40},${h - 280} ${x},${h - 380 + r() * 80}`, 'none', { stroke: i % 2 ? P.grass : P.teal, sw: 18 }); }
  for (let i = 0; i < 12; i++) bubbles += circle(w * 0.72 + r() * 40, 80 + r() * (h - 240), 6 + r() * 8, 'rgba(255,255,255,0.4)', { stroke: '#fff', sw: 3 });
  return svg(w, h, rect(10, 30, w - 20, h - 60, 30, url('water')) + plants + pebbles + bubbles +
    rect(10, 30, w - 20, 30, 12, P.slate) + rect(0, h - 60, w, 50, 16, P.woodDark) + shine(`M50,100 L50,${h - 160}`, 12, 0.5),
  linear('water', [[0, '#8fe0f5'], [1, '#3fa9d8']]));
}

export function toiletCloseup(w, h) {
  const cx = w / 2;
  return svg(w, h, rect(0, 0, w, h, 40, '#d7eefd', { line: false }) +
    rect(cx - 150, 40, 300, 180, 30, P.white) + rect(cx - 170, 30, 340, 30, 14, P.white) +
    path(`M${cx - 150},360 L${cx - 100},${h - 40} Q${cx},${h - 20} ${cx + 100},${h - 40} L${cx + 150},360 Z`, P.white) +
    ellipse(cx, 330, 230, 110, P.white) + ellipse(cx, 320, 185, 80, '#e9f3fb') + ellipse(cx, 330, 130, 50, '#bde3f7', { sw: 4 }) +
    shine(`M${cx - 120},80 L${cx - 120},190`, 10, 0.6));
}

export function toiletDirt(w, h) {
  const r = rng(11);
  let spots = '';
  for (let i = 0; i < 9; i++) spots += path(blobPath(w * 0.2 + r() * w * 0.6, h * 0.25 + r() * h * 0.5, 20 + r() * 26, 12 + r() * 16, 9, 0.35, r), 'rgba(150,110,40,0.55)', { line: false, filter: 'url(#soft)' });
  return svg(w, h, ellipse(w / 2, h / 2, w * 0.44, h * 0.4, 'rgba(170,150,60,0.35)', { line: false, filter: 'url(#soft)' }) + spots, blur('soft', 4));
}

export function toilet(w, h) {
  const cx = w / 2;
  return svg(w, h, rect(cx - 80, 10, 160, 120, 24, P.white) + ellipse(cx, 170, 120, 50, P.white) + ellipse(cx, 165, 90, 32, '#e9f3fb', { sw: 4 }) +
    path(`M${cx - 80},200 L${cx - 55},${h - 10} L${cx + 55},${h - 10} L${cx + 80},200 Z`, P.white) + circle(cx + 50, 40, 10, P.steel, { sw: 3 }));
}

export function flush(w, h) {
  return svg(w, h, circle(w / 2, h / 2, w / 2 - 6, P.steel) + circle(w / 2, h / 2, w / 2 - 22, P.sky) + shine(`M${w * 0.3},${h * 0.35} Q${w * 0.4},${h * 0.25} ${w * 0.5},${h * 0.25}`, 6));
}

// The car, side view; the body colour comes from the picked variant.
export function car(w, h, v = 0, withTyres = false) {
  const cols = [[P.coral, '#ffd3c9'], [P.blue, '#cfe8ff'], [P.leaf, '#e2f7cf']];
  const [c, c2] = cols[v] || cols[0];
  const shapes = [
    // round city car
    `M60,${h - 110} Q60,${h - 190} 160,${h - 200} L280,${h - 210} Q340,${h - 330} 480,${h - 330} L600,${h - 330} Q700,${h - 330} 760,${h - 210} L820,${h - 200} Q${w - 40},${h - 190} ${w - 40},${h - 110} Q${w - 40},${h - 70} ${w - 80},${h - 70} L100,${h - 70} Q60,${h - 70} 60,${h - 110} Z`,
    // van
    `M60,${h - 110} L60,${h - 240} Q60,${h - 350} 170,${h - 350} L620,${h - 350} Q690,${h - 350} 730,${h - 280} L790,${h - 200} Q${w - 40},${h - 190} ${w - 40},${h - 110} Q${w - 40},${h - 70} ${w - 80},${h - 70} L100,${h - 70} Q60,${h - 70} 60,${h - 110} Z`,
    // beetle
    `M50,${h - 100} Q40,${h - 200} 200,${h - 230} Q300,${h - 390} 520,${h - 380} Q700,${h - 370} 780,${h - 220} Q${w - 30},${h - 190} ${w - 40},${h - 100} Q${w - 40},${h - 70} ${w - 80},${h - 70} L90,${h - 70} Q50,${h - 70} 50,${h - 100} Z`,
  ];
  const win = [
    `M310,${h - 215} Q350,${h - 300} 470,${h - 305} L520,${h - 305} L520,${h - 215} Z M560,${h - 305} L610,${h - 305} Q690,${h - 300} 720,${h - 215} L560,${h - 215} Z`,
    `M120,${h - 230} L120,${h - 300} Q120,${h - 320} 140,${h - 320} L330,${h - 320} L330,${h - 230} Z M370,${h - 320} L610,${h - 320} Q660,${h - 320} 700,${h - 230} L370,${h - 230} Z`,
    `M270,${h - 235} Q330,${h - 340} 480,${h - 345} L480,${h - 235} Z M520,${h - 345} Q660,${h - 335} 720,${h - 235} L520,${h - 235} Z`,
  ];
  return svg(w, h, shadow(w / 2, h - 30, w * 0.44, 18) + path(shapes[v % 3], c) + path(win[v % 3], c2, { sw: 4 }) +
    rect(w - 90, h - 170, 40, 26, 10, P.lemon, { sw: 4 }) + rect(60, h - 160, 30, 22, 8, P.cherry, { sw: 4 }) +
    line(200, h - 130, w - 160, h - 130, shade(c, -0.2), 6) + shine(`M120,${h - 180} Q200,${h - 200} 280,${h - 200}`, 8, 0.6) +
    // wheel arches where the tyres sit
    circle(230, h - 70, 78, '#5d5370') + circle(w - 230, h - 70, 78, '#5d5370') +
    (withTyres ? nest(tyre(240, 240, v), 230 - 72, h - 142, 144, 144, 'ta') + nest(tyre(240, 240, v), w - 230 - 72, h - 142, 144, 144, 'tb')
      : circle(230, h - 70, 30, P.steel) + circle(w - 230, h - 70, 30, P.steel)));
}
