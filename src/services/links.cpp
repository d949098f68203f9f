#include "services/links.h"

#include <algorithm>

#include "platform/content.h"

namespace services {

namespace {
// An address handed to the system's opener: https only, and nothing in it that an opener could
// take for anything but one address (spaces, quotes, control characters).
bool plain_https(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.size() > 2048 || url.compare(0, kScheme.size(), kScheme) != 0) return false;
  return std::all_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
  });
}
}  // namespace

Links load_links(const std::string& relative_path) {
  const nlohmann::json j = ac::load_json(relative_path);
  const std::string file = (ac::content_dir() / relative_path).string();
  auto address = [&](const char* key) {
    auto url = ac::field<std::string>(j, key, file);
    if (!plain_https(url)) throw ac::field_error(file, key, "must be a plain https:// address");
    return url;
  };
  return {address("store_page"), address("social_page")};
}

const Links& links() {
  static const Links l = load_links();
  return l;
}

}  // namespace services
