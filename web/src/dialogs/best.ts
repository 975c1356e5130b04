// "Legjobb sorrend": the present order beside the best one the core found,
// their cycles and how many orders keep the program's meaning; "Alkalmaz"
// makes the best order the program's.
import type { DialogHost } from './host';
import { runDialog } from './modal';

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

export async function showBestOrder(host: DialogHost): Promise<void> {
  if (!host.enabled('best_order')) return;
  // Opening the box is a command: what the status line said goes.
  host.say('');
  const session = host.session();
  const view = session.bestView();
  const unchanged = view.unchanged;

  const orders = document.createElement('div');
  orders.className = 'tm-orders';
  orders.append(
    orderColumn('CurrentLabel', view.present_caption, 'CurrentList', host.text('SpokenBestCurrentList'), view.present),
  );
  // An order that is best already has nothing to apply: the box only closes.
  if (!unchanged)
    orders.append(orderColumn('BestLabel', view.best_caption, 'BestList', host.text('SpokenBestFoundList'), view.best));
  const count = document.createElement('p');
  count.id = 'OrdersLabel';
  count.className = 'tm-text';
  count.textContent = view.orders_caption;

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
