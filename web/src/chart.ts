// The chart as an HTML table: the clock row as its header, the number column
// as each row's header, one cell per clock cycle. Its current cell (the one
// last chosen by a click or an arrow key; none before that) is the table's
// active descendant, so the focus stays on the table; a held cell's reason
// shows in the one tooltip on hover and when the cell is current. Shift with
// a click or an arrow key makes a block of cells for "Másolás".
import type { RunDocument } from './core';

export interface Cell {
  row: number;
  column: number;
}
export interface Block {
  firstRow: number;
  endRow: number;
  firstColumn: number;
  endColumn: number;
}

export interface ChartHost {
  reason(cell: Cell): string; // a held cell's sentence, '' for another
  chosen(): void; // the current cell was chosen by a click or a key
  copy(): void; // Ctrl+C while the chart has the focus
}

export class Chart {
  private rows = 0;
  private columns = 0;
  private written = 0;
  private current: Cell | null = null;
  private anchor: Cell | null = null;
  private tipFor: HTMLElement | null = null;
  private marked: HTMLElement[] = []; // the cells marked current or chosen
  private readonly head: HTMLTableSectionElement;
  private readonly body: HTMLTableSectionElement;

  constructor(
    private readonly table: HTMLTableElement,
    private readonly scroller: HTMLElement,
    private readonly tip: HTMLElement,
    private readonly host: ChartHost,
  ) {
    this.head = table.createTHead();
    this.body = table.createTBody();
    table.addEventListener('mousedown', (event) => this.onPress(event));
    table.addEventListener('keydown', (event) => this.onKey(event));
    table.addEventListener('mouseover', (event) => {
      const cell = (event.target as HTMLElement).closest('td');
      if (cell && cell.hasAttribute('data-held')) this.showTip(cell);
    });
    table.addEventListener('mouseout', (event) => {
      const cell = (event.target as HTMLElement).closest('td');
      if (cell && cell === this.tipFor && !cell.contains(event.relatedTarget as Node)) this.showCurrentTip();
    });
    table.addEventListener('focus', () => this.showCurrentTip());
    table.addEventListener('blur', () => this.hideTip());
  }

  /// Draws the run, at least `leastColumns` clock cycles wide; `numberTitle`
  /// heads the number column. A step changes few cells: the table is rebuilt
  /// only when its shape changes, otherwise each cell is written only when
  /// its text or hold changed.
  render(doc: RunDocument, leastColumns: number, numberTitle: string): void {
    const written = doc.chart.reduce((most, row) => Math.max(most, row.length), 0);
    const grew = written > this.written;
    const rows = doc.program.length;
    const columns = Math.max(leastColumns, written);
    this.written = written;
    if (written === 0 || (this.current && (this.current.row >= rows || this.current.column >= columns))) {
      this.current = null;
      this.anchor = null;
    }
    if (rows !== this.rows || columns !== this.columns) this.build(rows, columns);
    const corner = this.head.rows[0].cells[0];
    if (corner.textContent !== numberTitle) corner.textContent = numberTitle;

    for (let r = 0; r < rows; ++r) {
      const tr = this.body.rows[r];
      const number = doc.numbers[r] ?? '';
      if (tr.cells[0].textContent !== number) tr.cells[0].textContent = number;
      const cells = doc.chart[r] ?? [];
      const why = doc.why[r] ?? [];
      for (let c = 0; c < columns; ++c) {
        const td = tr.cells[c + 1];
        const content = cells[c] ?? '';
        if (td.textContent !== content) td.textContent = content;
        const held = why[c]?.kind ?? null;
        if (td.getAttribute('data-held') !== held) {
          if (held === null) td.removeAttribute('data-held');
          else td.setAttribute('data-held', held);
        }
      }
    }
    if (this.tipFor && !this.tipFor.hasAttribute('data-held')) this.hideTip();
    this.markCurrent();
    // A step past the columns in view brings the newest cycle into view,
    // measured once the page is laid out for the coming frame anyway.
    if (grew) {
      const newest = this.cellAt({ row: 0, column: written - 1 });
      requestAnimationFrame(() => this.reveal(newest));
    }
  }

  private build(rows: number, columns: number): void {
    const header = (scope: 'col' | 'row', label: string) => {
      const th = document.createElement('th');
      th.scope = scope;
      th.textContent = label;
      return th;
    };
    const cell = (r: number, c: number) => {
      const td = document.createElement('td');
      td.id = `cell-${r}-${c}`;
      return td;
    };
    // A run past the columns shown (or stepped back to them) adds or drops
    // the columns at the end; the rows and their cells stay.
    if (rows === this.rows && this.head.rows.length === 1) {
      const clock = this.head.rows[0];
      for (let c = this.columns; c < columns; ++c) clock.append(header('col', String(c + 1)));
      for (let c = this.columns; c > columns; --c) clock.lastElementChild?.remove();
      for (let r = 0; r < rows; ++r) {
        const tr = this.body.rows[r];
        for (let c = this.columns; c < columns; ++c) tr.append(cell(r, c));
        for (let c = this.columns; c > columns; --c) tr.lastElementChild?.remove();
      }
      this.columns = columns;
      this.table.style.setProperty('--columns', String(columns));
      if (this.tipFor && !this.tipFor.isConnected) this.hideTip();
      return;
    }
    this.rows = rows;
    this.columns = columns;
    this.table.style.setProperty('--columns', String(columns));
    // The clock row's "1", "2", …; then a row per instruction, its number first.
    const clock = document.createElement('tr');
    clock.append(header('col', ''), ...Array.from({ length: columns }, (_, c) => header('col', String(c + 1))));
    this.head.replaceChildren(clock);
    const body = Array.from({ length: rows }, (_, r) => {
      const tr = document.createElement('tr');
      tr.append(header('row', ''));
      for (let c = 0; c < columns; ++c) tr.append(cell(r, c));
      return tr;
    });
    this.body.replaceChildren(...body);
    this.hideTip();
  }

  currentCell(): Cell | null {
    return this.current;
  }

  /// The chosen block of cells (ends excluded), or null before a cell is chosen.
  selection(): Block | null {
    if (!this.current || !this.anchor) return null;
    return {
      firstRow: Math.min(this.anchor.row, this.current.row),
      endRow: Math.max(this.anchor.row, this.current.row) + 1,
      firstColumn: Math.min(this.anchor.column, this.current.column),
      endColumn: Math.max(this.anchor.column, this.current.column) + 1,
    };
  }

  private cellAt(cell: Cell): HTMLTableCellElement | null {
    return this.body.rows[cell.row]?.cells[cell.column + 1] ?? null;
  }

  private choose(cell: Cell, extend: boolean): void {
    this.current = cell;
    if (!extend || !this.anchor) this.anchor = cell;
    this.markCurrent();
    this.reveal(this.cellAt(cell));
    this.host.chosen();
  }

  private markCurrent(): void {
    for (const cell of this.marked) {
      cell.removeAttribute('aria-selected');
      cell.classList.remove('current');
    }
    this.marked = [];
    const block = this.selection();
    if (block)
      for (let r = block.firstRow; r < block.endRow; ++r)
        for (let c = block.firstColumn; c < block.endColumn; ++c) {
          const cell = this.cellAt({ row: r, column: c });
          if (!cell) continue;
          cell.setAttribute('aria-selected', 'true');
          this.marked.push(cell);
        }
    const cell = this.current ? this.cellAt(this.current) : null;
    if (cell) {
      cell.classList.add('current');
      this.marked.push(cell);
      this.table.setAttribute('aria-activedescendant', cell.id);
    } else this.table.removeAttribute('aria-activedescendant');
    if (document.activeElement === this.table) this.showCurrentTip();
  }

  private reveal(cell: HTMLElement | null): void {
    if (!cell) return;
    const view = this.scroller.getBoundingClientRect();
    const box = cell.getBoundingClientRect();
    const numberWidth = this.body.rows[0]?.cells[0]?.getBoundingClientRect().width ?? 0;
    if (box.right > view.right) this.scroller.scrollLeft += box.right - view.right;
    else if (box.left < view.left + numberWidth) this.scroller.scrollLeft -= view.left + numberWidth - box.left;
  }

  private onPress(event: MouseEvent): void {
    if (event.button !== 0) return;
    const td = (event.target as HTMLElement).closest('td');
    if (!td || !this.body.contains(td)) return;
    const row = (td.parentElement as HTMLTableRowElement).sectionRowIndex;
    this.table.focus();
    this.choose({ row, column: td.cellIndex - 1 }, event.shiftKey);
    event.preventDefault();
  }

  private onKey(event: KeyboardEvent): void {
    if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'c') {
      event.preventDefault();
      this.host.copy();
      return;
    }
    if (event.altKey || event.ctrlKey || event.metaKey || this.rows === 0) return;
    const at = this.current ?? { row: 0, column: 0 };
    const moves: Record<string, Cell> = {
      ArrowLeft: { row: at.row, column: at.column - 1 },
      ArrowRight: { row: at.row, column: at.column + 1 },
      ArrowUp: { row: at.row - 1, column: at.column },
      ArrowDown: { row: at.row + 1, column: at.column },
      Home: { row: at.row, column: 0 },
      End: { row: at.row, column: this.columns - 1 },
      PageUp: { row: 0, column: at.column },
      PageDown: { row: this.rows - 1, column: at.column },
    };
    const to = moves[event.key];
    if (!to) return;
    event.preventDefault();
    // The first key chooses the first cell; later ones stop at the edges.
    const next = this.current
      ? {
          row: Math.min(Math.max(to.row, 0), this.rows - 1),
          column: Math.min(Math.max(to.column, 0), this.columns - 1),
        }
      : at;
    this.choose(next, event.shiftKey);
  }

  private showCurrentTip(): void {
    const cell = this.current && document.activeElement === this.table ? this.cellAt(this.current) : null;
    if (cell && cell.hasAttribute('data-held')) this.showTip(cell);
    else this.hideTip();
  }

  private showTip(cell: HTMLElement): void {
    const row = (cell.parentElement as HTMLTableRowElement).sectionRowIndex;
    const reason = this.host.reason({ row, column: (cell as HTMLTableCellElement).cellIndex - 1 });
    if (reason === '') return this.hideTip();
    if (this.tipFor && this.tipFor !== cell) this.tipFor.removeAttribute('aria-describedby');
    this.tipFor = cell;
    cell.setAttribute('aria-describedby', this.tip.id);
    this.tip.textContent = reason;
    this.tip.hidden = false;
    // Centred under the cell (above it when there is no room below), and
    // moved in from the window's edges: measured at the left edge, where its
    // width is its own, not what is left of the window beside its last place.
    this.tip.style.left = `${window.scrollX}px`;
    this.tip.style.top = `${window.scrollY}px`;
    const box = cell.getBoundingClientRect();
    const view = document.documentElement;
    const width = this.tip.offsetWidth;
    const height = this.tip.offsetHeight;
    const left = Math.max(4, Math.min(box.left + box.width / 2 - width / 2, view.clientWidth - width - 4));
    const below = box.bottom + 6 + height < view.clientHeight;
    const top = Math.max(4, below ? box.bottom + 6 : box.top - 6 - height);
    this.tip.style.left = `${left + window.scrollX}px`;
    this.tip.style.top = `${top + window.scrollY}px`;
  }

  private hideTip(): void {
    this.tipFor?.removeAttribute('aria-describedby');
    this.tipFor = null;
    this.tip.hidden = true;
  }
}
