// The part of the page's state worth sharing, in the address after "#":
//   #sim=varnel&pipe=split&fw=off&lang=en&prog=<the program file's bytes, base64url>
// so a teacher's link opens an exercise; `ex=<an exercise file, base64url>`
// begins practice on it. Moskar has no pipe type and always
// forwards: its address leaves those two out.
import type { Lang, Pipe, Sim } from './core';

export interface AddressState {
  sim: Sim;
  pipe: Pipe;
  forwarding: boolean;
  lang: Lang | null; // null: the address does not say
  program: Uint8Array | null; // the file's bytes; null: no program in the address
}

/// What only a link carries: an exercise file (`ex=`, base64url as `prog=`),
/// opened once when the address is read. The page never writes it.
export interface AddressExercise {
  exercise: Uint8Array | null;
}

/// A key whose value the page could not use: `used` is the value taken
/// instead, null where there is none (a program that cannot be read leaves
/// the program as it is; a language left to the page's own choice).
export interface AddressProblem {
  key: string;
  value: string;
  used: string | null;
}

export function toBase64Url(bytes: Uint8Array): string {
  let binary = '';
  // In pieces: one call with every byte as an argument would overflow the stack.
  for (let at = 0; at < bytes.length; at += 0x8000)
    binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/// The browser's own decoder, where it has one (much faster on a long link).
const nativeDecoder = (
  Uint8Array as unknown as {
    fromBase64?: (text: string, options: { alphabet: 'base64' | 'base64url' }) => Uint8Array;
  }
).fromBase64;

/// The bytes of a base64 text, base64url or the standard alphabet (`+` and
/// `/`), with or without its `=` padding; null when it is not one.
export function fromBase64Url(text: string): Uint8Array | null {
  const body = text.replace(/={1,2}$/, '');
  const padding = text.length - body.length;
  if (!/^[A-Za-z0-9_+/-]*$/.test(body) || body.length % 4 === 1) return null;
  if (padding > 0 && (body.length + padding) % 4 !== 0) return null;
  const url = /[-_]/.test(body);
  const standard = /[+/]/.test(body);
  if (nativeDecoder && !(url && standard)) {
    try {
      return nativeDecoder.call(Uint8Array, body, { alphabet: url ? 'base64url' : 'base64' });
    } catch {
      return null;
    }
  }
  const binary = atob(body.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (body.length % 4)) % 4));
  const bytes = new Uint8Array(binary.length);
  for (let k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
  return bytes;
}

/// The address's keys and their values, percent-decoding undone; a "+"
/// stays a "+" (base64's own letter, not a space). The first of a repeated
/// key counts.
function fieldsOf(hash: string): Map<string, string> {
  const fields = new Map<string, string>();
  for (const part of hash.replace(/^#/, '').split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const key = equals < 0 ? part : part.slice(0, equals);
    const raw = equals < 0 ? '' : part.slice(equals + 1);
    let value = raw;
    try {
      if (raw.includes('%')) value = decodeURIComponent(raw);
    } catch {
      value = raw; // a stray "%": the value as written, which nothing reads
    }
    if (!fields.has(key)) fields.set(key, value);
  }
  return fields;
}

/// The state an address names, its values read without regard to case; what
/// it leaves out takes the start's value, and what it misspells too, named in
/// `problems`.
export function readAddress(hash: string): AddressState & AddressExercise & { problems: AddressProblem[] } {
  const fields = fieldsOf(hash);
  const problems: AddressProblem[] = [];
  /// The value of `key` among `known`, else `fallback` (a problem when given).
  const choice = <T extends string>(key: string, known: readonly T[], fallback: T, report = true): T => {
    const value = fields.get(key);
    if (value === undefined) return fallback;
    const found = known.find((name) => name === value.trim().toLowerCase());
    if (found) return found;
    if (report) problems.push({ key, value, used: fallback });
    return fallback;
  };
  const sim = choice('sim', ['varnel', 'moskar'] as const, 'varnel');
  // Moskar has neither: what an address says of them is not read.
  const varnel = sim === 'varnel';
  const pipe = choice('pipe', ['simple', 'split'] as const, 'simple', varnel);
  const forwarding = choice('fw', ['on', 'off'] as const, 'on', varnel) === 'on';
  let lang: Lang | null = null;
  const langValue = fields.get('lang');
  if (langValue !== undefined) {
    lang = (['hu', 'en'] as const).find((code) => code === langValue.trim().toLowerCase()) ?? null;
    if (lang === null) problems.push({ key: 'lang', value: langValue, used: null });
  }
  const prog = fields.get('prog');
  let program: Uint8Array | null = null;
  if (prog) {
    program = fromBase64Url(prog);
    if (program === null) problems.push({ key: 'prog', value: prog, used: null });
  }
  const ex = fields.get('ex');
  let exercise: Uint8Array | null = null;
  if (ex) {
    exercise = fromBase64Url(ex);
    if (exercise === null) problems.push({ key: 'ex', value: ex, used: null });
  }
  return { sim, pipe, forwarding, lang, program, exercise, problems };
}

export function writeAddress(state: AddressState): string {
  const fields = [`sim=${state.sim}`];
  if (state.sim === 'varnel') fields.push(`pipe=${state.pipe}`, `fw=${state.forwarding ? 'on' : 'off'}`);
  if (state.lang) fields.push(`lang=${state.lang}`);
  if (state.program && state.program.length > 0) fields.push(`prog=${toBase64Url(state.program)}`);
  return '#' + fields.join('&');
}
