// A send the desk refuses before anything leaves it: the note's text is
// refused by the schema or by the authority's rules (an NF-e without its
// recipient's document), or the certificate cannot sign. The note stays as it
// was ("Em Digitação"), the log says why, and once mended it is sent and
// authorised.
#include <gtest/gtest.h>

#include <cstdlib>

#include "database/Schema.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/NFeTx2Fixture.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/testing/ScreenTest.h"

namespace edoc::test {
namespace {

using namespace fiscal::test;

// Spoils one thing at a time, sends, and checks that the note is still in typing, that the log
// gives the reason and that no authorisation request arrived; after the last repair the same note
// is sent and authorised. SetUp builds the database with the complete note and puts the global
// DataModule_Library on the fixture's module, which TearDown reverses. The test's config lambda
// rewrites the ini file the form loads, so a certificate is changed by writing the file before a
// form is created. The cases share one note and one fake authority, so each has to mend what it
// spoilt before the next begins.
class EnvioRecusadoNaMesa : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    anterior_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    session_->CreateUser("faturista", "pw");
    session_->Login("faturista", "pw");
    InsereNotaCompleta([this](const std::string& s) { session_->Execute(s); });
    session_->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    session_->Execute("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'N', ENVIA_HASH_RESP_TECNICO = 0 "
                      "WHERE CODIGO_EMPRESA = 1");
  }
  void TearDown() override {
    // The forms are destroyed while the module is still attached and still the global one;
    // detaching first would leave them without a connection as they close.
    app.reset();
    module_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    ScreenTest::TearDown();
  }
  std::string Envia(TF_eDoc_Nativo* f) {
    std::string log;
    // The log is copied inside the handler, while the dialog is open, and mrCancel then closes it
    // so that gerenciarNFe returns.
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      f->btnEnvia->Click();
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarNFe(kNotaCompleta);
    return log;
  }
  std::string Situacao() {
    return session_
        ->QueryValue("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(kNotaCompleta))
        .AsString();
  }
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* anterior_ = nullptr;
};

TEST_F(EnvioRecusadoNaMesa, TheNoteStaysInTypingWithTheReasonAndOnceMendedIsAuthorised) {
  const auto& pki = TestPki::get();
  const auto dir = scratchDir("envio_recusado_mesa");
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  // Writes the whole file anew on each call, to the same path, so the certificate is the one thing
  // that differs between two calls.
  auto config = [&](const std::string& certificado) {
    std::string ini = "[NFE]\nUF=MS\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nDiretorioXmlDestinatario=" + (dir / "xml").string() + "\nDiretorioLog=" +
                      (dir / "log").string() + "\nCaminhoCertificado=" + certificado +
                      "\nSenhaCertificado=" + pki.password + "\nCaminhoCA=" + pki.ca() + "\n[MS_2]\n";
    for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeStatusServico4"})
      ini += std::string(s) + "=" + sefaz.url(s) + "\n";
    writeText((dir / "nfeConfig.ini").string(), ini);
  };
  // estraga and conserta are a pair: the second must undo the first fully, or the next case would
  // fail for the wrong reason. They capture the test's locals by reference, which holds because
  // they run within this test.
  struct Caso {
    const char* recusa;
    std::function<void()> estraga, conserta;
    // A fragment to be found anywhere in the log, such as natOp for the schema or pfx for the
    // certificate, so the wording around it may vary.
    const char* motivo;
  } const casos[] = {
      {"schema",
       [&] { session_->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = NULL"); },
       [&] { session_->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = 'VENDA DE PRODUCAO'"); },
       "natOp"},
      {"recipient without document",
       [&] { session_->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = NULL"); },
       [&] { session_->Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '22.333.444/0001-05'"); },
       "Rejeição 719: NF-e sem a identificação do destinatário (nota 1234 série 1, destinatário"},
      {"certificate", [&] { config((dir / "nao-existe.pfx").string()); }, [&] { config(pki.clientPfx()); }, "pfx"},
  };
  // The schema and recipient cases touch just the database, so a file with the good certificate
  // has to be there before the loop starts.
  config(pki.clientPfx());
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.recusa);
    // Spoilt before the form exists, because the certificate's path is read from the file when
    // LoadConfig runs below.
    k.estraga();
    // The manager tells of a certificate it cannot open as it reads its expiry.
    if (std::string(k.recusa) == "certificate")
      messages->ExpectBox("Não foi possível localizar o certificado digital. Favor verifique o parâmetro \"caminho do "
                          "certificado\"!\rNão foi possível abrir o certificado digital \"" +
                              (dir / "nao-existe.pfx").string() + "\": arquivo ausente, inválido ou senha incorreta",
                          "Gerenciador e-Doc", ui::IDOK);
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
    f->spdNFe->LoadConfig((dir / "nfeConfig.ini").string());
    const std::string log = Envia(f);
    EXPECT_EQ(Situacao(), "D") << log;
    EXPECT_NE(log.find("Nenhuma NFe foi enviada"), std::string::npos) << log;
    EXPECT_NE(log.find(k.motivo), std::string::npos) << log;
    // The fake's counter is not reset between cases, so zero here covers this case and the ones
    // before it.
    EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), 0);
    // Freed before the next turn creates another form of the same class; the spoilt certificate
    // goes with it, since each turn loads the file again.
    ui::Free(f);
    k.conserta();
  }
  // A new form, so that it loads the file as the last repair left it.
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  f->spdNFe->LoadConfig((dir / "nfeConfig.ini").string());
  const std::string log = Envia(f);
  EXPECT_EQ(Situacao(), "A") << log;
  // One request in total over four clicks: the three refused sends added nothing.
  EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), 1);
}

}  // namespace
}  // namespace edoc::test
