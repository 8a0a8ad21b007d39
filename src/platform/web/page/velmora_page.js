// The page around the game: draws the picture into the canvas, turns the pointer, the keyboard and
// the on-screen pad into the game's input, plays its sound through WebAudio and keeps its data
// folder in the browser's store. The game (velmora.js) calls in through Module.velmoraPage.
'use strict';
(function () {
  const PICTURE_WIDTH = 240;
  const PICTURE_HEIGHT = 320;
  // The kinds of queued input; the game reads the same numbers (web_backend.cpp).
  const PRESS = 1, RELEASE = 2, KEY_DOWN = 3, KEY_UP = 4, FOCUS = 5, BLUR = 6;

  const canvas = document.getElementById('picture');
  const screenArea = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const context2d = canvas.getContext('2d', {alpha: false});
  const image = context2d.createImageData(PICTURE_WIDTH, PICTURE_HEIGHT);
  const input = [];

  // --- Picture: integer-scaled in device pixels, so every game pixel is a crisp square.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(screenArea.clientWidth * ratio / PICTURE_WIDTH,
                                                  screenArea.clientHeight * ratio / PICTURE_HEIGHT)));
    canvas.style.width = (PICTURE_WIDTH * scale / ratio) + 'px';
    canvas.style.height = (PICTURE_HEIGHT * scale / ratio) + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

  function showPicture(rgba, width, height) {
    image.data.set(rgba);
    context2d.putImageData(image, 0, 0);
  }

  // --- Sound: each stream is one wave-out of the game; its blocks play back to back.
  const audio = {
    context: null,
    streams: new Map(),
    nextStream: 1,
    blocksPlayed: 0,
    start() {
      // Browsers let sound start only from a tap or a key: the first one starts it.
      if (this.context === null) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.context = new Context();
        for (const stream of this.streams.values()) this.schedule(stream);
      }
      if (this.context.state === 'suspended') this.context.resume();
    },
    openStream() {
      const id = this.nextStream++;
      this.streams.set(id, {next: 0, waiting: [], playing: []});
      return id;
    },
    queueBlock(id, bytes, rate) {
      const stream = this.streams.get(id);
      if (!stream) return;
      stream.waiting.push({bytes, rate});
      this.schedule(stream);
    },
    schedule(stream) {
      const c = this.context;
      if (c === null) return;
      while (stream.waiting.length > 0) {
        const block = stream.waiting.shift();
        const buffer = c.createBuffer(1, block.bytes.length, block.rate);
        const samples = buffer.getChannelData(0);
        for (let i = 0; i < block.bytes.length; ++i) samples[i] = (block.bytes[i] - 128) / 128;
        const node = c.createBufferSource();
        node.buffer = buffer;
        node.connect(c.destination);
        // Right after the block before; after a gap, a little ahead of the clock.
        const at = Math.max(stream.next, c.currentTime + 0.03);
        node.start(at);
        stream.next = at + buffer.duration;
        stream.playing.push({node, end: stream.next});
      }
    },
    takeFinished(id) {
      const stream = this.streams.get(id);
      if (!stream || this.context === null) return 0;
      const now = this.context.currentTime;
      let n = 0;
      while (n < stream.playing.length && stream.playing[n].end <= now) ++n;
      stream.playing.splice(0, n);
      this.blocksPlayed += n;
      return n;
    },
    stopStream(id) {
      const stream = this.streams.get(id);
      if (!stream) return;
      for (const block of stream.playing) {
        try { block.node.stop(); } catch (e) { /* never started */ }
      }
      stream.playing = [];
      stream.waiting = [];
      stream.next = 0;
    },
    closeStream(id) {
      this.stopStream(id);
      this.streams.delete(id);
    },
  };

  // --- The data folder: the browser's store, written back after every replaced file.
  const store = {fs: null, ready: false, writing: false, again: false, saves: 0};
  function mountDataFolder(fs, idbfs, folder) {
    fs.mount(idbfs, {}, folder);
    return new Promise((resolve) => fs.syncfs(true, (error) => {
      if (error) console.warn('velmora: the stored settings and records cannot be read', error);
      store.fs = fs;
      resolve();
    }));
  }
  function keepDataFolder() {
    if (store.fs === null) return;
    if (store.writing) {
      store.again = true;
      return;
    }
    store.writing = true;
    store.fs.syncfs(false, (error) => {
      store.writing = false;
      if (error) console.warn('velmora: settings and records cannot be kept', error);
      else ++store.saves;
      if (store.again) {
        store.again = false;
        keepDataFolder();
      }
    });
  }

  // --- The league: a page served by a league server (its /api/v1/health answers) takes part in it.
  // The league is the page's own server: the folder above /play/.
  const leagueBase = new URL('..', location.href).href.replace(/\/$/, '');
  const LEAGUE_FILE = 'league';
  const league = {url: '', watch: '', lines: []};
  function say(line) {
    if (Module.velmoraPage.league) Module.velmoraPage.league.say(line);
  }
  // True: a league; false: some other server; null: no answer (offline).
  async function askLeague() {
    try {
      const response = await fetch(leagueBase + '/api/v1/health', {cache: 'no-store'});
      if (!response.ok) return false;
      const health = await response.json();
      return typeof health === 'object' && health !== null && 'proved' in health;
    } catch (e) {
      return e instanceof SyntaxError ? false : null;
    }
  }
  // Offline, the league of the last visit (kept in the data folder) still counts.
  function chooseLeague(fs, folder, answer) {
    const path = folder + '/' + LEAGUE_FILE;
    if (answer === true) {
      fs.writeFile(path + '.tmp', leagueBase + '\n');
      fs.rename(path + '.tmp', path);
      keepDataFolder();
      return leagueBase;
    }
    let kept = '';
    try { kept = fs.readFile(path, {encoding: 'utf8'}).trim(); } catch (e) { kept = ''; }
    if (answer === false && kept !== '') {
      fs.unlink(path);
      keepDataFolder();
    }
    return answer === null && kept === leagueBase ? kept : '';
  }
  // A proved session of the league as a session file's text (the seed is taken from the answer's
  // text: a 64-bit number does not survive JSON.parse); "! reason" when there is none.
  async function fetchWatch(id) {
    if (!/^[0-9a-f]{1,64}$/.test(id)) return `! no session '${id}' to watch`;
    let text = '';
    try {
      const response = await fetch(`${leagueBase}/api/v1/replays/${id}`, {cache: 'no-store'});
      text = await response.text();
      if (!response.ok) return `! the league has no proved session ${id} (HTTP ${response.status})`;
    } catch (e) {
      return `! cannot reach the league for session ${id}`;
    }
    let replay = null;
    try { replay = JSON.parse(text); } catch (e) { replay = null; }
    const seed = /"seed"\s*:\s*(\d+)/.exec(text);
    if (!replay || !seed || typeof replay.date !== 'string' || typeof replay.input !== 'string') {
      return `! the league's session ${id} has no seed, date or input`;
    }
    const file = (b) => (typeof b === 'string' && b !== '' ? b : '-');
    return `# velmora session\n# version ${replay.version || ''}\n# seed ${seed[1]}\n# date ${replay.date}\n` +
           `# settings ${file(replay.settings)}\n# records ${file(replay.records)}\n${replay.input}`;
  }
  // Before the game goes on: the store read (not when watching: the player's own files stay out of
  // it), the league asked, the session to watch fetched.
  function prepare(fs, idbfs, folder) {
    prepareAll(fs, idbfs, folder).catch((error) => console.warn('velmora: the page could not get ready', error))
      .then(() => { store.ready = true; });
  }
  async function prepareAll(fs, idbfs, folder) {
    const watchId = new URLSearchParams(location.search).get('watch');
    if (watchId !== null) {
      league.watch = await fetchWatch(watchId);
    } else {
      const [answer] = await Promise.all([askLeague(), mountDataFolder(fs, idbfs, folder)]);
      league.url = chooseLeague(fs, folder, answer);
      if (league.url !== '' && Module.velmoraPage.league) {
        Module.velmoraPage.league.start(league.url, fs, folder + '/', keepDataFolder);
      }
    }
  }

  // --- Stylus: one pointer at a time on the picture, in picture pixels.
  let stylus = null;
  function picturePoint(event) {
    const r = canvas.getBoundingClientRect();
    return {x: Math.floor((event.clientX - r.left) * PICTURE_WIDTH / r.width),
            y: Math.floor((event.clientY - r.top) * PICTURE_HEIGHT / r.height)};
  }
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    audio.start();
    if (stylus !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
    stylus = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    input.push({kind: PRESS, ...picturePoint(event)});
  });
  function stylusUp(event) {
    if (event.pointerId !== stylus) return;
    stylus = null;
    input.push({kind: RELEASE, ...picturePoint(event)});
  }
  canvas.addEventListener('pointerup', stylusUp);
  canvas.addEventListener('pointercancel', stylusUp);

  // --- Keys: the keyboard and the pad send the same names; each held key counts its holders.
  const held = new Map();
  function keyDown(key) {
    const n = held.get(key) || 0;
    held.set(key, n + 1);
    if (n === 0) input.push({kind: KEY_DOWN, key});
  }
  function keyUp(key) {
    const n = held.get(key) || 0;
    if (n === 0) return;
    held.set(key, n - 1);
    if (n === 1) input.push({kind: KEY_UP, key});
  }
  const PAGE_KEYS = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'Enter', 'Escape'];
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (PAGE_KEYS.includes(event.key)) event.preventDefault();
    audio.start();
    // A held key is one press, as on the handheld's buttons.
    if (!event.repeat) keyDown(event.key);
  });
  document.addEventListener('keyup', (event) => {
    if (PAGE_KEYS.includes(event.key)) event.preventDefault();
    keyUp(event.key);
  });

  for (const button of document.querySelectorAll('#pad [data-key]')) {
    const key = button.dataset.key;
    const fingers = new Set();
    const release = (event) => {
      if (!fingers.delete(event.pointerId)) return;
      if (fingers.size === 0) button.classList.remove('held');
      keyUp(key);
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      audio.start();
      if (fingers.has(event.pointerId)) return;
      fingers.add(event.pointerId);
      button.setPointerCapture(event.pointerId);
      button.classList.add('held');
      keyDown(key);
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
  }

  // No scrolling, zooming, double-tap zoom or long-press menu while playing.
  const stop = (event) => event.preventDefault();
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('touchstart', (event) => { if (event.touches.length > 1) event.preventDefault(); },
                            {passive: false});
  for (const name of ['gesturestart', 'dblclick', 'contextmenu']) document.addEventListener(name, stop);

  document.addEventListener('visibilitychange', () => input.push({kind: document.hidden ? BLUR : FOCUS}));
  // A key let go while the page had no focus sends no keyup: let every held key go on leaving,
  // or it would never press again.
  window.addEventListener('blur', () => {
    for (const [key, n] of held) if (n > 0) input.push({kind: KEY_UP, key});
    held.clear();
    for (const button of document.querySelectorAll('#pad .held')) button.classList.remove('held');
  });

  function gameEnded() {
    notice.textContent = 'Velmora has ended. Tap to play again.';
    notice.hidden = false;
    document.addEventListener('pointerdown', () => location.reload(), {once: true});
  }

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }

  // The game writes its trace ("tick T screen A -> B") and its warnings to the console.
  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    velmoraPage: {
      takeInput: () => input.shift(),
      showPicture, audio, prepare, keepDataFolder, gameEnded, store, say,
      dataFolderReady: () => store.ready,
      leagueUrl: () => league.url,
      watchSession: () => league.watch,
      ticks: 0,
    },
  };
})();
