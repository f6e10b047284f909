/*
 * Turns HTML character references into UTF-8 in one left-to-right pass. The scan cuts out the text
 * between '&' and ';', looks it up as a number or in libxml2's entity table, and appends the code
 * point found. Code point 0 means "no reference" throughout. Output is not scanned again, so
 * "&amp;lt;" becomes "&lt;".
 */
#include "platform/net/Html.h"

#include <libxml/HTMLparser.h>

#include <cctype>
#include <cstdlib>

namespace net {

namespace {

void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code point a reference's body ("amp", "#233", "#xE9") stands for; 0 when none.
unsigned long CodePoint(const std::string& body) {
  if (body.size() > 1 && body[0] == '#') {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    // strtoul alone would also take blanks, a sign or trailing letters, so each digit is checked
    // first.
    for (char c : digits)
      if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)))) return 0;
    const unsigned long cp = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    // Surrogates, NUL and values past Unicode are not characters.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return cp;
  }
  const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(body.c_str()));
  return e ? e->value : 0;
}

}  // namespace

std::string DecodeHtmlEntities(const std::string& text) {
  std::string out;
  // Enough for the whole result: the shortest reference taken has 4 bytes ("&lt;") and no
  // character needs more than 4 in UTF-8.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      // The longest HTML 4 name has 8 letters; numeric references a few more.
      const size_t fim = text.find(';', i + 1);
      if (fim != std::string::npos && fim - i - 1 >= 2 && fim - i - 1 <= 10) {
        if (const unsigned long cp = CodePoint(text.substr(i + 1, fim - i - 1))) {
          AppendUtf8(out, cp);
          i = fim + 1;
          continue;
        }
      }
    }
    // Only the '&' of a failed reference is copied, so one starting inside it is still found:
    // "&&lt;" gives "&<".
    out += text[i++];
  }
  return out;
}

}  // namespace net
