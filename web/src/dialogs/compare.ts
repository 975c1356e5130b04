// "Összehasonlítás": the present program run twice, differing in the one
// thing chosen, each side's chart as a small table with its figures below.
import { plainCaption } from '../captions';
import type { CompareSide } from '../core';
import type { DialogHost } from './host';
import { runDialog } from './modal';

/// The widest a row's label is shown: any instruction but one with a long ignored tail.
const LabelChars = 30;

function sideTable(side: CompareSide, columns: number, captionId: string, gridId: string): HTMLTableElement {
  const table = document.createElement('table');
  table.id = gridId;
  table.setAttribute('aria-labelledby', captionId);
  const head = table.createTHead().insertRow();
  const corner = document.createElement('th');
  corner.className = 'tm-label';
  head.append(corner);
  for (let c = 0; c < columns; ++c) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = String(c + 1);
    head.append(th);
  }
  const body = table.createTBody();
  side.chart.forEach((cells, r) => {
    const row = body.insertRow();
    // The row's label with the instruction it holds in that side's order;
    // one cut short by the column's width reads whole in its tooltip.
    const label = document.createElement('th');
    label.scope = 'row';
    label.className = 'tm-label';
    label.textContent = side.labels[r] ?? '';
    label.title = label.textContent;
    row.append(label);
    for (let c = 0; c < columns; ++c) {
      const td = row.insertCell();
      const cell = cells[c] ?? '';
      td.textContent = cell;
      const reason = side.reasons[r]?.[c] ?? '';
      if (reason !== '') {
        td.dataset.held = cell;
        td.title = reason;
      }
    }
  });
  return table;
}

/// Fills `into` with the sides of `kind` as they are now.
function showSides(host: DialogHost, kind: string, into: HTMLElement, described: HTMLElement): void {
  const doc = host.session().compare(kind);
  into.replaceChildren();
  const ids: string[] = [];
  // The core runs no sides without a program.
  if (!doc || doc.sides.length < 2) {
    const none = document.createElement('p');
    none.id = 'NoProgramLabel';
    none.className = 'tm-text';
    none.textContent = host.text('CompareNoProgram');
    into.append(none);
    ids.push(none.id);
  } else {
    // At least as many cycles as the main chart, and both sides the same
    // number, so that their cycles line up.
    let columns = host.session().editor().least_columns;
    for (const side of doc.sides) for (const row of side.chart) columns = Math.max(columns, row.length);
    // Both sides' labels as wide as the longest of them (at most LabelChars),
    // so that their cycles stay one above the other.
    let labelChars = 2;
    for (const side of doc.sides) for (const label of side.labels) labelChars = Math.max(labelChars, label.length);
    into.style.setProperty('--tm-label', `${Math.min(labelChars, LabelChars) + 1}ch`);
    doc.sides.slice(0, 2).forEach((side, k) => {
      const suffix = String(k + 1);
      const caption = document.createElement('p');
      caption.id = `Caption${suffix}`;
      caption.className = 'tm-side-caption';
      caption.textContent = side.caption;
      const scroller = document.createElement('div');
      scroller.className = 'tm-side';
      scroller.append(sideTable(side, columns, caption.id, `Grid${suffix}`));
      const figures = document.createElement('p');
      figures.id = `Figures${suffix}`;
      figures.className = 'tm-figures';
      figures.textContent = side.figures;
      into.append(caption, scroller, figures);
      ids.push(figures.id);
    });
  }
  described.setAttribute('aria-describedby', ids.join(' '));
}

export async function showCompare(host: DialogHost): Promise<void> {
  const kinds = host.session().compareKinds();
  const top = document.createElement('div');
  top.className = 'tm-choice';
  const label = document.createElement('label');
  label.id = 'WhatLabel';
  label.htmlFor = 'WhatBox';
  const { text, key } = plainCaption(host.text('CompareWhat'));
  label.textContent = text;
  const box = document.createElement('select');
  box.id = 'WhatBox';
  if (key) box.accessKey = key;
  for (const { kind, caption } of kinds) box.add(new Option(caption, kind));
  top.append(label, box);
  const sides = document.createElement('div');
  sides.id = 'CompareSides';

  const opened = runDialog({
    id: 'CompareForm',
    caption: host.text('CompareTitle'),
    body: [top, sides],
    describedBy: [],
    buttons: [{ caption: host.text('BestClose'), value: 'close', id: 'CloseButton' }],
    defaultValue: 'close',
    cancelValue: 'close',
    wide: true,
  });
  const dialog = document.getElementById('CompareForm');
  if (dialog) {
    const follow = () => showSides(host, box.value, sides, dialog);
    box.addEventListener('change', follow);
    follow();
  }
  await opened;
}
