#include "platform/store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <fstream>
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

namespace fs = std::filesystem;
using ac::Store;
using ac::StoreError;

namespace {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "aura-store-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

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

std::vector<fs::path> corrupt_files(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

void sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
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
    s->SetString("TEXT", std::string("caf\xc3\xa9 'quoted' \"x\"\n", 20));
    s->SetInt("GONE", 3);
    ASSERT_TRUE(s->Save());
    s->DeleteKey("GONE");
    s->SetInt("ZERO", 1);
    ASSERT_TRUE(s->Save());
  }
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
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  try {
    Store::open(dir / "locked");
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
    signal(SIGXFSZ, SIG_IGN);
    auto s = Store::open(dir.path());
    s->SetInt("TOTAL_VANG", 777);
    s->SetString("NAME", "x");
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    rlimit none = lim;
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

struct DamageCase {
  const char* name;
  // Builds a damaged save.db in the folder; returns nothing, the bytes are read back after.
  void (*make)(const fs::path& file);
};

// How a case reads in gtest's own messages, instead of its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void make_garbage(const fs::path& file) {
  std::string junk(5000, '\0');
  std::mt19937 rng(7);
  for (auto& c : junk) c = static_cast<char>(rng());
  write_bytes(file, junk);
}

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

void make_short_header(const fs::path& file) {
  make_truncated(file);
  fs::resize_file(file, 60);
}

void make_other_database(const fs::path& file) {
  sql(file, "CREATE TABLE people(name TEXT, age INTEGER); INSERT INTO people VALUES('a', 3);");
}

void make_other_program_kv(const fs::path& file) {
  // Same table shape, but not marked as ours.
  sql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO kv VALUES('TOTAL_VANG', 5);");
}

void make_out_of_range_value(const fs::path& file) {
  {
    auto s = Store::open(file.parent_path());
    s->SetInt("TOTAL_VANG", 1);
    ASSERT_TRUE(s->Save());
  }
  sql(file, "UPDATE kv SET value = 9000000000 WHERE key = 'TOTAL_VANG';");
}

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
                      DamageCase{"OutOfRangeValue", make_out_of_range_value},
                      DamageCase{"GarbageWithWal", make_garbage_with_wal}),
    [](const auto& info) { return std::string(info.param.name); });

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
        for (int32_t g = s->GetInt("K0") + 1;; ++g) {
          for (int k = 0; k < kKeys; ++k) s->SetInt(fmt::format("K{}", k), g);
          s->SetString("TAG", std::string(static_cast<size_t>(g % 300), 'g'));
          if (!s->Save()) _exit(4);
          if (write(fds[1], &g, sizeof g) != sizeof g) _exit(5);
        }
      } catch (...) {
        _exit(3);
      }
    }
    close(fds[1]);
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
    if (gen > 0) {
      ASSERT_EQ(s->GetString("TAG"), std::string(static_cast<size_t>(gen % 300), 'g'));
    }
    ASSERT_GE(gen, last_reported) << "round " << round;
  }
  EXPECT_GT(last_reported, kRounds);  // the child did get saves done between kills
}

TEST(Store, ResolveSaveDirOrder) {
  struct Env {
    const char* name;
    std::optional<std::string> old;
  };
  std::vector<Env> saved;
  for (const char* n : {"AURA_CLASH_SAVE_DIR", "XDG_DATA_HOME", "HOME"}) {
    const char* v = std::getenv(n);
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

TEST(Store, ProcessStoreDefaultsToMemoryAndInstallSavesTheOldOne) {
  EXPECT_TRUE(ac::store().path().empty());
  TempDir dir;
  ac::install_store(Store::open(dir.path()));
  ac::store().SetInt("X", 4);
  ac::install_store(Store::in_memory());  // the file store is closed and saves on the way
  EXPECT_EQ(ac::store().GetInt("X"), 0);
  EXPECT_EQ(Store::open(dir.path())->GetInt("X"), 4);
}
