#include "platform/office/Suite.h"

#include <cups/cups.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <thread>

#include "platform/office/Pdf.h"  // ErroArquivo
#include "platform/sys/PrivateFiles.h"

namespace fs = std::filesystem;

namespace office {

namespace {

int ExecutaDeFato(const std::string& programa, const std::vector<std::string>& argumentos) {
  QStringList args;
  for (const std::string& a : argumentos) args << QString::fromStdString(a);
  QProcess p;
  p.start(QString::fromStdString(programa), args);
  if (!p.waitForStarted(10000)) return kProgramaNaoIniciado;
  // A conversion of a large document may take a while; a hung suite does not hold the screen for ever.
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished(2000);
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

std::string LocalizaDeFato() {
  for (const char* nome : {"soffice", "libreoffice"}) {
    const QString p = QStandardPaths::findExecutable(nome);
    if (!p.isEmpty()) return p.toStdString();
  }
  return {};
}

int ContaDeFato(const std::string& impressora) {
  cups_job_t* trabalhos = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, impressora.empty() ? nullptr : impressora.c_str(), 0,
                             CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(n > 0 ? n : 0, trabalhos);
  return n > 0 ? n : 0;
}

ExecutorProcesso& Executor() {
  static ExecutorProcesso e;
  return e;
}
LocalizadorOffice& Localizador() {
  static LocalizadorOffice l;
  return l;
}
ContadorFila& Contador() {
  static ContadorFila c;
  return c;
}
Pausa& PausaAtual() {
  static Pausa p;
  return p;
}

int Executa(const std::string& programa, const std::vector<std::string>& argumentos) {
  return Executor() ? Executor()(programa, argumentos) : ExecutaDeFato(programa, argumentos);
}

}  // namespace

ExecutorProcesso DefineExecutorProcesso(ExecutorProcesso executor) {
  std::swap(Executor(), executor);
  return executor;
}
LocalizadorOffice DefineLocalizadorOffice(LocalizadorOffice localizador) {
  std::swap(Localizador(), localizador);
  return localizador;
}
ContadorFila DefineContadorFila(ContadorFila contador) {
  std::swap(Contador(), contador);
  return contador;
}
Pausa DefinePausa(Pausa pausa) {
  std::swap(PausaAtual(), pausa);
  return pausa;
}

std::string ProgramaOffice() { return Localizador() ? Localizador()() : LocalizaDeFato(); }

std::string DetectaOffice() { return ProgramaOffice().empty() ? "NENHUM" : "OPENOFFICE"; }

std::string ConverteDocumento(const std::string& arquivo, const std::string& formato, const std::string& pastaSaida) {
  const std::string programa = ProgramaOffice();
  if (programa.empty()) throw ErroArquivo(arquivo + ": o LibreOffice não está instalado");
  const fs::path destino = fs::path(pastaSaida) / (fs::path(arquivo).stem().string() + "." + formato);
  std::error_code ec;
  fs::remove(destino, ec);
  // A profile of its own, so a suite the clerk has open does not take the conversion over.
  // In the user's own folder: a profile another user made first would run his settings and macros.
  const std::string perfil = "-env:UserInstallation=file://" + sys::PrivateUserFolder() + "/lo-perfil";
  const int r = Executa(programa, {perfil, "--headless", "--norestore", "--convert-to", formato, "--outdir", pastaSaida,
                                   arquivo});
  if (r == kProgramaNaoIniciado) throw ErroInicioOffice(arquivo + ": o LibreOffice (" + programa + ") não pôde ser iniciado");
  if (r != 0 || !fs::exists(destino))
    throw ErroArquivo(arquivo + ": o LibreOffice não converteu o documento para " + formato);
  return destino.string();
}

void ImprimePdf(const std::string& pdf, const std::string& impressora, int copias) {
  std::vector<std::string> args;
  if (!impressora.empty()) args.insert(args.end(), {"-d", impressora});
  args.insert(args.end(), {"-n", std::to_string(copias > 0 ? copias : 1), pdf});
  if (Executa("lp", args) != 0) throw ErroArquivo(pdf + ": o serviço de impressão recusou o documento");
}

int ContaTrabalhosImpressao(const std::string& impressora) {
  return Contador() ? Contador()(impressora) : ContaDeFato(impressora);
}

bool EsperaFilaVazia(const std::string& impressora, std::chrono::milliseconds limite, std::chrono::milliseconds passo) {
  auto pausa = [&](std::chrono::milliseconds t) {
    if (PausaAtual())
      PausaAtual()(t);
    else
      std::this_thread::sleep_for(t);
  };
  std::chrono::milliseconds esperado(0);
  do {
    pausa(passo);
    esperado += passo;
    if (ContaTrabalhosImpressao(impressora) == 0) return true;
  } while (esperado < limite);
  return false;
}

}  // namespace office
