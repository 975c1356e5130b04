// "Nyomtatás…": the browser prints the page with print.css; the chart's
// columns decide how small its text is, so that every column fits across
// the sheet.
import type { DialogHost } from './host';

export function printPage(host: DialogHost): void {
  if (!host.enabled('print')) return;
  // Every row of the run's chart holds each column written so far.
  const columns = host.session().run().chart[0]?.length ?? 0;
  document.documentElement.style.setProperty('--print-columns', String(Math.max(columns, 1)));
  window.print();
}
