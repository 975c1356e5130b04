// Practice on the chart, by keyboard: an exercise opened from a link or
// begun from the typed program, a wrong and a right answer typed into the
// cells, "Ellenőrzés" (Ctrl+Enter), and each cell's tint, mark, tooltip and
// spoken state, and the score, read back against `tesmarin exercise check`
// of the same exercise and answer; what gives the chart away does nothing
// meanwhile, and "Gyakorlás vége" gives the window back.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { choose, done, memoOf, menuEntry, programFile, readGrid, settle, suite, texts, toolRun, typeProgram } from './driving.mjs';
import { tool } from './harness.mjs';

const { fresh } = suite();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-practice-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

const table = [
  {
    name: 'Varnel without forwarding, opened from a link',
    settings: { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' },
    lines: ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6'],
    from: 'link',
  },
  {
    name: 'Moskar, begun from the typed program, in English',
    settings: { sim: 'moskar', lang: 'en' },
    lines: ['D1 <- D2 * D3', 'D4 <- D1 + D5', 'MEM[R1+8] <- D4'],
    from: 'menu',
  },
];

for (const [n, example] of table.entries()) {
  test(`practice by keyboard: ${example.name}`, async () => {
    const { settings, lines } = example;
    const { lang } = settings;
    const file = programFile(`practice-${n}.mmp`, lines);
    const run = await toolRun(settings, file);
    let page;
    let exerciseFile = path.join(scratch, `practice-${n}.tesmarin`);
    if (example.from === 'link') {
      const make = ['exercise', 'make', '--sim', settings.sim, file];
      if (settings.sim === 'varnel') make.push('--pipe', settings.pipe, '--forwarding', settings.forwarding ? 'on' : 'off');
      fs.writeFileSync(exerciseFile, execFileSync(tool, make));
      // Padded base64url, as a link may carry it.
      const ex = fs.readFileSync(exerciseFile).toString('base64url') + '==';
      page = await fresh(`#lang=${lang}&ex=${ex}`);
      assert.equal(await page.isChecked(`#SimChoice input[value=${settings.sim}]`), true);
    } else {
      page = await fresh(`#lang=${lang}`);
      await choose(page, settings);
      await typeProgram(page, lines);
      await menuEntry(page, lang, 'MenuPractice', 'MenuPracticeThis');
      await page.keyboard.press('Enter'); // the box's default: the whole chart
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        menuEntry(page, lang, 'MenuPractice', 'MenuSaveExercise'),
      ]);
      assert.match(download.suggestedFilename(), /\.tesmarin$/);
      await download.saveAs(exerciseFile);
    }
    await settle(page);
    assert.equal(await page.isVisible('#InstrGrid_1'), false);
    assert.equal(await page.textContent('#StatusMessage'), texts.PracticeFillChart[lang]);

    // The run's cells as the chart shows them ("" for the finished mark); one
    // wrong (a hold where the instruction moves, or a stage where it is held)
    // and one left empty.
    // The grid's columns are the run's cycles: the finished marks' last column is not asked.
    const columns = run.stats.cycles;
    const right = run.chart.map((row) => row.slice(0, columns).map((cell) => cell.trim()));
    const grid = await readGrid(page);
    assert.equal(grid.length, lines.length);
    // Every cell is asked (the row's first cell is its label).
    assert.ok(grid.every((row) => row.length === columns + 1 && row.slice(1).every((cell) => cell.value === '')));
    const typed = right.map((row) => row.map((cell) => cell.toLowerCase()));
    const [wr, wc] = [1, right[1].findIndex((cell) => cell !== '' && cell !== 'A*')];
    typed[wr][wc] = 'a*';
    const [er, ec] = [lines.length - 1, right[lines.length - 1].findIndex((cell) => cell !== '')];
    typed[er][ec] = '';

    // Tab goes through the cells in reading order; the answer is typed in small letters.
    await page.focus('#PracticeGrid input');
    for (const [r, row] of typed.entries())
      for (const [c, cell] of row.entries()) {
        if (cell !== '') await page.keyboard.type(cell);
        if (r === er && c === ec) {
          // Something typed and taken back with Delete leaves the cell empty.
          await page.keyboard.type('ex');
          await page.keyboard.press('Delete');
        }
        await page.keyboard.press('Tab');
      }
    // The step keys answer why they do nothing; the arrow keys move between cells.
    await page.focus('#practice-0-0 input');
    await page.keyboard.press('F5');
    assert.equal(await page.textContent('#StatusMessage'), texts.PracticeStepRefused[lang]);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.closest('td').id), 'practice-1-1');
    // "Legjobb sorrend" and "Összehasonlítás" give the chart away: their keys open nothing.
    await page.keyboard.press('Control+B');
    await page.keyboard.press('Control+K');
    assert.equal(await page.locator('dialog').count(), 0);

    await page.keyboard.press('Control+Enter');
    await settle(page);

    // The tool marks the same exercise and answer.
    const answerFile = path.join(scratch, `practice-${n}.json`);
    fs.writeFileSync(answerFile, JSON.stringify({ cells: typed }));
    const check = spawnSync(tool, ['exercise', 'check', '--format', 'json', '--lang', lang, exerciseFile, answerFile], { encoding: 'utf8' });
    assert.equal(check.status, 1, check.stderr);
    const marking = JSON.parse(check.stdout);
    assert.equal(marking.score.asked, lines.length * columns);
    assert.equal(marking.score.right, marking.score.asked - 2);
    assert.equal(await page.textContent('#StatusFigures'), marking.text);

    const shown = await readGrid(page);
    for (const item of marking.items) {
      const cell = shown[item.row - 1][item.cycle];
      const where = `i${item.row} ${item.cycle}`;
      assert.equal(cell.verdict, item.verdict === 'right' ? 'right' : 'wrong', where);
      assert.equal(cell.mark, item.verdict === 'right' ? '✓' : '✗', where);
      if (item.verdict === 'right') {
        assert.equal(cell.spoken, texts.MarkRight[lang], where);
        continue;
      }
      assert.ok(item.explanation, where);
      assert.equal(cell.title, item.explanation, where);
      const value = item.right === '' ? texts.MarkEmpty[lang] : item.right;
      const spoken = texts[item.verdict === 'wrong' ? 'MarkSpokenWrong' : 'MarkSpokenEmpty'][lang];
      assert.equal(cell.spoken, spoken.replace('%1', value).replace('%2', item.explanation), where);
    }
    assert.deepEqual(
      marking.items.filter((item) => item.verdict !== 'right').map((item) => [item.row - 1, item.cycle - 1, item.verdict]),
      [
        [wr, wc, 'wrong'],
        [er, ec, 'empty'],
      ].sort((a, b) => a[0] - b[0] || a[1] - b[1]),
    );
    // Another language says the same marking in its words, as the tool does.
    if (lang === 'en') {
      const bar = page.locator('#MenuBar');
      await bar.getByRole('menuitem', { name: texts.MenuView.en, exact: true }).click();
      await bar.getByRole('menuitem', { name: texts.MenuLanguage.en }).click();
      await bar.getByRole('menuitemradio', { name: texts.MenuHungarian.en, exact: true }).click();
      await settle(page);
      const hu = spawnSync(tool, ['exercise', 'check', '--format', 'json', '--lang', 'hu', exerciseFile, answerFile], { encoding: 'utf8' });
      const inHungarian = JSON.parse(hu.stdout);
      assert.equal(await page.textContent('#StatusFigures'), inHungarian.text);
      const item = inHungarian.items.find((entry) => entry.verdict === 'wrong');
      assert.equal(await page.getAttribute(`#practice-${wr}-${wc} input`, 'title'), item.explanation);
      assert.equal(await page.getAttribute(`#practice-${wr}-${wc} input`, 'aria-label'), `i${wr + 1}, ${wc + 1}. ciklus`);
      await bar.getByRole('menuitem', { name: texts.MenuView.hu, exact: true }).click();
      await bar.getByRole('menuitem', { name: texts.MenuLanguage.hu }).click();
      await bar.getByRole('menuitemradio', { name: texts.MenuEnglish.hu, exact: true }).click();
      await settle(page);
      assert.equal(await page.textContent('#StatusFigures'), marking.text);
    }
    // The wrong cell's explanation is on the status line while it is the current cell.
    await page.focus(`#practice-${wr}-${wc} input`);
    const wrong = marking.items.find((item) => item.verdict === 'wrong');
    assert.equal(await page.textContent('#StatusMessage'), wrong.explanation);

    // Corrected and checked again: every cell right.
    await page.keyboard.press('Delete');
    await page.keyboard.type(right[wr][wc]);
    await page.focus(`#practice-${er}-${ec} input`);
    await page.keyboard.type(right[er][ec]);
    await page.keyboard.press('Control+Enter');
    await settle(page);
    const total = lines.length * columns;
    assert.equal(await page.textContent('#StatusFigures'), texts.MarkScore[lang].replace('%1', total).replace('%2', total).replace('%3', '100').replace('%%', '%'));
    assert.ok((await readGrid(page)).every((row) => row.slice(1).every((cell) => cell.verdict === 'right')));

    // "Gyakorlás vége": the chart and its figures are back.
    await menuEntry(page, lang, 'MenuPractice', 'MenuEndPractice');
    await settle(page);
    assert.equal(await page.locator('#PracticeGrid').count(), 0);
    assert.equal(await page.isVisible('#InstrGrid_1'), true);
    assert.ok(!(await page.textContent('#StatusFigures')).startsWith(texts.MarkScore[lang].split('%1')[0]));
    await done(page);
  });
}

test('a link whose exercise cannot be read says so in one box and changes nothing', async () => {
  const broken = Buffer.from('{"tesmarin": "exercise", "version": 2}').toString('base64url');
  const page = await fresh(`#sim=varnel&lang=en&ex=${broken}`);
  const box = page.locator('dialog[open]');
  await box.waitFor();
  const file = path.join(scratch, 'broken.tesmarin');
  fs.writeFileSync(file, Buffer.from(broken, 'base64url'));
  const shown = spawnSync(tool, ['exercise', 'show', '--lang', 'en', file], { encoding: 'utf8' });
  const message = (await box.locator('.tm-text').textContent()).trim();
  assert.ok(shown.stderr.includes(message), `${shown.stderr} / ${message}`);
  await page.keyboard.press('Enter');
  assert.equal(await page.locator('#PracticeGrid').count(), 0);
  await done(page);
});

/// A file dropped on the page, as the browser hands it over.
async function drop(page, name, bytes) {
  const transfer = await page.evaluateHandle(
    ({ name, bytes }) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], name));
      return transfer;
    },
    { name, bytes: [...bytes] },
  );
  for (const type of ['dragenter', 'dragover', 'drop']) await page.dispatchEvent('#ProgramMemo', type, { dataTransfer: transfer });
  await settle(page);
}

test('a dropped .tesmarin opens as an exercise, a dropped .mmp still loads; the solution and the file chooser', async () => {
  const lines = ['R1 <- R2 + R3', 'R4 <- R1 * R1'];
  const file = programFile('dropped.mmp', lines);
  const exercise = execFileSync(tool, ['exercise', 'make', '--sim', 'moskar', '--rows', '2', '--cycles', '3-5', file]);
  const page = await fresh('#sim=varnel&lang=hu');
  await drop(page, 'feladat.tesmarin', exercise);
  // The exercise's machine, its program, and only the asked cells to fill; the others are hints.
  assert.equal(await page.isChecked('#SimChoice input[value=moskar]'), true);
  assert.deepEqual(await page.locator('#ProgramMemo > *').allTextContents(), memoOf(file));
  const grid = await readGrid(page);
  const run = await toolRun({ sim: 'moskar', lang: 'hu' }, file);
  grid.forEach((row, r) =>
    row.slice(1).forEach((cell, c) => {
      const asked = r === 1 && c >= 2 && c <= 4;
      assert.equal(cell.value !== null, asked, `${r} ${c}`);
      if (!asked) assert.equal(cell.hint, run.chart[r][c].trim(), `${r} ${c}`);
    }),
  );
  // "Megoldás mutatása" fills the asked cells and "Ellenőrzés" marks no more.
  await menuEntry(page, 'hu', 'MenuPractice', 'MenuShowSolution');
  assert.deepEqual(
    (await readGrid(page))[1].slice(3, 6).map((cell) => cell.value),
    run.chart[1].slice(2, 5),
  );
  assert.equal(await page.textContent('#StatusMessage'), texts.PracticeSolutionShown.hu);
  await page.keyboard.press('Control+Enter');
  assert.equal(await page.textContent('#StatusFigures'), '');
  // A program file dropped now still loads as a program, and ends practice: the grid was of the one before.
  const other = programFile('other.mmp', ['D1 <- D2 + D3']);
  await drop(page, 'other.mmp', fs.readFileSync(other));
  assert.deepEqual(await page.locator('#ProgramMemo > *').allTextContents(), memoOf(other));
  assert.equal(await page.locator('#PracticeGrid').count(), 0);
  assert.equal(await page.isVisible('#InstrGrid_1'), true);
  // "Feladat megnyitása…" takes a chosen file.
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Control+Shift+O')]);
  await chooser.setFiles({ name: 'feladat.tesmarin', mimeType: 'application/json', buffer: exercise });
  await page.locator('#PracticeGrid').waitFor();
  await done(page);
});

test('figures and dependency lines: their boxes under the chart, marked as the tool marks them; nothing gives them away', async () => {
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R1'];
  const file = programFile('figures.mmp', lines);
  const exerciseFile = path.join(scratch, 'figures.tesmarin');
  fs.writeFileSync(exerciseFile, execFileSync(tool, ['exercise', 'make', '--sim', 'varnel', '--forwarding', 'off', '--ask', 'figures,deps', file]));
  // The right values, as the tool gives them for an empty answer.
  const emptyFile = path.join(scratch, 'empty.json');
  fs.writeFileSync(emptyFile, '{}');
  const check = (answer) =>
    JSON.parse(spawnSync(tool, ['exercise', 'check', '--format', 'json', '--lang', 'hu', exerciseFile, answer], { encoding: 'utf8' }).stdout);
  const items = check(emptyFile).items;
  const figures = items.filter((item) => item.kind === 'figures');
  const deps = items.filter((item) => item.kind === 'deps');
  assert.ok(figures.length > 0 && deps.length === lines.length);

  const page = await fresh(`#lang=hu&ex=${fs.readFileSync(exerciseFile).toString('base64url')}`);
  // No chart, no figures and no dependency lines to read the answers from.
  assert.equal(await page.isVisible('#PracticeGrid'), false);
  assert.deepEqual(await page.locator('#DataDeps > *').allTextContents(), []);
  assert.ok((await page.locator('#StatsList dd').allTextContents()).every((value) => value === ''));
  const boxes = page.locator('#PracticeAnswers input');
  assert.equal(await boxes.count(), figures.length + deps.length);
  // Every figure right but the first (one more), every line right but the last (empty); Tab between them.
  const typed = [...figures.map((item, k) => (k === 0 ? String(Number(item.right.replace(',', '.')) + 1) : item.right)), ...deps.map((item, k) => (k === deps.length - 1 ? '' : item.right))];
  await boxes.first().focus();
  for (const value of typed) {
    if (value !== '') await page.keyboard.type(value);
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Control+Enter');
  await settle(page);
  const answerFile = path.join(scratch, 'figures.json');
  fs.writeFileSync(
    answerFile,
    JSON.stringify({
      figures: Object.fromEntries(figures.map((item, k) => [item.figure, typed[k]])),
      deps: typed.slice(figures.length),
    }),
  );
  const marking = check(answerFile);
  assert.equal(marking.score.right, marking.score.asked - 2);
  assert.equal(await page.textContent('#StatusFigures'), marking.text);
  const shown = await page.evaluate(() =>
    [...document.querySelectorAll('#PracticeAnswers label')].map((label) => [label.dataset.verdict, label.dataset.mark]),
  );
  assert.deepEqual(
    shown,
    marking.items.map((item) => [item.verdict === 'right' ? 'right' : 'wrong', item.verdict === 'right' ? '✓' : '✗']),
  );
  // Each box's tooltip and spoken state give the verdict with what was right.
  const fill = (id, ...args) => args.reduce((text, arg, k) => text.replace(`%${k + 1}`, arg), texts[id].hu);
  const verdicts = marking.items.map((item) =>
    item.verdict === 'right' ? texts.MarkRight.hu : item.verdict === 'wrong' ? fill('MarkLineWrong', item.given, item.right) : fill('MarkLineEmpty', item.right),
  );
  assert.deepEqual(await boxes.evaluateAll((inputs) => inputs.map((input) => input.title)), verdicts);
  assert.deepEqual(await boxes.evaluateAll((inputs) => inputs.map((input) => input.getAttribute('aria-description'))), verdicts);
  assert.deepEqual(
    marking.items.filter((item) => item.verdict !== 'right').map((item) => [item.kind, item.verdict]),
    [
      ['figures', 'wrong'],
      ['deps', 'empty'],
    ],
  );
  // The wrong figure's box, chosen, says it on the status line.
  await boxes.first().focus();
  assert.equal(await page.textContent('#StatusMessage'), verdicts[0]);
  // "Megoldás mutatása" fills in the right values.
  await menuEntry(page, 'hu', 'MenuPractice', 'MenuShowSolution');
  assert.deepEqual(
    await boxes.evaluateAll((inputs) => inputs.map((input) => input.value)),
    [...figures, ...deps].map((item) => item.right),
  );
  await done(page);
});
