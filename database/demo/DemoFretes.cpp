// The demo's road freight bills: company 1 issues CT-e in homologation, with its freight
// prices, natures of the cargo, CFOP rules by states and the freight supplier; load list 8850,
// billed in three invoices to clients of three towns, waits for its freight bills.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Prepares company 1 for freight billing, then builds one load list with three complete sales
// behind it. The company's entity and supplier 9851 come first because the parameters refer to
// that supplier. Each pass of the last loop inserts a client, an order, its item, an invoice and
// its item, linked by numbers derived from the invoice key. No freight bill is inserted, so the
// load list is left ready for billing. The keys are mostly fixed, and only a few inserts check for
// an existing row, so the function is meant for a database it has not yet filled.
void SeedFretes(db::Connection& c, const std::string& user) {
  // Read once and reused, so the load list, orders and invoices share the same day even if the
  // seed runs past midnight.
  const double hoje = Hoje(c);
  // The company's own entity (the bills' sender) and its freight supplier.
  const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
  // Name, tax number and state registration are copied from the company row, so the sender matches
  // company 1; only the address is written here. The id is drawn beforehand because the supplier
  // below needs it too.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, ENDERECO, "
                "NUMERO, CIDADE, UF, ATIVA) SELECT :id, E.RAZAO_SOCIAL, 'J', TALVO.SO_NUMERO(E.CGC), E.INSCRICAO_ESTADUAL, "
                "'Rua 14 de Julho', '1500', 'Campo Grande', 'MS', 1 FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = 1",
                {{"id", entidade}});
  // Shares the entity created above, which makes the company its own freight supplier under the
  // fixed code 9851.
  c.ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, "
                "CIDADE, UF) SELECT 9851, :id, 'J', E.CGC, E.RAZAO_SOCIAL, 'Campo Grande', 'MS' FROM TALVO_FIS.EMPRESA E "
                "WHERE E.CODIGO_EMPRESA = 1",
                {{"id", entidade}});
  // Both the freight and the title supplier are 9851, so this follows that insert. In the CT-e
  // standard environment 2 is homologation, which keeps the demo's bills without fiscal value.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2, SERIE_CTE = '1', "
            "CONTROLA_CTRC_EMPRESA = 1, FORNECEDOR_FRETE = 9851, FORNECEDOR_TITULO_FRETE = 9851, ICMS_PAGO_TOMADOR = 0, "
            "ESPECIE_NOTA_FRETE = 'CTRC', SERIE_NOTA_FRETE = 'U', EMPENHO_FRETE = 4101, ESPECIE_COBRANCA_FRETE = 1, "
            "EMPENHO_RECEBER_DE_FRETE = 3101, EMPENHO_RECEBER_FE_FRETE = 3201, "
            "OBSERVACAO_CTRC = 'MERCADORIA TRANSPORTADA SOB REFRIGERACAO' WHERE CODIGO_EMPRESA = 1");
  // The issued-invoice form offers "Gerar CTRC" / "CTRC".
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET EXPORTACAO_FRETE = 1");
  // Carrier 1 is the one on load list 8850 and on its three invoices.
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET ACEITA_OBS_SUBCONTRATO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  // What a CT-e company's bill needs to be saved once edited: the load list's truck with its RNTRC
  // and the ICMS tax situation the clerk types ("000").
  c.Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET RNTRC = NVL(RNTRC, '45120987') WHERE CODIGO_EQUIPAMENTO = 1");
  // Adds '000' only when it is absent and leaves an existing description alone. The invoice items
  // below use the same code.
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT '000',"
            " 'Tributada integralmente' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '000')");
  // The prices by destination town (Dourados, São Paulo, Três Lagoas) and kind (1 meat, 3 tallow).
  const struct {
    // cidade holds an ID_CIDADE, with the same numbers as the clients' towns further down: 2 is
    // Dourados, 4 São Paulo and 5 Três Lagoas.
    int id, tipo, cidade;
    const char* descricao;
    double valor, pedagio;
  } precos[] = {{1, 1, 2, "CAMPO GRANDE - DOURADOS", 87.65, 25.00},
                {2, 1, 4, "CAMPO GRANDE - SAO PAULO", 142.30, 68.40},
                {3, 3, 5, "CAMPO GRANDE - TRES LAGOAS (SEBO)", 64.00, 18.00}};
  for (const auto& p : precos)
    c.ExecuteWith("INSERT INTO TALVO_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, ID_CIDADE, COMPLEMENTO_CIDADE, "
                  "TIPO_FRETE, VALOR_FRETE, VALOR_PEDAGIO) VALUES (:i, 1, :c, :d, :t, :v, :p)",
                  {{"i", p.id}, {"c", p.cidade}, {"d", p.descricao}, {"t", p.tipo}, {"v", p.valor}, {"p", p.pedagio}});
  // These ids are fixed and stored as active ('A').
  const std::pair<int, const char*> naturezas[] = {
      {1, "CARNE BOVINA RESFRIADA"}, {2, "CARNE BOVINA CONGELADA"}, {3, "FARINHA DE CARNE E OSSOS"}, {4, "SEBO BOVINO"}};
  for (const auto& [id, d] : naturezas)
    c.ExecuteWith("INSERT INTO TALVO_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO) VALUES (:i, :d, 'A')",
                  {{"i", id}, {"d", d}});
  // An existing code keeps its name, as the insert acts only on a missing one.
  for (const char* cfop : {"5353", "6353"})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO) "
                  "SELECT :c, 'Prestação de serviço de transporte', 'S' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                  "TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :c)",
                  {{"c", cfop}});
  // Needed besides the insert: a code that was already there may have another OPERACAO, and this
  // brings both to 'S'.
  c.Execute("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET OPERACAO = 'S' WHERE CODIGO_NATUREZA_OPERACAO IN ('5353', '6353')");
  // A CFOP starting with 5 is for operations within the state and one with 6 for those between
  // states. So MS to MS gives 5353, while MS to SP or MT gives 6353.
  const struct {
    int id;
    const char *de, *para, *cfop;
  } regras[] = {{1, "MS", "MS", "5353"}, {2, "MS", "SP", "6353"}, {3, "MS", "MT", "6353"}};
  for (const auto& r : regras)
    c.ExecuteWith("INSERT INTO TALVO_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, CODIGO_EMPRESA, "
                  "UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (:i, 1, :r, :d, :c)",
                  {{"i", r.id}, {"r", r.de}, {"d", r.para}, {"c", r.cfop}});

  // Load list 8850: three invoices to clients in Dourados, São Paulo and Três Lagoas.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, CODIGO_VEICULO, "
                "VEICULO_DESCRICAO, PLACA_VEICULO, UF_PLACA, MOTORISTA_NOME, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (8850, 1, :d, :d, 'F', 'Faturado: fretes a gerar', 1, 0, 'C', 1, 'Volvo FH 540 frigorífico', "
                "'QAZ2E45', 'MS', 'JOSÉ CARLOS PEREIRA', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 9.0)}, {"u", user}});
  const struct {
    // nota is the invoice's key and numero its printed number. frete is 87.65 per 1,000 of
    // quantidade in all three rows: 4100 gives 359.365, kept as 359.37, and 5200 gives 455.78.
    int cliente, cidade, nota, numero;
    const char *nome, *cgc;
    double quantidade, preco, frete;
  } notas[] = {{9751, 2, 8851, 4351, "Açougue Dourados Ltda", "07412365000172", 4100, 21.90, 359.37},
               {9752, 4, 8852, 4352, "Casa de Carnes Paulista Ltda", "08523476000119", 5200, 23.40, 455.78},
               {9753, 5, 8853, 4353, "Mercado Três Lagoas Ltda", "09634587000165", 3045, 20.80, 266.89}};
  int ordem = 0;
  for (const auto& n : notas) {
    // Town, state and postal code come from joining CIDADE with CEP. The town needs exactly one
    // CEP row: with none no client is inserted, and with several the same client code would be
    // inserted repeatedly.
    c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, "
                  "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF) SELECT :c, 'J', :cgc, :n, :n, 'Rua Principal', '100', "
                  "'Centro', TALVO.SO_NUMERO(CEP.CEP), CI.DESCRICAO, CI.UF FROM TALVO_FIN.CIDADE CI, TALVO_FIN.CEP CEP "
                  "WHERE CI.ID_CIDADE = :ci AND CEP.CODIGO_CIDADE = CI.ID_CIDADE",
                  {{"c", n.cliente}, {"cgc", n.cgc}, {"n", n.nome}, {"ci", n.cidade}});
    // Rounds to whole cents so that binary fractions do not reach the totals: 4100 x 21.90 gives
    // 89790.00.
    const double total = std::round(n.quantidade * n.preco * 100) / 100;
    // The order key follows from the invoice key, so 8851 belongs to order 8861; the order item
    // reuses it as its own id.
    const int pedido = n.nota + 10;
    // Issued two days ago with delivery a day later, which is yesterday. The counter is raised
    // before use, so the loading order runs 1, 2, 3.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL, VALOR_FRETE) VALUES (:s, 1, :s, :c, :d, :d + 1, 'F', 1, 8850, :o, 1, 1, "
                  "901, 0, :v, :f)",
                  {{"s", pedido}, {"c", n.cliente}, {"d", hoje - 2}, {"o", ++ordem}, {"v", total}, {"f", n.frete}});
    // One quantity fills the ordered, original, billable, shipped and weight columns, so nothing
    // is left to ship.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :q, :v, :t, 1)",
                  {{"s", pedido}, {"q", n.quantidade}, {"v", n.preco}, {"t", total}});
    // Gross weight is the net weight plus 45. Volumes are counted by 25 and rounded up: 3045 / 25
    // = 121.8 becomes 122. ICMS is 12 % of the total, 10774.80 on 89790.00.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO, "
                  "DATA_CRIACAO) VALUES (:s, 1, :n, '1', 'NF', :d, :d, :c, 8850, :p, 1, 901, 1, '5101', 'C', 'I', 'A', :v, "
                  ":v, :q, :b, :vol, 'CX', :v, ROUND(:v * 0.12, 2), UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"c", n.cliente}, {"p", pedido}, {"v", total},
                   {"q", n.quantidade}, {"b", n.quantidade + 45}, {"vol", std::ceil(n.quantidade / 25)}, {"u", user}});
    // SEQUENCIAL_ITEM_PEDIDO takes the order key because the order item was given that same
    // number. The ICMS formula must stay equal to the invoice's, so that the single item adds up
    // to its header.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
                  "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, "
                  "ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:s, :s, 1001, :i, '5101', '000', 'P', :q, :q, :pr, 0, :v, :v, 12, "
                  "ROUND(:v * 0.12, 2))",
                  {{"s", n.nota}, {"i", pedido}, {"q", n.quantidade}, {"pr", n.preco}, {"v", total}});
  }
}

}  // namespace database::demo
