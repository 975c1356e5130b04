// What the dialogs ask of the page: its session, its texts and its status line.
import type { CommandName, Session } from '../core';

export interface DialogHost {
  session(): Session; // the page's current session
  text(id: string): string; // catalogue text by TextId name, page language
  lang(): 'hu' | 'en';
  afterCommand(): void; // the page redraws everything from the session and shows messages()
  say(message: string): void; // the status line's message
  loadedName(): string | null; // the file name last loaded, null for a typed program
  setLoadedName(name: string | null): void;
  chartSelection(): { firstRow: number; endRow: number; firstColumn: number; endColumn: number } | null;
  enabled(command: CommandName): boolean; // whether the command has something to act on now
}
