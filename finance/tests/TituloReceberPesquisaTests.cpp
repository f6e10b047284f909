// The list's search: each field switches its own criterion block and binds
// its parameter, the situation boxes choose open, overdue and settled
// titles, a key alone finds its title whatever the situation, and a user
// without the right sees only the titles he created.
#include <set>

#include "finance/tests/TituloReceberFixture.h"

using titulo_teste::TituloFixture;

namespace {

// Results are read back from the list's own query, the found rows through Chaves and the switched
// criteria through BlocoLigado. A test fills the tables first, opens the list, sets boxes and
// fields, clicks B_Pesquisa and only then compares.
class Pesquisa : public TituloFixture {
protected:
  // The set drops order and repetition, so a join that returned a title twice would not show here.
  // The walk leaves the query at its end.
  std::set<int> Chaves() {
    std::set<int> r;
    for (Q().First(); !Q().Eof(); Q().Next()) r.insert(static_cast<int>(C("CHAVE").AsInteger()));
    return r;
  }
  // A block counts as switched on when its marker carries (I) in the current SQL text. The number
  // must have two digits, as in "07".
  bool BlocoLigado(const std::string& bloco) {
    return Q().SQL().Text().find("/*CRITERIO-" + bloco + "(I)*/") != std::string::npos;
  }
  // The boxes to check first: a box unchecked last would otherwise check another.
  void Situacao(bool abertos, bool liquidados, bool vencidos) {
    // The two arrays pair by position: CheckBox1 is open, CheckBox2 settled and CheckBox3 overdue.
    ui::CheckBox* caixas[] = {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3};
    const bool marcas[] = {abertos, liquidados, vencidos};
    for (int i = 0; i < 3; ++i)
      if (marcas[i]) caixas[i]->SetChecked(true);
    // Going from open alone to settled alone, CheckBox2 is already checked when CheckBox1 is
    // cleared, so the three are never all clear. At least one flag must be true for the boxes to
    // end as asked.
    for (int i = 0; i < 3; ++i)
      if (!marcas[i]) caixas[i]->SetChecked(false);
  }
};

}  // namespace

TEST_F(Pesquisa, EachFieldSwitchesItsBlockAndBindsItsParameter) {
  const int k = Titulo({.valor = 1500});
  // There is no WHERE, so this must run before the second title is created. Otherwise both would
  // carry the same numbers and the searches would find two.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'NF1520-1', NUMERO_TITULO_BANCO = '101',"
      " CODIGO_REPRESENTANTE = 7, SEQUENCIAL_BORDERO = 4, DATA_BAIXA = NULL");
  Sql("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO) VALUES (4)");
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO)"
      " VALUES (9, 1, 1520, 31)");
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)"
      " VALUES (:k, 9)",
      {{"k", k}});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 9");
  // Order 31 joins the container to exit note 9, which the title points to. That chain lets the
  // invoice and sales order searches reach the title.
  Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (1, 31)");
  Sql("INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, "
      "NUMERO_REFERENCIA_CLIENTE) VALUES (6, 4455, 'FRG-9', 'CLI-7')");
  // No columns are named, so the four values follow the table's column order; 6 is the key of the
  // sales order above.
  Sql("INSERT INTO TALVO_VEN.INVOICE VALUES (1, 1, 6, 'INV-2026-3')");
  Sql("UPDATE TALVO_FIN.CLIENTE SET NOME_FANTAZIA = 'MERCADO CENTRAL' WHERE CODIGO_CLIENTE = 1");
  // This row makes GERADO read "Sim" for k; the other title gets none.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) VALUES (1, :k)",
      {{"k", k}});
  // Another title none of the searches finds; names in upper case, as the
  // search upper-cases what is typed.
  const int outro = Titulo({.valor = 80, .cliente = 0, .empenho = 3201});
  // Issued yesterday and due on hoje + 20, this title escapes the date searches on hoje and hoje +
  // 10, yet sits on the last day of the period tried further down.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 2, DATA_EMISSAO = :e, DATA_VENCIMENTO = :v,"
      " DATA_VENCIMENTO_ORIGINAL = :v WHERE SEQUENCIAL_TITULO_RECEBER = :k",
      {{"e", hoje - 1}, {"v", hoje + 20}, {"k", outro}});
  Sql("UPDATE TALVO_FIN.CLIENTE SET RAZAO_SOCIAL = UPPER(RAZAO_SOCIAL)");
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET RAZAO_SOCIAL = UPPER(RAZAO_SOCIAL)");
  Sql("UPDATE TALVO_GER.EMPENHO SET DESCRICAO = UPPER(DESCRICAO)");
  const std::string vencimento = db::DateToStr(hoje + 10);
  // campo is both the index in ComboBox1 and the number of the block expected on. An empty valor
  // means the bound text is not compared, as for the dates.
  struct Caso {
    int campo;
    std::string texto;
    const char* operador;
    const char* parametro;
    std::string valor;  // as text
  };
  // The operator decides where the wildcards go: "nf1520" with Contendo binds %NF1520%, "dm" with
  // Iniciado binds DM%, and "central ltda" with Finalizado binds %CENTRAL LTDA. Row 20 departs
  // from the upper-casing: "SIM" is bound as "Sim". Index 10 has no row, and 21 takes two dates
  // instead of a text.
  const Caso casos[] = {
      {0, "nf1520", "Contendo", "NUMERO_TITULO", "%NF1520%"},
      {1, std::to_string(k), "=", "CHAVE", std::to_string(k)},
      {2, "dm", "Iniciado", "CODIGO_ESPECIE", "DM%"},
      {3, "101", "=", "NUMERO_TITULO_BANCO", "101"},
      {4, "central ltda", "Finalizado", "FAVORECIDO", "%CENTRAL LTDA"},
      {5, "mercado", "Iniciado", "NOME_FANTAZIA", "MERCADO%"},
      {6, "1520", "=", "nota_saida", "1520"},
      {7, db::DateToStr(hoje), "=", "DATA_EMISSAO", ""},
      {8, vencimento, "=", "DATA_VENCIMENTO", ""},
      {9, vencimento, "=", "DATA_VENCIMENTO_ORIGINAL", ""},
      {11, "1500", ">", "VALOR", "1500"},
      {12, "joao", "Contendo", "AGENTE", "%JOAO%"},
      {13, "venda", "Contendo", "EMPENHO", "%VENDA%"},
      {14, "4", "=", "BORDERO", "4"},
      {15, "1", "=", "CODIGO_CLIENTE", "1"},
      {16, "inv-2026", "Iniciado", "NUMERO_INVOICE", "INV-2026%"},
      {17, "4455", "=", "NUMERO_ORDEM_VENDA", "4455"},
      {18, "frg-9", "=", "NUMERO_REFERENCIA_FRIGORIFICO", "FRG-9"},
      {19, "cli", "Iniciado", "NUMERO_REFERENCIA_CLIENTE", "CLI%"},
      {20, "SIM", "=", "GERADO", "Sim"},
  };
  Lista();
  // With all three situations allowed, only the field's own criterion can leave a title out.
  Situacao(true, true, true);
  for (const Caso& c : casos) {
    lista->ComboBox1->SetItemIndex(c.campo);
    lista->ComboBox2->SetText(c.operador);
    lista->Word_Search->SetText(c.texto);
    lista->B_Pesquisa->Click();
    // Two digits and the terminator fill the three characters, which is enough for 0 to 21.
    char bloco[3];
    std::snprintf(bloco, sizeof bloco, "%02d", c.campo);
    EXPECT_TRUE(BlocoLigado(bloco)) << c.campo;
    // Every other block must be off, which also proves that a new search switches off the block of
    // the one before. In this loop outro is a block number and hides the title key of the same
    // name.
    for (int outro = 0; outro <= 21; ++outro) {
      char b[3];
      std::snprintf(b, sizeof b, "%02d", outro);
      if (outro != c.campo) { EXPECT_FALSE(BlocoLigado(b)) << c.campo << " switched " << b; }
    }
    if (!c.valor.empty()) { EXPECT_EQ(Q().ParamByName(c.parametro).AsString(), c.valor) << c.campo; }
    // ">" on the value (1500 > 1500) finds nothing; every other search finds the title.
    EXPECT_EQ(Chaves(), c.campo == 11 ? std::set<int>{} : std::set<int>{k}) << c.campo << " " << c.texto;
  }
  // The period: the due date between the two days.
  lista->ComboBox1->SetItemIndex(21);
  lista->Word_Search->SetText("");
  // k is due on hoje + 10 and the other title on hoje + 20, so finding both shows that the last
  // day is included.
  lista->edtDataInicial->SetDate(hoje + 9);
  lista->edtDataFinal->SetDate(hoje + 20);
  lista->B_Pesquisa->Click();
  EXPECT_TRUE(BlocoLigado("21"));
  EXPECT_EQ(Chaves(), (std::set<int>{k, outro}));
  // The period shrinks to the single day hoje + 9, on which neither title is due.
  lista->edtDataFinal->SetDate(hoje + 9);
  lista->B_Pesquisa->Click();
  EXPECT_TRUE(Chaves().empty());

  // A key that is no number stops the search with the conversion error.
  lista->ComboBox1->SetItemIndex(1);
  lista->ComboBox2->SetText("=");
  lista->Word_Search->SetText("abc");
  // The message is announced before the click that raises it. It quotes 'ABC' because the typed
  // text is upper-cased before the conversion.
  messages->Expect({ui::MessageKind::MessageBox, "'ABC' não é um valor numérico válido"});
  lista->B_Pesquisa->Click();
  messages->VerifyDone();
}

TEST_F(Pesquisa, TheSituationBoxesAndAKeyAlone) {
  const int aberto = Titulo({.vencimento = hoje + 1});
  const int vencido = Titulo({.vencimento = hoje - 1});
  // Settled three days after its due date, while the next one was settled seven days before its
  // own. The pair separates settled late from settled in time.
  const int liquidado = Titulo({.vencimento = hoje - 5, .baixa = hoje - 2});
  const int liquidadoNoPrazo = Titulo({.vencimento = hoje + 5, .baixa = hoje - 2});
  Lista();
  // Settled with overdue but without open narrows the settled titles to those whose due date has
  // passed, so liquidadoNoPrazo drops out; with all three boxes it returns. No row has all boxes
  // clear, since the form does not allow it.
  struct Caso {
    bool a, l, v;
    std::set<int> chaves;
  } casos[] = {
      {true, false, false, {aberto}},
      {true, true, false, {aberto, liquidado, liquidadoNoPrazo}},
      {true, false, true, {aberto, vencido}},
      {false, true, false, {liquidado, liquidadoNoPrazo}},
      {false, true, true, {vencido, liquidado}},
      {false, false, true, {vencido}},
      {true, true, true, {aberto, vencido, liquidado, liquidadoNoPrazo}},
  };
  for (const Caso& c : casos) {
    Situacao(c.a, c.l, c.v);
    lista->B_Pesquisa->Click();
    EXPECT_EQ(Chaves(), c.chaves) << c.a << c.l << c.v;
  }
  // Unchecking the last box checks another one.
  Situacao(true, false, false);
  lista->CheckBox1->SetChecked(false);
  EXPECT_TRUE(lista->CheckBox2->Checked());

  // A key alone: its title whatever the situation and the company.
  for (const char* s : {"N", "S"}) {
    // The parameters are set on the query itself, past the form, so it is closed first and
    // reopened to run with them. With EMPRESA at 2 the key alone does not bring the title, whether
    // LIQUIDADO is N or S.
    Q().Close();
    Q().ParamByName("EMPRESA").SetAsFloat(2);
    Q().ParamByName("CHAVE").SetAsFloat(liquidado);
    Q().ParamByName("ABERTO").SetAsString("S");
    Q().ParamByName("LIQUIDADO").SetAsString(s);
    Q().ParamByName("VENCIDO").SetAsString("N");
    Q().Open();
    EXPECT_EQ(Chaves(), std::set<int>{});  // company 2 has none
  }
  AbreTituloReceber(*lista, liquidado);
  EXPECT_EQ(Chaves(), std::set<int>{liquidado});
  EXPECT_EQ(lista->ComboBox2->Text(), "=");
}

TEST_F(Pesquisa, AUserWithoutTheRightSeesOnlyHisTitlesAndCompaniesNotAllowedStayOut) {
  const int meu = Titulo({});
  const int deOutro = Titulo({.usuario = "OUTRO"});
  // Created by the current user but in company 2, so the user's right and the company's permission
  // can be told apart below.
  const int outraEmpresa = Titulo({.empresa = 2});
  Lista();
  lista->B_Pesquisa->Click();
  EXPECT_EQ(Chaves(), (std::set<int>{meu, deOutro, outraEmpresa}));
  lista->SelecionaEmpresa(2);
  lista->B_Pesquisa->Click();
  EXPECT_EQ(Chaves(), std::set<int>{outraEmpresa});
  // Company 0 lifts the company filter; the searches below again return titles of both companies.
  lista->SelecionaEmpresa(0);

  // Having no employee row must count the same as having one with the right at 0, which is
  // inserted next.
  Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
  lista->B_Pesquisa->Click();
  EXPECT_EQ(Chaves(), (std::set<int>{meu, outraEmpresa}));
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, USER, 0)");
  lista->B_Pesquisa->Click();
  EXPECT_EQ(Chaves(), (std::set<int>{meu, outraEmpresa}));

  // His own title disappears too: having created it does not make up for a company he may not see.
  Sql("DELETE FROM TALVO.EMPRESA_USUARIO WHERE CODIGO_EMPRESA = 2");
  lista->B_Pesquisa->Click();
  EXPECT_EQ(Chaves(), std::set<int>{meu});
}

TEST_F(Pesquisa, TheListComputesItsValuesInTheTitlesCurrency) {
  // A dollar title of 100 issued today (rate 5), half received in dollars.
  const int k = Titulo({.valor = 100});
  // Without a WHERE this relies on the euro title not existing yet.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2");
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, :k, :d, 50, 50, 2)",
      {{"k", k}, {"d", hoje}});
  Lista();
  AbreTituloReceber(*lista, k);
  // 100 dollars at 5 make 500, while the received value below stays at 50 in the title's currency.
  EXPECT_EQ(C("VALOR_CONVERTIDO").AsFloat(), 500);
  EXPECT_EQ(C("VALOR_CAMBIO").AsFloat(), 5);
  EXPECT_EQ(C("COTACAO_HOJE").AsFloat(), 5);
  EXPECT_EQ(C("VALOR_RECEBIDO_GRID").AsFloat(), 50);
  EXPECT_EQ(C("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Pendente");
  EXPECT_EQ(C("GERADO").AsString(), "Não");
  EXPECT_EQ(C("CIFRA_MOEDA_NACIONAL").AsString(), "R$");
  EXPECT_EQ(C("FAVORECIDO").AsString(), "Mercado Central Ltda");
  EXPECT_EQ(C("VALOR").DisplayFormat, ",0.00");
  EXPECT_EQ(C("COTACAO_HOJE").DisplayFormat, ",0.0000");

  // A euro title (a currency the configuration does not name) of 200 with no
  // rate today: yesterday's rate (6) values what is still open, 150 euros.
  Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
  // The only euro rate is yesterday's, so the rate of today has to fall back to it.
  Sql("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, :d, 6)", {{"d", hoje - 1}});
  const int euro = Titulo({.valor = 200});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_INDICE = 3 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", euro}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (2, :k, :d, 50, 50, 3)",
      {{"k", euro}, {"d", hoje}});
  AbreTituloReceber(*lista, euro);
  EXPECT_EQ(C("COTACAO_HOJE").AsFloat(), 6);
  // (200 - 50) x 6 = 900. VALOR_ABERTO_DOLAR holds the 150 still open in the title's own currency,
  // euros here in spite of its name.
  EXPECT_EQ(C("VALOR_ABERTO").AsFloat(), 900);
  EXPECT_EQ(C("VALOR_ATUALIZADO").AsFloat(), 900);
  EXPECT_EQ(C("VALOR_ABERTO_DOLAR").AsFloat(), 150);
  // Unlike COTACAO_HOJE, this value does not fall back to an earlier day and becomes 0.
  EXPECT_EQ(C("VALOR_CAMBIO").AsFloat(), 0) << "no rate on the issue day";
  // The dollar title with an exchange gain fixed in reais: its value at the
  // issue rate plus the gain.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR_LUCRO_PERDA = 12.5, CODIGO_INDICE_LUCRO_PERDA = 1"
      " WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", k}});
  AbreTituloReceber(*lista, k);
  // 100 x 5 + 12.5 = 512.5. The gain is in currency 1, the national one, so it is added without
  // being multiplied by the rate.
  EXPECT_EQ(C("VALOR_CONVERTIDO").AsFloat(), 512.5);
  EXPECT_EQ(C("VALOR_TOTAL_CONVERTIDO").AsFloat(), 512.5);
}
