// The browser edition in a league, in the system's chromium as a phone shows it: the page served by
// the league server at /play/ plays the sprint, beats the best five and queues the new best while
// the phone is offline; loaded again offline it still knows its league, and sends the best once the
// network is back; the league proves it (the status line under the pad says so), the board shows
// the name, and the board's replay link watches the race in the browser: the same trace as the
// run, with sound, while the player's taps are ignored.
//   node league_test.mjs --url http://127.0.0.1:PORT [--shots FOLDER]
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import {
  NEXT, PLAY, START, chromiumOptions, step, tapPad, tapPicture, typeNewName, waitForConsoleLine,
} from './page_kit.mjs';

const { values: options } = parseArgs({
  options: { url: { type: 'string' }, shots: { type: 'string' }, chromium: { type: 'string' } },
});
assert.ok(options.url, 'usage: --url LEAGUE_URL [--shots FOLDER] [--chromium PATH]');
const league = options.url.replace(/\/$/, '');
if (options.shots) mkdirSync(options.shots, { recursive: true });

// Button A in the race, in ticks after the runners are set: at the gun (150), then at the top of
// the power meter, 29 ticks later and every 24 ticks from there (the presses of
// tests/events/flows/sprint_race.txt).
const RACE_GAPS = [150, ...Array.from({ length: 10 }, (_, k) => 150 + 29 + 24 * k)];

// Console lines of one page, and waiting for one of them.
function follow(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  lines.waitFor = (pattern, timeoutMs) => waitForConsoleLine(lines, pattern, timeoutMs);
  lines.trace = () => lines.filter((l) => /^tick \d+ /.test(l));
  return lines;
}

async function shoot(page, name) {
  if (options.shots) await page.screenshot({ path: `${options.shots}/${name}.png` });
}

const statusLine = (page) => page.evaluate(() => {
  const s = document.getElementById('league-status');
  return { text: s.textContent, hidden: s.hidden, all: Module.velmoraPage.league.lines };
});

async function waitForStatus(page, pattern, timeoutMs) {
  const started = Date.now();
  for (;;) {
    const s = await statusLine(page);
    if (pattern.test(s.text)) return s;
    if (/refused|rejected/.test(s.text)) throw new Error(`the league turned the best down: ${s.all.join(' | ')}`);
    if (Date.now() - started > timeoutMs) throw new Error(`the status line did not say ${pattern}: ${s.all.join(' | ')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const browser = await chromium.launch(chromiumOptions(options.chromium));
try {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const played = follow(page);
  await page.goto(`${league}/play/`);
  await played.waitFor(/screen 0 -> 1$/);
  assert.equal(await page.evaluate(() => Module.velmoraPage.leagueUrl()), league, 'the page takes its server as the league');
  assert.equal((await statusLine(page)).hidden, true, 'nothing on the status line before a best');
  step('the page served at /play/ by the league server takes part in it');

  // A new name, WEB, as a new player would type it.
  await tapPicture(page, START);
  await played.waitFor(/screen 1 -> 2$/);
  await page.waitForTimeout(200);
  await typeNewName(page);
  await page.waitForTimeout(200);
  await tapPicture(page, NEXT);
  await played.waitFor(/screen 2 -> 3$/);
  await page.waitForTimeout(600);  // event selection ignores taps for its first ten ticks
  await tapPicture(page, PLAY);
  await played.waitFor(/screen 3 -> 11$/);
  await played.waitFor(/phase \d+ -> 99$/);
  await tapPad(page, '#pad .a');
  await played.waitFor(/phase 99 -> \d+$/);
  step('the name WEB typed, PLAY tapped, Button A on the pad passed the sprint\'s instructions');

  // The presses must land on given ticks, which a test's clock cannot hit: in the page, the key
  // goes down and up in the gap after the given tick, as the keyboard would press it.
  await page.evaluate((gaps) => {
    const velmora = Module.velmoraPage;
    let set = null;
    const log = console.log;
    console.log = (...parts) => {
      if (set === null && /phase 58 -> 51$/.test(String(parts[0]))) set = velmora.ticks;
      log(...parts);
    };
    const take = velmora.takeInput;
    velmora.takeInput = () => {
      if (set !== null && gaps.length > 0 && velmora.ticks >= set + gaps[0]) {
        gaps.shift();
        document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ' }));
        document.dispatchEvent(new KeyboardEvent('keyup', { key: ' ' }));
      }
      return take();
    };
  }, RACE_GAPS);
  await played.waitFor(/phase 52 -> 54$/, 20000);
  await page.waitForTimeout(2000);
  await shoot(page, '1-race');
  // The phone loses its network before the finish: the best is kept; the page is even loaded again
  // offline (from its kept copy, the league remembered); once the network is back it is sent.
  await context.setOffline(true);
  await played.waitFor(/phase 54 -> 57$/, 30000);
  const finish = await played.waitFor(/phase 57 -> \d+$/, 20000);
  assert.match(finish, /-> 68$/, 'the race ends in a new best');
  const offline = await waitForStatus(page, /^cannot reach /, 15000);
  assert.match(offline.text, new RegExp(`^cannot reach ${league} \\(no answer: .*\\); kept, trying again later$`));
  const queued = await page.evaluate(() => Module.velmoraPage.store.fs.readdir('/data/league-outbox').filter((n) => n.endsWith('.json')));
  assert.equal(queued.length, 1, `one submission queued: ${queued}`);
  step(`the sprint run beat the best five (${finish}) while offline: "${offline.text}"`);
  await played.waitFor(/screen 11 -> 3$/, 20000);
  const runTrace = played.trace();
  const sessions = await page.evaluate(() => Module.velmoraPage.store.fs.readdir('/data/sessions').filter((n) => n.endsWith('.session')));
  assert.equal(sessions.length, 1, 'the run is kept as a session in the browser store');
  await page.waitForFunction(() => !Module.velmoraPage.store.writing);

  played.length = 0;
  await page.reload();
  await played.waitFor(/screen 0 -> 1$/);
  assert.equal(await page.evaluate(() => Module.velmoraPage.leagueUrl()), league, 'offline, the league of the last visit');
  await waitForStatus(page, /^cannot reach /, 15000);
  await context.setOffline(false);
  const proved = await waitForStatus(page, /^proved: /, 120000);
  assert.equal(proved.text, 'proved: 1st in 100m Sprint (Normal)');
  assert.deepEqual(proved.all.filter((l) => !l.startsWith('cannot reach')), ['sent', 'proved: 1st in 100m Sprint (Normal)']);
  const box = await page.evaluate(() => {
    const r = (id) => document.getElementById(id).getBoundingClientRect();
    return { pad: r('pad').bottom, status: r('league-status').top, bottom: r('league-status').bottom, height: innerHeight };
  });
  assert.ok(box.status >= box.pad - 0.5 && box.bottom <= box.height + 0.5, `the status line is under the pad ${JSON.stringify(box)}`);
  const leftOver = await page.evaluate(() => Module.velmoraPage.store.fs.readdir('/data/league-outbox').filter((n) => n[0] !== '.'));
  assert.deepEqual(leftOver, [], 'the outbox is empty once the league has proved it');
  const token = await page.evaluate(() => JSON.parse(Module.velmoraPage.store.fs.readFile('/data/league-token', { encoding: 'utf8' })));
  assert.equal(token.tokens.length, 1);
  assert.equal(token.tokens[0].name, 'WEB');
  const kept = await page.evaluate(() => Module.velmoraPage.store.fs.readdir('/data/sessions'));
  assert.ok(kept.includes(`${sessions[0]}.keep`) && kept.filter((n) => n.endsWith('.session')).length === 2,
            `the record's session is kept beside this visit's own: ${kept}`);
  await shoot(page, '2-proved');
  step(`loaded again offline, then back online: ${proved.all.join(' | ')}; under the pad; the token for WEB kept`);

  // The league's board.
  const board = await context.newPage();
  await board.goto(`${league}/boards/1?level=2`);
  const row = board.locator('tr', { hasText: 'WEB' });
  assert.equal(await row.count(), 1, 'the board shows WEB');
  assert.equal((await row.locator('td').first().textContent()).trim(), '1');
  await shoot(board, '3-board');
  await row.locator('a', { hasText: 'replay' }).click();
  await board.waitForURL(/\/replays\/[0-9a-f]+$/);
  const id = board.url().split('/').pop();
  step(`the board of the sprint shows WEB first, with the replay ${id}`);

  // Its replay page links to the browser edition, which watches it.
  const watchLink = board.locator('a', { hasText: 'Watch it in the browser' });
  assert.equal(await watchLink.getAttribute('href'), `/play/?watch=${id}`);
  await shoot(board, '4-replay-page');
  const watched = follow(board);
  await watchLink.click();
  await board.waitForURL(/\/play\/\?watch=/);
  await watched.waitFor(/screen 3 -> 11$/, 30000);
  // A tap is the viewer's, not the session's: it only lets the sound start.
  await tapPicture(board, [120, 200]);
  await watched.waitFor(/phase 52 -> 54$/, 30000);
  await board.waitForTimeout(3000);
  await shoot(board, '5-watching');
  const sound = await board.evaluate(() => ({
    state: Module.velmoraPage.audio.context && Module.velmoraPage.audio.context.state,
    played: Module.velmoraPage.audio.blocksPlayed,
  }));
  assert.equal(sound.state, 'running');
  assert.ok(sound.played >= 2, `the watch plays its sound (${sound.played} blocks)`);
  // The session ends just after the new best: the watch stops there.
  await board.locator('#notice').waitFor({ state: 'visible', timeout: 60000 });
  const watchTrace = watched.trace();
  assert.ok(watchTrace.some((l) => /phase 54 -> 57$/.test(l)), `the watched race is run to its end:\n${watchTrace.join('\n')}`);
  assert.deepEqual(watchTrace, runTrace.slice(0, watchTrace.length), 'the watched run follows the played one tick for tick');
  assert.equal(await board.evaluate(() => Module.velmoraPage.store.fs), null, 'watching leaves the browser store alone');
  step(`/play/?watch=${id} replayed the race with sound (${sound.played} blocks): ${watchTrace.length} trace lines, as played`);

  // QUIT on the pad stops a watch at once.
  watched.length = 0;
  await board.reload();
  await watched.waitFor(/screen 3 -> 11$/, 30000);
  await tapPad(board, '#pad .quit');
  await board.locator('#notice').waitFor({ state: 'visible', timeout: 5000 });
  assert.ok(!watched.some((l) => /phase 52 -> 54$/.test(l)), 'the watch stopped before the race');
  step('QUIT on the pad stops a watch');

  // The page of the plain web edition is unchanged when no league serves it (web-test.sh checks
  // that page); here: with no league answering its health question, no league.
  const plainContext = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, serviceWorkers: 'block',
  });
  const plain = await plainContext.newPage();
  await plain.route('**/api/v1/health', (route) => route.fulfill({ status: 404, body: 'not here' }));
  const plainLines = follow(plain);
  await plain.goto(`${league}/play/`);
  await plainLines.waitFor(/screen 0 -> 1$/);
  assert.equal(await plain.evaluate(() => Module.velmoraPage.leagueUrl()), '', 'no league when none answers');
  step('with no league answering, the page is the plain web edition (no league, no journal)');
} catch (error) {
  console.log(`not ok - ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
}
