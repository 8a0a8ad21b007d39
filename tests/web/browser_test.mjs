// Plays the browser edition in the system's chromium, as a phone would show it: taps START, NEXT
// and PLAY on the canvas, presses Button A on the on-screen pad, follows the game by the trace
// lines it writes to the console, compares the title with the headless shot, reloads to see the
// settings kept and goes offline to see the page still load.
//   node browser_test.mjs --url http://localhost:PORT/ --title-shot TITLE.png
import assert from 'node:assert/strict';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import {
  NEXT, PICTURE_HEIGHT, PICTURE_WIDTH, PLAY, START, chromiumOptions, step, tapPad, tapPicture, typeNewName,
  waitForConsoleLine,
} from './page_kit.mjs';
import { readPng } from './png.mjs';

const { values: options } = parseArgs({
  options: { url: { type: 'string' }, 'title-shot': { type: 'string' }, chromium: { type: 'string' } },
});
assert.ok(options.url && options['title-shot'], 'usage: --url URL --title-shot PNG [--chromium PATH]');

const QUIT_YES = [94, 157];
// Where the start screen shows the three letters of the name.
const NAME_AREA = { x: 124, y: 188, w: 82, h: 22 };

let consoleLines = [];
const waitForLine = (pattern, timeoutMs) => waitForConsoleLine(consoleLines, pattern, timeoutMs);

const tickOf = (line) => Number(/^tick (\d+)/.exec(line)[1]);

function readCanvas(page, area = { x: 0, y: 0, w: PICTURE_WIDTH, h: PICTURE_HEIGHT }) {
  return page.evaluate(({ x, y, w, h }) => {
    const canvas = document.getElementById('picture');
    return Array.from(canvas.getContext('2d').getImageData(x, y, w, h).data);
  }, area);
}

async function loadPage(page, url) {
  consoleLines = [];
  await page.goto(url);
  await waitForLine(/screen 0 -> 1$/);
}

const browser = await chromium.launch(chromiumOptions(options.chromium));
try {
  const context = await browser.newContext({
    viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push(`page error: ${e.message}`));

  await loadPage(page, options.url);
  step('the page loads and the splash hands over to the title');

  const layout = await page.evaluate(() => {
    const r = document.getElementById('picture').getBoundingClientRect();
    const s = document.scrollingElement;
    return { w: r.width, h: r.height, bottom: r.bottom, ratio: devicePixelRatio, scrollH: s.scrollHeight,
             innerH: innerHeight, scrollW: s.scrollWidth, innerW: innerWidth,
             padTop: document.getElementById('pad').getBoundingClientRect().top };
  });
  const scale = layout.w * layout.ratio / PICTURE_WIDTH;
  assert.ok(Math.abs(scale - Math.round(scale)) < 1e-3 && scale >= 2,
            `a game pixel must be a whole number of device pixels, it is ${scale}`);
  assert.ok(Math.abs(layout.h * layout.ratio / PICTURE_HEIGHT - scale) < 1e-3, 'both axes scale alike');
  assert.ok(layout.w <= 412 && layout.bottom <= layout.padTop + 0.5, 'the picture fits above the pad');
  assert.ok(layout.scrollH <= layout.innerH && layout.scrollW <= layout.innerW, 'the page has nothing to scroll');
  step(`the picture is scaled by ${Math.round(scale)} device pixels per game pixel, above the pad`);

  // The title is still: the canvas must be the headless shot of it, pixel for pixel.
  await page.waitForTimeout(300);
  const shot = readPng(options['title-shot']);
  assert.equal(shot.width, PICTURE_WIDTH);
  assert.equal(shot.height, PICTURE_HEIGHT);
  const title = await readCanvas(page);
  let differing = 0;
  for (let p = 0; p < PICTURE_WIDTH * PICTURE_HEIGHT; ++p) {
    for (let c = 0; c < 4; ++c) if (title[p * 4 + c] !== shot.rgba[p * 4 + c]) { ++differing; break; }
  }
  assert.equal(differing, 0, `${differing} pixels of the title differ from the headless shot`);
  step('the title on the canvas equals the headless shot pixel for pixel');

  await tapPicture(page, START);
  await waitForLine(/screen 1 -> 2$/);
  await page.waitForTimeout(200);
  const defaultName = await readCanvas(page, NAME_AREA);
  await typeNewName(page);
  await page.waitForTimeout(200);
  const typedName = await readCanvas(page, NAME_AREA);
  assert.notDeepEqual(typedName, defaultName, 'the typed name shows on the start screen');
  step('START tapped; a new name typed on the start screen');

  const savesBefore = await page.evaluate(() => Module.velmoraPage.store.saves);
  await tapPicture(page, NEXT);
  await waitForLine(/screen 2 -> 3$/);
  await page.waitForFunction((n) => Module.velmoraPage.store.saves > n, savesBefore, { timeout: 10000 });
  step('NEXT tapped: event selection, and the settings were written to the browser store');

  await page.waitForTimeout(600);  // event selection ignores taps for its first ten ticks
  await tapPicture(page, PLAY);
  await waitForLine(/screen 3 -> 11$/);
  await waitForLine(/phase \d+ -> 99$/);
  step('PLAY tapped: the sprint shows its instructions');

  await tapPad(page, '#pad .a');
  const afterInstructions = await waitForLine(/phase 99 -> \d+$/);
  step(`Button A on the pad passed the instructions (${afterInstructions})`);

  // The start: the runners walk in and crouch, then the gun; a press before it is a false
  // start, so Button A goes only well after the set position (about 150 ticks), then runs.
  await waitForLine(/phase 58 -> 51$/, 15000);
  await page.waitForTimeout(9000);
  await tapPad(page, '#pad .a');
  const runLine = await waitForLine(/phase \d+ -> 54$/, 5000);
  const before = await readCanvas(page);
  for (let i = 0; i < 6; ++i) {
    await tapPad(page, '#pad .a');
    await page.waitForTimeout(250);
  }
  const after = await readCanvas(page);
  assert.notDeepEqual(after, before, 'the race picture moves');
  const laterTicks = consoleLines.filter((l) => /^tick \d+/.test(l)).map(tickOf);
  assert.ok(Math.max(...laterTicks) >= tickOf(runLine), 'ticks go on');
  step(`the sprint runs (${runLine}) and its picture moves while Button A is pressed`);

  // Two fingers at once: one holds the stylus down on the picture while the other presses QUIT;
  // the quit prompt comes up and its Yes leads back to the title.
  const touch = await context.newCDPSession(page);
  const picture = await page.locator('#picture').boundingBox();
  const quit = await page.locator('#pad .quit').boundingBox();
  const stylusPoint = { x: picture.x + picture.width / 2, y: picture.y + picture.height * 0.8, id: 1 };
  const quitPoint = { x: quit.x + quit.width / 2, y: quit.y + quit.height / 2, id: 2 };
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [stylusPoint] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [stylusPoint, quitPoint] });
  await page.waitForTimeout(100);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [stylusPoint] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(200);
  await tapPicture(page, QUIT_YES);
  await waitForLine(/screen 11 -> 1$/, 5000);
  step('with the stylus held down, QUIT on the pad raised the quit prompt; Yes went to the title');

  const audio = await page.evaluate(() => ({
    state: Module.velmoraPage.audio.context && Module.velmoraPage.audio.context.state,
    played: Module.velmoraPage.audio.blocksPlayed,
  }));
  assert.equal(audio.state, 'running', 'the audio output started on the first tap');
  assert.ok(audio.played >= 2, `sound blocks were played (${audio.played})`);
  step(`the audio output runs: ${audio.played} blocks played`);

  await page.evaluate(() => navigator.serviceWorker.ready);
  await loadPage(page, options.url);
  await tapPicture(page, START);
  await waitForLine(/screen 1 -> 2$/);
  await page.waitForTimeout(200);
  assert.deepEqual(await readCanvas(page, NAME_AREA), typedName, 'after a reload the start screen shows the typed name');
  step('after a reload the start screen shows the typed name');

  await context.setOffline(true);
  await loadPage(page, options.url);
  step('offline, the page loads from the kept copy and the game starts');
} catch (error) {
  console.log(`not ok - ${error.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
}
