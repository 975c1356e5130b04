// Measures the page in Debian's Chromium and prints the figures (it never
// judges them): the size of web/dist with gzip -9, the time from navigation
// to the page's ready mark on a local server, what one step costs from the
// key press to the next animation frame, and how long big files and a long
// link take to load with their boxes.
//
//   node bench.mjs            (scripts/web-bench.sh builds web/dist first)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { dist, launch, open, serve } from './harness.mjs';

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${value.toFixed(2)} ms`;

// Every file of the folder, each compressed on its own as a server sends it.
const files = fs.readdirSync(dist, { recursive: true }).map((name) => path.join(dist, name))
  .filter((file) => fs.statSync(file).isFile());
const raw = files.reduce((sum, file) => sum + fs.statSync(file).size, 0);
const packed = files.reduce((sum, file) => sum + execFileSync('gzip', ['-9', '-c', file]).length, 0);
console.log(`web/dist: ${files.length} files, ${raw} bytes, ${packed} bytes with gzip -9 (${(packed / 1024).toFixed(1)} KiB)`);

const browser = await launch();
const server = await serve(dist);
try {
  // Each load in a fresh context, so nothing comes from the browser's cache.
  const loads = [];
  for (let k = 0; k < 11; ++k) {
    const page = await open(browser, server.url);
    loads.push(await page.evaluate(() => performance.getEntriesByName('tesmarin-ready')[0].startTime));
    await page.context().close();
  }
  console.log(`navigation -> tesmarin-ready: median ${ms(median(loads))} of ${loads.length} loads (${ms(Math.min(...loads))} to ${ms(Math.max(...loads))})`);

  // Eight chained instructions without forwarding: the longest chart of Varnel.
  const page = await open(browser, `${server.url}#sim=varnel&pipe=simple&fw=off`);
  for (let k = 0; k < 8; ++k) {
    await page.fill('#InstrEdit', 'R1 <- R1 + R1');
    await page.press('#InstrEdit', 'Enter');
  }
  await page.click('#DataDepsButton');
  const steps = await page.evaluate(async (samples) => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
    const later = (delay) => new Promise((resolve) => setTimeout(resolve, delay));
    const afterFrame = () =>
      new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0)));
    const { session } = window.tesmarin;
    const press = () => {
      const before = session.run().steps;
      const start = performance.now();
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', code: 'ArrowRight', bubbles: true }));
      return { start, handled: performance.now(), before };
    };
    const check = ({ before }) => {
      if (session.run().steps !== before + 1) throw new Error('the key press did not step the run');
    };
    // "Eredmény törlése", then "Meghatároz": the run from its start again.
    const restart = () => {
      document.getElementById('PipeDelButton').click();
      document.getElementById('DataDepsButton').click();
      if (session.run().steps !== 0) throw new Error('the run did not start again');
    };
    document.activeElement?.blur();
    const raw = [];
    const work = [];
    for (let k = 0; k < samples; ++k) {
      if (session.editor().run_complete) restart();
      await frame();
      // The press itself up to the next frame, as a student sees it: this
      // includes the wait for the display's next frame tick, the presses
      // spread over the time between two ticks.
      await later(k % 16);
      const seen = press();
      raw.push((await frame()) - seen.start);
      check(seen);
      if (session.editor().run_complete) restart();
      await frame();
      await later(0);
      // The work alone: the press's handler, then the next frame from its
      // first callback (registered before the press, so the page's own run
      // after it) until its drawing is done, the idle wait between left out.
      const frameStart = new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
      const frameDone = afterFrame();
      const timed = press();
      work.push([timed.handled - timed.start, (await frameDone) - (await frameStart)]);
      check(timed);
    }
    return { raw, work };
  }, 50);
  console.log(`step key -> next animation frame: median ${ms(median(steps.raw))} of ${steps.raw.length} presses, the display's frame tick included`);
  const handler = median(steps.work.map(([handled]) => handled));
  const drawing = median(steps.work.map(([, drawn]) => drawn));
  const work = median(steps.work.map(([handled, drawn]) => handled + drawn));
  console.log(`step key -> next frame drawn, the idle wait for the tick left out: median ${ms(work)} (the key's handler ${ms(handler)}, the frame ${ms(drawing)})`);

  // Files a student may give "Betölt" by mistake, up to the largest it
  // takes: random bytes (a photo: a line break every 128 bytes or so, every
  // line rejected) and text of many short lines. Each is dropped on a fresh
  // page, as "Betölt" reads it; the time runs from the drop to the frame
  // drawn after the first box came up.
  for (const kind of ['random', 'text']) {
    for (const megabytes of [1, 8, 64]) {
      const runs = [];
      for (let k = 0; k < 3; ++k) runs.push(await loadFile(browser, server.url, kind, megabytes << 20));
      const times = runs.map((run) => run.ms);
      const { boxes, status } = runs[0];
      const what = kind === 'random' ? 'random bytes' : 'text lines';
      console.log(`load of ${megabytes} MB of ${what} -> first box drawn: median ${ms(median(times))} of ${times.length} (${ms(Math.min(...times))} to ${ms(Math.max(...times))}); ${boxes} boxes; status line "${status}"`);
    }
  }

  // A link of 1.5 MB: a photo's bytes as a program. Set as the address of
  // an open page: from the change, and from the page's taking it up (the
  // browser's own navigation to so long an address left out), to the frame
  // after the first box. Opened in a fresh page: from the start of the
  // page's script (the core's start included) to that frame, and from the
  // navigation's start, under the test driver, whose handling of a 1.5 MB
  // address takes seconds before the page runs.
  const photo = Buffer.from(Array.from({ length: 1100 * 1024 }, () => Math.floor(Math.random() * 256)));
  const hash = `#sim=varnel&prog=${photo.toString('base64url')}`;
  const changes = [];
  const fresh = [];
  for (let k = 0; k < 3; ++k) {
    changes.push(await changeAddress(browser, server.url, hash));
    fresh.push(await openLink(browser, server.url + hash));
  }
  const spread = (times) =>
    `median ${ms(median(times))} of ${times.length} (${ms(Math.min(...times))} to ${ms(Math.max(...times))})`;
  console.log(`link of ${(hash.length / 1e6).toFixed(2)} million characters set as an open page's address -> first box drawn: from the page's taking it ${spread(changes.map((run) => run.fromPage))}; from setting the address ${spread(changes.map((run) => run.fromChange))}; ${changes[0].boxes} boxes`);
  console.log(`the same link opened in a fresh page -> first box drawn: from the page's script start ${spread(fresh.map((run) => run.fromStart))}; from the navigation ${spread(fresh.map((run) => run.fromNavigation))}; ${fresh[0].boxes} boxes; the address kept as given: ${fresh.every((run) => run.kept)}`);
} finally {
  await browser.close();
  await server.close();
}

/// Dismisses each box as it comes up, until none has come for a while:
/// how many came (the one up now included).
async function dismissBoxes(page) {
  return page.evaluate(async () => {
    const quiet = 500;
    let boxes = 0;
    let last = performance.now();
    while (performance.now() - last < quiet) {
      const open = document.querySelector('dialog[open]');
      if (open && !open.dataset.counted) {
        open.dataset.counted = 'yes';
        ++boxes;
        open.querySelector('button').click();
        last = performance.now();
      }
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    return boxes;
  });
}

/// Resolves, in the page, with the time of the frame drawn after the first
/// box to come up.
function watchFirstBox() {
  window.firstBox = new Promise((resolve) => {
    const watch = new MutationObserver(() => {
      if (!document.querySelector('dialog[open]')) return;
      watch.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0));
    });
    watch.observe(document, { childList: true, subtree: true, attributes: true });
  });
}

async function loadFile(browser, url, kind, size) {
  const page = await open(browser, url);
  const ms = await page.evaluate(
    async ({ kind, size }) => {
      const bytes = new Uint8Array(size);
      if (kind === 'random')
        for (let at = 0; at < size; at += 65536) crypto.getRandomValues(bytes.subarray(at, at + 65536));
      else {
        const line = new TextEncoder().encode(' i1 the quick brown fox jumps over the lazy dog\r\n');
        for (let at = 0; at < size; at += line.length) bytes.set(line.subarray(0, size - at), at);
      }
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], 'photo.mmp'));
      const boxUp = new Promise((resolve) => {
        const watch = new MutationObserver(() => {
          if (!document.querySelector('dialog[open]')) return;
          watch.disconnect();
          resolve();
        });
        watch.observe(document.body, { childList: true, subtree: true, attributes: true });
      });
      const start = performance.now();
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      await boxUp;
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      return performance.now() - start;
    },
    { kind, size },
  );
  const status = await page.evaluate(() => document.getElementById('StatusMessage').textContent);
  const boxes = await dismissBoxes(page);
  await page.context().close();
  return { ms, boxes, status };
}

async function changeAddress(browser, url, hash) {
  const page = await open(browser, url);
  await page.evaluate(watchFirstBox);
  const times = await page.evaluate(async (hash) => {
    const start = performance.now();
    location.hash = hash;
    const box = await window.firstBox;
    const applied = performance.getEntriesByName('tesmarin-address').at(-1).startTime;
    return { fromChange: box - start, fromPage: box - applied };
  }, hash);
  const boxes = await dismissBoxes(page);
  await page.context().close();
  return { ...times, boxes };
}

async function openLink(browser, link) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  await page.addInitScript(watchFirstBox);
  await page.goto(link, { timeout: 300000 });
  const times = await page.evaluate(async () => {
    const box = await window.firstBox;
    return { fromNavigation: box, fromStart: box - performance.getEntriesByName('tesmarin-start')[0].startTime };
  });
  const kept = await page.evaluate((length) => location.href.length === length, link.length);
  const boxes = await dismissBoxes(page);
  await context.close();
  return { ...times, boxes, kept };
}
