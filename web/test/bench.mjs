// Measures the page in Debian's Chromium and prints the figures (it never
// judges them): the size of web/dist with gzip -9, the time from navigation
// to the page's ready mark on a local server, and what one step costs from
// the key press to the next animation frame.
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
} finally {
  await browser.close();
  await server.close();
}
