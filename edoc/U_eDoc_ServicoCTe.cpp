// The service manager's CT-e: the same checks, texts and situations as the
// native one, each step a request to the document-manager service ("cte/...").
#include <QString>

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_CTeEnvio.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Sends, queries, resolves, cancels, exports and e-mails CT-es through the screen's service
// connection, turning delimited replies into TRetornoManager records. A reply is checked for an
// error, cut into lines, read by column position in LeRetornoLinhaManager and handed to
// processarRetornoCTe, which stores the XML before the base frame applies the situation. The
// column lists below and that reader share one order, so a column put in the middle shifts the
// fields after it. Errors of a single document are mostly logged in the progress box, while EAbort
// is let through as a silent stop.
constexpr const char* kCamposLote =
    "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,"
    "nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=";
// Eleven columns against the batch list's thirteen: the cancellation protocol and the XML are not
// asked for, so a record read from this query has no XML and gravarXmlCTeServico fetches it with a
// request of its own.
constexpr const char* kCamposChave =
    "limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,"
    "numero,serie&Filtro=chave=";

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string Numero(const db::Field& f) { return db::FormatNumber(f.AsFloat()); }

// Cuts at CR and at LF alike and drops the blank pieces, so "a\r\nb" gives "a", an empty piece
// that is discarded, and "b". The kept lines are not trimmed, since spaces may belong to a field.
// A line break inside a field would start a new record.
std::vector<std::string> LinhasNaoVazias(const std::string& texto) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  // The test is <= so that the last piece, which has no line break after it, is still read; fim +
  // 1 then passes the size and ends the loop.
  while (inicio <= texto.size()) {
    size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = texto.size();
    const std::string linha = texto.substr(inicio, fim - inicio);
    if (!Apara(linha).empty()) linhas.push_back(linha);
    inicio = fim + 1;
  }
  return linhas;
}

// Empty fields are kept because the readers go by position: "a||b" gives three fields. An empty
// delimiter gives the whole line as one field, and an empty line gives one empty field, so the
// result has at least one element.
std::vector<std::string> Campos(const std::string& linha, const std::string& delimitador) {
  std::vector<std::string> campos;
  size_t inicio = 0;
  for (;;) {
    const size_t p = delimitador.empty() ? std::string::npos : linha.find(delimitador, inicio);
    if (p == std::string::npos) {
      campos.push_back(linha.substr(inicio));
      return campos;
    }
    campos.push_back(linha.substr(inicio, p - inicio));
    inicio = p + delimitador.size();
  }
}

// The authorised CT-e a batch line carries in its last field (from "<cteProc" to its end tag); empty when none.
std::string CTeProcDaLinha(const std::string& linha) {
  // Searches the raw line rather than a split field, so a delimiter inside the XML cannot cut it
  // short. An opening tag without its end tag counts as no XML.
  const size_t a = linha.find("<cteProc");
  if (a == std::string::npos) return {};
  static const std::string fim = "</cteProc>";
  const size_t b = linha.find(fim, a);
  return b == std::string::npos ? std::string() : linha.substr(a, b + fim.size() - a);
}

}  // namespace

void TF_eDoc::PreparaEntradaCTe(bool) { ListaModosCTeServico(); }

// Puts the batch header ahead of the CT-e texts and returns the number drawn from the sequence.
// EnviarLoteCTe needs that same number later, as the filter that finds the batch's results.
std::string TF_eDoc::MontaLoteCTeServico(std::vector<std::string>& linhas, const std::string& versao) {
  const std::string lote = db::FormatNumber(ProximaSequencia("TALVO_FIS.SQ_CTE_NUMERO_LOTE"));
  for (const std::string& l : {std::string("incluirenviCTe"), "idLote=" + lote, "versao=" + versao,
                               std::string("salvarenviCTe"), std::string("Formato=tx2")})
    linhas.push_back(l);
  return lote;
}

// Adds the e-mail line of the CT-e's payer, whose entity depends on TOMADOR_PAPEL: 0 to 3 point at
// the sender, dispatcher, receiver or recipient, and another value or null falls to
// TOMADOR_ID_ENTIDADE. With papel 3, the addresses come from DESTINATARIO_ID_ENTIDADE. The left
// join keeps the row when the entity is not registered, so the warning below can still be logged.
void TF_eDoc::EmailTomadorCTeServico(const TCTe& cte, std::vector<std::string>& linhas) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT DECODE(C.TOMADOR_PAPEL, 0, 'Remetente', 1, 'Expedidor', 2, 'Recebedor', 3, 'Destinatario', 'Tomador') "
      "ENTIDADE, DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE, 2, C.RECEBEDOR_ID_ENTIDADE, 3, "
      "C.DESTINATARIO_ID_ENTIDADE, C.TOMADOR_ID_ENTIDADE) ID_ENTIDADE, E.NOME "
      "FROM TALVO_FIS.CTE C LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, "
      "C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE, 2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE, C.TOMADOR_ID_ENTIDADE) "
      "WHERE C.ID_CTE = :ID_CTE");
  q.ParamByName("ID_CTE").SetAsInteger(cte.id_cte);
  q.Open();
  std::string lista;
  if (!q.IsEmpty()) {
    const std::vector<std::string> emails = EmailsTomadorCTe(q.FieldByName("ID_ENTIDADE").AsFloat());
    for (const std::string& e : emails) lista += (lista.empty() ? "" : ",") + Apara(e);
    if (emails.empty()) {
      const std::string papel = q.FieldByName("ENTIDADE").AsString();
      exibirLog("Email não enviado ao " + papel, clLogVermelho);
      exibirLog("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"", clLogVermelho);
      exibirLog(papel + ": " + Numero(q.FieldByName("ID_ENTIDADE")) + " - " + q.FieldByName("NOME").AsString(),
                clLogVermelho);
    }
  }
  // The line is added even when the list is empty: a payer without e-mail is reported in the log
  // but does not hold back the CT-e.
  linhas.push_back("emaildestinatario=" + lista);
}

// Sends the selected CT-es in one of two ways, by the company's VERSAO_CTE_MODAL. Any value but
// "4.00", null included, builds one batch and reads its results by batch number; "4.00" posts each
// CT-e by itself and queries it by key. Automatic numbering at the service is refused before a
// CT-e text is built.
void TF_eDoc::EnviarLoteCTe(db::Query& selecao) {
  if (!selecao.IsEmpty()) atualizarStatusCTe();
  if (Apara(NumeracaoAutomaticaManager(Conexao, "CTE")) == "1")
    throw std::runtime_error(
        "Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r      automática ativa no "
        "ManagerEdoc.");
  const LogCTe log = [this](const std::string& t, int cor) { exibirLog(t, cor); };
  AbreParametros();
  const db::Value versaoModal = DataModule_Library->Database1.Session().QueryValue(
      "SELECT VERSAO_CTE_MODAL FROM TALVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :empresa", {{"empresa", EmpresaTela()}});
  const std::string versao = versaoModal.IsNull() ? std::string() : Apara(versaoModal.AsString());
  TFormaEmissao forma;
  LeFormaEmissaoCTe(forma);
  // Shared by both ways of sending. The emission form is refreshed and the row set to processing
  // before the text is built, and the payer's e-mail line must follow directly after its own
  // CT-e's text, because in a batch the texts run one after another in the same list.
  const auto montaCTe = [&](double id, const std::string& chave, std::vector<std::string>& texto) {
    TCTe cte;
    cte.id_cte = static_cast<int>(id);
    cte.chave_acesso = chave;
    AtualizaFormaEmissaoCTe(cte);
    setarSituacaoCTeProcessamento(id);
    MontaTextoCTeEnvio()(cte, log);
    texto.insert(texto.end(), cte.CTe.begin(), cte.CTe.end());
    EmailTomadorCTeServico(cte, texto);
  };
  if (versao != "4.00") {
    exibirLog("Montando lote de envio CTe...", clLogPreto);
    std::vector<std::string> lote;
    const std::string numeroLote = MontaLoteCTeServico(lote, versao);
    int adicionados = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
      const std::string numero = Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
      const double id = selecao.FieldByName("ID_CTE").AsFloat();
      // Comes before montaCTe, so a CT-e that fails the check is left out without its situation
      // being changed to processing.
      if (!ValidaCamposCTe(numero, static_cast<int>(id), log)) continue;
      montaCTe(id, selecao.FieldByName("CHAVE_ACESSO").AsString(), lote);
      exibirLog("CTe " + numero + " adicionado ao lote.", clLogPreto);
      ++adicionados;
    }
    // A batch with no CT-e is not posted.
    if (adicionados == 0) {
      exibirLog("Nenhum CTe entrou no lote " + numeroLote + ": nada foi enviado.", clLogVermelho);
      return;
    }
    exibirLog("Enviando Lote...aguardando retorno da SEFAZ", clLogPreto);
    // The reply to the post is checked for an error and nothing else; the outcome of each CT-e
    // comes from the query by batch number that follows.
    validaException(Conexao.Envia("/ManagerAPIWeb/cte/envia", net::CorpoCampos({{"arquivo", TextoTx2(lote), true}})));
    const std::string resultado = Conexao.Consulta("/ManagerAPIWeb/cte/consulta", kCamposLote + numeroLote);
    validaException(resultado);
    // Reopened so that the rows matched by key below are read as they stand after the sending
    // steps.
    selecao.Close();
    selecao.Open();
    for (const std::string& linha : LinhasNaoVazias(resultado)) {
      const std::vector<std::string> c = Campos(linha, delimitador.empty() ? std::string("|") : delimitador);
      // Field 1 is the access key. A line too short to have one, or whose key is not among the
      // selected rows, is passed over.
      if (c.size() < 2 || !selecao.Locate("CHAVE_ACESSO", db::Value(c[1]))) continue;
      const double id = selecao.FieldByName("ID_CTE").AsFloat();
      try {
        TRetornoManager r;
        LeRetornoLinhaManager(linha, r, id);
        // Set after LeRetornoLinhaManager, which starts from a blank record and fills this field
        // by its own rule; the exact cteProc text of the line replaces it. If the line has none,
        // the field becomes empty and the XML is requested when the result is processed.
        r.xmlDestinatario = CTeProcDaLinha(linha);
        AjustaResultadoContingencia(r, ContingenciaRegistrada(forma.descricao, linha), forma.descricao);
        r.descricaoFormaEmissao = forma.descricao;
        processarRetornoCTe(r, false);
        exibirResultadoCTe(r);
      } catch (const ui::EAbort&) {
        throw;
      } catch (const std::exception& e) {
        // A failed line refreshes the CT-e's emission form, is logged and does not stop the lines
        // after it.
        try {
          TCTe cte;
          cte.id_cte = static_cast<int>(id);
          AtualizaFormaEmissaoCTe(cte);
        } catch (const std::exception&) {
          // The line's own error is the one told.
        }
        exibirLog(e.what(), clLogVermelho);
      }
    }
    return;
  }
  // The ids are listed up front and each row is found again by id, so the loop does not depend on
  // where the cursor was left by the previous CT-e.
  for (const double id : OrdemGradeCTe(selecao)) {
    selecao.Locate("ID_CTE", db::Value(id));
    const std::string numero = Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
    const std::string chave = selecao.FieldByName("CHAVE_ACESSO").AsString();
    std::vector<std::string> texto{"Formato=tx2"};
    if (!ValidaCamposCTe(chave, static_cast<int>(id), log)) continue;
    montaCTe(id, chave, texto);
    exibirLog("CTe " + numero + " enviado a SEFAZ.", clLogPreto);
    exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", clLogPreto);
    // This post and the query after it stand outside the try block: an error in either leaves the
    // method and the remaining CT-es are not sent. An error while processing a reply is just
    // logged, and the loop goes on.
    validaException(Conexao.Envia("/ManagerAPIWeb/cte/envia", net::CorpoCampos({{"arquivo", TextoTx2(texto), true}})));
    const TRetornoManager r = consultarCTe(chave, id);
    // Here a reply with another situation is not processed, so nothing from it is stored or shown
    // by this loop.
    if (r.situacao != "A") continue;
    try {
      processarRetornoCTe(r, false);
      exibirResultadoCTe(r);
      exibirLog("", clLogPreto);
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      exibirLog(e.what(), clLogVermelho);
    }
  }
}

// Reads the CT-e's current state at the service by its key. With no line in the reply, the record
// is read from an empty string and comes back with the asked key and id, its other columns blank;
// resolverCTe relies on that blank situation to go on and resolve.
TRetornoManager TF_eDoc::consultarCTe(const std::string& chave, double id_cte) {
  const std::string resposta = Conexao.Consulta("/ManagerAPIWeb/cte/consulta", kCamposChave + chave);
  validaException(resposta);
  const std::vector<std::string> linhas = LinhasNaoVazias(resposta);
  TRetornoManager r;
  LeRetornoLinhaManager(linhas.empty() ? std::string() : linhas.front(), r, id_cte);
  r.xmlDestinatario.clear();
  if (r.chaveAcesso.empty()) r.chaveAcesso = chave;
  return r;
}

// Stores the XML that came with the result or, when there is none, asks for it by key. A failure
// is logged and not raised, so processarRetornoCTe still applies the situation of a CT-e whose XML
// could not be fetched. A blank answer stores nothing.
void TF_eDoc::gravarXmlCTeServico(const TRetornoManager& r) {
  std::string xml = r.xmlDestinatario;
  if (xml.empty() && !r.chaveAcesso.empty()) {
    try {
      const std::string resposta = Conexao.Consulta("/ManagerAPIWeb/cte/xml", "ChaveNota=" + r.chaveAcesso);
      // An error answer is no XML: nothing is stored and the error is told.
      if (validaExceptionSemRetornarExcecao(resposta)) {
        exibirLog(resposta, clLogVermelho);
        return;
      }
      xml = resposta;
    } catch (const std::exception& e) {
      exibirLog(e.what(), clLogVermelho);
      return;
    }
  }
  if (Apara(xml).empty()) return;
  gravarXmlCTe(xml, r.id_documento);
}

// The order matters: the discard at the service comes before the base frame's processing, so when
// the discard raises, the situation is not applied. The discard happens for "D" while resolving;
// the sending paths pass false and skip it.
void TF_eDoc::processarRetornoCTe(const TRetornoManager& r, bool resolvendo) {
  gravarXmlCTeServico(r);
  if (r.situacao == "D" && resolvendo) descartarCTeServico(r.chaveAcesso);
  TF_eDoc_Frame::processarRetornoCTe(r, resolvendo);
}

void TF_eDoc::descartarCTeServico(const std::string& chave) {
  try {
    validaException(Conexao.Envia("/ManagerAPIWeb/cte/descarta", net::CorpoCampos({{"chaveNota", chave, true}})));
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    // A CT-e the service does not have counts as discarded. The text stops before the last vowel
    // so that both "encontrado" and "encontrada" match.
    if (std::string(e.what()).find("não foi encontrad") != std::string::npos) return;
    throw std::runtime_error(std::string("Problemas ao descartar CTe do Manager e-Doc!") + e.what());
  }
}

// Needs both the code and the word: "108" together with "Paralisado" answers true, while "108"
// alone, which might be part of some longer number, answers false. The word is compared in
// capitals, so its case in the reply does not matter.
bool TF_eDoc::VerificaParalisacaoSefaz(const std::string& retorno) {
  const std::string m = Maiusculas(retorno);
  if (retorno.find("108") != std::string::npos && m.find("PARALISADO") != std::string::npos) {
    exibirLog("SEFAZ: Serviço paralizado Momentaneamente", clLogVermelho);
    return true;
  }
  if (retorno.find("109") != std::string::npos && m.find("PARALISADO") != std::string::npos) {
    exibirLog("SEFAZ: Serviço paralizado sem Previsão", clLogVermelho);
    return true;
  }
  return false;
}

// Drops the first nine characters of the reply and whatever follows the closing tag, which itself
// is kept. A reply of nine characters or fewer gives an empty string; one without the closing tag
// gives all that is left after the nine.
std::string TF_eDoc::buscarXmlCancelamentoCTe(const std::string& retorno) {
  if (retorno.size() <= 9) return {};
  const std::string resto = retorno.substr(9);
  static const std::string fim = "</procEventoCTe>";
  const size_t p = resto.find(fim);
  return p == std::string::npos ? resto : resto.substr(0, p + fim.size());
}

// Queries first and asks the service to resolve just the CT-es still pending there; a CT-e with a
// settled situation goes straight to processing. Errors end in the log, so the caller gets no
// exception other than EAbort.
void TF_eDoc::resolverCTe(double id_cte, const std::string& chave) {
  try {
    exibirLog("Consultando CTe ...", clLogPreto);
    TRetornoManager r = consultarCTe(chave, id_cte);
    const std::string s = r.situacao;
    // The empty situation is among the pending ones, so a CT-e for which the query returned no
    // line is also sent to be resolved.
    if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "REJEITADA" && !s.empty()) {
      if (r.descricaoRetorno.empty()) r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
    } else {
      exibirLog("Setando parâmetros ...", clLogPreto);
      exibirLog("Resolvendo CTe...", clLogPreto);
      std::string resposta;
      try {
        resposta = Conexao.Envia("/ManagerAPIWeb/cte/resolve", net::CorpoCampos({{"chaveNota", chave, true}}));
        // Tested before validaException, because a halted SEFAZ must not reach the handler below,
        // which would discard the CT-e and send it back to typing. Returning here leaves the
        // situation as it was.
        if (VerificaParalisacaoSefaz(resposta)) return;
        validaException(resposta);
      } catch (const ui::EAbort&) {
        throw;
      } catch (const std::exception& e) {
        // When the service reports that it has no such CT-e there is nothing to discard. In either
        // case the row goes back to typing and the error continues to the outer handler, which
        // logs it. If the discard itself raises, the situation is not changed and the discard's
        // error is the one logged.
        if (std::string(e.what()).find("EspdManCTeHandleNotFoundException") == std::string::npos)
          descartarCTeServico(chave);
        setarSituacaoCTeDigitacao(id_cte);
        throw;
      }
      const std::vector<std::string> linhas = LinhasNaoVazias(resposta);
      // Starts the record afresh from the resolve reply, so nothing of the first query remains;
      // the key is put back below if the reply carries none.
      LeRetornoLinhaManager(linhas.empty() ? std::string() : linhas.front(), r, id_cte);
      r.xmlDestinatario = linhas.empty() ? std::string() : CTeProcDaLinha(linhas.front());
      if (r.chaveAcesso.empty()) r.chaveAcesso = chave;
    }
    exibirLog("Processando retorno...", clLogPreto);
    processarRetornoCTe(r, true);
    exibirResultadoCTe(r);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

// Changes the emission mode at the service. The request takes the name without hyphens, "FS-DA"
// going as "FSDA", while the comparisons and messages keep the name as given. For FS-DA the panel
// for the contingency reason is shown and the status is not refreshed; other modes hide the panel.
// A failure is shown in a box and not raised.
void TF_eDoc::alterarModoCTe(const std::string& modo) {
  try {
    RichProgresso->Clear();
    exibirLog("Solicitando alteração de modo ...", clLogPreto);
    std::string semHifen;
    for (char c : modo)
      if (c != '-') semHifen += c;
    const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/cte/modo", "Modo=" + Apara(semHifen));
    exibirLog("recuperando retorno ...", clLogPreto);
    validaException(retorno);
    validarModo(retorno);
    if (modo != "FS-DA") atualizarStatusCTe();
    if (modo != "FS-DA") {
      GroupBoxMotivoContingencia->SetVisible(false);
      ui::MessageDlg("Modo de Emissão alterado com sucesso para " + modo, ui::mtInformation, ui::mbOK);
    } else {
      GroupBoxMotivoContingencia->SetVisible(true);
      ui::MessageDlg("Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
                         "Informe o Motivo da Contingência.",
                     ui::mtInformation, ui::mbOK);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       e.what(),
                   ui::mtError, ui::mbOK);
  }
}

// Cancels the CT-e that Q_CancelamentoCTe stands on, which must be the one of id_cte, since the
// key and issuer come from the query and the update goes by the id. Errors are raised to the
// caller, and nothing is written unless the service accepted the cancellation.
void TF_eDoc::EventoCancelamentoCTe(double id_cte) {
  db::Database& banco = DataModule_Library->Database1;
  exibirLog("Carregando dados Cancelamento...", clLogPreto);
  exibirLog("Recebendo Retorno...", clLogPreto);
  const std::string chave = Q_CancelamentoCTe.FieldByName("CHAVE_ACESSO").AsString();
  const std::string justificativa = Cancelamento().justificativa;
  std::vector<std::string> corpo{net::LinhaJunta({{"ChaveNota", chave},
                                                  {"Justificativa", justificativa},
                                                  {"fuso", Q_CancelamentoCTe.FieldByName("FUSO_HORARIO").AsString()}})};
  for (const std::string& l :
       net::CorpoCampos({{"CNPJ", Q_CancelamentoCTe.FieldByName("EMITENTE_CNPJ").AsString(), true},
                         {"Grupo", Conexao.IdHTTP1.Grupo(), true}}))
    corpo.push_back(l);
  const std::string resposta = Conexao.Envia("/ManagerAPIWeb/cte/cancela", corpo);
  validaException(resposta);
  // The reply is protocol, code and description, and a description holding the delimiter is joined
  // again: with "|", "77|135|a|b" gives protocol 77, code 135 and message "a|b".
  const std::vector<std::string> c = Campos(resposta, delimitador.empty() ? std::string("|") : delimitador);
  const std::string protocolo = c.size() > 0 ? Apara(c[0]) : std::string();
  const std::string codigo = c.size() > 1 ? Apara(c[1]) : std::string();
  std::string mensagem;
  for (size_t i = 2; i < c.size(); ++i) mensagem += (i > 2 ? delimitador : std::string()) + c[i];
  // 101 and 135 are the two codes taken as a cancellation; any other raises the description, or
  // the whole reply when there is no description.
  if (codigo != "101" && codigo != "135") throw std::runtime_error(mensagem.empty() ? resposta : mensagem);
  banco.Session().ExecuteWith(
      "UPDATE TALVO_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :protocolo, JUSTIFICATIVA_CANCELAMENTO = :justificativa, "
      "USUARIO_CANCELAMENTO = USER, SITUACAO = 'C' WHERE ID_CTE = :id",
      db::Params{{"protocolo", db::Value(protocolo)},
                 {"justificativa", db::Value(justificativa)},
                 {"id", db::Value(id_cte)}});
  exibirLog("", clLogVerde);
  exibirLog(mensagem, clLogVerde);
  // Committed before the date and XML are fetched, so a failure in that later step cannot undo the
  // record of a cancellation the service has already accepted.
  banco.Commit();
  setarSituacaoCTeCancelado(chave, "N", "", "", id_cte);
}

// Ignores the date and XML it is given, which is why EventoCancelamentoCTe passes them empty, and
// asks the service for both. The two requests fail independently of each other, and the base frame
// marks the row as cancelled in any case.
void TF_eDoc::setarSituacaoCTeCancelado(const std::string& chave, const std::string& tipo, const std::string&,
                                        const std::string&, double id_cte) {
  std::string data, xml;
  try {
    data = consultarCTe(chave, id_cte).dataCancelamento;
  } catch (const std::exception&) {
    // Without its date the row keeps the one it has.
  }
  try {
    const std::string resposta = Conexao.Consulta(
        "/ManagerAPIWeb/cte/consulta", "limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=" + chave);
    if (!validaExceptionSemRetornarExcecao(resposta)) xml = buscarXmlCancelamentoCTe(resposta);
  } catch (const std::exception&) {
    // A failed request leaves the cancellation XML empty.
  }
  TF_eDoc_Frame::setarSituacaoCTeCancelado(chave, tipo, data, xml, id_cte);
}

// Writes the XML to a file named after the key in the given folder. A failure is shown in a box,
// the buttons are enabled again, and the error is then raised so that the caller does not take the
// file as exported.
void TF_eDoc::exportarXmlCTe(const std::string& chave, const std::string& pasta, db::Query&) {
  exibirLog("Recuperando XML", clLogPreto);
  try {
    if (!Q_Parametros.Active()) AbreParametros();
    const std::string cnpj = Conexao.IdHTTP1.Cnpj();
    const std::string xml = Conexao.Consulta(
        "/ManagerAPIWeb/cte/xml", "Grupo=" + Conexao.IdHTTP1.Grupo() + "&CNPJ=" + cnpj + "&chavenota=" + chave);
    validaException(xml);
    GravaArquivoTexto(pasta + "/" + chave + ".xml", xml);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao exportar XML!\r") + e.what(), ui::mtError, ui::mbOK);
    HabilitaBotoes(true, true);
    throw std::runtime_error(std::string("Problemas ao exportar XML!\r") + e.what());
  }
}

// Sends one request per address, so each gets its own answer in the log. The try block covers a
// whole CT-e: if its second of three addresses fails, the third is skipped and the loop goes on
// with the next CT-e. The selection ends back on its first row.
void TF_eDoc::gerenciaReenvioEmailsCte(db::Query& selecao, bool) {
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const std::string numero = Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
    const std::string nome = selecao.FieldByName("NOME_EMAIL").AsString();
    const std::string chave = selecao.FieldByName("CHAVE_ACESSO").AsString();
    try {
      exibirLog("Configurando envio de email...", clLogPreto);
      exibirLog("Carregando parâmetros...", clLogPreto);
      const std::vector<std::string> emails = EmailsTomadorCTe(selecao.FieldByName("ID_ENTIDADE_EMAIL").AsFloat());
      if (emails.empty())
        exibirLog("Não existe email cadastrado para destinatário: " + nome + ", cte :" + numero, clLogVermelho);
      for (const std::string& email : emails) {
        const auto corpo =
            net::CorpoEmpacotado({{"EmailDestinatario", email},
                                  {"ChaveNota", chave},
                                  {"EmailCCo", ""},
                                  {"EmailCC", ""},
                                  {"Assunto", "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero},
                                  {"Texto", "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"},
                                  {"AnexaPDF", "1"}});
        exibirLog("Enviando email...", clLogPreto);
        const std::string resposta = Conexao.Envia("/ManagerAPIWeb/cte/email", corpo);
        exibirLog("Recuperando retorno...", clLogPreto);
        validaException(resposta);
        exibirLog(resposta + "! CTe: " + numero + " ! Destinatário :" + nome, clLogVerde);
      }
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      HabilitaBotoes(true, true);
      exibirLog(e.what(), clLogVermelho);
    }
  }
  selecao.First();
}
