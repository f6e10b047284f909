// Sending NF-e from the manager screen, the steps both managers share: the
// button, the selection's checks, the guard around the send, the completion
// and contingency correction of a reply, the situation applied to the note
// and the note updates. The managers reach the authority their own way
// (U_eDoc_NativoEnvio.cpp, U_eDoc_ServicoEnvio.cpp).
#include "edoc/U_eDoc_NFeEnvio.h"

#include <QString>

#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// QString's toUpper works on Unicode text, so accented letters are raised too, which a
// byte-by-byte toupper over UTF-8 would leave alone. The word comparisons below rely on it.
std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Case-sensitive substring test: callers that must ignore case pass text already raised by Maiusc.
bool Contem(const std::string& texto, const char* parte) { return texto.find(parte) != std::string::npos; }

// One note update: its statement as a block, the given message and the database's on failure.
void Bloco(const std::string& sql, db::Params params, const std::string& mensagem) {
  // The statements passed here are PL/SQL blocks, and most carry their own COMMIT, which ends
  // whatever transaction the session has open. A caller that wants to undo pending work must roll
  // back before calling a method built on Bloco.
  try {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(sql);
    for (const db::Param& p : params) q.ParamByName(p.name).SetValue(p.value);
    q.ExecSQL();
  } catch (const std::exception& e) {
    // The caller's message comes first and the database's follows after a carriage return, so the
    // log and dialogs show which step failed before the technical cause.
    throw std::runtime_error(mensagem + "\r" + e.what());
  }
}

}  // namespace

MontagemTextoNFe& MontaTextoNFeEnvio() {
  // Created at the first call with the default builder. Because a reference is returned, a builder
  // assigned through it stays in force for all later sends of the process.
  static MontagemTextoNFe montagem = [](TNFe& nfe, const OpcoesTx2NFe& opcoes) { MontaTx2NFe(nfe, opcoes); };
  return montagem;
}

bool TextoNFeCompleto(const TNFe& nfe) {
  // Walks from the end and skips blank lines, so the last line with content decides: "SALVAR", "",
  // " " still counts as complete, while "SALVAR" followed by another field does not. An empty or
  // all-blank text falls through to false.
  for (auto it = nfe.NFe.rbegin(); it != nfe.NFe.rend(); ++it) {
    const std::string linha = Apara(*it);
    if (linha.empty()) continue;
    return linha == "SALVAR";
  }
  return false;
}

std::string SituacaoPalavraManager(const std::string& palavra, const std::string& motivo, bool epec,
                                   bool paginaMDFe) {
  // The word is compared trimmed and in capitals, but the fallback returned is the original text.
  // "RECEBIDA" with a reason lacking AUTORIZADO and no EPEC matches no rule and comes back
  // unchanged, so callers can receive a whole word instead of a letter.
  const std::string p = Maiusc(Apara(palavra));
  const std::string m = Maiusc(motivo);
  // The same word can give opposite letters. "Rejeitada" with the reason "Uso autorizado" gives
  // "P", because the authority already holds an authorisation; with "Schema invalido" and no EPEC
  // it gives "D", and the note can be corrected.
  const bool autorizado = Contem(m, "AUTORIZADO");
  std::string letra = palavra;
  if (p == "ENCERRADA") letra = "E";
  else if (p == "AUTORIZADA") letra = "A";
  else if (p == "CANCELADA") letra = "C";
  else if (p == "DENEGADA") letra = "G";
  else if ((p == "REJEITADA" || p == "INUTILIZADA") && !autorizado && !epec) letra = "D";
  else if ((p == "REJEITADA" || p == "RECEBIDA") && (autorizado || epec)) letra = "P";
  // A reason that tells the note is still on its way keeps it in processing, whatever the word.
  for (const char* ainda : {"INDEVIDO", "EXISTE CT-E JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE"})
    if (Contem(m, ainda)) return "P";
  // Tested after the word, like the list above, so it overrides a letter already chosen: a
  // rejected MDF-e whose date is ahead of the authority's clock stays in processing instead of
  // returning to "D".
  if (paginaMDFe && Contem(m, "POSTERIOR A DATA/HORA")) return "P";
  return letra;
}

// --- the button and the send ---------------------------------------------------------------------

void TF_eDoc_Frame::btnEnviaClick(ui::Component*) {
  // Without the service nothing of the send runs, not even the billing-date control.
  if (FSemControle) {
    ui::MessageDlg("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // Runs before the buttons are disabled, so an exception raised by the date control leaves the
  // screen's buttons as they were.
  if (PageControl1->ActivePage() == TabSheetRomaneio) VerificaDataFaturamentoRomaneio();
  HabilitaBotoes(false, false);
  // The destructor runs on every way out of the method, exceptions included, so a failed send
  // cannot leave the screen with its buttons disabled.
  struct Religa {
    TF_eDoc_Frame* f;
    ~Religa() { f->HabilitaBotoes(true, false); }
  } religa{this};
  if (PaginaMDFeAtiva()) {
    EnviarMDFeFacade();
  } else if (PaginaCTeAtiva()) {
    enviarCTe();
  } else if (PageControl1->ActivePage() == TabSheetNFSe) {
    EnviarNFSeFacade();
  } else {
    EnviarNFeSelecionadas();
    // Reached also after a refused or failed send, since EnviarNFeSelecionadas returns normally on
    // a refusal and absorbs aborts and standard exceptions. The two steps below therefore cannot
    // assume that a note was authorised.
    if (PageControl1->ActivePage() == TabSheetRomaneio) {
      EnviaEmailTransportadoraRomaneio();
      GeraArquivosExpedicaoRomaneio();
    }
  }
}

void TF_eDoc_Frame::EnviarNFeSelecionadas() {
  // Stays null until the checks pass. The handlers below test it, so a refused selection, or an
  // exception raised inside the checks, does not touch the notes' marks.
  db::Query* selecao = nullptr;
  try {
    if (!ValidaSelecaoNFe("E")) return;
    selecao = &Q_NFeSelecionada;
    RichProgresso->Clear();
    const bool romaneio = PageControl1->ActivePage() == TabSheetRomaneio;
    // Both payment checks come before the batch because they can still stop the send or reduce the
    // selection. Their counterparts after the batch act on notes that have already been answered.
    if (romaneio) {
      ValidaPreAutorizacaoSupplierPay();
      VerificaPagamentosCartao();
    }
    TRetornoManager retorno;
    // The card check may have left every note out of the batch.
    if (!selecao->IsEmpty()) EnviarLoteNFe(*selecao, retorno);
    if (romaneio) {
      EnviaFaturamentoSupplierPay();
      SolicitaBoletosSupplierPay();
      CapturaTransacoesCartao();
    }
    exibirLog("", clLogPreto);
    BoletosAposEnvio(*selecao);
    try {
      ValePalletAposEnvio();
    } catch (const std::exception&) {
      // The pallet voucher is a courtesy print: its failure does not undo the send.
    }
    // Also called by both handlers below, so the notes are marked again whether the steps after
    // the checks end well, abort or fail.
    RemarcaNotasProcessadas(*selecao);
    if (utilizaSistemaMonitoramento) EnviaViagemMonitoramentoRomaneios();
    if (utilizaIntegracaoSafeTrace) EnviaSafeTraceRomaneios();
    EnviaIntegracaoMonitoramento();
  } catch (const ui::EAbort&) {
    // An abort is a deliberate stop and writes nothing to the log, unlike the other exceptions,
    // whose text goes there in red.
    if (selecao) RemarcaNotasProcessadas(*selecao);
  } catch (const std::exception& e) {
    if (selecao) RemarcaNotasProcessadas(*selecao);
    exibirLog("", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
}

// "E" checks a send; any other value checks a resolve. Most refusals set ok to false and let the
// following checks run, so one click can show more than one warning. The result is true if no
// check refused.
bool TF_eDoc_Frame::ValidaSelecaoNFe(const std::string& operacao) {
  // Comes first because the queries below take the selected ids from the CLAUSULA_IN rows with
  // CHAVE = 1, not from the dataset returned here.
  db::Query* selecao = selecionarNFe();
  auto recusa = [](const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    return false;
  };
  bool ok = true;
  if (selecao->IsEmpty()) ok = recusa("Atenção! Selecione uma nota para prosseguir! ");
  // Fifty notes pass and fifty-one are refused. This check returns at once, so an oversized
  // selection costs none of the queries below.
  if (operacao == "E" && selecao->RecordCount() > 50)
    return recusa("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
  // The situation as the database holds it now, not as the list was read.
  db::Query q(&DataModule_Library->Database1);
  // Counts the notes in the wrong situation, and a single one refuses the whole selection. NVL
  // matters: in SQL a NULL compared with 'D' is not true, so without it a note with no situation
  // would escape the count.
  q.SQL().SetText(
      "SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
      "(SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) AND NVL(SITUACAO, ' ') <> :situacao");
  q.ParamByName("situacao").SetAsString(operacao == "E" ? "D" : "P");
  q.Open();
  if (q.Fields(0).AsInteger() > 0) {
    ok = recusa(operacao == "E" ? "Atenção! Somente é permitido enviar NFe em Digitação!\r"
                                  "Utilize o botão resolver caso tenha NFe em Processamento."
                                : "Atenção! Somente é permitido resolver NFe em Processamento!\r"
                                  "Utilize o botão enviar caso tenha NFe em Digitação.");
  }
  if (operacao == "E" && ok) {
    // A key the authority authorised already is never sent a second time. An NFS-e's protocol is
    // its batch's at the service (a batch is sent again with the RPS it holds), not an authorisation.
    db::Query a(&DataModule_Library->Database1);
    a.SQL().SetText(
        "SELECT NUMERO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
        "(SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) AND PROTOCOLO IS NOT NULL "
        "AND NVL(ESPECIE, ' ') <> 'NFSE' ORDER BY NUMERO_DOCUMENTO");
    a.Open();
    // Collects the numbers as one comma-separated list, for example "101,102", so that a single
    // warning names all the notes concerned.
    std::string numeros;
    for (; !a.Eof(); a.Next())
      numeros += (numeros.empty() ? "" : ",") + db::FormatNumber(a.Fields(0).AsFloat());
    if (!numeros.empty())
      ok = recusa("Atenção! A(s) NFe(s) " + numeros +
                  " já possui(em) protocolo de autorização e não pode(m) ser enviada(s) novamente!");
  }
  if (operacao == "E") {
    TFormaEmissao forma;
    LeFormaEmissaoNFe(forma);
    std::string motivo;
    MotivoContingencia(motivo);
    // Any emission form other than 1 needs a reason, and one made of spaces counts as missing.
    if (forma.codigo != 1 && Apara(motivo).empty())
      ok = recusa("Atenção! Informe o motivo da Contingência para prosseguir! ");
  }
  // The checks may have left the cursor anywhere. The caller finds it on the first note.
  selecao->First();
  return ok;
}

// --- replies into results ----------------------------------------------------------------------------

void TF_eDoc_Frame::CompletaRetornoNFe(const TRetornoManager& retorno, TRetornoManager& resultado, double id_nota) {
  // The input's situacao holds the authority's numeric code, while the result's situacao holds a
  // letter. The code itself is kept in codigoRetorno, which later messages and the contingency
  // correction read.
  try {
    resultado.id_documento = id_nota;
    resultado.chaveAcesso = retorno.chaveAcesso;
    const std::string& chave = resultado.chaveAcesso;
    // Cuts a fixed position out of the access key. A key that ends before the position gives an
    // empty string, where a bare substr could throw out_of_range.
    auto parte = [&](size_t inicio, size_t tamanho) {
      return chave.size() > inicio ? chave.substr(inicio, tamanho) : std::string();
    };
    // Offsets count from zero in the 44-digit key. If positions 20 to 34 read 550010000001231, the
    // model is "55", the series "001", the number "000000123" and the emission form "1". Leading
    // zeros are kept because the parts remain text.
    resultado.modeloDocumento = parte(20, 2);
    resultado.serie_documento = parte(22, 3);
    resultado.numero_documento = parte(25, 9);
    resultado.formaEmissao = parte(34, 1);
    resultado.digitoChaveAcesso = chave.empty() ? std::string() : chave.substr(chave.size() - 1);
    // The flag requires model 55. Then either the word EPEC with a space on both sides in the
    // description, or emission form "4" in the key, is enough.
    resultado.EPEC = resultado.modeloDocumento == "55" &&
                     (Contem(retorno.descricaoSituacao, " EPEC ") || resultado.formaEmissao == "4");
    resultado.codigoRetorno = retorno.situacao;
    const std::string codigo = Apara(retorno.situacao);
    // Guards the conversion below: " 100 " becomes 100, while an empty code or one with a letter
    // leaves the situation empty. AplicaSituacaoNFe has no branch for an empty situation, so such
    // a note is left untouched. A digit string too long for an int makes stoi throw, and the
    // handler reports it.
    const bool numerico = !codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos;
    resultado.situacao = numerico ? SituacaoPorCStat(std::stoi(codigo)) : std::string();
    resultado.descricaoRetorno = retorno.descricaoSituacao;
    resultado.protocolo = retorno.protocolo;
    resultado.protocoloCancelamento = retorno.protocoloCancelamento;
    resultado.protocoloEncerramento = retorno.protocoloEncerramento;
    resultado.dataAutorizacao = retorno.dataAutorizacao;
    resultado.dataCancelamento = retorno.dataCancelamento;
    resultado.dataEncerramento = retorno.dataEncerramento;
    resultado.xmlDestinatario = retorno.TextoXML();
    if (!resultado.situacao.empty()) resultado.descricaoSituacao = DescricaoSituacaoNFe(resultado.situacao);
  } catch (const std::exception& e) {
    throw std::runtime_error(
        std::string("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") + e.what());
  }
}

bool TF_eDoc_Frame::ContingenciaRegistrada(const std::string& modo, const std::string& texto) {
  // The mode must match exactly, but the reply's text is compared in capitals. Each mode needs all
  // its marks: for EPEC, "Evento EPEC 124 enviado" passes through the stem ENVIAD, and the same
  // text without 124 does not. An unknown mode gives false.
  const std::string t = Maiusc(texto);
  if (modo == "FS-DA") return Contem(t, "REGISTRADA") && Contem(t, "999");
  if (modo == "CONTINGENCIA") return Contem(t, "REGISTRADA");
  if (modo == "DPEC") return Contem(t, "DPEC") && Contem(t, "124") && Contem(t, "RECEBIDO");
  if (modo == "EPEC") return Contem(t, "EPEC") && Contem(t, "124") && (Contem(t, "RECEBIDO") || Contem(t, "ENVIAD"));
  return false;
}

void TF_eDoc_Frame::AjustaResultadoContingencia(TRetornoManager& resultado, bool contingencia,
                                                const std::string& modo) {
  // Applies whether or not the send was in contingency. If contingencia is also true, the
  // description is replaced further down and this addition is lost with it.
  if (resultado.EPEC && Apara(resultado.codigoRetorno) == "468")
    resultado.descricaoRetorno += "\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
                                  "Realize a Trasmissão da NFe Novamente.";
  if (!contingencia) return;
  // The comparison groups before the conditional: FS-DA and CONTINGENCIA give "999", any other
  // mode "124". These are the codes ContingenciaRegistrada looks for in the reply. With mode
  // "EPEC" the result is "124", situation "P" and "NFe emitida em Contingência EPEC".
  resultado.codigoRetorno = modo == "FS-DA" || modo == "CONTINGENCIA" ? "999" : "124";
  resultado.situacao = "P";
  resultado.descricaoSituacao = "Processamento";
  resultado.descricaoRetorno =
      modo == "CONTINGENCIA" ? "MDFe emitido em Contingência" : "NFe emitida em Contingência " + modo;
  resultado.descricaoFormaEmissao = modo;
}

// --- the situation on the note ------------------------------------------------------------------------

void TF_eDoc_Frame::AplicaSituacaoNFe(const TRetornoManager& retorno, bool podeReenviar) {
  // Acts on the letters A, G, C, P and D; any other value, an empty one included, changes nothing.
  // The order matters: the protocol test sits before the plain P and D branches and, when it
  // holds, has already restored the note to authorised.
  const double id = retorno.id_documento;
  const std::string& s = retorno.situacao;
  if (s == "A") {
    MarcaNFeAutorizada(id, s, retorno.protocolo, retorno.dataAutorizacao);
    // Follows the update, so whatever is done after an authorisation finds the note already
    // committed as 'A' with its protocol.
    AposAutorizarNFe(retorno);
  } else if (s == "G") {
    DenegaNFe(id);
  } else if (s == "C") {
    // Found cancelled by a send or a resolve: recorded with its database cancellation.
    setarSituacaoNFeCancelada(id, retorno.protocoloCancelamento, retorno.dataCancelamento, retorno.xmlDestinatario,
                              false);
  } else if ((s == "P" || s == "D") && !retorno.EPEC &&
             MantemNFeAutorizada(id, Apara(retorno.codigoRetorno + " - " + retorno.descricaoRetorno))) {
    // An authorised note is neither sent again nor forgotten at the service.
  } else if (s == "P") {
    // Reached by a note without a stored protocol, or by an EPEC one, for which the protocol test
    // is skipped.
    MarcaNFeProcessamento(id);
    ValidaRegraTransportadora(id);
    // An EPEC note still has to be sent as a full NF-e. The manager's copy is discarded first,
    // then the note goes out again under the same access key. A caller that passes podeReenviar as
    // false gets the situation recorded without a new send.
    if (retorno.EPEC && podeReenviar) {
      DescartaNFeManager(retorno.chaveAcesso);
      TRetornoManager reenvio;
      EnviarNFeIndividual(db::FormatNumber(id), retorno.chaveAcesso, reenvio);
    }
  } else if (s == "D") {
    // Back to typing: the manager's copy goes, the note becomes editable as 'D', and its emission
    // form returns to 1 so that a contingency form from the failed attempt does not stay on it.
    DescartaNFeManager(retorno.chaveAcesso);
    MarcaNFeDigitacao(id);
    GravaFormaEmissaoNota(static_cast<int>(id), 1);
  }
}

// --- note updates ------------------------------------------------------------------------------------------

void TF_eDoc_Frame::MarcaNFeProcessamento(double id_nota) {
  // Commits on its own, so the note shows as in processing even if the steps that follow fail or
  // are rolled back. The database user is recorded as the one who transmitted it.
  Bloco("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
        "WHERE ID_NOTA_FISCAL = :id_nota; COMMIT; END;",
        {{"id_nota", db::Value(id_nota)}}, "Problemas ao setar a NFe em processamento");
}

void TF_eDoc_Frame::MarcaNFeAutorizada(double id_nota, const std::string& situacao, const std::string& protocolo,
                                       const std::string& dataAutorizacao) {
  // A second guard on the letter: a caller with any other situation changes nothing.
  if (situacao != "A") return;
  // Both updates share one block and one commit, so note and outgoing invoice change together. The
  // invoice changes only while its situation is 'G' or null, which keeps a later state from being
  // overwritten. An empty date is bound as null and stores no date.
  Bloco("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
        "DATA_AUTORIZACAO = TO_DATE(:data_autorizacao, 'DD/MM/YYYY HH24:MI:SS'), PROTOCOLO = :numero_protocolo "
        "WHERE ID_NOTA_FISCAL = :id_nota; "
        // Its outgoing invoice is issued ("I") from now on: billing counts and shows it authorised.
        "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE NVL(SITUACAO, 'G') = 'G' AND SEQUENCIAL_NOTA_SAIDA = "
        "(SELECT SEQUENCIAL_NOTA_SAIDA FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota); COMMIT; END;",
        {{"data_autorizacao", dataAutorizacao.empty() ? db::Value() : db::Value(dataAutorizacao)},
         {"numero_protocolo", db::Value(protocolo)},
         {"id_nota", db::Value(id_nota)}},
        "Problemas ao setar a NFe para Autorizada");
}

std::string TF_eDoc_Frame::ProtocoloAutorizacaoNFe(double id_nota) {
  const db::Value p = DataModule_Library->Database1.Session().QueryValue(
      "SELECT PROTOCOLO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota", {{"id_nota", id_nota}});
  // A missing note, a null protocol and a blank one all give an empty string, which callers read
  // as "not authorised".
  return p.IsNull() ? std::string() : Apara(p.AsString());
}

// Treats the stored protocol as proof of authorisation. With one, the note is set to 'A' again,
// the log says why, and true tells the caller to leave it alone; without one, nothing is changed
// and the result is false.
bool TF_eDoc_Frame::MantemNFeAutorizada(double id_nota, const std::string& resposta) {
  const std::string protocolo = ProtocoloAutorizacaoNFe(id_nota);
  if (protocolo.empty()) return false;
  Bloco("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id_nota; COMMIT; END;",
        {{"id_nota", db::Value(id_nota)}}, "Problemas ao setar a NFe para Autorizada");
  // Callers build the text as code, " - " and description, then trim it. When both parts are empty
  // just "-" remains, which is not worth a log line.
  if (!resposta.empty() && resposta != "-") exibirLog(resposta, clLogVermelho);
  exibirLog("A NFe continua Autorizada: possui o protocolo de autorização " + protocolo + ".", clLogVermelho);
  return true;
}

void TF_eDoc_Frame::MarcaNFeDigitacao(double id_nota) {
  Bloco("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id_nota; COMMIT; END;",
        {{"id_nota", db::Value(id_nota)}}, "Problemas ao setar a NFe em digitação");
}

TF_eDoc_Frame::NotaAntesEnvio TF_eDoc_Frame::SituacaoAntesEnvio(double id_nota) {
  const db::Value s = DataModule_Library->Database1.Session().QueryValue(
      "SELECT NVL(SITUACAO, 'D') FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id_nota", {{"id_nota", id_nota}});
  // A null situation and a note that is not found both count as "D", so there is always a value to
  // go back to.
  return {id_nota, s.IsNull() ? std::string("D") : s.AsString()};
}

void TF_eDoc_Frame::VoltaNotasNaoEnviadas(const std::vector<NotaAntesEnvio>& notas, const std::string& motivo) {
  // Each note is restored on its own and a failure is logged, so one bad note does not keep the
  // others in processing. The condition on 'P' leaves alone a note whose situation has moved on in
  // the meantime.
  for (const NotaAntesEnvio& n : notas) {
    try {
      Bloco("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = :situacao WHERE ID_NOTA_FISCAL = :id_nota "
            "AND SITUACAO = 'P'; COMMIT; END;",
            {{"situacao", db::Value(n.situacao)}, {"id_nota", db::Value(n.id_nota)}},
            "Problemas ao voltar a situação da NFe");
    } catch (const std::exception& e) {
      exibirLog(e.what(), clLogVermelho);
    }
  }
  exibirLog("Nenhuma NFe foi enviada: " + motivo, clLogVermelho);
}

void TF_eDoc_Frame::DenegaNFe(double id_nota) {
  Bloco("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:id_nota); COMMIT; END;",
        {{"id_nota", db::Value(id_nota)}}, "Problemas ao setar a situação da NFe para Denegada!");
}

void TF_eDoc_Frame::GravaXmlNFe(double id_nota, const std::string& xml) {
  // An empty text would wipe the XML already stored, so it is ignored.
  if (xml.empty()) return;
  // Committed at once: the last note of a send has no later update whose commit would carry it.
  Bloco("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :xml WHERE ID_NOTA_FISCAL = :id_nota; COMMIT; END;",
        {{"xml", db::Value(xml)}, {"id_nota", db::Value(id_nota)}}, "Problemas ao setar o XML na NFe!");
}

void TF_eDoc_Frame::GravaReciboNFe(double id_nota, const std::string& recibo) {
  db::Connection& c = DataModule_Library->Database1.Session();
  // The update runs between enabling and disabling replication mode on the same session. The mode
  // has to be switched off on the failure path too, or later statements of the session would still
  // run under it.
  try {
    c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    db::Params p{{"pNumeroRecibo", db::Value(recibo)}, {"pIdNota", db::Value(id_nota)}};
    c.Execute("BEGIN UPDATE TALVO_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :pNumeroRecibo "
              "WHERE ID_NOTA_FISCAL = :pIdNota; COMMIT; END;",
              p);
    c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
  } catch (const std::exception& e) {
    try {
      c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    } catch (const std::exception&) {
      // The receipt's own failure is the one to report.
    }
    throw std::runtime_error(std::string("Problemas ao setar o recibo na NFe! \r") + e.what());
  }
}

void TF_eDoc_Frame::ValidaRegraTransportadora(double id_nota) {
  // Unlike the updates above, this block has no COMMIT. An exception raised by the procedure
  // reaches the caller with "Problemas na Validação" in front.
  Bloco("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:id_nota); END;",
        {{"id_nota", db::Value(id_nota)}}, "Problemas na Validação");
}

void TF_eDoc_Frame::MontaTextoNFe(TNFe& nfe) {
  OpcoesTx2NFe opcoes;
  opcoes.ambiente = lblAmbiente->Caption();
  // The callbacks capture this, so the builder's messages go to this screen's log and the options
  // must not outlive the frame.
  opcoes.logVermelho = [this](const std::string& texto) { exibirLog(texto, clLogVermelho); };
  opcoes.log = [this](const std::string& texto) { exibirLog(texto, clLogPreto); };
  OpcoesTextoNFe(opcoes);
  try {
    MontaTextoNFeEnvio()(nfe, opcoes);
  } catch (const ui::EAbort&) {
    // Caught apart so that an abort ends the send even when the text is already complete; the
    // general handler could otherwise log it and go on.
    throw;
  } catch (const std::exception& e) {
    // A complete text that failed to be stored is still sent; anything else stops the send.
    if (!TextoNFeCompleto(nfe)) throw;
    exibirLog(e.what(), clLogVermelho);
  }
}
