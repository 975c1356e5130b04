// What is the same as in the windows beyond the runs: the spoken names, the
// Tab order and the menu bar's entries in both languages, the language
// switch, the address of an exercise; and the page opened from the disk.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { done, memoOf, programFile, settle, suite, texts, toolRun, typeProgram, unfocus } from './driving.mjs';
import { compareView, dist, open, readView, visit } from './harness.mjs';

const pages = suite();
const { fresh } = pages;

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
// Eight instructions each of which depends on every earlier one: the
// dependency list and the log run past what their memos show.
const crowded = Buffer.from(
  Array.from({ length: 8 }, (_, k) => ` i${k + 1} R1 <- R1 + R1\r\n`).join(''),
).toString('base64url');

// The menu bar's tree, the windows' without "Kilépés" and "Új feladat…".
const menus = {
  MenuFile: ['MenuLoad', 'MenuSave', 'MenuExport', 'MenuPrint'],
  MenuEdit: ['MenuUndo', 'MenuBestOrder', 'MenuCopy'],
  MenuRun: ['MenuDetermine', 'MenuStep', 'MenuStepBack', 'MenuRunToEnd', 'MenuClearResult', 'MenuClearAll'],
  MenuPractice: ['MenuPracticeThis', 'MenuOpenExercise', 'MenuSaveExercise', 'MenuCheck', 'MenuShowSolution', 'MenuEndPractice'],
  MenuView: ['MenuCompare', 'MenuLanguage', 'MenuHungarian', 'MenuEnglish'],
  MenuHelp: ['MenuGuide', 'MenuLegend', 'MenuAbout'],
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

      // Tab once round the page, naming each stop by the control it belongs
      // to, with every memo, list and the chart filled past what they show at
      // once: a scrolled memo still takes no Tab. The round is read from the
      // instruction box on, wherever the Tab began.
      await page.evaluate((hash) => (location.hash = hash), `#sim=${sim}&lang=${lang}&prog=${crowded}`);
      await page.waitForFunction(() => document.querySelectorAll('#ProgramMemo > *').length === 8);
      await page.click('#DataDepsButton');
      await unfocus(page);
      await page.keyboard.press('End');
      await settle(page);
      const round = [];
      for (let k = 0; k < 80; ++k) {
        await page.keyboard.press('Tab');
        const stop = await page.evaluate((ids) => {
          const at = document.activeElement;
          if (!at || at === document.body) return null;
          let owner = at;
          while (owner && !ids.includes(owner.id)) owner = owner.parentElement;
          return owner ? owner.id : `${at.tagName.toLowerCase()}#${at.id}`;
        }, [...tabOrder, 'SimChoice', 'MenuBar']);
        if (stop === null) continue;
        if (round.includes(stop)) break;
        round.push(stop);
      }
      const start = round.indexOf('InstrEdit');
      const stops = [...round.slice(start), ...round.slice(0, start)];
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
  const again = await visit(page.context(), pages.server.url);
  assert.deepEqual(await shownCaptions(again), expectedCaptions('en'));
  assert.deepEqual(again.errors, []);
  // …but the address's language comes first.
  const linked = await visit(page.context(), `${pages.server.url}#lang=hu`);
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
  const shared = await open(pages.browser, address);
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

test('"Útmutató" opens the guide in the page\'s language, pictures and all', async () => {
  const page = await fresh();
  for (const [lang, file, title] of [
    ['hu', 'guide.html', 'Tesmarin – útmutató'],
    ['en', 'guide.en.html', "Tesmarin – user's guide"],
  ]) {
    if (lang === 'en') {
      await page.evaluate(() => (location.hash = '#lang=en'));
      await settle(page);
    }
    const menu = page.locator('#MenuBar');
    await menu.getByRole('menuitem', { name: texts.MenuHelp[lang], exact: true }).click();
    const [guide] = await Promise.all([
      page.context().waitForEvent('page'),
      menu.getByRole('menuitem', { name: texts.MenuGuide[lang], exact: true }).click(),
    ]);
    await guide.waitForLoadState('load');
    assert.equal(new URL(guide.url()).pathname.split('/').pop(), file);
    assert.equal(await guide.title(), title);
    const pictures = await guide.evaluate(() => [...document.images].map((image) => image.naturalWidth));
    assert.ok(pictures.length > 0);
    assert.ok(pictures.every((width) => width > 0), `a picture of ${file} is missing`);
    await guide.close();
  }
  await done(page);
});

test('the page opened straight from the disk starts', async () => {
  const page = await open(pages.browser, pathToFileURL(path.join(dist, 'index.html')).href);
  assert.equal(await page.evaluate(() => performance.getEntriesByName('tesmarin-ready').length), 1);
  await done(page);
});
