// Screenshots of the page for the README, in Debian's Chromium: Varnel and
// Moskar on a 1366 × 768 laptop a few steps into a run, a held cell's reason
// in its tooltip, Varnel on a tablet 768 pixels wide, on a phone 390 pixels
// wide, Moskar on a laptop whose screen is set to dark, a chart filled
// in practice and marked (one cell wrong, one left empty), and step by step
// practice halfway through the run.
//
//   node shots.mjs <folder> [file…]   (scripts/web-shots.sh builds web/dist first)
//
// Given file names, only those shots are taken.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { dist, launch, open, serve, tool } from './harness.mjs';

const folder = path.resolve(process.argv[2] ?? 'docs');
const only = process.argv.slice(3);
const wanted = (file) => only.length === 0 || only.includes(file);
const program = (lines) => Buffer.from(lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join('')).toString('base64url');
const varnel = program(['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6', 'R7 <- R8 - R9']);
const moskar = program(['D1 <- D2 * D3', 'D1 <- D4 + D5', 'MEM[R1+8] <- D1', 'R2 <- R3 + R1', 'R4 <- R2 * R2']);
const laptop = { width: 1366, height: 768 };
const shots = [
  { file: 'web-varnel.png', hash: `#sim=varnel&pipe=simple&fw=off&lang=hu&prog=${varnel}`, steps: 8, viewport: laptop },
  { file: 'web-moskar.png', hash: `#sim=moskar&lang=hu&prog=${moskar}`, steps: 10, viewport: laptop },
  // i2's first "A*" (cycle 4) under the pointer.
  { file: 'web-why.png', hash: `#sim=varnel&pipe=simple&fw=off&lang=hu&prog=${varnel}`, steps: 8, viewport: laptop, hover: [1, 3] },
  { file: 'web-tablet.png', hash: `#sim=varnel&pipe=split&fw=on&lang=en&prog=${varnel}`, steps: 6, viewport: { width: 768, height: 1024 } },
  // From the program down to "Lépés", i2's first "A*" (cycle 4) under the finger.
  {
    file: 'web-phone.png',
    hash: `#sim=varnel&pipe=simple&fw=off&lang=hu&prog=${varnel}`,
    steps: 8,
    viewport: { width: 390, height: 844 },
    top: 'Label6',
    hover: [1, 3],
  },
  // i3's first "A*" (cycle 6) under the pointer.
  {
    file: 'web-dark.png',
    hash: `#sim=moskar&lang=hu&prog=${moskar}`,
    steps: 10,
    viewport: laptop,
    dark: true,
    hover: [2, 5],
  },
];

const browser = await launch();
const server = await serve(dist);
try {
  fs.mkdirSync(folder, { recursive: true });
  for (const shot of shots) {
    if (!wanted(shot.file)) continue;
    const page = await open(browser, `${server.url}${shot.hash}`, { viewport: shot.viewport });
    if (shot.dark) await page.emulateMedia({ colorScheme: 'dark' });
    await page.click('#DataDepsButton');
    await page.evaluate(() => document.activeElement?.blur());
    for (let k = 0; k < shot.steps; ++k) await page.keyboard.press('ArrowRight');
    if (shot.top) await page.evaluate((id) => document.getElementById(id).scrollIntoView(), shot.top);
    if (shot.hover) {
      const [row, column] = shot.hover;
      await page.locator('#InstrGrid_1 tbody tr').nth(row).locator('td').nth(column).hover();
      await page.locator('#CellTip').waitFor({ state: 'visible' });
    } else await page.mouse.move(0, shot.viewport.height - 1);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.screenshot({ path: path.join(folder, shot.file) });
    if (page.errors.length > 0) throw new Error(`${shot.file}: ${page.errors.join('\n')}`);
    console.log(path.join(folder, shot.file));
    await page.context().close();
  }
  if (wanted('practice-web.png')) await practiceShot();
  if (wanted('practice-step-web.png')) await practiceStepShot();
} finally {
  await browser.close();
  await server.close();
}

/// practice-web.png: Varnel without forwarding, the chart filled in by
/// keyboard from the tool's run, i2's first hold answered "EX" and i4's
/// fetch left empty, checked, the wrong cell current with its tooltip.
async function practiceShot() {
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6', 'R7 <- R8 - R9'];
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-shot-'));
  try {
    const file = path.join(scratch, 'practice.mmp');
    fs.writeFileSync(file, lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join(''));
    const exercise = execFileSync(tool, ['exercise', 'make', '--sim', 'varnel', '--forwarding', 'off', file]);
    const run = JSON.parse(execFileSync(tool, ['run', '--sim', 'varnel', '--forwarding', 'off', '--format', 'json', file], { encoding: 'utf8' }));
    const cells = run.chart.map((row) => row.slice(0, run.stats.cycles).map((cell) => cell.trim()));
    cells[1][3] = 'EX';
    cells[3][cells[3].indexOf('IF')] = '';
    const page = await open(browser, `${server.url}#lang=hu&ex=${exercise.toString('base64url')}`, { viewport: laptop });
    await page.focus('#PracticeGrid input');
    for (const row of cells)
      for (const cell of row) {
        if (cell !== '') await page.keyboard.type(cell);
        await page.keyboard.press('Tab');
      }
    await page.focus('#practice-1-3 input');
    await page.keyboard.press('Control+Enter');
    await page.locator('#practice-1-3').hover();
    await page.waitForTimeout(1500); // the browser's own tooltip
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shot = path.join(folder, 'practice-web.png');
    await page.screenshot({ path: shot });
    if (page.errors.length > 0) throw new Error(`practice-web.png: ${page.errors.join('\n')}`);
    console.log(shot);
    await page.context().close();
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

/// practice-step-web.png: Varnel without forwarding, step by step: six
/// columns predicted by keyboard and stepped with Ctrl+Enter, i2's first hold
/// predicted "EX", the seventh column being typed, the status line saying
/// how the sixth went.
async function practiceStepShot() {
  const lines = ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R3 * R6', 'R7 <- R8 - R9'];
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-shot-'));
  try {
    const file = path.join(scratch, 'practice.mmp');
    fs.writeFileSync(file, lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join(''));
    const exercise = execFileSync(tool, ['exercise', 'make', '--sim', 'varnel', '--forwarding', 'off', '--ask', 'step', file]);
    const run = JSON.parse(execFileSync(tool, ['run', '--sim', 'varnel', '--forwarding', 'off', '--format', 'json', file], { encoding: 'utf8' }));
    const cells = run.chart.map((row) => row.slice(0, run.stats.cycles).map((cell) => cell.trim()));
    cells[1][3] = 'EX';
    const page = await open(browser, `${server.url}#lang=hu&ex=${exercise.toString('base64url')}`, { viewport: laptop });
    for (let c = 0; c < 7; ++c) {
      await page.focus(`#PracticeGrid td:nth-child(${c + 2}) input:not([readonly])`);
      for (const [r, row] of cells.entries()) {
        if (row[c] !== '') await page.keyboard.type(row[c]);
        if (r < cells.length - 1) await page.keyboard.press('ArrowDown');
      }
      if (c < 6) await page.keyboard.press('Control+Enter');
    }
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shot = path.join(folder, 'practice-step-web.png');
    await page.screenshot({ path: shot });
    if (page.errors.length > 0) throw new Error(`practice-step-web.png: ${page.errors.join('\n')}`);
    console.log(shot);
    await page.context().close();
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}
