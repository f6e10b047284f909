// Ostreva's billed truck (company 60, load list 8820) for the issued-invoice
// form's Ostreva form: 881101 (three products, a promotional discount of 5 %
// on its order, a body observation, delivered at the client's branch) and 881102 (one product with freight of
// 180,00 and 12 % ICMS on it, the rate the invoice states: its carrier's
// own rate is 17 %), not yet printed, and 881103,
// printed before under 60290. The client is in SP, the company in MS, so the
// freight service's block shows the base and the ICMS retained. Each invoice
// has one title numbered after its stored number; the products carry their
// NCM codes and each item one lot of its weight, which the form's item query
// reads.
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Seeds one load whose invoices differ in lines, discount, freight and print state, all described
// in a nested table. Classifications, products, client, branch and load list go in first, since
// later rows refer to them by id. For each invoice, one pass over its lines finds the goods value
// and another the weight; the order and the invoice are written from these. A further pass writes
// each line as order item, invoice item and lot under one shared id. The title comes last, for the
// discounted total, followed by the row that links it to order and invoice.
void SeedNotasSaidaOstreva(db::Connection& c, const std::string& user) {
  EmpresaDemo(c, user, 60, "Ostreva Logística Ltda", "Ostreva", "Três Lagoas");
  // 60300 lies between the invoice numbers used below: the printed one, 60290, is under it, and
  // the two still to print, 60311 and 60312, are over it.
  SequenciaDemo(c, 60, 60300);
  // As the stand-alone seed leaves them: the exit mark, no IPI columns, 12 % of
  // the freight as the ICMS base of the transport service.
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE,"
            " IMPRIME_FRETE_NOTA) SELECT 60, 1, 0, 12, 1 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 60)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '6101',"
            " 'Venda de produção do estabelecimento fora do estado' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '6101')");
  // The 17 here is not copied to the invoice, which gets its own ALIQUOTA_FRETE of 12 further
  // down. The two differ, so a form that took the wrong one would show it.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CGC,"
            " INSCRICAO_ESTADUAL, ALIQUOTA_FRETE) SELECT 8820, 'Transportes Sucuriú Ltda', 'Rod. BR-262 km 12',"
            " 'TRES LAGOAS', 'MS', '34567890000130', '283222333', 17 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 8820)");
  // The ids are what the classificacao field of produtos points to; the NCM code is held as text,
  // which keeps its leading zero.
  const struct {
    int id;
    const char *ncm, *descricao;
  } classificacoes[] = {{8820, "02013000", "Carnes desossadas de bovino, frescas ou refrigeradas"},
                        {8821, "02062990", "Miudezas comestíveis de bovino, congeladas"}};
  for (const auto& cf : classificacoes)
    c.ExecuteWith("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO)"
                  " SELECT :i, :n, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.CLASSIFICACAO_FISCAL WHERE ID_CLASSIFICACAO_FISCAL = :i)",
                  {{"i", cf.id}, {"n", std::string(cf.ncm)}, {"d", std::string(cf.descricao)}});
  // The product's text code is simply its id written out, so 88111 serves as both. A classificacao
  // value needs a row of that id in the table above.
  const struct {
    int id, classificacao;
    const char* descricao;
  } produtos[] = {{88111, 8820, "Alcatra bovina resfriada"},
                  {88112, 8820, "Maminha bovina resfriada"},
                  {88113, 8821, "Fígado bovino congelado"}};
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL, ID_CLASSIFICACAO_FISCAL)"
                  " VALUES (:i, :c, :d, 'KG', 'P', 1, 1, 1, :cf)",
                  {{"i", p.id}, {"c", std::to_string(p.id)}, {"d", std::string(p.descricao)}, {"cf", p.classificacao}});
  // Written without an existence test, like the products before it and the rows after it, so
  // client 8820 must not be there yet.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
            " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE) VALUES"
            " (8820, 'J', '45678901000256', '114455667118', 'Casa de Carnes Paulista Ltda', 'Carnes Paulista',"
            " 'Rua Voluntários da Pátria', '1450', 'Santana', '02011000', 'SAO PAULO', 'SP', '1122334455')");

  // The first order goes to the client's branch in Santana.
  c.Execute("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, RAZAO_SOCIAL,"
            " ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP) VALUES (8820, 8820, '8820', 'Carnes Paulista - Filial Santana',"
            " 'Rua Alfredo Pujol', '310', 'Santana', 'SAO PAULO', 'SP', '02017010')");

  // The day is fixed once for the whole load; order, invoice and title dates are offsets from it.
  const double hoje = Hoje(c);
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA,"
                " USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (8820, 60, :d, :d, 'F', 'Carga São Paulo', 8820, 0, 'OST4C21', 'MS', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 6.0)}, {"u", user}});

  // Each invoice: its order's discount, its freight and its situation; its lines by product, weight and price.
  struct Linha {
    // Must be one of the ids in produtos, as it goes unchanged into both item tables and the lot.
    int produto;
    double peso, preco;
  };
  // desconto is a percentage and frete an amount. A null observacao is stored as SQL NULL, not as
  // empty text. The order of the rows matters: the first one gets the branch delivery.
  const struct {
    int nota, numero;
    double desconto, frete;
    const char *situacao, *observacao;
    std::vector<Linha> linhas;
  } notas[] = {
      {881101, 60311, 5, 0, "G", "Mercadoria conferida na doca 2. Manter a -1 a 4 graus.",
       {{88111, 180.4, 38.90}, {88112, 95.0, 42.50}, {88113, 60.0, 14.20}}},
      {881102, 60312, 0, 180, "G", nullptr, {{88111, 320.0, 38.90}}},
      {881103, 60290, 0, 0, "I", nullptr, {{88112, 140.5, 42.50}}},
  };
  // Both counters run through the whole load; item is not reset between invoices, which shapes the
  // item ids below.
  int ordem = 0, item = 0;
  for (const auto& n : notas) {
    double produtos = 0;
    // Each line is rounded before it is added, with the same formula the item rows use, so the
    // goods value equals the sum of the items. For 881101 that is 7017.56 + 4037.50 + 852.00 =
    // 11907.06.
    for (const Linha& l : n.linhas) produtos += std::round(l.peso * l.preco * 100) / 100;
    // The discount cuts the goods alone and the freight is added whole afterwards. 881101 comes to
    // 11907.06 x 95 / 100 = 11311.707, stored as 11311.71; 881102 has 12448.00 + 180 = 12628.00.
    const double total = std::round((produtos * (100 - n.desconto) / 100 + n.frete) * 100) / 100;
    double peso = 0;
    for (const Linha& l : n.linhas) peso += l.peso;
    ++ordem;
    // Delivery is the order date plus three, and the order is two days old, so it falls on the day
    // after hoje. The branch in :local goes to the first order; the others bind a null.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL,"
                  " DESCONTO_PROMOCIONAL, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_LOCAL_ENTREGA)"
                  " VALUES (:s, 60, :s, 8820, :d, :d + 3, 'F', 1, 8820, :o, 1, 803, 0, :v, :desc, 3, :local)",
                  {{"s", n.nota}, {"d", hoje - 2}, {"o", ordem}, {"v", total}, {"desc", n.desconto},
                   {"local", ordem == 1 ? db::Value(8820) : db::Value()}});
    // TOTAL_PRODUTOS keeps the goods before the discount, while VALOR_TOTAL is net of it, so for
    // 881101 the two differ by 595.35. The freight rate is 12 where there is freight and null
    // elsewhere. Volumes are six per line, like the item quantities: 18 for 881101. No ICMS base
    // or amount is set on this row; those stand on the items.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO, ALIQUOTA_FRETE, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:s, 60, :n, '1', 'NF', :d, :d, 8820, 8820, :s, 1, 8820, '6101', 'C', :sit, 'A', :v, :f, :t,"
                  " :q, :q * 1.03, :vol, 'CX', :obs, :taxa, UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje}, {"sit", std::string(n.situacao)}, {"v", produtos},
                   {"f", n.frete}, {"t", total}, {"q", peso}, {"vol", static_cast<int>(n.linhas.size()) * 6},
                   {"obs", n.observacao ? db::Value(std::string(n.observacao)) : db::Value()},
                   {"taxa", n.frete > 0 ? db::Value(12) : db::Value()}, {"u", user}});
    for (const Linha& l : n.linhas) {
      // The last digit comes from the running counter, so the ids are 8811011 to 8811013, then
      // 8811024 and 8811035. Ten successive counts have ten different last digits, so ids stay
      // unique up to ten lines an invoice; an eleventh would repeat the first.
      const int id = n.nota * 10 + (++item % 10);
      const double valor = std::round(l.peso * l.preco * 100) / 100;
      // Taken on the line's full value, with the order's discount left out: 7017.56 x 12 =
      // 84210.72 rounds to 84211, hence 842.11.
      const double icms = std::round(valor * 12) / 100;
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                    " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:i, :s, :p, 6, 6, 6, 6, :q, :pr, :v, 1)",
                    {{"i", id}, {"s", n.nota}, {"p", l.produto}, {"q", l.peso}, {"pr", l.preco}, {"v", valor}});
      // :i is the item's own key and also its SEQUENCIAL_ITEM_PEDIDO, which is how the invoice
      // item finds the order item inserted just before. DESCONTO is 0 because the discount is held
      // on the order.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
                    " TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS,"
                    " ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:i, :s, :p, :i, '6101', '000', 'P', 6, :q, :pr, 0, :v, :v, 12,"
                    " :icms)",
                    {{"i", id}, {"s", n.nota}, {"p", l.produto}, {"q", l.peso}, {"pr", l.preco}, {"v", valor},
                     {"icms", icms}});
      // The same id once more, as the lot's key and as its reference to both items. The lot
      // repeats the line's quantity and full weight, so the two agree.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
                    " ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO)"
                    " VALUES (:i, :i, :i, :s, :p, 6, :q)",
                    {{"i", id}, {"s", n.nota}, {"p", l.produto}, {"q", l.peso}});
    }
    // One title in carteira (kind 803) a month ahead, numbered after the stored invoice number.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                  " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 60, :num, 8820, :nota, 8820, 803, :d, :d + 30, :d + 30,"
                  " :v, 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                  {{"num", std::to_string(n.numero) + "-1"}, {"nota", n.nota}, {"d", hoje}, {"v", total}, {"u", user}});
    // Takes the title's number from CURRVAL, so it depends on the title insert just above having
    // run in this session. The order and the invoice share one key, hence n.nota in both binds.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                  " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                  " FROM DUAL",
                  {{"p", n.nota}, {"nota", n.nota}});
  }
}

}  // namespace database::demo
