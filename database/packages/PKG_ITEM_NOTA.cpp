// TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(id_nota_fiscal): the NF-e's items
// from the items of its outgoing invoice, numbered from 1 in the invoice's
// item order, with product code, description, NCM, operation code, unit,
// quantity billed, price, value and ICMS. Items written before are replaced.
//
// GERAR_ITEM_NFE(item, origem, regerar): one item written into its note's
// NF-e: of the origin "F" the billing item ID_ITEM_SAIDA_PRODUTO, of "A" the
// typed invoice's line SEQUENCIAL_ITEM_NOTA_SERVICO (TALVO_MAT.ITEM_NOTA_SERVICO),
// of "ES" the purchase item SEQUENCIAL_ITEM_ENTRADA (TALVO_MAT.ITEM_ENTRADA with
// its material: code, details or else the material's name, entry unit, typed
// unit value); other origins are refused. An NF-e item made from it before is
// replaced under its own number, else the item comes after the NF-e's last
// one. An unknown item, or one whose note has no NF-e, is refused.
#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

constexpr const char* kItens =
    "SELECT NF.ID_NOTA_FISCAL, I.ID_ITEM_SAIDA_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.NCM,"
    "       I.CODIGO_NATUREZA_OPERACAO,"
    "       NVL(PR.UNIDADE_MEDIDA, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'KG')) UNIDADE,"
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, NVL(I.PESO, I.QUANTIDADE)) QUANTIDADE,"
    "       I.VALOR_UNITARIO, I.TOTAL_ITEM, I.CODIGO_SITUACAO_TRIBUTARIA, I.BASE_CALCULO_ICMS, I.ALIQUOTA_ICMS,"
    "       I.VALOR_ICMS"
    "  FROM TALVO_NFE.NOTA_FISCAL NF"
    "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA"
    "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO";

// A typed invoice's line (origin "A"), under the same names as kItens.
constexpr const char* kItensDigitados =
    "SELECT NF.ID_NOTA_FISCAL, I.SEQUENCIAL_ITEM_NOTA_SERVICO, I.CODIGO_PRODUTO, NVL(I.DESCRICAO, PR.DESCRICAO) DESCRICAO,"
    "       PR.NCM, I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_UNIDADE_MEDIDA UNIDADE, I.QUANTIDADE, I.VALOR_UNITARIO,"
    "       I.VALOR_TOTAL TOTAL_ITEM, I.CODIGO_SITUACAO_TRIBUTARIA, I.ICMS ALIQUOTA_ICMS, I.IPI ALIQUOTA_IPI,"
    "       I.IPI_VALOR VALOR_IPI"
    "  FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
    "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
    "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO"
    " WHERE I.SEQUENCIAL_ITEM_NOTA_SERVICO = :item";

// A purchase item (origin "ES"): the material is required.
constexpr const char* kItensEntrada =
    "SELECT NVL(NE.ID_NOTA_FISCAL, (SELECT MIN(N2.ID_NOTA_FISCAL) FROM TALVO_NFE.NOTA_FISCAL N2"
    "                                WHERE N2.ORIGEM = 'ES' AND N2.SEQUENCIAL_NOTA = NE.SEQUENCIAL_NOTA_ENTRADA))"
    "       ID_NOTA_FISCAL,"
    "       I.SEQUENCIAL_ITEM_ENTRADA, CAST(I.CODIGO_MATERIAL AS VARCHAR2(20)) CODIGO_PRODUTO,"
    "       NVL(SUBSTR(I.DETALHES, 1, 120), M.DESCRICAO) DESCRICAO, I.NCM, I.CODIGO_NATUREZA_OPERACAO,"
    "       I.UNIDADE_ENTRADA UNIDADE, I.QUANTIDADE, I.VALOR_UNITARIO_ITEM VALOR_UNITARIO, I.VALOR_TOTAL TOTAL_ITEM,"
    "       I.CODIGO_SITUACAO_TRIBUTARIA, I.BASE_CALCULO_ICMS, NVL(I.ICMS, 0) VALOR_ICMS,"
    "       DECODE(NVL(I.REDUCAO_ICMS, 0), 0, NULL, I.REDUCAO_ICMS) ALIQUOTA_REDUCAO"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
    " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :item";

db::Value Ou(const LinhaPacote& i, const char* coluna) {
  const auto it = i.find(coluna);
  return it == i.end() ? db::Value() : it->second;
}

// `origem`: the column of ITEM_NOTA_FISCAL that names the item's source line.
void InsereItem(db::Connection& c, const LinhaPacote& i, const db::Value& numero,
                const std::string& origem = "ID_ITEM_SAIDA_PRODUTO") {
  c.ExecuteWith(
      "INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, " + origem + ","
      " CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,"
      " CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ALIQUOTA_REDUCAO, ALIQUOTA_IPI,"
      " VALOR_IPI)"
      " VALUES (TALVO_NFE.SQ_ITEM_NOTA_FISCAL.NEXTVAL, :id, :n, :item, :codigo, :descricao, :ncm, :cfop, :unidade,"
      " :quantidade, :unitario, :total, :cst, :base, :aliquota, :icms, :reducao, :aliquota_ipi, :ipi)",
      {{"id", i.at("ID_NOTA_FISCAL")}, {"n", numero}, {"item", i.at(origem)},
       {"codigo", i.at("CODIGO_PRODUTO")}, {"descricao", i.at("DESCRICAO")}, {"ncm", i.at("NCM")},
       {"cfop", i.at("CODIGO_NATUREZA_OPERACAO")}, {"unidade", i.at("UNIDADE")}, {"quantidade", i.at("QUANTIDADE")},
       {"unitario", i.at("VALOR_UNITARIO")}, {"total", i.at("TOTAL_ITEM")},
       {"cst", i.at("CODIGO_SITUACAO_TRIBUTARIA")}, {"base", Ou(i, "BASE_CALCULO_ICMS")},
       {"aliquota", Ou(i, "ALIQUOTA_ICMS")}, {"icms", Ou(i, "VALOR_ICMS")}, {"reducao", Ou(i, "ALIQUOTA_REDUCAO")},
       {"aliquota_ipi", Ou(i, "ALIQUOTA_IPI")}, {"ipi", Ou(i, "VALOR_IPI")}});
}

db::Value GerarItemDaOrigem(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value item = a[0];
  const std::string origem = a[1].IsNull() ? "F" : a[1].AsString();
  std::string sql, coluna;
  if (origem == "F") {
    sql = std::string(kItens) + " WHERE I.ID_ITEM_SAIDA_PRODUTO = :item";
    coluna = "ID_ITEM_SAIDA_PRODUTO";
  } else if (origem == "A") {
    sql = kItensDigitados;
    coluna = "SEQUENCIAL_ITEM_NOTA_SERVICO";
  } else if (origem == "ES") {
    sql = kItensEntrada;
    coluna = "SEQUENCIAL_ITEM_ENTRADA";
  } else {
    db::RaiseApplicationError(20001, "A geração de itens de NF-e da origem " + origem + " não está disponível.");
  }
  const auto itens = LinhasPacote(c, sql, {{"item", item}});
  if (itens.empty() || itens.front().at("ID_NOTA_FISCAL").IsNull())
    db::RaiseApplicationError(20001, "Item " + item.AsString() + " sem nota fiscal com NF-e.");
  const LinhaPacote& i = itens.front();
  const db::Params chave{{"id", i.at("ID_NOTA_FISCAL")}, {"item", item}};
  db::Value numero = c.QueryValue(
      "SELECT MIN(NUMERO_ITEM) FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id AND " + coluna + " = :item",
      chave);
  if (numero.IsNull())
    numero = c.QueryValue("SELECT NVL(MAX(NUMERO_ITEM), 0) + 1 FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                          {{"id", i.at("ID_NOTA_FISCAL")}});
  c.ExecuteWith("DELETE FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id AND " + coluna + " = :item", chave);
  InsereItem(c, i, numero, coluna);
  return db::Value();
}

db::Value GerarItemNfe(db::Connection& c, const std::vector<db::Value>& a) {
  if (a.size() >= 2) return GerarItemDaOrigem(c, a);
  const db::Value id = a.empty() ? db::Value() : a[0];
  if (c.QueryValue("SELECT 1 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).IsNull())
    db::RaiseApplicationError(20001, "NF-e " + id.AsString() + " não encontrada.");
  c.ExecuteWith("DELETE FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
  const auto itens = LinhasPacote(c, std::string(kItens) + " WHERE NF.ID_NOTA_FISCAL = :id ORDER BY I.ID_ITEM_SAIDA_PRODUTO",
                                   {{"id", id}});
  int64_t numero = 0;
  for (const auto& i : itens) InsereItem(c, i, db::Value(++numero));
  return db::Value();
}

}  // namespace

void RegisterPkgItemNota() {
  db::RegisterRoutine("TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GerarItemNfe(c, a); });
}

}  // namespace database::packages
