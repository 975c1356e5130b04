// "Gyakorlás ezzel a programmal…" and "Feladat mentése…" of the present
// program: what the exercise asks, one of the kinds the windows' box offers.
import { parseCaption } from '../captions';
import type { DialogHost } from './host';
import { paragraph, runDialog } from './modal';

/// The kinds chosen (['chart']), or null when the box was cancelled.
export async function chooseAsk(host: DialogHost, caption: string): Promise<string[] | null> {
  const group = document.createElement('fieldset');
  group.id = 'PracticeKinds';
  group.setAttribute('aria-labelledby', 'PracticeQuestion');
  const kinds: [string, string][] = [
    ['chart', 'PracticeAskChart'],
    ['step', 'PracticeAskStep'],
    ['figures', 'PracticeAskFigures'],
    ['deps', 'PracticeAskDeps'],
    ['order', 'PracticeAskOrder'],
  ].map(([kind, caption]) => [kind, parseCaption(host.text(caption)).text]);
  for (const [k, [kind, label]] of kinds.entries()) {
    const row = document.createElement('label');
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = 'practice-kind';
    radio.value = kind;
    radio.checked = k === 0;
    row.append(radio, ` ${label}`);
    group.append(row);
  }
  const answer = await runDialog({
    id: 'PracticeBox',
    caption,
    body: [paragraph('PracticeQuestion', host.text('PracticeQuestion')), group],
    describedBy: ['PracticeQuestion'],
    buttons: [
      // "OK" in both languages, as the message box says it.
      { caption: 'OK', value: 'ok', id: 'OkButton' },
      { caption: host.text('BestCancel'), value: 'cancel', id: 'CancelButton' },
    ],
    defaultValue: 'ok',
    cancelValue: 'cancel',
  });
  if (answer !== 'ok') return null;
  const chosen = group.querySelector<HTMLInputElement>('input:checked');
  return chosen ? [chosen.value] : null;
}
