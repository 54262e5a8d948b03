// Finds the game's elements in a screenshot by their colours: the menu's
// focused button, the board's grid, filled cells.

export const COLOURS = {
  focus: [0xdb, 0xd5, 0x4a],     // border of the focused button
  hudLine: [0xb7, 0x01, 0x82],   // the line under the play screen's heads-up bar
  flag: [0xff, 0x9e, 0x3d],      // a flag's pennant and pole
  gridLine: [0x05, 0xd9, 0xe8],  // the board's cell outlines
  hiddenCell: [0x1b, 0x0f, 0x3d],
  hoveredButton: [0x2c, 0x12, 0x60],
  modeOn: [0x8c, 0x17, 0x3c],    // fill of the selected mode button
  skyTop: [0x0e, 0x02, 0x23],
  sun: [0xff, 0xdf, 0x40],
};

export function pixel(image, x, y) {
  const at = (Math.round(y) * image.width + Math.round(x)) * 4;
  return [image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]];
}

// Level 1's picture is yellow where its first rows are cleared.
export function isYellow([r, g, b]) {
  return r > 200 && g > 180 && b < 120;
}

export function near(rgb, colour, tolerance = 12) {
  return rgb.every((channel, i) => Math.abs(channel - colour[i]) <= tolerance);
}

// A flagged cell of a board (boardOf) shows the flag's orange somewhere in
// its middle third; the pennant leaves the very centre bare.
export function isFlagged(image, board, cell) {
  const third = (board.right - board.left) / board.columns / 6;
  for (let y = cell.y - third; y <= cell.y + third; y += 2) {
    for (let x = cell.x - third; x <= cell.x + third; x += 2) {
      if (near(pixel(image, x, y), COLOURS.flag, 16)) return true;
    }
  }
  return false;
}

// Whether the pixel at a byte offset lies near a colour; the scans below
// call it for every pixel, so it reads the bytes directly.
function nearAt(image, at, colour, tolerance) {
  const { rgba } = image;
  return Math.abs(rgba[at] - colour[0]) <= tolerance && Math.abs(rgba[at + 1] - colour[1]) <= tolerance &&
         Math.abs(rgba[at + 2] - colour[2]) <= tolerance;
}

// The bounding box of the pixels near a colour, in the whole picture or in a
// region of it ({ left, top, right, bottom }, inclusive), or null when there
// are none.
export function boxOf(image, colour, tolerance = 12, region = null) {
  const top0 = Math.max(region ? Math.round(region.top) : 0, 0);
  const bottom0 = Math.min(region ? Math.round(region.bottom) : Infinity, image.height - 1);
  const left0 = Math.max(region ? Math.round(region.left) : 0, 0);
  const right0 = Math.min(region ? Math.round(region.right) : Infinity, image.width - 1);
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let y = top0; y <= bottom0; ++y) {
    for (let x = left0; x <= right0; ++x) {
      if (!nearAt(image, (y * image.width + x) * 4, colour, tolerance)) continue;
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  if (right < 0) return null;
  return { left, top, right, bottom, x: (left + right) / 2, y: (top + bottom) / 2,
           width: right - left + 1, height: bottom - top + 1 };
}

// Rows (or columns) where most pixels of the longest run of a colour lie:
// the board's grid lines, which no text or backdrop line matches in length.
// A row counts with at least `share` of the longest's pixels, every `step`th
// pixel read.
export function lines(image, colour, horizontal, { share = 0.8, step = 1 } = {}) {
  const count = horizontal ? image.height : image.width;
  const along = horizontal ? image.width : image.height;
  const hits = [];
  for (let i = 0; i < count; ++i) {
    let n = 0;
    for (let j = 0; j < along; j += step) {
      const at = (horizontal ? i * image.width + j : j * image.width + i) * 4;
      if (nearAt(image, at, colour, 16)) ++n;
    }
    hits.push(n);
  }
  const longest = Math.max(...hits);
  const found = [];
  hits.forEach((n, i) => {
    if (n < share * longest || longest === 0) return;
    const last = found[found.length - 1];
    if (last && i - last.end <= 1) last.end = i;
    else found.push({ start: i, end: i });
  });
  return found.map((line) => (line.start + line.end) / 2);
}

// The board's cells: its outline, the number of columns and rows, and the
// centre of each cell. Null when no grid is drawn.
export function boardOf(image) {
  const rows = lines(image, COLOURS.gridLine, true);
  const columns = lines(image, COLOURS.gridLine, false);
  // Boards have 5 to 12 cells per side.
  if (rows.length < 6 || columns.length < 6) return null;
  const board = {
    left: columns[0], right: columns[columns.length - 1], top: rows[0], bottom: rows[rows.length - 1],
    columns: columns.length - 1, rows: rows.length - 1,
  };
  board.cell = (x, y) => ({
    x: board.left + ((x + 0.5) * (board.right - board.left)) / board.columns,
    y: board.top + ((y + 0.5) * (board.bottom - board.top)) / board.rows,
  });
  return board;
}

// How many pixels differ between the same rectangle of two screenshots.
// With `boxB`, the rectangle of `b` is that one, of the same size, shifted.
export function differingPixels(a, b, box, boxB = box) {
  let n = 0;
  const dx = Math.round(boxB.left - box.left), dy = Math.round(boxB.top - box.top);
  for (let y = box.top; y <= box.bottom; ++y) {
    for (let x = box.left; x <= box.right; ++x) {
      const at = (y * a.width + x) * 4;
      const atB = ((y + dy) * b.width + x + dx) * 4;
      if (!nearAt(b, atB, [a.rgba[at], a.rgba[at + 1], a.rgba[at + 2]], 8)) ++n;
    }
  }
  return n;
}

// The screenshot once the game has drawn a frame: its sky fills the top.
export function drawn(image) {
  return near(pixel(image, image.width / 2, 1), COLOURS.skyTop, 10) ? image : null;
}

export function wholeImage(image) {
  return { left: 0, top: 0, right: image.width - 1, bottom: image.height - 1 };
}

// The first row that a colour fills almost from edge to edge, or null.
export function firstFullRow(image, colour) {
  for (let y = 0; y < image.height; ++y) {
    let n = 0;
    for (let x = 0; x < image.width; ++x) if (nearAt(image, (y * image.width + x) * 4, colour, 12)) ++n;
    if (n >= 0.9 * image.width) return y;
  }
  return null;
}
