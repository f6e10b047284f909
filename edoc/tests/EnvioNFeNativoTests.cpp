// Sending NF-e from the native manager, end to end: "Envia" on the load-list
// page builds each ticked note's text, the NF-e engine converts, signs and
// sends the batch to the fake tax authority, and the notes come back
// authorised, denied, refused or still in processing.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "edoc/tests/EnvioNFeTestSupport.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace edoc::test {
namespace {

using namespace fiscal::test;

// Drives the native manager's load-list page against an in-process fake of the tax authority and
// checks the notes' rows, the log and the number of requests that arrived. SetUp starts the fake
// and writes an ini file naming it for each service listed here; Envia loads that file into a new
// form and sends through the shared EnviaNa, with a hook that runs just ahead. Tests shape the
// outcome before sending, by the notes they insert, by editing textos_, or by scripting the
// receipt answer with ReciboRoteirizado. One test calls the contingency correction directly and
// sends nothing.
const char* const kServicos[] = {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                                 "NFeStatusServico4", "NFeRecepcaoEvento4"};

// The fake lives as long as the fixture, and its request counters run on over several sends in one
// test, so a second send is judged against the count taken before it.
class EnvioNativo : public EnvioNFeTeste {
protected:
  void SetUp() override {
    EnvioNFeTeste::SetUp();
    const auto& pki = TestPki::get();
    // The directory carries the running test's name, so the ini, XML and log files of one test do
    // not mix with another's.
    dir_ = scratchDir(std::string("envio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    std::string ini = "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() +
                      "\nDiretorioXmlDestinatario=" + (dir_ / "xml").string() +
                      "\nDiretorioLog=" + (dir_ / "log").string() + "\nCaminhoCertificado=" + pki.clientPfx() +
                      "\nSenhaCertificado=" + pki.password + "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\n";
    for (const char* s : kServicos) ini += std::string(s) + "=" + sefaz_->url(s) + "\n";
    // The event service is listed a second time under [AN_2], beside the state's [SP_2], so an
    // event looked up in either section reaches the same fake.
    ini += "[AN_2]\nNFeRecepcaoEvento4=" + sefaz_->url("NFeRecepcaoEvento4") + "\n";
    ini_ = (dir_ / "nfeConfig.ini").string();
    writeText(ini_, ini);
  }

  // A native manager with the engine set up for the fake authority: its load-list page sent.
  std::string Envia(const std::function<void(TF_eDoc_Nativo*)>& antes = {}) {
    auto* f = Nativo();
    f->spdNFe->LoadConfig(ini_);
    // antes runs inside the callback given to EnviaNa, with the form already created and
    // configured, so a test can tick notes or choose a mode on the very form that is sent.
    return EnviaNa(f, [&] {
      if (antes) antes(f);
    });
  }

  // The receipt query answered with this batch status and, per key, this note status.
  void ReciboRoteirizado(const std::string& cStatLote, const std::map<std::string, std::string>& cStatNota) {
    // The arguments are captured by value because the service calls this handler later, during the
    // send, when the caller's temporaries are gone.
    sefaz_->addService("NFeRetAutorizacao4", [=](const std::string&) {
      std::string protocolos;
      // Each protocol gets the same number and time; just the key and the status differ, so the
      // key alone ties an answer to its note. With an empty map no protNFe is written at all.
      for (const auto& [chave, cStat] : cStatNota)
        protocolos += "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE</verAplic><chNFe>" + chave +
                      "</chNFe><dhRecbto>2026-12-18T10:00:00-03:00</dhRecbto><nProt>135260000000999</nProt>"
                      "<digVal>AAAA</digVal><cStat>" + cStat + "</cStat><xMotivo>Motivo " + cStat +
                      "</xMotivo></infProt></protNFe>";
      return "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
             "<verAplic>FAKE</verAplic><nRec>351000000000777</nRec><cStat>" + cStatLote +
             "</cStat><xMotivo>" + (cStatLote == "104" ? "Lote processado" : "Lote em processamento") +
             "</xMotivo><cUF>35</cUF><dhRecbto>2026-12-18T10:00:00-03:00</dhRecbto>" + protocolos +
             "</retConsReciNFe>";
    });
  }

  std::filesystem::path dir_;
  std::string ini_;
  std::unique_ptr<FakeSefaz> sefaz_;
};

TEST_F(EnvioNativo, ThreeTickedNotesComeBackAuthorisedWithProtocolReceiptAndXml) {
  // Ids 101 to 103 get numbers 7001 to 7003, so a log line that names a number can be traced to
  // its row.
  for (int i = 1; i <= 3; ++i) NotaEnviavel(100 + i, 7000 + i);
  const std::string log = Envia();
  for (int id = 101; id <= 103; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Coluna(id, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(id, "PROTOCOLO").size(), 15u) << Coluna(id, "PROTOCOLO");
    EXPECT_NE(Coluna(id, "DATA_AUTORIZACAO"), "(null)");
    EXPECT_NE(Coluna(id, "NUMERO_RECIBO"), "(null)");
    EXPECT_EQ(Coluna(id, "USUARIO_TRANSMISSAO"), "FATURISTA");
    // Its outgoing invoice is issued from now on, as billing shows and counts it.
    EXPECT_EQ(session->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :id", {{"id", id}})
                  .AsString(),
              "I");
    const std::string xml = Coluna(id, "ARQUIVO_NFE");
    EXPECT_NE(xml.find("<nfeProc"), std::string::npos);
    EXPECT_NE(xml.find(ChaveDe(id)), std::string::npos);
  }
  // One batch, one receipt query.
  EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), 1);
  // A second query would mean that the first answer, which already held the three results, was not
  // taken as final.
  EXPECT_EQ(sefaz_->requests("NFeRetAutorizacao4"), 1);
  for (const char* linha : {"Montando lote de envio NFe...", "NFe 7001 adicionado ao lote.",
                            "NFe 7003 adicionado ao lote.", "Enviando Lote...aguardando retorno da SEFAZ",
                            "Processando retorno...", "NFe: 000007001 : Autorizado o uso da NF-e"})
    EXPECT_NE(log.find(linha), std::string::npos) << linha << "\n" << log;
  // vermelhas_ counts the red lines of the log, so zero means the send reported no problem on the
  // way.
  EXPECT_EQ(vermelhas_, 0) << log;
}

TEST_F(EnvioNativo, TheSelectionChecksRefuseBeforeAnythingIsSent) {
  struct Caso {
    const char* nome;
    int notas;
    bool umaEmProcessamento;
    bool contingenciaSemMotivo;
    const char* aviso;
  } const casos[] = {
      {"51 notes", 51, false, false, "Atenção! Envio não permitido, selecione no máximo 50 NFe´s"},
      {"one in processing among typing ones", 3, true, false,
       "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe em "
       "Processamento."},
      {"contingency without reason", 2, false, true, "Atenção! Informe o motivo da Contingência para prosseguir! "},
  };
  // Each case takes its ids and numbers from its own block: 1000, 1100 and 1200. The largest case
  // uses 51, so a step of 100 keeps the blocks apart.
  int base = 1000;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    for (int i = 0; i < c.notas; ++i) Nota(base + i, 10, base + i, "D");
    // Kept before base moves on, because the hook below still needs the first id of this case.
    const int primeira = base;
    base += 100;
    Envia([&](TF_eDoc_Nativo* f) {
      // Ticked as the user sees them; the situation is read again at the click.
      if (c.notas > 50) messages->ExpectBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção", ui::IDNO);
      // In the 51-note case the question about keeping the first 50 is answered No, so all 51 stay
      // ticked and the limit is met at the click.
      f->b_SelecionarTodosClick(f);
      if (c.umaEmProcessamento)
        Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = :id", {{"id", primeira}});
      if (c.contingenciaSemMotivo) {
        // The mode is picked by position, as the last entry of the list, so this relies on EPEC
        // staying at the end.
        f->comboModo->SetItemIndex(static_cast<int>(f->comboModo->Items().size()) - 1);  // EPEC
        // Two blanks and not an empty text: a reason made of spaces must count as no reason.
        f->ComboBoxMotivoContingencia->SetText("  ");
      }
      messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    });
    // No note may have changed by the refused send. The expected counts are 51, then 3 - 1 = 2
    // because the test itself moved one to P, then 2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'D'"),
              c.notas - (c.umaEmProcessamento ? 1 : 0));
    EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), 0);
    // Checked within the loop, so a warning that did not appear is reported under the case that
    // expected it.
    messages->VerifyDone();
  }
}

TEST_F(EnvioNativo, AReceiptOtherThanProcessedLeavesTheNotesInProcessingWithTheReceiptStored) {
  NotaEnviavel(101, 7001);
  NotaEnviavel(102, 7002);
  // Status 105 with no protocols: the batch was received but there is no result for any note, so
  // the receipt number is what a later query has to go by.
  ReciboRoteirizado("105", {});
  const std::string log = Envia();
  for (int id : {101, 102}) {
    EXPECT_EQ(Coluna(id, "SITUACAO"), "P");
    EXPECT_NE(Coluna(id, "NUMERO_RECIBO"), "(null)");
  }
  EXPECT_NE(log.find("Lote em processamento"), std::string::npos) << log;
}

TEST_F(EnvioNativo, EachProtocolSetsItsNoteAndTypingAgainResetsTheEmissionForm) {
  NotaEnviavel(101, 7001);
  NotaEnviavel(102, 7002);
  // Registered in EPEC earlier, now refused: back to typing in the normal form.
  NotaEnviavel(103, 7003, 4);
  // The batch itself is processed (104), yet its notes part ways: 100 gives A, 110 gives G and 539
  // gives D. The status of the batch therefore must not be applied to the notes.
  ReciboRoteirizado("104", {{ChaveDe(101), "100"}, {ChaveDe(102), "110"}, {ChaveDe(103), "539"}});
  Envia();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(101, "PROTOCOLO"), "135260000000999");
  // The authority's 10:00 at -03:00 on the firm's clock.
  EXPECT_EQ(Coluna(101, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI')"), "18/12/2026 09:00");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "G");
  EXPECT_EQ(Coluna(103, "SITUACAO"), "D");
  // Note 103 entered with form 4. Once it is back in typing, both the form and the contingency
  // reason have to be cleared, or the next send would still carry the marks of the old one.
  EXPECT_EQ(Coluna(103, "FORMA_EMISSAO"), "1");
  EXPECT_EQ(Coluna(103, "JUSTIFICATIVA_CONTINGENCIA"), "(null)");
}

TEST_F(EnvioNativo, AnEpecRegistrationIsSentAgainAloneAndAuthorised) {
  NotaEnviavel(101, 7001, 4);
  const std::string log = Envia([&](TF_eDoc_Nativo* f) {
    f->comboModo->SetItemIndex(static_cast<int>(f->comboModo->Items().size()) - 1);
    // An ASSERT leaves just the function it stands in, here the lambda: on failure the send would
    // still go on, without the reason and the engine's mode set below.
    ASSERT_EQ(f->comboModo->Text(), "EPEC");
    f->ComboBoxMotivoContingencia->SetText("SEFAZ FORA DO AR");
    // The engine holds a mode of its own beside the one chosen in the list, and both are set to
    // EPEC here.
    f->spdNFe->setModoOperacao(fiscal::moEPEC);
  });
  // Two different messages are expected from one click: the EPEC event first, then one ordinary
  // authorisation of the same note.
  EXPECT_EQ(sefaz_->epecEvents(), 1);
  EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), 1) << "the single send past the mode";
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log;
  EXPECT_NE(log.find("Envio NFe..."), std::string::npos) << log;
  EXPECT_NE(Coluna(101, "ARQUIVO_NFE").find("<nfeProc"), std::string::npos);
}

TEST_F(EnvioNativo, TheContingencyCorrectionActsOnlyForItsModes) {
  // The key's fixed positions feed the checks below: 35 state, 2403 year and month, 11222333000181
  // CNPJ, 55 model, 001 series, 000007001 number, 4 emission form, 00001234 code, 5 check digit.
  const std::string chaveEpec = "3524031122233300018155001000007001400001234" "5";
  struct Caso {
    const char* modo;
    const char* codigo;
    const char* motivo;
    const char* situacao;
    const char* codigoFinal;
    const char* descricaoInicio;
  } const casos[] = {
      {"EPEC", "124", "124 - EPEC recebido pelo Sistema de Contingência Eletrônica", "P", "124",
       "NFe emitida em Contingência EPEC"},
      {"FS-DA", "999", "Nota REGISTRADA 999", "P", "999", "NFe emitida em Contingência FS-DA"},
      // Another mode: the code alone decides.
      {"SVC-AN", "124", "124 - EPEC recebido", "D", "124", "124 - EPEC recebido"},
      {"EPEC", "468", "Rejeição: NF-e com Tipo Emissão = 4, sem EPEC correspondente", "D", "468",
       "Rejeição: NF-e com Tipo Emissão = 4, sem EPEC correspondente\rPor Favor Aguarde o Compartilhamento do "
       "Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente."},
      {"Normal", "100", "Autorizado o uso da NF-e", "A", "100", "Autorizado o uso da NF-e"},
  };
  // One form serves all the cases, since the correction is called directly and the mode arrives as
  // an argument and not from the list.
  auto* f = Nativo();
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modo) + " " + c.codigo);
    // Both records are new in each turn, so a field left unset cannot pass on the value of the
    // case before.
    TRetornoManager reply, r;
    reply.chaveAcesso = chaveEpec;
    reply.situacao = c.codigo;
    reply.descricaoSituacao = c.motivo;
    f->AjustaRetornoContingencia(101, reply, r, false, c.modo);
    EXPECT_EQ(r.id_documento, 101);
    // The mode and the code work together: 124 under EPEC gives P, but the same 124 under SVC-AN
    // gives D. Under EPEC, 468 gives D and gains advice after the original reason, and 100 gives
    // A.
    EXPECT_EQ(r.situacao, c.situacao);
    EXPECT_EQ(r.codigoRetorno, c.codigoFinal);
    EXPECT_EQ(r.descricaoRetorno, c.descricaoInicio);
    // True for all five cases, even "Normal" and "FS-DA", because it comes from the key's emission
    // form and not from the mode passed in.
    EXPECT_TRUE(r.EPEC) << "emission form 4 in the key";
    EXPECT_EQ(r.numero_documento, "000007001");
    EXPECT_EQ(r.serie_documento, "001");
    EXPECT_EQ(r.modeloDocumento, "55");
  }
}

TEST_F(EnvioNativo, ALayoutThreeTenTextIsRefusedByTheConverterAndTheNotesStayInTyping) {
  NotaEnviavel(101, 7001);
  // Edited after NotaEnviavel, which registers the note's text, and before Envia, which has it
  // built; in another order the change would be lost or come too late.
  textos_[101] = replaceLine(textos_[101], "versao_A02=", "versao_A02=3.10");
  const std::string log = Envia();
  EXPECT_NE(log.find("Leiaute 3.10 da NF-e não é aceito"), std::string::npos) << log;
  // Just the presence of red is checked, because the converter's message may take more than one
  // line.
  EXPECT_GT(vermelhas_, 0);
  // Nothing left the desk: the note is as it was.
  EXPECT_EQ(Coluna(101, "SITUACAO"), "D");
  EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), 0);
}

TEST_F(EnvioNativo, AFailureToStoreTheTextIsLoggedInRedAndTheSendGoesOn) {
  NotaEnviavel(101, 7001);
  // Makes the storing of the built text fail. The stored copy is not a condition for sending, so
  // the note must still reach A, with a single red line to tell of it.
  falhaAoGravar_ = true;
  const std::string log = Envia();
  EXPECT_NE(log.find("Problemas ao gravar o arquivo TX2 da NFe!"), std::string::npos) << log;
  EXPECT_EQ(vermelhas_, 1) << log;
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");

  // A refusal while building leaves no complete text: nothing is sent and the note stays in typing.
  NotaEnviavel(102, 7002);
  // Cutting at the last SALVAR drops the closing command and what follows, so the text starts a
  // note but never completes it.
  textos_[102] = textos_[102].substr(0, textos_[102].rfind("SALVAR"));
  // The first half of the test has already sent one batch, so the count is taken here and
  // compared, instead of expecting zero.
  const int enviados = sefaz_->requests("NFeAutorizacao4");
  Envia();
  EXPECT_EQ(Coluna(102, "SITUACAO"), "D");
  EXPECT_EQ(sefaz_->requests("NFeAutorizacao4"), enviados);
}

}  // namespace
}  // namespace edoc::test
