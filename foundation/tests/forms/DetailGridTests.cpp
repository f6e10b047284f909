// The record-edit dialogs: the save inside a transaction (also one the
// caller left open), a failing save that keeps the change, delete, the close
// question, and read-only mode without update right with its restore.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_DetailGrid5.h"
#include "foundation/C_Form5.h"
#include "foundation/tests/forms/BrowseTestSupport.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/FieldDataLink.h"

namespace formtest {
namespace {

using Lines = std::vector<std::string>;

template <class Base>
class TF_Detalhe : public Base {
public:
  explicit TF_Detalhe(ui::Component* owner) : Base(owner, "F_Detalhe") {
    EditNome = new ui::DBEdit(this, "EditNome");
    EditNome->SetBounds(10, 50, 200, 21);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->SetBounds(10, 80, 300, 120);
    this->FirstTabField = EditNome;
  }
  // Binds the edit to the caller's query, as screens do in their show handler.
  void Liga(db::Query& q) {
    DS.SetDataSet(&q);
    EditNome->SetField(ui::BindField(&DS, "NOME"));
  }
  db::DataSource DS;
  ui::DBEdit* EditNome;
  ui::DBGrid* DBGrid1;
};
using TF_Detalhe2 = TF_Detalhe<TF_DetailGrid2>;
using TF_Detalhe5 = TF_Detalhe<TF_DetailGrid5>;

class DetailGridTest : public BrowseSession {
protected:
  void SetUp() override {
    BrowseSession::SetUp();
    q.SQL().SetLines({"SELECT CODIGO, NOME FROM TALVO.TESTE_CLIENTE ORDER BY CODIGO"});
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    upd.ModifySQL.SetLines({"UPDATE TALVO.TESTE_CLIENTE SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"});
    upd.InsertSQL.SetLines({"INSERT INTO TALVO.TESTE_CLIENTE (CODIGO, NOME, EMPRESA) VALUES (:CODIGO, :NOME, 1)"});
    upd.DeleteSQL.SetLines({"DELETE FROM TALVO.TESTE_CLIENTE WHERE CODIGO = :OLD_CODIGO"});
    q.Open();
  }
  void TearDown() override {
    q.Close();
    BrowseSession::TearDown();
  }
  std::string NomeNoBanco(int codigo) {
    return session->QueryValue("SELECT NOME FROM TALVO.TESTE_CLIENTE WHERE CODIGO = " + std::to_string(codigo))
        .AsString();
  }
  template <class D>
  D* Dialogo() {
    auto* d = ui::Form::Create<D>(app.get());
    d->Liga(q);
    return d;
  }
  db::Query q{&module.Database1};
  db::UpdateSQL upd;
};

const char* const kDadosAlterados = "Dados alterados. Deseja gravar o registro?";

TEST_F(DetailGridTest, GravaCommitsTheRecordWithATransactionTheCallerLeftOpen) {
  auto* d = Dialogo<TF_Detalhe2>();
  bool commitSeen = false;
  d->OnCommit = [&](bool exclusao) {
    commitSeen = true;
    EXPECT_FALSE(exclusao);
    EXPECT_TRUE(module.Database1.InTransaction());
  };
  module.Database1.StartTransaction();
  Sql("INSERT INTO TALVO.TESTE_CLIENTE (CODIGO, NOME, EMPRESA) VALUES (50, 'DO CHAMADOR', 1)");
  ASSERT_TRUE(q.Locate("CODIGO", 2));
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", [&](ui::Form&) {
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    q.FieldByName("NOME").SetAsString("ANA MARIA");
    d->B_Grava->Click();
    return ui::mrNone;
  });
  d->AlteraRegistro(q);
  EXPECT_TRUE(commitSeen);
  EXPECT_FALSE(module.Database1.InTransaction());
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  EXPECT_EQ(NomeNoBanco(2), "ANA MARIA");
  session->StartTransaction();
  session->Rollback();  // nothing left to roll back: the caller's row was committed too
  EXPECT_EQ(NomeNoBanco(50), "DO CHAMADOR");
  ui::Free(d);
}

TEST_F(DetailGridTest, AFailingSaveUndoesOnlyItselfAndStaysInEditWithTheCachedChange) {
  auto* d = Dialogo<TF_Detalhe2>();
  d->OnCommit = [](bool) { throw std::runtime_error("ORA-20001: Cliente bloqueado"); };
  module.Database1.StartTransaction();
  Sql("INSERT INTO TALVO.TESTE_CLIENTE (CODIGO, NOME, EMPRESA) VALUES (50, 'DO CHAMADOR', 1)");
  ASSERT_TRUE(q.Locate("CODIGO", 2));
  int rodada = 0;
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", [&](ui::Form&) {
    if (++rodada == 1) {
      q.FieldByName("NOME").SetAsString("ANA MARIA");
      d->B_Grava->Click();
      EXPECT_EQ(failures, (Lines{"ORA-20001: Cliente bloqueado"}));
      EXPECT_EQ(d->GetModalResult(), ui::mrNone);  // still open
      EXPECT_EQ(q.State(), db::DataSetState::Edit);
      EXPECT_TRUE(q.UpdatesPending());
      EXPECT_EQ(q.FieldByName("NOME").AsString(), "ANA MARIA");
      // The caller's transaction goes on with its own row; only the save was undone.
      EXPECT_TRUE(module.Database1.InTransaction());
      EXPECT_EQ(NomeNoBanco(2), "ANA");
      EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 50"), 1);
      // save-and-new on the failing record inserts nothing either
      d->B_Novo->Click();
      EXPECT_EQ(q.State(), db::DataSetState::Edit);
      EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2);
    }
    d->B_Sair->Click();
    return ui::mrNone;
  });
  // leaving with the change pending asks; No drops it
  messages->ExpectDlg(kDadosAlterados, ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
  d->AlteraRegistro(q);
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "ANA");
  module.Database1.Rollback();  // the caller gives its row up: it was never committed
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 50"), 0);
  // Without a transaction of the caller's, the save's own one ends with nothing in it.
  ASSERT_TRUE(q.Locate("CODIGO", 2));
  q.Edit();
  q.FieldByName("NOME").SetAsString("ANA MARIA");
  EXPECT_THROW(d->Grava(), std::runtime_error);
  EXPECT_FALSE(module.Database1.InTransaction());
  EXPECT_EQ(NomeNoBanco(2), "ANA");
  q.Cancel();
  q.CancelUpdates();
  ui::Free(d);
}

TEST_F(DetailGridTest, TheCloseQuestionComesOnlyWhenDataChanged) {
  auto* d = Dialogo<TF_Detalhe2>();
  ASSERT_TRUE(q.Locate("CODIGO", 3));
  // nothing changed: closes without a question
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", [&](ui::Form&) {
    d->Sair1->Click();
    return ui::mrNone;
  });
  d->AlteraRegistro(q);
  EXPECT_EQ(q.State(), db::DataSetState::Browse);

  // changed: Cancel stays, then Yes saves
  int rodada = 0;
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", [&](ui::Form&) {
    ++rodada;
    if (rodada == 1) q.FieldByName("NOME").SetAsString("BETO FILHO");
    if (rodada == 2) {
      EXPECT_EQ(q.State(), db::DataSetState::Edit);
    }
    d->B_Sair->Click();
    return ui::mrNone;
  });
  messages->ExpectDlg(kDadosAlterados, ui::mtConfirmation, ui::mbYesNoCancel, ui::mrCancel);
  messages->ExpectDlg(kDadosAlterados, ui::mtConfirmation, ui::mbYesNoCancel, ui::mrYes);
  d->AlteraRegistro(q);
  EXPECT_EQ(rodada, 2);
  EXPECT_EQ(NomeNoBanco(3), "BETO FILHO");
  EXPECT_FALSE(q.UpdatesPending());
  ui::Free(d);
}

// The caller's grid posts a mark into the query's cache before the dialog
// opens (a ticked row): leaving the dialog unchanged keeps the mark and asks
// nothing; a change typed in the dialog still asks.
TEST_F(DetailGridTest, AChangeTheCallerCachedBeforeTheDialogIsNoChangeOfTheDialog) {
  auto* d = Dialogo<TF_Detalhe5>();
  ASSERT_TRUE(q.Locate("CODIGO", 3));
  q.Edit();
  q.FieldByName("NOME").SetAsString("MARCADO");
  q.Post();
  ASSERT_TRUE(q.UpdatesPending());

  dialogs->On("TF_Detalhe<TF_DetailGrid5>", [&](ui::Form&) {
    d->B_Sair->Click();
    return ui::mrNone;
  });
  d->AlteraRegistro(q);
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "MARCADO");

  dialogs->On("TF_Detalhe<TF_DetailGrid5>", [&](ui::Form&) {
    q.FieldByName("NOME").SetAsString("OUTRO");
    d->B_Sair->Click();
    return ui::mrNone;
  });
  messages->ExpectDlg(kDadosAlterados, ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
  d->AlteraRegistro(q);
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(NomeNoBanco(3), q.FieldByName("NOME").AsString());
  ui::Free(d);
}

// A new record the screen fills with its defaults is no change of the clerk's: leaving it asks
// nothing; a field typed asks.
TEST_F(DetailGridTest, ANewRecordWithOnlyTheScreensDefaultsAsksNothingOnLeaving) {
  auto* d = Dialogo<TF_Detalhe5>();
  q.OnNewRecord = [](db::DataSet& ds) { ds.FieldByName("CODIGO").SetAsInteger(90); };
  dialogs->On("TF_Detalhe<TF_DetailGrid5>", [&](ui::Form&) {
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    d->B_Sair->Click();
    return ui::mrNone;
  });
  d->NovoRegistro(q);
  EXPECT_EQ(q.State(), db::DataSetState::Browse);

  dialogs->On("TF_Detalhe<TF_DetailGrid5>", [&](ui::Form&) {
    q.FieldByName("NOME").SetAsString("NOVO CLIENTE");
    d->B_Sair->Click();
    return ui::mrNone;
  });
  messages->ExpectDlg(kDadosAlterados, ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
  d->NovoRegistro(q);
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  q.OnNewRecord = nullptr;
  ui::Free(d);
}

TEST_F(DetailGridTest, WithoutUpdateRightOnlyExitStaysUsableAndTheNextNovoRegistroRestoresAll) {
  auto* d = Dialogo<TF_Detalhe2>();
  d->B_Novo->SetEnabled(false);  // a screen's own state, restored as it was
  Rights(0, 1, 0);
  auto somenteLeitura = [&](ui::Form&) {
    EXPECT_FALSE(d->B_Novo->Enabled());
    EXPECT_FALSE(d->B_Grava->Enabled());
    EXPECT_TRUE(d->B_Sair->Enabled());
    for (ui::MenuItem* m : {d->Novo1, d->Grava1, d->Adiciona1, d->Modifica1, d->Exclui1}) EXPECT_FALSE(m->Enabled);
    EXPECT_TRUE(d->Sair1->Enabled);
    EXPECT_TRUE(d->DBGrid1->ReadOnly());
    EXPECT_FALSE(static_cast<bool>(d->OnShow));
    d->B_Sair->Click();
    return ui::mrNone;
  };
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", somenteLeitura);
  d->AlteraRegistro(q);
  // a second read-only call must not take the disabled states as the ones to restore
  d->AlteraRegistro(q);

  Rights(0, 0, 0);
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", [&](ui::Form&) {
    EXPECT_FALSE(d->B_Novo->Enabled());
    EXPECT_TRUE(d->B_Grava->Enabled());
    for (ui::MenuItem* m : {d->Novo1, d->Grava1, d->Adiciona1, d->Modifica1, d->Exclui1, d->Sair1})
      EXPECT_TRUE(m->Enabled);
    EXPECT_FALSE(d->DBGrid1->ReadOnly());
    EXPECT_TRUE(static_cast<bool>(d->OnShow));
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    d->B_Sair->Click();  // an untouched new record asks nothing
    return ui::mrNone;
  });
  d->NovoRegistro(q);
  EXPECT_EQ(d->SavedCount(), 0);
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  EXPECT_EQ(q.RecordCount(), 5);
  ui::Free(d);
}

TEST_F(DetailGridTest, NewRecordsAreSavedAndSaveAndNewStartsTheNextOne) {
  auto* d = Dialogo<TF_Detalhe2>();
  int mostras = 0;
  auto show = d->OnShow;
  d->OnShow = [&, show](ui::Component* s) {
    ++mostras;
    show(s);
  };
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", [&](ui::Form&) {
    q.FieldByName("CODIGO").SetAsInteger(10);
    q.FieldByName("NOME").SetAsString("DEZ");
    d->Novo1->Click();  // save and insert the next
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q.FieldByName("CODIGO").SetAsInteger(11);
    q.FieldByName("NOME").SetAsString("ONZE");
    d->Grava1->Click();
    return ui::mrNone;
  });
  d->NovoRegistro(q);
  EXPECT_EQ(mostras, 2);
  EXPECT_EQ(NomeNoBanco(10), "DEZ");
  EXPECT_EQ(NomeNoBanco(11), "ONZE");
  EXPECT_FALSE(module.Database1.InTransaction());
  ui::Free(d);
}

TEST_F(DetailGridTest, ConsultaRegistroSwitchesSavingOff) {
  auto* d2 = Dialogo<TF_Detalhe2>();
  auto* d5 = Dialogo<TF_Detalhe5>();
  d5->B_Novo->SetEnabled(false);
  auto verifica = [](TDetailGridBase* d) {
    return [d](ui::Form&) {
      EXPECT_FALSE(d->B_Grava->Enabled());
      EXPECT_FALSE(d->B_Novo->Enabled());
      EXPECT_FALSE(d->Grava1->Enabled);
      EXPECT_FALSE(d->Novo1->Enabled);
      d->B_Sair->Click();
      return ui::mrNone;
    };
  };
  dialogs->On("TF_Detalhe<TF_DetailGrid2>", verifica(d2));
  dialogs->On("TF_Detalhe<TF_DetailGrid5>", verifica(d5));
  d2->ConsultaRegistro(q);
  d5->ConsultaRegistro(q);
  EXPECT_TRUE(d2->B_Grava->Enabled());
  EXPECT_TRUE(d2->B_Novo->Enabled());
  EXPECT_TRUE(d5->B_Grava->Enabled());
  EXPECT_FALSE(d5->B_Novo->Enabled());  // TF_DetailGrid5 gives each its earlier state
  EXPECT_EQ(q.State(), db::DataSetState::Browse);
  ui::Free(d2);
  ui::Free(d5);
}

TEST_F(DetailGridTest, ExcluiRegistroAsksOrTakesTheGivenAnswer) {
  auto* d2 = Dialogo<TF_Detalhe2>();
  auto* d5 = Dialogo<TF_Detalhe5>();
  bool exclusao = false;
  d2->OnCommit = [&](bool e) { exclusao = e; };
  ASSERT_TRUE(q.Locate("CODIGO", 1));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  d2->ExcluiRegistro(q);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE"), 5);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  d2->ExcluiRegistro(q);
  EXPECT_TRUE(exclusao);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 1"), 0);

  ASSERT_TRUE(q.Locate("CODIGO", 2));
  d5->ExcluiRegistro(q, false, ui::mrNo);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 2"), 1);
  d5->ExcluiRegistro(q, false, ui::mrYes);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 2"), 0);

  // a failing delete undoes itself only and drops every cached change
  ASSERT_TRUE(q.Locate("CODIGO", 3));
  d5->OnCommit = [](bool) { throw std::runtime_error("ORA-02292: integrity constraint violated"); };
  module.Database1.StartTransaction();
  Sql("INSERT INTO TALVO.TESTE_CLIENTE (CODIGO, NOME, EMPRESA) VALUES (50, 'DO CHAMADOR', 1)");
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  EXPECT_THROW(d5->ExcluiRegistro(q, true, 0), std::runtime_error);
  EXPECT_TRUE(module.Database1.InTransaction());
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 3"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.TESTE_CLIENTE WHERE CODIGO = 50"), 1);
  module.Database1.Rollback();
  EXPECT_EQ(q.RecordCount(), 3);
  ui::Free(d2);
  ui::Free(d5);
}

TEST_F(DetailGridTest, SavingFromAnEditRunsItsExitHandlerOnceAndTakesItsText) {
  auto* d = Dialogo<TF_Detalhe5>();
  int saidas = 0;
  d->EditNome->OnExit = [&](ui::Component*) { ++saidas; };
  ASSERT_TRUE(q.Locate("CODIGO", 3));
  dialogs->On("TF_Detalhe<TF_DetailGrid5>", [&](ui::Form&) {
    EXPECT_TRUE(d->EditNome->Focused());
    d->EditNome->setText("BETO DIGITADO");
    d->EditNome->setModified(true);
    d->B_Grava->Click();
    return ui::mrNone;
  });
  d->AlteraRegistro(q);
  EXPECT_EQ(saidas, 1);
  EXPECT_EQ(NomeNoBanco(3), "BETO DIGITADO");
  ui::Free(d);
}

TEST_F(DetailGridTest, TheCloseQuestionOfTheLaterBaseLeavesTheEditFirst) {
  auto* d = Dialogo<TF_Detalhe5>();
  ASSERT_TRUE(q.Locate("CODIGO", 3));
  dialogs->On("TF_Detalhe<TF_DetailGrid5>", [&](ui::Form&) {
    d->EditNome->setText("SO NA TELA");
    d->EditNome->setModified(true);
    d->B_Sair->Click();
    return ui::mrNone;
  });
  messages->ExpectDlg(kDadosAlterados, ui::mtConfirmation, ui::mbYesNoCancel, ui::mrNo);
  d->AlteraRegistro(q);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "BETO");
  EXPECT_EQ(NomeNoBanco(3), "BETO");
  ui::Free(d);
}

// Enter in the grid kit's data grid on a base whose grids move the column.
class TF_GradeEnter : public TF_Single_Form5 {
public:
  explicit TF_GradeEnter(ui::Component* owner) : TF_Single_Form5(owner, "F_GradeEnter") {
    M.AddFieldDef("A", db::FieldType::String, 5);
    M.AddFieldDef("B", db::FieldType::String, 5);
    M.AddFieldDef("C", db::FieldType::String, 5);
    M.Open();
    M.Append();
    M.Post();
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->SetBounds(10, 50, 300, 120);
    DBGrid1->SetDataSource(&DS);
    DBGrid1->CreateAllColumns();
  }
  db::MemTable M;
  db::DataSource DS{&M};
  ui::DBGrid* DBGrid1;
};

TEST_F(DetailGridTest, EnterInTheDataGridMovesOneColumnAndWrapsToTheFirst) {
  auto* f = ui::Form::Create<TF_GradeEnter>(app.get());
  f->Show();
  f->DBGrid1->SetFocus();
  f->DBGrid1->SetFocusedColumnIndex(0);
  const std::vector<int> esperado{1, 2, 0};
  for (int coluna : esperado) {
    f->SendKey(Qt::Key_Return);
    EXPECT_EQ(f->DBGrid1->FocusedColumnIndex(), coluna);
  }
  EXPECT_EQ(f->ActiveControl(), f->DBGrid1);
  ASSERT_NE(DataGridOf(f->DBGrid1), nullptr);
  EXPECT_EQ(DataGridOf(f->DBGrid1)->ColumnCount(), 3);
  ui::Free(f);
}

}  // namespace
}  // namespace formtest
