#include "platform/store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/save_folder.h"

namespace ac {

namespace fs = std::filesystem;

namespace {

// Marks a database as ours, so a valid SQLite file written by something else is recognised
// as "not a save" rather than read as one. 'ACSV'.
constexpr int32_t kApplicationId = 0x41435356;
constexpr int32_t kSchemaVersion = 1;

// The value column has no declared type on purpose: without affinity SQLite keeps integers
// as integers and text as text, so "123" saved as a string stays a string.
constexpr const char* kCreateSchema =
    "CREATE TABLE kv("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// Thrown inside open() when the file itself is not a usable save; open() then moves it aside.
struct Damaged {
  std::string why;
};

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// What the system said about the last failed call, in words ("Permission denied").
std::string errno_text(int code) { return std::error_code(code, std::generic_category()).message(); }

// The reason behind a failed SQLite call: the system's word for it when there is one (a
// refused permission, a full disk), else SQLite's own message.
std::string sqlite_reason(sqlite3* db) {
  if (!db) return "out of memory";
  if (int sys = sqlite3_system_errno(db); sys != 0) return std::string(sqlite3_errmsg(db)) + ": " + errno_text(sys);
  return sqlite3_errmsg(db);
}

constexpr const char* kOtherFolder = " Choose another folder with --save-dir or AURA_CLASH_SAVE_DIR.";

bool exists_quiet(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

struct Store::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;

  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    if (db) sqlite3_close_v2(db);
  }

  std::string error() const { return sqlite_reason(db); }

  // Runs one statement that returns no rows we need; returns the SQLite result code.
  int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  static bool damage_code(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
  }

  // Reads one integer from a pragma; a damaged file surfaces here first.
  int64_t pragma_int(const char* sql) const {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int64_t v = 0;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(st);
      if (rc == SQLITE_ROW) v = sqlite3_column_int64(st, 0), rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    check(rc, sql);
    return v;
  }

  void check(int rc, const std::string& what) const {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    if (damage_code(rc)) throw Damaged{what + ": " + error()};
    throw StoreError("The save file " + std::string(sqlite3_db_filename(db, "main")) +
                     " cannot be used (" + what + ": " + error() + ").");
  }
};

Store::Store() = default;

Store::~Store() {
  if (!pending_.empty()) Save();
}

std::unique_ptr<Store> Store::in_memory() { return std::unique_ptr<Store>(new Store()); }

namespace {

// Loads the rows of an opened file into `values`, or throws Damaged when the file is not a
// store of ours (garbage, truncated, another program's database).
void load_existing(Store::Db& d, std::map<std::string, Store::Value>& values, bool& fresh) {
  // Reading the schema is the first real read: a file that is not SQLite fails here.
  std::set<std::string> objects;
  {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(d.db, "SELECT type, name FROM sqlite_master", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // The primary key's automatic index belongs to the table.
        if (type == "index" && name.rfind("sqlite_autoindex_kv", 0) == 0) continue;
        objects.insert(type + ":" + name);
      }
    }
    sqlite3_finalize(st);
    d.check(rc, "reading the schema");
  }
  int64_t app_id = d.pragma_int("PRAGMA application_id");
  if (objects.empty()) {
    if (app_id != 0 && app_id != kApplicationId) throw Damaged{"database of another program"};
    fresh = true;
    return;
  }
  if (app_id != kApplicationId) throw Damaged{"database of another program"};
  if (objects != std::set<std::string>{"table:kv"}) throw Damaged{"unexpected tables"};
  if (d.pragma_int("PRAGMA user_version") != kSchemaVersion) throw Damaged{"unknown save version"};

  {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    d.check(rc, "checking the file");
    if (verdict != "ok") throw Damaged{"integrity check: " + verdict};
  }

  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(d.db, "SELECT key, value FROM kv", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      int type = sqlite3_column_type(st, 1);
      if (type == SQLITE_INTEGER) {
        int64_t v = sqlite3_column_int64(st, 1);
        if (v < INT32_MIN || v > INT32_MAX) {
          sqlite3_finalize(st);
          throw Damaged{"value of " + key + " is outside the 32-bit range"};
        }
        values[key] = static_cast<int32_t>(v);
      } else if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        values[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 1)));
      } else {
        sqlite3_finalize(st);
        throw Damaged{"value of " + key + " has an unknown type"};
      }
    }
  }
  sqlite3_finalize(st);
  d.check(rc, "reading the saved values");
}

// Moves the damaged save and its companion files aside; returns where the save went.
fs::path move_aside(const fs::path& file) {
  std::string base = file.string() + ".corrupt-" + utc_stamp();
  std::string target = base;
  for (int n = 2; exists_quiet(target) || exists_quiet(target + "-wal"); ++n)
    target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec)
    throw StoreError("The save file " + file.string() + " is damaged and could not be moved aside (" +
                     ec.message() + ").");
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    fs::path from = file.string() + companion;
    if (!exists_quiet(from)) continue;
    fs::rename(from, target + companion, ec);
    // A companion left behind would be taken for part of the new save; remove it instead.
    if (ec) fs::remove(from, ec);
  }
  return target;
}

// Looks at an existing file without the power to change it. A read-write connection would
// delete or checkpoint the -wal file of a damaged save on close, so the damage is judged
// read-only first. Returns why the file is not a store, or nothing when it looks like one
// (or cannot be judged here; the read-write open then has the last word).
std::optional<std::string> probe(const fs::path& file) {
  {
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    std::streamsize got = in.gcount();
    if (got == 0) return std::nullopt;  // an empty file holds nothing to lose
    if (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)
      return std::string("not a database file");
  }
  Store::Db d;
  if (sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    return std::nullopt;
  sqlite3_busy_timeout(d.db, 3000);
  std::map<std::string, Store::Value> values;
  bool fresh = false;
  try {
    load_existing(d, values, fresh);
  } catch (const Damaged& damage) {
    return damage.why;
  } catch (const StoreError&) {
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Store> Store::open(const fs::path& dir, std::string* notice) {
  if (notice) notice->clear();
  std::error_code ec;
  if (dir.empty()) throw StoreError("No save folder was given.");
  fs::create_directories(dir, ec);
  if (exists_quiet(dir) && !fs::is_directory(dir))
    throw StoreError("The save folder " + dir.string() + " is not a folder." + kOtherFolder);
  if (ec || !fs::is_directory(dir))
    throw StoreError("The save folder " + dir.string() + " cannot be created (" +
                     (ec ? ec.message() : std::string("it does not appear")) + ")." + kOtherFolder);
  // The save writes its log files beside save.db, so the folder itself must take new files.
  if (access(dir.c_str(), W_OK | X_OK) != 0)
    throw StoreError("The save folder " + dir.string() + " cannot be written (" + errno_text(errno) + ")." +
                     kOtherFolder);
  const fs::path file = dir / kSaveFileName;
  if (exists_quiet(file) && !fs::is_regular_file(file))
    throw StoreError("The save file " + file.string() + " is not a regular file.");
  // A save.db of no bytes holds nothing to lose (a copy cut off before its first byte, a
  // file made by hand): it becomes a new, empty save, and the log says so once.
  std::error_code size_ec;
  const bool was_empty = exists_quiet(file) && fs::file_size(file, size_ec) == 0 && !size_ec;

  for (int attempt = 0; attempt < 2; ++attempt) {
    bool fresh = false;
    std::optional<std::string> damage = exists_quiet(file) ? probe(file) : std::nullopt;
    std::unique_ptr<Store> s;
    if (!damage) {
      s.reset(new Store());
      s->path_ = file;
      s->db_ = std::make_unique<Db>();
      Db& d = *s->db_;
      int rc = sqlite3_open_v2(file.c_str(), &d.db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
      if (rc != SQLITE_OK)
        throw StoreError("The save file " + file.string() + " cannot be opened (" + d.error() + ")." + kOtherFolder);
      if (sqlite3_db_readonly(d.db, "main") == 1) {
        const int why = access(file.c_str(), W_OK) != 0 ? errno : 0;
        throw StoreError("The save file " + file.string() + " cannot be written" +
                         (why ? " (" + errno_text(why) + ")." : std::string(".")) + kOtherFolder);
      }
      sqlite3_busy_timeout(d.db, 3000);
      try {
        load_existing(d, s->values_, fresh);
      } catch (const Damaged& late) {
        damage = late.why;
        s.reset();  // close the file before moving it
      }
    }
    if (damage) {
      if (attempt > 0) throw StoreError("A new save could not be started in " + dir.string() + ".");
      fs::path moved = move_aside(file);
      std::string text = "The save file was damaged and has been moved to " + moved.string() +
                         "; a new save was started.";
      log().error("{} ({})", text, *damage);
      if (notice) *notice = text;
      // The move must outlive the program too: kept only in memory, the damaged file would be
      // back under the save's name next time (in a browser, whose storage holds the old copy).
      persist_save_folder(dir);
      continue;
    }
    Db& d = *s->db_;

    // Everything below writes; a folder that refuses writes fails here.
    auto must = [&](int code, const char* what) {
      if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw StoreError("The save folder " + dir.string() + " cannot be written (" + what + ": " +
                         d.error() + ")." + kOtherFolder);
    };
    if (fresh) {
      must(d.exec("BEGIN IMMEDIATE"), "starting the save");
      std::string setup = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                          "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; " +
                          kCreateSchema + "; COMMIT";
      int code = d.exec(setup.c_str());
      if (code != SQLITE_OK) d.exec("ROLLBACK");
      must(code, "creating the save");
      if (was_empty) log().info("The save file {} was empty; a new, empty save was started in it.", file.string());
    }
    {
      // WAL keeps what was committed intact when the process dies mid-write; FULL makes
      // each commit durable against power loss too, and costs well under a millisecond.
      sqlite3_stmt* st = nullptr;
      std::string mode;
      int code = sqlite3_prepare_v2(d.db, "PRAGMA journal_mode = WAL", -1, &st, nullptr);
      if (code == SQLITE_OK && (code = sqlite3_step(st)) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
      must(code, "switching to write-ahead logging");
      if (mode != "wal")
        throw StoreError("The save folder " + dir.string() + " cannot hold the write-ahead log.");
    }
    must(d.exec("PRAGMA synchronous = FULL"), "setting durability");
    if (const int pages = save_log_pages(); pages > 0) {
      const std::string limit = "PRAGMA wal_autocheckpoint = " + std::to_string(pages) +
                                "; PRAGMA journal_size_limit = " + std::to_string(pages * 4096);
      must(d.exec(limit.c_str()), "limiting the write-ahead log");
    }
    must(sqlite3_prepare_v3(d.db,
                            "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &d.upsert, nullptr),
         "preparing writes");
    must(sqlite3_prepare_v3(d.db, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &d.erase, nullptr),
         "preparing deletes");
    return s;
  }
  throw StoreError("A new save could not be started in " + dir.string() + ".");
}

int32_t Store::GetInt(const std::string& key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return fallback;
}

std::string Store::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void Store::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

void Store::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  pending_[key] = Value(value);
}

bool Store::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Store::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0 && pending_.count(key) == 0) return;
  pending_[key] = std::nullopt;
}

bool Store::Save() {
  if (!db_) {
    pending_.clear();
    return true;
  }
  if (pending_.empty()) return true;
  Db& d = *db_;
  std::string failed;
  int rc = d.exec("BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) failed = "starting the save: " + d.error();
  for (auto it = pending_.begin(); failed.empty() && it != pending_.end(); ++it) {
    const auto& [key, change] = *it;
    sqlite3_stmt* st = change ? d.upsert : d.erase;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (change) {
      if (const auto* i = std::get_if<int32_t>(&*change)) {
        sqlite3_bind_int(st, 2, *i);
      } else {
        const auto& text = std::get<std::string>(*change);
        sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) failed = "writing " + key + ": " + d.error();
  }
  if (failed.empty()) {
    rc = d.exec("COMMIT");
    if (rc != SQLITE_OK) failed = "committing: " + d.error();
  }
  if (!failed.empty()) {
    if (!sqlite3_get_autocommit(d.db)) d.exec("ROLLBACK");
    last_error_ = failed;
    log().error("Saving to {} failed ({}); the changes are kept and will be saved again.",
                path_.string(), failed);
    return false;
  }
  pending_.clear();
  last_error_.clear();
  persist_save_folder(path_.parent_path());
  return true;
}

namespace {
std::unique_ptr<Store>& store_slot() {
  // The log is made first so that it outlives the store, whose destructor may log at exit.
  log();
  static std::unique_ptr<Store> slot;
  return slot;
}
}  // namespace

Store& store() {
  auto& slot = store_slot();
  if (!slot) slot = Store::in_memory();
  return *slot;
}

void install_store(std::unique_ptr<Store> s) { store_slot() = std::move(s); }

fs::path resolve_save_dir(const std::optional<std::string>& cli_dir) {
  if (cli_dir && !cli_dir->empty()) return fs::path(*cli_dir);
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  if (std::string d = env("AURA_CLASH_SAVE_DIR"); !d.empty()) return fs::path(d);
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (std::string d = env("XDG_DATA_HOME"); !d.empty() && fs::path(d).is_absolute())
    return fs::path(d) / "aura-clash";
  std::string home = env("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) throw StoreError("No save folder: neither --save-dir nor HOME is set.");
  return fs::path(home) / ".local" / "share" / "aura-clash";
}

}  // namespace ac
