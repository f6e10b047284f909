// The taxes of an outgoing invoice as its printed header shows them, summed
// from the tax columns the billing run writes on each item
// (TALVO_VEN.ITEM_SAIDA_PRODUTO): TALVO_FIS.BASE_ICMS, VALOR_ICMS, VALOR_IPI,
// BASE_ICMS_SUBSTITUICAO and VALOR_ICMS_SUBSTITUICAO(sequencial_nota_saida).
// An invoice typed by hand (lines in TALVO_MAT.ITEM_NOTA_SERVICO, no billed
// items) gives its own ICMS base and value, and its lines' IPI; ALIQUOTA_ICMS
// the highest rate of the invoice's items, else of its typed lines. An
// invoice without items, or items without the tax, gives 0; a Null key gives
// Null.
//
// The entry invoice of a customer return has its own (TALVO_MAT.F_BASE_ICMS …
// over sequencial_nota_entrada), from its tax rows; see the list.
//
// TALVO_VEN.CODIGO_NATUREZA(sequencial_nota_saida): the invoice's nature of
// operation (CFOP), else the lowest of its items'; TALVO_VEN.DESCRICAO_NATUREZA
// the description of that code in TALVO_MAT.NATUREZA_OPERACAO.
#include "database/packages/ImpostosNota.h"

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {
// The nature of operation of a return: the lowest of its ICMS rows, else of any of its tax rows.
constexpr const char* kNaturezaEntrada =
    "SELECT NVL((SELECT MIN(TRIM(T.CODIGO_NATUREZA_OPERACAO)) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
    "             WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 1),"
    "           (SELECT MIN(TRIM(T.CODIGO_NATUREZA_OPERACAO)) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
    "             WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota)) FROM DUAL";
}  // namespace

const std::vector<FuncaoImpostoNota>& FuncoesImpostoNota() {
  static const std::vector<FuncaoImpostoNota> lista = {
      {"TALVO_FIS.BASE_ICMS",
       "SELECT NVL(NVL((SELECT SUM(I.BASE_CALCULO_ICMS) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
       "               (SELECT N.BASE_CALCULO_ICMS FROM TALVO_MAT.NOTA_SAIDA N"
       "                 WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota AND N.ORIGEM = 'M')), 0) FROM DUAL"},
      {"TALVO_FIS.VALOR_ICMS",
       "SELECT NVL(NVL((SELECT SUM(I.VALOR_ICMS) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
       "               (SELECT N.VALOR_ICMS FROM TALVO_MAT.NOTA_SAIDA N"
       "                 WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota AND N.ORIGEM = 'M')), 0) FROM DUAL"},
      {"TALVO_FIS.VALOR_IPI",
       "SELECT NVL(NVL((SELECT SUM(I.VALOR_IPI) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
       "               (SELECT SUM(S.IPI_VALOR) FROM TALVO_MAT.ITEM_NOTA_SERVICO S"
       "                 WHERE S.SEQUENCIAL_NOTA_SAIDA = :nota)), 0) FROM DUAL"},
      {"TALVO_FIS.ALIQUOTA_ICMS",
       "SELECT NVL(NVL((SELECT MAX(I.ALIQUOTA_ICMS) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       "                 WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
       "               (SELECT MAX(S.ICMS) FROM TALVO_MAT.ITEM_NOTA_SERVICO S"
       "                 WHERE S.SEQUENCIAL_NOTA_SAIDA = :nota)), 0) FROM DUAL"},
      {"TALVO_FIS.BASE_ICMS_SUBSTITUICAO",
       "SELECT NVL(SUM(I.BASE_ICMS_SUBSTITUICAO), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota"},
      {"TALVO_FIS.VALOR_ICMS_SUBSTITUICAO",
       "SELECT NVL(SUM(I.VALOR_ICMS_SUBSTITUICAO), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       " WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota"},
      {"TALVO_VEN.CODIGO_NATUREZA",
       "SELECT NVL((SELECT N.CODIGO_NATUREZA_OPERACAO FROM TALVO_MAT.NOTA_SAIDA N"
       "             WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota),"
       "           (SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       "             WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota)) FROM DUAL"},
      {"TALVO_VEN.DESCRICAO_NATUREZA",
       "SELECT MAX(O.NOME) FROM TALVO_MAT.NATUREZA_OPERACAO O"
       " WHERE O.CODIGO_NATUREZA_OPERACAO ="
       "       NVL((SELECT N.CODIGO_NATUREZA_OPERACAO FROM TALVO_MAT.NOTA_SAIDA N"
       "             WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota),"
       "           (SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
       "             WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota))"},
      // The entry invoice of a customer return, from its tax rows (TALVO_MAT.TRIBUTACAO_ENTRADA:
      // type 1 ICMS, 2 IPI, 5 ICMS substitution), :nota its SEQUENCIAL_NOTA_ENTRADA.
      {"TALVO_MAT.NATUREZA_DEVOLUCAO", kNaturezaEntrada, true},
      {"TALVO_MAT.F_NATUREZA_OPERACAO", kNaturezaEntrada, true},
      {"TALVO_MAT.F_ALIQUOTA_ICMS",
       "SELECT NVL(MAX(T.ALIQUOTA), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 1"},
      {"TALVO_MAT.F_BASE_ICMS",
       "SELECT NVL(SUM(T.BASE_CALCULO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 1"},
      {"TALVO_MAT.F_VALOR_ICMS",
       "SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 1"},
      {"TALVO_MAT.F_VALOR_IPI",
       "SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 2"},
      {"TALVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR",
       "SELECT NVL(SUM(T.BASE_CALCULO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 5"},
      {"TALVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR",
       "SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM TALVO_MAT.TRIBUTACAO_ENTRADA T"
       " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.CODIGO_TIPO_IMPOSTO = 5"},
  };
  return lista;
}

void RegisterTalvoFisImpostosNota() {
  for (const FuncaoImpostoNota& f : FuncoesImpostoNota()) {
    const std::string sql = f.sql;
    db::RegisterRoutine(f.nome, db::RoutineKind::Function, [sql](db::Connection& c, std::vector<db::Value>& a) {
      if (a.empty() || a[0].IsNull()) return db::Value();
      return c.QueryValue(sql, {{"nota", a[0]}});
    });
  }
}

}  // namespace database::packages
