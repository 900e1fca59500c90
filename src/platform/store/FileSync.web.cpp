#include "platform/store/FileSync.h"

#include <emscripten.h>

// The page's state of the copy lives on Module so that the page (and its
// tests) can see it: Module.arenaSync = {running, again, started, finished}.
EM_JS(void, arena_sync_files, (), {
    var s = Module['arenaSync'] || (Module['arenaSync'] = {running: false, again: false, started: 0, finished: 0, failed: 0});
    if (typeof IDBFS === 'undefined' || !FS.syncfs) return;
    if (s.running) { s.again = true; return; }
    var run = function() {
        s.running = true;
        s.again = false;
        s.started++;
        FS.syncfs(false, function(err) {
            s.running = false;
            s.finished++;
            if (err) { s.failed++; console.error('saved state not copied to IndexedDB: ' + err); }
            if (s.again) run();
        });
    };
    run();
});

EM_JS(int, arena_sync_count, (int finished), {
    var s = Module['arenaSync'];
    return s ? (finished ? s.finished : s.started) : 0;
});

namespace arena {

void SyncWrittenFiles() { arena_sync_files(); }
int FileSyncsStarted() { return arena_sync_count(0); }
int FileSyncsFinished() { return arena_sync_count(1); }

} // namespace arena
