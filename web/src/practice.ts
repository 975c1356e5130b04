// Practice on the chart: the grid of the exercise's complete run, the asked
// cells as small text boxes the student fills by keyboard (a stage name,
// "A*", "F*" or nothing, with the run's stage names offered as completions),
// the others filled in as hints. The core marks the answer; this only shows
// each cell's verdict: a tint with ✓ or ✗, the explanation as its tooltip,
// and a spoken state ("helyes", "hibás, helyesen: A*, mert …").
//
// Step by step the grid fills column by column: the columns stepped show the
// machine's cells with the marks of what was predicted for them, the column
// being predicted has the boxes, and the later ones are empty.
import type { Marking, PracticeGrid, PracticeStep } from './core';
import { text } from './texts';

/// An answer as the core reads one.
export interface Answer {
  cells: string[][];
  figures: Record<string, string>;
  deps: string[];
}

export interface PracticeHost {
  /// The focus moved to another box (`marked`: one with a verdict): the status line follows it.
  cellChosen(marked: boolean): void;
}

interface MarkedCell {
  verdict: 'right' | 'wrong' | 'empty';
  explanation: string;
}

export class Practice {
  readonly table: HTMLTableElement;
  private readonly words: HTMLDataListElement;
  private readonly inputs: (HTMLInputElement | null)[][] = [];
  private readonly marks = new Map<HTMLInputElement, MarkedCell>();
  /// The asked figures' boxes by their names, and the dependency lines' boxes by row.
  private readonly figureInputs = new Map<string, HTMLInputElement>();
  private readonly depsInputs: HTMLInputElement[] = [];
  /// The boxes of the figures and the dependency lines, shown under the chart.
  readonly panel: HTMLElement;
  private current: HTMLInputElement | null = null;
  /// The score of the last check ('' before one), for the status line's right.
  score = '';
  /// "Megoldás mutatása" was chosen: the cells hold the solution and nothing more is marked.
  solved = false;
  /// Step practice: the clock cycle being predicted (1-based; past the last
  /// column once the run is over); null when the whole chart is filled at once.
  private cycle: number | null;
  /// Step practice: what was predicted for each stepped cell, whose box now
  /// shows the machine's cell.
  private readonly predicted = new Map<HTMLInputElement, string>();

  constructor(
    readonly grid: PracticeGrid,
    private readonly host: PracticeHost,
    numberTitle: string,
  ) {
    this.cycle = grid.keys === 'predict' ? grid.cycle : null;
    this.words = document.createElement('datalist');
    this.words.id = 'PracticeWords';
    this.words.append(...grid.words.map((word) => new Option(word)));
    this.table = document.createElement('table');
    this.table.id = 'PracticeGrid';
    this.table.className = 'practice';
    const head = this.table.createTHead().insertRow();
    const corner = document.createElement('th');
    corner.scope = 'col';
    head.append(corner);
    for (let c = 0; c < grid.columns; ++c) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = String(c + 1);
      head.append(th);
    }
    const body = this.table.createTBody();
    for (let r = 0; r < grid.rows; ++r) {
      const tr = body.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = grid.numbers[r];
      tr.append(th);
      const row: (HTMLInputElement | null)[] = [];
      for (let c = 0; c < grid.columns; ++c) {
        const td = tr.insertCell();
        td.id = `practice-${r}-${c}`;
        if (!grid.asked[r][c]) {
          td.textContent = grid.hints[r][c];
          td.className = 'hint';
          row.push(null);
          continue;
        }
        const input = document.createElement('input');
        input.type = 'text';
        input.setAttribute('list', this.words.id);
        input.autocomplete = 'off';
        input.spellcheck = false;
        input.dataset.row = String(r);
        input.dataset.column = String(c);
        input.addEventListener('keydown', (event) => this.onKey(event, r, c));
        input.addEventListener('input', () => this.unmark(input));
        input.addEventListener('focus', () => this.chosen(input));
        td.append(input);
        row.push(input);
      }
      this.inputs.push(row);
    }
    this.table.append(this.words);
    this.table.hidden = !grid.chart;
    this.panel = document.createElement('div');
    this.panel.id = 'PracticeAnswers';
    const box = (label: string) => {
      const row = document.createElement('label');
      const caption = document.createElement('span');
      caption.textContent = label;
      const input = document.createElement('input');
      input.type = 'text';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.addEventListener('input', () => this.unmark(input));
      input.addEventListener('focus', () => this.chosen(input));
      row.append(caption, input);
      this.panel.append(row);
      return input;
    };
    for (const figure of grid.figures) this.figureInputs.set(figure.name, box(figure.label));
    if (grid.deps) for (const number of grid.numbers) this.depsInputs.push(box(number));
    this.panel.hidden = this.figureInputs.size === 0 && this.depsInputs.length === 0;
    this.relabel(numberTitle);
    this.layOut();
  }

  /// Whether the student predicts the chart column by column.
  get stepping(): boolean {
    return this.cycle !== null;
  }

  private chosen(input: HTMLInputElement): void {
    this.current = input;
    this.host.cellChosen(this.marks.has(input));
  }

  /// Step practice: the stepped columns show the machine's cells (their
  /// boxes read-only and out of the Tab order, still reached by the arrow
  /// keys for their marks), the column being predicted its boxes and hints,
  /// the later ones nothing. After "Megoldás mutatása" every column shows.
  private layOut(): void {
    if (this.cycle === null) return;
    const open = this.solved ? this.grid.columns : this.cycle - 1;
    const head = this.table.tHead?.rows[0];
    for (let c = 0; c < this.grid.columns; ++c) head?.cells[c + 1].classList.toggle('open', c === open);
    for (let r = 0; r < this.grid.rows; ++r) {
      const tr = this.table.tBodies[0].rows[r];
      for (let c = 0; c < this.grid.columns; ++c) {
        const td = tr.cells[c + 1];
        const input = this.inputs[r][c];
        td.classList.toggle('open', c === open);
        td.classList.toggle('later', c > open);
        if (!input) {
          td.textContent = c <= open ? this.grid.hints[r][c] : '';
          continue;
        }
        if (c > open) {
          input.remove();
          continue;
        }
        if (!input.isConnected) td.append(input);
        const stepped = c < open;
        input.readOnly = stepped || this.solved;
        input.tabIndex = stepped ? -1 : 0;
      }
    }
  }

  /// The cells' spoken names in the page's language (again after a switch).
  relabel(numberTitle: string): void {
    this.table.setAttribute('aria-label', text('SpokenInstrGrid'));
    const corner = this.table.tHead?.rows[0].cells[0];
    if (corner) corner.textContent = numberTitle;
    this.inputs.forEach((row, r) =>
      row.forEach((input, c) =>
        input?.setAttribute('aria-label', text('PracticeAnswerCell', this.grid.numbers[r], String(c + 1))),
      ),
    );
  }

  /// What a box holds as the student's answer: a stepped cell's prediction, otherwise what it shows.
  private given(input: HTMLInputElement): string {
    return this.predicted.get(input) ?? input.value;
  }

  /// The answer as the core reads one: a row of cells per instruction.
  answer(): Answer {
    return {
      cells: this.inputs.map((row) => row.map((input) => (input ? this.given(input) : ''))),
      figures: Object.fromEntries([...this.figureInputs].map(([name, input]) => [name, input.value])),
      deps: this.depsInputs.map((input) => input.value),
    };
  }

  /// The first box the student types into, for the focus when practice
  /// begins and after a step: the first asked cell shown, else a figure's or
  /// a line's box.
  first(): HTMLInputElement | null {
    for (const row of this.inputs) for (const input of row) if (input?.isConnected && !input.readOnly) return input;
    return this.stepping ? null : this.panel.querySelector('input');
  }

  /// "Lépés" in step practice: the column just predicted shows the machine's
  /// cells, the core's marking of the predictions so far is shown, and the
  /// next column opens.
  step(answer: Answer, stepped: PracticeStep): void {
    if (this.cycle === null) return;
    const column = this.cycle - 1;
    this.inputs.forEach((row, r) => {
      const input = row[column];
      if (!input) return;
      this.predicted.set(input, input.value);
      input.value = stepped.column[r] ?? '';
    });
    this.cycle = stepped.cycle;
    this.layOut();
    this.show(answer, stepped.marking);
  }

  /// The box of a marked item, and what the checked answer held there.
  private boxOf(item: Marking['items'][number], answer: Answer): [HTMLInputElement | undefined, string] {
    if (item.kind === 'cells' && item.row !== null && item.cycle !== null)
      return [this.inputs[item.row - 1]?.[item.cycle - 1] ?? undefined, answer.cells[item.row - 1]?.[item.cycle - 1] ?? ''];
    if (item.kind === 'figures' && item.figure !== null)
      return [this.figureInputs.get(item.figure), answer.figures[item.figure] ?? ''];
    if (item.kind === 'deps' && item.row !== null) return [this.depsInputs[item.row - 1], answer.deps[item.row - 1] ?? ''];
    return [undefined, ''];
  }

  /// The answer last checked, to say its marking again in another language.
  checked: Answer | null = null;

  /// Shows the core's marking of `answer` on the asked cells; a cell changed
  /// since that answer keeps no mark.
  show(answer: Answer, marking: Marking): void {
    this.checked = answer;
    this.score = marking.text;
    for (const item of marking.items) {
      const [input, given] = this.boxOf(item, answer);
      if (!input || this.given(input) !== given) continue;
      const right = item.right === '' ? text('MarkEmpty') : item.right;
      // A cell says why; a figure or a line says what was right.
      const explanation =
        item.explanation ?? (item.verdict === 'wrong' ? text('MarkLineWrong', item.given, right) : text('MarkLineEmpty', right));
      const td = input.parentElement;
      if (!td) continue;
      this.marks.set(input, { verdict: item.verdict, explanation });
      td.dataset.verdict = item.verdict === 'right' ? 'right' : 'wrong';
      td.dataset.mark = item.verdict === 'right' ? '✓' : '✗';
      const spoken =
        item.verdict === 'right'
          ? text('MarkRight')
          : item.explanation === null
            ? explanation
            : text(item.verdict === 'wrong' ? 'MarkSpokenWrong' : 'MarkSpokenEmpty', right, explanation);
      input.setAttribute('aria-description', spoken);
      input.title = item.verdict === 'right' ? text('MarkRight') : explanation;
    }
  }

  /// "Megoldás mutatása": every asked cell holds the complete run's cell
  /// (`cells`, the core's solution), every asked figure and line its right
  /// value (from a marking of the answer as it stands); nothing is marked any
  /// more. Step by step, every column shows.
  reveal(marking: Marking, cells: string[][]): void {
    this.solved = true;
    const answer = this.answer();
    this.inputs.forEach((row, r) =>
      row.forEach((input, c) => {
        if (!input) return;
        input.value = cells[r]?.[c] ?? '';
        input.readOnly = true;
      }),
    );
    for (const item of marking.items) {
      if (item.kind === 'cells') continue;
      const [input] = this.boxOf(item, answer);
      if (!input) continue;
      input.value = item.right;
      input.readOnly = true;
    }
    this.layOut();
  }

  /// The explanation of the cell the student is on, once it was marked ('' otherwise).
  currentExplanation(): string {
    const mark = this.current ? this.marks.get(this.current) : undefined;
    if (!mark) return '';
    return mark.verdict === 'right' ? text('MarkRight') : mark.explanation;
  }

  /// A cell changed after a check loses its mark: it is an answer not yet checked.
  private unmark(input: HTMLInputElement): void {
    if (!this.marks.delete(input)) return;
    const td = input.parentElement as HTMLElement;
    delete td.dataset.verdict;
    delete td.dataset.mark;
    input.removeAttribute('aria-description');
    input.title = '';
    this.host.cellChosen(false);
  }

  /// The arrow keys move to the nearest asked cell that way (Tab and
  /// Shift+Tab go through them in reading order, as the browser does);
  /// Delete empties the cell.
  private onKey(event: KeyboardEvent, r: number, c: number): void {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const moves: Record<string, [number, number]> = {
      ArrowLeft: [0, -1],
      ArrowRight: [0, 1],
      ArrowUp: [-1, 0],
      ArrowDown: [1, 0],
    };
    const input = event.target as HTMLInputElement;
    if (event.key === 'Delete' && !input.readOnly) {
      event.preventDefault();
      input.value = '';
      this.unmark(input);
      return;
    }
    const move = moves[event.key];
    if (!move || event.shiftKey) return;
    // The page's step keys never reach a practice cell.
    event.preventDefault();
    const [dr, dc] = move;
    for (let row = r + dr, column = c + dc; ; row += dr, column += dc) {
      if (row < 0 || row >= this.grid.rows || column < 0 || column >= this.grid.columns) return;
      const next = this.inputs[row][column];
      if (next?.isConnected) {
        next.focus();
        next.select();
        return;
      }
    }
  }
}
