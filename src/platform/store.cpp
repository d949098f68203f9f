#include "platform/store.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <cctype>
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

// A saved row left out when the save was read: its key exactly as SQLite holds it (text or a
// blob, and its bytes, so the row that goes is that row and no other), and what the log says.
struct LeftOut {
  bool blob_key = false;
  std::string key;
  std::string name;  // the key, when it is a valid name (its value was the fault)
  std::string message;
};

struct Store::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  // Rows the next Save() removes.
  std::vector<LeftOut> left_out;
  // The file holds something the next Save() puts right: copy it aside first, once.
  bool copy_before_save = false;
  bool copied = false;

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

// How a saved value or key reads in a log line: text quoted and cut to 80 bytes, a blob in hex.
// `type` is the column's type as read before anything converted it.
std::string shown_column(sqlite3_stmt* st, int col, int type) {
  switch (type) {
    case SQLITE_NULL: return "NULL";
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      return t ? t : "?";
    }
    case SQLITE_BLOB: {
      const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, col));
      const int n = sqlite3_column_bytes(st, col);
      static const char* hex = "0123456789abcdef";
      std::string out = "x'";
      for (int i = 0; i < n && i < 40; ++i) out += hex[b[i] >> 4], out += hex[b[i] & 15];
      return out + (n > 40 ? "...'" : "'");
    }
    default: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      return "'" + printable_excerpt({t ? t : "", size_t(sqlite3_column_bytes(st, col))}, 80) + "'";
    }
  }
}

// What a store of ours holds, as read from its file.
struct Rows {
  std::map<std::string, Store::Value> values;
  std::vector<LeftOut> left_out;
  bool fresh = false;  // a file with nothing in it yet
};

// Reads an opened file, or throws Damaged when the file is not a store of ours (garbage, cut
// short, another program's database). `check_integrity` can be left off when this same file
// passed the check a moment ago.
Rows load_existing(Store::Db& d, bool check_integrity) {
  Rows rows;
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
    rows.fresh = true;
    return rows;
  }
  if (app_id != kApplicationId) throw Damaged{"database of another program"};
  if (objects != std::set<std::string>{"table:kv"}) throw Damaged{"unexpected tables"};
  if (d.pragma_int("PRAGMA user_version") != kSchemaVersion) throw Damaged{"unknown save version"};

  if (check_integrity) {
    // The whole check, not quick_check: a file cut short can pass the quick one with its last
    // rows out of order, and then reads with a key missing.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(d.db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      verdict = text ? text : "";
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
      // Both types first: reading a column as text converts it, and its type is lost.
      const int key_type = sqlite3_column_type(st, 0);
      const int type = sqlite3_column_type(st, 1);
      const bool text_key = key_type == SQLITE_TEXT;
      // The key with its length: a zero byte inside it must not end it early.
      const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      std::string key(key_text ? key_text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      const int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(st, 1) : 0;
      std::string fault;
      if (!text_key || !valid_key_name(key))
        fault = "A saved key (" + shown_column(st, 0, key_type) + ") is not a valid key name; its row is left out";
      else if (type == SQLITE_INTEGER && (number < INT32_MIN || number > INT32_MAX))
        fault = "The saved value of " + key + " (" + shown_column(st, 1, type) + ") is outside the 32-bit range; " + key +
                " reads as missing";
      else if (type != SQLITE_INTEGER && type != SQLITE_TEXT)
        fault = "The saved value of " + key + " (" + shown_column(st, 1, type) + ") is neither an integer nor text; " + key +
                " reads as missing";
      if (!fault.empty()) {
        LeftOut row;
        // The key column has text affinity: a number put there became text, so a key is
        // text or a blob.
        row.blob_key = key_type == SQLITE_BLOB;
        row.key = key;
        if (text_key && valid_key_name(key)) row.name = key;
        row.message = fault;
        rows.left_out.push_back(std::move(row));
        continue;
      }
      if (type == SQLITE_INTEGER) {
        rows.values[key] = static_cast<int32_t>(number);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        rows.values[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
      }
    }
  }
  sqlite3_finalize(st);
  d.check(rc, "reading the saved values");
  return rows;
}

// Says in the log what a read left out, and makes it the store's.
void take_rows(Rows& rows, std::map<std::string, Store::Value>& values, std::vector<std::string>& unreadable) {
  values = std::move(rows.values);
  for (const LeftOut& row : rows.left_out) {
    log().warn("{}.", row.message);
    if (!row.name.empty()) unreadable.push_back(row.name);
  }
}

// A name beside `file` that no file holds yet: `file`.<what>-<UTC timestamp>[-n].
std::string free_name_beside(const fs::path& file, const char* what) {
  std::string base = file.string() + "." + what + "-" + utc_stamp();
  std::string target = base;
  for (int n = 2; exists_quiet(target) || exists_quiet(target + "-wal"); ++n) target = base + "-" + std::to_string(n);
  return target;
}

// Copies the save as it stands (what is committed, the write-ahead log's part included) to
// save.db.before-repair-<UTC timestamp> beside it. Returns why it failed, or nothing.
std::string keep_copy(Store::Db& d, const fs::path& file) {
  const std::string target = free_name_beside(file, "before-repair");
  sqlite3* copy = nullptr;
  std::string failed;
  if (sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    failed = sqlite_reason(copy);
  } else if (sqlite3_backup* b = sqlite3_backup_init(copy, "main", d.db, "main")) {
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) failed = sqlite_reason(copy);
    // The copy is a file on its own: in rollback mode, opening it later makes no -wal or -shm
    // file beside it.
    else if (sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
      failed = sqlite_reason(copy);
  } else {
    failed = sqlite_reason(copy);
  }
  sqlite3_close_v2(copy);
  if (!failed.empty()) {
    std::error_code ec;
    fs::remove(target, ec);
    return "keeping a copy of the save before it is put right: " + failed;
  }
  log().warn("The save held values the game could not use as they were; a copy of it as it was is kept at {}.",
             target);
  return {};
}

// Moves the damaged save and its companion files aside; returns where the save went.
fs::path move_aside(const fs::path& file) {
  const std::string target = free_name_beside(file, "corrupt");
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

// What a look at an existing file without the power to change it found. A read-write
// connection would delete or checkpoint the -wal file of a damaged save on close, so the
// damage is judged read-only first.
struct Look {
  std::optional<std::string> damage;  // why the file is not a store of ours
  std::optional<Rows> rows;           // what it holds, when it could be read
  std::string error;                  // why it could not be judged (it cannot be opened, it is busy)
};

// A path as the path part of an SQLite "file:" URI: what could read as the URI's own
// punctuation is percent-encoded.
std::string uri_path(const fs::path& file) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

Look look_read_only(const fs::path& file) {
  Look look;
  {
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    std::streamsize got = in.gcount();
    if (got == 0 && in.eof()) {  // an empty file holds nothing to lose
      look.rows.emplace().fresh = true;
      return look;
    }
    if (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0) {
      if (got == 0) look.error = "it cannot be read";
      else look.damage = "not a database file";
      return look;
    }
  }
  // Without a write-ahead log beside it the file is the whole save, and it is opened immutable:
  // a plain read-only connection to a save in WAL mode makes -wal and -shm files (and leaves
  // them behind), and cannot open one at all in a folder it may not write.
  std::error_code ec;
  const fs::path wal = file.string() + "-wal";
  const bool wal_held = exists_quiet(wal) && fs::file_size(wal, ec) > 0 && !ec;
  const std::string uri = "file:" + uri_path(file) + (wal_held ? "?mode=ro" : "?mode=ro&immutable=1");
  Store::Db d;
  if (sqlite3_open_v2(uri.c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) !=
      SQLITE_OK) {
    look.error = d.error();
    return look;
  }
  sqlite3_busy_timeout(d.db, 3000);
  try {
    look.rows = load_existing(d, true);
  } catch (const Damaged& damage) {
    look.damage = damage.why;
  } catch (const StoreError& e) {
    look.error = e.what();
  }
  return look;
}

// A completed save's changes as the journal keeps them: key -> integer, text or null (deleted).
std::string journal_text(const std::map<std::string, std::optional<Store::Value>>& changes) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, change] : changes) {
    if (!change) j[key] = nullptr;
    else if (const auto* i = std::get_if<int32_t>(&*change)) j[key] = *i;
    else j[key] = std::get<std::string>(*change);
  }
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Puts back the changes of saves whose copy in the browser's storage never landed (the tab was
// closed straight after them) and saves them again. Returns how many values it put back. A
// change the store could not hold (no valid key, a value of another kind) is named and left out.
int put_back_journal(Store& s, const fs::path& dir) {
  const std::string text = saved_changes_journal(dir);
  if (text.empty()) return 0;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    log().warn("The journal of the last saves is not readable; it is left out.");
    drop_saved_changes_journal(dir);
    return 0;
  }
  int put = 0;
  for (const auto& [key, v] : j.items()) {
    if (!valid_key_name(key)) {
      log().warn("The journal of the last saves holds a value under '{}', not a valid key name; it is left out.",
                 printable_excerpt(key, 80));
    } else if (v.is_null()) {
      if (s.HasKey(key)) s.DeleteKey(key), ++put;
    } else if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX) {
      const auto i = static_cast<int32_t>(v.get<int64_t>());
      const auto it = s.all().find(key);
      if (it == s.all().end() || it->second != Store::Value(i)) s.SetInt(key, i), ++put;
    } else if (v.is_string()) {
      const auto& text_value = v.get_ref<const std::string&>();
      const auto it = s.all().find(key);
      if (it == s.all().end() || it->second != Store::Value(text_value)) s.SetString(key, text_value), ++put;
    } else {
      log().warn("The journal of the last saves holds {} under {}, which the save cannot keep; it is left out.",
                 printable_excerpt(v.dump(), 80), key);
    }
  }
  if (put > 0) {
    log().info("{} value(s) saved just before the page last closed were put back.", put);
    s.Save();
  }
  return put;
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
    // Not judged here (it could not be opened read-only), the read-write open has the last word.
    const Look look = exists_quiet(file) ? look_read_only(file) : Look{};
    std::optional<std::string> damage = look.damage;
    Rows rows;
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
        rows = load_existing(d, !look.rows);
        take_rows(rows, s->values_, s->unreadable_keys_);
        d.left_out = std::move(rows.left_out);
        d.copy_before_save = !d.left_out.empty();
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
      // The latest changes belong to the save moved aside: a new save starts without them.
      drop_saved_changes_journal(dir);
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
    if (rows.fresh) {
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
    put_back_journal(*s, dir);
    return s;
  }
  throw StoreError("A new save could not be started in " + dir.string() + ".");
}

std::unique_ptr<Store> Store::open_read_only(const fs::path& dir) {
  if (dir.empty()) throw StoreError("No save folder was given.");
  auto s = in_memory();
  // Missing is an empty save; anything else that stops a look (a file where a folder should
  // be on the way, a folder that may not be entered) is said.
  auto kind = [](const fs::path& p, const char* what) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
      throw StoreError(std::string(what) + p.string() + " cannot be read (" + ec.message() + ").");
    return st.type();
  };
  const auto dir_kind = kind(dir, "The save folder ");
  if (dir_kind == fs::file_type::not_found) return s;  // nothing saved there yet
  if (dir_kind != fs::file_type::directory) throw StoreError("The save folder " + dir.string() + " is not a folder.");
  const fs::path file = dir / kSaveFileName;
  const auto file_kind = kind(file, "The save file ");
  if (file_kind == fs::file_type::not_found) return s;
  if (file_kind != fs::file_type::regular) throw StoreError("The save file " + file.string() + " is not a regular file.");
  Look look = look_read_only(file);
  if (look.damage)
    throw StoreError("The save file " + file.string() + " is damaged (" + *look.damage +
                     "); it is left as it is, and the game moves it aside when it opens it to play.");
  if (!look.rows) throw StoreError("The save file " + file.string() + " cannot be read (" + look.error + ").");
  take_rows(*look.rows, s->values_, s->unreadable_keys_);
  return s;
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

bool valid_key_name(std::string_view key) { return !key.empty() && key.find('\0') == std::string_view::npos; }

namespace {
// A key the store would refuse when it reads the save back is never written.
bool writable_key(const std::string& key) {
  if (valid_key_name(key)) return true;
  log().error("The save keeps no value under '{}': not a valid key name.", printable_excerpt(key, 80));
  return false;
}

std::string shown_value(const Store::Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  return "'" + printable_excerpt(std::get<std::string>(v), 80) + "'";
}
}  // namespace

void Store::SetInt(const std::string& key, int32_t value) {
  if (!writable_key(key)) return;
  values_[key] = value;
  pending_[key] = Value(value);
}

void Store::SetString(const std::string& key, const std::string& value) {
  if (!writable_key(key)) return;
  values_[key] = value;
  pending_[key] = Value(value);
}

void Store::Repair(const std::string& key, const Value& value, std::string_view why) {
  if (!writable_key(key)) return;
  auto it = values_.find(key);
  const std::string was = it != values_.end() ? shown_value(it->second) : std::string("an unreadable value");
  log().warn("The save's {} held {}, which {}; it reads {} from now on.", key, was, why, shown_value(value));
  values_[key] = value;
  pending_[key] = value;
  if (db_ && !db_->copied) db_->copy_before_save = true;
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
  Db& d = *db_;
  if (pending_.empty() && d.left_out.empty()) return true;
  std::string failed;
  if (d.copy_before_save) {
    failed = keep_copy(d, path_);
    if (failed.empty()) d.copy_before_save = false, d.copied = true;
  }
  int rc = failed.empty() ? d.exec("BEGIN IMMEDIATE") : SQLITE_OK;
  if (failed.empty() && rc != SQLITE_OK) failed = "starting the save: " + d.error();
  // The rows the store could not read go by their exact key, whatever its type.
  for (auto it = d.left_out.begin(); failed.empty() && it != d.left_out.end(); ++it) {
    sqlite3_reset(d.erase);
    const int size = static_cast<int>(it->key.size());
    if (it->blob_key) sqlite3_bind_blob(d.erase, 1, it->key.data(), size, SQLITE_TRANSIENT);
    else sqlite3_bind_text(d.erase, 1, it->key.data(), size, SQLITE_TRANSIENT);
    rc = sqlite3_step(d.erase);
    sqlite3_reset(d.erase);
    if (rc != SQLITE_DONE) failed = "removing an unreadable row: " + d.error();
  }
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
  // Kept synchronously before the copy to the browser's storage starts, which a closed tab
  // may cut off.
  journal_saved_changes(path_.parent_path(), journal_text(pending_));
  pending_.clear();
  d.left_out.clear();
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
