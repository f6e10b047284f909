/*
 * Sends each selected CT-e to its insurer, or cancels its endorsement there, and turns the reply
 * into log lines and database rows. The reply's type picks the branch; the branches that record go
 * through one method, which writes "A", "C" or "P" to the insurance rows and keeps the trip and
 * manifest rows in step. The query of pending cancellations gives a list in the same shape as the
 * screen's selection, so a retry runs through the same path. The sender is a replaceable function,
 * and errors are not caught per CT-e: the first one ends the run.
 */
#include "edoc/U_eDoc_AverbacaoCTe.h"

#include <utility>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

namespace {

// The MIN subquery ties each CT-e to a single insurance row, so it is listed once even with
// several pending rows. The stored XML_RETORNO_AVERBACAO is written only when an endorsement
// succeeds, so its presence tells a cancellation to retry from an endorsement that never went
// through. With NUMERO_DIA_ENVIO 5 the issue date may lie up to 5 days from today, on either side
// because of ABS; a null number of days selects nothing.
const char* const kSqlPendentes =
    "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SITUACAO"
    "  FROM TALVO_FIS.CTE C, TALVO_FIS.CTE_SEGURO S, TALVO_FIS.SEGURADORA G"
    " WHERE C.SITUACAO = 'C'"
    "   AND S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM TALVO_FIS.CTE_SEGURO S2"
    "                           WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4"
    "                             AND S2.SITUACAO_AVERBACAO = 'P' AND S2.XML_RETORNO_AVERBACAO IS NOT NULL)"
    "   AND G.ID_SEGURADORA = S.ID_SEGURADORA"
    "   AND G.BO_ENVIAR_AVERBACAO_PENDENTE = 1"
    "   AND ABS(TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)) <= G.NUMERO_DIA_ENVIO"
    " ORDER BY C.ID_CTE";

// The moment of the reply ("DD/MM/YYYY" and "HH24:MI:SS"); null: the server's now.
db::Value Momento(const TXMLAverbacao& r) {
  // A text of blanks only becomes empty, so it counts as absent in the tests below.
  auto apara = [](const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
  };
  const std::string data = apara(r.DataAverbacao);
  // Without a date the time alone is ignored, and the null makes the NVL in the updates use
  // SYSDATE.
  if (data.empty()) return db::Value();
  const std::string hora = apara(r.HoraAverbacao);
  // A date without a time gets midnight, so that the text fills the whole mask of the TO_DATE.
  return db::Value(data + " " + (hora.empty() ? "00:00:00" : hora));
}

}  // namespace

// The default sender captures this object and reads its database at each call. It must not outlive
// the object, and a copied object would still send through the original.
TAverbacaoCTe::TAverbacaoCTe(Log log, db::Database* banco, Envio envio)
    : banco_(banco ? banco : &DataModule_Library->Database1), log_(std::move(log)), envio_(std::move(envio)) {
  if (!envio_) envio_ = [this](int operacao, double idCte) { return EnviaAverbacaoCTe(operacao, idCte, banco_); };
}

// The environment is read only for a test reply. A null TIPO_AMBIENTE counts as 2, and a CT-e that
// is not found gives false, so only a stored 1 makes the reply a refusal.
bool TAverbacaoCTe::RetornoTesteEmProducao(const TXMLAverbacao& retorno, double idCte) {
  if (retorno.tipoRetorno != TTipoRetorno::trTeste) return false;
  db::Query q(banco_);
  q.SQL().SetText("SELECT NVL(TIPO_AMBIENTE, 2) TIPO_AMBIENTE FROM TALVO_FIS.CTE WHERE ID_CTE = :ID_CTE");
  q.ParamByName("ID_CTE").SetAsFloat(idCte);
  q.Open();
  return !q.Eof() && q.FieldByName("TIPO_AMBIENTE").AsInteger() == 1;
}

void TAverbacaoCTe::ProcessaAverbacaoCTe(const std::vector<TCTeAverbacao>& selecao) {
  for (const TCTeAverbacao& cte : selecao) {
    const bool cancelamento = cte.situacao == "C";
    const std::string rotulo = cancelamento ? "Cancelamento Averbação" : "Averbado";
    // Situation "C" asks for operation 1 (cancel); any other situation asks for 0 (endorse).
    const TXMLAverbacao r = envio_(cancelamento ? 1 : 0, cte.idCte);
    switch (r.tipoRetorno) {
      case TTipoRetorno::trAverbado:
        log_("", kCorAverbacaoVerde);
        // Recording comes before the success line: if it raises, the log does not announce an
        // endorsement the database lacks.
        GravaRetornoAverbacao(r, cancelamento, cte.idCte);
        log_("Averbação Seguro. CTe " + r.NumDoc + " " + rotulo +
                 " com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
             kCorAverbacaoVerde);
        break;
      case TTipoRetorno::trTeste:
        // The recording method repeats this test itself and writes "P"; the branch here only gives
        // the clerk the red explanation.
        if (RetornoTesteEmProducao(r, cte.idCte)) {
          log_("", kCorAverbacaoVermelha);
          GravaRetornoAverbacao(r, cancelamento, cte.idCte);
          log_("Averbação Seguro. CTe " + cte.numeroDocumento +
                   ". A seguradora respondeu em modo de teste a um CT-e de produção: a averbação não foi registrada"
                   " e fica pendente. Protocolo de teste: " + r.ProtocoloAverbacao,
               kCorAverbacaoVermelha);
          break;
        }
        log_("", kCorAverbacaoVerde);
        GravaRetornoAverbacao(r, cancelamento, cte.idCte);
        log_("Averbação Seguro. CTe " + r.NumDoc + " Averbado com Sucesso! Protocolo Averbação: " + r.ProtocoloAverbacao,
             kCorAverbacaoVerde);
        break;
      case TTipoRetorno::trErroAverbacao:
        log_("", kCorAverbacaoVermelha);
        // Code "001" is logged and the insurance rows keep the status they had; the other codes
        // set them to "P".
        if (r.CodigoErro == "001") {
          log_("Averbação Seguro. CTe " + r.NumDoc + ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro,
               kCorAverbacaoVermelha);
        } else {
          GravaRetornoAverbacao(r, cancelamento, cte.idCte);
          log_("Averbação Seguro. CTe " + cte.numeroDocumento + ". Erro: " + r.CodigoErro + " | " + r.DescCompletaErro,
               kCorAverbacaoVermelha);
        }
        break;
      // Nothing is logged or recorded for these two replies.
      case TTipoRetorno::trNaoUtilizaWebService:
      case TTipoRetorno::trNaoPossuiSeguradora:
        break;
    }
  }
}

void TAverbacaoCTe::GravaRetornoAverbacao(const TXMLAverbacao& r, bool cancelamento, double idCte) {
  const bool sucesso = (r.tipoRetorno == TTipoRetorno::trAverbado || r.tipoRetorno == TTipoRetorno::trTeste) &&
                       !RetornoTesteEmProducao(r, idCte);
  // Joins a transaction the caller already has open and then leaves commit and rollback to it;
  // only one started here is ended here.
  const bool propria = !banco_->InTransaction();
  if (propria) banco_->StartTransaction();
  try {
    auto executa = [&](const char* sql, const std::vector<std::pair<const char*, db::Value>>& params) {
      db::Query q(banco_);
      q.SQL().SetText(sql);
      for (const auto& [nome, valor] : params) q.ParamByName(nome).SetValue(valor);
      q.ExecSQL();
    };
    const db::Value id(idCte);
    const db::Value numero(r.ProtocoloAverbacao);
    // Only the status changes, on all insurance rows of the CT-e. The earlier reply and number
    // stay, and the search for pending cancellations relies on that stored reply.
    if (!sucesso) {
      executa("UPDATE TALVO_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID_CTE", {{"ID_CTE", id}});
    } else if (!cancelamento) {
      executa("UPDATE TALVO_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', XML_RETORNO_AVERBACAO = :XML,"
              " NUMERO_AVERBACAO = :NUMERO, USUARIO_AVERBACAO = USER,"
              " DATA_AVERBACAO = NVL(TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SYSDATE), SITUACAO_AVERBACAO = 'A'"
              " WHERE ID_CTE = :ID_CTE",
              {{"XML", db::Value(r.XML)}, {"NUMERO", numero}, {"DATA", Momento(r)}, {"ID_CTE", id}});
      // Limited to the insurers found on the CT-e's own insurance rows, so trip rows of another
      // insurer keep their number.
      executa("UPDATE TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :NUMERO"
              " WHERE ID_CTE_VIAGEM_PEDIDO IN (SELECT P.ID_CTE_VIAGEM_PEDIDO FROM TALVO_FIS.CTE_VIAGEM_PEDIDO P"
              "                                 WHERE P.ID_CTE = :ID_CTE)"
              "   AND ID_SEGURADORA IN (SELECT S.ID_SEGURADORA FROM TALVO_FIS.CTE_SEGURO S WHERE S.ID_CTE = :ID_CTE)",
              {{"NUMERO", numero}, {"ID_CTE", id}});
      // Looks for manifest insurance rows that do not carry this number yet and uses only the
      // first, so one call adds at most one row. With rows 7 and 9 both without the number, 7 gets
      // it.
      db::Query seguro(banco_);
      seguro.SQL().SetText(
          "SELECT S.ID_MDFE_SEGURO FROM TALVO_FIS.MDFE_SEGURO S"
          " WHERE S.ID_MDFE IN (SELECT D.ID_MDFE FROM TALVO_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE)"
          "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.MDFE_SEGURO_AVERBACAO A"
          "                    WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :NUMERO)"
          " ORDER BY S.ID_MDFE_SEGURO");
      seguro.ParamByName("ID_CTE").SetValue(id);
      seguro.ParamByName("NUMERO").SetValue(numero);
      seguro.Open();
      if (!seguro.Eof())
        executa("INSERT INTO TALVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)"
                " VALUES (TALVO_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO, :NUMERO)",
                {{"ID_MDFE_SEGURO", seguro.FieldByName("ID_MDFE_SEGURO").Value()}, {"NUMERO", numero}});
    } else {
      // The cancellation reply has a column of its own, so the endorsement's XML is kept beside
      // it.
      executa("UPDATE TALVO_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, NUMERO_AVERBACAO = :NUMERO,"
              " USUARIO_CANCELAMENTO = USER,"
              " DATA_CANCELAMENTO = NVL(TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), SYSDATE), SITUACAO_AVERBACAO = 'C'"
              " WHERE ID_CTE = :ID_CTE",
              {{"XML", db::Value(r.XML)}, {"NUMERO", numero}, {"DATA", Momento(r)}, {"ID_CTE", id}});
      // The manifest row is found by the number in the cancellation reply, so it goes only when
      // that equals the number recorded at the endorsement. At most one row is deleted.
      db::Query averbacao(banco_);
      averbacao.SQL().SetText(
          "SELECT A.ID_MDFE_SEGURO_AVERBACAO FROM TALVO_FIS.MDFE_SEGURO_AVERBACAO A, TALVO_FIS.MDFE_SEGURO S"
          " WHERE A.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND A.NUMERO_AVERBACAO = :NUMERO"
          "   AND S.ID_MDFE IN (SELECT D.ID_MDFE FROM TALVO_FIS.MDFE_DOCUMENTO D WHERE D.ID_CTE = :ID_CTE)"
          " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO");
      averbacao.ParamByName("NUMERO").SetValue(numero);
      averbacao.ParamByName("ID_CTE").SetValue(id);
      averbacao.Open();
      if (!averbacao.Eof())
        executa("DELETE FROM TALVO_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO_AVERBACAO = :ID",
                {{"ID", averbacao.FieldByName("ID_MDFE_SEGURO_AVERBACAO").Value()}});
    }
    if (propria) banco_->Commit();
  } catch (...) {
    // The second test covers an error that arrives when the transaction has already ended. The
    // rethrow stops the run in ProcessaAverbacaoCTe; the CT-e committed before it stay recorded.
    if (propria && banco_->InTransaction()) banco_->Rollback();
    throw;
  }
}

std::vector<TCTeAverbacao> TAverbacaoCTe::CTePendentesAverbacao() {
  db::Query q(banco_);
  q.SQL().SetText(kSqlPendentes);
  q.Open();
  // Read into a list first, so the statuses can change during the retry without touching an open
  // query.
  std::vector<TCTeAverbacao> r;
  for (; !q.Eof(); q.Next())
    r.push_back({q.FieldByName("ID_CTE").AsFloat(), q.FieldByName("NUMERO_DOCUMENTO").AsString(),
                 q.FieldByName("SITUACAO").AsString()});
  return r;
}
