#pragma once
// Hands what the store has just committed to the device's lasting storage.
// On the desktop the file system does that by itself: nothing to do. In the
// browser the files live in memory (Emscripten's IDBFS) and are copied into
// the page's IndexedDB: one copy at a time, a commit during a copy starting
// one more after it, so the last commit always reaches IndexedDB.
namespace arena {

void SyncWrittenFiles();

// Copies started and finished so far (the browser; 0 on the desktop).
int FileSyncsStarted();
int FileSyncsFinished();

} // namespace arena
