#include "foundation/U_TALVO_Arquivos.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <strings.h>
#include <unistd.h>

#include "platform/db/DbError.h"
#include "platform/office/Pdf.h"
#include "platform/office/Planilha.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"

namespace {

// --- the user and the desktop ------------------------------------------------------

InterfaceArquivos& Interface() {
  static InterfaceArquivos i;
  return i;
}

// Through the dialog layer, so a run without a screen answers them too.
void Mensagem(InterfaceArquivos::Tipo tipo, const std::string& texto) {
  if (Interface().mensagem) return Interface().mensagem(tipo, texto);
  ui::MessageDlg(texto, tipo == InterfaceArquivos::Tipo::Erro ? ui::mtError : ui::mtInformation, ui::mbOK);
}

bool Confirma(const std::string& pergunta) {
  if (Interface().confirma) return Interface().confirma(pergunta);
  return ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
}

std::string DialogoSalvar() {
  if (Interface().escolheArquivo) return Interface().escolheArquivo();
  ui::SaveDialog d(nullptr);
  d.Title = "Exportar dados do grid";
  d.Filter = "Excel XLSX (*.xlsx *.XLSX)|*.xlsx;*.XLSX|Excel XLS (*.xls *.XLS)|*.xls;*.XLS";
  d.OverwritePrompt = false;  // our own question about replacing a file comes after the dialog
  return d.Execute() ? d.FileName : std::string();
}

bool Desktop(const std::string& verbo, const std::string& arquivo) {
  if (Interface().desktop) return Interface().desktop(verbo, arquivo);
  // Through the workstation's shell (lp, xdg-open), which tests replace by a recorder.
  if (verbo == "print") return sys::CurrentShell().Print(arquivo, std::string());
  return sys::CurrentShell().Open(arquivo);
}

std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string ComBarra(QString pasta) {
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta.toStdString();
}

// --- text scrambler -------------------------------------------------------------------

// The key stored values were scrambled with; a deployment moves it to its
// settings ("chaveCodificaTexto").
constexpr const char* kChavePadrao = "#T4lv0$Fr1g@!9K7QW2ZP9XM4RB8HN3JD6VC5LT1YG0SFEA";

std::u32string Codigos(const std::string& utf8) {
  const QList<uint> u = QString::fromStdString(utf8).toUcs4();
  return std::u32string(u.begin(), u.end());
}

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

void Recusa(const char* oque, char32_t c, size_t posicao) {
  char codigo[16];
  std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c));
  throw std::invalid_argument(std::string("CodificaTexto: ") + oque + " com caractere não suportado (" + codigo +
                              ") na posição " + std::to_string(posicao));
}

std::string Hex2(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X", v);
  return b;
}

unsigned ParHex(const std::string& texto, size_t i) {
  auto digito = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  const int a = digito(texto[i]), b = digito(texto[i + 1]);
  if (a < 0 || b < 0) throw db::ConversionError("'$" + texto.substr(i, 2) + "' não é um número inteiro válido");
  return static_cast<unsigned>(a * 16 + b);
}

}  // namespace

InterfaceArquivos DefineInterfaceArquivos(InterfaceArquivos i) {
  std::swap(Interface(), i);
  return i;
}

// --- folders and names ----------------------------------------------------------

std::string DiretorioSistema() { return "/usr/bin"; }

// The run's private folder: no other user enters it or plants a name in it.
std::string DiretorioTemporario() { return ComBarra(QString::fromStdString(sys::PrivateFolder())); }

bool AbreComPrograma(const std::string& nome) {
  static const char* const tipos[] = {"pdf", "txt", "csv", "xml", "doc", "docx", "xls", "xlsx", "odt", "ods", "rtf",
                                      "png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp"};
  const QString ext = QFileInfo(QString::fromStdString(nome)).suffix().toLower();
  for (const char* t : tipos)
    if (ext == t) return true;
  return false;
}

std::string NomeArquivoSeguro(const std::string& nome) {
  std::string s = nome;
  const auto barra = s.find_last_of("/\\");
  if (barra != std::string::npos) s = s.substr(barra + 1);
  s = QString::fromStdString(s).trimmed().toStdString();
  if (s == "." || s == ".." || s.find(':') != std::string::npos) return {};
  return s;
}

std::string PastaEspecial(int csidl) {
  auto local = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l).toStdString(); };
  switch (csidl) {
    case 0: return local(QStandardPaths::DesktopLocation);
    case 5: return local(QStandardPaths::DocumentsLocation);
    case 26: return local(QStandardPaths::GenericConfigLocation);
    case 28: return local(QStandardPaths::GenericDataLocation);
    case 35: return "/var/lib";
    case 37: return DiretorioSistema();
    default: return {};
  }
}

std::string PastaDadosComuns() { return PastaEspecial(35); }

std::string CaminhoModulo() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath().toStdString();
}

std::string NomeEstacao() {
  const char* cliente = std::getenv("ClientName");
  const std::string lido = cliente ? cliente : "";
  const QString aparado = QString::fromStdString(lido).trimmed();
  const bool inutil = aparado.isEmpty() || aparado == QLatin1String("Console") ||
                      aparado == QLatin1String("MS Sans Serif") || aparado.size() < 4 ||
                      aparado.contains(QLatin1Char('?')) || aparado.contains(QChar(0x00FF));
  if (!inutil) return Maiusculas(lido);
  char nome[256] = {};
  gethostname(nome, sizeof nome - 1);
  // The computer name as Windows gave it: at most 15 characters.
  return Maiusculas(std::string(nome).substr(0, 15));
}

// --- libraries --------------------------------------------------------------------

bool DllCarregavel(const std::string& biblioteca) {
  if (strcasecmp(biblioteca.c_str(), "PDFSplitMerge.DLL") == 0 || strcasecmp(biblioteca.c_str(), "pdfkit.dll") == 0)
    return true;
  void* h = dlopen(biblioteca.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!h) return false;
  dlclose(h);
  return true;
}

std::string CaminhoRegsvr32() { return {}; }

bool ExecutaComoAdministrador(const std::string& programa, const std::string& parametros) {
  QProcess p;
  p.setProgram(QString::fromStdString(programa));
  p.setArguments(QProcess::splitCommand(QString::fromStdString(parametros)));
  p.start();
  if (!p.waitForStarted()) return false;
  while (!p.waitForFinished(50)) {
    if (p.state() == QProcess::NotRunning) break;
    QCoreApplication::processEvents();
  }
  return true;
}

void RegistraDll(const std::string&, const std::string& biblioteca, bool, int mostraMensagem) {
  void* h = dlopen(biblioteca.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!h) {
    const char* motivo = dlerror();
    Mensagem(InterfaceArquivos::Tipo::Erro, "Atenção não foi possível registrar a DLL " + biblioteca + "\r" +
                                                (motivo ? motivo : "biblioteca não encontrada"));
    return;
  }
  dlclose(h);
  if (mostraMensagem == 1)
    Mensagem(InterfaceArquivos::Tipo::Informacao, "DLL " + biblioteca + " registrada com sucesso!");
}

void InstalaBibliotecasPdf(int) {
  QTemporaryDir dir;
  if (!dir.isValid()) throw office::ErroArquivo("Não foi possível criar uma pasta temporária");
  office::JuntaPdfs({}, dir.filePath(QStringLiteral("teste.pdf")).toStdString());
}

// --- files ------------------------------------------------------------------------

std::string JuntaPdfs(const std::vector<std::string>& arquivos, const std::string& nome) {
  const std::string saida = DiretorioTemporario() + nome;
  office::JuntaPdfs(arquivos, saida);
  return saida;
}

bool AbreArquivo(const std::string& arquivo) {
  return QFileInfo::exists(QString::fromStdString(arquivo)) && Desktop("open", arquivo);
}

std::string GravaArquivoTemporario(const std::string& nome, const db::Blob& bytes) {
  QString parte = QString::fromStdString(nome);
  parte = parte.mid(std::max(parte.lastIndexOf(QLatin1Char('/')), parte.lastIndexOf(QLatin1Char('\\'))) + 1).trimmed();
  if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String("..") || parte.contains(QLatin1Char(':')))
    return {};
  // A folder per call: two files of one name never meet, and no one else's file is replaced.
  QTemporaryDir pasta(QString::fromStdString(sys::PrivateFolder()) + QStringLiteral("/anexo-XXXXXX"));
  if (!pasta.isValid()) return {};
  pasta.setAutoRemove(false);
  QFile f(pasta.filePath(parte));
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
  const auto escritos = f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (escritos != static_cast<qint64>(bytes.size())) return {};
  return f.fileName().toStdString();
}

bool ImprimeArquivo(const std::string& arquivo) {
  return QFileInfo::exists(QString::fromStdString(arquivo)) && Desktop("print", arquivo);
}

std::string EscolheArquivoExportacao() {
  const std::string nome = DialogoSalvar();
  if (nome.empty()) return {};
  if (QFileInfo::exists(QString::fromStdString(nome)) && !Confirma("Arquivo já existe. Deseja substituí-lo?"))
    return {};
  return nome;
}

void ExportaGridExcel(report::FonteDeLinhas& grade) {
  const std::string nome = EscolheArquivoExportacao();
  if (nome.empty()) return;
  const std::string extensao = Maiusculas(QFileInfo(QString::fromStdString(nome)).suffix().toStdString());
  if (extensao != "XLS" && extensao != "XLSX") throw std::runtime_error("Extensão de arquivo não suportada!");
  office::ExportaPlanilha(grade, nome);
  Mensagem(InterfaceArquivos::Tipo::Informacao, "Exportação do grid concluída.");
}

db::Blob ImagemJpegDoArquivo(const std::string& arquivo) {
  const QString nome = QString::fromStdString(arquivo);
  if (QFileInfo(nome).suffix().compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0) {
    QImage bmp(nome, "BMP");
    if (bmp.isNull()) throw std::runtime_error("Bitmap inválido: " + arquivo);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    if (!bmp.save(&buf, "JPEG")) throw std::runtime_error("Não foi possível converter a imagem " + arquivo);
    return db::Blob(jpeg.begin(), jpeg.end());
  }
  QFile f(nome);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler o arquivo " + arquivo);
  const QByteArray dados = f.readAll();
  if (QImage::fromData(dados, "JPEG").isNull()) throw std::runtime_error("Imagem JPEG inválida: " + arquivo);
  return db::Blob(dados.begin(), dados.end());
}

// --- text scrambler -------------------------------------------------------------

std::string CodificaTexto(const std::string& modo, const std::string& texto, const std::string& chave) {
  if (modo != "E" && modo != "D") return {};
  std::string sistema = sys::DeploymentSetting("chaveCodificaTexto");
  if (sistema.empty()) sistema = kChavePadrao;
  const std::u32string k = Codigos(chave + sistema);
  for (size_t i = 0; i < k.size(); ++i)
    if (k[i] > 0xFF) Recusa("chave", k[i], i + 1);
  size_t p = 0;
  auto avanca = [&]() -> unsigned {
    p = p % k.size() + 1;
    return static_cast<unsigned>(k[p - 1]);
  };

  std::string r;
  if (modo == "E") {
    const std::u32string c = Codigos(texto);
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i] < 0x01 || c[i] > 0xFE) Recusa("texto", c[i], i + 1);
    unsigned s = QRandomGenerator::global()->bounded(256u);
    r = Hex2(s);
    for (char32_t ch : c) {
      s = ((s + static_cast<unsigned>(ch)) % 255) ^ avanca();
      r += Hex2(s);
    }
    return r;
  }
  if (texto.size() < 4)
    throw db::ConversionError("'$" + texto.substr(texto.size() < 2 ? 0 : 2) + "' não é um número inteiro válido");
  unsigned s = ParHex(texto, 0);
  for (size_t i = 2; i + 1 < texto.size(); i += 2) {
    const unsigned c = ParHex(texto, i);
    const unsigned d = c ^ avanca();
    r += Utf8(static_cast<char32_t>(s < d ? d - s : d - s + 255));
    s = c;
  }
  return r;
}
