// The page on phones, on paper and in the dark: the held cell's tooltip
// inside the window at every width, the status line one line high on a
// laptop, every line and column of a print on A4 and Letter with the chart
// across the sheet, the phone's arrangement, and a dark palette whose every
// text reads against its background.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { generator } from '../core/test/programs.mjs';
import { done, settle, suite, texts, unfocus } from './driving.mjs';

const { fresh } = suite();

const laptop = { width: 1366, height: 768 };
const tablet = { width: 768, height: 1024 };
const phones = [
  { width: 360, height: 800 },
  { width: 390, height: 844 },
];

/// The page's address for a program typed in these settings.
function address({ sim, pipe = 'simple', forwarding = true, lang = 'hu' }, lines) {
  const prog = Buffer.from(lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join('')).toString('base64url');
  const varnel = sim === 'varnel' ? `&pipe=${pipe}&fw=${forwarding ? 'on' : 'off'}` : '';
  return `#sim=${sim}${varnel}&lang=${lang}&prog=${prog}`;
}

/// The page at `viewport` with the program analysed and stepped `steps` times (all the way when absent).
async function stepped(settings, lines, viewport, steps) {
  const page = await fresh(address(settings, lines), { viewport });
  await page.click('#DataDepsButton');
  await unfocus(page);
  if (steps === undefined) await page.keyboard.press('End');
  else for (let k = 0; k < steps; ++k) await page.keyboard.press('ArrowRight');
  await settle(page);
  return page;
}

/// The chart's held cells as [row, column].
function heldCells(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#InstrGrid_1 td[data-held]')].map((td) => [
      td.parentElement.sectionRowIndex,
      td.cellIndex - 1,
    ]),
  );
}

/// Brings a chart cell to the middle of the chart's view and of the window,
/// and answers the point at its middle.
function centre(page, [row, column]) {
  return page.evaluate(
    ([row, column]) => {
      const td = document.getElementById('InstrGrid_1').tBodies[0].rows[row].cells[column + 1];
      td.scrollIntoView({ block: 'center', inline: 'center' });
      const box = td.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    },
    [row, column],
  );
}

// Generated programs for both machines, with long charts and many holds.
function programs(count, seed) {
  const gen = generator(seed);
  return Array.from({ length: count }, (_, k) => {
    const sim = k % 2 === 0 ? 'varnel' : 'moskar';
    return { settings: gen.settings(sim), lines: gen.program(sim) };
  });
}

/// Where the tooltip is in the window, and the window's size.
function tipPlace(page) {
  return page.evaluate(() => {
    const tip = document.getElementById('CellTip');
    const box = tip.getBoundingClientRect();
    const view = document.documentElement;
    return {
      hidden: tip.hidden,
      box: [box.left, box.top, box.right, box.bottom],
      view: [view.clientWidth, view.clientHeight],
    };
  });
}

function assertInside(tip, where) {
  assert.equal(tip.hidden, false, where);
  const [left, top, right, bottom] = tip.box;
  const [width, height] = tip.view;
  assert.ok(left >= 0 && right <= width && top >= 0 && bottom <= height, `${where}: ${tip.box} in ${tip.view}`);
}

test('a held cell\'s reason shows inside the window at every width', async () => {
  const cases = [
    { settings: { sim: 'varnel', pipe: 'split', forwarding: false }, lines: Array(8).fill('R1 <- R1 + R1') },
    ...programs(4, 2401),
  ];
  let seen = 0;
  for (const { settings, lines } of cases) {
    const page = await stepped(settings, lines, laptop);
    for (const viewport of [...phones, tablet, laptop]) {
      await page.setViewportSize(viewport);
      await settle(page);
      const where = `${viewport.width} px, ${lines.join('; ')}`;
      // The pointer on the first and the last held cell…
      const held = page.locator('#InstrGrid_1 td[data-held]');
      const count = await held.count();
      seen += count;
      for (const cell of count > 0 ? [held.first(), held.last()] : []) {
        await page.mouse.move(0, 0);
        await cell.hover();
        assertInside(await tipPlace(page), `${where}, ${await cell.getAttribute('id')}`);
      }
      // …and on every held cell, each scrolled only as far as it takes to
      // come into view, so that some stand at the chart's edges.
      const places = await page.evaluate(() => {
        const tip = document.getElementById('CellTip');
        const view = document.documentElement;
        return [...document.querySelectorAll('#InstrGrid_1 td[data-held]')].map((td) => {
          td.scrollIntoView({ block: 'nearest', inline: 'nearest' });
          td.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
          const box = tip.getBoundingClientRect();
          const place = {
            id: td.id,
            hidden: tip.hidden,
            box: [box.left, box.top, box.right, box.bottom],
            view: [view.clientWidth, view.clientHeight],
          };
          td.dispatchEvent(new MouseEvent('mouseout', { bubbles: true }));
          return place;
        });
      });
      for (const place of places) assertInside(place, `${where}, ${place.id}`);
    }
    await done(page);
  }
  assert.ok(seen > 0, 'held cells seen');
});

test('on a laptop the status line stays one line, whatever reason it shows', async () => {
  let cut = 0;
  for (const { settings, lines } of programs(8, 2402)) {
    const page = await stepped(settings, lines, laptop);
    const measure = () =>
      page.evaluate(() => {
        const status = document.getElementById('Status').getBoundingClientRect();
        const line = document.getElementById('StatusMessage');
        const figures = document.getElementById('StatusFigures');
        return {
          height: status.height,
          page: document.documentElement.scrollHeight,
          text: line.textContent,
          title: line.title,
          cut: line.scrollWidth > line.clientWidth,
          figuresWhole:
            figures.scrollWidth <= figures.clientWidth && figures.getBoundingClientRect().right <= innerWidth,
        };
      });
    const first = await measure();
    assert.ok(first.page <= laptop.height, 'the page fits the window');
    for (const cell of await heldCells(page)) {
      const point = await centre(page, cell);
      await page.mouse.click(point.x, point.y);
      const reason = await page.evaluate(([row, column]) => window.tesmarin.session.explain(row, column), cell);
      const now = await measure();
      const where = `${lines.join('; ')}, cell ${cell}`;
      assert.equal(now.text, reason, where);
      assert.equal(now.height, first.height, `${where}: one line`);
      assert.ok(now.page <= laptop.height, `${where}: the page still fits the window`);
      assert.ok(now.figuresWhole, `${where}: the figures whole`);
      assert.equal(now.title, reason, `${where}: the whole text in the tooltip`);
      if (now.cut) ++cut;
    }
    await done(page);
  }
  // The programs hold reasons too long for the line, or the test saw no ellipsis.
  assert.ok(cut > 0, 'some reason was longer than the line');
});

/// The words of a PDF with their boxes, and each page's size, from pdftotext.
function pdfWords(file) {
  const html = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  const pages = [];
  const page = /<page width="([\d.]+)" height="([\d.]+)">([\s\S]*?)<\/page>/g;
  const word = /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g;
  for (const [, width, height, body] of html.matchAll(page)) {
    const words = [...body.matchAll(word)].map(([, x0, y0, x1, y1, text]) => ({
      x0: +x0,
      y0: +y0,
      x1: +x1,
      y1: +y1,
      text: text.replace(/&amp;/g, '&'),
    }));
    pages.push({ width: +width, height: +height, words });
  }
  return pages;
}

/// How often each item occurs in a list.
function counts(items) {
  const seen = new Map();
  for (const item of items) seen.set(item, (seen.get(item) ?? 0) + 1);
  return seen;
}

test('a print on A4 and Letter holds every line and column, the chart across the sheet', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-print-'));
  const runs = [
    // 28 columns and the longest dependency lines Varnel makes.
    { settings: { sim: 'varnel', pipe: 'split', forwarding: false }, lines: Array(8).fill('R1 <- R1 + R1') },
    // The multiplier's chain: far more columns.
    { settings: { sim: 'moskar' }, lines: Array(8).fill('D1 <- D1 * D1') },
  ];
  try {
    for (const { settings, lines } of runs) {
      const page = await stepped(settings, lines, laptop);
      const shown = await page.evaluate(() => {
        const table = document.getElementById('InstrGrid_1');
        return {
          deps: [...document.getElementById('DataDeps').children].map((line) => line.textContent),
          clock: [...table.tHead.rows[0].cells].slice(1).map((cell) => cell.textContent),
          cells: [...table.tBodies[0].rows].flatMap((row) => [...row.cells].map((cell) => cell.textContent.trim())),
        };
      });
      const columns = shown.clock.length;
      // The sheet's own way round (landscape), and portrait, as a browser
      // whose print dialog overrides the sheet's choice prints it.
      for (const format of ['A4', 'Letter'])
        for (const portrait of [false, true]) {
          const where = `${settings.sim}, ${format}${portrait ? ' portrait' : ''}`;
          const file = path.join(scratch, `${settings.sim}-${format}-${portrait}.pdf`);
          const turn = portrait ? await page.addStyleTag({ content: '@page { size: portrait; }' }) : null;
          await page.pdf({ path: file, format, preferCSSPageSize: true });
          await turn?.evaluate((element) => element.remove());
          const sheets = pdfWords(file);
          assert.equal(sheets[0].width < sheets[0].height, portrait, `${where}: the sheet's way round`);
          const words = sheets.flatMap((sheet) => sheet.words);
          // The sheet's margins are its leftmost text's; none reaches past the right one.
          for (const sheet of sheets) {
            const margin = Math.min(...sheet.words.map((word) => word.x0));
            const beyond = sheet.words.filter((word) => word.x1 > sheet.width - margin + 1);
            assert.deepEqual(beyond.map((word) => word.text), [], `${where}: text past the right margin`);
          }
          // Every entry of every dependency line and every chart cell is on paper.
          const printed = counts(words.map((word) => word.text));
          const wanted = counts([...shown.deps.join(' ').split(/\s+/), ...shown.cells].filter((text) => text !== ''));
          for (const [text, times] of wanted) {
            const got = printed.get(text) ?? 0;
            assert.ok(got >= times, `${where}: "${text}" ${times} times, printed ${got}`);
          }
          // The clock row from its corner to its last number spans the sheet.
          const sheet = sheets[0];
          const margin = Math.min(...sheet.words.map((word) => word.x0));
          const corner = sheet.words.find((word) => word.text === texts.Instruction.hu);
          assert.ok(corner, `${where}: the chart's corner`);
          const row = sheet.words.filter((word) => Math.abs(word.y0 - corner.y0) < 2).sort((a, b) => a.x0 - b.x0);
          assert.deepEqual(
            row.filter((word) => word !== corner).map((word) => word.text),
            shown.clock,
            `${where}: the clock row whole on one line`,
          );
          const span = row.at(-1).x1 - corner.x0;
          const width = sheet.width - 2 * margin;
          const share = Math.round((100 * span) / width);
          assert.ok(span >= 0.9 * width, `${where}: ${columns} columns span ${share} % of the width`);
        }
      await done(page);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test('on a phone the picture reads, the chart is as tall as its rows, "Lépés" under it', async () => {
  for (const viewport of phones)
    for (const sim of ['varnel', 'moskar']) {
      const lines =
        sim === 'varnel'
          ? ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6']
          : ['D1 <- D2 * D3', 'D4 <- D1 + D5', 'MEM[R1+8] <- D4'];
      const page = await stepped({ sim }, lines, viewport, 6);
      const where = `${sim} at ${viewport.width} px`;
      const measure = () =>
        page.evaluate(() => {
          const box = (id) => document.getElementById(id).getBoundingClientRect();
          const figure = document.getElementById('PipeImage');
          const svg = figure.querySelector('svg').getBoundingClientRect();
          const memo = (id) => {
            const element = document.getElementById(id);
            return { height: element.getBoundingClientRect().height, lines: element.children.length };
          };
          return {
            page: document.documentElement.scrollWidth,
            svg: svg.height,
            pictureScrolls: figure.scrollWidth > figure.clientWidth,
            chart: box('ChartScroll'),
            table: box('InstrGrid_1'),
            step: box('StepButton'),
            program: box('Label6'),
            memos: [memo('ProgramMemo'), memo('DataDeps')],
          };
        });
      const shown = await measure();
      // The picture at least as large as on a laptop, scrolled sideways inside
      // its frame; the page itself does not scroll sideways.
      assert.ok(shown.svg >= 96, `${where}: the picture ${shown.svg} px high`);
      assert.ok(shown.pictureScrolls, `${where}: the picture scrolls sideways`);
      assert.ok(shown.page <= viewport.width, `${where}: the page ${shown.page} px wide`);
      // The chart no taller than its rows and its scroll bar; "Lépés" just under it.
      const { chart, table, step } = shown;
      assert.ok(chart.height <= table.height + 20, `${where}: chart ${chart.height} for rows ${table.height}`);
      assert.ok(step.top - chart.bottom <= 12, `${where}: "Lépés" ${step.top - chart.bottom} px under the chart`);
      // The memos as tall as their lines: from the program's title to "Lépés"
      // fits the smallest phone's screen (360 × 640 less the browser's bars).
      for (const memo of shown.memos)
        assert.ok(memo.height <= Math.max(memo.lines, 2) * 18 + 10, `${where}: memo ${memo.height} px`);
      const reach = shown.step.bottom - shown.program.top;
      assert.ok(reach <= 560, `${where}: from the program to "Lépés" ${reach} px`);

      // The picture folds away by its caption, and opens again.
      const caption = page.locator('#PipeFold > summary');
      assert.equal((await caption.textContent()).trim(), texts.SpokenPipeImage.hu);
      await caption.click();
      await settle(page);
      assert.equal(await page.isVisible('#PipeImage'), false, `${where}: the picture folded`);
      await caption.click();
      assert.equal(await page.isVisible('#PipeImage'), true, `${where}: the picture open again`);
      await done(page);
    }
});

test('a phone shows every control and caption a laptop shows', async () => {
  const visible = async (viewport) => {
    const page = await stepped({ sim: 'varnel' }, ['R1 <- R2 + R3', 'R4 <- R1 + R1'], viewport, 3);
    const shown = await page.evaluate(() =>
      [...document.querySelectorAll('[data-text], [data-label], button, input, select')]
        .filter((element) => element.checkVisibility() && element.getClientRects().length > 0)
        .map((element) => element.id || element.dataset.text || `${element.tagName}:${element.getAttribute('value')}`),
    );
    await done(page);
    return shown.filter((id) => id !== 'SpokenPipeImage' || viewport.width > 640).sort();
  };
  const onLaptop = await visible(laptop);
  for (const viewport of phones) assert.deepEqual(await visible(viewport), onLaptop, `${viewport.width} px`);
});

// ---- colours ------------------------------------------------------------------

/// Every text shown on the page or in its open dialog, with its colour and
/// the colour behind it (the element's and its ancestors' backgrounds laid
/// over each other, the text faded by their opacity), and the contrast
/// between them by WCAG 2's relative luminance.
function textColours(page) {
  return page.evaluate(() => {
    const parse = (colour) => {
      const parts = colour.match(/[\d.]+/g)?.map(Number) ?? [0, 0, 0, 0];
      return { r: parts[0], g: parts[1], b: parts[2], a: parts.length > 3 ? parts[3] : 1 };
    };
    const over = (top, under) => {
      const a = top.a + under.a * (1 - top.a);
      if (a === 0) return { r: 0, g: 0, b: 0, a: 0 };
      const mix = (k) => (top[k] * top.a + under[k] * under.a * (1 - top.a)) / a;
      return { r: mix('r'), g: mix('g'), b: mix('b'), a };
    };
    const luminance = ({ r, g, b }) => {
      const channel = (v) => ((v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const canvas = parse(getComputedStyle(document.documentElement).backgroundColor).a > 0
      ? parse(getComputedStyle(document.documentElement).backgroundColor)
      : parse(getComputedStyle(document.body).backgroundColor);
    const behind = (element) => {
      const layers = [];
      for (let at = element; at; at = at.parentElement) {
        const colour = parse(getComputedStyle(at).backgroundColor);
        if (colour.a > 0) layers.push(colour);
        if (colour.a === 1 || at.matches('dialog')) break;
      }
      return layers.reduceRight((under, top) => over(top, under), { ...canvas, a: 1 });
    };
    const fade = (element) => {
      let opacity = 1;
      for (let at = element; at; at = at.parentElement) opacity *= Number(getComputedStyle(at).opacity);
      return opacity;
    };
    const ratio = (a, b) => {
      const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (hi + 0.05) / (lo + 0.05);
    };
    const describe = (element) => {
      const id = element.id ? `#${element.id}` : '';
      const kind = typeof element.className === 'string' && element.className ? `.${element.className}` : '';
      const text = (element.textContent || element.value).trim().slice(0, 30);
      return `${element.tagName.toLowerCase()}${id}${kind} "${text}"`;
    };
    const open = document.querySelector('dialog[open]');
    const scope = open ?? document.body;
    const shown = [];
    for (const element of scope.querySelectorAll('*')) {
      if (element.closest('svg') || (!open && element.closest('dialog'))) continue;
      const own = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
      const field = element.matches('input[type=text], select') && (element.value ?? '') !== '';
      if (!own && !field) continue;
      if (!element.checkVisibility({ visibilityProperty: true }) || element.getClientRects().length === 0) continue;
      const back = behind(element);
      const text = parse(getComputedStyle(element).color);
      text.a *= fade(element);
      shown.push({ name: describe(element), contrast: ratio(over(text, back), back), back: luminance(back) });
    }
    // A ring drawn round an element against what is behind it: the focus
    // ring round the focused control, the current cell's frame inside it.
    const outline = (element, against) => {
      const style = element ? getComputedStyle(element) : null;
      return style && style.outlineStyle !== 'none'
        ? { id: element.id, contrast: ratio(parse(style.outlineColor), behind(against)) }
        : null;
    };
    const focused = document.activeElement;
    const current = document.querySelector('#InstrGrid_1 td.current');
    return {
      texts: shown,
      ring: focused === document.body ? null : outline(focused, focused.parentElement),
      current: current ? outline(current, current) : null,
    };
  });
}

/// The texts that read below 4.5:1, or (dark) stand on a light background.
async function badColours(page, dark) {
  const shown = (await textColours(page)).texts;
  assert.ok(shown.length > 0, 'texts found');
  return shown
    .filter((text) => text.contrast < 4.5 || (dark && text.back > 0.12))
    .map((text) => `${text.name}: ${text.contrast.toFixed(2)}:1 on luminance ${text.back.toFixed(3)}`);
}

/// Opens a menu of the bar and answers its locator.
async function openMenu(page, caption) {
  const bar = page.locator('#MenuBar');
  await bar.getByRole('menuitem', { name: texts[caption].hu, exact: true }).click();
  return bar.getByRole('menu', { name: texts[caption].hu, exact: true });
}

async function closeMenus(page) {
  const open = page.locator('#MenuBar').getByRole('menu');
  for (let k = 0; k < 3 && (await open.count()) > 0; ++k) await page.keyboard.press('Escape');
  assert.equal(await open.count(), 0, 'the menus closed');
}

/// Checks the page in one colour scheme: the page with a run, a chosen block
/// of cells, the current held cell's tooltip and a warning; every menu, a
/// disabled entry under the pointer; every dialog; both machines.
async function checkScheme(dark, viewport) {
  const problems = [];
  const look = async (page, what) =>
    problems.push(...(await badColours(page, dark)).map((line) => `${what}: ${line}`));
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6', 'R7 <- R8 - R9'];
  const page = await fresh(address({ sim: 'varnel', forwarding: false }, lines), { viewport });
  await page.emulateMedia({ colorScheme: dark ? 'dark' : 'light' });
  await page.click('#DataDepsButton');
  await unfocus(page);
  for (let k = 0; k < 8; ++k) await page.keyboard.press('ArrowRight');
  // A block of cells, its last one held and current, its reason in the tooltip.
  await page.mouse.click(...Object.values(await centre(page, [1, 1])));
  await page.keyboard.press('Shift+ArrowDown');
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Shift+ArrowRight');
  await settle(page);
  assert.equal(await page.isVisible('#CellTip'), true);
  await look(page, 'the page');
  const { current } = await textColours(page);
  assert.ok(current, 'a current cell framed');
  if (current.contrast < 3) problems.push(`the current cell's frame: ${current.contrast.toFixed(2)}:1`);
  // A move the dependencies forbid: its verdict is a warning.
  await page.selectOption('#ToMoveBox', { index: 2 });
  await page.selectOption('#WhereToBox', { index: 0 });
  await settle(page);
  assert.equal(await page.locator('#StatusMessage.warns').count(), 1, 'a warning shown');
  await look(page, 'a warning');
  await page.fill('#InstrEdit', 'R1 <- ');
  for (const caption of ['MenuFile', 'MenuEdit', 'MenuRun', 'MenuView', 'MenuHelp']) {
    const menu = await openMenu(page, caption);
    await look(page, caption);
    const disabled = menu.locator('[aria-disabled=true]');
    if ((await disabled.count()) > 0) {
      await disabled.first().hover();
      await look(page, `${caption}, a disabled entry chosen`);
    }
    await closeMenus(page);
  }
  // Every dialog.
  const entry = (menu, item) => async () =>
    (await openMenu(page, menu)).getByRole('menuitem', { name: texts[item].hu }).click();
  const dialogs = [
    ['MessageBox', () => page.click('#InsertButton')],
    ['BestOrder', entry('MenuEdit', 'MenuBestOrder')],
    ['Compare', entry('MenuView', 'MenuCompare')],
    ['Export', entry('MenuFile', 'MenuExport')],
    ['Legend', entry('MenuHelp', 'MenuLegend')],
    ['About', entry('MenuHelp', 'MenuAbout')],
  ];
  for (const [name, show] of dialogs) {
    await show();
    await page.locator('dialog[open]').waitFor();
    await settle(page);
    await look(page, name);
    await page.keyboard.press('Escape');
    await page.locator('dialog[open]').waitFor({ state: 'detached' });
  }
  // Moskar's page and its program.
  await page.evaluate((hash) => (location.hash = hash), address({ sim: 'moskar' }, ['D1 <- D2 * D3', 'D4 <- D1 + D5']));
  await page.waitForFunction(() => document.body.className === 'moskar');
  await page.click('#DataDepsButton');
  await unfocus(page);
  await page.keyboard.press('End');
  await settle(page);
  await look(page, 'Moskar');
  // The focus ring, reached by the keyboard, against what is around it: 3:1.
  await page.focus('#DataDepsButton');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Tab');
  const { ring } = await textColours(page);
  assert.equal(ring?.id, 'DataDepsButton', 'a focus ring drawn');
  if (ring.contrast < 3) problems.push(`the focus ring: ${ring.contrast.toFixed(2)}:1`);
  await done(page);
  return problems;
}

test('the design\'s colours stay the light palette, every text reads at 4.5:1', async () => {
  assert.deepEqual(await checkScheme(false, laptop), []);
  const page = await fresh(address({ sim: 'varnel' }, ['R1 <- R2 + R3', 'R4 <- R1 + R1']), { viewport: laptop });
  await page.emulateMedia({ colorScheme: 'light' });
  const colours = await page.evaluate(() => {
    const back = (selector) => getComputedStyle(document.querySelector(selector)).backgroundColor;
    return [back('body'), back('#TopFrame'), back('#MidFrame'), back('#Status')];
  });
  assert.deepEqual(colours, ['rgb(191, 205, 219)', 'rgb(192, 220, 192)', 'rgb(255, 255, 128)', 'rgb(240, 240, 240)']);
  await done(page);
});

test('a dark screen gets a dark page whose every text reads at 4.5:1, dialogs and chart included', async () => {
  for (const viewport of [laptop, phones[0]])
    assert.deepEqual(await checkScheme(true, viewport), [], `${viewport.width} px`);
});
