// "Fin&anceiro" of the purchase-invoice form: the cost apportionment on top, the payable titles
// below it, in a page of their own beside the compensated receivables when compensation is in use.
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include "purchases/BotoesGrade.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

namespace {

// The invoice's own titles (no VENCIMENTOS_NOTA row: the title's value) and those linked to it by
// a VENCIMENTOS_NOTA row (the part of the title the invoice uses).
const char* const kSqlTituloPagar =
    "SELECT /*PRG #1754*/ X.* FROM ("
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL,"
    "       T.DATA_EMISSAO, I.CIFRA, T.MULTA, T.MORA_DIARIA, T.ORIGEM, T.SEQUENCIAL_TRIBUTACAO_ENTRADA,"
    "       T.CODIGO_EMPRESA, T.CODIGO_FORNECEDOR, T.SITUACAO_APROVACAO, T.SEQUENCIAL_NOTA_ENTRADA,"
    "       T.VALOR, T.VALOR VALOR_TITULO, T.VALOR_PAGO, T.DESPESAS, T.ABATIMENTO, T.DESCONTO"
    "  FROM TALVO_FIN.TITULO_PAGAR T"
    "  LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
    " UNION ALL "
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL,"
    "       T.DATA_EMISSAO, I.CIFRA, T.MULTA, T.MORA_DIARIA, T.ORIGEM, T.SEQUENCIAL_TRIBUTACAO_ENTRADA,"
    "       T.CODIGO_EMPRESA, T.CODIGO_FORNECEDOR, T.SITUACAO_APROVACAO, T.SEQUENCIAL_NOTA_ENTRADA,"
    "       T.VALOR, V.VALOR_PAGO VALOR_TITULO, T.VALOR_PAGO, T.DESPESAS, T.ABATIMENTO, T.DESCONTO"
    "  FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "  JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR"
    "  LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X"
    " ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR";

}  // namespace

// Builds the tab once, in dependency order: datasets first, then the containers from the outside
// in, then the grid, and the menu last because its entries point at buttons that must already
// exist. The three Cria calls at the end run on a form whose datasets, pages, grids and buttons
// are in place, so a control they use may not be created after them.
void TF_Nota_Entrada_Detalhe_Novo::CriaFinanceiro() {
  db::Database* base = &DataModule_Library->Database1;
  Q_Titulo_Pagar.SetDatabase(base);
  Q_Titulo_Pagar.Name = "Q_Titulo_Pagar";
  Q_Titulo_Pagar.SQL().SetText(kSqlTituloPagar);
  Upd_Titulo_Pagar.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
  // Changes are held in memory until the updates are applied. The update object supplies the
  // statement because the query is a union of two selects and names no single table a row could be
  // written back to.
  Q_Titulo_Pagar.SetCachedUpdates(true);
  Q_Titulo_Pagar.SetUpdateObject(&Upd_Titulo_Pagar);
  // Set on every opening, since AbreTitulosPagar closes and reopens the query each time the tab is
  // shown.
  Q_Titulo_Pagar.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA"})
      ds.FieldByName(c).DisplayFormat = ",0.00";
  };
  DS_Titulo_Pagar.SetDataSet(&Q_Titulo_Pagar);
  Q_Titulo_Compensacao.SetDatabase(base);
  Q_Titulo_Compensacao.Name = "Q_Titulo_Compensacao";
  DS_Titulo_Compensacao.SetDataSet(&Q_Titulo_Compensacao);

  GrCusto = new ui::GroupBox(this, "GrCusto", TabSheetCusto);
  GrCusto->SetCaption(" Distribuição Financeira ");
  GrCusto->SetAlign(ui::Align::Top);
  GrCusto->SetHeight(260);
  pgcTitulos = new ui::PageControl(this, "pgcTitulos", TabSheetCusto);
  pgcTitulos->SetAlign(ui::Align::Client);
  tbsTituloPagar = new ui::TabSheet(this, "tbsTituloPagar", pgcTitulos);
  tbsTituloPagar->SetCaption(" Títulos a Pagar ");
  tbsTituloReceber = new ui::TabSheet(this, "tbsTituloReceber", pgcTitulos);
  tbsTituloReceber->SetCaption(" Título a Receber Compensados ");
  GrTitulo = new ui::GroupBox(this, "GrTitulo", tbsTituloPagar);
  GrTitulo->SetCaption(" Titulos a Pagar ");
  GrTitulo->SetAlign(ui::Align::Client);
  // The clicks are the titles' own (U_Nota_Entrada_Detalhe_NovoTitulos.cpp).
  pnlBotoesTitulo = compras::ColunaBotoes(
      this, "pnlBotoesTitulo", GrTitulo, 130, 8,
      {{&b_add_vencimento, "b_add_vencimento", "Adiciona registro ", "Adiciona um novo registro", {}},
       {&b_modifica_vencimento, "b_modifica_vencimento", "Modifica registro ", "Edita o registro corrente", {}},
       {&b_exclui_vencimento, "b_exclui_vencimento", "Exclui registro ", "Exclui o registro corrente", {}}});
  grd_Titulo_Pagar = new ui::DBGrid(this, "view_Titulo_Pagar", GrTitulo->Widget());
  grd_Titulo_Pagar->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"DATA_VENCIMENTO", "Vencimento", 90}, {"NUMERO_TITULO", "Título", 130}, {"CIFRA", "Moeda", 60},
                 {"MORA_DIARIA", "Mora Diária", 90},    {"MULTA", "Multa", 80},           {"VALOR_TITULO", "Valor", 110}};
  ui::GridColumn* valor = nullptr;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_Titulo_Pagar") + k.campo, grd_Titulo_Pagar, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    // No title is typed into the grid; adding, changing and deleting go through the buttons, the
    // menu or a double-click.
    c->SetReadOnly(true);
    // Overwritten on each pass, so after the loop it holds the last column of the table,
    // VALOR_TITULO. The footer's sum hangs on it: a column added after that one would take the sum
    // away from the values.
    valor = c;
  }
  // VALOR_TITULO is summed, not VALOR, so a linked title counts for the part this invoice uses.
  // With an own title of 1,000.00 and a linked title of 1,000.00 of which 400.00 belongs here, the
  // footer shows 1,400.00.
  grd_Titulo_Pagar->FooterSummaries.push_back({"VALOR_TITULO", ui::SummaryKind::Sum, ",0.00", valor});
  grd_Titulo_Pagar->SetShowFooter(true);
  grd_Titulo_Pagar->SetDataSource(&DS_Titulo_Pagar);
  // The grid's menu (Ins, Enter, Ctrl+Del) and a double-click reach the buttons while they are enabled.
  compras::MenuDaGrade(this, "PopupMenu3", grd_Titulo_Pagar,
                       {{&Adiciona2, "Adiciona2", "Adiciona", "Ins", b_add_vencimento},
                        {&Modifica2, "Modifica2", "Modifica", "Enter", b_modifica_vencimento},
                        {&Exclui2, "Exclui2", "Exclui", "Ctrl+Del", b_exclui_vencimento}});
  // Click is guarded by the button's state, so a double-click cannot open a title while the button
  // is off.
  grd_Titulo_Pagar->OnDblClick = [this](ui::Component*) {
    if (b_modifica_vencimento->Enabled()) b_modifica_vencimento->Click();
  };
  view_TitulosCompensados = new ui::DBGrid(this, "view_TitulosCompensados", tbsTituloReceber->Widget());
  view_TitulosCompensados->SetAlign(ui::Align::Client);
  view_TitulosCompensados->SetDataSource(&DS_Titulo_Compensacao);
  // Compensation shows its page only when the company uses it (AbreTitulosCompensados).
  tbsTituloReceber->SetTabVisible(false);

  CriaDistribuicaoCusto();
  CriaTitulosPagar();
  CriaTitulosCompensados();
}

// Reloads the titles from the database for the header's current key. Without a header record the
// query is left as it stands, open or closed.
void TF_Nota_Entrada_Detalhe_Novo::AbreTitulosPagar() {
  if (!MainTable) return;
  // Closed before the parameter changes, so that Open runs the query again with the new key
  // instead of keeping the previous invoice's rows.
  Q_Titulo_Pagar.Close();
  Q_Titulo_Pagar.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  Q_Titulo_Pagar.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::MostraAbaFinanceiro() {
  // The cost rows take the upper half of the tab, the titles the rest.
  if (TabSheetCusto->Height() >= 400) GrCusto->SetHeight(TabSheetCusto->Height() / 2);
  // The cost rows come first, because the last step of this method asks whether any of their money
  // is still to be apportioned.
  MostraDistribuicaoCusto();
  // The page's visibility stands for the company's use of compensation, so the receivables query
  // is not run for the others.
  if (tbsTituloReceber->TabVisible()) AbreTitulosCompensados();
  AbreTitulosPagar();
  // Runs after the titles were reopened, so that the buttons are set for the rows now on screen.
  // The pending-balance step below must stay last, or this call would undo what it does to the
  // buttons.
  controlaBotoesTitulosPagar();
  // Reopening the titles enabled their row buttons: money left to apportion keeps them off.
  if (SaldoCustoPendente()) AplicaSaldoAosTitulos();
}
