// Links and files a teacher or a student gets wrong: padded and standard
// base64 in `prog=`, values in another case or unknown, a file that is no
// program (its boxes, its status line, what the address keeps), an address
// changed under an open dialog, a browser without the core, and the icon.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { done, settle, suite, texts, typeProgram, unfocus } from './driving.mjs';
import { launch, readView, serve, dist } from './harness.mjs';

const pages = suite();
const { fresh } = pages;

/// A program file as "Ment" writes a typed program.
const fileOf = (lines) => lines.map((line, k) => ` i${k + 1} ${line}\r\n`).join('');
const memoOf = (lines) => lines.map((line, k) => ` i${k + 1} ${line}`);

/// The texts of the boxes the page shows, each answered with OK. After a
/// link the page has queued every box as it became ready, and counts them;
/// with `coming`, after "Betölt" of a file still being read, the boxes come
/// one by one: the first may take the load, the next come at once.
async function boxes(page, { coming = false } = {}) {
  const shown = [];
  const box = page.locator('dialog[open]');
  const answer = async () => {
    shown.push((await box.locator('.tm-text').allTextContents()).join('\n'));
    await box.locator('button').first().click();
  };
  if (coming) {
    for (;;) {
      try {
        await box.waitFor({ state: 'visible', timeout: shown.length === 0 ? 10000 : 1500 });
      } catch {
        return shown;
      }
      const answered = await box.elementHandle();
      await answer();
      await page.waitForFunction((dialog) => !dialog.isConnected || !dialog.open, answered);
    }
  }
  for (let waiting = await boxesWaiting(page); waiting > 0; waiting = await boxesWaiting(page)) {
    await box.waitFor({ state: 'visible' });
    await answer();
    await page.waitForFunction((before) => window.tesmarin.boxesWaiting < before, waiting);
  }
  return shown;
}

function boxesWaiting(page) {
  return page.evaluate(() => window.tesmarin.boxesWaiting);
}

/// "Betölt" with the file's bytes, through the page's file picker.
async function load(page, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#LoadButton')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
}

const hashOf = (page) => page.evaluate(() => location.hash);
const progOf = async (page) => new URLSearchParams((await hashOf(page)).slice(1)).get('prog');

test('a program link in any base64: padded, "%3D" for "=", the standard alphabet', async () => {
  // The number part of a line is not read, so it may hold the characters
  // whose base64 has "+" and "/"; the file needs padding too, so that every
  // spelling below differs from the page's own.
  const memo = ['>>> R1 <- MEM[R2+8]', '??? R3 <- R1 * R4'];
  const standard = Buffer.from(memo.map((line) => `${line}\r\n`).join('')).toString('base64');
  assert.ok(standard.includes('+') && standard.includes('/') && standard.endsWith('='), standard);
  const url = standard.replace(/\+/g, '-').replace(/\//g, '_');
  const spellings = {
    'base64url with padding': url,
    'base64url with "%3D"': url.replace(/=/g, '%3D'),
    'standard base64': standard,
    'standard base64, percent-encoded': encodeURIComponent(standard),
  };
  for (const [name, prog] of Object.entries(spellings)) {
    const page = await fresh(`#sim=varnel&lang=hu&prog=${prog}`);
    assert.deepEqual((await readView(page)).memo, memo, name);
    assert.deepEqual(await boxes(page), [], name);
    await done(page);
  }
});

test("a link's values are read without regard to case", async () => {
  const lines = ['D1 <- D2 * D3', 'D4 <- D1 + D5'];
  const page = await fresh(`#sim=Moskar&lang=EN&prog=${Buffer.from(fileOf(lines)).toString('base64url')}`);
  assert.equal(await page.locator('#SimChoice').getByRole('radio', { name: 'Moskar', exact: true }).isChecked(), true);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  // Moskar takes the float registers it would refuse in Varnel.
  assert.deepEqual((await readView(page)).memo, memoOf(lines));
  assert.deepEqual(await boxes(page), []);
  await done(page);

  const varnel = await fresh('#SIM=varnel&sim=VARNEL&pipe=Split&fw=OFF');
  assert.equal(
    await varnel.locator('#PipeTypeGroup').getByRole('radio', { name: texts.SplitFetchPipe.hu, exact: true }).isChecked(),
    true,
  );
  assert.equal(await varnel.isChecked('#ForwardingBox'), false);
  assert.deepEqual(await boxes(varnel), []);
  await done(varnel);
});

test('a broken link: one box names each key, its value and what was used instead; the address stays', async () => {
  const given = '#sim=varnel&pipe=triple&fw=maybe&lang=de&prog=!!!';
  const page = await fresh(given);
  const fill = (template, ...args) => template.replace(/%(\d)/g, (_, k) => args[Number(k) - 1]);
  const expected = [
    fill(texts.LinkValueUnknown.hu, 'pipe', 'triple', 'simple'),
    fill(texts.LinkValueUnknown.hu, 'fw', 'maybe', 'on'),
    fill(texts.LinkValueUnknown.hu, 'lang', 'de', 'hu'),
    fill(texts.LinkProgramUnreadable.hu, '!!!'),
  ];
  assert.deepEqual(await boxes(page), [expected.join('\n')]);
  assert.equal(await hashOf(page), given);
  // The student's first change writes the page's own address.
  await typeProgram(page, ['R1 <- R2 + R3']);
  assert.equal(await hashOf(page), `#sim=varnel&pipe=simple&fw=on&lang=hu&prog=${Buffer.from(fileOf(['R1 <- R2 + R3'])).toString('base64url')}`);
  await done(page);

  // In the language the link chose, the machine named that was not one.
  const english = await fresh('#sim=moskar2&lang=en');
  assert.deepEqual(await boxes(english), [fill(texts.LinkValueUnknown.en, 'sim', 'moskar2', 'varnel')]);
  assert.equal(await hashOf(english), '#sim=moskar2&lang=en');
  await done(english);
});

test('after "Betölt" the address carries the stored instructions only, as "Ment" writes them', async () => {
  const page = await fresh();
  const file = ' i1 R1 <- R2 + R3\r\n\xff\xd8\xff\xe0 JFIF\r\n i2 R4 <- R1 + R1\r\nnem utasítás\r\n';
  await load(page, 'photo.mmp', Buffer.from(file, 'latin1'));
  assert.equal((await boxes(page, { coming: true })).length, 2);
  const prog = Buffer.from(await progOf(page), 'base64url');
  assert.equal(prog.toString('latin1'), ' i1 R1 <- R2 + R3\r\n i2 R4 <- R1 + R1\r\n');
  // That address opens the same program, with no box.
  const again = await fresh(await hashOf(page));
  assert.deepEqual((await readView(again)).memo, [' i1 R1 <- R2 + R3', ' i2 R4 <- R1 + R1']);
  assert.deepEqual(await boxes(again), []);
  await done(again);
  await done(page);
});

test('a file of rejected lines: three boxes of their own, one for the rest, the status line cut to one line', async () => {
  // Twelve lines: 1–9 and 11 rejected, 10 and 12 taken.
  const twelve = Array.from({ length: 12 }, (_, k) => (k === 9 || k === 11 ? ' i1 R1 <- R2 + R3' : `x${k + 1}`));
  const page = await fresh();
  await load(page, 'twelve.mmp', twelve.map((line) => `${line}\r\n`).join(''));
  const symbol = texts.BadSymbol.hu;
  assert.deepEqual(await boxes(page, { coming: true }), [symbol, symbol, symbol, 'További 7 hibás sor: 4–9, 11']);
  assert.equal(await page.textContent('#StatusMessage'), 'Hibás sorok: 1–9, 11.');

  // Eight thousand lines, every thousandth taken: the lists stop at one line.
  const many = Array.from({ length: 8000 }, (_, k) => ((k + 1) % 1000 === 0 ? ' i1 R1 <- R2 + R3' : 'x'));
  await load(page, 'many.mmp', many.map((line) => `${line}\n`).join(''));
  const shown = await boxes(page, { coming: true });
  assert.deepEqual(shown, [symbol, symbol, symbol, 'További 7989 hibás sor: 4–999, 1001–1999, 2001–2999, 3001–3999, …']);
  assert.equal(await page.textContent('#StatusMessage'), 'Hibás sorok: 1–999, 1001–1999, 2001–2999, 3001–3999, …');
  // The memo shows the file's start and a mark that there is more.
  const memo = (await readView(page)).memo;
  assert.equal(memo.at(-1), '…');
  assert.ok(memo.length < many.length);
  await done(page);
});

test('a megabyte of random bytes (a photo chosen by mistake) gives four boxes', async () => {
  const page = await fresh();
  let state = 2463534242;
  const next = () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return state & 255;
  };
  const bytes = Buffer.from(Array.from({ length: 1 << 20 }, next));
  await load(page, 'photo.jpg', bytes);
  const shown = await boxes(page, { coming: true });
  assert.equal(shown.length, 4);
  assert.match(shown[3], /^További \d+ hibás sor: 4–\d+$/);
  // The address holds no rejected line.
  assert.equal(await progOf(page), null);
  await done(page);
});

test('an address changed under an open dialog waits until the dialog is closed', async () => {
  const first = ['R1 <- R2 + R3', 'R4 <- R1 + R5', 'R6 <- R7 + R8'];
  const second = ['R9 <- R10 + R11'];
  const page = await fresh(`#sim=varnel&lang=hu&prog=${Buffer.from(fileOf(first)).toString('base64url')}`);
  const change = (lines) =>
    page.evaluate((prog) => (location.hash = `#sim=varnel&lang=hu&prog=${prog}`), Buffer.from(fileOf(lines)).toString('base64url'));

  // The best order's box.
  await unfocus(page);
  await page.keyboard.press('Control+b');
  const best = page.locator('#BestOrderBox');
  await best.waitFor({ state: 'visible' });
  await change(second);
  await settle(page);
  assert.deepEqual((await readView(page)).memo, memoOf(first));
  await page.keyboard.press('Escape');
  await page.waitForFunction((count) => document.querySelectorAll('#ProgramMemo > *').length === count, second.length);
  assert.deepEqual((await readView(page)).memo, memoOf(second));

  // A rejected instruction's box.
  await page.fill('#InstrEdit', 'R1 <- R2 / R3');
  await page.press('#InstrEdit', 'Enter');
  const box = page.getByRole('alertdialog');
  await box.waitFor({ state: 'visible' });
  await change(first);
  await settle(page);
  assert.deepEqual((await readView(page)).memo, memoOf(second));
  await box.getByRole('button').click();
  await page.waitForFunction((count) => document.querySelectorAll('#ProgramMemo > *').length === count, first.length);
  assert.deepEqual((await readView(page)).memo, memoOf(first));
  await done(page);
});

/// A page whose core cannot start: the notice in both languages, nothing else.
async function noticeOf(context) {
  const page = await context.newPage();
  await page.goto(pages.server.url);
  const notice = page.locator('#CoreNotice [data-state]:not([hidden])');
  await notice.waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.querySelector('#CoreNotice [data-state=loading]').hidden);
  const shown = {
    hu: await notice.locator('[lang=hu]').textContent(),
    en: await notice.locator('[lang=en]').textContent(),
    role: await page.getAttribute('#CoreNotice', 'role'),
    buttons: await page.locator('button:visible').count(),
  };
  await context.close();
  return shown;
}

test('without WebAssembly the page says so, in both languages', async () => {
  const context = await pages.browser.newContext();
  await context.addInitScript(() => delete window.WebAssembly);
  const shown = await noticeOf(context);
  assert.match(shown.hu, /WebAssembly/);
  assert.match(shown.en, /WebAssembly/);
  assert.equal(shown.role, 'alert');
  assert.equal(shown.buttons, 0);
});

test('when the core script does not load the page says so', async () => {
  const context = await pages.browser.newContext();
  await context.route('**/tesmarin-core.js', (route) => route.fulfill({ status: 404, body: '' }));
  const shown = await noticeOf(context);
  assert.match(shown.hu, /tesmarin-core\.js/);
  assert.match(shown.en, /tesmarin-core\.js/);
  assert.equal(shown.role, 'alert');
  assert.equal(shown.buttons, 0);
});

test('while the core starts the page says it is loading', async () => {
  const context = await pages.browser.newContext();
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await context.route('**/tesmarin-core.js', async (route) => {
    await held;
    await route.continue();
  });
  const page = await context.newPage();
  const opened = page.goto(pages.server.url);
  await page.waitForFunction(() => [...document.styleSheets].some((sheet) => sheet.href?.endsWith('tesmarin.css')));
  const loading = page.locator('#CoreNotice [data-state=loading]');
  await loading.waitFor({ state: 'visible' });
  assert.equal(await loading.textContent(), 'Betöltés… / Loading…');
  assert.equal(await page.getAttribute('#MainForm', 'aria-busy'), 'true');
  assert.equal(await page.locator('button:visible').count(), 0);
  release();
  await opened;
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  assert.equal(await page.isVisible('#CoreNotice'), false);
  assert.equal(await page.getAttribute('#MainForm', 'aria-busy'), null);
  await context.close();
});

test('the page brings its icon: no request fails and nothing is logged on load', async () => {
  // A browser of its own, its first page in a fresh profile.
  const browser = await launch();
  const server = await serve(dist);
  try {
    const page = await browser.newPage();
    const failed = [];
    const logged = [];
    page.on('response', (response) => response.status() >= 400 && failed.push(response.url()));
    page.on('requestfailed', (request) => failed.push(request.url()));
    page.on('console', (message) => message.type() === 'error' && logged.push(message.text()));
    page.on('request', (request) => request.url().endsWith('/favicon.ico') && failed.push(request.url()));
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    // The browser asks for an icon after the load, if at all.
    await page.waitForLoadState('networkidle');
    assert.deepEqual(failed, []);
    assert.deepEqual(logged, []);
    assert.match(await page.getAttribute('#PageIcon', 'href'), /^data:image\/png;base64,/);
    await page.locator('#SimChoice').getByRole('radio', { name: 'Moskar', exact: true }).check();
    assert.match(await page.getAttribute('#PageIcon', 'href'), /^data:image\/png;base64,/);
  } finally {
    await browser.close();
    await server.close();
  }
});
