// The demo's route planning of layout "X": company 134 plans its loads with
// Ravex, which is the route planner fake that talvo-fake-servicos serves
// (scripts/demo, port 18099) under /ravex-roteirizador behind its OAuth2 login. Its open
// orders 134021 and 134022 (clients of the freight demo) wait for a load list:
// the fake has planned them as route 134001 on truck BDQ-3D41 in the last hour,
// so "Processa Retorno" makes that route a load list. Load list 13400, with an
// order billed in an issued invoice, is the one the clerk opens the monitoring form from.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedRoteirizacaoRavex(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  EmpresaDemo(c, user, 134, "Frigorífico Serra da Bodoquena Ltda", "Serra da Bodoquena", "Bodoquena");
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CGC = '56789123000370' WHERE CODIGO_EMPRESA = 134");
  // The login's password scrambled as the installation stores it (the demo's "demo-trafegus").
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
            "VALUES (134, 'Ravex', 'https://127.0.0.1:18099/ravex-roteirizador', 'bodoquena', '3AD773B461C96C9F42E90038EC30')");
  const struct {
    int id;
    const char *nome, *caminho;
  } recursos[] = {{1341, "Authenticate", "/oauth/token"},
                  {1342, "enviarPedido", "/pedidos"},
                  {1343, "enviarItensPedido", "/pedidos/:id_pedido/itens"},
                  {1344, "obterRotas", "/rotas?"},
                  {1345, "obterItensRota", "/rotas/:id_rota/itens"},
                  {1346, "cancelarRota", "/roteiros/:roteiro_integracao_ravex/cancelar"},
                  {1347, "cancelarPedido", "/roteiros/:roteiro_integracao_ravex/pedidos/cancelar"}};
  for (const auto& r : recursos)
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                  "STORED_PROCEDURE) VALUES (:id, 134, :nome, :caminho)",
                  {{"id", r.id}, {"nome", r.nome}, {"caminho", r.caminho}});
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 134 FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 134)");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'X', "
            "ID_API_RAVEX = 134, ID_EMPRESA_RAVEX = 1340, FRETE_PADRAO = 1 WHERE CODIGO_EMPRESA = 134");
  c.Execute("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (13401, 'TRUCK REFRIGERADO')");
  c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, CODIGO_TIPO, "
            "CAPACIDADE_CARGA, ATIVO_INATIVO) VALUES (13401, 'BDQ-3D41', 'MS', 13401, 14000, 'A')");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, CODIGO_VEICULO, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (13400, 134, :d, :d, 'F', 'Carga do dia: a roteirização vem da Ravex', 1, 'C', 13401, "
                "UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 7.0)}, {"u", user}});
  // Load list 13400's order is billed in an issued invoice; the route's orders are approved,
  // each with an item to bill, so billing lists the load list they end up on.
  const struct {
    int sequencial, cliente;
    const char* romaneio;
    double quilos, preco;
  } pedidos[] = {{13411, 9751, "13400", 800, 22.40}, {134021, 9751, "", 1500, 24.10}, {134022, 9752, "", 920.5, 23.40}};
  for (const auto& p : pedidos) {
    const bool faturado = *p.romaneio != 0;
    const double total = std::round(p.quilos * p.preco * 100) / 100;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, FECHADO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) VALUES (:s, 134, :s, :c, :d, :d + 1, :situacao, 1, :expedido, "
                  ":r, 1, 1, 1, 901, 1, :v)",
                  {{"s", p.sequencial},
                   {"situacao", faturado ? "F" : "A"},
                   {"expedido", faturado ? 1 : 0},
                   {"c", p.cliente},
                   {"d", hoje - 1},
                   {"r", *p.romaneio ? db::Value(int64_t{13400}) : db::Value()},
                   {"v", total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, "
                  "VALOR_TOTAL_PRODUTO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :p, :v)",
                  {{"s", p.sequencial}, {"q", p.quilos}, {"p", p.preco}, {"v", total}});
    if (faturado)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                    "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                    "PESO_BRUTO, UF, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, 134, 1341, '1', 'NFE', :d, :d, :c, 13400, "
                    ":s, 1, 901, 1, '5101', 'C', 'I', 'A', :v, :v, :q, :b, 'MS', UPPER(:u), :d)",
                    {{"s", p.sequencial}, {"d", NaHora(c, hoje, 6.0)}, {"c", p.cliente}, {"v", total}, {"q", p.quilos},
                     {"b", p.quilos + 30}, {"u", user}});
  }
}

}  // namespace database::demo
