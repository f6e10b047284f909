#include "platform/office/Mesclagem.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "platform/office/Pdf.h"  // ErroArquivo

namespace fs = std::filesystem;

namespace office {

namespace {

std::string Maiusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool EParagrafo(const pugi::xml_node& n, FormatoDocumento f) {
  const std::string nome = n.name();
  return f == FormatoDocumento::DOCX ? nome == "w:p" : (nome == "text:p" || nome == "text:h");
}

// The text nodes of a paragraph in document order (not those of a paragraph
// nested in it, which is one of its own).
void Textos(pugi::xml_node n, FormatoDocumento f, std::vector<pugi::xml_node>& saida) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      if (f == FormatoDocumento::ODT || std::string(n.name()) == "w:t") saida.push_back(c);
    } else if (c.type() == pugi::node_element && !EParagrafo(c, f)) {
      Textos(c, f, saida);
    }
  }
}

void Paragrafos(pugi::xml_node n, FormatoDocumento f, std::vector<pugi::xml_node>& saida) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (EParagrafo(c, f)) saida.push_back(c);
    Paragrafos(c, f, saida);
  }
}

const std::string* Valor(const RegistroMescla& r, const std::string& campo) {
  const std::string c = Maiusculas(campo);
  for (const auto& [nome, valor] : r)
    if (Maiusculas(nome) == c) return &valor;
  return nullptr;
}

void MesclaParagrafo(pugi::xml_node p, FormatoDocumento f, const RegistroMescla& registro) {
  std::vector<pugi::xml_node> nos;
  Textos(p, f, nos);
  if (nos.empty()) return;
  size_t desde = 0;
  for (;;) {
    std::string texto;
    std::vector<size_t> inicio;
    for (const pugi::xml_node& n : nos) {
      inicio.push_back(texto.size());
      texto += n.value();
    }
    const size_t a = texto.find("<<", desde);
    if (a == std::string::npos) return;
    const size_t b = texto.find(">>", a + 2);
    if (b == std::string::npos) return;
    const std::string campo = texto.substr(a + 2, b - a - 2);
    const std::string* valor = campo.find("<<") == std::string::npos ? Valor(registro, campo) : nullptr;
    if (!valor) {
      desde = a + 1;
      continue;
    }
    const size_t fim = b + 2;  // the placeholder is [a, fim)
    bool colocado = false;
    for (size_t i = 0; i < nos.size(); ++i) {
      const std::string atual = nos[i].value();
      const size_t ini = inicio[i], fi = ini + atual.size();
      if (fi <= a || ini >= fim) continue;
      const size_t corteIni = std::max(a, ini) - ini;
      const size_t corteFim = std::min(fim, fi) - ini;
      std::string novo = atual.substr(0, corteIni);
      if (!colocado) {
        novo += *valor;
        colocado = true;
      }
      novo += atual.substr(corteFim);
      nos[i].set_value(novo.c_str());
    }
    desde = a + valor->size();
  }
}

struct Zip {
  zip_t* z = nullptr;
  ~Zip() {
    if (z) zip_discard(z);
  }
};

std::string LeEntrada(zip_t* z, const char* nome, const std::string& arquivo) {
  zip_stat_t st;
  if (zip_stat(z, nome, 0, &st) != 0) throw ErroArquivo(arquivo + ": sem a parte " + nome);
  zip_file_t* e = zip_fopen(z, nome, 0);
  if (!e) throw ErroArquivo(arquivo + ": " + zip_strerror(z));
  std::string dados(static_cast<size_t>(st.size), '\0');
  const zip_int64_t lidos = zip_fread(e, dados.data(), st.size);
  zip_fclose(e);
  if (lidos < 0 || static_cast<zip_uint64_t>(lidos) != st.size) throw ErroArquivo(arquivo + ": parte " + nome + " ilegível");
  return dados;
}

zip_t* Abre(const std::string& arquivo, int modo) {
  int erro = 0;
  zip_t* z = zip_open(arquivo.c_str(), modo, &erro);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, erro);
    const std::string msg = arquivo + ": " + zip_error_strerror(&e);
    zip_error_fini(&e);
    throw ErroArquivo(msg);
  }
  return z;
}

// The parts whose text is merged.
std::vector<std::string> PartesDeTexto(zip_t* z, FormatoDocumento f) {
  std::vector<std::string> r;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const std::string nome = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    const bool parte =
        f == FormatoDocumento::DOCX
            ? (nome == "word/document.xml" ||
               ((nome.rfind("word/header", 0) == 0 || nome.rfind("word/footer", 0) == 0) &&
                nome.size() > 4 && nome.substr(nome.size() - 4) == ".xml"))
            : (nome == "content.xml" || nome == "styles.xml");
    if (parte) r.push_back(nome);
  }
  return r;
}

const char* Corpo(FormatoDocumento f) { return f == FormatoDocumento::DOCX ? "word/document.xml" : "content.xml"; }

}  // namespace

FormatoDocumento FormatoPorExtensao(const std::string& caminho) {
  const std::string ext = Maiusculas(fs::path(caminho).extension().string());
  if (ext == ".ODT") return FormatoDocumento::ODT;
  if (ext == ".DOCX") return FormatoDocumento::DOCX;
  throw ErroArquivo(caminho + ": formato de documento não suportado");
}

std::string MesclaXml(const std::string& xml, FormatoDocumento formato, const RegistroMescla& registro) {
  pugi::xml_document doc;
  const pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!ok) throw ErroArquivo(std::string("XML ilegível: ") + ok.description());
  std::vector<pugi::xml_node> paragrafos;
  Paragrafos(doc, formato, paragrafos);
  for (const pugi::xml_node& p : paragrafos) MesclaParagrafo(p, formato, registro);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

std::vector<std::string> MesclaDocumentos(const std::string& modelo, const std::vector<RegistroMescla>& registros,
                                          const std::string& pastaSaida) {
  const FormatoDocumento formato = FormatoPorExtensao(modelo);
  // The template's text parts, read once.
  std::vector<std::pair<std::string, std::string>> partes;
  {
    Zip m{Abre(modelo, ZIP_RDONLY)};
    for (const std::string& nome : PartesDeTexto(m.z, formato)) partes.emplace_back(nome, LeEntrada(m.z, nome.c_str(), modelo));
    if (partes.empty()) throw ErroArquivo(modelo + ": sem a parte " + Corpo(formato));
  }
  const fs::path base(modelo);
  std::vector<std::string> feitos;
  try {
    for (size_t i = 0; i < registros.size(); ++i) {
      const fs::path destino =
          fs::path(pastaSaida) / (base.stem().string() + "_" + std::to_string(i + 1) + base.extension().string());
      fs::copy_file(modelo, destino, fs::copy_options::overwrite_existing);
      feitos.push_back(destino.string());
      Zip d{Abre(destino.string(), 0)};
      for (const auto& [nome, xml] : partes) {
        const std::string novo = MesclaXml(xml, formato, registros[i]);
        void* copia = malloc(novo.size());
        std::copy(novo.begin(), novo.end(), static_cast<char*>(copia));
        zip_source_t* s = zip_source_buffer(d.z, copia, novo.size(), 1);
        if (!s) {
          free(copia);
          throw ErroArquivo(destino.string() + ": " + zip_strerror(d.z));
        }
        const zip_int64_t idx = zip_name_locate(d.z, nome.c_str(), 0);
        if (idx < 0 || zip_file_replace(d.z, static_cast<zip_uint64_t>(idx), s, 0) != 0) {
          zip_source_free(s);
          throw ErroArquivo(destino.string() + ": " + zip_strerror(d.z));
        }
      }
      if (zip_close(d.z) != 0) throw ErroArquivo(destino.string() + ": " + zip_strerror(d.z));
      d.z = nullptr;
    }
  } catch (...) {
    std::error_code ec;
    for (const std::string& f : feitos) fs::remove(f, ec);
    throw;
  }
  return feitos;
}

void EscreveDocumento(const std::string& caminho, const std::vector<std::string>& paragrafos) {
  const FormatoDocumento formato = FormatoPorExtensao(caminho);
  auto escapa = [](const std::string& t) {
    std::string r;
    for (char c : t) {
      if (c == '<') r += "&lt;";
      else if (c == '>') r += "&gt;";
      else if (c == '&') r += "&amp;";
      else r += c;
    }
    return r;
  };
  std::vector<std::pair<std::string, std::string>> partes;
  if (formato == FormatoDocumento::ODT) {
    std::string corpo;
    for (const std::string& p : paragrafos) corpo += "<text:p>" + escapa(p) + "</text:p>";
    partes = {
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
         R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
         R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">)"
         "<office:body><office:text>" + corpo + "</office:text></office:body></office:document-content>"},
        {"META-INF/manifest.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest)"
         R"( xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
         R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
         R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)"}};
  } else {
    std::string corpo;
    for (const std::string& p : paragrafos)
      corpo += "<w:p><w:r><w:t xml:space=\"preserve\">" + escapa(p) + "</w:t></w:r></w:p>";
    partes = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
        {"word/document.xml",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" + corpo +
             "</w:body></w:document>"}};
  }
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!z) throw ErroArquivo(caminho + ": não foi possível criar o documento");
  Zip guarda{z};
  bool primeiro = true;
  for (const auto& [nome, dados] : partes) {
    zip_source_t* s = zip_source_buffer(z, dados.data(), dados.size(), 0);
    const zip_int64_t i = s ? zip_file_add(z, nome.c_str(), s, ZIP_FL_OVERWRITE) : -1;
    if (i < 0) {
      if (s) zip_source_free(s);
      throw ErroArquivo(caminho + ": " + zip_strerror(z));
    }
    // The ODT's mimetype first and stored, as the format requires.
    if (primeiro && formato == FormatoDocumento::ODT) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    primeiro = false;
  }
  if (zip_close(z) != 0) throw ErroArquivo(caminho + ": " + zip_strerror(z));
  guarda.z = nullptr;
}

std::string TextoDocumento(const std::string& caminho) {
  const FormatoDocumento formato = FormatoPorExtensao(caminho);
  Zip z{Abre(caminho, ZIP_RDONLY)};
  const std::string xml = LeEntrada(z.z, Corpo(formato), caminho);
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata))
    throw ErroArquivo(caminho + ": XML ilegível");
  std::vector<pugi::xml_node> paragrafos;
  Paragrafos(doc, formato, paragrafos);
  std::string r;
  for (const pugi::xml_node& p : paragrafos) {
    std::vector<pugi::xml_node> nos;
    Textos(p, formato, nos);
    for (const pugi::xml_node& n : nos) r += n.value();
    r += '\n';
  }
  return r;
}

}  // namespace office
