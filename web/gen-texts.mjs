// Writes src/gen/texts.ts: the names of model/Texts.h's TextId enumerators in
// their order, so the page asks for a text by the name the C++ code uses
// (text('Determine')) and the core's catalogue call answers by position.
// A name list and a catalogue of different lengths mean the header could not
// be read as expected: the build stops then, rather than show wrong captions.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

/// The enumerators of `enum class TextId` in declaration order.
export function readTextNames(header) {
  const source = fs.readFileSync(header, 'utf8');
  const start = source.indexOf('enum class TextId');
  if (start < 0) throw new Error(`${header}: no enum class TextId`);
  const body = source.slice(source.indexOf('{', start) + 1, source.indexOf('};', start));
  return body
    .replace(/\/\/.*$/gm, '')
    .split(',')
    .map((name) => name.trim())
    .filter((name) => name !== '');
}

export async function writeTexts({ header, corePath, outDir }) {
  const names = readTextNames(header);
  for (const name of names)
    if (!/^[A-Z]\w*$/.test(name)) throw new Error(`${header}: cannot read the TextId name "${name}"`);
  const core = await createRequire(import.meta.url)(path.resolve(corePath))();
  const session = new core.Session('varnel');
  const lengths = ['hu', 'en'].map((lang) => session.catalogue(lang).length);
  session.close();
  for (const length of lengths)
    if (length !== names.length)
      throw new Error(`${header} names ${names.length} texts, the core's catalogue has ${length}`);
  fs.mkdirSync(outDir, { recursive: true });
  const lines = names.map((name) => `  '${name}',`).join('\n');
  fs.writeFileSync(
    path.join(outDir, 'texts.ts'),
    `// Written by gen-texts.mjs from model/Texts.h: do not edit.\n` +
      `export const textNames = [\n${lines}\n] as const;\n` +
      `export type TextName = (typeof textNames)[number];\n`,
  );
  return names.length;
}
