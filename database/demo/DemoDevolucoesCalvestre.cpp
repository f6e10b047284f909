// Customer returns of the Calvestre firm (company 23) for its return form:
// return 880550, 22 boxes of the first products over two outgoing invoices,
// whose ICMS group carries a note for the client's region (a long return over
// three pages, every row with its note where its product's group has one), and
// return 880551, three items from five outgoing invoices (four of them listed
// on the form). Both are waiting to be printed (situation "G").
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Seeds two customer returns of one company, from the master rows they lean on down to their
// items. Company, user link and nature of operation are added only where absent; an order category
// and its ICMS row follow, and client, products and carrier are picked from rows already in the
// database. One loop then writes, per return, the entry invoice, its tax row, the return itself,
// its outgoing invoices and the items. The plain inserts use fixed keys, so the function expects a
// database that does not hold them yet.
void SeedDevolucoesCalvestre(db::Connection& c, const std::string& user) {
  const int empresa = 23;
  c.ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE,"
                " CODIGO_PAIS) SELECT :e, 'Calvestre Alimentos Ltda', 'Calvestre', 'Dourados', 'MS', 'FRIG', 55 FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e)",
                {{"e", empresa}});
  // UPPER stands in both the insert and the check, so a user given in lower or upper case meets
  // the same row and is linked once.
  c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                {{"u", user}, {"e", empresa}});
  // The other return seeders carry the same guarded insert, so whichever runs first adds the code
  // and the later ones leave it alone.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '1.202',"
            " 'Devolução de venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1.202')");
  // The outgoing invoices' own category (inactive: no new order takes it), whose
  // ICMS row for the client's region carries the note the form prints under each row.
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE)"
            " VALUES (880550, 'Venda Calvestre (devoluções)', 0, '1', 'NF')");
  const db::Value cliente = c.QueryValue(
      "SELECT MIN(CL.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE");
  // The region is read through the client's state, so the row fits whichever client was picked
  // above. As an INSERT from a SELECT it adds nothing when that state has no ESTADO row. Category
  // 880550 ties it to the outgoing invoices below, which carry the same category.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
                " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, OBSERVACAO)"
                " SELECT 880550, 901, 880550, ES.CODIGO_REGIAO_UF, '000', '1202', 12,"
                " 'ICMS DIFERIDO CONFORME ART. 8 DO ANEXO III DO RICMS' FROM TALVO_FIN.CLIENTE CL"
                " JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF WHERE CL.CODIGO_CLIENTE = :c",
                {{"c", cliente}});
  std::vector<db::Value> produtos;
  for (int k = 0; k < 6; ++k) {
    // Each pass takes the lowest key above the last one found, starting from 0, so the list holds
    // distinct products in rising order.
    const db::Value p = c.QueryValue(
        "SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > :p",
        {{"p", produtos.empty() ? db::Value(0) : produtos.back()}});
    // MIN over no rows gives NULL, which ends the walk early; with four products in the table the
    // items below cycle over four instead of six.
    if (p.IsNull()) break;
    produtos.push_back(p);
  }
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const struct {
    int id;
    int itens;  // returned items, spread over the first two invoices
    int notas;  // returned outgoing invoices
    const char* observacao;
  } devolucoes[] = {
      {880550, 22, 2,
       "Devolução de 22 caixas recusadas no recebimento por temperatura acima de 7 graus; carga conferida na doca 3"
       " pelo fiscal do cliente e pela transportadora."},
      {880551, 3, 5, "Devolução parcial das entregas da semana."},
  };
  // These keys run on across both returns: outgoing invoices 880552 and 880553, then 880554 to
  // 880558; returned items 880560 to 880581, then 880582 to 880584. linhaSaida numbers rows of
  // another table, so it may start at the same value as item.
  int saida = 880552, item = 880560, linhaSaida = 880560;
  for (const auto& d : devolucoes) {
    // Each returned box is one unit at 48,50 (4850 cents).
    const double total = d.itens * 48.5;
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE,"
        " SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES)"
        " VALUES (:k, :e, :k, '1', 'G', :c, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, :t, :t, 0, 'C', :tr, 'CAIXAS',"
        " :pb, :pl, :o)",
        {{"k", d.id}, {"e", empresa}, {"c", cliente}, {"t", total}, {"tr", transportadora}, {"pb", 20.8 * d.itens},
         {"pl", 20.0 * d.itens}, {"o", std::string(d.observacao)}});
    // 5.82 is 12 % of 48.5, so the credited tax agrees with base and rate: return 880550 has 22 x
    // 5.82 = 128.04 on 1067.
    c.ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
                  " CODIGO_TIPO_TRIBUTACAO) VALUES (:k, :k, 1, '1.202', :t, 12, :i, 1)",
                  {{"k", d.id}, {"t", total}, {"i", d.itens * 5.82}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO,"
                  " SITUACAO, OBSERVACAO) VALUES (:d, :d, TRUNC(SYSDATE) - 1, 'G', :o)",
                  {{"d", d.id}, {"o", std::string(d.observacao)}});
    // Kept before saida moves on, because the items further down need the key of this return's
    // first invoice.
    const int primeira = saida;
    for (int n = 0; n < d.notas; ++n, ++saida) {
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL,"
                    " QUANTIDADE_VOLUMES) VALUES (:k, :e, :k, '1', 'I', :c, 880550, TRUNC(SYSDATE) - 10, 970, 970, :v)",
                    {{"k", saida}, {"e", empresa}, {"c", cliente}, {"v", 10 + n}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                    " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
                    {{"k", saida}, {"d", d.id}});
      // Product lines go only to the two invoices that can receive returned items below; the other
      // three of return 880551 are just linked to it.
      if (n < 2)
        for (const db::Value& p : produtos)
          c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM)"
                        " VALUES (:i, :k, :p, 10, 200, 48.5, 485)",
                        {{"i", linhaSaida++}, {"k", saida}, {"p", p}});
    }
    // Even k goes to the first invoice and odd k to the second, so 22 items split 11 and 11, and
    // three split 2 and 1. The link row has the same key as its invoice, which is why primeira can
    // be used here.
    for (int k = 0; k < d.itens; ++k)
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :n, :p, 1, 20, 48.5)",
                    {{"i", item++}, {"n", primeira + (k % 2 == 0 || d.notas == 1 ? 0 : 1)},
                     {"p", produtos.at(static_cast<size_t>(k) % produtos.size())}});
  }
}

}  // namespace database::demo
