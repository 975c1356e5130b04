// The page: both programs over the WebAssembly core, one session per machine.
// Every control does what its button, box or list does in the windows: a
// handler calls one session call, then the page redraws everything from the
// session and shows the boxes the call left (message()).
import { readAddress, writeAddress, type AddressProblem } from './address';
import { Chart } from './chart';
import type { CommandName, CommandStates, EditorState, Lang, Pipe, PracticeGrid, Session, Sim, TesmarinModule } from './core';
import * as dialogs from './dialogs/index';
import { pictures } from './gen/pictures';
import { entryWithKeys, MenuBar, type MenuDef } from './menu';
import { Practice } from './practice';
import { language, text, textByName, useLanguage, type TextName } from './texts';

const LangKey = 'tesmarin.lang';

function byId<T extends HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (!element) throw new Error(`the page has no #${id}`);
  return element as T;
}

/// What the status line's left side says until the next command or chosen
/// cell: asked again from the session or the catalogue, so a language switch
/// re-says it.
type StatusNote =
  | { kind: 'verdict' }
  | { kind: 'step' }
  | { kind: 'text'; text: string }
  | { kind: 'catalogue'; id: TextName; args: string[] }
  | null;

class Page {
  private readonly sessions = new Map<Sim, Session>();
  private readonly loadedNames = new Map<Sim, string | null>();
  private simShown: Sim = 'varnel';
  private note: StatusNote = null;
  private lastVerdict = 'null';
  private lastAddress = '';
  /// Set while the address stays as a link gave it: the address of the state
  /// the link named (null until drawn). Once the state moves away from it,
  /// the page writes its own address again.
  private linkedState: { address: string | null } | null = null;
  private pictureShown = '';
  private boxes: Promise<void> = Promise.resolve();
  private waitingBoxes = 0;
  /// Which commands the last drawing showed enabled: the menu entries and their shortcuts read it.
  private shown: CommandStates | null = null;
  private readonly menuDefs: MenuDef[];
  /// The exercise being practised on the shown machine's session, or null.
  private practice: Practice | null = null;

  private readonly instrEdit = byId<HTMLInputElement>('InstrEdit');
  private readonly toMove = byId<HTMLSelectElement>('ToMoveBox');
  private readonly whereTo = byId<HTMLSelectElement>('WhereToBox');
  private readonly forwardingBox = byId<HTMLInputElement>('ForwardingBox');
  private readonly forwardingLabel = byId('ForwardingLabel');
  private readonly pipeGroup = byId<HTMLFieldSetElement>('PipeTypeGroup');
  private readonly varnelOnly: { element: HTMLElement; mark: Comment }[];
  private readonly chart: Chart;
  private readonly menu: MenuBar;
  readonly host: dialogs.DialogHost;

  constructor(private readonly core: TesmarinModule) {
    this.varnelOnly = [this.forwardingLabel, this.pipeGroup].map((element) => {
      const mark = document.createComment(element.id);
      element.before(mark);
      return { element, mark };
    });
    this.chart = new Chart(byId<HTMLTableElement>('InstrGrid_1'), byId('ChartScroll'), byId('CellTip'), {
      reason: (cell) => this.session().explain(cell.row, cell.column),
      chosen: () => {
        this.note = null;
        this.drawStatus();
      },
      copy: () => void dialogs.copyChart(this.host),
    });
    this.host = {
      session: () => this.session(),
      text: (id) => textByName(id),
      lang: () => language(),
      afterCommand: () => this.afterCommand(),
      say: (message) => {
        this.note = { kind: 'text', text: message };
        this.drawStatus();
      },
      loadedName: () => this.loadedNames.get(this.simShown) ?? null,
      setLoadedName: (name) => this.loadedNames.set(this.simShown, name),
      chartSelection: () => this.chart.selection(),
      enabled: (command) => this.session().commands()[command],
    };
    this.menuDefs = this.menus();
    this.menu = new MenuBar(byId('MenuBar'), this.menuDefs);
    this.wire();
  }

  session(): Session {
    let session = this.sessions.get(this.simShown);
    if (!session) {
      session = new this.core.Session(this.simShown);
      session.setLanguage(language());
      this.sessions.set(this.simShown, session);
    }
    return session;
  }

  /// The first drawing: the address, else the remembered language.
  start(): void {
    const given = location.hash;
    const address = readAddress(given);
    let remembered: string | null = null;
    try {
      remembered = localStorage.getItem(LangKey);
    } catch {
      remembered = null; // storage refused (a page opened from the disk in some browsers)
    }
    const lang: Lang = address.lang ?? (remembered === 'en' ? 'en' : 'hu');
    this.showLanguage(lang);
    this.applyAddress(given, address);
    // An address changed under a dialog waits until no dialog is open: the
    // dialog's answer ("Alkalmaz", an error box's OK) belongs to the program
    // it was opened over.
    window.addEventListener('hashchange', () =>
      dialogs.afterDialogs(() => {
        const hash = location.hash;
        if (hash !== this.lastAddress) this.applyAddress(hash);
      }),
    );
  }

  // ---- commands ----------------------------------------------------------------

  /// One command: the status line's note is dropped, the session called, the page redrawn.
  private command(call: (session: Session) => void): void {
    this.note = null;
    call(this.session());
    this.redraw();
    this.showBoxes();
  }

  private afterCommand(): void {
    // A verdict the dialog's command made (an applied best order) is said as a move's is.
    const verdict = JSON.stringify(this.session().verdict());
    if (verdict !== this.lastVerdict && verdict !== 'null') this.note = { kind: 'verdict' };
    this.redraw();
    this.showBoxes();
  }

  /// "Lépés" or "Futtatás végig": the status line says why a press moved nothing (none said, the reason stays).
  private step(end = false): void {
    if (this.practiceKey(end ? 'end' : 'step')) return;
    this.command((session) => {
      if (end) session.runToEnd();
      else session.step();
      this.note = { kind: 'step' };
    });
  }

  private stepBack(): void {
    if (!this.practiceKey('back')) this.command((s) => s.stepBack());
  }

  private insert(): void {
    this.command((session) => {
      const result = session.insert(this.instrEdit.value);
      if (result.stored) {
        // The line stays to be corrected or reused, but the next typing
        // replaces it rather than running on from its end.
        this.instrEdit.focus();
        this.instrEdit.select();
      }
      if (result.tail !== '') this.note = { kind: 'catalogue', id: 'StatusTailIgnored', args: [result.tail] };
    });
  }

  private clearAll(): void {
    this.command((session) => {
      session.clearAll();
      this.instrEdit.value = '';
      this.loadedNames.set(this.simShown, null);
    });
  }

  private undo(): void {
    this.command((session) => {
      session.undo();
      if (session.verdict()) this.note = { kind: 'verdict' };
    });
  }

  private choosePipe(pipe: Pipe): void {
    if (this.session().editor().pipe === pipe) return;
    // The program and the line being typed stay; the run and its analysis go.
    this.command((session) => session.setPipe(pipe));
  }

  private chooseSim(sim: Sim): void {
    if (sim === this.simShown) return;
    this.endPractice(false);
    this.simShown = sim;
    this.note = null;
    this.redraw();
  }

  private chooseLanguage(lang: Lang): void {
    try {
      localStorage.setItem(LangKey, lang);
    } catch {
      // The address still carries it.
    }
    this.showLanguage(lang);
    // A checked answer is said again in the new language: the core marks it anew.
    if (this.practice) {
      this.practice.relabel(text('Instruction'));
      const checked = this.practice.checked;
      const marked = checked && !this.practice.solved ? this.session().mark(checked) : null;
      if (checked && marked && !('error' in marked)) this.practice.show(checked, marked.marking);
    }
    this.redraw();
  }

  private showLanguage(lang: Lang): void {
    useLanguage(this.session(), lang);
    for (const session of this.sessions.values()) session.setLanguage(lang);
    document.documentElement.lang = lang;
    document.title = text('AppCaption');
    for (const element of document.querySelectorAll<HTMLElement>('[data-text]')) {
      element.textContent = text(element.dataset.text as TextName);
      // English needs no word after the second list.
      element.hidden = element.textContent === '';
    }
    for (const element of document.querySelectorAll<HTMLElement>('[data-label]'))
      element.setAttribute('aria-label', text(element.dataset.label as TextName));
    // F5 steps as in the windows where the browser lets the page have it; the arrow key always does.
    for (const element of document.querySelectorAll<HTMLElement>('[data-title]'))
      element.title = text(element.dataset.title as TextName).replace('F5', 'F5, →');
    this.menu?.refresh();
  }

  /// The state an address names: machine, pipe, forwarding, language,
  /// program. What the page cannot read of it is said in one box; the
  /// address stays as given until the student changes something.
  private applyAddress(hash: string, address?: ReturnType<typeof readAddress>): void {
    // For measuring: what comes before is the browser's handling of the address.
    performance.mark('tesmarin-address');
    address ??= readAddress(hash);
    this.simShown = address.sim;
    if (address.lang && address.lang !== language()) this.showLanguage(address.lang);
    const session = this.session();
    this.note = null;
    if (address.sim === 'varnel') {
      if (session.editor().pipe !== address.pipe) session.setPipe(address.pipe);
      session.setForwarding(address.forwarding);
    }
    let boxes: string[] = [];
    if (address.program && !sameBytes(address.program, session.program())) {
      const report = session.load(address.program);
      this.loadedNames.set(this.simShown, null);
      if (report.summary !== '') this.note = { kind: 'text', text: report.summary };
      boxes = report.boxes;
    }
    // A long address is slow to read back: the one given is kept as read.
    this.lastAddress = hash;
    this.linkedState = { address: null };
    this.redraw();
    if (address.problems.length > 0)
      this.queueBox(text('ErrorCaption'), address.problems.map((problem) => problemText(problem)).join('\n'));
    for (const box of boxes) this.queueBox(text('ErrorCaption'), box);
    this.showBoxes();
    // An exercise in the address opens over the state the rest of it named.
    if (address.exercise) this.openExercise(address.exercise, null);
  }

  // ---- practice ----------------------------------------------------------------

  /// An exercise file's bytes (`name` its file's, null from a link): the
  /// machine it is made for is shown and practice begins on it. A file that
  /// is no exercise is named in one box and changes nothing.
  openExercise(bytes: Uint8Array, name: string | null): void {
    const refuse = (reason: string) =>
      this.queueBox(text('ErrorCaption'), name === null ? reason : `${text('CannotOpen')}${name}\n${reason}`);
    if (bytes.length > dialogs.LargestReadFile) return refuse(text('FileTooLarge'));
    const read = this.session().readExercise(bytes);
    if (!read.exercise) return refuse(read.error ?? '');
    this.endPractice(false);
    this.simShown = read.exercise.sim;
    const grid = this.session().practise(bytes);
    if (!('rows' in grid)) return refuse(grid.error);
    if (grid.load !== '') this.loadedNames.set(this.simShown, null);
    this.beginPractice(grid);
  }

  private async practiseThis(): Promise<void> {
    const ask = await dialogs.chooseAsk(this.host, text('MenuPracticeThis'));
    if (!ask) return;
    const bytes = this.session().writeExercise(ask);
    const grid = this.session().practise(bytes);
    if ('rows' in grid) this.beginPractice(grid);
  }

  private beginPractice(grid: PracticeGrid): void {
    this.practice?.table.remove();
    this.practice?.panel.remove();
    this.practice = new Practice(
      grid,
      {
        cellChosen: (marked) => {
          // A marked box chosen says its verdict, as a chosen chart cell says its reason.
          if (marked) this.note = null;
          this.drawStatus();
        },
      },
      text('Instruction'),
    );
    const task = byId('PracticeTask');
    const [title, words] = task.children as unknown as [HTMLElement, HTMLElement];
    title.textContent = grid.exercise.title;
    words.textContent = grid.exercise.text;
    task.hidden = grid.exercise.title === '' && grid.exercise.text === '';
    // The chart shows the session's run only when the student's run gives nothing asked away.
    byId('InstrGrid_1').hidden = this.runHidden();
    byId('ChartScroll').append(this.practice.table, this.practice.panel);
    this.note = { kind: 'text', text: grid.load !== '' ? grid.load : grid.prompt };
    this.redraw();
    this.showBoxes();
    this.practice.first()?.focus();
  }

  /// "Ellenőrzés": the core marks the answer as it stands, and says what it
  /// found of the order; step by step it is "Lépés".
  private check(): void {
    const practice = this.practice;
    if (!practice || practice.solved) return;
    if (practice.stepping) return this.predict();
    const answer = practice.answer();
    const marked = this.session().mark(answer);
    if (!marked || 'error' in marked) return;
    practice.show(answer, marked.marking);
    this.note = marked.message === null ? null : { kind: 'text', text: marked.message };
    this.drawStatus();
  }

  /// "Lépés" in step practice: the core marks the column predicted and steps;
  /// the status line says how it went, its right side the score so far.
  private predict(): void {
    const practice = this.practice;
    if (!practice) return;
    const answer = practice.answer();
    const stepped = this.session().stepPractice(answer);
    if (!stepped || 'error' in stepped) return;
    const typing = practice.table.contains(document.activeElement);
    practice.step(answer, stepped);
    this.note = { kind: 'text', text: stepped.message };
    // The next column's first box takes the typing on.
    if (typing) practice.first()?.focus();
    this.redraw();
  }

  /// A step key while practising (the core's `keys`): step by step "Lépés"
  /// steps the prediction and "Futtatás végig" says it does not run; while
  /// the cells or figures are asked every step key says why nothing steps;
  /// otherwise the run steps as ever. True when practice took the key.
  private practiceKey(key: 'step' | 'back' | 'end'): boolean {
    const practice = this.practice;
    if (!practice || practice.grid.keys === 'free') return false;
    if (practice.stepping && !practice.solved) {
      if (key === 'step') this.predict();
      else if (key === 'end') this.say('PracticeRunToEndRefused');
      return true;
    }
    this.say('PracticeStepRefused');
    return true;
  }

  private say(id: TextName): void {
    this.note = { kind: 'catalogue', id, args: [] };
    this.drawStatus();
  }

  /// Whether practice keeps the session's run, its log and its figures out of sight.
  private runHidden(): boolean {
    return this.practice !== null && this.practice.grid.keys !== 'free';
  }

  /// "Megoldás mutatása": the right values in every box and, when the order
  /// is asked, the best order applied to the program (undone as a move is).
  private showSolution(): void {
    const practice = this.practice;
    const session = this.session();
    const marked = practice ? session.mark(practice.answer()) : null;
    const cells = session.solution();
    if (!practice || !marked || 'error' in marked || !cells) return;
    practice.reveal(marked.marking, cells);
    session.applyBestOrder();
    this.note = { kind: 'catalogue', id: 'PracticeSolutionShown', args: [] };
    this.redraw();
    this.showBoxes();
  }

  /// "Gyakorlás vége": the window as it was before practice.
  private endPractice(redraw = true): void {
    if (!this.practice) return;
    this.practice.table.remove();
    this.practice.panel.remove();
    this.practice = null;
    this.session().endPractice();
    byId('InstrGrid_1').hidden = false;
    byId('PracticeTask').hidden = true;
    this.note = null;
    if (redraw) this.redraw();
  }

  /// "Feladat mentése…": the exercise being practised as it was read, or the
  /// present program asking what the box chooses.
  private async saveExercise(): Promise<void> {
    let bytes: Uint8Array;
    if (this.practice) bytes = this.session().writeExercise();
    else {
      const ask = await dialogs.chooseAsk(this.host, text('MenuSaveExercise'));
      if (!ask) return;
      bytes = this.session().writeExercise(ask);
    }
    if (bytes.length === 0) return;
    const name = `${dialogs.stemOf(this.loadedNames.get(this.simShown) ?? null)}.tesmarin`;
    dialogs.download(new Blob([bytes as BlobPart], { type: 'application/json' }), name);
  }

  private chooseExercise(): void {
    const picker = Object.assign(document.createElement('input'), { type: 'file', accept: '.tesmarin', hidden: true });
    picker.onchange = async () => {
      const file = picker.files?.[0];
      picker.remove();
      if (!file) return;
      if (file.size > dialogs.LargestReadFile) return this.openExercise(new Uint8Array(file.size + 1), file.name);
      this.openExercise(new Uint8Array(await file.arrayBuffer()), file.name);
    };
    document.body.append(picker);
    picker.click();
  }

  // ---- drawing -----------------------------------------------------------------

  private redraw(): void {
    const session = this.session();
    // Another program ends practice (the core says when: a move keeps an order's practice).
    if (this.practice && !session.practising()) this.endPractice(false);
    const editor = session.editor();
    const doc = session.run();
    this.shown = session.commands();
    const varnel = this.simShown === 'varnel';
    if (document.body.className !== this.simShown) {
      document.body.className = this.simShown;
      const icon = byId<HTMLLinkElement>('PageIcon');
      icon.href = icon.dataset[this.simShown] ?? icon.href;
    }
    for (const radio of document.querySelectorAll<HTMLInputElement>('input[name=sim]'))
      radio.checked = radio.value === this.simShown;
    for (const { element, mark } of this.varnelOnly) {
      if (varnel && !element.isConnected) mark.after(element);
      if (!varnel && element.isConnected) element.remove();
    }
    byId('Label2').classList.toggle('greyed', varnel);
    if (varnel) {
      this.forwardingBox.checked = editor.forwarding;
      for (const radio of this.pipeGroup.querySelectorAll<HTMLInputElement>('input'))
        radio.checked = radio.value === editor.pipe;
    }
    this.drawPicture(varnel ? (editor.pipe === 'split' ? 'split' : 'simple') : 'moskar');

    // A memo longer than the core hands over ends with a mark that there is more.
    showLines(byId('ProgramMemo'), editor.memo_lines > editor.memo.length ? [...editor.memo, '…'] : editor.memo);
    // Asked for, the dependency lines are the student's to write.
    showLines(byId('DataDeps'), this.practice?.grid.deps ? [] : editor.deps);
    showItems(this.toMove, editor.list, editor.move_from);
    showItems(this.whereTo, editor.list, editor.move_to);

    this.chart.render(doc, editor.least_columns, text('Instruction'));
    const log = byId('FwdMemo');
    // The newest line of the log in view, as the windows' log scrolls.
    // While practising, a run made before shows neither its log nor its figures: they are answers.
    if (showLines(log, this.runHidden() ? [] : doc.log)) log.scrollTop = log.scrollHeight;
    const figures = session.figures();
    showFigures(byId('StatsList'), this.runHidden() ? figures.map(({ label }) => ({ label, value: '' })) : figures);
    // What a print of the page says at its top, as every export does.
    const heading = byId('PrintHeading');
    const named = session.heading();
    if (heading.textContent !== named) heading.textContent = named;
    this.menu.refreshStates();
    this.drawStatus();
    this.lastVerdict = JSON.stringify(session.verdict());
    this.writeAddress(editor);
  }

  private drawPicture(which: keyof typeof pictures): void {
    if (which === this.pictureShown) return;
    this.pictureShown = which;
    const figure = byId('PipeImage');
    figure.innerHTML = pictures[which];
    figure.querySelector('svg')?.setAttribute('aria-hidden', 'true');
  }

  private drawStatus(): void {
    const session = this.session();
    const status = session.status();
    let message = '';
    let warns = false;
    if (this.note?.kind === 'verdict') {
      const verdict = session.verdict();
      message = verdict?.text ?? '';
      warns = verdict?.warns ?? false;
    } else if (this.note?.kind === 'step') message = status.step;
    else if (this.note?.kind === 'text') message = this.note.text;
    else if (this.note?.kind === 'catalogue') message = text(this.note.id, ...this.note.args);
    // A practice box's verdict, or the chart's current cell's reason when the chart shows the run.
    const boxes = this.practice !== null && (this.runHidden() || this.practice.panel.contains(document.activeElement));
    const cell = boxes ? null : this.chart.currentCell();
    const reason = boxes ? this.practice!.currentExplanation() : cell ? session.explain(cell.row, cell.column) : '';
    const line = byId('StatusMessage');
    const shown = message !== '' ? message : reason;
    // A text longer than the line ends in "…"; its tooltip holds it whole.
    if (line.textContent !== shown) line.textContent = line.title = shown;
    line.classList.toggle('warns', warns && message !== '');
    const figures = byId('StatusFigures');
    // While practising the right side holds the score, never the run's figures.
    const right = this.practice ? this.practice.score : status.figures;
    if (figures.textContent !== right) figures.textContent = figures.title = right;
  }

  private writeAddress(editor: EditorState): void {
    const hash = writeAddress({
      sim: this.simShown,
      pipe: editor.pipe ?? 'simple',
      forwarding: editor.forwarding,
      lang: language(),
      program: this.session().program(),
    });
    if (this.linkedState) {
      this.linkedState.address ??= hash;
      if (hash === this.linkedState.address) return;
      this.linkedState = null;
    }
    this.lastAddress = hash;
    if (location.hash !== hash) history.replaceState(null, '', hash);
  }

  // ---- boxes -------------------------------------------------------------------

  private queueBox(caption: string, message: string): void {
    this.waitingBoxes += 1;
    this.boxes = this.boxes
      .then(() => dialogs.showMessage(this.host, caption, message))
      .finally(() => {
        this.waitingBoxes -= 1;
      });
  }

  /// The boxes queued or shown and not yet closed.
  boxesWaiting(): number {
    return this.waitingBoxes;
  }

  /// The boxes the session showed, one after the other, as the windows' modal boxes come.
  private showBoxes(): void {
    for (const box of this.session().messages()) this.queueBox(box.caption, box.text);
  }

  // ---- controls, menus, keys ---------------------------------------------------

  private wire(): void {
    const click = (id: string, handler: () => void) => byId(id).addEventListener('click', handler);
    click('InsertButton', () => this.insert());
    this.instrEdit.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        this.insert();
      }
    });
    click('NewButton', () => {
      this.instrEdit.value = '';
      this.instrEdit.focus();
    });
    click('DeleteButton', () => this.command((s) => s.deleteLast()));
    click('DataDepsButton', () => this.command((s) => s.determine()));
    click('LoadButton', () => dialogs.chooseAndLoad(this.host));
    click('SaveButton', () => dialogs.saveProgram(this.host));
    this.forwardingBox.addEventListener('change', () =>
      this.command((s) => s.setForwarding(this.forwardingBox.checked)),
    );
    this.toMove.addEventListener('change', () => this.command((s) => s.chooseFrom(this.toMove.selectedIndex)));
    this.whereTo.addEventListener('change', () =>
      this.command((s) => {
        if (s.chooseTo(this.whereTo.selectedIndex)) this.note = { kind: 'verdict' };
      }),
    );
    click('StepButton', () => this.step());
    click('PipeDelButton', () => this.command((s) => s.clearResult()));
    click('DeleteAllButton', () => this.clearAll());
    for (const radio of this.pipeGroup.querySelectorAll<HTMLInputElement>('input'))
      radio.addEventListener('change', () => radio.checked && this.choosePipe(radio.value as Pipe));
    for (const radio of document.querySelectorAll<HTMLInputElement>('input[name=sim]'))
      radio.addEventListener('change', () => radio.checked && this.chooseSim(radio.value as Sim));

    // A file chosen in the picker is loaded, whoever opened it ("Betölt" sets the same handler).
    const picker = byId<HTMLInputElement>('LoadInput');
    picker.onchange = () => {
      const file = picker.files?.[0];
      if (file) void dialogs.loadFile(this.host, file);
    };
    // F5 is taken before a dialog keeps its keys to itself, so that it never reloads the page.
    window.addEventListener('keydown', (event) => this.onFunctionKey(event), true);
    document.addEventListener('keydown', (event) => this.onKey(event));
    // A program file dropped anywhere on the page is loaded.
    document.addEventListener('dragover', (event) => {
      if (!event.dataTransfer?.types.includes('Files')) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    document.addEventListener('drop', (event) => {
      const file = event.dataTransfer?.files[0];
      if (!file) return;
      event.preventDefault();
      // An exercise opens as one; anything else is a program file.
      if (/\.tesmarin$/i.test(file.name)) {
        if (file.size > dialogs.LargestReadFile) this.openExercise(new Uint8Array(file.size + 1), file.name);
        else void file.arrayBuffer().then((buffer) => this.openExercise(new Uint8Array(buffer), file.name));
      } else void dialogs.loadFile(this.host, file);
    });
  }

  private menus(): MenuDef[] {
    // An entry enabled while the core finds something for its command to act on.
    const entry = (caption: TextName, command: CommandName, run: () => void, keys?: string) => ({
      caption,
      keys,
      run,
      enabled: () => this.enabled(command),
    });
    const languageEntry = (lang: Lang, caption: TextName) => ({
      caption,
      run: () => this.chooseLanguage(lang),
      checked: () => language() === lang,
    });
    return [
      {
        caption: 'MenuFile',
        items: [
          entry('MenuLoad', 'load', () => dialogs.chooseAndLoad(this.host), 'Ctrl+O'),
          entry('MenuSave', 'save', () => dialogs.saveProgram(this.host), 'Ctrl+S'),
          'separator',
          entry('MenuExport', 'export', () => void dialogs.showExport(this.host), 'Ctrl+E'),
          entry('MenuPrint', 'print', () => dialogs.printPage(this.host), 'Ctrl+P'),
        ],
      },
      {
        caption: 'MenuEdit',
        items: [
          // In a text box Ctrl+Z takes back typing, as everywhere.
          { ...entry('MenuUndo', 'undo', () => this.undo(), 'Ctrl+Z'), keysWhere: 'outside-text' },
          entry('MenuBestOrder', 'best_order', () => void dialogs.showBestOrder(this.host), 'Ctrl+B'),
          'separator',
          { ...entry('MenuCopy', 'copy', () => void dialogs.copyChart(this.host), 'Ctrl+C'), keysWhere: 'chart' },
        ],
      },
      {
        caption: 'MenuRun',
        items: [
          entry('MenuDetermine', 'determine', () => this.command((s) => s.determine()), 'Ctrl+D'),
          'separator',
          entry('MenuStep', 'step', () => this.step(), '→'),
          entry('MenuStepBack', 'step_back', () => this.stepBack(), '←'),
          entry('MenuRunToEnd', 'run_to_end', () => this.step(true), 'End'),
          'separator',
          entry('MenuClearResult', 'clear_result', () => this.command((s) => s.clearResult())),
          entry('MenuClearAll', 'clear_all', () => this.clearAll()),
        ],
      },
      {
        caption: 'MenuPractice',
        items: [
          {
            caption: 'MenuPracticeThis',
            run: () => void this.practiseThis(),
            enabled: () => !this.practice && this.enabled('save'),
          },
          'separator',
          { caption: 'MenuOpenExercise', keys: 'Ctrl+Shift+O', run: () => this.chooseExercise() },
          {
            caption: 'MenuSaveExercise',
            run: () => void this.saveExercise(),
            enabled: () => this.practice !== null || this.enabled('save'),
          },
          'separator',
          {
            caption: 'MenuCheck',
            keys: 'Ctrl+Enter',
            run: () => this.check(),
            enabled: () => this.practice !== null && !this.practice.solved,
          },
          { caption: 'MenuShowSolution', run: () => this.showSolution(), enabled: () => this.practice !== null && !this.practice.solved },
          { caption: 'MenuEndPractice', run: () => this.endPractice(), enabled: () => this.practice !== null },
        ],
      },
      {
        caption: 'MenuView',
        items: [
          entry('MenuCompare', 'compare', () => void dialogs.showCompare(this.host), 'Ctrl+K'),
          'separator',
          { caption: 'MenuLanguage', items: [languageEntry('hu', 'MenuHungarian'), languageEntry('en', 'MenuEnglish')] },
        ],
      },
      {
        caption: 'MenuHelp',
        items: [
          // The guide's page for each language lies beside the page (web/build.mjs).
          { caption: 'MenuGuide', run: () => void window.open(language() === 'en' ? 'guide.en.html' : 'guide.html', '_blank') },
          { caption: 'MenuLegend', run: () => void dialogs.showLegend(this.host) },
          'separator',
          { caption: 'MenuAbout', run: () => void dialogs.showAbout(this.host) },
        ],
      },
    ];
  }

  private onKey(event: KeyboardEvent): void {
    if (event.defaultPrevented || document.querySelector('dialog[open]')) return;
    const target = event.target as HTMLElement;
    const inText = target.matches('input, textarea, select, [contenteditable]');
    if ((event.ctrlKey || event.metaKey) && !event.altKey) {
      const keys = event.key === 'Enter' ? 'Ctrl+Enter' : event.shiftKey && event.key.toUpperCase() === 'O' ? 'Ctrl+Shift+O' : null;
      const entry = keys ? entryWithKeys(this.menuDefs, keys) : undefined;
      if (entry) {
        event.preventDefault();
        if (!entry.enabled || entry.enabled()) entry.run();
        return;
      }
    }
    if ((event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey) {
      const entry = entryWithKeys(this.menuDefs, `Ctrl+${event.key.toUpperCase()}`);
      if (!entry || entry.keysWhere === 'chart' || (inText && entry.keysWhere === 'outside-text')) return;
      event.preventDefault();
      if (!entry.enabled || entry.enabled()) entry.run();
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey || event.shiftKey) return;
    const keys: Record<string, () => void> = {
      ArrowRight: () => this.step(),
      ' ': () => this.step(),
      ArrowLeft: () => this.stepBack(),
      End: () => this.step(true),
    };
    const key = keys[event.key];
    if (!key) return;
    const user = keyUser(target, event.key);
    if (user === 'text') {
      // A key that would leave the box as it is says why nothing stepped.
      if (idleInTextBox(target, event.key)) {
        this.note = { kind: 'catalogue', id: 'StatusKeysInTextBox', args: [] };
        this.drawStatus();
      }
      return;
    }
    if (user === 'control') return;
    event.preventDefault();
    key();
  }

  /// F5, Shift+F5 and Ctrl+F5 step, step back and run to the end wherever the
  /// focus is, as in the windows, and the browser does not reload; under an
  /// open dialog they do nothing, as the windows' modal boxes hold them.
  private onFunctionKey(event: KeyboardEvent): void {
    if (event.key !== 'F5' || event.altKey || event.metaKey) return;
    event.preventDefault();
    if (document.querySelector('dialog[open]') || (event.ctrlKey && event.shiftKey)) return;
    if (event.ctrlKey) this.step(true);
    else if (event.shiftKey) this.stepBack();
    else this.step();
  }

  /// Whether the core found something for `command` to act on at the last drawing.
  private enabled(command: CommandName): boolean {
    return (this.shown ?? this.session().commands())[command];
  }
}

/// Who a step key (→, Space, ←, End) belongs to where the focus is: a control
/// that uses it itself ('control'), or a text box, which edits with every one
/// of them ('text'); elsewhere (null) it steps. The menu bar and a one-line
/// list use them all; the chart moves its current cell with the arrows and
/// End; a radio group chooses with the arrows and Space; a button, a check box
/// and a memo (which scrolls) use Space alone.
function keyUser(target: HTMLElement, key: string): 'control' | 'text' | null {
  const arrow = key === 'ArrowRight' || key === 'ArrowLeft';
  if (target.closest('[role=menubar], [role=menu], select')) return 'control';
  if (target.closest('[role=grid]')) return arrow || key === 'End' ? 'control' : null;
  if (target instanceof HTMLInputElement && target.type === 'radio') return arrow || key === ' ' ? 'control' : null;
  if (target instanceof HTMLInputElement && target.type === 'checkbox') return key === ' ' ? 'control' : null;
  if (target.matches('input, textarea, [contenteditable]')) return 'text';
  if (target.closest('button, .memo')) return key === ' ' ? 'control' : null;
  return null;
}

/// Whether a step key leaves a text box as it is: → or End with the caret at
/// the end, ← at the start, nothing selected.
function idleInTextBox(target: HTMLElement, key: string): boolean {
  if (!(target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) || key === ' ') return false;
  const { selectionStart: from, selectionEnd: to, value } = target;
  if (from === null || from !== to) return false;
  return key === 'ArrowLeft' ? from === 0 : from === value.length;
}

/// A link's key the page could not use, as its box says it. A long value
/// (a program) shows its start.
function problemText({ key, value, used }: AddressProblem): string {
  const shown = value.length > 40 ? `${value.slice(0, 40)}…` : value;
  if (key === 'prog' || key === 'ex') return text('LinkProgramUnreadable', shown);
  return text('LinkValueUnknown', key, shown, used ?? language());
}

function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
  return a.length === b.length && a.every((byte, k) => byte === b[k]);
}

/// A memo's lines, one child element each, redrawn only when they changed
/// (then true).
function showLines(memo: HTMLElement, lines: string[]): boolean {
  const shown = Array.from(memo.children, (child) => child.textContent);
  if (shown.length === lines.length && shown.every((line, k) => line === lines[k])) return false;
  memo.replaceChildren(
    ...lines.map((line) => {
      const row = document.createElement('div');
      row.setAttribute('role', memo.getAttribute('role') === 'list' ? 'listitem' : 'none');
      row.textContent = line;
      return row;
    }),
  );
  return true;
}

/// The statistics as label and figure pairs; only changed texts are written.
function showFigures(list: HTMLElement, figures: { label: string; value: string }[]): void {
  if (list.children.length !== figures.length)
    list.replaceChildren(
      ...figures.map(() => {
        const pair = document.createElement('div');
        pair.append(document.createElement('dt'), document.createElement('dd'));
        return pair;
      }),
    );
  figures.forEach(({ label, value }, k) => {
    const [term, figure] = Array.from(list.children[k].children);
    if (term.textContent !== label) term.textContent = label;
    if (figure.textContent !== value) figure.textContent = value;
  });
}

/// A one-line list's items and its chosen item (-1: none).
function showItems(list: HTMLSelectElement, items: string[], chosen: number): void {
  // An option's text comes back with its spaces trimmed (" i1 R1 <- …"), so
  // the list keeps the items it was given to compare with.
  const given = JSON.stringify(items);
  if (list.dataset.items !== given) {
    list.replaceChildren(...items.map((item) => new Option(item)));
    list.dataset.items = given;
  }
  list.selectedIndex = chosen < items.length ? chosen : -1;
}

declare global {
  interface Window {
    /// For the console and the page's tests: the core, the session, and the
    /// message boxes not yet closed.
    tesmarin: { core: TesmarinModule; readonly session: Session; readonly boxesWaiting: number };
  }
}

/// The notice's words for a core that cannot start: the browser runs no
/// WebAssembly, or the core's script did not load or failed.
function showCoreFailure(): void {
  const cause = typeof WebAssembly === 'object' ? 'no-core' : 'no-wasm';
  const notice = byId('CoreNotice');
  for (const line of notice.querySelectorAll<HTMLElement>('[data-state]')) line.hidden = line.dataset.state !== cause;
  notice.setAttribute('role', 'alert');
}

async function main(): Promise<void> {
  // The page's own start, for measuring: what comes before it is the browser's.
  performance.mark('tesmarin-start');
  let core: TesmarinModule;
  try {
    if (typeof TesmarinCore !== 'function') throw new Error('tesmarin-core.js did not load');
    core = await TesmarinCore();
  } catch (error) {
    showCoreFailure();
    console.warn('Tesmarin:', error);
    return;
  }
  const page = new Page(core);
  window.tesmarin = {
    core,
    get session() {
      return page.session();
    },
    get boxesWaiting() {
      return page.boxesWaiting();
    },
  };
  page.start();
  performance.mark('tesmarin-ready');
  byId('MainForm').removeAttribute('aria-busy');
  document.documentElement.dataset.ready = 'true';
}

void main();
