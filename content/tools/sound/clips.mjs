// Every clip of the game, by name. content/sounds.json says which array slot each one fills.
import { SR, buffer, voice, bell, noise, loopNoise, fade, level, rotateToZero, midi, rng } from './synth.mjs';

const TAU = Math.PI * 2;

// One-shots: faded at both ends, matched to the same loudness.
const shot = (seconds, draw, rms = -17) => () => { const b = buffer(seconds); draw(b); return fade(level(b, rms, -1.5)); };

// Loops: drawn periodic over their length, levelled, then turned to start on a zero crossing.
const loop = (seconds, draw, rms = -22) => () => { const b = buffer(seconds); draw(b, b.length); return rotateToZero(level(b, rms, -3)); };

// Amplitude that goes round k times over the loop (always whole cycles, so it joins up).
const lfo = (i, N, k, depth = 1, phase = 0) => 1 - depth * 0.5 * (1 - Math.cos((TAU * k * i) / N + phase));

function arpeggio(b, notes, step, o = {}) { notes.forEach((m, i) => bell(b, 0.02 + i * step, midi(m), o.vol ?? 0.35, { dur: o.dur ?? 0.9 })); }

export const CLIPS = {
  // ---- Sound[0..17] ----
  click: shot(0.12, (b) => { voice(b, 0, 0.06, 1400, { vol: 0.6, decay: 0.03, glide: -0.4 }); noise(b, 0, 0.02, { vol: 0.2, lp: 6000, hp: 1500 }); }),
  bloop: shot(0.45, (b) => { voice(b, 0, 0.2, 420, { vol: 0.6, decay: 0.15, glide: 1.2 }); bell(b, 0.12, midi(84), 0.25, { dur: 0.3 }); }),
  whoosh: shot(0.7, (b) => noise(b, 0, 0.65, { vol: 0.9, lp: (t) => 400 + 5000 * Math.sin(Math.PI * t), hp: 200, seed: 3, shape: (t) => Math.sin(Math.PI * t) ** 2 })),
  chime_soft: shot(1.2, (b) => arpeggio(b, [72, 79], 0.12, { vol: 0.3 })),
  chime_up: shot(1.2, (b) => arpeggio(b, [67, 72, 76], 0.09)),
  chime_down: shot(1.2, (b) => arpeggio(b, [84, 79, 76], 0.09)),
  air_puff: shot(0.5, (b) => noise(b, 0, 0.45, { vol: 0.9, lp: 1600, hp: 150, seed: 6, shape: (t) => Math.min(1, t * 20) * Math.exp(-t * 5) })),
  chime_bright: shot(1.2, (b) => arpeggio(b, [79, 86, 91], 0.07, { vol: 0.3 })),
  room_start: shot(1.6, (b) => { arpeggio(b, [60, 64, 67, 72], 0.11, { vol: 0.35, dur: 1.2 }); voice(b, 0.44, 1, midi(48), { vol: 0.25, decay: 0.8 }); }),
  web_swish: shot(0.6, (b) => { for (const t of [0, 0.25]) noise(b, t, 0.25, { vol: 0.8, lp: (x) => 1500 + 3000 * x, hp: 400, seed: 9 + t * 8, shape: (x) => Math.sin(Math.PI * x) }); }),
  air_whirr: shot(1.0, (b) => { noise(b, 0, 0.95, { vol: 0.7, lp: 2500, hp: 300, seed: 10, shape: (t) => Math.sin(Math.PI * t) }); voice(b, 0, 0.9, 220, { vol: 0.15, sustain: 1, glide: 0.5, release: 0.05 }); }),
  machine_done: shot(0.9, (b) => { voice(b, 0, 0.3, 300, { vol: 0.4, glide: -0.6, decay: 0.3 }); noise(b, 0, 0.3, { vol: 0.4, lp: 1200, hp: 100, seed: 11 }); arpeggio(b, [76, 84], 0.1); }),
  item_pop: shot(0.4, (b) => { voice(b, 0, 0.08, 600, { vol: 0.6, glide: 1.5, decay: 0.06 }); bell(b, 0.06, midi(88), 0.25, { dur: 0.3 }); }),
  items_done: shot(1.6, (b) => { arpeggio(b, [72, 76, 79, 84], 0.1, { vol: 0.3 }); bell(b, 0.5, midi(88), 0.3, { dur: 1 }); voice(b, 0.5, 0.8, midi(60), { vol: 0.2 }); }),
  fridge_door: shot(0.6, (b) => { voice(b, 0, 0.2, 110, { vol: 0.7, glide: -0.3, decay: 0.12 }); noise(b, 0, 0.1, { vol: 0.3, lp: 900, seed: 14 }); bell(b, 0.15, midi(81), 0.15, { dur: 0.4 }); }),
  tree_crack: shot(0.8, (b) => { const r = rng(15); for (let i = 0; i < 9; i++) noise(b, i * 0.04 + r() * 0.02, 0.05, { vol: 0.9, lp: 3000, hp: 500, seed: 20 + i, shape: (t) => Math.exp(-t * 12) }); voice(b, 0.36, 0.3, 160, { vol: 0.5, decay: 0.2, glide: -0.4 }); }),
  glass_shine: shot(1.4, (b) => { for (let i = 0; i < 6; i++) bell(b, i * 0.06, midi(84 + [0, 4, 7, 12, 16, 19][i]), 0.2, { dur: 0.8 }); }),
  fish_splash: shot(0.9, (b) => { noise(b, 0, 0.5, { vol: 0.9, lp: (t) => 5000 - 4000 * t, hp: 300, seed: 17, shape: (t) => Math.min(1, t * 30) * Math.exp(-t * 4) }); voice(b, 0.05, 0.15, 500, { vol: 0.4, glide: 1, decay: 0.1 }); voice(b, 0.3, 0.12, 700, { vol: 0.3, glide: 0.8, decay: 0.08 }); }),

  // ---- WinSound ----
  win_sparkle: shot(1.8, (b) => { for (let i = 0; i < 8; i++) bell(b, i * 0.06, midi(79 + [0, 2, 4, 7, 9, 12, 14, 16][i]), 0.22, { dur: 1 }); }),
  win_tada: shot(1.6, (b) => { voice(b, 0, 0.12, midi(67), { type: 'soft', vol: 0.3, decay: 0.1 }); for (const m of [72, 76, 79]) voice(b, 0.16, 1.1, midi(m), { type: 'soft', vol: 0.22, decay: 0.9, vibrato: 0.004 }); bell(b, 0.16, midi(91), 0.15); }),
  win_harp: shot(1.8, (b) => { for (let i = 0; i < 10; i++) voice(b, i * 0.045, 0.9, midi(60 + [0, 4, 7, 12, 16, 19, 24, 28, 31, 36][i]), { type: 'tri', vol: 0.2, decay: 0.5 }); }),
  win_bells: shot(1.8, (b) => { arpeggio(b, [76, 79, 84], 0.15, { vol: 0.3, dur: 1.2 }); arpeggio(b, [88, 91], 0.12, { vol: 0.2, dur: 1 }); }),

  // ---- ToolSound ----
  ting_c: shot(0.7, (b) => bell(b, 0, midi(84), 0.5, { dur: 0.6 })),
  ting_e: shot(0.7, (b) => bell(b, 0, midi(88), 0.5, { dur: 0.6 })),
  ting_g: shot(0.7, (b) => bell(b, 0, midi(91), 0.5, { dur: 0.6 })),
  ting_a: shot(0.7, (b) => { bell(b, 0, midi(93), 0.45, { dur: 0.5 }); bell(b, 0.07, midi(96), 0.25, { dur: 0.4 }); }),

  // ---- tool loops, in slot order ----
  // web brush: soft swishes back and forth, four per loop
  loop_webbrush: loop(2, (b, N) => { const n = loopNoise(N, 31, 2500, 300); for (let i = 0; i < N; i++) b[i] = n[i] * (0.15 + 0.85 * Math.abs(Math.sin((TAU * 2 * i) / N))); }),
  // spray: a steady hiss with two pumps per loop
  loop_spray: loop(2, (b, N) => { const n = loopNoise(N, 32, 9000, 2500); for (let i = 0; i < N; i++) b[i] = n[i] * (0.35 + 0.65 * lfo(i, N, 2, 0.8)); }),
  // sponge and towel: a damp rub with a faint squeak on each stroke
  loop_wipe: loop(2, (b, N) => {
    const n = loopNoise(N, 33, 1800, 200);
    for (let i = 0; i < N; i++) { const s = Math.abs(Math.sin((TAU * 3 * i) / N)); b[i] = n[i] * (0.2 + 0.8 * s) + 0.06 * s * s * Math.sin((TAU * 1300 * i) / SR + 0.3 * Math.sin((TAU * 6 * i) / N)); }
  }),
  // scrub and broom: short scratchy strokes, eight per loop
  loop_scrub: loop(2, (b, N) => { const n = loopNoise(N, 34, 5000, 900); for (let i = 0; i < N; i++) { const p = ((8 * i) / N) % 1; b[i] = n[i] * (0.1 + 0.9 * Math.pow(Math.sin(Math.PI * p), 3)); } }),
  // cleaning machine: a hum with a breathy suction on top
  loop_vacuum: loop(2, (b, N) => {
    const n = loopNoise(N, 35, 3000, 500);
    for (let i = 0; i < N; i++) { const t = i / SR; b[i] = 0.5 * n[i] + 0.35 * Math.sin(TAU * 110 * t) + 0.2 * Math.sin(TAU * 220 * t) + 0.1 * Math.sin(TAU * 330 * t + 1); b[i] *= 0.9 + 0.1 * Math.sin((TAU * 4 * i) / N); }
  }),
  // paint brush: slow sloppy strokes with a soft low body
  loop_paint: loop(2, (b, N) => { const n = loopNoise(N, 36, 900, 80, 1); for (let i = 0; i < N; i++) b[i] = n[i] * (0.25 + 0.75 * Math.pow(Math.sin((TAU * 1 * i) / N + 0.2), 2)); }),

  music: () => music(),
};

// ---- background music: 16 bars at 120 bpm (32 s), melody over bass, marimba chords and soft drums ----
function music() {
  const bpm = 120, beat = 60 / bpm, bars = 16;
  const b = buffer(bars * 4 * beat);
  const wrap = true;
  // C, Am, F, G twice, then F, G, Em, Am and F, G, C, C
  const chords = [[48, 52, 55], [45, 48, 52], [41, 45, 48], [43, 47, 50], [48, 52, 55], [45, 48, 52], [41, 45, 48], [43, 47, 50],
    [41, 45, 48], [43, 47, 50], [40, 43, 47], [45, 48, 52], [41, 45, 48], [43, 47, 50], [48, 52, 55], [48, 52, 55]];
  // melody: [midi or 0 for rest, beats]
  const A = [[72, 1], [76, 0.5], [79, 0.5], [81, 1], [79, 1], [76, 1], [74, 0.5], [72, 0.5], [74, 2], [72, 1], [76, 1], [79, 1.5], [76, 0.5], [74, 1], [72, 0.5], [74, 0.5], [71, 2], [0, 1]];
  const B = [[77, 1], [76, 0.5], [74, 0.5], [72, 1], [74, 1], [76, 1.5], [79, 0.5], [79, 2], [76, 1], [74, 1], [72, 1], [69, 1], [71, 1.5], [72, 0.5], [74, 2]];
  const C = [[81, 1], [79, 1], [77, 1], [76, 1], [74, 1], [76, 0.5], [77, 0.5], [79, 2], [76, 1], [74, 0.5], [72, 0.5], [72, 3], [0, 1]];
  let t = 0;
  for (const phrase of [A, A, B, C]) {
    const start = t;
    for (const [m, d] of phrase) { if (m) voice(b, t, d * beat * 0.9, midi(m), { type: 'soft', vol: 0.22, attack: 0.01, decay: d * beat, sustain: 0.35, release: 0.08, vibrato: 0.003, wrap }); t += d * beat; }
    t = start + 4 * 4 * beat; // each phrase fills four bars
  }
  chords.forEach((ch, bar) => {
    const t0 = bar * 4 * beat;
    // bass: root on 1, fifth on 3, a passing root on the "and" of 4
    voice(b, t0, beat * 1.6, midi(ch[0] - 12), { vol: 0.32, decay: beat * 1.5, release: 0.05, wrap });
    voice(b, t0 + 2 * beat, beat * 1.4, midi(ch[2] - 12), { vol: 0.28, decay: beat * 1.3, release: 0.05, wrap });
    voice(b, t0 + 3.5 * beat, beat * 0.4, midi(ch[0] - 12), { vol: 0.2, decay: beat * 0.4, release: 0.05, wrap });
    // marimba: broken chord on the off-beats
    for (let k = 0; k < 4; k++) voice(b, t0 + (k + 0.5) * beat, 0.25, midi(ch[k % 3] + 12), { vol: 0.09, decay: 0.2, release: 0.02, partials: [[1, 1, 0.25], [4, 0.3, 0.05]], wrap });
    // drums
    for (let k = 0; k < 4; k++) {
      const tb = t0 + k * beat;
      if (k % 2 === 0) voice(b, tb, 0.18, 90, { vol: 0.45, decay: 0.12, glide: -0.5, release: 0.02, wrap });
      else noise(b, tb, 0.12, { vol: 0.16, lp: 4000, hp: 900, seed: 100 + bar * 4 + k, shape: (x) => Math.exp(-x * 8), wrap });
      noise(b, tb + beat / 2, 0.04, { vol: 0.08, lp: 12000, hp: 6000, seed: 300 + bar * 4 + k, shape: (x) => Math.exp(-x * 6), wrap });
    }
  });
  return rotateToZero(level(b, -19, -2));
}
