// The list of NF-e sent in EPEC contingency and not yet authorised: what it
// lists and ticks, the selection buttons on a filtered grid, and the
// transmission that resolves exactly the ticked invoices through the manager
// that opened it, with its counters and the manager's log copied.
#include <gtest/gtest.h>

#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Invoices are written first, then Abre presses the contingency button on the service screen and
// hands the open dialog to the test's callback. Inside it the tests tick, filter and transmit, and
// read the rows back with Listadas, which works on the dataset and so sees rows hidden by the
// grid. The fake service has to know an invoice before it is transmitted. Derived fixtures add the
// source lines from which "&Resolver" rebuilds an NF-e.
class ContingenciaEPEC : public EventosNFeTeste {
protected:
  void SetUp() override {
    EventosNFeTeste::SetUp();
    UsaTela(Tela::Servico);
  }
  // The alert bar's "Transmitir" on the service screen; `acao` runs on the dialog.
  void Abre(const std::function<void(TF_eDocContingenciaEPEC&)>& acao) {
    // The handler is registered before the button is pressed, since the dialog runs inside that
    // press. The cast to a reference throws if another form appears under this name, so acao never
    // receives a wrong one.
    dialogs->On("TF_eDocContingenciaEPEC", [&](ui::Form& form) {
      form.Show();
      acao(dynamic_cast<TF_eDocContingenciaEPEC&>(form));
      return ui::mrCancel;
    });
    // The click method is called directly with the button as its sender, so the test does not
    // depend on the alert bar being visible.
    NaTela([](TF_eDoc_Frame* f) { f->btnContingenciaClick(f->btnContingencia); });
  }
  // Each row is written as "id:tick" followed by a space, so the expected strings end in a space.
  // The walk leaves the query on its first row.
  static std::string Listadas(TF_eDocContingenciaEPEC& d) {
    std::string s;
    for (d.Q_Nota.First(); !d.Q_Nota.Eof(); d.Q_Nota.Next())
      s += d.Q_Nota.FieldByName("ID_NOTA_FISCAL").AsString() + ":" + d.Q_Nota.FieldByName("SEL").AsString() + " ";
    d.Q_Nota.First();
    return s;
  }
};

// The four invoices differ in state or in form of emission. Only 101, EPEC and in processing, is
// listed at first; 104 has the same state but another form and never appears.
TEST_F(ContingenciaEPEC, ListsTheEpecNotesInProcessingAndATypedOneOnlyOnceProcessedThereTicked) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "D");
  NotaEnviavel(103, 7003, 4, "A");
  NotaEnviavel(104, 7004, 1, "P");  // not EPEC
  Abre([&](TF_eDocContingenciaEPEC& d) {
    EXPECT_EQ(Listadas(d), "101:1 ");
    // The two ids are added under key 2 while the dialog is open, so they can show up only after
    // b_localiza reads the list again.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 102)");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 103)");
    d.b_localiza->Click();
    // The invoice still being typed comes in ticked, while the authorised one comes in unticked
    // because it has nothing left to transmit.
    EXPECT_EQ(Listadas(d), "101:1 102:1 103:0 ");
    // The total of 3 counts every row on the list, including 103, which is not ticked. Nothing has
    // been sent yet, hence the 0.
    EXPECT_EQ(d.lblTransmQTD->Caption(), "0 / 3");
    EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "1");
    EXPECT_EQ(d.lblErrosQTD->Caption(), "1");
  });
}

TEST_F(ContingenciaEPEC, InvertingAFilteredGridChangesOnlyTheRowsItShows) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "P");
  NotaEnviavel(103, 7003, 4, "P");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    // Clearing all the ticks gives a known start, since the list opens with these invoices ticked.
    d.b_DesmarcarTodos->Click();
    EXPECT_EQ(Listadas(d), "101:0 102:0 103:0 ");
    d.cxGridNFeTB->SetFilter([](const ui::GridRecord& r) { return r.Value("ID_NOTA_FISCAL").AsInteger() != 102; });
    // Only 101 and 103 are visible, so only they change; 102 keeps its 0 even though it is still
    // in the dataset.
    d.b_InverterSelecao->Click();
    EXPECT_EQ(Listadas(d), "101:1 102:0 103:1 ");
    // Without the filter all three rows are inverted, which turns 1 0 1 into 0 1 0.
    d.cxGridNFeTB->SetFilter(nullptr);
    d.b_InverterSelecao->Click();
    EXPECT_EQ(Listadas(d), "101:0 102:1 103:0 ");
  });
}

TEST_F(ContingenciaEPEC, TransmitResolvesExactlyTheTickedInvoicesThroughTheOpeningManager) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "P");
  NotaEnviavel(103, 7003, 4, "P");
  // The service has to know each invoice under its access key beforehand. All three are
  // registered, so a request for the wrong one would be answered and then caught by the counts.
  for (int id : {101, 102, 103}) servico->adicionaNotaNFe(ChaveDe(id), "contingencia");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    // The current row is the first: the ticked ones are not "from here to the end".
    d.b_DesmarcarTodos->Click();
    // The middle invoice is ticked and the cursor then goes back to the first, so neither the
    // current row nor the end of the list matches the selection.
    d.Q_Nota.Locate("ID_NOTA_FISCAL", db::Value(102));
    d.Q_Nota.Edit();
    d.Q_Nota.FieldByName("SEL").SetAsInteger(1);
    d.Q_Nota.Post();
    d.Q_Nota.First();
    d.B_Grava->Click();
    // Exactly one request is expected, and its key must be that of 102: the two unticked invoices
    // are not sent.
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/resolve"), 1);
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/resolve").fields.at("chaveNota"), ChaveDe(102));
    // The ticks are reversed after the run because the list is read again: the invoices still in
    // processing come back ticked and the authorised one unticked.
    EXPECT_EQ(Listadas(d), "101:1 102:0 103:1 ") << "the authorised one stays listed";
    EXPECT_EQ(d.lblTransmQTD->Caption(), "1 / 3");
    EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "1");
    EXPECT_EQ(d.lblErrosQTD->Caption(), "2");
    const auto linhas = d.RichProgresso->Lines();
    // An empty log stops the callback here, since taking the first or last line of an empty list
    // would be undefined.
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front(), "Consultando NFe ...") << "the manager's log taken over";
    EXPECT_EQ(linhas.back(), "Processo Concluído");
    // Pending events are handled first, so that the picture shows the form as the run left it.
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(&d, d.ClassName());
  });
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(101, "SITUACAO"), "P");
  EXPECT_EQ(Coluna(103, "SITUACAO"), "P");
}

// The warning alone would not prove that the list stayed closed, so the dialog's openings are
// counted as well.
TEST_F(ContingenciaEPEC, OutsideTheNormalModeTheListIsNotOpened) {
  NotaEnviavel(101, 7001, 4, "P");
  messages->ExpectDlg("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique",
                      ui::mtWarning, ui::mbOK);
  NaTela([](TF_eDoc_Frame* f) {
    f->comboModo->SetItemIndex(3);  // EPEC
    f->btnContingenciaClick(f->btnContingencia);
  });
  EXPECT_EQ(dialogs->Count("TF_eDocContingenciaEPEC"), 0);
}

// "&Resolver": the ticked billing notes get their NF-e and items again from
// their invoices (value, items under their own numbers, key and emission
// form kept) before the manager resolves them.
class RegeracaoEPEC : public ContingenciaEPEC {
protected:
  // The quantity is also stored as the weight, so a test gives one number whatever the unit. The
  // unit price is fixed at 10, and the total is passed separately and not worked out from it.
  void Item(int item, int nota, const char* unidade, double quantidade, double total) {
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, TIPO_UNIDADE_MEDIDA,"
        " QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM, CODIGO_NATUREZA_OPERACAO)"
        " VALUES (:i, :n, :u, :q, :q, 10, :t, '5101')",
        {{"i", item}, {"n", nota}, {"u", unidade}, {"q", quantidade}, {"t", total}});
  }
  // Each item reads "number:source item:value", in number order, so one string shows the
  // numbering, the origin and the amount together.
  std::string Itens(int id) {
    std::string s;
    db::Statement st = session->Prepare(
        "SELECT NUMERO_ITEM, ID_ITEM_SAIDA_PRODUTO, VALOR_TOTAL FROM TALVO_NFE.ITEM_NOTA_FISCAL"
        " WHERE ID_NOTA_FISCAL = :id ORDER BY NUMERO_ITEM");
    st.BindAll({{"id", id}});
    while (st.Step())
      s += st.Column(0).AsString() + ":" + st.Column(1).AsString() + ":" + db::FormatNumber(st.Column(2).AsFloat()) + " ";
    st.Reset();
    return s;
  }
  // The list opens with its pending rows ticked, so everything is unticked before the wanted ids
  // are marked. The cursor ends on the first row, away from the last one ticked.
  void Tica(TF_eDocContingenciaEPEC& d, std::initializer_list<int> ids) {
    d.b_DesmarcarTodos->Click();
    for (int id : ids) {
      d.Q_Nota.Locate("ID_NOTA_FISCAL", db::Value(id));
      d.Q_Nota.Edit();
      d.Q_Nota.FieldByName("SEL").SetAsInteger(1);
      d.Q_Nota.Post();
    }
    d.Q_Nota.First();
  }
};

TEST_F(RegeracaoEPEC, ResolveRegeneratesTheTickedNotesFromTheirInvoicesThenResolvesThem) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "P");
  // Both notes get origin F, the billing origin, whose items come from ITEM_SAIDA_PRODUTO. Note
  // 102 could be regenerated too, so leaving it unticked is the only thing that keeps it out.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'F'");
  const std::string chave = ChaveDe(101);
  // Item 502 already has number 1 in the NF-e and must keep it although 501 has the lower id. 501
  // is new and takes the next free number, giving "1:502:30 2:501:200".
  Item(502, 101, "U", 3, 30);
  Item(501, 101, "K", 20, 200);
  // Item 502 was in the NF-e before with a stale value; item 501 was not.
  Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, ID_ITEM_SAIDA_PRODUTO,"
      " VALOR_TOTAL) VALUES (9001, 101, 1, 502, 99)");
  // The invoice now totals 230, which is 30 + 200, and weighs 25. Finding these values in the NF-e
  // shows that its header was rebuilt and not just its items.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = 230, PESO_BRUTO = 25 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Item(601, 102, "U", 1, 5);
  for (int id : {101, 102}) servico->adicionaNotaNFe(ChaveDe(id), "contingencia");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    Tica(d, {101});
    d.b_Resolver->Click();
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/resolve"), 1);
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/resolve").fields.at("chaveNota"), chave);
    EXPECT_EQ(d.RichProgresso->Lines().back(), "Processo Concluído");
    // The button has to be usable again once the run is over.
    EXPECT_TRUE(d.b_Resolver->Enabled());
  });
  EXPECT_EQ(Itens(101), "1:502:30 2:501:200 ");
  EXPECT_EQ(Coluna(101, "VALOR_TOTAL"), "230");
  EXPECT_EQ(Coluna(101, "PESO_BRUTO"), "25");
  // The key must survive the regeneration, because the service already knows the invoice by it.
  EXPECT_EQ(Coluna(101, "CHAVE_ACESSO"), chave);
  EXPECT_EQ(Coluna(101, "FORMA_EMISSAO"), "4");
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
  EXPECT_EQ(Itens(102), "") << "an unticked note is not regenerated";
  // The session's replication mode has to be back at 0 after the run, or it would go on affecting
  // later work on the same connection.
  EXPECT_EQ(session->PackageState("REPLICATION_MODE").AsInteger(), 0);
}

TEST_F(RegeracaoEPEC, ANoteOfAnotherOriginStopsTheRunBeforeTheResolveAndKeepsWhatWasRegenerated) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "P");
  // Note 101 gets origin F, which can be regenerated, and note 102 gets DE, which cannot.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = DECODE(ID_NOTA_FISCAL, 101, 'F', 'DE')");
  Item(501, 101, "U", 2, 20);
  Item(601, 102, "U", 1, 5);
  for (int id : {101, 102}) servico->adicionaNotaNFe(ChaveDe(id), "contingencia");
  messages->ExpectDlg("A NF-e 7002 de origem DE não pode ser regerada nesta versão.", ui::mtError, ui::mbOK);
  Abre([&](TF_eDocContingenciaEPEC& d) {
    // The notes are handled in list order, so 101 has already been rebuilt when 102 stops the run.
    Tica(d, {101, 102});
    d.b_Resolver->Click();
    // Not even 101 is sent: all the ticked notes are regenerated before the first one is resolved.
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/resolve"), 0);
    // After the error the dialog must be ready for another try, with both buttons enabled and the
    // sending flag down.
    EXPECT_TRUE(d.b_Resolver->Enabled());
    EXPECT_TRUE(d.B_Grava->Enabled());
    EXPECT_FALSE(d.vEnviandoSefaz);
  });
  // The work done on 101 is kept and not rolled back, while 102 has no items and stays in
  // processing.
  EXPECT_EQ(Itens(101), "1:501:20 ");
  EXPECT_EQ(Itens(102), "");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "P");
}

TEST_F(RegeracaoEPEC, GeneratingRoutinesByOriginAndRegenerateFlag) {
  NotaEnviavel(101, 7001, 4, "P");
  Item(501, 101, "U", 2, 20);
  const std::string chave = ChaveDe(101);
  // The cases run in order on the same note. With no flag, or with 0, an existing NF-e is refused;
  // with 1 it is rebuilt. Item 501 belongs to a billing invoice, so asking for it under origin DS
  // finds nothing, although the same id works under F.
  struct Caso {
    const char* bloco;
    const char* erro;  // empty: succeeds
  } casos[] = {
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(101); END;", "A nota fiscal 7001 já possui NF-e."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(101, 'F', 0); END;", "A nota fiscal 7001 já possui NF-e."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(101, 'FE', 1); END;",
       "A geração de NF-e da origem FE não está disponível."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(999, 'F', 1); END;", "Nota fiscal de saída 999 não encontrada."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(101, 'F', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(501, 'FEM', 1); END;",
       "A geração de itens de NF-e da origem FEM não está disponível."},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(501, 'DS', 1); END;", "Item 501 sem nota fiscal com NF-e."},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(999, 'F', 1); END;", "Item 999 sem nota fiscal com NF-e."},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(501, 'F', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(501, 'F', 1); END;", ""},
  };
  for (const Caso& c : casos) {
    std::string erro;
    try {
      // The block runs directly in the session, and the text of the exception, if there is one, is
      // kept to be compared with the case's message.
      session->Execute(c.bloco);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    // The first character is tested: an empty text ends at once and means that the block must
    // succeed.
    if (*c.erro)
      EXPECT_NE(erro.find(c.erro), std::string::npos) << c.bloco << ": " << erro;
    else
      EXPECT_EQ(erro, "") << c.bloco;
  }
  EXPECT_EQ(Itens(101), "1:501:20 ") << "regenerating an item twice keeps one under its number";
  EXPECT_EQ(Coluna(101, "CHAVE_ACESSO"), chave);
  // The total stays at 1500.5 although the only item is worth 20, so the header does not take its
  // value from the items.
  EXPECT_EQ(Coluna(101, "VALOR_TOTAL"), "1500.5");
}

// Typed invoices (origin "A", lines in TALVO_MAT.ITEM_NOTA_SERVICO) and purchase
// invoices (origin "ES", items in TALVO_MAT.ITEM_ENTRADA) are regenerated from
// their own lines.
class RegeracaoOutrasOrigens : public RegeracaoEPEC {
protected:
  // Material 55 is registered so that a purchase item without details of its own can take its
  // description from it.
  void SetUp() override {
    RegeracaoEPEC::SetUp();
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (55, 'Sal grosso')");
  }
  // The line's unit, price and tax data are fixed, so the tests vary only what they compare:
  // description, quantity and total.
  void LinhaDigitada(int linha, int nota, const char* descricao, double quantidade, double total) {
    Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
        " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS)"
        " VALUES (:l, :n, 'P', 'P-9', :d, 'UN', :q, 10, :t, '5102', '000', 12)",
        {{"l", linha}, {"n", nota}, {"d", descricao}, {"q", quantidade}, {"t", total}});
  }
  // The dates are passed as numbers, with the entry one day after the issue. The same total is
  // used for the products and for the whole invoice.
  void NotaEntrada(int nota, int numero, double total) {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO,"
        " DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL) VALUES (:n, 1, :num, '1', :emissao, :entrada, :t, :t)",
        {{"n", nota}, {"num", numero}, {"emissao", 46000.0},
         {"entrada", 46001.0}, {"t", total}});
  }
  // With null detalhes the column stays NULL and the item has to be described by its material. The
  // tax base equals the total and the reduction is 0.
  void ItemEntrada(int item, int nota, int material, const char* detalhes, double quantidade, double total) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " DETALHES, UNIDADE_ENTRADA, QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO,"
        " BASE_CALCULO_ICMS, REDUCAO_ICMS) VALUES (:i, :n, :m, :d, 'SC', :q, 15, :t, '1102', :t, 0)",
        {{"i", item}, {"n", nota}, {"m", material}, {"d", detalhes ? db::Value(detalhes) : db::Value()},
         {"q", quantidade}, {"t", total}});
  }
  // number:source line:description:unit:quantity:value:ICMS value:reduction per item.
  std::string ItensDe(int id) {
    // An item comes from either a typed line or a purchase item, and NVL takes whichever id is
    // filled in. The operation code, CFOP, closes each item as a ninth value.
    std::string s;
    db::Statement st = session->Prepare(
        "SELECT NUMERO_ITEM, NVL(SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_ITEM_ENTRADA), DESCRICAO, UNIDADE, QUANTIDADE,"
        "       VALOR_TOTAL, VALOR_ICMS, ALIQUOTA_REDUCAO, CFOP FROM TALVO_NFE.ITEM_NOTA_FISCAL"
        " WHERE ID_NOTA_FISCAL = :id ORDER BY NUMERO_ITEM");
    st.BindAll({{"id", id}});
    while (st.Step()) {
      for (int c = 0; c < 9; ++c) {
        const db::Value v = st.Column(c);
        // NULL is tested first and written as "-", which keeps a missing amount apart from a real
        // 0. Columns 4 to 7 are amounts and go through FormatNumber; the rest are taken as text.
        s += (c ? ":" : "") + (v.IsNull() ? std::string("-") : c >= 4 && c <= 7 ? db::FormatNumber(v.AsFloat())
                                                                                  : v.AsString());
      }
      s += " ";
    }
    st.Reset();
    return s;
  }
};

TEST_F(RegeracaoOutrasOrigens, ResolveRegeneratesTypedAndPurchaseInvoicesFromTheirOwnLines) {
  NotaEnviavel(101, 7001, 4, "P");  // a typed invoice
  NotaEnviavel(102, 7002, 4, "P");  // the NF-e of purchase invoice 301
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A', SEQUENCIAL_NOTA = 101 WHERE ID_NOTA_FISCAL = 101");
  // Note 102 is cut off from its outgoing invoice on both sides, here and in the next statement,
  // so that only the origin ES and number 301 lead to its source.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'ES', SEQUENCIAL_NOTA = 301, SEQUENCIAL_NOTA_SAIDA = NULL"
      " WHERE ID_NOTA_FISCAL = 102");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  // The lines are inserted with the higher id first. Neither has a number in the NF-e yet, so they
  // are numbered by id: 801 becomes 1 and 802 becomes 2.
  LinhaDigitada(802, 101, "Caixa plástica", 2, 20);
  LinhaDigitada(801, 101, "Palete", 1, 10);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = 30 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  NotaEntrada(301, 7002, 75);  // its NF-e is found by origin: the purchase invoice does not point at it yet
  ItemEntrada(902, 301, 55, "Sal refinado iodado", 2, 30);
  // This item has no details and appears as "Sal grosso", the material's name; 902 keeps its own
  // text although the material is the same.
  ItemEntrada(901, 301, 55, nullptr, 3, 45);
  const std::string chave = ChaveDe(102);
  for (int id : {101, 102}) servico->adicionaNotaNFe(ChaveDe(id), "contingencia");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    Tica(d, {101, 102});
    d.b_Resolver->Click();
    EXPECT_EQ(d.RichProgresso->Lines().back(), "Processo Concluído");
  });
  EXPECT_EQ(ItensDe(101), "1:801:Palete:UN:1:10:-:-:5102 2:802:Caixa plástica:UN:2:20:-:-:5102 ");
  EXPECT_EQ(Coluna(101, "VALOR_TOTAL"), "30");
  EXPECT_EQ(ItensDe(102), "1:901:Sal grosso:SC:3:45:0:-:1102 2:902:Sal refinado iodado:SC:2:30:0:-:1102 ");
  EXPECT_EQ(Coluna(102, "VALOR_TOTAL"), "75");
  EXPECT_EQ(Coluna(102, "CHAVE_ACESSO"), chave);
  // The purchase invoice started without a link to its NF-e, so the regeneration must have written
  // 102 there.
  EXPECT_EQ(session->QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 301")
                .AsInteger(),
            102);
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
  EXPECT_EQ(session->PackageState("REPLICATION_MODE").AsInteger(), 0);
}

// A client's return: its incoming invoice's NF-e (origin "DS") gets its items from the returned items,
// the weight of a product sold by the kilo and the quantity of the others.
TEST_F(RegeracaoOutrasOrigens, ResolveRegeneratesAClientReturnFromItsReturnedItems) {
  NotaEnviavel(101, 7001, 4, "P");  // the load list's own note, which opens the list; not ticked
  NotaEnviavel(102, 7002, 4, "P");
  // As with a purchase, the NF-e is moved from the outgoing invoice to incoming invoice 301, this
  // time under origin DS.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'DS', SEQUENCIAL_NOTA = 301, SEQUENCIAL_NOTA_SAIDA = NULL"
      " WHERE ID_NOTA_FISCAL = 102");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  // The incoming invoice has a total of 0, so the item values expected below can come only from
  // the returned items.
  NotaEntrada(301, 7002, 0);
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 102 WHERE SEQUENCIAL_NOTA_ENTRADA = 301");
  // The rows form a chain: return 41 belongs to incoming invoice 301, its row 42 names outgoing
  // invoice 101, and both items hang on row 42. Only product 71 has a billing description, so 72
  // must fall back on its plain one.
  for (const char* sql :
       {"INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO,"
        " UNIDADE_MEDIDA, NCM) VALUES (71, '7101', 'Costela', 'Costela bovina resfriada', 'KG', '02012020')",
        "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, NCM)"
        " VALUES (72, '7201', 'Linguiça caixa 5 kg', 'CX', '16010000')",
        "INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA) VALUES (41, 301)",
        "INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
        " SEQUENCIAL_NOTA_SAIDA) VALUES (42, 41, 101)",
        "INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (432, 42, 72, 3, 15, 40)",
        "INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (431, 42, 71, 2, 12.5, 21.9)"})
    Sql(sql);
  // A stale item of the returned meat, written before under number 1.
  Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM,"
      " ID_DEVOLUCAO_CLIENTE_ITEM, VALOR_TOTAL) VALUES (9001, 102, 1, 431, 1)");
  const std::string chave = ChaveDe(102);
  servico->adicionaNotaNFe(chave, "contingencia");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    Tica(d, {102});
    d.b_Resolver->Click();
    EXPECT_EQ(d.RichProgresso->Lines().back(), "Processo Concluído");
  });
  std::string itens;
  db::Statement st = session->Prepare(
      "SELECT NUMERO_ITEM, ID_DEVOLUCAO_CLIENTE_ITEM, CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, VALOR_TOTAL"
      "  FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102 ORDER BY NUMERO_ITEM");
  // The last two of the seven columns are amounts and are formatted as numbers; the space after
  // the final one separates the items.
  while (st.Step())
    for (int c = 0; c < 7; ++c)
      itens += (c ? ":" : "") + (c >= 5 ? db::FormatNumber(st.Column(c).AsFloat()) : st.Column(c).AsString()) +
               (c == 6 ? " " : "");
  st.Reset();
  // Product 71 is sold in KG, so its weight counts: 12.5 x 21.9 = 273.75. Product 72 is sold in
  // CX, so its quantity counts: 3 x 40 = 120, and its weight of 15 is ignored. The stale item
  // keeps number 1 but loses its old value of 1.
  EXPECT_EQ(itens, "1:431:7101:Costela bovina resfriada:KG:12.5:273.75 2:432:7201:Linguiça caixa 5 kg:CX:3:120 ");
  EXPECT_EQ(Coluna(102, "CHAVE_ACESSO"), chave);
  EXPECT_EQ(Coluna(102, "ORIGEM"), "DS");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
  EXPECT_EQ(session->PackageState("REPLICATION_MODE").AsInteger(), 0);
}

TEST_F(RegeracaoOutrasOrigens, GeneratingPurchaseAndTypedInvoicesByRoutine) {
  NotaEntrada(302, 8100, 45);
  ItemEntrada(911, 302, 55, nullptr, 3, 45);
  ItemEntrada(912, 302, 77, nullptr, 1, 5);  // material not registered
  // Invoice 103 is created with an NF-e, which is then deleted and unlinked, so that the routine
  // has to generate a new one from nothing.
  Nota(103, 10, 7003, "D");
  Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 103");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 103");
  LinhaDigitada(811, 103, "Palete", 1, 10);
  // The order matters. Item 911 is refused until its invoice has an NF-e; creating that NF-e works
  // once with flag 0, and after that only with 1. Item 912 is refused even then, because its
  // material 77 does not exist.
  struct Caso {
    const char* bloco;
    const char* erro;  // empty: succeeds
  } casos[] = {
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(911, 'ES', 1); END;", "Item 911 sem nota fiscal com NF-e."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(999, 'ES', 1); END;", "Nota fiscal de entrada 999 não encontrada."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(302, 'ES', 0); END;", ""},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(302, 'ES', 0); END;",
       "A nota fiscal de entrada 8100 já possui NF-e."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(302, 'ES', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(911, 'ES', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(911, 'ES', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(912, 'ES', 1); END;", "Item 912 sem nota fiscal com NF-e."},
      {"BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(103, 'A', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(811, 'A', 1); END;", ""},
      {"BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(811, 'DE', 1); END;",
       "A geração de itens de NF-e da origem DE não está disponível."},
  };
  for (const Caso& c : casos) {
    std::string erro;
    try {
      session->Execute(c.bloco);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    if (*c.erro)
      EXPECT_NE(erro.find(c.erro), std::string::npos) << c.bloco << ": " << erro;
    else
      EXPECT_EQ(erro, "") << c.bloco;
  }
  // The new NF-e's id is not known beforehand, so it is read from the link that the routine left
  // on the invoice.
  const int entrada =
      session->QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 302")
          .AsInteger();
  // The test stops if no NF-e was linked, since the checks below would then look up a note that
  // does not exist.
  ASSERT_GT(entrada, 0);
  // The new NF-e points back to its invoice by origin and number, takes 8100 as its document
  // number and starts in state D, still being typed.
  EXPECT_EQ(Coluna(entrada, "ORIGEM") + " " + Coluna(entrada, "SEQUENCIAL_NOTA") + " " +
                Coluna(entrada, "TIPO_DOCUMENTO") + " " + Coluna(entrada, "NUMERO_DOCUMENTO") + " " +
                Coluna(entrada, "SITUACAO"),
            "ES 302 0 8100 D");
  // A new NF-e gets its access key when it is generated, with the standard length of 44 digits.
  EXPECT_EQ(Coluna(entrada, "CHAVE_ACESSO").size(), 44u);
  // Only 911 is present: the refused item 912 left nothing behind.
  EXPECT_EQ(ItensDe(entrada), "1:911:Sal grosso:SC:3:45:0:-:1102 ") << "regenerated twice, kept under its number";
  const int digitada =
      session->QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 103")
          .AsInteger();
  ASSERT_GT(digitada, 0);
  EXPECT_EQ(Coluna(digitada, "ORIGEM") + " " + Coluna(digitada, "SEQUENCIAL_NOTA"), "A 103");
  // A typed invoice generated from nothing gives the same shape of item as one regenerated through
  // the dialog, with its ICMS value and reduction left empty.
  EXPECT_EQ(ItensDe(digitada), "1:811:Palete:UN:1:10:-:-:5102 ");
}

}  // namespace
}  // namespace edoc::test
