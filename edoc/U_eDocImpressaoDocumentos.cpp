/*
 * Opens the documents dialog for the CT-e selected on a manager screen and finishes the letters'
 * inbound invoices once it closes. DocumentosCTe lists the ids under scratch key 16 and hands one
 * EntradaDaTela to the dialog, whose callbacks run on that same screen. The letter object lives in
 * EntradaDaTela, so it must outlive the dialog.
 */
#include "edoc/U_eDocImpressaoDocumentos.h"

#include <utility>

#include "edoc/U_eDocAbastecimento.h"
#include "edoc/U_eDocCartaFreteRelatorio.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"

namespace documentoscte {

namespace {

FabricaDialogoDocumentos& Dialogo() {
  static FabricaDialogoDocumentos fabrica;
  return fabrica;
}

constexpr int kChaveDocumentos = 16;
// The freight letter's image among the screen's logos.
constexpr int kImagemCartaFrete = 10;

}  // namespace

// After the swap the parameter holds the former factory, so a caller can put it back later.
FabricaDialogoDocumentos DefineDialogoDocumentos(FabricaDialogoDocumentos fabrica) {
  std::swap(Dialogo(), fabrica);
  return fabrica;
}

EntradaDaTela::EntradaDaTela(TF_eDoc_Frame& tela)
    : tela_(tela),
      // the letter's three logos (ppLogoEmpresa and its copies) loaded once for the screen
      carta_(cartafrete::InterfaceCartaFrete(&tela, [&tela] { return tela.logosConferencia.LogoDaImagem(kImagemCartaFrete); })) {}

void EntradaDaTela::imprimeCartaFrete(bool p_imprimir) { cartafrete::imprimeCartaFrete(tela_, carta_, p_imprimir); }

void EntradaDaTela::previewAbastecimentoViagem(bool p_imprimir) {
  abastecimento::previewAbastecimentoViagem(tela_, p_imprimir);
}

void DocumentosCTe(TF_eDoc_Frame& tela) {
  if (!Dialogo()) {
    FuncaoNaoDisponivel("Documentos - CTe");
    return;
  }
  // Cleared first, or ids of an earlier run would stay in the list.
  LimpaClausulaIn(kChaveDocumentos);
  db::Query& q = *tela.selecionarCTe();
  for (q.First(); !q.Eof(); q.Next()) InsereClausulaIn(kChaveDocumentos, TVariant::Float(q.FieldByName("ID_CTE").AsFloat()));
  EntradaDaTela entrada(tela);
  {
    // The dialog is destroyed at the end of this block, before the invoices are generated.
    std::unique_ptr<DialogoDocumentos> dialogo = Dialogo()();
    dialogo->Executa(&tela, entrada);
  }
  entrada.geraNotaEntradaCartaFrete();
}

}  // namespace documentoscte
