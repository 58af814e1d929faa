// stage.js: what the game's page and the watch's page share: the canvas at the largest
// whole-number scale at which it and the lines below it fit the window, and the
// pictures' canvases made for reading back.
'use strict';
(function () {
  const width = 600, height = 670;
  const canvas = document.getElementById('canvas');

  // A rule of the page's, as SDL sets the canvas's own size when it opens the window.
  function fitCanvas() {
    let room = window.innerHeight;
    for (const line of document.querySelectorAll('body > p, body > pre')) room -= line.offsetHeight + 12;
    const scale = Math.max(1, Math.min(Math.floor(window.innerWidth / width), Math.floor(room / height)));
    document.documentElement.style.setProperty('--scale', scale);
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  // SDL reads every picture's pixels back from its canvas as it loads it:
  // those canvases are made for reading. The page's own is not read.
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, options) {
    if (type === '2d' && this !== canvas) options = Object.assign({ willReadFrequently: true }, options);
    return getContext.call(this, type, options);
  };

  window.tarvoloStage = { fitCanvas };
})();
