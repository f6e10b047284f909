#include "foundation/U_Utilitarios.h"

#include <openssl/sha.h>

#include <cfenv>
#include <cmath>
#include <unordered_map>

#include "platform/db/Decimal.h"

std::u32string ParaU32(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    bool ok = c < 0x80 || extra > 0;
    if (ok && i + extra < s.size()) {
      for (int k = 1; k <= extra; ++k) {
        const auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) { ok = false; break; }
        cp = (cp << 6) | (n & 0x3F);
      }
    } else {
      ok = false;
    }
    if (!ok) {  // not UTF-8: take the byte as a Latin-1 character
      out.push_back(c);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string ParaUtf8(const std::u32string& t) {
  std::string out;
  out.reserve(t.size());
  for (char32_t c : t) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

namespace {

int Comprimento(const std::string& s) { return static_cast<int>(ParaU32(s).size()); }

// Each character as one byte, the way the digest and the 6-bit encoding count them.
std::string ComoBytes(const std::string& s) {
  std::string out;
  for (char32_t c : ParaU32(s)) out.push_back(static_cast<char>(c <= 0xFF ? c : '?'));
  return out;
}

int Digito(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

std::string RetiraEspacosDireita(const std::string& t) {
  size_t n = t.size();
  while (n > 0 && t[n - 1] == ' ') --n;
  return t.substr(0, n);
}

std::string RetiraEspacosEsquerda(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  return t.substr(i);
}

std::string RetiraEspacos(const std::string& t) { return RetiraEspacosEsquerda(RetiraEspacosDireita(t)); }

std::string RepeteCaractere(const std::string& c, int vezes) { return RepeteTexto(c, vezes); }

std::string RepeteTexto(const std::string& t, int vezes) {
  std::string out;
  for (int i = 0; i < vezes; ++i) out += t;
  return out;
}

std::string Espacos(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string AlinhaDireita(const std::string& t, int largura) {
  return Espacos(largura - Comprimento(t)) + RetiraEspacos(t);
}

std::string AlinhaEsquerda(const std::string& t, int largura) {
  return RetiraEspacos(t) + Espacos(largura - Comprimento(t));
}

std::string CompletaZerosEsquerda(const std::string& t, int largura) {
  return RepeteCaractere("0", largura - Comprimento(t)) + RetiraEspacos(t);
}

std::string CompletaZeros15(const std::string& t) {
  std::string d = SomenteNumeros(t);
  size_t i = 0;
  while (i + 1 < d.size() && d[i] == '0') ++i;
  d = d.substr(i);
  if (d.empty()) d = "0";
  // Longer numbers keep all their digits, as writing the number would.
  return d.size() >= 15 ? d : std::string(15 - d.size(), '0') + d;
}

std::string ApagaTrecho(const std::string& t, int posicao, int quantidade) {
  std::u32string u = ParaU32(t);
  const int len = static_cast<int>(u.size());
  if (posicao < 1 || posicao > len || quantidade <= 0) return t;
  u.erase(static_cast<size_t>(posicao - 1), static_cast<size_t>(std::min(quantidade, len - posicao + 1)));
  return ParaUtf8(u);
}

std::string SomenteNumeros(const std::string& t) {
  std::string out;
  for (char c : t)
    if (c >= '0' && c <= '9') out.push_back(c);
  return out;
}

std::string TrocaCaractere(const std::string& t, const std::string& caractere, const std::string& substituto) {
  const std::u32string c = ParaU32(caractere);
  if (c.empty()) return t;
  const std::u32string r = ParaU32(substituto);
  std::u32string u = ParaU32(t);
  for (auto& ch : u)
    if (ch == c[0] && !r.empty()) ch = r[0];
  return ParaUtf8(u);
}

namespace {

std::u32string Troca(const std::string& t, const std::unordered_map<char32_t, std::u32string>& mapa) {
  std::u32string out;
  for (char32_t c : ParaU32(t)) {
    auto it = mapa.find(c);
    if (it == mapa.end())
      out.push_back(c);
    else
      out += it->second;
  }
  return out;
}

std::unordered_map<char32_t, std::u32string> Mapa(std::initializer_list<std::pair<const char*, const char*>> linhas) {
  std::unordered_map<char32_t, std::u32string> m;
  for (const auto& [de, para] : linhas) {
    const std::u32string alvo = ParaU32(para);
    for (char32_t c : ParaU32(de)) m[c] = alvo;
  }
  return m;
}

}  // namespace

std::string RemoveAcentos(const std::string& t) {
  static const auto mapa = Mapa({{"ÀÁÂÃÄ", "A"}, {"Ç", "C"}, {"ÈÉÊË", "E"}, {"ÌÍÎÏ", "I"},
                                 {"Ñ", "N"},     {"ÒÓÔÕÖ", "O"}, {"ÙÚÛÜ", "U"}, {"àáâãä", "a"},
                                 {"ç", "c"},     {"èéêë", "e"}, {"ìíîï", "i"}, {"ñ", "n"},
                                 {"òóôõö", "o"}, {"ùúûü", "u"}});
  return ParaUtf8(Troca(t, mapa));
}

std::string RemoveAcentosSimbolos(const std::string& t) {
  static const auto mapa = Mapa({{"ÀÁÂÃÄÅÆ", "A"}, {"Ç", "C"},       {"ÈÉÊË", "E"},    {"ÌÍÎÏ¡", "I"},
                                 {"Ð", "D"},       {"Ñ", "N"},       {"ÒÓÔÕÖØ", "O"},  {"ÙÚÛ", "U"},
                                 {"ÝŸ", "Y"},      {"àáâãäåæª¦", "a"}, {"ç¢", "c"},     {"èéêë", "e"},
                                 {"ìíîï", "i"},    {"ñ", "n"},       {"òóôõöø°º§", "o"}, {"ùúûµ", "u"},
                                 {"ýÿ¥", "y"},     {"ß", "b"},       {"²", "2"},       {"³", "3"},
                                 {"Œ", "R"},       {"œŠ", "S"},      {"Ž", "Z"},       {"ž", "z"},
                                 {"ƒ", "f"},       {"\"'£¤©¬±¶¼½¾¿Þþ÷”†‡", " "}});
  return ParaUtf8(Troca(t, mapa));
}

std::string RemoveCaracteres(const std::string& t) {
  static const auto mapa = Mapa({{"!:<>?Çç", ""}});
  return ParaUtf8(Troca(t, mapa));
}

std::string NomeMes(int mes) {
  static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  return mes >= 1 && mes <= 12 ? nomes[mes - 1] : std::string();
}

double ArredondaDecimais(int decimais, double valor) {
  const double f = std::pow(10.0, decimais);
  // Beyond 2^52 a double has no fraction left to round (and 10^255 would overflow).
  if (!std::isfinite(valor * f) || std::fabs(valor * f) >= 4503599627370496.0) return valor;
  // Round to nearest, ties to even, whatever mode the caller left the FPU in.
  const int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  // The scaled value at 15 significant digits, so the decimal amount, not its
  // binary neighbour, decides a tie: 1,015 is 101,5 cents and goes to 1,02.
  const double r = std::nearbyint(db::RoundSignificant(valor * f, 15));
  std::fesetround(modo);
  return r / f;
}

int64_t ArredondaInteiro(double valor) {
  // The value is a currency: four fixed decimals.
  const auto v = static_cast<int64_t>(std::llround(valor * 10000.0));
  const int64_t w = v / 10000;  // cut towards zero
  return v - w * 10000 >= 5000 ? w + 1 : w;
}

std::string Modulo11(const std::string& digitos, int pesoMaximo, bool resto) {
  int soma = 0, peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += Digito(*it) * peso;
    peso = peso >= pesoMaximo ? 2 : peso + 1;
  }
  const int r = soma % 11;
  if (resto) return std::to_string(r);
  return std::to_string(r >= 2 ? 11 - r : 0);
}

int DigitoModulo(const std::string& digitos, int modulo) {
  if (modulo != 10 && modulo != 11) return 0;
  int total = 0, passo = 0;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    const int d = *it - '0';
    if (modulo == 10) {
      const int p = d * (passo % 2 == 0 ? 2 : 1);
      total += p / 10 + p % 10;
    } else {
      total += d * (2 + passo % 8);
    }
    ++passo;
  }
  if (total < 1) return 0;
  const int r = total % modulo;
  if (r == 0) return 0;
  if (modulo == 10) return 10 - r;
  return r == 1 ? 0 : 11 - r;
}

std::string DigitoVerificadorBradesco(const std::string& numero) {
  const std::string n = CompletaZerosEsquerda(numero, 7);
  static const int pesos[] = {2, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (size_t i = 0; i < 7 && i < n.size(); ++i) soma += Digito(n[i]) * pesos[i];
  const int r = soma % 11;
  return std::to_string(r <= 1 ? 0 : 11 - r);
}

bool ValidaCodigoBarrasBoleto(const std::string& codigo) {
  auto pos = [&](int p) { return p <= static_cast<int>(codigo.size()) ? Digito(codigo[p - 1]) : 0; };
  int soma = 0, peso = 2;
  for (int p = 44; p >= 1; --p) {
    if (p == 5) continue;  // the digit being checked
    soma += pos(p) * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  const int dv = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
  return codigo.size() >= 5 && codigo[4] >= '0' && codigo[4] <= '9' && dv == codigo[4] - '0';
}

bool ValidaLinhaDigitavel(const std::string& linha) {
  auto campo = [&](int de, int ate, int dvPos) {
    if (static_cast<int>(linha.size()) < dvPos) return false;
    int soma = 0, peso = 2;
    for (int p = ate; p >= de; --p) {
      const int m = Digito(linha[p - 1]) * peso;
      soma += m > 9 ? m / 10 + m % 10 : m;
      peso = peso == 2 ? 1 : 2;
    }
    const int dv = soma % 10 == 0 ? 0 : 10 - soma % 10;
    return linha[dvPos - 1] - '0' == dv;
  };
  return campo(1, 9, 10) && campo(11, 20, 21) && campo(22, 31, 32);
}

void Sha1Texto(const std::string& texto, TSha1Digest& digest) {
  const std::string bytes = ComoBytes(texto);
  SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
}

std::string Sha1Hex(const TSha1Digest& digest) {
  static const char* const hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 0x0F]);
  }
  return out;
}

std::string Codifica6Bits(const std::string& texto) {
  static const char* const alfabeto = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
  std::string out;
  uint32_t acumulador = 0;
  int bits = 0;
  for (char c : ComoBytes(texto)) {
    acumulador = (acumulador << 8) | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(alfabeto[(acumulador >> bits) & 0x3F]);
    }
    acumulador &= (1u << bits) - 1;
  }
  if (bits > 0) out.push_back(alfabeto[(acumulador << (6 - bits)) & 0x3F]);
  return out;
}
