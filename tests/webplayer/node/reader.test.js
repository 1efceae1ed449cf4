// The published files read by the browser player as the native loader reads them: settings, each
// gallery's template and items, with odd, missing and out-of-range values.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer, golden } = require("./harness.js");
const { parseXml } = require("./xml.js");

const { P } = loadPlayer();
const table = golden();
const plain = (value) => JSON.parse(JSON.stringify(value));

test("the reader's parts are checked on several sets of files", () => assert.ok(table.readers.length >= 2));

test("settings, templates and items read as the native loader reads them", () => {
  table.readers.forEach((c, index) => {
    const show = P.readProject(parseXml(c.files["gallery.xml"]));
    const where = "files " + index;
    assert.deepEqual(plain(show.settings), c.settings, where + " settings");
    assert.equal(show.galleries.length, c.galleries.length, where);
    show.galleries.forEach((gallery, g) => {
      const known = ["g/template.xml", "t.xml"].includes(gallery.templateFile);
      const tmpl = known ? P.readTemplate(parseXml(c.files.template)) : P.defaultTemplate();
      const expected = c.galleries[g].template;
      const shown = Object.fromEntries(Object.keys(expected).map((key) => [key, tmpl[key]]));
      assert.deepEqual(plain(shown), expected, `${where} gallery ${g + 1} template`);
      const items = P.readItems(parseXml(c.files.items)).map((item) => ({
        titleColour: item.titleColour,
        descriptionColour: item.descriptionColour,
        titleSize: item.titleSize,
        descriptionSize: item.descriptionSize,
        textBgColour: item.textBgColour,
        textBgOpacity: Math.round(item.textBgOpacity * 100),
        duration: item.duration,
      }));
      assert.deepEqual(plain(items), c.galleries[g].items, `${where} gallery ${g + 1} items`);
    });
  });
});
