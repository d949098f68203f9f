// Where a widget of the game's screen layouts (content/screens/*.json) is on the page: the same
// anchors and pivots the game places them by, in the reference resolution, then fitted into the
// page the way the game letterboxes its picture. The tests tap what a player would see.

import fs from 'node:fs';
import path from 'node:path';

export const REF_W = 1850, REF_H = 900;  // src/platform/widgets.h

const POINTS = {
  center: [0.5, 0.5], top: [0.5, 1], bottom: [0.5, 0], left: [0, 0.5], right: [1, 0.5],
  top_left: [0, 1], top_right: [1, 1], bottom_left: [0, 0], bottom_right: [1, 0],
};
const point = (v, fallback) => (v === undefined ? fallback : Array.isArray(v) ? v : POINTS[v]);

// JSON with // comments, as the content files are written.
export function readCommentedJson(file) {
  const text = fs.readFileSync(file, 'utf8');
  let out = '', inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      out += c;
      if (c === '\\') out += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
      out += c;
    } else if (c === '/' && text[i + 1] === '/') {
      while (i < text.length && text[i] !== '\n') i++;
      out += '\n';
    } else out += c;
  }
  return JSON.parse(out);
}

// The rectangle {x, y, w, h} (reference pixels, y up, origin bottom-left) of the widget named
// name in the layout file, found through its parents.
export function widgetRect(repo, layout, name) {
  const doc = readCommentedJson(path.join(repo, 'content/screens', layout));
  const place = (w, parent) => {
    const [ax, ay] = point(w.anchor, [0.5, 0.5]);
    const [px, py] = point(w.pivot, [0.5, 0.5]);
    const [sw, sh] = w.size || [100, 40];
    const [dx, dy] = w.position || [0, 0];
    return { x: parent.x + ax * parent.w + dx - px * sw, y: parent.y + ay * parent.h + dy - py * sh, w: sw, h: sh };
  };
  const find = (list, parent) => {
    for (const w of list || []) {
      const r = place(w, parent);
      if (w.name === name) return r;
      const inner = find(w.children, r);
      if (inner) return inner;
    }
    return null;
  };
  const r = find(doc.widgets, { x: 0, y: 0, w: REF_W, h: REF_H });
  if (!r) throw new Error(`no widget ${name} in content/screens/${layout}`);
  return r;
}

// Maps reference rectangles onto a page of width x height CSS pixels, the reference screen
// fitted whole and centred.
export class Fit {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.scale = Math.min(width / REF_W, height / REF_H);
    this.ox = (width - REF_W * this.scale) / 2;
    this.oy = (height - REF_H * this.scale) / 2;
  }
  // The centre of a reference rectangle, in CSS pixels.
  centre(r) {
    return { x: this.ox + (r.x + r.w / 2) * this.scale, y: this.oy + (REF_H - r.y - r.h / 2) * this.scale };
  }
  // A reference rectangle as fractions of the page (for the picture measures), shrunk by inset
  // (a fraction of its own size) on each side.
  part(r, inset = 0) {
    const x = this.ox + (r.x + r.w * inset) * this.scale, y = this.oy + (REF_H - r.y - r.h * (1 - inset)) * this.scale;
    return { x: x / this.width, y: y / this.height, w: (r.w * (1 - 2 * inset) * this.scale) / this.width, h: (r.h * (1 - 2 * inset) * this.scale) / this.height };
  }
  // The bars beside (or above and below) the fitted screen, as fractions of the page; null
  // where the page has the reference's shape.
  bar() {
    if (this.ox >= 2) return { x: 0, y: 0, w: (this.ox - 1) / this.width, h: 1 };
    if (this.oy >= 2) return { x: 0, y: 0, w: 1, h: (this.oy - 1) / this.height };
    return null;
  }
}
