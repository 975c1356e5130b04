// What leaves the page says what it shows: a print starts with the heading
// every export has (the machine, its settings and how far the run is), a copy
// of cells puts their picture on the clipboard beside the text and the table
// where the browser takes one, and the comparison names each row with its
// instruction.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { choose, done, settle, suite, texts, typeProgram, unfocus } from './driving.mjs';

const shared = suite();

const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R6 + R7'];

/// The heading as the print shows it: its text, and whether it is shown
/// above the chart in the medium now emulated.
function printHeading(page) {
  return page.evaluate(() => {
    const heading = document.getElementById('PrintHeading');
    const box = heading?.getBoundingClientRect();
    const chart = document.getElementById('InstrGrid_1').getBoundingClientRect();
    return {
      text: heading?.textContent ?? null,
      shown: !!box && box.height > 0 && box.bottom <= chart.top,
      core: window.tesmarin.session.heading(),
    };
  });
}

test('a print starts with the exports\' heading, in the chosen language, as far as the run is', async () => {
  const page = await shared.fresh();
  await choose(page, { sim: 'varnel', pipe: 'split', forwarding: false, lang: 'hu' });
  await typeProgram(page, lines);
  await page.click('#DataDepsButton');
  for (let k = 0; k < 3; ++k) await page.click('#StepButton');
  await settle(page);
  // Only on paper.
  assert.equal((await printHeading(page)).shown, false);
  await page.emulateMedia({ media: 'print' });
  const stepped = await printHeading(page);
  assert.deepEqual(stepped, {
    text: 'Varnel, Osztott IF pipe, forwarding nélkül – 3. ciklusig',
    shown: true,
    core: stepped.text,
  });
  // The exports' own heading, word for word.
  const markdown = await page.evaluate(() => window.tesmarin.session.exportAs('markdown', true));
  assert.equal(markdown.split('\n')[0], `# ${stepped.text}`);

  await page.emulateMedia({ media: 'screen' });
  await unfocus(page);
  await page.keyboard.press('End');
  await page.getByRole('menuitem', { name: texts.MenuView.hu }).click();
  await page.getByRole('menuitem', { name: texts.MenuLanguage.hu }).click();
  await page.getByRole('menuitemradio', { name: texts.MenuEnglish.en }).click();
  await settle(page);
  await page.emulateMedia({ media: 'print' });
  const english = await printHeading(page);
  assert.deepEqual(english, {
    text: 'Varnel, Split IF pipe, without forwarding – complete run',
    shown: true,
    core: english.text,
  });

  // Moskar's has no settings to name.
  await page.emulateMedia({ media: 'screen' });
  await choose(page, { sim: 'moskar', lang: 'en' });
  await typeProgram(page, ['D1 <- D2 * D3']);
  await page.emulateMedia({ media: 'print' });
  assert.equal((await printHeading(page)).text, 'Moskar – before the first step');
  await done(page);
});

/// Copies the block of the chart from the cell (row, column) to two cells
/// right and one down, with the chart's Ctrl+C; answers what the core's copy
/// of that block is, and what the clipboard then holds.
async function copyBlock(page, row, column) {
  await page.locator('#InstrGrid_1 tbody tr').nth(row).locator('td').nth(column).click();
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowDown');
  await page.keyboard.press('Control+c');
  return page.evaluate(
    async ([r0, c0]) => {
      const session = window.tesmarin.session;
      const svg = session.copy(r0, r0 + 2, c0, c0 + 3, 'svg');
      const size = (name) => Number(svg.match(new RegExp(`<svg [^>]*${name}="([\\d.]+)"`))[1]);
      const core = { text: session.copy(r0, r0 + 2, c0, c0 + 3, 'text'), width: size('width'), height: size('height') };
      // The picture is drawn while the clipboard waits for it: the copy lands
      // a few frames after the key, all its kinds at once.
      // A read that overlaps the landing copy is refused ("Clipboard data
      // has changed"): the next frame reads again.
      const landed = async () => {
        try {
          const [item] = await navigator.clipboard.read();
          return item?.types.includes('text/plain') && (await (await item.getType('text/plain')).text()) === core.text
            ? item
            : null;
        } catch (error) {
          if (error.name === 'InvalidStateError') return null;
          throw error;
        }
      };
      let item = await landed();
      for (let frame = 0; !item && frame < 300; ++frame) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
        item = await landed();
      }
      if (!item) return { core, held: null };
      const held = { types: [...item.types].sort(), boxes: document.querySelectorAll('dialog[open]').length };
      held.text = await (await item.getType('text/plain')).text();
      held.html = await (await item.getType('text/html')).text();
      if (item.types.includes('image/png')) {
        const picture = await createImageBitmap(await item.getType('image/png'));
        held.picture = { width: picture.width, height: picture.height };
      }
      return { core, held };
    },
    [row, column],
  );
}

test('"Másolás" puts the picture beside the text and the table, and leaves it out where refused', async () => {
  const page = await shared.fresh();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: shared.server.url });
  await choose(page, { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' });
  await typeProgram(page, lines);
  await page.click('#DataDepsButton');
  await unfocus(page);
  await page.keyboard.press('End');
  await settle(page);

  const { core, held } = await copyBlock(page, 0, 1);
  assert.deepEqual(held.types, ['image/png', 'text/html', 'text/plain']);
  assert.equal(held.text, core.text);
  assert.match(held.html, /<table[\s\S]*<\/table>/);
  // Twice the drawing's size, as the windows copy it.
  assert.deepEqual(held.picture, { width: Math.ceil(2 * core.width), height: Math.ceil(2 * core.height) });
  assert.equal(held.boxes, 0);

  // A browser that takes no picture still gets the text and the table, without a word.
  await page.evaluate(() => {
    const write = navigator.clipboard.write.bind(navigator.clipboard);
    navigator.clipboard.write = (items) =>
      items.some((item) => item.types.includes('image/png'))
        ? Promise.reject(new DOMException('no pictures here', 'NotAllowedError'))
        : write(items);
  });
  const refused = await copyBlock(page, 1, 2);
  assert.deepEqual(refused.held.types, ['text/html', 'text/plain']);
  assert.equal(refused.held.text, refused.core.text);
  assert.equal(refused.held.boxes, 0);
  await done(page);
});

test('"Összehasonlítás" names each row with the instruction it holds in that side\'s order', async () => {
  const page = await shared.fresh();
  await choose(page, { sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'hu' });
  await typeProgram(page, lines);
  await page.keyboard.press('Control+k');
  await page.selectOption('#WhatBox', 'order');
  const shown = await page.evaluate(() => {
    const labels = (id) => [...document.querySelectorAll(`#${id} tbody th`)].map((th) => th.textContent);
    const width = (id) => document.querySelector(`#${id} tbody th`).getBoundingClientRect().width;
    return {
      present: labels('Grid1'),
      best: labels('Grid2'),
      widths: [width('Grid1'), width('Grid2')],
      order: window.tesmarin.session.best().best,
    };
  });
  const named = (order) => order.map((text, r) => `i${r + 1} ${text}`);
  assert.deepEqual(shown.present, named(lines));
  assert.deepEqual(shown.best, named(shown.order));
  // The load moved below its user: the two sides' rows differ.
  assert.notDeepEqual(shown.best, shown.present);
  // Both sides' labels are as wide, so their cycles stay one above the other.
  assert.equal(shown.widths[0], shown.widths[1]);
  await page.keyboard.press('Escape');
  await done(page);
});
