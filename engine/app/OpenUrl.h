#pragma once
// Opens a web page in the system's browser. Only http and https addresses
// are handed on: an address comes from settings, and a file or program path
// must never reach the system's opener. Tests install an opener that records.
#include <functional>
#include <string>

namespace eng {

using UrlOpener = std::function<bool(const std::string& url)>;

// false when the address is refused or the system could not open it.
bool openUrl(const std::string& url);
bool isWebUrl(const std::string& url);
// nullptr restores the system's opener.
void setUrlOpener(UrlOpener opener);

}  // namespace eng
