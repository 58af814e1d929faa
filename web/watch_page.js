// watch_page.js: watch.html's script: a recording (the chooser, a drop, ?replay=URL) handed to the
// watch, what became of it said on the cover, and buttons that press the viewer's keys.
'use strict';
(function () {
  const stash = 'tarvolo-watch-next';
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  const chooser = document.getElementById('file');
  const caption = document.getElementById('caption');
  const notes = document.getElementById('notes');
  const controls = document.querySelectorAll('#controls button');
  let ready = false;   // the program and its data are loaded
  let started = false; // a watch has begun on this page: another needs the page afresh
  let watching = false; // a watch runs: the controls act on it
  let waiting = null;  // a recording that came before the program was ready
  let fetched = null;  // what ?replay= gave: { said } while it downloads or once it failed

  // What the cover says: a download's progress or failure before all else, then whether a recording
  // is still to be chosen.
  function showStatus() {
    if (fetched) status.textContent = fetched.said;
    else if (ready && !waiting) status.textContent = 'No recording yet: choose one below, or drop one on the page.';
    else status.textContent = 'Loading…';
  }

  // The window's caption is the page's title, and is said under the canvas as well; the controls
  // follow it: paused, Pause becomes Play, and Step acts.
  function showCaption() {
    caption.textContent = document.title;
    const paused = / paused, step \d+$/.test(document.title);
    for (const button of controls) {
      button.disabled = !watching || (button.dataset.key === 'step' && !paused);
      if (button.dataset.key === 'pause') {
        button.textContent = paused ? 'Play' : 'Pause';
        button.setAttribute('aria-pressed', String(paused));
      }
    }
  }
  new MutationObserver(showCaption).observe(document.querySelector('title'), { childList: true });

  function note(text) {
    notes.textContent += text + '\n';
    tarvoloStage.fitCanvas();
  }

  // A name the program's files take as it is.
  function fileName(name) {
    const last = name.split(/[\\/]/).pop().replace(/[^\w.-]/g, '_');
    return last && last !== '.' && last !== '..' ? last : 'replay';
  }

  function watch(name, bytes) {
    if (!ready) {
      waiting = { name: name, bytes: bytes };
      return;
    }
    started = true;
    watching = true;
    chooser.blur();
    cover.hidden = true;
    showCaption();
    const file = '/replay/' + fileName(name);
    Module.FS.mkdir('/replay');
    Module.FS.writeFile(file, bytes);
    Module.callMain(['--show', file]);
  }

  // The session's storage holds strings: a recording crosses the reload as one character a byte, so
  // that every byte comes back as it was, whatever the text is.
  function bytesAsText(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    return text;
  }
  function textAsBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let at = 0; at < text.length; at++) bytes[at] = text.charCodeAt(at);
    return bytes;
  }

  // A recording chosen once a watch has begun is watched on the page loaded afresh.
  function take(name, bytes) {
    if (!started) return watch(name, bytes);
    try {
      sessionStorage.setItem(stash, JSON.stringify({ name: name, bytes: bytesAsText(bytes) }));
      location.reload();
    } catch (error) {
      note('This recording is too large to be opened after another: load the page again and open it first.');
    }
  }

  function takeFile(file) {
    if (file) file.arrayBuffer().then(function (data) { take(file.name, new Uint8Array(data)); });
  }

  chooser.addEventListener('change', function () { takeFile(chooser.files[0]); });
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function () { document.body.classList.remove('dragging'); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dragging');
    takeFile(event.dataTransfer.files[0]);
  });
  // The key each control presses, as a keyboard names it.
  const controlKeys = {
    start: { key: 'Home', code: 'Home', keyCode: 36 },
    slower: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
    pause: { key: ' ', code: 'Space', keyCode: 32 },
    step: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
    faster: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
    end: { key: 'Escape', code: 'Escape', keyCode: 27 },
  };

  function keyEvent(type, key) {
    const event = new KeyboardEvent(type, { key: key.key, code: key.code, keyCode: key.keyCode, bubbles: true, cancelable: true });
    // keyCode is an old field that not every engine takes from the event's description.
    if (event.keyCode !== key.keyCode) Object.defineProperty(event, 'keyCode', { value: key.keyCode });
    return event;
  }

  // A control presses and releases its key where the keyboard's reach the watch, the focus given back
  // to the watch first, as it is when a key is pressed there: the watch cannot tell the two apart, and
  // a key pressed after the tap is not taken by the button as well.
  function press(key) {
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
    canvas.focus({ preventScroll: true });
    document.dispatchEvent(keyEvent('keydown', key));
    document.dispatchEvent(keyEvent('keyup', key));
  }
  for (const button of controls)
    button.addEventListener('click', function () { press(controlKeys[button.dataset.key]); });

  // How much of a download has come, in the units a person reads.
  function amount(bytes) {
    if (bytes < 1000) return bytes + ' bytes';
    if (bytes < 1e6) return (bytes / 1e3).toFixed(1) + ' kB';
    return (bytes / 1e6).toFixed(1) + ' MB';
  }

  // The address as the page says it: whole, unless it is longer than a line.
  function shownAddress(asked) {
    return asked.length > 120 ? asked.slice(0, 120) + '…' : asked;
  }

  // Why an address cannot be fetched at all, or null.
  function unreadable(url) {
    if (!url) return 'it is not an address';
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return 'it is not an http or https address';
    return null;
  }

  // Why a server's answer holds no recording, or null.
  function refusal(answer) {
    const said = (answer.status + ' ' + answer.statusText).trim();
    if (answer.status === 404 || answer.status === 410) return 'not found (' + said + ')';
    if (!answer.ok) return 'refused by its server (' + said + ')';
    return null;
  }

  // A fetch that failed without an answer: the server is down, or is another site's, which lets this
  // page read nothing of it (browsers hide which).
  function unanswered(url) {
    if (url.origin === location.origin) return 'its server did not answer';
    return url.host + ' did not answer, or refused to let pages of other sites read it';
  }

  function parsedAddress(asked) {
    try {
      return new URL(asked, location.href);
    } catch (error) {
      return null;
    }
  }

  // The recording at `asked`, read as it comes, the cover saying how much has arrived. Rejects with
  // the reason there is none, in words for the page.
  async function download(asked) {
    const url = parsedAddress(asked);
    const bad = unreadable(url);
    if (bad) throw new Error(bad);
    let answer;
    try {
      answer = await fetch(url);
    } catch (error) {
      throw new Error(unanswered(url));
    }
    const refused = refusal(answer);
    if (refused) throw new Error(refused);
    const total = Number(answer.headers.get('Content-Length')) || 0;
    const reader = answer.body.getReader();
    const parts = [];
    let arrived = 0;
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch (error) {
        throw new Error('the download broke off after ' + amount(arrived));
      }
      if (part.done) break;
      parts.push(part.value);
      arrived += part.value.length;
      const of = total >= arrived ? ' of ' + amount(total) : ' so far';
      fetched = { said: 'Loading ' + shownAddress(asked) + ': ' + amount(arrived) + of + '…' };
      showStatus();
    }
    const bytes = new Uint8Array(arrived);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return { name: url.pathname, bytes: bytes };
  }

  function load(asked) {
    fetched = { said: 'Loading ' + shownAddress(asked) + '…' };
    showStatus();
    download(asked).then(function (recording) {
      fetched = null;
      showStatus();
      watch(recording.name, recording.bytes);
    }, function (error) {
      fetched = { said: 'Cannot load ' + shownAddress(asked) + ': ' + error.message + '. Choose a recording below, or drop one on the page.' };
      showStatus();
    });
  }

  window.Module = {
    canvas: canvas,
    setStatus: tarvoloStage.loadingShownBy(progress),
    onRuntimeInitialized: function () {
      ready = true;
      progress.hidden = true;
      showStatus();
      if (waiting) watch(waiting.name, waiting.bytes);
    },
    // The watch's end, however it comes (Escape, the recording's end, a bad line): the last frame stays.
    onProgramEnd: function (code) {
      watching = false;
      showCaption();
      note(code === 0 ? 'The watch is over.' : 'The watch stopped (status ' + code + ').');
      if (window.tarvoloWatchEnded) window.tarvoloWatchEnded(code);
    },
    print: function () {},
    // What the watch says (a recording of other data or another version, a skip) is said here.
    printErr: note,
  };

  const next = sessionStorage.getItem(stash);
  const asked = new URLSearchParams(location.search).get('replay');
  if (next) {
    sessionStorage.removeItem(stash);
    const kept = JSON.parse(next);
    if (typeof kept.bytes === 'string') watch(String(kept.name), textAsBytes(kept.bytes));
  } else if (asked) {
    load(asked);
  }

  tarvoloStage.startProgram('watch.js');
})();
