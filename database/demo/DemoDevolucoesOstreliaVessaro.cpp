// Customer returns waiting to be printed (situation "G") on the continued
// return forms of Ostrelia and of the Vessaro plants Talpeda and Morvilo:
//   872001 company 1, twenty items, a firm carrier: two pages on the Ostrelia form;
//   872002 company 2, twenty-seven items and a three-line observation: two
//          pages on the Talpeda form;
//   872003 company 2, twenty-eight items: two pages on the Morvilo form;
//   872004 company 4, three items: the Talpeda and Morvilo heads hand it to
//          the Selbra form.
// Keys of the block 872001 to 872099: returns and their entry invoices 872001
// to 872004, outgoing invoices and returned-invoice rows 872005 to 872008,
// items from 872010.
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedDevolucoesOstreliaVessaro(db::Connection& c, const std::string&) {
  for (const auto& [empresa, sequencia] : std::vector<std::pair<int, int>>{{1, 4212}, {2, 2100}, {4, 1830}})
    SequenciaDemo(c, empresa, sequencia);
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '1.202',"
            " 'Devolução de venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1.202')");
  const db::Value cliente = c.QueryValue(
      "SELECT MIN(CL.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  // A carrier whose registry entity is a firm, so the Ostrelia form masks its number.
  const db::Value transportadora = c.QueryValue(
      "SELECT MAX(T.SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA T"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE WHERE E.TIPO_ENTIDADE = 'J'");
  struct Produto {
    db::Value sequencial;
    bool kg;
  };
  std::vector<Produto> produtos;
  for (int k = 0; k < 3; ++k) {
    const db::Value p = c.QueryValue("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > :p",
                                     {{"p", produtos.empty() ? db::Value(0) : produtos.back().sequencial}});
    if (p.IsNull()) break;
    const db::Value u =
        c.QueryValue("SELECT UNIDADE_MEDIDA FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :p", {{"p", p}});
    produtos.push_back({p, !u.IsNull() && u.AsString() == "KG"});
  }
  const struct {
    int id, empresa, numero, itens;
    const char* observacao;  // the return's own and its entry invoice's
    int numeroSaida;         // the number of the outgoing invoice the goods came back from
  } devolucoes[] = {
      {872001, 1, 4260, 20, "Devolucao de caixas com a embalagem violada, conferidas na doca 1.", 4101},
      {872002, 2, 2120, 27,
       "Mercadoria recusada pelo cliente no recebimento: temperatura das caixas acima do limite do contrato, lacre do"
       " bau rompido e etiquetas de lote ilegiveis; devolucao acompanhada pelo motorista e pelo conferente do cliente,"
       " com registro fotografico anexado ao romaneio e comunicacao ao setor de qualidade da planta.", 601},
      {872003, 2, 2121, 28, nullptr, 602},
      {872004, 4, 1840, 3, "Devolucao parcial da carga.", 801},
  };
  int item = 872010;
  for (const auto& d : devolucoes) {
    const int saida = d.id + 4;
    double total = 0;
    for (int k = 0; k < d.itens; ++k) total += produtos.at(static_cast<size_t>(k) % produtos.size()).kg ? 20 * 48.5 : 48.5;
    const db::Value observacao = d.observacao ? db::Value(std::string(d.observacao)) : db::Value();
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL)"
                  " VALUES (:k, :e, :n, '1', 'NF', 'I', :c, :cat, TRUNC(SYSDATE) - 12, :t, :t)",
                  {{"k", saida}, {"n", d.numeroSaida}, {"e", d.empresa}, {"c", cliente}, {"cat", categoria}, {"t", total}});
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE,"
        " SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES)"
        " VALUES (:k, :e, :n, '1', 'G', :c, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) - 2, :t, :t, 0, 'C', :tr, 'CAIXAS',"
        " :pb, :pl, :o)",
        {{"k", d.id}, {"e", d.empresa}, {"n", d.numero}, {"c", cliente}, {"t", total}, {"tr", transportadora},
         {"pb", 20.8 * d.itens}, {"pl", 20.0 * d.itens}, {"o", observacao}});
    // The entry's tax row, as a real return has it: the nature of the return and its ICMS.
    c.ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
                  " CODIGO_TIPO_TRIBUTACAO) VALUES (:k, :k, 1, '1.202', :b, 12, ROUND(:b * 0.12, 2), 1)",
                  {{"k", d.id}, {"b", total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO,"
                  " SITUACAO, OBSERVACAO) VALUES (:d, :d, TRUNC(SYSDATE) - 2, 'G', :o)",
                  {{"d", d.id}, {"o", observacao}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                  " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
                  {{"k", saida}, {"d", d.id}});
    for (int k = 0; k < d.itens; ++k)
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :n, :p, 1, 20, 48.5)",
                    {{"i", item++}, {"n", saida}, {"p", produtos.at(static_cast<size_t>(k) % produtos.size()).sequencial}});
  }
}

}  // namespace database::demo
