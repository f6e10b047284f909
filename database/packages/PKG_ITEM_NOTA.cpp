// TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(id_nota_fiscal): the NF-e's items
// from the items of its outgoing invoice, numbered from 1 in the invoice's
// item order, with product code, description, NCM, operation code, unit,
// quantity billed, price, value and ICMS. Items written before are replaced.
//
// GERAR_ITEM_NFE(item, origem, regerar): one item of the origin "F" (the
// billing item ID_ITEM_SAIDA_PRODUTO; any other origin is refused) written
// into its invoice's NF-e: an NF-e item made from it before is replaced under
// its own number, else the item comes after the NF-e's last one. An unknown
// item, or one whose invoice has no NF-e, is refused.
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

void InsereItem(db::Connection& c, const LinhaPacote& i, const db::Value& numero) {
  c.ExecuteWith(
      "INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, ID_ITEM_SAIDA_PRODUTO,"
      " CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,"
      " CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS)"
      " VALUES (TALVO_NFE.SQ_ITEM_NOTA_FISCAL.NEXTVAL, :id, :n, :item, :codigo, :descricao, :ncm, :cfop, :unidade,"
      " :quantidade, :unitario, :total, :cst, :base, :aliquota, :icms)",
      {{"id", i.at("ID_NOTA_FISCAL")}, {"n", numero}, {"item", i.at("ID_ITEM_SAIDA_PRODUTO")},
       {"codigo", i.at("CODIGO_PRODUTO")}, {"descricao", i.at("DESCRICAO")}, {"ncm", i.at("NCM")},
       {"cfop", i.at("CODIGO_NATUREZA_OPERACAO")}, {"unidade", i.at("UNIDADE")}, {"quantidade", i.at("QUANTIDADE")},
       {"unitario", i.at("VALOR_UNITARIO")}, {"total", i.at("TOTAL_ITEM")},
       {"cst", i.at("CODIGO_SITUACAO_TRIBUTARIA")}, {"base", i.at("BASE_CALCULO_ICMS")},
       {"aliquota", i.at("ALIQUOTA_ICMS")}, {"icms", i.at("VALOR_ICMS")}});
}

db::Value GerarItemDaOrigem(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value item = a[0];
  const std::string origem = a[1].IsNull() ? "F" : a[1].AsString();
  if (origem != "F")
    db::RaiseApplicationError(20001, "A geração de itens de NF-e da origem " + origem + " não está disponível.");
  const auto itens =
      LinhasPacote(c, std::string(kItens) + " WHERE I.ID_ITEM_SAIDA_PRODUTO = :item", {{"item", item}});
  if (itens.empty())
    db::RaiseApplicationError(20001, "Item " + item.AsString() + " sem nota fiscal com NF-e.");
  const LinhaPacote& i = itens.front();
  db::Value numero = c.QueryValue(
      "SELECT MIN(NUMERO_ITEM) FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id AND ID_ITEM_SAIDA_PRODUTO = :item",
      {{"id", i.at("ID_NOTA_FISCAL")}, {"item", item}});
  if (numero.IsNull())
    numero = c.QueryValue("SELECT NVL(MAX(NUMERO_ITEM), 0) + 1 FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                          {{"id", i.at("ID_NOTA_FISCAL")}});
  c.ExecuteWith("DELETE FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id AND ID_ITEM_SAIDA_PRODUTO = :item",
                {{"id", i.at("ID_NOTA_FISCAL")}, {"item", item}});
  InsereItem(c, i, numero);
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
