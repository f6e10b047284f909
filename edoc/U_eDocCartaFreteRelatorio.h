#pragma once
// The printed freight letter (`ppCartaFrete`) of the trip and CT-e pages of both managers:
// an A4 page per letter with its three copies stacked (freight advance, driver, and the
// transport contract or freight letter), each with the issuer header, the letter's number
// and its Code 128 bar code, the payer, the vehicle owner, the driver, the trip's vehicles,
// the goods and the freight composition; the notices by CIOT; the issuer header taken off
// for a carrier whose parameters say so; the "Sem Valor" mark across each copy of a copy
// that is not valid. The letters come from the run of TCartaFrete (scratch keys 5 and 6),
// which records their emission only once they went to the printer.
#include <QByteArray>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edoc/U_eDoc_CartaFrete.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_eDoc_Frame;
namespace db {
class Connection;
}

namespace cartafrete {

// The letters of the CT-e under the scratch keys 5 (printed before) and 6 (new), but for the
// company's own fleet, with every column the letter prints.
const char* SqlCartaFrete();
// The design; `semValor` puts the "Sem Valor" mark across the three copies.
std::string ModeloCartaFrete(bool semValor);
// The letter number's Code 128 as a PNG picture (bars only), sized for its box.
QByteArray CodigoBarrasCartaFrete(const std::string& numero);

// The company logo a screen keeps for one of its report images (loaded the first time it is
// asked for; null when the company has none or it cannot be read). Empty: read for the run.
using LogoDaTela = std::function<const QImage*()>;

// The letters given (by their sequence), in the order of series and number, ready to run.
class RelatorioCartaFrete {
public:
  RelatorioCartaFrete(db::Connection& c, const std::vector<TCartaFreteLinha>& cartas, bool semValor,
                      const LogoDaTela& logo = {});
  report::Relatorio Relatorio;
  size_t QteCartas() const { return linhas_ ? linhas_->QteLinhas() : 0; }

private:
  std::unique_ptr<report::TabelaMemoria> linhas_;
};

// The letters to the printer ("Printer", no print dialog) or the preview window, released after.
void ImprimeCartasFrete(ui::Component* dono, const std::vector<TCartaFreteLinha>& cartas, bool semValor,
                        bool imprimir, const LogoDaTela& logo = {});

// The reprint question: the text, Yes and No, and the box "Modo Rascunho." that starts ticked.
class TDlgReimpressaoCartaFrete : public ui::Form {
public:
  TDlgReimpressaoCartaFrete(ui::Component* owner, const std::string& texto);
  ui::Label* lblTexto;
  ui::CheckBox* chkRascunho;
  ui::Button* btnSim;
  ui::Button* btnNao;
};
// True on Yes; `rascunho` takes what the user left in the box.
bool ConfirmaReimpressao(ui::Component* dono, const std::string& texto, bool& rascunho);

// The screen's side of a letter run: warnings, the reprint question and the report.
TCartaFrete::Interface InterfaceCartaFrete(ui::Component* dono, LogoDaTela logo = {});

// `imprimeCartaFrete` of both managers: the letters of the CT-e selection printed
// (imprimir) or previewed, the action buttons off meanwhile. The run stays in `carta` for the
// inbound invoices after the documents dialog.
void imprimeCartaFrete(TF_eDoc_Frame& tela, TCartaFrete& carta, bool imprimir);

}  // namespace cartafrete
