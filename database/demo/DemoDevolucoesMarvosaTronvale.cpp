// Customer returns of the Marvosa (company 71) and Tronvale (company 72)
// firms for their return forms, all waiting to be printed (situation "G"):
//   872101 Marvosa, 22 items over four returned invoices (items on the first
//          two, a granted discount of 2 % on the first), the ICMS base reduced
//          to 80 % and the ICMS group's note on it: three pages;
//   872102 Marvosa, the Suframa client 2, three items of a Zona Franca sale,
//          no carrier;
//   872111 Tronvale, 17 items over seven returned invoices (a promotional
//          discount of 1,5 % on the first): two pages;
//   872112 Tronvale, the Suframa client 2, two items of a Zona Franca sale.
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

struct Devolucao {
  int id, empresa, numero;
  int itens;
  int notas;       // returned outgoing invoices; the items on the first two
  int categoria;   // of the returned invoices
  bool suframa;    // client 2 (its Suframa registration) instead of client 1
  bool transportadora;
  const char* desconto;  // type of the first invoice's discount, "" none
  double percentual;
};

}  // namespace

void SeedDevolucoesMarvosaTronvale(db::Connection& c, const std::string& user) {
  EmpresaDemo(c, user, 71, "Marvosa Alimentos Ltda", "Marvosa", "Campo Grande");
  SequenciaDemo(c, 71, 71000);
  EmpresaDemo(c, user, 72, "Tronvale Frigorífico Ltda", "Tronvale", "Dourados");
  SequenciaDemo(c, 72, 72000);
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '1.202',"
            " 'Devolução de venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1.202')");
  // A return of goods sold under 5101 enters under 1202 (the item rows print it).
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  c.Execute("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_REVERSA = 1202 WHERE CODIGO_NATUREZA_OPERACAO = '5101'");
  // The returned invoices' own categories (inactive: no new order takes them),
  // with their ICMS rows for the clients' region (Mato Grosso do Sul).
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE,"
            " VALIDA_SUFRAMA) VALUES (872101, 'Venda Marvosa e Tronvale (devoluções)', 0, '1', 'NF', 0)");
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE,"
            " VALIDA_SUFRAMA) VALUES (872102, 'Venda Zona Franca Marvosa e Tronvale (devoluções)', 0, '1', 'NF', 1)");
  for (int categoria : {872101, 872102})
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
                  " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, OBSERVACAO)"
                  " SELECT :k, 901, :k, ES.CODIGO_REGIAO_UF, '020', '5101', 12,"
                  " 'BASE DO ICMS REDUZIDA EM 20% CONFORME ART. 41 DO ANEXO I DO RICMS/MS' FROM TALVO_MAT.ESTADO ES"
                  " WHERE ES.UF = 'MS'",
                  {{"k", categoria}});
  // Boxes by weight and boxes by the unit, of the first ICMS group.
  std::vector<db::Value> produtos;
  for (const char* codigo : {"1001", "1002", "1003", "2001", "3001", "8701", "8702", "8703"}) {
    const db::Value p = c.QueryValue(
        "SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :c AND SEQUENCIAL_GRUPO_ICMS = 901",
        {{"c", std::string(codigo)}});
    if (!p.IsNull()) produtos.push_back(p);
  }
  if (produtos.empty()) return;
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const Devolucao devolucoes[] = {
      {872101, 71, 71001, 22, 4, 872101, false, true, "CO", 2},
      {872102, 71, 71002, 3, 1, 872102, true, false, "", 0},
      {872111, 72, 72001, 17, 7, 872101, false, true, "PR", 1.5},
      {872112, 72, 72002, 2, 1, 872102, true, true, "", 0},
  };
  int saida = 872141, item = 872101, linhaSaida = 872101;
  for (const auto& d : devolucoes) {
    const int cliente = d.suframa ? 2 : 1;
    // Returned items in cents: a box by weight 20,5 kg at 18,90 (38745), a box by the unit 2 x 45,00 (9000).
    std::vector<bool> porPeso;
    long centavos = 0;
    for (int k = 0; k < d.itens; ++k) {
      const std::string unidade =
          c.QueryValue("SELECT UNIDADE_MEDIDA FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :p",
                       {{"p", produtos.at(static_cast<size_t>(k) % produtos.size())}})
              .AsString();
      porPeso.push_back(unidade == "KG");
      centavos += porPeso.back() ? 38745 : 9000;
    }
    const double total = static_cast<double>(centavos) / 100;
    const double base = static_cast<double>(centavos * 8 / 10) / 100;
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE,"
        " SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO)"
        " VALUES (:k, :e, :n, '1', 'G', :c, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, :t, :t, 0, 'C', :tr, 'CAIXAS',"
        " :pb, :pl)",
        {{"k", d.id}, {"e", d.empresa}, {"n", d.numero}, {"c", cliente}, {"t", total},
         {"tr", d.transportadora ? transportadora : db::Value()}, {"pb", 21.3 * d.itens}, {"pl", 20.5 * d.itens}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
                  " CODIGO_TIPO_TRIBUTACAO) VALUES (:k, :k, 1, '1.202', :b, 12, ROUND(:b * 0.12, 2), 2)",
                  {{"k", d.id}, {"b", d.suframa ? total : base}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO,"
                  " SITUACAO) VALUES (:d, :d, TRUNC(SYSDATE) - 1, 'G')",
                  {{"d", d.id}});
    const int primeira = saida;
    for (int n = 0; n < d.notas; ++n, ++saida) {
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL)"
                    " VALUES (:k, :e, :k, '1', 'I', :c, :cat, TRUNC(SYSDATE) - 10, 4000, 4000)",
                    {{"k", saida}, {"e", d.empresa}, {"c", cliente}, {"cat", d.categoria}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                    " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
                    {{"k", saida}, {"d", d.id}});
      if (n < 2)
        for (const db::Value& p : produtos)
          c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM)"
                        " VALUES (:i, :k, :p, 10, 205, 18.9, 3874.5)",
                        {{"i", linhaSaida++}, {"k", saida}, {"p", p}});
    }
    if (*d.desconto)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR,"
                    " TIPO_DESCONTO, PERCENTUAL) VALUES (:k, :n, ROUND(:t * :p / 100, 2), :tipo, :p)",
                    {{"k", d.id}, {"n", primeira}, {"t", total}, {"p", d.percentual}, {"tipo", std::string(d.desconto)}});
    for (int k = 0; k < d.itens; ++k) {
      const bool kg = porPeso[static_cast<size_t>(k)];
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :n, :p, :q, :w, :v)",
                    {{"i", item++}, {"n", primeira + (k % 2 == 0 || d.notas == 1 ? 0 : 1)},
                     {"p", produtos.at(static_cast<size_t>(k) % produtos.size())}, {"q", kg ? 1 : 2},
                     {"w", kg ? 20.5 : 10}, {"v", kg ? 18.9 : 45}});
    }
  }
}

}  // namespace database::demo
