// The readers on real CT-e and MDF-e replies of the fake tax authority,
// produced by the engines: a CT-e authorised, queried, cancelled and queried
// again; an MDF-e authorised, cancelled, another one closed, the queries
// showing the events; the status services; and the engines' own answers in
// contingency (CT-e FS-DA 999 and EPEC 124, MDF-e off-line 999).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace {

using namespace fiscal::test;

// Every reply of the fake authority is stamped with this time; the readers give it as below.
const std::string kDataDaAutoridade = FormataDataHoraRetorno(FakeSefaz::now());

// "dd/mm/yyyy hh:mm:ss" of a time the engine stamps itself.
bool FormatoDeData(const std::string& s) {
  if (s.size() != 19u) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char esperado = i == 2 || i == 5 ? '/' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '#';
    if (esperado == '#' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != esperado) return false;
  }
  return true;
}

std::string Letra(const std::string& cStat) { return SituacaoPorCStat(std::stoi(cStat)); }

std::string Maiusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class AutoridadeFalsaCTe : public ::testing::Test {
protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    dir_ = scratchDir(std::string("edoc_cte_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    svc_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[CTE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioXmlTomadorServico=" +
                      (dir_ / "xml").string() + "\nDiretorioLog=" + (dir_ / "log").string() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n";
    const char* servicos[] = {"CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4", "CTeStatusServicoV4"};
    ini += "[SP_2]\n";
    for (const char* s : servicos) ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    ini += "[SVCSP_2]\n";
    for (const char* s : servicos) ini += std::string(s) + "=" + svc_->url(s) + "\n";
    writeText((dir_ / "cteConfig.ini").string(), ini);
    cte_.LoadConfig((dir_ / "cteConfig.ini").string());
  }

  // The fixture CT-e numbered `numero`, in emission form `tpEmis` (with the contingency's time and reason when not
  // normal), converted and signed; its key is the engine's last one.
  std::string Assina(int numero, const std::string& tpEmis = "1") {
    std::string texto = replaceLine(fixture("cte_rodoviario_400.tx2"), "nCT_12=", "nCT_12=" + std::to_string(numero));
    texto = replaceLine(texto, "tpEmis_15=",
                        "tpEmis_15=" + tpEmis +
                            (tpEmis == "1" ? std::string()
                                           : "\ndhCont_602=2024-03-05T09:50:00-03:00\n"
                                             "xJust_603=SEFAZ FORA DO AR DESDE AS NOVE HORAS"));
    return cte_.AssinarCT(cte_.GerarXMLporTX2(texto));
  }

  // Signed and sent; the key and the reply.
  std::pair<std::string, std::string> Envia(int numero, const std::string& tpEmis = "1") {
    const std::string assinado = Assina(numero, tpEmis);
    const std::string chave = cte_.ChavesDoUltimoTexto().front();
    return {chave, cte_.EnviarCTSincrono(assinado)};
  }

  std::filesystem::path dir_;
  std::unique_ptr<FakeSefaz> sefaz_, svc_;
  fiscal::CTe cte_;
};

TEST_F(AutoridadeFalsaCTe, SentQueriedCancelledAndQueriedAgain) {
  const auto [chave, resposta] = Envia(101);
  const TRetornoManager envio = LeRetornoEnvio(resposta);
  // The reader takes the status at the reply's root, not the protocol's: the fake answers the synchronous
  // reception with "104 Lote processado" there, which the caller turns into a document in processing.
  EXPECT_EQ(envio.situacao, "104") << resposta;
  EXPECT_EQ(envio.descricaoSituacao, "Lote processado");
  EXPECT_EQ(Letra(envio.situacao), "P");
  EXPECT_EQ(envio.chaveAcesso, chave);
  ASSERT_EQ(envio.protocolo.size(), 15u) << resposta;
  EXPECT_EQ(envio.dataAutorizacao, kDataDaAutoridade);
  EXPECT_EQ(envio.recibo, "");
  EXPECT_EQ(envio.TextoXML(), resposta);

  struct Consulta {
    const char* quando;
    std::string situacao, letra, descricao;
    bool cancelada;
  };
  const auto confere = [&](const Consulta& esperado, const std::string& protocoloCancelamento) {
    SCOPED_TRACE(esperado.quando);
    const std::string texto = cte_.ConsultarCT(chave);
    const TRetornoManager c = LeRetornoConsulta(texto);
    EXPECT_EQ(c.situacao, esperado.situacao) << texto;
    EXPECT_EQ(Letra(c.situacao), esperado.letra);
    EXPECT_EQ(c.descricaoSituacao, esperado.descricao);
    EXPECT_EQ(c.chaveAcesso, chave);
    EXPECT_EQ(c.protocolo, envio.protocolo);  // the authorisation's, also after the cancellation
    EXPECT_EQ(c.dataAutorizacao, kDataDaAutoridade);
    EXPECT_EQ(c.protocoloCancelamento, protocoloCancelamento);
    EXPECT_EQ(c.dataCancelamento, esperado.cancelada ? kDataDaAutoridade : "");
    EXPECT_EQ(c.protocoloEncerramento, "");
    EXPECT_EQ(c.dataEncerramento, "");
  };
  confere({"authorised", "100", "A", "Autorizado o uso do CT-e", false}, "");

  const std::string textoCancelamento =
      cte_.CancelarCTEvento(chave, envio.protocolo, "1", FormataDataHoraXml("-03:00", db::TDateTime(45356.625)),
                            "Erro na digitacao do conhecimento");
  const TRetornoManager cancelamento = LeRetornoEvento(textoCancelamento);
  EXPECT_EQ(cancelamento.situacao, "135") << textoCancelamento;
  EXPECT_EQ(Letra(cancelamento.situacao), "C");
  EXPECT_FALSE(cancelamento.descricaoSituacao.empty());
  EXPECT_EQ(cancelamento.chaveAcesso, chave);
  ASSERT_EQ(cancelamento.protocoloCancelamento.size(), 15u);
  EXPECT_NE(cancelamento.protocoloCancelamento, envio.protocolo);
  EXPECT_EQ(cancelamento.dataCancelamento, kDataDaAutoridade);

  confere({"cancelled", "101", "C", "Cancelamento de CT-e homologado", true}, cancelamento.protocoloCancelamento);

  // Cancelled twice: the authority's refusal reaches the caller, who keeps the document as it stands.
  const TRetornoManager outra = LeRetornoEvento(
      cte_.CancelarCTEvento(chave, envio.protocolo, "1", "", "Erro na digitacao do conhecimento"));
  EXPECT_EQ(outra.situacao, "631");
  EXPECT_EQ(Letra(outra.situacao), "D");
  EXPECT_EQ(outra.protocoloCancelamento, "");

  // Never sent: the query's refusal, with nothing of a protocol.
  Assina(102);
  const TRetornoManager nunca = LeRetornoConsulta(cte_.ConsultarCT(cte_.ChavesDoUltimoTexto().front()));
  EXPECT_EQ(nunca.situacao, "217");
  EXPECT_EQ(Letra(nunca.situacao), "D");
  EXPECT_EQ(nunca.chaveAcesso, "");  // the caller puts the queried key in
  EXPECT_EQ(nunca.protocolo, "");
}

// The engine answers FS-DA itself and EPEC from the contingency authority's registration: the readers must
// give the manager the status and words its contingency correction looks for.
TEST_F(AutoridadeFalsaCTe, ContingencyAnswersAsTheManagerReadsThem) {
  struct Caso {
    const char* modo;
    fiscal::CTe::ModoOperacao operacao;
    const char* tpEmis;
    int numero;
    const char* situacao;
    std::vector<std::string> palavras;  // in the reason, in capitals
    bool comProtocolo;
  };
  const Caso casos[] = {
      {"FS-DA", fiscal::CTe::moFSDA, "5", 110, "999", {"REGISTRADA"}, false},
      {"EPEC", fiscal::CTe::moEPEC, "4", 120, "124", {"EPEC", "RECEBIDO"}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    cte_.setModoOperacao(c.operacao);
    const auto [chave, resposta] = Envia(c.numero, c.tpEmis);
    const TRetornoManager r = LeRetornoEnvio(resposta);
    EXPECT_EQ(r.situacao, c.situacao) << resposta;
    EXPECT_EQ(Letra(r.situacao), "D");  // not an authority's code: the manager's correction makes it "P"
    for (const std::string& p : c.palavras)
      EXPECT_NE(Maiusculas(r.descricaoSituacao).find(p), std::string::npos) << p << " in " << r.descricaoSituacao;
    EXPECT_EQ(r.chaveAcesso, chave);
    EXPECT_EQ(r.chaveAcesso.substr(34, 1), c.tpEmis);
    EXPECT_EQ(r.protocolo.size(), c.comProtocolo ? 15u : 0u) << resposta;
    EXPECT_TRUE(FormatoDeData(r.dataAutorizacao)) << r.dataAutorizacao;
  }
  // Only the EPEC registration went out, and to the contingency authority.
  EXPECT_EQ(sefaz_->requests("CTeRecepcaoSincV4") + sefaz_->requests("CTeRecepcaoEventoV4"), 0);
  EXPECT_EQ(svc_->requests("CTeRecepcaoEventoV4"), 1);
}

class AutoridadeFalsaMDFe : public ::testing::Test {
protected:
  void SetUp() override {
    const auto& pki = TestPki::get();
    dir_ = scratchDir(std::string("edoc_mdfe_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[MDFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioXmlDestinatario=" +
                      (dir_ / "xml").string() + "\nDiretorioLog=" + (dir_ / "log").string() +
                      "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                      "\nCaminhoCA=" + pki.ca() + "\n[SVRS_2]\n";
    for (const char* s : {"MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento", "MDFeStatusServico"})
      ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    writeText((dir_ / "mdfeConfig.ini").string(), ini);
    mdfe_.LoadConfig((dir_ / "mdfeConfig.ini").string());
  }

  // The fixture manifest numbered `numero` in emission form `tpEmis`, signed and sent: the key and the reply.
  std::pair<std::string, std::string> Envia(int numero, const std::string& tpEmis = "1") {
    std::string texto = fixture("mdfe_rodoviario.tx2");
    texto = replaceLine(texto, "ID_3=", "");
    texto = replaceLine(texto, "CDV_12=", "");
    texto = replaceLine(texto, "NMDF_10=", "NMDF_10=" + std::to_string(numero));
    texto = replaceLine(texto, "TPEMIS_15=", "TPEMIS_15=" + tpEmis);
    const std::string assinado = mdfe_.AssinarMDFe(mdfe_.ConverterTx2ParaXml(texto));
    const size_t id = assinado.find("Id=\"MDFe");
    EXPECT_NE(id, std::string::npos);
    return {assinado.substr(id + 8, 44), mdfe_.EnviarMDFeSincrono(assinado)};
  }

  std::filesystem::path dir_;
  std::unique_ptr<FakeSefaz> sefaz_;
  fiscal::MDFe mdfe_;
};

TEST_F(AutoridadeFalsaMDFe, AuthorisedCancelledAnotherClosedAndTheQueriesShowTheEvents) {
  const auto [chave, resposta] = Envia(1234);
  const TRetornoManager envio = LeRetornoEnvio(resposta);
  EXPECT_EQ(envio.situacao, "100") << resposta;
  EXPECT_EQ(Letra(envio.situacao), "A");
  EXPECT_EQ(envio.descricaoSituacao, "Autorizado o uso do MDF-e");
  EXPECT_EQ(envio.chaveAcesso, chave);
  ASSERT_EQ(envio.protocolo.size(), 15u);
  EXPECT_TRUE(FormatoDeData(envio.dataAutorizacao)) << envio.dataAutorizacao;

  const TRetornoManager cancelamento = LeRetornoEvento(mdfe_.CancelarMDFe(
      chave, envio.protocolo, "Manifesto emitido com o veiculo errado", "2024-03-05T15:00:00", "1", "-03:00"));
  EXPECT_EQ(cancelamento.situacao, "135");
  EXPECT_EQ(cancelamento.descricaoSituacao, "Evento registrado e vinculado a MDF-e");
  EXPECT_EQ(cancelamento.chaveAcesso, chave);
  ASSERT_EQ(cancelamento.protocoloCancelamento.size(), 15u);
  EXPECT_EQ(cancelamento.dataCancelamento, kDataDaAutoridade);

  const auto [chave2, resposta2] = Envia(1235);
  const TRetornoManager envio2 = LeRetornoEnvio(resposta2);
  ASSERT_EQ(envio2.situacao, "100") << resposta2;
  const TRetornoManager encerramento = LeRetornoEvento(mdfe_.EncerrarMDFe(
      chave2, envio2.protocolo, "2024-03-06T10:00:00", "1", "2024-03-06", "32", "3205309", "-03:00", ""));
  EXPECT_EQ(encerramento.situacao, "135");
  EXPECT_EQ(encerramento.chaveAcesso, chave2);
  // The event reader has one pair of fields for any event; the closing's own pair comes from the query.
  ASSERT_EQ(encerramento.protocoloCancelamento.size(), 15u);

  struct Consulta {
    const char* caso;
    std::string chave, protocolo, situacao, letra, descricao;
    std::string protocoloCancelamento, dataCancelamento, protocoloEncerramento, dataEncerramento;
  };
  const Consulta consultas[] = {
      {"cancelled", chave, envio.protocolo, "101", "C", "Cancelamento de MDF-e homologado",
       cancelamento.protocoloCancelamento, kDataDaAutoridade, "", ""},
      {"closed", chave2, envio2.protocolo, "132", "E", "Encerramento de MDF-e homologado", "", "",
       encerramento.protocoloCancelamento, kDataDaAutoridade},
  };
  for (const Consulta& c : consultas) {
    SCOPED_TRACE(c.caso);
    const std::string texto = mdfe_.ConsultarMDFe(c.chave);
    const TRetornoManager r = LeRetornoConsulta(texto);
    EXPECT_EQ(r.situacao, c.situacao) << texto;
    EXPECT_EQ(Letra(r.situacao), c.letra);
    EXPECT_EQ(r.descricaoSituacao, c.descricao);
    EXPECT_EQ(r.chaveAcesso, c.chave);
    EXPECT_EQ(r.protocolo, c.protocolo);
    EXPECT_TRUE(FormatoDeData(r.dataAutorizacao)) << r.dataAutorizacao;
    EXPECT_EQ(r.protocoloCancelamento, c.protocoloCancelamento);
    EXPECT_EQ(r.dataCancelamento, c.dataCancelamento);
    EXPECT_EQ(r.protocoloEncerramento, c.protocoloEncerramento);
    EXPECT_EQ(r.dataEncerramento, c.dataEncerramento);
  }

  // A cancelled manifest cannot be closed: the refusal is read with its reason and no protocol.
  const TRetornoManager recusa = LeRetornoEvento(mdfe_.EncerrarMDFe(
      chave, envio.protocolo, "2024-03-06T10:00:00", "1", "2024-03-06", "32", "3205309", "-03:00", ""));
  EXPECT_EQ(recusa.situacao, "218");
  EXPECT_EQ(Letra(recusa.situacao), "D");
  EXPECT_NE(recusa.descricaoSituacao.find("cancelado"), std::string::npos);
  EXPECT_EQ(recusa.protocoloCancelamento, "");
}

TEST_F(AutoridadeFalsaMDFe, ContingencyIsRegisteredLocallyAsTheManagerReadsIt) {
  mdfe_.setModoOperacao(fiscal::MDFe::moContingencia);
  const auto [chave, resposta] = Envia(1300, "2");
  const TRetornoManager r = LeRetornoEnvio(resposta);
  EXPECT_EQ(r.situacao, "999") << resposta;
  EXPECT_EQ(Letra(r.situacao), "D");  // the manager's correction makes it "P"
  EXPECT_NE(Maiusculas(r.descricaoSituacao).find("REGISTRADA"), std::string::npos) << r.descricaoSituacao;
  EXPECT_EQ(r.chaveAcesso, chave);
  EXPECT_EQ(r.protocolo, "");
  EXPECT_TRUE(FormatoDeData(r.dataAutorizacao)) << r.dataAutorizacao;
  EXPECT_EQ(sefaz_->requests("MDFeRecepcaoSinc"), 0);
}

// The status services of both documents, running and stopped, and the MDF-e's off-line contingency answered
// without a request: the callers test the status against "107" and show the reason otherwise.
TEST(AutoridadeFalsaStatus, BothDocumentsStatusServicesReadAsTheCallersTestThem) {
  const auto& pki = TestPki::get();
  const auto dir = scratchDir("edoc_status");
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  const std::string comum = "UF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioLog=" + (dir / "log").string() +
                            "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                            "\nCaminhoCA=" + pki.ca() + "\n";
  writeText((dir / "cte.ini").string(),
            "[CTE]\n" + comum + "[SP_2]\nCTeStatusServicoV4=" + sefaz.url("CTeStatusServicoV4") + "\n");
  writeText((dir / "mdfe.ini").string(),
            "[MDFE]\n" + comum + "[SVRS_2]\nMDFeStatusServico=" + sefaz.url("MDFeStatusServico") + "\n");
  fiscal::CTe cte;
  cte.LoadConfig((dir / "cte.ini").string());
  fiscal::MDFe mdfe;
  mdfe.LoadConfig((dir / "mdfe.ini").string());

  struct Caso {
    const char* caso;
    std::function<std::string()> consulta;
    bool fora;
    std::string situacao, descricao;
  };
  const Caso casos[] = {
      {"CT-e", [&] { return cte.StatusDoServico(); }, false, "107", "Serviço em Operação"},
      {"MDF-e", [&] { return mdfe.StatusDoServicoMDFe(); }, false, "107", "Serviço em Operação"},
      {"CT-e stopped", [&] { return cte.StatusDoServico(); }, true, "108",
       "Serviço Paralisado Momentaneamente (curto prazo)"},
      {"MDF-e stopped", [&] { return mdfe.StatusDoServicoMDFe(); }, true, "108",
       "Serviço Paralisado Momentaneamente (curto prazo)"},
      {"MDF-e off-line contingency",
       [&] {
         mdfe.setModoOperacao(fiscal::MDFe::moContingencia);
         return mdfe.StatusDoServicoMDFe();
       },
       true, "107",
       "Serviço em Operação (contingência off-line do emitente: o MDF-e é assinado e registrado localmente)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    sefaz.setStatusDown(c.fora);
    const std::string texto = c.consulta();
    const TRetornoManager r = LeRetornoStatus(texto);
    EXPECT_EQ(r.situacao, c.situacao) << texto;
    EXPECT_EQ(r.descricaoRetorno, c.descricao);
    EXPECT_EQ(r.TextoXML(), texto);
  }
  EXPECT_EQ(sefaz.requests("CTeStatusServicoV4"), 2);
  EXPECT_EQ(sefaz.requests("MDFeStatusServico"), 2);
}

}  // namespace
