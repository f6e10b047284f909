#pragma once
// TF_Nota_Entrada_Detalhe_Item_Novo "Detalhes Item Entrada": one item of a
// purchase invoice — material, warehouse, remittance returned, quantities,
// values and the average cost at which it enters stock, the CFOP and the
// item's taxes on the tax tabs. It edits the header form's Q_Item_Entrada in
// place (the header opens it with NovoRegistro or AlteraRegistro) and reads
// the invoice from the header's row. The values and taxes are those of
// U_Nota_Entrada_Detalhe_Item_NovoCusto, _NovoTributos and _NovoValidacao.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoTributos.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner);

  // The header form whose item dataset and invoice row this screen edits.
  TF_Nota_Entrada_Detalhe_Novo* Cabecalho = nullptr;
  // Binds the edits to the header's item data source.
  void Liga(db::DataSource* fonte);

  // The upper area: the material and its panels, the values, the stock group and the taxes.
  ui::Panel* Panel1;
  ui::Panel* pnlCodigo;
  ui::Panel* pnlCodigoProduto;
  ui::DBEdit* DBEdit1;  // CODIGO_MATERIAL
  ui::SpeedButton* b_fornecedor;
  ui::DBEdit* DBEdit_NomeMaterial;
  ui::Panel* pnlNotaSaida;  // "Nota Remessa"
  ui::DBEdit* edtNotaRemessa;
  ui::SpeedButton* btnNotaRemessa;
  ui::Panel* pnlFabricante;  // "Código Fabricante"
  ui::Edit* Edit1;
  ui::Panel* pnlAplicacaoDireta;
  ui::DBCheckBox* cbTipoAplicacao;  // "Aplicação Direta"
  ui::DBMemo* DBMemo1;              // DETALHES
  ui::Panel* pnlValores;
  ui::DBEdit* DBEdit11;  // CODIGO_ALMOXARIFADO
  ui::SpeedButton* b_almoxarifado;
  ui::DBEdit* DBEdit_NomeAlmoxarifado;
  ui::Label* lblQuantidadeCaixa;  // "Quantidade Caixas / Peças"
  ui::DBEdit* DBEdit19;           // QUANTIDADE_CAIXA
  ui::DBEdit* DBEdit13;           // QUANTIDADE_CONVERSAO, "Quantidade Compra"
  ui::DBLookupComboBox* DBLookupComboBox1;  // CODIGO_UNIDADE_MEDIDA
  ui::DBEdit* DBTxtQdtEstoque;    // QUANTIDADE_UND, "Quantidade Estoque"
  ui::DBEdit* DBTxtDescUnidadeEntrada;
  ui::DBEdit* DBEdit3;   // VALOR_UNITARIO_ITEM
  ui::DBEdit* DBEdit12;  // PERCENTUAL_DESCONTO_ITEM
  ui::DBEdit* DBEdit17;  // VALOR_DESCONTO_ITEM
  ui::DBEdit* DBEdit14;  // VALOR_MERCADORIA, "Valor Total"
  ui::DBEdit* DBEdit15;  // VALOR_IPI
  ui::DBEdit* DBEdit46;  // VALOR_FRETE
  ui::DBEdit* DBTxtDespesas;     // DESPESAS_ACESSORIAS
  ui::DBEdit* DBTxtDescontoNota; // DESCONTO_NOTA
  ui::GroupBox* grpEstoque;  // "Estoque"
  ui::Label* Label10;
  ui::DBEdit* DBEdit10;  // VALOR_UNITARIO, "Custo Médio Unitário" (never typed)
  ui::DBCheckBox* cbIcms;
  ui::DBCheckBox* cbIpi;
  ui::DBCheckBox* cbPis;
  ui::DBCheckBox* cbCofins;
  ui::DBCheckBox* CBICMSST;
  ui::DBCheckBox* cbxDifAliquota;
  ui::GroupBox* GroupBox1;  // "Tributação"
  ui::SpeedButton* btnVisualizaRegrasImpostos;
  ui::DBCheckBox* cbNaoConsideraDesconto;  // "Não Considerar Desconto nos Impostos"

  // The tax tabs.
  ui::PageControl* PageControl4;
  ui::TabSheet* TabSheet10;  // "ICMS"
  ui::TabSheet* TSICMSST;
  ui::TabSheet* TabSheet12;  // "IPI"
  ui::TabSheet* TabSheet13;  // "PIS/COFINS"
  ui::TabSheet* TabSheet14;  // "ISS"
  ui::TabSheet* TabIVA;
  ui::TabSheet* tbDifal;
  ui::TabSheet* tbPrevidencia;
  // The social-security withholding: the item's flag, its tax and service types and the two
  // withholdings' pages with their release boxes.
  ui::DBCheckBox* chkPossuiContribuicao;  // "Possui Retenção da Contribuição Previdenciária"
  ui::DBEdit* edtTipoImposto;             // CODIGO_TIPO_IMPOSTO
  ui::DBEdit* edtTipoServico;             // CODIGO_TIPO_SERVICO
  ui::PageControl* pgctrlPrevidRetencoes;
  ui::TabSheet* tbPrincipal;  // "Retenção Principal"
  ui::TabSheet* tbAdicional;  // "Retenção Adicional"
  ui::Label* lblPrevProcessoPrincipal;
  ui::Label* lblPrevProcessoAdicional;
  ui::DBCheckBox* chkLiberaRetencaoPrincipal;
  ui::DBCheckBox* chkLiberaRetencaoAdicional;
  // ICMS
  ui::DBEdit* DBEdit18;  // CFOP (CODIGO_NATUREZA_OPERACAO)
  ui::SpeedButton* b_cfop;
  ui::DBEdit* DBEdit_DescCfop;
  ui::DBEdit* DBEdit20;  // ICMS situation
  ui::SpeedButton* b_STributaria;
  ui::DBEdit* DBEdit_DescSituacao;
  ui::DBEdit* DBEdit_BaseIcms;
  ui::DBEdit* DBEdit4;   // ICMS rate
  ui::DBEdit* DBEdit16;  // REDUCAO_ICMS
  ui::DBEdit* edtIcmsDiferido;
  ui::DBEdit* DBEdit_ValorIcms;  // VALOR_ICMS_NFE
  ui::DBEdit* Edt_ValorIcmsDestacadoNfe;
  ui::DBEdit* DBEdit45;  // DIFERENCIAL_ALIQUOTA
  ui::DBEdit* DBEdit37;  // ALIQUOTA_ICMS_INTERNO
  ui::DBEdit* Edt_AliquotaEstadoOrigem;
  ui::DBEdit* Edt_ValorDiferencialAliquota;
  ui::DBEdit* Edt_AliquotaDesoneracao;
  ui::DBEdit* Edt_ValorDesoneracao;
  ui::DBCheckBox* chkLiberadaValorDesoneracao;
  ui::DBCheckBox* chkLiberadaBaseICMS;  // TRIBUTACAO_ALTERADA_MANUAL
  ui::DBCheckBox* chkLiberadoICMS;
  ui::GroupBox* GPObsIcms;
  ui::DBCheckBox* dbCheckImprimeObsLivros;
  // The base of ICMS and of ICMS ST worked out on the pauta price, shown for return-report categories.
  ui::CheckBox* ckbBaseICMSPauta = nullptr;
  ui::CheckBox* ckbBaseICMSSTPauta = nullptr;
  // The DIFAL base typed by hand (LIBERA_BASE_DIF_ALIQUOTA).
  ui::DBCheckBox* CKLIBERABASEDIF = nullptr;
  ui::DBEdit* DBEditCSTOBS;
  ui::SpeedButton* b_cst_obsicms;
  ui::DBEdit* DBEditObsAliq;
  ui::DBEdit* DBEditObsAliqRed;
  ui::DBEdit* DBEditObsBase;
  ui::DBEdit* DBEditObsValor;
  // ICMS ST
  ui::DBEdit* DBEdit_BaseIcmsSt;
  ui::DBEdit* DbEdtAliquotaAproveitamentoICMSST;
  ui::DBEdit* DbEdtAliquotaRedAproveitamentoICMSST;
  ui::DBEdit* DBEdit_ValorIcmsSt;
  ui::DBLookupComboBox* DBLCBFormatoICMSST;
  ui::DBEdit* DBEdit_ValorIcmsStRetido;
  // IPI
  ui::DBEdit* DBEdit38;  // IPI situation
  ui::SpeedButton* SpeedButton11;
  ui::DBEdit* DBEdit_DescSituacaoIpi;
  ui::DBEdit* DBEdit_BaseIpi;
  ui::DBEdit* DBEdit5;  // IPI rate
  ui::DBEdit* DBEdit_ValorIpiNfe;
  ui::DBCheckBox* chkLiberadoIPI;
  // PIS/COFINS
  ui::DBEdit* DBEdit51;  // PIS/COFINS situation
  ui::SpeedButton* b_sit_pis_cofins;
  ui::DBEdit* DBEdit_DescSituacaoPis;
  ui::DBEdit* DBEdit49;  // credit base
  ui::SpeedButton* b_base_credito;
  ui::DBEdit* DBEdit50;  // credit type
  ui::SpeedButton* b_tipo_credito;
  ui::DBEdit* DBEdit_BasePis;
  ui::DBEdit* DBEdit53;  // ALIQUOTA_PERCENTUAL_PIS
  ui::DBEdit* DBEdit_ValorPis;
  ui::DBEdit* DBEdit_BaseCofins;
  ui::DBEdit* DBEdit54;  // ALIQUOTA_PERCENTUAL_COFINS
  ui::DBEdit* DBEdit_ValorCofins;
  ui::DBCheckBox* DBEdit55;  // CREDITO_PRESUMIDO_PIS_COFINS
  ui::DBCheckBox* chkLiberadoPIS;
  ui::DBCheckBox* chkLiberadoCOFINS;
  // ISS
  ui::DBEdit* DBEdit_BaseIss;
  ui::DBEdit* DBEdit_AliquotaIss;
  ui::DBEdit* DBEdit_ValorIss;
  ui::DBCheckBox* chkLiberadoISS;

  // The lower tabs: distribution, batches, fixed asset and import.
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheet2;        // "Distribuição Financeira"
  ui::TabSheet* TabLoteValidade;  // "Lote Validade"
  ui::TabSheet* TabSheet1;        // "Patrimônio"
  // The asset tab's pages.
  ui::PageControl* pcPatrimonio;
  ui::TabSheet* tsSeriePlaca;  // "Série e Placa (Registro)"
  ui::TabSheet* TabSheet4;     // "Depreciação"
  ui::TabSheet* TabSheet5;     // "Localização"
  ui::PageControl* PageControl3;
  ui::TabSheet* TabSheet9;     // "Objeto Custo"
  ui::TabSheet* TabSheet8;     // "Geral"
  ui::TabSheet* tsCiap;        // "CIAP"
  ui::TabSheet* TabSheet6;     // "Complemento"
  ui::TabSheet* TabSheet7;     // "Agregado"
  // The import tab's pages and its intermediary: the transport route and the kind of import, the
  // merchant-marine renewal value of a sea route, the intermediary of an import on another's behalf.
  ui::PageControl* PageControl2;
  ui::TabSheet* TabSheet3;   // "Declaração de Importação"
  ui::TabSheet* TabSheet11;  // "Valores"
  ui::TabSheet* TS_Geral;    // "Intermediador"
  ui::TabSheet* TS_Adicao;   // "Adição"
  ui::DBRadioGroup* rgViaTransporteIntermediador;
  ui::DBRadioGroup* rgTipoIntermediador;
  ui::Label* lblValorAdicionalRenovacao;
  ui::DBEdit* DBEditValorAdicionalRenovacao;  // IMPORT_VALOR_ADICIONAL_RENOV
  ui::Label* lbIntermediador;
  ui::DBEdit* DBIntermediador;  // IMPORT_ID_ENTIDADE_INTER
  ui::SpeedButton* b_Intermediador;
  ui::DBEdit* DBTxtIntermediador;  // NOME_INTERMEDIADOR
  ui::TabSheet* TS_Importacao;    // "Importação"

  // The category of the invoice and the batches of the item.
  db::Query Q_Categoria;
  db::Query Q_TotalLote;
  // The item's batches, each written as it is posted; the grid on the batch tab.
  db::Query Q_LoteValidade;
  db::UpdateSQL Upd_LoteValidade;
  db::DataSource DS_LoteValidade;
  ui::DBGrid* DBGrid2 = nullptr;
  // With the flag set only the validity date (the sixth column) is typed in the batch grid.
  void BloqueiaColunasLote(bool bloqueia);
  void AbreLotes();
  db::Query Q_ValidaNotaAlmoxarifado;
  // The units of the item on each cost object (asset location) and the item's assets.
  db::Query Q_Localizacao_Bem;
  db::UpdateSQL Upd_Localizacao_Bem;
  db::DataSource DS_Localizacao_Bem;
  db::Query Q_Bens;
  // The additions of the item's import declaration, with their manufacturer.
  db::Query Q_Adicao;
  db::UpdateSQL Upd_Adiciao;
  db::DataSource DS_Adicao;
  // The item's cost lines, the trip expense taken into the current line, and what is left to
  // distribute of the item's value.
  db::Query Q_Objeto_Custo_Empenho;
  db::UpdateSQL UPD_Objeto_Custo_Empenho;
  db::DataSource DS_Objeto_Custo_Empenho;
  db::Query Q_Viagem_Despesa;
  db::Query Q_Total_Custo;
  db::DataSource DS_Total_Custo;
  // The units the material converts to (the unit list) and its purchase unit on the invoice.
  db::Query Q_Unidade;
  db::DataSource DS_Unidade;
  db::StoredProc F_UNIDADE_COMPRA;
  // The chain of complementary invoices and the material's item on each of them.
  db::Query Q_NF_Complementar;
  db::Query Q_NF_Origem;
  db::Query Q_NF_Item;
  // The service orders of the purchase requests behind the orders delivered on the invoice.
  db::Query Q_VerificaOrdemServicoIndustrial;
  // An asset by its code, the series and plates of the item's units, its CIAP instalments.
  db::Query Q_Bem;
  db::Query Q_SeriePlaca;
  db::UpdateSQL UPD_SeriePlaca;
  db::DataSource DS_SeriePlaca;
  db::Query Q_CiapBem;
  db::UpdateSQL upd_CiapBem;
  db::DataSource DS_CiapBem;
  // The credit base and type of a CFOP and the formats of the withheld ST.
  db::Query Q_BaseCreditoCFOP;
  db::Query Q_FormatoICMSSTRetido;
  db::DataSource DS_FormatoICMSSTRetido;
  // The item's asset locations, additions, cost lines and totals opened for the current item.
  void AbreDadosItem();
  void AbreTotalCusto();
  // The item's cost lines and the trip expense of the current one.
  void AbreObjetosCusto();

  // The values when the screen opened or an input was entered, and now.
  double valor_total_Old = 0, valor_total_New = 0, valor_frete_Old = 0, valor_frete_New = 0;
  double quantidade_Old = 0, quantidade_new = 0, valor_unitario_Old = 0, valor_unitario_new = 0;
  double valor_ipi_Old = 0, valor_ipi_New = 0, desconto_Old = 0, desconto_New = 0;
  double valorDescontoOld = 0, valorDescontoNew = 0, base_Old = 0, base_New = 0, aliq_Old = 0, aliq_New = 0;
  double aliq_red_Old = 0, aliq_red_New = 0, Custo_medio_unit_old = 0, Custo_medio_unit_new = 0;
  double aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0, aliq_estado_origem_old = 0, aliq_estado_origem_new = 0;
  double aliq_icms_interno_old = 0, aliq_icms_interno_new = 0, valorBaseCiapOld = 0, valorBaseCiapNew = 0;
  double qtd_compra_old = 0, qtd_compra_new = 0, qtd_estoque_old = 0, qtd_estoque_new = 0;
  std::string Cfop_Old, CFOP_new, sit_trib_Old, sit_trib_New, UNIDADE_MEDIDA_OLD;
  double Qtde_Old = 0;
  // The situations may re-apply the taxes (off while the screen is prepared).
  bool executaVerificaSituacao = false;
  // The stock quantity follows the purchase quantity (off when it is typed).
  bool vCalculaQtdeEstoque = true;
  bool V_CteDifal = false;  // a transport document whose differential rate is computed
  bool ClickAdiciona = false;
  bool Novo = false;  // a save-and-new is running
  bool vImpostoEntradaAutomatico = false;
  double vDataImpostoEntradaAutomatico = 0;
  int V_CodigoTipoTributacao = 0;
  int controle_patrimonial = 0;
  int plano_contas_unificado = 0;
  bool validaBaseCiap = false;  // the instalments are checked once the screen has opened
  double qtde_objeto = 0;  // the units of the item split over cost objects
  std::string vOperacaoControlePatrimonial;  // the category's asset operation: "A", "T", "R" or empty
  // The screen's side of the item's tax recalculation.
  ContextoTributosItem contexto;
  EstadoTributos estadoTributos;

  // Opening: the controls by the invoice's situation, country and category, the values
  // remembered, the taxes applied from the situations, the warehouse and batch states.
  void FormShowItem(ui::Component* sender);
  // Totals and average cost brought up to date, the CFOP and the situations checked, then saved.
  void B_GravaClickItem(ui::Component* sender);
  // Saves and starts the next item, after the same checks as the save; the new item's warehouse
  // and material are typed.
  void B_NovoClickItem(ui::Component* sender);
  // Brings the totals and the average cost up to date and runs the item's CFOP and situation checks
  // (each with its message; a refusal stops the save).
  void PreparaGravacao();
  // A closed invoice's item is only looked at: leaving drops anything typed.
  void B_SairClickItem(ui::Component* sender);
  // The batch total, then the changed-data question (a discarded change of an item with a
  // distribution must leave it balanced).
  void FormCloseItem(ui::Component* sender, ui::CloseAction& action);
  // The units of the item split over cost objects (its location rows): the sum, and each of its
  // assets put on its row's cost object in the rows' order.
  double QuantidadeObjetosCusto();
  // The CIAP instalments of an asset item that generates them: they exist, are as many as given
  // and add up to the credit (each refusal named); true for a category without assets to register.
  bool validaSomaParcelaCIAPBem();
  void AtribuiObjetosCustoBens();
  // Leaving a new item for a lower tab saves it; the batch tab generates its empty batches.
  void PageControl1Change(ui::Component* sender);
  void AjustaForm();

  // --- What entering and leaving each input does (U_Nota_Entrada_Detalhe_Item_NovoEntradas.cpp).
  // The value exits: the line recomputed, the release switches withdrawn when the value changed and
  // the taxes applied from the situations; the discount value also sets the invoice's discount.
  void DBEdit3Exit(ui::Component* sender);
  void DBEdit12Exit(ui::Component* sender);
  void DBEdit13Exit(ui::Component* sender);
  void DBEdit14Exit(ui::Component* sender);
  void DBEdit15Exit(ui::Component* sender);
  void DBEdit17Exit(ui::Component* sender);
  // An input entered: its value (0 when empty) remembered, to tell on leaving whether it changed.
  void ValorEnter(ui::Component* sender);
  // The tax value exits: the switches of the values an input feeds withdrawn when it changed, the
  // bases and values it feeds recomputed.
  void DBEdit4Exit(ui::Component* sender);
  void DBEdit16Exit(ui::Component* sender);
  void BaseIcmsExit(ui::Component* sender);
  void ValorIcmsExit(ui::Component* sender);
  void ValorIcmsDestacadoExit(ui::Component* sender);
  void edtIcmsDiferidoExit(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void BaseIpiExit(ui::Component* sender);
  void BasePisExit(ui::Component* sender);
  void BaseCofinsExit(ui::Component* sender);
  void DBEdit53Exit(ui::Component* sender);
  void DBEdit54Exit(ui::Component* sender);
  void BaseIssExit(ui::Component* sender);
  void AliquotaIssExit(ui::Component* sender);
  void DBEdit46Exit(ui::Component* sender);
  void ValorIcmsStExit(ui::Component* sender);
  // The ICMS shown on the document follows the ICMS of a taxed situation; the PIS/COFINS follow.
  void AtualizaIcmsDestacadoPisCofins();
  // The occurrence reports linked to the invoice lock its quantity, unit value and total.
  void verificaBoletimNotaEntrada();
  // The invoice's discount field: typed only while no item has a discount of its own, else their
  // sum (written when gravarValor is "S"); the item given counts with descontoItem instead of its
  // stored discount.
  void configurarCampoDesconto(double sequencialItem, double descontoItem, const std::string& gravarValor);
  // The CFOP and the situations: the code's check, its description, credits and defaults.
  void DBEdit18Exit(ui::Component* sender);
  void DBEdit20Exit(ui::Component* sender);
  void DBEdit38Exit(ui::Component* sender);
  void DBEdit51Exit(ui::Component* sender);
  void DBEdit49Exit(ui::Component* sender);
  void DBEdit50Exit(ui::Component* sender);
  void DBEditCSTOBSExit(ui::Component* sender);
  void PageControl4Change(ui::Component* sender);
  void cbTipoAplicacaoClick(ui::Component* sender);
  void cbNaoConsideraDescontoClick(ui::Component* sender);
  void dbCheckImprimeObsLivrosClick(ui::Component* sender);
  // The seven release switches' click: the flag stored, the value freed or locked; unticked by the
  // clerk, the value is computed again. RetiraLiberacao withdraws a release (the handler runs once).
  void chkLiberadoICMSClick(ui::Component* sender);
  // The DIFAL base's release: unticked, the base is worked out again; the base input is painted by it.
  void CKLIBERABASEDIFClick(ui::Component* sender);
  void RetiraLiberacao(ui::CheckBox* caixa);
  // The material's lookup (by the supplier's codes when configured, blocked ones in red) and the
  // supplier's code typed in "Código Fabricante", which takes the material's own exit.
  void b_fornecedorClick(ui::Component* sender);
  void Edit1Exit(ui::Component* sender);
  double aliq_IPI_Old = 0, aliq_IPI_New = 0, base_ipi_old = 0, base_ipi_New = 0, base_pis_cofins_old = 0,
         base_pis_cofins_new = 0, Base_Calculo_Cofins_old = 0, Base_Calculo_Cofins_new = 0, aliq_pis_old = 0,
         aliq_pis_new = 0, aliq_cofins_old = 0, aliq_cofins_new = 0, base_iss_old = 0, base_iss_new = 0,
         aliq_iss_old = 0, aliq_iss_new = 0, valor_icms_old = 0, valor_icms_new = 0,
         Valor_Icms_Destacado_Nfe_Old = 0, Valor_Icms_Destacado_Nfe_New = 0;
  std::string sitTribIPIOld, sitTribIPINew, sit_trib_pis_cofins_old, sit_trib_pis_cofins_new;
  bool vHabilitaCheck = false;  // CST "090" of a transfer or special-regime category: rate and base open
  double vEntidadeParte = 0;    // the invoice's party, for the entry-tax rules
  // The withholding's release boxes follow its flag.
  void chkPossuiContribuicaoClick(ui::Component* sender);
  // The taxes from the item's situations, with the screen's switches; the edits follow.
  void AplicaSituacoes(const OpcoesTributos& opcoes);
  // The item's average cost (Valor_Unitario) against this invoice, with the header's occurrence-report setting.
  void AtualizaValorUnitario(db::DataSet& item);
  // The material left (U_Nota_Entrada_Detalhe_Item_NovoEntradas.cpp): refused when unknown, warned
  // when blocked; its data, purchase unit, units, warehouse, cost discount, batches and application,
  // then the automatic entry-tax rules and the differential rate.
  void DBEdit1Exit(ui::Component* sender);

  // Warehouse: the company's warehouses stocking the material (F3), and the check when left.
  void b_almoxarifadoClick(ui::Component* sender);
  void DBEdit11Exit(ui::Component* sender);
  // Remittance returned: the supplier's storage remittances with the material (F3), and the
  // number checked when left (its invoice's key kept).
  void btnNotaRemessaClick(ui::Component* sender);
  void edtNotaRemessaExit(ui::Component* sender);
  // True when the item's warehouse agrees with the receptions of the invoice's items of the
  // same material; a disagreement is named and stops the caller.
  bool ValidaNotaAlmoxarifado();

  // The units the material is bought in (its own and those it converts), for the unit list.
  void CarregaUnidades();
  // Supporting routines.
  bool NotaCTeCalculaDifal();
  // The DIFAL tab for a CFOP from another state or abroad ("2", "3") or a freight bill with DIFAL.
  void HabilitaAbaDifal();
  void PosicionaPainelNotaRemessa();
  void VerificaAplicacaoDireta();
  // True when a purchase order delivered on the invoice has an approved item of the material.
  bool MaterialEmOrdemCompraAprovada(double material, double notaEntrada);
  void HabilitaObservacaoIcms(bool habilita);
  void HabilitaDesoneracao(double regimeEspecial);
  void HabilitaIcmsDestacadoNfe(int tipoTributacao);
  void MarcaDiferencialAliquota();
  void LimpaCamposTributacao();
  void BloqueiaCamposTributacao();
  void CorCamposTributacao(const QColor& cor);
  void ConfiguraImpostoEntradaAutomatico();

  // The DIFAL group of the ICMS tab, the "DIFAL" tab, the "IVA" tab, the desoneration rate and the
  // applied rules (U_Nota_Entrada_Detalhe_Item_NovoAbas.cpp).
  ui::GroupBox* grpDiferencialAliquota;  // "Diferencial de Alíquota"
  ui::GroupBox* grpDesoneracao;          // "Desoneração"
  ui::DBEdit* DBEditBASEDIFERENCIAL;     // BASE_DIFERENCIAL_ALIQUOTA, "Base Cálculo"
  ui::DBEdit* edtMotivoDesoneracao;      // MOTIVO_DESONERACAO_ICMS, read-only
  ui::DBEdit* edtDifaBaseCalcUFTermino;
  ui::DBEdit* edtDifaAliquotaUFDestino;
  ui::DBEdit* edtDifaPercentualPartilha;
  ui::DBEdit* edtAliquotaReducaoUfDest;
  ui::DBEdit* edtDifaAliquotaInterEstadual;
  ui::DBEdit* edtDifaValorICMSInicio;
  ui::DBEdit* edtDifaValorICMSDestino;
  ui::DBEdit* edtDifaPercentualPobreza;
  ui::DBEdit* edtDifaValorCombatePobreza;
  ui::Button* btnCalculoDifal;  // "Calcular"
  ui::DBEdit* DBEditRubro;
  ui::SpeedButton* B_Rubro;
  ui::DBEdit* DBText20;  // DESCRICAO_SITUACAO_TRIBUTARIA
  ui::DBEdit* DBEditAliquotaIVA;
  ui::DBEdit* DBEditBaseIVA;
  ui::DBEdit* DBEditImpostoIVA;
  ui::DBEdit* DBEditInciso;
  ui::DBEdit* DBEditCasilla;
  // The IVA inputs' values when entered and left.
  std::string ivaSitTribOld, ivaSitTribNew;
  double ivaAliqOld = 0, ivaAliqNew = 0, ivaBaseOld = 0, ivaBaseNew = 0, ivaValorOld = 0, ivaValorNew = 0;
  void CriaAbasDifalIva();
  void LigaAbasDifalIva(db::DataSource* fonte);
  void Edt_AliquotaDesoneracaoEnter(ui::Component* sender);
  void Edt_AliquotaDesoneracaoExit(ui::Component* sender);
  // The item's desonerated ICMS by the calculation method (also after its ICMS situation or
  // reduction changed).
  void CalculaDesoneracaoIcms();
  // The ICMS tab's DIFAL base and value, and the rate difference with the automatic "DIF (+)".
  void CalculaDiferencialAliquota();
  void AtualizaDiferencialAliquota();
  void Edt_AliquotaEstadoOrigemEnter(ui::Component* sender);
  void Edt_AliquotaEstadoOrigemExit(ui::Component* sender);
  void cbxDifAliquotaClick(ui::Component* sender);
  // "Calcular" on the "DIFAL" tab; the injunction supplier's PIS/COFINS follow the fund.
  void btnCalculoDifalClick(ui::Component* sender);
  void edtDifaValorCombatePobrezaExit(ui::Component* sender);
  void tbDifalShow(ui::Component* sender);
  void btnVisualizaRegrasImpostosClick(ui::Component* sender);
  void B_RubroClick(ui::Component* sender);
  void DBEditRubroEnter(ui::Component* sender);
  void DBEditRubroExit(ui::Component* sender);
  void DBEditAliquotaIVAEnter(ui::Component* sender);
  void DBEditAliquotaIVAExit(ui::Component* sender);
  void DBEditBaseIVAEnter(ui::Component* sender);
  void DBEditBaseIVAExit(ui::Component* sender);
  void DBEditImpostoIVAEnter(ui::Component* sender);
  void DBEditImpostoIVAExit(ui::Component* sender);

  // The invoice row and the header's flags.
  db::DataSet* Nota() const;

  // --- The import declaration on "Declaração de Importação" and "Valores"
  // (U_Nota_Entrada_Detalhe_Item_NovoImportacao.cpp), which the header's validaDadosImportacao
  // brings forward when a value is missing.
  ui::DBRadioGroup* cxDBRadioGroup2;  // TIPO_DI
  ui::DBEdit* DBEdit62;               // NUMERO_DI
  ui::DBDateEdit* cxDBDateEdit1;      // DATA_REGISTRO_DI
  ui::DBEdit* DBEdtExportador;        // ID_ENTIDADE_EXPORTADOR
  ui::DBEdit* DBEdit66;               // UF_DESEMBARACO
  ui::DBEdit* DBEdit67;               // LOCAL_DESEMBARACO
  ui::DBDateEdit* cxDBDateEdit2;      // DATA_DESEMBARACO
  ui::DBEdit* DBEdit26;               // BASE_CALCULO_IMPORTACAO
  ui::DBEdit* DBEdit36;               // DESPESAS_ADUANEIRAS
  ui::DBEdit* DBEdit64;               // IOF
  void CriaDeclaracaoImportacao();
  void LigaDeclaracaoImportacao(db::DataSource* fonte);

  // --- The asset tab "Patrimônio" and its CIAP panel and page (U_Nota_Entrada_Detalhe_Item_NovoBem.cpp).
  ui::Panel* PnlPatrimonioGeral;
  ui::Panel* PnlPatrimonioCiap;
  ui::Panel* PnlPatrimonioDepreciacao;
  ui::Panel* PnlLocalizacaoObjetoGeral;
  ui::Label* lbCodigoBemInicial;
  ui::DBEdit* DBEdit34;  // CODIGO_BEM_INICIAL
  ui::Label* lbCodigoBem;
  ui::DBEdit* DBEdit29;  // CODIGO_BEM, the asset back from repair
  ui::SpeedButton* SpeedButton8;
  ui::DBEdit* DBEdit21;  // DESCRICAO_BEM
  ui::DBEdit* DBEdit22;  // ID_CATEGORIA_BEM
  ui::SpeedButton* SpeedButton3;
  ui::DBEdit* DBEditDescCategoria;
  ui::DBEdit* DBEdit25;  // CODIGO_MARCA_BEM
  ui::SpeedButton* B_Marca;
  ui::DBEdit* DBEditDescMarca;
  ui::DBEdit* DBEdit24;  // CODIGO_MODELO_BEM
  ui::SpeedButton* SpeedButton4;
  ui::DBEdit* DBEditDescModelo;
  ui::DBEdit* DBEdit30;  // VALOR_BASE_DEPRECIACAO_BEM
  ui::DBEdit* DBEdit31;  // TAXA_DEPRECIACAO_BEM
  ui::DBEdit* DBEdit27;  // VIDA_UTIL_BEM
  ui::Label* Label43;    // "Acumulada"
  ui::DBEdit* DBEdit32;  // VALOR_DEPRECIACAO_ACUMULADA
  ui::DBEdit* DBEdit23;  // CODIGO_OBJETO_CUSTO_BEM
  ui::SpeedButton* SpeedButton7;
  ui::DBEdit* DBEditDescObjetoCusto;
  ui::DBEdit* DBEdit28;  // ID_LOCAL_BEM
  ui::SpeedButton* SpeedButton5;
  ui::DBEdit* DBEditDescLocal;
  ui::DBEdit* DBEdit33;  // RESPONSAVEL_BEM
  ui::SpeedButton* SpeedButton6;
  ui::DBMemo* DBMemo3;  // OBSERVACAO_LOCAL_BEM
  ui::DBMemo* DBMemo2;  // COMPLEMENTO_BEM
  ui::DBEdit* DBEdit35;  // CODIGO_AGREGADO
  ui::SpeedButton* SpeedButton9;
  ui::DBEdit* DBEditDescAgregado;
  ui::DBGrid* dbgSeriePlaca;
  ui::DBGrid* cxGrid1;  // the location split over cost objects
  ui::Button* b_AdicionaHistorico;
  ui::Button* b_ExcluiHistorico;
  ui::DBCheckBox* cbGerarCIAP;
  ui::Label* lbValorCredito;
  ui::DBEdit* DBValorCredito;  // VALOR_BASE_CIAP_BEM
  ui::Label* lbNumeroParcela;
  ui::DBComboBox* cbNumeroParcela;  // NUMERO_PARCELA_CIAP_BEM
  ui::Label* lbValorOriginalCiap;
  ui::DBEdit* dbeValorOriginalCiap;  // VALOR_ORIGINAL_CIAP_BEM
  ui::Label* lbValorParcela;
  ui::NumberEdit* edtValorParcela;
  ui::Button* bGerarParcelas;
  ui::DBGrid* cxgCiap;
  std::string codBemOld, codBemNew;  // the initial code at the opening and as last typed
  static const char* const kSqlModelosMarca;
  void CriaPatrimonio();
  void LigaPatrimonio(db::DataSource* fonte);
  // The opening's step for the asset tab: inputs by the operation, the depreciation page by the
  // category, the CIAP state applied once.
  void AbrePatrimonio();
  void TabSheet1Enter(ui::Component* sender);
  void DBEdit34Enter(ui::Component* sender);
  void DBEdit34Exit(ui::Component* sender);
  // A proposal for the initial code (the company's highest + 1); the save settles it.
  db::Value ProximoCodigoBem() const;
  // Writes the item row at once (with its assets), outside the header's post chain.
  void GravaItemBem();
  // Run by the header in the transaction that writes the item row: a new item's assets created
  // (GerarBem), a stored item's changes taken to every asset (atualizaDadosBemPatrimonio).
  void GravaBensItem(bool inserido);
  bool GerarBem();
  void atualizaDadosBemPatrimonio();
  // The code the save took shown in the row, which stays marked as written.
  void RelerCodigoBemInicial();
  void AbreSeriePlaca();
  void AbreCiap();
  void Base_Depreciacao_Bem();
  void pcPatrimonioChange(ui::Component* sender);
  void DBEdit29Exit(ui::Component* sender);
  void DBEdit22Exit(ui::Component* sender);
  void DBEdit31Exit(ui::Component* sender);
  void DBEdit25Exit(ui::Component* sender);
  void DBEdit24Exit(ui::Component* sender);
  void DBEdit23Exit(ui::Component* sender);
  void DBEdit28Exit(ui::Component* sender);
  void DBEdit35Exit(ui::Component* sender);
  void SpeedButton8Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void B_MarcaClick(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void SpeedButton7Click(ui::Component* sender);
  void SpeedButton5Click(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  void SpeedButton9Click(ui::Component* sender);
  void Escolhe(ui::DBEdit* entrada, const char* campo, const db::Value& escolhido, bool comoTexto,
               void (TF_Nota_Entrada_Detalhe_Item_Novo::*saida)(ui::Component*));
  void SalvaItemAntes();
  void b_AdicionaHistoricoClick(ui::Component* sender);
  void b_ExcluiHistoricoClick(ui::Component* sender);
  void ObjetoCustoLocalizacaoClick();
  // The split's sum into qtde_objeto; above the purchase quantity it is refused with a message.
  void ConfereLocalizacao();
  void cbGerarCIAPClick(ui::Component* sender);
  void DBValorCreditoExit(ui::Component* sender);
  void cbNumeroParcelaChange(ui::Component* sender);
  void cbNumeroParcelaExit(ui::Component* sender);
  void bGerarParcelasClick(ui::Component* sender);
  void excluirCiapItem(double item);
  // --- Batches (U_..._NovoLote.cpp), the social-security withholding (U_..._NovoPrevidencia.cpp),
  // the import's exporter, intermediary and additions (U_..._NovoImportacao.cpp).
  ui::SpeedButton* b_AdicionaLote;
  ui::SpeedButton* b_ModificaLote;
  ui::SpeedButton* b_ExcluiLote;
  ui::DBEdit* DBTxtTotalLote;  // "Total do Lote", in the stock unit
  db::DataSource DS_TotalLote;
  // A batch is inserted only by "Adiciona" or when a new item is saved for the batch tab.
  bool permiteInserirLote = false;
  // The key of the batch "Adiciona" appended: only its own post goes without the field checks.
  db::Value loteAdicionado;
  void CriaLotes();
  void AbreTotalLote();
  void b_AdicionaLoteClick(ui::Component* sender);
  void b_ModificaLoteClick(ui::Component* sender);
  void b_ExcluiLoteClick(ui::Component* sender);
  // Leaving a batch grid column (0-based index of the column left).
  void DBGrid2ColExit(int coluna);
  void Q_LoteValidadeBeforeInsert(db::DataSet& ds);
  void Q_LoteValidadeBeforePost(db::DataSet& ds);
  void Q_LoteValidadeAfterPost(db::DataSet& ds);
  // Pairs of a product of the material and one in the material's unit holding one per box.
  double ContaProdutosUnidadeMaterial();

  ui::SpeedButton* btnTipoImposto;
  ui::SpeedButton* lnkPrevProcessoPrincipal;  // "Detalhes" of the processes of each withholding
  ui::SpeedButton* lnkPrevProcessoAdicional;
  ui::SpeedButton* btnTipoServico;
  ui::DBEdit* txtTipoImposto;
  ui::DBEdit* txtTipoServico;
  ui::Panel* pnlPrevClient;
  ui::Panel* pnlTotalPrev;
  ui::DBEdit* edtPrevBaseCalculo;
  ui::DBEdit* edtPrincipalAliq;
  ui::DBEdit* edtPrincipalRetApurada;
  ui::DBEdit* edtPrincipalSub;
  ui::DBEdit* edtPrincipalRetido;
  ui::DBEdit* edtPrincipalTotal;
  ui::DBEdit* edt15Anos;
  ui::DBEdit* edt20anos;
  ui::DBEdit* edt25Anos;
  ui::DBEdit* edtAliq15Anos;
  ui::DBEdit* edtAliq20Anos;
  ui::DBEdit* edtAliq25Anos;
  ui::DBEdit* edtAdicionalApurada;
  ui::DBEdit* edtValorProcessoAdicional;
  ui::DBEdit* edtAdicionalTotal;
  ui::DBEdit* edtTotalGeralPrevidencia;
  db::StoredProc strprcdCalculaPrevidencia;
  void CriaPrevidencia();
  void LigaPrevidencia(db::DataSource* fonte);
  void CalculaPrevidencia();
  void AtualizaTotaisPrevidencia();
  void HabilitaPrevidencia(bool habilitado);
  // Saves the item, shows the processes of the type (0 principal, 1 additional) and keeps their total.
  void AbreProcessosPrevidencia(int tipo, const char* coluna);
  static std::string TipoProcessoPrevidencia(int tipo) { return tipo == 0 ? "P" : "A"; }
  void btnTipoImpostoClick(ui::Component* sender);
  void edtTipoImpostoExit(ui::Component* sender);
  void btnTipoServicoClick(ui::Component* sender);
  void edtTipoServicoExit(ui::Component* sender);
  void edtPrevBaseCalculoExit(ui::Component* sender);
  void edtPrincipalRetApuradaExit(ui::Component* sender);
  void chkLiberaRetencaoPrincipalClick(ui::Component* sender);
  void chkLiberaRetencaoAdicionalClick(ui::Component* sender);
  void lblPrevProcessoPrincipalClick(ui::Component* sender);
  void lblPrevProcessoAdicionalClick(ui::Component* sender);
  void tbPrevidenciaShow(ui::Component* sender);
  // The withholdings' inputs open or locked by their release boxes (the screen showing a record).
  void MostraLiberacoesPrevidencia();

  ui::SpeedButton* B_UF_Desembaracao;
  ui::SpeedButton* B_exportador;
  ui::DBEdit* DBText17;         // UF_DESEMBARACO_DESCRICAO
  ui::DBEdit* DBTxtEsportador;  // RAZAO_FORNECEDOR_EXPORTADOR
  ui::DBEdit* DBEdit63;         // NUMERO_ACDRAW
  ui::DBEdit* DBEdit61;         // VALOR_IMPOSTO_IMPORTACAO
  ui::DBGrid* cxGrid2 = nullptr;
  ui::SpeedButton* SpeedButton12;  // "Adiciona"
  ui::SpeedButton* SpeedButton13;  // "Modifica"
  ui::SpeedButton* SpeedButton14;  // "Exclui"
  void CriaImportacaoItem();
  void LigaImportacaoItem(db::DataSource* fonte);
  void DBEdit66Exit(ui::Component* sender);
  void DBEdtExportadorExit(ui::Component* sender);
  void DBIntermediadorExit(ui::Component* sender);
  void B_UF_DesembaracaoClick(ui::Component* sender);
  void B_exportadorClick(ui::Component* sender);
  void b_IntermediadorClick(ui::Component* sender);
  void rgTipoIntermediadorClick(ui::Component* sender);
  void rgViaTransporteIntermediadorClick(ui::Component* sender);
  void SpeedButton12Click(ui::Component* sender);
  void SpeedButton13Click(ui::Component* sender);
  void SpeedButton14Click(ui::Component* sender);
  void Q_AdicaoBeforePost(db::DataSet& ds);
  // --- The distribution tab "Distribuição Financeira" (U_Nota_Entrada_Detalhe_Item_NovoDistribuicao.cpp):
  // the cost lines with their dialog, the apportionment table and the trip-expense import.
  ui::Panel* Panel5;  // shown with the unified chart of accounts
  ui::GridTableView* cxGridDistribuicao;
  ui::Button* b_add_obj_custo_empenho;
  ui::Button* b_modify_obj_custo_empenho;
  ui::Button* b_exc_obj_custo_empenho;
  ui::Button* btnDespesa;
  ui::Edit* Edit2;  // apportionment table
  ui::SpeedButton* SpeedButton1;
  ui::SpeedButton* SpeedButton2;
  ui::Label* Label29;
  void CriaDistribuicao();
  // "Conta Contábil" or "Empenho" by the chart of accounts.
  void CaptionPlanoContas();
  // The material is of the company's fuel family and group.
  bool MaterialFamiliaCombustivel();
  void TabSheet2Show(ui::Component* sender);
  // Before a line action the item is checked by the header and saved; it is left in edit.
  void SalvaItemAntesLinha(bool editaAntes);
  void HabilitaMaterialPelasLinhas();
  void AbreOrdensServicoIndustrial(double ordem);
  void b_add_obj_custo_empenhoClick(ui::Component* sender);
  void b_modify_obj_custo_empenhoClick(ui::Component* sender);
  void b_exc_obj_custo_empenhoClick(ui::Component* sender);
  void btnDespesaClick(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void Edit2Exit(ui::Component* sender);
  void Q_Objeto_Custo_EmpenhoAfterInsert(db::DataSet& d);
  void Q_Objeto_Custo_EmpenhoBeforeDelete(db::DataSet& d);
  // The line's checks: balance, asset, unified-chart account, fuel, service orders.
  void Q_Objeto_Custo_EmpenhoBeforePost(db::DataSet& d);

private:
  void CriaSuperior();
  void CriaImpostos();
  void CriaInferior();
  void Lembra();
  bool Editando() const;
  std::string Situacao() const;
  void ValorSaida(ui::DBEdit* edit, double& antigo, double& novo, const char* campo, int passos);
  void Recalcula(bool baseIpi, bool basePisCofins, bool baseIss, bool pisCofinsIss);
  void ZeraLiberacoes(int quantas);
  void LigaEntradas();
  bool RegrasImpostoAutomatico();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
