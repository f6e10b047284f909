#pragma once
// The statements of the purchase-invoice list and of its header record, in the
// Oracle form the database layer reads, and the search's condition.
#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace nota_entrada_sql {

// The header query Q_Nota_Entrada: every column of the invoice (its number is
// NOTA_ENTRADA) with its descriptive columns, the fixed
// conditions, the marker "/*FILTRO*/" and the blocks "CHAVE" and "DATA".
std::string ListaNotas();
extern const char* const kMarcadorFiltro;
extern const char* const kInsert;
extern const char* const kModify;
extern const char* const kDelete;
extern const char* const kEmpresas;
extern const char* const kParametro;
extern const char* const kConfigTalvo;
extern const char* const kFluxoEntrada;
extern const char* const kParametrosVen;
extern const char* const kParametrosEDoc;
extern const char* const kBuscaNFOrigem;
extern const char* const kNumeroNFe;
extern const char* const kContaContabil;

// The search's fields, in the order of the field combo.
enum class Campo { Documento, Chave, CodigoEmitente, CnpjEmitente, NomeEmitente };
const std::vector<std::string>& Campos();
const std::vector<std::string>& Operadores();

// The condition of one search: " AND <column> <operator> :FILTRO" and its bound value. The
// text is never part of the statement: a LIKE pattern escapes "%", "_" and "\" so they are
// found as typed.
struct Condicao {
  std::string sql;
  db::Value valor;
};
// The page whose query the condition goes into: the invoices or the documents received.
enum class Pagina { Notas, ImportaXml, MultiCTe };
// Throws std::invalid_argument when the field needs a number and the text is none.
Condicao MontaCondicao(Campo campo, const std::string& operador, const std::string& texto,
                       Pagina pagina = Pagina::Notas);

// The documents the tax authority addressed to the company (the intake page): the marker
// "/*FILTRO*/"; :CODIGO_EMPRESA, :DATA_INICIAL, :DATA_FINAL, :ELIMINAR_FILTRO_DATA, :IGNORAR_IMPORTACAO.
extern const char* const kImportaXml;
// The reply of the latest manifestation event of :CHAVE.
extern const char* const kResultadoCiencia;
// The Multi CT-e page: the freight platform's CT-e (items' and complementary) not yet finished.
extern const char* const kMultiCTe;

}  // namespace nota_entrada_sql
