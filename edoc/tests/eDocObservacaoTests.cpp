// The observation editor: opened by the manager's "Observações" on its
// selection, it writes one text to every selected document in one
// transaction, asks first when there are several and keeps the text of a
// cancelled document read-only.
#include <gtest/gtest.h>

#include "edoc/U_eDocObservacao.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace edoc::test {
namespace {

// The NF-e wording, shared by the three tests that save with two notes ticked. The CT-e and MDF-e
// tests spell out their own text, which differs in the document name and its gender.
constexpr const char* kPerguntaNFe =
    "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.\r\n"
    "Cofirma a operação?";

// The manager as the editor sees it: its selection queries over scratch key 1.
class TelaSelecao : public IImplementsEdoc {
public:
  // Only sets up the two queries; they are opened on each selection call. The order by id makes
  // the documents come back in a fixed order.
  explicit TelaSelecao(db::Database* banco) {
    notas.SetDatabase(banco);
    notas.SQL().SetText(
        "SELECT ID_NOTA_FISCAL, SITUACAO FROM TALVO_NFE.NOTA_FISCAL "
        "WHERE ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY ID_NOTA_FISCAL");
    ctes.SetDatabase(banco);
    ctes.SQL().SetText(
        "SELECT ID_CTE, SITUACAO FROM TALVO_FIS.CTE "
        "WHERE ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY ID_CTE");
  }
  // The editor tests need nothing but the two selections, so the remaining operations of the
  // interface do nothing here.
  void parametroControleDataFaturamento(int, const std::string&, int) override {}
  void gerenciarRomaneio() override {}
  void gerenciarCTe() override {}
  void gerenciarMDFe() override {}
  void gerenciarViagem() override {}
  void gerenciarNFSe(int) override {}
  void gerenciarOrdemCompra(int) override {}
  TNFe gerenciarNFe(int) override { return {}; }
  void fncSetIdentificador(const std::string&) override {}
  void fncSetEmitenteCTe(double) override {}
  // Closing and reopening runs the subquery again, so the result follows what key 1 holds at the
  // time of the call. The query returned is a member: the caller must not free it, and this object
  // has to outlive the form that was given it.
  db::Query* selecionarNFe() override {
    notas.Close();
    notas.Open();
    return &notas;
  }
  db::Query* selecionarCTe() override {
    ctes.Close();
    ctes.Open();
    return &ctes;
  }
  db::Query notas, ctes;
};

// Works the editor from the native manager's load-list page. Tests that need another page or a
// hand-built selection set up their own dialogs and share only Escreve and the data helpers.
class Observacao : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Romaneio(10);
  }
  // Reads the stored text back from the table, not from the form. A note without a text comes back
  // as an empty string.
  std::string Corpo(int nota) {
    return session->QueryValue("SELECT OBSERVACOES_CORPO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n",
                               db::Params{{"n", nota}})
        .AsString();
  }
  // The load-list page with the given notes ticked; "Observações" clicked,
  // the editor played by `editor` (its memo text as shown is returned).
  std::string Observacoes(const std::vector<int>& marcadas, const std::function<void(TF_eDocObservacao&)>& editor) {
    Lista(10);  // the manager empties the list on its way out
    auto* f = Nativo();
    std::string mostrado;
    // Both dialog handlers are registered before gerenciarRomaneio, because the editor opens
    // inside the manager's own dialog.
    dialogs->On("TF_eDocObservacao", [&](ui::Form& form) {
      auto& o = static_cast<TF_eDocObservacao&>(form);
      // Taken before `editor` runs, so it is the text as loaded and not what the test types
      // afterwards. It stays empty if the editor never opens.
      mostrado = o.DBMemo1->Text();
      editor(o);
      return ui::mrNone;
    });
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      // Writes SEL on every row, 0 as well as 1, so the selection is exactly `marcadas` whatever
      // the rows held before. With notes 101 to 103 and {101, 102} the rows get 1, 1 and 0.
      for (f->Q_Romaneio.First(); !f->Q_Romaneio.Eof(); f->Q_Romaneio.Next()) {
        const int id = f->Q_Romaneio.FieldByName("ID_NOTA_FISCAL").AsInteger();
        f->Q_Romaneio.Edit();
        f->Q_Romaneio.FieldByName("SEL").SetAsInteger(
            std::find(marcadas.begin(), marcadas.end(), id) != marcadas.end() ? 1 : 0);
        f->Q_Romaneio.Post();
      }
      f->btnObservacoesRomaneio->Click();
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    return mostrado;
  }
  // Types the text and saves. A question or error raised by saving appears inside this click, so
  // the tests announce it to `messages` beforehand.
  static void Escreve(TF_eDocObservacao& o, const std::string& texto) {
    o.DBMemo1->SetText(texto);
    o.B_Grava->Click();
  }
};

// Note 102 is on the same load list but not ticked, so its empty text shows that the write follows
// the selection and not the list. No question is announced for a single note.
TEST_F(Observacao, OneNoteIsWrittenWithoutAQuestion) {
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "D");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar pela manhã' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  const std::string mostrado =
      Observacoes({101}, [](TF_eDocObservacao& o) {
        EXPECT_FALSE(o.DBMemo1->ReadOnly());
        EXPECT_FALSE(o.B_Novo->Visible());
        EXPECT_FALSE(ui::SaveReviewShot(&o, "TF_eDocObservacao").empty());
        Escreve(o, "Entregar pela manhã\nDoca 3");
      });
  EXPECT_EQ(mostrado, "Entregar pela manhã");
  EXPECT_EQ(Corpo(101), "Entregar pela manhã\nDoca 3");
  EXPECT_EQ(Corpo(102), "");
  EXPECT_EQ(dialogs->Count("TF_eDocObservacao"), 1);
}

TEST_F(Observacao, SeveralNotesAreAskedForAndNoChangesNothing) {
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "D");
  Nota(103, 10, 5003, "D");
  // Without a WHERE all three notes start from the same text, so a note written by mistake stands
  // out, and so does one left out.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'antiga'");
  messages->ExpectBox(kPerguntaNFe, "Atenção", ui::IDNO);
  Observacoes({101, 102}, [](TF_eDocObservacao& o) { Escreve(o, "Nova observação"); });
  for (int n : {101, 102, 103}) EXPECT_EQ(Corpo(n), "antiga") << n;
  // Yes writes every selected note, and only those.
  messages->ExpectBox(kPerguntaNFe, "Atenção", ui::IDYES);
  Observacoes({101, 102}, [](TF_eDocObservacao& o) { Escreve(o, "Nova observação"); });
  EXPECT_EQ(Corpo(101), "Nova observação");
  EXPECT_EQ(Corpo(102), "Nova observação");
  EXPECT_EQ(Corpo(103), "antiga");
  // The question is a warning box with Yes and No, No preselected.
  const auto& caixa = messages->Shown().back();
  EXPECT_EQ(caixa.flags, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2);
}

TEST_F(Observacao, AnEmptyTextIsWrittenToEveryNote) {
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "D");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'antiga'");
  messages->ExpectBox(kPerguntaNFe, "Atenção", ui::IDYES);
  Observacoes({101, 102}, [](TF_eDocObservacao& o) { Escreve(o, ""); });
  // NVL counts a NULL text and a zero-length one alike, since LENGTH of NULL is NULL. Both notes
  // had 'antiga' before, so a result of 2 means both were emptied.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE NVL(LENGTH(OBSERVACOES_CORPO), 0) = 0"), 2);
}

// One cancelled and one authorised note are ticked together; the text expected in the memo is the
// cancelled one's.
TEST_F(Observacao, ACancelledNoteShowsItsTextReadOnly) {
  Nota(101, 10, 5001, "C");
  Nota(102, 10, 5002, "A");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Nota cancelada' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // Copied out of the handler because the form is out of the test's reach once Observacoes
  // returns.
  bool somenteLeitura = false;
  const std::string mostrado = Observacoes({101, 102}, [&](TF_eDocObservacao& o) {
    somenteLeitura = o.DBMemo1->ReadOnly();
    o.B_Sair->Click();
  });
  EXPECT_TRUE(somenteLeitura);
  EXPECT_EQ(mostrado, "Nota cancelada");
}

TEST_F(Observacao, AFailureWritesNothingAndSaysSo) {
  Nota(101, 10, 5001, "D");
  Nota(102, 10, 5002, "D");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'antiga'");
  // The second note's update fails after the first one went through.
  Sql("CREATE TABLE TALVO.TESTE_OBSERVACAO (N NUMBER(10) PRIMARY KEY)");
  // Each updated row inserts the same N = 1, so the first note passes and the second breaks the
  // primary key. The trigger has to be created after the UPDATE that sets 'antiga', which touches
  // two rows and would fail on it too.
  Sql("CREATE TRIGGER TALVO_MAT.TG_TESTE_OBSERVACAO AFTER UPDATE ON TALVO_MAT.NOTA_SAIDA FOR EACH ROW "
      "BEGIN INSERT INTO TALVO.TESTE_OBSERVACAO (N) VALUES (1); END;");
  messages->ExpectBox(kPerguntaNFe, "Atenção", ui::IDYES);
  ui::testing::CapturedFailures falhas;
  Observacoes({101, 102}, [](TF_eDocObservacao& o) { Escreve(o, "Nova observação"); });
  ASSERT_FALSE(messages->Shown().empty());
  const auto& erro = messages->Shown().back();
  EXPECT_EQ(erro.type, ui::mtError);
  // rfind from position 0 checks only the start of the message, so the test does not depend on
  // which ORA- number follows.
  EXPECT_EQ(erro.text.rfind("Problemas ao gravar Observações!\r\nORA-", 0), 0u) << erro.text;
  for (int n : {101, 102}) EXPECT_EQ(Corpo(n), "antiga") << n;
  // The row the trigger inserted for the first note has to be gone as well, which shows that its
  // update was undone and not merely that the second one failed.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_OBSERVACAO"), 0);
  // The editor closed after the failure.
  EXPECT_EQ(dialogs->Count("TF_eDocObservacao"), 1);
  EXPECT_FALSE(module.Database1.InTransaction());
}

TEST_F(Observacao, CTeTextGoesToTheSelectedCTe) {
  for (int id : {1, 2, 3})
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO) "
        "VALUES (:c, 1, '1', :c, 'D')",
        {{"c", id}});
  Sql("UPDATE TALVO_FIS.CTE SET OBSERVACOES_GERAIS = 'Paletizar' WHERE ID_CTE = 1");
  // Only CT-e 1 and 2 go under key 1. CT-e 3 stays out and must still have no text at the end.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)");
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 2)");
  TelaSelecao tela(&module.Database1);
  db::Query obs(&module.Database1);
  obs.SQL().SetText("SELECT OBSERVACOES_GERAIS OBSERVACOES, 'ct' TIPO FROM TALVO_FIS.CTE WHERE ID_CTE = 1");
  // Edited in the cache, as the manager's observation query is.
  db::UpdateSQL semGravacao;
  // With cached updates and an update object that has no statements, the memo's edit does not
  // reach the table through this query. The two texts counted at the end must come from the
  // editor's own writing.
  obs.SetCachedUpdates(true);
  obs.SetUpdateObject(&semGravacao);
  obs.Open();
  db::DataSource ds(&obs);
  auto* o = ui::Form::Create<TF_eDocObservacao>(app.get());
  // The manager normally supplies these values. Here the form is created directly, so all of them
  // are set before ShowModal.
  o->prc_set_situacaoDocumento("D");
  o->prc_set_tipoObservacao("ct");
  o->prc_set_database(&module.Database1);
  o->prc_set_dsObservacoes(&ds);
  o->prc_set_telaEdoc(&tela);
  messages->ExpectBox(
      "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.\r\n"
      "Cofirma a operação?",
      "Atenção", ui::IDYES);
  dialogs->On("TF_eDocObservacao", [&](ui::Form&) {
    EXPECT_EQ(o->DBMemo1->Text(), "Paletizar");
    EXPECT_FALSE(o->DBMemo1->ReadOnly());
    Escreve(*o, "Carga paletizada");
    return ui::mrNone;
  });
  o->ShowModal();
  ui::Free(o);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE WHERE OBSERVACOES_GERAIS = 'Carga paletizada'"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE WHERE ID_CTE = 3 AND OBSERVACOES_GERAIS IS NULL"), 1);
}

TEST_F(Observacao, ManifestTextGoesToTheManifestsAndNoNote) {
  Nota(101, 10, 5001, "D");
  MDFeDoRomaneio(1, 10);
  MDFeDoRomaneio(2, 10);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'da nota'");
  // Key 1 also holds the note: an "mdf" text must not reach it.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 101)");
  TelaSelecao tela(&module.Database1);
  db::Query manifestos(&module.Database1);
  // The manifests to write come from this query, passed through prc_set_selecaoMDFe, and not from
  // the screen's selections, which cover only notes and CT-es.
  manifestos.SQL().SetText("SELECT ID_MDFE FROM TALVO_FIS.MDFE ORDER BY ID_MDFE");
  manifestos.Open();
  db::Query obs(&module.Database1);
  obs.SQL().SetText("SELECT INFORMACAO_COMPLEMENTAR OBSERVACOES, 'mdf' TIPO FROM TALVO_FIS.MDFE WHERE ID_MDFE = 1");
  obs.Open();
  db::DataSource ds(&obs);
  auto* o = ui::Form::Create<TF_eDocObservacao>(app.get());
  o->prc_set_situacaoDocumento("D");
  o->prc_set_tipoObservacao("mdf");
  o->prc_set_database(&module.Database1);
  o->prc_set_dsObservacoes(&ds);
  o->prc_set_telaEdoc(&tela);
  o->prc_set_selecaoMDFe(&manifestos);
  messages->ExpectBox(
      "Atenção! Existe mais de um MDFe selecionado. Esta observação será aplicada em todos MDFe´s selecionados.\r\n"
      "Cofirma a operação?",
      "Atenção", ui::IDYES);
  dialogs->On("TF_eDocObservacao", [&](ui::Form&) {
    Escreve(*o, "Lacres 123 e 124");
    return ui::mrNone;
  });
  o->ShowModal();
  ui::Free(o);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.MDFE WHERE INFORMACAO_COMPLEMENTAR = 'Lacres 123 e 124'"), 2);
  // Note 101 is what selecionarNFe would return for key 1, so its unchanged text shows that the
  // "mdf" type kept the editor away from the notes.
  EXPECT_EQ(Corpo(101), "da nota");
}

// Runs the same steps twice: an authorised CT-e is refused with a warning, one in typing is
// written.
TEST_F(Observacao, TripPageWritesTheTickedCTeInTyping) {
  Nota(101, 10, 5001, "A");
  ViagemDaNota(1, 5, 101);
  struct Caso {
    const char* situacao;
    const char* recusa;  // null: written
  } const casos[] = {
      {"A", "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"},
      {"D", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.situacao);
    // Clearing the text on each turn makes the final count reflect this turn's write alone.
    Sql("UPDATE TALVO_FIS.CTE SET SITUACAO = :s, OBSERVACOES_GERAIS = NULL", {{"s", std::string(c.situacao)}});
    Lista(10);
    auto* f = Nativo();
    std::string tipo;
    // Registered for the refused case too: if the editor did open there, it would save the text
    // and the count would be 1 instead of 0.
    dialogs->On("TF_eDocObservacao", [&](ui::Form& form) {
      Escreve(static_cast<TF_eDocObservacao&>(form), "Motorista: João");
      return ui::mrNone;
    });
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      // The load list is placed on note 101, the one the trip was created for, before the page is
      // switched.
      EXPECT_TRUE(f->Q_Romaneio.Locate("ID_NOTA_FISCAL", db::Value(101)));
      f->PageControl1->setCurrentWidget(f->TabSheetViagem);
      for (f->Q_Viagem.First(); !f->Q_Viagem.Eof(); f->Q_Viagem.Next()) {
        f->Q_Viagem.Edit();
        f->Q_Viagem.FieldByName("SEL").SetAsInteger(1);
        f->Q_Viagem.Post();
      }
      if (c.recusa) messages->ExpectDlg(c.recusa, ui::mtWarning, ui::mbOK);
      f->btnObservacoesViagem->Click();
      // Read while the manager is still shown, and only when the editor was expected to open. The
      // type must be "ct", the same one the CT-e test sets by hand.
      if (!c.recusa) tipo = f->Q_Observacoes.FieldByName("TIPO").AsString();
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE WHERE OBSERVACOES_GERAIS = 'Motorista: João'"),
              c.recusa ? 0 : 1);
    if (!c.recusa) { EXPECT_EQ(tipo, "ct"); }
  }
}

}  // namespace
}  // namespace edoc::test
