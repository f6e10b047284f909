#pragma once
// How the carrier of a load list is paid and the toll vouchers of the trip:
// the record dialogs of the detail screen's "Pagamento Frete" and "Vale
// Pedágio" tabs, and the checks every row passes before it is written.
#include <functional>
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

// --- the checks (each shows its error and aborts the post) ----------------------------------
void ConfereValePedagio(db::DataSet& d);
void ConferePagamentoFrete(db::DataSet& d);
void ConfereComponentePagFrete(db::DataSet& d);
void ConfereParcelaPagFrete(db::DataSet& d);
// The stored components and instalments against the payment row: the text
// of the first check that fails, "" when it closes.
std::string FechamentoPagamentoFrete(const db::Value& idPagamento, double valorContrato, int tipoPagamento,
                                     double valorAdiantamento);

// Sets up a payment, component, instalment or voucher query with its
// statements, its new-row keys and its check.
void MontaConsultaPagamentoFrete(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& romaneio);
void MontaConsultaValePedagio(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& romaneio);
void MontaConsultaComponentesPagFrete(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& pagamento);
void MontaConsultaParcelasPagFrete(db::Query& q, db::UpdateSQL& u, const std::function<db::Value()>& pagamento);

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
public:
  explicit TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* owner);
  void Liga(db::Query& q, const std::string& mascaraCnpj);
  db::DataSource DS;
  ui::DBEdit* dbeFornecedorCnpj;
  ui::DBEdit* dbeNumComprovante;
  ui::DBEdit* dbeResponsavelCnpj;
  ui::DBEdit* dbeValor;
  ui::DBLookupComboBox* cmbTipo;
  ui::DBLookupComboBox* cmbCombinacaoVeicular;
};

class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5 {
public:
  explicit TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  ui::DBLookupComboBox* cmbTipoComponente;
  ui::DBEdit* dbeValorComponente;
  ui::DBEdit* dbeDescricao;
  // The description is typed only for type "99"; another type clears it.
  void TipoComponenteAlterado();
};

class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TF_DetailGrid5 {
public:
  explicit TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* owner);
  void Liga(db::Query& q);
  db::DataSource DS;
  ui::DBDateEdit* dbdVencimento;
  ui::DBEdit* dbeValorParcela;
};

class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5 {
public:
  explicit TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* owner);
  // The detail screen's payment query, edited here.
  void Liga(db::Query& q, const std::string& mascaraCnpj);

  db::DataSource DS;
  ui::DBEdit* dbeResponsavel;
  ui::SpeedButton* btnResponsavel;  // look-up of the entity (F3 on the edit)
  ui::Label* txtResponsavel;
  ui::DBLookupComboBox* cmbTipoPagamento;
  ui::DBEdit* dbeValorTotalFrete;
  ui::DBEdit* dbeValorContrato;
  ui::DBEdit* dbeValorAdiantamento;
  ui::DBCheckBox* chkPermiteAnteciparAdiantamento;
  ui::DBEdit* dbeCnpjIpef;
  ui::DBEdit* dbeBanco;
  ui::SpeedButton* btnBanco;  // look-up of the bank (F3 on the edit)
  ui::Label* txtBanco;
  ui::DBEdit* dbeAgencia;
  ui::DBEdit* dbeDigito;
  ui::DBEdit* dbeChavePix;
  ui::DBCheckBox* chkAltoDesempenho;
  ui::DBLookupComboBox* cmbAntecipacaoParcela;
  ui::PageControl* pgcDetalhes;
  ui::TabSheet* tbsComponentes;
  ui::TabSheet* tbsParcelas;
  ui::GridTableView* grdComponentes;
  ui::GridTableView* grdParcelas;
  ui::Button* btnIncluiComponente;
  ui::Button* btnAlteraComponente;
  ui::Button* btnExcluiComponente;
  ui::Button* btnIncluiParcela;
  ui::Button* btnAlteraParcela;
  ui::Button* btnExcluiParcela;

  db::Query Q_ComponentesPagFrete;
  db::UpdateSQL Upd_ComponentesPagFrete;
  db::DataSource DS_ComponentesPagFrete{&Q_ComponentesPagFrete};
  db::Query Q_InformacoesPagPrazo;
  db::UpdateSQL Upd_InformacoesPagPrazo;
  db::DataSource DS_InformacoesPagPrazo{&Q_InformacoesPagPrazo};

  void FormShow(ui::Component* sender);
  // Cash or term: the instalment tab, the advance, and the instalments of a
  // payment turned to cash (asked first).
  void TipoPagamentoAlterado();
  void AdiantamentoAlterado();
  // Bank data and the IPEF's CNPJ exclude each other while typed.
  void BancoAgenciaExit(ui::Component* sender);
  void CnpjIpefExit(ui::Component* sender);
  void ResponsavelExit(ui::Component* sender);
  // The look-ups store the chosen code and run the edit's exit.
  void btnResponsavelClick(ui::Component* sender);
  void btnBancoClick(ui::Component* sender);
  void AbreDetalhes();
  void IncluiComponente();
  void AlteraComponente();
  void ExcluiComponente();
  void IncluiParcela();
  void AlteraParcela();
  void ExcluiParcela();

private:
  db::Value Id() const;
  bool Editando() const;
  void HabilitaBanco();
};
