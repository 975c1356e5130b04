// The part of the page's state worth sharing, in the address after "#":
//   #sim=varnel&pipe=split&fw=off&lang=en&prog=<the program file's bytes, base64url>
// so a teacher's link opens an exercise. Moskar has no pipe type and always
// forwards: its address leaves those two out.
import type { Lang, Pipe, Sim } from './core';

export interface AddressState {
  sim: Sim;
  pipe: Pipe;
  forwarding: boolean;
  lang: Lang | null; // null: the address does not say
  program: Uint8Array | null; // the file's bytes; null: no program in the address
}

export function toBase64Url(bytes: Uint8Array): string {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/// The bytes of a base64url text (padding optional); null when it is not one.
export function fromBase64Url(text: string): Uint8Array | null {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

/// The state an address names; what it leaves out or misspells takes the start's value.
export function readAddress(hash: string): AddressState {
  const fields = new URLSearchParams(hash.replace(/^#/, ''));
  const prog = fields.get('prog');
  const lang = fields.get('lang');
  return {
    sim: fields.get('sim') === 'moskar' ? 'moskar' : 'varnel',
    pipe: fields.get('pipe') === 'split' ? 'split' : 'simple',
    forwarding: fields.get('fw') !== 'off',
    lang: lang === 'hu' || lang === 'en' ? lang : null,
    program: prog ? fromBase64Url(prog) : null,
  };
}

export function writeAddress(state: AddressState): string {
  const fields = [`sim=${state.sim}`];
  if (state.sim === 'varnel') fields.push(`pipe=${state.pipe}`, `fw=${state.forwarding ? 'on' : 'off'}`);
  if (state.lang) fields.push(`lang=${state.lang}`);
  if (state.program && state.program.length > 0) fields.push(`prog=${toBase64Url(state.program)}`);
  return '#' + fields.join('&');
}
