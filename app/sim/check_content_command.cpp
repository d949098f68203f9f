// aura-clash-sim check-content: every content file checked as the programs check it at start,
// one line per file (or per kind, for what its files say together), then a summary. For people
// who edit content: it goes on past a bad file, so one run shows every fault.
#include <cstdio>
#include <string>

#include "game/content_checks.h"
#include "platform/content.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

const CommandUsage kCheckContentUsage{
    "check-content",
    "[--content DIR]",
    "checks every content file as the programs do at start, one line each",
    {},
    {
        {"--content", "DIR", "the content folder to check (default: AURA_CLASH_CONTENT, else the game's own)"},
    },
};

int check_content_command(const std::vector<std::string>& args) {
  Args a(kCheckContentUsage, args);
  if (a.help()) return print_usage(kCheckContentUsage);
  if (!a.words().empty()) a.fail("unexpected word '" + a.words()[0] + "'");
  auto dir = a.value("--content");
  if (!a.ok()) return usage_error(kCheckContentUsage, a.error());
  if (dir) ac::set_content_dir(*dir);
  const game::ContentReport report = game::check_content();
  for (const game::ContentCheckLine& l : report.lines) {
    if (l.error.empty())
      std::printf("ok    %-22s %s\n", l.kind.c_str(), l.what.c_str());
    else
      std::printf("FAIL  %-22s %s\n      %s\n", l.kind.c_str(), l.what.c_str(), l.error.c_str());
  }
  const size_t bad = report.failures();
  std::printf("%zu checked in %s: %s\n", report.lines.size(), ac::content_dir().string().c_str(),
              bad ? (std::to_string(bad) + " failed").c_str() : "all passed");
  if (const game::ContentCheckLine* first = report.first_failure()) {
    std::fprintf(stderr, "aura-clash-sim check-content: %s\n", first->error.c_str());
    return kFailed;
  }
  return kOk;
}

}  // namespace sim
