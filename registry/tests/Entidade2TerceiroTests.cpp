// The contractor role screen: keys, the save's refusals (an active employee of the company, the
// mother's name of a vehicle owner), the record shown among several, the closing warnings, an inactive
// entity, the company's FPAS on show; the references (generator, whole observation, deletion without a
// question), the gallery (any case of extension, deletion after the question, four pictures a page,
// the clicked panel's picture current) and the entity detail's way in.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/C_PesquisaGlobal.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Funcionario_Dependente.h"
#include "registry/roles/U_Entidade2_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Terceiro.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// The fixture holds the entity detail in d and the contractor screen in t. Tests put values into
// the screen's dataset, call its handlers or click its buttons directly, then check the rows with
// Conta and Valor and the questions with messages. Abre, Novo and Fecha manage both forms, so a
// test that frees one itself must also null its pointer.
class Terceiro : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // The two choosers are functions shared by the whole program, and tests replace them with
    // lambdas that capture locals by reference. The copies taken here go back in TearDown;
    // otherwise a later test could call a lambda whose variables are gone.
    arquivo_ = EscolheArquivo();
    gravacao_ = EscolheArquivoGravacao();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO TALVO', 'FRIG')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (2, 'TALVO AGRO', 'AGRI')");
    // Company 1 becomes the session's company, so the rows the tests give to company 2 belong to
    // another one.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Entidade(20, "JOAO MOTORISTA", "F", "529.982.247-25");
    Entidade(21, "ANA INATIVA", "F", "111.444.777-35", 0);
  }
  void TearDown() override {
    // The forms go first, while the base fixture is still up, and whatever the test left
    // uncommitted is rolled back.
    Fecha(false);
    EscolheArquivo() = arquivo_;
    EscolheArquivoGravacao() = gravacao_;
    // Removing a path that does not exist only returns false, so a file may be listed before it is
    // written, or listed twice.
    for (const auto& f : criados) std::filesystem::remove(f);
    RegistryTest::TearDown();
  }
  // Builds the contractor screen afresh on each call but keeps the detail while it is on the same
  // entity. With mostra false the screen is created without its show handler having run, for tests
  // that show it themselves or want only the detail.
  TF_Entidade2_Terceiro* Abre(int id, bool mostra = true) {
    if (t) ui::Free(t);
    t = nullptr;
    // The detail is replaced only for another entity. Two calls for entity 20 share one detail
    // along with whatever it has already read; call Fecha in between when it must read the
    // database again.
    if (d && d->qryEntidade.FieldByName("ID_ENTIDADE").AsInteger() != id) {
      ui::Free(d);
      d = nullptr;
    }
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      d->situacao = "A";
      d->DoShowing();
    }
    t = app->CreateForm<TF_Entidade2_Terceiro>();
    if (mostra) t->DoShowing();
    return t;
  }
  // Frees the screen before the detail, the reverse of the order Abre creates them in, then ends
  // the open transaction, if there is one. The default commits, so that what was saved is still
  // there at the next opening; TearDown passes false.
  void Fecha(bool confirma = true) {
    if (t) ui::Free(t);
    t = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    if (module_.Database1.InTransaction()) {
      if (confirma)
        module_.Database1.Commit();
      else
        module_.Database1.Rollback();
    }
  }
  // A new contractor record of the entity for the company, saved.
  void Novo(int id, int empresa, const char* mae = nullptr) {
    // The record is saved but not committed: that is left to Fecha. A null mae leaves NOME_MAE
    // untouched, which the vehicle owner test needs.
    Abre(id);
    t->Edita();
    F("CODIGO_EMPRESA").SetAsInteger(empresa);
    // Setting the field through the dataset moves no focus, so the exit handler that normally
    // follows typing a company has to be called by hand.
    t->dbeEmpresaExit(t->dbeEmpresa);
    if (mae) F("NOME_MAE").SetAsString(mae);
    t->GravaTerceiro();
  }
  // One number serves as both ID_FUNCIONARIO and CODIGO_FUNCIONARIO, so it must be unused in both
  // columns. The name is fixed, also for rows of entity 21.
  void Funcionario(int chave, int entidade, int empresa, const char* tipo, const char* situacao) {
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, CODIGO_EMPRESA,"
        " SITUACAO) VALUES (" + std::to_string(chave) + ", " + std::to_string(chave) + ", 'JOAO MOTORISTA', " +
        std::to_string(entidade) + ", '" + tipo + "', " + std::to_string(empresa) + ", '" + situacao + "')");
  }
  // Looks the field up in the current screen on each call. It needs an open t, and the reference
  // must not be kept across Abre or Fecha, which free that screen.
  db::Field& F(const char* c) { return t->qryFuncionario.FieldByName(c); }
  // Writes a file in the temporary folder, replacing one of the same name, and lists it for
  // removal in TearDown. The QFile closes as the function returns, so the content is complete
  // before the screen reads it.
  std::string Arquivo(const std::string& nome, const QByteArray& conteudo) {
    const std::string caminho = QDir::temp().filePath(QString::fromStdString(nome)).toStdString();
    QFile q(QString::fromStdString(caminho));
    q.open(QIODevice::WriteOnly | QIODevice::Truncate);
    q.write(conteudo);
    criados.push_back(caminho);
    return caminho;
  }
  // A picture of one colour stored among the files of the person of entity 20.
  void Foto(int chave, const std::string& nome, QColor cor, int largura = 16, int altura = 12) {
    // The row goes straight into the table, behind the screen's back. An open gallery shows it
    // only after its list is read again, for instance by changing to the pictures tab.
    const QByteArray bytes = Jpeg(cor, largura, altura);
    session_->ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO,"
                          " ARQUIVO, DATA_CRIACAO) VALUES (:i, 20, :n, :a, SYSDATE)",
                          {{"i", db::Value(chave)}, {"n", nome}, {"a", db::Value(db::Blob(bytes.begin(), bytes.end()))}});
  }
  // The same colour and size give the same bytes within a run, which lets the saving test compare
  // a file with a fresh Jpeg() instead of keeping the original.
  static QByteArray Jpeg(QColor cor = Qt::darkGreen, int largura = 16, int altura = 12) {
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "JPG");
    return b;
  }

  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Terceiro* t = nullptr;
  std::vector<std::string> criados;

private:
  EscolhaArquivo arquivo_, gravacao_;
};

}  // namespace

TEST_F(Terceiro, KeysDefaultsAndTheRoleRow) {
  Novo(20, 1);
  EXPECT_EQ(Conta("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20"), 20)
      << "the person's first staff row carries the entity's id";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20 AND TIPO = 'TR' AND SITUACAO = 'A'"
                  " AND LIBERAR_VENDA = 0 AND PERMITE_REABRIR_REQ_PRODUTO = 1 AND TIPO_CONTA = 'S' AND CODIGO_RE IS NULL"),
            1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 20 AND ID_TIPO_ENTIDADE = 110"),
            1);
  Fecha();
  // A second contractor record of the person for the same company is not refused; its key is drawn
  // from the entity sequence. (The screen shows a stored record of a role holder: without the role
  // row it starts a new one.)
  Sql("DELETE FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 20");
  Novo(20, 1);
  // Only the role row was deleted, so the first staff row is still there and the new one makes
  // two.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20 AND TIPO = 'TR' AND CODIGO_EMPRESA = 1"), 2);
  // A sequence gives no fixed number to expect. The lower bound is enough to tell the new key from
  // 20, the entity's id, which the first row already uses.
  EXPECT_GE(Conta("SELECT MAX(CODIGO_FUNCIONARIO) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20"), 1000);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 20"), 1);
}

TEST_F(Terceiro, RefusedForACompanyWhereThePersonIsAnActiveEmployee) {
  // The same staff row is tried in two situations: with "A" the save must be refused, with "D" it
  // must go through.
  struct Caso {
    const char* situacao;
    bool recusa;
  };
  for (const Caso& c : {Caso{"A", true}, Caso{"D", false}}) {
    SCOPED_TRACE(c.situacao);
    // Each round starts with no staff row for entity 20, so that row 500 can be inserted again and
    // the count of contractor rows speaks for this round alone.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20");
    Funcionario(500, 20, 1, "PR", c.situacao);
    Abre(20);
    t->Edita();
    F("CODIGO_EMPRESA").SetAsInteger(1);
    t->dbeEmpresaExit(t->dbeEmpresa);
    if (c.recusa) {
      // The code in the expected text is read from the record on the screen, so the expectation
      // has to be built before the save is called.
      messages->ExpectDlg("O Funcionário: " + F("CODIGO_FUNCIONARIO").AsString() +
                              " - JOAO MOTORISTA já cadastrado para empresa 1 - FRIGORIFICO TALVO!",
                          ui::mtInformation, ui::mbOK);
      EXPECT_THROW(t->GravaTerceiro(), ui::EAbort);
      EXPECT_EQ(t->qryFuncionario.State(), db::DataSetState::Insert) << "the record stays for correcting";
    } else {
      t->GravaTerceiro();
    }
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20 AND TIPO = 'TR'"), c.recusa ? 0 : 1);
    // The refused round is rolled back, dropping the record still being inserted; the accepted one
    // is committed.
    Fecha(!c.recusa);
  }
}

TEST_F(Terceiro, TheRecordWithoutDismissalIsShownAmongSeveral) {
  // The role row comes first because the screen looks for a stored record only for a role holder.
  Papel(20, 10);
  // Row 600 has the lower code and belongs to the session's company, yet 601 must be shown.
  // Neither the lowest code nor the current company can therefore pass for the rule, which is the
  // missing dismissal date. Row 602 is of type PR and must not be counted, leaving two.
  Funcionario(600, 20, 1, "TR", "D");
  Funcionario(601, 20, 2, "TR", "A");
  Funcionario(602, 20, 1, "PR", "A");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET DATA_DEMISSAO = SYSDATE - 10 WHERE CODIGO_FUNCIONARIO = 600");
  Abre(20);
  EXPECT_EQ(t->qryFuncionario.RecordCount(), 2) << "the contractor rows only";
  EXPECT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), 601);
  EXPECT_EQ(t->Caption(), "Terceiro: 601 - JOAO MOTORISTA");
  EXPECT_FALSE(t->dbeEmpresa->Enabled()) << "a stored record keeps its company";
}

// A vehicle owner who already has a staff row cannot be saved without his mother's name (his first
// staff row can), and closing without a personal and a commercial reference says so and closes.
TEST_F(Terceiro, AVehicleOwnerNamesHisMotherAndIsWarnedAboutReferences) {
  // The owner row has no entity id; what it shares with entity 20 is the CPF, written exactly as
  // in SetUp, and the name.
  Sql("INSERT INTO TALVO_FRO.PROPRIETARIO (ID_PROPRIETARIO, CNPJ_CPF, NOME) VALUES (1, '529.982.247-25', 'JOAO MOTORISTA')");
  Novo(20, 1);  // the first staff row: nothing asked
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20"), 1);
  Fecha();
  Abre(20);
  t->Edita();
  F("CNH").SetAsString("04512345678");
  messages->ExpectDlg("É Necessário Informar o Nome da Mãe!", ui::mtError, ui::mbOK);
  EXPECT_THROW(t->GravaTerceiro(), ui::EAbort);
  messages->VerifyDone();
  // The refusal leaves the record in edit, so the name can be added and the same save tried again
  // with the CNH still in place.
  F("NOME_MAE").SetAsString("MARIA MOTORISTA");
  t->GravaTerceiro();
  EXPECT_EQ(Valor("SELECT NOME_MAE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20"), "MARIA MOTORISTA");

  // With a personal reference stored, only the commercial one is missing, so a single warning is
  // expected. The row is inserted directly, hence the explicit AbreReferencias before closing.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME)"
      " VALUES (1, 20, 'P', 'PEDRO')");
  t->AbreReferencias();
  messages->ExpectDlg("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!", ui::mtError, ui::mbOK);
  // FormClose receives the action by reference and could change it to keep the screen open. It
  // starts as Hide and must still be Hide afterwards.
  ui::CloseAction a = ui::CloseAction::Hide;
  t->FormClose(t, a);
  messages->VerifyDone();
  EXPECT_EQ(a, ui::CloseAction::Hide) << "the screen closes all the same";
}

TEST_F(Terceiro, AnInactiveEntityStaysReadOnlyOnEveryTabAndTheCompanysFpasMakesClosingAsk) {
  Papel(21, 10);
  Funcionario(700, 21, 1, "TR", "A");
  Abre(21);
  // Checks one control of each kind, with the tab's name in any failure. The mother's name may be
  // blocked either by being disabled or by being read-only; both count.
  auto somenteLeitura = [&](const std::string& onde) {
    EXPECT_FALSE(t->dbeNomeMae->Enabled() && !t->dbeNomeMae->ReadOnly()) << onde;
    EXPECT_FALSE(t->sbAddReferencia->Enabled()) << onde;
    EXPECT_FALSE(t->B_AdicionaArquivo->Enabled()) << onde;
    EXPECT_FALSE(t->B_Grava->Enabled()) << onde;
    EXPECT_TRUE(t->B_Sair->Enabled()) << onde;
    EXPECT_TRUE(t->sbFotosSeguintes->Enabled()) << onde << ": the gallery's pages still turn";
  };
  somenteLeitura("opened");
  // The company's FPAS configured meanwhile: coming back to "Dados Pessoais" takes it, which puts the
  // record in edit; every tab change leaves the screen read-only all the same.
  Sql("INSERT INTO TALVO_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (3, 507, 'Industria')");
  Sql("INSERT INTO TALVO_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS) VALUES (1, 3)");
  // The order matters: the first two tabs are checked with the record only being browsed, the
  // personal data tab puts it in edit, and the documents tab then shows that the edit state does
  // not unlock the controls.
  for (ui::TabSheet* a : {t->tsFotos, t->tsReferencias, t->tsDadosPessoais, t->tsDocumentos}) {
    t->PageControl3->SetActivePage(a);
    t->PageControl3Change(t->PageControl3);
    somenteLeitura(a->Name());
  }
  EXPECT_EQ(F("CODIGO_FPAS").AsInteger(), 507);
  EXPECT_EQ(t->qryFuncionario.State(), db::DataSetState::Edit);
  // The edit caused by the FPAS is dropped, so that closing the forms and committing does not
  // carry it along.
  t->qryFuncionario.Cancel();
  Fecha();
  // The payroll parameter refers to the FPAS by its id, so it is deleted first.
  Sql("DELETE FROM TALVO_RH.PARAMETRO_FOLHA");
  Sql("DELETE FROM TALVO_RH.FPAS");

  Sql("INSERT INTO TALVO_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (3, 507, 'Industria')");
  Sql("INSERT INTO TALVO_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS) VALUES (1, 3)");
  Papel(20, 10);
  Funcionario(701, 20, 1, "TR", "A");
  // This time the FPAS is configured before the screen opens and the entity is active: showing the
  // screen is enough to take the 507 and put the record in edit, though nobody typed anything.
  Abre(20);
  EXPECT_EQ(F("CODIGO_FPAS").AsInteger(), 507);
  EXPECT_EQ(t->qryFuncionario.State(), db::DataSetState::Edit);
  // Answering No abandons the change but does not veto the closing, so pode must stay true.
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  bool pode = true;
  t->FormCloseQuery(t, pode);
  messages->VerifyDone();
  EXPECT_TRUE(pode);
}

TEST_F(Terceiro, TheNextNumericReferenceIsTheSmallestNotInUse) {
  struct Caso {
    std::vector<const char*> referencias;
    int proxima;
  };
  // The cases cover an empty table, a gap (1, 2, 4 gives 3), no gap (1, 2, 3 gives 4), a repeated
  // number beside a longer one (1, 1, 2, 10 gives 3) and a gap at the start (2, 3 gives 1). The
  // references are stored as text, where "10" sorts before "2", so the result must come from their
  // numeric values.
  for (const Caso& c : {Caso{{}, 1}, Caso{{"1", "2", "4"}, 3}, Caso{{"1", "2", "3"}, 4}, Caso{{"1", "1", "2", "10"}, 3},
                        Caso{{"2", "3"}, 1}}) {
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_FUNCIONARIO > 1");
    int chave = 900;
    std::string lista;
    for (const char* r : c.referencias) {
      Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, REFERENCIA_NUMERICA) VALUES (" +
          std::to_string(chave) + ", " + std::to_string(chave) + ", '" + r + "')");
      ++chave;
      lista += std::string(r) + " ";
    }
    SCOPED_TRACE(lista);
    // The function is static and reads the table itself; no screen is opened in this test.
    EXPECT_EQ(TF_Entidade2_Terceiro::ProximaReferenciaNumerica(), c.proxima);
  }
}

TEST_F(Terceiro, ReferencesKeepTheirWholeObservationAndGoWithoutAQuestion) {
  Novo(20, 1);
  const std::string longa(300, 'x');
  // The handler runs in place of the user once the opener has prepared the dialog, and its return
  // value is the modal result. It must be registered before the click that opens the dialog.
  dialogs->On("TF_Entidade2_Funcionario_Referencias", [&](ui::Form& form) {
    auto& r = dynamic_cast<TF_Entidade2_Funcionario_Referencias&>(form);
    db::DataSet& q = *r.dsReferencias.GetDataSet();
    // A new reference starts as personal; the handler changes it to "C", so the description
    // "Comercial" listed later can only come from what the dialog saved.
    EXPECT_EQ(q.FieldByName("REFERENCIA").AsString(), "P");
    q.FieldByName("NOME").SetAsString("PEDRO");
    q.FieldByName("REFERENCIA").SetAsString("C");
    q.FieldByName("OBSERVACAO").SetAsString(longa);
    r.B_Grava->Click();
    return ui::mrOk;
  });
  t->sbAddReferencia->Click();
  ASSERT_EQ(t->qryReferencias.RecordCount(), 1);
  EXPECT_EQ(t->qryReferencias.FieldByName("DESCRICAO_REFERENCIA").AsString(), "Comercial");
  EXPECT_EQ(t->qryReferencias.FieldByName("OBSERVACAO").AsString(), longa) << "read whole";
  // Changed and saved again, the observation stays whole.
  dialogs->On("TF_Entidade2_Funcionario_Referencias", [&](ui::Form& form) {
    auto& r = dynamic_cast<TF_Entidade2_Funcionario_Referencias&>(form);
    // Only the telephone is changed. The observation has to survive being read and written back by
    // a save that never touched it.
    r.dsReferencias.GetDataSet()->FieldByName("FONE1").SetAsString("67 3333-0000");
    r.B_Grava->Click();
    return ui::mrOk;
  });
  t->sbAltReferencia->Click();
  EXPECT_EQ(Valor("SELECT OBSERVACAO FROM TALVO_RH.FUNCIONARIO_REFERENCIA"), longa);
  EXPECT_EQ(Valor("SELECT FONE1 FROM TALVO_RH.FUNCIONARIO_REFERENCIA"), "67 3333-0000");
  // No message is queued before this click, so a question would find no expected answer.
  t->sbExcReferencia->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_REFERENCIA"), 0);
}

TEST_F(Terceiro, TheGalleryListsPicturesWhateverTheCaseOfTheirExtension) {
  Novo(20, 1);
  // The record is put in edit by hand; the state checked further down shows that adding and
  // listing files did not end that edit.
  t->qryFuncionario.Edit();
  std::string escolhido;
  // The lambda captures the variable by reference, so each later assignment decides what the next
  // click on the add button picks.
  EscolheArquivo() = [&](const std::string&) { return escolhido; };
  for (const char* nome : {"cavalo.JPG", "caminhao.jpg", "placa.Jpeg"}) {
    escolhido = Arquivo(nome, Jpeg());
    t->B_AdicionaArquivo->Click();
  }
  messages->VerifyDone();
  // Another digital file of the person that is no picture stays off the gallery.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO) VALUES (99, 20,"
      " 'contrato.pdf')");
  t->AbreFotos();
  std::string lista;
  for (t->Q_Arquivo.First(); !t->Q_Arquivo.Eof(); t->Q_Arquivo.Next())
    lista += t->Q_Arquivo.FieldByName("DESCRICAO").AsString() + ";";
  EXPECT_EQ(lista, "cavalo.JPG;caminhao.jpg;placa.Jpeg;");
  EXPECT_EQ(t->qryFuncionario.State(), db::DataSetState::Edit) << "closing then asks to save";

  escolhido.clear();
  messages->ExpectDlg(" Arquivo inválido! ", ui::mtError, ui::mbOK);
  t->B_AdicionaArquivo->Click();
  // The current row is the one deleted, so the position is set to cavalo.JPG. The No must leave it
  // current and stored, and the Yes then removes it: three pictures become two.
  t->Q_Arquivo.First();
  messages->ExpectDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  t->B_ExcluiArquivo->Click();
  messages->ExpectDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  t->B_ExcluiArquivo->Click();
  messages->VerifyDone();
  EXPECT_EQ(t->Q_Arquivo.RecordCount(), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_ARQUIVO WHERE DESCRICAO = 'cavalo.JPG'"), 0);
}

TEST_F(Terceiro, TheEntityDetailOpensTheScreenUnlessThePersonIsAnActiveEmployee) {
  Papel(20, 7);
  Papel(20, 10);
  Funcionario(800, 20, 1, "PR", "A");
  // Abre is used here only for the detail it prepares. The screen it creates is freed, because the
  // detail's own button must open one, and dialogs counts that opening.
  Abre(20, false);
  ui::Free(t);
  t = nullptr;
  d->SelecionaTipo(teTerceiro);
  messages->ExpectDlg("A Entidade 20 já está cadastrada como \"Funcionário\"!", ui::mtInformation, ui::mbOK);
  d->bbEditTipoEntidade->Click();
  messages->VerifyDone();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Terceiro"), 0);
  // Without closing, the next Abre would keep the same detail, since the entity is the same, with
  // what it read while row 800 was still active.
  Fecha();

  Sql("UPDATE TALVO_RH.FUNCIONARIO SET SITUACAO = 'D' WHERE CODIGO_FUNCIONARIO = 800");
  Abre(20, false);
  ui::Free(t);
  t = nullptr;
  d->SelecionaTipo(teTerceiro);
  dialogs->On("TF_Entidade2_Terceiro", [&](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Terceiro&>(form);
    // Row 800 remains in the table, but it is of type PR and therefore not a contractor record, so
    // the screen opens with none.
    EXPECT_TRUE(e.qryFuncionario.IsEmpty());
    return ui::mrCancel;
  });
  d->bbEditTipoEntidade->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Terceiro"), 1);
}

// Fills every tab with data and saves one picture of each, plus one of the reference dialog. The
// assertions only require that each shot was produced; how it looks is for a person to judge.
TEST_F(Terceiro, ReviewPictures) {
  Sql("INSERT INTO TALVO_FRO.PROPRIETARIO (ID_PROPRIETARIO, CNPJ_CPF, NOME) VALUES (1, '529.982.247-25', 'JOAO MOTORISTA')");
  Novo(20, 1);
  t->qryFuncionario.Edit();
  // With the owner row in place this second save would be refused without the mother's name.
  F("NOME_MAE").SetAsString("MARIA MOTORISTA");
  F("CNH").SetAsString("04512345678");
  F("REFERENCIA_NUMERICA").SetAsString("12");
  t->GravaTerceiro();
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME, FONE1,"
      " OBSERVACAO) VALUES (1, 20, 'P', 'PEDRO ALVES', '67 99999-0000', 'Vizinho há dez anos')");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO_REFERENCIA (ID_FUNCIONARIO_REFERENCIA, CODIGO_FUNCIONARIO, REFERENCIA, NOME, FONE1)"
      " VALUES (2, 20, 'C', 'TRANSPORTES ROTA', '67 3333-0000')");
  Sql("INSERT INTO TALVO_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE, DATA_HISTORICO_BLOQUEIO,"
      " DATA_CRIACAO, USUARIO_CRIACAO, SITUACAO, MOTIVO) VALUES (1, 20, SYSDATE - 30, SYSDATE - 30, 'OPERADOR', 'B',"
      " 'Documento do veículo vencido')");
  Sql("INSERT INTO TALVO_FIS.HISTORICO_BLOQUEIO_TRANSPORTE (ID_HISTORICO_BLOQUEIO_TRANSP, ID_ENTIDADE, DATA_HISTORICO_BLOQUEIO,"
      " DATA_CRIACAO, USUARIO_CRIACAO, SITUACAO, MOTIVO) VALUES (2, 20, SYSDATE - 2, SYSDATE - 2, 'OPERADOR', 'D',"
      " 'Documento renovado')");
  // The record's blocking situation is set to agree with the newer of the two history lines, the
  // one from two days ago.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET SITUACAO_BLOQUEIO = 'D' WHERE ID_ENTIDADE = 20");
  std::string escolhido = Arquivo("caminhao.jpg", Jpeg());
  EscolheArquivo() = [&](const std::string&) { return escolhido; };
  // The sizes differ on purpose, wide and tall, to show how the panels fit each shape. With the
  // file added through the button there are five pictures, one more than a page holds.
  Foto(101, "curral.jpg", QColor(150, 110, 60), 320, 240);
  Foto(102, "placa.jpg", QColor(230, 200, 40), 160, 240);
  Foto(103, "cnh.jpg", QColor(60, 120, 180), 320, 200);
  Foto(104, "carreta.jpg", QColor(170, 40, 40), 320, 240);
  Fecha();
  Abre(20, false);
  t->Show();
  t->DoShowing();
  t->B_AdicionaArquivo->Click();
  ui::Application::ProcessMessages();
  for (ui::TabSheet* a : {t->tsDadosPessoais, t->tsDocumentos, t->tsIdentificacao, t->tsDependentes, t->tsFotos,
                          t->tsReferencias, t->tsHistorico}) {
    t->PageControl3->SetActivePage(a);
    t->PageControl3Change(t->PageControl3);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(t, "TF_Entidade2_Terceiro-" + a->Name()).empty());
  }
  // The loop ended on the history tab, so the references tab is brought back before its dialog is
  // opened.
  t->PageControl3->SetActivePage(t->tsReferencias);
  dialogs->On("TF_Entidade2_Funcionario_Referencias", [](ui::Form& form) {
    form.DoShowing();
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Funcionario_Referencias").empty());
    return ui::mrCancel;
  });
  t->sbAltReferencia->Click();
  t->qryFuncionario.Cancel();
}

// The code lookups: a search writes the chosen code and its description; a code typed and left gets
// its description; the save turns the codes into ids (an unknown code leaves the id empty).
TEST_F(Terceiro, CodeLookupsFillTheirDescriptionsAndTheSaveTheirIds) {
  // Ids and codes differ (5 and 10 here, 7 and 2 below), so a save that stored the code in place
  // of the id would fail the final count.
  Sql("INSERT INTO TALVO_RH.NACIONALIDADE (ID_NACIONALIDADE, CODIGO_NACIONALIDADE, DESCRICAO) VALUES (5, 10, 'Brasileira')");
  Sql("INSERT INTO TALVO_RH.ESTADO_CIVIL (ID_ESTADO_CIVIL, CODIGO_ESTADO_CIVIL, DESCRICAO) VALUES (7, 2, 'Casado')");
  Abre(20);
  t->Edita();
  F("CODIGO_EMPRESA").SetAsInteger(1);
  t->dbeEmpresaExit(t->dbeEmpresa);
  // Stands in for the user of the search dialog by accepting the first row found, or cancelling
  // when the search brings none.
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& form) {
    auto& q = dynamic_cast<TF_PesquisaGlobal&>(form).Query;
    q.First();
    return q.Eof() ? ui::mrCancel : ui::mrOk;
  });
  dynamic_cast<ui::SpeedButton*>(t->FindComponent("btndbeNacionalidade"))->Click();
  EXPECT_EQ(F("CODIGO_NACIONALIDADE").AsInteger(), 10);
  EXPECT_EQ(F("DESCRICAO_NACIONALIDADE").AsString(), "Brasileira");
  auto* civil = dynamic_cast<ui::DBEdit*>(t->FindComponent("dbeEstadoCivil"));
  F("CODIGO_ESTADO_CIVIL").SetAsInteger(2);
  civil->OnExit(civil);
  EXPECT_EQ(F("DESCRICAO_ESTADO_CIVIL").AsString(), "Casado");
  // No colour with code 99 is inserted here. The save must still go through, leaving that id empty
  // while the other two are filled.
  F("CODIGO_COR_RACA").SetAsInteger(99);
  t->GravaTerceiro();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 20 AND ID_NACIONALIDADE = 5"
                  " AND ID_ESTADO_CIVIL = 7 AND ID_COR_RACA IS NULL"),
            1);
}

// A dependent added from the contractor screen through the employee's dialog is listed on the screen
// that opened it, stored without nationality or civil state; deleting it asks with its name.
TEST_F(Terceiro, ADependentAddedThroughTheDialogIsListedHere) {
  Novo(20, 1);
  t->qryFuncionario.Edit();
  dialogs->On("TF_Entidade2_Funcionario_Dependente", [](ui::Form& form) {
    auto& dlg = dynamic_cast<TF_Entidade2_Funcionario_Dependente&>(form);
    // This is the dialog's own query, not the screen's query of the same name. The screen's list
    // is checked separately once the dialog has closed.
    dlg.qryFuncDependente.FieldByName("NOME").SetAsString("CARLOS LIMA");
    dlg.B_Grava->Click();
    return ui::mrOk;
  });
  t->sbAddDependente->Click();
  ASSERT_EQ(t->qryFuncDependente.RecordCount(), 1) << "the opener's list read again";
  EXPECT_EQ(t->qryFuncDependente.FieldByName("NOME").AsString(), "CARLOS LIMA");
  messages->ExpectBox("Deseja excluir esta linha (CARLOS LIMA)?", "Mensagem", ui::IDYES);
  t->sbExcDependente->Click();
  messages->VerifyDone();
  EXPECT_EQ(t->qryFuncDependente.RecordCount(), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.DEPENDENTE"), 0);
}

// The record's company lines: added through the employee's company-line dialog (listed on this screen)
// and deleted after the question naming the company.
TEST_F(Terceiro, CompanyLinesThroughTheirDialog) {
  Novo(20, 1);
  t->qryFuncionario.Edit();
  dialogs->On("TF_Entidade2_Funcionario_Empresa", [](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Funcionario_Empresa&>(form);
    // Company 2 is not the record's own, and its name is what the deletion question must show.
    e.qryEmpresa.FieldByName("CODIGO_EMPRESA").SetAsInteger(2);
    e.B_Grava->Click();
    return ui::mrOk;
  });
  t->AdicionaEmpresa();
  ASSERT_EQ(t->qryFuncEmpresa.RecordCount(), 1);
  EXPECT_EQ(t->qryFuncEmpresa.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
  messages->ExpectBox("Deseja excluir esta linha (TALVO AGRO)?", "Mensagem", ui::IDYES);
  t->ExcluiEmpresa();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_EMPRESA"), 0);
  EXPECT_EQ(t->qryFuncEmpresa.RecordCount(), 0);
}

// The picture's menu: copied and pasted, a new picture is stored; cut, the picture is on the clipboard
// and deleted after the question; saved, its bytes are the file's.
TEST_F(Terceiro, TheGalleryPictureIsCopiedPastedCutAndSaved) {
  Novo(20, 1);
  t->qryFuncionario.Edit();
  const std::string origem = Arquivo("boi.jpg", Jpeg());
  EscolheArquivo() = [&](const std::string&) { return origem; };
  t->B_AdicionaArquivo->Click();
  ASSERT_EQ(t->Q_Arquivo.RecordCount(), 1);
  // The clipboard is shared by the whole process, so it is emptied first; an image found
  // afterwards can only come from the copy.
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(t->CopiaFoto());
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  t->ColaFoto();
  ASSERT_EQ(t->Q_Arquivo.RecordCount(), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_ARQUIVO WHERE DESCRICAO = 'foto-colada-2.jpg'"), 1);

  const std::string destino = QDir::temp().filePath("reg-foto-salva.jpg").toStdString();
  criados.push_back(destino);
  EscolheArquivoGravacao() = [&](const std::string&) { return destino; };
  // Pasting added a second picture. Going back to the first makes boi.jpg current, the one whose
  // stored bytes are known to equal Jpeg().
  t->Q_Arquivo.First();
  t->SalvaFoto();
  QFile salvo(QString::fromStdString(destino));
  ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
  EXPECT_EQ(salvo.readAll(), Jpeg());

  QGuiApplication::clipboard()->clear();
  messages->ExpectDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // The menu item's handler is called directly, without a sender, since no menu is open.
  dynamic_cast<ui::MenuItem*>(t->FindComponent("miRecortarFoto"))->OnClick(nullptr);
  messages->VerifyDone();
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  EXPECT_EQ(t->Q_Arquivo.RecordCount(), 1);
}

// The gallery shows four pictures a page in two rows of two; a click (the right button too) makes a
// panel's picture current, so the menu acts on it; the arrows turn the page within the list.
TEST_F(Terceiro, TheGalleryPagesFourPicturesAndAClickedPanelIsTheMenus) {
  Novo(20, 1);
  int n = 0;
  for (QColor cor : {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan}) {
    ++n;
    Foto(n, "foto" + std::to_string(n) + ".jpg", cor);
  }
  t->PageControl3->SetActivePage(t->tsFotos);
  t->PageControl3Change(t->PageControl3);
  // Which panels hold a picture, and which is framed as the current one ("*").
  auto paineis = [&] {
    std::string s;
    // Builds one character per panel, followed by the page caption: "*" for a thick frame, "F" for
    // a picture without it, "-" for an empty panel. The frame is tested first, so a "*" alone does
    // not say whether the panel has a picture.
    for (ui::Image* q : t->imgFotos) {
      const bool foto = !static_cast<QLabel*>(q->Widget())->pixmap().isNull();
      s += static_cast<QFrame*>(q->Widget())->lineWidth() > 1 ? '*' : (foto ? 'F' : '-');
    }
    return s + " " + t->lbPaginaFotos->Caption();
  };
  auto clica = [&](int painel, Qt::MouseButton botao) {
    QWidget* w = t->imgFotos[painel]->Widget();
    // A real press event goes straight to the panel's widget and is handled before sendEvent
    // returns, so the result can be checked on the next line.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), botao, botao, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  auto atual = [&] { return t->Q_Arquivo.FieldByName("DESCRICAO").AsString(); };
  EXPECT_EQ(paineis(), "*FFF 1 a 4 de 6");

  clica(2, Qt::RightButton);
  EXPECT_EQ(atual(), "foto3.jpg");
  EXPECT_EQ(paineis(), "FF*F 1 a 4 de 6");
  QGuiApplication::clipboard()->clear();
  dynamic_cast<ui::MenuItem*>(t->FindComponent("miCopiarFoto"))->OnClick(nullptr);
  // Point (8, 6) is the middle of the 16 by 12 picture. JPEG does not keep colours exactly, hence
  // limits instead of an equality with pure blue.
  const QColor copiada = QGuiApplication::clipboard()->image().pixelColor(8, 6);
  EXPECT_LT(copiada.red(), 60) << "the copied picture is the clicked one (blue)";
  EXPECT_GT(copiada.blue(), 200);

  // The next page holds the last two; its panels past the list are empty and a click there does nothing.
  t->sbFotosSeguintes->Click();
  // The arrow moves four pictures on and stops at the last: from foto3, position 2 counting from
  // 0, it would reach 6, but the last position is 5. That is foto6, in panel 1 of the second page.
  EXPECT_EQ(atual(), "foto6.jpg");
  EXPECT_EQ(paineis(), "F*-- 5 a 6 de 6");
  clica(3, Qt::LeftButton);
  EXPECT_EQ(atual(), "foto6.jpg");
  clica(0, Qt::LeftButton);
  EXPECT_EQ(paineis(), "*F-- 5 a 6 de 6");
  t->sbFotosSeguintes->Click();
  EXPECT_EQ(atual(), "foto6.jpg") << "no page past the last: its last picture is current";
  t->sbFotosAnteriores->Click();
  // Going back takes four from position 5, giving 1, which is foto2 in panel 1 of the first page.
  EXPECT_EQ(atual(), "foto2.jpg");
  EXPECT_EQ(paineis(), "F*FF 1 a 4 de 6");

  // Deleted from the menu, the clicked picture goes and the page closes up.
  clica(3, Qt::LeftButton);
  // The preceding click moved the current picture to foto4, so it is this click that makes foto2
  // the one to delete, not the position left by the arrow.
  clica(1, Qt::LeftButton);
  messages->ExpectDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  dynamic_cast<ui::MenuItem*>(t->FindComponent("miExcluirFoto"))->OnClick(nullptr);
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_ARQUIVO WHERE DESCRICAO = 'foto2.jpg'"), 0);
  EXPECT_EQ(t->lbPaginaFotos->Caption(), "1 a 4 de 5");
}
