/*
 * Links a purchase order to the invoice open in the header form and, if the configuration asks for
 * it, generates the invoice's items from that order. The order number is typed or picked from a
 * search; both ways end in DBEdit1Exit, which resolves it to the order's year and number on the
 * link record. Saving or asking for a new record then runs GeraItens, which writes items and tax
 * lines in one transaction. Afterwards the header's items are read again, atualizaDados writes the
 * totals taken from the linked orders, and TotaisDosItens has the header recalculate, in that
 * order.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include <QString>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_OrdemCompraSql.h"

TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;

// The order's currency rate on the invoice's issue day (0 or none: 1).
#define OC_INDICE OC_FATOR_INDICE(":EMISSAO")
// Some item not fully received and approved; the order sent, approved and not closed by hand.
#define OC_ABERTA                                                                                             \
  " EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_COMPRA I WHERE I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"       \
  "          AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND NVL(I.QUANTIDADE_RECEBIDA, 0) < NVL(I.QUANTIDADE, 0)" \
  "          AND I.APROVADO = 1)"                                                                             \
  " AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL"
// Lists the open orders of the company and the supplier's group, leaving out those linked to an
// invoice whose SITUACAO is other than 'F', null included. "Atraso" counts whole days past the
// expected delivery: expected on the 10th and opened on the 15th gives 5, and no date gives 0.
// "Vr.Pendente" values what is still to come: 10 ordered and 4 received at 5.00 give 30.00, times
// the rate.
const char* const TF_Nota_Entrada_Detalhe_Ordem_Novo::kSqlPesquisa =
    "SELECT /*PRG #1754*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\","
    "       O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\", O.ID_INTEGRACAO \"Cód. NIMBI\","
    OC_PROCESSO " \"Processo Compra\", O.DATA_PREVISAO_ENTREGA \"Previsão Entrega\","
    "       CASE WHEN O.DATA_PREVISAO_ENTREGA IS NULL OR TRUNC(O.DATA_PREVISAO_ENTREGA) >= TRUNC(SYSDATE) THEN 0"
    "            ELSE TRUNC(SYSDATE) - TRUNC(O.DATA_PREVISAO_ENTREGA) END \"Atraso\","
    "       TO_CHAR(NVL(O.VALOR_TOTAL, 0) *" OC_INDICE ", '999G999G999G999D99') \"Valor\","
    "       TO_CHAR((SELECT NVL(SUM((NVL(P.QUANTIDADE, 0) - NVL(P.QUANTIDADE_RECEBIDA, 0)) * NVL(P.VALOR_UNITARIO, 0)), 0)"
    "                  FROM TALVO_MAT.ITEM_COMPRA P WHERE P.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
    "                   AND P.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA) *" OC_INDICE ", '999G999G999G999D99') \"Vr.Pendente\","
    "       X.DESCRICAO \"Índice\", TO_CHAR(NVL(O.VALOR_TOTAL, 0), '999G999G999G999D99') \"Valor Índice\","
    OC_PRAZO " \"Prazo Pagamento\""
    "  FROM TALVO_MAT.ORDEM_COMPRA O"
    "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR"
    "  LEFT JOIN TALVO_FIN.INDICE X ON X.CODIGO_INDICE = O.CODIGO_INDICE"
    " WHERE" OC_ABERTA " AND O.CODIGO_EMPRESA = :EMPRESA AND" OC_GRUPO_FORNECEDOR
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
    "                     JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"
    "                    WHERE E.ID_ORDEM_COMPRA = O.ID_ORDEM_COMPRA AND NVL(N.SITUACAO, ' ') <> 'F')"
    " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA";

// The typed order (trimmed number) of the supplier's group; :ABERTA 1 asks also that it be still open.
const char* const TF_Nota_Entrada_Detalhe_Ordem_Novo::kSqlOrdemDigitada =
    "SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO,"
    OC_PROCESSO " PROCESSO, NVL(O.VALOR_TOTAL, 0) *" OC_INDICE " VALOR, O.CODIGO_EMPENHO," OC_PRAZO " PRAZO_PAGAMENTO"
    "  FROM TALVO_MAT.ORDEM_COMPRA O"
    "  JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR"
    " WHERE TRIM(O.NUMERO_ORDEM) = TRIM(:NUMERO) AND" OC_GRUPO_FORNECEDOR
    "   AND (:ABERTA = 0 OR (" OC_ABERTA "))"
    " ORDER BY O.ANO_ORDEM_COMPRA DESC, O.NUMERO_ORDEM_COMPRA DESC";

namespace {

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// A record in either state accepts values; the methods below test it before they write to a field
// or call Edit.
bool Editando(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Entrada_Detalhe_Ordem_Novo") {
  SetCaption("Detalhes Ordem Compra");
  SetClientSize(470, 130);
  auto* painel = new ui::Panel(this, "Panel1", this);
  painel->SetAlign(ui::Align::Client);
  new ui::Label(this, "lblOrdem", painel, "Ordem Compra", QRect(8, 8, 120, 14));
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", painel);
  DBEdit1->SetBounds(8, 24, 150, 22);
  b_pesquisa = new ui::SpeedButton(this, "b_pesquisa", painel);
  b_pesquisa->SetCaption("...");
  b_pesquisa->SetHint("Pesquisa as ordens de compra em aberto do fornecedor");
  b_pesquisa->SetBounds(160, 24, 22, 22);
  new ui::Label(this, "lblTituloData", painel, "Data", QRect(8, 56, 90, 14));
  new ui::Label(this, "lblTituloProcesso", painel, "Processo Compra", QRect(120, 56, 110, 14));
  new ui::Label(this, "lblTituloValor", painel, "Valor", QRect(260, 56, 120, 14));
  const auto rotulo = [this, painel](const char* nome, int x) {
    auto* l = new ui::Label(this, nome, painel);
    l->SetBounds(x, 72, 130, 18);
    l->SetAutoSize(false);
    return l;
  };
  lblData = rotulo("lblData", 8);
  lblProcesso = rotulo("lblProcesso", 120);
  lblValor = rotulo("lblValor", 260);
  // Leaving the edit, pressing Enter in it and picking an order in the search all run the same
  // DBEdit1Exit, which may therefore run more than once for one number. A repeat only looks the
  // order up again.
  DBEdit1->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3) b_pesquisa->Click();
    // The hidden "Enter" item: the edit's exit runs as when it is left.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) DBEdit1Exit(DBEdit1);
  };
  b_pesquisa->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick);
  // The buttons and the menu items get the same handlers, so that saving or starting a record from
  // the menu generates the items as well.
  B_Grava->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClickOrdem);
  B_Novo->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClickOrdem);
  Grava1->OnClick = [this](ui::Component* s) { B_GravaClickOrdem(s); };
  Novo1->OnClick = [this](ui::Component* s) { B_NovoClickOrdem(s); };
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShowOrdem);
}

// Binds the edit to the order number of the link record. Until this is called the edit belongs to
// no field, and DBEdit1Exit and the search would work on a record the edit does not show.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::Liga(db::DataSource* fonte) {
  DBEdit1->SetField(ui::BindField(fonte, "NUMERO_ORDEM"));
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::LimpaRotulos() {
  // These labels are bound to no field and keep the last order's data until they are cleared,
  // which is why showing, saving and starting a new record call this.
  for (ui::Label* l : {lblData, lblProcesso, lblValor}) l->SetCaption("");
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShowOrdem(ui::Component* sender) {
  // Set before the base class's FormShow runs, so that it is already in place there.
  FirstTabField = DBEdit1;
  LimpaRotulos();
  TF_DetailGrid2::FormShow(sender);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(ui::Component*) {
  if (!MainTable || !Cabecalho || !Cabecalho->MainTable) return;
  db::DataSet& n = *Cabecalho->MainTable;
  // The search form is created once and kept in a global, so its SQL, parameters, result column
  // and width are set again on each use.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(kSqlPesquisa);
  F_PesquisaGlobal->Query.ParamByName("EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
  F_PesquisaGlobal->Query.ParamByName("DOC").SetValue(db::Value(Cabecalho->DocumentoGrupoFornecedor()));
  F_PesquisaGlobal->Query.ParamByName("EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
  // The second column of kSqlPesquisa is "Documento", the NUMERO_ORDEM that is written to the
  // record below. Moving the columns of that query means changing this number.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  F_PesquisaGlobal->SetClientSize(750, F_PesquisaGlobal->ClientHeight());
  const db::Value escolhida = F_PesquisaGlobal->Open();
  if (escolhida.IsNull()) return;
  // The record must be in edit for the assignment, and DBEdit1Exit returns without looking the
  // order up when it is not.
  if (!Editando(*MainTable)) MainTable->Edit();
  MainTable->FieldByName("NUMERO_ORDEM").SetValue(escolhida);
  DBEdit1->Refresh();
  DBEdit1Exit(DBEdit1);
}

// Turns the typed number into the order's key. It leaves the record untouched when that is not
// being edited or the text is blank, so passing through the field does no harm.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(ui::Component*) {
  if (!MainTable || !Cabecalho || !Cabecalho->MainTable || !Editando(*MainTable)) return;
  const std::string texto = QString::fromStdString(DBEdit1->Text()).trimmed().toStdString();
  if (texto.empty()) return;
  db::DataSet& l = *MainTable;
  // Enter runs this while the focus is still in the edit, so the typed text is put in the field
  // here, before the query reads it from there.
  l.FieldByName("NUMERO_ORDEM").SetAsString(DBEdit1->Text());
  auto st = Base().Prepare(kSqlOrdemDigitada);
  st.BindAll({{"NUMERO", l.FieldByName("NUMERO_ORDEM").Value()},
              {"DOC", db::Value(Cabecalho->DocumentoGrupoFornecedor())},
              db::Param{"EMISSAO", Cabecalho->MainTable->FieldByName("DATA_EMISSAO").Value(), true},
              {"ABERTA", 1}});
  // Only the first row is used. The query puts the newest year first, so if orders of 2023 and
  // 2024 share the typed number, the one of 2024 is taken. No row means that no open order of the
  // supplier's group has the number; the field is then emptied, which B_GravaClickOrdem refuses to
  // save.
  if (!st.Step()) {
    ui::MessageDlg("Ordem de Compra não cadastrada ou já baixada!", ui::mtWarning, ui::mbOK);
    l.FieldByName("NUMERO_ORDEM").Clear();
    DBEdit1->Refresh();
    return;
  }
  lblData->SetCaption(st.Column(3).IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", st.Column(3).AsFloat()));
  lblProcesso->SetCaption(st.Column(4).IsNull() ? "" : st.Column(4).AsString());
  lblValor->SetCaption(db::FormatFloat("###,###,##0.00", Num(st.Column(5))));
  // GeraItens and the header's totals work with the year and number, not with the typed document
  // number, so these two fields must follow it.
  l.FieldByName("ANO_ORDEM_COMPRA").SetValue(st.Column(1));
  l.FieldByName("NUMERO_ORDEM_COMPRA").SetValue(st.Column(2));
}

// Has the database generate the invoice's items from the order, then their tax lines, and commits
// both together. A failure in either rolls back the whole transaction and is passed on, so the
// callers do not go on to recalculate the header.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItens(const db::Value& nota, const db::Value& ano, const db::Value& numero) {
  db::Database& banco = DataModule_Library->Database1;
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    db::Params p{{"sequencial_nota", nota}, {"ano", ano}, {"ordem", numero}};
    Base().Execute("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(:sequencial_nota, :ano, :ordem); END;", p);
    // The invoice's tax lines follow the new items, written with them.
    Cabecalho->GeraTributacaoItens();
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// Returns false only when saving the record was aborted, which keeps the form open. Having nothing
// to generate, because of the configuration or a hidden items tab, counts as success.
bool TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada() {
  if (!MainTable || !Cabecalho) return true;
  if (Cabecalho->GERAR_ITEM_ENTRADA != 1 || !Cabecalho->TabSheetItens->TabVisible()) return true;
  if (Editando(*MainTable)) {
    // Only the silent abort is turned into a false; any other error passes on to the caller.
    try {
      Grava();
    } catch (const ui::EAbort&) {
      return false;
    }
  }
  // Read after Grava, so that the items are generated for the record as it was saved.
  GeraItens(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(), MainTable->FieldByName("ANO_ORDEM_COMPRA").Value(),
            MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Value());
  // The order matters: the items are read again, then the header takes its totals from the orders,
  // and only then is the invoice's value worked out from them.
  Cabecalho->AbreItens();
  atualizaDados();
  TotaisDosItens();
  return true;
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClickOrdem(ui::Component*) {
  if (!MainTable) return;
  LimpaRotulos();
  // Without an order the form stays open with a message, and nothing is generated.
  if (MainTable->FieldByName("NUMERO_ORDEM").IsNull()) {
    ui::MessageDlg("Ordem de Compra inválida!", ui::mtInformation, ui::mbOK);
    return;
  }
  if (!GeraItemEntrada()) return;
  Close();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClickOrdem(ui::Component* sender) {
  if (!MainTable || !Cabecalho) return;
  LimpaRotulos();
  db::DataSet& l = *MainTable;
  // Copied before the base class starts a new record, since after that the same fields belong to
  // the new, empty one.
  const db::Value nota = l.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  const db::Value ano = l.FieldByName("ANO_ORDEM_COMPRA").Value();
  const db::Value numero = l.FieldByName("NUMERO_ORDEM_COMPRA").Value();
  TF_DetailGrid2::B_NovoClick(sender);
  // The items follow the configuration here too: GERAR_ITEM_ENTRADA 0 generates none.
  if (!Editando(l) || !l.FieldByName("NUMERO_ORDEM").IsNull()) return;
  if (Cabecalho->GERAR_ITEM_ENTRADA != 1 || !Cabecalho->TabSheetItens->TabVisible() || ano.IsNull()) return;
  // The empty record is dropped while the items are generated and the lists read again, and a new
  // one is started at the end so that the user can type the next order.
  l.Cancel();
  GeraItens(nota, ano, numero);
  Cabecalho->AbreOrdemCompraEntregue();
  Cabecalho->AbreItens();
  atualizaDados();
  TotaisDosItens();
  l.Insert();
  LimpaRotulos();
}

// The header's ST and freight are the generated items' and its total counts them, as after an item typed.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::TotaisDosItens() {
  if (!Cabecalho || !Cabecalho->MainTable) return;
  Cabecalho->AtualizaValorNota();
  Cabecalho->Valor_Total();
}

// Rewrites the header's totals from the orders linked to the invoice, added together. The item
// values are those of the orders, not those of the invoice's own items.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados() {
  if (!Cabecalho || !Cabecalho->MainTable) return;
  db::DataSet& n = *Cabecalho->MainTable;
  // An order's discount counts only if its company's CONSIDERA_DESC_OC_NE is 1. Items of material
  // type 'S' go to services and the others, including those without a type, to products: 1000 of
  // goods and 200 of type 'S' give 1000 and 200.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ NVL(SUM(CASE WHEN NVL(PM.CONSIDERA_DESC_OC_NE, 0) = 1 THEN NVL(O.VALOR_DESCONTOS, 0) ELSE 0 END), 0),"
      "       NVL(SUM(NVL(O.VALOR_IPI, 0)), 0), NVL(SUM(NVL(O.VALOR_ACRESCIMOS, 0)), 0),"
      "       NVL(SUM((SELECT NVL(SUM(NVL(I.VALOR_TOTAL, 0)), 0) FROM TALVO_MAT.ITEM_COMPRA I"
      "                  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
      "                 WHERE I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
      "                   AND NVL(M.TIPO_MATERIAL, ' ') <> 'S')), 0),"
      "       NVL(SUM((SELECT NVL(SUM(NVL(I.VALOR_TOTAL, 0)), 0) FROM TALVO_MAT.ITEM_COMPRA I"
      "                  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
      "                 WHERE I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
      "                   AND M.TIPO_MATERIAL = 'S')), 0)"
      "  FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
      "  JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
      "  LEFT JOIN TALVO_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
      " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
  st.BindAll({{"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  double desconto = 0, ipi = 0, acrescimo = 0, produtos = 0, servicos = 0;
  // The sums come back as one row even for an invoice without orders, with 0 in each column, so
  // the three totals below are then set to 0.
  if (st.Step()) {
    desconto = Num(st.Column(0));
    ipi = Num(st.Column(1));
    acrescimo = Num(st.Column(2));
    produtos = Num(st.Column(3));
    servicos = Num(st.Column(4));
  }
  if (!Editando(n)) n.Edit();
  n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(produtos);
  n.FieldByName("VALOR_SERVICO").SetAsFloat(servicos);
  n.FieldByName("VALOR_IPI").SetAsFloat(ipi);
  // With products alone, a discount of 0 leaves the header's DESCONTOS as it is. With services the
  // field is written even when the discount is 0. The surcharges below follow the same rule.
  if ((desconto > 0 && produtos > 0) || servicos > 0) {
    n.FieldByName("DESCONTOS").SetAsFloat(desconto);
    // Assigning the field from code does not leave the edit, so its exit handler is called as if
    // the value had been typed.
    Cabecalho->DBEdit8Exit(Cabecalho->DBEdit8);
  }
  if ((acrescimo > 0 && produtos > 0) || servicos > 0) {
    n.FieldByName("DESPESAS_ACESSORIAS").SetAsFloat(acrescimo);
    Cabecalho->DBEdit9Exit(Cabecalho->DBEdit9);
  }
}
