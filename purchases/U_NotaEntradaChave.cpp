// The key lookups shared by the XML intake, the import's load and its save.
#include "purchases/U_NotaEntradaChave.h"

#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace compras {

const char* const kSqlNotaEntradaDaChave =
    "SELECT /*PRG# 1754*/ NUMERO_NOTA, DATA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CHAVE_ACESSO_NFE = :CHAVE";

const char* const kSqlBuscaNotaEntradaSaida =
    "SELECT N.DATA_EMISSAO, N.SERIE, N.NUMERO_NOTA NOTA, M.CODIGO MODELO, N.VALOR_TOTAL, N.ESPECIE,"
    "       N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, 'E' TIPO, 'Entrada' TIPO_DOC, N.SITUACAO"
    "  FROM TALVO_MAT.NOTA_ENTRADA N"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD M"
    "         ON M.ID_MODELO_DOCUMENTO_EFD = NVL(N.ID_MODELO_DOCUMENTO_EFD, C.ID_MODELO_DOCUMENTO_EFD)"
    " WHERE N.CHAVE_ACESSO_NFE = :chave_acesso AND N.CODIGO_EMPRESA = :codigo_empresa"
    " UNION ALL "
    "SELECT S.DATA_EMISSAO, S.SERIE, S.NOTA_SAIDA, NVL(NF.MODELO_DOCUMENTO, P.MODELO_DOCUMENTO), S.VALOR_TOTAL,"
    "       S.ESPECIE, S.SEQUENCIAL_NOTA_SAIDA, 'S', 'Saida', S.SITUACAO"
    "  FROM TALVO_MAT.NOTA_SAIDA S"
    "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA"
    "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO P ON P.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO"
    " WHERE NF.CHAVE_ACESSO = :chave_acesso AND S.CODIGO_EMPRESA = :codigo_empresa";

std::string MensagemNotaJaCadastrada(db::Database& base, double empresa, const std::string& chave) {
  if (chave.empty()) return {};
  db::Query q(&base);
  q.SQL().SetText(kSqlNotaEntradaDaChave);
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  q.ParamByName("CHAVE").SetAsString(chave);
  q.Open();
  if (q.IsEmpty()) return {};
  const db::Field& entrada = q.FieldByName("DATA_ENTRADA");
  return "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: " +
         q.FieldByName("NUMERO_NOTA").AsString() + "\rData de Entrada: " +
         (entrada.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", entrada.AsDateTime()));
}

}  // namespace compras
