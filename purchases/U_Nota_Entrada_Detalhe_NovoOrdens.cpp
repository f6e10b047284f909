// The header form's order links: the purchase orders the invoice delivers (the group "Ordem
// Compra", each link checked before it is stored and written at once), the order items of an invoice
// item (the items grid's detail level and the history of the other invoices that received them), the
// cattle orders ("Ordem Compra Animais") and the fuel supply orders of freight trips ("Ordem
// Abastecimento").
#include <cmath>

#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

namespace {

// Fetches the handle of the shared connection on each call and dereferences it, so
// DataModule_Library must exist and its database must have a handle before any handler here runs.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
// Null counts as zero. This lets COUNT results and the numeric parameter read by
// PermiteVariasOrdensCompra be compared without a separate null test.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// True while the record is being changed or is still new. Callers test it before Edit(), so an
// invoice in Insert state is left as it is and not asked to change state.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}
// Shared by the two places that enforce the limit: b_add_ordemClick, before the entry form opens,
// and the BeforePost handler, when a link is posted.
const char* const kMensagemUmaOrdem =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de Compra "
    "para a mesma nota fiscal. Por favor verifique.";

// The supply orders of the invoice, with their trip and its issue day.
const char* const kSqlOrdemAbastecimento =
    "SELECT /*PRG #1754*/ A.CODIGO_ORDEM_ABASTECIMENTO, A.ID_CTE_VIAGEM, V.DATA_EMISSAO, A.QUANTIDADE,"
    "       A.SEQUENCIAL_NOTA_ENTRADA"
    "  FROM TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO A JOIN TALVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"
    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO";

// The items of the orders linked to the invoice for one material.
const char* const kSqlItensOrdemCompra =
    "SELECT /*PRG #1754*/ IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA, IC.CODIGO_MATERIAL,"
    "       NVL(M.NOME, M.DESCRICAO) DESCR_MATERIAL, IC.QUANTIDADE, IC.QUANTIDADE_RECEBIDA,"
    "       M.CODIGO_UNIDADE_MEDIDA, IC.VALOR_UNITARIO, IC.FRETE,"
    "       NVL(IC.VALOR_ICMS_ST, 0) + NVL(IC.VALOR_IPI, 0) VALOR_IMPOSTOS, IC.DESCONTO_VALOR, IC.ACRESCIMO_VALOR,"
    "       IC.VALOR_TOTAL, IC.ANO_ORDEM_COMPRA || '/' || IC.NUMERO_ORDEM_COMPRA ANO_NUMERO_ORDEM_COMPRA,"
    "       NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, 0) QUANTIDADE_SALDO,"
    "       IC.CODIGO_MATERIAL || ' - ' || NVL(M.NOME, M.DESCRICAO) CODIGO_DESCRICAO_MATERIAL"
    "  FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
    "  JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
    "  JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
    "                               AND IC.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada AND IC.CODIGO_MATERIAL = :codigo_material"
    " ORDER BY IC.ANO_ORDEM_COMPRA, IC.NUMERO_ORDEM_COMPRA, IC.ID_ITEM_COMPRA";

// A grid with its buttons at the right of a group box.
ui::DBGrid* GradeDoGrupo(TF_Nota_Entrada_Detalhe_Novo* f, ui::GroupBox* grupo, const std::string& nome,
                         ui::Button** adiciona, const char* nomeAdiciona, ui::Button** exclui, const char* nomeExclui) {
  auto* botoes = new ui::Panel(f, nome + "_botoes", grupo);
  // The panel's 34 pixels are the 26 of a button plus a margin of 4 on each side. The second
  // button sits at 32, which is 4 + 24 for the first one plus another gap of 4.
  botoes->SetAlign(ui::Align::Right);
  botoes->SetWidth(34);
  *adiciona = new ui::Button(f, nomeAdiciona, botoes);
  (*adiciona)->SetCaption("+");
  (*adiciona)->SetHint("Adiciona registro ");
  (*adiciona)->SetBounds(4, 4, 26, 24);
  *exclui = new ui::Button(f, nomeExclui, botoes);
  (*exclui)->SetCaption("-");
  (*exclui)->SetHint("Exclui registro ");
  (*exclui)->SetBounds(4, 32, 26, 24);
  // The grid takes the space the button panel leaves in the group. The two buttons go back through
  // the pointer arguments, so the caller can attach the click handlers only after this returns.
  auto* grade = new ui::DBGrid(f, nome, grupo->Widget());
  grade->SetAlign(ui::Align::Client);
  return grade;
}

// Adds one column per (field, caption, width) entry. The component name joins the grid's name and
// the field, as in "grd_OrdemCompra" + "CODIGO_EMPENHO", so two grids can show the same field
// without sharing a component name.
void Colunas(TF_Nota_Entrada_Detalhe_Novo* f, ui::DBGrid* grade, const std::string& nome,
             std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
  for (const auto& [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(f, nome + campo, grade, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
}

}  // namespace

// PRAZO_PAGAMENTO comes from the quotations of the order's purchase process that belong to the
// order's supplier. MAX reduces several matches to the single value a scalar subquery may return.
// When there is none, the package function's text is used instead, and either result is cut to 40
// characters.
const char* const TF_Nota_Entrada_Detalhe_Novo::kSqlOrdemCompraEntregue =
    "SELECT /*PRG #1754*/ E.*, O.NUMERO_ORDEM, O.CODIGO_EMPENHO, O.VALOR_TOTAL,"
    "       SUBSTR(NVL((SELECT MAX(CP.DESCRICAO) FROM TALVO_MAT.COTACAO_COMPRA CC"
    "                     JOIN TALVO_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA"
    "                                                               AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR"
    "                     JOIN TALVO_MAT.CONDICAO_PAGAMENTO_COMPRA CP"
    "                       ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA"
    "                    WHERE CC.ANO_PROCESSO = O.ANO_PROCESSO AND CC.NUMERO_PROCESSO = O.NUMERO_PROCESSO),"
    "                   TALVO_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA)),"
    "              1, 40) PRAZO_PAGAMENTO"
    "  FROM TALVO_MAT.V_ORDEM_COMPRA_ENTREGUE E JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
    " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
    " ORDER BY E.ID_ORDEM_COMPRA_ENTREGUE";

// Wires queries, update statements, grids and buttons together. The group boxes and grd_Itens must
// already exist, because the new grids are placed inside the former and the detail level is
// attached to the latter. No invoice is loaded here; AbreOrdens does that afterwards.
void TF_Nota_Entrada_Detalhe_Novo::CriaOrdens() {
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Ordem_Compra_Entregue, &Q_ItensOrdemCompra, &Q_OrdemAbastecimento}) q->SetDatabase(base);
  Q_Ordem_Compra_Entregue.Name = "Q_Ordem_Compra_Entregue";
  Q_Ordem_Compra_Entregue.SQL().SetText(kSqlOrdemCompraEntregue);
  // Only the link's key, the order and the invoice are written. The other fields of the row come
  // from the view and the joined order, so changing them in the dataset has no effect on the
  // database.
  Upd_Ordem_Compra_Entregue.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (:ID_ORDEM_COMPRA_ENTREGUE, :ID_ORDEM_COMPRA, :SEQUENCIAL_NOTA_ENTRADA)");
  Upd_Ordem_Compra_Entregue.ModifySQL.SetText(
      "UPDATE TALVO_MAT.ORDEM_COMPRA_ENTREGUE SET ID_ORDEM_COMPRA = :ID_ORDEM_COMPRA,"
      " SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_ENTREGUE = :OLD_ID_ORDEM_COMPRA_ENTREGUE");
  Upd_Ordem_Compra_Entregue.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE ID_ORDEM_COMPRA_ENTREGUE = :OLD_ID_ORDEM_COMPRA_ENTREGUE");
  // The query is a join, so its rows are written through the three statements above. With cached
  // updates a Post stays in memory until ApplyUpdates sends it, and CommitUpdates then clears the
  // cache.
  Q_Ordem_Compra_Entregue.SetCachedUpdates(true);
  Q_Ordem_Compra_Entregue.SetUpdateObject(&Upd_Ordem_Compra_Entregue);
  DS_Ordem_Compra_Entregue.SetDataSet(&Q_Ordem_Compra_Entregue);
  Q_Ordem_Compra_Entregue.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* v = ds.FindField("VALOR_TOTAL")) v->DisplayFormat = "###,###,##0.00";
  };
  // The key is drawn as soon as the row is inserted, not when it is stored. BeforePost relies on
  // this to tell the row apart from the invoice's other links; an abandoned insert simply leaves a
  // gap in the sequence.
  Q_Ordem_Compra_Entregue.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ORDEM_COMPRA_ENTREGUE").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_ORDEM_COMPRA_ENTREGUE"));
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  };
  // The checks before a link is stored: one order per invoice when so configured, the order of the
  // supplier's group, and an order issued after the invoice refused when the category says so.
  Q_Ordem_Compra_Entregue.BeforePost = [this](db::DataSet& ds) {
    const db::Value chave = ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Counts the stored links of the invoice except the row being posted. With link 10 stored,
    // editing link 10 counts 0 and goes on, while posting a new link 11 counts 1 and is refused.
    // Without the second condition an existing link could never be changed under the one-order
    // setting.
    if (PermiteVariasOrdensCompra() == 0 && !ds.FieldByName("NUMERO_ORDEM").IsNull() &&
        Num(Base().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND ID_ORDEM_COMPRA_ENTREGUE <> :L",
                              {{"N", chave}, {"L", ds.FieldByName("ID_ORDEM_COMPRA_ENTREGUE").Value()}})) > 0) {
      ui::MessageDlg(kMensagemUmaOrdem, ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // A row without an order number is dropped with no message. The check above skips such rows,
    // so leaving a blank line does not bring up the one-order error.
    if (ds.FieldByName("NUMERO_ORDEM").IsNull()) ui::Abort();
    // Looks the typed number up among the orders of the supplier's document group. The results are
    // read by position below (0, 1, 2, 3, 6 and 7), so the column order of kSqlOrdemDigitada must
    // not change without changing these reads as well.
    auto st = Base().Prepare(TF_Nota_Entrada_Detalhe_Ordem_Novo::kSqlOrdemDigitada);
    st.BindAll({{"NUMERO", ds.FieldByName("NUMERO_ORDEM").Value()},
                {"DOC", db::Value(DocumentoGrupoFornecedor())},
                db::Param{"EMISSAO", MainTable ? MainTable->FieldByName("DATA_EMISSAO").Value() : db::Value(), true},
                {"ABERTA", 0}});
    // No row can mean that the number does not exist or that the order belongs to another
    // supplier. The query does not tell the two apart, which is why the message names both.
    if (!st.Step()) {
      ui::MessageDlg("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // Turns the typed number into the order's id, the only one of these values that the insert and
    // update statements store. The others are copied so that the grid shows the right order before
    // the query is read again.
    ds.FieldByName("ID_ORDEM_COMPRA").SetValue(st.Column(0));
    ds.FieldByName("ANO_ORDEM_COMPRA").SetValue(st.Column(1));
    ds.FieldByName("NUMERO_ORDEM_COMPRA").SetValue(st.Column(2));
    ds.FieldByName("CODIGO_EMPENHO").SetValue(st.Column(6));
    ds.FieldByName("PRAZO_PAGAMENTO").SetValue(st.Column(7));
    ds.FieldByName("DATA_EMISSAO").SetValue(st.Column(3));
    const db::Value emissaoNota = MainTable ? MainTable->FieldByName("DATA_EMISSAO").Value() : db::Value();
    // Dates are day numbers with the time as a fraction, and floor removes the time. An invoice at
    // 45000.0 and an order at 45000.6 are the same day and pass; an order at 45001.2 gives 45000 <
    // 45001 and is refused. If either date is null, the comparison is skipped.
    if (validar_emissao_compra() && !emissaoNota.IsNull() && !st.Column(3).IsNull() &&
        std::floor(emissaoNota.AsFloat()) < std::floor(st.Column(3).AsFloat())) {
      ui::MessageDlg("A emissão da ordem compra (" + db::FormatDateTime("dd/mm/yyyy", st.Column(3).AsFloat()) +
                         ") não pode ser maior que a emissão da nota (" +
                         db::FormatDateTime("dd/mm/yyyy", emissaoNota.AsFloat()) + ") !",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
  };

  grd_OrdemCompra = GradeDoGrupo(this, GroupBox1, "grd_OrdemCompra", &b_add_ordem, "b_add_ordem", &b_exclui_ordem,
                                 "b_exclui_ordem");
  Colunas(this, grd_OrdemCompra, "grd_OrdemCompra",
          {{"ANO_ORDEM_COMPRA", "Ano", 45}, {"NUMERO_ORDEM_COMPRA", "Número", 60},
           {"CODIGO_EMPENHO", "Conta Contábil", 95},
           {"PRAZO_PAGAMENTO", "Prazo Pagamento", 150}});
  grd_OrdemCompra->SetDataSource(&DS_Ordem_Compra_Entregue);
  b_add_ordem->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick);
  b_exclui_ordem->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick);

  // Cattle orders.
  updOrdCompAnimais.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA,"
      " ID_ORDEM_COMPRA_GADO) VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)");
  updOrdCompAnimais.ModifySQL.SetText(
      "UPDATE TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
      " ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO");
  updOrdCompAnimais.DeleteSQL.SetText("DELETE FROM TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"
                                      " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO");
  // As with the purchase orders, Post only fills the cache. btnAdicionaOcClick and
  // btnExcluiOcClick apply it inside a transaction straight away, so nothing waits for the
  // invoice's own save.
  qryOrdCompAnimais.SetCachedUpdates(true);
  qryOrdCompAnimais.SetUpdateObject(&updOrdCompAnimais);
  DS_OrdCompAnimais.SetDataSet(&qryOrdCompAnimais);
  // A new row receives only its key, the invoice and the chosen cattle order. The joined columns
  // stay null until the query is reopened, so they must not be required or Post would reject the
  // row.
  qryOrdCompAnimais.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* v = ds.FindField("VALOR_TOTAL")) v->DisplayFormat = "###,###,##0.00";
    // The order's own columns are shown, not written.
    for (const char* c : {"VALOR_TOTAL", "PROPRIEDADE", "PECUARISTA"})
      if (db::Field* f = ds.FindField(c)) f->Required = false;
  };
  // Fills the key and the invoice. The third stored column, ID_ORDEM_COMPRA_GADO, is set by
  // btnAdicionaOcClick between Insert and Post.
  qryOrdCompAnimais.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_NOTA_ENTRADA_ORD_COMP_GADO").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"));
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  };
  grd_OrdCompAnimais = GradeDoGrupo(this, groupOrdemCompraAnimais, "grd_OrdCompAnimais", &btnAdicionaOc, "btnAdicionaOc",
                                    &btnExcluiOc, "btnExcluiOc");
  Colunas(this, grd_OrdCompAnimais, "grd_OrdCompAnimais",
          {{"ID_ORDEM_COMPRA_GADO", "Núumero", 60}, {"PECUARISTA", "Pecuarista", 150}, {"PROPRIEDADE", "Propriedade", 120},
           {"VALOR_TOTAL", "Valor Total", 90}});
  grd_OrdCompAnimais->SetDataSource(&DS_OrdCompAnimais);
  btnAdicionaOc->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick);
  btnExcluiOc->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick);

  // Supply orders: an order belongs to the invoice through its own column.
  Q_OrdemAbastecimento.Name = "Q_OrdemAbastecimento";
  // This query has no update object because it only feeds the grid. Links are made and removed by
  // direct UPDATE statements in the two click handlers, which is why the query has to be reopened
  // after each change.
  Q_OrdemAbastecimento.SQL().SetText(kSqlOrdemAbastecimento);
  DS_OrdemAbastecimento.SetDataSet(&Q_OrdemAbastecimento);
  // Pads the code to at least five digits: 42 is shown as 00042, and 123456 stays whole.
  Q_OrdemAbastecimento.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* c = ds.FindField("CODIGO_ORDEM_ABASTECIMENTO")) c->DisplayFormat = "#00000";
  };
  grd_OrdemAbastecimento = GradeDoGrupo(this, gbOrdemAbastecimento, "grd_OrdemAbastecimento",
                                        &btnAdicionaOrdemAbastecimento, "btnAdicionaOrdemAbastecimento",
                                        &btnExcluiOrdemAbastecimento, "btnExcluiOrdemAbastecimento");
  Colunas(this, grd_OrdemAbastecimento, "grd_OrdemAbastecimento",
          {{"CODIGO_ORDEM_ABASTECIMENTO", "Abastecimento", 90}, {"ID_CTE_VIAGEM", "Viagem", 70},
           {"DATA_EMISSAO", "Data Emissão", 90}});
  grd_OrdemAbastecimento->SetDataSource(&DS_OrdemAbastecimento);
  btnAdicionaOrdemAbastecimento->OnClick =
      ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick);
  btnExcluiOrdemAbastecimento->OnClick =
      ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick);

  // The order items of an invoice item: the detail level of the items grid.
  Q_ItensOrdemCompra.Name = "Q_ItensOrdemCompra";
  // The balance is ordered minus received with nulls as zero: 100 ordered and 30 received leave
  // 70, and it goes negative when more was received than ordered. Orders reach their items through
  // year and number together, since the item table is not joined by order id.
  Q_ItensOrdemCompra.SQL().SetText(kSqlItensOrdemCompra);
  // The fields are taken by reference, with no test for a missing one, so each name listed here
  // must remain a column or alias of kSqlItensOrdemCompra.
  Q_ItensOrdemCompra.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "ACRESCIMO_VALOR", "DESCONTO_VALOR", "VALOR_TOTAL"})
      ds.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
      ds.FieldByName(c).DisplayFormat = "#,###,###,##0.0000 UN";
  };
  const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
  // The second entry of each column is a field name of Q_ItensOrdemCompra. An alias renamed in the
  // SQL has to be renamed here too.
  grd_Itens->DetailColumns = {{"Ano/OC", "ANO_NUMERO_ORDEM_COMPRA", 70, esquerda},
                              {"Ítem OC", "ID_ITEM_COMPRA", 60, direita},
                              {"Material", "CODIGO_MATERIAL", 60, direita},
                              {"Nome", "DESCR_MATERIAL", 180, esquerda},
                              {"Qtd. Solicitada", "QUANTIDADE", 110, direita},
                              {"Qtd. Recebida", "QUANTIDADE_RECEBIDA", 110, direita},
                              {"Und.", "CODIGO_UNIDADE_MEDIDA", 45, esquerda},
                              {"Vl. Unitário", "VALOR_UNITARIO", 85, direita},
                              {"Frete", "FRETE", 70, direita},
                              {"Impostos", "VALOR_IMPOSTOS", 70, direita},
                              {"Desconto", "DESCONTO_VALOR", 70, direita},
                              {"Acréscimo", "ACRESCIMO_VALOR", 70, direita},
                              {"Total", "VALOR_TOTAL", 85, direita}};
  // Runs when the grid asks for the rows under an invoice item. The search is by material alone,
  // so two invoice items with the same material show the same order items. One query serves all
  // the items, so its rows must be handed to the view before it is opened for another one.
  grd_Itens->OnGetDetailRows = [this](ui::GridView* v, const ui::GridRecord& item, std::vector<ui::GridDetailRow>& rows) {
    AbreItensOrdemCompra(item.Value("CODIGO_MATERIAL"));
    v->AppendDetailRows(Q_ItensOrdemCompra, rows);
  };

  // The entry form is bound to the same data source as the grid, so what is typed there goes into
  // Q_Ordem_Compra_Entregue and passes through the handlers set above. Cabecalho and the link must
  // be in place before b_add_ordemClick or b_exclui_ordemClick uses the form.
  F_Nota_Entrada_Detalhe_Ordem_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Ordem_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Ordem_Novo->Cabecalho = this;
  F_Nota_Entrada_Detalhe_Ordem_Novo->Liga(&DS_Ordem_Compra_Entregue);
}

// Closing first makes Open run the query again with the current key. Without a header table the
// parameter is null, and a comparison with null matches no row, so the grid comes up empty.
void TF_Nota_Entrada_Detalhe_Novo::AbreOrdemCompraEntregue() {
  Q_Ordem_Compra_Entregue.Close();
  Q_Ordem_Compra_Entregue.ParamByName("sequencial_nota_entrada")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_Ordem_Compra_Entregue.Open();
}

// Loads the three order grids for the current invoice. Q_ItensOrdemCompra is left out because it
// also needs a material and is opened on demand by AbreItensOrdemCompra.
void TF_Nota_Entrada_Detalhe_Novo::AbreOrdens() {
  const db::Value chave = MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value();
  AbreOrdemCompraEntregue();
  qryOrdCompAnimais.Close();
  qryOrdCompAnimais.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
  qryOrdCompAnimais.Open();
  Q_OrdemAbastecimento.Close();
  Q_OrdemAbastecimento.ParamByName("sequencial_nota_entrada").SetValue(chave);
  Q_OrdemAbastecimento.Open();
}

// Used by both the grid's detail level and b_Historico_OCClick, each call replacing the rows of
// the one before. Both parameters must be set before Open; with no header the key is null and the
// result is empty.
void TF_Nota_Entrada_Detalhe_Novo::AbreItensOrdemCompra(const db::Value& material) {
  Q_ItensOrdemCompra.Close();
  Q_ItensOrdemCompra.ParamByName("sequencial_nota_entrada")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_ItensOrdemCompra.ParamByName("codigo_material").SetValue(material);
  Q_ItensOrdemCompra.Open();
}

// Gives the head office's document when there is one, otherwise the supplier's own, so an order of
// any branch can be matched through the group. Values are trimmed: a CGC_MATRIZ holding only
// spaces counts as empty and falls back to CGC_FORNECEDOR. A missing field or a null gives an
// empty string too.
std::string TF_Nota_Entrada_Detalhe_Novo::DocumentoGrupoFornecedor() const {
  if (!MainTable) return {};
  const auto texto = [this](const char* c) {
    const db::Field* f = MainTable->FindField(c);
    return f && !f->IsNull() ? QString::fromStdString(f->AsString()).trimmed().toStdString() : std::string();
  };
  const std::string matriz = texto("CGC_MATRIZ");
  return matriz.empty() ? texto("CGC_FORNECEDOR") : matriz;
}

// Zero means a single order per invoice; the callers treat any other value as permission for
// several. A null parameter or the lack of a header also gives zero, so the restrictive rule is
// the default.
int TF_Nota_Entrada_Detalhe_Novo::PermiteVariasOrdensCompra() const {
  if (!MainTable) return 0;
  return static_cast<int>(Num(BuscaCampo("TALVO_MAT.NOTA_ENTRADA_PARAMETROS", "PERMITE_VARIAS_ORDENS_COMPRA",
                                         "CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA").Value())));
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(ui::Component*) {
  if (!MainTable || !b_add_ordem->Enabled() || !GroupBox1->Enabled()) return;
  db::DataSet& n = *MainTable;
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // Asked before anything is saved, so answering no leaves the invoice exactly as it was.
  if (Num(Base().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                            {{"N", chave}})) > 0 &&
      ui::MessageDlg("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    return;
  // The invoice is saved first because the link refers to it by key, and the link is written on
  // its own. Edit() then reopens the header so that the user can go on and the totals can be
  // changed below.
  if (!EmEdicao(n)) n.Edit();
  Grava();
  n.Edit();
  // Refuses here so that the user does not fill in the entry form for nothing. The new link does
  // not exist yet, so every stored one counts, unlike in BeforePost, where the row itself is left
  // out.
  if (PermiteVariasOrdensCompra() == 0 &&
      Num(Base().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE"
                            " WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                            {{"N", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}})) > 0) {
    ui::MessageDlg(kMensagemUmaOrdem, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Reopened before the form so that the new row is added under the saved invoice's key, and again
  // after it to read what was stored together with the joined order columns.
  AbreOrdemCompraEntregue();
  F_Nota_Entrada_Detalhe_Ordem_Novo->NovoRegistro(Q_Ordem_Compra_Entregue);
  AbreOrdemCompraEntregue();
  // The header's weight and totals follow the orders, and it is saved again.
  PesoNota();
  // The exit handlers are called directly, as if the user had left those fields, to rerun their
  // calculations. They must come after PesoNota and before the save, or the header would be stored
  // with the earlier figures.
  DBEdit7Exit(DBEdit7);
  TotalExit(DBEdit29);
  if (!EmEdicao(n)) n.Edit();
  Grava();
  n.Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(ui::Component*) {
  if (!b_exclui_ordem->Enabled() || !GroupBox1->Enabled() || Q_Ordem_Compra_Entregue.IsEmpty()) return;
  // The items generated from the order stay on the invoice.
  F_Nota_Entrada_Detalhe_Ordem_Novo->ExcluiRegistro(Q_Ordem_Compra_Entregue);
  // Only the list is refreshed. Unlike adding, removing a link neither recalculates the header nor
  // saves it.
  AbreOrdemCompraEntregue();
}

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(ui::Component*) {
  if (!MainTable || !btnAdicionaOc->Enabled()) return;
  db::DataSet& n = *MainTable;
  if (!EmEdicao(n)) n.Edit();
  // This save may go on before its cattle orders are linked.
  valida_ordem_compra_animais = false;
  // The flag is a member read by later saves, so it has to return to true whether Grava succeeds
  // or throws. Left at false, the cattle order check would stay off for the rest of the form's
  // life.
  try {
    Grava();
  } catch (...) {
    valida_ordem_compra_animais = true;
    throw;
  }
  valida_ordem_compra_animais = true;
  n.Edit();
  Foca(grd_OrdCompAnimais);
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // Offers orders with a total above zero, newest first, that this invoice does not have yet. A
  // null total counts as zero and is left out. The exclusion looks at this invoice only, so an
  // order linked to a different invoice is still listed.
  const db::Value escolhida = PesquisaGlobal5(GetApplication())
                                  .Open("SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO \"Número\","
                                        " TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G999D90') \"Valor\","
                                        " O.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\","
                                        " PR.DESCRICAO \"Propriedade\""
                                        " FROM TALVO_PEC.ORDEM_COMPRA_GADO O"
                                        " LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PR"
                                        "   ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
                                        " LEFT JOIN TALVO_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA"
                                        " LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = NVL(P.ID_ENTIDADE, O.ID_ENTIDADE)"
                                        " WHERE NVL(O.VALOR_TOTAL, 0) > 0 AND NOT EXISTS (SELECT 1"
                                        "   FROM TALVO_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO G"
                                        "  WHERE G.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
                                        "    AND G.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
                                        " ORDER BY O.DATA_EMISSAO DESC",
                                        1, 1, 1, pgWordSearch, "", {{"NOTA", chave}});
  // Done before the test for a cancelled choice, so the grid follows the saved invoice's key even
  // when nothing was picked.
  qryOrdCompAnimais.Close();
  qryOrdCompAnimais.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
  qryOrdCompAnimais.Open();
  if (escolhida.IsNull()) return;
  db::Database& banco = DataModule_Library->Database1;
  // Starts a transaction only when none is open. On failure just the one started here is rolled
  // back, leaving an outer one to whoever began it; the commit below, however, ends whichever
  // transaction is open.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    qryOrdCompAnimais.Insert();
    qryOrdCompAnimais.FieldByName("ID_ORDEM_COMPRA_GADO").SetValue(escolhida);
    qryOrdCompAnimais.Post();
    qryOrdCompAnimais.ApplyUpdates();
    if (banco.InTransaction()) banco.Commit();
    // The cache is cleared only after the database commit, so a failure before that point never
    // marks the row as stored.
    qryOrdCompAnimais.CommitUpdates();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    // Reopening throws away the pending row, so the grid goes back to what the database holds
    // before the error is passed on.
    qryOrdCompAnimais.Close();
    qryOrdCompAnimais.Open();
    throw;
  }
  // The inserted row holds only keys; reading it again brings the breeder, the property and the
  // total.
  qryOrdCompAnimais.Close();
  qryOrdCompAnimais.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(ui::Component*) {
  if (!btnExcluiOc->Enabled() || !qryOrdCompAnimais.Active() || qryOrdCompAnimais.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Database& banco = DataModule_Library->Database1;
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    // Delete only marks the row in the cache; ApplyUpdates runs the DELETE. On success the row is
    // already gone from the dataset, so no reopening is needed, while the failure path reopens to
    // bring it back.
    qryOrdCompAnimais.Delete();
    qryOrdCompAnimais.ApplyUpdates();
    if (banco.InTransaction()) banco.Commit();
    qryOrdCompAnimais.CommitUpdates();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    qryOrdCompAnimais.Close();
    qryOrdCompAnimais.Open();
    throw;
  }
}

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick(ui::Component*) {
  if (!MainTable || !btnAdicionaOrdemAbastecimento->Enabled()) return;
  db::DataSet& n = *MainTable;
  Foca(grd_OrdemAbastecimento);
  if (!EmEdicao(n)) n.Edit();
  Grava();
  n.Edit();
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // Reopens the grid's query on every way out from here: a cancelled choice, an exception or the
  // normal end. The destructor runs after the commit at the end of the method, so the newly linked
  // order is included.
  struct Reabre {
    TF_Nota_Entrada_Detalhe_Novo* f;
    ~Reabre() {
      f->Q_OrdemAbastecimento.Close();
      f->Q_OrdemAbastecimento.Open();
    }
  } reabre{this};
  // Must be set before the first return below, since the reopening in the destructor uses this
  // value.
  Q_OrdemAbastecimento.ParamByName("sequencial_nota_entrada").SetValue(chave);
  // Lists supply orders of the invoice's supplier that are neither cancelled nor tied to any
  // invoice. The link is a single column of the order, so an order can belong to one invoice at
  // most, whereas cattle orders use a link table.
  const db::Value escolhida = PesquisaGlobal5(GetApplication())
                                  .Open("SELECT /*PRG #1754*/ A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\","
                                        " A.ID_CTE_VIAGEM \"Viagem\", V.DATA_EMISSAO \"Data Emissão\""
                                        " FROM TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO A"
                                        " JOIN TALVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"
                                        " WHERE A.DATA_CANCELAMENTO IS NULL AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL"
                                        "   AND A.CODIGO_FORNECEDOR = :FORNECEDOR"
                                        " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO",
                                        1, 1, 1, pgWordSearch, "",
                                        {{"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
  if (escolhida.IsNull()) return;
  // The IS NULL condition is repeated because another user may take the order while the list is
  // open. In that case no row is updated, the other invoice keeps the order, and the reopened grid
  // does not show it.
  Base().ExecuteWith("UPDATE /*PRG #1754*/ TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = :N"
                     " WHERE CODIGO_ORDEM_ABASTECIMENTO = :A AND SEQUENCIAL_NOTA_ENTRADA IS NULL",
                     {{"N", chave}, {"A", escolhida}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick(ui::Component*) {
  if (!btnExcluiOrdemAbastecimento->Enabled() || !Q_OrdemAbastecimento.Active() || Q_OrdemAbastecimento.IsEmpty()) return;
  if (ui::MessageDlg("Deseja remover a Ordem de Abastecimento selecionada?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  // Unlinking only empties the invoice column. The supply order itself remains and, unless
  // cancelled, is offered again by btnAdicionaOrdemAbastecimentoClick.
  Base().ExecuteWith("UPDATE /*PRG #1754*/ TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                     " WHERE CODIGO_ORDEM_ABASTECIMENTO = :A",
                     {{"A", Q_OrdemAbastecimento.FieldByName("CODIGO_ORDEM_ABASTECIMENTO").Value()}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
  Q_OrdemAbastecimento.Close();
  Q_OrdemAbastecimento.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(ui::Component*) {
  if (!Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty()) return;
  AbreItensOrdemCompra(Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").Value());
  // When no linked order contains the material, there is no history to show and the window is not
  // created.
  if (Q_ItensOrdemCompra.IsEmpty()) return;
  // Created without an owner, so it is released here by hand. It works on the shared
  // Q_ItensOrdemCompra, already positioned on the current item's material by the call above.
  auto* historico = ui::Form::Create<TF_Nota_Entrada_Detalhe_OC_Novo>(nullptr);
  historico->Mostra(Q_ItensOrdemCompra);
  ui::Free(historico);
}
