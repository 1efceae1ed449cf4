// Types the player's scripts share for the type check; the page never loads this file.

// The name of an event one part of the player sends the others.
type PlayerEventName = (typeof PictavoEvent)[keyof typeof PictavoEvent];

interface PlayerEmitter {
  on(name: PlayerEventName, handler: (detail: any) => void): () => void;
  off(name: PlayerEventName, handler: (detail: any) => void): void;
  dispatch(name: PlayerEventName, detail?: unknown): void;
  clear(): void;
}

interface PlayerListenerPool {
  hold(remove: () => void): () => void;
  listen(target: EventTarget, type: string, handler: (event: any) => void, options?: AddEventListenerOptions | boolean): () => void;
  timeout(handler: () => void, delay: number): () => void;
  frame(handler: (time: number) => void): () => void;
  destroy(): void;
}

// What a player hands each of its parts.
interface PlayerParts {
  stage: HTMLElement;
  show: any;
  settings: any;
  pool: PlayerListenerPool;
  events: PlayerEmitter;
  options: any;
}

// Everything the scripts put on window.Pictavo; the parts that talk to each other are typed.
interface PictavoNamespace {
  [part: string]: any;
  Event: typeof PictavoEvent;
  Emitter: new () => PlayerEmitter;
  ListenerPool: new () => PlayerListenerPool;
}

interface Window {
  Pictavo: PictavoNamespace;
  // The published XML files' texts, by path, from the script a publish writes beside the player.
  PictavoPublishedXml?: Record<string, string>;
}
