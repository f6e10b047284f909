#include "platform/fiscal/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/fiscal/FiscalError.h"

namespace fiscal {

namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw FiscalError(std::string("Conversão de texto de ") + from + " para " + to +
                        " indisponível neste sistema");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts `in`; returns false and the offset of the first byte that could not be
  // converted when the input is not in the source encoding.
  bool convert(const std::string& in, std::string& out, size_t& badOffset) {
    out.clear();
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[16384];
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      const size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, dst - buf);
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        badOffset = static_cast<size_t>(src - in.data());
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

int lineAt(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

std::string hexByte(unsigned char c) {
  char b[8];
  std::snprintf(b, sizeof b, "0x%02X", c);
  return b;
}

bool isValidUtf8(const std::string& text, size_t& badOffset) {
  // glibc's decoder is strict: overlong forms, surrogates and cut sequences all fail.
  std::string scratch;
  return Iconv("UTF-32LE", "UTF-8").convert(text, scratch, badOffset);
}

}  // namespace

std::string documentTextAsUtf8(const std::string& text) {
  std::string utf8;
  size_t bad = 0;
  if (isValidUtf8(text, bad)) {
    utf8 = text;
    if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);  // byte-order mark
  } else if (!Iconv("UTF-8", "WINDOWS-1252").convert(text, utf8, bad)) {
    throw FiscalError("Texto do documento ilegível na linha " + std::to_string(lineAt(text, bad)) +
                      ": o byte " + hexByte(static_cast<unsigned char>(text[bad])) +
                      " não é um caractere nem em UTF-8 nem em Windows-1252. Gere o texto "
                      "novamente ou corrija o caractere na origem (cadastro, observação).");
  }
  // Tab, line feed and carriage return are the only control characters an XML value may
  // hold; the others would make the converted document unreadable.
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
      throw FiscalError("Texto do documento ilegível na linha " + std::to_string(lineAt(utf8, i)) +
                        ": caractere de controle " + hexByte(c) +
                        " não pode constar de uma NF-e. Remova-o na origem (cadastro, "
                        "observação) e gere o texto novamente.");
  }
  return utf8;
}

}  // namespace fiscal
