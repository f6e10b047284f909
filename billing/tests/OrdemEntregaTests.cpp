// The delivery order: the checks of the print-parameter dialog in their order,
// the range without invoices, and the report's page groups and texts.
#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>
#include <sstream>

#include "billing/RP_Ordem_Carregamento.h"
#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "platform/report/Pintura.h"

namespace ladofat {
namespace {

// Seeds a few load lists with invoices and items, then drives the print-parameter dialog and the
// delivery-order report over those rows. SetUp stores the master rows first, adds lists, invoices
// and items through Romaneio, Nota and Item, and creates the dialog the tests share. A test either
// presses OK on that dialog itself, or registers a handler under the form's class name and lets
// ImprimeOrdemEntrega open it. Message boxes are queued in messages before the action that raises
// them. The report test skips the dialog and builds the invoice list with ListaNotasOrdemEntrega
// before preparing the pages.
class OrdemEntrega : public LadoFaturamentoTeste {
protected:
  void SetUp() override {
    // The base comes first here and last in TearDown, so the dialog lives entirely within the base
    // fixture's lifetime.
    LadoFaturamentoTeste::SetUp();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, INSCRICAO_ESTADUAL, CIDADE, UF, "
        "RAMO_ATIVIDADE, ENDERECO, NUMERO, CEP, TELEFONE, FAX) VALUES (2, 'AGROPECUARIA SERRANA LTDA', "
        "'12345678000190', '0961234567', 'PASSO FUNDO', 'RS', 'AGRI', 'RUA DO COMERCIO', '1200', '99010000', "
        "'5433130000', '5433130001')");
    // Client 200 carries an 11-digit CPF and 201 a 14-digit CNPJ in the same CGC column. Both are
    // billed on load list 301, so its page meets both lengths.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, FONE, ENDERECO, "
        "NUMERO, CEP, CIDADE, UF) VALUES (200, 'JOAO DA SILVA', '12345678909', 'ISENTO', '5499990000', "
        "'AV BRASIL', '55', '99500000', 'CARAZINHO', 'RS')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, FONE, ENDERECO, "
        "NUMERO, CEP, CIDADE, UF) VALUES (201, 'COOPERATIVA TRITICOLA', '98765432000110', '0987654321', "
        "'5433301000', 'RUA DAS COOPERATIVAS', '10', '99700000', 'ERECHIM', 'RS')");
    Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, COMPLEMENTO, CEP, "
        "CIDADE, UF) VALUES (1, 'FAZENDA BOA VISTA', 'ESTRADA GERAL KM 12', 'ENTRADA APOS A PONTE', '99530000', "
        "'CHAPADA', 'RS')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF) "
        "VALUES (7, 'TRANSPORTES RODOSUL LTDA', 'RUA B', '20', 'PASSO FUNDO', 'RS')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (900, 'PEDRO MOTORISTA', '11122233396')");
    // The employee reaches the entity that holds the CPF through ID_ENTIDADE 900, while the load
    // list refers to the driver by CODIGO_FUNCIONARIO 55. The three inserts have to agree on these
    // keys.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
        "VALUES (1, 55, 'PEDRO MOTORISTA', 900)");
    // The two products differ in pack size (40 and 50) and conversion method ('M' and 'E').
    // Invoice 11 has both, so one page covers the two methods.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
        "QUANTIDADE_EMBALAGEM, METODO_CONVERSAO_UNIDADE) VALUES (1, '101', 'RACAO BOVINOS 40KG', 'SC', 40, 'M')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
        "QUANTIDADE_EMBALAGEM, METODO_CONVERSAO_UNIDADE) VALUES (2, '102', 'ADUBO NPK 50KG', 'SC', 50, 'E')");
    // 301: two invoices (one to a rural property, one without carrier), a registered driver;
    // 302: one invoice, a driver typed by name; 303: a cancelled invoice only.
    Romaneio(301, "IXT4B21", 55, "");
    Romaneio(302, "JAB1C22", db::Value(), "CARLOS DIGITADO");
    Romaneio(303, "KLM2D33", db::Value(), "");
    Nota(11, 301, 7001, "I", 200, 1, 7);
    Nota(12, 301, 7002, "G", 201, db::Value(), db::Value());
    Nota(13, 302, 7003, "I", 201, db::Value(), 7);
    Nota(14, 303, 7004, "C", 200, db::Value(), 7);
    // Order item 500 is the one that gets boxes below; 501 and 502 have none, and items 4 and 5
    // carry a null link. The quantities 15.5 and 1300 bring a fraction and a thousand into the
    // texts.
    Item(1, 11, 1, 120, 500);
    Item(2, 11, 2, 15.5, 501);
    Item(3, 12, 1, 1300, 502);
    Item(4, 13, 2, 80, db::Value());
    Item(5, 14, 1, 10, db::Value());
    // Boxes are stored as 883, 881, 882, so insertion order differs from numeric order and the
    // golden text shows which one the report follows.
    for (int caixa : {3, 1, 2})
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) "
          "VALUES (:i, 500, :c)",
          {{"i", caixa}, {"c", std::to_string(880 + caixa)}});
    dialogo = app->CreateForm<TF_Faturamento_Impressao_Parametros>();
  }
  void TearDown() override {
    ui::Free(dialogo);
    LadoFaturamentoTeste::TearDown();
  }
  // Both dates are constants, departure one day after the list's own date, which keeps the golden
  // texts the same on whatever day the tests run. A null motorista means no registered driver.
  void Romaneio(int r, const char* placa, db::Value motorista, const char* nomeDigitado) {
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, PLACA_VEICULO, "
        "CODIGO_MOTORISTA, MOTORISTA_NOME) VALUES (:r, 2, TO_DATE('04/12/2026','DD/MM/YYYY'), "
        "TO_DATE('05/12/2026','DD/MM/YYYY'), :p, :m, :n)",
        {{"r", r}, {"p", placa}, {"m", motorista}, {"n", nomeDigitado}});
  }
  // The situation decides whether an invoice is printed: 'I' and 'G' are, 'C' is not. A null
  // propriedade or transportadora stores an invoice without a rural property or carrier.
  void Nota(int seq, int r, int numero, const char* situacao, int cliente, db::Value propriedade,
            db::Value transportadora) {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, "
        "SITUACAO, CODIGO_CLIENTE, ID_PROPRIEDADE_RURAL, SEQUENCIAL_TRANSPORTADORA) "
        "VALUES (:s, 2, :n, :r, :sit, :c, :p, :t)",
        {{"s", seq}, {"n", numero}, {"r", r}, {"sit", situacao}, {"c", cliente}, {"p", propriedade},
         {"t", transportadora}});
  }
  void Item(int id, int nota, int produto, double quantidade, db::Value itemPedido) {
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, SEQUENCIAL_ITEM_PEDIDO) VALUES (:i, :n, :p, :q, :ip)",
        {{"i", id}, {"n", nota}, {"p", produto}, {"q", quantidade}, {"ip", itemPedido}});
  }
  // Fills the dialog as the user would and clicks OK.
  void Preenche(double inicial, double final_) {
    // Just the two bounds are set here; the callers fill the other fields and trigger OK or the
    // exit handler themselves.
    dialogo->Romaneio_Inicial->SetValue(inicial);
    dialogo->Romaneio_Final->SetValue(final_);
  }
  // The page's texts without the print date, one a line.
  static std::string TextoPagina(const report::Documento& d, int pagina) {
    // The print date changes from run to run, so it cannot be part of a golden text. rfind with
    // position 0 tests the start alone, so a text with "Emissão:" further in is kept.
    std::string out;
    for (const auto& t : d.Textos(pagina))
      if (t.rfind("Emissão:", 0) != 0) out += t + "\n";
    return out;
  }
  // A fixture that cannot be opened gives an empty string, so the comparison fails and shows the
  // whole page text.
  static std::string Arquivo(const std::string& nome) {
    std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/billing/tests/fixtures/" + nome);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Created in SetUp and freed in TearDown; tests borrow it and must not free it.
  TF_Faturamento_Impressao_Parametros* dialogo = nullptr;
};

TEST_F(OrdemEntrega, OkChecksRunInTheirOrderAndKeepTheDialogOpen) {
  // One row is one click on OK. The order of the checks shows in rows that break several rules at
  // once: the first has zero bounds, slips 5 and 6 that differ, and laser with bank 0, yet only
  // the message about zero is expected.
  struct Caso {
    const char* nome;
    double inicial, final_;
    bool boletos;
    int tipo;  // 0 dot matrix, 1 laser
    double boleto1, boleto2, banco;
    const char* mensagem;  // null: the dialog closes with OK
    ui::MsgDlgType tipoMensagem;
  } casos[] = {
      {"zero first bound before everything", 0, 0, true, 1, 5, 6, 0,
       "Romaneio inicial e/ou final deve ser maior que ZERO !", ui::mtError},
      {"zero last bound", 10, 0, false, 0, 0, 0, 0, "Romaneio inicial e/ou final deve ser maior que ZERO !",
       ui::mtError},
      {"first above last before the slip checks", 20, 10, true, 1, 5, 6, 0,
       "Romaneio inicial não pode ser maior que o final !", ui::mtError},
      {"no first slip number on dot matrix", 10, 20, true, 0, 0, 0, 0, "Digite o número do primeiro boleto!",
       ui::mtError},
      {"slip numbers differ", 10, 20, true, 0, 5, 6, 0, "Número do boleto não confere! Digite novamente!",
       ui::mtWarning},
      {"laser slips with numbers that differ", 10, 20, true, 1, 5, 6, 341,
       "Número do boleto não confere! Digite novamente!", ui::mtWarning},
      {"laser with bank 0", 10, 20, true, 1, 0, 0, 0, "Na Impressão a Laser não é permitido o banco 0!", ui::mtError},
      {"dot matrix slips", 10, 20, true, 0, 5, 5, 0, nullptr, ui::mtError},
      {"laser slips", 10, 20, true, 1, 0, 0, 341, nullptr, ui::mtError},
      {"delivery order: slip fields hidden", 10, 10, false, 0, 0, 0, 0, nullptr, ui::mtError},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The slip checks depend on these controls being visible. Dot matrix with slip numbers 0 and 0
    // is refused while they show, but the last row has the same values with them hidden and closes
    // with OK.
    for (ui::Control* ctl : std::initializer_list<ui::Control*>{dialogo->boleto_1, dialogo->boleto_2,
                                                                 dialogo->CurrencyEdit1, dialogo->rgTipoImpressao})
      ctl->SetVisible(c.boletos);
    // The same dialog serves all rows, so a result left by one must not pass for the result of the
    // next.
    dialogo->SetModalResult(ui::mrNone);
    dialogo->rgTipoImpressao->SetItemIndex(c.tipo);
    Preenche(c.inicial, c.final_);
    dialogo->boleto_1->SetValue(c.boleto1);
    dialogo->boleto_2->SetValue(c.boleto2);
    dialogo->CurrencyEdit1->SetValue(c.banco);
    if (c.mensagem) messages->ExpectDlg(c.mensagem, c.tipoMensagem, ui::mbOK);
    dialogo->B_OK->Click();
    messages->VerifyDone();
    EXPECT_EQ(dialogo->GetModalResult(), c.mensagem ? ui::mrNone : ui::mrOk);
    if (!c.mensagem) { EXPECT_EQ(dialogo->Banco, c.banco); }
    EXPECT_EQ(dialogo->Metodo_Impressao, c.tipo == 1 ? "L" : "M");
    // Slip numbers that differ are wiped by the dialog, which makes the user type both again. The
    // next row sets its own values, so the wipe does not carry over.
    if (c.mensagem && std::string(c.mensagem).find("não confere") != std::string::npos) {
      EXPECT_EQ(dialogo->boleto_1->Value(), 0);
      EXPECT_EQ(dialogo->boleto_2->Value(), 0);
    }
  }
}

// The handler runs inside ShowModal, and the value it returns becomes the dialog's result. Laser
// printing disables both slip numbers, and going back to dot matrix enables them again.
TEST_F(OrdemEntrega, ShowClearsTheFieldsAndPrintKindSwitchesTheSlipNumbers) {
  dialogs->On("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Faturamento_Impressao_Parametros&>(f);
    EXPECT_EQ(d.Romaneio_Inicial->Value(), 0);
    EXPECT_EQ(d.L_NomeBanco->Caption(), "<Todos>");
    EXPECT_EQ(d.ActiveControl(), d.Romaneio_Inicial);
    EXPECT_TRUE(d.boleto_1->Enabled());
    d.rgTipoImpressao->SetItemIndex(1);
    EXPECT_EQ(d.Metodo_Impressao, "L");
    EXPECT_FALSE(d.boleto_1->Enabled());
    EXPECT_FALSE(d.boleto_2->Enabled());
    EXPECT_FALSE(Foto(&d, "TF_Faturamento_Impressao_Parametros-boletos").empty());
    d.rgTipoImpressao->SetItemIndex(0);
    EXPECT_TRUE(d.boleto_2->Enabled());
    return ui::mrCancel;
  });
  dialogo->Romaneio_Inicial->SetValue(301);
  dialogo->CurrencyEdit1->SetValue(341);
  EXPECT_EQ(dialogo->ShowModal(), ui::mrCancel);
}

// Order 1 on list 301 uses a price table with index '1', order 2 on list 302 one with index '3'.
// The range 301 to 301 therefore leaves the base date disabled, and widening it to 302 enables the
// field.
TEST_F(OrdemEntrega, BaseDateOnlyForIndexLinkedPriceTables) {
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) VALUES (1, '1')");
  Sql("INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE) VALUES (2, '3')");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_TABELA_PRECO) "
      "VALUES (1, 2, 301, 1)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_TABELA_PRECO) "
      "VALUES (2, 2, 302, 2)");
  Preenche(301, 301);
  // The exit handler is called directly, as no focus moves in the test.
  dialogo->Romaneio_FinalExit(dialogo->Romaneio_Final);
  EXPECT_FALSE(dialogo->DezeziDateTimeEdit1->Enabled());
  Preenche(301, 302);
  dialogo->Romaneio_FinalExit(dialogo->Romaneio_Final);
  EXPECT_TRUE(dialogo->DezeziDateTimeEdit1->Enabled());
  // The casts drop the time of day, so the field is compared with the server's clock by whole day.
  EXPECT_EQ(static_cast<int>(dialogo->DezeziDateTimeEdit1->Date()), static_cast<int>(DataHoraServidor()));
}

TEST_F(OrdemEntrega, BankFieldShowsTheBankNameAndF3LooksItUp) {
  Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU UNIBANCO')");
  Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'SICOOB')");
  dialogo->CurrencyEdit1->SetValue(341);
  dialogo->CurrencyEdit1Exit(dialogo->CurrencyEdit1);
  EXPECT_EQ(dialogo->L_NomeBanco->Caption(), "ITAU UNIBANCO");
  dialogo->CurrencyEdit1->SetValue(0);
  dialogo->CurrencyEdit1Exit(dialogo->CurrencyEdit1);
  EXPECT_EQ(dialogo->L_NomeBanco->Caption(), "<Todos>");

  // The search form is a global pointer. It is replaced for this test and put back at the end,
  // because later code would otherwise follow a pointer to a freed form.
  auto* anterior = F_PesquisaGlobal;
  F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& form) {
    auto& g = dynamic_cast<TF_PesquisaGlobal&>(form);
    // Lower-case "sic" has to find 'SICOOB' and leave out 'ITAU UNIBANCO', hence the single
    // record.
    g.Word_Search->SetText("sic");
    g.B_Pesquisa->Click();
    EXPECT_EQ(g.Query.RecordCount(), 1);
    return ui::mrOk;
  });
  int f3 = Qt::Key_F3;
  // The key handler opens the search, takes the chosen row's code and refreshes the bank name by
  // itself; no exit handler is called here.
  dialogo->CurrencyEdit1->OnKeyDown(dialogo->CurrencyEdit1, f3, 0);
  EXPECT_EQ(dialogo->CurrencyEdit1->Value(), 756);
  EXPECT_EQ(dialogo->L_NomeBanco->Caption(), "SICOOB");
  ui::Free(F_PesquisaGlobal);
  F_PesquisaGlobal = anterior;
}

TEST_F(OrdemEntrega, ARangeWithoutBilledInvoicesPrintsNothing) {
  dialogs->On("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Faturamento_Impressao_Parametros&>(f);
    EXPECT_FALSE(d.boleto_1->Visible());
    EXPECT_FALSE(d.Label4->Visible());
    EXPECT_FALSE(d.rgTipoImpressao->Visible());
    // List 303 has only a cancelled invoice and 304 to 310 do not exist, so the range passes the
    // dialog's checks and still yields nothing to print.
    d.Romaneio_Inicial->SetValue(303);
    d.Romaneio_Final->SetValue(310);
    d.B_OK->Click();
    // mrNone leaves the result to the click on OK instead of overriding it.
    return ui::mrNone;
  });
  messages->ExpectDlg("Não há ordens de entrega a serem impressas !", ui::mtInformation, ui::mbOK);
  EXPECT_FALSE(ImprimeOrdemEntrega(*dialogo));
  EXPECT_EQ(dialogs->Count("TF_Preview"), 0);
  // The chosen invoice numbers are kept in clausula_in under key 0; a range without any must leave
  // no rows there.
  EXPECT_EQ(Valor("select count(*) from talvo.clausula_in where chave = 0").AsInteger(), 0);
}

TEST_F(OrdemEntrega, CancelPrintsNothing) {
  dialogs->On("TF_Faturamento_Impressao_Parametros", [](ui::Form&) { return ui::mrCancel; });
  EXPECT_FALSE(ImprimeOrdemEntrega(*dialogo));
  EXPECT_EQ(dialogs->Count("TF_Preview"), 0);
}

TEST_F(OrdemEntrega, OnePageGroupPerLoadListInThePreview) {
  int paginas = 0;
  dialogs->On("TF_Faturamento_Impressao_Parametros", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Faturamento_Impressao_Parametros&>(f);
    d.Romaneio_Inicial->SetValue(300);
    d.Romaneio_Final->SetValue(303);
    EXPECT_FALSE(Foto(&d, "TF_Faturamento_Impressao_Parametros").empty());
    d.B_OK->Click();
    return ui::mrNone;
  });
  dialogs->On("TF_Preview", [&](ui::Form& f) {
    // The page count is copied out while the preview is open, since the form is only at hand
    // inside its handler.
    paginas = dynamic_cast<TF_Preview&>(f).ppViewer1->PageCount();
    return ui::mrOk;
  });
  EXPECT_TRUE(ImprimeOrdemEntrega(*dialogo));
  // The range 300 to 303 gives two pages: 300 does not exist, 303 is cancelled, and 301 is one
  // page although it has two invoices.
  EXPECT_EQ(paginas, 2);
  // Invoices 'G' and 'I' of the range, in load-list order; the cancelled one stays out.
  EXPECT_EQ(Valor("select count(*) from talvo.clausula_in where chave = 0").AsInteger(), 3);
  // The total of 3 together with this count of 3 proves the list is exactly 11, 12 and 13, without
  // the cancelled 14.
  EXPECT_EQ(Valor("select count(*) from talvo.clausula_in where chave = 0 and numero in (11, 12, 13)").AsInteger(), 3);
}

TEST_F(OrdemEntrega, ReportTextsPerLoadList) {
  // The list must be built before the report is prepared: the report object is given no range of
  // its own.
  ASSERT_EQ(ListaNotasOrdemEntrega(301, 303), 3);
  RP_Ordem_Carregamento rp;
  const report::Documento& d = rp.Relatorio.Prepara();
  ASSERT_EQ(d.QtePaginas(), 2);
  const std::string p1 = TextoPagina(d, 0), p2 = TextoPagina(d, 1);
  // With this variable set the fixtures are rewritten first, so the comparisons below read back
  // what was just written. Each ofstream is a temporary, closed at the end of its statement and
  // thus flushed before Arquivo reads.
  if (qEnvironmentVariableIsSet("TALVO_UPDATE_GOLDEN")) {
    std::ofstream(std::string(TALVO_SOURCE_DIR) + "/billing/tests/fixtures/ordem_entrega_301.txt") << p1;
    std::ofstream(std::string(TALVO_SOURCE_DIR) + "/billing/tests/fixtures/ordem_entrega_302.txt") << p2;
  }
  EXPECT_EQ(p1, Arquivo("ordem_entrega_301.txt"));
  EXPECT_EQ(p2, Arquivo("ordem_entrega_302.txt"));

  // Page sizes are in points, 72 to the inch, and the image is at 96 dpi: a width of 595 points
  // gives 595 * 96 / 72 = 793 pixels after truncation.
  QImage pagina(int(d.larguraPt * 96 / 72), int(d.alturaPt * 96 / 72), QImage::Format_RGB32);
  pagina.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved; a QImage should not be used
    // elsewhere while a painter is still active on it.
    QPainter painter(&pagina);
    report::PintaPagina(painter, d, 0, 96);
  }
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/RP_Ordem_Carregamento.png"
                               : ui::ReviewShotPath("RP_Ordem_Carregamento");
  EXPECT_TRUE(pagina.save(QString::fromStdString(path)));
}

}  // namespace
}  // namespace ladofat
