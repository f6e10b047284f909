// "Desfazer Faturamento" on the manager's load-list page, for both managers:
// the check of the selection, the questions, and for every ticked row the
// reclassification webhook, the database undo of the row's order and the
// retained ICMS-ST control, all in one transaction committed at the end of
// the row. An error rolls the row back (rows committed before stay undone),
// ticks the processed rows again and is raised to the global error dialog; a
// reclassification the webhook had already accepted for that row is not
// withdrawn, and the log says so in red.
#include "edoc/U_eDoc_Desfaturamento.h"

#include <stdexcept>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

// The function-local static is created on the first call and handed out by reference, so a factory
// assigned through it serves later calls as well. An empty std::function tests false, which
// EnviaReclassificacaoWebhook checks before calling it.
FabricaReclassificacaoWebhook& FabricaReclassificacaoEdoc() {
  static FabricaReclassificacaoWebhook fabrica;
  return fabrica;
}

namespace {

// The helpers below build their queries on this one database object, which is how their update and
// delete join the transaction opened by btnDesfazerClick.
db::Database& Banco() { return DataModule_Library->Database1; }

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

// The invoice bills an order of another (SEQUENCIAL_PEDIDO_FATURADO above 0); a failed lookup: no.
bool NotaDePedidoFaturado(const db::Field* idNota) {
  // The pointer is null when the selection has no such column; a null id has nothing to look up
  // either.
  if (!idNota || idNota->IsNull()) return false;
  try {
    const db::Value v =
        BuscaCampo("TALVO_MAT.NOTA_SAIDA", "SEQUENCIAL_PEDIDO_FATURADO", "ID_NOTA_FISCAL", idNota->Value());
    // A null or 0 means no other order is billed: 0 gives false, 812 gives true.
    return !v.IsNull() && v.AsFloat() > 0;
  } catch (const std::exception&) {
    return false;
  }
}

// A column the data set lacks reads as empty text, so a selection without REENTREGA simply counts
// as no redelivery.
std::string Texto(const db::DataSet& d, const char* campo) {
  const db::Field* f = d.FindField(campo);
  return f ? f->AsString() : std::string();
}

}  // namespace

// Runs through the whole selection before answering and shows at most one warning. The empty case
// is answered first, because with no rows desfazivel is still true.
bool TF_eDoc_Frame::verificaSelecaoFaturamento(db::DataSet& selecao) {
  bool linhas = false;
  bool desfazivel = true;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    linhas = true;
    const db::Field* importado = selecao.FindField("CTE_IMPORTADO_TERCEIRO");
    const bool isento = NotaDePedidoFaturado(selecao.FindField("ID_NOTA_FISCAL")) ||
                        (importado && importado->AsInteger() == 1) || Texto(selecao, "REENTREGA") == "Sim";
    // One row outside "D" refuses the whole selection unless it is exempt: "D" plus an "A" row
    // with REENTREGA "Sim" passes, "D" plus a plain "A" row does not.
    if (!isento && Texto(selecao, "SITUACAO") != "D") desfazivel = false;
  }
  selecao.First();
  // The page decides only the wording of the warnings; the rule is the same for the three kinds of
  // document.
  const bool mdfe = PaginaMDFeAtiva();
  const bool cte = !mdfe && PaginaCTeAtiva();
  if (!linhas) {
    Aviso(mdfe  ? "Selecione um MDFe para processeguir!"
          : cte ? "Selecione um CTe para prosseguir!"
                : "Selecione uma nota para prosseguir!");
    return false;
  }
  if (!desfazivel) {
    Aviso(mdfe  ? "Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"
          : cte ? "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"
                : "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
    return false;
  }
  return true;
}

// The selection query serves the check and the later re-ticking, while the undo itself walks the
// rows with SEL 1 of the list on the screen. Both questions come before the buttons are turned
// off, so a "no" has nothing to restore.
void TF_eDoc_Frame::btnDesfazerClick(ui::Component*) {
  db::Query* selecao = selecionarNFe();
  if (!verificaSelecaoFaturamento(*selecao)) return;
  if (ui::MessageDlg("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    return;
  // V_QtdeReentradaSelecionado was counted by the selecionarNFe call above on the load-list page.
  // With 3 redeliveries in the load list and 2 of them ticked the question appears; with 3 ticked
  // it does not.
  if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty()) {
    const int64_t reentregas = Q_Romaneio.FieldByName("QTDE_REENTREGA").AsInteger();
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        ui::MessageDlg("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                       "Deseja continuar?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      return;
  }
  HabilitaBotoes(false, false);
  db::Query* lista = DocumentoCorrente();
  db::Database& banco = Banco();
  if (lista) {
    for (lista->First(); !lista->Eof(); lista->Next()) {
      if (lista->FieldByName("SEL").AsInteger() != 1) continue;
      const std::string romaneio = lista->FieldByName("SEQUENCIAL_ROMANEIO").AsString();
      // Declared outside the try so the handler can tell whether the webhook accepted this row. It
      // stays false when the post fails or was not needed.
      bool postado = false;
      if (!banco.InTransaction()) banco.StartTransaction();
      try {
        // The post comes before the database work, so a refusal leaves nothing of this row changed
        // in the database.
        postado = EnviaReclassificacaoWebhook(romaneio, "D");
        db::Query q(&banco);
        q.SQL().SetText(
            "BEGIN \n"
            " TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); \n"
            "END;");
        q.ParamByName("seq_romaneio").SetAsFloat(lista->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        q.ParamByName("sequencial_pedido").SetAsFloat(lista->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        q.ExecSQL();
        if (lista->FieldByName("REENTREGA").AsString() == "Não") {
          // Q_VerificaControle: the control rows of the row's exit.
          const double nota = lista->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
          db::Query controle(&banco);
          controle.SQL().SetText(
              "SELECT ID_CONTROLE_ICMSST_RETIDO FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO"
              " WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA");
          controle.ParamByName("P_NOTA_SAIDA").SetAsFloat(nota);
          controle.Open();
          if (!controle.IsEmpty()) {
            // The recalculation finds the purchase items through this exit's control rows, so it
            // must run before they are deleted.
            RecalculaIcmsStRetido(lista->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsString());
            ExcluiControleIcmsStRetido(nota);
          }
        }
        banco.Commit();
      } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        if (postado)
          exibirLog("O WebHooks já recebeu o desfazimento do faturamento do Romaneio " + romaneio +
                        ", que foi desfeito no banco: a reclassificação enviada permanece.",
                    clLogVermelho);
        HabilitaBotoes(true, true);
        RemarcaNotasProcessadas(*selecao);
        // Rethrows the same exception, which also ends the loop: the ticked rows after this one
        // are not attempted.
        throw;
      }
    }
  }
  ui::MessageDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  // This reopens the current list, the same query the loop walks, so it can only come after the
  // loop.
  RemarcaNotasProcessadas(*selecao);
  HabilitaBotoes(true, false);
}

// True when at least one item of the load list has an entry account, a material with an EFD item
// type and a lot. The joins are inner, so an item missing one of these links does not count.
bool TF_eDoc_Frame::RomaneioPossuiReclassificacao(double romaneio) {
  db::Query q(&Banco());
  q.SQL().SetText(
      "SELECT 1 FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
      "  JOIN TALVO_FIS.TIPO_ITEM_EFD TE ON TE.CODIGO_TIPO_ITEM_EFD = M.CODIGO_TIPO_ITEM_EFD"
      " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
      "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)");
  q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
  q.Open();
  return !q.IsEmpty();
}

// Three outcomes: false when nothing has to be sent, true when the post was accepted, an exception
// otherwise.
bool TF_eDoc_Frame::EnviaReclassificacaoWebhook(const std::string& romaneio, const std::string& operacao) {
  const double numero = TextoParaValor(romaneio, 0);
  if (!RomaneioPossuiReclassificacao(numero) || !RecursoIntegracaoConfigurado("VelmorraWebhooks", "Reclassificacao"))
    return false;
  try {
    // Thrown inside the try, so a missing factory gets the same "Erro ao comunicar" prefix as a
    // failed post.
    if (!FabricaReclassificacaoEdoc()) throw std::runtime_error(TextoFuncaoNaoDisponivel("Reclassificação"));
    std::unique_ptr<IReclassificacaoWebhook> webhook = FabricaReclassificacaoEdoc()();
    const std::string resposta = webhook->Post_Reclassificacao(romaneio, operacao, "FAT", "N");
    if (resposta != "OK") throw std::runtime_error(resposta);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Erro ao comunicar com o WebHooks \r") + e.what());
  }
  return true;
}

// Gives the units of this exit back to the other exits of the same purchase item. With 100 bought
// and 30 and 20 used by others, 100 - 50 = 50 becomes the available balance on the others' row
// with the lowest control id. This exit's own rows still exist here and are left out by the <>
// condition.
void TF_eDoc_Frame::RecalculaIcmsStRetido(const std::string& notaSaida) {
  db::Database& banco = Banco();
  const double saida = TextoParaValor(notaSaida, 0);
  db::Query linhas(&banco);
  linhas.SQL().SetText(
      "SELECT C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL"
      "  FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO C, TALVO_MAT.ITEM_ENTRADA N"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_MATERIAL = C.CODIGO_MATERIAL"
      "   AND C.SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"
      " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO");
  linhas.ParamByName("P_NOTA_SAIDA").SetAsFloat(saida);
  linhas.Open();
  if (linhas.IsEmpty() || linhas.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() <= 0) return;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    // The purchase item's quantity less the units every other exit used; the first of their rows.
    db::Query outras(&banco);
    // SUM with an empty OVER totals the other exits without merging their rows, so each row keeps
    // its id beside the same balance. NVL counts an unfilled usage as 0; without it, rows that are
    // all null would give a null balance.
    outras.SQL().SetText(
        "SELECT (X.QUANTIDADE_ENTRADA - SUM(X.UNIDADES_UTILIZADAS) OVER ()) QUANTIDADE, X.ID_CONTROLE_ICMSST_RETIDO"
        "  FROM (SELECT C.ID_CONTROLE_ICMSST_RETIDO, NVL(C.UNIDADES_UTILIZADAS, 0) UNIDADES_UTILIZADAS,"
        "               N.QUANTIDADE QUANTIDADE_ENTRADA"
        "          FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO C, TALVO_MAT.ITEM_ENTRADA N"
        "         WHERE N.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_MATERIAL = C.CODIGO_MATERIAL"
        "           AND C.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND C.CODIGO_MATERIAL = :CODIGO_MATERIAL"
        "           AND C.SEQUENCIAL_NOTA_SAIDA <> :P_NOTA_SAIDA) X"
        " ORDER BY X.ID_CONTROLE_ICMSST_RETIDO");
    outras.ParamByName("NOTA_ENTRADA").SetAsFloat(linhas.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
    outras.ParamByName("CODIGO_MATERIAL").SetAsFloat(linhas.FieldByName("CODIGO_MATERIAL").AsFloat());
    outras.ParamByName("P_NOTA_SAIDA").SetAsFloat(saida);
    outras.Open();
    // With no other exit, or with nothing left (30 and 70 used of 100), no row is written for this
    // item and the next one follows.
    if (outras.IsEmpty() || outras.FieldByName("QUANTIDADE").AsFloat() <= 0) continue;
    // No commit of its own: the update belongs to the undo of the row.
    db::Query atualiza(&banco);
    atualiza.SQL().SetText(
        "UPDATE TALVO_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :QTD"
        " WHERE ID_CONTROLE_ICMSST_RETIDO = :ID_CONTROLE_ICMSST_RETIDO");
    atualiza.ParamByName("QTD").SetAsFloat(outras.FieldByName("QUANTIDADE").AsFloat());
    atualiza.ParamByName("ID_CONTROLE_ICMSST_RETIDO")
        .SetAsFloat(outras.FieldByName("ID_CONTROLE_ICMSST_RETIDO").AsFloat());
    atualiza.ExecSQL();
  }
}

// Removes the control rows of the exit without committing; the caller commits or rolls back. An
// exit without rows is no error.
void TF_eDoc_Frame::ExcluiControleIcmsStRetido(double notaSaida) {
  db::Query q(&Banco());
  q.SQL().SetText("DELETE FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA");
  q.ParamByName("P_NOTA_SAIDA").SetAsFloat(notaSaida);
  q.ExecSQL();
}
