// Word-processor templates filled per data row, and the office suite and
// printer queue behind them (through recording stand-ins).
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/office/Mesclagem.h"
#include "platform/office/Pdf.h"
#include "platform/office/Suite.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A package of the given entries, the first stored uncompressed (an ODT's mimetype).
void EscreveZip(const fs::path& caminho, const std::vector<std::pair<std::string, std::string>>& entradas) {
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  ASSERT_NE(z, nullptr);
  bool primeiro = true;
  for (const auto& [nome, dados] : entradas) {
    zip_source_t* s = zip_source_buffer(z, dados.data(), dados.size(), 0);
    const zip_int64_t i = zip_file_add(z, nome.c_str(), s, ZIP_FL_OVERWRITE);
    if (primeiro) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    primeiro = false;
  }
  ASSERT_EQ(zip_close(z), 0);
}

// The template's paragraphs: a split placeholder, a repeated one, an empty
// value, an unknown field, a lower-case name and a lone "<<".
const char* kDocx =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
    R"(<w:p><w:r><w:t xml:space="preserve">Contrato de </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>&lt;&lt;CLI</w:t></w:r>)"
    R"(<w:r><w:t>ENTE&gt;</w:t></w:r><w:r><w:t>&gt; em &lt;&lt;CIDADE&gt;&gt;.</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>&lt;&lt;CLIENTE&gt;&gt; / &lt;&lt;cliente&gt;&gt;</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>[&lt;&lt;OBS&gt;&gt;] &lt;&lt;DESCONHECIDO&gt;&gt; 1 &lt;&lt; 2</w:t></w:r></w:p>)"
    R"(</w:body></w:document>)";
const char* kDocxCabecalho =
    R"(<?xml version="1.0" encoding="UTF-8"?><w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:p><w:r><w:t>Folha de &lt;&lt;CLIENTE&gt;&gt;</w:t></w:r></w:p></w:hdr>)";
const char* kOdt =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"><office:body><office:text>)"
    R"(<text:p>Contrato de <text:span text:style-name="T1">&lt;&lt;CLI</text:span>ENTE&gt;&gt; em &lt;&lt;CIDADE&gt;&gt;.</text:p>)"
    R"(<text:p>&lt;&lt;CLIENTE&gt;&gt; / &lt;&lt;cliente&gt;&gt;</text:p>)"
    R"(<text:h>[&lt;&lt;OBS&gt;&gt;] &lt;&lt;DESCONHECIDO&gt;&gt; 1 &lt;&lt; 2</text:h>)"
    R"(</office:text></office:body></office:document-content>)";

const std::vector<office::RegistroMescla> kRegistros = {
    {{"CLIENTE", "ACOUGUE CENTRAL"}, {"CIDADE", "São Paulo"}, {"OBS", ""}},
    {{"CLIENTE", "Mercado <Bom> & Cia"}, {"CIDADE", "Campo Grande"}, {"OBS", "urgente"}},
    {{"CLIENTE", "FRIGO NORTE"}, {"CIDADE", "Dourados"}, {"OBS", "1.234,50"}},
};

const char* kEsperado[] = {
    "Contrato de ACOUGUE CENTRAL em São Paulo.\nACOUGUE CENTRAL / ACOUGUE CENTRAL\n[] <<DESCONHECIDO>> 1 << 2\n",
    "Contrato de Mercado <Bom> & Cia em Campo Grande.\nMercado <Bom> & Cia / Mercado <Bom> & Cia\n"
    "[urgente] <<DESCONHECIDO>> 1 << 2\n",
    "Contrato de FRIGO NORTE em Dourados.\nFRIGO NORTE / FRIGO NORTE\n[1.234,50] <<DESCONHECIDO>> 1 << 2\n",
};

class Mesclagem : public ::testing::Test {
protected:
  void SetUp() override {
    pasta = fs::temp_directory_path() / ("talvo-mescla-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta);
    fs::create_directories(pasta / "saida");
  }
  void TearDown() override { fs::remove_all(pasta); }
  fs::path pasta;
};

TEST_F(Mesclagem, OneDocumentPerRowWithEveryPlaceholderOfTheRowReplaced) {
  const fs::path docx = pasta / "contrato.docx";
  EscreveZip(docx, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", kDocx}, {"word/header1.xml", kDocxCabecalho}});
  const fs::path odt = pasta / "contrato.odt";
  EscreveZip(odt, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", kOdt},
                   {"META-INF/manifest.xml", "<manifest/>"}});
  for (const fs::path& modelo : {docx, odt}) {
    SCOPED_TRACE(modelo.string());
    const std::vector<std::string> docs = office::MesclaDocumentos(modelo.string(), kRegistros, (pasta / "saida").string());
    ASSERT_EQ(docs.size(), 3u);
    for (size_t i = 0; i < docs.size(); ++i) {
      EXPECT_EQ(fs::path(docs[i]).filename().string(),
                modelo.stem().string() + "_" + std::to_string(i + 1) + modelo.extension().string());
      EXPECT_EQ(office::TextoDocumento(docs[i]), kEsperado[i]);
    }
    // The template itself is left as it was.
    EXPECT_NE(office::TextoDocumento(modelo.string()).find("<<CLIENTE>>"), std::string::npos);
  }
  // DOCX headers are merged too; the split placeholder took its first run's (bold) formatting.
  int erro = 0;
  zip_t* z = zip_open((pasta / "saida" / "contrato_2.docx").c_str(), ZIP_RDONLY, &erro);
  ASSERT_NE(z, nullptr);
  auto parte = [&](const char* nome) {
    zip_stat_t st;
    zip_stat(z, nome, 0, &st);
    std::string s(st.size, '\0');
    zip_file_t* f = zip_fopen(z, nome, 0);
    zip_fread(f, s.data(), st.size);
    zip_fclose(f);
    return s;
  };
  EXPECT_NE(parte("word/header1.xml").find("Folha de Mercado &lt;Bom&gt; &amp; Cia"), std::string::npos);
  EXPECT_NE(parte("word/document.xml").find("<w:b/></w:rPr><w:t>Mercado &lt;Bom&gt; &amp; Cia</w:t>"),
            std::string::npos);
  zip_discard(z);
  // The ODT keeps its mimetype first and uncompressed.
  z = zip_open((pasta / "saida" / "contrato_1.odt").c_str(), ZIP_RDONLY, &erro);
  ASSERT_NE(z, nullptr);
  zip_stat_t st;
  ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
  EXPECT_STREQ(st.name, "mimetype");
  EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
  zip_discard(z);
}

TEST_F(Mesclagem, NoRowNoDocumentAndAnUnreadableTemplateLeavesNothing) {
  const fs::path odt = pasta / "vazio.odt";
  EscreveZip(odt, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", kOdt}});
  EXPECT_TRUE(office::MesclaDocumentos(odt.string(), {}, (pasta / "saida").string()).empty());
  // Not a package, a package without its body, a body that is not XML, a format not served.
  { std::ofstream(pasta / "texto.docx") << "isto nao e um documento"; }
  EscreveZip(pasta / "sem-corpo.docx", {{"[Content_Types].xml", "<Types/>"}});
  EscreveZip(pasta / "quebrado.odt", {{"mimetype", "x"}, {"content.xml", "<office:document-content><text:p>"}});
  { std::ofstream(pasta / "antigo.doc") << "x"; }
  for (const char* nome : {"texto.docx", "sem-corpo.docx", "quebrado.odt", "antigo.doc"}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(office::MesclaDocumentos((pasta / nome).string(), kRegistros, (pasta / "saida").string()),
                 office::ErroArquivo);
  }
  EXPECT_TRUE(fs::is_empty(pasta / "saida"));
}

TEST_F(Mesclagem, ADocumentWrittenByTheSystemIsATemplateToo) {
  for (const char* nome : {"feito.odt", "feito.docx"}) {
    SCOPED_TRACE(nome);
    const std::string modelo = (pasta / nome).string();
    office::EscreveDocumento(modelo, {"Termo de <<CLIENTE>>", "A & B"});
    EXPECT_EQ(office::TextoDocumento(modelo), "Termo de <<CLIENTE>>\nA & B\n");
    const auto docs = office::MesclaDocumentos(modelo, {kRegistros[1]}, (pasta / "saida").string());
    EXPECT_EQ(office::TextoDocumento(docs.at(0)), "Termo de Mercado <Bom> & Cia\nA & B\n");
  }
}

// The suite and the print service through recording stand-ins.
class SuiteOffice : public Mesclagem {
protected:
  void SetUp() override {
    Mesclagem::SetUp();
    executorAnterior = office::DefineExecutorProcesso([this](const std::string& p, const std::vector<std::string>& a) {
      chamadas.push_back({p, a});
      // A conversion writes its file into --outdir, as LibreOffice does.
      for (size_t i = 0; i + 1 < a.size(); ++i)
        if (a[i] == "--convert-to" && resposta == 0) {
          const std::string saida = a[i + 3] + "/" + fs::path(a.back()).stem().string() + "." + a[i + 1];
          std::ofstream(saida) << "%PDF";
        }
      return resposta;
    });
    localizadorAnterior = office::DefineLocalizadorOffice([this] { return programa; });
  }
  void TearDown() override {
    office::DefineExecutorProcesso(executorAnterior);
    office::DefineLocalizadorOffice(localizadorAnterior);
    office::DefineContadorFila({});
    office::DefinePausa({});
    Mesclagem::TearDown();
  }
  struct Chamada {
    std::string programa;
    std::vector<std::string> argumentos;
  };
  std::vector<Chamada> chamadas;
  int resposta = 0;
  std::string programa = "/usr/bin/soffice";
  office::ExecutorProcesso executorAnterior;
  office::LocalizadorOffice localizadorAnterior;
};

TEST_F(SuiteOffice, DetectionConversionAndPrint) {
  EXPECT_EQ(office::DetectaOffice(), "OPENOFFICE");
  const std::string odt = (pasta / "carta.odt").string();
  const std::string pdf = office::ConverteDocumento(odt, "pdf", (pasta / "saida").string());
  EXPECT_EQ(pdf, (pasta / "saida" / "carta.pdf").string());
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].programa, "/usr/bin/soffice");
  const std::vector<std::string> cauda(chamadas[0].argumentos.begin() + 1, chamadas[0].argumentos.end());
  EXPECT_EQ(cauda, (std::vector<std::string>{"--headless", "--norestore", "--convert-to", "pdf", "--outdir",
                                             (pasta / "saida").string(), odt}));
  // The copies of the print dialog, at least one.
  for (const auto& [copias, esperado] : {std::pair{0, "1"}, {-2, "1"}, {3, "3"}}) {
    chamadas.clear();
    office::ImprimePdf(pdf, "Expedicao", copias);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].programa, "lp");
    EXPECT_EQ(chamadas[0].argumentos, (std::vector<std::string>{"-d", "Expedicao", "-n", esperado, pdf}));
  }
  // Failures are told, not taken for success.
  resposta = 1;
  EXPECT_THROW(office::ConverteDocumento(odt, "pdf", (pasta / "saida").string()), office::ErroArquivo);
  EXPECT_THROW(office::ImprimePdf(pdf, "", 1), office::ErroArquivo);
  programa.clear();
  EXPECT_EQ(office::DetectaOffice(), "NENHUM");
  chamadas.clear();
  EXPECT_THROW(office::ConverteDocumento(odt, "pdf", (pasta / "saida").string()), office::ErroArquivo);
  EXPECT_TRUE(chamadas.empty());
}

TEST_F(SuiteOffice, TheQueueWaitEndsWhenTheQueueEmptiesOrAtItsLimit) {
  std::chrono::milliseconds total(0);
  office::DefinePausa([&](std::chrono::milliseconds t) { total += t; });
  std::vector<int> fila = {2, 1, 0};  // another job ahead of ours
  office::DefineContadorFila([&](const std::string& impressora) {
    EXPECT_EQ(impressora, "Expedicao");
    const int n = fila.front();
    if (fila.size() > 1) fila.erase(fila.begin());
    return n;
  });
  EXPECT_TRUE(office::EsperaFilaVazia("Expedicao", 2min));
  EXPECT_EQ(total, 1500ms);
  // A paused printer: the wait gives up at its limit.
  total = 0ms;
  fila = {1};
  EXPECT_FALSE(office::EsperaFilaVazia("Expedicao", 2min));
  EXPECT_EQ(total, 2min);
}

// The real suite, where this machine has one.
TEST_F(Mesclagem, LibreOfficeConvertsAMergedDocumentToPdf) {
  if (office::DetectaOffice() == "NENHUM") GTEST_SKIP() << "LibreOffice não instalado nesta máquina";
  const fs::path odt = pasta / "real.odt";
  EscreveZip(odt, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", kOdt},
                   {"META-INF/manifest.xml",
                    R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
                    R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
                    R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)"}});
  const std::vector<std::string> docs = office::MesclaDocumentos(odt.string(), {kRegistros[0]}, (pasta / "saida").string());
  const std::string pdf = office::ConverteDocumento(docs.at(0), "pdf", (pasta / "saida").string());
  EXPECT_EQ(office::QtePaginasPdf(pdf), 1);
}

}  // namespace
