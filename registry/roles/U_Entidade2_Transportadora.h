#pragma once
// TF_Entidade2_Transportadora ("Detalhes Transportadora"): the carrier role of
// one entity, its single TALVO_VEN.TRANSPORTADORA row (key = the entity's
// code), opened by the entity detail's role button; it reads the entity
// through the detail's global instance. Here: the row's defaults, the ordered
// checks before it is posted, its save with the role link, the manager and the
// close question. The tabs live in their own files: purchase and sale freight
// (_Frete), CT-e and MDF-e with the series per company (_Documentos),
// insurance and certificates (_Seguros), subcontracting and the freight card
// (_Subcontratacao). Each list row is written as it is posted or deleted.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Entidade2_Transportadora_Seguro;
class TF_Entidade2_Transportadora_Serie;
class TF_Entidade2_Transportadora_CND;

class TF_Entidade2_Transportadora : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Transportadora(ui::Component* owner);
  ~TF_Entidade2_Transportadora() override;

  // --- datasets ------------------------------------------------------------------------
  db::Query qryTransportadora;
  db::UpdateSQL updTransportadora;
  db::DataSource DsqryTransportadora{&qryTransportadora};
  db::Query Q_Rateio_Frete_Compra;  // apportionment of purchase freight per company
  db::UpdateSQL updRateio;
  db::DataSource DS_Rateio{&Q_Rateio_Frete_Compra};
  db::Query Q_Transportadora_Frete_Venda;  // sale-freight methods per company
  db::UpdateSQL updFreteVenda;
  db::DataSource DS_FreteVenda{&Q_Transportadora_Frete_Venda};
  db::Query qryTransportadora_Serie;  // series per company, the CT-e view (edited in the series dialog)
  db::UpdateSQL updSerie;
  db::DataSource dsSerie{&qryTransportadora_Serie};
  db::Query Q_SerieEmpresa;  // the same rows, the MDF-e view (series typed in the grid)
  db::UpdateSQL updSerieEmpresa;
  db::DataSource DS_SerieEmpresa{&Q_SerieEmpresa};
  db::Query qryTransportadora_Seguro;
  db::UpdateSQL updSeguro;
  db::DataSource dsSeguro{&qryTransportadora_Seguro};
  db::Query qryCND;
  db::UpdateSQL updCND;
  db::DataSource dsCND{&qryCND};

  // --- screen state --------------------------------------------------------------------
  bool AcionaEventoChkBox = false;        // the CT-e boxes act only while set
  bool AcionaEventoCbxManifesto = false;  // the MDF-e box acts only while set
  std::string MASK_CPF;
  std::string CNPJ_Empresa;  // of the current company; the card calls send it
  bool PermiteAlterarSeguro = false;  // the user's employee right, read at each show
  db::Value config(const char* coluna) const;  // the CTE_* configuration read at creation

  // --- controls ------------------------------------------------------------------------
  ui::Panel* pnlCabecalho;
  ui::DBEdit* edtPlaca;
  ui::DBEdit* edtUfPlaca;
  ui::DBEdit* edtCapacidadeKg;
  ui::DBEdit* edtCapacidadeM3;
  ui::DBEdit* edtGerente;
  ui::SpeedButton* btnGerente;
  ui::DBText* lbNomeGerente;
  ui::PageControl* PageControl1;
  ui::TabSheet* tsFreteCompra;
  ui::TabSheet* tsFreteVenda;
  ui::TabSheet* tsConhecimento;
  ui::TabSheet* tsManifesto;
  ui::TabSheet* tsMonitoramento;
  // Frete Compra
  ui::DBEdit* DBEdit2;  // purchase-freight method
  ui::SpeedButton* b_calculo_frete1;
  ui::DBText* lbCalculoFreteCompra;
  ui::DBCheckBox* DBCheckBox1;  // "Gerar CTRC no Fechamento do Frete"
  ui::DBEdit* edtEspecie;
  ui::DBEdit* edtSerie;
  ui::DBEdit* DBEdit5;  // entry category
  ui::SpeedButton* b_categoria;
  ui::DBText* lbCategoria;
  ui::DBEdit* DBEdit6;  // nature inside the state
  ui::SpeedButton* b_natureza_de;
  ui::DBText* lbNaturezaDE;
  ui::DBEdit* DBEdit7;  // nature outside the state
  ui::SpeedButton* b_natureza_fe;
  ui::DBText* lbNaturezaFE;
  ui::GridTableView* DBGrid1;  // apportionment
  ui::SpeedButton* b_adiciona_rateio;
  ui::SpeedButton* b_exclui_rateio;
  // Frete Venda
  ui::PageControl* PageControlFrete;
  ui::TabSheet* tsFrete;
  ui::TabSheet* tsSubcontratacao;
  ui::GridTableView* DBGrid2;  // sale-freight methods
  ui::Label* lbDicaFreteVenda;
  ui::SpeedButton* b_adiciona;
  ui::SpeedButton* b_modifica;
  ui::SpeedButton* b_exclui;
  ui::DBCheckBox* cbAceitaObsSubcontrato;
  ui::GroupBox* gbMonitoramento;
  ui::DBCheckBox* CbDescontarTaxaMonitoramento;
  ui::DBEdit* edtTaxaMonitoramento;
  ui::DBRadioGroup* rgFormaDesconto;
  ui::DBCheckBox* cbComestivel;
  ui::DBCheckBox* cbNaoComestivel;
  ui::DBCheckBox* ckbEnviarEmailTransp;
  ui::DBEdit* edtAutoTextoTransp;
  ui::SpeedButton* btnAutoTextoTransp;
  ui::Label* lbAutoTextoTransp;
  // Subcontratação
  ui::DBCheckBox* cbxSubcontratado;
  ui::DBRadioGroup* rdgTipoSubcontrato;
  ui::DBEdit* dbeEmpresaLocalPag;
  ui::SpeedButton* btnPesquisaEmpresaLocalPag;
  ui::DBText* lbEmpresaLocalPag;
  ui::DBEdit* dbeEspecieTituloPag;
  ui::SpeedButton* btnPesquisaEspecieTituloPag;
  ui::DBText* lbEspecieTituloPag;
  ui::DBEdit* dbeContaContabilPag;
  ui::SpeedButton* btnPesquisaContaContabilPag;
  ui::DBText* lbContaContabilPag;
  ui::GroupBox* gbCartao;  // "Cartão", shown for "CIOT Automático"
  ui::PageControl* PageControl2;
  ui::TabSheet* tsDadosCartao;
  ui::TabSheet* tsPortador;
  ui::DBEdit* dbeBanco;
  ui::SpeedButton* btnPesquisaBanco;
  ui::DBText* lbBanco;
  ui::DBEdit* dbeNumeroCartao;
  ui::DBLookupComboBox* DBLookupComboBox1;  // card type
  ui::DBEdit* dbeNumeroControle;
  ui::DBEdit* dbeStatus;
  ui::DBEdit* dbePortadorNome;
  ui::DBEdit* dbePortadorRG;
  ui::DBEdit* dbePortadorCPF;
  ui::DBDateEdit* dtpPortadorNascimento;
  ui::DBLookupComboBox* DBLookupComboBox2;  // phone operator
  ui::DBLookupComboBox* DBLookupComboBox3;  // property type
  ui::DBDateEdit* dtpResideDesde;
  ui::SpeedButton* SpeedButton2;  // "Consultar"
  ui::SpeedButton* SpeedButton3;  // "Incluir Cartão"
  // Conhecimento de Transporte
  ui::PageControl* PageControlCTe;
  ui::TabSheet* tsCTeGeral;
  ui::TabSheet* tsSeguro;
  ui::TabSheet* tsCND;
  ui::PageControl* PageControlGeral;
  ui::TabSheet* tsGeral;
  ui::TabSheet* tsConfigEmpresa;  // "Configuração por Empresa"
  ui::CheckBox* chkGerarConhecimentoTransporte;
  ui::DBEdit* edtSerieTransporte;
  ui::CheckBox* ckbUtilizaSerieForaDoEstado;
  ui::DBEdit* edtSerieForaEstado;
  ui::DBEdit* edtSituacaoTributariaPisCofins;
  ui::SpeedButton* btnPesquisaSituacaoTributariaPisCofins;
  ui::DBText* lbSituacaoTributaria;
  ui::DBEdit* edtAliquotaPis;
  ui::DBEdit* edtAliquotaCofins;
  ui::DBEdit* edtRNTRC;
  ui::DBEdit* edtRNTRCValidade;
  ui::DBEdit* edtRNTRCSituacao;
  ui::Panel* pnlBotoesConfigEmpresa;
  ui::SpeedButton* btnIncluirconfempresa;
  ui::SpeedButton* btnAlterarconfempresa;
  ui::SpeedButton* btnExcluirconfempresa;
  ui::GridTableView* cxgConfigEmpresa;
  ui::Panel* pnlBotoesSeguro;
  ui::SpeedButton* btnIncluirSeguro;
  ui::SpeedButton* btnAlteraSeguro;
  ui::SpeedButton* btnExcluiSeguro;
  ui::GridTableView* grdSeguro;
  std::vector<ui::MenuItem*> itensMenuSeguro;
  ui::Panel* pnlBotoesCND;
  ui::SpeedButton* btnIncluirCND;
  ui::SpeedButton* btnAlterarCND;
  ui::SpeedButton* btnExcluiCND;
  ui::GridTableView* cxGridCND;
  // Manifesto de Documentos Fiscais
  ui::CheckBox* cbxGerarManifesto;
  ui::DBEdit* edtRNTRCManifesto;
  ui::DBLookupComboBox* cbxTipoEmitente;
  ui::DBLookupComboBox* cbxTipoTransportador;
  ui::DBEdit* edtCategoriaPedido;
  ui::SpeedButton* btnCategoriaPedido;
  ui::DBText* lbCategoriaPedido;
  ui::DBCheckBox* cbGeraMdfeAutomatico;
  ui::GroupBox* gbSerieEmpresa;  // "Série por Empresa"
  ui::SpeedButton* B_IncluiSerieEmpresa;
  ui::SpeedButton* B_ExcluiSerieEmpresa;
  ui::GridTableView* cxGridSerieEmpresa;
  // Monitoramento Viagem
  ui::DBCheckBox* cbUtilizaSistemaMonitoramento;

  // The dialogs the screen owns.
  TF_Entidade2_Transportadora_Seguro* F_Entidade2_Transportadora_Seguro = nullptr;
  TF_Entidade2_Transportadora_Serie* F_Entidade2_Transportadora_Serie = nullptr;
  TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND = nullptr;

  // --- the record --------------------------------------------------------------------------
  db::Field& F(const char* campo) { return qryTransportadora.FieldByName(campo); }
  bool Editando() const;
  void HabilitaGrava();
  // Edit state (insert when the entity has no carrier row yet).
  void Edita();
  // Writes the carrier row and its role link; true, or the failure passed on (row back in edit).
  bool GravaTransportadora();
  // Posts a pending carrier change (its checks run) and puts the row back into edit state; false when refused.
  bool PostaTransportadora();

  // --- handlers: the record (this file) -------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void QryTransportadoraAfterOpen(db::DataSet& ds);
  void QryTransportadoraAfterInsert(db::DataSet& ds);
  void QryTransportadoraBeforePost(db::DataSet& ds);
  void btnGerenteClick(ui::Component* sender);
  void edtGerenteExit(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);

  // --- purchase and sale freight (_Frete) ------------------------------------------------------
  void b_calculo_frete1Click(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DBCheckBox1Click(ui::Component* sender);
  void HabilitaCTRC(bool ligado);
  void b_categoriaClick(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void b_natureza_deClick(ui::Component* sender);
  void b_natureza_feClick(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void DBEdit7Exit(ui::Component* sender);
  void Q_Rateio_Frete_CompraBeforePost(db::DataSet& ds);
  void b_adiciona_rateioClick(ui::Component* sender);
  void b_exclui_rateioClick(ui::Component* sender);
  void DBGrid1ColExit(ui::GridColumn* coluna);
  void DBGrid1KeyDown(ui::GridColumn* coluna, int& key);
  void Q_Transportadora_Frete_VendaBeforePost(db::DataSet& ds);
  void b_adicionaClick(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluiClick(ui::Component* sender);
  void DBGrid2ColEnter(ui::GridColumn* coluna);
  void DBGrid2ColExit(ui::GridColumn* coluna);
  void DBGrid2EditButtonClick(ui::GridColumn* coluna);
  void CbDescontarTaxaMonitoramentoClick(ui::Component* sender);
  void HabilitaMonitoramento(bool ligado);
  void ckbEnviarEmailTranspClick(ui::Component* sender);
  void controlaCheckEnvEmail();
  void btnAutoTextoTranspClick(ui::Component* sender);
  void edtAutoTextoTranspExit(ui::Component* sender);

  // --- CT-e and MDF-e (_Documentos) -------------------------------------------------------------
  void chkGerarConhecimentoTransporteClick(ui::Component* sender);
  void ckbUtilizaSerieForaDoEstadoClick(ui::Component* sender);
  void btnPesquisaSituacaoTributariaPisCofinsClick(ui::Component* sender);
  void edtSituacaoTributariaPisCofinsExit(ui::Component* sender);
  // The PIS/COFINS situation check; an empty code ends the calling action silently.
  bool ValidaSituacaoTributariaPisCofins();
  void btnIncluirconfempresaClick(ui::Component* sender);
  void btnAlterarconfempresaClick(ui::Component* sender);
  void btnExcluirconfempresaClick(ui::Component* sender);
  void cxgConfigEmpresaExit(ui::Component* sender);
  void qryTransportadora_SerieBeforePost(db::DataSet& ds);
  void cbxGerarManifestoClick(ui::Component* sender);
  void cbxTipoEmitenteCloseUp(ui::Component* sender);
  void btnCategoriaPedidoClick(ui::Component* sender);
  void edtCategoriaPedidoExit(ui::Component* sender);
  void B_IncluiSerieEmpresaClick(ui::Component* sender);
  void B_ExcluiSerieEmpresaClick(ui::Component* sender);
  void cxGridSerieEmpresaExit(ui::Component* sender);
  void HabilitaExclusaoSerieEmpresa();
  void AbreSerieEmpresa();
  // Writes the MDF-e list's pending rows (the grid is left, or the carrier is saved).
  void GravaSerieEmpresa();

  // --- insurance and certificates (_Seguros) -----------------------------------------------------
  void btnIncluirSeguroClick(ui::Component* sender);  // include, modify and delete by the sender
  void qryTransportadora_SeguroBeforePost(db::DataSet& ds);
  void btnIncluirCNDClick(ui::Component* sender);  // include, modify and delete by the sender
  void LePermissaoSeguro();

  // --- subcontracting and the card (_Subcontratacao) --------------------------------------------
  void cbxSubcontratadoClick(ui::Component* sender);
  void rdgTipoSubcontratoClick(ui::Component* sender);
  bool ValidaTipoSubcontratacao(int indice);
  void PreencheDadosPagamento();
  void btnPesquisaEmpresaLocalPagClick(ui::Component* sender);
  void dbeEmpresaLocalPagExit(ui::Component* sender);
  void btnPesquisaEspecieTituloPagClick(ui::Component* sender);
  void dbeEspecieTituloPagExit(ui::Component* sender);
  void btnPesquisaContaContabilPagClick(ui::Component* sender);
  void dbeContaContabilPagExit(ui::Component* sender);
  void btnPesquisaBancoClick(ui::Component* sender);
  void dbeBancoExit(ui::Component* sender);
  void PageControl2Changing(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);  // "Consultar"
  void SpeedButton3Click(ui::Component* sender);  // "Incluir Cartão"
  // The commitment check of the payable account: the statement's condition on E (TALVO_GER.EMPENHO).
  static std::string CondicaoEmpenho();
  // Puts the card boxes' keys into them from the row (0 when empty).
  void MostraListasCartao();

  // Messages: a refusal (the icon given) that moves the focus and stops silently.
  [[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo, ui::Control* foco = nullptr,
                           bool seNaoFocado = true);
  void Foca(ui::Control* c);

private:
  void CriaCabecalho();
  void CriaFreteCompra();
  void CriaFreteVenda();
  void CriaSubcontratacao();
  void CriaConhecimento();
  void CriaManifesto();
  void CriaListas();
  void CriaListasFrete();
  void CriaListasDocumentos();
  void CriaListasSeguros();
  void CodigoKeyDown(ui::Component* sender, int& key, int shift);
  void AbreListas();
  db::Query qryConfig;  // CTE_* of CONFIG_TALVO
};

extern TF_Entidade2_Transportadora* F_Entidade2_Transportadora;

namespace registro {
// Sets an unbound lookup box on the entry of that key (the first entry, "0", when none).
void MostraChave(ui::DBLookupComboBox* caixa, const std::string& chave);
}  // namespace registro
