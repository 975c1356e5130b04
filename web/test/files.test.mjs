// Files through "Betölt" (its file picker, or a file dropped on the page)
// and "Ment" (a download): the same bytes back, in the file's encoding,
// under the loaded name or program.mmp.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { done, memoOf, programFile, settle, suite, texts, typeProgram } from './driving.mjs';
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

/// Drops files named `names` on the page one right after the other, each
/// holding `bytes`. Streams of files named in `slow` stop for a while after
/// their first chunk; a stream of a file named in `broken` fails there.
async function dropFiles(page, drops, { slow = [], broken = [] } = {}) {
  await page.evaluate(
    ({ drops, slow, broken }) => {
      const stream = File.prototype.stream;
      File.prototype.stream = function () {
        if (!slow.includes(this.name) && !broken.includes(this.name)) return stream.call(this);
        const bytes = this;
        return new ReadableStream({
          async start(controller) {
            const whole = new Uint8Array(await bytes.arrayBuffer());
            controller.enqueue(whole.slice(0, 4));
            if (broken.includes(bytes.name)) {
              controller.error(new DOMException('the disk went away', 'NotReadableError'));
              return;
            }
            await new Promise((resolve) => setTimeout(resolve, 300));
            controller.enqueue(whole.slice(4));
            controller.close();
          },
        });
      };
      for (const { name, bytes } of drops) {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], name));
        document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    },
    { drops: drops.map(({ name, bytes }) => ({ name, bytes: [...bytes] })), slow, broken },
  );
}

test('a file that fails while it is read leaves the program as it was, and says why', async () => {
  const page = await fresh();
  await typeProgram(page, ['R1 <- R2 + R3']);
  const before = (await readView(page)).memo;
  await dropFiles(page, [{ name: 'broken.mmp', bytes: files[0].bytes }], { broken: ['broken.mmp'] });
  const box = page.getByRole('alertdialog');
  await box.waitFor({ state: 'visible' });
  assert.match(await box.textContent(), new RegExp(`${texts.CannotOpen.hu}broken\\.mmp`));
  assert.match(await box.textContent(), new RegExp(texts.NoPermission.hu));
  await page.keyboard.press('Escape');
  assert.deepEqual((await readView(page)).memo, before);
  await done(page);
});

test('a file dropped while another is still being read is the one loaded, whole', async () => {
  const page = await fresh();
  const file = programFile('second.mmp', ['R1 <- R2 + R3', 'R4 <- R1 * 5']);
  const program = { name: 'second.mmp', bytes: fs.readFileSync(file) };
  await dropFiles(page, [{ name: 'slow.mmp', bytes: files[0].bytes }, program], { slow: ['slow.mmp'] });
  // Long enough for the slow file's stream to have finished.
  await page.waitForTimeout(600);
  await settle(page);
  assert.equal(await page.getByRole('alertdialog').count(), 0);
  assert.deepEqual((await readView(page)).memo, memoOf(file));
  assert.deepEqual(await saved(page), program);
  await done(page);
});
