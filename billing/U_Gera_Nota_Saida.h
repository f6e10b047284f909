#pragma once
// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): the billing clerk builds outgoing
// invoices by hand for the billing screen's current load list: client and
// order category, the header (number, species, series), then products of the
// load list's orders one by one through TF_Gera_Nota_Saida_Produto, each item
// taking free weighed lots of its order items. Leaving computes the taxes of
// the last invoice, deletes invoices without items and undoes the billing of
// the load list when no invoice is left.
//
// Opened by the billing run, a transaction is already open on the session:
// everything the screen writes joins it and nothing commits, so the run stays
// all or nothing. Opened from "Dis&tribuir", every block and save commits by
// itself.
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Faturamento;
class TF_Gera_Nota_Saida_Produto;

namespace db {
class Database;
}

// What a header insert needs; the numbers come from NumeraEInsereNotaSaida.
struct TCabecalhoNotaSaida {
  double empresa = 0;
  double romaneio = 0;
  double pedido = 0;
  double cliente = 0;
  double categoria = 0;
  double transportadora = 0;
  db::TDateTime emissao = 0, saida = 0;
  db::Value especieVolumes, marca;
  int utiliza_nfe = 0;
  int tipo_ambiente = 0;
  int controla_formulario = 0;
  std::string serieEmpresa, especieEmpresa;
};

struct TNotaGerada {
  double sequencial = 0;
  double provisorio = 0;  // greatest "NF" number + 200
  double numero = 0;
  std::string serie, especie;
};

// Reads the provisional, category or NF-e number and inserts the header in one
// transaction (the database layer's write lock), or inside the transaction
// the caller left open, which then commits nothing here. Two sessions never
// read the same greatest number.
TNotaGerada NumeraEInsereNotaSaida(db::Database& base, const TCabecalhoNotaSaida& c);

class TF_Gera_Nota_Saida : public TF_Single_Form {
public:
  explicit TF_Gera_Nota_Saida(ui::Component* owner);
  ~TF_Gera_Nota_Saida() override;

  // --- controls --------------------------------------------------------------------
  ui::SpeedButton* b_executa;     // "&Gerar Nota"
  ui::SpeedButton* SpeedButton1;  // "&Adiciona"
  ui::SpeedButton* SpeedButton2;  // "&Remove"
  ui::SpeedButton* SpeedButton3;  // "&Nova Nota"
  ui::SpeedButton* b_Detalhe;     // "&Detalhes"
  ui::MenuItem* GerarNota1;       // F9
  ui::Panel* Panel1;
  ui::Edit* Edit2;  // client
  ui::Label* LabelCliente;
  ui::SpeedButton* b_cliente;
  ui::Edit* Edit3;  // order category
  ui::Label* LabelCategoria;
  ui::SpeedButton* b_categoria;
  ui::DateEdit* DataEmissao;
  ui::DateEdit* DataSaida;
  ui::Label* LabelNota;
  ui::CheckBox* CheckBox1;  // "Utiliza Pauta"
  ui::GridTableView* GridPedido;
  ui::GridTableView* GridItemPedido;
  ui::GridTableView* GridItemSaida;
  ui::Label* LabelTotalPecas;
  ui::Label* LabelTotalQuilos;
  ui::Label* LabelPesoDistribuido;

  // --- data sets ----------------------------------------------------------------------
  db::Query Q_Pedido;
  db::Query Q_Item_Pedido;
  db::Query Q_Item_Saida;
  db::UpdateSQL Upd_Item_Saida;
  db::Query Q_Produto;  // the product typed in the item dialog, per order item
  db::DataSource DS_Pedido{&Q_Pedido};
  db::DataSource DS_Item_Pedido{&Q_Item_Pedido};
  db::DataSource DS_Item_Saida{&Q_Item_Saida};

  // --- state ---------------------------------------------------------------------------
  double nota_saida = 0;
  double item_saida = 0;
  double item_saida_produto = 0;
  double peso_bruto = 0;
  double peso_liquido = 0;
  int utiliza_nfe = 0;
  int tipo_ambiente = 0;
  // The lots the item being saved takes (every component and substitute).
  std::vector<double> lotesItem;

  // The billing screen the load list comes from (the owner, or F_Faturamento).
  TF_Faturamento* Faturamento() const;
  double Romaneio() const;
  double EmpresaRomaneio() const;
  bool ModoC() const;  // DISTRIBUIR "C": per product over the whole load list
  db::TDateTime DataFaturamento() const;
  // True while the billing run's transaction is open: nothing here commits.
  bool DentroDoFaturamento() const;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void b_executaClick(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  // Runs one action of the item dialog, then frees it and writes the header's totals and weights again.
  void ComDialogoProduto(const std::function<void()>& acao);
  void SpeedButton3Click(ui::Component* sender);
  void b_DetalheClick(ui::Component* sender);
  void b_clienteClick(ui::Component* sender);
  void b_categoriaClick(ui::Component* sender);
  void Edit2Exit(ui::Component* sender);
  void Edit3Exit(ui::Component* sender);

  void AtivaQuery();
  void Atualiza_Totais();
  void Atualiza_Pesos();
  void AbrePesoDistribuido();
  // TRIBUTACAO of every item of the current invoice (nothing without items).
  void Tributacao();

  // Item dialog steps (the dialog's product exit, checks and commit hook).
  void AbreProduto(const std::string& codigoProduto);
  double QuantidadeFaturada(double sequencialProduto) const;
  db::Value PrecoPauta(double sequencialProduto) const;
  void Q_Item_SaidaAfterInsert(db::DataSet& d);
  void Q_Item_SaidaBeforePost(db::DataSet& d);
  void Q_Item_SaidaAfterPost();
  void MarcaLotesItem(bool exclusao);
  // Frees the lots of item_saida.
  void LiberaLotesItem();

  // Runs a block: joined to the open transaction, or in its own committed one.
  void Bloco(const std::function<void()>& trabalho);

  TF_Gera_Nota_Saida_Produto* Dialogo = nullptr;

private:
  // The free lots of the load list for the where-clause (ordinary or "C" mode), at most limite rows.
  void LeLotes(const std::string& filtro, const db::Params& p, double limite, double& bruto, double& embalagem);
  db::Query Q_Parametros;
  double pedidoTotal_ = 0;
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;

// Shows the screen modally for the billing screen's current load list and releases it.
void MostraGeraNotaSaida(TF_Faturamento& tela);
