#pragma once
// TF_Titulo_Pagar_Detalhe: the dialog over one title to pay. It edits the
// current row of the list's title query (TF_Titulo_Pagar, F_Titulo_Pagar):
// its opening reads what hangs on the title and decides which fields the
// clerk may change (by state, approval, origin, invoice and payroll), leaving
// a field checks it and fills the names beside it, and saving runs the list's
// record rules. The cost apportionment (_AbaCusto.cpp), the occurrences and
// attachments (_AbaOcorrencias.cpp) and the histories (_AbaHistorico.cpp) are
// files of their own.
#include <functional>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Value.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Titulo_Pagar;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Pagar_Detalhe(ui::Component* owner);
  ~TF_Titulo_Pagar_Detalhe() override;

  // --- state -------------------------------------------------------------------
  int oldOrigem = -1;
  std::string sql_baixa;
  int gerou_parcela = 0;
  bool v_nota_entrada_fechado = false;
  bool altera_distribuicao = false;
  int plano_contas_unificado = 0;
  bool AtivaOuDesativa = true;
  // The supplier-advance screen shows the dialog: "Adiantamento" may be chosen.
  bool AdiantamentoFornecedorDetalhe = false;
  // The workstation's today (the net value counts from the server's day; tests set it).
  std::function<double()> Hoje;

  // --- queries -------------------------------------------------------------------
  db::Query Q_Custo_Titulo_Pagar;  // the title's cost rows
  db::UpdateSQL Upd_Custo_Titulo_Pagar;
  db::DataSource DS_Custo_Titulo_Pagar{&Q_Custo_Titulo_Pagar};
  db::Query Q_Total_Custo;         // distributed and still to distribute
  db::DataSource DS_Total_Custo{&Q_Total_Custo};
  db::Query Q_Total;               // the advance's compensations
  db::Query Q_Baixa;               // payment history
  db::DataSource DS_Baixa{&Q_Baixa};
  db::Query Q_NotaEntrada;         // the purchase invoices behind the title
  db::DataSource DS_NotaEntrada{&Q_NotaEntrada};
  db::Query Q_Conversao;           // the conversions the title is the destination of
  db::Query Q_Cotacao;             // the exchange summary of a title being typed
  db::Query Q_ValorAtualizado;     // the stored title's updated value
  db::Query Q_Aux;                 // the document masks

  // --- tool bar and header ----------------------------------------------------------
  ui::SpeedButton* b_parcela;  // "G&erar Parcelas"
  ui::Panel* Panel1;
  ui::DBText* DBText1;    // key
  ui::DBEdit* DBEdit20;   // company
  ui::SpeedButton* b_Empresa;
  ui::DBText* DBText2;
  ui::DBEdit* DBEdit15;   // species
  ui::SpeedButton* B_Especie;
  ui::DBText* DBText3;
  ui::DBEdit* DBEdit1;    // number
  ui::DBEdit* DBEdit2;    // supplier
  ui::SpeedButton* b_Fornecedor;
  ui::DBText* DBText4;
  ui::DBText* DBText25;   // the supplier's CNPJ
  ui::DBEdit* DBEdit13;   // collection place
  ui::SpeedButton* B_Local;
  ui::DBText* DBText16;
  ui::Label* Label40;     // "Contrato"
  ui::DBEdit* DBEdit18;
  ui::SpeedButton* B_Contrato;
  ui::Label* lblDocumento;  // "Documento"
  ui::DBEdit* dbdtDocumento;
  ui::SpeedButton* b_Matricula;
  ui::DBRadioGroup* RG_Origem;
  ui::Label* Label45;     // "Cotação Dia"
  ui::DBText* DBText28;

  // --- tabs ---------------------------------------------------------------------------
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheet1;   // "Documento"
  ui::TabSheet* TabSheet2;   // "Distribuição Financeira"
  ui::TabSheet* tbFavorecido;
  ui::TabSheet* TabSheet4;   // "Modalidade Pagamento"
  ui::TabSheet* TabSheet3;   // "Histórico Pagamento"
  ui::TabSheet* TabSheet5;   // "Ocorrências"
  ui::TabSheet* tabAnexos;
  ui::TabSheet* TabSheet6;   // "Nota Entrada"
  ui::TabSheet* TabSheet7;   // "Histórico Cancelamento PagFor"
  ui::TabSheet* tbs_Conversao;
  ui::TabSheet* tabTitulosAdiantamento;
  ui::TabSheet* tbHistoricoCancelamentoBaixa;
  ui::TabSheet* tbsHistoricoAprovacao;
  ui::Label* Label32;        // "Nota Entrada" on the header
  // "Documento"
  ui::Label* Label6;         // "Emissão" or "Movimento"
  ui::DBDateEdit* DBDateEdit1;  // issue
  ui::DBDateEdit* DBDateEdit2;  // issued due date
  ui::DBDateEdit* DBDateEdit3;  // due date in force
  ui::DBEdit* DBEdit7;       // value
  ui::DBEdit* DBEdit4;       // currency
  ui::SpeedButton* b_indice;
  ui::DBText* DBTextIndice;
  ui::DBEdit* dbMultaPerc;   // fine %
  ui::DBEdit* DBEdit8;       // fine
  ui::DBEdit* dbMoraPerc;    // interest % a day
  ui::DBEdit* DBEdit9;       // interest a day
  ui::DBEdit* DBEdit12;      // fixed interest
  ui::DBEdit* DezeziDBCalcEdit4;  // discount
  ui::DBComboBox* DBComboBox1;    // "%" or "$"
  ui::DBDateEdit* DBDateEdit4;    // discount until
  ui::DBEdit* DBEdit16;      // daily discount
  ui::DBEdit* DBEdit14;      // expenses
  ui::DBEdit* DBEdit10;      // bearer bank
  ui::SpeedButton* b_Banco;
  ui::DBText* DBTextBanco;
  ui::DBEdit* DBEdit11;      // bank title number
  ui::DBEdit* dbEdtTaxaBoleto;
  ui::DBText* DBTextValorLiquido;
  ui::DBText* DBTextValorAtualizado;
  ui::Panel* pnlFechamentoCambio;
  ui::DBDateEdit* cxDBDateEdit1;  // exchange closing date
  ui::DBEdit* DBEdit3;            // exchange closing value
  ui::PageControl* pgcObservacao;
  ui::TabSheet* tbsObservacaoPagar;
  ui::TabSheet* tbsObservacaoPagamentoEletronico;
  ui::DBMemo* edmObservacao;
  ui::DBMemo* edmObservacaoPagEletronico;
  // "Favorecido"
  ui::DBEdit* edtFavorecido;
  ui::SpeedButton* btnFavorecido;
  ui::DBText* DBTextFavorecido;
  ui::Label* lblCNPJ;
  ui::DBText* DBTextCgcFavorecido;
  ui::DBText* DBTextBancoFav;
  ui::DBText* DBTextAgenciaFav;
  ui::DBText* DBTextContaFav;
  // "Histórico Pagamento"
  ui::DBGrid* DBGrid1;
  ui::Button* b_imprimir;
  // "Nota Entrada"
  ui::DBGrid* dbgNotaEntrada;
  // "Distribuição Financeira"
  ui::DBGrid* DBGrid2;
  ui::Button* b_adiciona;
  ui::Button* b_modifica;
  ui::Button* b_exclui;
  ui::DBText* DBText14;      // the title's value
  ui::DBText* DBText13;      // distributed
  ui::DBText* DBText12;      // still to distribute
  ui::Edit* Edit2;           // apportionment table
  ui::SpeedButton* SpeedButton4;
  ui::Label* Label44;
  ui::SpeedButton* SpeedButton5;

  // --- payment history and the read-only tabs (U_Titulo_Pagar_Detalhe_AbaHistorico.cpp) --------
  db::Query Q_ConfigTalvo;   // the currencies of the configuration and of the title's payments
  db::Query Q_Resumo;        // settled in the national and the two foreign currencies
  db::DataSource DS_Resumo{&Q_Resumo};
  db::Query Q_HistoricoCancelamentoPagFor;
  db::DataSource DS_HistoricoCancelamentoPagFor{&Q_HistoricoCancelamentoPagFor};
  db::Query Q_HistoricoCancelamento;
  db::DataSource DS_HistoricoCancelamento{&Q_HistoricoCancelamento};
  db::Query Q_Parametros;
  db::Query Q_HistoricoAprovacao;
  db::DataSource DS_HistoricoAprovacao{&Q_HistoricoAprovacao};
  db::Query Q_ConversaoOrigem;
  db::DataSource DS_ConversaoOrigem{&Q_ConversaoOrigem};
  db::Query Q_ConversaoDestino;
  db::DataSource DS_ConversaoDestino{&Q_ConversaoDestino};
  db::Query Q_TitulosAdiantamento;
  db::DataSource DS_TitulosAdiantamento{&Q_TitulosAdiantamento};
  db::Query Q_TipoBaixa;
  db::DataSource DS_TipoBaixa{&Q_TipoBaixa};
  db::DataSource DS_Total{&Q_Total};
  ui::Panel* pnlTotaisHistorico;
  ui::Panel* pnlLegenda;
  ui::Panel* pnlMoedaNacional;
  ui::Panel* pnlCotacao;
  ui::Panel* pnlMoedaEstrangeira;
  ui::Label* lbMoedaNacional;      // "Moeda Nacional (R$) "
  ui::Label* lbLiquidadoNacional;  // "Liquidado"
  ui::DBText* DBTextLiquidadoN;
  ui::Label* LbEstrangeira1;       // "Liquidado (US$) "
  ui::DBText* DBTextLiquidado1E;
  ui::Label* LbEstrangeira2;
  ui::DBText* DBTextLiquidado2E;
  ui::Label* lbEmAberto;           // "Em Aberto"
  ui::DBText* DBText11;
  ui::Label* lbMoedaEstrangeira;   // the title's currency symbol
  ui::DBText* DBTextLiquidadoTitulo;
  ui::DBText* DBTextCotacaoHoje;
  ui::DBGrid* dbgCancelamentoPagFor;
  ui::DBGrid* dbgCancelamentoBaixa;
  ui::DBGrid* dbgHistoricoAprovacao;
  ui::DBGrid* dbg_Origem;
  ui::DBGrid* dbg_Destino;
  ui::DBGrid* dbgTitulosAdiantamento;
  ui::DBGrid* dbgTipoBaixa;
  ui::Panel* p_Total;
  ui::GroupBox* gbNotaEntrada;
  ui::GroupBox* gbTipoBaixa;
  ui::Button* SpeedButton6;        // "&Vencimentos"
  ui::Button* B_AnexosNotaEntrada; // " &Anexos"
  double sequencial_conversao = 0;
  // Built once in the constructor; the opening and the tab change run the rest.
  void CriaAbasHistorico();
  void AbreHistoricos();
  void AjustaMoedasHistorico();
  void MostraPaineisMoeda(bool mostra);
  void Q_BaixaAfterOpen(db::DataSet& ds);
  void Q_NotaEntradaAfterOpen(db::DataSet& ds);
  void b_imprimirClick(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  void B_AnexosNotaEntradaClick(ui::Component* sender);
  // The printed payment history ("Im&prime" lays it out and previews it).
  report::Relatorio RB_Relatorio;
  // --- "Modalidade Pagamento" (U_Titulo_Pagar_Detalhe_AbaModalidade.cpp) -------------------
  db::Query Q_Titulo_Modalidade;   // the title's modality rows with their defaults and totals
  db::UpdateSQL Upd_Titulo_Modalidade;
  db::DataSource DS_Titulo_Modalidade{&Q_Titulo_Modalidade};
  db::Query Q_Total_Modalidade;    // launched less rejected, and the rows already paid
  ui::DBGrid* DBGrid3;
  ui::SpeedButton* SpeedButton1;   // "Ad&iciona"
  ui::SpeedButton* SpeedButton2;   // "&Modifica"
  ui::SpeedButton* SpeedButton3;   // "Excl&ui"
  ui::PopupMenu* PopupModalidade;
  ui::MenuItem* MenuItem1;
  ui::MenuItem* MenuItem2;
  ui::MenuItem* MenuItem3;
  ui::DBText* DBTextTotalLancado;
  ui::DBText* DBTextTotalRejeitado;
  ui::DBText* DBTextTotalLiquidado;
  ui::DBText* DBTextValorCarteira;
  void CriaAbaModalidade();
  // Opens the rows (their after-open keeps VALOR_CARTEIRA in step) and the totals.
  void AbreModalidades();
  void Q_Titulo_ModalidadeAfterOpen(db::DataSet& ds);
  void Q_Titulo_ModalidadeAfterInsert(db::DataSet& ds);
  void Q_Titulo_ModalidadeBeforePost(db::DataSet& ds);
  // The gross payments of the title not tied to a modality (reversals subtracted).
  double SomaPagamentosSemModalidade();
  void ReabreTotalModalidade();
  void SpeedButton1Click(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);

  // --- occurrences and attachments (U_Titulo_Pagar_Detalhe_AbaOcorrencias.cpp) ------------------
  db::Query Q_HistoricoOcorrencia;
  db::UpdateSQL Upd_HistoricoOcorrencia;
  db::DataSource DS_HistoricoOcorrencia{&Q_HistoricoOcorrencia};
  db::Query Q_TituloPagarAnexos;
  db::UpdateSQL UPD_TituloPagarAnexos;
  db::DataSource DS_TituloPagarAnexos{&Q_TituloPagarAnexos};
  ui::DBGrid* DBGrid4;
  ui::Button* b_add_ocorrencia;  // "Adiciona"
  ui::Button* b_del_ocorrencia;  // "Exclui"
  ui::PopupMenu* PopupOcorrencia;
  ui::MenuItem* Adiciona2;
  ui::MenuItem* Exclui2;
  ui::DBGrid* cxGridAnexos;
  ui::Button* B_AdicionaAnexos;
  ui::Button* B_ModificaAnexos;
  ui::Button* B_ExcluiAnexos;
  ui::PopupMenu* PopupAnexos;
  ui::MenuItem* MenuItem4;
  ui::MenuItem* MenuItem5;
  ui::MenuItem* MenuItem7;
  void ReabreOcorrencias();
  void ReabreAnexos();
  // Reads the title as stored into the record, with nothing left pending.
  void RecarregaTitulo();
  void b_add_ocorrenciaClick(ui::Component* sender);
  void b_del_ocorrenciaClick(ui::Component* sender);
  void DBGrid4CellClick(ui::GridColumn* coluna);
  void Q_HistoricoOcorrenciaBeforePost(db::DataSet& ds);
  void Q_HistoricoOcorrenciaBeforeDelete(db::DataSet& ds);
  void tabAnexosShow();
  void B_AdicionaAnexosClick(ui::Component* sender);
  void B_ModificaAnexosClick(ui::Component* sender);
  void B_ExcluiAnexosClick(ui::Component* sender);
  void Q_TituloPagarAnexosAfterPost(db::DataSet& ds);
  // Writes the attachment's bytes out and has the desktop open them.
  void AbreAnexo();

  // --- operations -------------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void b_parcelaClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);

  // Saves inside a transaction; the minimum due-date term is tested first.
  void Grava() override;
  // The intermediate save of the tabs: post, apply, commit the cached updates
  // and back to edit (no transaction of its own).
  void Gravar(db::Query& dataset);
  // The rows of a purchase invoice's title follow the invoice's cost split
  // whenever the title's value changes (issued from the cost cut-over date on).
  void GeraCustoTituloPagar();
  // With a species of mandatory apportionment, the rows add up to the title's
  // value to the cent; else the error and a silent abort.
  bool Verifica_Rateio();
  // The clerk may add (0), change (1) or delete (2) cost rows; else a message
  // and a silent abort.
  bool VerificaPermissaoDistribuicao(int acao);
  void ReabreTotalCusto();
  void b_adicionaClick(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluiClick(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void Edit2Exit(ui::Component* sender);
  void SpeedButton5Click(ui::Component* sender);
  // The checks of a cost row before it is stored, in order; the first
  // refusal shows its message and ends in a silent abort.
  void Q_Custo_Titulo_PagarBeforePost(db::DataSet& ds);
  // While the list is showing, a typed or forecast title may only become a typed one.
  void desabilita_origem_avulso();
  // The origin items by the configuration and the origin (after a post and when an edit begins).
  void AjustaOrigens();
  // The restricted (0) or full (1) opening of AtivaOuDesativa.
  void AtivaDesativaControle();
  void habilita_origem_previsao();
  void DefineLocalCobrancaUsuario();
  void AjustaDataEmissao();

  // Amounts (the "Documento" tab).
  double CalculaValorLiquidoTitulo();
  void Calcula_Valor_Liquido();
  // The currency's rate on the day given (the server's today when none); 1 without a rate.
  double CotacaoIndiceHoje(const db::Value& indice, const db::Value& dia = db::Value());
  std::string BuscaCifraMoeda(const db::Value& indice);
  void AjustaPainelFechamentoCambio();
  void DBEdit7Exit(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void dbMultaPercExit(ui::Component* sender);
  void DBEdit8Exit(ui::Component* sender);
  void dbMoraPercExit(ui::Component* sender);
  void DBEdit9Exit(ui::Component* sender);
  void DBEdit12Exit(ui::Component* sender);
  void DezeziDBCalcEdit4Exit(ui::Component* sender);
  void DBComboBox1Exit(ui::Component* sender);
  void DBEdit16Exit(ui::Component* sender);
  void dbEdtTaxaBoletoExit(ui::Component* sender);
  void DBDateEdit2Exit(ui::Component* sender);
  void DBDateEdit3Exit(ui::Component* sender);

  // Lookups and exits of the header.
  void ValidaEmpresaPermitida(const db::Value& empresa, ui::Control* controle);
  void DBEdit20Exit(ui::Component* sender);
  void DBEdit13Exit(ui::Component* sender);
  void DBEdit15Exit(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DBEdit18Exit(ui::Component* sender);
  void DBEdit10Exit(ui::Component* sender);
  void edtFavorecidoExit(ui::Component* sender);
  // The favoured party's document caption ("CNPJ" or "CPF") and edit mask, by the account's person kind.
  void MostraDocumentoFavorecido();
  void btnFavorecidoClick(ui::Component* sender);
  void b_EmpresaClick(ui::Component* sender);
  void B_LocalClick(ui::Component* sender);
  void B_EspecieClick(ui::Component* sender);
  void b_FornecedorClick(ui::Component* sender);
  void B_ContratoClick(ui::Component* sender);
  void b_MatriculaClick(ui::Component* sender);
  void b_BancoClick(ui::Component* sender);
  void b_indiceClick(ui::Component* sender);

  // Origin group events.
  void RG_OrigemEnter(ui::Component* sender);
  void RG_OrigemChange(ui::Component* sender);
  void RG_OrigemClick(ui::Component* sender);
  void RG_OrigemExit(ui::Component* sender);

  // The item of an origin letter in the group (-1 when the group has none).
  int ItemOrigem(const std::string& letra) const;
  TF_Titulo_Pagar* Lista() const;
  // The list's row of the saved title read again, its derived columns as stored.
  void ReleLinhaDaLista();

  // The due dates of purchase invoices the title gives up when its origin
  // leaves the invoices: removed in the title's own save.
  bool RemoveNotasAoGravar = false;
  // Run in the title's save, once its row is written.
  void RemoveNotas();

private:
  void MontaAbaCusto();
  void MontaAbaOcorrencias();
  // Stores the title before an occurrence is recorded or deleted (an open title in edit, a new one).
  void GravaTituloParaOcorrencia();
  // Return mode: the attachment dialog on the row put into insert or edit; a row it did not post is dropped.
  void MostraAnexoDevolucao();
  // A package block run in a transaction of its own, unless the caller holds one.
  void ExecutaBloco(const std::string& sql, const db::Params& params);
  bool NotaComCustoFechado() const;
  ui::SpeedButton* Botao(const char* nome, QWidget* pai, int x, int y);
  bool AbertoPelaNotaEntrada() const;
  bool EmEdicao() const;
  db::Field& F(const char* campo) const;
  bool TestaPrazoMinimo();
  void ReabreDados();
  void HabilitaTudo();
  void Trava(ui::Control* c, bool travar);
  void HabilitaBotao(ui::Control* c, bool habilitar);
  bool pesquisando_ = false;
  bool gerandoCusto_ = false;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
