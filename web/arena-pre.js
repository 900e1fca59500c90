// Runs inside the game's module before main: the saved state's folder /data
// lives in the page's IndexedDB (IDBFS) and is read back before the game starts.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('arena-saved-state');
  FS.syncfs(true, function (err) {
    if (err) console.error('saved state not read from IndexedDB: ' + err);
    removeRunDependency('arena-saved-state');
  });
}]);
