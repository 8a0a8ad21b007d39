// The browser edition in a league: sends the submissions the game queued in the data folder's
// league-outbox/ (the desktop's format) to the league that serves the page, follows each until the
// league has replayed it, keeps the token it gives the player's name, and says on the status line
// under the pad what came of it, in the desktop's words. Everything here is fetch and timers: the
// game's loop never waits for the network. Offline it tries again later, with a growing pause.
'use strict';
(function () {
  const OUTBOX = 'league-outbox/';
  const QUEUED = '.json', SENT = '.sent', REFUSED = '.refused';
  const TOKEN_FILE = 'league-token';
  const FIRST_RETRY_MS = 2000, LONGEST_RETRY_MS = 120000, FIRST_POLL_MS = 1000, LONGEST_POLL_MS = 30000;
  const statusLine = document.getElementById('league-status');

  const league = {
    url: '', fs: null, folder: '', keep: () => {}, names: null, entries: new Map(), timer: null, busy: false,
    again: false, offline: false, lines: [],

    // The game's names of the events and levels (they are the desktop's); the game hands them over
    // once it has joined the league, and only then does sending begin.
    setNames(names) {
      this.names = names;
      this.wake();
    },

    say(line) {
      this.lines.push(line);
      statusLine.textContent = line;
      statusLine.hidden = false;
      console.log(`velmora: league: ${line}`);
    },

    start(url, fs, folder, keep) {
      Object.assign(this, {url, fs, folder, keep});
      this.wake();
    },

    wake() {
      if (this.fs === null || this.names === null) return;
      if (this.busy) {
        this.again = true;
        return;
      }
      clearTimeout(this.timer);
      this.busy = true;
      this.round().catch((error) => console.warn('velmora: league:', error)).then((next) => {
        this.busy = false;
        if (this.again) {
          this.again = false;
          this.wake();
        } else {
          this.timer = setTimeout(() => this.wake(), Math.max(0, (next || Date.now() + LONGEST_POLL_MS) - Date.now()));
        }
      });
    },

    path(name) { return this.folder + OUTBOX + name; },
    read(path) {
      try { return this.fs.readFile(path, {encoding: 'utf8'}); } catch (e) { return null; }
    },
    // A temporary file and a rename, then the store is written back.
    replace(path, text) {
      this.fs.writeFile(path + '.tmp', text);
      this.fs.rename(path + '.tmp', path);
      this.keep();
    },
    remove(path) {
      try { this.fs.unlink(path); } catch (e) { /* already gone */ }
    },

    queued() {
      let names = [];
      try { names = this.fs.readdir(this.folder + OUTBOX); } catch (e) { return []; }
      return names.filter((n) => n.endsWith(QUEUED)).map((n) => n.slice(0, -QUEUED.length)).sort();
    },

    // One look at the outbox: sends and follows what is due; returns when to look again.
    async round() {
      let next = Date.now() + LONGEST_POLL_MS;
      for (const base of this.queued()) {
        if (!this.entries.has(base)) this.entries.set(base, {due: 0, delay: 0});
        const entry = this.entries.get(base);
        if (Date.now() >= entry.due) await this.work(base, entry);
        if (this.entries.has(base)) next = Math.min(next, this.entries.get(base).due);
      }
      return next;
    },

    later(entry, first, longest) {
      entry.delay = entry.delay === 0 ? first : Math.min(entry.delay * 2, longest);
      entry.due = Date.now() + entry.delay;
    },

    forget(base) {
      this.remove(this.path(base + SENT));
      this.remove(this.path(base + QUEUED));
      this.keep();
      this.entries.delete(base);
    },

    async work(base, entry) {
      const sent = this.read(this.path(base + SENT));
      let id = null;
      try { id = sent === null ? null : JSON.parse(sent).id; } catch (e) { id = null; }
      if (typeof id === 'string') return this.follow(base, id, entry);
      return this.send(base, entry);
    },

    async ask(path, options) {
      try {
        const response = await fetch(this.url + path, {cache: 'no-store', ...options});
        return {status: response.status, body: await response.text()};
      } catch (error) {
        return {status: 0, body: '', error: error.message || String(error)};
      }
    },

    // What the league said: its reason, its error, or the start of its answer.
    reasonOf(answer) {
      if (answer.status === 0) return `no answer: ${answer.error}`;
      try {
        const body = JSON.parse(answer.body);
        for (const key of ['reason', 'error', 'message']) if (typeof body[key] === 'string') return body[key];
      } catch (e) { /* not JSON */ }
      const text = answer.body.slice(0, 200).replace(/[\u0000-\u001f]/g, ' ');
      return `HTTP ${answer.status}${text ? ': ' + text : ''}`;
    },

    tokens() {
      try {
        const kept = JSON.parse(this.read(this.folder + TOKEN_FILE));
        if (kept && Array.isArray(kept.tokens)) return kept;
      } catch (e) { /* none kept yet */ }
      return {tokens: []};
    },
    tokenFor(name) {
      const t = this.tokens().tokens.find((t) => t && t.league === this.url && t.name === name);
      return t && typeof t.token === 'string' ? t.token : '';
    },
    keepToken(name, token) {
      const kept = this.tokens();
      kept.tokens = kept.tokens.filter((t) => !(t && t.league === this.url && t.name === name));
      kept.tokens.push({league: this.url, name, token});
      this.replace(this.folder + TOKEN_FILE, JSON.stringify(kept, null, 2) + '\n');
    },

    async send(base, entry) {
      const text = this.read(this.path(base + QUEUED));
      if (text === null) return;
      let name = null;
      try { name = JSON.parse(text).name; } catch (e) { name = null; }
      if (typeof name !== 'string' || !text.startsWith('{')) {
        this.fs.rename(this.path(base + QUEUED), this.path(base + REFUSED));
        this.entries.delete(base);
        return;
      }
      // The body goes as queued (its 64-bit seed would not survive a JavaScript number), the
      // token put in front.
      const token = this.tokenFor(name);
      const payload = token ? `{"token":${JSON.stringify(token)},${text.slice(1)}` : text;
      const answer = await this.ask('/api/v1/submissions',
                                    {method: 'POST', headers: {'Content-Type': 'application/json'}, body: payload});
      if (answer.status === 0 || answer.status === 429 || answer.status >= 500) {
        if (!this.offline) this.say(`cannot reach ${this.url} (${this.reasonOf(answer)}); kept, trying again later`);
        this.offline = answer.status === 0;
        this.later(entry, FIRST_RETRY_MS, LONGEST_RETRY_MS);
        return;
      }
      this.offline = false;
      let reply = null;
      try { reply = JSON.parse(answer.body); } catch (e) { reply = null; }
      if (answer.status < 200 || answer.status > 299 || !reply || typeof reply.id !== 'string') {
        this.say(`refused: ${this.reasonOf(answer)}`);
        this.fs.rename(this.path(base + QUEUED), this.path(base + REFUSED));
        this.keep();
        this.entries.delete(base);
        return;
      }
      if (typeof reply.token === 'string') this.keepToken(name, reply.token);
      this.replace(this.path(base + SENT), JSON.stringify({id: reply.id}));
      this.say('sent');
      entry.delay = 0;
      this.later(entry, FIRST_POLL_MS, LONGEST_POLL_MS);
    },

    async follow(base, id, entry) {
      const answer = await this.ask(`/api/v1/submissions/${encodeURIComponent(id)}`);
      if (answer.status === 404) {
        // The league lost it: send it again.
        this.remove(this.path(base + SENT));
        this.keep();
        entry.delay = 0;
        entry.due = Date.now();
        return;
      }
      let reply = null;
      try { reply = answer.status === 200 ? JSON.parse(answer.body) : null; } catch (e) { reply = null; }
      const status = reply && typeof reply.status === 'string' ? reply.status : '';
      if (status === 'proved') {
        this.say(`proved: ${this.places(reply)}`);
        this.forget(base);
      } else if (status === 'rejected') {
        this.say(`rejected: ${typeof reply.reason === 'string' ? reply.reason : 'no reason given'}`);
        this.forget(base);
      } else {
        this.later(entry, FIRST_POLL_MS, LONGEST_POLL_MS);
      }
    },

    places(reply) {
      const parts = [];
      for (const r of Array.isArray(reply.ranks) ? reply.ranks : []) {
        if (!r || !Number.isInteger(r.event) || !Number.isInteger(r.level) || !Number.isInteger(r.rank)) continue;
        parts.push(`${ordinal(r.rank)} in ${this.categoryName(r.event)} (${this.levelName(r.level)})`);
      }
      return parts.length > 0 ? parts.join(', ') : 'on the board';
    },
    categoryName(c) {
      return this.names && c >= 0 && c < this.names.categories.length ? this.names.categories[c] : `event ${c}`;
    },
    levelName(l) {
      return this.names && l >= 1 && l <= this.names.levels.length ? this.names.levels[l - 1] : `level ${l}`;
    },
  };

  function ordinal(rank) {
    const lastTwo = rank % 100;
    let suffix = 'th';
    if (lastTwo < 11 || lastTwo > 13) suffix = ['th', 'st', 'nd', 'rd'][rank % 10] || 'th';
    return `${rank}${suffix}`;
  }

  window.Module.velmoraPage.league = league;
})();
