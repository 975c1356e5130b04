// What the student types and presses: "Beilleszt" leaves the stored line
// selected so that the next typing replaces it, a line whose end was not read
// says so on the status line, and the step keys answer after a click on any
// control, with F5, Shift+F5 and Ctrl+F5 as in the windows, saying why when
// they cannot step.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { choose, done, focusIn, programFile, settle, suite, texts, toolRun, typeProgram, unfocus } from './driving.mjs';
import { compareView, readView } from './harness.mjs';

const { fresh } = suite();

/// A catalogue text with "%1".."%9" filled in.
function said(id, lang, ...args) {
  return texts[id][lang].replace(/%([1-9])/g, (whole, digit) => args[Number(digit) - 1] ?? whole);
}

async function status(page) {
  return page.textContent('#StatusMessage');
}

/// The instruction box: its text, whether it has the focus and what of it is selected.
function instructionBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('InstrEdit');
    return {
      value: box.value,
      focused: document.activeElement === box,
      selected: box.value.slice(box.selectionStart, box.selectionEnd),
    };
  });
}

test('"Beilleszt" keeps the stored line selected, so that the next typing replaces it', async () => {
  const page = await fresh();
  await page.fill('#InstrEdit', 'R1 <- R2 + R3');
  await page.click('#InsertButton');
  await settle(page);
  assert.deepEqual(await instructionBox(page), { value: 'R1 <- R2 + R3', focused: true, selected: 'R1 <- R2 + R3' });

  await page.keyboard.type('R4 <- R1 + R5');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.deepEqual((await readView(page)).memo, [' i1 R1 <- R2 + R3', ' i2 R4 <- R1 + R5']);
  assert.deepEqual(await instructionBox(page), { value: 'R4 <- R1 + R5', focused: true, selected: 'R4 <- R1 + R5' });

  // A refused line is left as typed, to be corrected.
  await page.keyboard.type('R6 <- R4 / R1');
  await page.keyboard.press('Enter');
  const box = page.getByRole('alertdialog');
  await box.waitFor({ state: 'visible' });
  await page.keyboard.press('Escape');
  await box.waitFor({ state: 'hidden' });
  assert.equal((await instructionBox(page)).value, 'R6 <- R4 / R1');
  assert.equal((await readView(page)).memo.length, 2);
  await done(page);
});

test('a stored line whose end was not read says so on the status line until the next command', async () => {
  const page = await fresh();
  await typeProgram(page, ['R1 <- R2 + R3R4 <- R1 + R1']);
  assert.equal(await status(page), said('StatusTailIgnored', 'hu', 'R4 <- R1 + R1'));
  assert.equal(await status(page), "A sor vége nem számít: 'R4 <- R1 + R1'");
  assert.deepEqual((await readView(page)).memo, [' i1 R1 <- R2 + R3R4 <- R1 + R1']);

  // Said again in the language switched to.
  const menu = page.locator('#MenuBar');
  await menu.getByRole('menuitem', { name: texts.MenuView.hu, exact: true }).click();
  await menu.getByRole('menuitem', { name: texts.MenuLanguage.hu }).click();
  await menu.getByRole('menuitemradio', { name: texts.MenuEnglish.hu, exact: true }).click();
  await settle(page);
  assert.equal(await status(page), said('StatusTailIgnored', 'en', 'R4 <- R1 + R1'));

  await page.click('#DataDepsButton');
  await settle(page);
  assert.equal(await status(page), '');
  await typeProgram(page, ['R5 <- R1 + R1   ']);
  assert.equal(await status(page), '');
  assert.equal((await readView(page)).memo.length, 2);
  await done(page);
});

// Varnel without forwarding: a load and two dependants, enough presses for
// every control's turn.
const settings = { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' };
const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6'];

/// The tool's runs of the program: runs[k] after k presses, runs.at(-1) the whole run.
async function toolRuns(name) {
  const file = programFile(name, lines);
  const whole = await toolRun(settings, file);
  const parts = await Promise.all(Array.from({ length: whole.steps - 1 }, (_, k) => toolRun(settings, file, k + 1)));
  const none = { ...whole, steps: 0, chart: whole.chart.map(() => []), why: whole.why.map(() => []), log: [] };
  return [none, ...parts, whole];
}

async function showsRun(page, expected, what) {
  await settle(page);
  const problems = compareView(await readView(page), expected);
  assert.equal(problems, '', `${what}:\n${problems}`);
}

test('after a click on a button, the check box, a chart cell or a memo the step keys answer', async () => {
  const runs = await toolRuns('clicks.mmp');
  assert.ok(runs.length > 8, 'enough presses for every control');
  const page = await fresh();
  await choose(page, settings);
  await typeProgram(page, lines);
  const forwarding = page.locator('#ForwardingBox');
  const cell = page.locator('#InstrGrid_1 tbody tr').first().locator('td').first();
  // [what to click first (null: nothing), the key, the presses the run has
  // then, whether forwarding is ticked then]
  const presses = [
    ['#DataDepsButton', 'ArrowRight', 1],
    [null, 'End', runs.length - 1],
    [null, 'ArrowLeft', runs.length - 2],
    ['#PipeDelButton', 'ArrowRight', 1],
    // Space presses a focused button: "Lépés" steps, by its own click.
    ['#StepButton', 'Space', 3],
    [null, 'ArrowRight', 4],
    // Twice: forwarding as it was, and the focus on the box.
    ['#ForwardingBox', null, 4],
    ['#ForwardingBox', 'ArrowRight', 5],
    // Space ticks the box, and steps nothing; a second Space puts it back.
    [null, 'Space', 5, true],
    [null, 'Space', 5, false],
    // The chart's arrows and End move its current cell; Space steps.
    [cell, 'ArrowRight', 5],
    [null, 'End', 5],
    [null, 'Space', 6],
    ['#ProgramMemo', 'ArrowRight', 7],
    ['#FwdMemo', 'End', runs.length - 1],
  ];
  for (const [click, key, made, ticked] of presses) {
    if (typeof click === 'string') await page.click(click);
    else if (click) await click.click();
    if (key) await page.keyboard.press(key);
    await showsRun(page, runs[made], `${key} after a click on ${click}`);
    if (ticked !== undefined) {
      assert.equal(await forwarding.isChecked(), ticked);
      assert.equal(await page.evaluate(() => window.tesmarin.session.editor().forwarding), ticked);
    }
  }
  await done(page);
});

test('a step key that cannot step says why on the status line', async () => {
  const page = await fresh();
  await choose(page, settings);
  await typeProgram(page, lines);
  await unfocus(page);
  await page.keyboard.press('ArrowRight');
  await settle(page);
  assert.equal(await status(page), texts.StatusNeedsDetermine.hu);

  await page.click('#DataDepsButton');
  await page.keyboard.press('End');
  await settle(page);
  const finished = new RegExp(`^${said('StatusRunFinished', 'hu', '\\d+', '\\d+,\\d\\d').replace(/\./g, '\\.')}$`);
  assert.match(await status(page), finished);
  await page.click('#PipeDelButton');
  await page.keyboard.press('End');
  await page.keyboard.press('End');
  await settle(page);
  assert.match(await status(page), finished);

  // In the instruction box the keys edit; one that would leave the box as it
  // is says that the box keeps it.
  await focusIn(page, 'InstrEdit');
  await page.evaluate(() => document.getElementById('InstrEdit').setSelectionRange(0, 0));
  await page.keyboard.press('ArrowRight');
  await settle(page);
  assert.match(await status(page), finished);
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowRight');
  await settle(page);
  assert.equal(await status(page), texts.StatusKeysInTextBox.hu);
  await done(page);
});

test('F5, Shift+F5 and Ctrl+F5 step, step back and run to the end wherever the focus is, and never reload', async () => {
  const runs = await toolRuns('f5.mmp');
  const page = await fresh();
  await choose(page, settings);
  await typeProgram(page, lines);
  await page.click('#DataDepsButton');
  await page.evaluate(() => {
    window.stayed = true;
    window.reloads = [];
    // Last in line: what every other listener left of the key.
    window.addEventListener('keydown', (event) => event.key === 'F5' && window.reloads.push(!event.defaultPrevented));
  });
  // [where the focus is (null: nowhere), the key, the presses the run has then]
  const presses = [
    ['InstrEdit', 'F5', 1],
    ['InstrEdit', 'F5', 2],
    ['InstrEdit', 'Shift+F5', 1],
    ['ToMoveBox', 'Control+F5', runs.length - 1],
    ['InstrGrid_1', 'Shift+F5', runs.length - 2],
    ['PipeTypeGroup', 'F5', runs.length - 1],
    [null, 'Shift+F5', runs.length - 2],
  ];
  for (const [focus, key, made] of presses) {
    if (focus === null) await unfocus(page);
    else if (focus === 'PipeTypeGroup') await page.focus('#PipeTypeGroup input:checked');
    else await focusIn(page, focus);
    await page.keyboard.press(key);
    await showsRun(page, runs[made], `${key} in ${focus ?? 'no control'}`);
  }
  assert.deepEqual(await page.evaluate(() => window.reloads), Array(presses.length).fill(false));

  // Under a dialog F5 steps nothing and reloads nothing.
  const menu = page.locator('#MenuBar');
  await menu.getByRole('menuitem', { name: texts.MenuHelp.hu, exact: true }).click();
  await menu.getByRole('menuitem', { name: texts.MenuLegend.hu, exact: true }).click();
  const legend = page.getByRole('alertdialog');
  await legend.waitFor({ state: 'visible' });
  await page.keyboard.press('F5');
  await page.keyboard.press('Control+F5');
  await page.keyboard.press('Escape');
  await legend.waitFor({ state: 'hidden' });
  await showsRun(page, runs[runs.length - 2], 'F5 under a dialog');
  assert.equal(await page.evaluate(() => window.stayed), true);
  await done(page);
});
