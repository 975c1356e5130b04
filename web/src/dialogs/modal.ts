// The one way every dialog of the page opens: a <dialog> shown modally, its
// caption naming it, its text describing it, its default button focused;
// Escape closes it, and the focus goes back to where it was.
import { plainCaption } from '../captions';

export interface DialogButton {
  caption: string; // a catalogue caption, mnemonic and all
  value: string; // what the dialog answers when it is pressed
  id?: string;
}

export interface DialogLayout {
  id: string; // the dialog element's id, the desktop's object name
  caption: string;
  body: Node[];
  describedBy: string[]; // ids of elements in the body that say what the dialog is about
  buttons: DialogButton[];
  defaultValue: string; // the button that has the focus and answers Enter
  cancelValue: string; // the answer when Escape closes the dialog
  alert?: boolean; // a message box: role alertdialog
  wide?: boolean;
}

let styled = false;
let openDialogs = 0;
let waiting: (() => void)[] = [];

/// Runs `call` when no dialog is open: at once, or after the last one has
/// closed and what its answer started has run (a box queued behind it opens
/// first, and `call` waits for that one too).
export function afterDialogs(call: () => void): void {
  if (openDialogs === 0) call();
  else waiting.push(call);
}

function runWaiting(): void {
  // A task later: the closed dialog's answer is acted on in the promise jobs
  // before it, and the next box of a queue opens there.
  setTimeout(() => {
    if (openDialogs > 0) return; // that dialog's close comes back here
    const calls = waiting;
    waiting = [];
    for (const call of calls) call();
  }, 0);
}

/// While a dialog is open the page behind it takes no keys: its shortcuts
/// and the step keys would act on a window the dialog holds. A key pressed
/// outside every open dialog (the focus left on the page by a click on the
/// backdrop) goes nowhere; one pressed inside goes no further than its dialog.
function keepKeysInDialogs(event: KeyboardEvent): void {
  const target = event.target;
  const inside = target instanceof Element && target.closest('dialog.tm-dialog[open]') !== null;
  if (!inside) event.stopImmediatePropagation();
}

/// The dialogs' look, added to the page the first time one opens; its
/// colours are the page's (style.css), light or dark as the screen is.
function addStyle(): void {
  if (styled) return;
  styled = true;
  const style = document.createElement('style');
  style.dataset.owner = 'dialogs';
  style.textContent = DIALOG_CSS;
  document.head.append(style);
}

const DIALOG_CSS = `
dialog.tm-dialog { box-sizing: border-box; max-width: min(92vw, 40rem); max-height: 90vh; overflow: auto; padding: 1rem 1.25rem;
  border: 1px solid var(--menu-line); border-radius: 6px; background: var(--dialog-face); color: var(--dialog-text); font: inherit;
  box-shadow: 0 8px 28px var(--shadow); }
dialog.tm-dialog.tm-wide { max-width: min(96vw, 72rem); }
dialog.tm-dialog::backdrop { background: var(--dialog-backdrop); }
.tm-dialog h2 { font-size: 1.1em; margin: 0 0 0.75rem; }
.tm-dialog .tm-text { white-space: pre-line; margin: 0 0 0.5rem; overflow-wrap: anywhere; }
.tm-dialog .tm-buttons { display: flex; flex-wrap: wrap; justify-content: flex-end; gap: 0.5rem; margin-top: 1rem; }
.tm-dialog button { min-width: 6.5em; padding: 0.35em 0.9em; font: inherit; }
.tm-dialog :focus-visible { outline: 2px solid var(--dialog-focus); outline-offset: 2px; }
.tm-dialog .tm-orders { display: flex; flex-wrap: wrap; gap: 0.5rem 1.25rem; }
.tm-dialog .tm-orders > div { flex: 1 1 auto; }
.tm-dialog .tm-orders ol { list-style: none; margin: 0.25rem 0 0; padding: 0.25rem 0.4rem; border: 1px solid var(--dialog-line);
  font-family: ui-monospace, 'DejaVu Sans Mono', monospace; white-space: pre; min-height: 1.5em; }
.tm-dialog fieldset { border: 0; margin: 0; padding: 0; }
.tm-dialog fieldset label { display: block; padding: 0.15em 0; }
.tm-dialog .tm-choice { display: flex; flex-wrap: wrap; align-items: center; gap: 0.5rem; margin-bottom: 0.5rem; }
.tm-dialog .tm-side-caption { font-weight: bold; margin: 0.75rem 0 0.25rem; }
.tm-dialog .tm-side { overflow-x: auto; border: 1px solid var(--dialog-line); }
.tm-dialog .tm-side table { border-collapse: collapse; font-size: 0.85em; }
.tm-dialog .tm-side th, .tm-dialog .tm-side td { border: 1px solid var(--dialog-rule); min-width: 2.6em; height: 1.5em;
  padding: 0 0.2em; text-align: center; font-weight: normal; white-space: nowrap; }
.tm-dialog .tm-side thead th, .tm-dialog .tm-side tbody th { background: var(--dialog-head); }
.tm-dialog .tm-side .tm-label { position: sticky; left: 0; z-index: 1; width: var(--tm-label, 3ch);
  min-width: var(--tm-label, 3ch); max-width: var(--tm-label, 3ch); overflow: hidden; text-overflow: ellipsis;
  text-align: left; font-family: ui-monospace, 'DejaVu Sans Mono', monospace; }
.tm-dialog .tm-side td[data-held='A*'] { background: var(--compare-held-a); }
.tm-dialog .tm-side td[data-held='F*'] { background: var(--compare-held-f); }
.tm-dialog .tm-figures { margin: 0.25rem 0 0; font-size: 0.9em; }
`;

/// Opens the dialog and answers the value of the button that closed it, or
/// `cancelValue` when Escape did. The dialog leaves the page once closed.
export function runDialog(layout: DialogLayout): Promise<string> {
  addStyle();
  const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  const dialog = document.createElement('dialog');
  dialog.id = layout.id;
  dialog.className = layout.wide ? 'tm-dialog tm-wide' : 'tm-dialog';
  if (layout.alert) dialog.setAttribute('role', 'alertdialog');

  const heading = document.createElement('h2');
  heading.id = `${layout.id}Caption`;
  heading.textContent = plainCaption(layout.caption).text;
  dialog.setAttribute('aria-labelledby', heading.id);
  if (layout.describedBy.length > 0) dialog.setAttribute('aria-describedby', layout.describedBy.join(' '));

  const row = document.createElement('div');
  row.className = 'tm-buttons';
  let chosen: HTMLButtonElement | null = null;
  for (const entry of layout.buttons) {
    const button = document.createElement('button');
    button.type = 'button';
    const { text, key } = plainCaption(entry.caption);
    button.textContent = text;
    if (key) button.accessKey = key;
    if (entry.id) button.id = entry.id;
    button.addEventListener('click', () => dialog.close(entry.value));
    if (entry.value === layout.defaultValue) {
      button.autofocus = true;
      chosen = button;
    }
    row.append(button);
  }
  dialog.append(heading, ...layout.body, row);

  return new Promise((resolve) => {
    // Enter answers the default button from anywhere but another button,
    // which answers for itself.
    dialog.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || !chosen) return;
      const target = event.target;
      if (target instanceof HTMLButtonElement || target instanceof HTMLSelectElement) return;
      event.preventDefault();
      chosen.click();
    });
    dialog.addEventListener('keydown', (event) => event.stopPropagation());
    dialog.addEventListener('close', () => {
      const answer = dialog.returnValue === '' ? layout.cancelValue : dialog.returnValue;
      dialog.remove();
      if (--openDialogs === 0) {
        window.removeEventListener('keydown', keepKeysInDialogs, true);
        if (waiting.length > 0) runWaiting();
      }
      if (opener && opener.isConnected) opener.focus();
      resolve(answer);
    });
    document.body.append(dialog);
    if (openDialogs++ === 0) window.addEventListener('keydown', keepKeysInDialogs, true);
    dialog.returnValue = '';
    dialog.showModal();
    chosen?.focus();
  });
}

/// A paragraph of the dialog's text, with an id for aria-describedby.
export function paragraph(id: string, text: string): HTMLParagraphElement {
  const p = document.createElement('p');
  p.id = id;
  p.className = 'tm-text';
  p.textContent = text;
  return p;
}
