// Runs inside the module (Emscripten's --post-js): one JavaScript object per
// session over the C calls of Binding.cpp. Strings cross as UTF-8, structured
// answers as JSON, which this parses; file bytes cross as Uint8Array.
//
//   const core = await TesmarinCore();
//   const s = new core.Session('varnel');      // or 'moskar'
//   s.insert('R1 <- R2 + R3'); s.determine(); s.step();
//   s.run().chart;  s.messages();  s.close();
(function () {
  const encoder = new TextEncoder();
  // A BOM the core writes (the CSV export's) is part of the text.
  const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

  // Copies bytes into the module's memory for one call, then frees them.
  function withBytes(bytes, call) {
    const pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAPU8[pointer + bytes.length] = 0;
    try {
      return call(pointer, bytes.length);
    } finally {
      _free(pointer);
    }
  }
  function withText(text, call) {
    return withBytes(encoder.encode(text), call);
  }

  // The commands of the menus and their keys, in the order of the core's Command.
  const commandNames = ['load', 'save', 'export', 'print', 'undo', 'best_order', 'copy', 'determine', 'step',
    'step_back', 'run_to_end', 'clear_result', 'clear_all', 'compare'];

  class Session {
    constructor(sim) {
      const number = { varnel: 0, moskar: 1 }[sim];
      if (number === undefined) throw new Error('unknown machine: ' + sim);
      this.sim = sim;
      this.handle = _tm_open(number);
    }
    // The answer the last call left, as text or as its raw bytes.
    text(pointer) {
      return decoder.decode(this.bytes(pointer));
    }
    bytes(pointer) {
      return HEAPU8.slice(pointer, pointer + _tm_length(this.handle));
    }
    json(pointer) {
      return JSON.parse(this.text(pointer));
    }

    close() { this.loading = null; _tm_close(this.handle); this.handle = 0; }
    setLanguage(code) { return withText(code, (p) => _tm_set_language(this.handle, p)) === 1; }
    insert(line) { return withText(line, (p) => this.json(_tm_insert(this.handle, p))); }
    deleteLast() { _tm_delete_last(this.handle); }
    determine() { _tm_determine(this.handle); }
    step() { _tm_step(this.handle); }
    stepBack() { _tm_step_back(this.handle); }
    runToEnd() { _tm_run_to_end(this.handle); }
    clearResult() { _tm_clear_result(this.handle); }
    clearAll() { _tm_clear_all(this.handle); }
    undo() { _tm_undo(this.handle); }
    setForwarding(on) { return _tm_set_forwarding(this.handle, on ? 1 : 0) === 1; }
    setPipe(pipe) { return _tm_set_pipe(this.handle, pipe === 'split' ? 1 : 0) === 1; }
    chooseFrom(item) { _tm_choose_from(this.handle, item); }
    chooseTo(item) { return _tm_choose_to(this.handle, item) === 1; }
    // Both lists at once: true when the move was made.
    move(from, to) {
      this.chooseFrom(from);
      return this.chooseTo(to);
    }
    verdict() { return this.json(_tm_verdict(this.handle)); }
    load(bytes) {
      this.loading = null; // a stream still being read gives way
      // Written straight into the buffer the session keeps as its memo.
      const pointer = _tm_load_buffer(this.handle, bytes.length);
      HEAPU8.set(bytes, pointer);
      return this.json(_tm_load(this.handle, bytes.length));
    }
    // "Betölt" from a stream of chunks (a File's): each chunk is copied into
    // the module as it comes, so a file of 64 MB is never held twice. Null
    // when the stream brings more than `length` bytes (the file grew); a
    // failed read throws and leaves the session as it was, and so does a
    // load begun meanwhile (an "AbortError").
    async loadStream(stream, length) {
      const token = {};
      this.loading = token;
      const pointer = _tm_load_buffer(this.handle, length);
      let filled = 0;
      const reader = stream.getReader();
      try {
        for (let part = await reader.read(); !part.done; part = await reader.read()) {
          if (this.loading !== token) throw new DOMException('another load began', 'AbortError');
          if (filled + part.value.length > length) {
            _tm_load_buffer(this.handle, 0);
            return null;
          }
          HEAPU8.set(part.value, pointer + filled);
          filled += part.value.length;
        }
        if (this.loading !== token) throw new DOMException('another load began', 'AbortError');
      } catch (error) {
        if (this.loading === token) _tm_load_buffer(this.handle, 0);
        throw error;
      } finally {
        reader.releaseLock();
        if (this.loading === token) this.loading = null;
      }
      return this.json(_tm_load(this.handle, filled));
    }
    save() { return this.bytes(_tm_save(this.handle)); }
    // The program alone as "Ment" writes it: what a link carries.
    program() { return this.bytes(_tm_program(this.handle)); }
    best() { return this.json(_tm_best(this.handle)); }
    applyBest() { return _tm_apply_best(this.handle) === 1; }
    run() { return this.json(_tm_run_json(this.handle)); }
    editor() { return this.json(_tm_editor(this.handle)); }
    explain(row, column) { return this.text(_tm_explain(this.handle, row, column)); }
    figures() { return this.json(_tm_figures(this.handle)); }
    status() { return this.json(_tm_status(this.handle)); }
    compare(kind) { return withText(kind, (p) => this.json(_tm_compare(this.handle, p))); }
    exportAs(format, chartOnly) {
      return withText(format, (p) => this.text(_tm_export(this.handle, p, chartOnly ? 1 : 0)));
    }
    // A block of cells as 'text' (tab-separated), 'html' (a table) or 'svg' (the picture).
    copy(firstRow, endRow, firstColumn, endColumn, kind) {
      const number = { text: 0, html: 1, svg: 2 }[kind] ?? -1;
      return this.text(_tm_copy(this.handle, firstRow, endRow, firstColumn, endColumn, number));
    }
    heading() { return this.text(_tm_heading(this.handle)); }
    // The comparison's choices on this machine: [{kind, caption}].
    compareKinds() { return this.json(_tm_compare_kinds(this.handle)); }
    // Every export kind: [{name, extension, caption, mime, drawn}].
    exportKinds() { return this.json(_tm_export_kinds(this.handle)); }
    // "Legjobb sorrend" as its box shows it; "Alkalmaz" (applyBest) takes that order.
    bestView() { return this.json(_tm_best_view(this.handle)); }
    // Which commands have something to act on: {load: true, save: false, …}.
    commands() {
      const enabled = _tm_commands(this.handle);
      return Object.fromEntries(commandNames.map((name, k) => [name, ((enabled >> k) & 1) === 1]));
    }
    // Exercises (.tesmarin). readExercise(bytes) reads a file and changes
    // nothing: {error, exercise}. practise(bytes) begins practice on this
    // session: {error, exercise, load, rows, columns, numbers, asked, hints,
    // words, chart, figures, deps, keys, cycle, prompt}. mark(answer) marks
    // an answer object ({cells: [[…]], figures: {…}, …}): {marking (as
    // `tesmarin exercise check --format json` writes it), message};
    // stepPractice(answer) steps step practice: {marking, message, column,
    // cycle, finished}.
    readExercise(bytes) {
      const pointer = _tm_load_buffer(this.handle, bytes.length);
      HEAPU8.set(bytes, pointer);
      return this.json(_tm_exercise_read(this.handle, bytes.length));
    }
    practise(bytes) {
      const pointer = _tm_load_buffer(this.handle, bytes.length);
      HEAPU8.set(bytes, pointer);
      return this.json(_tm_practice_begin(this.handle, bytes.length));
    }
    mark(answer) {
      const text = typeof answer === 'string' ? answer : JSON.stringify(answer);
      return withText(text, (p) => this.json(_tm_practice_mark(this.handle, p)));
    }
    stepPractice(answer) {
      const text = typeof answer === 'string' ? answer : JSON.stringify(answer);
      return withText(text, (p) => this.json(_tm_practice_step(this.handle, p)));
    }
    practising() { return _tm_practising(this.handle) === 1; }
    applyBestOrder() { return _tm_practice_apply_best(this.handle) === 1; }
    solution() { return this.json(_tm_practice_solution(this.handle)); }
    endPractice() { _tm_practice_end(this.handle); }
    // "Feladat mentése": the file's bytes; the kinds asked (['chart']) make
    // one of the present program, none gives the exercise being practised
    // as it was read. Empty for an unknown kind or nothing to save.
    writeExercise(ask) {
      return withText((ask ?? []).join(','), (p) => this.bytes(_tm_exercise_write(this.handle, p)));
    }
    // "Új feladat…": {error, file} — an exercise drawn at a level ('easy',
    // 'medium', 'hard') with a seed (a number or its decimal text) for this
    // machine in its present mode, as `tesmarin exercise new` draws it.
    generate(level, seed) {
      return withText(level, (l) => withText(String(seed), (n) => this.json(_tm_generate(this.handle, l, n))));
    }
    messages() { return this.json(_tm_messages(this.handle)); }
    // Every text of a language ('hu' or 'en') in the catalogue's order; null for another code.
    catalogue(code) { return withText(code, (p) => this.json(_tm_catalogue(this.handle, p))); }
  }

  Module['Session'] = Session;
})();
