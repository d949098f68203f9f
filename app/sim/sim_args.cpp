/*
 * Turns a command's declared options into both its usage text and the check of its argument list.
 * The Args constructor walks the arguments once, sorting them into given options, positional words
 * and the help flag; has(), value() and number() then look up what it stored. Problems are not
 * thrown but go through fail(), which keeps one message, so a caller tests ok() once its own
 * checks are done and hands error() to usage_error().
 */
#include "sim/sim_args.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "sim/commands.h"

namespace sim {

namespace {

std::string option_form(const Option& o) {
  std::string s(o.name);
  if (!o.value.empty()) {
    s += ' ';
    s += o.value;
  }
  return s;
}

// Pads every form to the widest one plus two spaces, so the help texts line up: with "--save-dir
// DIR" (14) as the widest, "--help" gets 14 - 6 + 2 = 10 spaces. An empty list prints not even its
// title.
void add_block(std::string& out, const char* title, const std::vector<std::pair<std::string, std::string_view>>& rows) {
  if (rows.empty()) return;
  size_t width = 0;
  for (const auto& [form, help] : rows) width = std::max(width, form.size());
  out += title;
  out += ":\n";
  for (const auto& [form, help] : rows) {
    out += "  " + form;
    out += std::string(width - form.size() + 2, ' ');
    out += help;
    out += "\n";
  }
}

}  // namespace

std::string usage_of(const CommandUsage& command) {
  // Appended piece by piece: GCC 12 at -O3 warns, wrongly, of an overlapping copy in
  // "literal" + std::string.
  std::string out = "usage: aura-clash-sim ";
  out += command.name;
  if (!command.synopsis.empty()) {
    out += ' ';
    out += command.synopsis;
  }
  out += '\n';
  out += command.summary;
  out += '\n';
  std::vector<std::pair<std::string, std::string_view>> forms, options;
  for (const UsageLine& l : command.forms) forms.emplace_back(std::string(l.form), l.help);
  for (const Option& o : command.options) options.emplace_back(option_form(o), o.help);
  // Added here because the parser handles --help before it looks at the declared options, so a
  // command need not declare it.
  options.emplace_back("--help", "this text");
  add_block(out, "sub-commands", forms);
  add_block(out, "options", options);
  return out;
}

int print_usage(const CommandUsage& command) {
  std::fputs(usage_of(command).c_str(), stdout);
  return kOk;
}

int usage_error(const CommandUsage& command, const std::string& message) {
  // The name is a string_view, which need not end in a null, hence the explicit length for %.*s.
  std::fprintf(stderr, "aura-clash-sim %.*s: %s\n%s", static_cast<int>(command.name.size()), command.name.data(),
               message.c_str(), usage_of(command).c_str());
  return kUsage;
}

Args::Args(const CommandUsage& command, const std::vector<std::string>& args) {
  auto declared = [&](std::string_view name) -> const Option* {
    for (const Option& o : command.options)
      if (o.name == name) return &o;
    return nullptr;
  };
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only a leading "--" marks an option, so "-h" and negative numbers such as "-5" come this
    // way; "-5" is kept as a word.
    if (options_done || a.rfind("--", 0) != 0) {
      if (!options_done && a == "-h") help_ = true;
      else words_.push_back(a);
      continue;
    }
    if (a == "--") {
      options_done = true;
      continue;
    }
    if (a == "--help") {
      help_ = true;
      continue;
    }
    const size_t eq = a.find('=');
    const std::string name = a.substr(0, eq);
    const Option* o = declared(name);
    if (!o) {
      fail("unknown option '" + name + "'");
      continue;
    }
    if (find(name)) {
      fail(name + " is given twice");
      continue;
    }
    std::string v;
    if (o->value.empty()) {
      if (eq != std::string::npos) fail(name + " takes no value");
    } else if (eq != std::string::npos) {
      v = a.substr(eq + 1);
      if (v.empty()) fail(name + " needs a value (" + std::string(o->value) + ")");
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && !args[i + 1].empty()) {
      v = args[++i];
    } else {
      // A value that starts with "--" can still be given as --name=value.
      fail(name + " needs a value (" + std::string(o->value) + ")");
      // An explicitly empty argument stood where the value belongs; skipping it keeps it out of
      // words_.
      if (i + 1 < args.size() && args[i + 1].empty()) ++i;
    }
    // Stored even when the value is missing, so has() is true and number() can tell this case by
    // its empty value and stay silent.
    given_.push_back({name, v});
  }
}

const Args::Given* Args::find(std::string_view name) const {
  for (const Given& g : given_)
    if (g.name == name) return &g;
  return nullptr;
}

bool Args::has(std::string_view name) const { return find(name) != nullptr; }

std::optional<std::string> Args::value(std::string_view name) const {
  if (const Given* g = find(name)) return g->value;
  return std::nullopt;
}

void Args::require(std::string_view name) {
  if (!has(name)) fail("missing " + std::string(name));
}

void Args::fail(const std::string& message) {
  if (error_.empty()) error_ = message;
}

std::optional<long long> Args::number(std::string_view name, long long lo, long long hi, bool required,
                                      std::string_view what) {
  const Given* g = find(name);
  if (!g) {
    if (required) require(name);
    return std::nullopt;
  }
  if (g->value.empty()) return std::nullopt;  // already reported as missing its value
  long long n = 0;
  const char* end = g->value.data() + g->value.size();
  // from_chars takes neither leading spaces nor a plus sign, and ptr == end rejects trailing text,
  // so "12x" fails though 12 was read.
  auto [ptr, ec] = std::from_chars(g->value.data(), end, n);
  if (ec == std::errc() && ptr == end && n >= lo && n <= hi) return n;
  fail(std::string(name) + " must be " + std::string(what) + " from " + std::to_string(lo) + " to " +
       std::to_string(hi) + ", got '" + g->value + "'");
  return std::nullopt;
}

}  // namespace sim
