#pragma once
// TF_Titulo_Receber_Novo_Detalhe: the dialog over one title to receive. It
// edits the current row of the list's title query (TF_Titulo_Receber_Novo):
// its opening loads the title's history and decides which header fields the
// user may change (open, locked, forecast, changeable, restricted), leaving
// a field fills its name and checks the row, and saving runs the list's
// record rules, which call back the account checks kept here.
#include <functional>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Titulo_Receber_Novo;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Receber_Novo_Detalhe(ui::Component* owner);
  ~TF_Titulo_Receber_Novo_Detalhe() override;

  // --- queries ---------------------------------------------------------------
  db::Query Q_Parametros;       // the title company's finance parameters
  db::Query Q_Parametro;        // every parameter of the company in the company edit
  db::Query Q_ParametrosVenda;  // the sales parameters of the title's company
  db::Query Q_Documento;        // the document of origin
  db::DataSource DS_Documento{&Q_Documento};
  db::Query Q_ContaContabil;    // the accounting account of a revenue account
  db::Query Q_Baixa;            // receipt history
  db::DataSource DS_Baixa{&Q_Baixa};
  db::Query Q_Moedas;           // the currencies of the configuration and of the receipts
  db::Query Q_Resumo;           // liquidated totals per currency
  db::DataSource DS_Resumo{&Q_Resumo};
  db::Query Q_Bordero;
  db::DataSource DS_Bordero{&Q_Bordero};
  db::Query Q_Cotacao;          // exchange summary of a new title

  // --- tool bar and header ----------------------------------------------------
  ui::SpeedButton* b_parcela;           // "G&erar Parcelas"
  ui::SpeedButton* B_EnviarAprovacao;   // "Enviar Aprovação"
  ui::Panel* pnlSituacaoAprovacao;
  ui::DBText* DBText_DESCRICAO_SITUACAO;
  ui::Panel* pnlCabecalho;
  ui::DBEdit* DBEdit1;   // number
  ui::DBEdit* DBEdit2;   // customer
  ui::SpeedButton* b_cliente;
  ui::DBText* DBTextCliente;
  ui::Label* Label32;    // "CNPJ" and the customer's document
  ui::DBText* DBTextChave;
  ui::Label* Label4;     // "Empenho" or "Conta Contábil"
  ui::DBEdit* DBEdit3;   // revenue account
  ui::SpeedButton* b_empenho;
  ui::DBText* DBTextEmpenho;
  ui::DBEdit* DBEdit27;  // bank
  ui::SpeedButton* b_banco;
  ui::DBText* DBTextBanco;
  ui::Label* LabelDocumento;  // "Documento Origem"
  ui::DBText* DBTextDocumento;
  ui::DBEdit* DBEdit30;  // company
  ui::SpeedButton* b_empresa;
  ui::DBText* DBTextEmpresa;
  ui::DBEdit* DBEdit12;  // title species
  ui::SpeedButton* B_Especie;
  ui::DBText* DBTextEspecie;
  ui::DBEdit* DBEdit16;  // agent
  ui::SpeedButton* b_representante;
  ui::DBText* DBTextRepresentante;
  ui::DBEdit* DBEdit8;   // collection species
  ui::SpeedButton* b_Especie_Cobranca;
  ui::DBText* DBTextEspecieCobranca;
  ui::DBEdit* DBEdit11;  // local company
  ui::SpeedButton* b_Local;
  ui::DBText* DBTextLocal;
  ui::DBEdit* DBEdit14;  // issuer
  ui::SpeedButton* b_emitente;
  ui::DBText* DBTextEmitente;
  ui::Label* LabelObjetoCusto;
  ui::DBEdit* DBEdit15;  // cost object
  ui::SpeedButton* b_objeto_custo;
  ui::DBText* DBTextObjetoCusto;
  ui::Label* LabelContaCorrente;
  ui::DBEdit* DBEdit17;  // account number
  ui::SpeedButton* b_conta_corrente;
  ui::DBText* DBTextContaCorrente;
  ui::DBEdit* edtCedente;  // assignor
  ui::SpeedButton* btnCedente;
  ui::DBText* DBTextCedente;
  ui::DBRadioGroup* DezeziDBRadioGroup1;  // "Origem"
  ui::GroupBox* gbUsuarios;
  ui::Panel* Panel8;     // correspondent bank and account
  ui::DBEdit* DBEdit18;
  ui::DBEdit* DBEdit19;

  // --- tabs -------------------------------------------------------------------
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheet1;     // "Documento"
  ui::TabSheet* TabSheet5;     // "Instruções"
  ui::TabSheet* TabBoleto;     // "Boleto"
  ui::TabSheet* TabSheet4;     // "Negociação"
  ui::TabSheet* TabSheet2;     // "Histórico Recebimento"
  ui::TabSheet* TabConversao;  // "Conversão"
  ui::TabSheet* TabSerasa;     // "Serasa/PEFIN"
  ui::TabSheet* TabSheet7;     // "Lucros e Perdas"
  ui::TabSheet* TabSheet3;     // "Observações"
  ui::TabSheet* TabSheet6;     // "Comentários"
  ui::TabSheet* TabSheet8;     // "Comissão"
  ui::TabSheet* TabSheet9;     // "Hist. Cancelamento Baixa"
  ui::Label* Label5;           // "Emissão" or "Movimento"
  ui::DBDateEdit* DBDateEdit1; // issue
  ui::DBDateEdit* DBDateEdit2; // original due date
  ui::DBDateEdit* DBDateEdit3; // due date
  ui::DBEdit* DBEdit4;   // value
  ui::DBEdit* DBEdit5;   // fine
  ui::DBEdit* DBEdit6;   // daily interest
  ui::DBEdit* DBEdit7;   // discount
  ui::DBDateEdit* DBDateEdit4;  // discount date
  ui::DBEdit* DBEditAbatimento;
  ui::DBEdit* DBEdit9;   // expenses
  ui::DBEdit* DBEdit10;  // bank's number
  ui::DBEdit* DBEdit13;  // currency
  ui::SpeedButton* b_indice;
  ui::DBText* DBTextIndice;
  ui::DBText* DBTextValorAtualizado;
  ui::DBMemo* DBMemoObservacao;
  ui::Label* Label45;    // "Cotação Dia"
  ui::DBText* DBTextCotacaoDia;
  ui::DBEdit* DBEdit21;
  ui::DBEdit* DBEdit22;
  ui::DBEdit* DBEdit23;
  ui::DBEdit* DBEdit24;
  ui::DBText* DBTextCotacaoEmissao;
  ui::Panel* pnlFechamentoCambio;
  ui::DBDateEdit* DBDateEditFechamento;
  ui::DBDateEdit* DBDateEditBaixaPerda;  // "Data Baixa Perda"
  ui::DBEdit* DBEdit20;
  ui::DBText* DBTextMoeda1;
  ui::DBText* DBTextMoeda2;
  ui::GridTableView* DBGrid1;  // receipt history
  ui::Panel* pnlTotais;
  ui::Label* lblMoedaNacional;
  ui::Label* lblLiquidadoE1;
  ui::Label* lblLiquidadoE2;
  ui::Panel* pnlMoedaEstrangeira;
  ui::Panel* pnlCotacao;
  ui::RadioButton* rbBanco;
  ui::RadioButton* rbFactoring;

  // --- the slip tab --------------------------------------------------------------
  db::Query qryTituloReceberBoleto;  // stored slips, newest first
  db::DataSource DS_TituloReceberBoleto{&qryTituloReceberBoleto};
  db::Query Q_InstrucaoValor;        // value-changing instructions made after a slip
  db::Query Q_VerficaConversao;      // the title came from a complementary or substitute slip
  db::Query Q_RetiradaBanco;         // the withdrawal instruction
  ui::GridTableView* grdBoleto;
  ui::Panel* pnlBoletoBotao;
  ui::Button* btnVisualizaBoleto;    // "Visualiza"
  ui::Button* btnEnvia;              // "Envia"
  ui::Button* btnNovoBoleto;         // "Atualizar"
  ui::Button* btnComplementar;       // "Complementar"
  ui::Button* btnSubstituirBoleto;   // "Substituir"
  // Reopens the stored slips of the current title.
  void AbreBoletos();
  // The five buttons when the tab is entered.
  void HabilitaBotoesBoleto();
  // Refuses (error box, silent abort) a title whose NF-e is not authorised.
  void VerificaSituacaoNota(double chave);
  void btnVisualizaBoletoClick(ui::Component* sender);
  void btnEnviaClick(ui::Component* sender);
  void btnNovoBoletoClick(ui::Component* sender);
  void btnComplementarClick(ui::Component* sender);
  void btnSubstituirBoletoClick(ui::Component* sender);

  // --- negotiation, conversion, credit bureau, gain or loss, commission and
  // cancelled settlements (read-only but for the gain or loss and the
  // credit-bureau slip) --------------------------------------------------------
  db::Query Q_Conversao;             // the conversions the title took part in
  db::Query Q_Origem;                // their origin titles (scratch key 50)
  db::DataSource DS_Origem{&Q_Origem};
  db::Query Q_Destino;               // the new titles of the last conversion
  db::DataSource DS_Destino{&Q_Destino};
  db::Query Q_OrigemSerasa;          // the titles of the title's credit-bureau item
  db::DataSource DS_OrigemSerasa{&Q_OrigemSerasa};
  db::Query Q_BoletoSerasa;          // the item's slip data and its batch
  db::DataSource DS_BoletoSerasa{&Q_BoletoSerasa};
  db::Query Q_Comissao;
  db::DataSource DS_Comissao{&Q_Comissao};
  db::Query Q_Comissao_Transferida;  // titles a conversion moved the commission to
  db::Query Q_HistCancelamentoBaixa;
  db::DataSource DS_HistCancelamentoBaixa{&Q_HistCancelamentoBaixa};
  ui::CheckBox* dbckbTitRetornaCartCobranca;
  ui::GridTableView* grdOrigem;
  ui::GridTableView* grdDestino;
  ui::GridTableView* grdOrigemSerasa;
  ui::GridTableView* grdBoletoSerasa;
  ui::Button* btnVisualizaBoletoSerasa;  // "Visualiza"
  ui::GridTableView* grdComissao;
  ui::Panel* pnlComissaoTransferida;
  ui::Label* lblComissaoTransferida;
  ui::GridTableView* grdHistCancelamentoBaixa;
  ui::DBDateEdit* DBDateEditLucroPerda;
  ui::DBLookupComboBox* DBLookupIndiceLucroPerda;
  ui::DBEdit* DBEditValorLucroPerda;
  ui::Label* Label36;  // "Aprovação" or "Reprovação"
  // Makes and stores the slip of a credit-bureau item from the temporary
  // title under scratch key 10 (the bank-slip run); tests replace it.
  static std::function<void(double item, double empresa, double dataBase)> GeraBoletoSerasa;
  // Reopens what the tab just entered shows.
  void EntraAbaHistorico();
  void RecolheComissaoTransferida();  // the commission-transfer panel collapsed
  // The currency captions of the receipt totals.
  void LegendasHistorico();
  // Repaints the data texts after the formats of their fields were set.
  void AtualizaTextos();
  void btnVisualizaBoletoSerasaClick(ui::Component* sender);
  void DBLookupIndiceLucroPerdaExit(ui::Component* sender);
  // Between the opening and the closing of the dialog.
  bool Exibindo = false;
  // Approval of manual titles.
  void AtualizaBotaoAprovacao();
  void PintaSituacaoAprovacao();
  void B_EnviarAprovacaoClick(ui::Component* sender);

  // --- instructions, observations and follow-up comments -------------------------
  // (U_Titulo_Receber_Novo_Detalhe_AbaInstrucoes.cpp)
  db::Query Q_Instrucao;        // the title's collection instructions, cached
  db::DataSource DS_Instrucao{&Q_Instrucao};
  db::UpdateSQL Upd_Instrucao;
  db::Query Q_Observacao;       // observation lines (cooperatives), cached
  db::DataSource DS_Observacao{&Q_Observacao};
  db::UpdateSQL Upd_Observacao;
  db::Query Q_Comentario;       // follow-up comments, newest first, cached
  db::DataSource DS_Comentario{&Q_Comentario};
  db::UpdateSQL Upd_Comentario;
  db::Query QParametroVenda;    // who may delete comments
  ui::GridTableView* DBGrid2;   // instructions
  ui::Button* b_del_instrucao;
  ui::Button* b_add_instrucao;
  ui::Button* b_mod_Instrucao;
  ui::PopupMenu* PopupInstrucao;
  ui::MenuItem* AdicionaInstrucao1;
  ui::MenuItem* ExcluiInstrucao1;
  ui::GridTableView* DBGrid3;   // observations
  ui::Button* b_exclui_pagar;
  ui::Button* b_modifica_pagar;
  ui::Button* b_add_pagar;
  ui::GridTableView* DBGrid4;   // comments
  ui::Button* b_add_adiciona;
  ui::Button* b_Mod_Comentario;
  ui::Button* b_Del_comentario;
  // Reopen the rows of the current title.
  void AbreInstrucoes();
  void AbreObservacoes();
  void AbreComentarios();
  // Enables the instruction buttons for the current instruction.
  void HabilitaBotoesInstrucao();
  // Writes the observation lines still in the cache (the "&Grava" of the title).
  void GravaObservacoes();
  void b_add_instrucaoClick(ui::Component* sender);
  void b_mod_InstrucaoClick(ui::Component* sender);
  void b_del_instrucaoClick(ui::Component* sender);
  void DBGrid2DblClick(ui::Component* sender);
  void b_add_pagarClick(ui::Component* sender);
  void b_modifica_pagarClick(ui::Component* sender);
  void b_exclui_pagarClick(ui::Component* sender);
  void b_add_adicionaClick(ui::Component* sender);
  void b_Mod_ComentarioClick(ui::Component* sender);
  void b_Del_comentarioClick(ui::Component* sender);

  // --- state ------------------------------------------------------------------
  bool PesquisarConta = false;
  double NewCodBanco = 0, OldCodBanco = 0;
  int gerou_parcela = 0;
  int gerou_abatimento_integral = 0;
  double mora = 0, multa = 0;
  double old_banco = 0, new_banco = 0;
  double old_conta = 0, new_conta = 0;
  int plano_contas_unificado = 0;
  int nUtilizaEmpresaLocal = 0;

  TF_Titulo_Receber_Novo* Lista() const;

  // --- what the record rules and other screens call ----------------------------
  void ValidaContaCorrente();
  void verifica_conta_contabil(double codigo_empenho);
  void AtualizaTituloReceber();
  // The bank-account lookup; false when the user cancelled.
  bool pesquisaContaCorrente(int coluna, db::Value& resultado);
  bool TemInstrucaoCampo(const std::string& campo);
  // The header of the open (true) or locked (false) profile.
  void LiberaEdicaoCabecalho(bool libera);
  // The daily rate of a currency on the server's day (1 without a row).
  double CotacaoIndiceHoje(double indice);
  void Novo() override;
  // Inside a return of goods whose wizard asked for this title (TituloDevolucao):
  // the title is written into the return's open transaction, nothing is
  // committed, and the detail closes.
  void Grava() override;
  // Whether the running return wizard opened this detail for its title to receive
  // (filled by the wizard's unit; false while no wizard runs).
  static std::function<bool()>& TituloDevolucao();

  // --- handlers -----------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_NovoClick(ui::Component* sender);
  void b_parcelaClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void edtCedenteExit(ui::Component* sender);
  void DBEdit14Exit(ui::Component* sender);
  void DBEdit16Exit(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void DBEdit15Exit(ui::Component* sender);
  void DBEdit12Exit(ui::Component* sender);
  void DBEdit30Exit(ui::Component* sender);
  void DBEdit11Exit(ui::Component* sender);
  void DBEdit27Enter(ui::Component* sender);
  void DBEdit27Exit(ui::Component* sender);
  void DBEdit8Exit(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void DBEdit13Exit(ui::Component* sender);
  void DBEdit7Enter(ui::Component* sender);
  void DBEdit7Exit(ui::Component* sender);
  void DBDateEdit2Exit(ui::Component* sender);
  void DBEdit17Change(ui::Component* sender);
  void DBEdit17Exit(ui::Component* sender);
  void DezeziDBRadioGroup1Change(ui::Component* sender);
  void b_clienteClick(ui::Component* sender);
  void btnCedenteClick(ui::Component* sender);
  void b_emitenteClick(ui::Component* sender);
  void b_representanteClick(ui::Component* sender);
  void b_empenhoClick(ui::Component* sender);
  void b_bancoClick(ui::Component* sender);
  void b_empresaClick(ui::Component* sender);
  void b_LocalClick(ui::Component* sender);
  void B_EspecieClick(ui::Component* sender);
  void b_Especie_CobrancaClick(ui::Component* sender);
  void b_indiceClick(ui::Component* sender);
  void b_objeto_custoClick(ui::Component* sender);
  void b_conta_correnteClick(ui::Component* sender);
  void CodigoKeyDown(ui::Component* sender, int& key, int shift);

private:
  db::Query& T() const;
  bool Editando() const;
  bool Inserindo() const;
  void PoeEmEdicao();
  // Editable (white) or locked (button-face) edit; enabled or not button.
  void Libera(ui::Control* c, bool editavel);
  void Habilita(ui::Control* c, bool habilitado, bool cinza = true);
  void RegraEmpresa();
  void RegraDesconto();
  void RegraDataDesconto();
  void RegraEmpresaLocal();
  void AplicaPerfil();
  void LimpaContaCorrente();
  void HabilitaItensOrigem(bool diversosPrevisoes, bool demais);
  void FocaPrimeiroCampo();
  // A lookup of the global lookup dialog; writes the pick into the field and
  // runs the edit's exit handler.
  void Pesquisa(ui::DBEdit* edit, const std::string& campo, const std::string& sql, int coluna, bool palavra,
                void (TF_Titulo_Receber_Novo_Detalhe::*saida)(ui::Component*));
  void EntidadeAtivaOuPara(const db::Value& idEntidade, const std::string& papel);
  std::string Config(const std::string& coluna) const;
  ui::SpeedButton* Botao(const char* nome, QWidget* pai, int x, int y);
  void CriaAbaBoleto();
  void CriaAbasInstrucoes();
  // Shows the instalment dialog over the title, then the title it made last.
  void AbreGeracaoParcelas();
  void PendenciasGravadas();
  void CriaAbasHistorico();
  bool TemBoleto();
  bool TemRecebimento();
  // Opens the complementary ("C") or substitute ("S") slip dialog, then
  // refreshes the open value and reruns the opening, also when it fails.
  void AbreComplementar(const std::string& origem);
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
