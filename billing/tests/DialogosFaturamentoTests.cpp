// The billing screen's side dialogs: the order list that bills a load list,
// the choice of an advance invoice for a container load list, and the
// inconsistent documents carried back to the screen.
#include <gtest/gtest.h>

#include "billing/U_DocumentosInconsistentes.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "billing/U_Faturamento_Consulta_Pedidos.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"

namespace ladofat {
namespace {

// Rows shared by the tests of all three dialogs. Each test adds its own load lists, orders and
// invoices through the helpers, whose foreign values (company 1, category 1, agent 30) are
// constants.
class Dialogos : public LadoFaturamentoTeste {
protected:
  // A derived fixture must call this before it adds orders or invoices: Pedido and Nota write
  // category 1 and agent 30 as fixed values, and the lists read the names from these rows.
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (200, 'MERCADO CENTRAL LTDA')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (201, 'CASA DO BOI')");
    // No order is ever given to this client. It exists for invoice 9015, which has to be turned
    // down for its client alone.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (999, 'OUTRO CLIENTE')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, MODELO_DOCUMENTO) "
        "VALUES (1, 'VENDA MERCADO INTERNO', '55')");
    Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (30, 'JOSE AGENTE')");
  }
  void Romaneio(int r, db::Value mestre, const char* data) {
    // A null mestre makes a load list that stands alone; a number puts it in the group of that
    // master, as 402 under 401. The date is text in day/month/year order.
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, DATA) "
        "VALUES (:r, :m, 1, TO_DATE(:d, 'DD/MM/YYYY'))",
        {{"r", r}, {"m", mestre}, {"d", data}});
  }
  void Pedido(int p, int r, int cliente, const char* situacao, int reentrega = 0) {
    // The situation is stored as a letter and the order list shows it as a word: F gives Faturado,
    // A Aprovado, C Cancelado. Issue date, category and agent are the same for every order, so
    // tests differ just in what they pass.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
        "SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, DATA_EMISSAO, REENTREGA) "
        "VALUES (:p, 1, :r, :c, :s, 1, 30, TO_DATE('01/12/2026', 'DD/MM/YYYY'), :re)",
        {{"p", p}, {"r", r}, {"c", cliente}, {"s", situacao}, {"re", reentrega}});
  }
  // An outgoing invoice of billing with its electronic document.
  void Nota(int seq, int numero, int pedido, int romaneio, int cliente, const char* saida, const char* situacaoNfe,
            int forma, const char* situacaoNota = "I", db::Value pedidoFaturado = db::Value()) {
    // One number serves as the key of both rows, so seq must be unique across the two tables and
    // each row points at the other. Two situations are kept apart: situacaoNfe belongs to the
    // electronic document, situacaoNota to the outgoing invoice.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, SITUACAO, "
        "FORMA_EMISSAO) VALUES (:s, 1, :s, :sit, :f)",
        {{"s", seq}, {"sit", situacaoNfe}, {"f", forma}});
    // The text in saida fills both the exit and the issue date. A null pedidoFaturado means the
    // invoice is not yet tied to a billed order.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, DATA_SAIDA, DATA_EMISSAO, ID_NOTA_FISCAL, ORIGEM, "
        "SITUACAO, SEQUENCIAL_PEDIDO_FATURADO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:s, 1, :n, '1', 'NFE', :p, :r, "
        ":c, TO_DATE(:d, 'DD/MM/YYYY'), TO_DATE(:d, 'DD/MM/YYYY'), :s, 'A', :sn, :pf, 1)",
        {{"s", seq}, {"n", numero}, {"p", pedido}, {"r", romaneio}, {"c", cliente}, {"d", saida},
         {"sn", situacaoNota}, {"pf", pedidoFaturado}});
  }
  // Reads one column from the first row to the last and leaves the cursor at the end, so a caller
  // that wants a field afterwards must position the query again. An empty result gives an empty
  // vector.
  std::vector<std::string> Coluna(db::DataSet& q, const std::string& campo) {
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q.FieldByName(campo).AsString());
    return out;
  }
};

// --- orders of a load list ---------------------------------------------------------

TEST_F(Dialogos, OrderListShowsTheGroupOfTheLoadListAndBillsIt) {
  // 401 is the master, 402 belongs to it and 403 stands alone, so order 14 of 403 must stay out of
  // the list.
  Romaneio(401, db::Value(), "01/12/2026");
  Romaneio(402, 401, "01/12/2026");
  Romaneio(403, db::Value(), "01/12/2026");
  // Order 12 goes in before order 11, so the expected 11, 12, 13 has to come from the query's
  // sorting and not from the order of insertion.
  Pedido(12, 402, 201, "A");
  Pedido(11, 401, 200, "F");
  Pedido(13, 401, 200, "C");
  Pedido(14, 403, 200, "R");
  auto* f = app->CreateForm<TF_Faturamento_Consulta_Pedidos>();
  f->AbrePedidos(401);
  // Opening by the master brings order 12 of the dependent list 402 too. The cancelled order 13 is
  // listed as well: situation does not filter.
  EXPECT_EQ(Coluna(*f->Q_Pedidos, "SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"11", "12", "13"}));
  EXPECT_EQ(Coluna(*f->Q_Pedidos, "SITUACAO"), (std::vector<std::string>{"Faturado", "Aprovado", "Cancelado"}));
  EXPECT_EQ(Coluna(*f->Q_Pedidos, "AGENTE").front(), "JOSE AGENTE");
  EXPECT_TRUE(f->cxGrid1DBTableView1->ReadOnly());
  EXPECT_EQ(f->b_Faturar->Hint(), "Faturar Romaneio e gerar as Notas Fiscais");

  int faturou = 0;
  std::string erro;
  // An exception thrown during a click ends up here instead of leaving the test, so its text can
  // be compared after the dialog closes.
  app->SetOnException([&](ui::Component*, const std::exception& e) { erro = e.what(); });
  dialogs->On("TF_Faturamento_Consulta_Pedidos", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_Faturamento_Consulta_Pedidos&>(form);
    EXPECT_FALSE(Foto(&d, "TF_Faturamento_Consulta_Pedidos").empty());
    // A billing that fails leaves the list open.
    d.Faturar = [&] { throw std::runtime_error("Romaneio sem pesagem"); };
    // The exception must leave the modal result at mrNone; otherwise the dialog would close and
    // the user could not try again.
    d.b_Faturar->Click();
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    // The same open form gets a callback that succeeds. A final count of 1 shows that the second
    // click worked after the failure and called it once.
    d.Faturar = [&] { ++faturou; };
    d.b_Faturar->Click();
    return ui::mrNone;
  });
  f->ShowModal();
  EXPECT_EQ(erro, "Romaneio sem pesagem");
  EXPECT_EQ(faturou, 1);
  ui::Free(f);
}

// --- advance invoice ---------------------------------------------------------------

class Antecipado : public Dialogos {
protected:
  void SetUp() override {
    Dialogos::SetUp();
    // The search form is reached through a global pointer. The former value is kept because
    // TearDown frees this form, and a pointer left behind would dangle for the next test.
    pesquisaAnterior_ = F_PesquisaGlobal;
    F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
    Romaneio(501, db::Value(), "10/12/2026");
    // The clients of these two orders, 200 and 201, decide whose advance invoices may serve load
    // list 501.
    Pedido(51, 501, 200, "A");
    Pedido(52, 501, 201, "A");
    Pedido(60, 600, 200, "F");  // order of the advance invoices
    Pedido(61, 601, 200, "F");  // with a container
    // The container belongs to order 61 and not to an invoice, yet it is enough to rule out
    // invoice 9014 of that order.
    Sql("INSERT INTO TALVO_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) VALUES (1, 61, 'MSCU1')");
    // Two of the six may serve, 9010 and 9011. Each of the others breaks one condition; 9012, for
    // instance, is in situation D like 9011 but with form 1 instead of 2. Those four are dated in
    // December 2026, so the period used in the lookup test cannot be what leaves them out.
    Nota(10, 9010, 60, 600, 200, "10/12/2026", "A", 1);     // authorised
    Nota(11, 9011, 60, 600, 201, "01/11/2026", "D", 2);     // typing under contingency
    Nota(12, 9012, 60, 600, 200, "11/12/2026", "D", 1);     // typing, normal form
    Nota(13, 9013, 60, 600, 200, "12/12/2026", "A", 1, "I", 51);  // already tied to a billed order
    Nota(14, 9014, 61, 601, 200, "12/12/2026", "A", 1);     // its order has a container
    Nota(15, 9015, 60, 600, 999, "12/12/2026", "A", 1);     // a client outside the load list
    f = app->CreateForm<TF_FaturamentoAntecipadoContainer>();
    // The load list must be set before the lookup or a typed number is tried, since its clients
    // take part in the choice.
    f->SequencialRomaneio = 501;
    f->NomeEmpresa = "FRIGORIFICO EXEMPLO";
  }
  void TearDown() override {
    // The dialog goes first, then the search form, and the global is restored before the base
    // fixture is torn down.
    ui::Free(f);
    ui::Free(F_PesquisaGlobal);
    F_PesquisaGlobal = pesquisaAnterior_;
    Dialogos::TearDown();
  }
  // Runs the lookup; the user takes the row of the given invoice number.
  std::vector<std::string> Pesquisa(const std::string& escolhe) {
    // Filled by the handler while Click is running, so the list is complete when the click
    // returns. It stays empty if the lookup never opens.
    std::vector<std::string> oferecidas;
    dialogs->On("TF_PesquisaGlobal", [&](ui::Form& form) {
      auto& g = dynamic_cast<TF_PesquisaGlobal&>(form);
      // The dates in this fixture are all in 2026, so that year in the SQL text would mean a date
      // pasted in as a literal.
      EXPECT_EQ(g.Query.SQL().Text().find("2026"), std::string::npos) << "dates go as bound values";
      oferecidas = Coluna(g.Query, "Nota Saída");
      // Coluna left the cursor at the end, so the walk starts over. Returning from inside the loop
      // keeps the cursor on the chosen row, which is the row the dialog then takes.
      for (g.Query.First(); !g.Query.Eof(); g.Query.Next())
        if (g.Query.FieldByName("Nota Saída").AsString() == escolhe) return ui::mrOk;
      // A number that was not offered counts as the user giving up.
      return ui::mrCancel;
    });
    f->btnPesquisaNota->Click();
    return oferecidas;
  }

  TF_PesquisaGlobal* pesquisaAnterior_ = nullptr;
  TF_FaturamentoAntecipadoContainer* f = nullptr;
};

TEST_F(Antecipado, PeriodStartsCheckedAndUncheckingClearsTheDates) {
  // A leftover choice, to show that opening the dialog resets it to 0.
  f->SequencialNotaFiscalAntecipada = 77;
  f->FormShow(f);
  EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 0);
  EXPECT_EQ(f->lblEmpresa->Caption(), "FRIGORIFICO EXEMPLO");
  EXPECT_TRUE(f->cbPeriodo->Checked());
  EXPECT_FALSE(f->edtDataInicial->ReadOnly());
  // A date is filled first so that the empty field below can be put down to the unchecking.
  f->edtDataInicial->SetDate(db::EncodeDate(2026, 12, 1));
  f->cbPeriodo->SetChecked(false);
  EXPECT_TRUE(f->edtDataInicial->ReadOnly());
  EXPECT_TRUE(f->edtDataInicial->IsEmpty());
}

TEST_F(Antecipado, LookupOffersOnlyTheInvoicesThatMayServe) {
  f->FormShow(f);
  // Registered before the click that raises it. With the period checked, one date is not enough:
  // the warning appears and the lookup does not open, hence the count of 0.
  messages->ExpectDlg("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique.",
                      ui::mtWarning, ui::mbOK);
  f->edtDataInicial->SetDate(db::EncodeDate(2026, 12, 1));
  f->btnPesquisaNota->Click();
  EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal"), 0);

  f->edtDataFinal->SetDate(db::EncodeDate(2026, 12, 31));
  // From 1 to 31 December, 9010 of 10/12 is inside and 9011 of 01/11 is outside.
  EXPECT_EQ(Pesquisa("9010"), (std::vector<std::string>{"9010"}));
  // The choice is kept as the invoice's key, 10, while the field shows its number, 9010, and the
  // label joins number and exit date.
  EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 10);
  EXPECT_EQ(f->edtNotaFiscal->Value(), 9010);
  EXPECT_EQ(f->lblDescricaoNota->Caption(), "9010-10/12/2026");

  f->cbPeriodo->SetChecked(false);  // any date, newest first
  // Without the period 9011 comes in, after 9010 because November is older than December. Taking
  // the second row also shows that the choice follows the cursor.
  EXPECT_EQ(Pesquisa("9011"), (std::vector<std::string>{"9010", "9011"}));
  EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 11);
}

TEST_F(Antecipado, TypedNumberMustBeAnInvoiceThatMayServe) {
  f->FormShow(f);
  // The first four exist but may not serve; 4242 is no invoice at all. The user gets the same
  // message for both.
  for (double numero : {9012.0, 9013.0, 9014.0, 9015.0, 4242.0}) {
    SCOPED_TRACE(numero);
    // A valid earlier choice, which a refused number must wipe out rather than leave in force.
    f->SequencialNotaFiscalAntecipada = 10;
    f->edtNotaFiscal->SetValue(numero);
    messages->ExpectDlg("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.", ui::mtWarning, ui::mbOK);
    f->edtNotaFiscalExit(f->edtNotaFiscal);
    // Checked on each turn, so a missing warning is reported under the number that should have
    // raised it.
    messages->VerifyDone();
    EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 0);
    EXPECT_EQ(f->edtNotaFiscal->Value(), 0);
    EXPECT_EQ(f->lblDescricaoNota->Caption(), "");
  }
  // The period has no say over a typed number: it is still checked and no date was set here, yet
  // the November invoice is accepted.
  f->edtNotaFiscal->SetValue(9011);
  f->edtNotaFiscalExit(f->edtNotaFiscal);
  EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 11);
  EXPECT_EQ(f->lblDescricaoNota->Caption(), "9011-01/11/2026");
}

TEST_F(Antecipado, ConfirmEndsWithOkAndExitForgetsTheChoice) {
  dialogs->On("TF_FaturamentoAntecipadoContainer", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(form);
    // Typed once the dialog is up, because FormShow sets the choice back to 0 and would discard a
    // number chosen earlier.
    d.edtNotaFiscal->SetValue(9010);
    d.edtNotaFiscalExit(d.edtNotaFiscal);
    EXPECT_FALSE(Foto(&d, "TF_FaturamentoAntecipadoContainer").empty());
    d.b_Confirmar->Click();
    // mrNone from the handler leaves the result set by the button, which is how ShowModal comes to
    // return mrOk.
    return ui::mrNone;
  });
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 10);

  // The same form is shown again. The choice is made anew before leaving, so the final 0 is due to
  // the exit and not to an empty field.
  dialogs->On("TF_FaturamentoAntecipadoContainer", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(form);
    d.edtNotaFiscal->SetValue(9010);
    d.edtNotaFiscalExit(d.edtNotaFiscal);
    d.B_Sair->Click();
    return ui::mrNone;
  });
  EXPECT_NE(f->ShowModal(), ui::mrOk);
  EXPECT_EQ(f->SequencialNotaFiscalAntecipada, 0);
}

// --- inconsistent documents ----------------------------------------------------------

class Inconsistentes : public Dialogos {
protected:
  void SetUp() override {
    Dialogos::SetUp();
    // The load lists have dates of their own, different from each other, which the last test needs
    // to tell the smallest from the greatest.
    Romaneio(701, db::Value(), "14/12/2026");
    Romaneio(702, db::Value(), "16/12/2026");
    Romaneio(703, db::Value(), "17/12/2026");
    Pedido(71, 701, 200, "F");
    Pedido(72, 702, 201, "F", 1);
    Pedido(73, 703, 200, "F");
    // 8004 matches 8001 in everything but its number and day, so the date criterion is the one
    // that separates them.
    Nota(21, 8001, 71, 701, 200, "17/12/2026", "P", 1);  // processing
    Nota(22, 8002, 72, 702, 201, "17/12/2026", "P", 1);  // processing, redelivery
    Nota(23, 8003, 73, 703, 200, "17/12/2026", "A", 1);  // authorised
    Nota(24, 8004, 71, 701, 200, "16/12/2026", "P", 1);  // processing, another day
    f = app->CreateForm<TF_DocumentosInconsistentes>();
  }
  void TearDown() override {
    ui::Free(f);
    Dialogos::TearDown();
  }
  // What the billing screen's tile does before showing the dialog.
  void Abre(const std::vector<std::string>& blocos) {
    db::Query& q = *f->Q_DocumentosInconsistentes;
    q.Close();
    // Every criterion is switched off before the requested ones are switched on, so nothing
    // remains from an earlier call. In the opposite order the second pass would undo the
    // selection.
    AlternaBlocosSql(q, TF_DocumentosInconsistentes::BlocosCriterio(), false);
    AlternaBlocosSql(q, blocos, true);
    // The date parameter may be absent from the SQL when its block is off, as in the case without
    // criteria, so it is looked up before being set.
    if (q.Params().FindParam("DATA_FATURAMENTO"))
      q.ParamByName("DATA_FATURAMENTO").SetAsDate(db::EncodeDate(2026, 12, 17));
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
    q.Open();
  }
  TF_DocumentosInconsistentes* f = nullptr;
};

TEST_F(Inconsistentes, TileBlocksSelectTheDocuments) {
  struct Caso {
    std::vector<std::string> blocos;
    std::vector<std::string> notas;
  } casos[] = {
      {{}, {"8001", "8004", "8002", "8003"}},
      {{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"}, {"8001", "8002"}},
      {{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"}, {"8003"}},
      {{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"}, {}},
  };
  for (const auto& c : casos) {
    Abre(c.blocos);
    EXPECT_EQ(Coluna(*f->Q_DocumentosInconsistentes, "NOTA_SAIDA"), c.notas);
  }
  Abre({"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"});
  db::Query& q = *f->Q_DocumentosInconsistentes;
  // Row one is 8001, of order 71 with redelivery 0; row two is 8002, of order 72 with redelivery 1
  // and client 201.
  q.First();
  EXPECT_EQ(q.FieldByName("MODELO").AsString(), "55");
  EXPECT_EQ(q.FieldByName("REENTREGA").AsString(), "Não");
  q.Next();
  EXPECT_EQ(q.FieldByName("REENTREGA").AsString(), "Sim");
  EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), "CASA DO BOI");
  EXPECT_EQ(q.FieldByName("NOTAS_FISCAIS").AsInteger(), 3);  // order 71 has two invoices, order 72 one
  EXPECT_EQ(q.FieldByName("NOTAS_IMPRESSAS").AsInteger(), 3);
}

TEST_F(Inconsistentes, ExibirNotasCarriesTheLoadListsToTheScreen) {
  // An old row under the same key. The final count of 2 shows that it was cleared and not added
  // to.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 1)");
  Abre({"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"});
  db::TDateTime menor = 0, maior = 0;
  int chamadas = 0;
  // Stands in for the billing screen, and notes the range of dates the dialog hands over.
  f->ExibeNotasNaTela = [&](db::TDateTime a, db::TDateTime b) {
    ++chamadas;
    menor = a;
    maior = b;
  };
  dialogs->On("TF_DocumentosInconsistentes", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_DocumentosInconsistentes&>(form);
    EXPECT_FALSE(d.b_detalhe->Visible());
    EXPECT_FALSE(d.b_imprime->Visible());
    EXPECT_FALSE(Foto(&d, "TF_DocumentosInconsistentes").empty());
    d.b_ExibirNotas->Click();
    return ui::mrNone;
  });
  f->ShowModal();
  EXPECT_EQ(chamadas, 1);
  // The range comes from the load lists, 14/12 for 701 and 16/12 for 702, and not from the
  // invoices, both dated 17/12. List 703 has no processing invoice and does not stretch it.
  EXPECT_EQ(menor, db::EncodeDate(2026, 12, 14));
  EXPECT_EQ(maior, db::EncodeDate(2026, 12, 16));
  // The first count rules out extra rows, the second that the two rows are for other load lists.
  EXPECT_EQ(Valor("select count(*) from talvo.clausula_in where chave = 99").AsInteger(), 2);
  EXPECT_EQ(Valor("select count(*) from talvo.clausula_in where chave = 99 and numero in (701, 702)").AsInteger(), 2);
}

}  // namespace
}  // namespace ladofat
