// Voiding number ranges: the NF-e/NFS-e dialog through the native engine or
// the service, the CT-e dialog through the service only, their checks, reply
// rules and registers.
#include <gtest/gtest.h>

#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

constexpr const char* kPergunta = "Deseja realmente Inutilizar essa faixa de numeração?";
// Its 31 characters pass the length check on the justification, so the tests that use it fail or
// succeed for other reasons.
constexpr const char* kMotivo = "Numeracao pulada no faturamento";

// Opens the voiding dialog from the manager screen with its boxes scripted in advance. Each test
// picks the route with UsaTela before it opens the screen.
class Inutilizacao : public EventosNFeTeste {
protected:
  void SetUp() override {
    EventosNFeTeste::SetUp();
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Nota(101, 10, 7001, "A");
  }
  // "Inutiliza" of the screen's load-list page; `preenche` fills the dialog, which is then confirmed.
  // The messages after the question: (text, type).
  using Mensagens = std::vector<std::pair<std::string, ui::MsgDlgType>>;
  // The dialog handler is registered first, because the click in NaTela is what opens the dialog.
  // It holds preenche and depois by reference, so it is only good for the length of this call; the
  // next call registers its own.
  void Inutiliza(const std::function<void(TF_Inutilizacao_eDoc&)>& preenche, const Mensagens& depois) {
    dialogs->On("TF_Inutilizacao_eDoc", [&](ui::Form& form) {
      auto& d = dynamic_cast<TF_Inutilizacao_eDoc&>(form);
      form.Show();
      preenche(d);
      // The boxes are queued before the click because they come up while B_Grava's handler is
      // still running. The question comes first, even when an entry check then refuses the range.
      messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
      for (const auto& [texto, tipo] : depois) messages->ExpectDlg(texto, tipo, ui::mbOK);
      d.B_Grava->Click();
      registros_ = d.Q_Inutilizacoes.RecordCount();
      if (foto_) {
        ui::Application::ProcessMessages();
        ui::SaveReviewShot(&d, d.ClassName());
      }
      // Storing already happened in the click, so the dialog can close with Cancel.
      return ui::mrCancel;
    });
    NaTela([](TF_eDoc_Frame* f) { f->btnInutiliza->Click(); });
  }
  // Takes the numbers as text so that a test can enter blanks and mistyped values.
  static void Faixa(TF_Inutilizacao_eDoc& d, const std::string& serie, const std::string& de, const std::string& ate,
                    const std::string& motivo) {
    d.edtSerie->SetText(serie);
    d.edtFaixaInicial->SetText(de);
    d.edtFaixaFinal->SetText(ate);
    d.edtMotivo->SetText(motivo);
  }
  // Rows in the dialog's register list just after confirming; -1 means the dialog never got that
  // far.
  int registros_ = -1;
  bool foto_ = false;
};

TEST_F(Inutilizacao, EntryChecksStopWithTheirBoxesAndStoreNothing) {
  UsaTela(Tela::Servico);
  struct Caso {
    const char *serie, *de, *ate, *motivo, *mensagem;
    ui::MsgDlgType tipo;
  };
  // Each case breaks one rule and leaves the other fields valid, so the box can only come from
  // that rule. "Motivo curto 1" has 14 characters, one short of the shortest text accepted, which
  // a later test enters.
  const Caso casos[] = {
      {"1", "", "12", kMotivo, "O Campo faixa inicial deve ser preenchido!", ui::mtError},
      {"1", "10", "", kMotivo, "O Campo faixa final deve ser preenchido!", ui::mtError},
      {"", "10", "12", kMotivo, "O Campo Série deve ser preenchido!", ui::mtError},
      {"1", "12", "10", kMotivo, "O campo faixa inicial não pode ser maior que o campo faixa final!", ui::mtWarning},
      {"1", "10", "12", "Motivo curto 1", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!",
       ui::mtError},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    Inutiliza([&](TF_Inutilizacao_eDoc& d) { Faixa(d, c.serie, c.de, c.ate, c.motivo); }, {{c.mensagem, c.tipo}});
  }
  // Checked once after the loop: a row or a request from any one of the cases would show here.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.INUTILIZACAO_NFE"), 0);
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/inutiliza"), 0);
}

// A range number that is none is refused naming its own box, on a Brazilian
// workstation as in the C locale (once a mistyped final number was reported as
// a blank initial one).
TEST_F(Inutilizacao, AMistypedRangeNumberIsRefusedNamingItsBox) {
  UsaTela(Tela::Servico);
  struct Caso {
    const char *de, *ate, *mensagem;
  };
  // "1x" shows that leading digits are not enough, and "12,50" that a decimal is refused even
  // where the comma is the decimal separator. The message quotes the text as it was typed.
  const Caso casos[] = {
      {"abc", "12", "\"abc\" não é um número válido para o campo \"Faixa Inicial\"."},
      {"10", "1x", "\"1x\" não é um número válido para o campo \"Faixa Final\"."},
      {"10", "12,50", "\"12,50\" não é um número válido para o campo \"Faixa Final\"."},
  };
  testlocale::UnderEachLocale([&] {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.mensagem);
      Inutiliza([&](TF_Inutilizacao_eDoc& d) { Faixa(d, "1", c.de, c.ate, kMotivo); }, {{c.mensagem, ui::mtWarning}});
    }
  });
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.INUTILIZACAO_NFE"), 0);
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/inutiliza"), 0);
}

TEST_F(Inutilizacao, TheServiceAcceptingWith102StoresTheRangeWithItsProtocol) {
  UsaTela(Tela::Servico);
  // An earlier range of the same company and series, there so that the register list has something
  // to show beside the new one.
  Sql("INSERT INTO TALVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, SERIE, NUMERO_INICIAL, "
      "NUMERO_FINAL, NUMERO_PROTOCOLO, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, INDICADOR_OPERACAO) VALUES (90, 1, '1', "
      "5, 6, '135260000000042', SYSDATE - 3, 'FATURISTA', 'Notas puladas na troca de série', 1)");
  foto_ = true;
  // One number, and a justification of exactly 15 characters, are a valid range.
  Inutiliza(
      [](TF_Inutilizacao_eDoc& d) {
        Faixa(d, "1", "10", "10", "Numero perdido!");
        // The keyboard does not move the operation list.
        d.cmbOperacao->SetFocus();
        // Up, Home and a digit would normally move the selection of a focused list. The stored row
        // checked below must carry operation 1.
        for (int k : {Qt::Key_Up, Qt::Key_Home, Qt::Key_0}) d.SendKey(k);
        EXPECT_EQ(d.cmbOperacao->ItemIndex(), 1);
      },
            {{" faixa inutilizada ", ui::mtInformation}});
  const ManagerRequest r = servico->last("/ManagerAPIWeb/nfe/inutiliza");
  // Compares everything ahead of the year exactly and leaves the year's value out, so the result
  // does not depend on the date of the run. Were "&Ano=" missing, substr would return the whole
  // body and the comparison would fail.
  EXPECT_EQ(r.body.substr(0, r.body.find("&Ano=")), "Grupo=TESTE&CNPJ=11222333000181");
  // The body is form-encoded: the blank in the justification travels as '+', while the exclamation
  // mark stays as it is.
  EXPECT_NE(r.body.find("&Serie=1&NFIni=10&NFFin=10&Justificativa=Numero+perdido!"), std::string::npos) << r.body;
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 10 AND NUMERO_FINAL = 10 "
                  "AND SERIE = '1' AND CODIGO_EMPRESA = 1 AND INDICADOR_OPERACAO = 1 AND USUARIO_CRIACAO = 'FATURISTA' "
                  "AND LENGTH(NUMERO_PROTOCOLO) = 15 AND MOTIVO = 'Numero perdido!'"),
            1);
  // The range inserted at the start plus the one just stored.
  EXPECT_EQ(registros_, 2) << "the register list shows it";
}

TEST_F(Inutilizacao, ARefusalOrAReplyWithout102IsShownFromItsSecondCommaAndStoresNothing) {
  UsaTela(Tela::Servico);
  // The first reply carries 102 yet its text is a rejection; the second has another status. In
  // both, what is shown starts right after the second comma, so "…inutilizada, serie 1, numero 10"
  // leaves " numero 10" with its leading blank.
  const std::pair<const char*, const char*> casos[] = {
      {"135000000000001|102|Rejeicao: faixa ja inutilizada, serie 1, numero 10", " numero 10"},
      {"0|241|Um numero da faixa ja foi utilizado, serie 1, numero 10 ja autorizado", " numero 10 ja autorizado"},
  };
  for (const auto& [resposta, texto] : casos) {
    SCOPED_TRACE(resposta);
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    // The handler gets its own copy of the text, so it does not depend on the loop's variables.
    const std::string r = resposta;
    servico->on("POST", "/ManagerAPIWeb/nfe/inutiliza", [r](const ManagerRequest&) { return r; });
    Inutiliza([](TF_Inutilizacao_eDoc& d) { Faixa(d, "1", "10", "12", kMotivo); },
              {{std::string("Problemas ao inutilizar faixa de numeração!\r") + texto, ui::mtError}});
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.INUTILIZACAO_NFE"), 0);
}

TEST_F(Inutilizacao, ServiceInvoiceModeGoesToTheNfseRouteAndListsOnlyItsSeries) {
  UsaTela(Tela::Nativa);  // NFS-e always goes through the service, whatever the company's route
  ServicoNoAr();
  Sql("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
  // Makes 900 the NFS-e series, which leaves the series 1 row inserted next out of the dialog's
  // list.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET SERIE_NFSE = '900'");
  Sql("INSERT INTO TALVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, SERIE, NUMERO_INICIAL, "
      "NUMERO_FINAL, NUMERO_PROTOCOLO, DATA_CRIACAO) VALUES (90, 1, '1', 5, 6, '1', SYSDATE)");
  // Does not go through Inutiliza(), because the list has to be checked before the range is
  // entered and the dialog opened from another tab.
  dialogs->On("TF_Inutilizacao_eDoc", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_Inutilizacao_eDoc&>(form);
    form.Show();
    EXPECT_EQ(d.Q_Inutilizacoes.RecordCount(), 0) << "series 1 is no NFS-e series";
    Faixa(d, "900", "3", "4", kMotivo);
    messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg(" faixa inutilizada ", ui::mtInformation, ui::mbOK);
    d.B_Grava->Click();
    EXPECT_EQ(d.Q_Inutilizacoes.RecordCount(), 1);
    return ui::mrCancel;
  });
  NaTela([](TF_eDoc_Frame* f) {
    // The active tab decides which kind of document the same button voids, so it is set before the
    // click.
    f->PageControl1->SetActivePage(f->TabSheetNFSe);
    f->btnInutiliza->Click();
  });
  // Both routes are counted, so a request sent to the NF-e address as well would fail the test.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfse/inutiliza"), 1);
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/inutiliza"), 0);
}

TEST_F(Inutilizacao, TheNativeRouteVoidsAtTheAuthorityAndKeepsItsReply) {
  UsaTela(Tela::Nativa);
  std::string aviso;
  dialogs->On("TF_Inutilizacao_eDoc", [&](ui::Form& form) {
    auto& d = dynamic_cast<TF_Inutilizacao_eDoc&>(form);
    form.Show();
    Faixa(d, "1", "20", "22", kMotivo);
    messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    // The native route shows the authority's status and text, where the service route shows "
    // faixa inutilizada ".
    messages->ExpectDlg("102 - Inutilização de número homologado", ui::mtInformation, ui::mbOK);
    d.B_Grava->Click();
    return ui::mrCancel;
  });
  NaTela([](TF_eDoc_Frame* f) { f->btnInutiliza->Click(); });
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 20 AND NUMERO_FINAL = 22 "
                  "AND NUMERO_PROTOCOLO IS NOT NULL"),
            1);
  // The query has no WHERE because the range voided above is the only row expected in the table.
  // What is kept must be the authority's answer, whose root element is retInutNFe, not just the
  // request.
  EXPECT_NE(session->QueryValue("SELECT XML FROM TALVO_MAT.INUTILIZACAO_NFE").AsString().find("retInutNFe"),
            std::string::npos);
}

TEST_F(Inutilizacao, CTeVoidingIsRefusedOnTheNativeScreenAndOffTheServiceRoute) {
  UsaTela(Tela::Nativa);
  // This notice is a plain message box with a title, hence ExpectBox, and it comes up in place of
  // the dialog.
  messages->ExpectBox(
      "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço de "
      "Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001",
      "Gerenciador e-Doc", ui::IDOK);
  NaTela([](TF_eDoc_Frame* f) {
    // The tab is made visible first so that it can be activated whatever the screen's settings
    // say.
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    f->btnInutiliza->Click();
  });
  // The sum is zero only if neither dialog was opened.
  EXPECT_EQ(dialogs->Count("TF_Inutilizacao_eDoc") + dialogs->Count("TF_Inutilizacao_CTe"), 0);
}

// Adds a carrier with the company's own CNPJ and opens the CT-e dialog directly, without the
// manager screen and whatever checks its button makes.
class InutilizacaoCTe : public Inutilizacao {
protected:
  void SetUp() override {
    Inutilizacao::SetUp();
    UsaTela(Tela::Servico);
    // The company's own carrier, issuing CT-e.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CODIGO_ENTIDADE) "
        "VALUES (60, 'Frigorífico Teste Transportes', '11.222.333/0001-81', 600)");
    // The flag GERAR_CONHECIMENTO_TRANSPORTE marks a carrier that issues CT-e. Its entity has id
    // 60 and code 600: the dialog shows the code, while the register stores the id.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
        "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (60, 60, 'Frigorífico Teste Transportes', 1)");
  }
  // The handler must be registered before ShowModal, which runs it. The dialog is created here,
  // not by the screen, so it is also deleted here.
  void Abre(const std::function<void(TF_Inutilizacao_CTe&)>& acao) {
    auto* d = new TF_Inutilizacao_CTe(app.get());
    dialogs->On("TF_Inutilizacao_CTe", [&](ui::Form& form) {
      form.Show();
      acao(*d);
      return ui::mrCancel;
    });
    d->ShowModal();
    delete d;
  }
};

TEST_F(InutilizacaoCTe, TheCompanysOwnCarrierStartsAsEmitterAndTheRangeIsStoredForIt) {
  Abre([&](TF_Inutilizacao_CTe& d) {
    EXPECT_EQ(d.edtEmitente->Text(), "600");
    EXPECT_EQ(d.lblNomeEmitente->Caption(), "Frigorífico Teste Transportes");
    d.edtSerie->SetText("2");
    d.edtFaixaInicial->SetText("30");
    d.edtFaixaFinal->SetText("31");
    d.edtMotivo->SetText(kMotivo);
    messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg("Inutilizacao de numero homologado, faixa inutilizada ", ui::mtInformation, ui::mbOK);
    d.B_Grava->Click();
    EXPECT_EQ(d.Q_Inutilizacoes.RecordCount(), 1);
    // After a range is stored the field is emptied for the next entry.
    EXPECT_EQ(d.edtFaixaInicial->Text(), "");
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(&d, d.ClassName());
  });
  const ManagerRequest r = servico->last("/ManagerAPIWeb/cte/inutiliza");
  // The company's CNPJ travels in the cookie. The range goes out twice, as form parameters and
  // again as CRLF-separated lines in the arquivo field, and both have to agree.
  EXPECT_NE(r.cookie.find("cnpj=11222333000181"), std::string::npos) << r.cookie;
  EXPECT_NE(r.body.find("&Serie=2&CTIni=30&CTFin=31&"), std::string::npos) << r.body;
  EXPECT_NE(r.fields.at("arquivo").find("CTIni=30\r\nCTFin=31\r\nJustificativa="), std::string::npos)
      << r.fields.at("arquivo");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_INUTILIZACAO WHERE ID_ENTIDADE_EMIT = 60 AND CODIGO_EMPRESA = 1 "
                  "AND NUMERO_INICIAL = 30 AND LENGTH(NUMERO_PROTOCOLO) = 15"),
            1);
}

TEST_F(InutilizacaoCTe, F3InTheEmitterFieldLooksUpTheCarriersThatIssueCTe) {
  // The lookup uses this global form, so the test installs its own and puts the former one back at
  // the end.
  auto* anterior = F_PesquisaGlobal5;
  F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
  int oferecidos = -1;
  Abre([&](TF_Inutilizacao_CTe& d) {
    // Clearing the box and leaving it drops the emitter chosen on opening; otherwise the code 600
    // checked below could simply be left over.
    d.edtEmitente->SetText("");
    d.edtEmitenteExit(d.edtEmitente);
    dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
      db::Query& q = static_cast<TF_PesquisaGlobal5&>(f).Query;
      // Read while the lookup is open. It must offer one record, the carrier from SetUp, and mrOk
      // then accepts it.
      oferecidos = q.RecordCount();
      return ui::mrOk;
    });
    d.edtEmitente->SetFocus();
    d.SendKey(Qt::Key_F3);
    EXPECT_EQ(d.edtEmitente->Text(), "600");
    EXPECT_EQ(d.lblNomeEmitente->Caption(), "Frigorífico Teste Transportes");
  });
  EXPECT_EQ(oferecidos, 1);
  ui::Free(F_PesquisaGlobal5);
  F_PesquisaGlobal5 = anterior;
}

// The emitter's code is read the same under every locale; a blank one chooses none and one that is
// no number is refused naming the box, with no emitter left chosen.
TEST_F(InutilizacaoCTe, AMistypedEmitterCodeIsRefusedNamingItsBox) {
  // The dialog is built anew inside each locale, so both its opening and the reading of the code
  // run under it.
  testlocale::UnderEachLocale([&] {
    Abre([&](TF_Inutilizacao_CTe& d) {
      const struct {
        const char* codigo;
        const char* nome;
        const char* mensagem;  // nullptr: accepted
      } casos[] = {
          {"600", "Frigorífico Teste Transportes", nullptr},
          {"", "", nullptr},
          {"6OO", "", "\"6OO\" não é um número válido para o campo \"Emitente\"."},
          {"600,5x", "", "\"600,5x\" não é um número válido para o campo \"Emitente\"."},
      };
      for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.edtEmitente->SetText(c.codigo);
        if (c.mensagem) {
          messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
          // Besides showing its box, the refusal throws EAbort, which stops whatever was leaving
          // the field.
          EXPECT_THROW(d.edtEmitenteExit(d.edtEmitente), ui::EAbort);
        } else {
          d.edtEmitenteExit(d.edtEmitente);
        }
        // Checked in each pass, so a box that did not appear is reported against its own code.
        messages->VerifyDone();
        EXPECT_EQ(d.lblNomeEmitente->Caption(), c.nome);
        // An empty name in the table stands for no emitter, whose id is 0.
        EXPECT_EQ(d.vIdEmitente, c.nome[0] ? 60 : 0);
      }
    });
  });
}

TEST_F(InutilizacaoCTe, OffTheServiceRouteTheTechnicalNoteTextRefusesIt) {
  // Undoes the service route that SetUp chose. The dialog still opens and asks its question here;
  // the refusal only comes after the answer.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
  Abre([&](TF_Inutilizacao_CTe& d) {
    d.edtSerie->SetText("2");
    d.edtFaixaInicial->SetText("30");
    d.edtFaixaFinal->SetText("31");
    d.edtMotivo->SetText(kMotivo);
    messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    messages->ExpectDlg(
        "Problemas ao inutilizar faixa de numeração!\rA partir de 24/04/2023 para ambientes de homologação e "
        "26/06/2023 para ambientes de produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme "
        "Norma Técnica 2023.001",
        ui::mtError, ui::mbOK);
    d.B_Grava->Click();
  });
  // The refusal must come before anything is stored or sent.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_INUTILIZACAO"), 0);
  EXPECT_EQ(servico->count("/ManagerAPIWeb/cte/inutiliza"), 0);
}

}  // namespace
}  // namespace edoc::test
