#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace ac {

// The file system under the save. On the desktop the save folder is an ordinary folder: ready
// at once, and a committed save is on disk already. In a browser the program's files live in
// memory and are gone with the page, so the save folder is mounted on the browser's own
// persistent storage: its files are read in from there before the store opens (which finishes
// some frames later), and written back after each completed save.

// Makes the folder ready for the store; poll save_folder_ready() before opening it.
void prepare_save_folder(const std::filesystem::path& dir);
// True once the folder's files are all there (at once on the desktop).
bool save_folder_ready();
// The folder's files changed in a way that must outlive the program (a save committed, a
// damaged save moved aside): in a browser its persistent copy is brought up to date. Called
// only then, never in the middle of a save. A request made while the last one still runs is
// carried out after it, so the newest save always lands.
void persist_save_folder(const std::filesystem::path& dir);
// How many pages the save's write-ahead log may hold before they are folded into the save
// (0: SQLite's own choice, about 4 MB). A browser copies every changed file whole to its
// storage after each save, the log included, so there the log is kept small.
int save_log_pages();
// In a browser the copy to its storage is asynchronous, and a tab closed at once (or a reload)
// tears the page down before it lands. So each completed save's changes are also kept in a
// small journal in the page's synchronous storage until a copy that holds them has landed; the
// next start puts them back. `changes` is a JSON object of key -> value (null for a deletion).
// Nothing is kept on the desktop, where a committed save is on disk already.
void journal_saved_changes(const std::filesystem::path& dir, const std::string& changes);
// The journal's changes not yet known to have landed, the same JSON object ("" when none).
std::string saved_changes_journal(const std::filesystem::path& dir);
// Forgets the journal (its changes belong to a save that was moved aside).
void drop_saved_changes_journal(const std::filesystem::path& dir);
// How many times persist_save_folder() was called in this process.
uint64_t save_folder_persists();

}  // namespace ac
