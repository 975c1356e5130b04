// The version "Névjegy" shows: the build's own, CMake's project version,
// read from the top CMakeLists.txt when the page is bundled.
import cmakeLists from '../../../CMakeLists.txt';

export function versionOf(cmake: string): string {
  const found = /project\s*\(\s*\S+\s+VERSION\s+([0-9][0-9A-Za-z.+-]*)/i.exec(cmake);
  return found?.[1] ?? '';
}

export const Version = versionOf(cmakeLists);
