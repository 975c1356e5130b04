// How the page reads the catalogue's texts: the placeholders filled in, and
// a caption's mnemonic mark taken out, as the windows' toolkit reads them.

/// A catalogue text with %1…%9 filled in; a placeholder with no argument
/// stays as it is.
export function fill(template: string, args: readonly string[]): string {
  return template.replace(/%([1-9])/g, (whole, digit: string) => args[Number(digit) - 1] ?? whole);
}

/// A caption without its mnemonic marks: "&Alkalmaz" shows as "Alkalmaz",
/// its letter at `at` (-1: none) is the key that reaches it (Alt+A, as on
/// the desktop), in lower case; "&&" is a literal ampersand.
export function parseCaption(caption: string): { text: string; key: string; at: number } {
  let text = '';
  let at = -1;
  for (let k = 0; k < caption.length; ++k) {
    const c = caption.charAt(k);
    if (c !== '&') {
      text += c;
      continue;
    }
    const next = caption.charAt(k + 1);
    if (next === '&') {
      text += '&';
      ++k;
    } else if (next !== '' && at < 0) {
      at = text.length;
    }
  }
  return { text, key: at < 0 ? '' : text.charAt(at).toLowerCase(), at };
}

/// The same without the letter's place, for a dialog's controls.
export function plainCaption(caption: string): { text: string; key: string } {
  const { text, key } = parseCaption(caption);
  return { text, key };
}
