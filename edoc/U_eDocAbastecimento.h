#pragma once
// The fuelling orders of a trip (`ppRViagemAbastecimento`), printed from the trip and CT-e
// pages of both managers through the documents dialog: one order per half page, the orders
// of the trips of the selected CT-e that are neither cancelled nor turned into an inbound
// invoice, in the order of their codes; the trip issuer's header with the company logo, the
// filling station, the vehicle, the trip's first driver, the quantity ("COMPLETAR O TANQUE"
// for a fill-up), the fuel and the manager; the cut line under every odd order.
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Relatorio.h"

class TF_eDoc_Frame;
namespace db {
class Connection;
}
namespace ui {
class Component;
}

namespace abastecimento {

// The orders of the trips of the CT-e under scratch key 5.
const char* SqlAbastecimentoViagem();
std::string ModeloAbastecimentoViagem();

// The report over the orders as the database gives them now, with the computed texts.
class RelatorioAbastecimento {
public:
  // `logo`: the screen's company logo for this report (loaded once for it); empty: read for the run.
  explicit RelatorioAbastecimento(db::Connection& c, const std::function<const QImage*()>& logo = {});
  report::Relatorio Relatorio;
  size_t QteOrdens() const { return linhas_->QteLinhas(); }

private:
  std::unique_ptr<report::TabelaMemoria> linhas_;
};

// What a run needs of its screen.
struct TelaAbastecimento {
  ui::Component* dono = nullptr;
  // The ids of the selected CT-e (it may fail: the error is shown and nothing prints).
  std::function<std::vector<double>()> selecao;
  // The action buttons on (true) or off around the preview.
  std::function<void(bool)> habilitaBotoes;
  // The screen's company logo for the report (empty: read for the run).
  std::function<const QImage*()> logo;
};

// Prints (imprimir: the printer, no print dialog) or previews the fuelling orders of the
// selection; "Não foi Encontrado Dados para a Impressão!" when there is none.
void ImprimeAbastecimentoViagem(const TelaAbastecimento& tela, bool imprimir);
// `previewAbastecimentoViagem` of both managers: the same over the screen's CT-e selection.
void previewAbastecimentoViagem(TF_eDoc_Frame& tela, bool imprimir);

}  // namespace abastecimento
