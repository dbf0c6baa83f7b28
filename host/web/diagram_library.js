// The diagram worker's side of its program (main/diagram_worker_main.cpp).
mergeInto(LibraryManager.library, {
  vp_diagram_column_done: function (done) {
    postMessage({ kind: 'progress', done: done });
  },
});
