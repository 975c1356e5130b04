// The page's dialogs and file flows: message boxes, the best order, the
// comparison, export, legend, about, loading, saving, copying and printing.
import type { Session } from '../core';

export interface DialogHost {
  session(): Session; // the page's current session
  text(id: string): string; // catalogue text by TextId name, page language
  lang(): 'hu' | 'en';
  sim(): 'varnel' | 'moskar';
  afterCommand(): void; // the page redraws everything from the session and shows messages()
  say(message: string): void; // the status line's message
  loadedName(): string | null; // the file name last loaded, null for a typed program
  setLoadedName(name: string | null): void;
  chartSelection(): { firstRow: number; endRow: number; firstColumn: number; endColumn: number } | null;
}

export async function showMessage(_host: DialogHost, caption: string, text: string): Promise<void> {
  window.alert(`${caption}\n\n${text}`);
}

export async function showBestOrder(_host: DialogHost): Promise<void> {}

export async function showCompare(_host: DialogHost): Promise<void> {}

export async function showExport(_host: DialogHost): Promise<void> {}

export async function showLegend(_host: DialogHost): Promise<void> {}

export async function showAbout(_host: DialogHost): Promise<void> {}

export function chooseAndLoad(_host: DialogHost): void {}

export async function loadFile(_host: DialogHost, _file: File): Promise<void> {}

export function saveProgram(_host: DialogHost): void {}

export async function copyChart(_host: DialogHost): Promise<void> {}

export function printPage(_host: DialogHost): void {
  window.print();
}
