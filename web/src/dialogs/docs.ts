// The shapes of the core's answers the dialogs read (web/core/session.js
// parses them from the core's JSON), and the few calls they make with them.
import type { Session } from '../core';

export type Cell = string; // a stage name, "A*", "F*", " " once finished, "" before
export interface HeldReason {
  kind: string;
  until: number | null;
  text: string;
}
export interface RunDoc {
  sim: string;
  steps: number;
  program: string[];
  numbers: string[];
  chart: Cell[][];
  why: (HeldReason | null)[][];
}
export interface BestDoc {
  program: string[];
  best: string[];
  moved: number[];
  cycles_before: number | null;
  cycles_after: number | null;
  orders: number;
}
export interface CompareSideDoc {
  caption: string;
  figures: string;
  stats: Record<string, number | null>;
  numbers: string[]; // the instructions' labels
  chart: string[][]; // a row of cells per instruction
  reasons: string[][]; // each held cell's sentence with its "until", '' elsewhere
  labels: string[]; // each row's label with the instruction it holds in that side's order
}
export interface CompareDoc {
  kind: string;
  caption: string;
  sides: CompareSideDoc[];
}
export interface LoadDoc {
  errors: { line: number; message: string }[];
  stopped_at: number | null;
  summary: string;
  boxes: string[];
}
export interface EditorDoc {
  memo: string[];
  list: string[];
  forwarding: boolean;
  pipe: 'simple' | 'split' | null;
}

// The page's Session type says what it says of these answers; the dialogs
// read them through their own shapes above.
export const runOf = (s: Session): RunDoc => s.run() as unknown as RunDoc;
export const bestOf = (s: Session): BestDoc => s.best() as unknown as BestDoc;
export const editorOf = (s: Session): EditorDoc => s.editor() as unknown as EditorDoc;
export const compareOf = (s: Session, kind: string): CompareDoc | null =>
  s.compare(kind) as unknown as CompareDoc | null;
export const loadInto = (s: Session, bytes: Uint8Array): LoadDoc => s.load(bytes) as unknown as LoadDoc;

/// Whether the session holds any instruction: the commands that act on the
/// program do nothing without one, as in the windows.
export function hasProgram(s: Session): boolean {
  return editorOf(s).list.length > 0;
}

/// The columns the run has written so far (at least the steps taken).
export function writtenColumns(run: RunDoc): number {
  let columns = run.steps;
  for (const row of run.chart) columns = Math.max(columns, row.length);
  return columns;
}
