// The header form's return reports and attachments: linking a client's return reports to the
// invoice (client, issue date and totals from the report) and unlinking them, the financial rule
// of the returns, and the files attached to the invoice and to its titles to pay.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_VinculosNotaEntrada.h"

namespace {

// Ties return reports to a purchase invoice, or releases them, and keeps the invoice's
// attachments. Linking runs from the search through PreencherDados, which changes the header's
// client and totals, to an UPDATE of the report's row; unlinking releases that row first and then
// subtracts its total. The header in MainTable and the linked list in Q_BO are shared by both, and
// whether Q_BO is empty decides if a report counts as the first. Attachments pass through a cached
// query whose events number, check and store the row, with the file's bytes written in a second
// statement. CriaAnexos must have run before the attachment handlers, since it makes their query,
// buttons and dialog.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
// Null reads as zero, so an empty column or a missing sum can go straight into arithmetic and
// comparisons. A caller that must tell "none" from 0 has to test IsNull itself.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
// True while the header row can take values. Edit() is called where this is false, so a row still
// being inserted keeps its insert state.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// The report's products: per product and price, the weight (items in KG or without a unit) or the
// quantity times the price, rounded to cents; items going out again ('R') left out.
const char* const kTotalBoletim =
    "SELECT /*PRG #1754*/ NVL(SUM(T.TOTAL), 0) FROM ("
    " SELECT ROUND(SUM(CASE WHEN NVL(UPPER(TRIM(I.CODIGO_UNIDADE_MEDIDA)), 'KG') = 'KG' THEN NVL(I.PESO, 0)"
    "                       ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0)), 2) TOTAL"
    "   FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I"
    "  WHERE I.ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(I.OPERACAO, ' ') <> 'R'"
    "  GROUP BY I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO) T";

// The invoice's attachments with those of its titles to pay: titles linked through the invoice's
// instalments, titles a cattle settlement listing the invoice pays with, and, for an invoice
// without instalment rows, the titles of the invoice itself that no settlement pays with.
const char* const kAnexos =
    "SELECT /*PRG #1754*/ A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA, A.DESCRICAO, A.NOME_ARQUIVO,"
    "       'N' TIPO, 'Nota Entrada' ORIGEM, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO"
    "  FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    " UNION ALL"
    " SELECT TA.ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, TA.DESCRICAO, TA.NOME_ARQUIVO, 'T',"
    "       'Título - ' || T.NUMERO_TITULO, TA.ID_TITULO_PAGAR_ANEXOS"
    "  FROM TALVO_FIN.TITULO_PAGAR_ANEXOS TA JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = TA.SEQUENCIAL_TITULO_PAGAR"
    " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM TALVO_MAT.VENCIMENTOS_NOTA V"
    "                                      WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
    "    OR T.SEQUENCIAL_TITULO_PAGAR IN (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
    "                                      JOIN TALVO_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = F.ID_ACERTO"
    "                                     WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
    "    OR (T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS"
    "        (SELECT 1 FROM TALVO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
    "        AND NOT EXISTS (SELECT 1 FROM TALVO_PEC.ACERTO_FORMA_PAGAMENTO F"
    "                         WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
    " ORDER BY 5, 1";

}  // namespace

// --- return reports --------------------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao(double sequencialNotaEntrada) {
  return compras::BoletimPedidoCartao(Base(), sequencialNotaEntrada);
}

// Makes the radio group match the linked reports: it unlocks the choice, then sets "R" and locks
// it again if the invoice has a report of a card order. Nothing happens while the group is hidden,
// which is how categories without the financial rule are left alone.
void TF_Nota_Entrada_Detalhe_Novo::AjustaRegraFinanceira() {
  if (!MainTable || !GRB_RegraFinanceira->Visible()) return;
  // Unlocked before the test so that removing the report that forced the rule gives the choice
  // back; the early return below would otherwise leave it locked. The value itself stays as it
  // was.
  cxDB_RegraFinanceira->SetEnabled(true);
  if (!PossuiBoletimPedidoCartao(Num(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")))) return;
  // The rule is stored on the header, so a header that is merely being shown is put into edit mode
  // here.
  if (!EmEdicao(*MainTable)) MainTable->Edit();
  MainTable->FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").SetAsString("R");
  cxDB_RegraFinanceira->Refresh();
  cxDB_RegraFinanceira->SetEnabled(false);
}

// Applies a report to the header in memory: adiciona true adds its total, false takes it off. It
// must run before Q_BO is reopened, because an empty Q_BO is what marks the report as the first
// one. Nothing is saved here; the caller decides on that.
void TF_Nota_Entrada_Detalhe_Novo::PreencherDados(bool adiciona, double boletim) {
  db::DataSet& n = *MainTable;
  if (!EmEdicao(n)) n.Edit();
  // Rounding happens per product and price, not per item. Two items of one product at 3.33 with
  // 0.5 kg each give 1.665 + 1.665 = 3.33, where rounding them singly would give 1.67 + 1.67 =
  // 3.34.
  const double total = Num(Base().QueryValue(kTotalBoletim, {{"B", boletim}}));
  // A removal counts as not first whatever Q_BO holds, so it takes the subtracting branch below.
  const bool primeiro = adiciona && Q_BO.IsEmpty();
  if (primeiro) {
    // The left join keeps the client's code even if the client table has no match; name and CGC
    // are then null.
    auto st = Base().Prepare("SELECT /*PRG #1754*/ B.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC"
                             "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
                             "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE"
                             " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :B");
    st.BindAll({{"B", boletim}});
    if (st.Step()) {
      n.FieldByName("CODIGO_CLIENTE").SetValue(st.Column(0));
      n.FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue(st.Column(1));
      n.FieldByName("CGC_CLIENTE").SetValue(st.Column(2));
    }
    // The server's date and time is a day number with a fraction for the hour; floor drops the
    // hour, so 45000.75 becomes 45000. An issue date already on the header is kept.
    if (n.FieldByName("DATA_EMISSAO").IsNull()) n.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(DataHoraServidor()));
    // The first report replaces the products total instead of adding to it, so an amount typed
    // earlier does not mix with the report's.
    n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(total);
  } else {
    const double produtos = Num(n.FieldByName("TOTAL_PRODUTOS"));
    // Rounded back to cents so that repeated additions and removals leave no binary residue: 0.1 +
    // 0.2 is 0.30000000000000004 as a double and becomes 0.3 here.
    n.FieldByName("TOTAL_PRODUTOS").SetAsFloat(std::round((adiciona ? produtos + total : produtos - total) * 100) / 100);
  }
  // Just the products total is carried over; discounts and other amounts take no part at this
  // point.
  n.FieldByName("VALOR_TOTAL").SetValue(n.FieldByName("TOTAL_PRODUTOS").Value());
}

// Lets the user pick a report and links it to the invoice. The header's totals change first, the
// first report also saves the header, and then the report's row receives the invoice's key. A
// failure after the item check goes through desfaz, which frees the report and restores the
// header's fields.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click(ui::Component*) {
  if (!MainTable || !SpeedButton8->Enabled()) return;
  db::DataSet& n = *MainTable;
  // The link below writes this key into the report, so the header needs its key before the click;
  // a null one would leave the report unlinked.
  const db::Value chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  // 1. The company's reports of the invoice's client (or of a branch of it) not linked to an invoice.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  // The search form is one object shared by several lookups, so its query, result column and word
  // search are set anew before each Open.
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\","
      "       CASE WHEN NVL(B.GERA_RECEPCAO_FISICA, 0) = 1 THEN 'Sim' ELSE 'Não' END \"Efetuar Devolução Física\","
      "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\""
      "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE"
      " WHERE B.CODIGO_EMPRESA = :EMPRESA AND NVL(B.NOTA_ENTRADA, 0) = 0 AND B.SEQUENCIAL_NOTA_ENTRADA IS NULL"
      "   AND NVL(B.OPERACAO, ' ') <> 'R'"
      "   AND (B.CODIGO_CLIENTE = :CLIENTE OR C.CGC_MATRIZ = :CGC)"
      "   AND UPPER(C.RAZAO_SOCIAL) LIKE :WORDSEARCH"
      " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV");
  F_PesquisaGlobal->Query.ParamByName("EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
  // A header with neither client code nor CGC compares against NULL in both conditions, so the
  // search then lists no report.
  F_PesquisaGlobal->Query.ParamByName("CLIENTE").SetValue(n.FieldByName("CODIGO_CLIENTE").Value());
  F_PesquisaGlobal->Query.ParamByName("CGC").SetValue(n.FieldByName("CGC_CLIENTE").Value());
  // Columns count from 1: this returns "Número", the report's key, while the category lookup asks
  // for column 2.
  F_PesquisaGlobal->ResultField = 1;
  // Goes with the :WORDSEARCH parameter in the statement above, which is not bound here. The
  // category lookup has no such parameter and switches this off.
  F_PesquisaGlobal->WordSearch = true;
  const db::Value escolhido = F_PesquisaGlobal->Open();
  // A cancelled search skips the linking, yet the value, the weight and the financial rule are
  // still worked out again at the end.
  if (!escolhido.IsNull()) {
    const double boletim = Num(escolhido);
    // 2. The products total's exit must not run afterwards.
    if (DBEdit7->Focused() && DBEdit29->CanFocus()) DBEdit29->SetFocus();
    // 3. A report without items cannot be linked.
    if (Num(Base().QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I"
                              " WHERE I.ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(I.OPERACAO, ' ') <> 'R'",
                              {{"B", boletim}})) == 0) {
      ui::MessageDlg("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ", ui::mtWarning,
                     ui::mbOK);
      // Leaves the handler outside the try block, so desfaz does not run; neither the header nor
      // the report has been changed yet.
      ui::Abort();
    }
    // 4. The link, written at once; the header as it was when anything fails.
    const char* const guardados[] = {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE", "DATA_EMISSAO",
                                     "TOTAL_PRODUTOS", "VALOR_TOTAL"};
    // Values are kept in the order of guardados, since desfaz pairs the two by index. A field that
    // PreencherDados starts to change has to be added to that list to be restored.
    std::vector<db::Value> antes;
    for (const char* campo : guardados) antes.push_back(n.FieldByName(campo).Value());
    // Works whether or not the link was already written: the search offers just unlinked reports,
    // so clearing the link returns the row to the state it was picked in. The old values go back
    // into the header being edited, not into its stored row.
    const auto desfaz = [&] {
      // v_atualiza_boletim is set by the category routine and is true when the category does not
      // print the return invoice. In that case the report's NOTA_ENTRADA mark moves together with
      // the key; otherwise the mark is left untouched.
      Base().ExecuteWith(v_atualiza_boletim
                             ? "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL,"
                               " NOTA_ENTRADA = 0 WHERE ID_BOLETIM_OCORRENCIA_DEV = :B"
                             : "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                               " WHERE ID_BOLETIM_OCORRENCIA_DEV = :B",
                         {{"B", boletim}});
      // The failure may come after Grava ended the edit, and the fields can be restored just in
      // edit mode.
      if (!EmEdicao(n)) n.Edit();
      for (size_t i = 0; i < antes.size(); ++i) n.FieldByName(guardados[i]).SetValue(antes[i]);
    };
    try {
      // Read before the link is written. PreencherDados makes the same test on the same Q_BO, so
      // both agree on what counts as first.
      const bool primeiro = Q_BO.IsEmpty();
      PreencherDados(true, boletim);
      if (primeiro) {
        // The report's row is about to carry the invoice's key, so the header is stored before the
        // first link. For later reports the new totals stay in the header being edited.
        Grava();
        // Saving ends the edit, so it is opened again for the user and for the recalculation that
        // follows.
        n.Edit();
      }
      // The 'R' condition of the search is repeated, so a report that changed to that operation
      // after being listed is not linked. NVL is needed because in Oracle a null compared with <>
      // 'R' is not true.
      Base().ExecuteWith(v_atualiza_boletim
                             ? "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :N,"
                               " NOTA_ENTRADA = 1 WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(OPERACAO, ' ') <> 'R'"
                             : "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :N"
                               " WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(OPERACAO, ' ') <> 'R'",
                         {{"N", chave}, {"B", boletim}});
      // The reload brings the new link into Q_BO, so the next report is no longer taken for the
      // first and adds to the total.
      Q_BO.Close();
      Q_BO.Open();
    } catch (const ui::EAbort&) {
      // A save the header's checks refused: their message was shown.
      desfaz();
      // Passed on without a second message, which is why the abort is caught ahead of the general
      // case. The recalculation below is skipped.
      throw;
    } catch (const std::exception& e) {
      // Unlike an abort, this failure is reported here and the handler goes on, recalculating over
      // the restored header.
      desfaz();
      ui::MessageDlg(std::string("Problemas ao adicionar o B.O.! ") + e.what(), ui::mtError, ui::mbOK);
    }
  }
  // 5-6. Value and weight again; the financial rule by the reports.
  Valor_Total();
  PesoNota();
  // Comes after the link is written, because the rule is judged by a lookup on the invoice's key
  // through the connection.
  AjustaRegraFinanceira();
}

// Releases the report on the current row of the grid. The release is written at once, whereas the
// lower total waits in the header being edited until that is saved.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click(ui::Component*) {
  if (!MainTable || !SpeedButton9->Enabled() || Q_BO.IsEmpty()) return;
  // Report and invoice keys are read before Q_BO is closed, and the invoice's key is what the
  // error path needs to restore the link.
  const double boletim = Num(Q_BO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV"));
  const db::Value chave = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  if (ui::MessageDlg("Deseja excluir o registro selecionado?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
    try {
      // The same v_atualiza_boletim split as in linking, so the NOTA_ENTRADA mark is reset just in
      // the case where linking had set it.
      Base().ExecuteWith(v_atualiza_boletim
                             ? "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL,"
                               " NOTA_ENTRADA = 0 WHERE ID_BOLETIM_OCORRENCIA_DEV = :B"
                             : "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                               " WHERE ID_BOLETIM_OCORRENCIA_DEV = :B",
                         {{"B", boletim}});
      // With a products total of 1500.00 and a report worth 300.00, the header goes to 1200.00.
      // The client and the issue date stay, even when this was the last report.
      PreencherDados(false, boletim);
    } catch (const std::exception& e) {
      // Puts the link back if the release or the new total failed. When the release itself was
      // what failed, this rewrites the link the row still has.
      Base().ExecuteWith(v_atualiza_boletim
                             ? "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :N,"
                               " NOTA_ENTRADA = 1 WHERE ID_BOLETIM_OCORRENCIA_DEV = :B"
                             : "UPDATE /*PRG #1754*/ TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :N"
                               " WHERE ID_BOLETIM_OCORRENCIA_DEV = :B",
                         {{"N", chave}, {"B", boletim}});
      ui::MessageDlg(std::string("Problemas ao excluir o B.O.! ") + e.what(), ui::mtError, ui::mbOK);
    }
  }
  // Reached after a "No" and after a failure as well, so the grid shows what the database holds.
  Q_BO.Close();
  Q_BO.Open();
  AjustaRegraFinanceira();
}

// --- attachments -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::CriaAnexos() {
  Q_NotaEntradaAnexos.SetDatabase(&DataModule_Library->Database1);
  Q_NotaEntradaAnexos.Name = "Q_NotaEntradaAnexos";
  Q_NotaEntradaAnexos.SQL().SetText(kAnexos);
  // The query is a union over two tables, so its changes are written through these statements,
  // which touch the invoice's own attachments alone. ARQUIVO is left out because AfterPost stores
  // the contents separately.
  Upd_NotaEntradaAnexos.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO)"
      " VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)");
  Upd_NotaEntradaAnexos.ModifySQL.SetText(
      "UPDATE TALVO_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"
      " WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS");
  Upd_NotaEntradaAnexos.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS");
  // Posted rows wait in the cache until AfterPost applies them.
  Q_NotaEntradaAnexos.SetCachedUpdates(true);
  Q_NotaEntradaAnexos.SetUpdateObject(&Upd_NotaEntradaAnexos);
  DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
  // A new row gets its number from the sequence at once, because the file's UPDATE in AfterPost
  // finds the row by it. TIPO, ORIGEM and ID_ANEXO are filled with what the union would return, so
  // code testing TIPO treats the new row as the invoice's own.
  Q_NotaEntradaAnexos.AfterInsert = [this](db::DataSet& ds) {
    const double id = ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_ANEXOS");
    ds.FieldByName("ID_NOTA_ENTRADA_ANEXOS").SetAsFloat(id);
    if (MainTable) ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    ds.FieldByName("TIPO").SetAsString("N");
    ds.FieldByName("ORIGEM").SetAsString("Nota Entrada");
    ds.FieldByName("ID_ANEXO").SetAsFloat(id);
  };
  Q_NotaEntradaAnexos.BeforePost = [](db::DataSet& ds) {
    // Text made of blanks counts as empty, as null does.
    const auto vazio = [&ds](const char* c) {
      return ds.FieldByName(c).IsNull() || QString::fromStdString(ds.FieldByName(c).AsString()).trimmed().isEmpty();
    };
    // The file is checked before the description, so a row lacking both shows one message. Abort
    // stops the post and nothing reaches the table.
    if (vazio("NOME_ARQUIVO")) {
      ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    if (vazio("DESCRICAO")) {
      ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.",
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
  };
  // The row first, then the bytes of the file chosen in this showing of the dialog.
  Q_NotaEntradaAnexos.AfterPost = [this](db::DataSet& ds) {
    // ApplyUpdates sends the row and CommitUpdates empties the cache. The row has to be in the
    // table before the UPDATE below can find it.
    Q_NotaEntradaAnexos.ApplyUpdates();
    Q_NotaEntradaAnexos.CommitUpdates();
    auto* dlg = F_Nota_Entrada_Detalhe_Anexos_Novo;
    // No path means no file was chosen this time, as when just the description changes; the stored
    // contents are then kept.
    if (!dlg || dlg->arquivoAnexado.empty()) return;
    QFile arquivo(QString::fromStdString(dlg->arquivoAnexado));
    if (!arquivo.open(QIODevice::ReadOnly))
      throw std::runtime_error("Não foi possível ler o arquivo " + dlg->arquivoAnexado + ".");
    const QByteArray bytes = arquivo.readAll();
    db::Params p{{"ID", ds.FieldByName("ID_NOTA_ENTRADA_ANEXOS").Value()},
                 {"ARQUIVO", db::Value(db::Blob(bytes.begin(), bytes.end()))}};
    Base().Execute("UPDATE /*PRG #1754*/ TALVO_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO"
                   " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID",
                   p);
    // Forgetting the path keeps a later post, of this row or another, from storing the same file
    // again.
    dlg->arquivoAnexado.clear();
  };
  // Attachments of titles are read-only here.
  Q_NotaEntradaAnexos.AfterScroll = [this](db::DataSet& ds) {
    if (!MainTable) return;
    const std::string situacao = MainTable->FieldByName("SITUACAO").IsNull() ? "" : MainTable->FieldByName("SITUACAO").AsString();
    // On invoices in these situations the handler leaves both buttons as they are; otherwise
    // moving through the grid would switch them on again.
    if (situacao == "F" || situacao == "C" || situacao == "R") return;
    // False on an empty list too, so modify and delete go off together when there is nothing to
    // act on.
    const bool propria = !ds.IsEmpty() && ds.FieldByName("TIPO").AsString() == "N";
    B_ModificaAnexos->SetEnabled(propria);
    B_ExcluiAnexos->SetEnabled(propria);
  };

  Panel26 = new ui::Panel(this, "Panel26", tabAnexos);
  Panel26->SetAlign(ui::Align::Right);
  Panel26->SetWidth(130);
  // Each entry pairs the form's pointer to fill with the handler to attach, so a further button
  // needs one more line here.
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
    void (TF_Nota_Entrada_Detalhe_Novo::*h)(ui::Component*);
  } botoes[] = {{&B_AdicionaAnexos, "B_AdicionaAnexos", "Adiciona Anexo", &TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick},
                {&B_ModificaAnexos, "B_ModificaAnexos", "Modifica Anexo", &TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick},
                {&B_ExcluiAnexos, "B_ExcluiAnexos", "Exclui Anexo", &TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick},
                {&B_AbreAnexo, "B_AbreAnexo", "Abrir Arquivo", &TF_Nota_Entrada_Detalhe_Novo::AbreAnexoClick}};
  // The tops come out at 8, 40, 72 and 104; with a height of 26 that leaves 6 pixels between
  // buttons.
  int y = 8;
  for (const auto& b : botoes) {
    *b.b = new ui::Button(this, b.nome, Panel26);
    (*b.b)->SetCaption(b.texto);
    (*b.b)->SetBounds(8, y, 114, 26);
    (*b.b)->OnClick = ui::Handler(this, b.h);
    y += 32;
  }
  grd_Anexos = new ui::DBGrid(this, "grd_Anexos", tabAnexos->Widget());
  grd_Anexos->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunasAnexos[] = {{"ORIGEM", "Origem", 160}, {"NOME_ARQUIVO", "Arquivo", 220}, {"DESCRICAO", "Descrição", 420}};
  for (const auto& k : colunasAnexos) {
    // The column's component name is the grid's name plus the field, for example grd_AnexosORIGEM,
    // so a field can appear once in the grid.
    auto* c = new ui::GridColumn(this, std::string("grd_Anexos") + k.campo, grd_Anexos, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grd_Anexos->SetDataSource(&DS_NotaEntradaAnexos);
  // The double click takes the button's own path, including its tests for a disabled button and
  // for rows of titles.
  grd_Anexos->OnDblClick = [this](ui::Component* s) { B_ModificaAnexosClick(s); };
  // The add, modify and delete handlers use this dialog without testing for null, so it has to
  // exist before they can be reached.
  F_Nota_Entrada_Detalhe_Anexos_Novo = ui::Form::Create<TF_Nota_Entrada_Detalhe_Anexos_Novo>(nullptr);
  F_Nota_Entrada_Detalhe_Anexos_Novo->Liga(&DS_NotaEntradaAnexos);

  // The grid grd_BO and both report buttons are made in CriaCabecalho, which therefore has to run
  // before this method.
  DS_BO.SetDataSet(&Q_BO);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunasBO[] = {{"ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 56}, {"DATA", "Data", 74},
                   {"SEQUENCIAL_PEDIDO", "Pedido", 56}, {"DESC_RECEPCAO_FISICA", "Devolução Física", 90},
                   {"NF", "N.F.", 56}, {"TIPO_DEVOLUCAO", "Tipo Devolução", 90}};
  for (const auto& k : colunasBO) {
    auto* c = new ui::GridColumn(this, std::string("grd_BO") + k.campo, grd_BO, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grd_BO->SetDataSource(&DS_BO);
  SpeedButton8->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click);
  SpeedButton9->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click);
}

// Reads the list again for the invoice now in MainTable. Without a header the key is null, which
// matches no row, so the list opens empty.
void TF_Nota_Entrada_Detalhe_Novo::AbreAnexos() {
  Q_NotaEntradaAnexos.Close();
  Q_NotaEntradaAnexos.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
      .SetValue(MainTable ? MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value() : db::Value());
  Q_NotaEntradaAnexos.Open();
}

namespace {

// The header is stored before its attachments are touched.
void GravaCabecalho(TF_Nota_Entrada_Detalhe_Novo& f) {
  // Attachments are stored under the invoice's key, so pending changes of the header go in first.
  // A header not in edit has nothing pending and is left alone.
  if (!f.MainTable || !EmEdicao(*f.MainTable)) return;
  f.Grava();
  // Returns the header to edit mode, as it was before the save.
  f.MainTable->Edit();
}

}  // namespace

// The list is reopened before the dialog so that the insert works on the invoice's current key,
// and again afterwards so that the grid shows stored rows even if the dialog was cancelled.
void TF_Nota_Entrada_Detalhe_Novo::B_AdicionaAnexosClick(ui::Component*) {
  if (!B_AdicionaAnexos->Enabled()) return;
  GravaCabecalho(*this);
  AbreAnexos();
  F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(Q_NotaEntradaAnexos);
  AbreAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::B_ModificaAnexosClick(ui::Component*) {
  // TIPO is tested again because the button's state is not enough: AfterScroll leaves the buttons
  // untouched in some situations, and the number of a title's attachment belongs to another table.
  if (!B_ModificaAnexos->Enabled() || Q_NotaEntradaAnexos.IsEmpty() ||
      Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() != "N")
    return;
  // Remembered because reopening the list loses the current row.
  const db::Value id = Q_NotaEntradaAnexos.FieldByName("ID_NOTA_ENTRADA_ANEXOS").Value();
  GravaCabecalho(*this);
  AbreAnexos();
  // The row may be gone by now, and then nothing is edited. Title attachments show numbers of
  // their own table in this column, so numbers can coincide; the query sorts 'N' rows ahead of 'T'
  // rows.
  if (!Q_NotaEntradaAnexos.Locate("ID_NOTA_ENTRADA_ANEXOS", id)) return;
  F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(Q_NotaEntradaAnexos);
  AbreAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::B_ExcluiAnexosClick(ui::Component*) {
  // The same guard as for modifying: an attachment of a title is not deleted from this form.
  // Unlike the other two buttons, this one does not save the header first.
  if (!B_ExcluiAnexos->Enabled() || Q_NotaEntradaAnexos.IsEmpty() ||
      Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() != "N")
    return;
  F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(Q_NotaEntradaAnexos, true, 0);
  AbreAnexos();
}

std::string TF_Nota_Entrada_Detalhe_Novo::PastaAnexos() { return sys::PrivateFolder(); }

void TF_Nota_Entrada_Detalhe_Novo::AbreAnexoClick(ui::Component*) {
  // The list does not carry the contents, so they are read here for the one attachment being
  // opened.
  if (Q_NotaEntradaAnexos.IsEmpty()) return;
  const bool daNota = Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() == "N";
  // ID_ANEXO is a number of one table or the other depending on TIPO, so the table has to be
  // chosen by it.
  auto st = Base().Prepare(daNota ? "SELECT NOME_ARQUIVO, ARQUIVO FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS"
                                    " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID"
                                  : "SELECT NOME_ARQUIVO, ARQUIVO FROM TALVO_FIN.TITULO_PAGAR_ANEXOS"
                                    " WHERE ID_TITULO_PAGAR_ANEXOS = :ID");
  st.BindAll({{"ID", Q_NotaEntradaAnexos.FieldByName("ID_ANEXO").Value()}});
  if (!st.Step()) return;
  // The stored name passes through NomeArquivoSeguro before it becomes part of a path; if nothing
  // is left of it, the handler ends below.
  const std::string nome = NomeArquivoSeguro(st.Column(0).IsNull() ? std::string() : st.Column(0).AsString());
  // An attachment without stored contents is treated as zero bytes and gives an empty file.
  const db::Blob bytes = st.Column(1).IsNull() ? db::Blob() : st.Column(1).AsBlob();
  if (nome.empty()) return;
  // A short write raises an error just as a failed open does, so a partly written copy is not
  // taken for a complete one. Truncate drops what a replaced file held before.
  const auto escreve = [&bytes](const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
      throw std::runtime_error("Não foi possível gravar o arquivo " + caminho.toStdString() + ".");
  };
  // The file's name decides whether it is opened or merely offered for saving.
  if (AbreComPrograma(nome)) {
    // Its own name in the user's folder: the attachment's number before the file's name.
    const QString caminho = QDir(QString::fromStdString(PastaAnexos()))
                                .filePath(QString::number(static_cast<qlonglong>(Num(Q_NotaEntradaAnexos.FieldByName("ID_ANEXO")))) +
                                          "-" + QString::fromStdString(nome));
    // For attachment 42 named nota.pdf the file is 42-nota.pdf, so invoice attachments sharing a
    // name do not overwrite one another.
    sys::WriteFileSafely(caminho.toStdString(),
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!sys::CurrentShell().Open(caminho.toStdString()))
      ui::MessageDlg("Não foi possível abrir o arquivo " + nome + ".", ui::mtError, ui::mbOK);
    // Ends here whether or not the program opened, so the save dialog is not offered as well.
    return;
  }
  // Anything else is not run: the clerk may keep a copy where he chooses.
  ui::SaveDialog salvar(this, "SaveDialogAnexo");
  salvar.FileName = nome;
  salvar.Title = "Salvar anexo";
  // A cancelled dialog or an empty name writes nothing.
  if (!salvar.Execute() || salvar.FileName.empty()) return;
  escreve(QString::fromStdString(salvar.FileName));
}
