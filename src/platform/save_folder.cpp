#include "platform/save_folder.h"

#include <atomic>
#include <string>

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
//   journal  {seq, changes: {key: {s, v}}}: each completed save's changes (v, null for a
//            deletion) under the number s of that save, kept in localStorage at once since the
//            copy to storage may never land (a tab closed straight after a save); a landed
//            copy drops the changes of the saves made before it started
EM_JS(void, aura_mount_save_folder, (const char* path), {
  var dir = UTF8ToString(path);
  var state = Module.auraSave = { dir: dir, ready: false, syncs: 0, failed: 0, busy: false, again: false,
    journalKey: 'aura-clash-save-journal:' + dir, journal: { seq: 0, changes: {} } };
  try {
    var kept = JSON.parse(localStorage.getItem(state.journalKey) || 'null');
    if (kept && typeof kept.seq === 'number' && kept.changes && typeof kept.changes === 'object') state.journal = kept;
  } catch (e) {
    console.error('aura-clash: the journal of the last saves cannot be read (' + e + '); it is left out');
  }
  state.keepJournal = function() {
    try {
      if (Object.keys(state.journal.changes).length === 0) localStorage.removeItem(state.journalKey);
      else localStorage.setItem(state.journalKey, JSON.stringify(state.journal));
    } catch (e) {
      if (!state.journalRefused) console.error('aura-clash: the journal of the last saves cannot be kept (' + e + ')');
      state.journalRefused = true;
    }
  };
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
    // What this copy surely holds: every save completed before it starts.
    var upTo = state.journal.seq;
    FS.syncfs(false, function(err) {
      state.busy = false;
      if (err) {
        state.failed++;
        console.error('aura-clash: the save could not be written to the browser storage (' + err + ')');
      } else {
        state.syncs++;
        var changes = state.journal.changes;
        for (var key in changes) if (changes[key].s <= upTo) delete changes[key];
        state.keepJournal();
      }
      if (state.again) run();
    });
  };
  run();
});

EM_JS(void, aura_journal_saved_changes, (const char* text), {
  var state = Module.auraSave;
  if (!state || !state.mounted) return;
  var changes = JSON.parse(UTF8ToString(text));
  var j = state.journal;
  j.seq++;
  for (var key in changes) j.changes[key] = { s: j.seq, v: changes[key] };
  state.keepJournal();
});

// The journal's changes as a JSON object of key -> value: its size in bytes with the final zero,
// then the text copied into a buffer of that size.
EM_JS(int, aura_saved_changes_journal_size, (), {
  var state = Module.auraSave;
  if (!state || !state.mounted) return 0;
  var out = {}, changes = state.journal.changes, n = 0;
  for (var key in changes) out[key] = changes[key].v, n++;
  state.journalText = n ? JSON.stringify(out) : String();
  return n ? lengthBytesUTF8(state.journalText) + 1 : 0;
});

EM_JS(void, aura_saved_changes_journal_copy, (char* buffer, int size), {
  stringToUTF8(Module.auraSave.journalText, buffer, size);
});

EM_JS(void, aura_drop_saved_changes_journal, (), {
  var state = Module.auraSave;
  if (!state || !state.mounted) return;
  state.journal.changes = {};
  state.keepJournal();
});
// clang-format on

void prepare_save_folder(const std::filesystem::path& dir) { aura_mount_save_folder(dir.c_str()); }
int save_log_pages() { return 16; }
bool save_folder_ready() { return aura_save_folder_ready() != 0; }
void persist_save_folder(const std::filesystem::path&) {
  ++g_persists;
  aura_sync_save_folder();
}
void journal_saved_changes(const std::filesystem::path&, const std::string& changes) {
  aura_journal_saved_changes(changes.c_str());
}
std::string saved_changes_journal(const std::filesystem::path&) {
  const int size = aura_saved_changes_journal_size();
  if (size <= 1) return {};
  std::string text(size_t(size), '\0');
  aura_saved_changes_journal_copy(text.data(), size);
  text.resize(size_t(size) - 1);
  return text;
}
void drop_saved_changes_journal(const std::filesystem::path&) { aura_drop_saved_changes_journal(); }

#else

void prepare_save_folder(const std::filesystem::path&) {}
int save_log_pages() { return 0; }
bool save_folder_ready() { return true; }
void persist_save_folder(const std::filesystem::path&) { ++g_persists; }
void journal_saved_changes(const std::filesystem::path&, const std::string&) {}
std::string saved_changes_journal(const std::filesystem::path&) { return {}; }
void drop_saved_changes_journal(const std::filesystem::path&) {}

#endif

}  // namespace ac
