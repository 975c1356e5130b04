// The page in Chromium, driven as a student drives it: programs typed into
// the instruction box, analysed and stepped with the buttons and the keys,
// then read back from the DOM cell for cell against the native tool's run of
// the same program file; files loaded and saved; the spoken names and the Tab
// order of the windows; the language switch; the address of an exercise.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { runToolAsync, toolArgs, typedLines } from '../core/test/programs.mjs';
import { catalogue, compareView, dist, launch, open, readView, root, serve, tool, visit } from './harness.mjs';

const texts = catalogue();
let browser;
let server;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-page-'));
before(async () => {
  browser = await launch();
  server = await serve(dist);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

/// The page at `hash` in a context of its own; `done` checks that it threw nothing.
async function fresh(hash = '', options = {}) {
  return open(browser, `${server.url}${hash}`, options);
}
async function done(page) {
  assert.deepEqual(page.errors, []);
  await page.context().close();
}

/// Waits until the page has drawn what the last event changed.
function settle(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

/// A program file as the windows save a typed program's memo.
function programFile(name, lines) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join(''));
  return file;
}
function memoOf(file) {
  return fs.readFileSync(file, 'utf8').split(/\r?\n/).filter((line) => line !== '');
}

/// The tool's run of `file` in `settings` after `steps` presses (all of them when absent).
async function toolRun(settings, file, steps) {
  const args = ['run', ...toolArgs(settings), '--format', 'json'];
  if (steps !== undefined) args.push('--steps', String(steps));
  return JSON.parse(await runToolAsync(tool, args, file));
}

/// Chooses the machine, pipe type and forwarding with the page's own controls.
async function choose(page, { sim, pipe, forwarding, lang }) {
  await page.locator('#SimChoice').getByRole('radio', { name: sim === 'varnel' ? 'Varnel' : 'Moskar', exact: true }).check();
  if (sim === 'varnel') {
    const item = texts[pipe === 'split' ? 'SplitFetchPipe' : 'SimplePipe'][lang];
    await page.locator('#PipeTypeGroup').getByRole('radio', { name: item, exact: true }).check();
    await page.locator('#ForwardingBox').setChecked(forwarding);
  }
  await settle(page);
}

/// Types each line into the instruction box and presses Enter.
async function typeProgram(page, lines) {
  for (const line of lines) {
    await page.fill('#InstrEdit', line);
    await page.press('#InstrEdit', 'Enter');
  }
  await settle(page);
}

/// Takes the focus out of every control, where the keys step the run.
async function unfocus(page) {
  await page.evaluate(() => document.activeElement?.blur());
}

/// Puts the focus into a control: itself, or the part of it that takes the focus.
async function focusIn(page, id) {
  const inside = await page.evaluate((id) => {
    const control = document.getElementById(id);
    const part = control.matches('[tabindex], input, select, button') ? control : control.querySelector('[tabindex="0"]');
    (part ?? control).focus();
    return control.contains(document.activeElement);
  }, id);
  assert.ok(inside, `the focus is in ${id}`);
}

// The machines' worked examples. Each is stepped one press at a time, by the
// button or by the keys, and after every press the page shows what the tool
// shows after as many steps; a press past the end changes nothing.
const worked = [
  {
    name: 'a load and two dependants, simple pipe, no forwarding',
    settings: { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' },
    lines: ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6', 'R7 <- R8 - R9'],
    press: 'button',
  },
  {
    name: 'the same with forwarding, in English',
    settings: { sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'en' },
    lines: ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6', 'R7 <- R8 - R9'],
    press: 'key',
  },
  {
    name: 'two forwardings into one instruction in one step',
    settings: { sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'hu' },
    lines: ['R1 <- R2 + R3', 'R6 <- MEM[R7+0]', 'R4 <- R1 + R6'],
    press: 'key',
  },
  {
    name: 'eight chained additions, split fetch, no forwarding: past twenty columns',
    settings: { sim: 'varnel', pipe: 'split', forwarding: false, lang: 'hu' },
    lines: Array(8).fill('R1 <- R1 + R1'),
    press: 'button',
  },
  {
    name: 'Moskar: multiplier, adder and a store',
    settings: { sim: 'moskar', lang: 'hu' },
    lines: ['D1 <- D2 * D3', 'D4 <- D1 + D5', 'MEM[R1+8] <- D4'],
    press: 'key',
  },
  {
    name: 'Moskar: every kind of hold, in English',
    settings: { sim: 'moskar', lang: 'en' },
    lines: typedLines(path.join(root, 'tests/golden/moskar_explain/input.mmp')),
    press: 'button',
  },
];

for (const [n, example] of worked.entries()) {
  test(`worked example: ${example.name}`, async () => {
    const { settings } = example;
    const file = programFile(`worked-${n}.mmp`, example.lines);
    const whole = await toolRun(settings, file);
    const expected = await Promise.all(Array.from({ length: whole.steps }, (_, k) => toolRun(settings, file, k + 1)));
    expected.push(whole);

    const page = await fresh(`#lang=${settings.lang}`);
    await choose(page, settings);
    await typeProgram(page, example.lines);
    assert.deepEqual((await readView(page)).memo, memoOf(file));
    await page.click('#DataDepsButton');
    await settle(page);
    const analysed = await readView(page);
    assert.deepEqual(analysed.deps, whole.deps);
    assert.deepEqual(analysed.chart.flat().filter((cell) => cell !== ''), []);

    for (let k = 0; k < expected.length; ++k) {
      if (example.press === 'button') await page.click('#StepButton');
      else {
        await unfocus(page);
        await page.keyboard.press(k % 2 === 0 ? 'ArrowRight' : 'Space');
      }
      await settle(page);
      const problems = compareView(await readView(page), expected[k]);
      assert.equal(problems, '', `after press ${k + 1}:\n${problems}`);
    }

    // A held cell's reason: in the tooltip on hover, in the status line when chosen.
    const row = whole.why.findIndex((cells) => cells.some((why) => why !== null));
    assert.ok(row >= 0, 'the example holds an instruction somewhere');
    const column = whole.why[row].findIndex((why) => why !== null);
    const cell = page.locator('#InstrGrid_1 tbody tr').nth(row).locator('td').nth(column);
    await cell.hover();
    const tip = page.locator('#CellTip');
    await tip.waitFor({ state: 'visible' });
    assert.equal(await tip.getAttribute('role'), 'tooltip');
    assert.ok((await tip.textContent()).startsWith(whole.why[row][column].text), await tip.textContent());
    assert.equal(await cell.getAttribute('aria-describedby'), 'CellTip');
    await cell.click();
    await settle(page);
    assert.ok((await page.textContent('#StatusMessage')).includes(whole.why[row][column].text));
    await done(page);
  });
}

test('keys step the run only while the focus is outside the controls', async () => {
  const settings = { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' };
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4'];
  const file = programFile('keys.mmp', lines);
  const whole = await toolRun(settings, file);
  const after = await Promise.all([1, 2].map((steps) => toolRun(settings, file, steps)));
  const page = await fresh();
  await choose(page, settings);
  await typeProgram(page, lines);
  await page.click('#DataDepsButton');
  // [where the focus is, the key, the run the page then shows]
  const presses = [
    [null, 'ArrowRight', after[0]],
    [null, 'Space', after[1]],
    [null, 'ArrowLeft', after[0]],
    ['InstrEdit', 'ArrowRight', after[0]],
    ['InstrEdit', 'Space', after[0]],
    ['InstrEdit', 'End', after[0]],
    ['ToMoveBox', 'ArrowRight', after[0]],
    ['InstrGrid_1', 'ArrowRight', after[0]],
    ['InstrGrid_1', 'End', after[0]],
    [null, 'End', whole],
  ];
  for (const [focus, key, expected] of presses) {
    if (focus === null) await unfocus(page);
    else await focusIn(page, focus);
    await page.keyboard.press(key);
    await settle(page);
    const problems = compareView(await readView(page), expected);
    assert.equal(problems, '', `${key} in ${focus ?? 'no control'}:\n${problems}`);
  }
  await done(page);
});

// Files as the windows read them: the save gives back the loaded bytes, in
// their encoding, under the loaded name. The third line is rejected (a box
// says so) but stays in the memo, and carries the letters that tell the
// encodings apart.
const fileLines = [' i1 R1 <- R2 + R3', ' i2 R4 <- R1 * 5', 'árvíz ö'];
const crlf = fileLines.map((line) => `${line}\r\n`).join('');
const files = [
  { name: 'utf8.mmp', bytes: Buffer.from(crlf, 'utf8') },
  { name: 'latin1.mmp', bytes: Buffer.from(crlf, 'latin1') },
  { name: 'bom.mmp', bytes: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(crlf, 'utf8')]) },
  { name: 'utf16.mmp', bytes: Buffer.from(`\ufeff${crlf}`, 'utf16le') },
];

/// "Betölt" with `file` chosen in the browser's file picker, which is #LoadInput.
async function load(page, { name, bytes }) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#LoadButton')]);
  assert.equal(await chooser.element().getAttribute('id'), 'LoadInput');
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
}

async function saved(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#SaveButton')]);
  const bytes = fs.readFileSync(await download.path());
  return { name: download.suggestedFilename(), bytes };
}

/// Dismisses the box that reports the rejected line.
async function dismissRejection(page) {
  const box = page.getByRole('alertdialog');
  await box.waitFor({ state: 'visible' });
  assert.match(await box.textContent(), new RegExp(texts.ErrorCaption.hu));
  await page.keyboard.press('Escape');
  await box.waitFor({ state: 'hidden' });
}

for (const { name, bytes } of files) {
  test(`"Betölt" and "Ment" of ${name}: the same bytes and name back`, async () => {
    const page = await fresh();
    await load(page, { name, bytes });
    await dismissRejection(page);
    assert.deepEqual((await readView(page)).memo, fileLines);
    assert.deepEqual(await saved(page), { name, bytes });
    await done(page);
  });
}

test('a file dropped on the page loads as if chosen', async () => {
  const page = await fresh();
  const { name, bytes } = files[1];
  const transfer = await page.evaluateHandle(
    ({ name, bytes }) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], name));
      return transfer;
    },
    { name, bytes: [...bytes] },
  );
  for (const type of ['dragenter', 'dragover', 'drop'])
    await page.dispatchEvent('#ProgramMemo', type, { dataTransfer: transfer });
  await dismissRejection(page);
  assert.deepEqual((await readView(page)).memo, fileLines);
  assert.deepEqual(await saved(page), { name, bytes });
  await done(page);
});

test('a typed program is saved as program.mmp in UTF-8 and loads back', async () => {
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4'];
  const page = await fresh();
  await typeProgram(page, lines);
  const file = await saved(page);
  assert.equal(file.name, 'program.mmp');
  const memo = (await readView(page)).memo;
  assert.deepEqual(file.bytes.toString('utf8').split(/\r?\n/).filter((line) => line !== ''), memo);
  const again = await fresh();
  await load(again, file);
  await settle(again);
  assert.deepEqual((await readView(again)).memo, memo);
  await done(again);
  await done(page);
});

// The windows' spoken names and Tab order. The page adds its machine choice
// and its menu bar, which may stand anywhere in the order.
const spoken = {
  InstrEdit: 'SpokenInstrEdit',
  NewButton: 'New',
  InsertButton: 'Insert',
  DeleteButton: 'Delete',
  ToMoveBox: 'SpokenToMoveBox',
  WhereToBox: 'SpokenWhereToBox',
  LoadButton: 'Load',
  SaveButton: 'Save',
  DataDepsButton: 'Determine',
  ForwardingBox: 'Forwarding',
  StepButton: 'Step',
  InstrGrid_1: 'SpokenInstrGrid',
  PipeDelButton: 'ClearResult',
  DeleteAllButton: 'ClearAll',
  PipeTypeGroup: 'PipeType',
  FwdMemo: 'SpokenFwdMemo',
  ProgramMemo: 'SpokenProgramMemo',
  DataDeps: 'SpokenDataDeps',
  PipeImage: 'SpokenPipeImage',
};
const tabOrder = [
  'InstrEdit', 'NewButton', 'InsertButton', 'DeleteButton', 'ToMoveBox', 'WhereToBox', 'LoadButton', 'SaveButton',
  'DataDepsButton', 'ForwardingBox', 'StepButton', 'InstrGrid_1', 'PipeDelButton', 'DeleteAllButton', 'PipeTypeGroup',
  'FwdMemo',
];
const varnelOnly = ['ForwardingBox', 'PipeTypeGroup'];

// The menu bar's tree, the windows' without "Kilépés".
const menus = {
  MenuFile: ['MenuLoad', 'MenuSave', 'MenuExport', 'MenuPrint'],
  MenuEdit: ['MenuUndo', 'MenuBestOrder', 'MenuCopy'],
  MenuRun: ['MenuDetermine', 'MenuStep', 'MenuStepBack', 'MenuRunToEnd', 'MenuClearResult', 'MenuClearAll'],
  MenuView: ['MenuCompare', 'MenuLanguage', 'MenuHungarian', 'MenuEnglish'],
  MenuHelp: ['MenuLegend', 'MenuAbout'],
};

/// The spoken names of each menu's entries, every menu opened in turn (and
/// the language submenu too).
async function menuNames(page, lang) {
  const bar = page.locator('#MenuBar');
  const shown = {};
  for (const top of Object.keys(menus)) {
    await bar.getByRole('menuitem', { name: texts[top][lang], exact: true }).click();
    const menu = bar.getByRole('menu', { name: texts[top][lang], exact: true });
    if (top === 'MenuView') await menu.getByRole('menuitem', { name: texts.MenuLanguage[lang] }).hover();
    shown[top] = [...(await menu.ariaSnapshot()).matchAll(/- menuitem(?:radio)? "(.*)"/g)].map((entry) => entry[1]);
    while ((await bar.getByRole('menu').count()) > 0) await page.keyboard.press('Escape');
  }
  return shown;
}

/// The accessible names Chromium computes for elements, by CSS selector.
async function accessibleNames(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector });
  const names = [];
  for (const nodeId of nodeIds) {
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    names.push(nodes[0]?.name?.value ?? '');
  }
  await cdp.detach();
  return names;
}

for (const sim of ['varnel', 'moskar'])
  for (const lang of ['hu', 'en'])
    test(`${sim} in ${lang}: the windows' spoken names and Tab order`, async () => {
      const page = await fresh(`#sim=${sim}&lang=${lang}`);
      const present = Object.keys(spoken).filter((id) => sim === 'varnel' || !varnelOnly.includes(id));
      for (const id of present)
        assert.deepEqual(await accessibleNames(page, `#${id}`), [texts[spoken[id]][lang]], id);
      if (sim === 'varnel')
        assert.deepEqual(await accessibleNames(page, '#PipeTypeGroup input[type=radio]'), [
          texts.SimplePipe[lang],
          texts.SplitFetchPipe[lang],
        ]);
      else for (const id of varnelOnly) assert.equal(await page.isVisible(`#${id}`), false, id);
      const entries = Object.fromEntries(Object.entries(menus).map(([top, ids]) => [top, ids.map((id) => texts[id][lang])]));
      assert.deepEqual(await menuNames(page, lang), entries);

      // Tab from the top of the page once round, naming each stop by the
      // control it belongs to.
      const stops = [];
      await page.evaluate(() => document.body.focus());
      for (let k = 0; k < 60; ++k) {
        await page.keyboard.press('Tab');
        const stop = await page.evaluate((ids) => {
          const at = document.activeElement;
          if (!at || at === document.body) return null;
          let owner = at;
          while (owner && !ids.includes(owner.id)) owner = owner.parentElement;
          return owner ? owner.id : `${at.tagName.toLowerCase()}#${at.id}`;
        }, [...tabOrder, 'SimChoice', 'MenuBar']);
        if (stop === null || stops.includes(stop)) break;
        stops.push(stop);
      }
      const expected = tabOrder.filter((id) => sim === 'varnel' || !varnelOnly.includes(id));
      assert.deepEqual(stops.filter((id) => id !== 'SimChoice' && id !== 'MenuBar'), expected);
      await done(page);
    });

const captions = ['LoadButton', 'SaveButton', 'DataDepsButton', 'StepButton', 'PipeDelButton', 'DeleteAllButton'];
const captionIds = { LoadButton: 'Load', SaveButton: 'Save', DataDepsButton: 'Determine', StepButton: 'Step', PipeDelButton: 'ClearResult', DeleteAllButton: 'ClearAll' };
async function shownCaptions(page) {
  const shown = {};
  for (const id of captions) shown[id] = (await page.textContent(`#${id}`)).trim();
  return shown;
}
const expectedCaptions = (lang) => Object.fromEntries(captions.map((id) => [id, texts[captionIds[id]][lang]]));

test('the language switch: captions change, the browser keeps the choice, the address wins', async () => {
  const page = await fresh();
  assert.deepEqual(await shownCaptions(page), expectedCaptions('hu'));
  const menu = page.locator('#MenuBar');
  await menu.getByRole('menuitem', { name: texts.MenuView.hu, exact: true }).click();
  await menu.getByRole('menuitem', { name: texts.MenuLanguage.hu }).click();
  await menu.getByRole('menuitemradio', { name: texts.MenuEnglish.hu, exact: true }).click();
  await settle(page);
  assert.deepEqual(await shownCaptions(page), expectedCaptions('en'));
  assert.equal(await page.evaluate(() => new URLSearchParams(location.hash.slice(1)).get('lang')), 'en');

  // Another load of the page without the language in its address keeps English…
  const again = await visit(page.context(), server.url);
  assert.deepEqual(await shownCaptions(again), expectedCaptions('en'));
  assert.deepEqual(again.errors, []);
  // …but the address's language comes first.
  const linked = await visit(page.context(), `${server.url}#lang=hu`);
  assert.deepEqual(await shownCaptions(linked), expectedCaptions('hu'));
  assert.deepEqual(linked.errors, []);
  await done(page);
});

test('the address opens an exercise and follows every change', async () => {
  const settings = { sim: 'varnel', pipe: 'split', forwarding: false, lang: 'en' };
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6'];
  const file = programFile('address.mmp', lines);
  const prog = fs.readFileSync(file).toString('base64url');
  const page = await fresh(`#sim=varnel&pipe=split&fw=off&lang=en&prog=${prog}`);
  assert.equal(await page.locator('#SimChoice').getByRole('radio', { name: 'Varnel', exact: true }).isChecked(), true);
  assert.equal(
    await page.locator('#PipeTypeGroup').getByRole('radio', { name: texts.SplitFetchPipe.en, exact: true }).isChecked(),
    true,
  );
  assert.equal(await page.isChecked('#ForwardingBox'), false);
  assert.deepEqual(await shownCaptions(page), expectedCaptions('en'));
  await page.click('#DataDepsButton');
  await unfocus(page);
  await page.keyboard.press('End');
  await settle(page);
  assert.equal(compareView(await readView(page), await toolRun(settings, file)), '');

  // A change goes into the address, and that address opens the same exercise.
  await page.locator('#ForwardingBox').setChecked(true);
  await typeProgram(page, ['R7 <- R8 - R9']);
  const address = await page.evaluate(() => location.href);
  const state = new URLSearchParams(new URL(address).hash.slice(1));
  assert.deepEqual(
    ['sim', 'pipe', 'fw', 'lang'].map((key) => state.get(key)),
    ['varnel', 'split', 'on', 'en'],
  );
  const memo = (await readView(page)).memo;
  assert.deepEqual(
    Buffer.from(state.get('prog'), 'base64url').toString('utf8').split(/\r?\n/).filter((line) => line !== ''),
    memo,
  );
  const shared = await open(browser, address);
  assert.deepEqual((await readView(shared)).memo, memo);
  assert.equal(await shared.isChecked('#ForwardingBox'), true);
  await done(shared);

  // Another exercise in the address while the page is open replaces this one.
  const moskar = programFile('address-moskar.mmp', ['D1 <- D2 * D3', 'D4 <- D1 + D5']);
  await page.evaluate((hash) => (location.hash = hash), `#sim=moskar&prog=${fs.readFileSync(moskar).toString('base64url')}`);
  await page.waitForFunction(() => document.querySelectorAll('#ProgramMemo > *').length === 2);
  assert.deepEqual((await readView(page)).memo, memoOf(moskar));
  assert.equal(await page.locator('#SimChoice').getByRole('radio', { name: 'Moskar', exact: true }).isChecked(), true);
  await done(page);
});

test('the page opened straight from the disk starts', async () => {
  const page = await open(browser, pathToFileURL(path.join(dist, 'index.html')).href);
  assert.equal(await page.evaluate(() => performance.getEntriesByName('tesmarin-ready').length), 1);
  await done(page);
});
