// Practice step by step and by moves, by keyboard: the columns predicted one
// at a time, each "Lépés" (the button, →, Space, Ctrl+Enter) marking the
// column and showing the machine's cells with the marks, the score so far
// and the message, read back against `tesmarin exercise check` of the same
// exercise and answer with "step"; "Futtatás végig" refused. The order
// reached by the move row, marked as the tool marks it with "order", and
// the best order applied as the solution.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { choose, done, menuEntry, programFile, readGrid, settle, suite, texts, toolRun, typeProgram, unfocus } from './driving.mjs';
import { compareView, readView, tool } from './harness.mjs';

const { fresh } = suite();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-step-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

/// `tesmarin exercise check --format json` of an answer object.
function check(exerciseFile, answer, lang, name) {
  const answerFile = path.join(scratch, `${name}.json`);
  fs.writeFileSync(answerFile, JSON.stringify(answer));
  const done = spawnSync(tool, ['exercise', 'check', '--format', 'json', '--lang', lang, exerciseFile, answerFile], { encoding: 'utf8' });
  assert.ok(done.status === 0 || done.status === 1, done.stderr);
  return JSON.parse(done.stdout);
}

/// A catalogue text in `lang` with "%1"… filled.
function said(id, lang, ...args) {
  return args.reduce((text, arg, k) => text.replace(`%${k + 1}`, arg), texts[id][lang]).replace('%%', '%');
}

const status = async (page) => [await page.textContent('#StatusMessage'), await page.textContent('#StatusFigures')];

const stepTable = [
  {
    name: 'Varnel without forwarding, opened from a link',
    settings: { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' },
    lines: ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6'],
    from: 'link',
  },
  {
    name: 'Moskar, begun from the typed program, in English, the solution shown halfway',
    settings: { sim: 'moskar', lang: 'en' },
    lines: ['D1 <- D2 * D3', 'D4 <- D1 + D5', 'MEM[R1+8] <- D4'],
    from: 'menu',
    solveAt: 5,
  },
];

for (const [n, example] of stepTable.entries()) {
  test(`step practice by keyboard: ${example.name}`, async () => {
    const { settings, lines } = example;
    const { lang } = settings;
    const file = programFile(`step-${n}.mmp`, lines);
    const run = await toolRun(settings, file);
    const exerciseFile = path.join(scratch, `step-${n}.tesmarin`);
    let page;
    if (example.from === 'link') {
      const make = ['exercise', 'make', '--sim', settings.sim, '--pipe', settings.pipe, '--forwarding', 'off', '--ask', 'step', file];
      fs.writeFileSync(exerciseFile, execFileSync(tool, make));
      page = await fresh(`#lang=${lang}&ex=${fs.readFileSync(exerciseFile).toString('base64url')}`);
    } else {
      page = await fresh(`#lang=${lang}`);
      await choose(page, settings);
      await typeProgram(page, lines);
      // The box's second choice, "step by step", by keyboard.
      await menuEntry(page, lang, 'MenuPractice', 'MenuPracticeThis');
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      const [download] = await Promise.all([page.waitForEvent('download'), menuEntry(page, lang, 'MenuPractice', 'MenuSaveExercise')]);
      await download.saveAs(exerciseFile);
      assert.deepEqual(JSON.parse(fs.readFileSync(exerciseFile, 'utf8')).ask, ['step']);
    }
    await settle(page);
    const columns = run.stats.cycles;
    const right = run.chart.map((row) => row.slice(0, columns).map((cell) => cell.trim()));
    assert.deepEqual(await status(page), [said('PracticeStepNext', lang, '1'), '']);
    // The first column has its boxes, the later ones nothing.
    let grid = await readGrid(page);
    assert.ok(grid.every((row) => row[1].value === '' && row[1].open && row.slice(2).every((cell) => cell.value === null && cell.hint === '')));
    // "Futtatás végig" does not run, "Lépés vissza" and "Legjobb sorrend" are off.
    await unfocus(page);
    await page.keyboard.press('End');
    assert.equal(await page.textContent('#StatusMessage'), texts.PracticeRunToEndRefused[lang]);
    await page.keyboard.press('Control+B');
    assert.equal(await page.locator('dialog').count(), 0);
    const bar = page.locator('#MenuBar');
    await bar.getByRole('menuitem', { name: texts.MenuRun[lang], exact: true }).click();
    assert.equal(await bar.getByRole('menuitem', { name: texts.MenuStepBack[lang], exact: true }).getAttribute('aria-disabled'), 'true');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');

    // Every cell predicted right in small letters but i2's first cell after
    // its fetch, the moved-on stage where it is held or a hold where it moves.
    const predicted = right.map((row) => row.map(() => ''));
    const [wr, wc] = [1, right[1].indexOf('IF') + 2];
    const wrong = right[wr][wc] === 'A*' ? 'ex' : 'a*';
    const stop = example.solveAt ?? columns;
    // Each column stepped another way: Ctrl+Enter from the boxes, the button, → and Space outside them.
    const ways = ['Control+Enter', 'button', 'ArrowRight', ' '];
    for (let c = 0; c < stop; ++c) {
      // The focus is in the column being predicted (put there by the page after Ctrl+Enter).
      if (c === 0 || ways[(c - 1) % ways.length] !== 'Control+Enter') await page.focus('#PracticeGrid input:not([readonly])');
      assert.equal(await page.evaluate(() => document.activeElement.closest('td')?.id), `practice-0-${c}`);
      for (let r = 0; r < lines.length; ++r) {
        predicted[r][c] = r === wr && c === wc ? wrong : right[r][c].toLowerCase();
        if (predicted[r][c] !== '') await page.keyboard.type(predicted[r][c]);
        if (r < lines.length - 1) await page.keyboard.press('ArrowDown');
      }
      const way = ways[c % ways.length];
      if (way === 'button') await page.click('#StepButton');
      else {
        if (way !== 'Control+Enter') await unfocus(page);
        await page.keyboard.press(way);
      }
      await settle(page);

      const marking = check(exerciseFile, { cells: predicted, step: c + 1 }, lang, `step-${n}-${c}`);
      const last = c === columns - 1;
      const marked = marking.items.filter((item) => item.cycle === c + 1);
      const rightHere = marked.filter((item) => item.verdict === 'right').length;
      const message = last
        ? said('PracticeStepEnd', lang, marking.text)
        : `${said('PracticeStepMarked', lang, String(c + 1), String(rightHere), String(marked.length))} ${said('PracticeStepNext', lang, String(c + 2))}`;
      assert.deepEqual(await status(page), [message, marking.text], `cycle ${c + 1}`);
      assert.equal(marking.score.right, marking.score.asked - (c >= wc ? 1 : 0), `cycle ${c + 1}`);

      // The stepped column shows the machine's cells with the marks of the prediction; the next one its boxes.
      grid = await readGrid(page);
      for (const item of marked) {
        const cell = grid[item.row - 1][item.cycle];
        const where = `i${item.row} ${item.cycle}`;
        assert.equal(cell.value, right[item.row - 1][c], where);
        assert.equal(cell.readOnly, true, where);
        assert.deepEqual([cell.verdict, cell.mark], item.verdict === 'right' ? ['right', '✓'] : ['wrong', '✗'], where);
        if (item.verdict === 'right') assert.deepEqual([cell.title, cell.spoken], [texts.MarkRight[lang], texts.MarkRight[lang]], where);
        else {
          const value = item.right === '' ? texts.MarkEmpty[lang] : item.right;
          assert.equal(cell.title, item.explanation, where);
          assert.equal(cell.spoken, said('MarkSpokenWrong', lang, value, item.explanation), where);
        }
      }
      if (!last) assert.ok(grid.every((row) => row[c + 2].value === '' && row[c + 2].open && row.slice(c + 3).every((cell) => cell.value === null)));
    }
    if (example.solveAt === undefined) {
      // The end: "Lépés" moves nothing more, "Futtatás végig" still does not run.
      const end = await status(page);
      await unfocus(page);
      await page.keyboard.press('ArrowRight');
      assert.deepEqual(await status(page), end);
      await page.keyboard.press('End');
      assert.equal(await page.textContent('#StatusMessage'), texts.PracticeRunToEndRefused[lang]);
      // The wrong cell, reached by the arrow keys, says why on the status line.
      await page.focus(`#practice-${wr}-${wc + 1} input`);
      await page.keyboard.press('ArrowLeft');
      const item = check(exerciseFile, { cells: predicted }, lang, `step-${n}-all`).items.find((entry) => entry.verdict !== 'right');
      assert.deepEqual([item.row - 1, item.cycle - 1], [wr, wc]);
      assert.equal(await page.textContent('#StatusMessage'), item.explanation);
    } else {
      // In Hungarian the marks and the score are said again as the tool says them.
      await menuEntry(page, lang, 'MenuView', 'MenuLanguage');
      await page.locator('#MenuBar').getByRole('menuitemradio', { name: texts.MenuHungarian[lang], exact: true }).click();
      await settle(page);
      const hu = check(exerciseFile, { cells: predicted, step: stop }, 'hu', `step-${n}-hu`);
      assert.equal(await page.textContent('#StatusFigures'), hu.text);
      const item = hu.items.find((entry) => entry.verdict !== 'right');
      assert.equal(await page.getAttribute(`#practice-${wr}-${wc} input`, 'title'), item.explanation);
      assert.notEqual(item.explanation, check(exerciseFile, { cells: predicted, step: stop }, lang, `step-${n}-en`).items.find((entry) => entry.verdict !== 'right').explanation);
      // "Megoldás mutatása" halfway: every column shows the machine's cells, nothing is stepped or marked any more.
      await menuEntry(page, 'hu', 'MenuPractice', 'MenuShowSolution');
      grid = await readGrid(page);
      assert.deepEqual(
        grid.map((row) => row.slice(1).map((cell) => cell.value ?? cell.hint)),
        right,
      );
      assert.equal(await page.textContent('#StatusMessage'), texts.PracticeSolutionShown.hu);
      await unfocus(page);
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.textContent('#StatusMessage'), texts.PracticeStepRefused.hu);
    }
    // "Gyakorlás vége": the chart is back.
    await menuEntry(page, example.solveAt === undefined ? lang : 'hu', 'MenuPractice', 'MenuEndPractice');
    assert.equal(await page.locator('#PracticeGrid').count(), 0);
    assert.equal(await page.isVisible('#InstrGrid_1'), true);
    await done(page);
  });
}

test('order practice by the move row: marked as the tool marks the order reached; the solution applies the best order, undone as a move', async () => {
  const settings = { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' };
  const lang = 'hu';
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R6 + R7', 'R8 <- R9 - R10'];
  const file = programFile('order.mmp', lines);
  const exerciseFile = path.join(scratch, 'order.tesmarin');
  fs.writeFileSync(exerciseFile, execFileSync(tool, ['exercise', 'make', '--sim', 'varnel', '--forwarding', 'off', '--ask', 'order', file]));
  const best = JSON.parse(execFileSync(tool, ['best', '--sim', 'varnel', '--forwarding', 'off', '--format', 'json', file], { encoding: 'utf8' }));
  const page = await fresh(`#lang=${lang}&ex=${fs.readFileSync(exerciseFile).toString('base64url')}`);
  assert.equal(await page.textContent('#StatusMessage'), texts.PracticeOrderMove[lang]);
  // The chart shows the session's run; "Legjobb sorrend" gives the answer away.
  assert.equal(await page.isVisible('#InstrGrid_1'), true);
  assert.equal(await page.isVisible('#PracticeGrid'), false);
  await unfocus(page);
  await page.keyboard.press('Control+B');
  assert.equal(await page.locator('dialog').count(), 0);

  let order = [1, 2, 3, 4];
  const move = async (from, to) => {
    await page.selectOption('#ToMoveBox', { index: from });
    await page.selectOption('#WhereToBox', { index: to });
    const [row] = order.splice(from, 1);
    order.splice(from < to ? to - 1 : to, 0, row);
    await unfocus(page);
  };
  /// Ellenőrzés: the status line and the score are the tool's marking of the order reached.
  const checked = async (name) => {
    await page.keyboard.press('Control+Enter');
    await settle(page);
    const marking = check(exerciseFile, { order }, lang, name);
    const [item] = marking.items;
    const message = item.verdict === 'right' ? said('PracticeOrderRight', lang, String(best.cycles_after)) : item.explanation;
    assert.deepEqual(await status(page), [message, marking.text], name);
    return item.verdict;
  };
  // Today's order keeps the meaning but is slower; i2 moved before i1 changes the meaning.
  assert.equal(await checked('today'), 'wrong');
  await move(1, 0);
  assert.equal(await page.locator('#PracticeGrid').count(), 1, 'a move keeps practice');
  assert.equal(await checked('reversed'), 'wrong');
  assert.match(await page.textContent('#StatusMessage'), /i1 → i2/);
  await page.keyboard.press('Control+Z');
  order = [1, 2, 3, 4];
  // i4 before i2: faster, not the best yet; then i3 before i2: the best.
  await move(3, 1);
  assert.equal(await checked('slower'), 'wrong');
  await move(3, 2);
  assert.deepEqual(order, best.moved);
  assert.equal(await checked('best'), 'right');
  assert.equal(await page.textContent('#StatusFigures'), said('MarkScore', lang, '1', '1', '100'));

  // The step keys run the program in its new order as the tool does.
  await page.keyboard.press('Control+D');
  await page.keyboard.press('End');
  await settle(page);
  const moved = path.join(scratch, 'moved.mmp');
  fs.writeFileSync(moved, Buffer.from(await page.evaluate(() => Array.from(window.tesmarin.session.program()))));
  assert.equal(compareView(await readView(page), await toolRun(settings, moved)), '');

  // Back to a slower order; "Megoldás mutatása" applies the best order, and Ctrl+Z takes it back.
  await page.keyboard.press('Control+Z');
  const before = await page.locator('#ProgramMemo > *').allTextContents();
  await menuEntry(page, lang, 'MenuPractice', 'MenuShowSolution');
  await settle(page);
  assert.deepEqual((await page.locator('#ProgramMemo > *').allTextContents()).map((line) => line.slice(4)), best.best);
  assert.equal(await page.textContent('#StatusMessage'), texts.PracticeSolutionShown[lang]);
  await unfocus(page);
  await page.keyboard.press('Control+Z');
  await settle(page);
  assert.deepEqual(await page.locator('#ProgramMemo > *').allTextContents(), before);
  // "Mindent töröl" ends practice, as a load does.
  await menuEntry(page, lang, 'MenuRun', 'MenuClearAll');
  assert.equal(await page.locator('#PracticeGrid').count(), 0);
  await done(page);
});
