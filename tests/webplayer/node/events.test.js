// The player's parts talk through events whose names stand in one frozen table.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { loadPlayer, distDir } = require("./harness.js");

test("the event table is frozen and gives each event its own name", () => {
  const { P } = loadPlayer();
  assert.ok(Object.isFrozen(P.Event));
  const names = Object.values(P.Event);
  assert.ok(names.length > 0);
  assert.equal(new Set(names).size, names.length, names.join(", "));
});

test("every part sends and hears events by the table's names, never by words of its own", () => {
  const { scripts } = loadPlayer();
  const dir = distDir();
  const wordsOfItsOwn = /\.(?:dispatch|on|off)\(\s*["'`]/;
  // The publish writes the XML texts' script; every other one is installed.
  for (const script of scripts.filter((name) => path.basename(name) !== "published-xml.js")) {
    const lines = fs.readFileSync(path.join(dir, script), "utf8").split("\n");
    lines.forEach((line, index) => assert.doesNotMatch(line, wordsOfItsOwn, script + ":" + (index + 1)));
  }
});
