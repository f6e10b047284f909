/*
 * Builds a small database of companies, clients, products and returns before each test, then lets
 * the test select returns, run a layout and read the outcome. Devolucao writes the linked rows one
 * return needs, and SetUp reshapes some of them into special cases. A test calls Seleciona before
 * Imprime, because the layout works from the selection and the current return that the screen
 * holds. The outcome is then read from two sides: Situacao, NumeroImpresso and Sequencia query the
 * tables, while Paginas, Linha and Trecho read the jobs kept in captura.
 */
#include "printing/tests/NotaDevolucaoTeste.h"

#include <regex>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Form.h"
#include "printing/U_ImpressaoNotaDevolucao.h"

namespace nota_devolucao_teste {

namespace {

// Keys of one return's rows: its outgoing invoice, entry invoice and returned-invoice row.
int Saida(int devolucao) { return 1000 + devolucao; }
// The offsets 2000 and 3000 also stand as literals in the tests (2000 + excede, 3000 + excede), so
// changing them here means changing them there. Return 4 has the keys 1004, 2004 and 3004: with
// ids below 1000 the three ranges never meet, and a key used against the wrong table finds no row
// instead of a wrong one.
int Entrada(int devolucao) { return 2000 + devolucao; }
int Retornada(int devolucao) { return 3000 + devolucao; }

}  // namespace

void NotaDevolucaoTeste::SetUp() {
  // The inherited set-up runs first because the inserts, the form and its database all go through
  // inherited members.
  LadoFaturamentoTeste::SetUp();
  // Each sequence starts just below the numbers of that company's returns (5000 against 5001, 4000
  // against 4001), so printing an unprinted one has to raise it and a test can see the write-back.
  for (const auto& [empresa, sequencia] : std::vector<std::pair<int, int>>{{1, 5000}, {4, 4000}, {5, 5500}, {6, 6000}}) {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, UF)"
        " VALUES (:c, 'FRIGORIFICO ' || :c, 'FRIG', 55, 'MS')",
        {{"c", empresa}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (:c, :s)",
        {{"c", empresa}, {"s", sequencia}});
  }
  // Rows go in after the rows they refer to: entity before client, ICMS group before its item and
  // the products. Product 1 has a billing description that differs from its plain one, and product
  // 2 has none, so the forms' choice of text shows in the output.
  for (const char* s : {
           "INSERT INTO TALVO.CONFIG_TALVO (CONTROLA_FORMULARIO, CALCULO_FATURAMENTO) VALUES (0, 'METODO_A')",
           "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE)"
           " VALUES (1, 'VENDA', '1', 'NF')",
           "INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME)"
           " VALUES ('1.202', 'DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO DENTRO DO ESTADO')",
           "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 2)",
           "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MS', 'MATO GROSSO DO SUL', 1)",
           "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF)"
           " VALUES (1, 100, 'ACOUGUE CENTRAL LTDA', '12.345.678/0001-90', 'SP')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
           " ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF, FONE) VALUES (100, 1, 'ACOUGUE CENTRAL LTDA', 'J',"
           " '12345678000190', '110042490114', 'RUA DAS FLORES', '120', 'CENTRO', 'SAO PAULO', '01001000', 'SP',"
           " '1133334444')",
           "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF)"
           " VALUES (2, 200, 'JOAO PECUARISTA', '12345678909', 'MS')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL,"
           " ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF) VALUES (200, 2, 'JOAO PECUARISTA', 'F', '12345678909', '9988',"
           " 'AV. CENTRAL', '5', 'VILA NOVA', 'CAMPO GRANDE', '79000000', 'MS')",
           "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF) VALUES (3, 300, 'CARNES DEL SUR SA', 'EX')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, ENDERECO, NUMERO,"
           " CIDADE, CEP, UF) VALUES (300, 3, 'CARNES DEL SUR SA', 'E', 'AV. LIBERTADOR', '900', 'ASUNCION', '1209', 'EX')",
           "INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF,"
           " CGC, INSCRICAO_ESTADUAL, PLACA_VEICULO) VALUES (1, 'TRANSPORTES RAPIDO LTDA', 'ROD. BR 163', '5',"
           " 'CAMPO GRANDE', 'MS', '55666777000188', '283000111', 'ABC1D23')",
           // The property's producer registration is the one the forms print.
           "INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF,"
           " INSCRICAO_ESTADUAL, INSCRICAO_PRODUTOR) VALUES (7, 'SITIO D''AGUA', 'ESTRADA D''AGUA KM 4', 'TERENOS',"
           " '79190000', 'MS', '111222333', '283445566')",
           "INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESCRICAO) VALUES (1, 'CARNES')",
           "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
           " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) VALUES (1, 1, 1, 2, '000', 12)",
           "INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO)"
           " VALUES (1, '02013000', 'A')",
           "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO,"
           " UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS)"
           " VALUES (1, '1010', 'PICANHA', 'PICANHA BOVINA RESFRIADA', 'KG', 1, 1)",
           "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
           " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (2, '2020', 'FIGADO BOVINO CONGELADO', 'CX', 1, 1)",
       })
    Sql(s);

  // 1: the full return. Picanha stands on two lines of the returned invoice.
  Devolucao(1, 1, 5001, 0);
  // Devolucao was called with no items and left the totals at 0, so they are set here. They add
  // up: 540 of products + 35 freight + 4.5 other expenses = 579.5, and the net weight 25 is the 20
  // + 5 of the two returned items below. The observation holds a line break on purpose.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = 1, TIPO_FRETE = 'C', FRETE = 35,"
      " DESPESAS_ACESSORIAS = 4.5, TOTAL_PRODUTOS = 540, VALOR_TOTAL = 579.5, ESPECIE_VOLUMES = 'CAIXAS',"
      " PESO_BRUTO = 26.5, PESO_LIQUIDO = 25, OBSERVACOES = :o WHERE SEQUENCIAL_NOTA_ENTRADA = :k",
      {{"o", "MERCADORIA DEVOLVIDA POR AVARIA NO TRANSPORTE.\r\nCONFERIDA NA DOCA 2."}, {"k", Entrada(1)}});
  for (const auto& [item, produto] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 1}})
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
        " DESCONTO, ALIQUOTA_IPI, VALOR_IPI) VALUES (:i, :n, :p, 0, 5, 2)",
        {{"i", 100 + item}, {"n", Saida(1)}, {"p", produto}});
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (11, :r, 1, 2, 20, 25)",
      {{"r", Retornada(1)}});
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
      " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (12, :r, 2, 1, 5, 40)",
      {{"r", Retornada(1)}});
  // The three discount rows differ in type and in whether they carry a value, and the tests count
  // exactly two printed discounts; another row here would change that count and the golden pages.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR, TIPO_DESCONTO,"
      " PERCENTUAL) VALUES (1, :n, 13.5, 'CO', 2.5)",
      {{"n", Saida(1)}});
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR, TIPO_DESCONTO,"
      " PERCENTUAL) VALUES (2, :n, 0, 'PR', 0)",
      {{"n", Saida(1)}});
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR, TIPO_DESCONTO,"
      " PERCENTUAL) VALUES (3, :n, 9, 'ES', 1)",
      {{"n", Saida(1)}});
  // Each tax is its base times its rate: 540 at 12 % gives 64.8, 100 at 5 % gives 5, and 120 at 17
  // % gives 20.4. Keep the three figures in step when changing one.
  const struct {
    int id, tipo;
    double base, aliquota, imposto;
  } tributos[] = {{1, 1, 540, 12, 64.8}, {2, 2, 100, 5, 5}, {3, 5, 120, 17, 20.4}};
  for (const auto& t : tributos)
    Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (:i, :k, :t, '1.202', :b, :a, :v)",
        {{"i", t.id}, {"k", Entrada(1)}, {"t", t.tipo}, {"b", t.base}, {"a", t.aliquota}, {"v", t.imposto}});
  // 2: a foreign client, no carrier; 3: a person printed before.
  Devolucao(2, 1, 5002, 1);
  // Devolucao puts client 100 on both invoices, so a return for another client needs both the
  // entry and the outgoing invoice changed.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 300 WHERE SEQUENCIAL_NOTA_ENTRADA = :k", {{"k", Entrada(2)}});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 300 WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", Saida(2)}});
  Devolucao(3, 1, 5003, 1, "I");
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 200 WHERE SEQUENCIAL_NOTA_ENTRADA = :k", {{"k", Entrada(3)}});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 200 WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", Saida(3)}});
  // Devolucao stores the situation but not the printed number, so a return that counts as already
  // printed needs it set here. Its 5003 is above the sequence, yet a run over returns 1, 2 and 3
  // must end at 5002: a reprint does not raise the sequence.
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET NUMERO_NOTA_ENTRADA = 5003 WHERE ID_DEVOLUCAO_CLIENTE = 3");
  Devolucao(4, 4, 4001, 1);
  Devolucao(5, 5, 5501, 1);
  Devolucao(6, 6, 6001, 1);
  // 7: seven returned outgoing invoices.
  Devolucao(7, 1, 5007, 1);
  // Six more invoices join the one Devolucao made, 7007, and become 7701 to 7706. Their keys 1701
  // to 1706 and 3701 to 3706 equal those that return ids 701 to 706 would get, so tests should add
  // returns with lower ids.
  for (int i = 1; i <= 6; ++i) {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (:k, 1, :n, 'I', 100, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'))",
        {{"k", 1700 + i}, {"n", 7700 + i}});
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
        " SEQUENCIAL_NOTA_SAIDA) VALUES (:r, 7, :k)",
        {{"r", 3700 + i}, {"k", 1700 + i}});
  }

  // The layouts must be registered before Imprime can find them by routine name. The capture comes
  // last, and TearDown takes these three steps back in the opposite order.
  RegistraLayoutsNotaDevolucao();
  tela = ui::Form::Create<TF_Devolucao_Nota_Saida>(app.get(), &module_.Database1);
  captura = std::make_unique<print::Captura>();
}

void NotaDevolucaoTeste::TearDown() {
  captura.reset();
  // tela is a raw pointer, so it is freed by hand, while the inherited application and database it
  // was created with still exist.
  ui::Free(tela);
  // This list is kept by hand. A routine that SetUp registers but that is missing here is not
  // removed by this class and would remain for the next test.
  for (const char* r : {"ImprimeNotaDevolucaoVessaro", "ImprimeNotaDevolucaoVessaroSelbra",
                        "ImprimeNotaDevolucaoVessaroDunqui", "ImprimeNotaDevolucaoSolamira",
                        "ImprimeNotaDevolucaoVessaroContinuo", "ImprimeNotaDevolucaoLindavar",
                        "ImprimeNotaDevolucaoPirelto", "ImprimeNotaDevolucaoOstreva", "ImprimeNotaDevolucaoKalumboNorte",
                        "ImprimeNotaDevolucaoBralmira", "ImprimeNotaDevolucaoBralmiraNovo"})
    RemoveLayoutImpressao(r);
  LadoFaturamentoTeste::TearDown();
}

// The order of the list matters: the first return becomes the current one and its entry invoice
// supplies the company, so {4, 1} lists company 4 although return 1 belongs to company 1. An empty
// list ends in Lista(0, 0).
void NotaDevolucaoTeste::Seleciona(const std::vector<int>& devolucoes) {
  // Clearing first lets a test call this several times, with each selection replacing the one
  // before.
  LimpaClausulaIn(0);
  for (int k : devolucoes) InsereClausulaIn(0, TVariant::Float(k));
  double empresa = 0;
  if (!devolucoes.empty())
    empresa = session_
                  ->QueryValue("SELECT NE.CODIGO_EMPRESA FROM TALVO_VEN.DEVOLUCAO_CLIENTE D JOIN TALVO_MAT.NOTA_ENTRADA NE"
                               " ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE D.ID_DEVOLUCAO_CLIENTE = :d",
                               {{"d", devolucoes.front()}})
                  .AsFloat();
  tela->Lista(empresa, devolucoes.empty() ? 0 : devolucoes.front());
}

// Chains five tables: outgoing invoice, entry invoice, return, the link from the return to the
// outgoing invoice, and the items, which hang on that link and not on the return itself. The
// outgoing number follows from the id, so return 7 refers to invoice 7007.
void NotaDevolucaoTeste::Devolucao(int id, int empresa, int numero, int itens, const std::string& situacao) {
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (:k, :e, :n, 'I', 100, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'))",
      {{"k", Saida(id)}, {"e", empresa}, {"n", 7000 + id}});
  // The entry is marked "I" only when the return is, and "G" for any other value, while the return
  // row keeps the text as given. The totals follow the items written below, each one unit at 10:
  // three items give 30.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, CODIGO_CLIENTE,"
      " DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE)"
      " VALUES (:k, :e, :n, :s, 100, TO_DATE('10/03/2026', 'DD/MM/YYYY'), TO_DATE('11/03/2026', 'DD/MM/YYYY'), :t, :t,"
      " 'F')",
      {{"k", Entrada(id)}, {"e", empresa}, {"n", numero}, {"s", situacao == "I" ? "I" : "G"}, {"t", itens * 10.0}});
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO, SITUACAO)"
      " VALUES (:d, :k, TO_DATE('10/03/2026', 'DD/MM/YYYY'), :s)",
      {{"d", id}, {"k", Entrada(id)}, {"s", situacao}});
  Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA)"
      " VALUES (:r, :d, :k)",
      {{"r", Retornada(id)}, {"d", id}, {"k", Saida(id)}});
  // Item keys leave room for 100 items per return: return 21 uses 102101 onwards, and a 101st item
  // would take the first key of return 22. With 0 items the loop writes none and the caller adds
  // its own, as SetUp does for return 1.
  for (int i = 1; i <= itens; ++i)
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :r, 2, 1, 2, 10)",
        {{"i", 100000 + id * 100 + i}, {"r", Retornada(id)}});
}

// The same impressora serves each call, so an option a test sets on it, such as the preview, stays
// on for later runs in that test. An abort raised by the layout passes through to the caller.
void NotaDevolucaoTeste::Imprime(const std::string& rotina) {
  ImprimeLayout(rotina, TipoImpressao::NotaDevolucao, static_cast<ui::Component*>(tela), &impressora);
}

std::string NotaDevolucaoTeste::Situacao(int devolucao) {
  return session_
      ->QueryValue("SELECT SITUACAO FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :d", {{"d", devolucao}})
      .AsString();
}

// The value is handed back unconverted because Devolucao leaves this column unset; callers convert
// it once a run has written it.
db::Value NotaDevolucaoTeste::NumeroImpresso(int devolucao) {
  return session_->QueryValue("SELECT NUMERO_NOTA_ENTRADA FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :d",
                              {{"d", devolucao}});
}

double NotaDevolucaoTeste::Sequencia(int empresa) {
  return session_
      ->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e", {{"e", empresa}})
      .AsFloat();
}

// Joins the jobs in the order they were captured. A time such as 14:05:09 becomes HH:MM:SS, which
// is just as wide, so the columns after it stay in place for the golden comparison; dates with
// slashes do not match.
std::string NotaDevolucaoTeste::Paginas() {
  std::string s;
  for (const auto& t : captura->Trabalhos()) s += print::TextoGolden(t);
  // The entry time is the server's clock.
  return std::regex_replace(s, std::regex(R"(\b\d\d:\d\d:\d\d\b)"), "HH:MM:SS");
}

// Jobs count from 0 and pages from 1. A job or page that does not exist throws instead of giving
// an empty line, page 0 included, since its index wraps to a huge value.
std::string NotaDevolucaoTeste::Linha(size_t trabalho, int pagina, int linha) {
  return captura->Trabalhos().at(trabalho).paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
}

std::string NotaDevolucaoTeste::Trecho(int pagina, int linha, int coluna, size_t n) {
  const std::string l = Linha(captura->Trabalhos().size() - 1, pagina, linha);
  // Columns count from 1. On a line of 5 characters column 5 gives the last one and column 6 gives
  // an empty string; without the test, substr would throw for columns further out.
  return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
}

}  // namespace nota_devolucao_teste
