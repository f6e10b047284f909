// "Desfazer Faturamento" on the load-list page of both managers: the check of
// the selection, the redelivery question, the database undo per row, the
// reclassification webhook and the retained ICMS-ST control.
#include <gtest/gtest.h>

#include "edoc/U_eDoc_Desfaturamento.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/tests/DemoSessionTest.h"

namespace edoc::test {
namespace {

// Notes each post as one string, id/op/tipo/json, and gives back the reply fixed at construction.
// The factory makes a new object and hands its ownership to the calling code, so the calls are
// kept in a static list that a test can still read when the object is gone. SetUp has to clear
// that list, or calls of an earlier test would be counted.
class WebhookFalso : public IReclassificacaoWebhook {
public:
  explicit WebhookFalso(std::string resposta) : resposta_(std::move(resposta)) {}
  std::string Post_Reclassificacao(const std::string& id, const std::string& op, const std::string& tipo,
                                   const std::string& json) override {
    chamadas.push_back(id + "/" + op + "/" + tipo + "/" + json);
    return resposta_;
  }
  static inline std::vector<std::string> chamadas;

private:
  std::string resposta_;
};

// GetParam(): true for the service manager, false for the native one.
class Desfaturamento : public ManagerScreenTest, public ::testing::WithParamInterface<bool> {
protected:
  // The base is set up first, and the service manager gets ServicoNoAr before a test asks Tela for
  // its frame. The current factory is saved because FabricaReclassificacaoEdoc gives a reference
  // to shared state that tests overwrite.
  void SetUp() override {
    ManagerScreenTest::SetUp();
    if (GetParam()) ServicoNoAr();
    WebhookFalso::chamadas.clear();
    anterior_ = FabricaReclassificacaoEdoc();
  }
  void TearDown() override {
    // Puts the factory back after a test has set it to a fake or to null; otherwise that setting
    // would leak into the tests that follow in the same process.
    FabricaReclassificacaoEdoc() = anterior_;
    ManagerScreenTest::TearDown();
  }
  TF_eDoc_Frame* Tela() {
    if (GetParam()) return Servico();
    return Nativo();
  }
  void NoRomaneio(std::initializer_list<int> romaneios, const std::function<void(TF_eDoc_Frame*)>& acao) {
    NaPaginaRomaneio(Tela(), romaneios, acao);
  }
  // Ticks exactly the notes given (by ID_NOTA_FISCAL).
  static void Marca(TF_eDoc_Frame* f, std::initializer_list<int> notas) {
    // Writes SEL on each row, with 0 where the note is not listed, so ticks left from opening the
    // page do not count; an empty list unticks the whole page. First at the end takes the cursor
    // back from past the last row.
    db::Query& q = f->Q_Romaneio;
    for (q.First(); !q.Eof(); q.Next()) {
      int sel = 0;
      for (int n : notas) sel |= q.FieldByName("ID_NOTA_FISCAL").AsInteger() == n;
      q.Edit();
      q.FieldByName("SEL").SetAsInteger(sel);
      q.Post();
    }
    q.First();
  }
  // Queues the expected question with its answer, so it must be called before the click that
  // raises it. The tests queue dialogs in the order the screen shows them: this question, then the
  // redelivery question if there is one, then Concluido.
  void Pergunta(int resposta) {
    messages->ExpectDlg("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", ui::mtConfirmation,
                        ui::mbYesNo, resposta);
  }
  void Concluido() { messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK); }
  int64_t NotasSaida(int romaneio) {
    return Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio));
  }
  // The load list's orders draw on a purchase's product account with lot rows, and the webhook is configured.
  void Reclassificacao(int pedido) {
    // The resource row that goes with this API row is needed for a post: the test that deletes it
    // expects no call. The order item takes the order's number as its own key and the other keys
    // are fixed, so this is meant to be called once per test.
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) "
        "VALUES (1, 'VelmorraWebhooks', 'http://127.0.0.1:9')");
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 'Reclassificacao')");
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, DESCRICAO) VALUES (3, 'Terceiros')");
    Sql("INSERT INTO TALVO_FIS.TIPO_ITEM_EFD (CODIGO_TIPO_ITEM_EFD, DESCRICAO) VALUES ('04', 'Produto acabado')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_TIPO_ITEM_EFD) VALUES (55, 'Carcaça', '04')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
        "VALUES (1, '1', 'Carcaça', 55)");
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (:p, :p, 1, 3)",
        {{"p", pedido}});
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO) "
        "VALUES (1, :p, :p)",
        {{"p", pedido}});
  }
  void Webhook(const std::string& resposta) {
    // The reply is captured by copy, since the factory runs later, during the click, when the
    // parameter no longer exists.
    FabricaReclassificacaoEdoc() = [resposta] { return std::make_unique<WebhookFalso>(resposta); };
  }
  // A retained ICMS-ST control row: the exit used `usadas` units of the purchase item.
  void Controle(int id, int saida, int entrada, int material, double usadas) {
    // Available units start at 0, so a figure above 0 in Disponiveis was put there by the
    // recompute and not by the test data.
    Sql("INSERT INTO TALVO_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) "
        "VALUES (:id, :s, :e, :m, :u, 0)",
        {{"id", id}, {"s", saida}, {"e", entrada}, {"m", material}, {"u", usadas}});
  }
  void ItemEntrada(int id, int entrada, int material, double quantidade) {
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (:id, :e, :m, :q)",
        {{"id", id}, {"e", entrada}, {"m", material}, {"q", quantidade}});
  }
  // Gives the table as id:units pairs, for example 2:65 3:0 5:0. The ORDER BY keeps the text
  // comparable, and a deleted row shows as a missing id, so one string checks both the units and
  // which rows are left.
  std::string Disponiveis() {
    db::Query q(&module.Database1);
    q.SQL().SetText(
        "SELECT ID_CONTROLE_ICMSST_RETIDO, UNIDADES_DISPONIVEIS FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO "
        "ORDER BY ID_CONTROLE_ICMSST_RETIDO");
    q.Open();
    std::string s;
    for (q.First(); !q.Eof(); q.Next())
      s += (s.empty() ? "" : " ") + q.Fields(0).AsString() + ":" + db::FormatNumber(q.Fields(1).AsFloat());
    return s;
  }

private:
  FabricaReclassificacaoWebhook anterior_;
};

TEST_P(Desfaturamento, TheCheckLetRedeliveriesAndOtherOrdersInvoicesThroughAndRefusesAuthorisedNotes) {
  struct Caso {
    const char* nome;
    const char* situacao;
    bool reentrega;
    bool faturaOutroPedido;
    const char* aviso;  // nullptr: the question follows
  } const casos[] = {
      {"typing note of a normal order", "D", false, false, nullptr},
      {"authorised note of a redelivery order", "A", true, false, nullptr},
      {"authorised note of a normal order", "A", false, false,
       "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"},
      {"authorised note billing another order", "A", false, true, nullptr},
  };
  // Each case gets its own load list and note, from 11 with 1101 to 14 with 1401, since the cases
  // share one database within the test.
  int romaneio = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++romaneio;
    const int nota = romaneio * 100 + 1;
    Romaneio(romaneio);
    Nota(nota, romaneio, nota, c.situacao, 1, c.reentrega);
    if (c.faturaOutroPedido)
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 4 WHERE SEQUENCIAL_NOTA_SAIDA = :n",
          {{"n", nota}});
    NoRomaneio({romaneio}, [&](TF_eDoc_Frame* f) {
      Marca(f, {nota});
      if (c.aviso)
        messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
      else
        Pergunta(ui::mrNo);
      f->btnDesfazerClick(f);
      messages->VerifyDone();
    });
    EXPECT_EQ(NotasSaida(romaneio), 1) << "nothing undone";
  }
  // Nothing ticked.
  NoRomaneio({11}, [&](TF_eDoc_Frame* f) {
    Marca(f, {});
    messages->ExpectDlg("Selecione uma nota para prosseguir!", ui::mtWarning, ui::mbOK);
    f->btnDesfazerClick(f);
  });
}

TEST_P(Desfaturamento, UndoingTicksOffTheTickedRowsBillingAndLeavesARedeliverysInvoice) {
  Romaneio(20);
  Nota(2001, 20, 501, "D");
  Nota(2002, 20, 502, "D");
  Nota(2003, 20, 503, "A", 1, true);  // a redelivery: its invoice is its first delivery's
  Nota(2004, 20, 504, "D");           // not ticked
  // Puts the orders at F beforehand, so an A found afterwards on 2001 and 2002 can come only from
  // the undo.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F'");
  NoRomaneio({20}, [&](TF_eDoc_Frame* f) {
    Marca(f, {2001, 2002, 2003});
    Pergunta(ui::mrYes);
    Concluido();
    f->btnDesfazerClick(f);
    messages->VerifyDone();
    EXPECT_TRUE(f->btnEnvia->Enabled());
  });
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (2001, 2002)"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (2001, 2002)"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (2001, 2002) AND SITUACAO = 'A'"),
            2);
  // The two notes stay for different reasons: 2003 is ticked but is a redelivery, and 2004 could
  // be undone but is not ticked.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (2003, 2004)"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2003 AND SITUACAO = 'A'"), 1);
}

TEST_P(Desfaturamento, ALoadListWithAnUntickedRedeliveryAsksFirst) {
  Romaneio(30);
  Nota(3001, 30, 601, "D");
  Nota(3002, 30, 602, "A", 1, true);
  Nota(3003, 30, 603, "A", 1, true);
  // No has to come first: it leaves note 3001 in place for the Yes round to undo. Note 3003 is the
  // unticked redelivery that brings up the second question.
  for (int resposta : {ui::mrNo, ui::mrYes}) {
    SCOPED_TRACE(resposta == ui::mrNo ? "No" : "Yes");
    NoRomaneio({30}, [&](TF_eDoc_Frame* f) {
      Marca(f, {3001, 3002});
      Pergunta(ui::mrYes);
      messages->ExpectDlg("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                          "Deseja continuar?",
                          ui::mtConfirmation, ui::mbYesNo, resposta);
      if (resposta == ui::mrYes) Concluido();
      f->btnDesfazerClick(f);
      messages->VerifyDone();
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001"),
              resposta == ui::mrNo ? 1 : 0);
  }
  // Both redeliveries ticked: no question.
  NoRomaneio({30}, [&](TF_eDoc_Frame* f) {
    Marca(f, {3002, 3003});
    Pergunta(ui::mrYes);
    Concluido();
    f->btnDesfazerClick(f);
  });
}

TEST_P(Desfaturamento, TheUndoneExitGivesItsRetainedUnitsBackToTheOtherExits) {
  Romaneio(40);
  Nota(4001, 40, 701, "D");
  // Purchase 900 item of material 5: 100 units; this exit 30, two others 20 and 10.
  ItemEntrada(1, 900, 5, 100);
  Controle(1, 4001, 900, 5, 30);
  Controle(2, 8001, 900, 5, 20);
  Controle(3, 8002, 900, 5, 10);
  // Purchase 901 item of material 6 used only by this exit.
  ItemEntrada(2, 901, 6, 50);
  // With 4001 gone, no other exit uses this purchase item, so its 50 units have no row to go to
  // and id 4 is just missing from the expected text.
  Controle(4, 4001, 901, 6, 50);
  // A redelivery's exit keeps its rows.
  Nota(4002, 40, 702, "A", 1, true);
  Controle(5, 4002, 900, 5, 5);
  NoRomaneio({40}, [&](TF_eDoc_Frame* f) {
    Marca(f, {4001, 4002});
    Pergunta(ui::mrYes);
    Concluido();
    f->btnDesfazerClick(f);
  });
  // 100 less the 20, 10 and 5 of the other exits, on the first of them.
  EXPECT_EQ(Disponiveis(), "2:65 3:0 5:0");
}

TEST_P(Desfaturamento, TheRecomputeOfTheExampleLeavesSeventyInTheCallersTransaction) {
  ItemEntrada(1, 900, 5, 100);
  Controle(1, 4001, 900, 5, 30);
  Controle(2, 8001, 900, 5, 20);
  Controle(3, 8002, 900, 5, 10);
  TF_eDoc_Frame* f = Tela();
  db::Database& banco = module.Database1;
  banco.StartTransaction();
  // Called directly, the recompute does not delete the exit's own row, so id 1 stays at 0 and the
  // units go to the first of the other exits: 100 - 20 - 10 = 70 on id 2.
  f->RecalculaIcmsStRetido("4001");
  EXPECT_EQ(Disponiveis(), "1:0 2:70 3:0");
  // The update is the caller's to commit: a rollback of the row takes it back.
  banco.Rollback();
  EXPECT_EQ(Disponiveis(), "1:0 2:0 3:0");
  // No other exit on the purchase item, and an exit without rows: nothing changes.
  Sql("DELETE FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO IN (2, 3)");
  // These are two ways of having nothing to write: 4001 has a row but no other exit shares its
  // item, and 4999 has no row at all.
  f->RecalculaIcmsStRetido("4001");
  f->RecalculaIcmsStRetido("4999");
  EXPECT_EQ(Disponiveis(), "1:0");
  ui::Free(f);
}

TEST_P(Desfaturamento, AWebhookReplyOtherThanOKLeavesTheLoadListBilled) {
  Romaneio(50);
  Nota(5001, 50, 801, "D");
  Reclassificacao(5001);
  Webhook("Serviço indisponível");
  NoRomaneio({50}, [&](TF_eDoc_Frame* f) {
    Marca(f, {5001});
    Pergunta(ui::mrYes);
    try {
      f->btnDesfazerClick(f);
      ADD_FAILURE() << "the error is raised";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Erro ao comunicar com o WebHooks \rServiço indisponível");
    }
    EXPECT_EQ(Marcas(f->Q_Romaneio), "1") << "ticked again";
    EXPECT_TRUE(f->btnObservacoesRomaneio->Enabled());
  });
  // The post carries the load list number 50, not the note number 5001, and one ticked row makes
  // one call.
  EXPECT_EQ(WebhookFalso::chamadas, (std::vector<std::string>{"50/D/FAT/N"}));
  EXPECT_EQ(NotasSaida(50), 1);
  EXPECT_FALSE(module.Database1.InTransaction());
  // The integrations not installed: the same refusal, naming the function.
  FabricaReclassificacaoEdoc() = nullptr;
  NoRomaneio({50}, [&](TF_eDoc_Frame* f) {
    Marca(f, {5001});
    Pergunta(ui::mrYes);
    try {
      f->btnDesfazerClick(f);
      ADD_FAILURE() << "the error is raised";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Erro ao comunicar com o WebHooks \r" + TextoFuncaoNaoDisponivel("Reclassificação"));
    }
  });
  EXPECT_EQ(NotasSaida(50), 1);
}

TEST_P(Desfaturamento, AWebhookPostedForARowThatRollsBackIsLoggedInRed) {
  Romaneio(60);
  Nota(6001, 60, 901, "D");
  // The invoice was printed: the database refuses the undo after the post.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  Reclassificacao(6001);
  Webhook("OK");
  NoRomaneio({60}, [&](TF_eDoc_Frame* f) {
    Marca(f, {6001});
    Pergunta(ui::mrYes);
    // The exception type is left open, as the refusal comes from the database. The post has gone
    // out by then and a rollback cannot recall it, which is why the log has to tell the user.
    EXPECT_ANY_THROW(f->btnDesfazerClick(f));
    const std::vector<std::string> linhas = f->RichProgresso->Lines();
    // ASSERT ends just this lambda, not the test, which is enough to keep back() from being called
    // on an empty vector.
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back(),
              "O WebHooks já recebeu o desfazimento do faturamento do Romaneio 60, que foi desfeito no banco: "
              "a reclassificação enviada permanece.");
    EXPECT_EQ(f->RichProgresso->LineColor(static_cast<int>(linhas.size()) - 1), QColor(255, 0, 0));
  });
  EXPECT_EQ(WebhookFalso::chamadas.size(), 1u);
  EXPECT_EQ(NotasSaida(60), 1);
}

TEST_P(Desfaturamento, WithoutReclassificationOrdersOrResourceNothingIsPostedAndTheUndoGoesOn) {
  Romaneio(70);
  Nota(7001, 70, 1001, "D");
  Reclassificacao(7001);
  Sql("DELETE FROM TALVO_MAT.INTEGRACAO_RECURSO");
  // A reply other than OK would stop the undo with an error, so this text makes a post sent by
  // mistake fail the test in a second way.
  Webhook("nunca");
  NoRomaneio({70}, [&](TF_eDoc_Frame* f) {
    Marca(f, {7001});
    Pergunta(ui::mrYes);
    Concluido();
    f->btnDesfazerClick(f);
  });
  EXPECT_TRUE(WebhookFalso::chamadas.empty());
  EXPECT_EQ(NotasSaida(70), 0);
}

// Runs the tests above twice, with false and with true, and the function names the runs Nativo and
// Servico in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Gerenciadores, Desfaturamento, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Servico" : "Nativo"; });

// The demo's load list 987: undoing note 7021 alone gives its retained units back to note 7022.
class DesfaturamentoDemo : public DemoSessionTest {};

TEST_F(DesfaturamentoDemo, UndoingTheFirstNoteOfLoadList987LeavesTheSecondWithEightyUnits) {
  InsereClausulaIn(14, TVariant::Float(987));
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  // The handler has to be registered before gerenciarRomaneio opens the form: it does its work
  // while the form is shown, and its mrCancel ends the dialog so that the checks below can follow.
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    EXPECT_EQ(f->Q_Romaneio.RecordCount(), 2);
    for (f->Q_Romaneio.First(); !f->Q_Romaneio.Eof(); f->Q_Romaneio.Next()) {
      f->Q_Romaneio.Edit();
      f->Q_Romaneio.FieldByName("SEL").SetAsInteger(f->Q_Romaneio.FieldByName("NUMERO_DOCUMENTO").AsInteger() == 7021);
      f->Q_Romaneio.Post();
    }
    messages->ExpectDlg("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", ui::mtConfirmation,
                        ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
    f->btnDesfazerClick(f);
    // The page must have dropped the undone note from its own rows while still open, not just from
    // the database.
    EXPECT_EQ(f->Q_Romaneio.RecordCount(), 1);
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 987").AsInteger(), 1);
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 98701").AsString(), "A");
  EXPECT_EQ(Valor("SELECT UNIDADES_DISPONIVEIS FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO "
                  "WHERE SEQUENCIAL_NOTA_SAIDA = 98702").AsFloat(),
            80);
  // The undone exit's control rows have to go with it; had they stayed, they would still claim
  // units of the purchase beside the 80 now on the other exit.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 98701")
                .AsInteger(),
            0);
}

}  // namespace
}  // namespace edoc::test
