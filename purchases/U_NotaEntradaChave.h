#pragma once
// The company's invoices of one access key, as the XML intake, the import's load and its save look
// them up: the purchase invoice a key already has (the intake's refusal of a second import and the
// save's) and the purchase or sales invoices a CT-e's related documents name.
#include <string>

namespace db {
class Database;
}

namespace compras {

// NOTA_ENTRADA and DATA_ENTRADA of the company's purchase invoices of a key
// (params CODIGO_EMPRESA, CHAVE).
extern const char* const kSqlNotaEntradaDaChave;

// The company's purchase invoices ('E') and sales invoices ('S') of a key, with the document model
// (the invoice's own, else its category's); params chave_acesso, codigo_empresa. Columns
// DATA_EMISSAO, SERIE, NOTA, MODELO, VALOR_TOTAL, ESPECIE, SEQUENCIAL_NOTA, TIPO, TIPO_DOC, SITUACAO.
extern const char* const kSqlBuscaNotaEntradaSaida;

// The registered document of a rural property, digits only: its own CNPJ, else its producer's (the
// CPF or the CNPJ by POSSUI_CNPJ), else its owner entity's CPF/CNPJ. An SQL expression over PR
// (TALVO_PEC.PROPRIEDADE_RURAL) and E (the property's TALVO_VEN.ENTIDADE).
extern const char* const kSqlDocumentoPropriedadeRural;

// The refusal of a key the company already has as a purchase invoice: the message naming that
// invoice's number and entry date; empty when the key is new (or empty).
std::string MensagemNotaJaCadastrada(db::Database& base, double empresa, const std::string& chave);

}  // namespace compras
