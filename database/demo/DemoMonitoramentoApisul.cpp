// The demo's trip monitoring of layout "A": company 131 sends its load lists
// to the ApisulLog risk-management service, which is the SMP fake that
// talvo-fake-servicos serves (scripts/demo, port 18099) under
// /apisul/ApisulLog.Integracao.SMP.svc with the demo token 48213. Load list
// 8870 is billed in two invoices to two clients of the freight demo, on a
// truck of its own with a registered driver.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedMonitoramentoApisul(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  EmpresaDemo(c, user, 131, "Frigorífico Vale do Apa Ltda", "Vale do Apa", "Campo Grande");
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CGC = '45678912000134' WHERE CODIGO_EMPRESA = 131");
  // The requests carry the token; the registry still holds the integration's login, which the
  // form checks before every operation (the password scrambled as the installation stores it).
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
            "VALUES (131, 'ApisulLog', 'https://127.0.0.1:18099/apisul', 'valedoapa', "
            "'3AD773B461C96C9F42E90038EC30', '48213')");
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (1311, 131, 'SMP', '/ApisulLog.Integracao.SMP.svc')");
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_APISUL) "
            "SELECT 131, 'A', 131 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 131)");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'A', "
            "ID_API_APISUL = 131 WHERE CODIGO_EMPRESA = 131");
  c.Execute("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (8871, 'TRUCK REFRIGERADO')");
  c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, CODIGO_TIPO, CAPACIDADE_CARGA) "
            "VALUES (8871, 'APS-1B23', 'MS', 8871, 14000)");
  const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA) "
                "VALUES (:e, 'LUCAS PEREIRA DA ROCHA', 'F', '39053344705', 'Campo Grande', 'MS', 1)",
                {{"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
                "VALUES (8871, 8871, 'LUCAS PEREIRA DA ROCHA', :e)",
                {{"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, CODIGO_VEICULO, "
                "PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, MOTORISTA_NOME, STATUS_MONITORAMENTO, USUARIO_INCLUSAO, "
                "DATA_INCLUSAO) VALUES (8870, 131, :d, :d, 'F', 'Faturado: viagem monitorada pela ApisulLog', 1, 0, 'C', "
                "8871, 'APS1B23', 'MS', 8871, 'LUCAS PEREIRA DA ROCHA', '0', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 9.0)}, {"u", user}});
  // Each order has its shipped item (kilograms at the kilogram's price), so billing lists the
  // load list with its authorised notes.
  const struct {
    int cliente, nota, numero;
    double quilos, preco, total;
  } notas[] = {{9751, 8871, 1301, 1500, 30.66, 45990.00}, {9752, 8872, 1302, 3463.24, 12.50, 43290.50}};
  int ordem = 0;
  for (const auto& n : notas) {
    const int pedido = n.nota + 10;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) VALUES (:s, 131, :s, :c, :d, :d + 1, 'F', 1, 8870, :o, 1, 1, "
                  "901, 0, :v)",
                  {{"s", pedido}, {"c", n.cliente}, {"d", hoje - 1}, {"o", ++ordem}, {"v", n.total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :q, :p, :v, 1)",
                  {{"s", pedido}, {"q", n.quilos}, {"p", n.preco}, {"v", n.total}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, UF, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, 131, :n, '1', 'NFE', :d, :d, :c, 8870, :p, "
                  "1, 901, 1, '5101', 'C', 'I', 'A', :v, :v, :q, :b, 'MS', UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"c", n.cliente}, {"p", pedido},
                   {"v", n.total}, {"q", n.quilos}, {"b", n.quilos + 30}, {"u", user}});
  }
}

}  // namespace database::demo
