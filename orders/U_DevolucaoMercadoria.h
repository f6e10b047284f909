#pragma once
// TF_DevolucaoMercadoria ("Devolução de Produtos"): where a return of goods
// starts. The clerk picks the company and the returned invoice (its order,
// client, carrier, and the store-network distribution order that billed it),
// marks the returned items with their quantity and the amount granted back,
// chooses the kind of return, its scope and the weight-loss box, and opens the
// return wizard. The screen holds one transaction around the wizard: what the
// wizard and the screens it opens write is committed only when the wizard
// ends concluded, else all of it is rolled back.
#include <functional>
#include <string>

#include "foundation/C_Form.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_DevolucaoMercadoria : public TF_Single_Form {
public:
  explicit TF_DevolucaoMercadoria(ui::Component* owner);
  ~TF_DevolucaoMercadoria() override;

  // Opens the return wizard modally on this screen (filled by the wizard's unit).
  static std::function<void(TF_DevolucaoMercadoria&)>& AbreAssistente();

  // --- the return context the wizard and the screens it opens read
  ui::RadioGroup* DezeziRadioGroup1;  // kind of return, 0-8
  ui::RadioGroup* DezeziRadioGroup2;  // 0 "Parcial", 1 "Integral"
  ui::CheckBox* CheckBox1;            // "Quebra de Peso"
  ui::DBLookupComboBox* DBLookupComboBox1;  // company
  double PedidoDevolucao = 0;
  double NotaSaidaDevolucao = 0;
  int PedidoAgrupado = 0;
  double ClienteDevolucao = 0;
  double FornecedorDevolucao = 0;
  double ValorDevolucao = 0;
  std::string PlacaVeiculoDevolucao, NumeroLacreDevolucao;
  double TransportadoraDevolucao = 0;
  db::MemTable Q_WorkItemPedido;
  db::DataSource DS_WorkItemPedido{&Q_WorkItemPedido};
  db::Query Q_InstrucaoTitulo;
  db::Query Q_Parametros;
  ui::SpeedButton* SpeedButton4;  // takes the current returned item back
  // written by the wizard
  double IdDevolucaoPedido = 0;
  bool DevolucaoConcluida = false;
  int AssistenteAberto = 0;

  // --- the rest of the screen
  db::Query Q_Empresa;
  db::Query Q_Nota;
  db::Query Q_ItemPedido;
  db::DataSource DS_ItemPedido{&Q_ItemPedido};
  ui::Edit* Edit_Nota;
  ui::Label* lblCliente;
  ui::Label* lblPedido;
  ui::Edit* Edit_Placa;
  ui::Edit* Edit_Lacre;
  ui::GridTableView* GridItens;
  ui::GridTableView* GridDevolvidos;
  ui::SpeedButton* b_adiciona;   // marks the current order item as returned
  ui::SpeedButton* b_assistente; // "&Assistente"
  ui::Label* lblValor;

  int Empresa() const;
  void Edit_NotaExit(ui::Component* sender);
  void b_adicionaClick(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void b_assistenteClick(ui::Component* sender);
  // The value and the amount granted back over the returned items.
  void AtualizaValor();
  double TotalDesconto();

private:
  void Limpa();
};

extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;
