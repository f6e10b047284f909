// Cancelling, voiding and resolving NF-e from the manager screen, the steps
// both managers share: the buttons, the selection's checks, the cancellation
// dialog and loop, the database cancellation and the recording of a cancelled
// note. The event at the authority, the resolve and the voiding dialogs'
// routes are each manager's (U_eDoc_NativoEventos.cpp, U_eDoc_ServicoEventos.cpp).
#include <QString>
#include <cstdio>
#include <memory>

#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Servico.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

// The same database whose transaction CancelarNFe opens, so statements run through here belong to
// that transaction and go with its rollback.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

std::string Numero(const db::Field& f) { return db::FormatNumber(f.AsFloat()); }

}  // namespace

// --- cancellation ----------------------------------------------------------------------------------

void TF_eDoc_Frame::btnCancelaClick(ui::Component*) {
  // Tested before anything else, so without the control neither the date check nor a cancellation
  // dialog is started.
  if (FSemControle) {
    Aviso("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle.");
    ui::Abort();
  }
  if (PageControl1->ActivePage() == TabSheetRomaneio) VerificaDataFaturamentoRomaneio();
  cancelarFacade();
}

void TF_eDoc_Frame::cancelarFacade() {
  if (PaginaMDFeAtiva()) {
    CancelarMDFeFacade();
    return;
  }
  if (PaginaCTeAtiva()) {
    cancelarFacadeCTe();
    return;
  }
  db::Query* selecao = selecionarNFe();
  // Declared outside the try block and owned by the pointer, so the dialog is destroyed on every
  // path, including an exception in the middle of the loop.
  std::unique_ptr<TF_eDocCancelamentoComum> dialogo;
  try {
    if (!verificaSelecaoCancelamento(*selecao)) {
      HabilitaBotoes(true, false);
      return;
    }
    if (ui::MessageDlg("Deseja realmente Cancelar esta(s) NFe(s)?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
      HabilitaBotoes(true, false);
      return;
    }
    dialogo.reset(CriaDialogoCancelamento());
    RichProgresso->Clear();
    // These answers are shared by the dialog, the loop and the database cancellation. Clearing
    // them before the dialog opens keeps a justification or destination order from an earlier
    // cancellation out of this one.
    Cancelamento() = TDadosCancelamento();
    HabilitaBotoes(false, false);
    gerenciaCancelamento(*selecao, *dialogo);
    if (utilizaSistemaMonitoramento) CancelaViagemMonitoramentoRomaneios();
    dialogo.reset();
    if (Cancelamento().cancelar && TabSheetNFe->TabVisible()) GroupCancelamento->SetVisible(true);
  } catch (const ui::EAbort&) {
    // An abort marks the notes again without a log line; other failures also log their text. Both
    // then fall through to the line that enables the buttons.
    RemarcaNotasProcessadas(*selecao);
  } catch (const std::exception& e) {
    RemarcaNotasProcessadas(*selecao);
    exibirLog(e.what(), clLogVermelho);
  }
  HabilitaBotoes(true, false);
}

bool TF_eDoc_Frame::VerificaBO(double id_nota) {
  // MAX over no rows still returns one row holding NULL, so a non-null result means that the
  // note's order has at least one item on a return bulletin.
  return !Sessao()
              .QueryValue("SELECT MAX(I.ID_BOLETIM_OCORRENCIA_DEV_ITEM) FROM TALVO_MAT.NOTA_SAIDA NS "
                          "JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV B ON B.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                          "JOIN TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I"
                          " ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV "
                          "WHERE NS.ID_NOTA_FISCAL = :ID_NFe",
                          {{"ID_NFe", id_nota}})
              .IsNull();
}

// Returns true when the whole selection may be cancelled. Notes with a bulletin are taken out one
// by one, but any other problem refuses the selection as a whole.
bool TF_eDoc_Frame::verificaSelecaoCancelamento(db::Query& selecao) {
  // Notes with a return bulletin leave the selection before anything is counted.
  bool retirada = false;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
    if (!VerificaBO(id)) continue;
    char numero[16];
    // Pads the number with zeros to eight digits: 1234 is shown as 00001234.
    std::snprintf(numero, sizeof numero, "%08lld", static_cast<long long>(selecao.FieldByName("NUMERO_DOCUMENTO").AsFloat()));
    ui::MessageDlg(std::string("Nota fiscal [") + numero + "] \rcontem Ocorrencia de Devolução não podendo ser cancelada!",
                   ui::mtInformation, ui::mbOK);
    // Removes the note from the stored id list, not from the open dataset, so the loop can go on
    // over the rows already read.
    Sessao().ExecuteWith("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = :id", {{"id", id}});
    retirada = true;
  }
  // The open dataset still holds the removed notes. Reopening it makes the count and the
  // cancellation loop work on the reduced list.
  if (retirada) {
    selecao.Close();
    selecao.Open();
  }
  std::string recusadas;
  int notas = 0, scan = 0;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    // Collects the numbers of all notes that are not authorised, so a single warning names them,
    // for example "12,15".
    if (selecao.FieldByName("SITUACAO").AsString() != "A")
      recusadas += (recusadas.empty() ? "" : ",") + Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
    ++notas;
    if (selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 3) ++scan;
  }
  selecao.First();
  if (!recusadas.empty()) {
    Aviso("Não é permitido o cancelamento da(s) nota(s) " + recusadas +
          " pois somente é permitido o cancelamento de notas fiscais Autorizadas! ");
    return false;
  }
  // Also reached when every selected note was removed above for having a bulletin.
  if (notas == 0) {
    Aviso("Atenção! Selecione uma nota para prosseguir! ");
    return false;
  }
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  // One selected note emitted with form 3 is enough to require that the screen be in form 3 as
  // well. The reverse is not checked: in form 3, notes of other forms pass.
  if (forma.codigo != 3 && scan > 0) {
    Aviso("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
          "Contigência SCAN ");
    return false;
  }
  if (V_ValidaSigSifApuracaoFechamentoAbate) {
    Aviso("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso seja "
          "necessário reabra a apuração.!");
    return false;
  }
  if (V_ExistGuiaRecolhimento) {
    Aviso("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de "
          "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir com o "
          "cancelamento.");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::gerenciaCancelamento(db::Query& selecao, TF_eDocCancelamentoComum& dialogo) {
  AbreParametros();
  // Becomes "1" as soon as one selected note has document type 1. The dialog gets it before it is
  // shown, to settle its reprint option.
  std::string tipoDocumento = "0";
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    if (selecao.FieldByName("TIPO_DOCUMENTO").AsInteger() == 1) tipoDocumento = "1";
  selecao.First();
  dialogo.MemoJustificativaCancelamento->clear();
  dialogo.validaReimpressao(tipoDocumento);
  dialogo.ShowModal();
  TDadosCancelamento& dados = Cancelamento();
  // Copied out of the dialog as soon as it closes, because the loop and the returning of boxes
  // below work from the shared data.
  dados.transferencias = dialogo.TransferenciasRealizadas;
  dados.variosDocumentosComLeitor = dialogo.vVariosDocumentosComLeitor;
  if (!dados.cancelar) return;
  // A closed or empty parameters query counts as "not electronic" and sends the notes down the
  // printed route, so AbreParametros has to run before this line.
  const bool eletronica = Q_ParametrosVendas.Active() && !Q_ParametrosVendas.IsEmpty() &&
                          Q_ParametrosVendas.FieldByName("UTILIZA_NFE").AsInteger() != 0;
  // Boxes moved for a note whose cancellation did not complete go back to their order.
  auto devolveCaixas = [&] {
    for (const TTransferenciaRealizada& t : dados.transferencias) {
      // If at least one selected note of the origin order is now cancelled, the transfer stands.
      // For example, boxes moved from order 10 to order 20 stay there once a note of order 10 is
      // 'C', and go back when none is.
      const db::Value canceladas = Sessao().QueryValue(
          "SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS "
          "ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA WHERE NS.SEQUENCIAL_PEDIDO = :pedido "
          "AND NF.SITUACAO = 'C' AND NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)",
          {{"pedido", t.pedidoOrigem}});
      if (canceladas.AsInteger() > 0) continue;
      const std::string pedidos = "do pedido " + db::FormatNumber(t.pedidoDestino) + " para o pedido " +
                                  db::FormatNumber(t.pedidoOrigem);
      // The orders are passed in reverse, destination first, because the boxes travel back from
      // there. A refusal is logged and the next transfer is still tried.
      if (TransferenciaExpedicao().Desfaz(this, t.pedidoDestino, t.pedidoOrigem)) {
        exibirLog("Cancelamento não concluído: caixas devolvidas " + pedidos + ".", clLogVermelho);
        Registra_Log_Retorno(ClassName(), "Cancelamento", "Transferência desfeita " + pedidos);
      } else {
        exibirLog("Cancelamento não concluído: não foi possível devolver as caixas " + pedidos + "!", clLogVermelho);
      }
    }
    // Emptied so that a transfer already handled cannot be undone a second time.
    dados.transferencias.clear();
  };
  try {
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      if (eletronica)
        CancelarNFe(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(), selecao.FieldByName("CHAVE_ACESSO").AsString());
      else
        CancelaNotaImpressa(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
  } catch (...) {
    // Catches every exception type, so boxes are returned whatever stopped the loop, and then
    // passes the exception on for cancelarFacade to report.
    devolveCaixas();
    throw;
  }
  // Needed without an exception too: CancelarNFe returns normally when the note is not authorised,
  // when an MDF-e holds it, or when the authority did not confirm the cancellation.
  devolveCaixas();
  RemarcaNotasProcessadas(selecao);
}

// One query serves both document kinds, and the id passed as 0 switches its half of the condition
// off. With id_cte 0 and id_nota 500, the first half looks for note 500 and the second cannot
// match.
bool TF_eDoc_Frame::MDFeAtivoDoDocumento(double id_cte, double id_nota, std::string& descricao) {
  if (Q_MDFeDocumentos.SQL().Text().empty()) {
    Q_MDFeDocumentos.SetDatabase(&DataModule_Library->Database1);
    Q_MDFeDocumentos.SQL().SetText(
        "SELECT M.ID_MDFE, M.SITUACAO_MDFE, TALVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE) DESCRICAO_SITUACAO "
        "FROM TALVO_FIS.MDFE_DOCUMENTO D JOIN TALVO_FIS.MDFE M ON M.ID_MDFE = D.ID_MDFE "
        "WHERE (:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE) "
        "ORDER BY M.ID_MDFE DESC");
  }
  Q_MDFeDocumentos.Close();
  Q_MDFeDocumentos.ParamByName("ID_CTE").SetAsFloat(id_cte);
  Q_MDFeDocumentos.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota);
  Q_MDFeDocumentos.Open();
  // Rows come newest MDF-e first and just the first is read, so the latest one decides. Without a
  // row, descricao keeps the caller's value.
  if (Q_MDFeDocumentos.IsEmpty()) return false;
  const std::string s = Q_MDFeDocumentos.FieldByName("SITUACAO_MDFE").AsString();
  descricao = Q_MDFeDocumentos.FieldByName("DESCRICAO_SITUACAO").AsString();
  // An MDF-e in 'D' or 'C' does not hold the document; any other situation does.
  return s != "D" && s != "C";
}

bool TF_eDoc_Frame::TitulosNotasBaixados() {
  // Counts the receivables still without a settlement date. Zero gives true, so invoices with no
  // receivable at all also count as settled. The ids come from the CLAUSULA_IN list with CHAVE = 9
  // and are outgoing invoice numbers, not note ids.
  return Sessao()
             .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T "
                         "JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                         "  ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                         "WHERE T.DATA_BAIXA IS NULL AND R.SEQUENCIAL_NOTA_SAIDA IN "
                         "(SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 9)",
                         {})
             .AsInteger() == 0;
}

void TF_eDoc_Frame::AbreCancelamento(double id_nota) {
  // The statement is set once and kept; later calls just close, bind the new id and reopen.
  if (Q_cancelamento.SQL().Text().empty()) {
    Q_cancelamento.SetDatabase(&DataModule_Library->Database1);
    // A note without a cancellation date gets the database's current time. The time zone comes
    // from the company's state, then from the state table, then is '-03:00'; the LEFT JOIN keeps
    // the note in the result when its state is not in that table.
    Q_cancelamento.SQL().SetText(
        "SELECT NF.CHAVE_ACESSO, NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO SERIE, NF.SITUACAO, "
        "NF.JUSTIFICATIVA_CANCELAMENTO, NF.DATA_EMISSAO, NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE, "
        "NF.PROTOCOLO NUMERO_PROTOCOLO, NVL(TALVO.FUSO_HORARIO_UF(E.UF), NVL(ES.FUSO_HORARIO, '-03:00')) FUSO_HORARIO "
        "FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = E.UF WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal");
  }
  Q_cancelamento.Close();
  Q_cancelamento.ParamByName("id_nota_fiscal").SetAsFloat(id_nota);
  Q_cancelamento.Open();
}

// Reads the note afresh, so a change since the list was loaded is noticed. A note that fails the
// first two checks is skipped with a warning and the loop continues, while an exception stops the
// loop.
void TF_eDoc_Frame::CancelarNFe(double id_nota, const std::string& chave) {
  AbreCancelamento(id_nota);
  if (Q_cancelamento.FieldByName("SITUACAO").AsString() != "A") {
    Aviso("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!");
    return;
  }
  std::string mdfe;
  if (MDFeAtivoDoDocumento(0, id_nota, mdfe)) {
    Aviso("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação \"" +
          mdfe + "\"!");
    return;
  }
  // Committed by its own block before the transaction below begins, so the rollback does not undo
  // it. That is why the failure paths call MantemNFeAutorizada to bring the note back to 'A'.
  MarcaNFeProcessamento(id_nota);
  vMensagemRetorno.clear();
  if (!Cancelamento().cancelar) return;
  db::Database& banco = DataModule_Library->Database1;
  try {
    exibirLog("Configurando Cancelamento...", clLogPreto);
    if (!banco.InTransaction()) banco.StartTransaction();
    // The database cancels first, without a commit. If its rules refuse, the exception comes
    // before the authority is asked, and no event is sent for a note the system cannot cancel.
    CancelarNFeBanco(id_nota, Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").Value());
    std::string xml;
    const TRetornoManager r = EventoCancelamentoNFe(id_nota, chave, xml);
    // A message left by the event step wins over the reply's description. It was cleared above, so
    // it cannot belong to the previous note.
    const std::string resposta = vMensagemRetorno.empty() ? r.descricaoRetorno : vMensagemRetorno;
    if (r.situacao != "C") {
      // Not cancelled at the authority: the database cancellation goes, and a note holding its
      // authorisation protocol stays authorised.
      banco.Rollback();
      const std::string texto = Apara(r.codigoRetorno + " - " + resposta);
      // With code and description both empty the text is just "-", and a fixed sentence takes its
      // place. The answer is logged here only for a note without a protocol, since otherwise
      // MantemNFeAutorizada has logged it.
      if (!MantemNFeAutorizada(id_nota, texto == "-" ? "A SEFAZ não confirmou o cancelamento." : texto))
        exibirLog(resposta, clLogVermelho);
    } else {
      if (PageControl1->ActivePage() != TabSheetNFSe) {
        // The database cancellation and the cancelled situation commit together or not at all.
        setarSituacaoNFeCancelada(id_nota, r.protocoloCancelamento, r.dataCancelamento, xml, true);
        banco.Commit();
        CancelaFaturamentoSupplierPay(id_nota);
      } else {
        // On the NFS-e page the database cancellation alone is committed here, without the
        // situation update or the billing cancellation of the other branch.
        banco.Commit();
      }
      exibirLog("", clLogVerde);
      exibirLog(resposta, clLogVerde);
    }
    vMensagemRetorno.clear();
  } catch (const std::exception& e) {
    std::string mensagem = "Ocorreu um erro durante o cancelamento da NFe.\r";
    const bool utilizaNFe = Q_ParametrosVendas.Active() && !Q_ParametrosVendas.IsEmpty() &&
                            Q_ParametrosVendas.FieldByName("UTILIZA_NFE").AsInteger() != 0;
    mensagem += utilizaNFe ? "Verifique a mensagem destacada em vermelho no campo \"Progresso\" !"
                           : std::string("Segue abaixo o erro retornado.\r") + e.what();
    if (utilizaNFe) exibirLog(e.what(), clLogVermelho);
    // Rolls back before the note is restored, for the same reason as on the refused path.
    if (banco.InTransaction()) banco.Rollback();
    try {
      // Puts a note with a protocol back to 'A' after the committed 'P'. A failure here is just
      // logged, so the message about the original error is still shown and thrown.
      MantemNFeAutorizada(id_nota, "");
    } catch (const std::exception& volta) {
      exibirLog(volta.what(), clLogVermelho);
    }
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    // Thrown so that the loop stops and the remaining notes are not tried. cancelarFacade logs
    // this text.
    throw std::runtime_error(mensagem);
  }
}

void TF_eDoc_Frame::CancelarNFeBanco(double id_nota, const db::Value& data_cancelamento) {
  TDadosCancelamento& d = Cancelamento();
  // The justification is taken from the dialog, then from the note itself, then from the fixed
  // default. One made of spaces counts as missing.
  if (Apara(d.justificativa).empty()) {
    const db::Field* j = Q_cancelamento.Active() ? Q_cancelamento.FindField("JUSTIFICATIVA_CANCELAMENTO") : nullptr;
    d.justificativa = j && !j->IsNull() ? j->AsString() : "Erro na Digitação da Nota Fiscal";
  }
  // Several notes with reader items carry their own reception and destination.
  db::Value recepcao, destino;
  double recepcaoNota = 0, destinoNota = 0;
  // Locate moves the selection's cursor to the note. If the selection is closed or does not hold
  // the note, both values stay 0.
  if (Q_NFeSelecionada.Active() && Q_NFeSelecionada.Locate("ID_NOTA_FISCAL", db::Value(id_nota))) {
    recepcaoNota = Q_NFeSelecionada.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat();
    destinoNota = Q_NFeSelecionada.FieldByName("SEQUENCIAL_PEDIDO_DESTINO").AsFloat();
  }
  // Bound as null unless the dialog or the note gives a value of at least 1. With several reader
  // documents the note's own value is used: dialog 0 and note 812 bind 812.
  if (d.recepcaoFisica >= 1 || recepcaoNota >= 1)
    recepcao = db::Value(d.variosDocumentosComLeitor ? recepcaoNota : d.recepcaoFisica);
  if (d.pedidoDestino >= 1 || destinoNota >= 1)
    destino = db::Value(d.variosDocumentosComLeitor ? destinoNota : d.pedidoDestino);
  try {
    // The block has no COMMIT, so the caller decides whether the cancellation stays. The user is
    // set in the same block, ahead of the procedure that does the work.
    Sessao().ExecuteWith(
        "BEGIN TALVO.PKG_TALVO.SET_USUARIO(USER); TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, "
        ":reimprime_nota, :justificativa, :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, "
        ":sequencia_pedido_destino); END;",
        {{"id_nota_fiscal", db::Value(id_nota)},
         {"reimprime_nota", db::Value(d.reimprime ? 1 : 0)},
         {"justificativa", db::Value(d.justificativa)},
         {"data_cancelamento", data_cancelamento},
         {"motivo_cancelamento", d.motivo.empty() ? db::Value() : db::Value(d.motivo)},
         {"id_recepcao_fisica", recepcao},
         {"sequencia_pedido_destino", destino}});
  } catch (const std::exception& e) {
    throw std::runtime_error(MensagemBanco(e.what()));
  }
}

void TF_eDoc_Frame::setarSituacaoNFeCancelada(double id_nota, const std::string& protocoloCancelamento,
                                              const std::string& dataCancelamento, const std::string& xml,
                                              bool bancoCancelado) {
  // The open query may be closed, empty or left on another note, and its key and date are used
  // below, so it is reopened unless it already holds this one.
  if (!Q_cancelamento.Active() || Q_cancelamento.IsEmpty() ||
      Q_cancelamento.FieldByName("ID_NOTA_FISCAL").AsFloat() != id_nota)
    AbreCancelamento(id_nota);
  db::Database& banco = DataModule_Library->Database1;
  // Joins a transaction that is already open and otherwise starts its own. Only its own is
  // committed or rolled back here; in a joined one, as from CancelarNFe, that decision stays with
  // the caller.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  db::Connection& c = Sessao();
  try {
    // A note the authority reports cancelled outside a cancellation still gets its database cancellation, once.
    if (!bancoCancelado) {
      // Not the answers of an earlier cancellation dialog: the note's own justification, or the default.
      struct Restaura {
        TDadosCancelamento& dados;
        TDadosCancelamento guardados;
        ~Restaura() { dados = guardados; }
      } restaura{Cancelamento(), Cancelamento()};
      Cancelamento() = TDadosCancelamento();
      CancelarNFeBanco(id_nota, Q_cancelamento.FieldByName("DATA_CANCELAMENTO_NFE").Value());
    }
    // A send or resolve may find the cancellation without bringing its document, so an empty XML
    // is looked up by access key. If that is empty too, null is stored.
    const std::string documento =
        xml.empty() ? XmlCancelamentoNota(Q_cancelamento.FieldByName("CHAVE_ACESSO").AsString()) : xml;
    c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    try {
      // With an empty date, TO_DATE gives null and NVL keeps the date already on the note. The
      // situation, protocol and document are written in the same statement.
      c.ExecuteWith(
          "UPDATE TALVO_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :xml, PROTOCOLO_CANCELAMENTO = :protocolo, "
          "SITUACAO = 'C', DATA_CANCELAMENTO = NVL(TO_DATE(:data, 'dd/MM/YYYY HH24:MI:ss'), DATA_CANCELAMENTO) "
          "WHERE ID_NOTA_FISCAL = :id",
          {{"xml", documento.empty() ? db::Value() : db::Value(documento)},
           {"protocolo", db::Value(protocoloCancelamento)},
           {"data", dataCancelamento.empty() ? db::Value() : db::Value(dataCancelamento)},
           {"id", db::Value(id_nota)}});
    } catch (const std::exception&) {
      // Replication mode is switched off before the error goes on, so that the session does not
      // keep it after a failed update.
      try {
        c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
      } catch (const std::exception&) {
        // The update's own failure is the one to report.
      }
      throw;
    }
    c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    if (propria) banco.Commit();
  } catch (const std::exception& e) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw std::runtime_error(e.what());
  }
}

// --- resolve -------------------------------------------------------------------------------------

void TF_eDoc_Frame::btnResolveClick(ui::Component*) {
  if (PageControl1->ActivePage() == TabSheetRomaneio) VerificaDataFaturamentoRomaneio();
  if (FSemControle) {
    Aviso("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.");
    ui::Abort();
  }
  HabilitaBotoes(false, false);
  // The buttons come back on every way out, including an exception raised by one of the resolve
  // routes.
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  if (PaginaMDFeAtiva())
    ResolverMDFeFacade();
  else if (PaginaCTeAtiva())
    resolverSelecaoCTe();
  else if (PageControl1->ActivePage() == TabSheetNFSe)
    ResolverNFSeFacade();
  else
    resolverNFeFacade(*selecionarNFe());
}

void TF_eDoc_Frame::resolverNFeFacade(db::DataSet& notas) {
  RichProgresso->Clear();
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  // Forms 1 and 3 may resolve; any other is refused before a note is touched.
  if (forma.codigo != 1 && forma.codigo != 3) {
    Aviso("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    return;
  }
  try {
    ResolveNotas(notas);
  } catch (const ui::EAbort&) {
    // Both handlers mark the notes again and return, so the billing, slip and card steps below run
    // only after a resolve that ended without an exception.
    RemarcaNotasProcessadas(notas);
    return;
  } catch (const std::exception& e) {
    RemarcaNotasProcessadas(notas);
    exibirLog(e.what(), clLogVermelho);
    return;
  }
  RemarcaNotasProcessadas(notas);
  EnviaFaturamentoSupplierPay();
  SolicitaBoletosSupplierPay();
  CapturaTransacoesCartao();
  // Goes through the whole selection, whatever each note's outcome, because a resolve can find a
  // note cancelled at the authority. CancelarNFe makes the same call after a confirmed
  // cancellation.
  for (notas.First(); !notas.Eof(); notas.Next()) CancelaFaturamentoSupplierPay(notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
}

// --- voiding -------------------------------------------------------------------------------------

void TF_eDoc_Frame::btnInutilizaClick(ui::Component*) {
  RichProgresso->Clear();
  if (PaginaMDFeAtiva()) {
    Aviso("Falta Desenvolver!");
    return;
  }
  if (PaginaCTeAtiva()) {
    InutilizarFacadeCTe();
    return;
  }
  // The dialog's type is 1 on the NFS-e page and 0 on the other pages that get this far.
  InutilizarFacadeNFe(PageControl1->ActivePage() == TabSheetNFSe ? 1 : 0);
}

void TF_eDoc_Frame::InutilizarFacadeCTe() {
  // Shows the notice and ends: no voiding request is made for a CT-e.
  LibraryApplication().MessageBox(
      "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço de "
      "Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001",
      "Gerenciador e-Doc", ui::MB_ICONERROR);
}

void TF_eDoc_Frame::InutilizarFacadeNFe(int tipo) {
  // The pointer owns the dialog although the frame is passed to its constructor, so it is
  // destroyed as soon as the modal call returns.
  std::unique_ptr<TF_Inutilizacao_eDoc> dialogo(new TF_Inutilizacao_eDoc(this));
  dialogo->setarTipoInutilizacao(tipo);
  dialogo->ShowModal();
}

// Each note's situation is read from the database, since the list may be out of date. The first
// note not in 'P' refuses the whole selection, and a null situation, read as a space, is refused
// as well.
bool TF_eDoc_Frame::ValidaResolve(db::DataSet& notas) {
  if (notas.IsEmpty()) {
    Aviso("Atenção! Selecione uma nota para prosseguir! ");
    return false;
  }
  for (notas.First(); !notas.Eof(); notas.Next()) {
    const db::Value s = Sessao().QueryValue("SELECT NVL(SITUACAO, ' ') FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                                            {{"id", notas.FieldByName("ID_NOTA_FISCAL").Value()}});
    if (s.AsString() != "P") {
      // Both ways out of the loop put the cursor back on the first note, so the caller does not
      // start at the point where the check stopped.
      notas.First();
      Aviso("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso tenha NFe em "
            "Digitação.");
      return false;
    }
  }
  notas.First();
  return true;
}
