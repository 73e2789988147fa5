// A tiny synthesiser: buffers of float samples at 44.1 kHz, a few voices and filters,
// level matching and a 16-bit mono WAV writer. Everything is deterministic.

export const SR = 44100;
const TAU = Math.PI * 2;

export const buffer = (seconds) => new Float32Array(Math.round(seconds * SR));

export function rng(seed = 1) {
  let s = (seed * 2654435761) >>> 0 || 1;
  return () => {
    s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0;
    return s / 4294967296;
  };
}

export const midi = (m) => 440 * Math.pow(2, (m - 69) / 12);

// Add a voice into buf starting at t0 seconds. When wrap is set the voice folds around the
// end of the buffer, which is how loops stay seamless.
export function voice(buf, t0, dur, freq, o = {}) {
  const { type = 'sine', vol = 0.5, attack = 0.005, decay = dur, sustain = 0, release = 0.05, glide = 0, vibrato = 0, wrap = false, partials } = o;
  const n0 = Math.round(t0 * SR), len = Math.round((dur + release) * SR), N = buf.length;
  let ph = 0;
  for (let i = 0; i < len; i++) {
    const t = i / SR;
    let e;
    if (t < attack) e = t / attack;
    else if (t < dur) e = sustain + (1 - sustain) * Math.exp(-(t - attack) / (decay * 0.35));
    else e = (sustain + (1 - sustain) * Math.exp(-(dur - attack) / (decay * 0.35))) * Math.max(0, 1 - (t - dur) / release);
    const f = freq * (1 + glide * Math.min(1, t / dur)) * (1 + vibrato * Math.sin(TAU * 5.5 * t));
    ph += f / SR;
    let s;
    if (partials) { s = 0; for (const [k, a, d] of partials) s += a * Math.sin(TAU * ph * k) * (d ? Math.exp(-t / d) : 1); }
    else if (type === 'sine') s = Math.sin(TAU * ph);
    else if (type === 'tri') s = 1 - 4 * Math.abs(((ph + 0.25) % 1) - 0.5);
    else if (type === 'soft') s = Math.sin(TAU * ph) + 0.3 * Math.sin(TAU * ph * 2) + 0.12 * Math.sin(TAU * ph * 3);
    else s = Math.sin(TAU * ph);
    let idx = n0 + i;
    if (wrap) idx %= N; else if (idx >= N) break;
    if (idx >= 0) buf[idx] += s * e * vol;
  }
}

// A bell / glockenspiel tone: inharmonic partials that die away at different rates.
export const bell = (buf, t0, freq, vol = 0.4, o = {}) =>
  voice(buf, t0, o.dur ?? 1.2, freq, { vol, attack: 0.002, sustain: 1, release: 0.01, partials: [[1, 1, 0.6], [2.0, 0.35, 0.3], [2.76, 0.25, 0.18], [5.4, 0.12, 0.08]], ...o });

// Filtered noise burst. shape(t) in [0..1] is the envelope over dur.
export function noise(buf, t0, dur, o = {}) {
  const { vol = 0.3, lp = 8000, hp = 60, seed = 1, shape = (t) => Math.exp(-t * 6), wrap = false } = o;
  const r = rng(seed);
  const n0 = Math.round(t0 * SR), len = Math.round(dur * SR), N = buf.length;
  const lpk = typeof lp === 'function' ? lp : () => lp;
  let y = 0, hy = 0, hx = 0;
  for (let i = 0; i < len; i++) {
    const x = r() * 2 - 1;
    const a = 1 - Math.exp((-TAU * lpk(i / len)) / SR);
    y += a * (x - y);
    const b = Math.exp((-TAU * hp) / SR);
    hy = b * (hy + y - hx); hx = y;
    let idx = n0 + i;
    if (wrap) idx %= N; else if (idx >= N) break;
    buf[idx] += hy * shape(i / len) * vol;
  }
}

// Noise that repeats exactly every buffer length: filter the same noise twice round the
// circle so the filter state at the end matches the start.
export function loopNoise(N, seed, lp, hp = 40, q = 0) {
  const r = rng(seed);
  const x = new Float32Array(N);
  for (let i = 0; i < N; i++) x[i] = r() * 2 - 1;
  const out = new Float32Array(N);
  const a = 1 - Math.exp((-TAU * lp) / SR), b = Math.exp((-TAU * hp) / SR);
  let y1 = 0, y2 = 0, hy = 0, hx = 0;
  for (let pass = 0; pass < 2; pass++) for (let i = 0; i < N; i++) {
    y1 += a * (x[i] - y1); y2 += a * (y1 - y2);
    const y = q ? y2 : y1;
    hy = b * (hy + y - hx); hx = y;
    if (pass) out[i] = hy;
  }
  return out;
}

export function fade(buf, inS = 0.003, outS = 0.02) {
  const a = Math.round(inS * SR), b = Math.round(outS * SR), N = buf.length;
  for (let i = 0; i < a && i < N; i++) buf[i] *= i / a;
  for (let i = 0; i < b && i < N; i++) buf[N - 1 - i] *= i / b;
  buf[0] = 0; buf[N - 1] = 0;
  return buf;
}

// Match loudness: scale to a target RMS but never let peaks pass the ceiling.
export function level(buf, rmsDb = -18, peakDb = -1) {
  let sum = 0, peak = 0;
  for (const v of buf) { sum += v * v; peak = Math.max(peak, Math.abs(v)); }
  const rms = Math.sqrt(sum / buf.length) || 1e-9;
  let k = Math.pow(10, rmsDb / 20) / rms;
  const ceil = Math.pow(10, peakDb / 20);
  if (peak * k > ceil) k = ceil / peak;
  for (let i = 0; i < buf.length; i++) buf[i] *= k;
  return buf;
}

// Turn a periodic buffer so that it starts just after a rising zero crossing, picking the
// quietest crossing. The loop then starts and ends at (almost) zero with no jump.
export function rotateToZero(buf) {
  const N = buf.length;
  let best = -1, bestCost = Infinity;
  for (let i = 1; i < N; i++) {
    if (buf[i - 1] < 0 && buf[i] >= 0) {
      const c = Math.abs(buf[i]) + Math.abs(buf[i - 1]);
      if (c < bestCost) { bestCost = c; best = i; }
    }
  }
  if (best < 0) return buf;
  const out = new Float32Array(N);
  out.set(buf.subarray(best), 0);
  out.set(buf.subarray(0, best), N - best);
  out[0] = 0;
  return out;
}

export function toInt16(buf) {
  const out = new Int16Array(buf.length);
  for (let i = 0; i < buf.length; i++) out[i] = Math.max(-32767, Math.min(32767, Math.round(buf[i] * 32767)));
  return out;
}

export function wav(samples) {
  const data = Buffer.from(samples.buffer, samples.byteOffset, samples.byteLength);
  const h = Buffer.alloc(44);
  h.write('RIFF', 0); h.writeUInt32LE(36 + data.length, 4); h.write('WAVE', 8);
  h.write('fmt ', 12); h.writeUInt32LE(16, 16); h.writeUInt16LE(1, 20); h.writeUInt16LE(1, 22);
  h.writeUInt32LE(SR, 24); h.writeUInt32LE(SR * 2, 28); h.writeUInt16LE(2, 32); h.writeUInt16LE(16, 34);
  h.write('data', 36); h.writeUInt32LE(data.length, 40);
  return Buffer.concat([h, data]);
}

// Read back what wav() writes (used by the tests and the contact tools).
export function parseWav(buf) {
  if (buf.length < 44 || buf.toString('ascii', 0, 4) !== 'RIFF' || buf.toString('ascii', 8, 12) !== 'WAVE') throw new Error('not a RIFF/WAVE file');
  let off = 12, fmt = null, data = null;
  while (off + 8 <= buf.length) {
    const id = buf.toString('ascii', off, off + 4), size = buf.readUInt32LE(off + 4);
    if (id === 'fmt ') fmt = { format: buf.readUInt16LE(off + 8), channels: buf.readUInt16LE(off + 10), rate: buf.readUInt32LE(off + 12), bits: buf.readUInt16LE(off + 22) };
    if (id === 'data') data = buf.subarray(off + 8, off + 8 + size);
    off += 8 + size + (size & 1);
  }
  if (!fmt || !data) throw new Error('missing fmt or data chunk');
  if (buf.readUInt32LE(4) !== buf.length - 8) throw new Error('RIFF size does not match file size');
  const samples = new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.length));
  return { ...fmt, samples };
}
