'use strict';
// The bifurcation diagram in the page, loaded when its form is first opened
// (see offerDiagram in page.js, whose names it uses): a form of the native
// sweep's options, checked by the worker's program in the native words; the
// sweep's columns spread over Web Workers (host/web/diagram_worker.js) as
// the native program spreads them over threads; a progress bar and a cancel
// button; the PNG shown, and the PNG and the CSV saved, the same bytes as
// natively.

const diagramWorkerScript = 'vibrated-pendulum-diagram.js';
// One worker a core, as the native sweep has one thread a core; more would
// only share them, and each holds its own program's memory.
const mostDiagramWorkers = 8;

function diagramWorkerCount() {
  return Math.max(1, Math.min(navigator.hardwareConcurrency || 1, mostDiagramWorkers));
}

class DiagramPanel {
  constructor() {
    this.form = document.getElementById('diagram-form');
    this.progress = document.getElementById('diagram-progress');
    this.cancelButton = document.getElementById('diagram-cancel');
    this.status = document.getElementById('diagram-status');
    this.picture = document.getElementById('diagram-picture');
    this.saves = document.getElementById('diagram-saves');
    this.workers = [];
    // What tests and measurements read: see window.vibratedPendulum.diagram.
    this.state = 'idle';
    this.result = null;
    this.pictureUrl = null;
  }

  start() {
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.draw();
    });
    this.cancelButton.addEventListener('click', () => this.cancel());
    document.getElementById('diagram-save-png').addEventListener('click', () =>
      download(new Blob([this.result.png], { type: 'image/png' }), 'bifurcation.png'));
    document.getElementById('diagram-save-csv').addEventListener('click', () =>
      download(new Blob([this.result.csv], { type: 'text/csv' }), 'bifurcation.csv'));
    this.form.querySelector('button[type=submit]').disabled = false;
  }

  // The form as the worker's program reads it: a "name=value" line for each
  // option given, under the native option's name without its dashes; an
  // empty field is an option not given. (A field holds no line break.)
  options() {
    const field = (name) => this.form.elements[name].value.trim();
    const lines = ['sweep=' + [field('from'), field('to'), field('columns')].join(':')];
    for (const name of ['settle', 'periods', 'size', 'angle', 'velocity', 'damping', 'drive-frequency']) {
      if (field(name) !== '') lines.push(name + '=' + field(name));
    }
    if (this.form.elements.continue.checked) lines.push('continue');
    return lines.join('\n');
  }

  // A continued sweep is one chain of runs: one worker makes it.
  draw(workerCount = diagramWorkerCount()) {
    this.cancel();
    const continued = this.form.elements.continue.checked;
    const sweep = {
      options: this.options(), started: performance.now(), columns: [], failures: [],
      done: 0, next: 0, total: 0,
      workers: continued ? 1 : workerCount,
    };
    this.sweep = sweep;
    this.state = 'running';
    this.result = null;
    this.showResult();
    this.setStatus('Starting ' + (sweep.workers === 1 ? 'a worker' : sweep.workers + ' workers') + '...');
    try {
      for (let i = 0; i < sweep.workers; ++i) this.workers.push(this.startWorker(sweep));
    } catch (error) {
      return this.fail('the page cannot start its workers here (' + error.message + '); ' +
        'open the page from its web server (index.html, scripts/run --web)');
    }
    this.cancelButton.hidden = false;
    for (const worker of this.workers) worker.postMessage({ kind: 'configure', options: sweep.options });
  }

  startWorker(sweep) {
    const worker = new Worker(diagramWorkerScript);
    worker.onmessage = (event) => {
      if (this.sweep === sweep) this.hear(worker, event.data);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      if (this.sweep === sweep) this.fail(event.message || 'a worker failed to load');
    };
    return worker;
  }

  hear(worker, message) {
    const sweep = this.sweep;
    switch (message.kind) {
      case 'configured':
        if (message.problem) return this.refuse(message.problem);
        sweep.total = message.columns;
        this.progress.max = sweep.total;
        this.showProgress();
        if (message.continued) return worker.postMessage({ kind: 'continued' });
        return this.giveColumn(worker);
      case 'column':
        if (message.failure) sweep.failures.push({ index: message.index, text: message.failure });
        else sweep.columns[message.index] = message.angles;
        ++sweep.done;
        this.showProgress();
        if (sweep.done === sweep.total) return this.drawColumns();
        return this.giveColumn(worker);
      case 'progress':
        sweep.done = message.done;
        return this.showProgress();
      case 'columns':
        if (message.failure) sweep.failures.push({ index: 0, text: message.failure });
        sweep.columns = message.columns;
        return this.drawColumns();
      case 'drawn':
        if (!message.png) return this.fail(message.failure);
        return this.finish(message);
    }
  }

  giveColumn(worker) {
    const sweep = this.sweep;
    if (sweep.next < sweep.total) worker.postMessage({ kind: 'column', index: sweep.next++ });
  }

  // Every column is in: the first worker draws them all.
  drawColumns() {
    const sweep = this.sweep;
    const columns = Array.from({ length: sweep.total }, (_, index) => sweep.columns[index] ?? null);
    this.setStatus('Drawing the diagram...');
    this.workers[0].postMessage({ kind: 'draw', columns },
                                columns.filter((column) => column).map((column) => column.buffer));
  }

  finish(drawn) {
    const sweep = this.sweep;
    const seconds = (performance.now() - sweep.started) / 1000;
    const reports = sweep.failures.sort((a, b) => a.index - b.index).map((failure) => failure.text);
    this.result = { png: drawn.png, csv: drawn.csv, failures: reports, seconds, workers: sweep.workers };
    this.stopWorkers();
    this.state = 'done';
    this.showResult();
    this.setStatus([
      'Drawn in ' + seconds.toFixed(1) + ' s: ' + sweep.total + ' runs on ' +
        (sweep.workers === 1 ? 'one worker.' : sweep.workers + ' workers.'),
      ...reports,
    ].join('\n'));
  }

  refuse(problem) {
    this.stopWorkers();
    this.state = 'refused';
    this.setStatus('The diagram cannot be drawn: ' + problem);
  }

  fail(what) {
    this.stopWorkers();
    this.state = 'failed';
    this.setStatus('The diagram failed: ' + what);
  }

  // Ending the workers stops their runs at once, wherever they are.
  cancel() {
    if (this.state !== 'running') return;
    this.stopWorkers();
    this.state = 'stopped';
    this.setStatus('The diagram was stopped after ' + this.sweep.done + ' of ' + this.sweep.total +
      ' runs; nothing was drawn.');
  }

  stopWorkers() {
    for (const worker of this.workers) worker.terminate();
    this.workers = [];
    this.cancelButton.hidden = true;
    this.progress.hidden = true;
  }

  showProgress() {
    const sweep = this.sweep;
    this.progress.hidden = false;
    this.progress.value = sweep.done;
    this.setStatus(sweep.done + ' of ' + sweep.total + ' runs done');
  }

  showResult() {
    if (this.pictureUrl) URL.revokeObjectURL(this.pictureUrl);
    this.pictureUrl = this.result ? URL.createObjectURL(new Blob([this.result.png], { type: 'image/png' })) : null;
    this.picture.hidden = !this.result;
    this.saves.hidden = !this.result;
    if (this.pictureUrl) this.picture.src = this.pictureUrl;
  }

  setStatus(text) {
    this.status.textContent = text;
  }
}

const diagramPanel = new DiagramPanel();
Object.assign(window.vibratedPendulum, {
  // The diagram's state ('idle', 'running', 'done', 'refused', 'failed',
  // 'stopped'), its status line and, once drawn, its PNG (base64) and CSV.
  diagram: () => ({
    state: diagramPanel.state,
    status: diagramPanel.status.textContent,
    png: diagramPanel.result ? base64(diagramPanel.result.png) : null,
    csv: diagramPanel.result?.csv ?? null,
    seconds: diagramPanel.result?.seconds ?? null,
    workers: diagramPanel.result?.workers ?? null,
  }),
  // For measurements: the form's diagram on a given number of workers.
  drawDiagram: (workers) => diagramPanel.draw(workers),
});
diagramPanel.start();
