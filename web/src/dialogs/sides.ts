// The comparison's two complete runs with their charts. The core's compare
// call answers each side's caption and figures; the charts come from a
// second session of the same machine that runs the side's setting: the
// program as "Ment" writes it, the pipe and forwarding of the side, and for
// the best order the order "Legjobb sorrend" would apply.
import type { Session } from '../core';
import { editorOf, loadInto, runOf, type RunDoc } from './docs';

export type CompareKindName = 'forwarding' | 'pipe' | 'order';

/// The choices a machine offers, in the order the windows list them.
export function compareKinds(sim: 'varnel' | 'moskar'): CompareKindName[] {
  return sim === 'varnel' ? ['forwarding', 'pipe', 'order'] : ['order'];
}

export interface SideRun {
  run: RunDoc;
  reasons: string[][]; // each held cell's sentence with its "until", '' elsewhere
}

/// Side 0 (above) or 1 (below) of `kind`, run to its end. The settings not
/// compared are the present session's.
export function runSide(present: Session, sim: 'varnel' | 'moskar', lang: 'hu' | 'en', kind: CompareKindName, side: 0 | 1): SideRun {
  const Make = present.constructor as new (sim: string) => Session;
  const scratch = new Make(sim);
  try {
    scratch.setLanguage(lang);
    if (sim === 'varnel') {
      const editor = editorOf(present);
      const split = kind === 'pipe' ? side === 1 : editor.pipe === 'split';
      const forwarding = kind === 'forwarding' ? side === 1 : editor.forwarding;
      // The pipe type is set first: choosing it empties the program.
      scratch.setPipe(split ? 'split' : 'simple');
      scratch.setForwarding(forwarding);
    }
    loadInto(scratch, present.save() as unknown as Uint8Array);
    if (kind === 'order' && side === 1) {
      scratch.best();
      scratch.applyBest();
    }
    scratch.determine();
    scratch.runToEnd();
    const run = runOf(scratch);
    const reasons = run.chart.map((row, r) =>
      row.map((cell, c) => (cell === 'A*' || cell === 'F*' ? String(scratch.explain(r, c)) : '')),
    );
    return { run, reasons };
  } finally {
    scratch.close();
  }
}
