#pragma once
// The two outside pages the game links to: its page in the app store and its social page.
// Their addresses are fixed in content/settings/links.json and checked when the content is.
#include <string>

namespace services {

struct Links {
  std::string store_page;
  std::string social_page;
};
// Reads and checks the links file: each address a plain https:// address.
Links load_links(const std::string& relative_path = "settings/links.json");
// The game's links (read once).
const Links& links();

}  // namespace services
