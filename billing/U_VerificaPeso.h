#pragma once
// TF_VerificaPeso: the weight check a load list passes before it is billed.
// When the truck-scale weighing of the load and the weight shipped on the
// load lists of that weighing differ beyond the tolerance, the billing run
// shows this dialog; billing goes on only when it ends with mrOk, which
// happens only after a supervisor released the divergence with a written
// justification (stored on every load list of the weighing and mailed to the
// supervisor's superiors).
//
// Use (the billing run):
//   auto* f = ui::Form::Create<TF_VerificaPeso>(F_Faturamento);
//   const bool liberado = f->ShowModal() == ui::mrOk;
//   ui::Free(f);
// The weights come from the billing screen's queries Q_Pesagem (the weighing
// of the load list) and Q_PesoRomaneios (the load lists of that weighing),
// which the caller has open; Q_PesoTipoFrota (parameter ID_PESAGEM) and
// Q_Parametros give the limits. The dialog takes them from its owner when the
// owner is the billing screen, else from F_Faturamento; tests may point the
// four members at queries of their own before showing it.
#include <string>

#include "foundation/C_Filter.h"
#include "foundation/C_Form5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_VerificaPeso : public TF_Single_Form5 {
public:
  explicit TF_VerificaPeso(ui::Component* owner);
  ~TF_VerificaPeso() override;

  ui::GroupBox* gbPesagem;
  ui::Label* lblPesagem;
  ui::Label* lblPesoLiquidoPesagem;
  ui::Label* lblTaraPesagem;
  ui::Label* lblPesoBrutoPesagem;
  ui::GroupBox* gbRomaneio;
  ui::Label* lblRomaneio;
  ui::Label* lblPesoLiquidoRomaneio;
  ui::Label* lblCaixasRomaneio;
  ui::Label* lblPesoBrutoRomaneio;
  ui::Label* lblGanchos;
  ui::Label* lblPallets;
  ui::GroupBox* gbMesmaPesagem;
  ui::Label* lblPesoMesmaPesagem;
  ui::Label* lblGanchoMesmaPesagem;
  ui::Label* lblCaixasMesmaPesagem;
  ui::Label* lblPalletMesmaPesagem;
  ui::Label* lblPesoBrutoMesmaPesagem;
  ui::Label* lblRomaneiosMesmaPesagem;
  ui::GroupBox* gbDiferenca;        // net difference of the weighing
  ui::Label* lblDiferenca;
  ui::GroupBox* gbDiferencaEmbarque;  // breakdown when weighed at the loading place
  ui::Label* lblDiferencaCaixaria;
  ui::Label* lblDiferencaTendal;
  ui::Label* lblDiferencaTotal;
  ui::Button* btnLiberarDivergencia;

  // The billing screen's weighing queries (see above).
  db::DataSet* Q_Pesagem = nullptr;
  db::Query* Q_PesoRomaneios = nullptr;
  db::Query* Q_PesoTipoFrota = nullptr;
  db::DataSet* Q_Parametros = nullptr;

  // Weighing net weight minus the weight shipped, computed on show.
  double diferenca = 0;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void btnLiberarDivergenciaClick(ui::Component* sender);

private:
  double Valor(db::DataSet* ds, const std::string& campo) const;
};

// Proves a typed database user and password with a connection of its own
// (the host's session is not touched); the creator reads Conectou and Usuario.
class TF_Verifica_Senha : public TFilter {
public:
  explicit TF_Verifica_Senha(ui::Component* owner);

  ui::Image* Image1;
  ui::Label* Label1;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::Edit* Usuario;
  ui::Edit* Senha;
  db::Database Database_Login{"Database_Senha"};
  bool Conectou = false;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void UsuarioExit(ui::Component* sender);
  void UsuarioKeyDown(ui::Component* sender, int& key, int shift);
  void SenhaKeyDown(ui::Component* sender, int& key, int shift);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
};

// What the justification dialog is about; the caller fills it before showing.
struct TDadosJustificativa {
  double codigoEmpresa = 0;
  std::string tipo;  // "P": load-weight divergence
  double idPesagem = 0;
  double pesagem1 = 0;  // truck-scale net weight
  double pesagem2 = 0;  // weight shipped on the load lists
  double diferenca = 0;
  double limiteMaior = 0, limiteMenor = 0;
  std::string romaneio;  // the load-list numbers of the weighing
  std::string strMensagem;
  std::string usuario;   // the supervisor who logged in
  std::string strJustificativa;  // filled by the dialog: the trimmed justification
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
public:
  explicit TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* owner);

  ui::Panel* pnlMensagem;
  ui::Panel* pnlGrade;
  ui::Panel* pnlCabecalho[5];
  ui::Panel* pnlValor[5];
  ui::Label* lblJustifique;
  ui::Memo* mmJustificativa;
  ui::SpeedButton* B_Gravar;

  TDadosJustificativa dadosJustificativa;
  // The message a failed notice left (empty when it went or was not due);
  // the release is stored either way.
  std::string erroNotificacao;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void FormResize(ui::Component* sender);
  void B_GravarClick(ui::Component* sender);

  // Mails the release notice to the superiors of the releasing user from the
  // company's billing mail account. Returns false, and nothing is sent, when
  // there is no account or no recipient. A failed send raises.
  bool EnviaNotificacao();
};

// The widths of the justification grid's five columns for a panel width:
// four of width / 5 rounded half to even, the fifth the rest.
void LargurasColunasJustificativa(int largura, int larguras[5]);
