// The key lookups shared by the XML intake, the import's load and its save.
#include "purchases/U_NotaEntradaChave.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/fiscal/AccessKey.h"

namespace compras {

// POSSUI_CNPJ null counts as 0, so such a producer gives its CPF_CNPJ. MIN(ID_PECUARISTA) picks
// one producer when the entity has several; without it the scalar subquery could return more than
// one row and fail.
const char* const kSqlDocumentoPropriedadeRural =
    "COALESCE(TALVO.SO_NUMERO(PR.CNPJ),"
    "         (SELECT TALVO.SO_NUMERO(CASE WHEN NVL(P.POSSUI_CNPJ, 0) = 0 THEN P.CPF_CNPJ ELSE P.CNPJ END)"
    "            FROM TALVO_PEC.PECUARISTA P WHERE P.ID_PECUARISTA ="
    "                 (SELECT MIN(P2.ID_PECUARISTA) FROM TALVO_PEC.PECUARISTA P2 WHERE P2.ID_ENTIDADE = E.ID_ENTIDADE)),"
    "         TALVO.SO_NUMERO(E.CPF_CNPJ))";

// Matches in three ways: the same key, the same 28 characters from position 7 of the key, or, for
// an invoice typed without a key, the same number, model, series and issuer. A null in DOCUMENTO
// and the other parts makes the last two comparisons fail, leaving only the exact key. LTRIM turns
// series '001' into '1X' and a null one into 'X', the form SERIE must be bound in. Exact matches
// sort first because the reader takes only the first row.
const char* const kSqlNotaEntradaDaChave =
    "SELECT /*PRG# 1754*/ N.NOTA_ENTRADA, N.DATA_ENTRADA,"
    "       CASE WHEN N.CHAVE_ACESSO_NFE = :CHAVE THEN 1 ELSE 0 END MESMA_CHAVE"
    "  FROM TALVO_MAT.NOTA_ENTRADA N"
    "  LEFT JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD M"
    "         ON M.ID_MODELO_DOCUMENTO_EFD = NVL(N.ID_MODELO_DOCUMENTO_EFD, C.ID_MODELO_DOCUMENTO_EFD)"
    " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "   AND (N.CHAVE_ACESSO_NFE = :CHAVE"
    "        OR SUBSTR(N.CHAVE_ACESSO_NFE, 7, 28) = :DOCUMENTO"
    "        OR (N.CHAVE_ACESSO_NFE IS NULL AND N.NOTA_ENTRADA = :NUMERO AND M.CODIGO = :MODELO"
    "            AND LTRIM(N.SERIE || 'X', '0') = :SERIE"
    "            AND EXISTS (SELECT 1 FROM TALVO_MAT.FORNECEDOR F"
    "                          JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
    "                         WHERE F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "                           AND LPAD(TALVO.SO_NUMERO(E.CPF_CNPJ), 14, '0') = :EMITENTE)))"
    " ORDER BY 3 DESC";

// The first SELECT names the columns for both halves. A sales invoice has its key in NOTA_FISCAL,
// so the inner join leaves out those without a row there.
const char* const kSqlBuscaNotaEntradaSaida =
    "SELECT N.DATA_EMISSAO, N.SERIE, N.NOTA_ENTRADA NOTA, M.CODIGO MODELO, N.VALOR_TOTAL, N.ESPECIE,"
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
  // The same document under another key (another code or emission type) is the same
  // invoice: the key's issuer, model, series and number, and a typed one of those.
  fiscal::AccessKeyParts k;
  // When the key cannot be split, the parts are bound as null and only the exact key can match.
  const bool documento = fiscal::splitAccessKey(chave, k);
  // The type is set before the value, so that a cleared parameter is still bound as a text.
  auto texto = [&](const char* nome, const std::string& valor) {
    db::QueryParam& p = q.ParamByName(nome);
    p.SetDataType(db::FieldType::String);
    if (documento) p.SetAsString(valor);
    else p.Clear();
  };
  // Issuer 14, model 2, series 3 and number 9 digits make the 28 characters that SUBSTR(..., 7,
  // 28) cuts out of a stored key.
  texto("DOCUMENTO", k.cnpj + k.mod + k.serie + k.nNF);
  texto("EMITENTE", k.cnpj);
  // "001" gives "1X" and "000" gives "X". With zeros alone find_first_not_of returns npos, which
  // substr would reject by throwing; min brings it down to the size.
  texto("MODELO", k.mod);
  // The series compared without its zeros in front, marked so that "000" is not an empty text.
  texto("SERIE", k.serie.substr(std::min(k.serie.find_first_not_of('0'), k.serie.size())) + "X");
  db::QueryParam& numero = q.ParamByName("NUMERO");
  numero.SetDataType(db::FieldType::Float);
  int64_t n = 0;
  // Drops the zeros in front, as NOTA_ENTRADA is compared as a number: "000001234" becomes 1234.
  // Text without digits leaves n at 0.
  std::from_chars(k.nNF.data(), k.nNF.data() + k.nNF.size(), n);
  if (documento) numero.SetAsFloat(static_cast<double>(n));
  else numero.Clear();
  q.Open();
  if (q.IsEmpty()) return {};
  const db::Field& entrada = q.FieldByName("DATA_ENTRADA");
  // The first row is an exact match if there is one, so the other wording appears only when no
  // invoice has this very key.
  const bool mesmaChave = q.FieldByName("MESMA_CHAVE").AsInteger() == 1;
  return std::string(mesmaChave ? "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"
                                : "Uma nota de entrada deste emitente com o mesmo modelo, série e número já existe "
                                  "cadastrada no sistema, com outra chave de acesso") +
         "\r\rDocumento: " + q.FieldByName("NOTA_ENTRADA").AsString() + "\rData de Entrada: " +
         (entrada.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", entrada.AsDateTime()));
}

}  // namespace compras
