#include "platform/report/Relatorio.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/JanelaPreview.h"
#include "platform/report/Pintura.h"

namespace report {

namespace {

ExibePreviewFn& Exibicao() {
  static ExibePreviewFn fn;
  return fn;
}

ImprimeFn& Impressao() {
  static ImprimeFn fn;
  return fn;
}

void ImprimeNoSistema(const Documento& d, const std::string& impressora, int copias) {
  QPrinter printer(QPrinter::HighResolution);
  if (!impressora.empty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(impressora));
    if (info.isNull()) throw ErroRelatorio("Impressora \"" + impressora + "\" não encontrada.");
    printer.setPrinterName(info.printerName());
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    throw ErroRelatorio("Nenhuma impressora padrão configurada.");
  }
  printer.setCopyCount(copias);
  ImprimeEm(printer, d);
}

}  // namespace

ExibePreviewFn DefineExibicaoPreview(ExibePreviewFn fn) {
  std::swap(Exibicao(), fn);
  return fn;
}

ImprimeFn DefineImpressao(ImprimeFn fn) {
  std::swap(Impressao(), fn);
  return fn;
}

const Documento& Relatorio::Prepara() {
  doc_ = Gera(modelo, dados);
  return doc_;
}

void Relatorio::Visualiza() {
  Prepara();
  JanelaPreview janela(doc_, [this] { Envia(); });
  if (Exibicao()) Exibicao()(janela);
  else janela.exec();
}

void Relatorio::Imprime() {
  Prepara();
  Envia();
}

void Relatorio::Envia() {
  if (doc_.paginas.empty()) return;  // an empty report prints nothing
  if (Impressao()) Impressao()(doc_, Impressora, Copias);
  else ImprimeNoSistema(doc_, Impressora, Copias);
  if (AposImprimir) AposImprimir();
}

void Relatorio::ExportaPdf(const std::string& caminho) {
  Prepara();
  GravaPdf(doc_, caminho);
}

}  // namespace report
