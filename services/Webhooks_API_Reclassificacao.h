#pragma once
// TReclassificacao: tells the webhook service (API "VelmorraWebhooks",
// resource "Reclassificacao") that goods left under another product code than
// the one they were stocked under. One JSON document per call: the first
// header row of the document and all its item rows, posted through TConexao.
// Never raises: a failure is the result text, and the caller turns anything
// but "OK" into its own failure (and rolls its transaction back).
#include <nlohmann/json.hpp>

#include <string>

namespace db {
class Connection;
}

class TReclassificacao {
public:
  // Works on the host's session (the shared database object).
  TReclassificacao();
  explicit TReclassificacao(db::Connection& sessao) : sessao_(&sessao) {}

  // AId: the document (a load list's number for "FAT", a purchase invoice's
  // key for "NF"); AOperacao "I", "U" or "D"; ATipo "FAT" (a shipped load
  // list) or "NF" (a purchase invoice's composite items: the material bought
  // against each component it is stocked as, named "NE" + its sequence);
  // "OP" and "EP" (production orders, which no screen here hands) are refused
  // with a message; any other kind has no header row; AJsonRetorno as
  // TConexao::RequestJson takes it. "OK" when the webhook is off or the
  // document has no header row.
  std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                   const std::string& ATipoReclassificacao, const std::string& AJsonRetorno);

  // The document as it is posted; throws when the header has items missing.
  // Null when there is no header row.
  nlohmann::ordered_json Documento(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                   const std::string& ATipoReclassificacao);

  // The authorities the service's certificate is checked against (empty: the system's).
  std::string caFile;
  // How long the post may take: the callers hold a transaction open meanwhile.
  int tempoLimiteSegundos = 30;

private:
  db::Connection* sessao_;
};
