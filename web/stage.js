// stage.js: what the game's page and the watch's page share: the canvas at the largest
// whole-number scale at which it and the lines below it fit the window, the
// pictures' canvases made for reading back, the loading bar and the program's start.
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
    const script = document.createElement('script');
    script.src = file;
    script.async = true;
    document.body.appendChild(script);
  }

  window.tarvoloStage = { fitCanvas, loadingShownBy, startProgram };
})();
