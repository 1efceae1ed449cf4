// Reads the published files (gallery.xml, items.xml, template.xml, res/loading.xml) into the show the
// player plays. Every value stays plain data: nothing read here ever becomes markup.
"use strict";
(function (P) {
  const DefaultDuration = 3000;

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
    const duration = int(element, "duration", DefaultDuration);
    return {
      id: int(element, "id", 0),
      source,
      thumb: P.normalisePath(text(element, "thumb")),
      title: text(element, "title"),
      description: text(element, "description"),
      titleColour: colourOf(element, "titleColor", 0xfc6600),
      descriptionColour: colourOf(element, "descriptionColor", 0xffffff),
      titleSize: int(element, "titleSize", 0) > 0 ? int(element, "titleSize", 0) : 25,
      descriptionSize: int(element, "descriptionSize", 0) > 0 ? int(element, "descriptionSize", 0) : 20,
      textBgColour: colourOf(element, "textBgColor", 0),
      textBgOpacity: textBgOpacity(int(element, "textBgTransparency", 6)),
      link: P.safeLink(url),
      newWindow: text(element, "target").trim() !== "_self",
      textLink: text(element, "linkType").trim().toLowerCase() !== "filelink",
      musics: musics(element),
      duration: duration > 0 ? duration : DefaultDuration,
      kind: kindOf(text(element, "fileType")),
      aspectRatio: text(element, "aspectRatio").trim(),
      name: P.fileName(source),
    };
  }

  P.readItems = (root) => children(root, "item").map(item);

  P.readTemplate = function (root) {
    const file = text(root, "fileName");
    return {
      file,
      layout: P.layoutForTemplate(file),
      columns: int(root, "horizontalItemCount", 0),
      rows: int(root, "verticalItemCount", 0),
      light: bool(root, "useLightEffect"),
      frame: bool(root, "usePhotoFrame"),
      frameColour: colourOf(root, "photoFrameColor", 0xffffff),
      move: ["drag", "mouse", "auto"][int(root, "moveType", 0)] || "drag",
      cycle: bool(root, "autoCycleItem"),
      reflection: bool(root, "showReflection"),
      bigItem: bool(root, "showBigItem"),
    };
  };

  P.defaultTemplate = () => Object.assign(P.readTemplate(null), { bigItem: true, cycle: true });

  function settings(element) {
    const buttons = child(element, "buttons");
    const loop = int(element, "loopType", 0);
    return {
      width: Math.max(1, int(element, "swfWd", 800) || 800),
      height: Math.max(1, int(element, "swfHt", 600) || 600),
      autoPlay: text(element, "playType").trim().toLowerCase() === "auto",
      loop: loop === 1 ? "gallery" : loop === 2 ? "all" : "none",
      fullScreen: bool(element, "openInFullScreen"),
      movieMusic: bool(element, "useSWFMusic"),
      loopMovieMusic: bool(element, "loopSWFMusic"),
      galleryMusic: bool(element, "useGalleryMusic"),
      loopGalleryMusic: bool(element, "loopGalleryMusic"),
      thumbnailWidth: int(element, "thumbnailWidth", 160) || 160,
      keyboard: bool(element, "allowKeyboard"),
      stopMusicForVideo: bool(element, "stopMusicWhenVideo"),
      buttons: {
        gallery: bool(buttons, "gallery"),
        play: bool(buttons, "play"),
        nextItem: bool(buttons, "nextItem"),
        nextPage: bool(buttons, "nextPage"),
        fullScreen: bool(buttons, "fullscreen"),
        volume: bool(buttons, "volume"),
        nextItemBig: bool(buttons, "nextItem_big"),
        toolTips: bool(buttons, "showToolTip"),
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
})((window.Pictavo = window.Pictavo || {}));
