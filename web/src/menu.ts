// The menu bar: a role="menubar" of menus the keyboard works as a desktop
// menu bar does. The arrow keys walk the bar and the open menu, Enter and
// Space choose, Escape closes, and a caption's underlined letter chooses
// its entry in an open menu (with Alt, its menu from anywhere). A disabled
// entry can be reached, as in the windows, but chooses nothing.
import { parseCaption } from './captions';
import { text, type TextName } from './texts';

export interface MenuEntry {
  caption: TextName;
  keys?: string; // the shortcut as the entry shows it
  /// Where a Ctrl shortcut chooses the entry: anywhere (the default), outside
  /// a text box, which takes the keys for itself, or in the chart alone,
  /// whose own keys handle it.
  keysWhere?: 'outside-text' | 'chart';
  run(): void;
  enabled?(): boolean;
  checked?(): boolean; // a choice of a group, such as a language
}
export interface SubMenu {
  caption: TextName;
  items: MenuItem[];
}
export type MenuItem = MenuEntry | SubMenu | 'separator';
export interface MenuDef {
  caption: TextName;
  items: MenuItem[];
}

/// The entry that shows `keys` as its shortcut ("Ctrl+O"), in any menu.
export function entryWithKeys(menus: readonly (MenuDef | SubMenu)[], keys: string): MenuEntry | undefined {
  for (const menu of menus)
    for (const item of menu.items) {
      if (item === 'separator') continue;
      const found = 'items' in item ? entryWithKeys([item], keys) : item.keys === keys ? item : undefined;
      if (found) return found;
    }
  return undefined;
}

interface Built {
  item: HTMLElement; // the role="menuitem…" element
  label: HTMLElement;
  caption: TextName;
  entry?: MenuEntry;
  sub?: BuiltMenu;
}
interface BuiltMenu {
  list: HTMLElement; // role="menu"
  items: Built[];
  parent: Built; // the top item or the entry that opens it
}

/// A mark drawn beside a caption (a choice's dot, a submenu's arrow), not part of its name.
function mark(className: string): HTMLElement {
  const span = document.createElement('span');
  span.className = className;
  span.setAttribute('aria-hidden', 'true');
  return span;
}

export class MenuBar {
  private readonly tops: Built[] = [];
  private readonly open: BuiltMenu[] = []; // the open menus, outermost first
  private returnFocus: HTMLElement | null = null;

  constructor(
    private readonly bar: HTMLElement,
    menus: MenuDef[],
  ) {
    bar.setAttribute('role', 'menubar');
    for (const [k, def] of menus.entries()) {
      const wrap = document.createElement('div');
      wrap.className = 'menu-top';
      wrap.setAttribute('role', 'none');
      const top = this.makeItem(def.caption, 'menuitem');
      top.item.tabIndex = k === 0 ? 0 : -1;
      top.item.setAttribute('aria-haspopup', 'menu');
      top.item.setAttribute('aria-expanded', 'false');
      wrap.append(top.item);
      top.sub = this.makeMenu(def.items, top);
      wrap.append(top.sub.list);
      this.tops.push(top);
      bar.append(wrap);
      top.item.addEventListener('click', () => (this.open[0]?.parent === top ? this.closeAll(true) : this.openTop(top, false)));
      top.item.addEventListener('mouseenter', () => {
        if (this.open.length > 0 && this.open[0].parent !== top) this.openTop(top, false);
      });
    }
    bar.addEventListener('keydown', (event) => this.onKey(event));
    bar.addEventListener('focusin', (event) => {
      const from = event.relatedTarget;
      if (from instanceof HTMLElement && !bar.contains(from)) this.returnFocus = from;
    });
    // Tab, or a click elsewhere, takes the focus out of the bar: its menus close.
    bar.addEventListener('focusout', (event) => {
      if (!bar.contains(event.relatedTarget as Node | null)) this.closeAll(false);
    });
    document.addEventListener('pointerdown', (event) => {
      if (this.open.length > 0 && !bar.contains(event.target as Node)) this.closeAll(false);
    });
    document.addEventListener('keydown', (event) => {
      if (!event.altKey || event.ctrlKey || event.metaKey || bar.contains(event.target as Node)) return;
      if (document.querySelector('dialog[open]')) return;
      const top = this.tops.find((t) => this.mnemonicOf(t) === event.key.toLocaleLowerCase());
      if (!top) return;
      event.preventDefault();
      this.returnFocus = document.activeElement as HTMLElement | null;
      this.openTop(top, true);
    });
  }

  /// The captions in the page's language, and each entry's state; the page
  /// calls it once its language is known, and when it changes.
  refresh(): void {
    this.walk((built) => {
      const { text: label, at } = parseCaption(text(built.caption));
      built.label.textContent = '';
      if (at < 0) built.label.textContent = label;
      else {
        const letter = document.createElement('u');
        letter.textContent = label[at];
        built.label.append(label.slice(0, at), letter, label.slice(at + 1));
      }
    });
    this.refreshStates();
  }

  /// Which entries are enabled and which choice is made, after every command.
  refreshStates(): void {
    this.walk((built) => {
      if (!built.entry) return;
      const enabled = built.entry.enabled ? built.entry.enabled() : true;
      built.item.setAttribute('aria-disabled', String(!enabled));
      if (built.entry.checked) built.item.setAttribute('aria-checked', String(built.entry.checked()));
    });
  }

  private walk(visit: (built: Built) => void): void {
    const walk = (built: Built) => {
      visit(built);
      built.sub?.items.forEach(walk);
    };
    this.tops.forEach(walk);
  }

  private makeItem(caption: TextName, role: string): Built {
    const item = document.createElement('div');
    item.setAttribute('role', role);
    item.tabIndex = -1;
    const label = document.createElement('span');
    label.className = 'menu-label';
    item.append(label);
    return { item, label, caption };
  }

  private makeMenu(items: MenuItem[], parent: Built): BuiltMenu {
    const list = document.createElement('div');
    list.setAttribute('role', 'menu');
    list.className = 'menu';
    list.hidden = true;
    list.setAttribute('aria-label', '');
    const menu: BuiltMenu = { list, items: [], parent };
    for (const def of items) {
      if (def === 'separator') {
        const line = document.createElement('div');
        line.setAttribute('role', 'separator');
        list.append(line);
        continue;
      }
      if ('items' in def) {
        const built = this.makeItem(def.caption, 'menuitem');
        built.item.setAttribute('aria-haspopup', 'menu');
        built.item.setAttribute('aria-expanded', 'false');
        built.item.classList.add('has-sub');
        built.item.append(mark('menu-arrow'));
        built.sub = this.makeMenu(def.items, built);
        // The submenu beside its entry, not inside it, so the entry's name is its caption alone.
        const wrap = document.createElement('div');
        wrap.setAttribute('role', 'none');
        wrap.className = 'menu-sub';
        wrap.append(built.item, built.sub.list);
        built.item.addEventListener('click', () => this.openSub(built, true));
        built.item.addEventListener('mouseenter', () => this.openSub(built, false));
        menu.items.push(built);
        list.append(wrap);
        continue;
      }
      const built = this.makeItem(def.caption, def.checked ? 'menuitemradio' : 'menuitem');
      built.entry = def;
      if (def.checked) built.item.prepend(mark('menu-check'));
      if (def.keys) {
        // The entry's name is its caption; the keys are said by aria-keyshortcuts.
        const keys = document.createElement('span');
        keys.setAttribute('aria-hidden', 'true');
        keys.className = 'menu-keys';
        keys.textContent = def.keys;
        built.item.append(keys);
        built.item.setAttribute('aria-keyshortcuts', def.keys.replace(/ /g, ''));
      }
      built.item.addEventListener('click', (event) => {
        event.stopPropagation();
        this.choose(built);
      });
      built.item.addEventListener('mouseenter', () => {
        this.closeAfter(menu);
        built.item.focus();
      });
      menu.items.push(built);
      list.append(built.item);
    }
    return menu;
  }

  private mnemonicOf(built: Built): string | null {
    return parseCaption(text(built.caption)).key || null;
  }

  private openTop(top: Built, focusFirst: boolean): void {
    this.closeAll(false);
    this.refreshStates();
    this.setCurrentTop(top);
    this.show(top.sub!);
    if (focusFirst) this.focusAt(top.sub!, 0);
    else top.item.focus();
  }

  private openSub(built: Built, focusFirst: boolean): void {
    const owner = this.open.findIndex((menu) => menu.items.includes(built));
    if (owner < 0) return;
    this.open.splice(owner + 1).forEach((menu) => this.hide(menu));
    this.show(built.sub!);
    if (focusFirst) this.focusAt(built.sub!, 0);
  }

  private show(menu: BuiltMenu): void {
    menu.list.hidden = false;
    menu.list.setAttribute('aria-label', menu.parent.label.textContent ?? '');
    menu.parent.item.setAttribute('aria-expanded', 'true');
    this.open.push(menu);
  }

  private hide(menu: BuiltMenu): void {
    menu.list.hidden = true;
    menu.parent.item.setAttribute('aria-expanded', 'false');
  }

  private closeAfter(menu: BuiltMenu): void {
    const at = this.open.indexOf(menu);
    if (at >= 0) this.open.splice(at + 1).forEach((m) => this.hide(m));
  }

  /// Closes every menu; with `back`, the focus goes back where it was before the bar.
  closeAll(back: boolean): void {
    this.open.splice(0).forEach((menu) => this.hide(menu));
    if (back) this.restoreFocus();
  }

  private restoreFocus(): void {
    const target = this.returnFocus;
    this.returnFocus = null;
    if (target && target.isConnected) target.focus();
    else (document.activeElement as HTMLElement | null)?.blur();
  }

  private choose(built: Built): void {
    if (built.sub) {
      this.openSub(built, true);
      return;
    }
    const entry = built.entry!;
    if (entry.enabled && !entry.enabled()) return;
    this.closeAll(true);
    entry.run();
  }

  private setCurrentTop(top: Built): void {
    for (const t of this.tops) t.item.tabIndex = t === top ? 0 : -1;
  }

  /// Focuses the item at `at`, counted round the menu (separators are not items).
  private focusAt(menu: BuiltMenu, at: number): void {
    const count = menu.items.length;
    if (count > 0) menu.items[((at % count) + count) % count].item.focus();
  }

  private onKey(event: KeyboardEvent): void {
    const target = event.target as HTMLElement;
    const topIndex = this.tops.findIndex((t) => t.item === target);
    const menu = this.open.find((m) => m.items.some((b) => b.item === target));
    const key = event.key;
    let handled = true;
    if (topIndex >= 0) {
      const top = this.tops[topIndex];
      const next = (step: number) => this.tops[(topIndex + step + this.tops.length) % this.tops.length];
      if (key === 'ArrowRight' || key === 'ArrowLeft') {
        const other = next(key === 'ArrowRight' ? 1 : -1);
        if (this.open.length > 0) this.openTop(other, false);
        else {
          this.setCurrentTop(other);
          other.item.focus();
        }
      } else if (key === 'ArrowDown' || key === 'Enter' || key === ' ') this.openTop(top, true);
      else if (key === 'ArrowUp') {
        this.openTop(top, false);
        this.focusAt(top.sub!, top.sub!.items.length - 1);
      } else if (key === 'Escape') this.closeAll(this.open.length === 0);
      else if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
        const match = this.tops.find((t) => this.mnemonicOf(t) === key.toLocaleLowerCase());
        if (match) this.openTop(match, true);
        else handled = false;
      } else handled = false;
    } else if (menu) {
      const at = menu.items.findIndex((b) => b.item === target);
      const built = menu.items[at];
      const depth = this.open.indexOf(menu);
      const topAt = this.tops.indexOf(this.open[0].parent);
      const otherTop = (step: number) => this.tops[(topAt + step + this.tops.length) % this.tops.length];
      if (key === 'ArrowDown') this.focusAt(menu, at + 1);
      else if (key === 'ArrowUp') this.focusAt(menu, at - 1);
      else if (key === 'Home') this.focusAt(menu, 0);
      else if (key === 'End') this.focusAt(menu, menu.items.length - 1);
      else if (key === 'Enter' || key === ' ') this.choose(built);
      else if (key === 'ArrowRight') {
        if (built.sub) this.openSub(built, true);
        else this.openTop(otherTop(1), true);
      } else if (key === 'ArrowLeft') {
        if (depth > 0) {
          this.closeAfter(this.open[depth - 1]);
          menu.parent.item.focus();
        } else this.openTop(otherTop(-1), true);
      } else if (key === 'Escape') {
        if (depth > 0) {
          this.closeAfter(this.open[depth - 1]);
          menu.parent.item.focus();
        } else {
          const top = this.open[0].parent;
          this.closeAll(false);
          top.item.focus();
        }
      } else if (key === 'Tab') {
        this.closeAll(false);
        handled = false;
      } else if (key.length === 1 && !event.ctrlKey && !event.metaKey) {
        const match = menu.items.find((b) => this.mnemonicOf(b) === key.toLocaleLowerCase());
        if (match) this.choose(match);
        else handled = false;
      } else handled = false;
    } else handled = false;
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  }
}
