/*
 * Runs the mode list, the service status labels and the certificate notice of the manager screen
 * on three in-process engines, one each for NF-e, CT-e and MDF-e. Opening a page refills the mode
 * box, with choices that for NF-e and CT-e depend on the engine's state. A status query switches
 * the engine's mode for a moment and restores it on leaving, so the mode chosen for sending
 * survives. The NF-e and MDF-e refreshes disable the button first and restart the status timer
 * only if the certificate has not expired.
 */
#include "edoc/U_eDoc_Nativo.h"

#include <QString>

#include "edoc/U_eDoc_Modos.h"

#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Messages.h"

// The base frame is built before the engines and before this body runs, so the buttons inherited
// from it can take their handlers here. The engines belong to the form and are destroyed with it.
TF_eDoc_Nativo::TF_eDoc_Nativo(ui::Component* owner)
    : TF_eDoc_Frame(owner, "F_eDoc_Nativo"),
      spdNFe(std::make_unique<fiscal::NFe>()),
      spdCTe(std::make_unique<fiscal::CTe>()),
      spdMDFe(std::make_unique<fiscal::MDFe>()) {
  btnImprime->OnClick = ui::Handler(this, &TF_eDoc_Nativo::btnImprimeClick);
  btnPreview->OnClick = ui::Handler(this, &TF_eDoc_Nativo::btnPreviewClick);
  BtnCertificados->OnClick = ui::Handler(this, &TF_eDoc_Nativo::BtnCertificadosClick);
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
  // Clears the global pointer only if it still points at this form, so destroying an older manager
  // does not detach a newer one.
  if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

void TF_eDoc_Nativo::MontaModosNFe() {
  comboModo->clear();
  comboModo->AddItem("Normal");
  // The contingency service the state is allocated to (the company's svc parameter).
  const std::string uf = spdNFe->UF();
  // Without a two-letter state the list holds just "Normal" and "EPEC". "EPEC" is therefore at
  // index 1 or 2 depending on the state, so a mode should be recognised by its text and not by its
  // position.
  if (uf.size() == 2) {
    const std::string svc = SvcDoEstado(uf);
    comboModo->AddItem(svc);
    Label22->SetCaption("Situação " + svc);
  }
  comboModo->AddItem("EPEC");
}

// Compares the name in capitals, so "svc-rs" works too. A name outside the four leaves the
// engine's mode as it was.
void TF_eDoc_Nativo::AlteraModoNFe(const std::string& modo) {
  try {
    const std::string m = QString::fromStdString(modo).toUpper().toStdString();
    if (m == "NORMAL") {
      spdNFe->setModoOperacao(fiscal::moNormal);
      ComboBoxMotivoContingencia->SetItemIndex(-1);
    } else if (m == "EPEC") {
      spdNFe->setModoOperacao(fiscal::moEPEC);
    } else if (m == "SVC-AN") {
      spdNFe->setModoOperacao(fiscal::moSVCAN);
    } else if (m == "SVC-RS") {
      spdNFe->setModoOperacao(fiscal::moSVCRS);
    }
    // Read back from the engine instead of derived from the name, so the reason group and the
    // message follow the mode really set.
    const bool contingencia = spdNFe->modoOperacao() != fiscal::moNormal;
    GroupBoxMotivoContingencia->SetVisible(contingencia);
    ui::MessageDlg(contingencia ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
                                      "Informe o Motivo da Contingência."
                                : std::string("Modo de Emissão alterado com sucesso para Normal"),
                   ui::mtInformation, ui::mbOK);
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       e.what(),
                   ui::mtError, ui::mbOK);
  }
}

void TF_eDoc_Nativo::MontaModosCTe() {
  static const std::string svcSP = "AP PE RR SP PR MG";
  static const std::string svcRS = "AC AL AM BA CE DF ES GO MA PA PB PI RJ RN RO SC SE TO MT MS RS";
  comboModo->clear();
  comboModo->AddItem("Normal");
  comboModo->AddItem("FS-DA");
  const std::string uf = spdCTe->UF();
  // The length test is needed because searching for an empty string succeeds at position 0 and
  // would put a missing state under SVC-SP. Two letters cannot match across entries, since a space
  // separates them.
  if (uf.size() == 2 && svcSP.find(uf) != std::string::npos) {
    comboModo->AddItem("SVC-SP");
    Label22->SetCaption("Situação SVC-SP");
  } else if (uf.size() == 2 && svcRS.find(uf) != std::string::npos) {
    comboModo->AddItem("SVC-RS");
    Label22->SetCaption("Situação SVC-RS");
  }
  comboModo->AddItem("EPEC");
  comboModo->AddItem("NFF");
  DesabilitaModoFSDA(1, true);
}

namespace {

// One status query: "107" is the service in operation, any other code its
// reason; a query that fails says the status could not be checked.
template <class Motor>
std::string TextoStatus(Motor& motor, bool& emOperacao) {
  // Set before the call so that a query that throws leaves the service reported as not in
  // operation.
  emOperacao = false;
  try {
    const TRetornoManager r = LeRetornoStatus(motor.StatusDoServico());
    emOperacao = r.situacao == "107";
    return emOperacao ? "Serviço em operação" : r.descricaoRetorno;
  } catch (const std::exception&) {
    return "Não foi possível verificar o status do serviço";
  }
}

// Gives the MDF-e engine the method name TextoStatus calls, so one template serves all three
// engines. It holds a reference and must not outlive the engine.
struct StatusMDFe {
  fiscal::MDFe& m;
  std::string StatusDoServico() { return m.StatusDoServicoMDFe(); }
};

bool NaLista(const std::string& uf, const std::string& lista) {
  return uf.size() == 2 && lista.find(uf) != std::string::npos;
}

}  // namespace

void TF_eDoc_Nativo::ConsultaStatusNFe() {
  const fiscal::ModoOperacao anterior = spdNFe->modoOperacao();
  // The destructor restores the mode on every way out, including the early return below and an
  // exception. Without it a status check could leave the engine sending in contingency.
  struct Devolve {
    fiscal::NFe& n;
    fiscal::ModoOperacao m;
    ~Devolve() { n.setModoOperacao(m); }
  } devolve{*spdNFe, anterior};
  spdNFe->setModoOperacao(fiscal::moNormal);
  bool emOperacao = false;
  lblSefaz->SetCaption(TextoStatus(*spdNFe, emOperacao));
  // The contingency service is asked only when the normal one is not in operation. The CT-e and
  // MDF-e checks do not stop here.
  if (emOperacao) {
    lblScan->SetCaption("Status do serviço não consultado - SEFAZ em Operação");
    return;
  }
  const std::string uf = spdNFe->UF();
  // Any answer other than "SVC-RS" selects SVC-AN.
  spdNFe->setModoOperacao(SvcDoEstado(uf) == "SVC-RS" ? fiscal::moSVCRS : fiscal::moSVCAN);
  bool contingencia = false;
  lblScan->SetCaption(TextoStatus(*spdNFe, contingencia));
}

void TF_eDoc_Nativo::ConsultaStatusCTe() {
  const fiscal::CTe::ModoOperacao anterior = spdCTe->modoOperacao();
  struct Devolve {
    fiscal::CTe& c;
    fiscal::CTe::ModoOperacao m;
    ~Devolve() { c.setModoOperacao(m); }
  } devolve{*spdCTe, anterior};
  spdCTe->setModoOperacao(fiscal::CTe::moNormal);
  bool emOperacao = false;
  lblSefaz->SetCaption(TextoStatus(*spdCTe, emOperacao));
  const std::string uf = spdCTe->UF();
  if (NaLista(uf, "AP PE RR SP PR MG")) {
    spdCTe->setModoOperacao(fiscal::CTe::moSVCSP);
  } else if (NaLista(uf, "AC AL AM BA CE DF ES GO MA PA PB PI RJ RN RO SC SE TO MT MS RS")) {
    spdCTe->setModoOperacao(fiscal::CTe::moSVCRS);
  } else {
    // A state in neither list has no second service to ask, so only the normal status is queried.
    lblScan->SetCaption("UF não possui servidor de SCAN");
    return;
  }
  bool contingencia = false;
  lblScan->SetCaption(TextoStatus(*spdCTe, contingencia));
}

void TF_eDoc_Nativo::ConsultaStatusMDFe() {
  const fiscal::MDFe::ModoOperacao anterior = spdMDFe->modoOperacao();
  struct Devolve {
    fiscal::MDFe& m;
    fiscal::MDFe::ModoOperacao modo;
    ~Devolve() { m.setModoOperacao(modo); }
  } devolve{*spdMDFe, anterior};
  StatusMDFe motor{*spdMDFe};
  bool emOperacao = false;
  spdMDFe->setModoOperacao(fiscal::MDFe::moNormal);
  lblSefaz->SetCaption(TextoStatus(motor, emOperacao));
  spdMDFe->setModoOperacao(fiscal::MDFe::moContingencia);
  lblScan->SetCaption(TextoStatus(motor, emOperacao));
}

namespace {
// An expiry date of the engine's certificate ("DD/MM/YYYY HH24:MI:SS") that has passed.
bool CertificadoVencido(const std::string& vencimento) {
  // The comparison uses the database clock, not the workstation's, and includes the time of day.
  // An empty date counts as not expired and skips the query.
  return !vencimento.empty() &&
         DataModule_Library->Database1.Session()
                 .QueryValue("SELECT CASE WHEN SYSDATE > TO_DATE(:v, 'DD/MM/YYYY HH24:MI:SS') THEN 1 ELSE 0 END FROM DUAL",
                             {{"v", vencimento}})
                 .AsInteger() == 1;
}
}  // namespace

void TF_eDoc_Nativo::AtualizaStatusNFe() {
  // A disabled button means a refresh is already under way or waiting for its timer, so a second
  // call does nothing.
  if (!btnAtualizaStatus->Enabled()) return;
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  if (forma.descricao == "FS-DA" || forma.descricao == "EPEC") return;
  btnAtualizaStatus->SetEnabled(false);
  exibirLog("Consultando Status do Serviço...", clLogPreto);
  ConsultaStatusNFe();
  // With an expired certificate the button stays off and the log keeps its lines.
  const std::string vencimento = spdNFe->CaminhoCertificado().empty() ? "" : spdNFe->VencimentoCertificado();
  if (CertificadoVencido(vencimento))
    return;
  // ConsultaStatusNFe has already restored the mode, so this tests the user's mode and not the one
  // used for the query.
  TimerAtualizaStatus->SetEnabled(spdNFe->modoOperacao() != fiscal::moEPEC);
  RichProgresso->Clear();
}

// Refreshes the active page. The CT-e branch only queries the status; it touches neither the
// button, the timer nor the certificate.
void TF_eDoc_Nativo::AtualizaStatusPagina() {
  if (PaginaMDFeAtiva()) {
    if (!btnAtualizaStatus->Enabled()) return;
    btnAtualizaStatus->SetEnabled(false);
    exibirLog("Consultando Status do Serviço...", clLogPreto);
    ConsultaStatusMDFe();
    // The status timer runs again only while the certificate has not expired.
    const std::string vencimento = spdMDFe->CaminhoCertificado().empty() ? "" : spdMDFe->VencimentoCertificado();
    if (CertificadoVencido(vencimento))
      return;
    TimerAtualizaStatus->SetEnabled(true);
  } else if (PaginaCTeAtiva()) {
    ConsultaStatusCTe();
  } else {
    AtualizaStatusNFe();
  }
}

void TF_eDoc_Nativo::VerificaVencimentoCertificado(const std::string& tipo) {
  // Emptied first so that a notice from another document type does not remain if this check fails.
  lblInfoCertificado->SetCaption("");
  try {
    long long janela = 50;
    if (Q_Parametros.Active() && !Q_Parametros.IsEmpty())
      janela = Q_Parametros.FieldByName("QTD_DIAS_NOTIFICACAO").AsInteger();
    // An engine without a certificate has no expiry to show.
    std::string vencimento;
    if (tipo == "cte" && !spdCTe->CaminhoCertificado().empty())
      vencimento = spdCTe->VencimentoCertificado();
    else if (tipo == "mdfe" && !spdMDFe->CaminhoCertificado().empty())
      vencimento = spdMDFe->VencimentoCertificado();
    else if (tipo == "nfe" && !spdNFe->CaminhoCertificado().empty())
      vencimento = spdNFe->VencimentoCertificado();
    // Reached for an unknown `tipo` as well as for an engine without a certificate path.
    if (vencimento.empty()) {
      lblInfoCertificado->SetCaption("Data de Validade do Certificado não encontrada!");
      return;
    }
    lblInfoDataCertificado->SetCaption(vencimento.substr(0, 10));
    // Both sides are cut to whole days, so a certificate that expires at any hour today gives 0,
    // even if that hour has passed.
    const db::Value restam = DataModule_Library->Database1.Session().QueryValue(
        "SELECT TRUNC(TO_DATE(:VENCIMENTO, 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(SYSDATE) FROM DUAL",
        {{"VENCIMENTO", vencimento}});
    const long long n = restam.IsNull() ? 0 : static_cast<long long>(restam.AsFloat());
    std::string aviso;
    // Both limits are strict. With the default window of 50, 49 days left shows the countdown,
    // while 50 or more leaves the notice empty.
    if (n > 0 && n < janela)
      aviso = "Faltam " + std::to_string(n) + " Dia(s) para vencer o Certificado Digital!";
    else if (n == 0)
      aviso = "O Certificado Digital Vence Hoje!";
    else if (n < 0)
      aviso = "O Certificado Digital expirou!";
    lblInfoCertificado->SetCaption(aviso);
    if (!aviso.empty()) lblInfoDataCertificado->SetFontColor(QColor(255, 0, 0));
  } catch (const std::exception& e) {
    LibraryApplication().MessageBox(std::string("Não foi possível localizar o certificado digital. Favor verifique o "
                                                "parâmetro \"caminho do certificado\"!\r") +
                                        e.what(),
                                    "Gerenciador e-Doc", ui::MB_ICONERROR);
  }
}

void TF_eDoc_Nativo::PreparaModosEntrada() {
  MontaModosNFe();
  comboModo->SetItemIndex(0);
  ConsultaStatusNFe();
  // Follows the engine's own mode, which the status query above has put back.
  GroupBoxMotivoContingencia->SetVisible(spdNFe->modoOperacao() != fiscal::moNormal);
  lblAmbiente->SetCaption(spdNFe->Ambiente() == 1 ? "Produção" : "Homologação");
}

// Only the MDF-e page queries the service and sets the environment label here. The other pages
// rebuild their mode list and adjust the reason group.
void TF_eDoc_Nativo::PreparaModosPagina(const std::string& pagina) {
  if (pagina == "MDFe") {
    comboModo->SetItems({"Normal", "Contingência"});
    comboModo->SetItemIndex(0);
    ConsultaStatusMDFe();
    GroupBoxMotivoContingencia->SetVisible(spdMDFe->modoOperacao() != fiscal::MDFe::moNormal);
    lblAmbiente->SetCaption(spdMDFe->Ambiente() == 1 ? "Produção" : "Homologação");
  } else if (pagina == "Viagem") {
    MontaModosCTe();
    comboModo->SetItemIndex(0);
    GroupBoxMotivoContingencia->SetVisible(spdCTe->modoOperacao() != fiscal::CTe::moNormal);
  } else {
    MontaModosNFe();
    comboModo->SetItemIndex(0);
    GroupBoxMotivoContingencia->SetVisible(spdNFe->modoOperacao() != fiscal::moNormal);
  }
}

TGerenciadorNativo CriaGerenciadorNativo() {
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(&LibraryApplication());
  F_eDoc_Nativo = f;
  // The engine pointers are borrowed from the form, so they are valid only while it exists and
  // must not be deleted by the caller.
  return {f, f->spdNFe.get(), f->spdCTe.get(), f->spdMDFe.get()};
}
