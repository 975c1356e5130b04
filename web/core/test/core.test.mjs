// The WebAssembly core against the native tool: the same programs typed or
// loaded into the binding and run by `tesmarin run` must give the same run
// document, exports and best order, and files must cross the binding byte
// for byte. Catches mistakes of the binding, not of the core, which is the
// same code on both sides.
//
//   node core.test.mjs <tesmarin-core.js> <tesmarin>
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { readTextNames } from '../../gen-texts.mjs';
import { generator, runTool as runToolAt, toolArgs, typedLines } from './programs.mjs';

const [corePath, toolPath] = process.argv.slice(2);
if (!corePath || !toolPath) {
  console.error('usage: node core.test.mjs <tesmarin-core.js> <tesmarin>');
  process.exit(2);
}
const core = await createRequire(import.meta.url)(path.resolve(corePath))();
const golden = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../tests/golden');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tesmarin-core-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

/// Settings a run depends on, as the session's calls.
function openSession({ sim, pipe, forwarding, lang }) {
  const session = new core.Session(sim);
  assert.ok(session.setLanguage(lang));
  if (sim === 'varnel') {
    assert.ok(session.setPipe(pipe));
    assert.ok(session.setForwarding(forwarding));
  }
  return session;
}

const runTool = (args, file) => runToolAt(toolPath, args, file);
function writeScratch(name, bytes) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, bytes);
  return file;
}

/// Presses "Lépés" as the tool does: until the run is complete.
function stepToEnd(session) {
  session.determine();
  for (let presses = 0; !session.editor().run_complete; ++presses) {
    assert.ok(presses < 300, 'the run never completes');
    session.step();
  }
}

// A run stepped to its end shows one column per press, so the whole document,
// steps included, is the tool's.
const worked = [
  { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu', file: 'varnel_forwarding_off_json' },
  { sim: 'varnel', pipe: 'split', forwarding: true, lang: 'en', file: 'varnel_forwarding_off_json' },
  { sim: 'moskar', lang: 'hu', file: 'moskar_explain' },
  { sim: 'moskar', lang: 'en', file: 'moskar_store_json' },
];
for (const example of worked) {
  test(`typed ${example.file} in ${example.sim} ${example.pipe ?? ''} ${example.lang}: the tool's run`, () => {
    const file = path.join(golden, example.file, 'input.mmp');
    const session = openSession(example);
    for (const line of typedLines(file)) session.insert(line);
    assert.deepEqual(session.messages(), []);
    stepToEnd(session);
    const expected = JSON.parse(runTool(['run', ...toolArgs(example), '--format', 'json'], file));
    const actual = session.run();
    assert.deepEqual(actual.chart, expected.chart);
    assert.deepEqual(actual.log, expected.log);
    assert.deepEqual(actual.deps, expected.deps);
    assert.deepEqual(actual, expected);
    // The editor frame's dependency memo is the run's.
    assert.deepEqual(session.editor().deps, expected.deps);
    session.close();
  });
}

test('generated programs: typed, saved, loaded and run as the tool runs them', () => {
  const gen = generator(16);
  for (let n = 0; n < 40; ++n) {
    const sim = n % 2 === 0 ? 'varnel' : 'moskar';
    const settings = gen.settings(sim);
    const lines = gen.program(sim);
    const trace = `${JSON.stringify(settings)} ${lines.join('; ')}`;
    const typed = openSession(settings);
    for (const line of lines) typed.insert(line);
    assert.deepEqual(typed.messages(), [], trace);
    const file = writeScratch(`generated-${n}.mmp`, typed.save());
    stepToEnd(typed);

    const loaded = openSession(settings);
    assert.deepEqual(
      loaded.load(fs.readFileSync(file)),
      { errors: [], error_count: 0, stopped_at: null, summary: '', boxes: [] },
      trace,
    );
    // What a link to it carries is the file itself.
    assert.deepEqual(loaded.program(), typed.save(), trace);
    stepToEnd(loaded);

    const expected = JSON.parse(runTool(['run', ...toolArgs(settings), '--format', 'json'], file));
    assert.deepEqual(typed.run(), expected, trace);
    assert.deepEqual(loaded.run(), expected, trace);
    // Every held cell's sentence is the reason's text with its `until`.
    expected.why.forEach((row, r) =>
      row.forEach((why, c) => {
        const sentence = loaded.explain(r, c);
        if (why === null) assert.equal(sentence, '', trace);
        else assert.ok(sentence.startsWith(why.text), `${trace}: ${sentence} / ${why.text}`);
      }),
    );

    const best = loaded.best();
    assert.deepEqual(best, JSON.parse(runTool(['best', ...toolArgs(settings), '--format', 'json'], file)), trace);
    assert.ok(loaded.applyBest());
    if (best.cycles_after !== null) {
      stepToEnd(loaded);
      assert.equal(loaded.run().stats.cycles, best.cycles_after, trace);
    }
    typed.close();
    loaded.close();
  }
});

test('every export format is the tool\'s', () => {
  // A program both machines take, with held cells and a forwarding.
  const file = writeScratch('both.mmp', ' i1 R1 <- MEM[R2+8]\r\n i2 R3 <- R1 * R1\r\n i3 MEM[R1+4] <- R3\r\n');
  for (const settings of [
    { sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'hu' },
    { sim: 'moskar', lang: 'en' },
  ]) {
    const session = openSession(settings);
    assert.deepEqual(session.load(fs.readFileSync(file)).errors, []);
    stepToEnd(session);
    for (const format of ['text', 'csv', 'markdown', 'html', 'latex', 'svg', 'json']) {
      const args = ['run', ...toolArgs(settings), '--format', format];
      assert.equal(session.exportAs(format, false), runTool(args, file), `${settings.sim} ${format}`);
      if (format !== 'text' && format !== 'json')
        assert.equal(session.exportAs(format, true), runTool([...args, '--chart-only'], file), format);
    }
    assert.equal(session.exportAs('pdf', false), '');
    assert.equal(session.heading(), session.exportAs('markdown', true).split('\n')[0].slice(2));
    session.close();

    // Part of the way: the heading says how far, as the tool's does after as
    // many presses, and is the exports' own.
    const stepped = openSession(settings);
    const exported = () => stepped.exportAs('markdown', true).split('\n')[0].slice(2);
    stepped.load(fs.readFileSync(file));
    assert.match(stepped.heading(), settings.lang === 'en' ? / – before the first step$/ : / – az első lépés előtt$/);
    assert.equal(stepped.heading(), exported());
    stepped.determine();
    for (let k = 0; k < 3; ++k) stepped.step();
    assert.match(stepped.heading(), settings.lang === 'en' ? / – up to cycle 3$/ : / – 3\. ciklusig$/);
    assert.equal(stepped.heading(), exported());
    for (const format of ['csv', 'svg']) {
      const args = ['run', ...toolArgs(settings), '--steps', '3', '--format', format];
      assert.equal(stepped.exportAs(format, false), runTool(args, file), `${settings.sim} ${format} stepped`);
    }
    stepped.close();
  }
});

test('a file crosses the binding byte for byte in every encoding', () => {
  const lines = [' i1 R1 <- R2 + R3', ' i2 R4 <- R1 * 5', 'árvíz ö'];
  const crlf = lines.map((l) => l + '\r\n').join('');
  const encodings = {
    utf8: (text) => Buffer.from(text, 'utf8'),
    utf8Bom: (text) => Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]),
    latin1: (text) => Buffer.from(text, 'latin1'),
    utf16le: (text) => Buffer.from('\ufeff' + text, 'utf16le'),
    utf16be: (text) => Buffer.from('\ufeff' + text, 'utf16le').swap16(),
  };
  // The stored lines alone, as "Ment" writes them: a link carries no rejected line.
  const stored = lines.slice(0, 2).map((l) => l + '\r\n').join('');
  for (const [name, encode] of Object.entries(encodings)) {
    const bytes = encode(crlf);
    const session = new core.Session('varnel');
    const report = session.load(bytes);
    assert.deepEqual(report.errors.map((e) => e.line), [3], name);
    assert.equal(report.summary, 'Hibás sorok: 3.', name);
    assert.deepEqual(session.editor().memo, lines, name);
    assert.deepEqual(Buffer.from(session.save()), bytes, name);
    // Plain ASCII is the same in Latin-1 and UTF-8, and is written as UTF-8.
    assert.deepEqual(Buffer.from(session.program()), name === 'latin1' ? encodings.utf8(stored) : encode(stored), name);
    session.close();
  }
});

test('insert answers whether the line was stored and the end it did not read', () => {
  const session = new core.Session('moskar');
  assert.deepEqual(session.insert('R1 <- R2 + R3R4 <- R1 + R1'), { stored: true, tail: 'R4 <- R1 + R1' });
  assert.deepEqual(session.insert('D1 <- D2 * D3 ű → '), { stored: true, tail: 'ű →' });
  assert.deepEqual(session.insert('R5 <- R1 + R1   '), { stored: true, tail: '' });
  assert.deepEqual(session.insert('R1 <- R2 / R3 x'), { stored: false, tail: '' });
  assert.equal(session.messages().length, 1);
  assert.equal(session.editor().memo.length, 3);
  session.close();
});

test('the language switch changes every text and nothing else', () => {
  const session = new core.Session('varnel');
  session.insert('R1 <- R2 / R3');
  const [hu] = session.messages();
  assert.ok(session.setLanguage('en'));
  session.insert('R1 <- R2 / R3');
  const [en] = session.messages();
  assert.deepEqual([hu.caption, en.caption], ['HIBA', 'ERROR']);
  assert.notEqual(hu.text, en.text);
  assert.equal(session.setLanguage('de'), false);
  assert.equal(session.editor().lang, 'en');

  for (const line of ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4']) session.insert(line);
  assert.ok(session.setForwarding(false));
  stepToEnd(session);
  const english = session.run();
  const englishFigures = session.figures();
  session.setLanguage('hu');
  const hungarian = session.run();
  assert.deepEqual(hungarian.chart, english.chart);
  assert.deepEqual(hungarian.log, english.log);
  const held = (run) => run.why.flat().filter((w) => w !== null).map((w) => w.text);
  assert.ok(held(english).length > 0);
  held(english).forEach((text, k) => assert.notEqual(text, held(hungarian)[k]));
  assert.notDeepEqual(session.figures().map((f) => f.label), englishFigures.map((f) => f.label));
  session.close();
});

test('moves, undo, step back and the clears act as the window\'s buttons', () => {
  const session = new core.Session('varnel');
  for (const line of ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R6 + R7']) session.insert(line);
  assert.equal(session.verdict(), null);
  assert.equal(session.move(2, 1), true);
  assert.equal(session.verdict().warns, false);
  assert.match(session.verdict().text, /\S/);
  assert.deepEqual(session.run().program, ['R1 <- MEM[R2+8]', 'R5 <- R6 + R7', 'R3 <- R1 + R4']);
  assert.ok(session.editor().can_undo);
  session.undo();
  assert.deepEqual(session.run().program, ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R6 + R7']);
  assert.equal(session.verdict().warns, false);
  // A move that turns a dependence round is made, with a warning.
  assert.equal(session.move(1, 0), true);
  assert.equal(session.verdict().warns, true);
  // Without an item in the first list nothing moves, and a box says so.
  assert.equal(session.move(-1, 0), false);
  assert.equal(session.messages().length, 1);
  // The lists keep a choice between clicks.
  session.chooseFrom(2);
  assert.equal(session.editor().move_from, 2);
  assert.equal(session.chooseTo(0), true);
  assert.equal(session.run().program[0], 'R5 <- R6 + R7');
  session.undo();
  session.undo();

  assert.match(session.status().step, /Meghatároz/);

  session.determine();
  session.step();
  session.step();
  const two = session.run();
  session.step();
  assert.ok(session.editor().can_step_back);
  session.stepBack();
  assert.deepEqual(session.run(), two);
  assert.equal(session.status().step, '');
  session.runToEnd();
  const finished = session.run().stats;
  assert.equal(session.status().step, `A futás véget ért: ${finished.cycles} ciklus, CPI: ${finished.cpi.toFixed(2).replace('.', ',')}.`);
  assert.match(session.status().figures, new RegExp(`^Ciklusok: ${finished.cycles} / ${finished.cycles} `));
  session.clearResult();
  assert.deepEqual(session.run().chart.flat().filter((c) => c !== ''), []);
  session.deleteLast();
  assert.equal(session.editor().memo.length, 2);
  session.clearAll();
  assert.deepEqual(session.editor().memo, []);
  assert.equal(session.applyBest(), false);
  // Moskar has neither a forwarding box nor a pipe type.
  const moskar = new core.Session('moskar');
  assert.equal(moskar.setForwarding(false), false);
  assert.equal(moskar.setPipe('split'), false);
  assert.equal(moskar.editor().pipe, null);
  moskar.close();
  session.close();
});

test('a copy of cells is the tab text, the HTML table and the picture', () => {
  const session = new core.Session('varnel');
  for (const line of ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4']) session.insert(line);
  session.setForwarding(false);
  stepToEnd(session);
  const text = session.copy(0, 2, 0, 3, 'text').split('\n');
  assert.deepEqual(text[0].split('\t').slice(1), ['1', '2', '3']);
  assert.equal(text[1].split('\t')[1], 'IF');
  assert.match(session.copy(0, 2, 0, 99, 'html'), /<table[^>]*>[\s\S]*title="[^"]+"[\s\S]*<\/table>/);
  // The picture of the block: its clock numbers, labels and cells, nothing else.
  const svg = session.copy(1, 2, 2, 4, 'svg');
  assert.match(svg, /^<\?xml[\s\S]*<svg [\s\S]*<\/svg>\n$/);
  const texts = [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((match) => match[1]);
  assert.deepEqual(texts, ['Utasítás', '3', '4', 'i2', 'ID', 'A*']);
  assert.equal(session.copy(0, 2, 0, 3, 'pdf'), '');
  session.close();
});

test('the export kinds: each one the core writes is the tool\'s --format of its name, the drawn ones are drawn', () => {
  const file = writeScratch('kinds.mmp', ' i1 R1 <- MEM[R2+8]\r\n i2 R3 <- R1 + R1\r\n');
  const settings = { sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'en' };
  const session = openSession(settings);
  session.load(fs.readFileSync(file));
  stepToEnd(session);
  const kinds = session.exportKinds();
  for (const kind of kinds) {
    assert.match(kind.extension, /^[a-z]+$/, kind.name);
    assert.notEqual(kind.caption, '', kind.name);
    if (kind.drawn) assert.equal(session.exportAs(kind.name, false), '', kind.name);
    else
      assert.equal(
        session.exportAs(kind.name, false),
        runTool(['run', ...toolArgs(settings), '--format', kind.name], file),
        kind.name,
      );
  }
  assert.deepEqual(
    kinds.filter((kind) => kind.drawn).map((kind) => kind.name),
    ['png', 'pdf'],
  );
  session.close();
});

test('the best order\'s box, the comparison\'s choices and the commands\' states come from the core', () => {
  const session = new core.Session('varnel');
  assert.equal(Object.values(session.commands()).filter((on) => !on).length, 10);
  for (const line of ['R1 <- MEM[R2+8]', 'R3 <- R1 + R4', 'R5 <- R6 + R7']) session.insert(line);
  const commands = session.commands();
  assert.ok(commands.best_order && commands.copy && commands.save && !commands.undo && !commands.step_back);
  // The box's lines are the tool's best order, numbered by row.
  const best = session.best();
  const view = session.bestView();
  const numbered = (texts) => texts.map((text, k) => ` i${k + 1} ${text}`);
  assert.deepEqual([view.present, view.best], [numbered(best.program), numbered(best.best)]);
  assert.equal(view.unchanged, best.moved.every((row, k) => row === k + 1));
  assert.equal(view.best_caption, `Legjobb sorrend: ${best.cycles_after} ciklus`);
  assert.ok(session.applyBest());
  assert.ok(session.commands().undo);
  assert.deepEqual(
    session.compareKinds().map(({ kind }) => kind),
    ['forwarding', 'pipe', 'order'].filter((kind) => session.compare(kind) !== null),
  );
  const moskar = new core.Session('moskar');
  moskar.setLanguage('en');
  assert.deepEqual(moskar.compareKinds(), [{ kind: 'order', caption: moskar.compare('order').caption }]);
  moskar.close();
  session.close();
});

test('"Összehasonlítás": each side\'s figures are the tool\'s run in that side\'s setting', () => {
  // Every figure but the other settings' cycles, which the sides do not count.
  const own = ({ cycles_other_forwarding, cycles_other_pipe, ...stats }) => stats;
  const gen = generator(61);
  for (let n = 0; n < 16; ++n) {
    const sim = n % 2 === 0 ? 'varnel' : 'moskar';
    const settings = {
      sim,
      pipe: gen.pick(0, 1) ? 'split' : 'simple',
      forwarding: gen.pick(0, 1) === 1,
      lang: gen.pick(0, 1) ? 'en' : 'hu',
    };
    // Short enough for the best order's search to stay quick.
    const lines = gen.program(sim).slice(0, 5);
    const trace = `${JSON.stringify(settings)} ${lines.join('; ')}`;
    const session = openSession(settings);
    for (const line of lines) session.insert(line);
    const file = writeScratch(`compared-${n}.mmp`, session.save());
    const toolRun = (changed) =>
      JSON.parse(runTool(['run', ...toolArgs({ ...settings, ...changed }), '--format', 'json'], file));

    const expected = { order: [toolRun({})] };
    if (sim === 'varnel') {
      expected.forwarding = [toolRun({ forwarding: false }), toolRun({ forwarding: true })];
      expected.pipe = [toolRun({ pipe: 'simple' }), toolRun({ pipe: 'split' })];
    } else {
      assert.equal(session.compare('forwarding'), null, trace);
      assert.equal(session.compare('pipe'), null, trace);
    }
    // The best order's side is the run after "Alkalmaz" of that order.
    const best = openSession(settings);
    for (const line of lines) best.insert(line);
    best.best();
    assert.ok(best.applyBest(), trace);
    stepToEnd(best);
    expected.order.push(best.run());
    best.close();

    for (const [kind, sides] of Object.entries(expected)) {
      const compared = session.compare(kind);
      assert.equal(compared.kind, kind, trace);
      assert.deepEqual(compared.sides.map((side) => own(side.stats)), sides.map((run) => own(run.stats)), `${trace} ${kind}`);
      // Each side's grid is that run's chart; a held cell, and only a held
      // cell, has its sentence, which goes on with the cycle it lasts until.
      compared.sides.forEach((side, k) => {
        const run = sides[k];
        assert.deepEqual(side.numbers, run.numbers.slice(0, lines.length), `${trace} ${kind} ${k}`);
        // Each row is named with the instruction it holds in that side's order.
        assert.deepEqual(side.labels, run.program.map((text, r) => `i${r + 1} ${text}`), `${trace} ${kind} ${k}`);
        assert.deepEqual(side.chart, run.chart, `${trace} ${kind} ${k}`);
        side.reasons.forEach((row, r) =>
          row.forEach((reason, c) => {
            const why = run.why[r][c] ?? null;
            assert.equal(reason === '', why === null, `${trace} ${kind} ${k} [${r},${c}]`);
            if (why) assert.ok(reason.startsWith(why.text), `${reason} / ${why.text}`);
          }),
        );
      });
      for (const side of compared.sides) {
        const head = settings.lang === 'en' ? 'Cycles' : 'Ciklusok';
        assert.ok(side.figures.startsWith(`${head}: ${side.stats.cycles} / ${side.stats.cycles_total} `), side.figures);
        assert.match(side.caption, /\S/);
      }
      assert.notEqual(compared.sides[0].caption, compared.sides[1].caption, trace);
    }
    session.close();
  }
  const empty = new core.Session('varnel');
  assert.deepEqual(empty.compare('order'), { kind: 'order', caption: 'Mostani / legjobb sorrend', sides: [] });
  assert.equal(empty.compare('speed'), null);
  empty.close();
});

test('the catalogue is every text in id order, in the language asked for', () => {
  // The names as the page's build reads them from the header.
  const names = readTextNames(path.join(golden, '../../model/Texts.h'));
  const session = new core.Session('varnel');
  for (const lang of ['hu', 'en']) {
    const texts = session.catalogue(lang);
    assert.equal(texts.length, names.length, lang);
    session.setLanguage(lang);
    const at = (name) => texts[names.indexOf(name)];
    session.insert('R1 <- R2 / R3');
    assert.equal(session.messages()[0].caption, at('ErrorCaption'), lang);
    session.insert('R1 <- R2 + R3');
    assert.equal(session.status().step, at('StatusNeedsDetermine'), lang);
    assert.equal(session.figures()[0].label, at('StatCycles'), lang);
    session.clearAll();
  }
  assert.notDeepEqual(session.catalogue('hu'), session.catalogue('en'));
  assert.equal(session.catalogue('de'), null);
  session.close();
});

/// `tesmarin exercise …`: its standard output and exit status.
function exerciseTool(args) {
  const done = spawnSync(toolPath, ['exercise', ...args], { encoding: 'utf8' });
  return { out: done.stdout, err: done.stderr, status: done.status };
}

/// A generated program's file and the tool's exercise made from it.
function madeExercise(name, settings, lines, extra = []) {
  const typed = openSession(settings);
  for (const line of lines) typed.insert(line);
  const program = writeScratch(`${name}.mmp`, typed.program());
  typed.close();
  const sim = ['--sim', settings.sim];
  if (settings.sim === 'varnel') sim.push('--pipe', settings.pipe, '--forwarding', settings.forwarding ? 'on' : 'off');
  const made = exerciseTool(['make', ...sim, ...extra, program]);
  assert.equal(made.status, 0, made.err);
  return { file: writeScratch(`${name}.tesmarin`, made.out), bytes: Buffer.from(made.out, 'utf8') };
}

test('practice marks an answer exactly as `tesmarin exercise check` does, on both machines', () => {
  const gen = generator(26);
  const table = [
    { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu', extra: [] },
    { sim: 'varnel', pipe: 'split', forwarding: true, lang: 'en', extra: ['--rows', '2-3', '--cycles', '3-6'] },
    { sim: 'moskar', lang: 'hu', extra: [] },
    { sim: 'moskar', lang: 'en', extra: ['--cycles', '2-5'] },
  ];
  for (let n = 0; n < 24; ++n) {
    const settings = table[n % table.length];
    const lines = gen.program(settings.sim);
    const trace = `${JSON.stringify(settings)} ${lines.join('; ')}`;
    const exercise = madeExercise(`practice-${n}`, settings, lines, settings.extra);
    const session = openSession({ ...settings, pipe: 'simple', forwarding: true });
    const grid = session.practise(exercise.bytes);
    assert.equal(grid.error, null, trace);
    assert.equal(grid.exercise.sim, settings.sim, trace);
    assert.equal(grid.rows, lines.length, trace);
    // The session took the exercise's settings and program.
    const editor = session.editor();
    if (settings.sim === 'varnel') {
      assert.equal(editor.pipe, settings.pipe, trace);
      assert.equal(editor.forwarding, settings.forwarding, trace);
    }
    assert.equal(editor.memo_lines, lines.length, trace);

    // The solution marks 100 %; one cell changed and one emptied, two items off.
    const solution = session.solution();
    assert.equal(solution.length, grid.rows, trace);
    const asked = [];
    grid.asked.forEach((row, r) => row.forEach((on, c) => on && asked.push([r, c])));
    grid.hints.forEach((row, r) =>
      row.forEach((hint, c) => assert.equal(hint, grid.asked[r][c] ? '' : solution[r][c].trim(), trace)),
    );
    const cells = solution.map((row) => [...row]);
    const [r1, c1] = asked[gen.pick(0, asked.length - 1)];
    cells[r1][c1] = cells[r1][c1] === 'A*' ? 'ex' : 'a*';
    const [r2, c2] = asked[gen.pick(0, asked.length - 1)];
    if (r2 !== r1 || c2 !== c1) cells[r2][c2] = '';
    const answer = writeScratch(`practice-${n}.json`, JSON.stringify({ cells }));
    const { marking: marked, message } = session.mark({ cells });
    const tool = exerciseTool(['check', '--format', 'json', '--lang', settings.lang, exercise.file, answer]);
    assert.deepEqual(marked, JSON.parse(tool.out), trace);
    assert.equal(message, null, trace);
    assert.equal(tool.status, marked.score.right === marked.score.asked ? 0 : 1, trace);
    assert.equal(marked.score.asked, asked.length, trace);
    assert.ok(marked.score.right < marked.score.asked, trace);
    assert.equal(session.mark({ cells: solution }).marking.score.right, asked.length, trace);

    // Saving gives the exercise back as read, and the present program as the tool makes it.
    assert.deepEqual(Buffer.from(session.writeExercise()), exercise.bytes, trace);
    if (settings.extra.length === 0)
      assert.deepEqual(Buffer.from(session.writeExercise(['chart'])), exercise.bytes, trace);
    session.endPractice();
    assert.equal(session.mark({ cells }), null, trace);
    session.close();
  }
});

/// A text of the catalogue by its TextId name, "%1"… filled in order.
function catalogueText(session, lang, name, ...args) {
  const names = readTextNames(path.join(golden, '../../model/Texts.h'));
  const text = session.catalogue(lang)[names.indexOf(name)];
  return args.reduce((filled, arg, k) => filled.replace(`%${k + 1}`, arg), text);
}

test('step practice marks each predicted column as `tesmarin exercise check` marks the answer up to it', () => {
  const gen = generator(2601);
  const table = [
    { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu', extra: [] },
    { sim: 'varnel', pipe: 'split', forwarding: true, lang: 'en', extra: ['--rows', '1,3', '--cycles', '2-7'] },
    { sim: 'moskar', lang: 'en', extra: [] },
    { sim: 'moskar', lang: 'hu', extra: ['--cycles', '3-6'] },
  ];
  for (let n = 0; n < 8; ++n) {
    const settings = table[n % table.length];
    const lines = gen.program(settings.sim);
    const trace = `${JSON.stringify(settings)} ${lines.join('; ')}`;
    const exercise = madeExercise(`step-${n}`, settings, lines, ['--ask', 'step', ...settings.extra]);
    const session = openSession({ ...settings, pipe: 'simple', forwarding: true });
    const grid = session.practise(exercise.bytes);
    assert.equal(grid.keys, 'predict', trace);
    assert.equal(grid.cycle, 1, trace);
    assert.equal(grid.prompt, catalogueText(session, settings.lang, 'PracticeStepNext', '1'), trace);
    const solution = session.solution();
    // Before a step nothing is marked yet; "Lépés vissza", the best order and the comparison are off.
    assert.equal(session.mark({ cells: [] }).marking.score.asked, 0, trace);
    const commands = session.commands();
    assert.deepEqual([commands.step_back, commands.best_order, commands.compare], [false, false, false], trace);
    // Every column predicted right but for one asked cell, the later columns not yet typed.
    const asked = [];
    grid.asked.forEach((row, r) => row.forEach((on, c) => on && asked.push([r, c])));
    const [wr, wc] = asked.length > 0 ? asked[gen.pick(0, asked.length - 1)] : [-1, -1];
    const cells = solution.map((row) => row.map(() => ''));
    for (let c = 0; c < grid.columns; ++c) {
      for (let r = 0; r < grid.rows; ++r) cells[r][c] = r === wr && c === wc ? (solution[r][c] === 'A*' ? 'EX' : 'a*') : solution[r][c].toLowerCase();
      const stepped = session.stepPractice({ cells });
      const where = `${trace} cycle ${c + 1}`;
      const answer = writeScratch(`step-${n}-${c}.json`, JSON.stringify({ cells, step: c + 1 }));
      const tool = exerciseTool(['check', '--format', 'json', '--lang', settings.lang, exercise.file, answer]);
      assert.deepEqual(stepped.marking, JSON.parse(tool.out), where);
      assert.deepEqual(stepped.column, solution.map((row) => row[c]), where);
      assert.equal(stepped.cycle, c + 2, where);
      assert.equal(stepped.finished, c === grid.columns - 1, where);
      const column = grid.asked.filter((row) => row[c]).length;
      const right = column - (c === wc ? 1 : 0);
      assert.equal(
        stepped.message,
        stepped.finished
          ? catalogueText(session, settings.lang, 'PracticeStepEnd', stepped.marking.text)
          : `${catalogueText(session, settings.lang, 'PracticeStepMarked', String(c + 1), String(right), String(column))} ${catalogueText(session, settings.lang, 'PracticeStepNext', String(c + 2))}`,
        where,
      );
      // "Ellenőrzés" of the same answer, as a language switch asks it again, marks the same columns.
      assert.deepEqual(session.mark({ cells }).marking, stepped.marking, where);
    }
    assert.equal(session.stepPractice({ cells }), null, trace);
    const last = session.mark({ cells }).marking.score;
    assert.deepEqual(last, { right: asked.length - (wr >= 0 ? 1 : 0), asked: asked.length }, trace);
    session.endPractice();
    assert.equal(session.stepPractice({ cells }), null, trace);
    session.close();
  }
});

test('order practice marks the order the moves reached as `tesmarin exercise check` marks it; the solution applies the best order', () => {
  const gen = generator(2602);
  const table = [
    { sim: 'varnel', pipe: 'simple', forwarding: false, lang: 'hu' },
    { sim: 'varnel', pipe: 'split', forwarding: true, lang: 'en' },
    { sim: 'moskar', lang: 'hu' },
  ];
  for (let n = 0; n < 12; ++n) {
    const settings = table[n % table.length];
    let lines = gen.program(settings.sim);
    while (lines.length < 2) lines = gen.program(settings.sim);
    const trace = `${JSON.stringify(settings)} ${lines.join('; ')}`;
    const exercise = madeExercise(`order-${n}`, settings, lines, ['--ask', 'order']);
    const session = openSession(settings);
    const grid = session.practise(exercise.bytes);
    assert.equal(grid.keys, 'free', trace);
    assert.equal(grid.cycle, null, trace);
    assert.equal(grid.prompt, catalogueText(session, settings.lang, 'PracticeOrderMove'), trace);
    const program = writeScratch(`order-${n}.mmp`, session.program());
    const best = JSON.parse(runTool(['best', ...toolArgs(settings), '--format', 'json'], program));
    // Random moves; the rows of the program as it was, in the order the moves left them.
    let order = lines.map((_, k) => k + 1);
    for (let moves = gen.pick(0, 3); moves >= 0; --moves) {
      if (moves > 0) {
        const from = gen.pick(0, lines.length - 1);
        const to = gen.pick(0, lines.length - 1);
        assert.ok(session.move(from, to), trace);
        const [row] = order.splice(from, 1);
        order.splice(from < to ? to - 1 : to, 0, row);
      }
      assert.ok(session.practising(), trace);
      const where = `${trace} order ${order}`;
      // The answer's own order, if any, is not what is marked: the moves are.
      const marked = session.mark({ cells: [], order: [1] });
      const answer = writeScratch(`order-${n}.json`, JSON.stringify({ order }));
      const tool = exerciseTool(['check', '--format', 'json', '--lang', settings.lang, exercise.file, answer]);
      assert.deepEqual(marked.marking, JSON.parse(tool.out), where);
      const [item] = marked.marking.items;
      assert.equal(
        marked.message,
        item.verdict === 'right' ? catalogueText(session, settings.lang, 'PracticeOrderRight', String(best.cycles_after)) : item.explanation,
        where,
      );
    }
    // "Megoldás mutatása": the program takes the best order as a move, which undo takes back.
    const before = session.editor().memo;
    assert.ok(session.applyBestOrder(), trace);
    assert.deepEqual(session.editor().memo.map((line) => line.slice(4)), best.best, trace);
    const solved = session.mark({ cells: [] });
    assert.equal(solved.marking.items[0].verdict, 'right', trace);
    session.undo();
    assert.deepEqual(session.editor().memo, before, trace);
    // A load ends it, as does leaving it; another exercise's program does not count moves against this one.
    session.load(fs.readFileSync(program));
    assert.equal(session.practising(), false, trace);
    session.endPractice();
    assert.equal(session.applyBestOrder(), false, trace);
    session.close();
  }
});

test('an exercise file that cannot be used is named as the tool names it and changes nothing', () => {
  const session = openSession({ sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'en' });
  session.insert('R1 <- R2 + R3');
  const cases = [
    '{"tesmarin": "exercise", "version": 2}',
    '{"tesmarin": "exercise", "version": 1, "sim": "varnel", "ask": ["chart"], "program": "!!"}',
    'not json',
  ];
  cases.forEach((text, n) => {
    const bytes = Buffer.from(text);
    const file = writeScratch(`broken-${n}.tesmarin`, bytes);
    const tool = exerciseTool(['show', '--lang', 'en', file]);
    assert.equal(tool.status, 2, text);
    const read = session.readExercise(bytes);
    assert.equal(read.exercise, null, text);
    assert.ok(tool.err.includes(read.error), `${text}: ${tool.err} / ${read.error}`);
    assert.equal(session.practise(bytes).error, read.error, text);
  });
  // Another machine's exercise is not practised on this one.
  const moskar = madeExercise('moskar', { sim: 'moskar', lang: 'en' }, ['R1 <- R2 + R3']);
  assert.equal(session.readExercise(moskar.bytes).exercise.sim, 'moskar');
  assert.ok(session.practise(moskar.bytes).error);
  assert.equal(session.mark({ cells: [] }), null);
  assert.deepEqual(session.editor().memo.length, 1);
  session.close();
});

test('"Új feladat…": the same level and seed draw the same exercise file as `tesmarin exercise new`', () => {
  const modes = [
    { sim: 'varnel', pipe: 'simple', forwarding: true, lang: 'hu' },
    { sim: 'varnel', pipe: 'split', forwarding: false, lang: 'en' },
    { sim: 'moskar', lang: 'hu' },
  ];
  // Small seeds, and large ones past 2^53 that only the decimal text carries exactly.
  const seeds = ['0', '1', '42', '1000', '9007199254740993', '18446744073709551615'];
  for (const mode of modes) {
    const session = openSession(mode);
    for (const level of ['easy', 'medium', 'hard']) {
      for (const seed of seeds) {
        const drawn = session.generate(level, seed);
        assert.equal(drawn.error, null, `${mode.sim} ${level} ${seed}`);
        const args = ['new', '--sim', mode.sim, '--level', level, '--seed', seed];
        if (mode.sim === 'varnel') args.push('--pipe', mode.pipe, '--forwarding', mode.forwarding ? 'on' : 'off');
        const made = exerciseTool(args);
        assert.equal(made.status, 0, made.err);
        assert.equal(drawn.file, made.out, `${mode.sim} ${level} ${seed}`);
      }
    }
    assert.equal(session.generate('expert', '1').file, null);
    assert.equal(session.generate('easy', '-1').file, null);
    session.close();
  }
});
