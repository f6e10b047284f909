// The whole road of a billed note with every group of its document text: the
// NF-e page's "Envia" builds the text from the database and sends it through
// the engine in process to the fake tax authority, or through the fake
// document-manager service; either way the note comes back authorised with
// its protocol, its stored text and its XML.
#include <gtest/gtest.h>

#include <cstdlib>

#include "database/Schema.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/FakeManagerService.h"
#include "edoc/tests/NFeTx2Fixture.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/testing/ScreenTest.h"

namespace edoc::test {
namespace {

using namespace fiscal::test;

// Sends one complete note through each of the two managers and checks what is stored for it. SetUp
// points the global DataModule_Library at the fixture's own module and session, sets an
// environment variable and switches company 1 to NF-e; TearDown puts both globals back. A test
// first starts its counterpart and writes that address into the ini file or PARAMETROS, and then
// creates the form. Envia opens the page, clicks the button and returns the progress log, and
// Coluna reads the outcome back from the note's row.
class EnvioNotaCompleta : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    anterior_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    session_->CreateUser("faturista", "pw");
    session_->Login("faturista", "pw");
    // The environment belongs to the whole process, so the earlier value is kept for TearDown. The
    // flag is separate from the text because a variable set to an empty string must come back as
    // empty, not as unset.
    if (const char* v = std::getenv(kCsrt)) csrtAnterior_ = v, tinhaCsrt_ = true;
    setenv(kCsrt, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", 1);
    InsereNotaCompleta([this](const std::string& s) { session_->Execute(s); });
    session_->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    session_->Execute("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1");
  }
  void TearDown() override {
    // The forms go first, while DataModule_Library and its connection are still in place; the
    // handle is detached after them and the global restored last.
    app.reset();
    if (tinhaCsrt_)
      setenv(kCsrt, csrtAnterior_.c_str(), 1);
    else
      unsetenv(kCsrt);
    module_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    ScreenTest::TearDown();
  }

  // The NF-e page of the complete note; "Envia" clicked on it; the log.
  std::string Envia(TF_eDoc_Frame* f) {
    std::string log;
    // The handler has to be registered before gerenciarNFe opens the page. It reads the log while
    // the form is still showing and returns mrCancel to end the dialog.
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      f->btnEnvia->Click();
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarNFe(kNotaCompleta);
    return log;
  }
  std::string Coluna(const std::string& coluna) {
    const db::Value v = session_->QueryValue("SELECT " + coluna + " FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                                             std::to_string(kNotaCompleta));
    // A null column is turned into a visible marker, so a check can tell it from an empty text.
    return v.IsNull() ? "(null)" : v.AsString();
  }

  static constexpr const char* kCsrt = "TALVO_CSRT_RESP_TECNICO";
  // Declared before module_, so the connection is destroyed after the module that was attached to
  // it.
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* anterior_ = nullptr;
  std::string csrtAnterior_;
  bool tinhaCsrt_ = false;
};

TEST_F(EnvioNotaCompleta, ThroughTheEngineInProcess) {
  const auto& pki = TestPki::get();
  const auto dir = scratchDir("envio_nota_completa");
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  // UF=MS with Ambiente=2 matches the section [MS_2] that ends this text; the loop below fills
  // that section with the fake's address for each service.
  std::string ini = "[NFE]\nUF=MS\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                    "\nDiretorioXmlDestinatario=" + (dir / "xml").string() + "\nDiretorioLog=" + (dir / "log").string() +
                    "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                    "\nCaminhoCA=" + pki.ca() + "\n[MS_2]\n";
  for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeStatusServico4"})
    ini += std::string(s) + "=" + sefaz.url(s) + "\n";
  writeText((dir / "nfeConfig.ini").string(), ini);
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  f->spdNFe->LoadConfig((dir / "nfeConfig.ini").string());
  const std::string log = Envia(f);
  EXPECT_EQ(Coluna("SITUACAO"), "A") << log;
  EXPECT_EQ(Coluna("PROTOCOLO").size(), 15u) << log;
  EXPECT_NE(Coluna("ARQUIVO_NFE").find(ChaveNotaCompleta()), std::string::npos);
  // rfind with position 0 tests a prefix: the stored text must begin with INCLUIR, not merely
  // contain it.
  EXPECT_EQ(Coluna("ARQUIVO_TX2").rfind("INCLUIR", 0), 0u);
  EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), 1);
}

TEST_F(EnvioNotaCompleta, ThroughTheDocumentManagerService) {
  FakeManagerService servico;
  servico.setEsquemasNFe(schemaDir());
  // Written here and not in SetUp because the port is known once the service object exists, and
  // before the form is created so that it finds these values.
  session_->Execute("UPDATE TALVO_NFE.PARAMETROS SET MENSAGEIRO = 'M', EDOC_HOST = '127.0.0.1', EDOC_PORTA = " +
                    std::to_string(servico.port()) +
                    ", EDOC_GRUPO = 'TESTE', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'segredo', EDOC_DELIMITADOR = '|'");
  auto* f = ui::Form::Create<TF_eDoc>(app.get());
  const std::string log = Envia(f);
  EXPECT_EQ(Coluna("SITUACAO"), "A") << log;
  ASSERT_EQ(servico.notasNFe().size(), 1u) << log;
  EXPECT_EQ(servico.notasNFe().front().chave, ChaveNotaCompleta());
  // The protocol is compared with the one the service recorded for this note, which proves the
  // value travelled back and was not made up on the desk's side.
  EXPECT_EQ(Coluna("PROTOCOLO"), servico.notasNFe().front().protocolo);
  EXPECT_EQ(Coluna("ARQUIVO_NFE").rfind("<nfeProc", 0), 0u);
}

}  // namespace
}  // namespace edoc::test
