// Just enough of an XML reader for the published files under Node (which has no DOMParser): elements
// with their children, tag names and text, entities and CDATA; attributes, comments and declarations
// are skipped.
"use strict";

const Entities = { lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" };
const decode = (text) =>
  text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) =>
    name[0] === "#" ? String.fromCodePoint(name[1].toLowerCase() === "x" ? parseInt(name.slice(2), 16) : Number(name.slice(1))) : Entities[name] ?? whole
  );

class Element {
  constructor(tagName) {
    this.tagName = tagName;
    this.children = [];
    this.parts = [];
  }
  get textContent() {
    return this.parts.map((part) => (typeof part === "string" ? part : part.textContent)).join("");
  }
}

function parseXml(text) {
  const root = new Element("#document");
  const stack = [root];
  const token = /<!\[CDATA\[([\s\S]*?)\]\]>|<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<!DOCTYPE[^>]*>|<\/([^\s>]+)\s*>|<([^\s/>]+)[^>]*?(\/?)>|([^<]+)/g;
  for (const [, cdata, closing, opening, selfClosing, chars] of text.matchAll(token)) {
    const top = stack[stack.length - 1];
    if (cdata !== undefined) top.parts.push(cdata);
    else if (chars !== undefined) top.parts.push(decode(chars));
    else if (opening !== undefined) {
      const element = new Element(opening);
      top.children.push(element);
      top.parts.push(element);
      if (!selfClosing) stack.push(element);
    } else if (closing !== undefined) {
      if (top.tagName !== closing) throw new Error("Mismatched </" + closing + ">");
      stack.pop();
    }
  }
  if (stack.length !== 1 || root.children.length !== 1) throw new Error("Not one root element");
  return root.children[0];
}

module.exports = { parseXml };
