// What the browser tests share: a static server of their own on 127.0.0.1, the system's
// Chromium driven by puppeteer-core, and waiting on conditions with deadlines.
import {execFileSync, spawn} from 'node:child_process';
import net from 'node:net';
import process from 'node:process';
import puppeteer from 'puppeteer-core';

export const Deadline = 20000;

// A port no one listens on now, as the system hands one out.
export function FreePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Calls check until it returns something truthy, and returns that; fails at the deadline.
export async function WaitFor(what, check, deadline = Deadline) {
  const end = Date.now() + deadline;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() >= end) throw new Error(`gave up waiting for ${what} (last: ${last})`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// A test stopped by a signal still ends its servers, through the exit handlers below.
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => process.exit(1));
}

// Python's http.server on a free port of 127.0.0.1, ended by its pid when the test stops it or
// when the test's process exits, whatever way.
export async function Serve(directory) {
  const port = await FreePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port),
                                   '--directory', directory],
                       {stdio: ['ignore', 'ignore', 'ignore']});
  const url = `http://127.0.0.1:${port}/`;
  const stop = () => {
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGTERM');
  };
  process.once('exit', stop);
  try {
    await WaitFor(`the server on port ${port}`, async () => (await fetch(url)).ok);
  } catch (error) {
    stop();
    throw error;
  }
  return {url, stop, pid: server.pid};
}

// Debian's Chromium, headless; it runs as root only without its sandbox. Its scroll bars are
// hidden unless asked for: those of a desktop browser take room from the page.
export async function Launch({width = 1280, height = 1024, deviceScaleFactor = 1,
                              scrollbars = false} = {}) {
  const executablePath = execFileSync('which', ['chromium'], {encoding: 'utf8'}).trim();
  const args = [`--window-size=${width},${height}`, '--disable-gpu', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    args,
    ignoreDefaultArgs: scrollbars ? ['--hide-scrollbars'] : [],
    defaultViewport: {width, height, deviceScaleFactor},
  });
  return browser;
}

// A phone held upright: its screen in page pixels, and a touch screen for its only pointer.
export const Phone = {width: 390, height: 844, isMobile: true, hasTouch: true};

// A page whose console and errors go to the test's output, prefixed; on the screen of the
// viewport given (as setViewport takes it), or the browser's window.
export async function OpenPage(browser, url, {log = true, viewport = null} = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const messages = [];
  page.on('console', (message) => {
    messages.push(message.text());
    if (log) console.log(`page: ${message.text()}`);
  });
  page.on('pageerror', (error) => {
    messages.push(`error: ${error.message}`);
    console.log(`page error: ${error.message}`);
  });
  await page.goto(url, {waitUntil: 'load'});
  return {page, messages};
}
