// Debian's chromium, headless, rendering WebGL in software; nothing but the loopback server
// is reachable from its pages.
import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const dirs = ['/usr/bin', ...(process.env.PATH || '').split(delimiter)];
  for (const dir of dirs) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (existsSync(path)) return path;
    }
  }
  throw new Error('No chromium found in /usr/bin or on PATH (Debian: apt-get install chromium)');
}

export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
      // Names never resolve, so no request leaves the machine, the service worker's included.
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    ],
  });
}

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const TABLET = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A fresh profile (its own IndexedDB, caches and service workers) whose pages may reach
// 127.0.0.1 and nothing else. Routing turns the browser's HTTP cache off; a measurement of
// what a visit downloads asks for no routing and relies on the host rules alone.
export async function newContext(browser, device = PHONE, { route = true } = {}) {
  const context = await browser.newContext(device);
  if (!route) return context;
  await context.route('**/*', (intercepted) => {
    const host = new URL(intercepted.request().url()).hostname;
    return host === '127.0.0.1' ? intercepted.continue() : intercepted.abort('addressunreachable');
  });
  return context;
}

// Runs BODY with a fresh context of newContext's, closed after it whatever happens.
export async function inContext(browser, device, body, options) {
  const context = await newContext(browser, device, options);
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}
