// Builds the page into dist/: index.html, tesmarin.js (the page, one script),
// tesmarin-core.js (the core with its WebAssembly inside, loaded by a plain
// <script> before it) and tesmarin.css (the page's look and its print look).
// Nothing is fetched at run time, so dist/index.html works from any static
// server and straight from the disk.
//
// The user's guide, one web page per language with its pictures, lies beside
// the page for "Súgó" → "Útmutató" to open.
//
//   node build.mjs [--core <tesmarin-core.js>] [--pictures <folder of the SVG pictures>]
//                  [--icons <the icon theme folder the picture maker writes>]
//                  [--guide <the folder the dev build writes the guide's pages into>]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { writeTexts } from './gen-texts.mjs';

const web = path.dirname(fileURLToPath(import.meta.url));
const root = path.dirname(web);
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 && process.argv[at + 1] ? path.resolve(process.argv[at + 1]) : fallback;
};
const corePath = option('--core', path.join(root, 'build/wasm/bin/tesmarin-core.js'));
const pictureDir = option('--pictures', path.join(root, 'build/dev/bin'));
const iconDir = option('--icons', path.join(root, 'build/dev/assets/icons/hicolor'));
const guideDir = option('--guide', path.join(root, 'build/dev/share/doc/tesmarin'));
const gen = path.join(web, 'src/gen');
const dist = path.join(web, 'dist');

if (!fs.existsSync(corePath)) {
  console.error(`build.mjs: no core at ${corePath} (scripts/wasm.sh builds it)`);
  process.exit(1);
}

// The texts' names, checked against the core's catalogue.
const textCount = await writeTexts({ header: path.join(root, 'model/Texts.h'), corePath, outDir: gen });

// The pipeline pictures the picture maker draws beside the BMPs, as text;
// a picture not drawn yet leaves its figure empty.
const pictures = { simple: 'Simple5Stage.svg', split: 'SharedIFStage.svg', moskar: 'MultipleExStages.svg' };
const missing = [];
const pictureSource = Object.entries(pictures)
  .map(([key, file]) => {
    const full = path.join(pictureDir, file);
    if (!fs.existsSync(full)) missing.push(file);
    const svg = fs.existsSync(full) ? fs.readFileSync(full, 'utf8').replace(/^<\?xml[^>]*>\s*/, '') : '';
    return `  ${key}: ${JSON.stringify(svg)},`;
  })
  .join('\n');
fs.writeFileSync(
  path.join(gen, 'pictures.ts'),
  `// Written by build.mjs from the picture maker's SVG files: do not edit.\n` +
    `export const pictures = {\n${pictureSource}\n};\n`,
);
if (missing.length > 0) console.warn(`build.mjs: pictures not found in ${pictureDir}: ${missing.join(', ')}`);

// The look: the page's own, and the print style sheet for the browser's printing.
const printSheet = path.join(web, 'print.css');
fs.writeFileSync(
  path.join(gen, 'page.css'),
  `@import "../../style.css";\n` + (fs.existsSync(printSheet) ? `@import "../../print.css" print;\n` : ''),
);

// Strict types first: a type error stops the build.
const tsc = spawnSync(process.execPath, [path.join(web, 'node_modules/typescript/bin/tsc'), '--noEmit', '-p', web], {
  stdio: 'inherit',
});
if (tsc.status !== 0) process.exit(1);

fs.rmSync(dist, { recursive: true, force: true });
fs.mkdirSync(dist, { recursive: true });
await esbuild.build({
  entryPoints: { tesmarin: path.join(web, 'src/main.ts') },
  bundle: true,
  format: 'iife',
  target: 'es2020',
  minify: true,
  // The dialogs read the project's version from the top CMakeLists.txt as text.
  loader: { '.txt': 'text' },
  outdir: dist,
  logLevel: 'warning',
});
await esbuild.build({
  entryPoints: { tesmarin: path.join(gen, 'page.css') },
  bundle: true,
  minify: true,
  outdir: dist,
  logLevel: 'warning',
});
fs.copyFileSync(corePath, path.join(dist, 'tesmarin-core.js'));
// The programs' icons inside the page, so that a page opened from the disk
// has them too and no browser asks the server for a favicon.
let page = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
for (const program of ['varnel', 'moskar']) {
  const icon = path.join(iconDir, '32x32/apps', `${program}.png`);
  if (!fs.existsSync(icon)) {
    console.error(`build.mjs: no icon at ${icon} (the dev build's tesmarin_pictures draws it)`);
    process.exit(1);
  }
  const url = `data:image/png;base64,${fs.readFileSync(icon).toString('base64')}`;
  page = page.replaceAll(`"${program}.png"`, `"${url}"`);
}
fs.writeFileSync(path.join(dist, 'index.html'), page);

// The guide's pages and pictures, as the dev build's tesmarin_guide writes them.
if (!fs.existsSync(path.join(guideDir, 'guide.html'))) {
  console.error(`build.mjs: no guide at ${guideDir} (the dev build's tesmarin_guide writes it)`);
  process.exit(1);
}
for (const file of fs.readdirSync(guideDir)) fs.copyFileSync(path.join(guideDir, file), path.join(dist, file));

let bytes = 0;
for (const file of fs.readdirSync(dist)) bytes += fs.statSync(path.join(dist, file)).size;
console.log(`web/dist: ${textCount} texts, ${bytes} bytes`);
