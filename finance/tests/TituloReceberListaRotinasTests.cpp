// The title list reads its rates and values (the day's and the issue day's
// rate, the exchange gain or loss, what was received, the updated, open and
// cancelled values) in its own statement instead of calling the database
// routines once per title, and sums the receipts and slips once over the
// selected titles instead of once per title. The routine and nested form is
// kept here as the reference: on titles covering the routines' cases, listed
// whole and searched by client, both forms give the same rows, every column
// alike in value and type.
#include <string>
#include <vector>

#include "finance/tests/TituloReceberFixture.h"

using titulo_teste::TituloFixture;

namespace {

// The routine form of the two parts of the list statement that read the rates
// and values: the outer select's columns from the day's rate on to the open
// value, and the select that computes the rates and values once per title.
const char* const kExternoRotinas =
    "       NVL(NULLIF(X.TR_INDICE_HOJE, 0), TALVO_FIN.VALOR_INDICE(X.CODIGO_INDICE, TRUNC(SYSDATE) - 1)) COTACAO_HOJE,\n"
    "       TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(X.CHAVE) VALOR_CANCELADO,\n"
    "       CASE WHEN X.ESTRANGEIRA = 1\n"
    "            THEN ROUND(X.VALOR - ROUND(X.TR_LIQUIDADO, 2), 2) * NVL(NULLIF(X.TR_INDICE_HOJE, 0),\n"
    "                   TALVO_FIN.VALOR_INDICE(X.CODIGO_INDICE, TRUNC(SYSDATE) - 1))\n"
    "            ELSE X.TR_ATUALIZADO END VALOR_ATUALIZADO,\n"
    "       CASE WHEN X.ESTRANGEIRA = 1\n"
    "            THEN ROUND(X.VALOR - ROUND(X.TR_LIQUIDADO, 2), 2) * NVL(NULLIF(X.TR_INDICE_HOJE, 0),\n"
    "                   TALVO_FIN.VALOR_INDICE(X.CODIGO_INDICE, TRUNC(SYSDATE) - 1))\n"
    "            ELSE X.TR_ABERTO END VALOR_ABERTO,\n";
const char* const kPorTituloRotinas =
    "  FROM (SELECT Y.*,\n"
    "               TALVO_FIN.VALOR_INDICE(Y.CODIGO_INDICE, TRUNC(SYSDATE)) TR_INDICE_HOJE,\n"
    "               TALVO_FIN.VALOR_INDICE(Y.CODIGO_INDICE, Y.DATA_EMISSAO) TR_INDICE_EMISSAO,\n"
    "               CASE WHEN NVL(Y.VALOR_LUCRO_PERDA, 0) <> 0 AND Y.CODIGO_INDICE_LUCRO_PERDA <> Y.CODIGO_INDICE\n"
    "                    THEN TALVO_FIN.VALOR_TITULO_LUCRO_PERDA(Y.CHAVE, Y.DIA_VALOR) END TR_LUCRO_PERDA,\n"
    "               TALVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(Y.CHAVE, TRUNC(SYSDATE), Y.CODIGO_INDICE) TR_LIQUIDADO,\n"
    "               CASE WHEN Y.ESTRANGEIRA = 1 THEN NULL\n"
    "                    ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(Y.CHAVE) END TR_ATUALIZADO,\n"
    "               CASE WHEN Y.ESTRANGEIRA = 1 THEN NULL\n"
    "                    ELSE TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(Y.CHAVE) END TR_ABERTO";
// The routine form of the slip columns and of the receipt figures of the
// grouped pass: one nested count or sum per title.
const char* const kPorTituloAninhado =
    "          FROM (SELECT S.*,\n"
    "                       (SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEB_INCONSISTENCIA XI\n"
    "                         WHERE XI.SEQUENCIAL_TITULO_RECEBER = S.CHAVE) QTDE_INCONSISTENCIAS,\n"
    "                       (SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO XB\n"
    "                         WHERE XB.SEQUENCIAL_TITULO_RECEBER = S.CHAVE) QTDE_BOLETOS,\n"
    "                       CASE WHEN EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_RECEBER_BOLETO XB\n"
    "                                          WHERE XB.SEQUENCIAL_TITULO_RECEBER = S.CHAVE)\n"
    "                             AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_RECEB_INCONSISTENCIA XI\n"
    "                                              WHERE XI.SEQUENCIAL_TITULO_RECEBER = S.CHAVE)\n"
    "                            THEN 'Sim' ELSE 'Não' END GERADO,\n"
    "                       G.TR_RECEBIDO_BANCO, G.TR_RECEBIDO_CHEQUE, G.TR_RECEBIDO_FATURA,\n"
    "                       COALESCE(G.TR_RECEBIMENTOS, 0) TR_RECEBIMENTOS, NVL(G.TR_CANCELADO, 0) TR_CANCELADO\n"
    "                  FROM TR_SELECAO S LEFT JOIN TR_POR_TITULO G ON G.CHAVE = S.CHAVE) Y";

// Replaces the text from the line that holds `inicio` up to the end of `fim`.
std::string TrocaTrecho(const std::string& sql, const std::string& inicio, const std::string& fim,
                        const std::string& por) {
  size_t a = sql.find(inicio);
  const size_t b = sql.find(fim, a);
  if (a == std::string::npos || b == std::string::npos) return {};
  a = sql.rfind('\n', a) + 1;
  return sql.substr(0, a) + por + sql.substr(b + fim.size());
}

struct Linhas {
  std::vector<std::string> colunas;
  std::vector<std::vector<db::Value>> linhas;
};

class ListaRotinas : public TituloFixture {
protected:
  Linhas Le(const std::string& sql, const db::Params& params) {
    db::Statement st = session->Prepare(sql);
    st.BindAll(params);
    Linhas r;
    for (int i = 0; i < st.ColumnCount(); ++i) r.colunas.push_back(st.ColumnName(i));
    while (st.Step()) {
      std::vector<db::Value> l;
      for (int i = 0; i < st.ColumnCount(); ++i) l.push_back(st.Column(i));
      r.linhas.push_back(std::move(l));
    }
    return r;
  }
  // Reads the list's statement as it stands and its routine form, ordered by
  // key so both step the rows alike, and compares every row and column.
  void ComparaComRotinas(int64_t titulos) {
    std::string novo = Q().SQL().Text();
    const size_t ordem = novo.find("/*ORDENACAO*/");
    ASSERT_NE(ordem, std::string::npos);
    novo.replace(ordem, 13, " ORDER BY CHAVE");
    const db::Params params = Q().Params().ToBindParams();

    std::string antigo = TrocaTrecho(novo, "COTACAO_HOJE,", "VALOR_ABERTO,\n", kExternoRotinas);
    ASSERT_FALSE(antigo.empty());
    antigo = TrocaTrecho(antigo, "  FROM (SELECT Y.*,", "TR_ABERTO", kPorTituloRotinas);
    ASSERT_FALSE(antigo.empty());
    antigo = TrocaTrecho(antigo, "          FROM (SELECT S.*,", "G.CHAVE = S.CHAVE) Y", kPorTituloAninhado);
    ASSERT_FALSE(antigo.empty());
    EXPECT_EQ(novo.find("TALVO_FIN.VALOR_INDICE"), std::string::npos);
    EXPECT_EQ(novo.find("VALOR_LIQUIDADO("), std::string::npos);
    EXPECT_EQ(novo.find("VALOR_CANCELADO("), std::string::npos);

    const Linhas esperado = Le(antigo, params);
    const Linhas obtido = Le(novo, params);
    ASSERT_EQ(obtido.colunas, esperado.colunas);
    ASSERT_EQ(obtido.linhas.size(), static_cast<size_t>(titulos));
    ASSERT_EQ(obtido.linhas.size(), esperado.linhas.size());
    auto texto = [](const db::Value& v) {
      return v.IsNull() ? std::string("<null>")
                        : (v.IsInteger() ? "int " : v.IsFloat() ? "float " : v.IsText() ? "text " : "") + v.AsString();
    };
    for (size_t l = 0; l < esperado.linhas.size(); ++l)
      for (size_t c = 0; c < esperado.colunas.size(); ++c)
        EXPECT_EQ(obtido.linhas[l][c], esperado.linhas[l][c])
            << "title " << texto(esperado.linhas[l][0]) << ", column " << esperado.colunas[c] << ": "
            << texto(obtido.linhas[l][c]) << " instead of " << texto(esperado.linhas[l][c]);
  }
  void Recebimento(const char* tabela, int id, int titulo, double dia, double valor, int cancelado = 0) {
    const std::string t(tabela);
    if (t == "RECEBIMENTO_TITULO")
      Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA,"
          " VALOR_BRUTO, VALOR_LIQUIDO, CANCELADO) VALUES (:i, :k, :d, :v, :v, :c)",
          {{"i", id}, {"k", titulo}, {"d", dia}, {"v", valor}, {"c", cancelado}});
    else if (t == "RECEBIMENTO_TITULO_CHEQUE")
      Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, DATA,"
          " VALOR_LIQUIDO) VALUES (:i, :k, :d, :v)",
          {{"i", id}, {"k", titulo}, {"d", dia}, {"v", valor}});
    else
      Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA,"
          " VALOR_LIQUIDO) VALUES (:i, :k, :d, :v)",
          {{"i", id}, {"k", titulo}, {"d", dia}, {"v", valor}});
  }
  void Altera(int k, const std::string& atribuicoes, db::Params p = {}) {
    p.push_back({"k", k});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET " + atribuicoes + " WHERE SEQUENCIAL_TITULO_RECEBER = :k", p);
  }
};

}  // namespace

TEST_F(ListaRotinas, TheListReadsTheSameRatesAndValuesAsTheRoutines) {
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  // The dollar has a rate today and on the issue days below, the euro only
  // yesterday and ten days ago; a day's rate of 0 falls back on yesterday's.
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 5.123456)", {{"d", hoje - 10}});
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, :d, 6.25)", {{"d", hoje - 1}});
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, :d, 6.4)", {{"d", hoje - 10}});

  // Open, not yet due.
  Titulo({.valor = 1234.56});
  // Overdue with fine and daily interest; another overdue without them.
  const int vencido = Titulo({.valor = 999.99, .vencimento = hoje - 17});
  Altera(vencido, "MULTA = 2, MORA_DIARIA = 0.33");
  Titulo({.valor = 10, .vencimento = hoje - 1});
  // Settled by bank, cheque and invoice receipts; one bank receipt cancelled
  // and one dated tomorrow, which the list does not count yet.
  const int recebido = Titulo({.valor = 300, .vencimento = hoje - 5, .cliente = 2, .baixa = hoje - 1});
  Altera(recebido, "VALOR_BAIXADO = 300");
  Recebimento("RECEBIMENTO_TITULO", 1, recebido, hoje - 2, 100.1);
  Recebimento("RECEBIMENTO_TITULO", 2, recebido, hoje - 2, 40, 1);
  Recebimento("RECEBIMENTO_TITULO", 3, recebido, hoje + 1, 7);
  Recebimento("RECEBIMENTO_TITULO_CHEQUE", 1, recebido, hoje - 1, 99.9);
  Recebimento("RECEBIMENTO_FATURA", 1, recebido, hoje, 60);
  // A deleted receipt kept among the cancelled ones.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CANCELADO (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_RECEBIMENTO,"
      " DATA_BAIXA, VALOR) VALUES (:k, 9, :d, 12.34)",
      {{"k", recebido}, {"d", hoje - 3}});
  // Partly settled: an amount settled and one cheque so far, overdue.
  const int parcial = Titulo({.valor = 500, .vencimento = hoje - 3});
  Altera(parcial, "VALOR_BAIXADO = 125.5, MULTA = 10");
  Recebimento("RECEBIMENTO_TITULO_CHEQUE", 2, parcial, hoje - 1, 125.5);
  // Settled without receipt rows: the recorded received value, or the
  // settled value when none was recorded; one settled only tomorrow.
  Titulo({.valor = 80, .baixa = hoje - 4});
  const int semRecebido = Titulo({.valor = 81, .baixa = hoje - 4});
  Altera(semRecebido, "VALOR_RECEBIDO = NULL, VALOR_BAIXADO = 79");
  Titulo({.valor = 82, .baixa = hoje + 1});
  // Dollar titles: issued ten days ago, issued on a day without a rate, one
  // overdue with fine and interest and settled in part, one with an exchange gain fixed in reais, one with a gain
  // in its own currency (not applied).
  for (double emissao : {hoje - 10, hoje - 11}) {
    const int k = Titulo({.valor = 100});
    Altera(k, "CODIGO_INDICE = 2, DATA_EMISSAO = :e", {{"e", emissao}});
  }
  const int dolarParcial = Titulo({.valor = 250, .vencimento = hoje - 2});
  Altera(dolarParcial, "CODIGO_INDICE = 2, DATA_EMISSAO = :e, VALOR_BAIXADO = 50, MULTA = 2, MORA_DIARIA = 0.4",
         {{"e", hoje - 10}});
  Recebimento("RECEBIMENTO_TITULO", 4, dolarParcial, hoje - 1, 50);
  const int ganho = Titulo({.valor = 100});
  Altera(ganho, "CODIGO_INDICE = 2, DATA_EMISSAO = :e, VALOR_LUCRO_PERDA = 12.5, CODIGO_INDICE_LUCRO_PERDA = 1",
         {{"e", hoje - 10}});
  const int ganhoProprio = Titulo({.valor = 100});
  Altera(ganhoProprio, "CODIGO_INDICE = 2, VALOR_LUCRO_PERDA = -3, CODIGO_INDICE_LUCRO_PERDA = 2");
  // Euro titles (a currency the configuration does not name): no rate today,
  // so yesterday's; one issued on a rated day and partly received; one with a
  // loss fixed in reais.
  const int euro = Titulo({.valor = 200});
  Altera(euro, "CODIGO_INDICE = 3");
  const int euroParcial = Titulo({.valor = 200.75, .vencimento = hoje - 30, .cliente = 2});
  Altera(euroParcial, "CODIGO_INDICE = 3, DATA_EMISSAO = :e", {{"e", hoje - 10}});
  Recebimento("RECEBIMENTO_FATURA", 2, euroParcial, hoje - 1, 33.33);
  const int euroPerda = Titulo({.valor = 40});
  Altera(euroPerda, "CODIGO_INDICE = 3, DATA_EMISSAO = :e, VALOR_LUCRO_PERDA = -7.77, CODIGO_INDICE_LUCRO_PERDA = 1",
         {{"e", hoje - 10}});
  // Nulls: no currency, no issue day, no value, no bank nor collection
  // species, no client (the account names it).
  const int semMoeda = Titulo({.valor = 55, .vencimento = hoje - 8});
  Altera(semMoeda, "CODIGO_INDICE = NULL, MULTA = 1");
  const int semEmissao = Titulo({.valor = 66, .vencimento = hoje - 8});
  Altera(semEmissao, "DATA_EMISSAO = NULL, CODIGO_BANCO = NULL, SEQUENCIAL_CONTA_CORRENTE = NULL,"
                     " ID_ESPECIE_COBRANCA = NULL");
  const int semValor = Titulo({.cliente = 0});
  Altera(semValor, "VALOR = NULL, VALOR_RECEBIDO = NULL, ID_ESPECIE_COBRANCA = 50");
  // A slip stored for one title, a slip with a failed generation for another.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,"
      " DATA_CRIACAO, VALOR_BOLETO) VALUES (1, :k, 'boleto.pdf', :h, 300)",
      {{"k", recebido}, {"h", hoje}});
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,"
      " DATA_CRIACAO, VALOR_BOLETO) VALUES (2, :k, 'boleto.pdf', :h, 500)",
      {{"k", parcial}, {"h", hoje}});
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER,"
      " MENSAGEM) VALUES (1, :k, 'CEP inválido')",
      {{"k", parcial}});
  const int64_t titulos = Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER");

  // The list as the search opens it over every situation.
  Lista();
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->B_Pesquisa->Click();
  ASSERT_EQ(Q().RecordCount(), titulos);
  ASSERT_NO_FATAL_FAILURE(ComparaComRotinas(titulos));

  // The clerk's search by client: the figures are summed over that client's
  // titles alone, and the other client's receipts and slips reach no row.
  lista->ComboBox1->SetItemIndex(15);
  lista->ComboBox2->SetText("=");
  lista->Word_Search->SetText("2");
  lista->B_Pesquisa->Click();
  ASSERT_EQ(Q().RecordCount(), 2);
  ASSERT_NO_FATAL_FAILURE(ComparaComRotinas(2));
}

// The open value is what is left to receive, never below 0 (a title settled
// for more than its value owes nothing); a title falls overdue, and takes its
// fine and interest, only the day after its due date. The list and the
// routines agree on each.
TEST_F(ListaRotinas, TheOpenValueStopsAtZeroAndATitleDueTodayIsNotOverdue) {
  const int aMais = Titulo({.valor = 100});
  Altera(aMais, "VALOR_BAIXADO = 120");
  const int hojeVence = Titulo({.valor = 500, .vencimento = hoje});
  Altera(hojeVence, "MULTA = 2, MORA_DIARIA = 0.5");
  const int ontemVenceu = Titulo({.valor = 500, .vencimento = hoje - 1});
  Altera(ontemVenceu, "MULTA = 2, MORA_DIARIA = 0.5");
  const int vencidoBaixado = Titulo({.valor = 300, .vencimento = hoje - 2});
  Altera(vencidoBaixado, "VALOR_BAIXADO = 300.01, MULTA = 2");
  const struct {
    const char* nome;
    int titulo;
    double aberto, atualizado;
  } casos[] = {
      {"settled for more than its value", aMais, 0, 0},
      {"due today: no fine nor interest", hojeVence, 500, 500},
      {"due yesterday: 2 % and one day", ontemVenceu, 500, 510.5},
      {"overdue but settled for more: nothing on nothing", vencidoBaixado, 0, 0},
  };
  Lista();
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->B_Pesquisa->Click();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(c.titulo)));
    EXPECT_DOUBLE_EQ(C("VALOR_ABERTO").AsFloat(), c.aberto);
    EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO").AsFloat(), c.atualizado);
    EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:k, TRUNC(SYSDATE)) FROM DUAL",
                           {{"k", c.titulo}})
                         .AsFloat(),
                     c.aberto);
    EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:k, TRUNC(SYSDATE)) FROM DUAL",
                           {{"k", c.titulo}})
                         .AsFloat(),
                     c.atualizado);
  }
}

// A title without a currency (as billing writes its titles) is open and updated in the national
// currency, as one in reais: its value, with the fine and the days' interest once overdue. The
// configuration's foreign currency keeps its own amount; only another currency is converted at
// the day's rate.
TEST_F(ListaRotinas, ATitleWithoutCurrencyIsOpenInTheNationalCurrency) {
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, :d, 6)", {{"d", hoje}});
  const struct {
    const char* nome;
    const char* moeda;
    double valor, vencimento, multa, mora;
    double aberto, atualizado;
  } casos[] = {
      {"no currency, not yet due", "NULL", 700, hoje + 10, 0, 0, 700, 700},
      // 300 + 2 % + 4 days of 0,50
      {"no currency, four days overdue", "NULL", 300, hoje - 4, 2, 0.5, 300, 308},
      {"reais", "1", 700, hoje + 10, 0, 0, 700, 700},
      {"dollars, the configuration's foreign currency", "2", 100, hoje + 10, 0, 0, 100, 100},
      // 100 euros at today's 6
      {"euros", "3", 100, hoje + 10, 0, 0, 600, 600},
  };
  std::vector<int> titulos;
  for (const auto& c : casos) {
    const int k = Titulo({.valor = c.valor, .vencimento = c.vencimento});
    Altera(k, std::string("CODIGO_INDICE = ") + c.moeda + ", MULTA = :m, MORA_DIARIA = :d",
           {{"m", c.multa}, {"d", c.mora}});
    titulos.push_back(k);
  }
  Lista();
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->B_Pesquisa->Click();
  for (size_t i = 0; i < titulos.size(); ++i) {
    SCOPED_TRACE(casos[i].nome);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(titulos[i])));
    ASSERT_FALSE(C("VALOR_ABERTO").IsNull());
    EXPECT_DOUBLE_EQ(C("VALOR_ABERTO").AsFloat(), casos[i].aberto);
    EXPECT_DOUBLE_EQ(C("VALOR_ATUALIZADO").AsFloat(), casos[i].atualizado);
  }
}
