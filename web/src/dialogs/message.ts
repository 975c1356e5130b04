// The message box: a caption, a text and "OK", as the windows' boxes.
import type { DialogHost } from './host';
import { paragraph, runDialog } from './modal';

let shown = 0;

export async function showMessage(_host: DialogHost, caption: string, text: string): Promise<void> {
  const id = `MessageText${++shown}`;
  await runDialog({
    id: 'MessageBox',
    caption,
    body: [paragraph(id, text)],
    describedBy: [id],
    // The desktop's box says "OK" in both languages.
    buttons: [{ caption: 'OK', value: 'ok', id: 'OkButton' }],
    defaultValue: 'ok',
    cancelValue: 'ok',
    alert: true,
  });
}
