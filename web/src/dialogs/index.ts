// The page's dialogs and file flows: message boxes, the best order, the
// comparison, export, legend, about, loading, saving, copying and printing.
// Every dialog is a modal <dialog> with the windows' captions and texts.
import type { DialogHost } from './host';
import { showMessage } from './message';
import { fill } from '../captions';
import { Version } from './version';

export type { DialogHost } from './host';
export { showMessage } from './message';
export { afterDialogs } from './modal';
export { showBestOrder } from './best';
export { showCompare } from './compare';
export { showExport, copyChart } from './exporting';
export { chooseAndLoad, download, LargestReadFile, loadFile, saveProgram, stemOf } from './files';
export { chooseAsk } from './practise';
export { printPage } from './print';

/// "Jelmagyarázat": what the chart's marks mean.
export function showLegend(host: DialogHost): Promise<void> {
  return showMessage(host, host.text('LegendTitle'), host.text('LegendText'));
}

/// "Névjegy": the name, the version and the two programs.
export function showAbout(host: DialogHost): Promise<void> {
  return showMessage(host, host.text('AboutTitle'), fill(host.text('AboutText'), [Version]));
}
