/*
 * Builds the form that edits one entry invoice reference of an order item, working directly on the
 * current row of the item detail's Q_ItemPedidoExportacao through DS_Exportacao. An invoice key
 * typed by hand, picked with the button or picked with F3 ends in edtChaveNotaEntradaExit, which
 * looks the invoice up and copies its number, date, series and supplier into the same row. The
 * lookup needs the order item's product, because it lists invoices by the material of that
 * product. The export registration and the quantity are checked later, by the BeforePost that the
 * item detail sets on the query.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

using pedido::Numero;
using pedido::Texto;

// Set and cleared by SubFormExportacao around each call of a reference button, so it is null the
// rest of the time. The query's BeforePost tests it before moving the focus to one of the form's
// edits.
TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace {

// An entry item bought to be exported: operation nature 1501 or 2501.
#define TALVO_NATUREZA_EXPORTACAO "SUBSTR(REPLACE(IE.CODIGO_NATUREZA_OPERACAO, '.', ''), 1, 4) IN ('1501', '2501')"

// Entry invoices of the product's material with a balance: bought, less what printed invoices
// already exported of it and what the order items of orders not cancelled already reference,
// and not yet referenced by this item.
const char* const kNotasDisponiveis =
    "SELECT /*PRG#270*/ T.* FROM (\n"
    "SELECT N.SEQUENCIAL_NOTA_ENTRADA \"Código\", N.DATA_ENTRADA \"Data Entrada\", N.ESPECIE \"Espécie\",\n"
    "       N.SERIE \"Série\", N.NOTA_ENTRADA \"Documento\", F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\",\n"
    "       SUM(IE.QUANTIDADE) \"Quantidade Compra\", MAX(IE.UNIDADE_ENTRADA) \"Unidade Medida\",\n"
    "       SUM(IE.QUANTIDADE) - NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM TALVO_MAT.ITEM_NOTA_EXPORTACAO X\n"
    "           JOIN TALVO_MAT.ITEM_NOTA_SERVICO S ON S.SEQUENCIAL_ITEM_NOTA_SERVICO = X.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
    "           JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
    "          WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND X.CODIGO_MATERIAL = :MATERIAL\n"
    "            AND NS.SITUACAO = 'I'), 0)\n"
    "       - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
    "           JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
    "           JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "          WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND E.CODIGO_MATERIAL = :MATERIAL\n"
    "            AND NVL(P.SITUACAO, ' ') <> 'C'), 0) \"Saldo\"\n"
    "  FROM TALVO_MAT.NOTA_ENTRADA N\n"
    "  JOIN TALVO_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    " WHERE IE.CODIGO_MATERIAL = :MATERIAL AND " TALVO_NATUREZA_EXPORTACAO "\n"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO X\n"
    "                    WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                      AND X.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND X.CODIGO_MATERIAL = :MATERIAL)\n"
    " GROUP BY N.SEQUENCIAL_NOTA_ENTRADA, N.DATA_ENTRADA, N.ESPECIE, N.SERIE, N.NOTA_ENTRADA, F.CODIGO_FORNECEDOR,\n"
    "          F.RAZAO_SOCIAL\n"
    ") T WHERE T.\"Saldo\" > 0";

ui::Label* Rotulo(ui::Component* dono, const char* nome, const char* texto, QWidget* pai, int x, int y, int w = 140) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w, 14);
  return l;
}

}  // namespace

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(
    ui::Component* owner, TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DetailGrid5(owner, "F_DigitacaoPedidoDetalheProdutoExportacao"), item_(item) {
  SetCaption("Detalhe Itens Exportação");
  SetClientSize(520, 230);
  // The data source gets its query before any control is bound, since every BindField below goes
  // through DS_Exportacao.
  DS_Exportacao.SetDataSet(&item->Q_ItemPedidoExportacao);
  auto* c = new ui::Panel(this, "pnlCorpo", this);
  c->SetAlign(ui::Align::Client);
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, c);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Exportacao, campo));
    return e;
  };
  // These fields come from the joined invoice and supplier and are only displayed. The insert and
  // update statements leave them out, so edtChaveNotaEntradaExit has to fill them for the user to
  // see the invoice just chosen.
  auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, c);
    t->SetBounds(x, y, w, 16);
    t->SetField(ui::BindField(&DS_Exportacao, campo));
    return t;
  };
  Rotulo(this, "lbNumeroRE", "Número R.E.", c, 8, 8);
  edtNumeroRE = edit("edtNumeroRE", "NUMERO_RE", 8, 24, 160);
  Rotulo(this, "lbChaveNotaEntrada", "Chave Nota de Entrada", c, 8, 52);
  edtChaveNotaEntrada = edit("edtChaveNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", 8, 68, 100);
  btnNotaEntrada = new ui::SpeedButton(this, "btnNotaEntrada", c);
  btnNotaEntrada->SetCaption("...");
  btnNotaEntrada->SetHint("Pesquisar (F3)");
  btnNotaEntrada->SetBounds(110, 68, 23, 21);
  Rotulo(this, "lbNotaEntrada", "Nota de Entrada", c, 150, 52, 100);
  txtNotaEntrada = texto("txtNotaEntrada", "NOTA_ENTRADA", 150, 71, 90);
  Rotulo(this, "lbSerie", "Série", c, 250, 52, 50);
  txtSerie = texto("txtSerie", "SERIE", 250, 71, 50);
  Rotulo(this, "lbDataEntrada", "Data de Entrada", c, 310, 52, 100);
  txtDataEntrada = texto("txtDataEntrada", "DATA_ENTRADA", 310, 71, 100);
  Rotulo(this, "lbFornecedor", "Fornecedor", c, 8, 98);
  txtFornecedor = texto("txtFornecedor", "FORNECEDOR", 8, 114, 480);
  Rotulo(this, "lbQuantidadeExportada", "Quantidade Exportada", c, 8, 140);
  edtQuantidadeExportada = edit("edtQuantidadeExportada", "QUANTIDADE_EXPORTADA", 8, 156, 120);
  FirstTabField = edtNumeroRE;
  btnNotaEntrada->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::btnNotaEntradaClick);
  edtChaveNotaEntrada->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::edtChaveNotaEntradaExit);
  // F3 does the button's work only while the button is enabled. The key is zeroed first, so it
  // counts as handled, and the click handler is then run through Dispatch.
  edtChaveNotaEntrada->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !btnNotaEntrada->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { btnNotaEntradaClick(btnNotaEntrada); });
  };
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNotaEntradaClick(ui::Component*) {
  if (edtChaveNotaEntrada->CanFocus()) edtChaveNotaEntrada->SetFocus();
  db::Query& item = item_->Detalhe()->Q_Item_Pedido;
  // The order item holds a product, but entry invoices are recorded by material, so the product's
  // material is looked up first and bound as MATERIAL. ITEM leaves out the invoices this item
  // already references.
  const db::Value material = BuscaCampo("TALVO_VEN.PRODUTO", "CODIGO_MATERIAL", "SEQUENCIAL_PRODUTO",
                                        item.FieldByName("SEQUENCIAL_PRODUTO").Value());
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(kNotasDisponiveis, 1, 5, 1, pgSingle, "",
                                {{"MATERIAL", material}, {"ITEM", item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()}});
  // Null means nothing was chosen; the row keeps the invoice it had and is not put into edit.
  if (v.IsNull()) return;
  db::Query& q = item_->Q_ItemPedidoExportacao;
  // Only a row being browsed is switched to edit. A new row is already in insert state and has to
  // stay there, or its generated key and defaults would be at risk.
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(v);
  // Called by hand because setting the field from code is not the same as leaving the edit. This
  // way a picked key gets the same check and the same descriptive fields as a typed one.
  edtChaveNotaEntradaExit(edtChaveNotaEntrada);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::edtChaveNotaEntradaExit(ui::Component*) {
  db::Query& q = item_->Q_ItemPedidoExportacao;
  const db::Value chave = q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  if (chave.IsNull()) return;
  // The invoice is accepted when at least one of its items has an export nature, with the dots
  // removed and the first four characters compared: '1.501' becomes '1501' and matches, '1.102'
  // becomes '1102' and does not. EXISTS keeps the result at one row however many items match.
  auto st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ N.NOTA_ENTRADA, N.DATA_ENTRADA, N.SERIE, F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL\n"
      "  FROM TALVO_MAT.NOTA_ENTRADA N\n"
      "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_ENTRADA IE\n"
      "                WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND " TALVO_NATUREZA_EXPORTACAO ")");
  st.Bind("NOTA", chave);
  if (!st.Step()) {
    ui::MessageDlg("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor "
                   "verifique!",
                   ui::mtWarning, ui::mbOK);
    // Leaves before the four fields below are written, so the row does not receive details of an
    // invoice that was refused.
    ui::Abort();
  }
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("NOTA_ENTRADA").SetValue(st.Column(0));
  q.FieldByName("DATA_ENTRADA").SetValue(st.Column(1));
  q.FieldByName("SERIE").SetValue(st.Column(2));
  // The supplier is joined with a LEFT JOIN, so an invoice without one still passes; the text is
  // then just the '-' separator, as Oracle treats null as empty when concatenating.
  q.FieldByName("FORNECEDOR").SetValue(st.Column(3));
}
