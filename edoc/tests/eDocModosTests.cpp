// The group "Gerenciador e-Doc" of both managers: the service manager reads
// the service's operation mode when it is shown (and loses process control
// when the service is out of reach), its mode lists and status queries per
// page; the native manager's lists and status through the engines; and the
// EPEC control with its alert on both.
#include <gtest/gtest.h>

#include <atomic>

#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace edoc::test {
namespace {

std::vector<std::string> Itens(ui::ComboBox* c) {
  std::vector<std::string> v;
  for (int i = 0; i < c->count(); ++i) v.push_back(c->itemText(i).toStdString());
  return v;
}

class Modos : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    Romaneio(10);
    Nota(101, 10, 5001, "D");
    Nota(102, 10, 5002, "A");
    Lista(10);
  }
  // Opens the manager on load list 10 and runs `naTela` while it is shown.
  void Abre(TF_eDoc_Frame* f, const std::function<void()>& naTela) {
    Lista(10);
    bool mostrada = false;
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      mostrada = true;
      naTela();
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(mostrada);
  }
};

// The operation mode the service's settings answer, read when the screen shows.
TEST_F(Modos, TheServiceScreenShowsTheServicesOperationMode) {
  struct Caso {
    const char* modo;
    int item;
    bool motivo;
  } const casos[] = {
      {"NORMAL", 0, false}, {"fsda", 1, true}, {"FS", 1, true},     {"SVCRS", 2, true},
      {"SVCAN", 2, true},   {"EPEC", 3, true}, {"OUTRO", 0, false},
  };
  ServicoNoAr();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    servico->setModo("nfe", c.modo);
    auto* f = Servico();
    Abre(f, [&] {
      EXPECT_EQ(f->comboModo->ItemIndex(), c.item);
      EXPECT_EQ(f->GroupBoxMotivoContingencia->Visible(), c.motivo);
      EXPECT_FALSE(f->pnlStatusComunicacaoManager->Visible());
      EXPECT_TRUE(f->GroupProgresso->Visible());
    });
    EXPECT_FALSE(f->FSemControle);
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "getconfig");
  }
}

TEST_F(Modos, AServiceOutOfReachLeavesTheScreenWithoutProcessControlForGood) {
  ServicoNoAr();
  // The service answers its settings request with an error of its own.
  std::atomic<bool> fora{true};
  servico->on("GET", "/ManagerAPIWeb/nfe/modo", [&](const ManagerRequest& r) -> std::string {
    if (r.query != "getconfig") return "31/12/2099 23:59:59";
    return fora ? "Erro|EIdSocketException|Connection refused" : "ModoOperacao=NORMAL\r\n";
  });
  auto* f = Servico();
  Abre(f, [&] {
    EXPECT_TRUE(f->pnlStatusComunicacaoManager->Visible());
    EXPECT_FALSE(f->GroupProgresso->Visible());
    EXPECT_FALSE(f->GroupGerenciador->Visible());
    EXPECT_EQ(f->MemoMensagemFalhaComunicacao->Text(),
              "Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [EIdSocketException "
              "Connection refused]");
    EXPECT_FALSE(f->btnEnvia->Enabled());
  });
  EXPECT_TRUE(f->FSemControle);
  // The service is back: the panel follows the last show, the lost control stays lost.
  fora = false;
  Abre(f, [&] { EXPECT_FALSE(f->pnlStatusComunicacaoManager->Visible()); });
  EXPECT_TRUE(f->FSemControle);
}

TEST_F(Modos, TheServiceStatusFillsTheGroupAndWaitsForTheTimer) {
  ServicoNoAr();
  Sql("UPDATE TALVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0");
  servico->setTextoStatus("nfe", "AMBIENTE=2|Homologação\r\nMODOATUAL=SVCRS\r\nSCAN=107|Serviço;em operação\r\n"
                                 "NORMAL=108|Serviço Paralisado\r\n[Estatística]\r\nDocumentos=3\r\n");
  auto* f = Servico();
  Abre(f, [&] {
    f->exibirLog("linha anterior", clLogPreto);
    f->btnAtualizaStatus->Click();
    // The company in MS contingencies at SVC-RS; FS-DA is not allowed.
    EXPECT_EQ(Itens(f->comboModo), (std::vector<std::string>{"Normal", "FS-DA (Desabilitado)", "SVC-RS", "EPEC"}));
    EXPECT_EQ(f->comboModo->ItemIndex(), 2);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(f->lblAmbiente->Caption(), "2 Homologação");
    EXPECT_EQ(f->lblScan->Caption(), "Serviço em operação");
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço Paralisado");
    EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
    EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
    EXPECT_TRUE(f->RichProgresso->Lines().empty());
    // A second click before the timer fires asks nothing.
    f->btnAtualizaStatus->Click();
  });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/status"), 1);
}

TEST_F(Modos, StatusRepliesThatStopTheRefresh) {
  ServicoNoAr();
  struct Caso {
    const char* caso;
    std::string status;
    bool painel;
    std::string log;
  } const casos[] = {
      {"expired certificate", "Erro: Certificado vencido em 10/01/2026 23:59:59 - renove o certificado", true, ""},
      {"error reply", "AMBIENTE=2\r\nMODOATUAL=NORMAL\r\nErro|EspdManException|Grupo inexistente", false,
       "EspdManException Grupo inexistente"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    servico->setTextoStatus("nfe", c.status);
    auto* f = Servico();
    Abre(f, [&] {
      f->btnAtualizaStatus->Click();
      EXPECT_EQ(f->pnlStatusComunicacaoManager->Visible(), c.painel);
      if (c.painel) {
        EXPECT_EQ(f->MemoMensagemFalhaComunicacao->Text(),
                  "\n\nAtenção! Certificado vencido em 10/01/2026 23:59:59 ");
      }
      const auto linhas = f->RichProgresso->Lines();
      if (c.log.empty()) {
        EXPECT_FALSE(f->btnAtualizaStatus->Enabled()) << "the button waits while the certificate is expired";
      } else {
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(linhas.back(), c.log);
        EXPECT_EQ(f->RichProgresso->LineColor(static_cast<int>(linhas.size()) - 1), QColor(255, 0, 0));
      }
    });
  }
}

TEST_F(Modos, AnotherCountryHasNoServiceStatus) {
  ServicoNoAr();
  Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA) VALUES (5860)");
  auto* f = Servico();
  Abre(f, [&] { f->btnAtualizaStatus->Click(); });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/status"), 0);
}

// The trip and MDF-e pages read their own lists and status from the service.
TEST_F(Modos, ThePagesOfTheLoadListReadTheirListsAndStatusFromTheService) {
  ViagemDaNota(501, 50, 101);
  MDFeDoRomaneio(601, 10);
  ServicoNoAr();
  servico->setTextoStatus("cte", "AMBIENTE=1|Produção\r\nMODOATUAL=SVCSP|desde 10h\r\nSCAN=107|Em operação\r\n"
                                 "NORMAL=108|Paralisado\r\n[Estatística]\r\n");
  servico->setTextoStatus("mdfe", "AMBIENTE=2 - Homologação\r\nMODOATUAL=CONTINGENCIA\r\nSCAN=107|a\r\nNORMAL=107|b\r\n"
                                  "[Estatística]\r\n");
  auto* f = Servico();
  Abre(f, [&] {
    f->PageControl1->setCurrentWidget(f->TabSheetViagem);
    EXPECT_EQ(Itens(f->comboModo), (std::vector<std::string>{"Normal", "FS-DA", "SVC-RS", "SVC-SP"}));
    EXPECT_EQ(f->comboModo->ItemIndex(), 3);
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible()) << "only FS-DA asks for a reason on the CT-e";
    EXPECT_EQ(f->lblAmbiente->Caption(), "1 Produção");
    EXPECT_EQ(f->lblScan->Caption(), "Em operação");
    EXPECT_EQ(f->lblSefaz->Caption(), "Paralisado");
    EXPECT_EQ(f->btnImprime->Left(), 274);
    // The status button waits for its timer before the next page asks again.
    f->TimerAtualizaStatusTimer(f->TimerAtualizaStatus);
    f->PageControl1->setCurrentWidget(f->TabSheetMDFe);
    EXPECT_EQ(Itens(f->comboModo), (std::vector<std::string>{"Normal", "Contingência"}));
    EXPECT_EQ(f->comboModo->ItemIndex(), 1);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(f->lblAmbiente->Caption(), "2 - Homologação");
    EXPECT_EQ(f->btnImprime->Left(), 351);
    f->PageControl1->setCurrentWidget(f->TabSheetRomaneio);
    EXPECT_EQ(Itens(f->comboModo), (std::vector<std::string>{"Normal", "FS-DA", "SVC-RS", "EPEC"}));
  });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/cte/status"), 1);
  EXPECT_EQ(servico->count("/ManagerAPIWeb/mdfe/status"), 1);
}

// The native lists follow the engines' state.
TEST_F(Modos, TheNativeListsFollowTheEnginesState) {
  struct Caso {
    const char* uf;
    bool fsda;
    std::vector<std::string> nfe, cte;
  } const casos[] = {
      {"SP", true, {"Normal", "SVC-AN", "EPEC"}, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}},
      {"BA", true, {"Normal", "SVC-RS", "EPEC"}, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}},
      {"BA", false, {"Normal", "SVC-RS", "EPEC"}, {"Normal", "FS-DA (Desabilitado)", "SVC-RS", "EPEC", "NFF"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + (c.fsda ? "" : " without FS-DA"));
    auto* f = Nativo();
    f->spdNFe->setUF(c.uf);
    f->spdCTe->setUF(c.uf);
    f->vPermiteContigenciaFSDA = c.fsda;
    f->MontaModosNFe();
    EXPECT_EQ(Itens(f->comboModo), c.nfe);
    f->MontaModosCTe();
    EXPECT_EQ(Itens(f->comboModo), c.cte);
    f->comboModo->SetItemIndex(1);
    TFormaEmissao forma;
    f->LeFormaEmissaoCTe(forma);
    EXPECT_EQ(forma.codigo, 5);
  }
}

TEST_F(Modos, TheNativeStatusAsksTheContingencyServiceOnlyWhenTheStateIsDown) {
  using namespace fiscal::test;
  const auto& pki = TestPki::get();
  const auto dir = scratchDir("edoc_status_nativo");
  FakeSefaz sefaz(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
  writeText((dir / "nfe.ini").string(),
            "[NFE]\nUF=SP\nCNPJ=11222333000181\nAmbiente=2\nDiretorioEsquemas=" + schemaDir() + "\nDiretorioLog=" + (dir / "log").string() +
                "\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                "\nCaminhoCA=" + pki.ca() + "\n[SP_2]\nNFeStatusServico4=" + sefaz.url("NFeStatusServico4") + "\n");
  auto* f = Nativo();
  f->spdNFe->LoadConfig((dir / "nfe.ini").string());
  f->spdNFe->setModoOperacao(fiscal::moEPEC);
  f->ConsultaStatusNFe();
  EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em operação");
  EXPECT_EQ(f->lblScan->Caption(), "Status do serviço não consultado - SEFAZ em Operação");
  EXPECT_EQ(f->spdNFe->modoOperacao(), fiscal::moEPEC) << "the engine's mode is put back";
  // The state's service stopped: its reason, and SVC-AN, which this settings file does not name.
  sefaz.setStatusDown(true);
  f->ConsultaStatusNFe();
  EXPECT_EQ(f->lblSefaz->Caption(), "Serviço Paralisado Momentaneamente (curto prazo)");
  EXPECT_EQ(f->lblScan->Caption(), "Não foi possível verificar o status do serviço");
  EXPECT_EQ(sefaz.requests("NFeStatusServico4"), 2);
  EXPECT_EQ(f->spdNFe->modoOperacao(), fiscal::moEPEC);
  // "Atualiza" in normal mode: the log is cleared and the button waits for the timer; in EPEC nothing is asked.
  sefaz.setStatusDown(false);
  f->spdNFe->setModoOperacao(fiscal::moNormal);
  f->MontaModosNFe();
  f->comboModo->SetItemIndex(0);
  f->exibirLog("linha anterior", clLogPreto);
  f->btnAtualizaStatus->Click();
  EXPECT_EQ(sefaz.requests("NFeStatusServico4"), 3);
  EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
  EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
  EXPECT_TRUE(f->RichProgresso->Lines().empty());
  f->btnAtualizaStatus->SetEnabled(true);
  f->comboModo->SetItemIndex(2);
  f->btnAtualizaStatus->Click();
  EXPECT_EQ(sefaz.requests("NFeStatusServico4"), 3) << "EPEC keeps its mode without asking";
}

// The EPEC control: the timer at the company's interval and the alert of the
// company's NF-e sent in EPEC and not yet authorised, on both managers.
TEST_F(Modos, TheEpecControlCountsTheNotesAwaitingAuthorisation) {
  // Two EPEC notes in processing, one of them of another company's key model; one authorised.
  Nota(103, 10, 5003, "P", 4);
  Nota(104, 10, 5004, "P", 4);
  Nota(105, 10, 5005, "A", 4);
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = REPLACE(CHAVE_ACESSO, '55001', '65001') "
      "WHERE ID_NOTA_FISCAL = 104");
  Nota(106, 10, 5006, "P", 4);
  struct Caso {
    const char* caso;
    int ativa;
    db::Value intervalo;
    bool timer;
    int ms;
    bool aviso;
  } const casos[] = {
      {"every five minutes", 1, 5, true, 300000, false},
      {"switched off", 0, 5, false, 60000, false},
      {"no interval", 1, db::Value(), false, 60000, true},
  };
  for (bool servicoManager : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.caso) + (servicoManager ? " (service)" : " (native)"));
      if (servicoManager && !servico) ServicoNoAr();
      Sql("UPDATE TALVO_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = :a, CONTROLE_EPEC_INTERVALO = :i",
          {{"a", c.ativa}, {"i", c.intervalo}});
      if (c.aviso)
        messages->ExpectDlg("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                            "Por favor Verique!",
                            ui::mtWarning, ui::mbOK);
      TF_eDoc_Frame* f = servicoManager ? static_cast<TF_eDoc_Frame*>(Servico()) : Nativo();
      Abre(f, [&] {
        EXPECT_EQ(f->TimerStandBy->Enabled(), c.timer);
        EXPECT_EQ(f->TimerStandBy->Interval(), c.ms);
        EXPECT_EQ(f->pnlAlerta->Visible(), c.ativa == 1);
        if (c.ativa == 1) {
          EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(),
                    "Documentos em Contingência não Autorizados: 2 (Transmitir)");
        }
        // Once they are authorised, the next tick hides the alert; outside normal mode nothing is counted.
        Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (103, 106)");
        f->comboModo->SetItemIndex(f->comboModo->count() - 1);
        f->TimerStandByTimer(f->TimerStandBy);
        EXPECT_EQ(f->pnlAlerta->Visible(), c.ativa == 1);
        f->comboModo->SetItemIndex(0);
        f->TimerStandByTimer(f->TimerStandBy);
        EXPECT_FALSE(f->pnlAlerta->Visible());
        Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (103, 106)");
      });
      messages->VerifyDone();
    }
  }
}

}  // namespace
}  // namespace edoc::test
