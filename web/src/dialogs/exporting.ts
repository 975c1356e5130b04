// "Exportálás" and "Másolás": the run in every format the core writes, PNG
// drawn from the core's SVG, and the chosen cells on the clipboard as text,
// a table and a picture.
import type { ExportKind } from '../core';
import { download, stemOf } from './files';
import type { DialogHost } from './host';
import { showMessage } from './message';
import { runDialog } from './modal';

/// The kinds of file the page offers, in the order the windows' export dialog
/// lists them: those the core writes, and those drawn as a picture the
/// browser's canvas can make (PDF, which the windows paint themselves, is left
/// to the browser's printing).
function exportKinds(host: DialogHost): ExportKind[] {
  return host
    .session()
    .exportKinds()
    .filter((kind) => !kind.drawn || kind.mime.startsWith('image/'));
}

/// The drawn chart as a picture of that type (PNG unless told) at twice its
/// size, so that it stays sharp on the screens and printers of today.
export async function svgToPng(svg: string, type = 'image/png', scale = 2): Promise<Blob> {
  const image = new Image();
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(image.naturalWidth * scale));
  canvas.height = Math.max(1, Math.round(image.naturalHeight * scale));
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2d canvas');
  context.drawImage(image, 0, 0, canvas.width, canvas.height);
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no PNG'))), type),
  );
}

async function exportBlob(host: DialogHost, kind: ExportKind): Promise<Blob> {
  const session = host.session();
  if (kind.drawn) return svgToPng(session.exportAs('svg', false), kind.mime);
  return new Blob([session.exportAs(kind.name, false)], { type: kind.mime });
}

function chooser(kinds: ExportKind[]): HTMLFieldSetElement {
  const group = document.createElement('fieldset');
  group.id = 'ExportKinds';
  group.setAttribute('aria-labelledby', 'ExportChartCaption');
  kinds.forEach((kind, k) => {
    const label = document.createElement('label');
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = 'ExportKind';
    radio.value = String(k);
    radio.checked = k === 0;
    label.append(radio, ` ${kind.caption} (*.${kind.extension})`);
    group.append(label);
  });
  return group;
}

export async function showExport(host: DialogHost): Promise<void> {
  if (!host.enabled('export')) return;
  const offered = exportKinds(host);
  const kinds = chooser(offered);
  const name = stemOf(host.loadedName());
  const answer = await runDialog({
    id: 'ExportChart',
    caption: host.text('ExportTitle'),
    body: [kinds],
    describedBy: [],
    buttons: [
      { caption: host.text('ExportTitle'), value: 'export', id: 'ExportButton' },
      { caption: host.text('BestCancel'), value: 'cancel', id: 'CancelButton' },
    ],
    defaultValue: 'export',
    cancelValue: 'cancel',
  });
  if (answer !== 'export') return;
  const chosen = kinds.querySelector<HTMLInputElement>('input:checked');
  const kind = offered[Number(chosen?.value ?? 0)] ?? offered[0]!;
  const file = `${name}.${kind.extension}`;
  try {
    download(await exportBlob(host, kind), file);
  } catch (error) {
    await showMessage(host, host.text('AppCaption'), unexpected(host, error));
    return;
  }
  host.say(host.text('StatusExported') + file);
}

function unexpected(host: DialogHost, error: unknown): string {
  const reason = error instanceof Error && error.message !== '' ? error.message : host.text('UnknownError');
  return host.text('UnexpectedError') + reason;
}

/// The old way of writing both kinds at once, for a browser without the
/// asynchronous clipboard or one that refuses it.
function copyByCommand(text: string, html: string): boolean {
  let written = false;
  const onCopy = (event: ClipboardEvent) => {
    if (!event.clipboardData) return;
    event.clipboardData.setData('text/plain', text);
    event.clipboardData.setData('text/html', html);
    event.preventDefault();
    written = true;
  };
  document.addEventListener('copy', onCopy);
  try {
    return document.execCommand('copy') && written;
  } catch {
    return false;
  } finally {
    document.removeEventListener('copy', onCopy);
  }
}

export async function copyChart(host: DialogHost): Promise<void> {
  if (!host.enabled('copy')) return;
  const session = host.session();
  // The core copies the whole chart when nothing written is chosen.
  const chosen = host.chartSelection();
  const [r0, r1, c0, c1] = chosen
    ? [chosen.firstRow, chosen.endRow, chosen.firstColumn, chosen.endColumn]
    : [0, 0, 0, 0];
  const text = String(session.copy(r0, r1, c0, c1, 'text'));
  const html = String(session.copy(r0, r1, c0, c1, 'html'));
  const svg = String(session.copy(r0, r1, c0, c1, 'svg'));
  let refusal: unknown = null;
  if (typeof ClipboardItem !== 'undefined' && navigator.clipboard?.write) {
    const kinds = {
      'text/plain': new Blob([text], { type: 'text/plain' }),
      'text/html': new Blob([html], { type: 'text/html' }),
    };
    // The picture beside the table, as the windows copy it, where the
    // browser takes one. It is drawn while the clipboard waits for it, so
    // the write still starts within the click that asked for it.
    const picture = svgToPng(svg);
    picture.catch(() => undefined); // a picture not drawn is left out, not reported
    const attempts: Record<string, Blob | Promise<Blob>>[] = [{ ...kinds, 'image/png': picture }, kinds];
    for (const attempt of attempts) {
      try {
        await navigator.clipboard.write([new ClipboardItem(attempt)]);
        return;
      } catch (error) {
        refusal = error;
      }
    }
  }
  if (copyByCommand(text, html)) return;
  await showMessage(host, host.text('AppCaption'), unexpected(host, refusal));
}
