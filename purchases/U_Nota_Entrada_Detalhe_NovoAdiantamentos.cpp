// The supplier's advances and the partner's receivables that cover part of a purchase invoice, and
// the receivables compensated on it (" Título a Receber Compensados ").
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include <algorithm>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "purchases/CamposNota.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

using campos_nota::Num;

namespace {

// The receivables compensated on the invoice, each once, with what its liquidation receipts settled.
const char* const kSqlTitulosCompensados =
    "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,"
    "       T.MORA_DIARIA, T.MULTA, I.CIFRA,"
    "       TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,"
    "       NVL((SELECT SUM(RF.VALOR_LIQUIDO) FROM TALVO_FIN.RECEBIMENTO_FATURA RF"
    "             WHERE RF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    "               AND RF.ID_RECEBIMENTO_FATURA IN (SELECT B.ID_RECEBIMENTO_FATURA"
    "                     FROM TALVO_FIN.TRANSACAO_BAIXAS_EFETUADAS B"
    "                     JOIN TALVO_MAT.NOTA_ENTRADA_COMPENSACAO C ON C.ID_TRANSACAO_LIQUIDACAO = B.ID_TRANSACAO_LIQUIDACAO"
    "                    WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "                      AND C.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)), 0) VALOR_COMPENSADO"
    "  FROM TALVO_FIN.TITULO_RECEBER T"
    "  LEFT JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.SEQUENCIAL_TITULO_RECEBER FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO C"
    "                                        WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
    " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER";

// Queries and statements in this unit go through this one session, so a count read here sees rows
// that Executa has just written on it.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
void Executa(const std::string& sql, db::Params p) { DataModule_Library->Database1.Session().Execute(sql, p); }

// Moves the control onto another container, keeping whether it shows.
void Muda(ui::Control* c, ui::Control* pai) {
  // A control already in place is left alone, which makes repeated calls from
  // AbreTitulosCompensados harmless to the layout.
  if (c->Widget()->parentWidget() == pai->Widget()) return;
  // Visibility has to be read before setParent, because Qt hides a widget when its parent changes;
  // reading it afterwards would leave the control hidden for good.
  const bool visivel = c->Visible();
  c->Widget()->setParent(pai->Widget());
  if (visivel) c->Widget()->show();
  pai->Realign();
}

}  // namespace

// Prepares the query text and builds the grid columns from a table. Meant to run once per form and
// before AbreTitulosCompensados opens the query: a second run would create the columns again and
// push the footer sums twice.
void TF_Nota_Entrada_Detalhe_Novo::CriaTitulosCompensados() {
  Q_Titulo_Compensacao.SQL().SetText(kSqlTitulosCompensados);
  // The formats are applied after opening, when the fields of the result can be looked up, and so
  // again at each reopening.
  Q_Titulo_Compensacao.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "MULTA", "MORA_DIARIA", "VALOR_COMPENSADO"})
      ds.FieldByName(c).DisplayFormat = ",0.00";
  };
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"DATA_VENCIMENTO", "Vencimento", 90}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
                 {"NUMERO_TITULO", "Título", 120},      {"CIFRA", "Moeda", 60},
                 {"MORA_DIARIA", "Mora Diária", 90},    {"MULTA", "Multa", 80},
                 {"VALOR", "Valor", 110},               {"VALOR_ABERTO", "Valor Aberto", 110},
                 {"VALOR_COMPENSADO", "Valor Compensado", 120}};
  for (const auto& k : colunas) {
    // The column name joins a fixed prefix and the field, so VALOR gives
    // view_TitulosCompensadosVALOR.
    auto* c = new ui::GridColumn(this, std::string("view_TitulosCompensados") + k.campo, view_TitulosCompensados,
                                 k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
    // Wrapping the field in std::string compares the text; two const char pointers would compare
    // addresses. Only these three amounts are totalled, while the fine and the daily interest stay
    // without a sum.
    if (std::string(k.campo) == "VALOR" || std::string(k.campo) == "VALOR_ABERTO" ||
        std::string(k.campo) == "VALOR_COMPENSADO")
      view_TitulosCompensados->FooterSummaries.push_back({k.campo, ui::SummaryKind::Sum, ",0.00", c});
  }
  view_TitulosCompensados->SetShowFooter(true);
}

// Reads the flag from the financial parameters of the invoice's own company, so the answer can
// change with the current record. A null flag counts as 0, that is, not in use.
bool TF_Nota_Entrada_Detalhe_Novo::UtilizaCompensacaoFinanceira() {
  if (!MainTable) return false;
  return Num(Sessao().QueryValue(
             "SELECT /*PRG #1754*/ NVL(F.UTILIZA_COMPENSACAO_FINANCEIRA, 0) FROM TALVO_VEN.PARAMETROS P"
             "  JOIN TALVO_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE P.CODIGO_EMPRESA = :E",
             {{"E", MainTable->FieldByName("CODIGO_EMPRESA").Value()}})) == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::AbreTitulosCompensados() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // Both conditions are needed: a return invoice (DEVOLUCAO other than 0) shows no compensation
  // even where the company uses it.
  const bool compensa = UtilizaCompensacaoFinanceira() && Num(n, "DEVOLUCAO") == 0;
  tbsTituloReceber->SetTabVisible(compensa);
  pgcTitulos->SetVisible(compensa);
  // A page not shown yet keeps a stale height: the pages share the page control's, so the tallest
  // one tells it.
  int altura = 0;
  for (int i = 0; i < PageControl1->PageCount(); ++i) altura = std::max(altura, PageControl1->Page(i)->Height());
  // Half of the tallest page, in whole pixels: 601 gives 300. With no page height known yet, the
  // group keeps the height it has.
  if (altura > 0) GrCusto->SetHeight(altura / 2);
  TabSheetCusto->Realign();
  if (compensa) {
    // The query is closed before its parameter changes, then reopened, so the rows belong to the
    // current invoice.
    Q_Titulo_Compensacao.Close();
    Q_Titulo_Compensacao.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_Titulo_Compensacao.Open();
    // The payables group is shared by both layouts: it sits inside the tab when compensation
    // applies, and otherwise goes back to the cost page. Its caption is blank within the tab and
    // restored outside it.
    Muda(GrTitulo, tbsTituloPagar);
    GrTitulo->SetCaption("");
  } else {
    GrTitulo->SetCaption(" Títulos a Pagar ");
    Muda(GrTitulo, TabSheetCusto);
  }
}

void TF_Nota_Entrada_Detalhe_Novo::OfereceAdiantamentos(double total) {
  if (!MainTable) return;
  const db::Value nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  auto* dialogo = new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(this, this);
  // Frees the dialog on every way out of the method, including an exception thrown by one of the
  // calls below.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{dialogo};
  dialogo->Abre();
  // Advances tied to the purchase orders go in first, and the payables are reopened after that, so
  // the coverage measured below already counts them.
  dialogo->IncluiAdiantamentosOrdemCompra(Q_Ordem_Compra_Entregue, total, nota);
  AbreTitulosPagar();
  // Both sides are rounded before comparing, so a floating-point residue doesn't open the dialog.
  // With a total of 1000.00, coverage of 1000.00 skips it, while 600.00 shows it, provided there
  // are advances left to list.
  if (ArredondaDecimais(2, TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::ValorCoberto(nota)) <
          ArredondaDecimais(2, total) &&
      !dialogo->Q_Titulo_Adiantamento.IsEmpty())
    dialogo->ShowModal();
}

void TF_Nota_Entrada_Detalhe_Novo::OfereceCompensacao() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const db::Value cliente = n.FieldByName("CODIGO_CLIENTE_FORNECEDOR").Value();
  // Adds up the open balance of the partner's receivables that have no settlement date; with none,
  // the sum is 0 and the user isn't asked anything.
  const double aberto = Num(Sessao().QueryValue(
      "SELECT /*PRG #1754*/ NVL(SUM(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)), 0)"
      "  FROM TALVO_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = :C AND T.DATA_BAIXA IS NULL"
      "   AND TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) > 0",
      {{"C", cliente}}));
  if (aberto <= 0) return;
  if (ui::MessageDlg("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?", ui::mtConfirmation,
                     ui::mbYes | ui::mbNo) != ui::mrYes) {
    InseriuCompensacao = false;
    return;
  }
  auto* dialogo = new TF_Nota_Entrada_Detalhe_Titulos_Compensacao(this);
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{dialogo};
  dialogo->InseriuCompensacao = false;
  dialogo->vSequencialNotaEntrada = Num(n, "SEQUENCIAL_NOTA_ENTRADA");
  dialogo->Abre(cliente, n.FieldByName("CODIGO_EMPRESA").Value(), n.FieldByName("CODIGO_INDICE").Value());
  // The sum above filters by partner alone, whereas the dialog also receives the company and the
  // currency index, so its list can be empty even after a positive sum.
  if (dialogo->Q_Titulo_Compensacao.IsEmpty()) return;
  dialogo->ShowModal();
  // Copied while the dialog still exists, since Libera destroys it on return. VinculaCompensacao
  // later chooses its path by this flag.
  InseriuCompensacao = dialogo->InseriuCompensacao;
}

// Ties a payable to the invoice's compensated receivables. After a compensation made in the
// dialog, the existing rows receive the payable; otherwise rows are copied for it, unless it
// already has some, so repeating the call adds no duplicates. DISTINCT matters there: a receivable
// already linked to payables 100 and 101 yields a single new row for 102.
void TF_Nota_Entrada_Detalhe_Novo::VinculaCompensacao(double sequencialTituloPagar) {
  if (!MainTable) return;
  const db::Value nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const db::Value titulo(sequencialTituloPagar);
  // The update reaches only the receivables listed in CLAUSULA_IN under key 3, so that list must
  // still be filled when this runs; other compensations of the invoice keep their payable.
  if (InseriuCompensacao) {
    Executa(
        "UPDATE TALVO_MAT.NOTA_ENTRADA_COMPENSACAO SET SEQUENCIAL_TITULO_PAGAR = :titulo"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"
        "   AND SEQUENCIAL_TITULO_RECEBER IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 3)",
        {{"titulo", titulo}, {"nota", nota}});
  } else if (Num(Sessao().QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO"
                                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SEQUENCIAL_TITULO_PAGAR = :titulo",
                                     {{"nota", nota}, {"titulo", titulo}})) == 0) {
    // Another title of the invoice offsets the receivables already compensated on it.
    Executa(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)"
        " SELECT DISTINCT NULL, :nota, C.SEQUENCIAL_TITULO_RECEBER, :titulo FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO C"
        "  WHERE C.SEQUENCIAL_NOTA_ENTRADA = :nota",
        {{"nota", nota}, {"titulo", titulo}});
  }
  // Reopened on either path, so the grid reflects the links just written.
  Q_Titulo_Compensacao.Close();
  Q_Titulo_Compensacao.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
  Q_Titulo_Compensacao.Open();
}
