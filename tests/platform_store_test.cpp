#include "platform/store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/save_folder.h"
#include "expect_log.h"
#include "expect_log.h"

namespace fs = std::filesystem;
using ac::Store;
using ac::StoreError;

namespace {

// Declare it before any Store opened inside it: locals are destroyed in reverse order, so the
// Store closes and saves while its folder still exists.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "aura-store-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so it needs the string's own writable buffer;
    // afterwards tmpl holds the real folder name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    // The error_code overload keeps remove_all() from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as no bytes at all, without an error, so callers check that
// it exists where that matters.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_bytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Lists whatever open() moved aside, including a "-wal" companion. Sorting puts the database
// before its companion, because a name sorts ahead of the same name with a suffix.
std::vector<fs::path> corrupt_files(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Changes the file through SQLite directly, behind Store's back, so no Store may have it open. A
// failed ASSERT returns from this helper only; the calling test goes on unless it asks
// HasFatalFailure().
void sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
  // Copy the message before sqlite3_free(), and close the handle before the assertion that may
  // return early.
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

}  // namespace

TEST(Store, ValuesTypesAndFallbacks) {
  auto s = Store::in_memory();
  EXPECT_EQ(s->GetInt("MISSING"), 0);
  EXPECT_EQ(s->GetInt("MISSING", 7), 7);
  EXPECT_EQ(s->GetString("MISSING"), "");
  EXPECT_FALSE(s->HasKey("MISSING"));

  s->SetInt("A", -5);
  s->SetString("B", "123");
  EXPECT_EQ(s->GetInt("A"), -5);
  // A key holds one type: the other reading falls back instead of converting.
  EXPECT_EQ(s->GetString("A", "none"), "none");
  EXPECT_EQ(s->GetInt("B", 9), 9);
  EXPECT_EQ(s->GetString("B"), "123");

  s->SetString("A", "now text");
  EXPECT_EQ(s->GetInt("A"), 0);
  EXPECT_EQ(s->GetString("A"), "now text");

  s->DeleteKey("B");
  EXPECT_FALSE(s->HasKey("B"));
  EXPECT_EQ(s->GetString("B"), "");
  // Pending changes are counted by key, not by call: A was written twice, B written and then
  // deleted, which makes two.
  EXPECT_EQ(s->pending_count(), 2u);
  EXPECT_TRUE(s->Save());
  EXPECT_EQ(s->pending_count(), 0u);
}

TEST(Store, SavedValuesSurviveReopenExactly) {
  TempDir dir;
  {
    auto s = Store::open(dir.path());
    EXPECT_EQ(s->path(), dir / "save.db");
    s->SetInt("MAX", INT32_MAX);
    s->SetInt("MIN", INT32_MIN);
    s->SetInt("ZERO", 0);
    s->SetString("DIGITS", "00042");  // must not come back as the number 42
    s->SetString("EMPTY", "");
    // The literal has 19 bytes, the accented letter taking two; a length of 20 takes in its
    // terminating zero too. The text must therefore survive with a zero byte at its end, as well
    // as quotes and a newline.
    s->SetString("TEXT", std::string("caf\xc3\xa9 'quoted' \"x\"\n", 20));
    s->SetInt("GONE", 3);
    ASSERT_TRUE(s->Save());
    s->DeleteKey("GONE");
    s->SetInt("ZERO", 1);
    ASSERT_TRUE(s->Save());
  }
  // Starts with leftover text to prove that open() resets the caller's string even when there is
  // nothing to report.
  std::string notice = "stale";
  auto s = Store::open(dir.path(), &notice);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(s->GetInt("MAX"), INT32_MAX);
  EXPECT_EQ(s->GetInt("MIN"), INT32_MIN);
  EXPECT_EQ(s->GetInt("ZERO"), 1);
  EXPECT_EQ(s->GetString("DIGITS"), "00042");
  EXPECT_EQ(s->GetInt("DIGITS", -1), -1);
  EXPECT_TRUE(s->HasKey("EMPTY"));
  EXPECT_EQ(s->GetString("TEXT"), std::string("caf\xc3\xa9 'quoted' \"x\"\n", 20));
  EXPECT_FALSE(s->HasKey("GONE"));
  // MAX, MIN, ZERO, DIGITS, EMPTY and TEXT; the deleted GONE must not leave an entry behind.
  EXPECT_EQ(s->all().size(), 6u);
}

TEST(Store, DestructorSavesPendingWrites) {
  TempDir dir;
  {
    auto s = Store::open(dir.path());
    s->SetInt("LATE", 11);
    EXPECT_EQ(s->pending_count(), 1u);
  }
  EXPECT_EQ(Store::open(dir.path())->GetInt("LATE"), 11);
}

// The child installs a file store, writes and ends through std::exit(), which destroys static
// objects but does not unwind the stack. The process store gets its chance to save, while the
// child's copy of dir is never destroyed, so the folder is still there for the parent.
TEST(Store, CleanProcessExitSavesTheProcessStore) {
  TempDir dir;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    try {
      ac::install_store(Store::open(dir.path()));
      ac::store().SetInt("WRITTEN_NOT_SAVED", 21);
      ac::store().SetString("TEXT", "kept");
    } catch (...) {
      // _exit() skips all destructors and exit handlers, so a failed child cannot run the rest of
      // the test program or save by accident.
      _exit(3);
    }
    std::exit(0);  // a normal end: no Save() was asked for
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  auto s = Store::open(dir.path());
  EXPECT_EQ(s->GetInt("WRITTEN_NOT_SAVED"), 21);
  EXPECT_EQ(s->GetString("TEXT"), "kept");
}

TEST(Store, FolderWithoutWritePermissionThrowsAClearError) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
  TempDir dir;
  fs::create_directories(dir / "locked");
  // Read and execute let the folder be listed and entered, but no file can be created in it.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  try {
    Store::open(dir / "locked");
    // Not FAIL(), which would return here and skip giving the permissions back below.
    ADD_FAILURE() << "expected StoreError";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
  }
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

// A disk that refuses the write (here: a file-size limit of 0 bytes, so the write-ahead log
// cannot grow) makes Save() fail without losing anything; the next Save() writes it all.
TEST(Store, RefusedSaveKeepsTheWritesAndTheNextSaveLandsThem) {
  TempDir dir;
  {
    auto s = Store::open(dir.path());
    s->SetInt("BEFORE", 1);
    ASSERT_TRUE(s->Save());
  }
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default the signal for exceeding the limit kills the process; ignored, the write returns
    // an error that Save() can report.
    signal(SIGXFSZ, SIG_IGN);
    auto s = Store::open(dir.path());
    s->SetInt("TOTAL_VANG", 777);
    s->SetString("NAME", "x");
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    rlimit none = lim;
    // Only the soft limit drops. The hard limit stays as it was, so the child may raise the soft
    // one again for the second Save().
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    const uint64_t persists = ac::save_folder_persists();
    if (s->Save()) _exit(10);                 // the save must report the refusal
    if (ac::save_folder_persists() != persists) _exit(16);  // ...and keep nothing of it
    if (s->pending_count() != 2) _exit(11);   // ...keep the writes pending
    if (s->GetInt("TOTAL_VANG") != 777) _exit(12);  // ...and in memory
    if (s->last_error().empty()) _exit(13);
    setrlimit(RLIMIT_FSIZE, &lim);
    if (!s->Save()) _exit(14);
    if (s->pending_count() != 0 || !s->last_error().empty()) _exit(15);
    if (ac::save_folder_persists() != persists + 1) _exit(17);
    // No destructor runs after this, so what the parent finds was written by the second Save() and
    // not by a save on closing.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  auto s = Store::open(dir.path());
  EXPECT_EQ(s->GetInt("BEFORE"), 1);
  EXPECT_EQ(s->GetInt("TOTAL_VANG"), 777);
  EXPECT_EQ(s->GetString("NAME"), "x");
}

// The save folder is made lasting (in a browser: copied to the page's storage) after each
// completed save and only then: not for writes still pending, not for a save with nothing in
// it, not for an in-memory store; and once when a damaged save is moved aside, so that the
// move outlives the program too.
TEST(Store, TheFolderIsPersistedAfterEachCompletedSaveOnly) {
  const ac::test::ExpectLog warned("The save file was damaged");
  TempDir dir;
  auto count = [] { return ac::save_folder_persists(); };
  uint64_t n = count();
  auto s = Store::open(dir.path());
  EXPECT_EQ(count(), n) << "opening a good save changes nothing worth keeping";
  s->SetInt("TOTAL_VANG", 5);
  s->SetString("NAME", "x");
  EXPECT_EQ(count(), n) << "writes alone are not a save";
  ASSERT_TRUE(s->Save());
  EXPECT_EQ(count(), n + 1);
  ASSERT_TRUE(s->Save());
  EXPECT_EQ(count(), n + 1) << "a save with nothing pending";
  s->DeleteKey("NAME");
  s.reset();  // the destructor's save of the pending deletion
  EXPECT_EQ(count(), n + 2);

  auto mem = Store::in_memory();
  mem->SetInt("TOTAL_VANG", 1);
  ASSERT_TRUE(mem->Save());
  EXPECT_EQ(count(), n + 2) << "a store in memory has no folder";

  write_bytes(dir / "save.db", std::string(4096, 'x'));
  std::string notice;
  Store::open(dir.path(), &notice).reset();
  EXPECT_FALSE(notice.empty());
  EXPECT_EQ(count(), n + 3) << "the damaged save moved aside";
}

TEST(Store, CreatesMissingNestedFolder) {
  TempDir dir;
  fs::path nested = dir / "a" / "b" / "aura-clash";
  auto s = Store::open(nested);
  s->SetInt("K", 1);
  ASSERT_TRUE(s->Save());
  EXPECT_TRUE(fs::is_regular_file(nested / "save.db"));
}

// One way to ruin a save. make() gets the path of a save.db that does not exist yet, in an
// existing empty folder.
struct DamageCase {
  const char* name;
  // Builds a damaged save.db in the folder; returns nothing, the bytes are read back after.
  void (*make)(const fs::path& file);
};

// How a case reads in gtest's own messages, instead of its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The fixed seed gives the same 5000 bytes on each run, so a failure can be repeated.
void make_garbage(const fs::path& file) {
  std::string junk(5000, '\0');
  std::mt19937 rng(7);
  for (auto& c : junk) c = static_cast<char>(rng());
  write_bytes(file, junk);
}

// Cuts a genuine save in half: the beginning is intact, but pages it refers to are gone. The 400
// values of 200 bytes come to 80000 bytes, well over the 40000 asked for below, so the cut falls
// inside real data.
void make_truncated(const fs::path& file) {
  {
    auto s = Store::open(file.parent_path());
    for (int i = 0; i < 400; ++i) s->SetString("KEY_" + std::to_string(i), std::string(200, 'x'));
    ASSERT_TRUE(s->Save());
  }
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // a clean close checkpoints everything
  auto size = fs::file_size(file);
  ASSERT_GT(size, 40000u);
  fs::resize_file(file, size / 2);
}

// 60 bytes is less than the 100-byte header of an SQLite database, so not even that is complete.
void make_short_header(const fs::path& file) {
  make_truncated(file);
  fs::resize_file(file, 60);
}

// A perfectly readable SQLite database without the kv table: being readable is not enough to be
// accepted as a save.
void make_other_database(const fs::path& file) {
  sql(file, "CREATE TABLE people(name TEXT, age INTEGER); INSERT INTO people VALUES('a', 3);");
}

void make_other_program_kv(const fs::path& file) {
  // Same table shape, but not marked as ours.
  sql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO kv VALUES('TOTAL_VANG', 5);");
}

// A save the size of a played game (the first run writes about 470 keys), closed cleanly.
void make_full_save(const fs::path& dir) {
  auto s = Store::open(dir);
  for (int i = 0; i < 470; ++i) s->SetInt(fmt::format("NV_{}_KEY_{}", i % 13 + 1, i), i);
  s->SetString("LOGIN_GAME_TIME", "638450000000000000");
  ASSERT_TRUE(s->Save());
}

// `truncate -s -1 save.db` on a save of these rows: the byte lost is part of the last rows,
// which then read out of order (in the game's saves a key went missing, or a stray one made
// of a cut key appeared). SQLite's quick check passes this file; only its integrity check
// finds the fault.
void make_cut_by_one_byte(const fs::path& file) {
  {
    auto s = Store::open(file.parent_path());
    for (int level = 1; level <= 124; ++level) s->SetInt(fmt::format("Stars_Classic_Mode_Level_{}", level), 0);
    ASSERT_TRUE(s->Save());
  }
  fs::resize_file(file, fs::file_size(file) - 1);
}

// The log beside the database has to move with it, or the fresh save.db would start next to a
// foreign "-wal".
void make_garbage_with_wal(const fs::path& file) {
  make_garbage(file);
  write_bytes(file.string() + "-wal", "not a wal either");
}

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamage, IsMovedAsideNeverOverwrittenAndAFreshStoreStarts) {
  const ac::test::ExpectLog warned("The save file was damaged");
  TempDir dir;
  const fs::path file = dir / "save.db";
  GetParam().make(file);
  if (HasFatalFailure()) return;
  const std::string original = read_bytes(file);
  const bool had_wal = fs::exists(file.string() + "-wal");
  const std::string original_wal = had_wal ? read_bytes(file.string() + "-wal") : "";
  ac::clear_recent_log_lines();

  std::string notice;
  auto s = Store::open(dir.path(), &notice);

  auto moved = corrupt_files(dir.path());
  ASSERT_FALSE(moved.empty());
  const fs::path aside = moved.front();
  EXPECT_TRUE(std::regex_match(aside.filename().string(),
                               std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z)")))
      << aside;
  EXPECT_EQ(read_bytes(aside), original);
  if (had_wal) {
    ASSERT_TRUE(fs::exists(aside.string() + "-wal"));
    EXPECT_EQ(read_bytes(aside.string() + "-wal"), original_wal);
  }
  EXPECT_EQ(notice, "The save file was damaged and has been moved to " + aside.string() +
                        "; a new save was started.");
  bool logged = false;
  for (const auto& line : ac::recent_log_lines()) logged |= line.find(notice) != std::string::npos;
  EXPECT_TRUE(logged);

  EXPECT_TRUE(s->all().empty());
  s->SetInt("TOTAL_VANG", 10000);
  ASSERT_TRUE(s->Save());
  s.reset();
  std::string second_notice = "stale";
  EXPECT_EQ(Store::open(dir.path(), &second_notice)->GetInt("TOTAL_VANG"), 10000);
  EXPECT_EQ(second_notice, "");
  EXPECT_EQ(read_bytes(aside), original);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamage,
    ::testing::Values(DamageCase{"Garbage", make_garbage}, DamageCase{"Truncated", make_truncated},
                      DamageCase{"ShortHeader", make_short_header},
                      DamageCase{"OtherDatabase", make_other_database},
                      DamageCase{"OtherProgramKv", make_other_program_kv},
                      DamageCase{"CutByOneByte", make_cut_by_one_byte},
                      DamageCase{"GarbageWithWal", make_garbage_with_wal}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<fs::path> files_named(const fs::path& dir, const std::string& part) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  return out;
}

bool logged(const std::string& text) {
  for (const auto& line : ac::recent_log_lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// How many rows a save file holds, read as SQLite sees it.
int64_t row_count(const fs::path& file) {
  sqlite3* db = nullptr;
  int64_t n = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return n;
}

struct BadRow {
  const char* name;
  const char* sql;       // run on a good save holding TOTAL_VANG 10, TOTAL_NGOC 5 and NAME 'x'
  const char* unread;    // the key that reads as missing; "" when the key itself is no name
  const char* shown;     // what the log line shows of the row
};

void PrintTo(const BadRow& c, std::ostream* os) { *os << c.name; }

class StoreBadRow : public ::testing::TestWithParam<BadRow> {};

// One row the store cannot hold costs that row alone: the rest of the save stands, the key
// reads as missing, the log names it, the next save keeps one copy of the file as it was and
// then removes the row, so the save after that is clean.
TEST_P(StoreBadRow, CostsThatRowAloneAndTheNextSaveWritesItClean) {
  const BadRow& c = GetParam();
  TempDir dir;
  const fs::path file = dir / "save.db";
  {
    auto s = Store::open(dir.path());
    s->SetInt("TOTAL_VANG", 10);
    s->SetInt("TOTAL_NGOC", 5);
    s->SetString("NAME", "x");
    ASSERT_TRUE(s->Save());
  }
  sql(file, std::string("PRAGMA ignore_check_constraints = ON; ") + c.sql);
  const int64_t rows_with_fault = row_count(file);
  ac::clear_recent_log_lines();

  std::string notice = "stale";
  std::unique_ptr<Store> s;
  {
    const ac::test::ExpectLog left_out(c.shown);
    s = Store::open(dir.path(), &notice);
  }
  EXPECT_EQ(notice, "");
  EXPECT_TRUE(corrupt_files(dir.path()).empty());
  EXPECT_EQ(s->GetString("NAME"), "x");
  const std::string unread = c.unread;
  if (unread != "TOTAL_VANG") {
    EXPECT_EQ(s->GetInt("TOTAL_VANG"), 10) << "never merged into another key";
  }
  if (!unread.empty()) {
    EXPECT_FALSE(s->HasKey(unread));
    EXPECT_EQ(s->unreadable_keys(), std::vector<std::string>{unread});
  } else {
    EXPECT_TRUE(s->unreadable_keys().empty());
  }
  EXPECT_TRUE(files_named(dir.path(), "before-repair").empty()) << "nothing is copied before a save";

  {
    const ac::test::ExpectLog copied("a copy of it as it was is kept at");
    ASSERT_TRUE(s->Save()) << s->last_error();  // nothing pending but the row that goes
  }
  const auto copies = files_named(dir.path(), "before-repair");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(std::regex_match(copies[0].filename().string(),
                               std::regex(R"(save\.db\.before-repair-\d{8}T\d{6}Z)")))
      << copies[0];
  EXPECT_EQ(row_count(copies[0]), rows_with_fault) << "the copy holds the save as it was";
  s->SetInt("TOTAL_NGOC", 6);
  ASSERT_TRUE(s->Save());
  s.reset();

  ac::clear_recent_log_lines();
  s = Store::open(dir.path());
  EXPECT_FALSE(logged(c.shown)) << "the row is gone";
  EXPECT_TRUE(s->unreadable_keys().empty());
  EXPECT_EQ(s->GetInt("TOTAL_NGOC"), 6);
  EXPECT_EQ(s->GetString("NAME"), "x");
  EXPECT_EQ(s->all().size(), unread == "TOTAL_VANG" ? 2u : 3u);
  s->SetInt("TOTAL_NGOC", 7);
  ASSERT_TRUE(s->Save());
  EXPECT_EQ(files_named(dir.path(), "before-repair").size(), 1u) << "copied once: " << ::testing::PrintToString(files_named(dir.path(), "before-repair"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoreBadRow,
    ::testing::Values(
        BadRow{"Value64Bit", "UPDATE kv SET value = 9000000000 WHERE key = 'TOTAL_NGOC';", "TOTAL_NGOC",
               "TOTAL_NGOC (9000000000)"},
        BadRow{"ValueBelow32Bit", "UPDATE kv SET value = -2147483649 WHERE key = 'TOTAL_VANG';", "TOTAL_VANG",
               "TOTAL_VANG (-2147483649)"},
        BadRow{"ValueDecimal", "UPDATE kv SET value = 1.5 WHERE key = 'TOTAL_NGOC';", "TOTAL_NGOC", "TOTAL_NGOC (1.5)"},
        BadRow{"ValueBinary", "UPDATE kv SET value = x'00ff' WHERE key = 'TOTAL_NGOC';", "TOTAL_NGOC",
               "TOTAL_NGOC (x'00ff')"},
        BadRow{"KeyWithZeroByte", "INSERT INTO kv VALUES('TOTAL_VANG' || char(0) || 'x', 999999);", "",
               "'TOTAL_VANG\\x00x'"},
        BadRow{"KeyAsBlob", "INSERT INTO kv VALUES(CAST('TOTAL_VANG' AS BLOB), 999999);", "",
               "x'544f54414c5f56414e47'"},
        BadRow{"EmptyKey", "INSERT INTO kv VALUES('', 999999);", "", "A saved key ('')"}),
    [](const auto& info) { return std::string(info.param.name); });

// A key the store would not read back is never written.
TEST(Store, KeyWithAZeroByteIsNotWritten) {
  auto s = Store::in_memory();
  const ac::test::ExpectLog refused("'TOTAL_VANG\\x00x': not a valid key name");
  const ac::test::ExpectLog refused_empty("under '': not a valid key name");
  s->SetInt(std::string("TOTAL_VANG\0x", 12), 999999);
  s->SetString("", "x");
  EXPECT_TRUE(s->all().empty());
  EXPECT_EQ(s->pending_count(), 0u);
}

// A value the game cannot use, put right: it reads the new value at once, the log names key,
// old value, reason and new value, and the first save after it keeps one copy of the file as
// it was before writing the new value.
TEST(Store, RepairedValueIsSavedAfterOneCopyOfTheFileAsItWas) {
  TempDir dir;
  {
    auto s = Store::open(dir.path());
    s->SetInt("TOTAL_VANG", -5);
    s->SetString("NV_1_EXP", "lots");
    ASSERT_TRUE(s->Save());
  }
  const ac::test::ExpectLog said_gold(
      "The save's TOTAL_VANG held -5, which is below its least value 0; it reads 0 from now on.");
  const ac::test::ExpectLog said_exp("The save's NV_1_EXP held 'lots', which is text where a number belongs");
  const ac::test::ExpectLog said_test("which test;");
  const ac::test::ExpectLog copied("a copy of it as it was is kept at");
  auto s = Store::open(dir.path());
  s->Repair("TOTAL_VANG", 0, "is below its least value 0");
  EXPECT_EQ(s->GetInt("TOTAL_VANG"), 0);
  s->Repair("NV_1_EXP", 0, "is text where a number belongs");
  ASSERT_TRUE(s->Save());
  auto copies = files_named(dir.path(), "before-repair");
  ASSERT_EQ(copies.size(), 1u);
  {
    auto old = Store::open_read_only(dir.path() / "old");
    fs::create_directories(dir / "old");
    fs::copy_file(copies[0], dir / "old" / "save.db");
    old = Store::open_read_only(dir / "old");
    EXPECT_EQ(old->GetInt("TOTAL_VANG"), -5);
    EXPECT_EQ(old->GetString("NV_1_EXP"), "lots");
  }
  s->Repair("TOTAL_VANG", 1, "test");
  ASSERT_TRUE(s->Save());
  EXPECT_EQ(files_named(dir.path(), "before-repair").size(), 1u) << "one copy per opening";
  s.reset();
  s = Store::open(dir.path());
  EXPECT_EQ(s->GetInt("TOTAL_VANG"), 1);
  EXPECT_EQ(s->GetInt("NV_1_EXP"), 0);

  auto mem = Store::in_memory();
  mem->Repair("TOTAL_VANG", 0, "test");
  EXPECT_EQ(mem->GetInt("TOTAL_VANG"), 0);
  EXPECT_TRUE(mem->Save());
}

// The folder's files, each with its bytes.
std::map<std::string, std::string> folder_bytes(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = read_bytes(e.path());
  return out;
}

// Looking into a save creates nothing and changes nothing: no folder, no empty save, no -wal
// or -shm file, no damaged file moved, no row removed. It sees what the game committed last,
// the part still in the write-ahead log included.
TEST(Store, ReadOnlyOpenChangesNothingInTheFolder) {
  TempDir dir;
  EXPECT_TRUE(Store::open_read_only(dir / "none" / "deeper")->all().empty());
  EXPECT_FALSE(fs::exists(dir / "none"));

  make_full_save(dir.path());
  sql(dir / "save.db", "INSERT INTO kv VALUES('TOTAL_VANG' || char(0), 1);");
  const auto before = folder_bytes(dir.path());
  ASSERT_EQ(before.size(), 1u);
  std::unique_ptr<Store> s;
  {
    const ac::test::ExpectLog left_out("'TOTAL_VANG\\x00'");  // what is left out is still said
    s = Store::open_read_only(dir.path());
  }
  EXPECT_EQ(s->all().size(), 471u);
  EXPECT_EQ(s->GetString("LOGIN_GAME_TIME"), "638450000000000000");
  s->SetInt("NV_1_KEY_0", 5);
  EXPECT_TRUE(s->Save());
  EXPECT_TRUE(s->path().empty());
  s.reset();
  EXPECT_EQ(folder_bytes(dir.path()), before);

  {
    const ac::test::ExpectLog left_out("'TOTAL_VANG\\x00'");
    const ac::test::ExpectLog copied("a copy of it as it was is kept at");
    auto live = Store::open(dir.path());  // the game, running: its last save is in the log
    live->SetInt("NV_1_KEY_0", 77);
    ASSERT_TRUE(live->Save());
    EXPECT_EQ(Store::open_read_only(dir.path())->GetInt("NV_1_KEY_0"), 77);
  }

  TempDir broken;
  make_garbage(broken / "save.db");
  // Only the message: the read-only look moves nothing and logs nothing.
  const auto garbage = folder_bytes(broken.path());
  try {
    Store::open_read_only(broken.path());
    ADD_FAILURE() << "expected StoreError";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find((broken / "save.db").string() + " is damaged"), std::string::npos) << e.what();
  }
  EXPECT_EQ(folder_bytes(broken.path()), garbage);
  EXPECT_THROW(Store::open_read_only(dir / "save.db"), StoreError) << "a file is no folder";
}

// A save in a folder the program may not write is read all the same (a player's backup, a
// support copy mounted read-only).
TEST(Store, ReadOnlyOpenReadsAFolderItMayNotWrite) {
  TempDir dir;
  make_full_save(dir / "save");
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(dir / "save", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "save" / "save.db", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::others_read);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Root's writes pass any permission bits: the child gives up root to take the player's place.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
    if (access((dir / "save").c_str(), W_OK) == 0) _exit(21);
    try {
      auto s = Store::open_read_only(dir / "save");
      _exit(s->all().size() == 471 ? 0 : 22);
    } catch (...) {
      _exit(23);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder_bytes(dir / "save").size(), 1u);
}

TEST(Store, SecondDamageInTheSameSecondGetsItsOwnName) {
  const ac::test::ExpectLog warned("The save file was damaged");
  TempDir dir;
  make_garbage(dir / "save.db");
  Store::open(dir.path()).reset();
  write_bytes(dir / "save.db", "second garbage file, long enough to be a header.........."
                               "..........................................................");
  std::string notice;
  Store::open(dir.path(), &notice);
  auto moved = corrupt_files(dir.path());
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_NE(read_bytes(moved[0]), read_bytes(moved[1]));
}

TEST(Store, UnusableFolderThrowsAClearError) {
  TempDir dir;
  write_bytes(dir / "plain_file", "x");
  // Works as root too: no permission bits involved.
  try {
    Store::open(dir / "plain_file" / "saves");
    FAIL() << "expected StoreError";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("plain_file"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Store::open(dir / "plain_file"), StoreError);
  // A directory in the place of save.db is an error and not a damaged save: it must stay where it
  // is instead of being moved aside.
  fs::create_directories(dir / "d" / "save.db");
  EXPECT_THROW(Store::open(dir / "d"), StoreError);
  EXPECT_TRUE(fs::is_directory(dir / "d" / "save.db"));
}

// A child writes generations of K keys and reports each completed Save() on a pipe; it is
// killed at random moments. Every reopen must find one whole generation, never older than
// the last one reported, and never a damaged file.
TEST(Store, KillAtAnyMomentKeepsTheLastCompletedSave) {
  TempDir dir;
  constexpr int kKeys = 20;
  constexpr int kRounds = 40;
  std::mt19937 rng(12345);
  // Kept across the rounds, since a later kill must not bring back an older generation either.
  int32_t last_reported = 0;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      try {
        auto s = Store::open(dir.path());
        // Goes on from what the last round left, 1 in an empty store. Each pass gives all 20 keys
        // the same number, so a half-written save would show as keys that disagree.
        for (int32_t g = s->GetInt("K0") + 1;; ++g) {
          for (int k = 0; k < kKeys; ++k) s->SetInt(fmt::format("K{}", k), g);
          // The length follows the generation, 299 giving 299 letters and 300 none, so the text
          // can be checked against the number and the row keeps changing size.
          s->SetString("TAG", std::string(static_cast<size_t>(g % 300), 'g'));
          if (!s->Save()) _exit(4);
          // Reported only after Save() returned. A kill between the two leaves a generation newer
          // than the last report, which is why the parent checks for at least that number, not for
          // equality.
          if (write(fds[1], &g, sizeof g) != sizeof g) _exit(5);
        }
      } catch (...) {
        _exit(3);
      }
    }
    // While the parent held its own write end, the read loop below would never see the end of the
    // pipe and would hang.
    close(fds[1]);
    // Up to 40 ms, so a kill can land before the store is open, during a save or between two
    // saves.
    usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
    int32_t g = 0;
    while (read(fds[0], &g, sizeof g) == sizeof g) last_reported = std::max(last_reported, g);
    close(fds[0]);

    std::string notice;
    auto s = Store::open(dir.path(), &notice);
    ASSERT_EQ(notice, "") << "round " << round;
    ASSERT_TRUE(corrupt_files(dir.path()).empty());
    const int32_t gen = s->GetInt("K0");
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(s->GetInt(fmt::format("K{}", k)), gen) << "round " << round;
    // Zero means no save was completed yet, so there is no TAG to compare.
    if (gen > 0) {
      ASSERT_EQ(s->GetString("TAG"), std::string(static_cast<size_t>(gen % 300), 'g'));
    }
    ASSERT_GE(gen, last_reported) << "round " << round;
  }
  EXPECT_GT(last_reported, kRounds);  // the child did get saves done between kills
}

// Checks the order in which the folder is chosen: the argument, AURA_CLASH_SAVE_DIR, an absolute
// XDG_DATA_HOME, then HOME. The checks are EXPECTs, which do not return, so the caller's
// environment is restored at the end even when one fails.
TEST(Store, ResolveSaveDirOrder) {
  struct Env {
    const char* name;
    std::optional<std::string> old;
  };
  std::vector<Env> saved;
  for (const char* n : {"AURA_CLASH_SAVE_DIR", "XDG_DATA_HOME", "HOME"}) {
    const char* v = std::getenv(n);
    // Copies the value, because the pointer from getenv() may go stale at the next setenv();
    // nullopt records that the variable was not set at all.
    saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
  }
  setenv("AURA_CLASH_SAVE_DIR", "/env/save", 1);
  setenv("XDG_DATA_HOME", "/xdg", 1);
  setenv("HOME", "/home/me", 1);
  EXPECT_EQ(ac::resolve_save_dir(std::string("/cli")), fs::path("/cli"));
  EXPECT_EQ(ac::resolve_save_dir(), fs::path("/env/save"));
  unsetenv("AURA_CLASH_SAVE_DIR");
  EXPECT_EQ(ac::resolve_save_dir(), fs::path("/xdg/aura-clash"));
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(ac::resolve_save_dir(), fs::path("/home/me/.local/share/aura-clash"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(ac::resolve_save_dir(std::string("")), fs::path("/home/me/.local/share/aura-clash"));
  for (const auto& e : saved) {
    if (e.old) setenv(e.name, e.old->c_str(), 1);
    else unsetenv(e.name);
  }
}

// Relies on no earlier test having installed a store in this process; the clean-exit test does so
// only in its child. It leaves an in-memory store behind, so nothing still uses dir when it is
// removed.
TEST(Store, ProcessStoreDefaultsToMemoryAndInstallSavesTheOldOne) {
  EXPECT_TRUE(ac::store().path().empty());
  TempDir dir;
  ac::install_store(Store::open(dir.path()));
  ac::store().SetInt("X", 4);
  ac::install_store(Store::in_memory());  // the file store is closed and saves on the way
  EXPECT_EQ(ac::store().GetInt("X"), 0);
  EXPECT_EQ(Store::open(dir.path())->GetInt("X"), 4);
}
