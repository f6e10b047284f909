// Workstation files: folders and names, libraries, PDF merge, grid export,
// pictures for blob fields and the text scrambler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdlib>
#include <set>
#include <unistd.h>

#include "platform/sys/PrivateFiles.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/DbError.h"
#include "platform/office/Pdf.h"

namespace {

// Sets an environment variable for one test and puts it back afterwards.
class Ambiente {
public:
  Ambiente(const char* nome, const char* valor) : nome_(nome) {
    if (const char* v = std::getenv(nome)) antes_ = v, havia_ = true;
    if (valor) setenv(nome, valor, 1);
    else unsetenv(nome);
  }
  ~Ambiente() {
    if (havia_) setenv(nome_, antes_.c_str(), 1);
    else unsetenv(nome_);
  }

private:
  const char* nome_;
  std::string antes_;
  bool havia_ = false;
};

class Arquivos : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char nome[] = "talvo_foundation_tests";
      static char* argv[] = {nome, nullptr};
      new QApplication(argc, argv);
    }
    InterfaceArquivos i;
    i.mensagem = [this](InterfaceArquivos::Tipo t, const std::string& texto) {
      mensagens_.push_back((t == InterfaceArquivos::Tipo::Erro ? "erro: " : "info: ") + texto);
    };
    i.escolheArquivo = [this] { return escolhido_; };
    i.confirma = [this](const std::string& p) {
      perguntas_.push_back(p);
      return resposta_;
    };
    i.desktop = [this](const std::string& verbo, const std::string& arquivo) {
      desktop_.push_back(verbo + " " + arquivo);
      return desktopAceita_;
    };
    anterior_ = DefineInterfaceArquivos(i);
  }
  void TearDown() override { DefineInterfaceArquivos(anterior_); }

  std::string Pdf(const char* nome, int paginas) {
    const QString caminho = dir_.filePath(QString::fromLatin1(nome));
    QPdfWriter w(caminho);
    QPainter p(&w);
    for (int i = 0; i < paginas; ++i) {
      if (i) w.newPage();
      p.drawText(100, 100, QString::number(i + 1));
    }
    p.end();
    return caminho.toStdString();
  }

  std::string Caminho(const char* nome) { return dir_.filePath(QString::fromUtf8(nome)).toStdString(); }

  QTemporaryDir dir_;
  std::vector<std::string> mensagens_, perguntas_, desktop_;
  std::string escolhido_;
  bool resposta_ = true;
  bool desktopAceita_ = true;
  InterfaceArquivos anterior_;
};

// --- text scrambler -------------------------------------------------------------

TEST_F(Arquivos, CodificaTextoRestoresKnownScrambledValues) {
  // Key "ab" + deployment key "K": each character is ((s + c) mod 255) xor
  // the key's next character, chained from the salt.
  Ambiente chave("TALVO_CHAVE_CODIFICA_TEXTO", "K");
  const struct {
    const char* codificado;
    const char* texto;
  } casos[] = {
      {"00200008", "ABC"},
      {"002000082D", "ABCD"},  // the key starts again after its last character
      {"FF88", "é"},           // salt + code passes 255
      {"ff88", "é"},
      {"002000082", "ABC"},    // an odd digit at the end is not a character
  };
  for (const auto& c : casos) EXPECT_EQ(CodificaTexto("D", c.codificado, "ab"), c.texto) << c.codificado;
}

TEST_F(Arquivos, CodificaTextoUsesTheDefaultKeyWithoutTheSetting) {
  Ambiente semChave("TALVO_CHAVE_CODIFICA_TEXTO", nullptr);
  EXPECT_EQ(CodificaTexto("D", "0062", ""), "A");  // 65 xor '#', the default key's first character
  const std::string e = CodificaTexto("E", "Senha do serviço", "usuario");
  EXPECT_EQ(CodificaTexto("D", e, "usuario"), "Senha do serviço");
  Ambiente outraChave("TALVO_CHAVE_CODIFICA_TEXTO", "OUTRA-CHAVE-DA-INSTALACAO");
  EXPECT_NE(CodificaTexto("D", e, "usuario"), "Senha do serviço");
}

TEST_F(Arquivos, CodificaTextoRoundTripsWithASaltAndKeepsTheStoredFormat) {
  const std::string textos[] = {"a", "Frigorífico São João Ltda.", "Çedilha ÀÉÎÕÜ àéîõü ñ ª º ° ± ²",
                                std::string(300, 'x'), "\x01\x7f~"};
  for (const std::string& t : textos) {
    std::set<std::string> saidas;
    for (int i = 0; i < 8; ++i) {
      const std::string e = CodificaTexto("E", t, "chave do chamador");
      EXPECT_EQ(e.size(), 2 + 2 * QString::fromStdString(t).toUcs4().size()) << t;
      EXPECT_EQ(e.find_first_not_of("0123456789ABCDEF"), std::string::npos) << e;
      EXPECT_EQ(CodificaTexto("D", e, "chave do chamador"), t);
      EXPECT_NE(CodificaTexto("D", e, "outra chave"), t);
      saidas.insert(e);
    }
    EXPECT_GT(saidas.size(), 1u) << "the salt changes the output";
  }
  EXPECT_EQ(CodificaTexto("E", "", "k").size(), 2u);
  EXPECT_EQ(CodificaTexto("X", "abc", "k"), "");
  EXPECT_EQ(CodificaTexto("e", "abc", "k"), "");
  EXPECT_EQ(CodificaTexto("d", "00200008", "k"), "");
}

TEST_F(Arquivos, CodificaTextoRefusesCharactersItCouldNotRestore) {
  const struct {
    std::string texto, chave, trecho;
  } casos[] = {
      {"Preço € 10", "", "texto com caractere não suportado (U+20AC) na posição 7"},
      {"ÿ", "", "(U+00FF) na posição 1"},  // restores wrong after some salts
      {std::string("a\0b", 3), "", "(U+0000) na posição 2"},
      {"Frigorífico — não", "", "(U+2014)"},
      {"😀", "", "(U+1F600)"},
      {"abc", "chave€", "chave com caractere não suportado (U+20AC) na posição 6"},
  };
  for (const auto& c : casos) {
    try {
      CodificaTexto("E", c.texto, c.chave);
      ADD_FAILURE() << "accepted " << c.texto;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(CodificaTexto("D", CodificaTexto("E", "þ", "ÿ"), "ÿ"), "þ");  // the highest codes that restore
}

TEST_F(Arquivos, CodificaTextoDecodingRaisesOnShortOrNonHexText) {
  for (const char* t : {"", "A", "AB", "ABC", "00ZZ", "G000", "0020 008"})
    EXPECT_THROW(CodificaTexto("D", t, "k"), db::ConversionError) << t;
  EXPECT_THROW(CodificaTexto("D", CodificaTexto("E", "", "k"), "k"), db::ConversionError);
}

// --- folders and names ----------------------------------------------------------

TEST_F(Arquivos, NomeEstacaoTakesAUsableClientNameElseTheComputerName) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  const std::string computador = QString::fromLatin1(host).left(15).toUpper().toStdString();
  const struct {
    const char* cliente;
    std::string esperado;
  } casos[] = {
      {nullptr, computador},
      {"abc", computador},
      {"   ", computador},
      {"Console", computador},
      {"MS Sans Serif", computador},
      {"PC?01", computador},
      {"estaçãoÿ", computador},
      {"  caixa02  ", "  CAIXA02  "},  // kept as read, only the checks trim
      {"maçã", "MAÇÃ"},
  };
  for (const auto& c : casos) {
    Ambiente cliente("ClientName", c.cliente);
    EXPECT_EQ(NomeEstacao(), c.esperado) << (c.cliente ? c.cliente : "(none)");
  }
}

TEST_F(Arquivos, FoldersAndModule) {
  const std::string tmp = DiretorioTemporario();
  EXPECT_EQ(tmp.back(), '/');
  EXPECT_TRUE(QFileInfo(QString::fromStdString(tmp)).isDir());
  EXPECT_EQ(PastaDadosComuns(), PastaEspecial(35));
  EXPECT_EQ(PastaEspecial(37), DiretorioSistema());
  EXPECT_EQ(PastaEspecial(9999), "");
  EXPECT_EQ(CaminhoRegsvr32(), "");
  const QFileInfo modulo(QString::fromStdString(CaminhoModulo()));
  EXPECT_TRUE(modulo.isAbsolute());
  EXPECT_TRUE(modulo.exists()) << CaminhoModulo();
}

// --- libraries ----------------------------------------------------------------------

TEST_F(Arquivos, LibrariesLoadOrReportTheLoadersReason) {
  EXPECT_TRUE(DllCarregavel("libc.so.6"));
  EXPECT_FALSE(DllCarregavel(Caminho("nao-existe.so")));
  EXPECT_TRUE(DllCarregavel("PDFSplitMerge.DLL"));
  EXPECT_TRUE(DllCarregavel("pdfkit.dll"));

  const std::string ausente = Caminho("PDFSplitMerge.so");
  RegistraDll("", ausente, true, 1);
  ASSERT_EQ(mensagens_.size(), 1u);
  const std::string inicio = "erro: Atenção não foi possível registrar a DLL " + ausente + "\r";
  EXPECT_EQ(mensagens_[0].rfind(inicio, 0), 0u) << mensagens_[0];
  EXPECT_GT(mensagens_[0].size(), inicio.size()) << "the loader's reason follows";

  mensagens_.clear();
  RegistraDll("", "libc.so.6", true, 0);
  EXPECT_TRUE(mensagens_.empty());
  RegistraDll("", "libc.so.6", true, 1);
  EXPECT_EQ(mensagens_, std::vector<std::string>{"info: DLL libc.so.6 registrada com sucesso!"});
  EXPECT_NO_THROW(InstalaBibliotecasPdf(1));
}

TEST_F(Arquivos, ExecutaComoAdministradorWaitsForTheProgram) {
  const std::string marca = Caminho("feito");
  EXPECT_TRUE(ExecutaComoAdministrador("sh", "-c \"sleep 0.2; touch '" + marca + "'\""));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(marca))) << "returned before the program ended";
  EXPECT_FALSE(ExecutaComoAdministrador(Caminho("nao-existe"), ""));
}

// --- files ------------------------------------------------------------------------

TEST_F(Arquivos, JuntaPdfsWritesIntoTheTemporaryFolder) {
  const std::string a = Pdf("a.pdf", 2), b = Pdf("b.pdf", 1);
  const std::string nome = "Danfe" + std::to_string(getpid()) + ".pdf";
  const std::string saida = JuntaPdfs({a, b, a}, nome);
  EXPECT_EQ(saida, DiretorioTemporario() + nome);
  EXPECT_EQ(office::QtePaginasPdf(saida), 5);
  QFile::remove(QString::fromStdString(saida));
  EXPECT_THROW(JuntaPdfs({a, Caminho("faltando.pdf")}, nome), office::ErroArquivo);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(saida)));
}

TEST_F(Arquivos, OpenAndPrintHandExistingFilesToTheDesktop) {
  const std::string existe = Pdf("nota.pdf", 1);
  EXPECT_FALSE(AbreArquivo(Caminho("nao.pdf")));
  EXPECT_FALSE(ImprimeArquivo(Caminho("nao.pdf")));
  EXPECT_TRUE(desktop_.empty());
  EXPECT_TRUE(AbreArquivo(existe));
  EXPECT_TRUE(ImprimeArquivo(existe));
  EXPECT_EQ(desktop_, (std::vector<std::string>{"open " + existe, "print " + existe}));
  desktopAceita_ = false;
  EXPECT_FALSE(AbreArquivo(existe));
}

// Stored bytes go out under their name part only, each call in a folder of
// its own (the user's), never as a program; a name without a usable part is refused.
TEST_F(Arquivos, StoredBytesAreWrittenToAPrivateFolderUnderTheirNamePart) {
  const db::Blob bytes = {'%', 'P', 'D', 'F', 0, 1, 2};
  struct Caso {
    const char* nome;
    const char* parte;  // "": refused
  } casos[] = {{"nota.pdf", "nota.pdf"},      {"../../bin/run.sh", "run.sh"}, {"C:\\Temp\\boleto.pdf", "boleto.pdf"},
               {"  recibo.txt ", "recibo.txt"}, {"..", ""},                     {"pasta/", ""},
               {"a:b.txt", ""}};
  std::set<QString> pastas;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string gravado = GravaArquivoTemporario(c.nome, bytes);
    if (!*c.parte) {
      EXPECT_EQ(gravado, "");
      continue;
    }
    const QFileInfo f(QString::fromStdString(gravado));
    EXPECT_EQ(f.fileName(), c.parte);
    EXPECT_TRUE(f.absolutePath().startsWith(QString::fromStdString(sys::PrivateFolder()) + "/anexo-"));
    EXPECT_FALSE(f.isExecutable());
    EXPECT_EQ(QFile(f.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    QFile l(f.absoluteFilePath());
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QByteArray lidos = l.readAll();
    EXPECT_EQ(db::Blob(lidos.begin(), lidos.end()), bytes);
    pastas.insert(f.absolutePath());
    QDir(f.absolutePath()).removeRecursively();
  }
  EXPECT_EQ(pastas.size(), 4u) << "a folder per call";
}

TEST_F(Arquivos, GridExportAsksBeforeReplacingAndChecksTheExtension) {
  report::TabelaMemoria grade({{"CODIGO", report::TipoCampo::Inteiro, "Código"}});
  grade.Adiciona({int64_t{1}});

  escolhido_ = "";
  ExportaGridExcel(grade);  // cancelled
  EXPECT_TRUE(mensagens_.empty());

  const std::string existente = Caminho("grade.xlsx");
  {
    QFile f(QString::fromStdString(existente));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  escolhido_ = existente;
  resposta_ = false;
  EXPECT_EQ(EscolheArquivoExportacao(), "");
  ExportaGridExcel(grade);
  EXPECT_EQ(perguntas_, std::vector<std::string>(2, "Arquivo já existe. Deseja substituí-lo?"));
  QFile antigo(QString::fromStdString(existente));
  ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
  EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
  EXPECT_TRUE(mensagens_.empty());

  escolhido_ = Caminho("grade.csv");
  try {
    ExportaGridExcel(grade);
    ADD_FAILURE() << "exported to csv";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(escolhido_)));

  for (const char* nome : {"grade.xls", "GRADE.XLSX"}) {
    mensagens_.clear();
    escolhido_ = Caminho(nome);
    ExportaGridExcel(grade);
    EXPECT_EQ(mensagens_, std::vector<std::string>{"info: Exportação do grid concluída."});
    QFile f(QString::fromStdString(escolhido_));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    EXPECT_TRUE(f.read(2) == "PK") << "XLSX content, also for .xls";
  }
}

TEST_F(Arquivos, PicturesForBlobFieldsAreJpeg) {
  QImage img(16, 8, QImage::Format_RGB32);
  img.fill(Qt::blue);
  const QString bmp = dir_.filePath(QStringLiteral("foto.BMP"));
  const QString jpg = dir_.filePath(QStringLiteral("foto.jpg"));
  const QString png = dir_.filePath(QStringLiteral("falsa.jpg"));
  ASSERT_TRUE(img.save(bmp, "BMP"));
  ASSERT_TRUE(img.save(jpg, "JPEG"));
  ASSERT_TRUE(img.save(png, "PNG"));

  const db::Blob convertida = ImagemJpegDoArquivo(bmp.toStdString());
  ASSERT_GT(convertida.size(), 2u);
  EXPECT_EQ(convertida[0], 0xFF);
  EXPECT_EQ(convertida[1], 0xD8);
  EXPECT_EQ(QImage::fromData(convertida.data(), static_cast<int>(convertida.size())).size(), QSize(16, 8));

  QFile f(jpg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(ImagemJpegDoArquivo(jpg.toStdString()), db::Blob(bytes.begin(), bytes.end()));
  EXPECT_THROW(ImagemJpegDoArquivo(png.toStdString()), std::runtime_error);
  EXPECT_THROW(ImagemJpegDoArquivo(Caminho("nao.jpg")), std::runtime_error);
}

}  // namespace
