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
  SDL_UpperBlit__deps: ['$SDL'],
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
  // and one opened before the player's first click or key could not play
  // anyway (the browsers' autoplay rule). So the sounds are decoded at start-up
  // on an offline context, which opens at once, and the page's own opens at
  // the first click or key, ready for every sound after it.
  Mix_OpenAudio__deps: ['$SDL'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    if (!SDL.audioContext && typeof OfflineAudioContext != 'undefined') {
      SDL.audioContext = new OfflineAudioContext(channels, 1, frequency);
      var openAtFirstGesture = function() {
        document.removeEventListener('mousedown', openAtFirstGesture, true);
        document.removeEventListener('keydown', openAtFirstGesture, true);
        SDL.audioContext = new AudioContext();
      };
      document.addEventListener('mousedown', openAtFirstGesture, true);
      document.addEventListener('keydown', openAtFirstGesture, true);
    }
    SDL.allocateChannels(32);
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
    return 0;
  },

  // A program that ends (exit, as tarvolo-trace ends however it ends) tells
  // the page, as Module.onProgramEnd(status): the emulation's own onExit is
  // not called while the page's waits keep the runtime alive.
  exit: function(status) {
    if (Module.onProgramEnd) Module.onProgramEnd(status);
    exit(status);
  },
});
