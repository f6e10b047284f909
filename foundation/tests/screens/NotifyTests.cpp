// The notification dialog: recipients and their addresses of the process's
// type, the checks before sending, the queue rows and attachments it writes,
// and the addresses it adds to an entity's list.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Notify.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

class Notify : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    Sql("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@frigo.com.br')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (10, 100, 'Mercado Central')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (11, 110, 'Casa do Boi')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (12, 120, 'Acougue Sul')");
    Email(901, 10, "FI", "financeiro@mercado.com.br");
    Email(902, 10, "CO", "vendas@mercado.com.br");
    Email(903, 10, "FI", "contas@mercado.com.br");
    Email(904, 11, "CO", "boi@casa.com.br");
    Email(905, 12, "FI", "sul@acougue.com.br");
    dir_ = fs::temp_directory_path() / ("talvo-notify-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (int id : {10, 11, 12}) {
      auto e = std::make_unique<TEntidade>(id);
      e->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", id == 10 ? "Mercado Central" : id == 11 ? "Casa do Boi" : "Acougue Sul");
      e->adicionarTag("<LISTA_ANEXO>", "");
      entidades_.push_back(std::move(e));
    }
    f = app->CreateForm<TF_Notify>();
  }
  void TearDown() override {
    ui::Free(f);
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    fs::remove_all(dir_);
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  void Email(int id, int entidade, const char* tipo, const char* email) {
    session_->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (:i, :e, :t, :m)",
                          {{"i", db::Value(id)}, {"e", db::Value(entidade)}, {"t", tipo}, {"m", email}});
  }
  std::string Arquivo(const std::string& nome, const std::string& conteudo) {
    const fs::path p = dir_ / nome;
    std::ofstream(p, std::ios::binary) << conteudo;
    return p.string();
  }
  // Recipient rows as "code|ticked|addresses".
  std::vector<std::string> Destinatarios() {
    std::vector<std::string> out;
    auto& q = f->qryDestinatario;
    for (q.First(); !q.Eof(); q.Next())
      out.push_back(q.FieldByName("CODIGO_CLIENTE").AsString() + "|" + q.FieldByName("SELECIONADO").AsString() + "|" +
                    q.FieldByName("EMAIL").AsString());
    return out;
  }
  void Marca(int linha, int valor) {
    f->qryDestinatario.SetRecNo(linha);
    f->qryDestinatario.Edit();
    f->qryDestinatario.FieldByName("SELECIONADO").SetAsInteger(valor);
    f->qryDestinatario.Post();
  }
  int Envia() {
    dialogs->On("TF_Notify", [](ui::Form& form) {
      auto& n = static_cast<TF_Notify&>(form);
      n.btnEnviar->Click();
      return n.GetModalResult() == ui::mrNone ? ui::mrOk : n.GetModalResult();  // mrOk: left open
    });
    return f->ShowModal();
  }
  int64_t Count(const std::string& sql) { return session_->QueryValue(sql).AsInteger(); }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  fs::path dir_;
  TListaEntidades entidades_;
  TF_Notify* f = nullptr;
};

}  // namespace

TEST(NotifyEmail, AddressCheck) {
  struct Caso {
    const char* email;
    bool valido;
  } casos[] = {
      {"jo@x.com", true},           {"a@b.com", false},           {"joao.silva@frigo.com.br", true},
      {"joao.@frigo.com", false},   {"joao@.frigo.com", false},   {"jo@ao@frigo.com", false},
      {"joaofrigocom", false},      {"joao@frigocom", false},     {".joao@frigo.com", false},
      {"joao@frigo.com.", false},   {"@joaofrigo.com", false},    {"joao@frigo.com@", false},
      {"joão@frigo.com", false},    {"joao@frigo.çom", false},    {"joao+1@frigo.com", false},
      {"joao;x@frigo.com", false},  {"jo ao@frigo.com", true},    {"JOAO@FRIGO.COM", true},
      {"joao@frig(o).com", false},  {"joao@frigo.com²", false},
  };
  for (const auto& c : casos) EXPECT_EQ(TF_Notify::ValidaEmail(c.email), c.valido) << c.email;
}

TEST(NotifyTexto, TagsAreReplacedWhateverTheirCaseInListOrder) {
  std::vector<std::unique_ptr<TTag>> tags;
  tags.push_back(std::make_unique<TTag>("<CLIENTE_RAZAO_SOCIAL>", "Mercado <X>"));
  tags.push_back(std::make_unique<TTag>("<x>", "Central"));
  EXPECT_EQ(TF_Notify::SubstituiVariavelMensagem(tags, "Prezado <cliente_razao_social>, <Cliente_Razao_Social>."),
            "Prezado Mercado Central, Mercado Central.");
  TEntidade e(1);
  EXPECT_FALSE(e.adicionarTag(std::make_unique<TTag>("<A>", "1")));
  e.adicionarTag("<B>", "2");
  EXPECT_EQ(e.ListaTags.size(), 2u);
}

TEST_F(Notify, FileSizeTexts) {
  EXPECT_EQ(TF_Notify::TamanhoArquivoBytes((dir_ / "nao-existe").string()), -1);
  EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(Arquivo("a.txt", std::string(1024, 'x'))), "1024 bytes");
  EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(Arquivo("b.txt", std::string(1536, 'x'))), "1,5 Kb");
  EXPECT_EQ(TF_Notify::getTamanhoArquivoFormatado(Arquivo("c.txt", std::string(1048576 + 524288, 'x'))), "1,5 Mb");
}

TEST_F(Notify, RecipientsStartTickedWithTheirAddressesOfTheProcessType) {
  f->gerenciarNotificacoes(1, "TALVO_FIN.TITULO_RECEBER", entidades_, 1, true);
  EXPECT_EQ(Destinatarios(), (std::vector<std::string>{"100|1|financeiro@mercado.com.br;contas@mercado.com.br",
                                                       "110|1|", "120|1|sul@acougue.com.br"}));
  EXPECT_EQ(f->cmbRemetente->Text(), "cobranca@frigo.com.br");
  EXPECT_TRUE(f->pnlAnexo->Visible());
  EXPECT_EQ(f->meMensagens->Height(), 248);
  f->b_InverterSelecao->Click();
  EXPECT_EQ(Destinatarios()[0], "100|0|financeiro@mercado.com.br;contas@mercado.com.br");
  f->b_SelecionarTodos->Click();
  f->b_DesmarcarTodos->Click();
  for (const auto& d : Destinatarios()) EXPECT_EQ(d.substr(3, 2), "|0") << d;
}

TEST_F(Notify, SendingWritesOneQueueRowPerTickedRecipientWithAttachmentsAndNewAddresses) {
  f->gerenciarNotificacoes(1, "TALVO_FIN.TITULO_RECEBER", entidades_, 7, true);
  Marca(2, 0);  // Casa do Boi has no address of the type and is left out
  f->qryDestinatario.SetRecNo(3);
  f->qryDestinatario.Edit();
  f->qryDestinatario.FieldByName("EMAIL").SetAsString("sul@acougue.com.br;Novo@Acougue.com.br;novo@acougue.com.br");
  f->qryDestinatario.Post();
  f->edtAssunto->SetText("Títulos de <CLIENTE_RAZAO_SOCIAL>");
  f->meMensagens->SetText("Prezado <cliente_razao_social>, seguem: <LISTA_ANEXO>");
  TAnexo todos;
  todos.nomeArquivo = "boleto.pdf";
  todos.caminhoArquivo = Arquivo("boleto.pdf", "PDF1");
  ASSERT_TRUE(f->adicionarAnexo(todos, 0));
  TAnexo soSul;
  soSul.nomeArquivo = "extrato.txt";
  soSul.caminhoArquivo = Arquivo("extrato.txt", "EXT");
  ASSERT_TRUE(f->adicionarAnexo(soSul, 12));
  messages->ExpectDlg("ATENÇÃO: O Arquivo \" boleto.pdf\" já foi anexado. Por favor verifique.", ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(f->adicionarAnexo(todos, 12)) << "same file name";

  messages->ExpectDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Notificações Geradas com Sucesso!", ui::mtWarning, ui::mbOK);
  EXPECT_EQ(Envia(), ui::mrCancel) << "closed through B_Sair";

  auto q = session_->Prepare(
      "SELECT CHAVE, DESTINATARIO, ASSUNTO, MENSAGEM, REMETENTE, TIPO, ENVIADO, CODIGO_EMPRESA, ID_PROCESSO_NOTIFICACAO,"
      " TABELA FROM TALVO.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
  std::vector<std::string> linhas;
  while (q.Step()) {
    std::string l;
    for (int i = 0; i < 10; ++i) l += (i ? "|" : "") + q.Column(i).AsString();
    linhas.push_back(l);
  }
  EXPECT_EQ(linhas, (std::vector<std::string>{
                        "10|financeiro@mercado.com.br;contas@mercado.com.br|Títulos de Mercado Central|Prezado Mercado "
                        "Central, seguem: boleto.pdf|cobranca@frigo.com.br|E|0|7|1|TALVO_FIN.TITULO_RECEBER",
                        "12|sul@acougue.com.br;Novo@Acougue.com.br;novo@acougue.com.br|Títulos de Acougue Sul|Prezado "
                        "Acougue Sul, seguem: boleto.pdf; extrato.txt|cobranca@frigo.com.br|E|0|7|1|TALVO_FIN.TITULO_RECEBER"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO_ANEXO"), 3);
  EXPECT_EQ(session_->QueryValue("SELECT ANEXO FROM TALVO.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'extrato.txt'").AsString(), "EXT");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 12 AND TIPO_MAIL = 'FI' AND EMAIL = 'novo@acougue.com.br'"), 1)
      << "a new address is stored once, in lower case";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_EMAIL"), 6);
  EXPECT_FALSE(session_->InTransaction()) << "nothing left uncommitted";
}

TEST_F(Notify, InsideTheCallersTransactionTheRowsGoWithItsWorkAndNothingIsCommitted) {
  f->gerenciarNotificacoes(1, "T", entidades_, 1, true);
  Marca(2, 0);
  f->qryDestinatario.SetRecNo(3);
  f->qryDestinatario.Edit();
  f->qryDestinatario.FieldByName("EMAIL").SetAsString("sul@acougue.com.br;novo@acougue.com.br");
  f->qryDestinatario.Post();
  f->edtAssunto->SetText("Assunto");
  f->meMensagens->SetText("Mensagem");
  TAnexo anexo;
  anexo.nomeArquivo = "boleto.pdf";
  anexo.caminhoArquivo = Arquivo("boleto.pdf", "PDF");
  ASSERT_TRUE(f->adicionarAnexo(anexo, 0));

  session_->StartTransaction();
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (13, 130, 'Trabalho do chamador')");
  messages->ExpectDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Notificações Geradas com Sucesso!", ui::mtWarning, ui::mbOK);
  Envia();
  ASSERT_TRUE(session_->InTransaction()) << "the caller's transaction is still the caller's";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 2);
  session_->Rollback();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO_ANEXO"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'novo@acougue.com.br'"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 13"), 0) << "the caller's work not committed";
}

TEST_F(Notify, AFailedCheckKeepsTheDialogOpenWithTheInput) {
  f->gerenciarNotificacoes(1, "T", entidades_, 1, false);
  EXPECT_EQ(f->meMensagens->Height(), 378);
  f->edtAssunto->SetText("Assunto");
  f->meMensagens->SetText("Mensagem");
  messages->ExpectDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("É Necessário informar o Email para a Entidade: 11 - Casa do Boi!", ui::mtWarning, ui::mbOK);
  EXPECT_EQ(Envia(), ui::mrOk) << "left open";
  EXPECT_EQ(f->edtAssunto->Text(), "Assunto");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);

  Marca(2, 0);
  f->qryDestinatario.SetRecNo(1);
  f->qryDestinatario.Edit();
  f->qryDestinatario.FieldByName("EMAIL").SetAsString("financeiro@mercado.com.br;");
  f->qryDestinatario.Post();
  messages->ExpectDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Email Inválido para a Entidade: 10 - Mercado Central!", ui::mtWarning, ui::mbOK);
  EXPECT_EQ(Envia(), ui::mrOk);

  f->b_DesmarcarTodos->Click();
  messages->ExpectDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", ui::mtWarning, ui::mbOK);
  EXPECT_EQ(Envia(), ui::mrOk);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
}

TEST_F(Notify, NoSuccessWhenSomethingWasNotWrittenAndWhatWasWrittenIsNotSentAgain) {
  f->gerenciarNotificacoes(1, "T", entidades_, 1, true);
  Marca(2, 0);
  f->edtAssunto->SetText("Assunto");
  f->meMensagens->SetText("Mensagem");
  TAnexo some;
  some.nomeArquivo = "sumiu.pdf";
  some.caminhoArquivo = Arquivo("sumiu.pdf", "X");
  ASSERT_TRUE(f->adicionarAnexo(some, 12));
  fs::remove(some.caminhoArquivo);
  messages->ExpectDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Erro ao gerar Anexo Notificação. Erro: Não foi possível ler o arquivo " + some.caminhoArquivo,
                      ui::mtError, ui::mbOK);
  EXPECT_EQ(Envia(), ui::mrOk) << "no success message, the dialog stays";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 2);
  EXPECT_EQ(Destinatarios(), (std::vector<std::string>{"100|0|financeiro@mercado.com.br;contas@mercado.com.br",
                                                       "110|0|", "120|0|sul@acougue.com.br"}))
      << "queued recipients are unticked";
}

TEST_F(Notify, SubjectFromATemplateAndAnAddressOfAnotherType) {
  Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (1, 1, 'Cobrança', 'Constam títulos em aberto.')");
  Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (2, 2, 'Compra', 'x')");
  f->gerenciarNotificacoes(1, "T", entidades_, 1, false);
  f->meMensagens->SetText("Olá");
  dialogs->On("TF_PesquisaGlobal2", [](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal2&>(form);
    EXPECT_EQ(p.Query.RecordCount(), 1) << "templates of the process only";
    p.B_OK->Click();
    return p.GetModalResult();
  });
  f->btnLocalizarAssunto->Click();
  EXPECT_EQ(f->edtAssunto->Text(), "Cobrança");
  EXPECT_EQ(f->meMensagens->Lines(), (std::vector<std::string>{"Olá", "Constam títulos em aberto."}));

  dialogs->On("TF_PesquisaGlobal2", [](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal2&>(form);
    EXPECT_EQ(p.Query.RecordCount(), 1) << "addresses of other types";
    EXPECT_EQ(p.Query.Fields(1).AsString(), "Comercial");
    p.B_OK->Click();
    return p.GetModalResult();
  });
  f->qryDestinatario.SetRecNo(1);
  f->btnEmailDestinatario->Click();
  EXPECT_EQ(Destinatarios()[0], "100|1|financeiro@mercado.com.br;contas@mercado.com.br;vendas@mercado.com.br");
}

TEST_F(Notify, ReviewPicture) {
  f->gerenciarNotificacoes(1, "T", entidades_, 1, true);
  f->edtAssunto->SetText("Títulos em aberto");
  f->meMensagens->SetText("Prezado <CLIENTE_RAZAO_SOCIAL>,\nconstam em aberto os títulos anexos.");
  TAnexo a;
  a.nomeArquivo = "boleto.pdf";
  a.caminhoArquivo = Arquivo("boleto.pdf", std::string(2048, 'x'));
  a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(a.caminhoArquivo);
  ASSERT_TRUE(f->adicionarAnexo(a, 0));
  dialogs->On("TF_Notify", [](ui::Form& form) {
    auto& n = static_cast<TF_Notify&>(form);
    EXPECT_EQ(n.lvAnexos->Text(0, 1), "2 Kb");
    n.grdDestinatarioDBTableView1->Flush();
    EXPECT_EQ(n.grdDestinatarioDBTableView1->ViewRecordCount(), 3);
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Notify").empty());
    return ui::mrCancel;
  });
  f->ShowModal();
}

TEST_F(Notify, AttachAndRemoveThroughTheButtons) {
  f->gerenciarNotificacoes(2, "T", entidades_, 1, true);
  std::string escolhido = Arquivo("pedido.xml", "<xml/>");
  f->opdCaminhoDocumento = [&] { return escolhido; };
  f->btnAnexarArquivo->Click();
  ASSERT_EQ(f->lvAnexos->Count(), 1);
  EXPECT_EQ(f->lvAnexos->Text(0), "pedido.xml");
  EXPECT_EQ(f->lvAnexos->Text(0, 1), "6 bytes");
  messages->ExpectDlg("ATENÇÃO: O Arquivo \" pedido.xml\" já foi anexado. Por favor verifique.", ui::mtWarning, ui::mbOK);
  f->btnAnexarArquivo->Click();
  escolhido = (dir_ / "nao-existe.pdf").string();
  f->btnAnexarArquivo->Click();  // a file that is not there is ignored
  EXPECT_EQ(f->lvAnexos->Count(), 1);
  ASSERT_EQ(f->Anexos().size(), 1u);
  EXPECT_EQ(f->Anexos()[0]->idEntidade, 0);
  f->btnRemoverAnexo->Click();  // nothing selected
  EXPECT_EQ(f->lvAnexos->Count(), 1);
  f->lvAnexos->SetSelected(0);
  f->btnRemoverAnexo->Click();
  EXPECT_EQ(f->lvAnexos->Count(), 0);
  EXPECT_TRUE(f->Anexos().empty());
  EXPECT_EQ(Destinatarios(), (std::vector<std::string>{"100|1|", "110|1|", "120|1|"})) << "process 2 wants purchase addresses";
}
