// The dialogs' parts that need no browser, against the WebAssembly core:
// the comparison's choices for each machine, the copied block, the
// captions' mnemonics and the version shown.
//
//   node --test web/src/dialogs/test/   (after scripts/wasm.sh and npm ci in web/)
//   TESMARIN_CORE=<tesmarin-core.js> picks another core.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.resolve(here, '../../..');
const require = createRequire(path.join(web, 'package.json'));
const esbuild = require('esbuild');

// The modules under test, bundled as the page's build bundles them.
const bundle = await esbuild.build({
  stdin: {
    contents: `export { plainCaption, fill } from '../captions';
export { Version } from './version';`,
    resolveDir: path.dirname(here),
    loader: 'ts',
  },
  bundle: true,
  format: 'esm',
  write: false,
  logLevel: 'error',
});
const dialogs = await import(`data:text/javascript;base64,${Buffer.from(bundle.outputFiles[0].text).toString('base64')}`);
const TesmarinCore = require(process.env.TESMARIN_CORE ?? path.resolve(web, '../build/wasm/bin/tesmarin-core.js'));
const core = await TesmarinCore();

test('a machine offers the choices it has', () => {
  for (const sim of ['varnel', 'moskar']) {
    const session = new core.Session(sim);
    for (const kind of ['forwarding', 'pipe', 'order'])
      assert.equal(
        session.compare(kind) !== null,
        session.compareKinds().some((choice) => choice.kind === kind),
        `${sim} ${kind}`,
      );
    session.close();
  }
});

test('the copied block is the chosen cells within the written chart, or the whole chart', () => {
  // Four instructions apart, whose run writes nine columns.
  const session = new core.Session('varnel');
  for (const line of ['R1 <- R2 + R3', 'R4 <- R5 + R6', 'R7 <- R8 + R9', 'R10 <- R11 + R12']) session.insert(line);
  session.determine();
  session.runToEnd();
  assert.equal(session.run().chart[0].length, 9);
  const cases = [
    [null, [0, 4, 0, 9]],
    [{ firstRow: 1, endRow: 3, firstColumn: 2, endColumn: 5 }, [1, 3, 2, 5]],
    [{ firstRow: 2, endRow: 8, firstColumn: 6, endColumn: 20 }, [2, 4, 6, 9]],
    [{ firstRow: 0, endRow: 4, firstColumn: 9, endColumn: 20 }, [0, 4, 0, 9]],
    [{ firstRow: 5, endRow: 7, firstColumn: 0, endColumn: 3 }, [0, 4, 0, 9]],
  ];
  // The block as the page asks for it: nothing chosen is an empty block.
  const copied = (chosen) =>
    chosen
      ? session.copy(chosen.firstRow, chosen.endRow, chosen.firstColumn, chosen.endColumn, 'text')
      : session.copy(0, 0, 0, 0, 'text');
  for (const [chosen, [r0, r1, c0, c1]] of cases)
    assert.equal(copied(chosen), session.copy(r0, r1, c0, c1, 'text'), JSON.stringify(chosen));
  // Each block is its own: the cases above tell the blocks apart.
  assert.notEqual(session.copy(1, 3, 2, 5, 'text'), session.copy(0, 4, 0, 9, 'text'));
  session.close();
});

test('captions lose their mnemonic marks and keep their key', () => {
  const cases = [
    ['&Alkalmaz', 'Alkalmaz', 'a'],
    ['Futtatás vé&gig', 'Futtatás végig', 'g'],
    ['Nyelv / &Language', 'Nyelv / Language', 'l'],
    ['A && B &Cd', 'A & B Cd', 'c'],
    ['Összehasonlítás', 'Összehasonlítás', ''],
  ];
  for (const [caption, text, key] of cases) assert.deepEqual(dialogs.plainCaption(caption), { text, key }, caption);
  assert.equal(dialogs.fill('%1 sorrend, %2 ciklus, %3', ['4', '9']), '4 sorrend, 9 ciklus, %3');
});

test('the about box shows the build version', () => {
  assert.match(dialogs.Version, /^\d+\.\d+/);
});
