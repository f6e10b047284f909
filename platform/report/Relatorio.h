#pragma once
// A report ready to run: its design, its data and where it goes. Callers set
// the design (built in code, read from JSON kept in the database, or a
// listing), hand it their sources, then preview, print or export it.
#include <functional>
#include <string>

#include "platform/report/Documento.h"
#include "platform/report/Gerador.h"
#include "platform/report/Modelo.h"

namespace report {

class JanelaPreview;

class Relatorio {
public:
  Relatorio() = default;
  explicit Relatorio(Modelo m) : modelo(std::move(m)) {}

  Modelo modelo;
  Dados dados;
  std::string Impressora;  // system printer; empty: the default one
  int Copias = 1;
  // Runs once the pages went to the printer (Imprime, or the preview's print
  // button); not after a preview or a PDF, nor when printing failed.
  std::function<void()> AposImprimir;

  // Lays the report out from the sources as they are now.
  const Documento& Prepara();
  const Documento& Paginas() const { return doc_; }

  // The preview window (modal); its print button prints as Imprime does.
  void Visualiza();
  // Straight to the system printer. ErroRelatorio when it cannot print.
  void Imprime();
  // A PDF file of the report.
  void ExportaPdf(const std::string& caminho);

private:
  void Envia();  // the pages laid out last, to the printer
  Documento doc_;
};

// Hooks for the modal and outside parts, so tests and the host's dialog
// runner can answer them. Each returns the hook it replaces; an empty hook
// restores the built-in behaviour (exec the window; print through Qt).
using ExibePreviewFn = std::function<void(JanelaPreview&)>;
using ImprimeFn = std::function<void(const Documento&, const std::string& impressora, int copias)>;
ExibePreviewFn DefineExibicaoPreview(ExibePreviewFn fn);
ImprimeFn DefineImpressao(ImprimeFn fn);

}  // namespace report
