#pragma once
// Small routines of both manager screens: single values by order category for
// the coupon and invoice texts, the refresh of a list row once its invoice got
// a number and key, the trip check of a load list and the binding of the
// retained ICMS-ST control query. Each look-up reads the shared database and
// gives an empty text (or 0) when there is no row; database errors reach the
// caller.
#include <string>

namespace db {
class DataSet;
class Query;
}  // namespace db

double CategoriaCupom(double idCupom);
std::string CnpjIntermediadorCategoria(double categoria);
std::string PerfilCategoria(double categoria);
// The intermediary's CNPJ and profile of a coupon's order category (category 0 when the coupon has
// none), in one statement: what CnpjIntermediadorCategoria and PerfilCategoria of CategoriaCupom give.
struct IntermediadorCategoria {
  std::string cnpj, perfil;
};
IntermediadorCategoria IntermediadorCupom(double idCupom);
std::string CnpjIntermediadorNota(double idNotaFiscal);
std::string PerfilNota(double idNotaFiscal);
// Read on the point-of-sale connection; the shared database serves until it is in.
double EmpresaCupom(double idCupom);

// Puts the invoice's number, series and access key (TALVO_NFE.NOTA_FISCAL)
// into the row of `documentoCorrente` with the same id_nota_fiscal and into
// `linha`, and lets the grids repaint. Nothing changes when the invoice is not found.
void AtualizaNumeracaoNota(db::DataSet& linha, db::DataSet& documentoCorrente);

// The trips of the CT-e that carry an outgoing invoice of a load list
// (parameter P_SEQUENCIAL_ROMANEIO): what Q_VerificaFat_NFe_CTe runs.
extern const char* const kSqlVerificaFat_NFe_CTe;

// Opens the query (its SQL set to kSqlVerificaFat_NFe_CTe when empty) for the
// load list; when it has rows, gives the first row's trip and the load list
// and answers true (the screen then loads and shows its trip page); otherwise
// answers false and leaves both values as they were.
bool VerificaViagemRomaneio(db::Query& Q_VerificaFat_NFe_CTe, double sequencial_romaneio,
                            double& v_id_viagem_romaneio, double& v_sequencial_romaneio_viagem);

// Before Q_VerificaControle opens: P_NOTA_SAIDA := SEQUENCIAL_NOTA_SAIDA of the
// current load-list row.
void Q_VerificaControleBeforeOpen(db::Query& Q_VerificaControle, const db::DataSet& romaneios);
