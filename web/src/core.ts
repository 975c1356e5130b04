// The WebAssembly core as the page sees it: the Session object of
// web/core/session.js (one per machine) and the JSON its calls answer with.

export type Sim = 'varnel' | 'moskar';
export type Lang = 'hu' | 'en';
export type Pipe = 'simple' | 'split';

/// A box the core showed: the caption and the text, in the session's language.
export interface MessageBox {
  caption: string;
  text: string;
}

/// Why a chart cell holds "A*" or "F*".
export interface Why {
  kind: string;
  by: number;
  register: string | null;
  via: string | null;
  stage: string | null;
  until: number;
  text: string;
}

export interface RunStats {
  cycles: number;
  cycles_total: number | null;
  fetched: number;
  finished: number;
  cpi: number | null;
  raw: number;
  war: number;
  waw: number;
  occupied: number;
  forwardings: number;
  cycles_other_forwarding: number | null;
  cycles_other_pipe: number | null;
}

/// The run as `tesmarin run --format json` writes it, over the columns written so far.
export interface RunDocument {
  sim: Sim;
  pipe: Pipe | null;
  forwarding: boolean;
  steps: number;
  program: string[];
  errors: { line: number; message: string }[];
  deps: string[];
  numbers: string[];
  chart: string[][];
  log: string[];
  why: (Why | null)[][];
  stats: RunStats;
}

/// The editor frame and the states the menu entries follow.
export interface EditorState {
  memo: string[]; // its first lines, each cut to what a memo shows
  memo_lines: number; // how many lines the memo holds
  deps: string[];
  list: string[];
  move_from: number;
  move_to: number;
  can_undo: boolean;
  can_step_back: boolean;
  run_complete: boolean;
  run_in_progress: boolean;
  deps_ready: boolean;
  forwarding: boolean;
  pipe: Pipe | null;
  lang: Lang;
  least_columns: number; // the clock cycles a chart shows before a long run widens it
}

export interface LoadReport {
  errors: { line: number; message: string }[]; // the first 100
  error_count: number;
  stopped_at: number | null;
  summary: string;
  boxes: string[]; // the boxes' texts, in order, under the caption "HIBA"
}

/// One side of "Összehasonlítás": its complete run's grid and the figures under it.
export interface CompareSide {
  caption: string;
  figures: string; // the line under the grid
  stats: RunStats;
  numbers: string[]; // the instructions' labels
  chart: string[][]; // a row of cells per instruction
  reasons: string[][]; // each held cell's sentence with its "until", '' elsewhere
  labels: string[]; // each row's label with the instruction it holds in that side's order
}

export interface CompareDocument {
  kind: string;
  caption: string;
  sides: CompareSide[]; // none without a program
}

/// A choice "Összehasonlítás" offers: the name compare() takes and its caption.
export interface CompareChoice {
  kind: string;
  caption: string;
}

/// The best order as `tesmarin best --format json` writes it.
export interface BestDocument {
  sim: Sim;
  pipe: Pipe | null;
  forwarding: boolean;
  program: string[];
  errors: { line: number; message: string }[];
  best: string[];
  moved: number[];
  cycles_before: number | null;
  cycles_after: number | null;
  orders: number;
}

/// "Legjobb sorrend" as its box shows it.
export interface BestView {
  unchanged: boolean; // the present order is best already: nothing to apply
  present: string[]; // the present order's lines, numbered
  best: string[]; // the best order's lines, numbered
  present_caption: string;
  best_caption: string;
  orders_caption: string;
}

/// A kind of file "Exportálás" writes, as the core's table has it.
export interface ExportKind {
  name: string; // what exportAs() takes; a drawn kind is drawn from 'svg'
  extension: string;
  caption: string;
  mime: string;
  drawn: boolean;
}

/// The commands of the menus and their keys, as the core names them.
export type CommandName =
  | 'load'
  | 'save'
  | 'export'
  | 'print'
  | 'undo'
  | 'best_order'
  | 'copy'
  | 'determine'
  | 'step'
  | 'step_back'
  | 'run_to_end'
  | 'clear_result'
  | 'clear_all'
  | 'compare';
/// Which commands have something to act on now.
export type CommandStates = Record<CommandName, boolean>;

/// An exercise's settings and what it asks (`readExercise`, `practise`).
export interface ExerciseSummary {
  sim: Sim;
  pipe: Pipe | null;
  forwarding: boolean;
  title: string;
  text: string;
  ask: string[];
  rows: number[];
  cycles: number[];
  figures: string[];
}

/// The grid a student fills: `asked` 1 where a cell is asked, `hints` the
/// others as the chart shows them, `words` the completion list.
export interface PracticeGrid {
  error: string | null;
  exercise: ExerciseSummary;
  load: string;
  rows: number;
  columns: number;
  numbers: string[];
  asked: number[][];
  hints: string[][];
  words: string[];
  chart: boolean; // whether cells are asked
  figures: { name: string; label: string }[]; // the figures asked
  deps: boolean; // whether the dependency lines are asked
  /// What the step keys do while practising: step the prediction (step
  /// practice), say why they do not step, or step the session's run.
  keys: 'predict' | 'refused' | 'free';
  cycle: number | null; // step practice: the clock cycle predicted first
  prompt: string; // what the status line says as practice begins
}

/// The core's marking, as `tesmarin exercise check --format json` writes it.
export interface Marking {
  score: { right: number; asked: number };
  text: string;
  kinds: Record<'cells' | 'figures' | 'deps' | 'order', { right: number; asked: number }>;
  items: {
    kind: 'cells' | 'figures' | 'deps' | 'order';
    row: number | null;
    cycle: number | null;
    figure: string | null;
    verdict: 'right' | 'wrong' | 'empty';
    given: string;
    right: string;
    explanation: string | null;
  }[];
}

/// A marking as practice shows it, with what the status line says of it (null: nothing).
export interface PracticeMarking {
  marking: Marking;
  message: string | null;
}

/// "Lépés" in step practice: the prediction marked and the column stepped.
export interface PracticeStep extends PracticeMarking {
  message: string;
  column: string[]; // the stepped column's cells as the chart shows them
  cycle: number; // the clock cycle predicted next
  finished: boolean;
}

/// An answer as the core reads one.
export interface AnswerDocument {
  cells: string[][];
  figures?: Record<string, string>;
  deps?: string[];
}

export interface Session {
  readonly sim: Sim;
  close(): void;
  setLanguage(code: Lang): boolean;
  /// "Beilleszt": whether the line was stored, and the end of it that was not read ('' when none).
  insert(line: string): { stored: boolean; tail: string };
  deleteLast(): void;
  determine(): void;
  step(): void;
  stepBack(): void;
  runToEnd(): void;
  clearResult(): void;
  clearAll(): void;
  undo(): void;
  setForwarding(on: boolean): boolean;
  setPipe(pipe: Pipe): boolean;
  chooseFrom(item: number): void;
  chooseTo(item: number): boolean;
  move(from: number, to: number): boolean;
  verdict(): { text: string; warns: boolean } | null;
  load(bytes: Uint8Array): LoadReport;
  /// "Betölt" from a file's stream of `length` bytes; null when more came.
  loadStream(stream: ReadableStream<Uint8Array>, length: number): Promise<LoadReport | null>;
  save(): Uint8Array;
  program(): Uint8Array;
  best(): BestDocument;
  bestView(): BestView;
  applyBest(): boolean;
  run(): RunDocument;
  editor(): EditorState;
  explain(row: number, column: number): string;
  figures(): { label: string; value: string }[];
  status(): { figures: string; step: string };
  compare(kind: string): CompareDocument | null;
  compareKinds(): CompareChoice[];
  exportAs(format: string, chartOnly: boolean): string;
  exportKinds(): ExportKind[];
  copy(firstRow: number, endRow: number, firstColumn: number, endColumn: number, kind: 'text' | 'html' | 'svg'): string;
  heading(): string;
  commands(): CommandStates;
  messages(): MessageBox[];
  catalogue(code: Lang): string[] | null;
  /// Reads an exercise file and changes nothing.
  readExercise(bytes: Uint8Array): { error: string | null; exercise: ExerciseSummary | null };
  /// Begins practice: the exercise's settings and program, and the grid to fill.
  practise(bytes: Uint8Array): PracticeGrid | { error: string };
  /// "Ellenőrzés": in step practice up to the columns stepped, the order as the moves left it.
  mark(answer: AnswerDocument): PracticeMarking | { error: string } | null;
  /// "Lépés" in step practice; null outside it and once the run is over.
  stepPractice(answer: AnswerDocument): PracticeStep | { error: string } | null;
  /// Whether the exercise still applies to the session's program.
  practising(): boolean;
  /// "Megoldás mutatása" of an order: the best order applied as a move.
  applyBestOrder(): boolean;
  solution(): string[][] | null;
  endPractice(): void;
  /// The exercise file: of the present program asking `ask`, or the one being practised.
  writeExercise(ask?: string[]): Uint8Array;
}

/// The loaded module: `new core.Session('varnel')`.
export interface TesmarinModule {
  Session: new (sim: Sim) => Session;
}

declare global {
  /// The factory the core's script defines as a global.
  function TesmarinCore(): Promise<TesmarinModule>;
}
