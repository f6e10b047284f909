// A customer return of the Pastrilo firm (company 11) for its return form:
// return 872401 (entry invoice 11390), eighteen items of six products over
// three outgoing invoices (872402 to 872404), the first six with two lots
// each, whose stock-account entries (872430 to 872441) take the entry number
// when the return is printed. A long return over two pages, waiting to be
// printed (situation "G").
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Rows go in parents first: company, entry invoice, return, outgoing invoices, items, lots. The
// keys are fixed numbers and not sequence values, so a second run on the same database would
// insert the same keys again.
void SeedDevolucoesPastrilo(db::Connection& c, const std::string& user) {
  const int empresa = 11;
  EmpresaDemo(c, user, empresa, "Pastrilo Insumos Agrícolas Ltda", "Pastrilo", "Tarmevilanda");
  // The fiscal operation may already be there from another seed, so it is added only when absent;
  // the tax row below names the same code.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '1.202',"
            " 'Devolução de venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1.202')");
  // MIN returns one row even over an empty table, so a database without a matching client gives a
  // null here and not an empty result.
  const db::Value cliente = c.QueryValue(
      "SELECT MIN(CL.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  std::vector<db::Value> produtos;
  // Each pass asks for the smallest product above the last one taken, starting from 0: products 3,
  // 7 and 9 would come back in that order, and the fourth query's null ends the loop.
  for (int k = 0; k < 6; ++k) {
    const db::Value p = c.QueryValue("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > :p",
                                     {{"p", produtos.empty() ? db::Value(0) : produtos.back()}});
    if (p.IsNull()) break;
    produtos.push_back(p);
  }
  // The total is always computed from these two: 18 x 64.9 = 1168.20. The three outgoing invoices
  // carry 6 x 64.9 = 389.40 as a literal, so a new price or item count must be changed there too.
  const int devolucao = 872401, itens = 18;
  const double unitario = 64.9;
  const std::string observacao =
      "Devolução de 18 caixas de insumos com embalagem violada, conferidas na doca 2; lotes recolhidos para análise.";
  // The net weight of 360 is the eighteen items at 20 each, the PESO written on every item row
  // below.
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
      " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE,"
      " SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES)"
      " VALUES (:k, :e, 11390, '1', 'G', :c, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, :t, :t, 0, 'C', :tr, 'CAIXAS',"
      " 378, 360, :o)",
      {{"k", devolucao}, {"e", empresa}, {"c", cliente}, {"t", itens * unitario}, {"tr", transportadora},
       {"o", observacao}});
  // The tax is rounded to cents in the database: 1168.20 x 0.12 = 140.184 is stored as 140.18.
  c.ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
                " CODIGO_TIPO_TRIBUTACAO) VALUES (:k, :k, 1, '1.202', :t, 12, ROUND(:t * 0.12, 2), 1)",
                {{"k", devolucao}, {"t", itens * unitario}});
  // The return takes the entry invoice's own number as its key, so 872401 identifies both rows.
  c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO,"
                " SITUACAO, OBSERVACAO) VALUES (:d, :d, TRUNC(SYSDATE) - 1, 'G', :o)",
                {{"d", devolucao}, {"o", observacao}});
  // The link row reuses the outgoing invoice's key, which lets the item loop compute its parent
  // without a query.
  for (int n = 0; n < 3; ++n) {
    const int saida = 872402 + n;
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL,"
                  " QUANTIDADE_VOLUMES) VALUES (:k, :e, :n, '1', 'I', :c, :cat, TRUNC(SYSDATE) - 12, 389.4, 389.4, 6)",
                  {{"k", saida}, {"e", empresa}, {"n", 11371 + n}, {"c", cliente}, {"cat", categoria}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                  " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
                  {{"k", saida}, {"d", devolucao}});
  }
  // Runs on across items and is never reset, since it keys both the account entry and the lot row.
  int lote = 872430;
  // k / 6 picks the invoice and k % size the product: item 7 goes to invoice 872403 with the
  // second product when six were found. A shorter product list simply repeats.
  for (int k = 0; k < itens; ++k) {
    const int item = 872410 + k;
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                  " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :n, :p, 1, 20, :v)",
                  {{"i", item}, {"n", 872402 + k / 6}, {"p", produtos.at(static_cast<size_t>(k) % produtos.size())},
                   {"v", unitario}});
    if (k >= 6) continue;
    // The first six items came back from two lots each.
    for (int l = 0; l < 2; ++l, ++lote) {
      // The account entry precedes the lot row that points to it.
      c.ExecuteWith("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO)"
                    " VALUES (:l, 'Entrada por devolução de cliente')",
                    {{"l", lote}});
      // Two lots of 0.5 make up the item's quantity of 1. The lot numbers run from PT2401 (key
      // 872430) to PT2412 (key 872441).
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE,"
                    " ID_DEVOLUCAO_CLIENTE_ITEM, NUMERO_LOTE, QUANTIDADE, SEQUENCIAL_CONTA_CORRENTE)"
                    " VALUES (:l, :i, :n, 0.5, :l)",
                    {{"l", lote}, {"i", item}, {"n", "PT" + std::to_string(2401 + lote - 872430)}});
    }
  }
}

}  // namespace database::demo
