/*
 * Makes syncing a no-op on the desktop, with both counts 0.
 */
#include "platform/store/FileSync.h"

namespace arena {

void SyncWrittenFiles() {}
int FileSyncsStarted() { return 0; }
int FileSyncsFinished() { return 0; }

} // namespace arena
