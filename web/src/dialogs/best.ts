// "Legjobb sorrend": the present order beside the best one the core found,
// their cycles and how many orders keep the program's meaning; "Alkalmaz"
// makes the best order the program's.
import { bestOf, hasProgram } from './docs';
import type { DialogHost } from './host';
import { fill, runDialog } from './modal';

/// A line of an order's list: " i1 " and the instruction, numbered by its
/// row in that order.
function numbered(texts: readonly string[]): string[] {
  return texts.map((text, k) => ` i${k + 1} ${text}`);
}

function orderColumn(labelId: string, label: string, listId: string, spoken: string, lines: string[]): HTMLElement {
  const column = document.createElement('div');
  const caption = document.createElement('p');
  caption.id = labelId;
  caption.className = 'tm-text';
  caption.textContent = label;
  const list = document.createElement('ol');
  list.id = listId;
  list.setAttribute('aria-label', spoken);
  for (const line of lines) {
    const item = document.createElement('li');
    item.textContent = line;
    list.append(item);
  }
  column.append(caption, list);
  return column;
}

/// A number the core may not know (a run that never ends): "–" then.
function figure(host: DialogHost, value: number | null): string {
  return value === null ? host.text('NoFigure') : String(value);
}

export async function showBestOrder(host: DialogHost): Promise<void> {
  const session = host.session();
  if (!hasProgram(session)) return;
  // Opening the box is a command: what the status line said goes.
  host.say('');
  const best = bestOf(session);
  const unchanged = best.moved.every((slot, k) => slot === k + 1);
  const before = figure(host, best.cycles_before);

  const orders = document.createElement('div');
  orders.className = 'tm-orders';
  orders.append(
    orderColumn(
      'CurrentLabel',
      fill(host.text(unchanged ? 'BestAlready' : 'BestCurrent'), [before]),
      'CurrentList',
      host.text('SpokenBestCurrentList'),
      numbered(best.program),
    ),
  );
  // An order that is best already has nothing to apply: the box only closes.
  if (!unchanged)
    orders.append(
      orderColumn(
        'BestLabel',
        fill(host.text('BestFound'), [figure(host, best.cycles_after)]),
        'BestList',
        host.text('SpokenBestFoundList'),
        numbered(best.best),
      ),
    );
  const count = document.createElement('p');
  count.id = 'OrdersLabel';
  count.className = 'tm-text';
  count.textContent = fill(host.text('BestOrders'), [String(best.orders)]);

  const answer = await runDialog({
    id: 'BestOrderBox',
    caption: host.text('BestTitle'),
    body: [orders, count],
    describedBy: unchanged ? ['CurrentLabel', 'OrdersLabel'] : ['CurrentLabel', 'BestLabel', 'OrdersLabel'],
    buttons: unchanged
      ? [{ caption: host.text('BestClose'), value: 'cancel', id: 'CancelButton' }]
      : [
          { caption: host.text('BestApply'), value: 'apply', id: 'ApplyButton' },
          { caption: host.text('BestCancel'), value: 'cancel', id: 'CancelButton' },
        ],
    defaultValue: unchanged ? 'cancel' : 'apply',
    cancelValue: 'cancel',
  });
  if (answer !== 'apply') return;
  // The page says the applied order's verdict as it says a move's.
  session.applyBest();
  host.afterCommand();
}
