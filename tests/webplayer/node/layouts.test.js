// Every template laid out by the browser player as the native player lays it out, within a pixel.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer, golden } = require("./harness.js");
const { layoutDrifts, report } = require("./compare.js");

const { P } = loadPlayer();
const table = golden();

test("the golden table covers every installed template with several sizes, counts and pages", () => {
  const templates = new Set(table.layouts.map((c) => c.template));
  assert.equal(templates.size, 11);
  for (const name of templates) {
    const cases = table.layouts.filter((c) => c.template === name);
    assert.ok(new Set(cases.map((c) => c.area.w)).size >= 3, name);
    assert.ok(new Set(cases.map((c) => c.count)).size >= 4, name);
    assert.ok(cases.some((c) => c.pageSize > 1 && c.current >= c.pageSize) || cases.every((c) => c.pageSize <= 1), name + " pages");
  }
});

test("each template name gives the native player's layout", () => {
  for (const row of table.templateNames) assert.equal(P.layoutForTemplate(row.file), row.layout, row.file);
});

test("the places of every template match the native player's", () => {
  const failures = layoutDrifts(P, table.layouts);
  assert.equal(failures.length, 0, report(failures, table.layouts.length));
});
