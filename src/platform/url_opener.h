#pragma once
// The system's opener of outside addresses (the browser, the app store). The window installs
// one; without it (headless runs, tests) nothing opens and the caller hears why.
#include <functional>
#include <string>

namespace ac {

// Opens `url`; false, with `why` filled in, when the system cannot.
using UrlOpener = std::function<bool(const std::string& url, std::string& why)>;
void install_url_opener(UrlOpener opener);

// Opens `url` through the installed opener. False when it cannot, with the reason logged;
// nothing else changes either way.
bool open_url(const std::string& url);

}  // namespace ac
