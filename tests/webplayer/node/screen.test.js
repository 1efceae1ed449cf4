// How the stage takes the room the window gives, and the gestures' arithmetic.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer } = require("./harness.js");

const { P } = loadPlayer();
// Made in the player's own realm: compared as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));
const stage = { width: 800, height: 600 };

test("the stage keeps its shape in landscape rooms and takes upright rooms whole, never below its own pixels", () => {
  const cases = [
    // room, stage pixels, scale
    [{ width: 1000, height: 780 }, { width: 800, height: 600, scale: 1.25 }],
    [{ width: 2560, height: 1400 }, { width: 800, height: 600, scale: 1400 / 600 }],
    [{ width: 800, height: 600 }, { width: 800, height: 600, scale: 1 }],
    // Landscape but narrower than the stage's shape: the stage's shape, bars above and below.
    [{ width: 900, height: 800 }, { width: 800, height: 600, scale: 900 / 800 }],
    // Landscape and smaller: a smaller stage of the same shape, drawn 1:1.
    [{ width: 844, height: 390 }, { width: 520, height: 390, scale: 1 }],
    // Upright phone: the whole room.
    [{ width: 390, height: 844 }, { width: 390, height: 844, scale: 1 }],
    // Upright and larger than the stage: the stage's width, grown to the room.
    [{ width: 1200, height: 1600 }, { width: 800, height: 1067, scale: 1.5 }],
    // No room yet (a hidden page): the published stage.
    [{ width: 0, height: 700 }, { width: 800, height: 600, scale: 1 }],
  ];
  for (const [room, expected] of cases) {
    const got = P.fitStage(stage, room);
    assert.deepEqual({ width: got.width, height: got.height }, { width: expected.width, height: expected.height }, JSON.stringify(room));
    assert.ok(Math.abs(got.scale - expected.scale) < 1e-9, JSON.stringify(room) + " scale " + got.scale);
    if (room.width > 0) assert.ok(got.width * got.scale <= room.width + 0.5 && got.height * got.scale <= room.height + 0.5, JSON.stringify(room));
  }
});

test("fingers get larger buttons on coarse pointers and on narrow stages", () => {
  assert.equal(P.wantsTouchSizes({ width: 800, height: 600 }, false), false);
  assert.equal(P.wantsTouchSizes({ width: 800, height: 600 }, true), true);
  assert.equal(P.wantsTouchSizes({ width: 390, height: 844 }, false), true);
});

test("a menu for fingers never has entries under the touch size", () => {
  for (const [thumbnailWidth, count] of [[0, 2], [40, 3], [200, 12]]) {
    const size = P.menuGeometry({ w: 390, h: 700 }, thumbnailWidth, count, 44);
    assert.ok(size.entryHeight >= 44 - 1e-9 && size.entryWidth >= 44, JSON.stringify(size));
  }
  // Without fingers the menu keeps its own sizes.
  assert.ok(P.menuGeometry({ w: 390, h: 700 }, 40, 12, 0).entryWidth < 44);
});

test("a swipe is far enough and mostly sideways", () => {
  const cases = [
    [{ x: 200, y: 100 }, { x: 100, y: 110 }, "next"],
    [{ x: 100, y: 100 }, { x: 200, y: 90 }, "previous"],
    [{ x: 100, y: 100 }, { x: 130, y: 100 }, ""],
    [{ x: 100, y: 100 }, { x: 200, y: 160 }, ""],
  ];
  for (const [start, end, step] of cases) assert.equal(P.swipeOf(start, end), step, JSON.stringify([start, end]));
});

test("zooming keeps the point under the fingers and the picture over its box", () => {
  const box = { w: 400, h: 300 };
  const view = P.zoomAbout({ scale: 1, x: 0, y: 0 }, 2, { x: 100, y: 100 }, box);
  assert.deepEqual(plain(view), { scale: 2, x: -100, y: -100 });
  // The point stays where it was: (100 - x) / scale is the same picture point before and after.
  assert.equal((100 - view.x) / view.scale, 100);
  // Zooming out near an edge holds the picture against it instead of leaving an empty side.
  assert.deepEqual(plain(P.zoomAbout({ scale: 2, x: -400, y: 0 }, 1.5, { x: 0, y: 0 }, box)), { scale: 1.5, x: -200, y: 0 });
  // Never below the whole picture, never beyond the largest zoom.
  assert.deepEqual(plain(P.zoomAbout(view, 0.5, { x: 50, y: 50 }, box)), { scale: 1, x: 0, y: 0 });
  assert.equal(P.zoomAbout(view, 100, { x: 50, y: 50 }, box).scale, 6);
});
