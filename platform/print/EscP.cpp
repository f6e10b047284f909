#include "platform/print/EscP.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>

namespace print {

namespace {

constexpr char ESC = 0x1B;

// Code page 850, bytes 0x80 to 0xFF.
const char32_t kPc850[128] = {
    0xc7, 0xfc, 0xe9, 0xe2, 0xe4, 0xe0, 0xe5, 0xe7, 0xea, 0xeb, 0xe8, 0xef,
    0xee, 0xec, 0xc4, 0xc5, 0xc9, 0xe6, 0xc6, 0xf4, 0xf6, 0xf2, 0xfb, 0xf9,
    0xff, 0xd6, 0xdc, 0xf8, 0xa3, 0xd8, 0xd7, 0x192, 0xe1, 0xed, 0xf3, 0xfa,
    0xf1, 0xd1, 0xaa, 0xba, 0xbf, 0xae, 0xac, 0xbd, 0xbc, 0xa1, 0xab, 0xbb,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0xc1, 0xc2, 0xc0, 0xa9, 0x2563, 0x2551, 0x2557,
    0x255d, 0xa2, 0xa5, 0x2510, 0x2514, 0x2534, 0x252c, 0x251c, 0x2500, 0x253c, 0xe3, 0xc3,
    0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256c, 0xa4, 0xf0, 0xd0, 0xca, 0xcb,
    0xc8, 0x131, 0xcd, 0xce, 0xcf, 0x2518, 0x250c, 0x2588, 0x2584, 0xa6, 0xcc, 0x2580,
    0xd3, 0xdf, 0xd4, 0xd2, 0xf5, 0xd5, 0xb5, 0xfe, 0xde, 0xda, 0xdb, 0xd9,
    0xfd, 0xdd, 0xaf, 0xb4, 0xad, 0xb1, 0x2017, 0xbe, 0xb6, 0xa7, 0xf7, 0xb8,
    0xb0, 0xa8, 0xb7, 0xb9, 0xb3, 0xb2, 0x25a0, 0xa0,
};

struct Estado {
  bool negrito = false, italico = false, sublinhado = false, expandido = false;
  double cpi = 0.0;  // 0: not yet set
  TamanhoLPP lpp;    // the line spacing the printer is at
};

// Line spacing: 1/8 or 1/6 inch.
void Espaco(std::string& out, TamanhoLPP lpp) { out += {ESC, lpp == TamanhoLPP::Oito ? '0' : '2'}; }

void Passo(std::string& out, double cpi) {
  // Pica, elite or 15 cpi, then condensed on top for 17 and 20.
  if (cpi == 10.0) out += {ESC, 'P', 0x12};
  else if (cpi == 12.0) out += {ESC, 'M', 0x12};
  else if (cpi == 15.0) out += {ESC, 'g', 0x12};
  else if (cpi == 20.0) out += {ESC, 'M', 0x0F};
  else out += {ESC, 'P', 0x0F};  // 17.14
}

void Muda(std::string& out, Estado& e, const Segmento& s) {
  const bool negrito = s.fontes.Contem(print::negrito);
  const bool italico = s.fontes.Contem(print::italico);
  const bool sublinhado = s.fontes.Contem(print::sublinhado);
  if (s.passo.cpi != e.cpi) Passo(out, s.passo.cpi);
  if (negrito != e.negrito) out += {ESC, negrito ? 'E' : 'F'};
  if (italico != e.italico) out += {ESC, italico ? '4' : '5'};
  if (sublinhado != e.sublinhado) out += {ESC, '-', sublinhado ? '1' : '0'};
  if (s.passo.expandido != e.expandido) out += {ESC, 'W', s.passo.expandido ? '1' : '0'};
  e = {negrito, italico, sublinhado, s.passo.expandido, s.passo.cpi, e.lpp};
}

char Byte(char32_t c, TipoAcentuacao a) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (a == TipoAcentuacao::Transliterate) {
    if (unsigned char b = CodigoPc850(c)) return static_cast<char>(b);
  } else if (a == TipoAcentuacao::Normal && c >= 0xA0 && c <= 0xFF) {
    return static_cast<char>(c);
  }
  const std::u32string base = SemAcentos(std::u32string(1, c));
  if (base.size() == 1 && base[0] >= 0x20 && base[0] < 0x7F) return static_cast<char>(base[0]);
  return '?';
}

std::string Cabecalho(const Trabalho& t) {
  const Geometria& g = t.geometria;
  std::string out{ESC, '@'};
  Espaco(out, g.lpp);  // the form's length below is counted in it
  if (g.linhas <= 127) out += {ESC, 'C', static_cast<char>(g.linhas)};
  if (t.acentuacao == TipoAcentuacao::Transliterate) {
    // Table 1 = code page 850, select it, and print 0x80-0x9F as characters.
    out += {ESC, '(', 't', 3, 0, 1, 3, 0};
    out += {ESC, 't', 1};
    out += {ESC, '6'};
  }
  return out;
}

void EscrevePagina(std::string& out, Estado& e, const Trabalho& t, const print::Pagina& p) {
  const Geometria& g = t.geometria;
  const int ultima = p.UltimaLinhaUsada();
  // The spacing a line is advanced at is set before it (its line feed uses it).
  const auto espaco = [&](int l) {
    if (p.LPP(l) != e.lpp) Espaco(out, e.lpp = p.LPP(l));
  };
  for (int l = 1; l <= ultima; ++l) {
    espaco(l);
    for (const Segmento& s : Segmentos(p, l)) {
      const long pos = std::lround(s.x * 60.0);  // absolute position in 1/60 inch
      out += {ESC, '$', static_cast<char>(pos % 256), static_cast<char>(pos / 256)};
      Muda(out, e, s);
      for (char32_t c : s.texto) out += Byte(c, t.acentuacao);
    }
    out += "\r\n";
  }
  if (g.linhas <= 127) {
    // The page is left at the spacing of the line after its last one, as the layout left it.
    if (ultima < p.QteLinhas()) espaco(ultima + 1);
    out += '\f';
  } else {
    for (int l = ultima + 1; l <= g.linhas; ++l) {
      espaco(l);
      out += "\r\n";
    }
  }
}

}  // namespace

unsigned char CodigoPc850(char32_t c) {
  static const std::unordered_map<char32_t, unsigned char> mapa = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (int i = 0; i < 128; ++i) m.emplace(kPc850[i], static_cast<unsigned char>(0x80 + i));
    return m;
  }();
  auto it = mapa.find(c);
  return it == mapa.end() ? 0 : it->second;
}

std::string ComandosEscP(const Trabalho& t) {
  std::string out = Cabecalho(t);
  Estado e{.lpp = t.geometria.lpp};
  for (int copia = 0; copia < t.copias; ++copia)
    for (const print::Pagina& p : t.paginas) EscrevePagina(out, e, t, p);
  out += {ESC, '@'};
  return out;
}

std::FILE* AbreSaidaImpressao(const std::string& caminho) {
  std::FILE* f = nullptr;
  if (caminho.rfind("/dev/", 0) == 0) {
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
      throw ErroImpressao(errno == ENOENT ? "Impressora não encontrada: a porta " + caminho + " não existe."
                                          : "Não foi possível abrir " + caminho + " para impressão: " +
                                                std::strerror(errno));
    f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
  } else {
    f = std::fopen(caminho.c_str(), "wb");
  }
  if (!f)
    throw ErroImpressao("Não foi possível abrir " + caminho + " para impressão: " + std::strerror(errno));
  return f;
}

bool GravaEscP(const Trabalho& t, const std::string& caminho, const Progresso& progresso) {
  std::FILE* f = AbreSaidaImpressao(caminho);
  auto escreve = [&](const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
      const std::string erro = std::strerror(errno);
      std::fclose(f);
      throw ErroImpressao("Falha ao gravar em " + caminho + ": " + erro);
    }
  };
  escreve(Cabecalho(t));
  Estado e{.lpp = t.geometria.lpp};
  const int total = static_cast<int>(t.paginas.size()) * t.copias;
  int feitas = 0;
  for (int copia = 0; copia < t.copias; ++copia) {
    for (const print::Pagina& p : t.paginas) {
      std::string bytes;
      EscrevePagina(bytes, e, t, p);
      escreve(bytes);
      ++feitas;
      if (progresso && !progresso(feitas, total)) {
        std::fclose(f);
        // Never unlink a printer device, only a command file of ours.
        if (std::filesystem::is_regular_file(caminho)) std::remove(caminho.c_str());
        return false;
      }
    }
  }
  escreve(std::string{ESC, '@'});
  if (std::fclose(f) != 0)
    throw ErroImpressao("Falha ao gravar em " + caminho + ": " + std::strerror(errno));
  return true;
}

std::string TextoWindows1252(const std::string& utf8) {
  // The page's 0x80-0x9F block; 0xA0-0xFF are the Latin-1 code points.
  static const char32_t kBloco80[32] = {
      U'\u20AC', 0,         U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
      U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0,         U'\u017D', 0,
      0,         U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
      U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0,         U'\u017E', U'\u0178'};
  std::string saida;
  for (char32_t c : ParaU32(utf8)) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      saida += static_cast<char>(static_cast<unsigned char>(c));
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i)
      if (kBloco80[i] && kBloco80[i] == c) b = static_cast<char>(0x80 + i);
    saida += b;
  }
  return saida;
}

}  // namespace print
