// platform_web.js: mends to emscripten's SDL 1.2 in JavaScript, linked into the page.
mergeInto(LibraryManager.library, {
  // The emulation's own SDL_FreeRW drops trailing freed slots down to slot 0,
  // the sentinel that keeps 0 (NULL) from being handed out: the next
  // SDL_RWFromConstMem would then return 0 and a sound read from memory would
  // be lost. Slot 0 stays.
  SDL_FreeRW__deps: ['$SDL'],
  SDL_FreeRW: function(rwopsID) {
    SDL.rwops[rwopsID] = null;
    while (SDL.rwops.length > 1 && SDL.rwops[SDL.rwops.length - 1] === null) {
      SDL.rwops.pop();
    }
  },

  // The emulation's blit, clipped by the screen's clip rectangle, narrows
  // where it draws but still takes the pixels from the source's corner, so a
  // frame drawn only where it changed would show the wrong part of the pitch.
  // Here the source is moved by as much as the clip moved the destination, as
  // SDL does. A picture is only ever blitted onto the screen, at its own size.
  SDL_UpperBlit__deps: ['$SDL', '$positionsAsTheyCome'],
  SDL_UpperBlit: function(src, srcrect, dst, dstrect) {
    var from = SDL.surfaces[src];
    var onto = SDL.surfaces[dst];
    var source = srcrect ? SDL.loadRect(srcrect) : { x: 0, y: 0, w: from.width, h: from.height };
    var at = dstrect ? SDL.loadRect(dstrect) : { x: 0, y: 0 };
    var wanted = { x: at.x, y: at.y, w: source.w, h: source.h };
    var bounds = onto.clipRect || { x: 0, y: 0, w: onto.width, h: onto.height };
    var drawn = SDL.intersectionOfRects(bounds, wanted);
    if (dstrect) SDL.updateRect(dstrect, drawn);
    if (drawn.w === 0 || drawn.h === 0) return 0;
    var sx = source.x + drawn.x - wanted.x;
    var sy = source.y + drawn.y - wanted.y;
    var alpha = onto.ctx.globalAlpha;
    onto.ctx.globalAlpha = from.alpha / 255;
    onto.ctx.drawImage(from.canvas, sx, sy, drawn.w, drawn.h, drawn.x, drawn.y, drawn.w, drawn.h);
    onto.ctx.globalAlpha = alpha;
    return 0;
  },

  // Opening an AudioContext takes about as long as the rest of start-up,
  // and one opened before the player's first gesture could not play anyway
  // (the browsers' autoplay rule). So the sounds are decoded at start-up on
  // an offline context, which opens at once, and the page's own opens at the
  // first gesture of any kind: a press of a mouse, a finger or a pen, or a
  // key. A finger's press lets sound start only as it lifts, and the
  // emulation cancels a touch's own mouse events: the context is resumed at
  // each such moment until it runs.
  Mix_OpenAudio__deps: ['$SDL'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    if (!SDL.audioContext && typeof OfflineAudioContext != 'undefined') {
      SDL.audioContext = new OfflineAudioContext(channels, 1, frequency);
      var gestures = ['pointerdown', 'pointerup', 'touchend', 'keydown'];
      var openAtFirstGesture = function() {
        if (SDL.audioContext instanceof OfflineAudioContext) SDL.audioContext = new AudioContext();
        if (SDL.audioContext.state !== 'running') {
          SDL.audioContext.resume();
          return;
        }
        gestures.forEach(function(type) { document.removeEventListener(type, openAtFirstGesture, true); });
      };
      gestures.forEach(function(type) { document.addEventListener(type, openAtFirstGesture, true); });
    }
    SDL.allocateChannels(32);
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
    return 0;
  },

  // The emulation works out a mouse event's position as the program polls
  // it, from where the canvas is then, and hands on positions off the
  // canvas (a press dragged past an edge, a release outside). Here the
  // position is taken as the event arrives, where the press was made, and
  // kept to the canvas's pixels, as the desktop's SDL keeps it to its window.
  // The mouse events the emulation makes of a touch carry the finger's
  // position in the window, not in the page. (Linked with the blit, which
  // every program on a page draws with.)
  $positionsAsTheyCome__deps: ['$SDL', '$Browser'],
  $positionsAsTheyCome__postset: 'positionsAsTheyCome();',
  $positionsAsTheyCome: function() {
    var onThePixels = function(at, size) { return Math.min(size - 1, Math.max(0, Math.floor(at))); };
    var receive = SDL.receiveEvent;
    SDL.receiveEvent = function(event) {
      var queued = SDL.events.length;
      receive(event);
      var canvas = Module['canvas'];
      var box = canvas.getBoundingClientRect();
      var scrolled = /^touch/.test(event.type) ? { x: 0, y: 0 } : { x: window.scrollX, y: window.scrollY };
      for (var i = queued; i < SDL.events.length; ++i) {
        var queuedEvent = SDL.events[i];
        if (/^mouse(down|up|move)$/.test(queuedEvent.type) && queuedEvent.pageX !== undefined) {
          queuedEvent.canvasPosition = {
            x: onThePixels((queuedEvent.pageX - scrolled.x - box.left) * canvas.width / box.width, canvas.width),
            y: onThePixels((queuedEvent.pageY - scrolled.y - box.top) * canvas.height / box.height, canvas.height),
          };
        }
      }
    };
    var calculate = Browser.calculateMouseEvent;
    Browser.calculateMouseEvent = function(event) {
      var at = event.canvasPosition;
      if (!at) return calculate(event);
      Browser.mouseMovementX = at.x - Browser.mouseX;
      Browser.mouseMovementY = at.y - Browser.mouseY;
      Browser.mouseX = at.x;
      Browser.mouseY = at.y;
    };
  },

  // A program that ends (exit, as tarvolo-trace ends however it ends) tells
  // the page, as Module.onProgramEnd(status): the emulation's own onExit is
  // not called while the page's waits keep the runtime alive.
  exit: function(status) {
    if (Module.onProgramEnd) Module.onProgramEnd(status);
    exit(status);
  },
});
