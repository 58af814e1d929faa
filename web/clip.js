// clip.js: what the watch's canvas shows, saved as a WebM video to send: "Record a clip" starts
// recording the canvas at the pace it is shown (a stretch watched, or from Home the whole recording),
// "Save the clip" stops and saves it. The button is there only where the browser can record a canvas
// to WebM (chromium and firefox can; WebKitGTK records no WebM).
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const recorders = window.MediaRecorder && canvas.captureStream;
  const type = recorders && ['video/webm;codecs=vp8', 'video/webm'].find((t) => MediaRecorder.isTypeSupported(t));
  if (!type) return;
  const bitsPerSecond = 1000000;
  const button = document.createElement('button');
  button.id = 'clip';
  button.type = 'button';
  document.getElementById('caption').after(button);
  let recorder = null;

  function showIdle() {
    button.textContent = 'Record a clip';
  }

  function save(blob) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'tarvolo-clip.webm';
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  function start() {
    const chunks = [];
    // A frame each time the canvas changes: a rate asked for makes firefox drop some.
    recorder = new MediaRecorder(canvas.captureStream(), { mimeType: type, videoBitsPerSecond: bitsPerSecond });
    recorder.addEventListener('dataavailable', function (event) { chunks.push(event.data); });
    recorder.addEventListener('stop', function () { save(new Blob(chunks, { type: 'video/webm' })); });
    recorder.start(1000);
    button.textContent = 'Save the clip';
  }

  function stop() {
    recorder.stop();
    recorder = null;
    showIdle();
  }

  button.addEventListener('click', function () {
    try {
      if (recorder) stop();
      else start();
    } catch (error) {
      recorder = null;
      button.disabled = true;
      button.textContent = 'This browser cannot record the watch: ' + error.message;
    }
    button.blur(); // the watch's keys (Space above all) stay the watch's
  });
  showIdle();
})();
