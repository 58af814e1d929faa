// stage.js: what the game's page and the watch's page share: the stage (the canvas and the cover shown
// over it while the data loads and once the program is done), the canvas fitted whole into the window
// on whole device pixels, the keys handed to the program, the pictures' canvases made for reading
// back, the loading bar and the program's start.
'use strict';
(function () {
  const width = 600, height = 670;

  // The page's <div id="stage"> becomes the canvas with the cover over it; what the page wrote inside
  // the div (its own buttons) goes on the cover, below the status and the loading bar.
  function buildStage() {
    const stage = document.getElementById('stage');
    const canvas = document.createElement('canvas');
    Object.assign(canvas, { id: 'canvas', width, height, tabIndex: 0 });
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    const cover = document.createElement('div');
    cover.id = 'cover';
    cover.innerHTML = '<span id="status">Loading…</span><progress id="progress" max="1" value="0"></progress>';
    cover.append(...stage.childNodes);
    stage.append(canvas, cover);
    return { stage, canvas, cover };
  }
  const { stage, canvas, cover } = buildStage();

  // The largest whole-number scale at which the canvas fits the window; where even 1 does not, the
  // largest below it that does. The page's lines below may then scroll, the canvas never.
  function scaleThatFits(roomWidth, roomHeight) {
    const fit = Math.min(roomWidth / width, roomHeight / height);
    return fit >= 1 ? Math.floor(fit) : fit;
  }

  function devicePixelRatio() { return window.devicePixelRatio || 1; }

  // A length in CSS pixels, at most `css`, that is a whole number of CSS pixels, and of device
  // pixels too wherever a few CSS pixels make whole device pixels (a ratio of 1.5 in steps of 2):
  // the browser lays out and paints the canvas from whole CSS pixels.
  function onWholePixels(css) {
    let step = 1;
    while (step < 8 && Math.abs(step * devicePixelRatio() - Math.round(step * devicePixelRatio())) > 1e-6) ++step;
    return Math.floor(css / step) * step;
  }

  // A rule of the page's (stage.css), as SDL sets the canvas's own size when it opens the window. The
  // stage's box is sized and placed by whole device pixels, so that at scale 1 and up every pixel of
  // the game is a block of whole screen pixels. The stage and the lines below are centred in a window
  // they fit; in any other the canvas is at the top, and the lines scroll below it.
  function fitCanvas() {
    const roomWidth = document.documentElement.clientWidth;
    const roomHeight = window.innerHeight;
    const scale = scaleThatFits(roomWidth, roomHeight);
    const shownWidth = onWholePixels(width * scale);
    const shownHeight = onWholePixels(height * scale);
    document.documentElement.style.setProperty('--shown-width', shownWidth + 'px');
    document.documentElement.style.setProperty('--shown-height', shownHeight + 'px');
    const below = document.body.scrollHeight - stage.offsetHeight - stage.offsetTop;
    document.body.style.paddingTop = onWholePixels(Math.max(0, (roomHeight - shownHeight - below) / 2)) + 'px';
    stage.style.marginLeft = onWholePixels(Math.max(0, (roomWidth - shownWidth) / 2)) + 'px';
  }
  // Again whenever the window or the lines below change (the page's first layout, a font, a note).
  window.addEventListener('resize', fitCanvas);
  new ResizeObserver(fitCanvas).observe(document.body);
  fitCanvas();

  // A click on the pitch gives the canvas the focus (the emulation cancels the press's own), so that
  // the keys then go to the program, and not to a button clicked before.
  canvas.addEventListener('pointerdown', function () { canvas.focus({ preventScroll: true }); }, true);

  // The keys each program reads (tests/web/keys_read_test.js holds them to the programs' own). Every other key, and these too while the cover shows or another
  // control has the focus, keeps the browser's meaning: reload, zoom, find, Tab, a button's Enter.
  const keysRead = {
    'tarvolo.js': ['Escape'],
    // Space, Right, Up/=/+, Down/-, Home, Escape; S is the desktop's alone: on the page there is no
    // file beside the recording to save the frame in.
    'watch.js': [' ', 'ArrowRight', 'ArrowUp', '=', '+', 'ArrowDown', '-', 'Home', 'Escape'],
  };

  // The emulation's key table has Firefox's codes for the main keyboard's = (and +) and -; other
  // engines send these.
  const firefoxKeyCodes = { 187: 61, 189: 173 };

  function playHasFocus() {
    const focused = document.activeElement;
    return cover.hidden && (!focused || focused === document.body || focused === canvas);
  }

  // What the emulation reads of a key event, its code that of Firefox.
  function keyForTheEmulation(event) {
    return {
      type: event.type,
      keyCode: firefoxKeyCodes[event.keyCode] || event.keyCode,
      location: event.location,
      charCode: event.charCode,
      preventDefault: function () { event.preventDefault(); },
    };
  }

  // Given to the emulation as the element it listens to for keys: it hears only the keys the
  // program reads, while play has the focus, and the release of every key it heard pressed.
  function keyFilter(taken) {
    const listeners = [];
    const held = new Set();
    function pass(event) {
      if (event.type === 'keydown' && taken.includes(event.key) && playHasFocus()) held.add(event.code);
      else if (!(event.type === 'keyup' && held.delete(event.code))) return;
      for (const listener of listeners) if (listener.type === event.type) listener.handler(keyForTheEmulation(event));
    }
    document.addEventListener('keydown', pass);
    document.addEventListener('keyup', pass);
    return { addEventListener: function (type, handler) { listeners.push({ type, handler }); } };
  }

  // SDL reads every picture's pixels back from its canvas as it loads it:
  // those canvases are made for reading. The page's own is not read.
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, options) {
    if (type === '2d' && this !== canvas) options = Object.assign({ willReadFrequently: true }, options);
    return getContext.call(this, type, options);
  };

  // Module.setStatus for a page whose cover holds the bar `progress`: while the data
  // downloads, the status says "(DONE/TOTAL)".
  function loadingShownBy(progress) {
    return function (text) {
      const loading = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (loading) progress.value = Number(loading[1]) / Number(loading[2]);
    };
  }

  // The program's script, loaded once the page has set up its Module.
  function startProgram(file) {
    window.Module.keyboardListeningElement = keyFilter(keysRead[file] || []);
    const script = document.createElement('script');
    script.src = file;
    script.async = true;
    document.body.appendChild(script);
  }

  window.tarvoloStage = { fitCanvas, loadingShownBy, startProgram };
})();
