// What the page's tests, its measuring and its screenshots share: Debian's
// Chromium started the way this machine needs (no sandbox as root, nothing
// fetched in the background), web/dist served from a local server the
// caller owns, the page opened up to its ready mark, the page's view read
// back from the DOM, and the catalogue's texts read from model/Texts.h.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const dist = path.join(root, 'web/dist');
export const tool = path.join(root, 'build/dev/bin/tesmarin');

const flags = [
  '--no-sandbox',
  '--disable-background-networking',
  '--disable-component-update',
  '--no-first-run',
  '--disable-default-apps',
  '--disable-sync',
  '--metrics-recording-only',
];

/// Debian's Chromium, headless, with the flags every run takes and `extra`.
export function launch(extra = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...flags, ...extra],
  });
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
};

/// Serves a folder's files on 127.0.0.1 at a free port: `{ url, close() }`.
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

/// A fresh page (own storage) at `address`, once the page says it is ready.
/// `page.errors` collects what the page threw or logged as an error.
export async function open(browser, address, { viewport = { width: 1366, height: 768 }, storage } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true, storageState: storage });
  // Everything the page does answers at once; a wait this long is a fault.
  context.setDefaultTimeout(5000);
  return visit(context, address);
}

/// Another page of the same context (the same storage), opened as `open` opens one.
export async function visit(context, address) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  await page.goto(address);
  await ready(page);
  return page;
}

export async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', null, { timeout: 10000 });
}

/// What the page shows of a run, as text: the three memos line by line and
/// the chart with its clock row, number column and the held cells' marks.
export function readView(page) {
  return page.evaluate(() => {
    const lines = (id) => [...document.getElementById(id).children].map((line) => line.textContent);
    const table = document.getElementById('InstrGrid_1');
    const rows = [...table.tBodies[0].rows];
    return {
      memo: lines('ProgramMemo'),
      deps: lines('DataDeps'),
      log: lines('FwdMemo'),
      clock: [...table.tHead.rows[0].cells].slice(1).map((cell) => cell.textContent),
      numbers: rows.map((row) => row.cells[0].textContent),
      chart: rows.map((row) => [...row.cells].slice(1).map((cell) => cell.textContent)),
      held: rows.map((row) => [...row.cells].slice(1).map((cell) => cell.hasAttribute('data-held'))),
    };
  });
}

/// The differences between the page's view and the tool's run document, as
/// lines ('' when none): the chart cell for cell over the run's columns (any
/// further columns empty), the clock row, the number column, the held marks,
/// the dependency list and the log.
export function compareView(view, run) {
  const problems = [];
  const columns = run.chart[0]?.length ?? 0;
  const same = (what, actual, expected) => {
    if (JSON.stringify(actual) !== JSON.stringify(expected))
      problems.push(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  };
  same('deps', view.deps, run.deps);
  same('log', view.log, run.log);
  same('clock', view.clock.slice(0, columns), Array.from({ length: columns }, (_, k) => String(k + 1)));
  same('rows', view.chart.length, run.chart.length);
  run.chart.forEach((cells, r) => {
    const shown = view.chart[r] ?? [];
    same(`row ${r + 1}`, shown.slice(0, columns), cells);
    same(`row ${r + 1} beyond the run`, shown.slice(columns).filter((cell) => cell !== ''), []);
    same(`number ${r + 1}`, view.numbers[r], run.numbers[r]);
    same(`held in row ${r + 1}`, (view.held[r] ?? []).slice(0, columns), run.why[r].map((why) => why !== null));
  });
  return problems.join('\n');
}

/// The catalogue's texts by id name, `{ hu, en }`, as the page shows them
/// (a menu's mnemonic mark dropped).
export function catalogue() {
  const source = fs.readFileSync(path.join(root, 'model/Texts.h'), 'utf8');
  const literals = '((?:"(?:[^"\\\\]|\\\\.)*"\\s*)+)';
  const entry = new RegExp(`\\{TextId::(\\w+),\\s*${literals},\\s*${literals}\\}`, 'g');
  const join = (group) => group.match(/"(?:[^"\\]|\\.)*"/g).map((literal) => JSON.parse(literal)).join('');
  const shown = (text) => text.replace(/&(&?)/g, '$1');
  const texts = {};
  for (const [, name, hu, en] of source.matchAll(entry)) texts[name] = { hu: shown(join(hu)), en: shown(join(en)) };
  return texts;
}
