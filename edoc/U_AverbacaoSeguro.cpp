/*
 * Takes a CT-e id through three steps: CarregaDadosAverbacao reads the document and its insurer's
 * settings, EnviaAverbacaoCTe hands them to the SOAP client, and LeRetornoAverbacao turns the
 * returned text into a TXMLAverbacao. No state is kept between calls. Incomplete replies come back
 * as error results, while failures in the SOAP layer pass through as exceptions, so a caller has
 * to deal with both.
 */
#include "edoc/U_AverbacaoSeguro.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "edoc/U_AverbacaoSeguroATM.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

namespace {

// NVL lets a row whose situation was never filled pass: a bare NULL <> 'C' is not true in SQL and
// would drop it. The order by key matters because only the first row is read.
const char* const kSqlDadosAverbacao =
    "SELECT cte.ARQUIVO_CTE, cte.XML_CANCELAMENTO, seg.UTILIZA_WEB_SERVICE, seg.CODIGO_ATM,"
    "       seg.USUARIO_WEB_SERVICE, seg.SENHA_WEB_SERVICE"
    "  FROM TALVO_FIS.CTE cte, TALVO_FIS.CTE_SEGURO cte_s, TALVO_FIS.SEGURADORA seg"
    " WHERE cte.ID_CTE = cte_s.ID_CTE"
    "   AND cte_s.ID_SEGURADORA = seg.ID_SEGURADORA"
    "   AND cte.ID_CTE = :ID_CTE"
    "   AND cte.TIPO_CTE = 0"
    "   AND cte_s.RESPONSAVEL_SEGURO = 4"
    "   AND NVL(cte_s.SITUACAO_AVERBACAO, 'P') <> 'C'"
    " ORDER BY cte_s.ID_CTE_SEGURO";

std::string Texto(db::Query& q, const char* campo) {
  const auto& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Starts a fresh result, so fields already read before the gap was found are not carried over;
// only the raw reply and the message are.
TXMLAverbacao Incompleto(const std::string& resposta, const std::string& falta) {
  TXMLAverbacao r;
  r.XML = resposta;
  r.tipoRetorno = TTipoRetorno::trErroAverbacao;
  r.DescCompletaErro = "O retorno do serviço de averbação está incompleto: " + falta + ".";
  return r;
}

}  // namespace

TEnvioAverbacao CarregaDadosAverbacao(double idCte, db::Database* banco) {
  db::Query q(banco ? banco : &DataModule_Library->Database1);
  q.SQL().SetText(kSqlDadosAverbacao);
  q.ParamByName("ID_CTE").SetAsFloat(idCte);
  q.Open();
  TEnvioAverbacao d;
  // Leaving here keeps retorno at -1, by which EnviaAverbacaoCTe tells a missing insurer from one
  // without the service.
  if (q.Eof()) return d;
  d.utilizaWebService = !q.FieldByName("UTILIZA_WEB_SERVICE").IsNull() && q.FieldByName("UTILIZA_WEB_SERVICE").AsInteger() == 1;
  d.xmlCte = Texto(q, "ARQUIVO_CTE");
  d.xmlCteCancel = Texto(q, "XML_CANCELAMENTO");
  d.codAtm = Texto(q, "CODIGO_ATM");
  d.usuario = Texto(q, "USUARIO_WEB_SERVICE");
  d.senha = Texto(q, "SENHA_WEB_SERVICE");
  d.retorno = d.utilizaWebService ? 1 : 0;
  return d;
}

TXMLAverbacao EnviaAverbacaoCTe(int operacao, double idCte, db::Database* banco) {
  const TEnvioAverbacao d = CarregaDadosAverbacao(idCte, banco);
  // Decided before the client is created, so a CT-e that sends nothing does not need the service
  // address to be configured.
  if (!d.utilizaWebService) {
    TXMLAverbacao r;
    r.tipoRetorno = d.retorno == -1 ? TTipoRetorno::trNaoPossuiSeguradora : TTipoRetorno::trNaoUtilizaWebService;
    return r;
  }
  auto servico = GetATMWebSvrPortType();
  return LeRetornoAverbacao(servico->averbaCTe20(d.usuario, d.senha, d.codAtm, operacao == 1 ? d.xmlCteCancel : d.xmlCte));
}

TXMLAverbacao LeRetornoAverbacao(const std::string& resposta) {
  const std::string maiusculas = Maiusculas(resposta);
  const char* tipo = maiusculas.find("<AVERBADO>") != std::string::npos ? "AVERBADO"
                     : maiusculas.find("<TESTE>") != std::string::npos  ? "TESTE"
                                                                         : "ERRO";
  pugi::xml_document doc;
  // RespostaSoapATM hands over UTF-8 even when the service answered in Latin-1, so the encoding is
  // fixed here and a declaration inside the text that names another one is not followed.
  if (!doc.load_buffer(resposta.data(), resposta.size(), pugi::parse_default, pugi::encoding_utf8))
    return Incompleto(resposta, "o texto não é XML");
  const pugi::xml_node no = doc.document_element().child(tipo);
  if (!no) return Incompleto(resposta, std::string("falta o nó ") + tipo);

  TXMLAverbacao r;
  r.XML = resposta;
  r.NumDoc = no.child("NUMDOC").text().get();
  r.SerieDoc = no.child("SERIEDOC").text().get();
  r.FilialDoc = no.child("FILIALDOC").text().get();
  r.CNPJEmissor = no.child("CNPJEMISSOR").text().get();
  // Reports whether the number's node exists, not whether it has text: an empty PROTOCOLONUMERO
  // still counts as present.
  auto protocolo = [&](const pugi::xml_node& p) {
    r.DataAverbacao = p.child("DATA").text().get();
    r.HoraAverbacao = p.child("HORA").text().get();
    r.ProtocoloAverbacao = p.child("PROTOCOLONUMERO").text().get();
    return static_cast<bool>(p.child("PROTOCOLONUMERO"));
  };
  if (std::string(tipo) != "ERRO") {
    if (!protocolo(no.child("PROTOCOLO"))) return Incompleto(resposta, std::string("falta o nó PROTOCOLO/PROTOCOLONUMERO de ") + tipo);
    r.tipoRetorno = std::string(tipo) == "AVERBADO" ? TTipoRetorno::trAverbado : TTipoRetorno::trTeste;
    return r;
  }
  const pugi::xml_node det = no.child("ERRODETALHE");
  if (!det.child("CODIGO")) return Incompleto(resposta, "falta o nó ERRODETALHE/CODIGO de ERRO");
  r.CodigoErro = det.child("CODIGO").text().get();
  r.ValorEnviado = det.child("VALORENVIADO").text().get();
  r.ValorEsperado = det.child("VALORESPERADO").text().get();
  r.Limite = det.child("LIMITE").text().get();
  r.DescCompletaErro = det.child("DESCCOMPLETA").text().get();
  r.tipoRetorno = TTipoRetorno::trErroAverbacao;
  // The error fields read above stay filled in even though the kind becomes trAverbado, so success
  // must be judged by tipoRetorno and not by an empty CodigoErro.
  if (r.CodigoErro == "001") {
    if (!protocolo(det.child("PROTOCOLO")))
      return Incompleto(resposta, "falta o nó ERRODETALHE/PROTOCOLO/PROTOCOLONUMERO do código 001");
    r.tipoRetorno = TTipoRetorno::trAverbado;
  }
  return r;
}
