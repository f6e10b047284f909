#pragma once
// The item row of the import saves (U_ImportacaoXmlGravacaoItens.cpp), shared by the three screens.
#include <map>
#include <string>
#include <utility>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

namespace db {
class Database;
}

namespace compras {

// The insert of one TALVO_MAT.ITEM_ENTRADA row, one parameter per column, named as its column:
// v3 the 4.00 screen's column set; otherwise the 3.10 one, which the legacy screen writes too.
std::string InsereItemEntradaSql(bool v3);

// The item saves' readings of the grid and their rounding.
namespace itens {
// A grid number; an empty field or a text that is no number reads 0.
double Numero(const db::Field& f);
// Two decimals, halves to even, the value first taken at 15 significant digits so that binary noise
// (100.005 held as 100.00499...) does not decide it.
double R2(double v);
// Sums and products of money and quantities without the binary tail of a double.
double Limpo(double v);
// "3" -> "003"; a code of three characters or more as it is.
std::string TresCaracteres(const std::string& codigo);
}  // namespace itens

// What a tax situation of the firm's tables says; existe false when the code is not on file (the
// item is then credited).
struct SituacaoItem {
  bool existe = false;
  int tipo = 0;
  int substituicao = 0;
  int aliquotaZero = 0;
};

// The firm's tax situations and the CFOPs' PIS/COFINS credits an item row reads, each code read
// once per save (a save of many items asks for the same few codes again and again).
class FiscalDosItens {
 public:
  enum class Tabela { Ipi, Icms, PisCofins };

  explicit FiscalDosItens(db::Database* base);

  // The situation of the code exactly as given.
  SituacaoItem Situacao(Tabela tabela, const std::string& codigo);
  // The credit type and base of a CFOP: the lowest of each, null when it has neither.
  std::pair<db::Value, db::Value> Credito(const std::string& cfop);

 private:
  std::map<std::string, SituacaoItem> situacoes_[3];
  std::map<std::string, std::pair<db::Value, db::Value>> creditos_;
  db::Query qSituacao_;
  db::Query qCredito_;
};

}  // namespace compras
