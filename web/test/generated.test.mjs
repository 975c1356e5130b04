// The page's own core (window.tesmarin.core, as bundled into web/dist) runs
// generated programs of both machines, every pipe type, forwarding on and
// off, in both languages, and gives the native tool's run document for the
// file it saves. The same C++ runs on both sides, so a difference is a
// mistake of the binding or of the bundle.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { generator, runToolAsync, toolArgs } from '../core/test/programs.mjs';
import { suite } from './driving.mjs';
import { tool } from './harness.mjs';

const { fresh } = suite();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-generated-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

/// Runs `work` over `items`, `width` at a time, in the items' order.
async function pooled(items, width, work) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const k = next++;
      results[k] = await work(items[k], k);
    }
  };
  await Promise.all(Array.from({ length: width }, worker));
  return results;
}

test('generated programs: the page\'s core runs them as the tool runs their saved files', async () => {
  const gen = generator(1616);
  const cases = Array.from({ length: 300 }, (_, n) => {
    const settings = gen.settings(n % 2 === 0 ? 'varnel' : 'moskar');
    // Both ways to the end: pressing "Lépés" until complete, and "Futtatás végig".
    return { settings, lines: gen.program(settings.sim), toEnd: n % 3 === 0 ? 'steps' : 'run' };
  });
  const page = await fresh();
  const runs = await page.evaluate((cases) => {
    const { core } = window.tesmarin;
    return cases.map(({ settings, lines, toEnd }) => {
      const session = new core.Session(settings.sim);
      session.setLanguage(settings.lang);
      if (settings.sim === 'varnel') {
        session.setPipe(settings.pipe);
        session.setForwarding(settings.forwarding);
      }
      for (const line of lines) session.insert(line);
      const messages = session.messages();
      const bytes = Array.from(session.save());
      session.determine();
      if (toEnd === 'run') session.runToEnd();
      else for (let presses = 0; presses < 300 && !session.editor().run_complete; ++presses) session.step();
      const run = session.run();
      session.close();
      return { messages, bytes, run };
    });
  }, cases);
  assert.deepEqual(page.errors, []);

  const expected = await pooled(cases, 2, ({ settings }, n) => {
    const file = path.join(scratch, `generated-${n}.mmp`);
    fs.writeFileSync(file, Uint8Array.from(runs[n].bytes));
    return runToolAsync(tool, ['run', ...toolArgs(settings), '--format', 'json'], file);
  });
  cases.forEach(({ settings, lines, toEnd }, n) => {
    const trace = `${JSON.stringify(settings)} ${toEnd}: ${lines.join('; ')}`;
    assert.deepEqual(runs[n].messages, [], trace);
    assert.deepEqual(runs[n].run, JSON.parse(expected[n]), trace);
  });
});
