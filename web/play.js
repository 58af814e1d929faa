// play.js: the game's page: the program started with its recording, the cover at the end saying how
// the last match ended, the recording saved on asking, and a word before an unsaved one is left behind.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  const again = document.getElementById('again');
  const saveButtons = document.querySelectorAll('button.save');
  const setup = window.tarvoloSetup || {};
  const environment = Object.assign({ TARVOLO_RECORD: '/tarvolo-match.trace' }, setup.environment);

  // Every session is recorded, as the desktop records one into TARVOLO_RECORD, in the page's
  // memory; the recorder writes it out at least every half second, at a goal and at Escape.
  const recording = environment.TARVOLO_RECORD;
  function recordingBytes() {
    return Module.FS.analyzePath(recording).exists ? Module.FS.readFile(recording) : null;
  }

  // The buttons save once the recording has its first line.
  let savable = false;
  function enableSavingOnceRecorded() {
    if (savable || !recordingBytes()) return;
    savable = true;
    for (const button of saveButtons) button.disabled = false;
  }

  // Play the page keeps no copy of: a press on the pitch since the match was last saved.
  let unsaved = false;
  canvas.addEventListener('pointerdown', function () { if (cover.hidden) unsaved = true; });
  window.addEventListener('beforeunload', function (event) {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });

  function saveTheMatch() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([recordingBytes()], { type: 'text/plain' }));
    link.download = 'tarvolo-match.trace';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
    unsaved = false;
  }
  for (const button of saveButtons) button.addEventListener('click', saveTheMatch);

  // Only Escape ends the game. The final whistle (the sound on channel 5) ends a match, and the
  // results then stand until the player clicks on for another: Escape after the whistle and before
  // a press on the pitch leaves a match that was over.
  const finalWhistleChannel = 5;
  let fullTime = false;
  canvas.addEventListener('pointerdown', function () { fullTime = false; });

  function showTheEnd() {
    status.textContent = fullTime ? 'Full time: the match is over.' : 'You ended the match with Escape.';
    progress.hidden = true;
    again.hidden = false;
    for (const button of saveButtons) button.hidden = false;
    cover.hidden = false;
    again.focus();
  }

  window.Module = {
    canvas: canvas,
    preRun: [function () { Object.assign(ENV, environment); }],
    setStatus: tarvoloStage.loadingShownBy(progress),
    onRuntimeInitialized: function () { cover.hidden = true; },
    // A test or the benchmark listens to the frames; the window's caption becomes the page's title by itself.
    onFrame: function (frames, changed) {
      enableSavingOnceRecorded();
      if (setup.onFrame) setup.onFrame(frames, changed);
    },
    onSound: function (channel) { if (channel === finalWhistleChannel) fullTime = true; },
    onGameEnd: function (code) {
      if (setup.onGameEnd) setup.onGameEnd(code);
      showTheEnd();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
  };
  again.addEventListener('click', function () { location.reload(); });

  tarvoloStage.startProgram('tarvolo.js');
})();
