// Stand-alone invoices of goods and services of the Marvosa (71) and
// Tronvale (72) companies, not yet printed:
//   871001 Marvosa 071001: three products (one with its ICMS base reduced),
//          two services (one withholding income tax), two titles;
//   871002 Marvosa 071002: a sale to a public body, with the ICMS it discounts;
//   871003 Marvosa 071003: twelve products and one service over two pages;
//   871004 Tronvale 072001: three products, two services, three titles, the
//          body note and a long additional note;
//   871005 Tronvale 072002: eleven products and six services over two pages.
// Their products are of an ICMS group of their own whose notes apply to the
// client's state under the invoices' order category.
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// One line of an invoice, as the tables below spell it out. The texts point at string literals, so
// nothing here owns or frees them. codigo is null for a service and reaches the database as a
// null; tipo, descricao and cst are turned into std::string unchecked and must not be null.
// reducao is a percentage: 20 leaves 80 % of the line's total in the ICMS base, while irrf is
// stored as given.
struct LinhaMT {
  const char* tipo;  // "P" product, "S" service
  const char *codigo, *descricao;
  double quantidade, unitario, irrf, reducao;
  const char* cst;
};

}  // namespace

// Works in two stages: first the shared rows (companies, natures, tax situations, categories,
// products and ICMS notes), then one pass per invoice that inserts header, lines, totals, taxes
// and titles in that order, since each step reads what the one before stored. Only the natures and
// tax situations are tested for existence here; the categories, the ICMS group with its products
// and notes, and the invoices go in under fixed keys, so the seed counts on those keys being free.
void SeedNotasAvulsasMarvosaTronvale(db::Connection& c, const std::string& user) {
  EmpresaDemo(c, user, 71, "Marvosa Alimentos Ltda", "Marvosa", "Campo Grande");
  // The invoices below are numbered from just above this value: 71001 to 71003 here, and 72001 and
  // 72002 over Tronvale's 72000. Change the two together.
  SequenciaDemo(c, 71, 71000);
  EmpresaDemo(c, user, 72, "Tronvale Frigorífico Ltda", "Tronvale", "Dourados");
  SequenciaDemo(c, 72, 72000);
  // Products are billed under 5101 and services under 5933. A nature that already exists is left
  // with the name it has, as the insert selects a row only when the code is missing.
  for (const char* n : {"5101", "5933"})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT :n,"
                  " CASE WHEN :n = '5101' THEN 'Venda de produção do estabelecimento' ELSE 'Prestação de serviço' END"
                  " FROM DUAL WHERE NOT EXISTS"
                  " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :n)",
                  {{"n", std::string(n)}});
  // The tax situations the public body's discount is reckoned on.
  for (const char* cst : {"000", "020", "090"})
    c.ExecuteWith("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT :c,"
                  " DECODE(:c, '000', 'Tributada integralmente', '020', 'Com redução de base de cálculo', 'Outras')"
                  " FROM DUAL WHERE NOT EXISTS"
                  " (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :c)",
                  {{"c", std::string(cst)}});
  // Four of the five invoices use this category, and the two ICMS notes further down are tied to
  // it.
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE)"
            " VALUES (871001, 'Venda Marvosa e Tronvale (avulsas)', 1, '1', 'NF')");
  // Only invoice 871002 uses this category, which is marked as a sale to a public body. That the
  // category and the invoice share a number means nothing: they are keys of different tables.
  c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SERIE, ESPECIE,"
            " VENDA_ORGAO_PUBLICO) VALUES (871002, 'Venda a órgão público', 1, '1', 'NF', 1)");
  // The firms' own beef products in an ICMS group whose notes apply in Mato
  // Grosso do Sul: deferral, and a base reduced by 20 %.
  c.Execute("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (871001,"
            " 'Carnes bovinas Marvosa e Tronvale')");
  // The invoice lines refer to these products by codigo, not by id, so a code changed here must
  // also be changed in the line tables.
  const struct {
    int id;
    const char *codigo, *descricao, *unidade;
    int classificacao;
  } produtos[] = {{871001, "7101", "Carcaça bovina resfriada", "KG", 1},
                  {871002, "7102", "Picanha bovina congelada", "KG", 1},
                  {871003, "7103", "Miúdos bovinos congelados", "KG", 1}};
  // MIN without a GROUP BY yields exactly one row, so each product is inserted once however many
  // fiscal classifications exist. All three go into group 871001, which must therefore be inserted
  // before them.
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, CODIGO_UNIDADE_PESO)"
                  " SELECT :i, :c, :d, :u, MIN(ID_CLASSIFICACAO_FISCAL), 871001, 'KG' FROM TALVO_FIS.CLASSIFICACAO_FISCAL",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)},
                   {"u", std::string(p.unidade)}});
  // The region code is looked up from the state instead of being written out, and both notes below
  // share it.
  const db::Value regiao = c.QueryValue("SELECT CODIGO_REGIAO_UF FROM TALVO_MAT.ESTADO WHERE UF = 'MS'");
  // A note is stored per group, category, region and tax situation. This one is for situation
  // '000', which the lines without a reduction carry; the public body's invoice has category
  // 871002, for which no note is stored.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS,"
                " SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS,"
                " PERCENTUAL_REDUCAO_BASE, OBSERVACAO) VALUES (871001, 871001, 871001, :r, '000', 12, 0,"
                " 'ICMS DIFERIDO CONFORME ART. 8 DO ANEXO III DO RICMS/MS')",
                {{"r", regiao}});
  // Situation '020' pairs with the 20 % reduction on the 7102 line of the mixed invoice. The
  // invoice totals are reckoned from the line's own reducao and not from this row, so the two
  // percentages have to be kept equal by hand.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS,"
                " SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS,"
                " PERCENTUAL_REDUCAO_BASE, OBSERVACAO) VALUES (871002, 871001, 871001, :r, '020', 12, 20,"
                " 'BASE DO ICMS REDUZIDA EM 20% CONFORME ART. 41 DO ANEXO I DO RICMS/MS')",
                {{"r", regiao}});

  // A fixed client code; this function does not create the client.
  const db::Value cliente = 40;
  // The carrier with the lowest key, whichever that is in the database being seeded.
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  // Read once, so that issue, departure and due dates of all the invoices count from the same day.
  const double hoje = Hoje(c);

  // Shared by invoices 871001 and 871004. Products come to 5177.16 + 5890.00 + 380.00 = 11447.16
  // and services to 2160.00 + 850.00 = 3010.00, 14457.16 in all. The ICMS base is 10269.16,
  // because the 7102 line counts for only 4712.00 of its 5890.00.
  const std::vector<LinhaMT> mista = {
      {"P", "7101", "Carcaça bovina resfriada", 236.4, 21.9, 0, 0, "000"},
      {"P", "7102", "Picanha bovina congelada embalada a vácuo em peças de 1,2 kg", 100, 58.9, 0, 20, "020"},
      {"P", "7103", "Miúdos bovinos congelados", 40, 9.5, 0, 0, "000"},
      {"S", nullptr, "Abate e desossa de 12 bovinos por conta de terceiros, com classificação das carcaças", 12, 180,
       1.5, 0, "090"},
      {"S", nullptr, "Armazenagem em câmara fria", 10, 85, 0, 0, "090"},
  };
  // Products of 6570.00 + 2945.00 = 9515.00, with no reduction, and a service of 400.00: a total
  // of 9915.00 and an ICMS of 1141.80.
  const std::vector<LinhaMT> publica = {
      {"P", "7101", "Carcaça bovina resfriada para a merenda escolar", 300, 21.9, 0, 0, "000"},
      {"P", "7102", "Picanha bovina congelada", 50, 58.9, 0, 0, "000"},
      {"S", nullptr, "Entrega fracionada nas escolas municipais", 1, 400, 0, 0, "090"},
  };
  std::vector<LinhaMT> longaMarvosa, longaTronvale;
  // Quantity and price both grow with i, so the lines can be told apart by their amounts: the
  // first is 21 x 31 = 651.00, the last 32 x 42 = 1344.00. The twelve add up to 11750.00.
  for (int i = 1; i <= 12; ++i)
    longaMarvosa.push_back({"P", "7101", "Corte bovino resfriado", 20.0 + i, 30.0 + i, 0, 0, "000"});
  longaMarvosa.push_back({"S", nullptr, "Embalagem a vácuo dos cortes", 1, 250, 0, 0, "090"});
  for (int i = 1; i <= 11; ++i)
    longaTronvale.push_back({"P", "7101", "Corte bovino resfriado", 15.0 + i, 28.0 + i, 0, 0, "000"});
  // The services run from 100.00 to 600.00, 2100.00 together, and only the first carries an IRRF
  // rate.
  for (int i = 1; i <= 6; ++i)
    longaTronvale.push_back({"S", nullptr, "Embalagem a vácuo", 1, 100.0 * i, i == 1 ? 1.5 : 0, 0, "090"});
  // The table that drives the loop. linhas points at the local vectors above, which stay alive
  // until the function returns; corpo and adicionais may be null, placa may not. The invoices are
  // inserted in this order, which also decides the keys given out by the counters below.
  const struct {
    int chave, empresa, numero, parcelas, categoria;
    const char *corpo, *adicionais, *placa;
    const std::vector<LinhaMT>* linhas;
  } notas[] = {
      {871001, 71, 71001, 2, 871001, "Entregar na câmara 2 do entreposto.",
       "Pedido do cliente 4471; pagamento em carteira.", "HTX4B21", &mista},
      {871002, 71, 71002, 1, 871002, nullptr, "Empenho 2026NE000318 da Secretaria Municipal de Educação.", "HTX4B21",
       &publica},
      {871003, 71, 71003, 1, 871001, nullptr, nullptr, "HTX4B21", &longaMarvosa},
      {871004, 72, 72001, 3, 871001, "Conferir a temperatura na descarga.",
       "Mercadoria transportada sob refrigeração entre 0 e 4 graus; o recebedor confere os lacres antes da descarga.",
       "QAZ7C45", &mista},
      {871005, 72, 72002, 1, 871001, nullptr, nullptr, "QAZ7C45", &longaTronvale},
  };
  // Each counter is raised before use, so the first key is 871001, and none is reset between
  // invoices. The tables above use up 43 line keys, 10 tax keys (two per invoice) and 8 title
  // keys.
  int item = 871000, tributacao = 871000, titulo = 871000;
  for (const auto& n : notas) {
    // The header goes in without totals, which can only be summed once the lines exist. A null
    // text becomes an empty db::Value rather than a std::string, which cannot be built from a null
    // pointer.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
                  " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_FRETE, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS, PLACA_VEICULO)"
                  " VALUES (:k, :e, :n, '1', 'NF', 'G', 'M', :c, :cat, :tr, 'C', '5101', :d, :d, 0, 376.4, 390.5, 22,"
                  " 'CAIXAS', :o, :a, :p)",
                  {{"k", n.chave}, {"e", n.empresa}, {"n", n.numero}, {"c", cliente}, {"cat", n.categoria},
                   {"tr", transportadora}, {"d", hoje},
                   {"o", n.corpo ? db::Value(std::string(n.corpo)) : db::Value()},
                   {"a", n.adicionais ? db::Value(std::string(n.adicionais)) : db::Value()},
                   {"p", std::string(n.placa)}});
    // The first letter of tipo decides unit, nature, ICMS and ISS: a service gets UN, 5933, 0 and
    // 5, anything else KG, 5101, 12 and 0. The quantity is bound once and fills both QUANTIDADE
    // and PESO, and each line's total is rounded to cents before any sum is taken.
    for (const LinhaMT& l : *n.linhas)
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IRRF, ISS, REDUCAO_BASE_ICMS)"
                    " VALUES (:i, :k, :t, :c, :d, :u, :q, :q, :v, ROUND(:q * :v, 2), :nat, :cst, :icms, 0, :irrf, :iss,"
                    " :red)",
                    {{"i", ++item}, {"k", n.chave}, {"t", std::string(l.tipo)},
                     {"c", l.codigo ? db::Value(std::string(l.codigo)) : db::Value()}, {"d", std::string(l.descricao)},
                     {"u", std::string(*l.tipo == 'S' ? "UN" : "KG")}, {"q", l.quantidade}, {"v", l.unitario},
                     {"nat", std::string(*l.tipo == 'S' ? "5933" : "5101")}, {"cst", std::string(l.cst)},
                     {"icms", *l.tipo == 'S' ? 0 : 12}, {"irrf", l.irrf}, {"iss", *l.tipo == 'S' ? 5 : 0},
                     {"red", l.reducao}});
    // The totals as the invoice screen sums its lines; ICMS on the products'
    // reduced base, ISS on the services.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'P'),"
                  " VALOR_TOTAL = (SELECT SUM(I.VALOR_TOTAL) FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
                  " WHERE I.SEQUENCIAL_NOTA_SAIDA = :k),"
                  " BASE_CALCULO_ICMS = (SELECT ROUND(SUM(I.VALOR_TOTAL * (100 - I.REDUCAO_BASE_ICMS) / 100), 2)"
                  " FROM TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'P')"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // A statement of its own, because the right-hand sides of an SQL UPDATE see the row as it was
    // before the statement; joined to the previous one, it would read a base not yet set. For the
    // mixed invoice, 10269.16 x 0.12 gives 1232.30.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_ICMS = ROUND(BASE_CALCULO_ICMS * 0.12, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // Copies base and tax from the header instead of reckoning them again, so it has to follow
    // both updates. The literal 12 must stay in step with the 0.12 above and the lines' rate.
    c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
                  " IMPOSTO_DEBITADO, OBSERVACOES) SELECT :i, N.SEQUENCIAL_NOTA_SAIDA, 1, 1, '5101', N.BASE_CALCULO_ICMS,"
                  " 12, N.VALOR_ICMS, 'Tributada pelo ICMS' FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"i", ++tributacao}, {"k", n.chave}});
    // The ISS is taken on the sum of the services: 3010.00 at 5 % gives 150.50 for the mixed
    // invoice. The aggregate returns a row even when nothing matches, so an invoice without
    // services would get a row with null amounts; every invoice in the table has at least one.
    c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
                  " IMPOSTO_DEBITADO, OBSERVACOES) SELECT :i, :k, 11, 1, '5933', SUM(I.VALOR_TOTAL), 5,"
                  " ROUND(SUM(I.VALOR_TOTAL) * 0.05, 2), 'ISS do municipio' FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
                  " WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'S'",
                  {{"i", ++tributacao}, {"k", n.chave}});
    // Titles fall due 28 days apart, the first 28 days after issue. Each takes the rounded share
    // except the last, which takes what is left, so that they add up to the invoice: 14457.16 in
    // three gives 4819.05, 4819.05 and 4819.06.
    for (int p = 1; p <= n.parcelas; ++p) {
      ++titulo;
      // The number joins the last three digits of the invoice's key, without leading zeros, to the
      // instalment: the third title of 871004 is AV4-3.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL,"
                    " VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL, USUARIO_CRIACAO, DATA_CRIACAO, SEQUENCIAL_ESPECIE_TITULO)"
                    " SELECT :t, N.CODIGO_EMPRESA, :num, N.CODIGO_CLIENTE, N.SEQUENCIAL_NOTA_SAIDA, :d, :v1, :v1,"
                    " CASE WHEN :ultimo = 1 THEN N.VALOR_TOTAL - (:n - 1) * ROUND(N.VALOR_TOTAL / :n, 2)"
                    " ELSE ROUND(N.VALOR_TOTAL / :n, 2) END, 0, 'M', 1, UPPER(:u), :d, 1"
                    " FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :k",
                    {{"t", titulo}, {"num", "AV" + std::to_string(n.chave % 1000) + "-" + std::to_string(p)},
                     {"k", n.chave}, {"d", hoje}, {"v1", hoje + 28.0 * p}, {"n", n.parcelas},
                     {"ultimo", p == n.parcelas ? 1 : 0}, {"u", user}});
      // Ties the title to its invoice; the title's key serves as the key of this row too, so no
      // further counter is needed.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                    " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, :k)",
                    {{"t", titulo}, {"k", n.chave}});
    }
  }
}

}  // namespace database::demo
