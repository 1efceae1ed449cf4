// The page's addresses: what they say and where they lead in a show.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer } = require("./harness.js");

const { P } = loadPlayer();
// Made in the player's own realm: compared as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));
const Guid = "{0F8A2C4E-1B3D-4E5F-8A9B-0C1D2E3F4A5B}";
const Written = "0f8a2c4e-1b3d-4e5f-8a9b-0c1d2e3f4a5b";

test("an address names the gallery and the opened item by its id, and reads back", () => {
  assert.equal(P.formatAddress({ gallery: 2, item: "" }), "#gallery=2");
  assert.equal(P.formatAddress({ gallery: 2, item: Guid }), "#gallery=2&item=" + Written);
  const cases = [
    ["#gallery=2&item=" + Written, { gallery: 2, item: Written }],
    ["#gallery=3", { gallery: 3, item: "" }],
    ["#item=%7B" + Written.toUpperCase() + "%7D&gallery=1", { gallery: 1, item: Written }],
    ["", { gallery: 0, item: "" }],
    ["#top", { gallery: 0, item: "" }],
    ["#gallery=-1", { gallery: 0, item: "" }],
    ["#gallery=2x", { gallery: 0, item: "" }],
  ];
  for (const [hash, expected] of cases) assert.deepEqual(plain(P.parseAddress(hash)), expected, hash);
});

test("an address leads to its item wherever the item now is, else to its gallery, else nowhere", () => {
  const item = (guid) => ({ guid });
  const show = {
    galleries: [
      { id: 1, items: [item("{AAAAAAAA-0000-0000-0000-000000000001}"), item("")] },
      { id: 2, items: [item(""), item(Guid)] },
    ],
  };
  const cases = [
    [{ gallery: 2, item: Written }, { gallery: 1, item: 1 }],
    // The item moved to another gallery since the link was made.
    [{ gallery: 1, item: Written }, { gallery: 1, item: 1 }],
    // The item is gone: its gallery still shows.
    [{ gallery: 1, item: "bbbbbbbb-0000-0000-0000-000000000002" }, { gallery: 0, item: -1 }],
    [{ gallery: 2, item: "" }, { gallery: 1, item: -1 }],
    [{ gallery: 7, item: "" }, null],
    [{ gallery: 0, item: "" }, null],
  ];
  for (const [address, expected] of cases) assert.deepEqual(plain(P.findAddress(show, address)), expected, JSON.stringify(address));
});
