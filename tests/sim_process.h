#pragma once
// Runs the real aura-clash-sim binary (AURA_SIM_PATH) as a child process, for the tests of the
// tool as support and scripts use it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace sim_process {

namespace fs = std::filesystem;

// A fresh folder, removed with everything in it when the test ends.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& prefix = "aura-sim") {
    std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// One shell word, whatever the text holds.
inline std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Result {
  bool exited = false;  // false: killed by a signal (an abort)
  int code = -1;
  std::string out, err;
};

// Runs `aura-clash-sim ARGS` with `env` (assignments such as "A=1", or a command that runs
// the tool) in front, its output kept in files of `scratch`. `program` stands in for the
// built tool when given (a copy elsewhere).
inline Result run(const std::vector<std::string>& args, const fs::path& scratch, const std::string& env = "",
                  const fs::path& program = {}) {
  // Built by appending: GCC 12 at -O3 takes "literal" + std::string for an overlapping copy.
  std::string cmd = env;
  cmd += ' ';
  cmd += quote(program.empty() ? std::string(AURA_SIM_PATH) : program.string());
  for (const auto& a : args) {
    cmd += ' ';
    cmd += quote(a);
  }
  const fs::path out = scratch / "sim-out.txt", err = scratch / "sim-err.txt";
  cmd += " >";
  cmd += quote(out.string());
  cmd += " 2>";
  cmd += quote(err.string());
  const int status = std::system(cmd.c_str());
  Result r;
  r.exited = WIFEXITED(status);
  r.code = r.exited ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

// A folder anyone may read and enter but only its owner write.
inline constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                             fs::perms::group_exec | fs::perms::others_read |
                                             fs::perms::others_exec;

// How to run the tool as a player whom permission bits bind. They do not bind root, so as root
// it runs as "nobody" (setpriv) from a copy of the tool and the content in `scratch`, which that
// user is let into.
struct AsPlayer {
  bool possible = true;  // false: root without setpriv to drop it
  std::string prefix;    // goes in front of the command (run's `env`)
  fs::path program;      // the tool to run; empty: the built one
};

inline AsPlayer as_player(const fs::path& scratch) {
  AsPlayer p;
  if (geteuid() != 0) return p;
  if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
    p.possible = false;
    return p;
  }
  // The content goes along too: the checkout it comes from may be a folder only its owner enters.
  const char* content = std::getenv("AURA_CLASH_CONTENT");
  const fs::path from = content && *content ? fs::path(content) : fs::path(AURA_CONTENT_DIR);
  fs::copy(from, scratch / "content", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  p.prefix = "AURA_CLASH_CONTENT=" + quote((scratch / "content").string()) +
             " setpriv --reuid=65534 --regid=65534 --clear-groups";
  p.program = scratch / "aura-clash-sim";
  fs::copy_file(AURA_SIM_PATH, p.program, fs::copy_options::overwrite_existing);
  fs::permissions(scratch, kReadOnlyFolder | fs::perms::owner_write);
  return p;
}

}  // namespace sim_process
