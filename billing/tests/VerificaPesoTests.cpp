// The weighing-divergence release: the weight check shows the weighing
// against the load lists of that weighing; a supervisor with the release
// right proves a password of their own, justifies the divergence, and the
// release lands on every load list of the weighing, with a notice mailed to
// the supervisor's superiors.
#include <unistd.h>

#include <QByteArray>
#include <filesystem>
#include <functional>

#include "billing/U_VerificaPeso.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "platform/fiscal/tests/FakeSmtp.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

// One load list joined to its weighing. The box count is a literal 412, which the label test
// expects back.
const char* kSqlPesagem =
    "SELECT P.ID_PESAGEM PESAGEM, P.PESO_LIQUIDO PESO_LIQUIDO_PESAGEM, P.TARA TARA_PESAGEM, "
    "       P.PESO_BRUTO PESO_BRUTO_PESAGEM, R.SEQUENCIAL_ROMANEIO ROMANEIO, R.PESO_LIQUIDO PESO_LIQUIDO_ROMANEIO, "
    "       412 QTDE_CAIXAS_ROMANEIO, R.PESO_BRUTO PESO_BRUTO_ROMANEIO, R.QUANTIDADE_GANCHO, R.QUANTIDADE_PALLET, "
    "       R.PESAGEM_LOCAL_EMBARQUE, R.DIFERENCA_PESO_CAIXARIA, R.DIFERENCA_PESO_TENDAL, R.DIFERENCA_PESO, "
    "       R.ID_PESAGEM "
    "  FROM TALVO_VEN.ROMANEIO R JOIN TALVO_PEC.PESAGEM P ON P.ID_PESAGEM = R.ID_PESAGEM "
    " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO";
// Sums over every list of the weighing: for 77 the shipped total is 6000 + 4000 = 10000. The list
// numbers are a literal, so they do not follow the rows.
const char* kSqlPesoRomaneios =
    "SELECT SUM(R.PESO_LIQUIDO) QUANTIDADE_PESO, SUM(R.PESO_TOTAL_GANCHO) PESO_TOTAL_GANCHO, "
    "       798 QUANTIDADE_EXPEDIDO, SUM(R.PESO_TOTAL_PALLET) PESO_TOTAL_PALLET, "
    "       SUM(R.PESO_TOTAL_EXPEDIDO) PESO_TOTAL_EXPEDIDO, '501, 502' ROMANEIO "
    "  FROM TALVO_VEN.ROMANEIO R WHERE R.ID_PESAGEM = :ID_PESAGEM";
// Reaches the limits through the list's vehicle and its type. A list without a vehicle gives no
// row, and the limits then come from kSqlParametros.
const char* kSqlPesoTipoFrota =
    "SELECT T.PESO_MAXIMO_FROTA_BALANCAO, T.PESO_MINIMO_FROTA_BALANCAO "
    "  FROM TALVO_VEN.ROMANEIO R JOIN TALVO_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
    "  JOIN TALVO_FRO.TIPO_FROTA T ON T.CODIGO_TIPO = E.CODIGO_TIPO "
    " WHERE R.ID_PESAGEM = :ID_PESAGEM";
const char* kSqlParametros =
    "SELECT PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1";

// These texts are matched against what the dialogs show, so a change of wording there has to be
// made here too.
const char* kSemPermissao = "Usuário sem permissão para Liberar Divergência de Peso!";
const char* kCurta = "A justificativa deverá conter pelo menos 10 (Dez) caracteres!";
const char* kSenhaErrada = "Senha e usuário não combinam !";
// The mixed case matters: one test types the same letters in lower case and must be refused.
const char* kSenhaSupervisor = "Sup3r-Senha";

// The decoded subject and body of a message as the SMTP sink received it.
struct Mensagem {
  // Each stays empty when its marker is not in the message.
  std::string assunto, corpo;
};
// Cuts the subject and the first Base64 part out of the raw message and decodes them, so the tests
// can compare plain text.
Mensagem Decodifica(const std::string& dados) {
  Mensagem m;
  // Expects the subject as a single UTF-8 Base64 encoded word; decoding stops at the first closing
  // mark after it.
  const std::string marca = "Subject: =?UTF-8?B?";
  if (const size_t s = dados.find(marca); s != std::string::npos) {
    const size_t i = s + marca.size();
    m.assunto = QByteArray::fromBase64(QByteArray::fromStdString(dados.substr(i, dados.find("?=", i) - i))).toStdString();
  }
  // The blank line is part of the marker, so the encoding must be the last header of its part and
  // the data starts right behind it.
  const std::string inicio = "Content-Transfer-Encoding: base64\r\n\r\n";
  if (const size_t b = dados.find(inicio); b != std::string::npos) {
    const size_t i = b + inicio.size();
    // The part ends at the next MIME boundary. Without one, the length passed to substr runs past
    // the end and the rest of the message is taken.
    std::string base = dados.substr(i, dados.find("\r\n--", i) - i);
    // The encoded body is wrapped into lines, and the breaks are not part of the data.
    std::erase(base, '\r');
    std::erase(base, '\n');
    m.corpo = QByteArray::fromBase64(QByteArray::fromStdString(base)).toStdString();
  }
  return m;
}

// Each test gets its own database file, with the clerk as the host's session and the library's
// globals pointed at the fixture. A test usually adjusts rows with Sql, builds the form with Abre,
// plays the dialogs with Libera and reads the outcome with Liberacao. The form must be freed by
// the test, because Abre hands it over.
class VerificaPeso : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // A database file, so the login dialog can open its own connection.
    path_ = fs::temp_directory_path() / ("talvo-verificapeso-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    // Clears what an aborted run with the same process id and test name may have left.
    Remove();
    {
      // The creating connection ends with this block, before the clerk's session opens the file.
      auto c = database::NewTestDatabaseFile(path_.string());
      c->CreateUser("clerk", "pw");
      c->CreateUser("superv", kSenhaSupervisor);
    }
    session_ = db::Connection::OpenFile(path_.string());
    session_->Login("clerk", "pw");
    // The screens find the module and the application through globals, so the earlier values are
    // kept for TearDown to put back.
    previousModule_ = DataModule_Library;
    DataModule_Library = &module_;
    // Names the same file and user as the attached session, which gives the login dialog a path to
    // open its own connection with.
    module_.Database1.SetParams({"SERVER NAME=" + path_.string(), "USER NAME=CLERK", "PASSWORD=pw"});
    // The module only borrows the handle; session_ stays the owner.
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();

    // A complete mail account without authentication or SSL. Tests that expect mail move the port
    // to their own sink with ContaEmail.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SMTP, PORTA, MAIL_FATURAMENTO_SAIDA, "
        "SENHA_FATURAMENTO, UTILIZA_AUTENTICACAO_SERVIDOR, POSSUI_CONEXAO_SEGURA_SSL) "
        "VALUES (1, 'Frigorífico Vale Verde', '127.0.0.1', 25, 'faturamento@valeverde.com.br', 'Conta-Secreta-9', 0, 0)");
    // The limits used when the vehicle has no fleet type. The difference of 350 is beyond the
    // upper one of 120.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO) "
        "VALUES (1, 120, 80)");
    // The supervisor (10) answers to the manager (20) and the director (21);
    // the clerk (11) has no right.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CODIGO_FUNCIONARIO, "
        "LIBERA_CARREGAMENTO_DIVERGENTE, ID_ENTIDADE) VALUES (1, 'SUPERV', 10, 1, 800)");
    // The clerk can log in but has the right set to 0, so a refusal comes from the right and not
    // from the password.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CODIGO_FUNCIONARIO, "
        "LIBERA_CARREGAMENTO_DIVERGENTE) VALUES (2, 'CLERK', 11, 0)");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CODIGO_FUNCIONARIO, ID_ENTIDADE) "
        "VALUES (3, 'GERENTE', 20, 900)");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CODIGO_FUNCIONARIO, ID_ENTIDADE) "
        "VALUES (4, 'DIRETOR', 21, 901)");
    // CODIGO_FUNCIONARIO is the superior and CODIGO_SUBORDINADO the one who answers to him: 20
    // stands above 10.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) VALUES (20, 10)");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) VALUES (21, 10)");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (1, 900, 'PE', 'gerente@valeverde.com.br')");
    // A decoy: an address of another type for the same manager, which must get no notice.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (2, 900, 'FI', 'financeiro@valeverde.com.br')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (3, 901, 'PE', 'diretoria@valeverde.com.br')");
    // Another decoy: the supervisor's own address is of the right type, but the notice goes to the
    // superiors.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (4, 800, 'PE', 'supervisor@valeverde.com.br')");
    // Weighing 77 carries load lists 501 and 502 (10,000 kg shipped against
    // 10,350 kg on the scale); 503 is on another weighing.
    Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, TARA, PESO_BRUTO, PESO_LIQUIDO) "
        "VALUES (77, 1, 'ABC1D23', 15000, 25350, 10350)");
    // Both lists of weighing 77 carry the same difference, 10350 - (6000 + 4000) = 350, because it
    // belongs to the weighing. List 503 shows that a release does not spread to another one.
    for (const char* r : {"(501, 77, 5800, 6000, 6000, 4, 2, 350)", "(502, 77, 3900, 4000, 4000, 0, 0, 350)",
                          "(503, 78, 1000, 1000, 1000, 0, 0, 500)"})
      Sql(std::string("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, ID_PESAGEM, PESO_LIQUIDO, PESO_BRUTO, "
                      "PESO_TOTAL_EXPEDIDO, QUANTIDADE_GANCHO, QUANTIDADE_PALLET, DIFERENCA_PESO) VALUES ") +
          r);
    // List 501 gets 4 * 45 = 180 kg of hooks and 2 * 30 = 60 kg of pallets. The two partial
    // differences add up to the total: 150.5 + 199.5 = 350.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_EMPRESA = 1, PESO_TOTAL_GANCHO = QUANTIDADE_GANCHO * 45, "
        "PESO_TOTAL_PALLET = QUANTIDADE_PALLET * 30, DIFERENCA_PESO_CAIXARIA = 150.5, DIFERENCA_PESO_TENDAL = 199.5");
  }
  void TearDown() override {
    ScreenTest::TearDown();
    Application = previousApp_;
    // The order matters: the module lets go of the handle before session_ closes it, and the file
    // is removed once the connection is gone.
    module_.Database1.DetachHandle();
    DataModule_Library = previousModule_;
    session_.reset();
    Remove();
  }
  // Takes the side files along with the database. A file that does not exist is no error to
  // fs::remove, so this can also run before the first creation.
  void Remove() {
    for (const char* s : {"", "-wal", "-shm", "-seq"}) fs::remove(path_.string() + s);
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  db::Value Valor(const std::string& s) { return session_->QueryValue(s); }
  // Changes the port and the authentication flag on every company row; the server name and the
  // mailbox stay as they are.
  void ContaEmail(int porta, int autentica) {
    Sql("UPDATE TALVO_FIS.EMPRESA SET PORTA = " + std::to_string(porta) +
        ", UTILIZA_AUTENTICACAO_SERVIDOR = " + std::to_string(autentica));
  }

  // The weight check of load list 501 on the test's own weighing queries.
  TF_VerificaPeso* Abre(int romaneio = 501) {
    // The queries are members used again by a second Abre in the same test, so they are closed
    // before they get a new text.
    for (db::Query* q : {&pesagem_, &pesoRomaneios_, &pesoTipoFrota_, &parametros_}) {
      q->Close();
      q->SetDatabase(&module_.Database1);
    }
    pesagem_.SQL().SetText(kSqlPesagem);
    pesagem_.ParamByName("ROMANEIO").SetAsInteger(romaneio);
    pesagem_.Open();
    pesoRomaneios_.SQL().SetText(kSqlPesoRomaneios);
    // Takes the weighing from the row just opened, so pesagem_ must come first: list 501 leads to
    // weighing 77.
    pesoRomaneios_.ParamByName("ID_PESAGEM").SetValue(pesagem_.FieldByName("ID_PESAGEM").Value());
    pesoRomaneios_.Open();
    // Handed over closed and with ID_PESAGEM unset, unlike the other three.
    pesoTipoFrota_.SQL().SetText(kSqlPesoTipoFrota);
    parametros_.SQL().SetText(kSqlParametros);
    parametros_.Open();
    auto* f = ui::Form::Create<TF_VerificaPeso>(app.get());
    // The form must have its four queries before it is shown; it holds pointers to the fixture's
    // members.
    f->Q_Pesagem = &pesagem_;
    f->Q_PesoRomaneios = &pesoRomaneios_;
    f->Q_PesoTipoFrota = &pesoTipoFrota_;
    f->Q_Parametros = &parametros_;
    return f;
  }

  // The three dialogs, scripted: the weight check clicks "Liberar
  // Divergência" once; the login types `usuario`/`senha` (empty user: cancel);
  // the justification tries each text in turn with "Gravar".
  struct Roteiro {
    // The defaults describe a release that succeeds, so Roteiro{} is the plain good case.
    std::string usuario = "superv", senha = kSenhaSupervisor;
    // The blanks around the text are there to show that it is stored untrimmed.
    std::vector<std::string> justificativas = {"  Balança do pátio descalibrada  "};
    // Runs in the open dialog before the texts are tried. It may inspect the dialog or work the
    // buttons itself.
    std::function<void(TF_PesagemJustificativaDivergenciaCarregamento&)> aoMostrarJustificativa;
  };
  // Registers the three scripts, then shows the weight check and returns its modal result; mrOk
  // means released. The scripts hold a copy of r because they stay registered after this call
  // returns.
  int Libera(TF_VerificaPeso* f, const Roteiro& r) {
    dialogs->On("TF_VerificaPeso", [](ui::Form& form) {
      auto& v = static_cast<TF_VerificaPeso&>(form);
      // Login and justification run inside this click, so the modal result tells on return whether
      // the release went through.
      v.btnLiberarDivergencia->Click();
      if (v.GetModalResult() == ui::mrNone) v.B_Sair->Click();  // not released: the user leaves
      return v.GetModalResult();
    });
    dialogs->On("TF_Verifica_Senha", [r](ui::Form& form) {
      auto& l = static_cast<TF_Verifica_Senha&>(form);
      if (r.usuario.empty()) {
        l.B_Cancela->Click();
        return l.GetModalResult();
      }
      l.Usuario->SetText(r.usuario);
      l.Senha->SetText(r.senha);
      l.B_OK->Click();
      if (!l.Conectou) l.B_Cancela->Click();  // a wrong password: the user gives up
      return l.GetModalResult();
    });
    dialogs->On("TF_PesagemJustificativaDivergenciaCarregamento", [r](ui::Form& form) {
      auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(form);
      if (r.aoMostrarJustificativa) r.aoMostrarJustificativa(j);
      // A refused text leaves the dialog open for the next one. If none is accepted, the result is
      // returned as it stands, which is not mrOk.
      for (const std::string& texto : r.justificativas) {
        j.mmJustificativa->SetText(texto);
        j.B_Gravar->Click();
        if (j.GetModalResult() == ui::mrOk) break;
      }
      return j.GetModalResult();
    });
    return f->ShowModal();
  }

  // USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO and whether DATA_LIBERACAO_PESO is set.
  std::string Liberacao(int romaneio) {
    // A new query on the host's connection, so it reads the row as it is after the dialogs have
    // closed.
    db::Query q(&module_.Database1);
    q.SQL().SetText(
        "SELECT USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO, DATA_LIBERACAO_PESO FROM TALVO_VEN.ROMANEIO "
        "WHERE SEQUENCIAL_ROMANEIO = :R");
    q.ParamByName("R").SetAsInteger(romaneio);
    q.Open();
    // Empty means that none of the three columns is set. A half-stored release looks different,
    // for example "SUPERV||sem data", so it cannot pass for a blocked list or a released one.
    if (q.Fields(0).IsNull() && q.Fields(1).IsNull() && q.Fields(2).IsNull()) return "";
    return q.Fields(0).AsString() + "|" + q.Fields(1).AsString() + "|" + (q.Fields(2).IsNull() ? "sem data" : "data");
  }

  fs::path path_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previousModule_ = nullptr;
  ui::Application* previousApp_ = nullptr;
  // Declared after module_, whose connection they use, so they are destroyed before it.
  db::Query pesagem_, pesoRomaneios_, pesoTipoFrota_, parametros_;
};

}  // namespace

TEST_F(VerificaPeso, ShowsTheWeighingAgainstTheLoadListsAndTheBreakdownWhenWeighedAtLoading) {
  auto* f = Abre();
  dialogs->On("TF_VerificaPeso", [&](ui::Form& form) {
    auto& v = static_cast<TF_VerificaPeso&>(form);
    EXPECT_EQ(v.Caption(), "Verificação de Pesos");
    EXPECT_EQ(v.lblPesagem->Caption(), "77");
    // Weights from the scale show as whole kilograms, those of the load lists with three decimals:
    // 10350 becomes "10.350" and 5800 becomes "5.800,000".
    EXPECT_EQ(v.lblPesoLiquidoPesagem->Caption(), "10.350");
    EXPECT_EQ(v.lblTaraPesagem->Caption(), "15.000");
    EXPECT_EQ(v.lblPesoBrutoPesagem->Caption(), "25.350");
    EXPECT_EQ(v.lblRomaneio->Caption(), "501");
    EXPECT_EQ(v.lblPesoLiquidoRomaneio->Caption(), "5.800,000");
    EXPECT_EQ(v.lblCaixasRomaneio->Caption(), "412");
    EXPECT_EQ(v.lblGanchos->Caption(), "4");
    EXPECT_EQ(v.lblPesoBrutoMesmaPesagem->Caption(), "10.000,000");
    // The hooks of both lists: 4 * 45 for 501 and none for 502.
    EXPECT_EQ(v.lblGanchoMesmaPesagem->Caption(), "180,000");
    EXPECT_EQ(v.lblRomaneiosMesmaPesagem->Caption(), "501, 502");
    // The net weight on the scale less the shipped total: 10350 - 10000.
    EXPECT_DOUBLE_EQ(v.diferenca, 350);
    EXPECT_EQ(v.lblDiferenca->Caption(), "350,000");
    // The lists are not marked as weighed at loading, so the single total shows and the breakdown
    // stays hidden.
    EXPECT_TRUE(v.gbDiferenca->Visible());
    EXPECT_FALSE(v.gbDiferencaEmbarque->Visible());
    EXPECT_FALSE(ui::SaveReviewShot(&v, "TF_VerificaPeso").empty());
    // Ordinary runs leave the pictures under docs alone; they are rewritten when this variable is
    // set.
    if (qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS"))
      ui::GrabToPng(&v, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_VerificaPeso.png");
    v.B_Sair->Click();
    return v.GetModalResult();
  });
  EXPECT_NE(f->ShowModal(), ui::mrOk) << "leaving without a release does not let billing go on";
  EXPECT_FALSE(pesagem_.Active()) << "closing closes the billing screen's weighing queries";
  EXPECT_FALSE(pesoRomaneios_.Active());
  ui::Free(f);

  // Marks both lists as weighed at loading. Abre then has to open the queries again, since closing
  // the form closed them.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET PESAGEM_LOCAL_EMBARQUE = 1 WHERE ID_PESAGEM = 77");
  f = Abre();
  dialogs->On("TF_VerificaPeso", [&](ui::Form& form) {
    auto& v = static_cast<TF_VerificaPeso&>(form);
    EXPECT_FALSE(v.gbDiferenca->Visible());
    EXPECT_TRUE(v.gbDiferencaEmbarque->Visible());
    EXPECT_EQ(v.lblDiferencaCaixaria->Caption(), "150,500 kg");
    EXPECT_EQ(v.lblDiferencaTendal->Caption(), "199,500 kg");
    EXPECT_EQ(v.lblDiferencaTotal->Caption(), "350,000 kg");
    EXPECT_FALSE(ui::SaveReviewShot(&v, "TF_VerificaPeso-embarque").empty());
    if (qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS"))
      ui::GrabToPng(&v, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_VerificaPeso-embarque.png");
    // Ends the dialog without a button; this half checks what is shown and ignores the result.
    return ui::mrCancel;
  });
  f->ShowModal();
  ui::Free(f);
}

TEST_F(VerificaPeso, ARefusedLoginOrAMissingRightStoresNothing) {
  struct Caso {
    const char* nome;
    std::string usuario, senha;
    // The messages expected in order; an empty list means the case must pass in silence.
    std::vector<const char*> mensagens;
  };
  for (const Caso& c : std::vector<Caso>{
           {"cancelled login", "", "", {}},
           {"password of another case", "superv", "sup3r-senha", {kSenhaErrada}},
           {"user without the right", "clerk", "pw", {kSemPermissao}},
       }) {
    SCOPED_TRACE(c.nome);
    // The dialog type is chosen by comparing pointers, so the table must hold the constants
    // themselves and not copies of their text.
    for (const char* m : c.mensagens)
      messages->ExpectDlg(m, m == kSenhaErrada ? ui::mtError : ui::mtWarning, ui::mbOK);
    auto* f = Abre();
    Roteiro r;
    r.usuario = c.usuario;
    r.senha = c.senha;
    EXPECT_NE(Libera(f, r), ui::mrOk);
    // The refusal must come before the justification is asked for, not when it is saved.
    EXPECT_EQ(dialogs->Count("TF_PesagemJustificativaDivergenciaCarregamento"), 0);
    ui::Free(f);
    // Checked in every pass, so a message missing in one case cannot be covered by the next.
    messages->VerifyDone();
    for (int romaneio : {501, 502}) EXPECT_EQ(Liberacao(romaneio), "");
  }
  // The supervisor proves the password on a separate connection, so the clerk remains the user of
  // this one.
  EXPECT_EQ(session_->SessionUser(), "CLERK") << "the host's session is untouched";
}

TEST_F(VerificaPeso, AJustificationOfNineCharactersIsRefusedAndTenReleaseEveryLoadListOfTheWeighing) {
  fiscal::test::FakeSmtp smtp;
  ContaEmail(smtp.port(), 0);
  // Eight more superiors: the joined list passes 255 characters and none is lost.
  std::vector<std::string> esperados{"<gerente@valeverde.com.br>", "<diretoria@valeverde.com.br>"};
  // The numbers 30 to 37 serve as employee, entity and address ids, clear of those in SetUp. Eight
  // addresses of 46 characters make 368, past 255 even before the first two are added.
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(30 + i);
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, CODIGO_FUNCIONARIO, ID_ENTIDADE) VALUES (" + n +
        ", 'CHEFE" + n + "', " + n + ", " + n + ")");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO) VALUES (" + n + ", 10)");
    const std::string email = "coordenacao.expedicao.turno" + n + "@valeverde.com.br";
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (" + n + ", " +
        n + ", 'PE', '" + email + "')");
    // The recipients are compared as a list, so the order counts: manager, director, then the rest
    // by rising number.
    esperados.push_back("<" + email + ">");
  }
  // One warning for the nine characters and one for the empty text; the third text is accepted.
  messages->ExpectDlg(kCurta, ui::mtWarning, ui::mbOK);
  messages->ExpectDlg(kCurta, ui::mtWarning, ui::mbOK);
  auto* f = Abre();
  Roteiro r;
  // Blanks around do not count; nine, then ten characters.
  r.justificativas = {"   123456789   ", "", "  Pesagem 2a  "};
  r.aoMostrarJustificativa = [&](TF_PesagemJustificativaDivergenciaCarregamento& j) {
    const TDadosJustificativa& d = j.dadosJustificativa;
    EXPECT_EQ(d.codigoEmpresa, 1);
    EXPECT_EQ(d.tipo, "P");
    // The dialog gets the data of the weighing, not of the one list that was opened: the total of
    // both lists and both numbers.
    EXPECT_EQ(d.idPesagem, 77);
    EXPECT_EQ(d.pesagem1, 10350);
    EXPECT_EQ(d.pesagem2, 10000);
    EXPECT_EQ(d.diferenca, 350);
    EXPECT_EQ(d.romaneio, "501, 502");
    EXPECT_EQ(d.usuario, "SUPERV") << "the supervisor who logged in, not the session user";
    EXPECT_EQ(d.limiteMaior, 120) << "no fleet type: the billing parameters";
    EXPECT_EQ(d.limiteMenor, 80);
    EXPECT_EQ(j.pnlMensagem->Caption(), "\"Diferença de peso maior que o limite permitido\"");
    std::vector<std::string> valores;
    for (ui::Panel* p : j.pnlValor) valores.push_back(p->Caption());
    // Same number styles as on the weight check: the scale's weight and the limits without
    // decimals, the shipped total and the difference with three.
    EXPECT_EQ(valores, (std::vector<std::string>{"10.350 Kg", "10.000,000 Kg", "350,000 Kg", "120 Kg", "80 Kg"}));
    // Fills the box for the picture. It is not saved, because the scripted texts replace it before
    // "Gravar" is clicked.
    j.mmJustificativa->SetText("Balança do pátio");
    EXPECT_FALSE(ui::SaveReviewShot(&j, "TF_PesagemJustificativaDivergenciaCarregamento").empty());
    if (qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS"))
      ui::GrabToPng(&j, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_PesagemJustificativaDivergenciaCarregamento.png");
  };
  EXPECT_EQ(Libera(f, r), ui::mrOk);
  ui::Free(f);
  EXPECT_EQ(Liberacao(501), "SUPERV|  Pesagem 2a  |data") << "the text is stored as typed";
  EXPECT_EQ(Liberacao(502), "SUPERV|  Pesagem 2a  |data") << "the whole weighing is released";
  EXPECT_EQ(Liberacao(503), "") << "another weighing stays blocked";

  // The sink is finished before its recorded fields are read.
  smtp.finish();
  EXPECT_EQ(smtp.mailFrom, "<faturamento@valeverde.com.br>");
  EXPECT_EQ(smtp.rcptTo, esperados) << "every superior's personal address, and only those";
  const Mensagem m = Decodifica(smtp.data);
  EXPECT_EQ(m.assunto, "Liberação Romaneio 501, 502 com divergência de peso");
  const std::string corpo = m.corpo;
  // The server's date and time, then the text the release's binds fill in
  // (numbers as the server's TO_CHAR writes them, lines ended by CR).
  EXPECT_EQ(corpo.rfind("Em ", 0), 0u) << corpo;
  // The date and time in front vary from run to run, so the comparison starts at this phrase. The
  // assertion stops the test if it is missing, as substr would throw on npos.
  const size_t usuario = corpo.find(" o usuário ");
  ASSERT_NE(usuario, std::string::npos) << corpo;
  // Here the point is the decimal mark: "350.000" is 350 with three decimals, shown on screen as
  // "350,000". The justification is trimmed in the mail although it is stored with its blanks.
  EXPECT_EQ(corpo.substr(usuario),
            " o usuário SUPERV, liberou para faturamento o romaneio 501, 502 que apresenta uma diferença de pesagem no "
            "Balanção de     350.000 kg. \r\rPeso Balanção:       10350 kg \rPeso Carregamento:   10000.000 kg \r\r"
            "Justificativa da liberação: Pesagem 2a\r\rPara maiores detalhes sobre as diferenças apresentadas, "
            "utilizar o  \"Relatório de Divergências Balanção X Carregamento\"");
  EXPECT_EQ(smtp.data.find("Conta-Secreta-9"), std::string::npos);
}

TEST_F(VerificaPeso, TheFleetTypesLimitsComeFirst) {
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, PESO_MAXIMO_FROTA_BALANCAO, PESO_MINIMO_FROTA_BALANCAO) "
      "VALUES (5, 300, 200)");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_TIPO) VALUES (9, 5)");
  // The vehicle goes on list 501 alone; fleet type 5 then gives 300 and 200 in place of the
  // company's 120 and 80.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET CODIGO_VEICULO = 9 WHERE SEQUENCIAL_ROMANEIO = 501");
  // With no mail server named no notice is sent, so this test needs no sink.
  Sql("UPDATE TALVO_FIS.EMPRESA SET SMTP = NULL");
  auto* f = Abre();
  Roteiro r;
  r.aoMostrarJustificativa = [](TF_PesagemJustificativaDivergenciaCarregamento& j) {
    EXPECT_EQ(j.dadosJustificativa.limiteMaior, 300);
    EXPECT_EQ(j.dadosJustificativa.limiteMenor, 200);
  };
  EXPECT_EQ(Libera(f, r), ui::mrOk);
  ui::Free(f);
}

TEST_F(VerificaPeso, WithoutAnAccountOrASuperiorTheReleaseIsStoredAndNoMailGoes) {
  struct Caso {
    const char* nome;
    const char* preparo;
  };
  for (const Caso& c : std::vector<Caso>{
           {"no mail account", "UPDATE TALVO_FIS.EMPRESA SET SMTP = NULL, MAIL_FATURAMENTO_SAIDA = NULL"},
           {"no superior", "DELETE FROM TALVO_RH.FUNCIONARIO_SUBORDINADO"},
           {"superiors without a personal address", "UPDATE TALVO_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'FI'"},
       }) {
    SCOPED_TRACE(c.nome);
    // Port 9 of the loopback answers nothing: a send attempt would fail and say so.
    ContaEmail(9, 0);
    Sql(c.preparo);
    // Wipes the release of the pass before, so each case has to store its own.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET USUARIO_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL, "
        "DATA_LIBERACAO_PESO = NULL");
    auto* f = Abre();
    // No message is scripted here, so a warning about the mail would count as a failure.
    EXPECT_EQ(Libera(f, Roteiro{}), ui::mrOk);
    ui::Free(f);
    // Reads 502 although the check was opened on 501, so it also covers the other list of the
    // weighing.
    EXPECT_EQ(Liberacao(502), "SUPERV|  Balança do pátio descalibrada  |data");
  }
}

TEST_F(VerificaPeso, AFailedStoreKeepsTheDialogOpenAndAFailedSendIsSaidAfterTheRelease) {
  // Storing fails: the database's message, nothing stored, no mail.
  Sql("CREATE TRIGGER TALVO_VEN.TG_ROMANEIO_FECHADO BEFORE UPDATE ON TALVO_VEN.ROMANEIO FOR EACH ROW "
      "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Romaneio em conferência'); END;");
  // The dialog's own sentence, a CR, then the database's text with the ORA number of the raised
  // error.
  messages->ExpectDlg("Operação Cancelada! Erro ao gravar justificativa. \rORA-20001: Romaneio em conferência",
                      ui::mtError, ui::mbOK);
  auto* f = Abre();
  // Kept outside the script, because the form is freed before the result is checked.
  bool continuaAberto = false;
  Roteiro r;
  // The hook does all the typing here; with no texts left, Libera's loop adds nothing after it.
  r.justificativas.clear();
  r.aoMostrarJustificativa = [&](TF_PesagemJustificativaDivergenciaCarregamento& j) {
    j.mmJustificativa->SetText("Balança do pátio descalibrada");
    j.B_Gravar->Click();
    // mrNone means that the failed save did not close the dialog, so the user can try again or
    // leave.
    continuaAberto = j.GetModalResult() == ui::mrNone;
    j.B_Sair->Click();
  };
  EXPECT_NE(Libera(f, r), ui::mrOk);
  ui::Free(f);
  messages->VerifyDone();
  EXPECT_TRUE(continuaAberto);
  EXPECT_EQ(Liberacao(501), "");
  // The second half needs a store that succeeds.
  Sql("DROP TRIGGER TALVO_VEN.TG_ROMANEIO_FECHADO");

  // The account authenticates, but the server offers no TLS: the password is
  // never sent, the release stays stored, and the user is told.
  fiscal::test::FakeSmtp smtp;
  // Authentication is switched on, which brings the password into play on a connection without
  // TLS.
  ContaEmail(smtp.port(), 1);
  f = Abre();
  {
    // The library's wording of the refusal varies: the warning is caught, then read.
    ui::testing::CapturedFailures naoRoteirizada;
    // The release still counts as done: a failed notice does not undo it or change the modal
    // result.
    EXPECT_EQ(Libera(f, Roteiro{}), ui::mrOk);
    // Exactly one unscripted message is expected, and it is the warning read below.
    EXPECT_EQ(naoRoteirizada.failures.size(), 1u);
  }
  ui::Free(f);
  smtp.finish();
  // Stops here if nothing was shown, since back() on an empty list is undefined.
  ASSERT_FALSE(messages->Shown().empty());
  EXPECT_EQ(messages->Shown().back().type, ui::mtWarning);
  const std::string aviso = messages->Shown().back().text;
  // The text must start with this sentence; what follows the CR is the library's own wording and
  // is left open.
  EXPECT_EQ(aviso.rfind("A liberação foi gravada, mas o aviso por e-mail aos superiores não foi enviado:\r", 0), 0u)
      << aviso;
  EXPECT_EQ(aviso.find("Conta-Secreta-9"), std::string::npos);
  // The sending must give up before any AUTH command, so the password is not even offered.
  for (const auto& cmd : smtp.commands) EXPECT_EQ(cmd.find("AUTH"), std::string::npos) << cmd;
  EXPECT_TRUE(smtp.data.empty());
  EXPECT_EQ(Liberacao(501), "SUPERV|  Balança do pátio descalibrada  |data");
}

TEST_F(VerificaPeso, TheLoginSendsThePasswordAsTypedAndTheKeysMoveAsOnTheOtherLogins) {
  dialogs->On("TF_Verifica_Senha", [&](ui::Form& form) {
    auto& l = static_cast<TF_Verifica_Senha&>(form);
    EXPECT_EQ(l.Caption(), "Login");
    EXPECT_EQ(l.Usuario->Text(), "CLERK") << "starts with the session user";
    EXPECT_FALSE(l.Conectou);
    EXPECT_FALSE(ui::SaveReviewShot(&l, "TF_Verifica_Senha").empty());
    if (qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS"))
      ui::GrabToPng(&l, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_Verifica_Senha.png");
    l.Usuario->SetText("superv");
    l.Usuario->SetFocus();
    // The key is passed from a variable and set again before the second call, so a change made by
    // the first handler does not carry over.
    int enter = Qt::Key_Return;
    l.Usuario->OnKeyDown(l.Usuario, enter, 0);
    EXPECT_TRUE(l.Senha->Focused()) << "Enter in the user moves to the password";
    l.Senha->SetText(kSenhaSupervisor);
    enter = Qt::Key_Return;
    l.Senha->OnKeyDown(l.Senha, enter, 0);  // Enter in the password is OK
    return l.GetModalResult();
  });
  auto* l = ui::Form::Create<TF_Verifica_Senha>(app.get());
  l->ShowModal();
  EXPECT_TRUE(l->Conectou);
  // The name typed in lower case is in upper case after the login, the form in which the release
  // stores it.
  EXPECT_EQ(l->Usuario->Text(), "SUPERV");
  for (const auto& line : l->Database_Login.Params()) EXPECT_NE(line.find(kSenhaSupervisor), 0u);
  ui::Free(l);

  // Valid credentials are typed before Esc, so Conectou stays false because of the cancel and not
  // because of a refusal.
  dialogs->On("TF_Verifica_Senha", [&](ui::Form& form) {
    auto& l = static_cast<TF_Verifica_Senha&>(form);
    l.Usuario->SetText("superv");
    l.Senha->SetText(kSenhaSupervisor);
    int esc = Qt::Key_Escape;
    l.Senha->OnKeyDown(l.Senha, esc, 0);
    return l.GetModalResult();
  });
  l = ui::Form::Create<TF_Verifica_Senha>(app.get());
  l->ShowModal();
  EXPECT_FALSE(l->Conectou) << "Esc cancels";
  ui::Free(l);
}

// Plain arithmetic, so it runs without the fixture and its database.
TEST(JustificativaPeso, FourColumnsTakeAFifthOfTheWidthRoundedAndTheFifthTheRest) {
  struct Caso {
    int largura;
    int esperado[5];
  };
  // For 512 a fifth is 102.4, rounded to 102, and the last column takes 512 - 408 = 104. For 513
  // it is 102.6, rounded to 103, which leaves 101. The five widths add up to the whole each time.
  // A fifth of a whole number never ends in .5, so no tie can arise.
  for (const Caso& c : std::vector<Caso>{{500, {100, 100, 100, 100, 100}},
                                          {512, {102, 102, 102, 102, 104}},
                                          {513, {103, 103, 103, 103, 101}},
                                          {12, {2, 2, 2, 2, 4}},     // 2.4
                                          {62, {12, 12, 12, 12, 14}},  // 12.4
                                          {0, {0, 0, 0, 0, 0}}}) {
    // The function fills an array supplied by the caller, which needs room for five widths.
    int l[5];
    LargurasColunasJustificativa(c.largura, l);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l[i], c.esperado[i]) << c.largura << " column " << i;
  }
}
