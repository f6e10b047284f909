#include "edoc/U_eDoc.h"

#include "edoc/U_eDoc_Modos.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cctype>

#include "foundation/LibraryApplication.h"
#include "platform/ui/Events.h"

namespace {

std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

TF_eDoc::TF_eDoc(ui::Component* owner) : TF_eDoc_Frame(owner, "F_eDoc") {
  lblImpressao = new ui::Label(this, "lblImpressao", GroupGerenciador);
  lblImpressao->SetCaption("Impressão");
  lblImpressao->SetBounds(8, 114, 90, 16);
  CheckUtilizaImpressaoEdoc = new ui::CheckBox(this, "CheckUtilizaImpressaoEdoc", GroupGerenciador);
  CheckUtilizaImpressaoEdoc->SetCaption("Utilizar Gerenciador eDoc");
  CheckUtilizaImpressaoEdoc->SetBounds(110, 112, 170, 20);
  ComboBoxImpressoras = new ui::ComboBox(this, "ComboBoxImpressoras", GroupGerenciador);
  ComboBoxImpressoras->SetStyle(ui::ComboStyle::DropDownList);
  ComboBoxImpressoras->SetBounds(110, 130, 260, 22);
  ComboBoxImpressoras->SetVisible(false);
  CheckUtilizaImpressaoEdoc->OnClick = ui::Handler(this, &TF_eDoc::CheckUtilizaImpressaoEdocClick);
  ComboBoxImpressoras->OnChange = ui::Handler(this, &TF_eDoc::ComboBoxImpressorasChange);
  btnImprime->OnClick = ui::Handler(this, &TF_eDoc::btnImprimeClick);
  btnPreview->OnClick = ui::Handler(this, &TF_eDoc::btnPreviewClick);
  BtnCertificados->OnClick = ui::Handler(this, &TF_eDoc::BtnCertificadosClick);
  OnCloseQuery = [this](ui::Component* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  // The list as designed, until the service's own list is read.
  comboModo->SetItems({"Normal", "FS-DA", "SVC-AN", "EPEC"});
  comboModo->SetItemIndex(0);
  // The MDF-e page's preview is the service's DAMDFE; the other pages' the print run's.
  btnPreview->OnClick = [this](ui::Component* s) {
    if (AbaMDFeAtiva())
      previewMDFe();
    else
      btnPreviewClick(s);
  };
}

TF_eDoc::~TF_eDoc() {
  if (F_eDoc == this) F_eDoc = nullptr;
}

void TF_eDoc::AtualizaParametrosEdoc() {
  TF_eDoc_Frame::AtualizaParametrosEdoc();
  Conexao.ConfiguraConexaoManager(EmpresaTela(), {},
                                  "Atenção");
  delimitador = Conexao.delimitador();
}

void TF_eDoc::VerificaVencimentoCertificado(const std::string& tipo) {
  const TAvisoCertificado aviso = ::VerificaVencimentoCertificado(Conexao, tipo, EmpresaTela());
  lblInfoCertificado->SetCaption(aviso.aviso);
  lblInfoDataCertificado->SetCaption(aviso.dataCertificado);
  lblInfoDataCertificado->SetFontColor(aviso.vermelho ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

void TF_eDoc::PreparaModosPagina(const std::string& pagina) {
  if (pagina == "Viagem") {
    ListaModosCTeServico();
    atualizarStatusCTe();
  } else if (pagina == "Romaneio") {
    ListaModosNFeServico();
  } else if (pagina == "MDFe") {
    CarregaModosMDFe();
    ConsultaStatusMDFeServico();
  }
}

// --- emission modes and status through the service ---------------------------------------------

namespace {

std::string MaiusculasTexto(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string SemQuebras(const std::string& retorno) {
  std::string s;
  for (size_t i = 0; i < retorno.size(); ++i) {
    if (retorno[i] == '\r' && i + 1 < retorno.size() && retorno[i + 1] == '\n') {
      s += ' ';
      ++i;
    } else {
      s += retorno[i];
    }
  }
  return Apara(s);
}

}  // namespace

void TF_eDoc::ListaModosNFeServico() {
  AtualizaParametrosEdoc();
  const std::string svc = Q_Parametros.IsEmpty() ? "SVC-AN" : Q_Parametros.FieldByName("SVC").AsString();
  comboModo->SetItems({"Normal", "FS-DA", svc, "EPEC"});
  DesabilitaModoFSDA(1, true);
}

void TF_eDoc::ListaModosCTeServico() {
  comboModo->SetItems({"Normal", "FS-DA", "SVC-RS", "SVC-SP"});
  DesabilitaModoFSDA(1, true);
}

void TF_eDoc::CarregaModosMDFe() { comboModo->SetItems({"Normal", "Contingência"}); }

std::string TF_eDoc::validarStatus(const std::string& retorno) {
  const TStatusServicoEdoc status = LeTextoStatusServico(SemQuebras(retorno));
  lblAmbiente->SetCaption(status.ambiente);
  const std::string modo = status.modo;
  const std::string m = MaiusculasTexto(modo);
  if (m == "NORMAL")
    comboModo->SetItemIndex(0);
  else if (m == "FSDA" || m == "FS")
    comboModo->SetItemIndex(1);
  else if (m == "SVCAN" || m == "SVCRS")
    comboModo->SetItemIndex(2);
  else if (m == "EPEC")
    comboModo->SetItemIndex(3);
  GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
  lblScan->SetCaption(status.scan);
  lblSefaz->SetCaption(status.normal);
  return modo;
}

void TF_eDoc::AtualizaStatusNFe() {
  if (!btnAtualizaStatus->Enabled()) return;
  TFormaEmissao forma;
  LeFormaEmissaoNFe(forma);
  if (forma.descricao == "FS-DA" || forma.descricao == "EPEC") return;
  btnAtualizaStatus->SetEnabled(false);
  exibirLog("Consultando Status do Serviço...", clLogPreto);
  const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/nfe/status");
  if (VerificaCertificadoVencido(retorno)) return;
  btnAtualizaStatus->SetEnabled(false);
  ListaModosNFeServico();
  if (MaiusculasTexto(validarStatus(retorno)) != "EPEC") {
    validaException(retorno);
    TimerAtualizaStatus->SetEnabled(true);
  } else {
    TimerAtualizaStatus->SetEnabled(false);
  }
  RichProgresso->Clear();
}

void TF_eDoc::LeStatusCTeServico(const std::string& retorno) {
  const TStatusServicoEdoc status = LeTextoStatusServico(retorno);
  lblAmbiente->SetCaption(status.ambiente);
  const std::string dez = MaiusculasTexto(status.modo.substr(0, 10));
  if (dez.find("NORMAL") != std::string::npos)
    comboModo->SetItemIndex(0);
  else if (dez.find("FSDA") != std::string::npos)
    comboModo->SetItemIndex(1);
  else if (dez.find("SVCRS") != std::string::npos)
    comboModo->SetItemIndex(2);
  else if (dez.find("SVCSP") != std::string::npos)
    comboModo->SetItemIndex(3);
  GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() == 1);
  lblScan->SetCaption(status.scan);
  lblSefaz->SetCaption(status.normal);
}

void TF_eDoc::atualizarStatusCTe() {
  if (!btnAtualizaStatus->Enabled()) return;
  btnAtualizaStatus->SetEnabled(false);
  exibirLog("Consultando Status do Serviço...", clLogPreto);
  const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/cte/status");
  if (VerificaCertificadoVencido(retorno)) return;
  btnAtualizaStatus->SetEnabled(false);
  validaException(retorno);
  LeStatusCTeServico(retorno);
  RichProgresso->Clear();
  TimerAtualizaStatus->SetEnabled(true);
}

void TF_eDoc::ConsultaStatusMDFeServico() {
  if (!btnAtualizaStatus->Enabled()) return;
  btnAtualizaStatus->SetEnabled(false);
  exibirLog("Consultando Status do Serviço...", clLogPreto);
  const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/mdfe/status");
  if (VerificaCertificadoVencido(retorno)) return;
  btnAtualizaStatus->SetEnabled(false);
  validaException(retorno);
  lerStatusServicoMDFe(retorno);
  RichProgresso->Clear();
  TimerAtualizaStatus->SetEnabled(true);
}

void TF_eDoc::AtualizaStatusPagina() {
  if (PaginaMDFeAtiva())
    ConsultaStatusMDFeServico();
  else if (PaginaCTeAtiva())
    atualizarStatusCTe();
  else
    AtualizaStatusNFe();
}

std::string TF_eDoc::retornaModoCTe() {
  const std::string retorno = Conexao.Consulta("/ManagerAPIWeb/cte/modo", "getconfig");
  validaException(retorno);
  const std::string maiusculo = MaiusculasTexto(retorno);
  if (maiusculo.find("MODOOPERACAO=FSDA") == std::string::npos) return "NORMAL";
  const size_t a = retorno.find("AMBIENTE=");
  std::string ambiente = a == std::string::npos ? "" : retorno.substr(a + 9);
  for (char& c : ambiente)
    if (c == '|') c = ' ';
  for (size_t p; (p = ambiente.find("#$")) != std::string::npos;) ambiente.replace(p, 2, " ");
  lblAmbiente->SetCaption(!ambiente.empty() && ambiente[0] == '2' ? "Homologação" : "Produção");
  comboModo->SetItemIndex(1);
  GroupBoxMotivoContingencia->SetVisible(true);
  return "CONTINGENCIA";
}

void TF_eDoc::LeModoOperacaoServico() {
  try {
    std::string modo;
    if (PaginaCTeAtiva()) {
      modo = retornaModoCTe();
    } else {
      const std::string retorno =
          Conexao.Consulta(PaginaMDFeAtiva() ? "/ManagerAPIWeb/mdfe/modo" : "/ManagerAPIWeb/nfe/modo", "getconfig");
      // An error reply is no mode either.
      validaException(retorno);
      modo = Apara(net::ValorConfiguracao(retorno, "ModoOperacao"));
    }
    const std::string m = MaiusculasTexto(modo);
    if (m == "NORMAL")
      comboModo->SetItemIndex(0);
    else if (m == "FSDA" || m == "FS")
      comboModo->SetItemIndex(1);
    else if (m == "SVCAN" || m == "SVCRS")
      comboModo->SetItemIndex(2);
    else if (m == "EPEC")
      comboModo->SetItemIndex(3);
    GroupBoxMotivoContingencia->SetVisible(comboModo->ItemIndex() != 0);
    ExibeAvisoComunicacao(false, "");
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    // Without the service the screen must not process documents.
    FSemControle = true;
    ExibeAvisoComunicacao(true, std::string("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está "
                                            "ativo. [") +
                                    e.what() + "]");
  }
}

void TF_eDoc::AoSairRomaneio() {
  for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe, &Q_NotasDestinadas,
                       &Q_Parametros, &Q_ParametrosVendas, &Q_NFeSelecionada, &Q_CTeSelecionado, &Q_Observacoes})
    q->Close();
}

void TF_eDoc::PosicionaBotoesImpressao(int esquerdaRotulo) { btnImprime->SetLeft(esquerdaRotulo + 1); }

void TF_eDoc::CarregaPreferenciasServico() {
  ComboBoxImpressoras->clear();
  const bool utiliza = !Q_UsuarioPreferencias.FieldByName("ID_ENTIDADE").IsNull() &&
                       Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").AsInteger() == 1;
  if (!utiliza) {
    CheckUtilizaImpressaoEdoc->SetChecked(false);
    ComboBoxImpressoras->SetVisible(false);
    return;
  }
  if (CheckUtilizaImpressaoEdoc->Checked())
    CheckUtilizaImpressaoEdocClick(CheckUtilizaImpressaoEdoc);
  else
    CheckUtilizaImpressaoEdoc->SetChecked(true);
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(ui::Component*) {
  if (!CheckUtilizaImpressaoEdoc->Checked()) {
    ComboBoxImpressoras->clear();
    ComboBoxImpressoras->SetVisible(false);
    if (Q_UsuarioPreferencias.Active()) Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
    return;
  }
  ComboBoxImpressoras->SetVisible(true);
  if (!Q_UsuarioPreferencias.Active()) return;
  Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(1);
  const std::string guardada = Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString();
  std::vector<std::string> impressoras;
  if (!Q_Parametros.Active()) AtualizaParametrosEdoc();
  const std::string texto = Q_Parametros.IsEmpty() ? "" : Q_Parametros.FieldByName("IMPRESSORAS_EDOC").AsString();
  size_t inicio = 0;
  while (true) {
    const size_t p = texto.find(';', inicio);
    const std::string parte = Apara(texto.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio));
    if (!parte.empty()) impressoras.push_back(parte);
    if (p == std::string::npos) break;
    inicio = p + 1;
  }
  ComboBoxImpressoras->SetItems(impressoras);
  int escolhida = impressoras.empty() ? -1 : 0;
  for (size_t i = 0; i < impressoras.size(); ++i)
    if (impressoras[i] == guardada) escolhida = static_cast<int>(i);
  ComboBoxImpressoras->SetItemIndex(escolhida);
}

void TF_eDoc::ComboBoxImpressorasChange(ui::Component*) {
  if (Q_UsuarioPreferencias.Active() && ComboBoxImpressoras->ItemIndex() >= 0)
    Q_UsuarioPreferencias.FieldByName("IMPRESSORA").SetAsString(ComboBoxImpressoras->Text());
}

void TF_eDoc::gravaPreferenciasUsuario() {
  auto& q = Q_UsuarioPreferencias;
  if (!q.Active()) return;
  if (q.State() == db::DataSetState::Browse) q.Edit();
  if (CheckUtilizaImpressaoEdoc->Checked()) {
    q.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(1);
    if (!ComboBoxImpressoras->Text().empty()) q.FieldByName("IMPRESSORA").SetAsString(ComboBoxImpressoras->Text());
  } else {
    q.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
    q.FieldByName("IMPRESSORA").SetAsString("");
  }
  q.FieldByName("ID_ENTIDADE").SetAsFloat(vEntidadePreferencias);
  q.Post();
  q.ApplyUpdates();
  q.CommitUpdates();
}

void TF_eDoc::FormCloseQuery(ui::Component*, bool& canClose) {
  canClose = true;
  // Closing never stops because of the preferences, but a save that failed is told, and its
  // pending change dropped.
  try {
    gravaPreferenciasUsuario();
  } catch (const std::exception&) {
    if (Q_UsuarioPreferencias.State() != db::DataSetState::Browse) Q_UsuarioPreferencias.Cancel();
    Q_UsuarioPreferencias.CancelUpdates();
    ui::MessageDlg("Atenção! Não foi possível gravar as preferências de impressão do usuário!", ui::mtWarning,
                   ui::mbOK);
  }
}

IImplementsEdoc* CriaGerenciadorServico() {
  auto* f = ui::Form::Create<TF_eDoc>(&LibraryApplication());
  F_eDoc = f;
  return f;
}
