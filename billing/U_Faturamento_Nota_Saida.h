#pragma once
// TF_Faturamento_Nota_Saida ("Detalhes Nota Fiscal"): the editor of one
// outgoing invoice of the issued-invoice list. The list creates it once,
// owned by itself, and opens it with NovoRegistro, AlteraRegistro or
// ExcluiRegistro on its Q_Nota_Fiscal: every header control is bound to the
// list's DS_Nota_Fiscal, so the invoice being edited is the list's current
// row, and saving the row runs the list's own post rules. The editor keeps
// the invoice's totals in step with its items (edited in
// TF_Faturamento_Nota_Saida_Item), discounts and weighings, and hands taxes
// and title generation to the invoice package.
#include <memory>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Faturamento_Nota_Saida_Item;
class TF_Nota_Faturada;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
public:
  explicit TF_Faturamento_Nota_Saida(ui::Component* owner);
  ~TF_Faturamento_Nota_Saida() override;

  // --- fields ---------------------------------------------------------------------
  std::string Log_Talvo;
  // The order number shown when the editor opened (a changed order is read again).
  std::string numero_pedido;
  int plano_contas_unificado = 0;

  // --- data sets --------------------------------------------------------------------
  db::Query Q_Item_Saida;
  db::UpdateSQL Upd_Item_Saida;
  db::DataSource DS_Item_Saida{&Q_Item_Saida};
  db::Query Q_Desconto_Nota;
  db::UpdateSQL Upd_Desconto_Nota;
  db::DataSource DS_Desconto_Nota{&Q_Desconto_Nota};
  db::Query Q_Total_Desconto;
  db::Query Q_Tributacao_Saida;
  db::DataSource DS_Tributacao_Saida{&Q_Tributacao_Saida};
  db::Query Q_Totais;
  db::Query Q_Titulos;
  db::DataSource DS_Titulos{&Q_Titulos};
  db::Query Q_ValidaPedido;

  // --- header -------------------------------------------------------------------------
  ui::Panel* Panel1 = nullptr;
  ui::DBEdit* DBEdit1 = nullptr;   // "Número" NOTA_SAIDA
  ui::DBEdit* DBEdit2 = nullptr;   // "Espécie" ESPECIE
  ui::DBEdit* DBEdit3 = nullptr;   // "Série" SERIE
  ui::DBEdit* DBEdit4 = nullptr;   // "Pedido" NUMERO_PEDIDO
  ui::SpeedButton* b_pedido = nullptr;
  ui::DBEdit* DBEdit5 = nullptr;   // "Cliente" CODIGO_CLIENTE
  ui::SpeedButton* b_cliente = nullptr;
  ui::DBText* DBTextCliente = nullptr;
  ui::DBEdit* DBEdit6 = nullptr;   // "Categoria Nota" SEQUENCIAL_CATEGORIA_PEDIDO
  ui::SpeedButton* b_categoria = nullptr;
  ui::DBText* DBTextCategoria = nullptr;
  ui::DBDateEdit* DBDateEdit1 = nullptr;  // "Emissão"
  ui::DBDateEdit* DBDateEdit2 = nullptr;  // "Saída"
  ui::Label* LabelSelo = nullptr;
  ui::DBEdit* DBEditSeloNumero = nullptr;
  ui::DBEdit* DBEditSeloDigito = nullptr;
  ui::Label* LabelSeloSerie = nullptr;
  ui::DBEdit* DBEditSeloSerie = nullptr;

  // --- tabs ----------------------------------------------------------------------------
  ui::PageControl* PageControl1 = nullptr;
  ui::TabSheet* TabItens = nullptr;       // "&Itens"
  ui::TabSheet* TabTransporte = nullptr;  // "Trans&porte"
  ui::TabSheet* TabValores = nullptr;     // "&Valores"
  ui::TabSheet* TabTitulos = nullptr;     // "Tít&ulos"

  // "&Itens"
  ui::DBGrid* DBGrid1 = nullptr;
  ui::Panel* Panel4 = nullptr;
  ui::SpeedButton* B_Adiciona = nullptr;
  ui::SpeedButton* B_Modifica = nullptr;
  ui::SpeedButton* B_Exclui = nullptr;
  ui::DBEdit* DBEditEspecieVolumes = nullptr;
  ui::DBEdit* DBEditQuantidadeVolumes = nullptr;
  ui::DBEdit* DBEditMarca = nullptr;
  ui::DBEdit* DBEditPesoLiquido = nullptr;
  ui::DBEdit* DBEditPesoBruto = nullptr;
  ui::DBEdit* DBEditTotalProdutos = nullptr;
  ui::DBMemo* DBMemoObservacaoCorpo = nullptr;

  // "Trans&porte"
  ui::DBEdit* DBEditTransportadora = nullptr;
  ui::SpeedButton* b_transportadora = nullptr;
  ui::DBText* DBTextTransportadora = nullptr;
  ui::DBEdit* DBEditFrete = nullptr;
  ui::DBEdit* DBEditAliquotaFrete = nullptr;
  ui::DBRadioGroup* DBRadioTipoFrete = nullptr;

  // "&Valores"
  ui::Label* LabelTotalProdutos = nullptr;
  ui::Label* LabelTotalDescontos = nullptr;
  ui::Label* LabelTotalNota = nullptr;
  ui::DBGrid* DBGrid3 = nullptr;  // discounts
  ui::Panel* Panel5 = nullptr;
  ui::SpeedButton* b_adiciona_desconto = nullptr;
  ui::SpeedButton* b_modifica_desconto = nullptr;
  ui::SpeedButton* b_exclui_desconto = nullptr;
  ui::DBGrid* DBGrid2 = nullptr;  // taxes
  ui::SpeedButton* b_gerar = nullptr;
  ui::DBText* DBTextCodigoNatureza = nullptr;
  ui::DBText* DBTextDescricaoNatureza = nullptr;
  ui::DBMemo* DBMemoObservacoes = nullptr;

  // "Tít&ulos"
  ui::Edit* Edit1 = nullptr;  // collection kind
  ui::SpeedButton* b_especie_cobranca = nullptr;
  ui::Label* Label24 = nullptr;
  ui::Edit* Edit2 = nullptr;  // sales agent
  ui::SpeedButton* b_agente = nullptr;
  ui::Label* Label25 = nullptr;
  ui::Edit* Edit3 = nullptr;  // payment condition code ("0": none)
  ui::SpeedButton* b_condicao = nullptr;
  ui::Label* Label27 = nullptr;
  ui::DBGrid* DBGrid4 = nullptr;
  ui::SpeedButton* b_GerarTitulo = nullptr;
  ui::SpeedButton* b_adicionartitulo = nullptr;
  ui::SpeedButton* b_modificartitulo = nullptr;

  // --- menus ----------------------------------------------------------------------------
  ui::PopupMenu* PopupDesconto = nullptr;
  ui::PopupMenu* PopupTitulos = nullptr;

  // The item dialog, created with the editor and released with it.
  TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

  // --- operations ---------------------------------------------------------------------------
  // Recomputes the invoice's products total, total and volume count into
  // the invoice row (left in edit; written when the invoice is saved).
  void Atualiza_Totais();
  // The list's current invoice's company branch (upper case).
  std::string RamoAtual() const;
  // The list whose Q_Nota_Fiscal the editor works on.
  TF_Nota_Faturada* Lista() const;

  // --- handlers ---------------------------------------------------------------------------------
  void DesabilitaAlteracoes();
  void FormShow(ui::Component* sender, const ui::NotifyEvent& mostraBase = nullptr);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void PageControl1Change(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void DBEditTransportadoraExit(ui::Component* sender);
  void DBEditFreteExit(ui::Component* sender);
  void Edit1Exit(ui::Component* sender);
  void Edit2Exit(ui::Component* sender);
  void Edit3Exit(ui::Component* sender);
  void b_pedidoClick(ui::Component* sender);
  void b_clienteClick(ui::Component* sender);
  void b_categoriaClick(ui::Component* sender);
  void b_transportadoraClick(ui::Component* sender);
  void b_especie_cobrancaClick(ui::Component* sender);
  void b_agenteClick(ui::Component* sender);
  void b_condicaoClick(ui::Component* sender);
  void B_AdicionaClick(ui::Component* sender);
  void B_ModificaClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void b_adiciona_descontoClick(ui::Component* sender);
  void b_modifica_descontoClick(ui::Component* sender);
  void b_exclui_descontoClick(ui::Component* sender);
  void b_gerarClick(ui::Component* sender);
  void b_GerarTituloClick(ui::Component* sender);
  void b_adicionartituloClick(ui::Component* sender);
  void b_modificartituloClick(ui::Component* sender);

  // The invoice row being edited (the list's Q_Nota_Fiscal) and its key.
  db::Query& Nota() const;
  double ChaveNota() const;
  // Opens the invoice's items, taxes, discounts and titles.
  void AbreDetalhes();

private:
  double RomaneioTela() const;
  bool RomaneioMarchant() const;
  void SalvaNotaEmEdicao();
  void Audita(const std::string& acao, const std::string& texto);
  std::string TextoItem() const;
  void AbreDescontos();
  void AbreTitulos();
  void MostraTotais();
  void BlocoPesoB();
  void Q_Item_SaidaAfterInsert(db::DataSet& d);
  void Q_Item_SaidaBeforePost(db::DataSet& d);
  void Q_Item_SaidaAfterPost();
  void Q_Item_SaidaAfterDelete();
  void GravaDescontos();
  void GeraTributacao(db::Database& banco, double chave);
  void Q_TitulosAfterOpen(db::DataSet& d);
  void VerificaAgenteEspecie();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  double item_saida = 0;
  bool peso_pendente_ = false;
};

extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;
