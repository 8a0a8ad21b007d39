// What the browser checks share: how chromium is started, where the menus' buttons are in the
// picture, tapping the canvas and the pad, and waiting for the page's console lines.
import { execFileSync } from 'node:child_process';

export const PICTURE_WIDTH = 240, PICTURE_HEIGHT = 320;
// Picture points of the menus: START on the title, the start screen's letter grid, its delete
// key and the Yes of its warning, and NEXT / PLAY at the bottom right of two screens.
export const START = [119, 130], DELETE = [180, 157], WARNING_YES = [97, 146], NEXT = [190, 300], PLAY = [190, 300];
export const LETTERS = { W: [76, 135], E: [112, 87], B: [58, 87] };

// How to start the system's chromium headless (or the one given).
export function chromiumOptions(path) {
  const executablePath = path || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { executablePath, args, headless: true };
}

export function step(text) { console.log(`ok - ${text}`); }

// The first of lines matching pattern, waiting for it up to timeoutMs.
export async function waitForConsoleLine(lines, pattern, timeoutMs = 20000) {
  const started = Date.now();
  for (;;) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - started > timeoutMs) {
      throw new Error(`no console line ${pattern} within ${timeoutMs} ms; the page wrote:\n${lines.join('\n')}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

export async function tapPicture(page, [x, y]) {
  const box = await page.locator('#picture').boundingBox();
  await page.touchscreen.tap(box.x + (x + 0.5) * box.width / PICTURE_WIDTH, box.y + (y + 0.5) * box.height / PICTURE_HEIGHT);
}

export async function tapPad(page, selector) {
  const box = await page.locator(selector).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A new name on the start screen: delete (the first delete asks whether to clear it), Yes, then
// W, E, B.
export async function typeNewName(page) {
  await tapPicture(page, DELETE);
  await page.waitForTimeout(150);
  await tapPicture(page, WARNING_YES);
  for (const letter of Object.values(LETTERS)) {
    await page.waitForTimeout(100);
    await tapPicture(page, letter);
  }
}
