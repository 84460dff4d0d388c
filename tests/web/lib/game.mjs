// The game in a browser page and in the native headless program, read through their traces.
import { execFile } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
export const REPO = resolve(here, '../../..');
export const SITE = process.env.VORREL_SITE || join(REPO, 'build-web/site');
export const NATIVE = process.env.VORREL_NATIVE || join(REPO, 'build/src/vorrel');
const LOCKSTEP = join(here, 'lockstep.js');

// The design screen's size: a script's "tap X Y" is in these pixels from its top-left corner.
const DESIGN_WIDTH = 640;
const DESIGN_HEIGHT = 1300;

// The build's stamp: the folder of the site that holds the program's files.
export function siteStamp() {
  return readFileSync(join(SITE, '.stamp'), 'utf8').trim();
}

export function siteBuilt() {
  return existsSync(join(SITE, '.stamp')) && existsSync(join(SITE, siteStamp(), 'vorrel.wasm')) &&
    existsSync(join(SITE, 'index.html'));
}

// A trace line is one JSON object with "frame" and "event"; anything else the program logs is not.
export function traceEvent(text) {
  if (!text.startsWith('{')) return null;
  try {
    const event = JSON.parse(text);
    return typeof event.frame === 'number' && typeof event.event === 'string' ? event : null;
  } catch {
    return null;
  }
}

// Events of the kinds the rules decide, as comparable lines in the order they came.
export function ruleEvents(events, kinds = ['scene', 'sound', 'store']) {
  return events.filter((e) => kinds.includes(e.event)).map((e) => {
    const { frame, event, ...fields } = e;
    return `${frame} ${event} ${JSON.stringify(fields, Object.keys(fields).sort())}`;
  });
}

export async function runNative(args) {
  const { stdout } = await promisify(execFile)(NATIVE, ['--headless', '--trace', '-', ...args], {
    maxBuffer: 64 << 20,
  });
  return stdout.split('\n').map(traceEvent).filter(Boolean);
}

// Parses "FRAME tap X Y" lines of a script (the only action a finger can do).
export function scriptTaps(text) {
  const taps = [];
  for (const line of text.split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/);
    if (words.length === 4 && words[1] === 'tap') taps.push({ frame: +words[0], x: +words[2], y: +words[3] });
    else if (words[0] !== '') throw new Error('Not a tap: ' + line);
  }
  return taps;
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  static async open(context, url, { query = '', lockstep = false } = {}) {
    const page = await context.newPage();
    if (lockstep) await page.addInitScript({ path: LOCKSTEP });
    const game = new GamePage(page);
    await game.goto(url + (query ? '?' + query : ''));
    return game;
  }

  async goto(url) {
    this.lines.length = 0;
    await this.page.goto(url);
  }

  async reload() {
    this.lines.length = 0;
    await this.page.reload();
  }

  lastLines() {
    return 'the page logged:\n' + this.lines.slice(-20).join('\n');
  }

  events() {
    return this.lines.map(traceEvent).filter(Boolean);
  }

  async waitForEvent(matches, { timeout = 60000, what = 'the event' } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const found = this.events().find(matches);
      if (found) return found;
      if (this.errors.length) throw new Error('Page error while waiting for ' + what + ': ' + this.errors[0]);
      if (Date.now() > end) throw new Error(`No ${what} within ${timeout} ms; ${this.lastLines()}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  waitForScene(name, options = {}) {
    return this.waitForEvent((e) => e.event === 'scene' && e.name === name, { what: `scene ${name}`, ...options });
  }

  // The point of the page (CSS pixels) that shows design pixel (X, Y): the game fits the design
  // screen's width or height into its canvas, centred.
  async pagePoint(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    const scale = Math.min(box.width / DESIGN_WIDTH, box.height / DESIGN_HEIGHT);
    return {
      x: box.x + box.width / 2 + (x - DESIGN_WIDTH / 2) * scale,
      y: box.y + box.height / 2 + (y - DESIGN_HEIGHT / 2) * scale,
    };
  }

  async tap(x, y) {
    const point = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  // Lockstep pages only (see lockstep.js). The game boots (frame 0) in an animation frame once
  // its store has come in; which later step runs frame 1 depends on the platform's start. It is
  // read from the first trace line of a later frame: STEP - FRAME is the same for every line.
  async boot(timeout = 60000) {
    const end = Date.now() + timeout;
    await this.page.waitForFunction(() => window.lockstep.running(), null, { timeout, polling: 20 });
    for (;;) {
      await this.page.evaluate(() => window.lockstep.run(1));
      const first = (await this.page.evaluate(() => window.lockstep.lines))
        .map((line) => ({ step: line.step, event: traceEvent(line.text) }))
        .find((line) => line.event && line.event.frame > 0);
      if (first) {
        this.offset = first.step - first.event.frame;
        return;
      }
      if (Date.now() > end) throw new Error(`No frame after the first ran; ${this.lastLines()}`);
    }
  }

  frame() {
    return this.page.evaluate(() => window.lockstep.steps()).then((steps) => steps - this.offset);
  }

  // Runs the game on to the end of frame FRAME, or to the frame that logs a line matching PATTERN.
  async runTo(frame, pattern = null) {
    const count = frame - (await this.frame());
    await this.page.evaluate(([n, p]) => window.lockstep.run(n, p), [count, pattern]);
  }

  hide(ms) {
    return this.page.evaluate((n) => window.lockstep.hide(n), ms);
  }

  // Trace events with the frame in which the browser ran them (frame 0's at the boot, before
  // any frame ran, have none).
  steppedEvents() {
    return this.page.evaluate(() => window.lockstep.lines).then((lines) => lines
      .map((line) => {
        const event = traceEvent(line.text);
        return { ranIn: event && event.frame > 0 ? line.step - this.offset : 0, event };
      })
      .filter((line) => line.event));
  }

  // A tap that the game reads in frame FRAME: given after frame FRAME-1 has run.
  async tapAtFrame(frame, x, y) {
    if ((await this.frame()) > frame - 1) throw new Error(`Frame ${frame} has already run`);
    await this.runTo(frame - 1);
    const before = await this.page.evaluate(() => window.lockstep.touches());
    await this.tap(x, y);
    await this.page.waitForFunction((n) => window.lockstep.touches() > n, before, { polling: 10 });
  }
}
