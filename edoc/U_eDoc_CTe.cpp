// The CT-e side of the manager screen, the steps both managers share: the
// entries on the CT-e and trip pages, their lists, the checks of send,
// resolve, cancellation, export and e-mail, the situations written to the
// CT-e rows and the result lines. What reaches the authority is each
// manager's (U_eDoc_NativoCTe.cpp, U_eDoc_ServicoCTe.cpp).
#include <QString>
#include <algorithm>
#include <memory>

#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDoc_CTeTx2.h"
#include "edoc/U_eDoc_CTe_Sql.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Used by the checks below so that a reason or justification made of blanks counts as empty.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

void Aviso(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

// The statements run through here use the session of Database1, so a COMMIT inside one of their
// blocks also ends a transaction that CancelarCTeNativo may have open on it.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

std::string Numero(const db::Field& f) { return db::FormatNumber(f.AsFloat()); }

// One block on the CT-e row with its own commit; a failure raises `mensagem` with the database's message.
void Bloco(const std::string& sql, const db::Params& params, const std::string& mensagem) {
  // The query is local, so the shared datasets of the screen keep their text and position. The
  // blocks passed in carry their own COMMIT, which means a later rollback by the caller does not
  // undo them.
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(sql);
    for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
    q.ExecSQL();
  } catch (const std::exception& e) {
    // The carriage return puts the database's text on a line of its own under the step's message.
    throw std::runtime_error(mensagem + "\r" + e.what());
  }
}

// A block between the replication mode's switches; an error switches it off before it goes up.
void BlocoReplicacao(const std::string& sql, const db::Params& params) {
  db::Connection& c = Sessao();
  c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
  try {
    // Execute gets a copy of the parameters, since the ones received are const and belong to the
    // caller.
    db::Params p = params;
    c.Execute(sql, p);
  } catch (...) {
    try {
      c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    } catch (...) {
      // The first error is the one to tell.
    }
    // A bare throw here raises the block's own error again with its type intact. A failure while
    // switching the mode off was swallowed just above, so it cannot take its place.
    throw;
  }
  c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
}

// The numbers of the selected CT-e `recusa` tells, joined by ",".
template <class Recusa>
std::string Numeros(db::Query& selecao, Recusa recusa) {
  // With 101, 102 and 103 selected and the predicate true for the first and the last, the result
  // is "101,103". An empty selection gives an empty text, so callers must test for emptiness
  // separately.
  std::string lista;
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    if (recusa(selecao)) lista += (lista.empty() ? "" : ",") + Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
  // Back to the first row, because callers go on reading the same selection.
  selecao.First();
  return lista;
}

}  // namespace

// --- entries and lists -------------------------------------------------------------------------

void TF_eDoc_Frame::AbreListaCTe() {
  Q_Cte.Close();
  // Setting the whole text again at every opening drops whatever was added to the query's SQL in
  // the meantime.
  Q_Cte.SQL().SetText(edoc_sql::kListaCTe);
  Q_Cte.Open();
  // FindField gives null for a column that is not in the result, and that column simply goes
  // without a format. 1234.5 is shown with thousands separator and two decimals.
  for (const char* campo : {"VALOR_PREST_SERVICO_TOTAL", "VALOR_PRESTACAO_SERVICO_TOTAL", "VALOR_TOTAL_CARGA"})
    if (auto* f = Q_Cte.FindField(campo)) f->DisplayFormat = "#,0.00";
}

void TF_eDoc_Frame::AbreListaViagemCTe() {
  Q_Viagem.Close();
  Q_Viagem.SQL().SetText(edoc_sql::kListaViagemCTe);
  Q_Viagem.Open();
}

// The CT-e or trip page alone, with the buttons both show.
void TF_eDoc_Frame::MostraPaginaCTe(ui::TabSheet* pagina) {
  MostraSomente(pagina);
  Panel4->SetVisible(true);
  btnExportaRomaneioExcel->SetVisible(false);
  btnDocumentos->SetVisible(true);
  for (ui::Button* b : {BtnCertificados, btnTermoCompromisso, btnComprovante}) b->SetVisible(false);
  LblDanfeDacte->SetCaption("DACTE");
}

// The company's parameters, certificate warning, contingency reasons and FS-DA permission
// (read before the mode list is filled), then the manager's own entry steps.
void TF_eDoc_Frame::PreparaCompanhiaCTe(bool viagem) {
  AtualizaParametrosEdoc();
  VerificaVencimentoCertificado("cte");
  // Without an open parameter row the reasons are not loaded and the entry goes on.
  if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
    CarregaMotivosContingencia(Q_Parametros.FieldByName("EDOC_MOTIVOS_CONTINGENCIA").AsString());
  vPermiteContigenciaFSDA = PermiteContingenciaFSDA(EmpresaTela());
  PreparaEntradaCTe(viagem);
}

void TF_eDoc_Frame::gerenciarCTe() {
  MostraPaginaCTe(TabSheetCTe);
  // The list is opened before the company's parameters are read: with no rows the entry ends here,
  // and neither the certificate check nor the manager's own steps run.
  AbreListaCTe();
  if (Q_Cte.IsEmpty()) {
    Aviso("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    return;
  }
  PreparaCompanhiaCTe(false);
  ShowModal();
}

void TF_eDoc_Frame::gerenciarViagem() {
  MostraPaginaCTe(TabSheetViagem);
  AbreListaViagemCTe();
  if (Q_Viagem.IsEmpty()) {
    Aviso("Nenhum documento eletrônico a ser gerenciado");
    return;
  }
  PreparaCompanhiaCTe(true);
  // The trip id passed to the MDF-e check on the next line is read from the current row, so the
  // list has to stand on its first trip.
  Q_Viagem.First();
  VerificaMDFeViagem(0, static_cast<int>(Q_Viagem.FieldByName("ID_CTE_VIAGEM").AsInteger()));
  PageControl1->SetActivePage(TabSheetViagem);
  ShowModal();
}

// --- send ----------------------------------------------------------------------------------------

void TF_eDoc_Frame::enviarCTe() {
  db::Query* selecao = selecionarCTe();
  try {
    // A refusal returns before the log is cleared and without marking the rows again. The marks
    // are restored only when an exception comes up.
    if (!verificaSelecaoEnvioCTe(*selecao, "E")) return;
    RichProgresso->Clear();
    EnviarLoteCTe(*selecao);
    exibirLog("", clLogPreto);
    // Reached only when the batch step returned without an exception. The insurance step gets the
    // same selection, with the blank log line separating its messages from the batch's.
    AverbaSeguroCTe(*selecao);
  } catch (const ui::EAbort&) {
    // An abort restores the marks but writes nothing to the log. Its handler has to stay ahead of
    // the general one, which would log it as an error if it accepted the type.
    remarcarSelecaoCTe(*selecao);
  } catch (const std::exception& e) {
    remarcarSelecaoCTe(*selecao);
    exibirLog(e.what(), clLogVermelho);
  }
}

bool TF_eDoc_Frame::verificaSelecaoEnvioCTe(db::Query& selecao, const std::string& operacao) {
  // The checks do not stop at the first problem: each one that fails shows its warning and clears
  // this flag, so the user may see several messages before the single false at the end.
  bool ok = true;
  if (selecao.IsEmpty()) {
    Aviso("Atenção! Selecione um CTe para prosseguir! ");
    ok = false;
  }
  // "E" (send) asks for situation "D", and any other operation is treated as resolve and asks for
  // "P". Both also require FECHADO = 1, so an open CT-e in "D" is refused for sending.
  const std::string exigida = operacao == "E" ? "D" : "P";
  bool fora = false;
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    if (selecao.FieldByName("SITUACAO").AsString() != exigida || selecao.FieldByName("FECHADO").AsInteger() != 1)
      fora = true;
  // The loop leaves the cursor past the end, and the invoice check below reads ID_CTE from the
  // current row.
  selecao.First();
  if (fora) {
    Aviso(operacao == "E" ? "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver "
                            "caso tenha CTe em Processamento."
                          : "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso "
                            "tenha CTe em Digitação.");
    ok = false;
  }
  // The load list's trips carry its invoices: a CT-e goes only after its invoice is authorised.
  if (operacao == "E" && !selecao.IsEmpty() && Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty()) {
    db::Query Q_buscaNotaporCte(&DataModule_Library->Database1);
    Q_buscaNotaporCte.SQL().SetText(edoc_sql::kNotaDoCTe);
    Q_buscaNotaporCte.ParamByName("ID_CTE").SetAsFloat(selecao.FieldByName("ID_CTE").AsFloat());
    Q_buscaNotaporCte.Open();
    // No invoice found for the CT-e is accepted. Only an invoice that exists with a situation
    // other than "A" holds the send back.
    if (!Q_buscaNotaporCte.IsEmpty() && Q_buscaNotaporCte.FieldByName("SITUACAO").AsString() != "A") {
      Aviso("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \rCTe " +
            Numero(selecao.FieldByName("NUMERO_DOCUMENTO")) + " - NFe " +
            Numero(Q_buscaNotaporCte.FieldByName("NUMERO_DOCUMENTO")));
      ok = false;
    }
  }
  if (operacao == "E") {
    TFormaEmissao forma;
    LeFormaEmissaoCTe(forma);
    std::string motivo;
    MotivoContingencia(motivo);
    // Form 5 is the FS-DA contingency, the one whose reason AtualizaFormaEmissaoCTe stores on the
    // row. A reason of blanks is refused like an empty one.
    if (forma.codigo == 5 && Apara(motivo).empty()) {
      Aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
      ok = false;
    }
  }
  return ok;
}

// Gives the ids of the selected CT-e in the order the grid shows them, not the selection's own. If
// the grid lists 30, 10, 20 and the selection holds 10, 20, 30, the ids come back as those of 30,
// 10, 20. A closed list gives an empty vector.
std::vector<double> TF_eDoc_Frame::OrdemGradeCTe(db::Query& selecao) {
  db::Query& lista = PageControl1->ActivePage() == TabSheetViagem ? Q_Viagem : Q_Cte;
  std::vector<double> ids;
  if (!lista.Active()) return ids;
  // Walking the list moves the row the user is on, so its place is kept here and restored after
  // the loop.
  const db::Bookmark marca = lista.GetBookmark();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    // Locate also moves the selection to the matching row, and the id on the next line is read
    // from there.
    if (!selecao.Locate("NUMERO_DOCUMENTO", lista.FieldByName("NUMERO_DOCUMENTO").Value())) continue;
    const double id = selecao.FieldByName("ID_CTE").AsFloat();
    // A document number found on more than one grid row would give its id twice. The first
    // occurrence sets the position.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  lista.GotoBookmark(marca);
  selecao.First();
  return ids;
}

void TF_eDoc_Frame::remarcarSelecaoCTe(db::Query& selecao) {
  try {
    std::vector<double> ids;
    // The ids are copied before the list is reopened and edited, so the marking below does not
    // depend on the selection's cursor.
    for (selecao.First(); !selecao.Eof(); selecao.Next()) ids.push_back(selecao.FieldByName("ID_CTE").AsFloat());
    db::Query& lista = PageControl1->ActivePage() == TabSheetViagem ? Q_Viagem : Q_Cte;
    ReabreMarcavel(lista);
    for (double id : ids) {
      // A CT-e that is no longer in the reopened list is skipped, for instance when its new
      // situation took it out.
      if (!lista.Locate("ID_CTE", db::Value(id))) continue;
      lista.Edit();
      lista.FieldByName("SEL").SetAsInteger(1);
      lista.Post();
    }
  } catch (const std::exception& e) {
    // This runs inside the error handlers of the facades, so its own failure is only logged. An
    // exception leaving here would keep them from logging the error that brought them here.
    exibirLog(e.what(), clLogPreto);
  }
}

void TF_eDoc_Frame::AtualizaFormaEmissaoCTe(TCTe& cte) {
  TFormaEmissao forma;
  LeFormaEmissaoCTe(forma);
  cte.descricaoFormaEmissao = forma.descricao;
  std::string motivo;
  MotivoContingencia(motivo);
  const bool fsda = forma.codigo == 5;
  // Outside form 5 the date and the reason are written as null, which clears what an earlier
  // contingency left on the row. In form 5 the date comes from the server's clock, not the
  // workstation's.
  Bloco("BEGIN UPDATE TALVO_FIS.CTE SET FORMA_EMISSAO = :forma, CONTINGENCIA_DATA = :data, "
        "CONTINGENCIA_JUSTIFICATIVA = :motivo WHERE ID_CTE = :id; COMMIT; END;",
        {{"forma", db::Value(static_cast<double>(forma.codigo))},
         {"data", fsda ? db::Value(DataHoraServidor()) : db::Value(), true},
         {"motivo", fsda ? db::Value(motivo) : db::Value()},
         {"id", db::Value(static_cast<double>(cte.id_cte))}},
        "Problemas ao setar a forma de Emissão do CTe! ");
}

// --- replies -------------------------------------------------------------------------------------

TRetornoManager TF_eDoc_Frame::AvaliaRetornoCTe(const TRetornoManager& lido, double id_cte, const std::string& modo) {
  TRetornoManager resultado;
  // Decided on the reply exactly as it was read, before the next step fills in the result and the
  // description is replaced.
  const bool contingencia = ContingenciaRegistrada(modo, lido.situacao + " " + lido.descricaoSituacao);
  CompletaRetornoNFe(lido, resultado, id_cte);
  if (!resultado.situacao.empty()) {
    db::Query q(&DataModule_Library->Database1);
    // The description is taken from the database package for the completed situation, so it
    // matches the situation finally kept and not the text of the reply.
    q.SQL().SetText("SELECT TALVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(:s) FROM DUAL");
    q.ParamByName("s").SetAsString(resultado.situacao);
    q.Open();
    resultado.descricaoSituacao = q.Fields(0).AsString();
  }
  // Runs after the description lookup, so that what it changes for a contingency is not
  // overwritten by it.
  AjustaResultadoContingencia(resultado, contingencia, modo);
  if (contingencia) resultado.descricaoRetorno = "CTe emitido em Contingência " + modo;
  resultado.descricaoFormaEmissao = modo;
  return resultado;
}

// Turns the situation of a reply into the matching write on the CT-e row. "D" is written only
// while resolving: on a send the same reply changes nothing here. A situation outside these five,
// or an empty one, also leaves the row as it is.
void TF_eDoc_Frame::processarRetornoCTe(const TRetornoManager& r, bool resolvendo) {
  const double id = r.id_documento;
  const std::string& s = r.situacao;
  if (s == "A")
    setarSituacaoCTeAutorizado(r);
  else if (s == "G")
    setarSituacaoCTeDenegado(id);
  else if (s == "C")
    setarSituacaoCTeCancelado(r.chaveAcesso, "R", r.dataCancelamento, r.xmlDestinatario, id);
  else if (s == "P")
    setarSituacaoCTeProcessamento(id);
  else if (s == "D" && resolvendo)
    setarSituacaoCTeDigitacao(id);
}

void TF_eDoc_Frame::exibirResultadoCTe(const TRetornoManager& r) {
  const std::string inicio = "CTe: " + r.numero_documento + " : Resultado: ";
  const std::string& s = r.situacao;
  // A cancellation and an FS-DA issue still in "P" count as success: they go in green and without
  // the return code. The same "P" in another mode falls to the red line below.
  if (s == "C" || (s == "P" && r.descricaoFormaEmissao == "FS-DA")) {
    exibirLog(inicio + r.descricaoRetorno, clLogVerde);
    return;
  }
  // For CT-e 45 with code " 100 " and text "Autorizado" the line reads "CTe: 45 : Resultado: 100
  // Autorizado".
  const std::string linha = inicio + Apara(r.codigoRetorno) + "  " + r.descricaoRetorno;
  if (s == "P" || s == "D" || s == "G")
    exibirLog(linha, clLogVermelho);
  else if (s == "A")
    exibirLog(linha, clLogVerde);
  else
    exibirLog(linha, clLogPreto);
}

void TF_eDoc_Frame::gravarXmlCTe(const std::string& xml, double id_cte) {
  // An empty XML keeps the file already stored on the row.
  if (xml.empty()) return;
  Bloco("BEGIN UPDATE TALVO_FIS.CTE SET ARQUIVO_CTE = :xml WHERE ID_CTE = :id; COMMIT; END;",
        {{"xml", db::Value(xml)}, {"id", db::Value(id_cte)}}, "Problemas ao setar o XML no CTe!");
}

void TF_eDoc_Frame::setarSituacaoCTeProcessamento(double id_cte) {
  // USER is the database user of the session, recorded as the one who transmitted. The block
  // commits at once, so "P" is visible to other sessions before the following step runs.
  Bloco("BEGIN UPDATE TALVO_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) WHERE ID_CTE = :id; "
        "COMMIT; END;",
        {{"id", db::Value(id_cte)}}, "Problemas ao setar a CTe em processamento");
}

void TF_eDoc_Frame::setarSituacaoCTeAutorizado(const TRetornoManager& r) {
  // A reply in another situation is ignored, so protocol and authorisation date are written only
  // together with "A".
  if (r.situacao != "A") return;
  // The date must arrive as text like "31/12/2024 08:15:00", since another layout makes TO_DATE
  // fail. An empty date is bound as null and stored as null.
  Bloco("BEGIN UPDATE TALVO_FIS.CTE SET SITUACAO = 'A', "
        "DATA_AUTORIZACAO = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), NUMERO_PROTOCOLO = :protocolo "
        "WHERE ID_CTE = :id; COMMIT; END;",
        {{"data", r.dataAutorizacao.empty() ? db::Value() : db::Value(r.dataAutorizacao)},
         {"protocolo", db::Value(r.protocolo)},
         {"id", db::Value(r.id_documento)}},
        "Problemas ao setar a CTe para Autorizada");
}

void TF_eDoc_Frame::setarSituacaoCTeDigitacao(double id_cte) {
  // Going back to "D" also returns the row to form 1, the normal mode, so that it is not left with
  // the form of the attempt that failed.
  Bloco("BEGIN UPDATE TALVO_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_CTE = :id; COMMIT; END;",
        {{"id", db::Value(id_cte)}}, "Problemas ao setar a CTe em digitação");
}

void TF_eDoc_Frame::setarSituacaoCTeDenegado(double id_cte) {
  try {
    // The two blocks commit separately: if the package call fails, SITUACAO is already "G". Only
    // the first runs in replication mode.
    BlocoReplicacao("BEGIN UPDATE TALVO_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :id; COMMIT; END;",
                    {{"id", db::Value(id_cte)}});
    Sessao().ExecuteWith("BEGIN TALVO_FIS.PKG_CTE.CANCELAR_CTE(:id, SYSDATE, 'G'); COMMIT; END;",
                     db::Params{{"id", db::Value(id_cte)}});
  } catch (const std::exception& e) {
    throw std::runtime_error(MensagemBanco(e.what()));
  }
}

void TF_eDoc_Frame::setarSituacaoCTeCancelado(const std::string& /*chave*/, const std::string& tipo,
                                              const std::string& dataCancelamento, const std::string& xml,
                                              double id_cte) {
  try {
    // NVL keeps the stored XML and date when the reply brings none. An empty text is bound as
    // null, and TO_DATE of null is null, so the old value stays.
    BlocoReplicacao("BEGIN UPDATE TALVO_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:xml, XML_CANCELAMENTO), "
                    "DATA_CANCELAMENTO = NVL(TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), DATA_CANCELAMENTO) "
                    "WHERE ID_CTE = :id; COMMIT; END;",
                    {{"xml", xml.empty() ? db::Value() : db::Value(xml)},
                     {"data", dataCancelamento.empty() ? db::Value() : db::Value(dataCancelamento)},
                     {"id", db::Value(id_cte)}});
    // Type "R", the one processarRetornoCTe passes, also runs the package's cancellation. Other
    // types only write the situation, XML and date.
    if (tipo == "R")
      Sessao().ExecuteWith("BEGIN TALVO_FIS.PKG_CTE.CANCELAR_CTE(:id, SYSDATE, 'C'); COMMIT; END;",
                       db::Params{{"id", db::Value(id_cte)}});
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Problemas ao setar a CTe Cancelado\r") + e.what());
  }
}

// --- resolve -------------------------------------------------------------------------------------

void TF_eDoc_Frame::resolverSelecaoCTe() {
  RichProgresso->Clear();
  TFormaEmissao forma;
  LeFormaEmissaoCTe(forma);
  // Tested before the selection is built, so in a contingency mode nothing is selected and no
  // marks need restoring.
  if (forma.codigo != 1) {
    Aviso("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    return;
  }
  db::Query* selecao = selecionarCTe();
  try {
    if (!verificaSelecaoEnvioCTe(*selecao, "R")) return;
    // Ids and access keys are copied first, so the loop does not depend on the selection's cursor
    // while resolverCTe works on each document.
    std::vector<std::pair<double, std::string>> ctes;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
      ctes.emplace_back(selecao->FieldByName("ID_CTE").AsFloat(), selecao->FieldByName("CHAVE_ACESSO").AsString());
    // An exception in one CT-e ends the loop and goes to the handlers below. The ones after it are
    // not resolved and the insurance step is skipped.
    for (const auto& [id, chave] : ctes) {
      resolverCTe(id, chave);
      exibirLog("", clLogPreto);
    }
    AverbaSeguroCTe(*selecao);
  } catch (const ui::EAbort&) {
    remarcarSelecaoCTe(*selecao);
    return;
  } catch (const std::exception& e) {
    remarcarSelecaoCTe(*selecao);
    exibirLog(e.what(), clLogVermelho);
    return;
  }
  remarcarSelecaoCTe(*selecao);
}

// --- cancellation --------------------------------------------------------------------------------

bool TF_eDoc_Frame::verificaSelecaoCancelamentoCTe(db::Query& selecao) {
  // Back to the default before each cancellation; cancelarSelecaoCTe hands the value to the
  // dialog.
  vTipo = "0";
  // An empty selection gives an empty list here and is caught by the next check.
  const std::string recusadas = Numeros(selecao, [](db::Query& q) { return q.FieldByName("SITUACAO").AsString() != "A"; });
  if (!recusadas.empty()) {
    Aviso("Não é permitido o cancelamento da(s) CTe(s) " + recusadas +
          " pois somente é permitido o cancelamento de CTe Autorizadas! ");
    return false;
  }
  if (selecao.IsEmpty()) {
    Aviso("Atenção! Selecione uma CTe para prosseguir! ");
    return false;
  }
  // A CT-e sent in the special regime (form 3) is cancelled in that mode: the CT-e reader gives 3 for NFF.
  TFormaEmissao forma;
  LeFormaEmissaoCTe(forma);
  const std::string scan =
      Numeros(selecao, [](db::Query& q) { return q.FieldByName("FORMA_EMISSAO").AsInteger() == 3; });
  // One selected CT-e with form 3 is enough to refuse the whole selection while the screen is in
  // another mode.
  if (!scan.empty() && forma.codigo != 3) {
    Aviso("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada transmitida em "
          "Contigência SCAN ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::cancelarFacadeCTe() {
  db::Query* selecao = selecionarCTe();
  std::unique_ptr<TF_eDocCancelamentoComum> dialogo;
  try {
    if (!verificaSelecaoCancelamentoCTe(*selecao)) return;
    if (ui::MessageDlg("Deseja realmente Cancelar esta(s) CTe(s)?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      return;
    // The dialog reads the NF-e selection's reader items: none for a CT-e.
    Q_NFeSelecionada.Close();
    dialogo.reset(CriaDialogoCancelamento());
    RichProgresso->Clear();
    // The data is shared through Cancelamento(), so it is emptied before the dialog opens.
    // Otherwise the confirmation and justification of the previous cancellation would still be
    // there.
    Cancelamento() = TDadosCancelamento();
    HabilitaBotoes(false, false);
    cancelarSelecaoCTe(*selecao, *dialogo);
    // The dialog is destroyed before the insurance step. On an error the unique_ptr does it when
    // the function ends.
    dialogo.reset();
    AverbaSeguroCTe(*selecao);
  } catch (const ui::EAbort&) {
    remarcarSelecaoCTe(*selecao);
  } catch (const std::exception& e) {
    remarcarSelecaoCTe(*selecao);
    exibirLog(e.what(), clLogVermelho);
  }
  // Reached after success and after both handlers. The early returns above come before the buttons
  // are disabled, so they do not need it.
  HabilitaBotoes(true, false);
}

void TF_eDoc_Frame::cancelarSelecaoCTe(db::Query& selecao, TF_eDocCancelamentoComum& dialogo) {
  dialogo.MemoJustificativaCancelamento->clear();
  dialogo.validaReimpressao(vTipo);
  dialogo.ShowModal();
  // Closing the dialog without confirming leaves the flag false, and no CT-e is touched.
  if (!Cancelamento().cancelar) return;
  std::vector<double> ids;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) ids.push_back(selecao.FieldByName("ID_CTE").AsFloat());
  // A CT-e refused by a rule only shows its warning and the next one follows, while an exception
  // ends the loop. With three ids and an error in the second, the third is not tried.
  for (double id : ids) CancelarCTeNativo(id);
  remarcarSelecaoCTe(selecao);
}

void TF_eDoc_Frame::AbreCancelamentoCTe(double id_cte) {
  // The query is set up on first use. Later calls only change the parameter and open it again.
  if (Q_CancelamentoCTe.SQL().Text().empty()) {
    Q_CancelamentoCTe.SetDatabase(&DataModule_Library->Database1);
    Q_CancelamentoCTe.SQL().SetText(edoc_sql::kCancelamentoCTe);
  }
  Q_CancelamentoCTe.Close();
  Q_CancelamentoCTe.ParamByName("ID_CTE").SetAsFloat(id_cte);
  Q_CancelamentoCTe.Open();
}

void TF_eDoc_Frame::CancelarCTeNativo(double id_cte) {
  // The row is read again for this id, so the situation tested next is the one in the database
  // now, not the one the selection was built with.
  AbreCancelamentoCTe(id_cte);
  if (Q_CancelamentoCTe.FieldByName("SITUACAO").AsString() != "A") {
    Aviso("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
    return;
  }
  std::string mdfe;
  // The call fills `mdfe` with the situation shown in the warning.
  if (MDFeAtivoDoDocumento(id_cte, 0, mdfe)) {
    Aviso("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \"" + mdfe +
          "\"!");
    return;
  }
  if (existeTituloRecebidoCTe(id_cte)) {
    Aviso("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a baixa do "
          "Titulo se quiser continuar o Cancelamento!");
    return;
  }
  // This commits on its own before the transaction below begins. A rollback therefore leaves the
  // CT-e in "P", the situation that resolve accepts.
  setarSituacaoCTeProcessamento(id_cte);
  exibirLog("Configurando Cancelamento...", clLogPreto);
  db::Database& banco = DataModule_Library->Database1;
  // A transaction already open is joined, not nested. The rollback in the handler would then undo
  // its earlier work too.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    CancelarCTeBanco(id_cte, Q_CancelamentoCTe.FieldByName("DATA_CANCELAMENTO_CTE").Value());
    // For a category marked as issued outside the system the cancellation ends in the database: it
    // is committed and no event is sent.
    if (documentoEmitidoForaSistema(id_cte) != 0) {
      banco.Commit();
      return;
    }
    EventoCancelamentoCTe(id_cte);
  } catch (const std::exception& e) {
    ui::MessageDlg("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no "
                   "campo \"Progresso\" !",
                   ui::mtError, ui::mbOK);
    if (banco.InTransaction()) banco.Rollback();
    // Raised again so that cancelarFacadeCTe restores the marks and logs it in red, the message
    // the dialog above tells the user to look for.
    throw std::runtime_error(e.what());
  }
}

void TF_eDoc_Frame::CancelarCTeBanco(double id_cte, const db::Value& data_cancelamento) {
  TDadosCancelamento& d = Cancelamento();
  // The justification is chosen in order: the text typed in the dialog, then the one stored on the
  // CT-e, then the fixed text. The choice is written to the shared data, where later steps find
  // it.
  if (Apara(d.justificativa).empty()) {
    const db::Field* j = Q_CancelamentoCTe.Active() ? Q_CancelamentoCTe.FindField("JUSTIFICATIVA_CANCELAMENTO") : nullptr;
    d.justificativa = j && !j->IsNull() && !Apara(j->AsString()).empty() ? j->AsString()
                                                                          : "Erro na Digitação da Nota Fiscal";
  }
  try {
    // Unlike the other blocks this one has no COMMIT: the transaction of CancelarCTeNativo
    // decides, so a failure in the event step can still undo the cancellation.
    Sessao().ExecuteWith("BEGIN TALVO_FIS.PKG_CTE.CANCELAR_CTE(:id, :data, 'C'); END;",
                     db::Params{{"id", db::Value(id_cte)}, {"data", data_cancelamento, true}});
  } catch (const std::exception& e) {
    throw std::runtime_error(MensagemBanco(e.what()));
  }
}

// Counts the CT-e's titles with any amount received. With titles at 0, null and 150.00 the count
// is 1 and the result true, since null is taken as 0.
bool TF_eDoc_Frame::existeTituloRecebidoCTe(double id_cte) {
  return Sessao()
             .QueryValue("SELECT COUNT(*) FROM TALVO_FIS.CTE_TITULO_RECEBER CT WHERE CT.ID_CTE = :id AND "
                         "NVL(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(CT.SEQUENCIAL_TITULO_RECEBER), 0) > 0",
                         {{"id", db::Value(id_cte)}})
             .AsInteger() > 0;
}

double TF_eDoc_Frame::documentoEmitidoForaSistema(double id_cte) {
  const db::Value v = Sessao().QueryValue(
      "SELECT NVL(CAT.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM TALVO_FIS.CTE C "
      "JOIN TALVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE WHERE C.ID_CTE = :id",
      {{"id", db::Value(id_cte)}});
  // No row, as when the CT-e has no matching category, gives 0, so the document is treated as
  // issued by this system.
  return v.IsNull() ? 0 : v.AsFloat();
}

// --- export and e-mail ---------------------------------------------------------------------------

bool TF_eDoc_Frame::verificaSelecaoExportaXMLCTe(db::Query& selecao) {
  // Only "A" and "C" pass. The numbers of the others go into the warning, and one of them is
  // enough to refuse the whole export.
  const std::string outras = Numeros(selecao, [](db::Query& q) {
    const std::string s = q.FieldByName("SITUACAO").AsString();
    return s != "A" && s != "C";
  });
  if (!outras.empty()) {
    Aviso("A(s) CTe(s) " + outras +
          " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou "
          "Canceladas! ");
    return false;
  }
  if (selecao.IsEmpty()) {
    Aviso("Atenção! Selecione uma CTe para prosseguir! ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::exportarXmlFacadeCTe() {
  db::Query* selecao = selecionarCTe();
  if (!verificaSelecaoExportaXMLCTe(*selecao)) return;
  if (ui::MessageDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  HabilitaBotoes(false, false);
  ui::FolderDialog pasta(this, "siSelecionaPasta");
  if (!pasta.Execute() || pasta.Directory.empty()) return;
  try {
    RichProgresso->Clear();
    // The loop walks the same selection it hands to exportarXmlCTe, so that method must leave the
    // cursor where it found it or rows would be skipped or repeated.
    for (selecao->First(); !selecao->Eof(); selecao->Next())
      exportarXmlCTe(selecao->FieldByName("CHAVE_ACESSO").AsString(), pasta.Directory, *selecao);
    exibirLog("", clLogVerde);
    exibirLog("Xml gerado com Sucesso no caminho: " + pasta.Directory, clLogVerde);
  } catch (const ui::EAbort&) {
    // An abort goes up to the caller without a line in the log, while other errors stop here and
    // are shown in red.
    throw;
  } catch (const std::exception& e) {
    exibirLog(" ", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
}

bool TF_eDoc_Frame::verificaSelecaoReenviarEmailCTe(db::Query& selecao, bool aposAutorizacao) {
  // Right after an authorisation the selection is accepted without any check, even when empty. The
  // rules below apply to a resend asked for by the user.
  if (aposAutorizacao) return true;
  const std::string outras = Numeros(selecao, [](db::Query& q) {
    const std::string s = q.FieldByName("SITUACAO").AsString();
    return s != "A" && s != "C";
  });
  if (!outras.empty()) {
    Aviso("Para a(s) cte(s) " + outras +
          " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de CTes Autorizadas ou "
          "Canceladas! ");
    return false;
  }
  if (selecao.IsEmpty()) {
    Aviso("Atenção! Selecione uma CTe para prosseguir! ");
    return false;
  }
  return true;
}

void TF_eDoc_Frame::reenviarEmailFacadeCTe() {
  db::Query* selecao = selecionarCTe();
  if (!verificaSelecaoReenviarEmailCTe(*selecao, false)) return;
  if (ui::MessageDlg("Deseja reenviar o email da CTe?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  RichProgresso->Clear();
  HabilitaBotoes(false, false);
  gerenciaReenvioEmailsCte(*selecao, false);
}

std::vector<std::string> TF_eDoc_Frame::EmailsTomadorCTe(double idEntidade) {
  db::Query q(&DataModule_Library->Database1);
  // Oracle's TRIM gives null for a text of blanks, so the filter drops blank addresses too.
  // DISTINCT works on the trimmed text: "a@x" and "a@x " come back once. An entity without
  // addresses of type "FA" gives an empty vector.
  q.SQL().SetText(
      "SELECT DISTINCT TRIM(EMAIL) EMAIL FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :id AND TIPO_MAIL = 'FA' "
      "AND TRIM(EMAIL) IS NOT NULL ORDER BY 1");
  q.ParamByName("id").SetAsFloat(idEntidade);
  q.Open();
  std::vector<std::string> emails;
  for (q.First(); !q.Eof(); q.Next()) emails.push_back(q.FieldByName("EMAIL").AsString());
  return emails;
}
