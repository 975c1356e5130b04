// What the core's tests and the page's tests share: the native tool run on a
// program file, the same settings as the tool's options, and random programs
// of the shapes the parser takes.
import { execFile, execFileSync } from 'node:child_process';
import fs from 'node:fs';

/// Settings a run depends on, as the tool's options.
export function toolArgs({ sim, pipe, forwarding, lang }) {
  const args = ['--sim', sim, '--lang', lang];
  if (sim === 'varnel') args.push('--pipe', pipe, '--forwarding', forwarding ? 'on' : 'off');
  return args;
}

/// The tool's standard output; a rejected line or an incomplete run still
/// prints its document, with a nonzero exit.
export function runTool(tool, args, file) {
  try {
    return execFileSync(tool, [...args, file], { encoding: 'utf8', stdio: 'pipe' });
  } catch (failure) {
    if (failure.stdout) return failure.stdout;
    throw failure;
  }
}

/// The same, without blocking, for many runs at once.
export function runToolAsync(tool, args, file) {
  return new Promise((resolve, reject) => {
    execFile(tool, [...args, file], { encoding: 'utf8' }, (failure, stdout) => {
      if (failure && !stdout) reject(failure);
      else resolve(stdout);
    });
  });
}

/// The typed lines of a program file: the number part (four characters) dropped.
export function typedLines(file) {
  return fs.readFileSync(file, 'utf8').split(/\r?\n/).filter((l) => l !== '').map((l) => l.slice(4));
}

/// Random programs of the shapes the parser takes, over few registers so that
/// every kind of dependence is common; a seeded generator, so a failure repeats.
export function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state;
  };
  // The high bits: a power-of-two LCG's low bits run in short cycles (the
  // lowest one alternates), which would leave some settings never drawn together.
  const pick = (lo, hi) => lo + Math.floor((next() / 2 ** 32) * (hi - lo + 1));
  const R = () => `R${pick(0, 6)}`;
  const D = () => `D${pick(0, 4)}`;
  const op = () => '+-*'[pick(0, 2)];
  const mem = () => `MEM[${R()}${pick(0, 1) ? '+' : '-'}${pick(0, 16)}]`;
  const shapes = {
    varnel: [
      () => `${R()} <- ${R()} ${op()} ${R()}`,
      () => `${R()} <- ${R()} ${op()} ${pick(0, 99)}`,
      () => `${R()} <- ${mem()}`,
      () => `${mem()} <- ${R()}`,
      () => `${mem()} <- ${mem()}`,
    ],
    moskar: [
      () => `${R()} <- ${R()} ${op()} ${R()}`,
      () => `${D()} <- ${D()} ${op()} ${D()}`,
      () => `${D()} <- ${D()} ${op()} ${pick(0, 99)}`,
      () => `${R()} <- ${mem()}`,
      () => `${mem()} <- ${D()}`,
      () => `${D()} <- ${D()}`,
      () => `${mem()} <- ${mem()}`,
    ],
  };
  return {
    pick,
    program(sim) {
      const lines = [];
      for (let k = pick(1, 8); k > 0; --k) lines.push(shapes[sim][pick(0, shapes[sim].length - 1)]());
      return lines;
    },
    /// One machine's settings drawn at random: pipe type, forwarding mostly on, language.
    settings(sim) {
      return { sim, pipe: pick(0, 1) ? 'split' : 'simple', forwarding: pick(0, 3) > 0, lang: pick(0, 1) ? 'en' : 'hu' };
    },
  };
}
