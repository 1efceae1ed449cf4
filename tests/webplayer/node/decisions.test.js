// The navigator's steps, auto-play's delays, the music director's choices and the published settings
// read as the native player takes them.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer, golden } = require("./harness.js");

const { P, scripts } = loadPlayer();
const table = golden();

test("the page loads the settings table before the reader and starts the player last", () => {
  const names = scripts.map((script) => script.split("/").pop());
  assert.equal(names[0], "published-xml.js");
  assert.ok(names.indexOf("settings.js") < names.indexOf("reader.js"));
  assert.equal(names[names.length - 1], "boot.js");
  assert.ok(Array.isArray(P.publishedSettings) && P.publishedSettings.length > 0);
});

test("the navigator steps as the native one for every loop setting", () => {
  for (const script of table.navigator) {
    const nav = new P.Navigator(script.counts, script.loop);
    for (const step of script.steps) {
      const [word, value] = step.step.split(":");
      const n = Number(value);
      const actions = {
        next: () => nav.next(),
        play: () => nav.next(),
        previous: () => nav.previous(),
        nextPage: () => nav.nextPage(n),
        previousPage: () => nav.previousPage(n),
        gallery: () => nav.selectGallery(n),
        item: () => nav.selectItem(n),
      };
      const moved = actions[word]();
      const where = `${JSON.stringify(script.counts)} loop ${script.loop}, step ${step.step}`;
      assert.deepEqual({ moved, gallery: nav.gallery, item: nav.item }, { moved: step.moved, gallery: step.gallery, item: step.item }, where);
    }
  }
});

test("auto-play stays on an item as long as the native player does", () => {
  for (const row of table.autoPlay) assert.equal(P.autoPlayDelay(row.duration), row.delay, "duration " + row.duration);
});

test("the music director chooses as the native one in every state", () => {
  for (const row of table.music) {
    // Made in the player's own realm: compared as plain data.
    const choice = JSON.parse(JSON.stringify(P.chooseMusic(row.state)));
    assert.deepEqual(choice, { movie: row.movie, gallery: row.gallery, item: row.item }, JSON.stringify(row.state));
  }
});

test("every published setting reads as the native loader reads it", () => {
  for (const row of table.settings) {
    const value = P.publishedValue(row.element, row.name, row.text);
    assert.equal(value, row.value, `${row.element}/${row.name} from ${JSON.stringify(row.text)}`);
  }
});
