// The order detail's "Inclui Produto do Boletim de Ocorrência": the re-invoicing order of an open
// occurrence bulletin goes on the bulletin's load list and takes the bulletin's products.
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "orders/RotinasPedido.h"
#include "orders/U_BoletimOcorrenciaRefaturamento.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Messages.h"

using pedido::Numero;

// Without an open bulletin this warns and changes nothing. Otherwise the order goes on the load
// list first and takes the products after it, so a failed inclusion leaves before any product is
// added.
void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(ui::Component*) {
  IContextoBoletimOcorrencia* boletim = BoletimOcorrenciaAberto();
  if (!boletim) {
    ui::MessageDlg("Nenhum Boletim de Ocorrência está aberto. Os produtos de um boletim são incluídos no pedido "
                   "a partir do Boletim de Ocorrência.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  // A pending edit is saved first, so the bulletin is handed a row that already holds what the
  // clerk typed.
  if (Editando()) Grava();
  boletim->UsaPedido(*MainTable);
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  const double sequencial = Numero(Campo("SEQUENCIAL_PEDIDO"));
  db::Database& banco = DataModule_Library->Database1;
  try {
    refaturamento::incluirPedidoRomaneioRefaturamento(banco, *boletim, sequencial,
                                                      Numero(boletim->Boletim("ID_BOLETIM_OCORRENCIA_DEV")));
  } catch (const std::exception& e) {
    // The text is kept before the undo runs and shown after it, so the dialog does not hold up the
    // undo.
    const std::string erro = e.what();
    refaturamento::desfazerPedidoRefaturamento(banco, *boletim, sequencial);
    ui::MessageDlg("Não foi possível incluir o pedido. \n" + erro, ui::mtError, ui::mbOK);
    return;
  }
  boletim->IncluiProdutos(sequencial);
  // Reopened last, so the grid reads the products just included.
  ReabreItens();
}
