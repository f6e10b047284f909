#pragma once
// What the two cancellation dialogs share: the native manager's
// TF_eDocNFeCancelamento and the service manager's TF_eDocCancelamento ask
// the same questions of the same selection and differ only in their tool-bar
// buttons and in how they hand the answers back to their manager.
//
// Every cancellation asks for the justification. When the manager shows its
// load-list page and a selected note belongs to an order shipped with the box
// reader (items of embarkation mode "L"), the clerk also gives the commercial
// motive: "Desistência da Venda" names the closed physical reception of the
// goods that came back (when the company requires it), "Novo Faturamento"
// names a destination order and moves the shipped boxes there through the
// box-transfer window beforehand. The dialog writes nothing itself: it checks
// the entries, drives the transfer and its undo, and keeps per-note entries
// in the cache of the manager's selection query.
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

// The box-transfer window as the cancellation dialogs use it. The product
// runs TF_ExportacaoProdutosExpedidos; tests put a recording fake in.
class TTransferenciaExpedicao {
public:
  virtual ~TTransferenciaExpedicao() = default;
  // Moves the shipped boxes of the origin order to the destination (the window
  // shows itself when the origin needs work item by item). Whether no box is
  // left on the origin; caixasMovidas tells whether any box moved at all.
  virtual bool Transfere(ui::Component* dono, double pedidoDestino, double pedidoOrigem, bool& caixasMovidas) = 0;
  // Moves them back; false (after the window's message) when it cannot.
  virtual bool Desfaz(ui::Component* dono, double pedidoDestino, double pedidoOrigem) = 0;
};
// The transfer in use (the window unless a test replaced it).
TTransferenciaExpedicao& TransferenciaExpedicao();
// Replaces it; null puts the window back. Returns the previous replacement.
TTransferenciaExpedicao* DefineTransferenciaExpedicao(TTransferenciaExpedicao* t);

// A transfer the dialog made and did not undo: the boxes of the origin order
// sit on the destination order.
struct TTransferenciaRealizada {
  double pedidoDestino = 0;
  double pedidoOrigem = 0;
};

// The answers a manager keeps from its cancellation dialog.
struct TDadosCancelamento {
  std::string justificativa;
  std::string motivo;  // "D" Desistência da Venda, "N" Novo Faturamento
  bool cancelar = false;
  bool reimprime = false;
  int recepcaoFisica = 0;
  int pedidoDestino = 0;
  // Several notes with reader items: each note's reception and destination
  // are in the selection's ID_RECEPCAO_PRODUTO and SEQUENCIAL_PEDIDO_DESTINO.
  bool variosDocumentosComLeitor = false;
  // The transfers that stayed: a cancellation that does not complete undoes them.
  std::vector<TTransferenciaRealizada> transferencias;
};

class TF_eDocCancelamentoComum : public TF_Single_Form5 {
public:
  // --- handed over by the manager -------------------------------------------------
  db::DataSet* vQ_NFeSelecionada = nullptr;
  db::DataSet* vQ_ParametrosVendas = nullptr;
  bool vTabRomaneioVisible = false;

  // --- state, as the managers read it ------------------------------------------------
  bool vExistePedidoItensLeitor = false;
  bool vConfirma = false;
  double oldPedido = 0;
  double newPedido = 0;
  bool vExigeRecepcaoFisicaDesistencia = false;
  bool vNotaFaturamento = false;
  bool vRecepcaoAutomatica = false;
  bool vVariosDocumentosComLeitor = false;
  bool imprime = false;
  int vRecepcaoFisica = 0;
  int vPedidoDestino = 0;
  int vQtdNfeSelecComLeitor = 0;
  bool vReimprime = false;
  std::string vMotivoCancelamento;
  bool vCancelar = false;
  // Transfers made and not undone, in the order they were made.
  std::vector<TTransferenciaRealizada> TransferenciasRealizadas;
  bool vCaixasTransferidas() const { return !TransferenciasRealizadas.empty(); }
  // The answers as they stand.
  TDadosCancelamento Dados() const;

  // --- layout ------------------------------------------------------------------------
  ui::Panel* pnlJustificativa;
  ui::Label* lblJustificativa;
  ui::Memo* MemoJustificativaCancelamento;
  ui::Panel* pnlMotivoCancelamento;
  ui::Label* lblMotivo;
  ui::RadioButton* rdbDesistenciaVenda;
  ui::RadioButton* rdbNovoFaturamento;
  ui::Panel* pnlRecepcaoFisica;
  ui::Label* lblRecepcaoFisica;
  ui::Edit* edtRecepcaoFisica;
  ui::SpeedButton* spBtnPesquisaRecepFisica;
  ui::Panel* pnlPedidoDestino;
  ui::Label* lblPedidoDestino;
  ui::Edit* edtPedidoDestino;
  ui::SpeedButton* spBtnPesquisaPedidoDestino;
  ui::Button* btnTranferenciaExpedicao;
  ui::Panel* pnlRealizouTransferencia;
  ui::CheckBox* ckbRealizaTransferencia;
  ui::Panel* pnlDocumentosItensLeitor;
  ui::GroupBox* grpBoxVariasNotasSelecionadas;
  ui::GridTableView* cxGrid2Level1NotasFat;
  ui::GridColumn* cxGrid2Level1NotasFatDocumento;
  ui::GridColumn* cxGrid2Level1NotasFatRecepcaoFisica;
  ui::GridColumn* cxGrid2Level1NotasFatPedidoDestino;
  ui::GridColumn* cxGrid2Level1NotasFatTransferencia;
  ui::GridColumn* cxGrid2Level1NotasFatbotaoTranferenciaExpedicao;
  db::DataSource dtsDocumentosComLeitor;

  // --- routines ------------------------------------------------------------------------
  // The manager calls it with the document type before showing; it changes nothing.
  void validaReimpressao(const std::string& tipo) { (void)tipo; }
  void validaJustificativa(const std::string& justificativa);
  void ValidarRecepcaoFisica();
  bool ValidaPedido(double pedidoAnterior, double pedidoDestino, double pedidoOrigem);
  void ValidaPedidoDestino();

  // --- handlers ------------------------------------------------------------------------
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void rdbDesistenciaVendaClick(ui::Component* sender);
  void rdbNovoFaturamentoClick(ui::Component* sender);
  void edtRecepcaoFisicaExit(ui::Component* sender);
  void edtRecepcaoFisicaKeyDown(ui::Component* sender, int& key, int shift);
  void spBtnPesquisaRecepFisicaClick(ui::Component* sender);
  void edtPedidoDestinoExit(ui::Component* sender);
  void edtPedidoDestinoKeyDown(ui::Component* sender, int& key, int shift);
  void spBtnPesquisaPedidoDestinoClick(ui::Component* sender);
  void btnTranferenciaExpedicaoClick(ui::Component* sender);
  void cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick(ui::GridColumn* column);
  void cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick(ui::GridColumn* column);
  void cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick(ui::GridColumn* column);
  void cxGrid2Level1NotasFatEditKeyDown(ui::GridView* grid, ui::GridColumn* column, int& key, int shift);
  // The grid's current row or its data changed.
  void dtsDocumentosComLeitorDataChange();
  // "&OK" and "&Sair".
  void ConfirmaClick(ui::Component* sender);
  void SairClick(ui::Component* sender);

  // The two tool-bar buttons (which of the base's is which differs per dialog).
  ui::SpeedButton* BotaoOK = nullptr;
  ui::SpeedButton* BotaoSair = nullptr;

protected:
  TF_eDocCancelamentoComum(ui::Component* owner, std::string_view name);
  // Keeps the selection and the sales parameters and binds the grid.
  void Liga(db::DataSet* selecao, db::DataSet* parametrosVendas, bool tabRomaneioVisible);
  // Hands the answers to the manager (OK: confirmado; Sair: not).
  virtual void EntregaRespostas(bool confirmado) = 0;

  void VerificaItensLeitor();
  void LimpaDocumentosLeitor();
  void LeParametrosCancelamento();
  void AjustaPaineisMotivo();
  void AjustaTransferencia();
  void AjustaAltura();
  void GuardaDadosCancelamento();
  bool VerificaTransferenciaConcluida();
  bool DesfazTransferencias();
  bool DesfazTransferencia(double pedidoDestino, double pedidoOrigem);
  std::string SqlRecepcaoFisica() const;
  std::string SqlPedidoDestino() const;

private:
  bool SelecaoAberta() const { return vQ_NFeSelecionada && vQ_NFeSelecionada->Active(); }
  bool GradeEmUso() const { return pnlDocumentosItensLeitor->Visible(); }
  bool ComLeitor() const;
  // The selection filtered to the notes with reader items: the first such row.
  void PrimeiraComLeitor();
  bool ProximaComLeitor();
  void LigaFiltro(bool on);
  double Campo(const char* nome) const;
  void EditaLinha();
  void GravaLinha();
  // The transfer of one origin to one destination; whether it completed.
  bool Transfere(double pedidoDestino, double pedidoOrigem);
  void EsqueceTransferencia(double pedidoDestino, double pedidoOrigem);
  // Order status query for the destination, of the current row's company.
  struct SituacaoPedido {
    int total = 0;
    int expedido = 0;
    int expedidoPedido = 0;
    int expedidoPedidoAtual = 0;
  };
  SituacaoPedido LeSituacaoPedido(double pedido);
  // The row's destination before the entry being confirmed in the grid.
  double destinoAnteriorLinha_ = 0;
  bool validandoLinha_ = false;
  bool respostasEntregues_ = false;
};

// The number an edit holds; 0 when it is not a whole number.
int NumeroDoCampo(const ui::Edit* e);
