// What the browser tests share: a static server of their own on 127.0.0.1, the browser engine
// the test runs in (SOTOMIN_BROWSER: chromium, the default, firefox or webkit), and waiting on
// conditions with deadlines. Chromium and Firefox are Debian's, driven by puppeteer-core (Firefox
// over WebDriver BiDi); WebKit is WebKitGTK's MiniBrowser over WebDriver (lib/webkit.mjs), on the
// X display the test is given.
import {execFileSync, spawn} from 'node:child_process';
import net from 'node:net';
import process from 'node:process';
import puppeteer from 'puppeteer-core';
import {LaunchWebKit} from './webkit.mjs';
import {FreePort, WaitFor} from './wait.mjs';

export {Deadline, FreePort, WaitFor} from './wait.mjs';

export const Engines = ['chromium', 'firefox', 'webkit'];
export const Engine = process.env.SOTOMIN_BROWSER || 'chromium';
if (!Engines.includes(Engine)) throw new Error(`SOTOMIN_BROWSER names no engine: ${Engine}`);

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

// The server behind a switch of its own, on another free port: off, the network is gone for
// every engine's page and worker alike, their connections cut and new ones refused.
export async function ServeBehindSwitch(directory) {
  const server = await Serve(directory);
  const upstream = Number(new URL(server.url).port);
  const sockets = new Set();
  let online = true;
  const proxy = net.createServer((client) => {
    if (!online) {
      client.destroy();
      return;
    }
    const remote = net.connect(upstream, '127.0.0.1');
    for (const socket of [client, remote]) {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
      socket.on('error', () => {
        client.destroy();
        remote.destroy();
      });
    }
    client.pipe(remote).pipe(client);
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/`,
    setOnline(on) {
      online = on;
      if (!on) for (const socket of sockets) socket.destroy();
    },
    stop() {
      proxy.close();
      for (const socket of sockets) socket.destroy();
      server.stop();
    },
  };
}

// The engine's browser (the test's unless named), headless but WebKit, with a page of the size
// and ratio given. Debian's
// Chromium runs as root only without its sandbox; its scroll bars are hidden unless asked for:
// those of a desktop browser take room from the page.
export async function Launch({engine = Engine, width = 1280, height = 1024, deviceScaleFactor = 1,
                              scrollbars = false} = {}) {
  if (engine === 'webkit') return LaunchWebKit({width, height, deviceScaleFactor});
  if (engine === 'firefox') {
    return puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                             headless: true, defaultViewport: {width, height, deviceScaleFactor}});
  }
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
  if (Engine === 'firefox') ToWholePixels(page.mouse);
  await page.goto(url, {waitUntil: 'load'});
  return {page, messages};
}

// Firefox's mouse rounds a half pixel up, to the next pixel: it is given the pixel's own.
function ToWholePixels(mouse) {
  const [move, click] = [mouse.move.bind(mouse), mouse.click.bind(mouse)];
  mouse.move = (x, y, options) => move(Math.floor(x), Math.floor(y), options);
  mouse.click = (x, y, options) => click(Math.floor(x), Math.floor(y), options);
}
