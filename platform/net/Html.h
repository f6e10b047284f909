#pragma once
// HTML character references in text that outside services send (names and
// addresses of the taxpayer registry): "&amp;", "&Aacute;", "&#233;", "&#xE9;".
#include <string>

namespace net {

// The UTF-8 text with every known named (HTML 4) or numeric reference
// replaced by its character; unknown or malformed references stay as written.
std::string DecodeHtmlEntities(const std::string& text);

}  // namespace net
