// How the carrier of a load list is paid and the toll vouchers: the checks a
// payment, component, instalment and voucher pass before they are written,
// the checks on closing the payment dialog, cash and term, and the delete of
// a payment with its components and instalments.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "billing/U_Faturamento_Detalhe_RomaneioPagamento.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "billing/tests/FaturamentoTeste.h"
#include "platform/ui/Events.h"

namespace fat {
namespace {

// Posts freight payments, components, instalments and toll vouchers for load list 10 and compares
// the refusals, the stored rows and the dialogs' behaviour with what is expected. SetUp binds four
// queries to their rules and opens the two that hang on the load list. Pagamento stores a payment,
// keeps its key in idPagamento and reopens the component and instalment queries on it, so it must
// run before Componente or Parcela. Rows go through Grava, which queues the expected error box and
// reports whether the row was written. Dialog tests register a handler that acts while the form is
// open and then check the tables.
class PagamentoFrete : public FaturamentoTeste {
public:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    // Entity 50 is the responsible that Valido uses. NOME and FANTASIA differ so that the look-up
    // test can tell which of the two the dialog shows.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, ATIVA, TIPO_ENTIDADE) VALUES "
        "(50, 'Transportes Rápidos Ltda', 'Rápidos', 1, 'J')");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')");
    Cria({.seq = 10, .modalidade = db::Value(0)});
    // The parent key is passed as a callback. For the details this matters: idPagamento changes
    // with each stored payment, and the lambdas capture this so that they read the current one
    // instead of the value at set-up.
    auto romaneio = [] { return db::Value(10); };
    MontaConsultaPagamentoFrete(pagamento, updPagamento, romaneio);
    MontaConsultaValePedagio(vale, updVale, romaneio);
    MontaConsultaComponentesPagFrete(componentes, updComponentes, [this] { return idPagamento; });
    MontaConsultaParcelasPagFrete(parcelas, updParcelas, [this] { return idPagamento; });
    // Only these two can open now, because their parent already exists; components and instalments
    // wait for Pagamento to supply a payment key.
    for (db::Query* q : {&pagamento, &vale}) {
      q->ParamByName("SEQUENCIAL_ROMANEIO").SetValue(db::Value(10));
      q->Open();
    }
  }

  // Posts a row built by 'preenche' expecting the refusal given (an error
  // box), or none; whether it was written.
  bool Grava(db::Query& q, const std::function<void(db::Query&)>& preenche,
             const std::optional<std::string>& recusa = std::nullopt, bool novo = true) {
    if (novo)
      q.Append();
    else
      q.Edit();
    preenche(q);
    // The box must be queued before Post, since the refusal shows it while the row is being
    // written.
    if (recusa) messages->ExpectDlg(*recusa, ui::mtError, ui::mbOK);
    bool gravou = true;
    // A refusal shows its box and raises EAbort, which lands here from whichever of the three
    // steps raised it. Other exceptions pass through and fail the test.
    try {
      q.Post();
      q.ApplyUpdates();
      q.CommitUpdates();
    } catch (const ui::EAbort&) {
      // Dropping the refused row takes the query out of insert or edit state, so the next case can
      // start from a clean one.
      q.Cancel();
      gravou = false;
    }
    // Run after successes too, so that a box that was expected but never shown is caught.
    messages->VerifyDone();
    return gravou;
  }
  // Public like the rest of the fixture because the case tables call it through a PagamentoFrete&.
  // A test class derives from the fixture and could not reach a protected member through such a
  // reference.
  void Campo(db::Query& q, const char* c, const db::Value& v) { q.FieldByName(c).SetValue(v); }
  // A payment that passes: responsible, cash, bank 001 agency 1234, contract 1 000,00.
  void Valido(db::Query& q) {
    Campo(q, "ID_RESPONSAVEL_PAGAMENTO", db::Value(50));
    Campo(q, "TIPO_PAGAMENTO", db::Value(0));
    Campo(q, "VALOR_TOTAL_FRETE", db::Value(1000.0));
    Campo(q, "CODIGO_BANCO", db::Value(1));
    Campo(q, "AGENCIA", db::Value("1234"));
    Campo(q, "VALOR_CONTRATO", db::Value(1000.0));
  }
  // A stored payment (type, contract, advance) to hang components and instalments on.
  db::Value Pagamento(int tipo, double contrato, double adiantamento = 0) {
    // Valido fills the whole row first and the three fields that vary are then overwritten, so the
    // order of these calls matters.
    EXPECT_TRUE(Grava(pagamento, [&](db::Query& q) {
      Valido(q);
      Campo(q, "TIPO_PAGAMENTO", db::Value(tipo));
      Campo(q, "VALOR_CONTRATO", db::Value(contrato));
      Campo(q, "VALOR_ADIANTAMENTO", db::Value(adiantamento));
    }));
    // Read after the post, while the query still stands on the new payment. From here on new
    // components and instalments get this key.
    idPagamento = pagamento.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").Value();
    // Reopening with the new key leaves just this payment's details in the two queries; rows of an
    // earlier payment stay in the tables but drop out of sight.
    for (db::Query* q : {&componentes, &parcelas}) {
      q->Close();
      q->ParamByName("ID_PAGAMENTO_FRETE").SetValue(idPagamento);
      q->Open();
    }
    return idPagamento;
  }
  void Componente(const char* tipo, double valor, const char* descricao = nullptr) {
    EXPECT_TRUE(Grava(componentes, [&](db::Query& q) {
      Campo(q, "TIPO_COMPONENTE", db::Value(tipo));
      Campo(q, "VALOR_COMPONENTE", db::Value(valor));
      // The description is left null unless given, which type 99 does not accept.
      if (descricao) Campo(q, "DESCRICAO", db::Value(descricao));
    }));
  }
  // dias counts from hoje. Successive calls for one payment need growing values, since a due date
  // must come after the previous one.
  void Parcela(double dias, double valor) {
    EXPECT_TRUE(Grava(parcelas, [&](db::Query& q) {
      Campo(q, "DATA_VENCIMENTO", db::Value(hoje + dias));
      Campo(q, "VALOR_PARCELA", db::Value(valor));
    }));
  }
  // Counts the whole table and not one payment's rows, so callers compare a difference or know
  // what the test has stored.
  int Conta(const std::string& tabela) {
    return static_cast<int>(Valor("SELECT COUNT(*) FROM " + tabela).AsInteger());
  }

  db::Query pagamento, vale, componentes, parcelas;
  db::UpdateSQL updPagamento, updVale, updComponentes, updParcelas;
  // Key of the payment that details are being added to; read by the callbacks given in SetUp and
  // replaced by each call of Pagamento.
  db::Value idPagamento;
};

TEST_F(PagamentoFrete, PaymentChecksRunInOrder) {
  // The last two digits are check digits. For 112223330001 the weighted sum is 102, remainder 3 by
  // 11, so the first is 11 - 3 = 8; with that 8 appended the sum is 120, remainder 10, so the
  // second is 1. The invalid case ends in 80 instead.
  const std::string ipefValido = "11.222.333/0001-81";
  struct Caso {
    const char* nome;
    std::function<void(PagamentoFrete&, db::Query&)> altera;
    std::optional<std::string> recusa;
  };
  // Builds an alteration that sets one column to null, for the cases in which a single field is
  // missing.
  auto vazio = [](const char* c) {
    return [c](PagamentoFrete& t, db::Query& q) { t.Campo(q, c, db::Value()); };
  };
  const Caso casos[] = {
      {"no responsible", vazio("ID_RESPONSAVEL_PAGAMENTO"),
       "É necessário informar o Responsável Pagamento. Por favor, verifique!"},
      {"no type", vazio("TIPO_PAGAMENTO"), "É necessário informar o Tipo do Pagamento. Por favor, verifique!"},
      {"no total freight", vazio("VALOR_TOTAL_FRETE"),
       "É necessário informar o Valor Total do Frete. Por favor, verifique!"},
      {"neither bank nor IPEF",
       [](PagamentoFrete& t, db::Query& q) {
         t.Campo(q, "CODIGO_BANCO", db::Value());
         // An agency made of blanks counts as not informed. With the bank missing too, the IPEF's
         // CNPJ becomes the field asked for.
         t.Campo(q, "AGENCIA", db::Value("  "));
       },
       "É necessário informar o CNPJ da IPEF. Por favor, verifique!"},
      {"bank, agency and IPEF",
       [&](PagamentoFrete& t, db::Query& q) { t.Campo(q, "CNPJ_EPEF", db::Value(ipefValido)); },
       "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem "
       "informados. "},
      {"agency without bank", vazio("CODIGO_BANCO"), "É obrigatório informar o Código do Banco. Por favor, verifique!"},
      {"bank without agency", vazio("AGENCIA"), "É obrigatório informar a Agência. Por favor, verifique!"},
      {"a PIX key spares the agency",
       [](PagamentoFrete& t, db::Query& q) {
         // The bank stays filled, so this shows the PIX key standing in for the agency alone.
         t.Campo(q, "AGENCIA", db::Value());
         t.Campo(q, "CHAVE_PIX", db::Value("financeiro@rapidos.com.br"));
       },
       std::nullopt},
      {"IPEF without PIX key",
       [&](PagamentoFrete& t, db::Query& q) {
         // Bank and agency have to be emptied here; left as Valido fills them, the row would be
         // refused for having them together with the IPEF.
         t.Campo(q, "CODIGO_BANCO", db::Value());
         t.Campo(q, "AGENCIA", db::Value());
         t.Campo(q, "CNPJ_EPEF", db::Value(ipefValido));
       },
       "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."},
      {"an invalid IPEF CNPJ",
       [](PagamentoFrete& t, db::Query& q) {
         t.Campo(q, "CODIGO_BANCO", db::Value());
         t.Campo(q, "AGENCIA", db::Value());
         t.Campo(q, "CNPJ_EPEF", db::Value("11.222.333/0001-80"));
         // The PIX key is given so that the wrong check digit is the one thing left to refuse.
         t.Campo(q, "CHAVE_PIX", db::Value("chave"));
       },
       "CNPJ Inválido. Por favor, verifique!"},
      {"IPEF with PIX key and no bank",
       [&](PagamentoFrete& t, db::Query& q) {
         t.Campo(q, "CODIGO_BANCO", db::Value());
         t.Campo(q, "AGENCIA", db::Value());
         t.Campo(q, "CNPJ_EPEF", db::Value(ipefValido));
         t.Campo(q, "CHAVE_PIX", db::Value("chave"));
       },
       std::nullopt},
      {"no contract value", vazio("VALOR_CONTRATO"), "É necessário informar o Valor Contrato. Por favor, verifique!"},
      {"a zero contract",
       [](PagamentoFrete& t, db::Query& q) { t.Campo(q, "VALOR_CONTRATO", db::Value(0.0)); },
       "É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!"},
      {"bank 001 and agency without IPEF or PIX", [](PagamentoFrete&, db::Query&) {}, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Accepted cases pile up in the same table, so each is judged by how much the count grows: 0
    // for a refusal, 1 for a stored row.
    const int antes = Conta("TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE");
    EXPECT_EQ(Grava(
                  pagamento,
                  [&](db::Query& q) {
                    // The alteration comes after the valid values, so a case differs from a
                    // passing row only in what it names.
                    Valido(q);
                    c.altera(*this, q);
                  },
                  c.recusa),
              !c.recusa.has_value());
    EXPECT_EQ(Conta("TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE") - antes, c.recusa ? 0 : 1);
  }
  // a new row starts with its key, the load list and zeros
  pagamento.Append();
  // Nothing has been typed or posted yet, so these values come from appending alone. The Cancel
  // below discards the row.
  EXPECT_FALSE(pagamento.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").IsNull());
  EXPECT_EQ(pagamento.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 10);
  EXPECT_EQ(pagamento.FieldByName("ANTECIPACAO_PARCELA").AsString(), "0");
  pagamento.Cancel();
}

TEST_F(PagamentoFrete, ClosingNeedsComponentsAndInstalmentsToMatchTheContract) {
  // This local string hides the fixture's query of the same name inside the test. Componente still
  // writes to the query, because it is a member function and sees the member.
  const std::string componentes = "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!";
  const std::string semParcela =
      "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!";
  const std::string soma =
      "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser "
      "igual ao Valor do Contrato. Por favor, verifique!";
  // One cent of difference is tolerated: 600 + 399.99 = 999.99 closes against 1000, while 999.98
  // does not. For term, 200 + 400 + 400 = 1000 closes and 200 + 400 + 399.98 = 999.98 fails. The
  // term rows have matching components, so their failures come from the instalments.
  struct Caso {
    const char* nome;
    int tipo;
    double adiantamento;
    std::vector<double> componentes, parcelas;
    std::string falha;
  } casos[] = {
      {"components short by a cent close", 0, 0, {600, 399.99}, {}, ""},
      {"short by two cents", 0, 0, {600, 399.98}, {}, componentes},
      {"term with advance and two instalments", 1, 200, {1000}, {400, 400}, ""},
      {"term without instalments", 1, 200, {1000}, {}, semParcela},
      {"term whose instalments miss the advance", 1, 200, {1000}, {400, 399.98}, soma},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new payment for each case keeps the components and instalments of the previous one out of
    // its sums.
    const db::Value id = Pagamento(c.tipo, 1000, c.adiantamento);
    for (double v : c.componentes) Componente("01", v);
    double dias = 10;
    // The increment happens before the call, so the instalments fall due 20 and 30 days from
    // today, in the growing order the date check needs.
    for (double v : c.parcelas) Parcela(dias += 10, v);
    // The answer is the message itself, empty when the payment may close; no box is queued for it.
    EXPECT_EQ(FechamentoPagamentoFrete(id, 1000, c.tipo, c.adiantamento), c.falha);
  }
}

TEST_F(PagamentoFrete, ComponentsAndInstalmentsChecks) {
  // One stored payment serves the whole table, as both detail queries need a parent before rows
  // can be appended.
  Pagamento(1, 1000, 0);
  struct Caso {
    const char* nome;
    // Points to the query the row is posted to, which lets components and instalments share one
    // table of cases.
    db::Query* q;
    std::function<void(PagamentoFrete&, db::Query&)> preenche;
    std::optional<std::string> recusa;
  };
  const Caso casos[] = {
      {"component without type", &componentes,
       [](PagamentoFrete& t, db::Query& q) { t.Campo(q, "VALOR_COMPONENTE", db::Value(10.0)); },
       "É necessário informar o Tipo do Componente. Por favor, verifique!"},
      {"component without value", &componentes,
       [](PagamentoFrete& t, db::Query& q) { t.Campo(q, "TIPO_COMPONENTE", db::Value("01")); },
       "É necessário informar o Valor do Componente. Por favor, verifique!"},
      {"type 99 without description", &componentes,
       [](PagamentoFrete& t, db::Query& q) {
         t.Campo(q, "TIPO_COMPONENTE", db::Value("99"));
         t.Campo(q, "VALOR_COMPONENTE", db::Value(10.0));
       },
       "É necessário informar a Descrição. Por favor, verifique!"},
      {"type 99 described", &componentes,
       [](PagamentoFrete& t, db::Query& q) {
         t.Campo(q, "TIPO_COMPONENTE", db::Value("99"));
         t.Campo(q, "VALOR_COMPONENTE", db::Value(10.0));
         t.Campo(q, "DESCRICAO", db::Value("Taxa de balsa"));
       },
       std::nullopt},
      {"instalment without date", &parcelas,
       [](PagamentoFrete& t, db::Query& q) { t.Campo(q, "VALOR_PARCELA", db::Value(10.0)); },
       "É necessário informar a Data de Vencimento. Por favor, verifique!"},
      {"instalment without value", &parcelas,
       [](PagamentoFrete& t, db::Query& q) { t.Campo(q, "DATA_VENCIMENTO", db::Value(t.hoje + 30)); },
       "É necessário informar o Valor Parcela. Por favor, verifique!"},
      {"instalment of zero", &parcelas,
       [](PagamentoFrete& t, db::Query& q) {
         // The date is valid, so the zero value is what gets refused. None of the instalment cases
         // is stored, so no earlier due date can get in the way of a later case.
         t.Campo(q, "DATA_VENCIMENTO", db::Value(t.hoje + 30));
         t.Campo(q, "VALOR_PARCELA", db::Value(0.0));
       },
       "O Valor Parcela deve ser maior que Zero. Por favor, verifique!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Grava(*c.q, [&](db::Query& q) { c.preenche(*this, q); }, c.recusa), !c.recusa.has_value());
  }
}

TEST_F(PagamentoFrete, InstalmentDateCheckedOnlyWhenChanged) {
  Pagamento(1, 1000);
  Parcela(30, 500);
  Parcela(60, 500);
  const std::string anterior =
      "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!";
  // a new one before the last is refused
  EXPECT_FALSE(Grava(
      parcelas,
      [this](db::Query& q) {
        // Day 45 comes after the first instalment (30) but before the last (60), and the last is
        // the one that counts.
        Campo(q, "DATA_VENCIMENTO", db::Value(hoje + 45));
        Campo(q, "VALOR_PARCELA", db::Value(1.0));
      },
      anterior));
  // the first one saved again unchanged passes, though a later one exists
  ASSERT_TRUE(parcelas.Locate("VALOR_PARCELA", db::Value(500.0)));
  // Both instalments hold 500, so the Locate above does not tell them apart; First settles which
  // row is edited.
  parcelas.First();
  // Only the value changes. Were the date checked on each save, day 30 would be refused because
  // day 60 exists. The final false selects Edit instead of Append.
  EXPECT_TRUE(Grava(parcelas, [this](db::Query& q) { Campo(q, "VALOR_PARCELA", db::Value(450.0)); }, std::nullopt,
                    false));
  // moved to another day still before the last: refused
  parcelas.First();
  // Day 40 is later than the row's own day 30 but still before 60, and since the date has changed
  // it is checked this time.
  EXPECT_FALSE(Grava(parcelas, [this](db::Query& q) { Campo(q, "DATA_VENCIMENTO", db::Value(hoje + 40)); }, anterior,
                     false));
}

TEST_F(PagamentoFrete, VoucherNeedsEveryField) {
  const std::string todos = "Todos os campos são de preenchimento obrigatório";
  // Makes a filler that leaves out the column named by falta, or fills the four of them when falta
  // is null.
  auto preenche = [this](const char* falta) {
    return [this, falta](db::Query& q) {
      const std::pair<const char*, db::Value> campos[] = {{"FORNECEDOR_CNPJ", db::Value("11222333000181")},
                                                          {"NUM_COMPROVANTE", db::Value("778812")},
                                                          {"RESPONSAVEL_CNPJ", db::Value("99888777000166")},
                                                          {"VALOR", db::Value(85.5)}};
      // The null test must come first, because comparing a std::string with a null pointer is
      // undefined. The std::string makes the comparison go by characters and not by address.
      for (const auto& [c, v] : campos)
        if (!falta || std::string(c) != falta) Campo(q, c, v);
    };
  };
  for (const char* falta : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"}) {
    SCOPED_TRACE(falta);
    EXPECT_FALSE(Grava(vale, preenche(falta), todos));
  }
  EXPECT_TRUE(Grava(vale, preenche(nullptr)));
  // The filler never sets the load list, so the 10 comes from the callback given in SetUp.
  EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_FIS.ROMANEIO_VALE_PEDAGIO").AsInteger(), 10);
}

TEST_F(PagamentoFrete, CashOrTermInTheDialog) {
  Pagamento(1, 1000, 200);
  Componente("01", 1000);  // the dialog closes only with the contract matched
  Parcela(30, 400);
  Parcela(60, 400);
  // The refusal comes first because it must leave the payment as it was, 2 instalments and an
  // advance of 200, for the second case to erase. Swapped, the second case would find no
  // instalments to ask about.
  struct Caso {
    int resposta;
    int tipo;
    int parcelas;
    double adiantamento;
  } casos[] = {{ui::mrNo, 1, 2, 200}, {ui::mrYes, 0, 0, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    ASSERT_TRUE(pagamento.Locate("ID_ROMANEIO_PAGAMENTO_FRETE", idPagamento));
    auto* tela = app->CreateForm<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>();
    tela->Liga(pagamento, "");
    // Registered again for each case, as the handler refers to that case's form and values. It
    // runs inside AlteraRegistro below.
    dialogs->On("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form&) {
      EXPECT_TRUE(tela->tbsParcelas->TabVisible());
      EXPECT_EQ(tela->Q_InformacoesPagPrazo.RecordCount(), 2);
      // The field is set from code and the change handler is called by hand, in the place of a
      // user's click. Answering No has to put the type back to 1.
      pagamento.FieldByName("TIPO_PAGAMENTO").SetValue(db::Value(0));
      messages->ExpectDlg("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar "
                          "Será Apagada.",
                          ui::mtConfirmation, ui::mbYesNo, c.resposta);
      tela->TipoPagamentoAlterado();
      EXPECT_EQ(pagamento.FieldByName("TIPO_PAGAMENTO").AsInteger(), c.tipo);
      EXPECT_EQ(tela->tbsParcelas->TabVisible(), c.tipo == 1);
      EXPECT_DOUBLE_EQ(pagamento.FieldByName("VALOR_ADIANTAMENTO").AsFloat(), c.adiantamento);
      // leaving saves the change to cash; the kept term changed nothing
      if (c.tipo == 0)
        messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel,
                            ui::mrYes);
      return ui::mrCancel;
    });
    tela->AlteraRegistro(pagamento);
    messages->VerifyDone();
    EXPECT_EQ(Conta("TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO"), c.parcelas);
    // Read from the table and not from the query, to show what was really saved: "1/200" when the
    // change is declined, "0/0" once confirmed.
    EXPECT_EQ(Valor("SELECT TIPO_PAGAMENTO || '/' || VALOR_ADIANTAMENTO FROM TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE").AsString(),
              c.tipo == 0 ? "0/0" : "1/200");
    ui::Free(tela);
  }
}

TEST_F(PagamentoFrete, TheResponsibleAndBankLookUpsStoreTheChoice) {
  // A second bank is needed because Valido already stores bank 1; choosing that one again would
  // prove nothing.
  Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
  Pagamento(0, 1000);
  Componente("01", 1000);
  // The look-up form is a global pointer, swapped for the test and restored at the end so that it
  // does not point to a freed form.
  auto* anterior = F_PesquisaGlobal5;
  F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
  // The look-up answers with the row whose "Nome" is the one given.
  auto escolhe = [this](const std::string& nome) {
    // Calling escolhe again sets the answer for the next look-up. The name is captured by value
    // because the handler runs after escolhe has returned.
    dialogs->On("TF_PesquisaGlobal5", [nome](ui::Form& f) {
      db::Query& q = static_cast<TF_PesquisaGlobal5&>(f).Query;
      return q.Locate("Nome", db::Value(nome)) ? ui::mrOk : ui::mrCancel;
    });
  };
  ASSERT_TRUE(pagamento.Locate("ID_ROMANEIO_PAGAMENTO_FRETE", idPagamento));
  auto* tela = app->CreateForm<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>();
  tela->Liga(pagamento, "");
  // Collected while the dialog is open and checked afterwards, since the handler cancels the edit
  // and the fields lose these values.
  std::string responsavel, fantasia, banco, nomeBanco;
  bool bancoComIpef = true;
  dialogs->On("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](ui::Form&) {
    escolhe("Transportes Rápidos Ltda");
    tela->btnResponsavel->Click();
    responsavel = pagamento.FieldByName("ID_RESPONSAVEL_PAGAMENTO").AsString();
    fantasia = tela->txtResponsavel->Caption();
    escolhe("Bradesco");
    tela->btnBanco->Click();
    banco = pagamento.FieldByName("CODIGO_BANCO").AsString();
    nomeBanco = tela->txtBanco->Caption();
    // An IPEF's CNPJ takes the bank's place, look-up included.
    pagamento.FieldByName("CODIGO_BANCO").SetValue(db::Value());
    pagamento.FieldByName("AGENCIA").SetValue(db::Value());
    pagamento.FieldByName("CNPJ_EPEF").SetValue(db::Value("11222333000181"));
    // Called directly, as no focus leaves the field in the test; this is the step that turns the
    // bank button off.
    tela->CnpjIpefExit(tela->dbeCnpjIpef);
    bancoComIpef = tela->btnBanco->Enabled();
    // Discards the edits before leaving, so the dialog has no change to ask about and no question
    // needs to be queued.
    pagamento.Cancel();
    return ui::mrCancel;
  });
  tela->AlteraRegistro(pagamento);
  EXPECT_EQ(responsavel, "50");
  EXPECT_EQ(fantasia, "Rápidos");
  EXPECT_EQ(banco, "237");
  EXPECT_EQ(nomeBanco, "Bradesco");
  EXPECT_FALSE(bancoComIpef);
  ui::Free(tela);
  ui::Free(F_PesquisaGlobal5);
  F_PesquisaGlobal5 = anterior;
}

TEST_F(PagamentoFrete, ComponentDescriptionOnlyForOther) {
  Pagamento(0, 1000);
  auto* tela = app->CreateForm<TF_Faturamento_Detalhe_RomaneioCompPagFrete>();
  tela->Liga(componentes);
  dialogs->On("TF_Faturamento_Detalhe_RomaneioCompPagFrete", [&](ui::Form&) {
    // The handler runs on a new component whose type has not been chosen, so the description
    // starts out disabled.
    EXPECT_FALSE(tela->dbeDescricao->Enabled());
    componentes.FieldByName("TIPO_COMPONENTE").SetValue(db::Value("99"));
    componentes.FieldByName("DESCRICAO").SetValue(db::Value("Taxa de balsa"));
    tela->TipoComponenteAlterado();
    EXPECT_TRUE(tela->dbeDescricao->Enabled());
    // Leaving type 99 must also clear the text already typed; otherwise a description the user can
    // no longer edit would be stored with type 02.
    componentes.FieldByName("TIPO_COMPONENTE").SetValue(db::Value("02"));
    tela->TipoComponenteAlterado();
    EXPECT_FALSE(tela->dbeDescricao->Enabled());
    EXPECT_TRUE(componentes.FieldByName("DESCRICAO").IsNull());
    // The new row has been changed, so leaving asks whether to save; the answer No leaves it
    // unsaved.
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
    return ui::mrCancel;
  });
  tela->NovoRegistro(componentes);
  ui::Free(tela);
}

TEST_F(PagamentoFrete, DeletingAPaymentTakesItsComponentsAndInstalments) {
  // The key is kept in a local because the second Pagamento call moves idPagamento on to another
  // payment.
  const db::Value primeiro = Pagamento(1, 1000, 200);
  Componente("01", 1000);
  Parcela(30, 800);
  Pagamento(0, 500);
  Componente("01", 500);
  // The query stands on the second payment after its insert. Without this step the delete would
  // take the wrong one.
  ASSERT_TRUE(pagamento.Locate("ID_ROMANEIO_PAGAMENTO_FRETE", primeiro));
  auto* tela = app->CreateForm<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>();
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  tela->ExcluiRegistro(pagamento, true, 0);
  ui::Free(tela);
  // The second payment and its one component must survive, hence 1 and 1. The single instalment
  // belonged to the deleted payment, hence 0.
  EXPECT_EQ(Conta("TALVO_FIS.ROMANEIO_PAGAMENTO_FRETE"), 1);
  EXPECT_EQ(Conta("TALVO_FIS.ROM_COMPONENTES_PAG_FRETE"), 1);
  EXPECT_EQ(Conta("TALVO_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 0);
}

TEST_F(PagamentoFrete, ReviewPictures) {
  Pagamento(1, 1000, 200);
  // The figures agree with the contract, as closing requires: components 185 + 815 = 1000, and
  // advance 200 + 400 + 400 = 1000.
  Componente("01", 185);
  Componente("99", 815, "Frete peso");
  Parcela(30, 400);
  Parcela(60, 400);
  ASSERT_TRUE(Grava(vale, [this](db::Query& q) {
    Campo(q, "FORNECEDOR_CNPJ", db::Value("11222333000181"));
    Campo(q, "NUM_COMPROVANTE", db::Value("778812"));
    Campo(q, "RESPONSAVEL_CNPJ", db::Value("99888777000166"));
    Campo(q, "VALOR", db::Value(185.0));
    Campo(q, "TIPO", db::Value("01"));
    Campo(q, "COMBINACAO_VEICULAR", db::Value("07"));
  }));
  std::vector<std::string> fotos;
  // Makes a handler that photographs the form and leaves with cancel. It holds fotos by reference
  // and the name by value, since it runs long after this call has returned.
  auto foto = [&fotos](const char* nome) {
    return [&fotos, nome](ui::Form& f) {
      // Pending events are handled first so that the form has been laid out and painted when the
      // picture is taken.
      ui::Application::ProcessMessages();
      fotos.push_back(Foto(&f, nome));
      return ui::mrCancel;
    };
  };
  dialogs->On("TF_Faturamento_Detalhe_RomaneioPagamentoFrete", foto("TF_Faturamento_Detalhe_RomaneioPagamentoFrete"));
  dialogs->On("TF_Faturamento_Detalhe_RomaneioCompPagFrete", foto("TF_Faturamento_Detalhe_RomaneioCompPagFrete"));
  dialogs->On("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", foto("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo"));
  dialogs->On("TF_Faturamento_Detalhe_RomaneioValePedagio", foto("TF_Faturamento_Detalhe_RomaneioValePedagio"));
  pagamento.Close();
  pagamento.Open();  // the names of the responsible and the bank
  auto* p = app->CreateForm<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>();
  p->Liga(pagamento, "");
  p->AlteraRegistro(pagamento);
  p->Q_ComponentesPagFrete.Last();
  p->AlteraComponente();
  p->AlteraParcela();
  ui::Free(p);
  auto* v = app->CreateForm<TF_Faturamento_Detalhe_RomaneioValePedagio>();
  v->Liga(vale, "");
  v->AlteraRegistro(vale);
  ui::Free(v);
  // Four dialogs are opened, one picture each: payment, component, instalment and voucher. A form
  // that failed to open would leave the count short.
  ASSERT_EQ(fotos.size(), 4u);
  for (const std::string& f : fotos) EXPECT_FALSE(f.empty());
}

}  // namespace
}  // namespace fat
