#include "edoc/U_eDoc.h"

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
  OnCloseQuery = [this](ui::Component* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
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
  // The service's own mode lists and status queries come with its send functions.
  if (pagina == "MDFe") comboModo->SetItems({"Normal", "Contingência"});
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
  // Closing never stops because of the preferences.
  try {
    gravaPreferenciasUsuario();
  } catch (const std::exception&) {
  }
}

IImplementsEdoc* CriaGerenciadorServico() {
  auto* f = ui::Form::Create<TF_eDoc>(&LibraryApplication());
  F_eDoc = f;
  return f;
}
