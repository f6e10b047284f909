#pragma once
// The tax authority's replies (status, batch submission, receipt query,
// situation query, events, voiding) read into the result records every
// document manager shares, and the one-letter situation of a document from the
// authority's status code.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

// The result of one reply of the tax authority or of the document-manager service.
struct TRetornoManager {
  double id_documento = 0;
  std::string recibo;
  std::string protocolo;
  std::string chaveAcesso;
  std::string digitoChaveAcesso;
  std::string formaEmissao;
  std::string modeloDocumento;
  std::string codigoRetorno;
  std::string descricaoRetorno;
  std::string situacao;
  std::string descricaoSituacao;
  std::string eMailEnviado;
  std::string destinatariosEmail;
  std::string descricaoFormaEmissao;
  std::string dataCancelamento;  // dd/mm/yyyy hh:mm:ss
  std::string dataAutorizacao;   // dd/mm/yyyy hh:mm:ss
  std::string numero_documento;
  std::string serie_documento;
  std::string protocoloCancelamento;
  std::string xmlDestinatario;
  std::string dataEncerramento;  // dd/mm/yyyy hh:mm:ss
  std::string protocoloEncerramento;
  std::string retorno_completo;
  bool EPEC = false;
  // The whole reply, one entry per line.
  std::vector<std::string> XML;

  // XML joined again with line breaks.
  std::string TextoXML() const;
};

using TArrayRetornoSefaz = std::vector<TRetornoManager>;

// The result of a receipt query: the batch and one entry per note protocol.
struct TRetornoRecibo {
  std::string nRec;
  std::string cStat;
  std::string xMotivo;
  std::string cUF;
  std::string dhRecbto;
  TArrayRetornoSefaz protNFe;
};

// Each reader starts from `atual` (the caller's record) and returns it filled
// from the reply. A reply without a document element returns `atual`
// unchanged; a reply that is not well-formed XML throws EXmlRetorno, and the
// callers then fall back to TextoEntreMarcadores on the raw text.
TRetornoManager LeRetornoStatus(const std::string& retorno, TRetornoManager atual = {});
TRetornoManager LeRetornoEnvio(const std::string& retorno, TRetornoManager atual = {});
TRetornoManager LeRetornoConsulta(const std::string& retorno, TRetornoManager atual = {});
// `quantidade` is the number of notes the caller sent: the result has at least
// that many entries, and one more for every further protocol in the reply.
TRetornoRecibo LeRetornoRecibo(const std::string& retorno, int quantidade, TRetornoRecibo atual = {});
TRetornoManager LeRetornoEvento(const std::string& retorno, TRetornoManager atual = {});
TRetornoManager LeRetornoInutilizacao(const std::string& retorno, TRetornoManager atual = {});

// The reply could not be read as XML; the message names the parser's reason and place.
class EXmlRetorno : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The document's situation letter for the authority's status code: A
// authorised, C cancelled, P in processing, G denied, E closed, X (656), D otherwise.
std::string SituacaoPorCStat(int cStat);

// "yyyy-mm-ddThh:mm:ss[zone]" as "dd/mm/yyyy hh:mm:ss", by position and
// without checks: a shorter text gives whatever those positions hold.
std::string FormataDataHoraRetorno(const std::string& dataHora);

// The time as "yyyy-mm-ddThh:mm:ss" followed by the suffix (the callers pass
// the time-zone offset, e.g. "-03:00").
std::string FormataDataHoraXml(const std::string& sufixo, db::TDateTime dataHora);

// The text between a tag's opening and closing markers, given without the
// closing bracket ("<cStat", "</cStat"); empty when the opening marker is
// missing, or the closing one is missing or comes first.
std::string TextoEntreMarcadores(const std::string& texto, const std::string& marcadorInicial,
                                 const std::string& marcadorFinal);
