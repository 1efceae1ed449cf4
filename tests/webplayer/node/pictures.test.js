// What the page says and loads for an item: its alternative text and the pictures a screen chooses among,
// read from items.xml as the publish writes it.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPlayer } = require("./harness.js");
const { parseXml } = require("./xml.js");

const { P } = loadPlayer();
// Values made inside the player's context, compared as plain data.
const plain = (value) => JSON.parse(JSON.stringify(value));
const readItem = (inner) => P.readItems(parseXml(`<items><item>${inner}</item></items>`))[0];

test("the alternative text is the title, else the description, else the user's file name, never a made-up name", () => {
  const cases = [
    ["<title>Harbour</title><description>Boats</description><originalName>IMG_1.JPG</originalName>", "Harbour"],
    ["<title>  </title><description>Boats at dawn</description><originalName>IMG_1.JPG</originalName>", "Boats at dawn"],
    ["<title/><description> </description><originalName>Beach day.final.jpg</originalName>", "Beach day.final"],
    ["<originalName>C:\\Photos\\IMG_7.jpeg</originalName>", "IMG_7"],
    ["<id>4</id><source>g/res/item_4.jpg</source>", "Item 4"],
  ];
  for (const [xml, alt] of cases) assert.equal(P.parts.altText(readItem(`<fileType>picture</fileType>${xml}`)), alt, xml);
});

test("a picture offers its thumbnail, tile, item file and double size, narrowest first", () => {
  const item = readItem(
    "<fileType>picture</fileType><source>My Trip/res/item_1.jpg</source><thumb>My Trip/res/thumb_1.jpg</thumb>" +
      "<width>600</width><height>800</height><sharpSource>My Trip/res/item_1_2x.jpg</sharpSource><sharpWidth>1200</sharpWidth>" +
      "<tileSource>My Trip/res/tile_1.jpg</tileSource><tileWidth>240</tileWidth>"
  );
  const candidates = plain(P.pictures.candidates(item, 160));
  assert.deepEqual(candidates.map(([, w]) => w), [120, 240, 600, 1200]);
  assert.equal(P.pictures.srcset(candidates).split(", ")[3], "My%20Trip/res/item_1_2x.jpg 1200w");
});

test("items without picture sizes, videos and climbing paths offer nothing to choose from", () => {
  const sized = "<width>800</width><height>600</height><sharpWidth>1600</sharpWidth><tileWidth>320</tileWidth>";
  const cases = [
    "<fileType>picture</fileType><source>g/res/item_1.jpg</source>",
    `<fileType>video</fileType><source>g/res/item_1.mp4</source>${sized}`,
  ];
  for (const xml of cases) assert.deepEqual(plain(P.pictures.candidates(readItem(xml), 160)), [], xml);
  const climbing = readItem(
    `<fileType>picture</fileType><source>g/res/item_1.jpg</source>${sized}<sharpSource>../../etc/x.jpg</sharpSource>`
  );
  assert.deepEqual(plain(P.pictures.candidates(climbing, 0)), [["g/res/item_1.jpg", 800]]);
});
