#pragma once
// The endorsement run of both document managers: each CT-e of a selection is endorsed at
// its insurer (a cancelled one has its endorsement cancelled), the outcome is logged and
// recorded on the CT-e's insurance rows, the trip's insurance rows and the endorsement
// rows of the manifests carrying it; then the pending cancellations of insurers that ask
// for a retry go again. The screens give the selection, the log and the list refresh.
#include <functional>
#include <string>
#include <vector>

#include "edoc/U_AverbacaoSeguro.h"

namespace db {
class Database;
}

// One CT-e as the run reads it from the screen's selection.
struct TCTeAverbacao {
  double idCte = 0;
  std::string numeroDocumento;
  std::string situacao;
};

inline constexpr int kCorAverbacaoVerde = 32768;
inline constexpr int kCorAverbacaoVermelha = 255;

class TAverbacaoCTe {
public:
  using Log = std::function<void(const std::string& texto, int cor)>;
  using Envio = std::function<TXMLAverbacao(int operacao, double idCte)>;

  // `envio` defaults to the insurer's service (EnviaAverbacaoCTe on the same database).
  explicit TAverbacaoCTe(Log log, db::Database* banco = nullptr, Envio envio = nullptr);

  // Endorses each CT-e in order; the outcome of each is recorded in one transaction of its
  // own (the earlier ones keep theirs when a later one fails). Errors go up.
  void ProcessaAverbacaoCTe(const std::vector<TCTeAverbacao>& selecao);
  // Records one outcome: "A" (or "C" for a cancellation) for an endorsement or a test
  // reply, "P" for anything else. A test reply for a CT-e of the production environment
  // is not an endorsement: it is recorded "P".
  void GravaRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double idCte);
  // The cancelled CT-e whose first issuer insurance row is pending with a stored reply, at an
  // insurer that asks for the retry, emitted at most its number of days from today.
  std::vector<TCTeAverbacao> CTePendentesAverbacao();

private:
  bool RetornoTesteEmProducao(const TXMLAverbacao& retorno, double idCte);
  db::Database* banco_;
  Log log_;
  Envio envio_;
};
