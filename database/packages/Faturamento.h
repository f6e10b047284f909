#pragma once
// What the billing packages share: rows of a statement by column name, the
// next invoice number of a series and the NF-e access key.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace database::packages {

using LinhaPacote = std::map<std::string, db::Value>;

// Every row of the statement, read before the caller writes anything.
inline std::vector<LinhaPacote> LinhasPacote(db::Connection& c, const std::string& sql, const db::Params& p = {}) {
  std::vector<LinhaPacote> out;
  db::Statement s = c.Prepare(sql);
  s.BindAll(p);
  while (s.Step()) {
    LinhaPacote l;
    for (int i = 0; i < s.ColumnCount(); ++i) {
      std::string nome = s.ColumnName(i);
      for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      l[nome] = s.Column(i);
    }
    out.push_back(std::move(l));
  }
  s.Reset();
  return out;
}

// The sequence's next number that no row of the table holds in the key
// column yet: rows loaded with fixed keys (an import, the demo) are passed
// over instead of failing the billing on a duplicate key.
inline int64_t ChaveLivre(db::Connection& c, const std::string& sequencia, const std::string& tabela,
                          const std::string& coluna) {
  const std::string sql = "SELECT 1 FROM " + tabela + " WHERE " + coluna + " = :k";
  for (;;) {
    const int64_t k = c.NextVal(sequencia);
    if (c.QueryValue(sql, {{"k", k}}).IsNull()) return k;
  }
}

// The invoice's ICMS rows of TALVO_FIS.TRIBUTACAO_SAIDA rebuilt from its items
// as they stand (tax 1; kind 1 "Tributado" for the items with a rate, 2
// "Isentas" for the others; one row per kind, operation and rate with base and
// value summed); the rows of the other taxes stay. The last step of the
// invoice's taxation (TALVO_VEN.PKG_NOTA_SAIDA.TRIBUTACAO).
void RefazLinhasIcms(db::Connection& c, const db::Value& nota);

// TALVO_MAT.GERAR_NUMERO_NFE: the company's next number in the series.
int64_t ProximoNumeroNfe(db::Connection& c, const db::Value& empresa, const db::Value& serie);

// The ICMS of an item put to the note's parties (database/packages/README.md,
// "ICMS and CFOP by destination"). The rule as the ICMS group gives it: tax
// situation (origin digit and CST), CFOP of the operation's family and rate.
struct RegraIcms {
  std::string cst, cfop;
  db::Value aliquota;
};
struct OperacaoIcms {
  int destino = 1;  // idDest: 1 same state, 2 another state, 3 abroad
  std::string cst, cfop;
  db::Value aliquota;
};
// ufDestino "EX" is abroad; without either state the issuer's state is meant. regime:
// the company's REGIME_TRIBUTARIO (1 simple national, the CSOSN then).
OperacaoIcms AplicaOperacaoIcms(const RegraIcms& regra, const std::string& ufOrigem, const std::string& ufDestino,
                                int regime);
// idDest of a note from the issuer's and the recipient's state.
int DestinoOperacao(const std::string& ufOrigem, const std::string& ufDestino);

// The NF-e of an outgoing invoice from its invoice, client, category and load
// list (database/packages/README.md, "The NF-e of an invoice"); with
// comEmissao its issue date and time too. TotaisNfeSaida: its totals as its
// items' sums.
void PreencheNfeSaida(db::Connection& c, const db::Value& idNotaFiscal, bool comEmissao);
void TotaisNfeSaida(db::Connection& c, const db::Value& idNotaFiscal);

// The 44 digits of an NF-e access key (check digit by modulus 11).
// aamm: year and month of issue ("2612").
std::string ChaveAcessoNfe(const std::string& codigoUf, const std::string& aamm, const std::string& cnpj, int modelo,
                           int serie, int64_t numero, int formaEmissao, int64_t codigoNumerico);

}  // namespace database::packages
