// Open purchase orders of supplier 13320 (Serra Verde) in company 1, sent and approved, that the XML
// import's order lookup offers for its NF-e 6320: the direct order 6350 with the 500 boxes 13341 (to
// stock) and the 4 000 m of tape 13342 (a direct application whose cost line goes to account 13360 and
// cost object 13361, DemoImportacaoXmlDistribuicao's), paid in 30 and 60 days; and the order 6351 (not
// direct) of 200 boxes bought through the purchase request 13350 of process 6350, paid as the
// quotation's condition "28 DDL". The materials get the packaging group 13350 unless they have one.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlOrdens(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;
  const int ano = static_cast<int>(c.QueryValue("SELECT TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) FROM DUAL").AsInteger());

  // The order lookup reads the items' materials with their group.
  c.Execute("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (13350, 'Embalagens')");
  c.Execute("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES"
            " (13350, 1, 'Embalagens de expedição', 1)");
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET CODIGO_FAMILIA = 13350, CODIGO_GRUPO = 1"
            " WHERE CODIGO_MATERIAL IN (13341, 13342) AND CODIGO_FAMILIA IS NULL");

  c.Execute("INSERT INTO TALVO_MAT.PROCESSO_COMPRA (ID_PROCESSO_COMPRA) VALUES (13350)");
  const struct {
    int id, numero, direta;
    double total;
    bool processo;
  } ordens[] = {{13350, 6350, 1, 2100, false}, {13351, 6351, 0, 640, true}};
  for (const auto& o : ordens)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
                  " SITUACAO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ID_PROCESSO_COMPRA, ANO_PROCESSO,"
                  " NUMERO_PROCESSO, ENVIADA, APROVADO, DATA_PREVISAO_ENTREGA, CODIGO_INDICE, VALOR_TOTAL,"
                  " VALOR_DESCONTOS, VALOR_ACRESCIMOS, VALOR_IPI, DIRETA)"
                  " VALUES (:id, 1, 13320, :emissao, 'E', :ano, :n, :doc, :proc, :anoproc, :numproc, 1, 'S',"
                  " :previsao, 1, :t, 0, 0, 0, :direta)",
                  {{"id", o.id}, data("emissao", hoje - 10), {"ano", ano}, {"n", o.numero},
                   {"doc", std::to_string(ano) + "/" + std::to_string(o.numero)},
                   {"proc", o.processo ? db::Value(13350) : db::Value()},
                   {"anoproc", o.processo ? db::Value(ano) : db::Value()},
                   {"numproc", o.processo ? db::Value(6350) : db::Value()}, data("previsao", hoje - 3),
                   {"t", o.total}, {"direta", o.direta}});

  // 6350: the NF-e 6320's boxes (500 at 3.20) and tape (4 000 m at 0.125); 6351: 200 boxes at 3.20.
  const struct {
    int id, ordem, material;
    const char* unidade;
    const char* aplicacao;
    double quantidade, preco, total;
  } itens[] = {{13350, 6350, 13341, "UN", "E", 500, 3.2, 1600},
               {13351, 6350, 13342, "MT", "A", 4000, 0.125, 500},
               {13352, 6351, 13341, "UN", nullptr, 200, 3.2, 640}};
  for (const auto& i : itens)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                  " CODIGO_MATERIAL, APROVADO, USUARIO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_RECEBIDA,"
                  " VALOR_UNITARIO, FRETE, VALOR_IPI, VALOR_ICMS_ST, DESCONTO_VALOR, ACRESCIMO_VALOR, VALOR_TOTAL,"
                  " TIPO_APLICACAO) VALUES (:id, :o, :ano, :m, 1, UPPER(:u), :un, :q, 0, :p, 0, 0, 0, 0, 0, :t, :ap)",
                  {{"id", i.id}, {"o", i.ordem}, {"ano", ano}, {"m", i.material}, {"u", user},
                   {"un", std::string(i.unidade)}, {"q", i.quantidade}, {"p", i.preco}, {"t", i.total},
                   {"ap", i.aplicacao ? db::Value(std::string(i.aplicacao)) : db::Value()}});
  // The direct order's tape is charged whole to the packaging account and the expedition's cost object.
  c.Execute("INSERT INTO TALVO_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO,"
            " CODIGO_OBJETO_CUSTO, VALOR) VALUES (13350, 13351, 13360, 13361, 500)");
  // The request behind 6351: boxes to the packaging warehouse.
  c.ExecuteWith("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_PROCESSO_COMPRA, TIPO,"
                " ID_ITEM_COMPRA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, NUMERO_PROCESSO, ANO_PROCESSO)"
                " VALUES (13350, 13350, 1, 13352, 13341, 13340, 6350, :ano)",
                {{"ano", ano}});

  // Payment terms: 6350's schedule (30 and 60 days), 6351's offer in the process's quotation.
  c.Execute("INSERT INTO TALVO_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES"
            " (13350, '30 dias', 30), (13351, '60 dias', 60)");
  c.ExecuteWith("INSERT INTO TALVO_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                " ID_FORMA_PAGAMENTO, PERCENTUAL) VALUES (13350, 6350, :ano, 13350, 50), (13351, 6350, :ano, 13351, 50)",
                {{"ano", ano}});
  c.Execute("INSERT INTO TALVO_MAT.CONDICAO_PAGAMENTO_COMPRA (ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO)"
            " VALUES (13350, '28 DDL')");
  c.ExecuteWith("INSERT INTO TALVO_MAT.COTACAO_COMPRA (ID_COTACAO_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO)"
                " VALUES (13350, :ano, 6350)",
                {{"ano", ano}});
  c.Execute("INSERT INTO TALVO_MAT.COTACAO_COMPRA_FORNECEDOR (ID_COTACAO_COMPRA_FORNECEDOR, ID_COTACAO_COMPRA,"
            " CODIGO_FORNECEDOR, ID_CONDICAO_PAGAMENTO_COMPRA) VALUES (13350, 13350, 13320, 13350)");
}

}  // namespace database::demo
