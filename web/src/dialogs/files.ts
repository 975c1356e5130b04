// "Betölt" and "Ment" in the browser: the file picker or a dropped file in,
// a download out.
import type { LoadReport } from '../core';
import type { DialogHost } from './host';
import { showMessage } from './message';

/// The largest program file "Betölt" reads, as in the windows.
export const LargestReadFile = 64 * 1024 * 1024;

/// The file name without its last extension; "program" when nothing is left.
export function stemOf(name: string | null): string {
  if (name === null) return 'program';
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name;
  return stem === '' ? 'program' : stem;
}

/// Hands `blob` to the browser as a download named `name`.
export function download(blob: Blob, name: string): void {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The browser has taken the bytes once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

/// Why the browser could not read a file, in the words the windows use for
/// the same refusals.
function readFailure(host: DialogHost, error: unknown): string {
  const name = error instanceof DOMException ? error.name : '';
  switch (name) {
    case 'NotFoundError':
      return host.text('NoSuchFile');
    case 'NotReadableError':
    case 'SecurityError':
      return host.text('NoPermission');
    default:
      return host.text('UnknownError');
  }
}

function refuse(host: DialogHost, file: File, reason: string): Promise<void> {
  return showMessage(host, host.text('AppCaption'), `${host.text('CannotOpen')}${file.name}\n${reason}`);
}

export async function loadFile(host: DialogHost, file: File): Promise<void> {
  // The whole file is read before anything changes, so a file that cannot
  // be read leaves the program as it was. It is read as a stream straight
  // into the core: a file of 64 MB is never held twice.
  if (file.size > LargestReadFile) return refuse(host, file, host.text('FileTooLarge'));
  let report: LoadReport | null;
  try {
    report = await host.session().loadStream(file.stream(), file.size);
  } catch (error) {
    // Another file was chosen meanwhile: that one is loaded instead.
    if (error instanceof DOMException && error.name === 'AbortError') return;
    return refuse(host, file, readFailure(host, error));
  }
  // A file that grew after it was chosen is refused too.
  if (report === null) return refuse(host, file, host.text('FileTooLarge'));
  host.setLoadedName(file.name);
  host.afterCommand();
  // The load's summary of rejected or unread lines; none clears what the
  // status line said before.
  host.say(report.summary);
  // The boxes come up over the new file's lines, in file order: the first
  // rejected lines' own, then one for the rest.
  for (const box of report.boxes) await showMessage(host, host.text('ErrorCaption'), box);
}

export function chooseAndLoad(host: DialogHost): void {
  let input = document.getElementById('LoadInput');
  if (!(input instanceof HTMLInputElement)) {
    input = Object.assign(document.createElement('input'), { type: 'file', accept: '.mmp', hidden: true });
    input.id = 'LoadInput';
    document.body.append(input);
  }
  const picker = input as HTMLInputElement;
  // Choosing the same file again is a new load.
  picker.value = '';
  picker.onchange = () => {
    const file = picker.files?.[0];
    if (file) void loadFile(host, file);
  };
  picker.click();
}

export function saveProgram(host: DialogHost): void {
  const bytes = host.session().save();
  download(new Blob([bytes as BlobPart], { type: 'application/octet-stream' }), host.loadedName() ?? 'program.mmp');
}
