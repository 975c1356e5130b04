// The catalogue's texts by the TextId names of model/Texts.h, in the page's
// language. The core answers with a whole language at once; each is asked
// for once and kept.
import { fill } from './captions';
import type { Lang, Session } from './core';
import { textNames, type TextName } from './gen/texts';

export type { TextName };

const positions = new Map<string, number>(textNames.map((name, k) => [name, k]));
const catalogues = new Map<Lang, string[]>();
let shown: Lang = 'hu';

/// Makes `lang` the language of text(); the session supplies its catalogue.
export function useLanguage(session: Session, lang: Lang): void {
  if (!catalogues.has(lang)) {
    const texts = session.catalogue(lang);
    if (!texts || texts.length !== textNames.length) throw new Error(`no catalogue for ${lang}`);
    catalogues.set(lang, texts);
  }
  shown = lang;
}

export function language(): Lang {
  return shown;
}

/// The text of a TextId name in the page's language, "%1".."%9" filled from
/// `args` in order.
export function text(id: TextName, ...args: string[]): string {
  const texts = catalogues.get(shown);
  const position = positions.get(id);
  if (!texts || position === undefined) throw new Error(`no text ${id}`);
  return fill(texts[position], args);
}

/// A text by a name the caller only knows as a string (the dialogs' host).
export function textByName(id: string): string {
  if (!positions.has(id)) throw new Error(`no text ${id}`);
  return text(id as TextName);
}
