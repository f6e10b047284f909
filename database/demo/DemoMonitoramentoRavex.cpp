// The demo's trip monitoring of layout "X": company 132 reports its billed
// load lists to the Ravex REST API, which is the Ravex fake that
// talvo-fake-servicos serves (scripts/demo, port 18099) under /ravex behind
// its OAuth2 login (user "maracaju", password "demo-ravex", scrambled here as
// the installation stores it). Load list 8970 is billed in two authorised
// NF-e to two clients of the freight demo, the first carried by an authorised
// CT-e, on a truck of its own whose owner, type and vehicle are not at Ravex
// yet ("Envia Carga" registers them).
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Builds the case from the top down, since later rows name earlier ones by fixed ids: company 132,
// its API registration and parameters, then truck and driver, then load list 8970 and its orders
// and invoices. The loop writes the NF-e without a key or recipient, and SeedNFeAutoridade
// completes them afterwards, so it has to follow the loop. The CT-e rows come last and point back
// at the first invoice and its order. The ids are constants apart from the driver's entity, so the
// inserts expect a database that does not hold them yet.
void SeedMonitoramentoRavex(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  EmpresaDemo(c, user, 132, "Frigorífico Maracaju Ltda", "Maracaju", "Dourados");
  // An UPDATE, so EmpresaDemo has to have created the company row first. SeedNFeAutoridade falls
  // back on CGC for the issuer's part of the NF-e key when CNPJ is null, and the truck's owner
  // below carries the same number.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CGC = '56789123000108' WHERE CODIGO_EMPRESA = 132");
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
            "VALUES (132, 'Ravex', 'https://127.0.0.1:18099/ravex', 'maracaju', '0623C6608AF031D3092FE8')");
  // Pairs of resource name and path, the path relative to the URL of API 132, which has no slash
  // at its end. Segments with a colon, such as :id_entrega_monitoramento, are stored as they
  // stand. The insert below passes the paths as bound values, so those colons are not read as
  // parameters of the statement.
  const std::pair<const char*, const char*> recursos[] = {
      {"Authenticate", "/oauth/token"},
      {"localizarViagemFaturadaIdentificador", "/viagens-faturadas/identificador/"},
      {"enviarViagemFaturada", "/viagens-faturadas"},
      {"localizarEntrega", "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_integracao_ravex_pedido"},
      {"enviarEntregas", "/viagens-faturadas/:id_viagem_monitoramento/entregas"},
      {"enviarNotasFiscais", "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas-fiscais"},
      {"enviarItensNotasFiscais",
       "/viagens-faturadas/:id_viagem_monitoramento/entregas/:id_entrega_monitoramento/notas-fiscais/"
       ":id_integracao_monitoramento_nota/itens"},
      {"cancelarViagemFaturada", "/viagens-faturadas/:id_viagem_monitoramento/cancelamento"},
      {"enviarTipoVeiculo", "/tipos-veiculo"},
      {"localizarTransportadora", "/transportadoras/"},
      {"enviarVeiculo", "/veiculos"},
      {"enviarGrupoReferencia", "/grupos-referencia"},
      {"obterEstado", "/estados/:sigla/:pais"},
      {"obterCidade", "/cidades/:estadoId/:nome"},
      {"enviarPontoReferencia", "/pontos-referencia"},
      {"enviarProdutos", "/produtos"},
  };
  // The sixteen resources take the ids 1321 to 1336 in the order of the list; a resource added to
  // it takes the next id.
  int recurso = 1321;
  for (const auto& [nome, caminho] : recursos)
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                  "STORED_PROCEDURE) VALUES (:id, 132, :n, :p)",
                  {{"id", recurso++}, {"n", nome}, {"p", caminho}});
  // Adds a parameters row when the company has none, so that the UPDATE after it finds one in
  // either case and a second row for company 132 is not made.
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX) "
            "SELECT 132, 'X', 132 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 132)");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'X', "
            "ID_API_RAVEX = 132, ID_EMPRESA_RAVEX = 13201, ID_EMBARCADOR_RAVEX = 13202 WHERE CODIGO_EMPRESA = 132");
  c.Execute("INSERT INTO TALVO_FRO.PROPRIETARIO (ID_PROPRIETARIO, CNPJ_CPF, NOME) "
            "VALUES (8971, '56789123000108', 'FRIGORIFICO MARACAJU LTDA')");
  c.Execute("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG, CAPACIDADE_M3) "
            "VALUES (8971, 'TRUCK REFRIGERADO', 14000, 48)");
  // Names the owner and the type inserted just above, both 8971, so it comes after them. The load
  // list reaches this truck through CODIGO_VEICULO 8971; its own copy of the plate is written
  // without the hyphen.
  c.Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, CODIGO_TIPO, CAPACIDADE_CARGA, "
            "ID_PROPRIETARIO, TIPO_RODADO, TARA_KG, NUMERO_PATRIMONIO) "
            "VALUES (8971, 'RVX-2C34', 'MS', 8971, 14000, 8971, '02', 7100, 'MJU-07')");
  // The entity's id comes from the sequence and is not known beforehand, unlike the fixed ids
  // around it; it is kept here because the employee row must name the same entity.
  const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA) "
                "VALUES (:e, 'RAFAEL MENDES DA COSTA', 'F', '52998224725', 'Maracaju', 'MS', 1)",
                {{"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
                "VALUES (8971, 8971, 'RAFAEL MENDES DA COSTA', :e)",
                {{"e", entidade}});
  // One bound date, 09:00 of today, fills the date, the departure and the inclusion, which puts
  // the load list after its invoices (08:00) and the CT-e (08:30). Vehicle and driver are both
  // 8971, the rows written above, and the orders and invoices below name load list 8970.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, CODIGO_VEICULO, "
                "PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, MOTORISTA_NOME, KM_FINAL, USUARIO_INCLUSAO, "
                "DATA_INCLUSAO) VALUES (8970, 132, :d, :d, 'F', 'Faturado: viagem monitorada pela Ravex', 1, 0, 'C', "
                "8971, 'RVX2C34', 'MS', 8971, 'RAFAEL MENDES DA COSTA', 236, UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 9.0)}, {"u", user}});
  // Each order has its shipped item, its outgoing invoice and that invoice's authorised NF-e with
  // its item (kilograms, boxes counted).
  const struct {
    // The field nota is the outgoing invoice's internal id, from which the ids of the order, the
    // NF-e and its item are derived; numero is the document number shown on it.
    int cliente, nota, numero;
    // The total is written out, not computed, so it must be changed together with weight and
    // price: 1800 x 30.50 = 54900.00 and 950.5 x 24.10 = 22907.05.
    double quilos, preco, total;
    int caixas;
  } notas[] = {{9751, 8971, 1321, 1800, 30.50, 54900.00, 72}, {9752, 8972, 1322, 950.5, 24.10, 22907.05, 38}};
  int ordem = 0;
  for (const auto& n : notas) {
    // Invoices 8971 and 8972 get orders 8981 and 8982. The CT-e row at the end names 8981
    // literally, so a change of this offset has to be made there too.
    const int pedido = n.nota + 10;
    // Issued yesterday and due a day later, which is today. The loading order is raised before it
    // is bound, so the two orders get 1 and 2.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) VALUES (:s, 132, :s, :c, :d, :d + 1, 'F', 1, 8970, :o, 1, 1, "
                  "901, 0, :v)",
                  {{"s", pedido}, {"c", n.cliente}, {"d", hoje - 1}, {"o", ++ordem}, {"v", n.total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :q, :p, :v, 1)",
                  {{"s", pedido}, {"q", n.quilos}, {"p", n.preco}, {"v", n.total}});
    // Gross weight is the net weight plus 30 kg, 1830 for the first invoice. The status is already
    // 'I', so the closing update of SeedNFeAutoridade leaves these rows alone.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, QUANTIDADE_VOLUMES, UF, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, 132, :n, '1', 'NFE', "
                  ":d, :d, :c, 8970, :p, 1, 901, 1, '5101', 'C', 'I', 'A', :v, :v, :q, :b, :x, 'MS', UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"c", n.cliente}, {"p", pedido},
                   {"v", n.total}, {"q", n.quilos}, {"b", n.quilos + 30}, {"x", n.caixas}, {"u", user}});
    // The NF-e has an id of its own, ten times the invoice's: 8971 gives 89710. The item below has
    // to use the same product to belong to it.
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, DATA_EMISSAO, VALOR_TOTAL) "
                  "VALUES (:id, 132, :s, :n, '1', '55', 'A', :d, :v)",
                  {{"id", n.nota * 10}, {"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"v", n.total}});
    // Code and description are read from product 1001, so without that product no item is written
    // here. The item id is the invoice's times 100 plus 1, 897101 for the first.
    c.ExecuteWith("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, "
                  "CODIGO_PRODUTO, DESCRICAO, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, QUANTIDADE_VOLUMES) "
                  "SELECT :i, :id, 1, CODIGO_PRODUTO, DESCRICAO, '5101', 'KG', :q, :p, :v, :x FROM TALVO_VEN.PRODUTO "
                  "WHERE SEQUENCIAL_PRODUTO = 1001",
                  {{"i", n.nota * 100 + 1}, {"id", n.nota * 10}, {"q", n.quilos}, {"p", n.preco}, {"v", n.total},
                   {"x", n.caixas}});
  }
  // The NF-e made ones the tax authority accepts, as the demo's own notes are.
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA IN (8971, 8972)");
  // The first invoice travels with an authorised CT-e of the company.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, DATA_EMISSAO, VALOR_TOTAL_CARGA, "
                "SITUACAO) VALUES (8971, 132, 13201, :d, 54900, 'A')",
                {{"d", NaHora(c, hoje, 8.5)}});
  // Ties CT-e 8971 to order 8981 and invoice 8971, the first pair of the loop; the second invoice
  // has no such row.
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (8971, 8971, 8971, 8981, 8971)");
}

}  // namespace database::demo
