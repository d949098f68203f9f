#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ac {

// The folder cannot be used for the save (not creatable, not writable). The program stops
// with this message rather than play on without saving.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A name the store keeps a value under: not empty, and without a zero byte (a reader that
// takes the name as a C string would see another key in it).
bool valid_key_name(std::string_view key);

// The saved-state store: 32-bit signed integers and strings under fixed keys, over SQLite.
// Writes take effect in memory at once; Save() commits every pending write in one
// transaction. A missing int reads 0, a missing string reads "". A key holds one type at a
// time: reading it as the other type gives the fallback.
//
// A saved row the store cannot hold (a key that is no valid name, a value that is neither a
// 32-bit integer nor text) costs that row alone: it is logged and left out, its key reads as
// missing, and the next Save() removes it. Before the first Save() that changes such a row, or
// a value put right with Repair(), the file as it was is copied to
// save.db.before-repair-<UTC timestamp>, once, so nothing the player had is lost.
class Store {
 public:
  using Value = std::variant<int32_t, std::string>;

  // Opens or creates `dir`/save.db. A file that is not a valid store (not SQLite, not ours,
  // failing SQLite's integrity check) is renamed to save.db.corrupt-<UTC timestamp> and a
  // fresh store starts; `notice` receives the message shown to the player. Throws StoreError
  // when the folder cannot be written.
  static std::unique_ptr<Store> open(const std::filesystem::path& dir, std::string* notice = nullptr);
  // What `dir`/save.db holds, read without the power to change anything there: a missing
  // folder or file is an empty save and is not created, a read-only folder is fine. The store
  // returned lives in memory: writes and Save() stay there. Throws StoreError when the save
  // cannot be read, a damaged one included (it is left as it is for the game to move aside).
  static std::unique_ptr<Store> open_read_only(const std::filesystem::path& dir);
  // A store that lives only in memory (tests, tools).
  static std::unique_ptr<Store> in_memory();

  // Saves what is pending; a failure there is logged, never thrown.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  void SetInt(const std::string& key, int32_t value);
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Puts right a saved value the game cannot use as it stands (the wrong kind for its key,
  // out of its range): `key` reads `value` from now on and the next Save() writes it, after
  // the copy of the file described above. The log names the key, the old value, `why` and
  // the new value.
  void Repair(const std::string& key, const Value& value, std::string_view why);
  // Keys whose saved value could not be read (neither a 32-bit integer nor text): they read
  // as missing until written.
  const std::vector<std::string>& unreadable_keys() const { return unreadable_keys_; }
  // Commits every pending write in one transaction. Returns false when the disk refused it
  // (full, removed, ...): the failure is logged, the writes stay pending and in memory, and
  // the next Save() tries them again. What was saved before is untouched either way.
  bool Save();

  const std::map<std::string, Value>& all() const { return values_; }
  size_t pending_count() const { return pending_.size(); }
  // Empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }
  // The reason of the last failed Save(), empty after a good one.
  const std::string& last_error() const { return last_error_; }

  // The SQLite side; only store.cpp sees inside.
  struct Db;

 private:
  Store();
  std::unique_ptr<Db> db_;
  std::filesystem::path path_;
  std::map<std::string, Value> values_;
  // Keys changed since the last Save(); nullopt marks a deletion.
  std::map<std::string, std::optional<Value>> pending_;
  std::string last_error_;
  std::vector<std::string> unreadable_keys_;
};

// The process-wide store every screen reads and writes. Until one is installed, an in-memory
// store stands in (so tests and tools never touch the player's save by accident).
Store& store();
void install_store(std::unique_ptr<Store> s);

// Where the save lives: --save-dir DIR (passed here), else $AURA_CLASH_SAVE_DIR, else
// $XDG_DATA_HOME/aura-clash, else ~/.local/share/aura-clash. The folder is created by
// Store::open, not here.
std::filesystem::path resolve_save_dir(const std::optional<std::string>& cli_dir = std::nullopt);

// The file name of the save inside its folder.
inline constexpr const char* kSaveFileName = "save.db";

}  // namespace ac
