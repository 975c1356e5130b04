// Runs typed into the page and stepped with its button and keys, read back
// from the DOM cell for cell against the native tool's run of the same
// program file after as many steps: the machines' worked examples, and the
// keys, which do not step where the focused control uses them itself.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { typedLines } from '../core/test/programs.mjs';
import { choose, done, focusIn, programFile, memoOf, settle, suite, toolRun, typeProgram, unfocus } from './driving.mjs';
import { compareView, readView, root } from './harness.mjs';

const { fresh } = suite();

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
    // Back with ← to the first cycle: a cycle, and past twenty a column, less each press.
    for (let k = expected.length - 3; k >= 0; --k) {
      await unfocus(page);
      await page.keyboard.press('ArrowLeft');
      await settle(page);
      const problems = compareView(await readView(page), expected[k]);
      assert.equal(problems, '', `stepped back to ${k + 1} steps:\n${problems}`);
    }
    await done(page);
  });
}

test('keys step the run except where the focused control uses them', async () => {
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

// "Pipe típus" keeps the typed program and the line being typed, and clears
// the run and its analysis: the split pipe's run starts at "Meghatároz" as
// in a page that only ever had it. A move leaves neither list with a choice.
test('a pipe switch keeps the program, and a move leaves no choice', async () => {
  const simple = { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' };
  const split = { ...simple, pipe: 'split' };
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R6 + R7'];
  const page = await fresh();
  await choose(page, simple);
  await typeProgram(page, lines);
  await page.click('#DataDepsButton');
  await page.click('#StepButton');
  await settle(page);
  const memo = (await readView(page)).memo;
  await choose(page, split);
  const switched = await readView(page);
  assert.deepEqual(switched.memo, memo);
  assert.deepEqual(switched.deps, []);
  assert.equal(await page.inputValue('#InstrEdit'), lines.at(-1));
  assert.equal(await page.locator('#ToMoveBox option').count(), lines.length);
  await page.click('#DataDepsButton');
  await unfocus(page);
  await page.keyboard.press('End');
  await settle(page);
  const problems = compareView(await readView(page), await toolRun(split, programFile('switch.mmp', lines)));
  assert.equal(problems, '', problems);

  await page.selectOption('#ToMoveBox', { index: 2 });
  await page.selectOption('#WhereToBox', { index: 0 });
  await settle(page);
  assert.deepEqual((await readView(page)).memo, memoOf(programFile('moved.mmp', [lines[2], lines[0], lines[1]])));
  for (const list of ['#ToMoveBox', '#WhereToBox'])
    assert.equal(await page.$eval(list, (select) => select.selectedIndex), -1, list);
  await done(page);
});
