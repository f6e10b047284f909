// The item screen's batch tab "Lote Validade": the batches of a material controlled by batch and
// validity, each written as it is posted, their total in the material's stock unit, "Adiciona" with
// the product lookup, "Modifica", "Exclui" and the grid's column exits. Only the batch "Adiciona"
// appends goes without the field checks; every later post is checked.
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

using T = TF_Nota_Entrada_Detalhe_Item_Novo;

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// The item's own batches not transferred away, then the batches transferred to it with the
// transfer's quantity.
const char* const kLotesDoItem =
    "SELECT L.ID_LOTE_VALIDADE, L.SEQUENCIAL_ITEM_ENTRADA, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_VALIDADE,"
    "       L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.REFERENCIA2, L.ID_ITEM_COMPRA,"
    "       L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA, 0 TRANSFERIDO"
    "  FROM TALVO_MAT.LOTE_VALIDADE L"
    " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.LOTE_VALIDADE_TRANSFERENCIA T"
    "                    WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE"
    "                      AND T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA)"
    " UNION ALL "
    "SELECT L.ID_LOTE_VALIDADE, NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA), L.SEQUENCIAL_PRODUTO,"
    "       T.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.REFERENCIA2,"
    "       L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA, 1 TRANSFERIDO"
    "  FROM TALVO_MAT.LOTE_VALIDADE_TRANSFERENCIA T"
    "  JOIN TALVO_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE"
    " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA";

// A null dataset counts as not being edited, so a caller may pass MainTable before an item is
// bound.
bool EmEdicaoLote(const db::DataSet* d) {
  return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

// An error box, the grid on the column of the field refused, and the post given up silently.
[[noreturn]] void Recusa(ui::DBGrid* grade, const std::string& texto, int coluna) {
  // The message comes first because Abort leaves by throwing and nothing after it runs. The column
  // is focused in between, so the user returns to the cell that was refused; an index past the
  // grid's last column only skips the focusing.
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  if (grade && coluna < static_cast<int>(grade->Columns().size())) grade->SetFocusedColumnIndex(coluna);
  ui::Abort();
}

}  // namespace

// Sets up the queries, their events and the button bar once. The list and the total are built
// around the same kLotesDoItem text, so both count the same batches; a change to which batches
// belong to the item has to stay in that one text.
void T::CriaLotes() {
  // The left joins keep a batch whose product or unit is missing. TRANSFERIDO sorts the item's own
  // batches (0) ahead of those transferred to it (1).
  Q_LoteValidade.SQL().SetText(
      std::string("SELECT /*PRG #1757*/ X.ID_LOTE_VALIDADE, X.SEQUENCIAL_ITEM_ENTRADA, X.SEQUENCIAL_PRODUTO,"
                  "       P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, X.QUANTIDADE,"
                  "       X.DATA_VALIDADE, X.NUMERO_LOTE_FABRICA, X.DOCUMENTO, X.REFERENCIA, X.REFERENCIA2,"
                  "       X.ID_ITEM_COMPRA, X.ID_DEVOLUCAO_CLIENTE_ITEM, X.ETIQUETA_IMPRESSA, X.TRANSFERIDO"
                  "  FROM (") +
      kLotesDoItem +
      ") X LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO"
      "  LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA"
      " ORDER BY X.TRANSFERIDO, X.ID_LOTE_VALIDADE");
  // Only columns of LOTE_VALIDADE are written. The product's code, description and unit come from
  // the joins in the select and have no place here.
  Upd_LoteValidade.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.LOTE_VALIDADE /*PRG #1757*/ (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2)"
      " VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE,"
      " :NUMERO_LOTE_FABRICA, :DOCUMENTO, :REFERENCIA, :REFERENCIA2)");
  Upd_LoteValidade.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.LOTE_VALIDADE /*PRG #1757*/ WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
  // Each product quantity is converted before the sum. If a batch of 3 boxes converts to 36 and
  // another without product holds 5, the total is 41. With no batches NVL turns the null sum into
  // 0.
  Q_TotalLote.SQL().SetText(
      // A batch without a product counts in the material's unit.
      std::string("SELECT /*PRG #1757*/ NVL(SUM(CASE WHEN X.SEQUENCIAL_PRODUTO IS NULL THEN X.QUANTIDADE ELSE"
                  " TALVO_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(X.SEQUENCIAL_PRODUTO, X.QUANTIDADE)"
                  " END), 0) QUANTIDADE FROM (") +
      kLotesDoItem + ") X");
  DS_TotalLote.SetDataSet(&Q_TotalLote);
  // The handlers form a chain: the insert has to be permitted, the post is validated before
  // writing, and the total is read again after each post or delete.
  Q_LoteValidade.BeforeInsert = [this](db::DataSet& ds) { Q_LoteValidadeBeforeInsert(ds); };
  Q_LoteValidade.BeforePost = [this](db::DataSet& ds) { Q_LoteValidadeBeforePost(ds); };
  Q_LoteValidade.AfterPost = [this](db::DataSet& ds) { Q_LoteValidadeAfterPost(ds); };
  Q_LoteValidade.AfterDelete = [this](db::DataSet&) { AbreTotalLote(); };
  // Three decimals, the same precision at which Q_LoteValidadeAfterPost compares the total with
  // the invoice.
  Q_LoteValidade.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
  };
  Q_TotalLote.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000"; };

  QWidget* aba = TabLoteValidade->Widget();
  auto* barra = new ui::Panel(this, "pnlBotoesLote", aba);
  barra->SetAlign(ui::Align::Bottom);
  barra->SetHeight(30);
  // Takes the member pointer by reference, so the button it creates is stored in the form's own
  // field.
  const auto botao = [&](ui::SpeedButton*& b, const char* nome, const char* texto, const char* dica, int x) {
    b = new ui::SpeedButton(this, nome, barra->Widget());
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetBounds(x, 4, 80, 22);
  };
  botao(b_AdicionaLote, "b_AdicionaLote", "Adiciona", "Adiciona um novo registro", 4);
  botao(b_ModificaLote, "b_ModificaLote", "Modifica", "Edita o registro corrente", 88);
  botao(b_ExcluiLote, "b_ExcluiLote", "Exclui   ", "Exclui o registro corrente", 172);
  b_AdicionaLote->OnClick = ui::Handler(this, &T::b_AdicionaLoteClick);
  b_ModificaLote->OnClick = ui::Handler(this, &T::b_ModificaLoteClick);
  b_ExcluiLote->OnClick = ui::Handler(this, &T::b_ExcluiLoteClick);
  auto* rotulo = new ui::Label(this, "lblTotalLote", barra->Widget());
  rotulo->SetCaption("Total do Lote");
  rotulo->SetBounds(420, 8, 80, 14);
  DBTxtTotalLote = new ui::DBEdit(this, "DBTxtTotalLote", barra->Widget());
  DBTxtTotalLote->SetBounds(504, 4, 110, 21);
  DBTxtTotalLote->SetReadOnly(true);
  DBTxtTotalLote->SetTabStop(false);
  DBTxtTotalLote->SetField(ui::BindField(&DS_TotalLote, "QUANTIDADE"));
  // The grid reports the column left as a pointer, while DBGrid2ColExit works by position, so the
  // pointer is looked up among the columns. A column that is not found triggers nothing.
  DBGrid2->OnColExit = [this](ui::GridView* g, ui::GridColumn* deixada) {
    const auto& colunas = g->Columns();
    for (size_t i = 0; i < colunas.size(); ++i)
      if (colunas[i] == deixada) DBGrid2ColExit(static_cast<int>(i));
  };
}

// The query is closed first so that reopening runs it again with the current item's key; the sum
// is calculated by the database, not from the rows in the grid.
void T::AbreTotalLote() {
  Q_TotalLote.Close();
  Q_TotalLote.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  Q_TotalLote.Open();
  DBTxtTotalLote->Refresh();  // with the display format AfterOpen set
}

// Despite its plain COUNT this counts pairs: every product of the material (P) times those in the
// material's own unit with a pack of 1 (P2). Three products, one of them in that unit, give 3 x 1
// = 3; a single product in that unit gives 1; with none in that unit the result is 0.
double T::ContaProdutosUnidadeMaterial() {
  return Num(Base().QueryValue(
      "SELECT /*PRG #1757*/ COUNT(*) FROM TALVO_VEN.PRODUTO P, TALVO_VEN.PRODUTO P2, TALVO_MAT.MATERIAL M"
      " WHERE P.CODIGO_MATERIAL = :MATERIAL AND P2.CODIGO_MATERIAL = :MATERIAL"
      "   AND M.CODIGO_MATERIAL = P2.CODIGO_MATERIAL AND P2.UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA"
      "   AND NVL(P2.QUANTIDADE_EMBALAGEM, 1) = 1",
      {{"MATERIAL", Valor(MainTable, "CODIGO_MATERIAL")}}));
}

void T::b_AdicionaLoteClick(ui::Component*) {
  ClickAdiciona = true;
  if (!MainTable || !EmEdicaoLote(MainTable)) return;
  db::DataSet& item = *MainTable;
  // The batch will carry the item's key, so the item is saved first. The save may end the edit
  // state, which is then restored.
  Grava();
  if (!EmEdicaoLote(MainTable)) item.Edit();
  // Without this flag Q_LoteValidadeBeforeInsert would abort the Append further down.
  permiteInserirLote = true;
  // A material with products in other units offers only those; otherwise every product.
  const bool todos = ContaProdutosUnidadeMaterial() <= 1;
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  // NVL on the product's unit keeps products without a unit in the restricted list, since
  // comparing null with <> would drop them. Only MATERIAL is bound here; :WordSearch is left to
  // the lookup form.
  F_PesquisaGlobal->Query.SQL().SetText(
      std::string("SELECT /*PRG #1757*/ P.CODIGO_PRODUTO \"") + (todos ? "Código" : "Codigo") +
      "\", P.DESCRICAO \"Descrição\", U.DESCRICAO \"Unidade Medida\""
      "  FROM TALVO_VEN.PRODUTO P LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA"
      " WHERE P.CODIGO_MATERIAL = :MATERIAL AND UPPER(P.DESCRICAO) LIKE :WordSearch" +
      (todos ? std::string()
             : std::string(" AND NVL(P.UNIDADE_MEDIDA, ' ') <> (SELECT M.CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL M"
                           "                                   WHERE M.CODIGO_MATERIAL = :MATERIAL)")) +
      " ORDER BY P.DESCRICAO");
  F_PesquisaGlobal->Query.ParamByName("MATERIAL").SetValue(Valor(&item, "CODIGO_MATERIAL"));
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  // A null code means nothing was chosen; no batch is created and control goes on to the focusing
  // at the end.
  if (!codigo.IsNull()) {
    // The chosen code is read again together with the material, so a code that does not belong to
    // this material adds no batch.
    auto st = Base().Prepare(
        "SELECT /*PRG #1757*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO"
        "  FROM TALVO_VEN.PRODUTO P LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA"
        " WHERE P.CODIGO_PRODUTO = :CODIGO AND P.CODIGO_MATERIAL = :MATERIAL");
    st.BindAll({{"CODIGO", codigo}, {"MATERIAL", Valor(&item, "CODIGO_MATERIAL")}});
    if (st.Step()) {
      const db::Value id(ProximaSequencia("TALVO_MAT.SQ_LOTE_VALIDADE"));
      Q_LoteValidade.Append();
      Q_LoteValidade.FieldByName("ID_LOTE_VALIDADE").SetValue(id);
      Q_LoteValidade.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(&item, "SEQUENCIAL_ITEM_ENTRADA"));
      Q_LoteValidade.FieldByName("SEQUENCIAL_PRODUTO").SetValue(st.Column(0));
      // These joined fields are filled by hand because the new row did not come from the select.
      // The code matters most: Q_LoteValidadeAfterPost deletes a batch whose CODIGO_PRODUTO is
      // empty.
      Q_LoteValidade.FieldByName("CODIGO_PRODUTO").SetValue(st.Column(1));
      Q_LoteValidade.FieldByName("DESCRICAO").SetValue(st.Column(2));
      Q_LoteValidade.FieldByName("DESCRICAO_UNIDADE_MEDIDA").SetValue(st.Column(3));
      Q_LoteValidade.FieldByName("QUANTIDADE").SetAsFloat(0);
      // The new batch has quantity 0 and neither validity nor factory number, which
      // Q_LoteValidadeBeforePost would refuse. Its id marks it as the one exempt from those
      // checks.
      loteAdicionado = id;
      try {
        Q_LoteValidade.Post();
      } catch (...) {
        // The mark is cleared on failure as well as on success; left set, it would let later edits
        // of this same batch skip the checks.
        loteAdicionado = db::Value();
        throw;
      }
      loteAdicionado = db::Value();
      AbreLotes();
      Q_LoteValidade.Last();
      if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
    }
  }
  // Runs after a cancelled lookup too. Column 4 is the quantity, the first value the user has to
  // type.
  if (!Q_LoteValidade.IsEmpty()) {
    if (DBGrid2->CanFocus()) DBGrid2->SetFocus();
    DBGrid2->SetFocusedColumnIndex(4);
  }
}

void T::b_ModificaLoteClick(ui::Component*) {
  ClickAdiciona = false;
  if (Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty()) Q_LoteValidade.Edit();
}

void T::b_ExcluiLoteClick(ui::Component*) {
  if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // The total is refreshed by the AfterDelete event, so nothing else is needed here.
  Q_LoteValidade.Delete();
}

void T::Q_LoteValidadeBeforeInsert(db::DataSet&) {
  // The grid alone never creates a batch (moving past its last row, say).
  if (!permiteInserirLote) ui::Abort();
}

void T::Q_LoteValidadeBeforePost(db::DataSet& ds) {
  // Both ids are tested for null before they are compared, so outside the post made by "Adiciona"
  // no batch matches and the checks apply.
  const bool adicionado = !loteAdicionado.IsNull() && !ds.FieldByName("ID_LOTE_VALIDADE").IsNull() &&
                          Num(&ds, "ID_LOTE_VALIDADE") == loteAdicionado.AsFloat();
  if (!adicionado) {
    if (Num(&ds, "QUANTIDADE") == 0) Recusa(DBGrid2, "Quantidade do Lote não pode ser zero! ", 4);
    if (ds.FieldByName("DATA_VALIDADE").IsNull()) Recusa(DBGrid2, "Data de Validade não pode ser nula! ", 5);
    if (Texto(&ds, "NUMERO_LOTE_FABRICA").empty()) Recusa(DBGrid2, "Número do Lote não pode ser nulo! ", 6);
    // The comparison uses the server's date and time. At 14:00 on 10 March a validity of 10 March
    // without a time is midnight, already past, and is refused; 11 March is accepted. The null
    // test above has to come first.
    if (ds.FieldByName("DATA_VALIDADE").AsDateTime() <= DataHoraServidor())
      Recusa(DBGrid2, "Data de Validade tem que ser maior que a Data Atual !", 5);
  }
  // This holds for the batch from "Adiciona" as well, since a batch without the item's key would
  // never appear in the item's list.
  if (ds.FieldByName("SEQUENCIAL_ITEM_ENTRADA").IsNull()) {
    ui::MessageDlg("Sequencial Item Entrada não pode ser nulo !", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void T::Q_LoteValidadeAfterPost(db::DataSet& ds) {
  // The row is already stored at this point, so a batch without product code has to be deleted
  // rather than refused. The abort then stops whatever called the post.
  if (Texto(&ds, "CODIGO_PRODUTO").empty()) {
    ds.Delete();
    ui::Abort();
  }
  // The total must be reread before the comparison, which is made in whole thousandths: 0.1 + 0.2
  // against 0.3 is 300 against 300 and passes, while 10.001 against 10 is 10001 against 10000 and
  // is reported. A total below the invoice's quantity passes here.
  AbreTotalLote();
  // The batch stays stored: the item screen's close check reports the divergence again.
  if (std::round(Num(&Q_TotalLote, "QUANTIDADE") * 1000) > std::round(Num(MainTable, "QUANTIDADE_UND") * 1000)) {
    ui::MessageDlg("Quantidade do Lote não pode ser maior que a Quantidade da Nota !", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void T::DBGrid2ColExit(int coluna) {
  if (!Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty()) return;
  // Leaving the batch number (6) or column 9 ends the row: it is posted whatever is filled in, and
  // Q_LoteValidadeBeforePost reports what is missing.
  if (coluna == 6 || coluna == 9) {
    if (Texto(&Q_LoteValidade, "CODIGO_PRODUTO").empty()) {
      Q_LoteValidade.Delete();
      return;
    }
    if (EmEdicaoLote(&Q_LoteValidade)) Q_LoteValidade.Post();
    return;
  }
  // Leaving quantity (4) or validity (5) posts only when all three required values are present.
  // With quantity 10 typed and no date yet, nothing happens, so the user can go on to the next
  // column without an error. A past date still reaches the check in Q_LoteValidadeBeforePost.
  if ((coluna == 4 || coluna == 5) && Q_LoteValidade.State() == db::DataSetState::Edit &&
      !Q_LoteValidade.FieldByName("DATA_VALIDADE").IsNull() && Num(&Q_LoteValidade, "QUANTIDADE") != 0 &&
      !Texto(&Q_LoteValidade, "NUMERO_LOTE_FABRICA").empty())
    Q_LoteValidade.Post();
}
