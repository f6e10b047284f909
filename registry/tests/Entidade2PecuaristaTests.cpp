// The rancher role form: a new rancher's person kind, the checks before the
// rancher row is written (foreign taxpayer digit, the counter-invoice's CNPJ,
// reserved batches), the Funrural rule, signature cards, documents with their
// checks and soft delete, the return file, processes, and the entity save
// carrying a document change into the rancher row.
#include <httplib.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Entidade2_Pecuarista.h"
#include "registry/U_EntidadePecuaristaDocumentos.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Drives the rancher form with no desktop behind it. The shell opener is a process-wide hook,
// replaced here so that each path the form wants to open lands in abertos instead of starting a
// program. A test opens the forms with Abre, works on p and its queries, and ends a pass with
// Fecha, which also decides whether the open transaction is kept.
class Pecuarista : public RegistryTest {
protected:
  // Both hooks are saved before one is replaced. Saved after the swap, the test's own lambda would
  // be put back by TearDown and would outlive the fixture it points to.
  void SetUp() override {
    RegistryTest::SetUp();
    shell_ = AbreNoShell();
    arquivo_ = EscolheArquivo();
    // The lambda holds this, so it is valid only until TearDown restores the saved opener.
    // Returning true tells the form that the file was opened.
    AbreNoShell() = [this](const std::string& alvo) {
      abertos.push_back(alvo);
      return true;
    };
    // Entity 10 is a natural person whose document passes its check digits: the first weighted sum
    // is 295, remainder 9, digit 11 - 9 = 2. With a failing number the cases that expect a plain
    // save could stop on the wrong check.
    Entidade(10, "JOAO DA SILVA PRADO", "F", "529.982.247-25");
  }
  // Forms go first, with a rollback, while the database module still exists. The hooks follow,
  // then the files, and the base class takes its own part down last.
  void TearDown() override {
    Fecha(false);
    AbreNoShell() = shell_;
    EscolheArquivo() = arquivo_;
    // std::filesystem::remove returns false for a path that is already gone, so a file a test
    // deleted itself, or one listed twice, does no harm here.
    for (const auto& f : criados) std::filesystem::remove(f);
    RegistryTest::TearDown();
  }
  // The entity detail is created once and stays open under the rancher form. The id counts only
  // while d is null: to show another entity, call Fecha first. Fecha is also needed before a
  // second call because p is simply overwritten.
  TF_Entidade2_Pecuarista* Abre(int id) {
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      // Set before DoShowing, so the value is in place while the form opens.
      d->situacao = "A";
      d->DoShowing();
    }
    p = app->CreateForm<TF_Entidade2_Pecuarista>();
    p->DoShowing();
    return p;
  }
  // Frees the rancher form before the detail it was opened over, then ends a transaction that is
  // still open. Commit is the default; false rolls back, which lets loops reuse entity 10. Both
  // pointers are nulled, so the second call from TearDown finds nothing to free.
  void Fecha(bool confirma = true) {
    if (p) ui::Free(p);
    p = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    if (module_.Database1.InTransaction()) {
      if (confirma)
        module_.Database1.Commit();
      else
        module_.Database1.Rollback();
    }
  }
  // A file of the test in the temporary folder.
  std::string Arquivo(const std::string& nome, const std::string& conteudo) {
    // The caller picks the name because tests compare it later with the stored one. Truncate
    // replaces an earlier file of the same name, so two files of one test need two names.
    const std::string caminho = QDir::temp().filePath(QString::fromStdString(nome)).toStdString();
    QFile f(QString::fromStdString(caminho));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(conteudo.data(), static_cast<qint64>(conteudo.size()));
    criados.push_back(caminho);
    return caminho;
  }
  // Reads p without a check: valid only between Abre and Fecha. The reference belongs to the
  // current row's field, so it can be read and set.
  db::Field& P(const char* c) { return p->Q_Pecuarista.FieldByName(c); }
  // There is no WHERE, so the settings go to every row of the table. The tests call it before
  // Abre, so that the form opens under the new settings.
  void Config(const std::string& sets) { Sql("UPDATE TALVO.CONFIG_TALVO SET " + sets); }

  TF_Entidade2_Detalhe* d = nullptr;
  TF_Entidade2_Pecuarista* p = nullptr;
  // abertos keeps the shell targets in call order. criados is the list TearDown deletes; files the
  // form writes itself have to be added to it by the test.
  std::vector<std::string> abertos, criados;

private:
  AbridorShell shell_;
  EscolhaArquivo arquivo_;
};

}  // namespace

// Entity kinds F and J pass to the rancher unchanged, while kind E becomes F. The rows are rolled
// back after each pass, since only the proposed values matter.
TEST_F(Pecuarista, ANewRancherTakesItsPersonKindFromTheEntity) {
  Entidade(11, "FAZENDA BOA VISTA LTDA", "J", "11.222.333/0001-81");
  Entidade(12, "ESTANCIA LA PAZ SA", "E", "8001234-6");
  for (auto [id, tipo] : {std::pair{10, "F"}, std::pair{11, "J"}, std::pair{12, "F"}}) {
    SCOPED_TRACE(id);
    Abre(id);
    // Insert means the entity had no rancher yet and the form began a new row. The fields read
    // below belong to that row, hence ASSERT and not EXPECT.
    ASSERT_EQ(p->Q_Pecuarista.State(), db::DataSetState::Insert);
    EXPECT_EQ(P("TIPO_PESSOA").AsString(), tipo);
    // Two defaults checked as one text: "R" for the incidence followed by "1" for the contribution
    // gives "R1".
    EXPECT_EQ(P("INCIDENCIA_FUNRURAL").AsString() + P("PREVIDENCIA_CONTRIBUICAO").AsString(), "R1");
    Fecha(false);
  }
}

// Each case goes through the same path: settings, form on entity 10, values, "Grava", row count. A
// case with no message expects one rancher row and one role link; a refused one expects zero rows.
// Without the rollback at the end of a pass, a saved rancher would still be there for the next
// refused case, which counts 0.
TEST_F(Pecuarista, TheChecksBeforeTheRowIsWritten) {
  struct Caso {
    const char* nome;
    std::string config;  // CONFIG_TALVO settings of the case
    std::vector<std::pair<const char*, std::string>> valores;
    std::string mensagem;  // empty: saved
    bool caixa = false;    // a message box rather than a dialog
  };
  // The foreign digit check needs the company's country and the switch together. The reset inside
  // the loop sets both back, which keeps the check out of the CNPJ and batch cases.
  const std::string ruc = "CODIGO_PAIS_EMPRESA = 5860, VALIDA_RUC_REGISTRO_EXTERIOR = 1";
  const std::string lotes = "LOTES_ABATE_MANUAL_RESERVADOS = 1";
  const std::string loteInicial = "Atenção! O campo Lote Inicial deve conter valor maior que Zero. ";
  // The valid CNPJ ends in 81: its last weighted sum is 120, remainder 10, digit 11 - 10 = 1, so
  // the same number ending in 82 is refused. The placeholder case has a valid counter-invoice CNPJ
  // and is still refused because of CPF_CNPJ. For batches, equal limits (5 to 5) pass and 6 to 5
  // fails, while leaving both out brings the message about the first batch.
  const std::vector<Caso> casos = {
      // 8001234: weights 2..8 from the right give 94, remainder 6, digit 11 - 6 = 5.
      {"RUC with its digit", ruc, {{"TIPO_PESSOA", "J"}, {"CPF_CNPJ", "8001234-5"}}, ""},
      {"RUC with a wrong digit", ruc, {{"TIPO_PESSOA", "J"}, {"CPF_CNPJ", "8001234-6"}},
       "Dígito Verificador do RUC inválido! "},
      {"natural person abroad", ruc, {{"TIPO_PESSOA", "F"}, {"CPF_CNPJ", "8001234-6"}}, ""},
      {"counter-invoice CNPJ invalid", "VALIDAR_CNPJ_CPF = 1",
       {{"POSSUI_CNPJ", "1"}, {"CNPJ", "11.222.333/0001-82"}}, "CNPJ Inválido!", true},
      {"the placeholder document", "VALIDAR_CNPJ_CPF = 1",
       {{"POSSUI_CNPJ", "1"}, {"CNPJ", "11.222.333/0001-81"}, {"CPF_CNPJ", "99.999.999/9999-99"}}, "CNPJ Inválido!",
       true},
      {"counter-invoice CNPJ valid", "VALIDAR_CNPJ_CPF = 1", {{"POSSUI_CNPJ", "1"}, {"CNPJ", "11.222.333/0001-81"}}, ""},
      {"no reserved batch", lotes, {}, loteInicial},
      {"batches 5 to 5", lotes, {{"NR_LOTE_INICIAL", "5"}, {"NR_LOTE_FINAL", "5"}}, ""},
      {"batches 6 to 5", lotes, {{"NR_LOTE_INICIAL", "6"}, {"NR_LOTE_FINAL", "5"}},
       "Atenção! O campo Lote Final não pode ser menor que o Lote Inicial. "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Settings stay in the table from one case to the next, so all four are neutral before the
    // case's own are laid over them. In the opposite order the reset would wipe out what the case
    // asks for.
    Config("CODIGO_PAIS_EMPRESA = 55, VALIDA_RUC_REGISTRO_EXTERIOR = 0, VALIDAR_CNPJ_CPF = 0,"
           " LOTES_ABATE_MANUAL_RESERVADOS = 0");
    Config(c.config);
    Abre(10);
    for (const auto& [campo, v] : c.valores) P(campo).SetAsString(v);
    if (!c.mensagem.empty()) {
      // The expectation has to exist before the click, because the message comes up inside it.
      // Document errors use a message box and the other refusals a dialog, and the two are
      // expected by different calls.
      if (c.caixa)
        messages->ExpectBox(c.mensagem, "Atenção");
      else
        messages->ExpectDlg(c.mensagem, ui::mtInformation, ui::mbOK);
    }
    p->B_Grava->Click();
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA WHERE ID_ENTIDADE = 10"), c.mensagem.empty() ? 1 : 0);
    if (c.mensagem.empty()) {
      EXPECT_EQ(p->GetModalResult(), ui::mrOk);
      // Saving the rancher also writes the entity's role link of type 105, and exactly one of it.
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10"
                      " AND ID_TIPO_ENTIDADE = 105"),
                1);
    } else {
      EXPECT_NE(p->Q_Pecuarista.State(), db::DataSetState::Browse) << "the row stays in editing";
    }
    Fecha(false);
  }
}

// The rate edit depends on two things at once, the highlight flag and incidence F. Taking the flag
// away does more than lock the edit: the rate goes from 1.5 to 0, the incidence from F back to R,
// and its radio group is locked too.
TEST_F(Pecuarista, ARateIsTypedOnlyWhileFunruralIsWithheldOnThePayroll) {
  Abre(10);
  // Both fields are filled before RegraFunrural is called, so the rule finds the row as a clerk
  // would have left it.
  P("DESTACA_FUNRURAL").SetAsInteger(1);
  P("INCIDENCIA_FUNRURAL").SetAsString("F");
  p->RegraFunrural(true);
  EXPECT_TRUE(p->dbeAliquotaFunrural->Enabled());
  P("ALIQUOTA_FUNRURAL").SetAsString("1.5");
  // The argument carries the state of the check box. The test leaves the field DESTACA_FUNRURAL at
  // the 1 set above, so the result comes from the argument.
  p->RegraFunrural(false);  // "Destaca Funrural" cleared
  EXPECT_FALSE(p->dbeAliquotaFunrural->Enabled());
  EXPECT_EQ(P("ALIQUOTA_FUNRURAL").AsFloat(), 0);
  EXPECT_EQ(P("INCIDENCIA_FUNRURAL").AsString(), "R");
  EXPECT_FALSE(p->rgIncidenciaFunrural->Enabled());
}

// Starts with no rancher row: the first card makes the form save the rancher, since the card needs
// a row to belong to. The card in force is the one with a null DATA_VIGENCIA; adding the second
// one fills that date on the first.
TEST_F(Pecuarista, ASecondSignatureCardClosesTheFirstAndIsShownThroughTheDesktop) {
  Abre(10);
  std::vector<std::string> escolhas = {Arquivo("cartao-joao-2019.pdf", "primeiro"), Arquivo("cartao-joao-2024.pdf", "segundo")};
  // Hands out the prepared paths one by one. It reads front() without a check, so the number of
  // add clicks must not exceed the number of paths.
  EscolheArquivo() = [&](const std::string&) {
    const std::string a = escolhas.front();
    escolhas.erase(escolhas.begin());
    return a;
  };
  p->sbIncluiCartaoClick(p->sbIncluiCartao);
  p->sbIncluiCartaoClick(p->sbIncluiCartao);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA WHERE ID_ENTIDADE = 10"), 1) << "the rancher first";
  EXPECT_EQ(Valor("SELECT CARTAO_ASSINATURA_NOME FROM TALVO_PEC.PECUARISTA_ASSINATURA WHERE DATA_VIGENCIA IS NULL"),
            "cartao-joao-2024.pdf");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_ASSINATURA WHERE DATA_VIGENCIA IS NOT NULL"), 1);
  ASSERT_EQ(p->Q_Assinatura.RecordCount(), 2);
  // The show button works on the current row, so the list is moved to the second card first. The
  // content "segundo" read below confirms which one was shown.
  p->Q_Assinatura.Last();
  EXPECT_EQ(p->Q_Assinatura.FieldByName("USUARIO").AsString(), usuario_);
  p->sbVisualizaCartaoClick(p->sbVisualizaCartao);
  ASSERT_EQ(abertos.size(), 1u);
  // This copy was written by the form, not by Arquivo, so it is registered for deletion by hand.
  criados.push_back(abertos[0]);
  QFile visto(QString::fromStdString(abertos[0]));
  ASSERT_TRUE(visto.open(QIODevice::ReadOnly));
  EXPECT_EQ(visto.readAll().toStdString(), "segundo");
  EXPECT_EQ(QFileInfo(visto).fileName().toStdString(), "cartao-joao-2024.pdf");
}

// Runs on one stored rancher in three steps: what the list shows, what the dialog's save refuses,
// and how change and delete treat a document that has an integration number compared with one that
// has none.
TEST_F(Pecuarista, DocumentsAreCheckedByTypeAndAnIntegratedOneIsOnlyMarkedDeleted) {
  // The rancher exists before the form opens, with a known key (7) that the document rows below
  // can refer to.
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA) VALUES (7, 10,"
      " '529.982.247-25', 'F')");
  // A deleted certificate of the same day does not count; an integrated CAR.
  Sql("INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, RESULTADO,"
      " DATA_EMISSAO_CERTIDAO, EXCLUIDO, ID_INTEGRACAO) VALUES (1, 7, 'CERTIDAO ANTIGA', 1, 1, TO_DATE('10/03/2026', 'DD/MM/YYYY'), 1, 0)");
  Sql("INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO,"
      " DATA_VALIDADE, EXCLUIDO, ID_INTEGRACAO) VALUES (2, 7, 'CAR', 2, TO_DATE('01/01/2027', 'DD/MM/YYYY'), 0, 55)");
  Abre(10);
  db::Query& q = p->Q_Documentos;
  EXPECT_EQ(q.RecordCount(), 1) << "a deleted document is not listed";
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, std::string>> valores;
    std::string mensagem;
  };
  // Order matters for the last two cases. The fifth saves a certificate on a day held only by a
  // deleted row; the sixth then meets that saved certificate and is refused, though its result
  // differs. The other refusals each leave out one required field of their type.
  const std::vector<Caso> casos = {
      {"CAR without validity", {{"TIPO", "2"}}, "Informe a Data de Validade! "},
      {"transit guide without validity", {{"TIPO", "4"}}, "Informe a Data de Validade! "},
      {"certificate without issue date", {{"TIPO", "1"}, {"RESULTADO", "1"}}, "Informe a Data de Emissão Certidão! "},
      {"certificate without result", {{"TIPO", "1"}, {"DATA_EMISSAO_CERTIDAO", "10/03/2026"}}, "Informe o Resultado! "},
      {"certificate of the deleted one's day", {{"TIPO", "1"}, {"RESULTADO", "1"}, {"DATA_EMISSAO_CERTIDAO", "10/03/2026"}},
       ""},
      {"a second certificate of that day",
       {{"TIPO", "1"}, {"RESULTADO", "2"}, {"DATA_EMISSAO_CERTIDAO", "10/03/2026"}},
       "Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão certidão! "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Stands in for the clerk while the dialog is open: fills the row through the query, clicks
    // "Grava" and reads the outcome from the state. Browse means the row was posted. After a
    // refusal the edit and the cached change are both dropped, or the half-filled row would still
    // be there in the next case.
    dialogs->On("TF_EntidadePecuaristaDocumentos", [&](ui::Form& form) {
      q.FieldByName("DESCRICAO").SetAsString(c.nome);
      for (const auto& [campo, v] : c.valores) q.FieldByName(campo).SetAsString(v);
      dynamic_cast<TF_EntidadePecuaristaDocumentos&>(form).B_Grava->Click();
      if (q.State() == db::DataSetState::Browse) return ui::mrOk;
      q.Cancel();
      q.CancelUpdates();
      return ui::mrCancel;
    });
    if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtInformation, ui::mbOK);
    p->sbIncluiDocumento->Click();
    messages->VerifyDone();
  }
  // The integrated CAR plus the one certificate that passed: 2.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_DOCUMENTOS WHERE EXCLUIDO = 0"), 2);
  // The integrated CAR cannot be changed, and deleting it keeps its row.
  ASSERT_TRUE(q.Locate("ID_PECUARISTA_DOCUMENTOS", db::Value(2)));
  messages->ExpectBox("Já foi integrado a NicePlanet", "Mensagem");
  p->sbAlteraDocumento->Click();
  // The count still equals the number of cases, which shows that the refused change stopped before
  // opening the dialog.
  EXPECT_EQ(dialogs->Count("TF_EntidadePecuaristaDocumentos"), static_cast<int>(casos.size()));
  messages->ExpectBox("Deseja excluir registro?", "Mensagem", ui::IDYES);
  p->sbExcluiDocumento->Click();
  // The row stays with EXCLUIDO at 1, and the next check shows that the list has dropped it.
  EXPECT_EQ(Valor("SELECT EXCLUIDO FROM TALVO_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA_DOCUMENTOS = 2"), "1");
  EXPECT_FALSE(q.Locate("ID_PECUARISTA_DOCUMENTOS", db::Value(2)));
  // A document not integrated goes.
  ASSERT_EQ(q.RecordCount(), 1);
  messages->ExpectBox("Deseja excluir registro?", "Mensagem", ui::IDYES);
  p->sbExcluiDocumento->Click();
  // Three rows stood before this delete: the old deleted certificate, the CAR and the new
  // certificate. The last one is physically removed, which leaves 2.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_DOCUMENTOS"), 2);
}

// A small local server plays the remote side. The first half follows a PDF from the stored URL to
// the opener; the second gives the same row a name of another type and follows it to a save dialog
// instead.
TEST_F(Pecuarista, TheReturnFileIsDownloadedIntoTheTemporaryFolderUnderItsOwnNameOnly) {
  httplib::Server srv;
  srv.Get("/retorno/42", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("%PDF-1.4 relatorio", "application/pdf");
  });
  // The system picks a free port, so two runs on one machine do not collide; the stored URL is
  // built from the result.
  const int porta = srv.bind_to_any_port("127.0.0.1");
  std::thread t([&] { srv.listen_after_bind(); });
  // Ends the server on every way out of the test, including the early return of a failed ASSERT. A
  // std::thread destroyed while still joinable terminates the whole program. The guard is declared
  // after the server and the thread, so it is destroyed before them.
  struct Para {
    httplib::Server& s;
    std::thread& t;
    ~Para() {
      s.stop();
      if (t.joinable()) t.join();
    }
  } para{srv, t};
  while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA) VALUES (7, 10,"
      " '529.982.247-25', 'F')");
  // A stored name that reaches out of the folder keeps only its file part.
  session_->ExecuteWith(
      "INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO,"
      " DATA_VALIDADE, NOME_ARQUIVO, URL_RETORNO_NICEPLANET, EXCLUIDO, ID_INTEGRACAO) VALUES (3, 7, 'CAR', 2,"
      " TO_DATE('01/01/2027', 'DD/MM/YYYY'), :nome, :url, 0, 9)",
      {{"nome", std::string("..\\..\\outra\\car-retorno.pdf")},
       {"url", "http://127.0.0.1:" + std::to_string(porta) + "/retorno/42\n"}});
  // Another local user's link planted at the name in the shared folder stays as it was.
  const std::filesystem::path vitima = std::filesystem::temp_directory_path() / "vitima-retorno.txt";
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(vitima) << "de outro";
  // create_symlink throws when the name is taken, which is why the link is removed again further
  // down.
  std::filesystem::create_symlink(vitima, std::filesystem::temp_directory_path() / "car-retorno.pdf");
  Abre(10);
  p->sbArquivoRetornoClick(p->sbArquivoRetorno);
  ASSERT_EQ(abertos.size(), 1u);
  criados.push_back(abertos[0]);
  // The folder parts of the stored name are gone, and the folder used is the private one, not the
  // shared temporary folder where the link waits.
  EXPECT_EQ(abertos[0], sys::PrivateFolder() + "/car-retorno.pdf");
  QFile baixado(QString::fromStdString(abertos[0]));
  ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
  EXPECT_EQ(baixado.readAll().toStdString(), "%PDF-1.4 relatorio");
  // Masked to the permission bits, the mode must be exactly read and write for the owner, with
  // nothing for group or others.
  EXPECT_EQ(std::filesystem::status(abertos[0]).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Reads the link's target directly. Unchanged text means the download did not write through the
  // link.
  std::ifstream v(vitima);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(v)), std::istreambuf_iterator<char>()), "de outro");
  // remove deletes the link and not what it points to, so the target needs its own call.
  std::filesystem::remove(std::filesystem::temp_directory_path() / "car-retorno.pdf");
  std::filesystem::remove(vitima);

  // A return file of another type (a program, a desktop entry) is never opened: saved where the clerk says.
  session_->Execute("UPDATE TALVO_PEC.PECUARISTA_DOCUMENTOS SET NOME_ARQUIVO = 'retorno.desktop'");
  // The open list still holds the row as read before the UPDATE; reopening brings in the new name.
  p->Q_Documentos.Close();
  p->Q_Documentos.Open();
  const std::string escolhido = (std::filesystem::temp_directory_path() / "guardado.desktop").string();
  int salvos = 0;
  // The new handler refers to locals of this test. The call returns the previous handler, which is
  // put back right after the click.
  auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    auto* s = dynamic_cast<ui::SaveDialog*>(&d);
    EXPECT_NE(s, nullptr);
    if (s) {
      // The dialog must propose the stored name. The handler then replaces it with the chosen
      // path, and true counts as confirmation.
      EXPECT_EQ(s->FileName, "retorno.desktop");
      s->FileName = escolhido;
    }
    ++salvos;
    return true;
  });
  p->sbArquivoRetornoClick(p->sbArquivoRetorno);
  ui::DefineExecucaoDialogo(anterior);
  EXPECT_EQ(salvos, 1);
  // Still the one entry from the first half: the second download was saved and not opened.
  EXPECT_EQ(abertos.size(), 1u);
  std::ifstream guardado(escolhido);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(guardado)), std::istreambuf_iterator<char>()),
            "%PDF-1.4 relatorio");
  std::filesystem::remove(escolhido);
  // Backslash and slash both separate folders, and what follows the last one is kept. From "../.."
  // no usable name is left, so the result is empty.
  EXPECT_EQ(NomeArquivoSeguro("C:\\WINDOWS\\TEMP\\x.pdf"), "x.pdf");
  EXPECT_EQ(NomeArquivoSeguro("../.."), "");
}

// Two rules guard the tie between rancher and process, each with its own message: no two ties with
// the same validity, and no process tied twice. The second can only be met when the tie appears
// while the lookup is open, because the lookup leaves out processes already tied.
TEST_F(Pecuarista, AProcessWithTheValidityOfAnotherTiedOneIsRefused) {
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA) VALUES (7, 10,"
      " '529.982.247-25', 'F')");
  Sql("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO,"
      " INICIO_VALIDADE, FIM_VALIDADE) VALUES (1, 1, '00012345520244036000', 2, TO_DATE('01/01/2024', 'DD/MM/YYYY'), TO_DATE('31/12/2026', 'DD/MM/YYYY'))");
  Sql("INSERT INTO TALVO_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, CODIGO_EMPRESA, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO,"
      " INICIO_VALIDADE, FIM_VALIDADE) VALUES (2, 1, '00098761120244036000', 2, TO_DATE('01/01/2024', 'DD/MM/YYYY'), TO_DATE('31/12/2026', 'DD/MM/YYYY'))");
  Abre(10);
  std::vector<std::string> oferecidos;
  // Prepares the next lookup. numero is captured by value because the handler runs after this
  // lambda has returned. The first loop records the full offer; the second stops on the wanted
  // row, which leaves it current when mrOk is returned.
  auto escolhe = [&](const std::string& numero) {
    dialogs->On("TF_PesquisaGlobal5", [&, numero](ui::Form& form) {
      auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
      oferecidos.clear();
      for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.FieldByName("Número Processo").AsString());
      for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("Número Processo").AsString() == numero) return ui::mrOk;
      return ui::mrCancel;
    });
  };
  escolhe("00012345520244036000");
  p->sbIncluiProcesso->Click();
  EXPECT_EQ(oferecidos.size(), 2u);
  ASSERT_EQ(p->Q_Processos.RecordCount(), 1);
  EXPECT_EQ(p->Q_Processos.FieldByName("DESCRICAO_TIPO_PROCESSO").AsString(), "Judicial");
  // The process tied is not offered again; the other one has the same validity and is refused.
  escolhe("00098761120244036000");
  messages->ExpectBox("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!", "Atenção");
  p->sbIncluiProcesso->Click();
  messages->VerifyDone();
  EXPECT_EQ(oferecidos, (std::vector<std::string>{"00098761120244036000"}));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA = 7"), 1);
  // A process another desk ties while the lookup is open is refused as added already.
  Sql("UPDATE TALVO_FIS.REINF_PROCESSO SET FIM_VALIDADE = TO_DATE('31/12/2027', 'DD/MM/YYYY') WHERE ID_REINF_PROCESSO = 2");
  // The new end of validity takes the same-validity rule out of play, so the refusal can only be
  // the one for a repeated process. The row is inserted after the offer was read and before the
  // form adds its own.
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
    if (!q.Locate("Número Processo", db::Value("00098761120244036000"))) return ui::mrCancel;
    Sql("INSERT INTO TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL (ID_PECUARISTA_PROC_JUDICIAL, ID_PECUARISTA,"
        " ID_REINF_PROCESSO) VALUES (90, 7, 2)");
    return ui::mrOk;
  });
  messages->ExpectBox("Operação Não Permitida. Esse mesmo processo já foi adicionado!", "Atenção");
  p->sbIncluiProcesso->Click();
  messages->VerifyDone();
  // One tie made by the form and one inserted by the handler; the refused click added none.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA = 7"), 2);
  // Takes the inserted tie away and reloads the list, so the delete below acts on the form's own
  // tie and the table ends empty.
  Sql("DELETE FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA_PROC_JUDICIAL = 90");
  p->Q_Processos.Close();
  p->Q_Processos.Open();
  messages->ExpectBox("Deseja excluir registro?", "Mensagem", ui::IDYES);
  p->sbExcluiProcesso->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL"), 0);
}

TEST_F(Pecuarista, TheEntitysNewDocumentIsCarriedIntoTheRancherRow) {
  Papel(10, 5);  // the rancher role, with the entity's document in its row
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA) VALUES (7, 10,"
      " '529.982.247-25', 'F')");
  // Opened by hand because Abre would bring up the rancher form as well, and here the change has
  // to reach the rancher row from the entity save alone.
  d = app->CreateForm<TF_Entidade2_Detalhe>();
  d->PreparaDetalhe(10, false);
  d->situacao = "A";
  d->DoShowing();
  d->qryEntidade.Edit();
  d->qryEntidade.FieldByName("CPF_CNPJ").SetAsString("111.444.777-35");
  d->B_Grava->Click();
  // Commits, as no argument is given, before the rancher row is read.
  Fecha();
  EXPECT_EQ(Valor("SELECT CPF_CNPJ FROM TALVO_PEC.PECUARISTA WHERE ID_ENTIDADE = 10"), "111.444.777-35");
}

// The form shows the stored rancher in edit: left as shown it closes without a question and
// "Grava" stays off; a changed field lights "Grava" and closing asks (No leaves the row as stored).
TEST_F(Pecuarista, LeavingTheRancherUnchangedAsksNothing) {
  Papel(10, 5);
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA, INCIDENCIA_FUNRURAL) "
      "VALUES (7, 10, '529.982.247-25', 'F', 'R')");
  Abre(10);
  // A stored rancher opens in Edit, where an entity without one opens in Insert.
  ASSERT_EQ(p->Q_Pecuarista.State(), db::DataSetState::Edit);
  EXPECT_FALSE(p->B_Grava->Enabled());
  EXPECT_TRUE(p->CloseModal()) << "closed without a question";
  messages->VerifyDone();
  Fecha(false);
  Abre(10);
  // Set through the field and not the edit control: a change of the row is enough to enable
  // "Grava".
  P("NOME").SetAsString("JOAO PRADO");
  EXPECT_TRUE(p->B_Grava->Enabled());
  messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
  EXPECT_TRUE(p->CloseModal());
  messages->VerifyDone();
  // COALESCE turns the null name into "-", so the typed name did not reach the table.
  EXPECT_EQ(Valor("SELECT COALESCE(NOME, '-') FROM TALVO_PEC.PECUARISTA WHERE ID_PECUARISTA = 7"), "-");
}

// Draws the rancher form and its document dialog into picture files; an empty result means no
// picture was made. Pending messages are processed first, so that the controls have been laid out
// and painted.
TEST_F(Pecuarista, ReviewPictures) {
  Sql("INSERT INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA) VALUES (7, 10,"
      " '529.982.247-25', 'F')");
  Abre(10);
  p->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(p, "TF_Entidade2_Pecuarista").empty());
  dialogs->On("TF_EntidadePecuaristaDocumentos", [this](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_EntidadePecuaristaDocumentos").empty());
    // The add button had begun a new document row. Cancelling the edit and the cached change lets
    // the dialog close with nothing left to write.
    p->Q_Documentos.Cancel();
    p->Q_Documentos.CancelUpdates();
    return ui::mrCancel;
  });
  p->sbIncluiDocumento->Click();
  EXPECT_EQ(dialogs->Count("TF_EntidadePecuaristaDocumentos"), 1);
}
