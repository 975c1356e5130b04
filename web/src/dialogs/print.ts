// "Nyomtatás…": the browser prints the page with print.css; the chart's
// columns decide how small its text is, so that every column fits across
// the sheet.
import { hasProgram, runOf, writtenColumns } from './docs';
import type { DialogHost } from './host';

export function printPage(host: DialogHost): void {
  const session = host.session();
  if (!hasProgram(session)) return;
  const columns = writtenColumns(runOf(session));
  document.documentElement.style.setProperty('--print-columns', String(Math.max(columns, 1)));
  window.print();
}
