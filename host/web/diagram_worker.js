'use strict';
// A worker of the page's bifurcation diagram, around its program
// (main/diagram_worker_main.cpp), which is loaded after this script. The
// page sends it the diagram's options, then the columns to run one at a
// time (or the whole of a continued sweep), and to one worker at the end all
// the columns made, to draw and encode. A sweep is stopped by ending its
// workers: nothing here needs to look for a stop.

const waiting = [];
let programReady = false;

Module.onRuntimeInitialized = () => {
  programReady = true;
  for (const message of waiting.splice(0)) answer(message);
};

self.onmessage = (event) => {
  if (programReady) answer(event.data);
  else waiting.push(event.data);
};

function withCString(text, use) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  try {
    return use(pointer);
  } finally {
    _free(pointer);
  }
}

// A column's angles, copied out of the program's memory.
function angles(index) {
  const start = _vp_diagram_angles(index) / 8;
  return HEAPF64.slice(start, start + _vp_diagram_angle_count(index));
}

function answer(message) {
  switch (message.kind) {
    case 'configure': {
      const problem = UTF8ToString(withCString(message.options, _vp_diagram_configure));
      postMessage({ kind: 'configured', problem, columns: _vp_diagram_column_count(),
                    continued: _vp_diagram_is_continued() !== 0 });
      break;
    }
    case 'column': {
      const failure = UTF8ToString(_vp_diagram_run_column(message.index));
      const column = failure ? null : angles(message.index);
      postMessage({ kind: 'column', index: message.index, angles: column, failure },
                  column ? [column.buffer] : []);
      break;
    }
    case 'continued': {
      const failure = UTF8ToString(_vp_diagram_run_continued());
      const columns = [];
      if (!failure) {
        for (let index = 0; index < _vp_diagram_column_count(); ++index) columns.push(angles(index));
      }
      postMessage({ kind: 'columns', columns, failure }, columns.map((column) => column.buffer));
      break;
    }
    case 'draw': {
      message.columns.forEach((column, index) => {
        if (!column) return;
        const pointer = _malloc(column.length * 8);
        HEAPF64.set(column, pointer / 8);
        _vp_diagram_set_column(index, pointer, column.length);
        _free(pointer);
      });
      const length = _vp_diagram_draw();
      const png = length ? HEAPU8.slice(_vp_diagram_png(), _vp_diagram_png() + length) : null;
      const text = UTF8ToString(_vp_diagram_text());
      postMessage({ kind: 'drawn', png, csv: png ? text : null, failure: png ? '' : text },
                  png ? [png.buffer] : []);
      break;
    }
  }
}
