// trace_page.js: trace.html's script: tarvolo-trace run on the script the page's address names, its
// output kept byte for byte up to a bound, and a status at the end of every run, whatever it was given.
'use strict';
(function () {
  const out = document.getElementById('out');
  const err = document.getElementById('err');
  // The most of each stream the page keeps: some 23,000 passes of output, six minutes of play (a
  // whole match writes some 17 MB). A run past it (a script that steps for hours, which would fill
  // the tab's memory and hold it for minutes) is stopped there, as a full disk stops the desktop's
  // tool; showing this much already holds the tab for a second or two.
  const outputLimit = 32 << 20;
  const errorLimit = 1 << 20;
  const mebibytes = (bytes) => (bytes >> 20) + ' MiB';

  // A stream's bytes, kept as they come, in room that doubles as it fills, up to `limit`. Past it the
  // write fails (the tool sees an I/O error), after `onFull` has said so once.
  function byteStore(limit, onFull) {
    let bytes = new Uint8Array(1 << 16);
    let used = 0;
    let full = false;
    return {
      push: function (byte) {
        if (used === limit) {
          if (!full) onFull();
          full = true;
          throw new Error('full');
        }
        if (used === bytes.length) {
          const more = new Uint8Array(Math.min(limit, bytes.length * 2));
          more.set(bytes);
          bytes = more;
        }
        bytes[used++] = byte;
      },
      add: function (more) { for (const byte of more) if (used < limit) this.push(byte); },
      bytes: function () { return bytes.subarray(0, used); },
    };
  }
  function say(message) { written.err.add(new TextEncoder().encode('trace.html: ' + message + '\n')); }
  const written = {
    out: byteStore(outputLimit, function () {
      say('the trace reached ' + mebibytes(outputLimit) + ', more than this page keeps: the run stops here ' +
          '(the desktop\'s tarvolo-trace writes any length)');
    }),
    err: byteStore(errorLimit, function () {}),
  };
  window.traceOutput = function () {
    const bytes = written.out.bytes();
    let text = '';
    for (let at = 0; at < bytes.length; at += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    return text;
  };

  let over = false;
  function show() {
    const text = new TextDecoder();
    out.textContent = text.decode(written.out.bytes());
    err.textContent = text.decode(written.err.bytes());
  }
  function ended(status) {
    if (over) return;
    over = true;
    show();
    out.dataset.exit = String(status);
  }
  function failed(message) {
    if (over) return;
    say(message);
    ended(2);
  }
  // Whatever else goes wrong (the tool's own files missing, say), the run still ends with a status.
  window.addEventListener('error', function (event) { failed('the page stopped: ' + event.message); });
  window.addEventListener('unhandledrejection', function (event) { failed('the page stopped: ' + event.reason); });

  // The script's address, resolved against the page's, and the name the trace knows it by: the last
  // part of its path, as the desktop tool is handed a file. Null, with why, for one that names no file.
  function scriptAsked(address) {
    let url;
    try {
      url = new URL(address, location.href);
    } catch (error) {
      return { problem: JSON.stringify(address) + ' is not an address' };
    }
    if (url.protocol !== 'http:' && url.protocol !== 'https:')
      return { problem: JSON.stringify(address) + ' is not an http or https address' };
    const last = url.pathname.split('/').pop();
    if (last === '') return { problem: JSON.stringify(address) + ' names a directory, not a script' };
    let name = last;
    try {
      name = decodeURIComponent(last);
    } catch (error) {
      // A stray % stands for itself, as a server that serves such a name reads it.
    }
    return { url: url.href, name: name };
  }

  // Where the script is written in the program's files, as it is named; null where they cannot hold it
  // so (a name of their own directories, a name with a slash or a NUL in it).
  function scriptFile(name) {
    const file = '/' + name;
    if (/[/\0]/.test(name) || FS.analyzePath(file).exists) return null;
    return file;
  }

  const address = new URLSearchParams(location.search).get('script');
  if (!address) {
    failed('no script: open trace.html?script=NAME, NAME served beside this page');
    return;
  }
  const asked = scriptAsked(address);
  if (!asked.url) {
    failed(asked.problem);
    return;
  }

  // The script's bytes, or why there are none; never a rejection, which would end the page before the
  // tool has loaded.
  const cannotFetch = 'cannot fetch ' + JSON.stringify(address) + ': ';
  const script = fetch(asked.url).then(function (answer) {
    if (!answer.ok) return { problem: cannotFetch + answer.status + ' ' + answer.statusText };
    return answer.arrayBuffer().then(function (bytes) { return { bytes: bytes }; });
  }).catch(function (error) { return { problem: cannotFetch + error.message }; });

  function run(fetched) {
    if (!fetched.bytes) {
      failed(fetched.problem);
      return;
    }
    const file = scriptFile(asked.name);
    if (!file) {
      failed('cannot run a script named ' + JSON.stringify(asked.name) + ' on this page: its files cannot hold that name');
      return;
    }
    FS.writeFile(file, new Uint8Array(fetched.bytes));
    // A name that begins with - is a file all the same, as ./NAME is to the desktop's tool.
    const argument = asked.name.startsWith('-') ? './' + asked.name : asked.name;
    try {
      Module.callMain([argument]);
    } catch (error) {
      failed('the trace stopped: ' + error);
    }
  }

  // SDL reads every picture's pixels back from its canvas as it loads it, and a snap reads the
  // screen's: every canvas here is made for reading.
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, options) {
    if (type === '2d') options = Object.assign({ willReadFrequently: true }, options);
    return getContext.call(this, type, options);
  };

  window.Module = {
    canvas: document.getElementById('canvas'),
    // Byte by byte, as the tool wrote them: no line of its output is re-encoded or cut.
    preRun: [function () {
      FS.init(function () { return null; },
              function (byte) { if (byte !== null) written.out.push(byte & 0xff); },
              function (byte) { if (byte !== null) written.err.push(byte & 0xff); });
    }],
    print: function () {},
    printErr: function () {},
    onExit: ended,
    onRuntimeInitialized: function () {
      script.then(run);
    },
  };

  const tool = document.createElement('script');
  tool.src = 'tarvolo-trace.js';
  tool.onerror = function () { failed('cannot load tarvolo-trace.js beside this page'); };
  document.body.appendChild(tool);
})();
