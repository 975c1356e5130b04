// Files through "Betölt" (its file picker, or a file dropped on the page)
// and "Ment" (a download): the same bytes back, in the file's encoding,
// under the loaded name or program.mmp.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { done, settle, suite, texts, typeProgram } from './driving.mjs';
import { readView } from './harness.mjs';

const { fresh } = suite();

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
