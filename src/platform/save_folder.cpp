#include "platform/save_folder.h"

#include <atomic>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ac {

namespace {
std::atomic<uint64_t> g_persists{0};
}  // namespace

uint64_t save_folder_persists() { return g_persists.load(); }

#ifdef __EMSCRIPTEN__

// The browser's persistent storage is IndexedDB, reached through the IDBFS file system: the
// folder is mounted on it and synced both ways with FS.syncfs. Both directions are
// asynchronous; the page keeps its state in Module.auraSave, where the page's own scripts (a
// test waiting for a save to land before it reloads) can read it too:
//   ready    the folder's files have been read in
//   syncs    writes to storage completed; failed: how many of them failed
//   busy     a write is running; again: another was asked for meanwhile
// clang-format off
EM_JS(void, aura_mount_save_folder, (const char* path), {
  var dir = UTF8ToString(path);
  var state = Module.auraSave = { dir: dir, ready: false, syncs: 0, failed: 0, busy: false, again: false };
  try {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    // Without the browser's storage (a private window may refuse it) the game still runs,
    // saving into memory for this visit.
    console.error('aura-clash: the save folder cannot be kept in the browser (' + e + '); progress lasts this visit only');
    state.ready = true;
    state.mounted = false;
    return;
  }
  state.mounted = true;
  FS.syncfs(true, function(err) {
    if (err) console.error('aura-clash: the saved game could not be read from the browser (' + err + ')');
    state.ready = true;
  });
});

EM_JS(int, aura_save_folder_ready, (), {
  return Module.auraSave && Module.auraSave.ready ? 1 : 0;
});

EM_JS(void, aura_sync_save_folder, (), {
  var state = Module.auraSave;
  if (!state || !state.mounted) return;
  if (state.busy) {
    state.again = true;
    return;
  }
  var run = function() {
    state.busy = true;
    state.again = false;
    FS.syncfs(false, function(err) {
      state.busy = false;
      if (err) {
        state.failed++;
        console.error('aura-clash: the save could not be written to the browser storage (' + err + ')');
      } else {
        state.syncs++;
      }
      if (state.again) run();
    });
  };
  run();
});
// clang-format on

void prepare_save_folder(const std::filesystem::path& dir) { aura_mount_save_folder(dir.c_str()); }
int save_log_pages() { return 16; }
bool save_folder_ready() { return aura_save_folder_ready() != 0; }
void persist_save_folder(const std::filesystem::path&) {
  ++g_persists;
  aura_sync_save_folder();
}

#else

void prepare_save_folder(const std::filesystem::path&) {}
int save_log_pages() { return 0; }
bool save_folder_ready() { return true; }
void persist_save_folder(const std::filesystem::path&) { ++g_persists; }

#endif

}  // namespace ac
