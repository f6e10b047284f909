/*
 * Lists a supplier's open advance and contract titles and links the chosen ones to the purchase
 * invoice held by the detail form. Abre binds the CNPJ and company of the invoice's current row
 * and opens the list; this has to happen before the form is shown or
 * IncluiAdiantamentosOrdemCompra runs, as both walk the open query. That method links titles by
 * matching purchase orders, SpeedButton1Click by the user's selection. Both go through Anexa,
 * which updates the title row, and then reopen the list. Covered amounts are read from
 * VENCIMENTOS_NOTA, which this code does not write.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include <QString>

#include "foundation/BaseFormParts.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "foundation/U_Utilitarios.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

// The conditions both advance dialogs share. The supplier's CNPJ group is compared by digits, as a
// file's number and the register's may differ in form.
const char* const kCondicoesTituloAdiantamento =
    "   AND T.CODIGO_FORNECEDOR IN (SELECT S.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR S"
    "        WHERE TALVO.SO_NUMERO(S.CGC) = TALVO.SO_NUMERO(:CGC_FORNECEDOR)"
    "           OR TALVO.SO_NUMERO(S.CGC_MATRIZ) = TALVO.SO_NUMERO(:CGC_FORNECEDOR)"
    "           OR TALVO.SO_NUMERO(S.CGC) IN (SELECT TALVO.SO_NUMERO(M.CGC_MATRIZ) FROM TALVO_MAT.FORNECEDOR M"
    "                                         WHERE TALVO.SO_NUMERO(M.CGC) = TALVO.SO_NUMERO(:CGC_FORNECEDOR))"
    "           OR TALVO.SO_NUMERO(S.CGC_MATRIZ) IN (SELECT TALVO.SO_NUMERO(M.CGC_MATRIZ) FROM TALVO_MAT.FORNECEDOR M"
    "                                                WHERE TALVO.SO_NUMERO(M.CGC) = TALVO.SO_NUMERO(:CGC_FORNECEDOR)))"
    "   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "        OR T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL P"
    "                                 WHERE P.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)"
    "        OR T.CODIGO_EMPRESA IN (SELECT B.CODIGO_EMPRESA_FILIAL FROM TALVO_FIS.FILIAL B"
    "                                 WHERE B.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "                                    OR B.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL P"
    "                                                             WHERE P.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))"
    "   AND ((T.SEQUENCIAL_NOTA_ENTRADA IS NULL"
    "         AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                          WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
    "        OR T.VALOR > NVL((SELECT SUM(V.VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                           WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"
    "                   + NVL(TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(A.ID_ADIANTAMENTO_FORNECEDOR), 0))";

namespace {

// Titles of origin 'A' or 'T' of the supplier's CNPJ group (the CNPJ, its head office and the head
// office's branches) in the company's group (the company, the companies it is a branch of, and the
// branches of both), not yet used up by invoices, compensations and reimbursements.
const std::string kSqlTituloAdiantamento =
    std::string("SELECT /*PRG #1754*/ X.* FROM ("
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.DATA_EMISSAO, T.NUMERO_TITULO, T.ORIGEM,"
    "       CASE T.ORIGEM WHEN 'M' THEN 'Materiais' WHEN 'T' THEN 'Contratos' WHEN 'A' THEN 'Adiantamento'"
    "                     WHEN 'D' THEN 'Diversos' WHEN 'P' THEN 'Previsões' ELSE '' END DESCRICAO_ORIGEM,"
    "       T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"
    "       A.ANO_ORDEM_COMPRA, A.NUMERO_ORDEM_COMPRA,"
    "       CASE WHEN NVL(A.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(A.NUMERO_ORDEM_COMPRA, 0) <> 0"
    "            THEN A.ANO_ORDEM_COMPRA || '/' || A.NUMERO_ORDEM_COMPRA END OC,"
    "       T.VALOR - (NVL((SELECT SUM(V.VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"
    "                + NVL(TALVO_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento(T.SEQUENCIAL_TITULO_PAGAR), 0)"
    "                + NVL(TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(A.ID_ADIANTAMENTO_FORNECEDOR), 0))"
    "         VALOR_ABERTO,"
    "       NVL((SELECT SUM(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))"
    "              FROM TALVO_FIN.ADIANTAMENTO_RESARCIMENTO R"
    "             WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR), 0) RESSARCIMENTO_ABERTO"
    "  FROM TALVO_FIN.TITULO_PAGAR T"
    "  LEFT JOIN TALVO_FIN.ADIANTAMENTO_FORNECEDOR A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " WHERE T.ORIGEM IN ('A', 'T')")
    + kCondicoesTituloAdiantamento +
    ") X WHERE X.VALOR_ABERTO > 0"
    " ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA, X.SEQUENCIAL_TITULO_PAGAR";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
void Executa(const std::string& sql, db::Params p) { DataModule_Library->Database1.Session().Execute(sql, p); }

// The link is one column on the title, so a title holds one invoice at a time. The list also
// admits a title that is already linked but still has a balance, and for it this update replaces
// the earlier invoice's key. Nothing is committed here.
void Anexa(const db::Value& titulo, const db::Value& nota) {
  Executa(
      "UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :nota WHERE SEQUENCIAL_TITULO_PAGAR = :titulo",
      {{"nota", nota}, {"titulo", titulo}});
}

}  // namespace

// The column table sets the order on screen. The purchase-order column goes back through the
// reference parameter because its visibility is decided later, in FormShow, once the rows are
// known.
ui::DBGrid* CriaGradeTitulosAdiantamento(ui::Form* dono, db::DataSource* ds, ui::GridColumn*& ordemCompra) {
  ordemCompra = nullptr;
  auto* DBGrid1 = new ui::DBGrid(dono, "DBGrid1", dono);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetMultiSelect(true);
  // Each campo must be a column name or alias in both list queries, as the grid may be bound to
  // either one. OC, DESCRICAO_ORIGEM and VALOR_ABERTO are aliases computed there, so renaming one
  // in a query means renaming it here too.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CODIGO_EMPRESA", "Empresa", 60},
                 {"DATA_EMISSAO", "Data Emissão", 85},
                 {"NUMERO_TITULO", "Número Título", 110},
                 {"OC", "Ordem Compra", 90},
                 {"DESCRICAO_ORIGEM", "Origem", 90},
                 {"DATA_VENCIMENTO", "Vencimento", 85},
                 {"VALOR", "Valor Título", 90},
                 {"VALOR_ABERTO", "Valor Aberto", 90},
                 {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto", 150},
                 {"DATA_BAIXA", "Data Liquidação", 95},
                 {"CODIGO_FORNECEDOR", "Fornecedor", 70},
                 {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social", 200}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(dono, std::string("DBGrid1") + k.campo, DBGrid1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
    if (std::string(k.campo) == "OC") ordemCompra = c;
  }
  DBGrid1->SetDataSource(ds);
  DBGrid1->OnTitleClick = [](ui::GridView* g, ui::GridColumn* c) { OrdenaTabelaPrincipal(g, c); };
  return DBGrid1;
}

// The query gets its database and text here but is not opened, as its parameters come from the
// invoice row that Abre reads. The detail form is kept as a plain pointer and used again by Abre
// and the button, so it has to outlive this dialog.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(
    ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_Single_Form(owner, "F_Nota_Entrada_Detalhe_Titulo_Adiantamento"), detalhe_(detalhe) {
  SetCaption("Titulo Adiantamento");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1100, 380);
  SpeedButton1 = AddToolButton(*this, ToolBar1, "SpeedButton1", "Adiciona no Vencimento", "Adiciona no Vencimento");
  PlaceBefore(SpeedButton1, B_Sair);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click);
  Q_Titulo_Adiantamento.SetDatabase(&DataModule_Library->Database1);
  Q_Titulo_Adiantamento.Name = "Q_Titulo_Adiantamento";
  Q_Titulo_Adiantamento.SQL().SetText(kSqlTituloAdiantamento);
  // The formats are set after each opening, so they are still in place after the reloads done
  // below. 1234.5 is shown with a thousands separator and two decimals.
  Q_Titulo_Adiantamento.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"}) ds.FieldByName(c).DisplayFormat = ",0.00";
  };
  DBGrid1 = CriaGradeTitulosAdiantamento(this, &DS_Titulo_Adiantamento, colOrdemCompra);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow);
}

// Adds up the payment rows of the invoice, whichever title they belong to. SUM over no rows is
// NULL in SQL, so NVL makes an invoice without rows count as 0.
double TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::ValorCoberto(const db::Value& nota) {
  return Sessao()
      .QueryValue("SELECT NVL(SUM(VALOR_PAGO), 0) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota",
                  {{"nota", nota}})
      .AsFloat();
}

// The CNPJ may come with or without punctuation because the SQL compares digits. The parameters
// stay bound, which lets IncluiAdiantamentosOrdemCompra reopen the query without calling this
// again.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Abre() {
  db::DataSet& n = *detalhe_->MainTable;
  Q_Titulo_Adiantamento.Close();
  Q_Titulo_Adiantamento.ParamByName("CGC_FORNECEDOR").SetValue(n.FieldByName("CGC_FORNECEDOR").Value());
  Q_Titulo_Adiantamento.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
  Q_Titulo_Adiantamento.Open();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::IncluiAdiantamentosOrdemCompra(db::DataSet& ordens, double total,
                                                                                 const db::Value& nota) {
  db::DataSet& q = Q_Titulo_Adiantamento;
  for (ordens.First(); !ordens.Eof(); ordens.Next()) {
    // Both sides are rounded to two decimals, so a floating-point sum such as 999.9999999 counts
    // as 1000.00 and does not pull in one more advance.
    if (ArredondaDecimais(2, ValorCoberto(nota)) >= ArredondaDecimais(2, total)) continue;
    const db::Value ano = ordens.FieldByName("ANO_ORDEM_COMPRA").Value();
    const db::Value numero = ordens.FieldByName("NUMERO_ORDEM_COMPRA").Value();
    if (ano.IsNull() || numero.IsNull()) continue;
    // The first advance of this order in the list's order, as a filter on the order would give.
    bool achou = false;
    // The break leaves the list on the matching row, and the reads after the loop depend on that
    // position.
    for (q.First(); !q.Eof(); q.Next())
      if (!q.FieldByName("ANO_ORDEM_COMPRA").IsNull() && !q.FieldByName("NUMERO_ORDEM_COMPRA").IsNull() &&
          q.FieldByName("ANO_ORDEM_COMPRA").AsInteger() == ano.AsInteger() &&
          q.FieldByName("NUMERO_ORDEM_COMPRA").AsInteger() == numero.AsInteger()) {
        achou = true;
        break;
      }
    // The first match decides for the order: if it has no DATA_BAIXA, the order is passed over
    // without trying a further advance of the same order.
    if (!achou || q.FieldByName("DATA_BAIXA").IsNull()) continue;
    const db::Value titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    const std::string numeroTitulo = q.FieldByName("NUMERO_TITULO").AsString();
    Anexa(titulo, nota);
    // Read after the update, for this invoice and title alone, so the message shows the amount
    // recorded for the pair, or 0.00 when there is no such row.
    const double usado = Sessao()
                             .QueryValue("SELECT NVL(SUM(VALOR_PAGO), 0) FROM TALVO_MAT.VENCIMENTOS_NOTA"
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SEQUENCIAL_TITULO_PAGAR = :titulo",
                                         {{"nota", nota}, {"titulo", titulo}})
                             .AsFloat();
    ui::MessageDlg("Atenção! Adiantamento gerado a partir da Ordem de Compra " + ano.AsString() + "/" +
                       numero.AsString() + " incluído automaticamente.\nTítulo: " + numeroTitulo +
                       " Valor Compensado: " + db::FormatFloat("0.00", usado),
                   ui::mtInformation, ui::mbOK);
    // The next order must search current balances, so the list is read again. A title whose
    // balance has reached zero drops out and cannot be picked a second time.
    Q_Titulo_Adiantamento.Close();
    Q_Titulo_Adiantamento.Open();
  }
}

// Expects the list to be open. The query leaves OC null when the order's year or number is missing
// or zero, so a list made up of such rows, or an empty one, hides the purchase-order column.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  bool comOrdem = false;
  for (Q_Titulo_Adiantamento.First(); !Q_Titulo_Adiantamento.Eof(); Q_Titulo_Adiantamento.Next())
    if (QString::fromStdString(Q_Titulo_Adiantamento.FieldByName("OC").AsString()).trimmed().size() > 0) comOrdem = true;
  colOrdemCompra->SetVisible(comOrdem);
  Q_Titulo_Adiantamento.First();
}

// Links the selected rows one at a time in list order and stops at the first without DATA_BAIXA.
// With three rows selected and the second unpaid, the first is linked, the second is named in the
// message and the third is not looked at.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(ui::Component*) {
  if (DBGrid1->SelectedCount() == 0) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", ui::mtError, ui::mbOK);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    return;
  }
  const db::Value nota = detalhe_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  db::DataSet& q = Q_Titulo_Adiantamento;
  // Earlier rows stay attached when a later one is refused.
  const auto reabre = [this] {
    Abre();
    detalhe_->AbreTitulosPagar();
  };
  for (q.First(); !q.Eof(); q.Next()) {
    if (!DBGrid1->CurrentRowSelected()) continue;
    if (q.FieldByName("DATA_BAIXA").IsNull()) {
      // Copied before reabre, since reopening the query moves it off this row.
      const std::string numero = q.FieldByName("NUMERO_TITULO").AsString();
      reabre();
      ui::MessageDlg("O adiantamento não está liquidado! Efetue a liquidação deste título (" + numero +
                         ") para poder inclui-lo nos Vencimentos desta Nota!",
                     ui::mtError, ui::mbOK);
      return;
    }
    Anexa(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(), nota);
  }
  reabre();
}
