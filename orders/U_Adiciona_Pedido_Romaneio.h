#pragma once
// TF_AdicionaPedidoRomaneio ("Adiciona Pedido ao Romaneio"): a clerk builds one
// load list at a time from the open order list's orders. Left, the company's
// closed orders of the period in no load list (only those the list handed
// over under scratch key 2, when it did); right, the load list being built.
// Orders go in and out, change their loading order, and the load list is sent
// to expedition, where billing takes it. TF_AdicionaPedidoRomaneioCarregamento
// (U_Adiciona_Pedido_Romaneio_Carregamento.h) is the same screen for companies
// that load by loading order; the differences are asked of `Carregamento()`.
// The writes are alocacao_romaneio's, one transaction per action, after every
// check of the action (overdue client, marchant, cost object).
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "orders/AlocacaoRomaneio.h"
#include "orders/ServicosPedido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_DigitacaoPedido;

class TF_AdicionaPedidoRomaneio : public TF_Single_Form5 {
public:
  explicit TF_AdicionaPedidoRomaneio(ui::Component* owner);
  ~TF_AdicionaPedidoRomaneio() override;

  bool Carregamento() const { return carregamento_; }

  // --- controls ----------------------------------------------------------------------
  ui::Panel* pnlTopo;
  ui::Label* lblObservacoes;
  ui::Edit* Edit1;
  ui::CheckBox* chkMeusPedidos;
  ui::RadioGroup* rdgNomeSocialRazaoSocial;
  ui::CheckBox* CHK_FiltroData;
  ui::DateEdit* EDT_DataInicial;
  ui::DateEdit* EDT_DataFinal;
  ui::SpeedButton* B_Filtrar;
  ui::GroupBox* GB_Pedidos;
  ui::DBGrid* DBGrid1;
  ui::Panel* pnlMeio;
  ui::SpeedButton* b_Adiciona_Todos;
  ui::SpeedButton* b_Adiciona;
  ui::SpeedButton* b_Remove_Todos;
  ui::SpeedButton* b_Remove;
  ui::GroupBox* GB_Romaneio;
  ui::DBGrid* DBGrid2;
  ui::Panel* pnlDireita;
  ui::SpeedButton* b_Sobe;
  ui::SpeedButton* b_Desce;
  ui::Panel* pnlRodape;
  ui::Label* Label3;
  ui::Label* Label4;  // number of orders
  ui::Label* Label6;
  ui::Label* Label5;  // load weight
  ui::SpeedButton* b_enviar;
  ui::SpeedButton* b_Romaneio;

  db::Query Q_Pedidos;
  db::DataSource DS_Pedidos{&Q_Pedidos};
  db::Query Q_Pedido_Romaneio;
  db::DataSource DS_Pedido_Romaneio{&Q_Pedido_Romaneio};

  // The four order queries; the opener may replace /*FILTRO_PEDIDOS*/ in the first two.
  std::string Q_PedidosEquipe, Q_PedidosRegiao, Q_PedidoEquipeFiltroData, Q_PedidoRegiaoFiltroData;

  // --- fields ------------------------------------------------------------------------
  std::string clausula_in;
  std::string sequencial_romaneio;  // the load list in the right grid, empty when none
  int ordem_carregamento = 0;
  int count = 0;
  bool existe_romaneio = false;  // a load list was taken through the selection dialog
  std::string vFiltro_digitacao_pedido;
  // The open order list whose company, period, rights and checks the screen uses.
  TF_DigitacaoPedido* Lista = nullptr;

  // --- handlers ----------------------------------------------------------------------
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void b_AdicionaClick(ui::Component* sender);
  void b_Adiciona_TodosClick(ui::Component* sender);
  void b_RemoveClick(ui::Component* sender);
  void b_Remove_TodosClick(ui::Component* sender);
  void b_SobeClick(ui::Component* sender);
  void b_DesceClick(ui::Component* sender);
  void b_EnviarClick(ui::Component* sender);
  void b_RomaneioClick(ui::Component* sender);
  void chkMeusPedidosClick(ui::Component* sender);
  void CHK_FiltroDataClick(ui::Component* sender);
  void B_FiltrarClick(ui::Component* sender);
  void rdgNomeSocialRazaoSocialChange(ui::Component* sender);
  void CliqueTitulo(ui::GridView* grade, ui::GridColumn* coluna);
  void AjustaLayout();

  // --- operations ----------------------------------------------------------------------
  void AtualizaBotaoRomaneio();
  void ValidaRomaneioRoteirizado(double romaneio);
  void HabilitaBotoesRomaneio(double romaneio);
  void AtribuiParametrosPedidos();
  void ReabrePedidos();
  void ReabreRomaneio();
  void ReposicionaRegistro(double pedido);
  void SubstituiFiltroPedidos(const std::string& condicao);

protected:
  TF_AdicionaPedidoRomaneio(ui::Component* owner, std::string_view name, bool carregamento);
  void resizeEvent(QResizeEvent* e) override;

private:
  struct Linha {
    double pedido = 0, cliente = 0, empresa = 0;
    bool marchant = false;
  };
  // Where the orders of an action go: an existing load list, or a new one.
  struct Destino {
    double romaneio = 0;
    alocacao_romaneio::NovoRomaneio novo;
  };
  void Constroi();
  Linha LinhaAtual() const;
  std::vector<Linha> Selecionadas();
  std::vector<Linha> TodasAsLinhas();
  Destino CriaOuSelecionaRomaneio(const Linha& modelo);
  void Inclui(const std::vector<Linha>& lote, const Destino& destino, alocacao_romaneio::Numeracao numeracao);
  void Remove(const std::vector<double>& pedidos);
  void Move(bool adianta);
  void EsvaziaPainel(bool enviado);
  void MostraRomaneio();
  void AtualizaPeso();
  void AtualizaBotoesLinha();
  void AbrePedidosCom(const std::string& sql);
  double Romaneio() const;
  double Empresa() const;
  db::Connection& Conexao();
  const bool carregamento_;
  std::string FSQLRomaneio;
  bool FIsRegiao = false, FIsEquipe = false;
  bool bloqueadoRoteirizador_ = false;
  // 0 while the list handed a selection over: no emission-date condition.
  int filtrarData_ = 1;
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;

// The allocation forms behind "&Gerar Romaneio" of the order list (F_DigitacaoPedido).
class AlocacaoRomaneioPedido : public IAlocacaoRomaneio {
public:
  void Mostra(bool comOrdemCarregamento, const std::string& vFiltro_digitacao_pedido,
              const std::string& filtroPedidos) override;
};
