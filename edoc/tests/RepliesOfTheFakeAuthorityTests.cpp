// The readers and the taxpayer lookup on real replies of the fake tax
// authority, produced by the NF-e engine: status, voiding, a batch sent, its
// receipt, the situation query before and after a cancellation, and the
// registry query of route "N".
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_SEFAZ.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

using namespace fiscal::test;

// Drives the real engine against a local fake authority and hands each raw reply to a reader. The
// fixture writes a settings file whose service addresses come from the fake, then loads it into
// the engine. The first test is one chain: the batch gives the receipt number, the receipt gives
// the protocol, and the protocol allows the cancellation, so its steps cannot be reordered. The
// second test replaces shared hooks and restores them at its end. These names are both settings
// keys and arguments of url().
const char* const kServicos[] = {"NFeAutorizacao4",   "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                                 "NFeStatusServico4", "NFeInutilizacao4",   "NFeRecepcaoEvento4",
                                 "CadConsultaCadastro4"};

class AutoridadeFalsa : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const auto& pki = TestPki::get();
    dir_ = scratchDir(std::string("edoc_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The fake must exist before the settings are composed, because each service address written
    // below is taken from it.
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    // The text ends by opening the section [SP_2], so the addresses appended by the loop land
    // there and not under [NFE].
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nDiretorioXmlDestinatario=" + (dir_ / "xml").string() +
                      "\nDiretorioLog=" + (dir_ / "log").string() + "\nCaminhoCertificado=" + pki.clientPfx() +
                      "\nSenhaCertificado=" + pki.password + "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    for (const char* s : kServicos) ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini_ = (dir_ / "nfeConfig.ini").string();
    writeText(ini_, ini);
    nfe_.LoadConfig(ini_);
  }

  std::filesystem::path dir_;
  std::string ini_;
  // Members are destroyed in reverse order of declaration, so nfe_ goes before the fake it talks
  // to.
  std::unique_ptr<FakeSefaz> sefaz_;
  fiscal::NFe nfe_;
};

TEST_F(AutoridadeFalsa, TheReadersOnTheEnginesReplies) {
  const TRetornoManager status = LeRetornoStatus(nfe_.StatusDoServico());
  EXPECT_EQ(status.situacao, "107");
  EXPECT_FALSE(status.descricaoRetorno.empty());

  const TRetornoManager inut = LeRetornoInutilizacao(
      nfe_.InutilizarNF("", "24", "11222333000181", "55", "1", "4600", "4610", "Numeracao pulada por falha do sistema"));
  EXPECT_EQ(inut.codigoRetorno, "102") << inut.descricaoRetorno;
  EXPECT_FALSE(inut.protocolo.empty());
  // Nineteen characters is a date and time to the second, as in 2024-03-05T15:00:00. An offset
  // such as -03:00 left on the end would make it 25.
  EXPECT_EQ(inut.dataAutorizacao.size(), 19u) << inut.dataAutorizacao;

  const std::string assinado = nfe_.AssinarNota(nfe_.ConverterLoteParaXml(fixture("nota_dois_itens.tx2")));
  const std::string chave = nfe_.ChavesDoUltimoLote().front();
  const TRetornoManager envio = LeRetornoEnvio(nfe_.EnviarNF("1", assinado));
  EXPECT_EQ(envio.situacao, "103");
  // An ASSERT stops the test here, since the receipt query below has nothing to ask for without
  // this number.
  ASSERT_FALSE(envio.recibo.empty());

  // The caller counted no note: the protocol is kept all the same.
  const TRetornoRecibo recibo = LeRetornoRecibo(nfe_.ConsultarRecibo(envio.recibo), 0);
  EXPECT_EQ(recibo.cStat, "104");
  ASSERT_EQ(recibo.protNFe.size(), 1u);
  EXPECT_EQ(recibo.protNFe[0].chaveAcesso, chave);
  EXPECT_EQ(recibo.protNFe[0].situacao, "100");
  EXPECT_EQ(SituacaoPorCStat(std::stoi(recibo.protNFe[0].situacao)), "A");
  const std::string protocolo = recibo.protNFe[0].protocolo;
  ASSERT_FALSE(protocolo.empty());

  TRetornoManager consulta = LeRetornoConsulta(nfe_.ConsultarNF(chave));
  EXPECT_EQ(consulta.situacao, "100");
  EXPECT_EQ(consulta.chaveAcesso, chave);
  EXPECT_EQ(consulta.protocolo, protocolo);
  EXPECT_EQ(consulta.dataAutorizacao, recibo.protNFe[0].dataAutorizacao);
  EXPECT_EQ(consulta.protocoloCancelamento, "");

  nfe_.CancelarNFeEvento(chave, protocolo, "Erro na digitacao da nota fiscal", "2024-03-05T15:00:00", 1, "-03:00", "1");
  consulta = LeRetornoConsulta(nfe_.ConsultarNF(chave));
  EXPECT_EQ(consulta.situacao, "101");
  EXPECT_EQ(SituacaoPorCStat(std::stoi(consulta.situacao)), "C");
  // The cancellation has a protocol of its own. The authorisation protocol must survive beside it,
  // and the two must differ.
  EXPECT_EQ(consulta.protocolo, protocolo);
  EXPECT_FALSE(consulta.protocoloCancelamento.empty());
  EXPECT_NE(consulta.protocoloCancelamento, protocolo);
  EXPECT_EQ(consulta.dataCancelamento.size(), 19u) << consulta.dataCancelamento;

}

TEST_F(AutoridadeFalsa, TheTaxpayerLookupThroughTheEngineReadsTheAuthoritysReply) {
  auto sessao = database::NewTestDatabase();
  TDataModule_Library modulo;
  // The global pointer is about to aim at a local object, so the old value is kept and put back
  // before that object goes out of scope.
  TDataModule_Library* anterior = DataModule_Library;
  DataModule_Library = &modulo;
  modulo.Database1.AttachHandle(sessao.get());
  sessao->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'X', '11222333000181', 'SP')");
  sessao->Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
  modulo.SetEmpresa(1);
  const auto motorAnterior = TF_SEFAZ::CriaMotorCadastro;
  // The engine as the lookup makes it, with this test's settings file in place of the one beside the host.
  TF_SEFAZ::CriaMotorCadastro = [this](const TParametrosConsultaCadastro&) -> TConsultaCadastroMotor {
    // Each lookup gets a new engine loaded from the fixture's settings, so nothing carries over
    // from one query to the next inside the engine.
    return [this](const std::string& d, const std::string& t, const std::string& uf) {
      fiscal::NFe nfe;
      nfe.LoadConfig(ini_);
      return nfe.ConsultarCadastro(d, t, uf);
    };
  };
  auto* f = ui::Form::Create<TF_SEFAZ>(app.get());
  EXPECT_EQ(f->ConsultaCNPJ("11222333000181", "SP", 1), 0);
  EXPECT_EQ(f->XMLCadastro.SituacaoRetorno, "111");
  EXPECT_EQ(f->XMLCadastro.SituacaoCadastro, "1");
  EXPECT_FALSE(f->XMLCadastro.Nome.empty());
  EXPECT_EQ(f->ConsultaCNPJ("44555666000199", "SP", 1), 1);
  EXPECT_EQ(f->ConsultaCNPJ("99888777000166", "SP", 1), -1);
  // The active, the inactive and the refused number each cost one request. The repeated first
  // number below leaves the count at 3.
  EXPECT_EQ(sefaz_->requests("CadConsultaCadastro4"), 3);
  EXPECT_EQ(f->ConsultaCNPJ("11222333000181", "SP", 1), 0);  // from the cache
  EXPECT_EQ(sefaz_->requests("CadConsultaCadastro4"), 3);
  ui::Free(f);
  // A failed EXPECT does not leave the function, so these restores still run after a wrong result.
  TF_SEFAZ::CriaMotorCadastro = motorAnterior;
  modulo.Database1.DetachHandle();
  DataModule_Library = anterior;
}

}  // namespace
