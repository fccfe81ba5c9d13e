// Unit tests run under node: give them the host's environment (SDL_AUDIODRIVER, TMPDIR...) as
// natively, and the browser's local storage as an in-memory one, so browser-only code is tested.
// Plain old syntax: Emscripten's JS optimizer rejects classes with private fields.
Module['preRun'] = [function () { Object.assign(ENV, process.env); }];
if (typeof localStorage === 'undefined') {
  globalThis.localStorage = (function () {
    var items = new Map();
    var storage = {
      key: function (index) { return index < items.size ? Array.from(items.keys())[index] : null; },
      getItem: function (name) { name = String(name); return items.has(name) ? items.get(name) : null; },
      setItem: function (name, value) { items.set(String(name), String(value)); },
      removeItem: function (name) { items.delete(String(name)); },
      clear: function () { items.clear(); }
    };
    Object.defineProperty(storage, 'length', { get: function () { return items.size; } });
    return storage;
  })();
}
