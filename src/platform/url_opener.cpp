/*
 * Keeps one process-wide opener in a function-local static. `open_url` tests it before calling,
 * because calling an empty std::function throws; without one, the preset `why` is logged.
 */
#include "platform/url_opener.h"

#include <utility>

#include "platform/log.h"

namespace ac {

namespace {
UrlOpener& slot() {
  static UrlOpener opener;
  return opener;
}
}  // namespace

void install_url_opener(UrlOpener opener) { slot() = std::move(opener); }

bool open_url(const std::string& url) {
  std::string why = "this build has no way to open outside pages";
  if (slot() && slot()(url, why)) {
    log().info("link: opened {}", url);
    return true;
  }
  log().warn("link: cannot open {}: {}", url, why);
  return false;
}

}  // namespace ac
