// "Envia" on the demo: the note in typing of company 1 goes through the
// engine in process to the fake tax authority, that of company 2 through the
// fake document-manager service; both texts are built from the demo's rows
// and both notes come back authorised.
#include <gtest/gtest.h>

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace {

using namespace fiscal::test;

class EnvioDemo : public DemoSessionTest {
protected:
  // The NF-e page of the note; "Envia" clicked on it; the log.
  std::string Envia(TF_eDoc_Frame* f, int nota) {
    std::string log;
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      f->btnEnvia->Click();
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarNFe(nota);
    return log;
  }
  std::string Coluna(int nota, const std::string& coluna) {
    const db::Value v = session_->QueryValue(
        "SELECT " + coluna + " FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", nota}});
    return v.IsNull() ? "(null)" : v.AsString();
  }
};

TEST_F(EnvioDemo, TheNoteInTypingOfEachCompanyComesBackAuthorised) {
  // Company 1: the engine in process, configured for the fake authority of the demo's state.
  ASSERT_EQ(Coluna(2002, "SITUACAO"), "D");
  const auto& pki = TestPki::get();
  const auto dir = scratchDir("envio_demo");
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  std::string ini = "[NFE]\nUF=MS\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                    "\nDiretorioXmlDestinatario=" + (dir / "xml").string() + "\nDiretorioLog=" + (dir / "log").string() +
                    "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                    "\nCaminhoCA=" + pki.ca() + "\n[MS_2]\n";
  for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4", "NFeStatusServico4"})
    ini += std::string(s) + "=" + sefaz.url(s) + "\n";
  writeText((dir / "nfeConfig.ini").string(), ini);
  auto* nativo = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  nativo->spdNFe->LoadConfig((dir / "nfeConfig.ini").string());
  std::string log = Envia(nativo, 2002);
  EXPECT_EQ(Coluna(2002, "SITUACAO"), "A") << log;
  EXPECT_EQ(Coluna(2002, "PROTOCOLO").size(), 15u) << log;
  EXPECT_NE(Coluna(2002, "ARQUIVO_NFE").find(Coluna(2002, "CHAVE_ACESSO")), std::string::npos);
  EXPECT_EQ(sefaz.requests("NFeAutorizacao4"), 1);

  // Company 2: the document-manager service (the demo's is on port 18095; here the test's own).
  ASSERT_EQ(Coluna(984601, "SITUACAO"), "D");
  edoc::test::FakeManagerService servico;
  servico.setEsquemasNFe(schemaDir());
  servico.setVencimentoCertificado("nfe", "31/12/2099 23:59:59");
  session_->ExecuteWith("UPDATE TALVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2",
                        {{"p", servico.port()}});
  auto* gerenciador = ui::Form::Create<TF_eDoc>(app.get());
  log = Envia(gerenciador, 984601);
  EXPECT_EQ(Coluna(984601, "SITUACAO"), "A") << log;
  ASSERT_EQ(servico.notasNFe().size(), 1u) << log;
  EXPECT_EQ(servico.notasNFe().front().chave, Coluna(984601, "CHAVE_ACESSO"));
  EXPECT_EQ(Coluna(984601, "ARQUIVO_NFE").rfind("<nfeProc", 0), 0u);
}

}  // namespace
