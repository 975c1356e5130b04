// How the page's tests drive the page: one browser and server per test
// file, the machine and program chosen and typed through the page's own
// controls, the focus put where a key is meant to land, and the tool's run
// of the same program file to compare with.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { runToolAsync, toolArgs } from '../core/test/programs.mjs';
import { catalogue, dist, launch, open, serve, tool } from './harness.mjs';

export const texts = catalogue();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-page-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

/// One Chromium and one server for a test file's tests: `fresh(hash)` opens
/// the page at `hash` in a context of its own.
export function suite() {
  const shared = {};
  before(async () => {
    shared.browser = await launch();
    shared.server = await serve(dist);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  shared.fresh = (hash = '', options = {}) => open(shared.browser, `${shared.server.url}${hash}`, options);
  return shared;
}

/// Checks that the page threw nothing, and closes its context.
export async function done(page) {
  assert.deepEqual(page.errors, []);
  await page.context().close();
}

/// Waits until the page has drawn what the last event changed.
export function settle(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

/// A program file as the windows save a typed program's memo.
export function programFile(name, lines) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join(''));
  return file;
}
export function memoOf(file) {
  return fs.readFileSync(file, 'utf8').split(/\r?\n/).filter((line) => line !== '');
}

/// The tool's run of `file` in `settings` after `steps` presses (all of them when absent).
export async function toolRun(settings, file, steps) {
  const args = ['run', ...toolArgs(settings), '--format', 'json'];
  if (steps !== undefined) args.push('--steps', String(steps));
  return JSON.parse(await runToolAsync(tool, args, file));
}

/// Chooses the machine, pipe type and forwarding with the page's own controls.
export async function choose(page, { sim, pipe, forwarding, lang }) {
  await page.locator('#SimChoice').getByRole('radio', { name: sim === 'varnel' ? 'Varnel' : 'Moskar', exact: true }).check();
  if (sim === 'varnel') {
    const item = texts[pipe === 'split' ? 'SplitFetchPipe' : 'SimplePipe'][lang];
    await page.locator('#PipeTypeGroup').getByRole('radio', { name: item, exact: true }).check();
    await page.locator('#ForwardingBox').setChecked(forwarding);
  }
  await settle(page);
}

/// Types each line into the instruction box and presses Enter.
export async function typeProgram(page, lines) {
  for (const line of lines) {
    await page.fill('#InstrEdit', line);
    await page.press('#InstrEdit', 'Enter');
  }
  await settle(page);
}

/// Takes the focus out of every control, where the keys step the run.
export async function unfocus(page) {
  await page.evaluate(() => document.activeElement?.blur());
}

/// Puts the focus into a control: itself, or the part of it that takes the focus.
export async function focusIn(page, id) {
  const inside = await page.evaluate((id) => {
    const control = document.getElementById(id);
    const part = control.matches('[tabindex], input, select, button') ? control : control.querySelector('[tabindex="0"]');
    (part ?? control).focus();
    return control.contains(document.activeElement);
  }, id);
  assert.ok(inside, `the focus is in ${id}`);
}

/// Chooses a menu's entry with the pointer, by their captions in `lang`.
export async function menuEntry(page, lang, top, entry) {
  const bar = page.locator('#MenuBar');
  await bar.getByRole('menuitem', { name: texts[top][lang], exact: true }).click();
  await bar.getByRole('menu', { name: texts[top][lang], exact: true }).getByRole('menuitem', { name: texts[entry][lang], exact: true }).click();
}

/// Each cell of the practice grid: its text box's value (null without one) or
/// its text, tint, mark, tooltip, spoken state, whether the box is read-only,
/// and whether its column is the one being predicted.
export function readGrid(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#PracticeGrid tbody tr')].map((tr) =>
      [...tr.cells].map((td) => {
        const input = td.querySelector('input');
        return {
          value: input ? input.value : null,
          hint: input ? null : td.textContent,
          verdict: td.dataset.verdict ?? null,
          mark: td.dataset.mark ?? null,
          title: input?.title ?? '',
          spoken: input?.getAttribute('aria-description') ?? null,
          readOnly: input ? input.readOnly : null,
          open: td.classList.contains('open'),
        };
      }),
    ),
  );
}
