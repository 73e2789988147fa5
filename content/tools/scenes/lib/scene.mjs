// Scene building blocks: objects, components and references, and the writer that turns a tree
// of them into a scene file.
//
// A scene is built as plain JS nodes. References to other objects are made with ref(node) or
// ref(node, "Type") and become paths ("Canvas/Panel/Button", "Name[k]" where siblings share a
// name, "path#Type" for a component) only when the scene is written, so helpers can be nested
// anywhere without knowing where they end up. Writing checks that every referenced node is in
// the scene, and that every sprite and clip named exists.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { iconName } from '../../assets.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const contentDir = join(here, '..', '..', '..');

const manifest = JSON.parse(readFileSync(join(contentDir, 'art', 'manifest.json'), 'utf8'));
const spritesByName = new Map(manifest.sprites.map((s) => [s.name, s]));
// A picture's entry (name, w, h), or undefined.
export const drawnSprite = (name) => spritesByName.get(name);
// The pictures, and the picker icons of any of them (the content build draws those it is asked for).
const spriteNames = new Set(manifest.sprites.flatMap((s) => [s.name, iconName(s.name)]));
// The clip lists: Sound, WinSound, ToolSound and ToolLoop (arrays of names) and Music (a name).
export const sounds = JSON.parse(readFileSync(join(contentDir, 'sounds.json'), 'utf8'));
const clipNames = new Set(Object.values(sounds).flat());

const NODE = Symbol('node');
const REF = Symbol('ref');
const ASSET = Symbol('asset');

// An object. opts: tag, active, position ([x, y] or [x, y, z], local), rotation (degrees),
// scale ([x, y] or [x, y, z]), components (from component()), children (nodes).
export function object(name, opts = {}) {
  const { tag, active, position, rotation, scale, components = [], children = [] } = opts;
  return { [NODE]: true, name, tag, active, position, rotation, scale, components, children };
}

// A component: {type, enabled, ...fields}. Field values may hold ref(), spriteRef() and clip().
export function component(type, fields = {}, { enabled = true } = {}) {
  return { type, enabled, fields };
}

// A reference to an object, or to one of its components when `type` is given.
export function ref(node, type) {
  if (!node || !node[NODE]) throw new Error(`ref: not a scene object${type ? ` (for #${type})` : ''}`);
  return { [REF]: true, node, type };
}

// Asset names, checked against content/art/manifest.json and content/sounds.json on write.
export function spriteRef(name) {
  return { [ASSET]: 'sprite', name };
}
export function clip(name) {
  return { [ASSET]: 'clip', name };
}

// A button binding: {"target": "path#Type", "method": name, "arg": arg}.
export function click(target, method, arg) {
  if (!target || !target[REF] || !target.type) throw new Error(`click ${method}: the target must be ref(node, "Type")`);
  const binding = { target, method };
  if (arg !== undefined) binding.arg = arg;
  return binding;
}

// The whole scene: {"objects": [...]}, references resolved, assets checked.
export function sceneFile(sceneName, roots) {
  const paths = new Map();
  const assign = (siblings, prefix) => {
    const counts = new Map();
    for (const n of siblings) counts.set(n.name, (counts.get(n.name) || 0) + 1);
    const seen = new Map();
    for (const n of siblings) {
      if (!n || !n[NODE]) throw new Error(`${sceneName}: a child under "${prefix || '(root)'}" is not a scene object`);
      if (paths.has(n)) throw new Error(`${sceneName}: object "${n.name}" is placed twice`);
      const k = seen.get(n.name) || 0;
      seen.set(n.name, k + 1);
      const own = counts.get(n.name) > 1 ? `${n.name}[${k}]` : n.name;
      const path = prefix ? `${prefix}/${own}` : own;
      paths.set(n, path);
      assign(n.children, path);
    }
  };
  assign(roots, '');

  const where = (n) => `${sceneName}: ${paths.get(n)}`;
  const resolve = (value, context) => {
    if (Array.isArray(value)) return value.map((v) => resolve(v, context));
    if (value && typeof value === 'object') {
      if (value[REF]) {
        const path = paths.get(value.node);
        if (!path) throw new Error(`${context}: reference to "${value.node.name}", which is not in the scene`);
        return value.type ? `${path}#${value.type}` : path;
      }
      if (value[ASSET] === 'sprite') {
        if (!spriteNames.has(value.name)) throw new Error(`${context}: no sprite "${value.name}" in art/manifest.json`);
        return value.name;
      }
      if (value[ASSET] === 'clip') {
        if (!clipNames.has(value.name)) throw new Error(`${context}: no clip "${value.name}" in sounds.json`);
        return value.name;
      }
      const out = {};
      for (const [k, v] of Object.entries(value)) out[k] = resolve(v, context);
      return out;
    }
    return value;
  };

  const emit = (n) => {
    const out = { name: n.name };
    if (n.tag !== undefined && n.tag !== 'Untagged') out.tag = n.tag;
    if (n.active === false) out.active = false;
    if (n.position) out.position = n.position.length === 2 ? [...n.position, 0] : n.position;
    if (n.rotation) out.rotation = n.rotation;
    if (n.scale) out.scale = n.scale.length === 2 ? [...n.scale, 1] : n.scale;
    if (n.components.length) {
      out.components = n.components.map((c) => {
        const record = { type: c.type };
        if (!c.enabled) record.enabled = false;
        Object.assign(record, resolve(c.fields, `${where(n)} (${c.type})`));
        return record;
      });
    }
    if (n.children.length) out.children = n.children.map(emit);
    return out;
  };
  return { objects: roots.map(emit) };
}

// JSON with two-space indentation, short arrays of numbers or strings on one line.
export function formatJson(value) {
  const inline = (v) =>
    Array.isArray(v) && v.every((e) => typeof e !== 'object' || e === null) && JSON.stringify(v).length <= 100;
  const write = (v, indent) => {
    if (inline(v)) return `[${v.map((e) => JSON.stringify(e)).join(', ')}]`;
    if (v === null || typeof v !== 'object') return JSON.stringify(v);
    const pad = '  '.repeat(indent + 1);
    const end = '  '.repeat(indent);
    if (Array.isArray(v)) {
      if (!v.length) return '[]';
      return `[\n${v.map((e) => pad + write(e, indent + 1)).join(',\n')}\n${end}]`;
    }
    const keys = Object.keys(v);
    if (!keys.length) return '{}';
    return `{\n${keys.map((k) => `${pad}${JSON.stringify(k)}: ${write(v[k], indent + 1)}`).join(',\n')}\n${end}}`;
  };
  return write(value, 0) + '\n';
}
