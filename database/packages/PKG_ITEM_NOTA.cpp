// TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(id_nota_fiscal): the NF-e's items
// from the items of its outgoing invoice, numbered from 1 in the invoice's
// item order, with product code, description, NCM, operation code, unit,
// quantity billed, price, value and ICMS. Items written before are replaced.
//
// A billing note's totals (TOTAL_PRODUTOS, BASE_CALCULO_ICMS, VALOR_ICMS,
// freight, insurance, discount, other, IPI, ST and VALOR_TOTAL) become its
// items' sums each time its items are written, so the text's ICMSTot is the
// sum of what its items carry.
//
// GERAR_ITEM_NFE(item, origem, regerar): one item written into its note's
// NF-e: of the origin "F" the billing item ID_ITEM_SAIDA_PRODUTO, of "A" the
// typed invoice's line SEQUENCIAL_ITEM_NOTA_SERVICO (TALVO_MAT.ITEM_NOTA_SERVICO),
// of "ES" the purchase item SEQUENCIAL_ITEM_ENTRADA (TALVO_MAT.ITEM_ENTRADA with
// its material: code, details or else the material's name, entry unit, typed
// unit value), of "DS" the returned item ID_DEVOLUCAO_CLIENTE_ITEM
// (TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM, into the NF-e of its return's incoming
// invoice: the product, its weight when sold by the kilo, else its quantity,
// at the returned unit value); other origins are refused. An NF-e item made from it before is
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

// A client's returned item (origin "DS"), in the NF-e of the return's incoming invoice.
constexpr const char* kItensDevolucao =
    "SELECT NVL(NE.ID_NOTA_FISCAL, (SELECT MIN(N2.ID_NOTA_FISCAL) FROM TALVO_NFE.NOTA_FISCAL N2"
    "                                WHERE N2.ORIGEM = 'DS' AND N2.SEQUENCIAL_NOTA = NE.SEQUENCIAL_NOTA_ENTRADA))"
    "       ID_NOTA_FISCAL,"
    "       I.ID_DEVOLUCAO_CLIENTE_ITEM, PR.CODIGO_PRODUTO, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) DESCRICAO,"
    "       PR.NCM, NULL CODIGO_NATUREZA_OPERACAO, PR.UNIDADE_MEDIDA UNIDADE,"
    "       DECODE(PR.UNIDADE_MEDIDA, 'KG', I.PESO, I.QUANTIDADE) QUANTIDADE, I.VALOR_UNITARIO,"
    "       ROUND(DECODE(PR.UNIDADE_MEDIDA, 'KG', I.PESO, I.QUANTIDADE) * I.VALOR_UNITARIO, 2) TOTAL_ITEM,"
    "       NULL CODIGO_SITUACAO_TRIBUTARIA"
    "  FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM I"
    "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA"
    "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE D ON D.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE"
    "  JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.ID_DEVOLUCAO_CLIENTE_ITEM = :item";

// The ICMS situations whose base and value the text sends on the item and so
// count in the note's ICMS totals.
constexpr const char* kCstComBase = "('00', '10', '20', '51', '70', '90')";


// Billing's own notes (no origin) with items get their totals from their items.
bool NotaDoFaturamento(db::Connection& c, const db::Value& id) {
  return !c.QueryValue("SELECT 1 FROM TALVO_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :id"
                       " AND NF.SEQUENCIAL_NOTA_SAIDA IS NOT NULL AND NVL(NF.ORIGEM, 'F') = 'F'"
                       " AND NVL(NF.TIPO_DOCUMENTO, 1) = 1"
                       " AND EXISTS (SELECT 1 FROM TALVO_NFE.ITEM_NOTA_FISCAL I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)",
                       {{"id", id}})
              .IsNull();
}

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
  } else if (origem == "DS") {
    sql = kItensDevolucao;
    coluna = "ID_DEVOLUCAO_CLIENTE_ITEM";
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
  if (NotaDoFaturamento(c, i.at("ID_NOTA_FISCAL"))) TotaisNfeSaida(c, i.at("ID_NOTA_FISCAL"));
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
  if (NotaDoFaturamento(c, id)) TotaisNfeSaida(c, id);
  return db::Value();
}

}  // namespace

void TotaisNfeSaida(db::Connection& c, const db::Value& id) {
  const std::string soma = "(SELECT NVL(SUM(I.%s), 0) FROM TALVO_NFE.ITEM_NOTA_FISCAL I"
                           "  WHERE I.ID_NOTA_FISCAL = TALVO_NFE.NOTA_FISCAL.ID_NOTA_FISCAL%s)";
  auto s = [&soma](const char* coluna, const std::string& filtro = "") {
    std::string r = soma;
    r.replace(r.find("%s"), 2, coluna);
    r.replace(r.find("%s"), 2, filtro);
    return r;
  };
  // The simple national regime highlights no ICMS: no base nor value in the totals.
  const std::string icms = std::string(" AND SUBSTR(I.CODIGO_SITUACAO_TRIBUTARIA, 2, 2) IN ") + kCstComBase +
                           " AND LENGTH(I.CODIGO_SITUACAO_TRIBUTARIA) = 3"
                           " AND NVL((SELECT MAX(E.REGIME_TRIBUTARIO) FROM TALVO_FIS.EMPRESA E"
                           "           WHERE E.CODIGO_EMPRESA = TALVO_NFE.NOTA_FISCAL.CODIGO_EMPRESA), 3) <> 1";
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET TOTAL_PRODUTOS = " + s("VALOR_TOTAL") +
                    ", BASE_CALCULO_ICMS = " + s("BASE_CALCULO_ICMS", icms) + ", VALOR_ICMS = " +
                    s("VALOR_ICMS", icms) + ", VALOR_FRETE = " + s("VALOR_FRETE") + ", VALOR_SEGURO = " +
                    s("VALOR_SEGURO") + ", VALOR_DESCONTO = " + s("VALOR_DESCONTO") + ", DESPESAS_ACESSORIAS = " +
                    s("DESPESAS_ACESSORIAS") + ", VALOR_IPI = " + s("VALOR_IPI") + ", VALOR_ICMS_ST = " +
                    s("VALOR_ICMS_ST") + ", BASE_CALCULO_ICMS_ST = " + s("BASE_CALCULO_ST") +
                    " WHERE ID_NOTA_FISCAL = :id",
                {{"id", id}});
  c.ExecuteWith(
      "UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_TOTAL = TOTAL_PRODUTOS - VALOR_DESCONTO + VALOR_ICMS_ST + VALOR_FRETE"
      " + VALOR_SEGURO + DESPESAS_ACESSORIAS + VALOR_IPI WHERE ID_NOTA_FISCAL = :id",
      {{"id", id}});
}

void RegisterPkgItemNota() {
  db::RegisterRoutine("TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GerarItemNfe(c, a); });
}

}  // namespace database::packages
