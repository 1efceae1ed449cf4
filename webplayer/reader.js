// Reads the published files (gallery.xml, items.xml, template.xml, res/loading.xml) into the show the
// player plays. Every value stays plain data: nothing read here ever becomes markup.
"use strict";
(/** @param {PictavoNamespace} P */ function (P) {
  // The option values by the published settings table (settings.js, made from the native player's):
  // a missing, unreadable or out-of-range value gives the table's default. textOf(name) gives an
  // element's text, or null when there is none.
  const Blanks = /^[ \t\r\n]+|[ \t\r\n]+$/g;
  const WordBlanks = /^[ \t\n\v\f\r]+|[ \t\n\v\f\r]+$/g;
  function publishedValue(setting, text) {
    if (text === null || text === undefined) return setting.fallback;
    if (setting.kind === "flag") {
      const word = text.replace(WordBlanks, "").toLowerCase();
      return word === "true" ? 1 : word === "false" ? 0 : setting.fallback;
    }
    if (setting.kind === "word") {
      const index = setting.words.indexOf(text.replace(WordBlanks, "").toLowerCase());
      return index >= 0 ? index : setting.fallback;
    }
    const plain = text.replace(Blanks, "");
    if (!/^[+-]?[0-9]+$/.test(plain)) return setting.fallback;
    const value = Number(plain);
    if (setting.kind === "colour") return value >= -2147483648 && value <= 4294967295 ? (value & 0xffffff) >>> 0 : setting.fallback;
    return value >= setting.lowest && value <= setting.highest ? value : setting.fallback;
  }
  // A setting's value as a number (flags 0 or 1, words their index), for the table's own checks.
  P.publishedValue = (element, name, text) =>
    publishedValue((P.publishedSettings || []).find((s) => s.element === element && s.name === name), text);
  P.publishedValues = function (element, textOf) {
    const values = {};
    for (const setting of P.publishedSettings || []) {
      if (setting.element !== element) continue;
      const value = publishedValue(setting, textOf(setting.name));
      values[setting.name] = setting.kind === "flag" ? value === 1 : setting.kind === "word" ? setting.words[value] : value;
    }
    return values;
  };

  function describeParserError(node) {
    const text = node.textContent.replace(/\s+/g, " ").trim();
    return text.length > 240 ? text.slice(0, 240) + "…" : text;
  }

  P.parseXml = function (text, name) {
    const doc = new DOMParser().parseFromString(text, "application/xml");
    const error = doc.getElementsByTagName("parsererror")[0];
    if (error) throw new Error(name + " is not valid XML: " + describeParserError(error));
    return doc.documentElement;
  };

  function child(element, name) {
    if (!element) return null;
    for (const node of element.children) if (node.tagName === name) return node;
    return null;
  }
  function childIgnoringCase(element, name) {
    if (!element) return null;
    const lower = name.toLowerCase();
    for (const node of element.children) if (node.tagName.toLowerCase() === lower) return node;
    return null;
  }
  function published(element, kind) {
    return P.publishedValues(kind, (name) => {
      const node = childIgnoringCase(element, name);
      return node ? node.textContent : null;
    });
  }
  function children(element, name) {
    return element ? Array.from(element.children).filter((node) => node.tagName === name) : [];
  }
  function text(element, name) {
    const node = child(element, name);
    return node ? node.textContent : "";
  }
  function int(element, name, fallback) {
    const value = parseInt(text(element, name).trim(), 10);
    return Number.isFinite(value) ? value : fallback;
  }
  function bool(element, name) {
    return text(element, name).trim().toLowerCase() === "true";
  }
  P.colour = function (value) {
    return "#" + ((Number(value) >>> 0) & 0xffffff).toString(16).padStart(6, "0");
  };
  function colourOf(element, name, fallback) {
    return P.colour(int(element, name, fallback));
  }

  P.isWebAddress = (path) => /^https?:\/\//i.test(path.trim());

  // A published path as a path below the published folder ("\" is a separator too); web addresses stay.
  // Absolute paths, other schemes and paths that climb out of the folder give "".
  P.normalisePath = function (path) {
    const trimmed = (path || "").trim();
    if (!trimmed || P.isWebAddress(trimmed)) return trimmed;
    const slashed = trimmed.replace(/\\/g, "/");
    if (slashed.startsWith("/") || /^[a-z][a-z0-9+.-]*:/i.test(slashed)) return "";
    const parts = [];
    for (const part of slashed.split("/")) {
      if (part === "" || part === ".") continue;
      if (part === "..") {
        if (!parts.length) return "";
        parts.pop();
      } else parts.push(part);
    }
    return parts.join("/");
  };

  // The address the page loads a published file from (the page lies in the published folder).
  P.fileUrl = function (path) {
    const normal = P.normalisePath(path);
    if (!normal || P.isWebAddress(normal)) return normal;
    return normal.split("/").map(encodeURIComponent).join("/");
  };

  P.fileName = (path) => (path || "").replace(/\\/g, "/").split("/").pop();

  // Links open only as http, https or mailto; a bare host name gets "http://" as in the editor.
  P.safeLink = function (link) {
    let value = (link || "").trim();
    if (!value || /^https?:\/\/$/i.test(value)) return null;
    if (!/^[a-z][a-z0-9+.-]*:/i.test(value)) value = "http://" + value;
    try {
      const url = new URL(value);
      if (url.protocol === "mailto:") return url.href;
      if ((url.protocol === "http:" || url.protocol === "https:") && url.hostname) return url.href;
    } catch (error) {
      // not an address at all
    }
    return null;
  };

  // The layout a template is drawn with, chosen by a word of its base name; its reduced variant
  // ("<Name>_mini") lays out the same way. Grids and templates we do not know show every item in plain sight.
  const LayoutWords = [
    ["cover", "coverflow"], ["film", "filmstrip"], ["strip", "filmstrip"], ["slide", "slideshow"], ["wall", "wall"],
    ["mosaic", "mosaic"], ["stack", "stack"], ["postcard", "postcards"], ["showcase", "showcase"], ["album", "album"],
  ];
  P.layoutForTemplate = function (fileName) {
    let name = P.fileName(fileName).replace(/\.[^.]*$/, "").toLowerCase();
    if (name.endsWith("_mini")) name = name.slice(0, -5);
    if (!name || name.includes("carousel")) return "carousel";
    const found = LayoutWords.find(([word]) => name.includes(word));
    return found ? found[1] : "grid";
  };

  function background(element) {
    return {
      file: P.normalisePath(text(element, "fileName")),
      colour: colourOf(element, "color", 0),
      fill: text(element, "fillType").trim().toLowerCase(),
      opacity: Math.min(100, Math.max(0, int(element, "transparency", 100))) / 100,
    };
  }

  function musics(element) {
    return children(child(element, "musics"), "music")
      .map((music) => P.normalisePath(text(music, "fileName")))
      .filter(Boolean);
  }

  function textBgOpacity(value) {
    if (value <= 0) return 0;
    return value <= 10 ? value / 10 : Math.min(value, 100) / 100;
  }

  function kindOf(fileType) {
    const word = fileType.trim().toLowerCase();
    return word === "video" ? "video" : word === "swf" ? "flash" : "picture";
  }

  function item(element) {
    const source = P.normalisePath(text(element, "source"));
    const url = text(element, "url").trim();
    const values = published(element, "item");
    return {
      id: int(element, "id", 0),
      source,
      thumb: P.normalisePath(text(element, "thumb")),
      poster: P.normalisePath(text(element, "poster")),
      title: text(element, "title"),
      description: text(element, "description"),
      titleColour: P.colour(values.titleColor),
      descriptionColour: P.colour(values.descriptionColor),
      titleSize: values.titleSize,
      descriptionSize: values.descriptionSize,
      textBgColour: P.colour(values.textBgColor),
      textBgOpacity: textBgOpacity(values.textBgTransparency),
      link: P.safeLink(url),
      newWindow: text(element, "target").trim() !== "_self",
      textLink: text(element, "linkType").trim().toLowerCase() !== "filelink",
      musics: musics(element),
      duration: values.duration,
      kind: kindOf(text(element, "fileType")),
      aspectRatio: text(element, "aspectRatio").trim(),
      name: P.fileName(source),
      guid: text(element, "guid").trim(),
      originalName: P.fileName(text(element, "originalName").trim()),
      width: Math.max(0, int(element, "width", 0)),
      height: Math.max(0, int(element, "height", 0)),
      sharpSource: P.normalisePath(text(element, "sharpSource")),
      sharpWidth: Math.max(0, int(element, "sharpWidth", 0)),
      tileSource: P.normalisePath(text(element, "tileSource")),
      tileWidth: Math.max(0, int(element, "tileWidth", 0)),
    };
  }

  // Every element under the root is an item, whatever its name.
  P.readItems = (root) => Array.from(root.children).map(item);


  P.readTemplate = function (root) {
    const file = text(root, "fileName");
    const values = published(root, "template");
    return {
      file,
      layout: P.layoutForTemplate(file),
      columns: values.horizontalItemCount,
      rows: values.verticalItemCount,
      light: values.useLightEffect,
      frame: values.usePhotoFrame,
      frameColour: P.colour(values.photoFrameColor),
      move: ["drag", "mouse", "auto"][values.moveType],
      cycle: values.autoCycleItem,
      reflection: values.showReflection,
      bigItem: values.showBigItem,
    };
  };

  // A gallery whose template file is missing: every item in plain sight, repeated, the big item on.
  P.defaultTemplate = () => ({
    file: "", layout: "carousel", columns: 0, rows: 0, light: false, frame: false, frameColour: "#ffffff",
    move: "drag", cycle: true, reflection: false, bigItem: true,
  });

  function settings(element) {
    const values = published(element, "setting");
    const buttons = published(child(element, "buttons"), "buttons");
    return {
      width: values.swfWd,
      height: values.swfHt,
      autoPlay: values.playType === "auto",
      loop: ["none", "gallery", "all"][values.loopType],
      fullScreen: values.openInFullScreen,
      movieMusic: values.useSWFMusic,
      loopMovieMusic: values.loopSWFMusic,
      galleryMusic: values.useGalleryMusic,
      loopGalleryMusic: values.loopGalleryMusic,
      thumbnailWidth: values.thumbnailWidth,
      keyboard: values.allowKeyboard,
      stopMusicForVideo: values.stopMusicWhenVideo,
      buttons: {
        gallery: buttons.gallery,
        play: buttons.play,
        nextItem: buttons.nextItem,
        nextPage: buttons.nextPage,
        fullScreen: buttons.fullscreen,
        volume: buttons.volume,
        nextItemBig: buttons.nextItem_big,
        toolTips: buttons.showToolTip,
      },
    };
  }

  // gallery.xml: the galleries with the paths of their own files still to be read.
  P.readProject = function (root) {
    if (root.tagName !== "corvane") throw new Error("gallery.xml is not a published gallery.");
    const logo = child(root, "logo");
    return {
      galleries: children(child(root, "galleries"), "gallery").map((gallery) => ({
        id: int(gallery, "id", 0),
        name: text(gallery, "name"),
        description: text(gallery, "description"),
        thumb: P.normalisePath(text(gallery, "thumb")),
        itemsFile: P.normalisePath(text(gallery, "itemXML")),
        templateFile: P.normalisePath(text(gallery, "templateXML")),
        background: background(child(gallery, "background")),
        musics: musics(gallery),
        items: [],
        template: P.defaultTemplate(),
        problem: "",
      })),
      musics: musics(root),
      background: background(child(root, "background")),
      logo: {
        file: P.normalisePath(text(logo, "fileName")),
        corner: text(logo, "position").trim().toLowerCase() || "bottom-left",
        link: P.safeLink(text(logo, "URL")),
        newWindow: /^(new window|_blank)$/i.test(text(logo, "target").trim()),
      },
      settings: settings(child(root, "setting")),
    };
  };

  // res/loading.xml: root corvane holding one loading element.
  P.readPreloader = function (root) {
    const loading = child(root, "loading") || root;
    return {
      colour: colourOf(loading, "backgroundColor", 0),
      opacity: Math.min(100, Math.max(0, int(loading, "transparency", 100))) / 100,
      showText: text(loading, "showText").trim() === "" || bool(loading, "showText"),
    };
  };
})((window.Pictavo = window.Pictavo || /** @type {PictavoNamespace} */ ({})));
