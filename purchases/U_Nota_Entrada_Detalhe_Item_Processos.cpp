/*
 * Lists and edits the legal-process rows of one purchase item and one withholding type, and adds
 * up their values for the caller. The constructor prepares the query, its write statements and the
 * grid; nothing is read until the window is shown and FormShowProcessos binds the item and type.
 * The button handlers, the process lookup and the total all work on the current row of the same
 * dataset, so each of them first checks that it is open. A post passes through the BeforePost
 * check, which can stop it. The total is read from the loaded rows, so it has to be asked for
 * while the query is still open.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_Processos.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// Insert counts as well as Edit, because in both states the row holds changes that are not yet
// posted.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// The columns the rows show of their process suspension, read again when one is chosen.
const char* const kColunasProcesso =
    "RP.NUMERO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO, RS.CODIGO_SUSPENSAO,"
    " IND.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, RS.DATA_DECISAO";
// The text expects the suspension table under the alias RS from whoever appends it. Left joins
// keep a row visible when its process, type or indicator is not found.
const char* const kJuncaoProcesso =
    " LEFT JOIN TALVO_FIS.REINF_PROCESSO RP ON RP.ID_REINF_PROCESSO = RS.ID_REINF_PROCESSO"
    " LEFT JOIN TALVO_FIS.V_REINF_TIPO_PROCESSO TP ON TP.CODIGO = RP.CODIGO_TIPO_PROCESSO"
    " LEFT JOIN TALVO_FIS.V_REINF_INDICATIVO_SUSPENSAO IND ON IND.CODIGO = RS.CODIGO_INDICATIVO_SUSPENSAO";

}  // namespace

// FCodigoEmpresa has to be set before the body runs, since CondicaoEmpresa writes the company
// number straight into the SQL text built here.
TF_Nota_Entrada_Detalhe_Item_Processos::TF_Nota_Entrada_Detalhe_Item_Processos(ui::Component* owner,
                                                                               double pSequencialItemEntrada,
                                                                               const std::string& pTipo,
                                                                               double pCodigoEmpresa)
    : TF_Single_Form5(owner, "F_Nota_Entrada_Detalhe_Item_Processos"),
      FSequencialItemEntrada(pSequencialItemEntrada),
      FCodigoEmpresa(pCodigoEmpresa),
      FTipo(pTipo) {
  SetCaption("Valores não retidos por Processos Administrativos/Judiciais");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(760, 320);
  qryItemProcesso.Name = "qryItemProcesso";
  qryItemProcesso.SetDatabase(&DataModule_Library->Database1);
  // A row without a registered process still appears, because of the IS NULL branch. A row whose
  // process belongs to a company outside the condition is left out of the list, and so of the
  // footer and the total.
  qryItemProcesso.SQL().SetText(
      std::string("SELECT /*PRG #1757*/ IP.ID_ITEM_ENTRADA_PROCESSO, IP.SEQUENCIAL_ITEM_ENTRADA, IP.TIPO,"
                  "       IP.ID_REINF_PROCESSO_SUSPENSAO, IP.VALOR, ") +
      kColunasProcesso +
      "  FROM TALVO_MAT.ITEM_ENTRADA_PROCESSO IP"
      "  LEFT JOIN TALVO_FIS.REINF_PROCESSO_SUSPENSAO RS ON RS.ID_REINF_PROCESSO_SUSPENSAO = IP.ID_REINF_PROCESSO_SUSPENSAO" +
      kJuncaoProcesso +
      " WHERE IP.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND IP.TIPO = :TIPO"
      "   AND (RP.ID_REINF_PROCESSO IS NULL OR " + CondicaoEmpresa() + ")"
      " ORDER BY IP.ID_ITEM_ENTRADA_PROCESSO");
  // Only the table's own columns are written; the process number, descriptions and decision date
  // come from the joins and are for display.
  updItemProcesso.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.ITEM_ENTRADA_PROCESSO /*PRG #1757*/ (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA,"
      " TIPO, ID_REINF_PROCESSO_SUSPENSAO, VALOR) VALUES (:ID_ITEM_ENTRADA_PROCESSO, :SEQUENCIAL_ITEM_ENTRADA, :TIPO,"
      " :ID_REINF_PROCESSO_SUSPENSAO, :VALOR)");
  // The row is found by the key's value from before the edit (OLD_). Item and type are not
  // rewritten, so a row cannot move to another item or withholding.
  updItemProcesso.ModifySQL.SetText(
      "UPDATE TALVO_MAT.ITEM_ENTRADA_PROCESSO /*PRG #1757*/ SET ID_REINF_PROCESSO_SUSPENSAO = :ID_REINF_PROCESSO_SUSPENSAO,"
      " VALOR = :VALOR WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
  updItemProcesso.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.ITEM_ENTRADA_PROCESSO /*PRG #1757*/ WHERE ID_ITEM_ENTRADA_PROCESSO = :OLD_ID_ITEM_ENTRADA_PROCESSO");
  qryItemProcesso.SetUpdateObject(&updItemProcesso);
  dsItemProcesso.SetDataSet(&qryItemProcesso);
  // The key and the two columns that tie the row to this window are filled as soon as the row is
  // created. The user never sees or types them, and the row would not come back under the query's
  // WHERE without them.
  qryItemProcesso.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ITEM_ENTRADA_PROCESSO").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_ITEM_ENTRADA_PROCESSO"));
    ds.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(FSequencialItemEntrada);
    ds.FieldByName("TIPO").SetAsString(FTipo);
  };
  // The formats are set after opening, when the fields are there to receive them. The mask groups
  // 20 digits as 7-2-4-1-2-4, so 00012345620238260100 reads 0001234.56.2023.8.26.0100; the 0 in
  // its second part keeps the dots out of the stored value.
  qryItemProcesso.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("VALOR").DisplayFormat = "R$ ,0.00";
    ds.FieldByName("NUMERO_PROCESSO").EditMask = "9999999\\.99\\.9999\\.9\\.99\\.9999;0;_";
  };
  qryItemProcesso.BeforePost = [this](db::DataSet& ds) { qryItemProcessoBeforePost(ds); };

  auto* barra = new ui::Panel(this, "pnlBotoesProcesso");
  barra->SetBounds(0, 40, 760, 30);
  b_add_obj_custo_empenho = new ui::SpeedButton(this, "b_add_obj_custo_empenho", barra->Widget());
  b_add_obj_custo_empenho->SetCaption("Adiciona");
  b_add_obj_custo_empenho->SetHint("Adiciona um novo registro");
  b_add_obj_custo_empenho->SetBounds(4, 4, 80, 22);
  b_add_obj_custo_empenho->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick);
  b_exc_obj_custo_empenho = new ui::SpeedButton(this, "b_exc_obj_custo_empenho", barra->Widget());
  b_exc_obj_custo_empenho->SetCaption("Exclui   ");
  b_exc_obj_custo_empenho->SetHint("Exclui o registro corrente");
  b_exc_obj_custo_empenho->SetBounds(88, 4, 80, 22);
  b_exc_obj_custo_empenho->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick);

  grdProcessosItemEntrada = new ui::DBGrid(this, "grdProcessosItemEntrada");
  grdProcessosItemEntrada->SetBounds(4, 74, 752, 240);
  // The order matters: the lookup button is attached below to column 0, so the process number must
  // stay first.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NUMERO_PROCESSO", "Processo", 150},
                 {"DESCRICAO_TIPO_PROCESSO", "Tipo", 100},
                 {"CODIGO_SUSPENSAO", "Código Indicativo", 100},
                 {"DESCRICAO_INDICATIVO_SUSPENSAO", "Indicativo de Suspensão", 190},
                 {"DATA_DECISAO", "Data Decisão", 90},
                 {"VALOR", "Valor Retido", 100}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("grdProcessos") + c.campo, grdProcessosItemEntrada, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // Only the value is typed. The other columns change through the process lookup, which fills
    // them together.
    col->SetReadOnly(std::string(c.campo) != "VALOR");
  }
  ui::GridColumn* processo = grdProcessosItemEntrada->Columns()[0];
  processo->HasButton = true;
  processo->OnButtonClick = [this](ui::GridColumn*) { ProcessoButtonClick(); };
  grdProcessosItemEntrada->FooterSummaries.push_back({"VALOR", ui::SummaryKind::Sum, "R$ ,0.00", nullptr});
  grdProcessosItemEntrada->SummariesChanged();
  grdProcessosItemEntrada->SetShowFooter(true);
  // The one column typed in stands out in the info colour.
  grdProcessosItemEntrada->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& c) {
    // A selected cell is left alone so that the selection colour stays visible.
    if (c.Column && c.Column->FieldName() == "VALOR" && !c.Selected)
      c.Background = QApplication::palette().color(QPalette::ToolTipBase);
  };
  grdProcessosItemEntrada->SetDataSource(&dsItemProcesso);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Processos::FormShowProcessos);
  B_Sair->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClickProcessos);
}

// Builds a parenthesised condition on RP that can be joined to others with AND or OR. Take company
// 12: with a FILIAL row pointing to company 10 and COLIGADA 0 or null, only the processes of 10
// qualify. With COLIGADA 1, or no such row, the first branch finds nothing and the processes of 12
// itself qualify. A row pointing 12 to itself also gives 12, because the NOT EXISTS looks only for
// a different company.
std::string TF_Nota_Entrada_Detalhe_Item_Processos::CondicaoEmpresa() const {
  const std::string empresa = db::FormatFloat("0", FCodigoEmpresa);
  return "(RP.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI"
         "                         WHERE FI.CODIGO_EMPRESA_FILIAL = " + empresa + " AND NVL(FI.COLIGADA, 0) = 0)"
         " OR (RP.CODIGO_EMPRESA = " + empresa +
         "     AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = " + empresa +
         "                        AND NVL(FI.COLIGADA, 0) = 0 AND FI.CODIGO_EMPRESA <> " + empresa + ")))";
}

// Closing first makes each showing read the rows again with the current item and type.
void TF_Nota_Entrada_Detalhe_Item_Processos::FormShowProcessos(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  qryItemProcesso.Close();
  qryItemProcesso.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(db::Value(FSequencialItemEntrada));
  qryItemProcesso.ParamByName("TIPO").SetValue(db::Value(FTipo));
  qryItemProcesso.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::B_SairClickProcessos(ui::Component* sender) {
  // A pending row is posted before leaving. If the BeforePost check aborts, the base click below
  // is not reached and the window stays open on that row.
  if (qryItemProcesso.Active() && EmEdicao(qryItemProcesso) && qryItemProcesso.Modified()) qryItemProcesso.Post();
  TF_Single_Form5::B_SairClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_add_obj_custo_empenhoClick(ui::Component*) {
  if (!qryItemProcesso.Active()) return;
  // The row being edited must pass its own check before another is started; an abort here means
  // that no new row is appended.
  if (EmEdicao(qryItemProcesso)) qryItemProcesso.Post();
  qryItemProcesso.Append();
  // The lookup opens at once on the new row, and leaving it without a choice cancels that row
  // again.
  ProcessoButtonClick();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::b_exc_obj_custo_empenhoClick(ui::Component*) {
  if (!qryItemProcesso.Active() || qryItemProcesso.IsEmpty()) return;
  // A row still being inserted is not in the table yet, so cancelling is enough; an existing one
  // goes through DeleteSQL.
  if (qryItemProcesso.State() == db::DataSetState::Insert) {
    qryItemProcesso.Cancel();
  } else {
    qryItemProcesso.Delete();
  }
  if (grdProcessosItemEntrada->CanFocus()) grdProcessosItemEntrada->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Processos::ProcessoButtonClick() {
  if (!qryItemProcesso.Active()) return;
  // The lookup window is shared through a global pointer and created on first use, with the
  // application as owner.
  if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::Form::Create<TF_PesquisaGlobal5>(GetApplication());
  const db::Value escolhido = F_PesquisaGlobal5->Open(
      "SELECT /*PRG #1757*/ RS.ID_REINF_PROCESSO_SUSPENSAO \"ID\", RP.NUMERO_PROCESSO \"Numero Processo\","
      "       IND.DESCRICAO \"Indicativo Suspensão\", TP.DESCRICAO \"Tipo Processo\","
      "       RP.INICIO_VALIDADE \"Inicio Validade\", RP.FIM_VALIDADE \"Fim Validade\""
      "  FROM TALVO_FIS.REINF_PROCESSO_SUSPENSAO RS" +
          std::string(kJuncaoProcesso) + " WHERE " + CondicaoEmpresa(),
      1, 2, 1, pgWordSearch, "");
  // Without a choice, a new row disappears and an edited one returns to its stored values. A row
  // that was only being browsed has nothing to cancel.
  if (escolhido.IsNull()) {
    if (qryItemProcesso.State() == db::DataSetState::Insert) {
      qryItemProcesso.Cancel();
    } else if (EmEdicao(qryItemProcesso)) {
      qryItemProcesso.Cancel();
    }
    return;
  }
  // Editing starts only after a choice, so closing the lookup leaves a browsed row untouched.
  if (!EmEdicao(qryItemProcesso)) qryItemProcesso.Edit();
  qryItemProcesso.FieldByName("ID_REINF_PROCESSO_SUSPENSAO").SetValue(escolhido);
  // Setting the id does not bring the joined columns along, so they are read separately for the
  // chosen suspension and copied into the row.
  auto st = DataModule_Library->Database1.Handle()->Prepare(
      std::string("SELECT ") + kColunasProcesso + " FROM TALVO_FIS.REINF_PROCESSO_SUSPENSAO RS" + kJuncaoProcesso +
      " WHERE RS.ID_REINF_PROCESSO_SUSPENSAO = :ID");
  st.BindAll({{"ID", escolhido}});
  // The fields are matched by position: index 0 to 4 follows the column order of kColunasProcesso,
  // and a change in one needs the same change in the other.
  if (st.Step())
    for (int i = 0; i < 5; ++i)
      qryItemProcesso.FieldByName(i == 0   ? "NUMERO_PROCESSO"
                                  : i == 1 ? "DESCRICAO_TIPO_PROCESSO"
                                  : i == 2 ? "CODIGO_SUSPENSAO"
                                  : i == 3 ? "DESCRICAO_INDICATIVO_SUSPENSAO"
                                           : "DATA_DECISAO")
          .SetValue(st.Column(i));
}

// Runs before every post, whether from the exit button, the add button or the grid. An empty value
// counts as 0, so a row with a process and 0 or a negative amount is refused while 0.01 passes.
void TF_Nota_Entrada_Detalhe_Item_Processos::qryItemProcessoBeforePost(db::DataSet& ds) {
  const double valor = ds.FieldByName("VALOR").IsNull() ? 0 : ds.FieldByName("VALOR").AsFloat();
  if (valor <= 0 && !ds.FieldByName("NUMERO_PROCESSO").IsNull()) {
    ui::MessageDlg("O valor retido não foi informado", ui::mtError, ui::mbOK);
    // The abort stops the post and leaves the row in edit, so the value can still be typed.
    ui::Abort();
  }
}

// Each value is rounded to whole cents and summed as an integer, which avoids floating-point
// drift: 10.10, 20.20 and 0.05 become 1010 + 2020 + 5 = 3035, returned as 30.35. An empty value
// adds 0, and a query that is not open gives 0. The walk leaves the dataset on its last row.
double TF_Nota_Entrada_Detalhe_Item_Processos::valorTotalDosProcessos() {
  if (!qryItemProcesso.Active()) return 0;
  long long centavos = 0;
  for (qryItemProcesso.First(); !qryItemProcesso.Eof(); qryItemProcesso.Next())
    centavos += std::llround(qryItemProcesso.FieldByName("VALOR").IsNull()
                                 ? 0.0
                                 : qryItemProcesso.FieldByName("VALOR").AsFloat() * 100.0);
  return static_cast<double>(centavos) / 100.0;
}
