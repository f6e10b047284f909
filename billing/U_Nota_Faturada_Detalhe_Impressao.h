#pragma once
// TF_Nota_Faturada_Detalhe_Impressao ("Detalhe Nota Faturada"): the bank
// slips of the open titles of one load list's invoices, reached from the
// issued-invoice list's "&Boleto". The caller creates it into its form
// variable, sets the company, chooses and opens its invoice query, opens its
// index query, sets the base date, shows it modally and releases it.
//
// Two routes, by the company's IMPRIME_BOLETO_LASER:
// - dot-matrix ("&Imprimir"): the clerk types the first bank number twice;
//   the titles query and the dialog's printer object go to the layout export
//   the bank's PROCEDURE_IMPRIME_BOLETO names (foundation/DespachoImpressao.h);
//   the layout numbers the titles once its job went out;
// - laser ("Impressão a &Laser", U_Nota_Faturada_Detalhe_Impressao_Laser.cpp):
//   the database numbers each title and the slip goes through platform/slip,
//   or through the account's direct-print service.
//
// Both routes refuse an empty selection and titles of several banks with the
// bank box at 0, and pass the invoices to their statements under scratch
// key 0, bound, never pasted into the text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/slip/ContaCorrente.h"
#include "platform/slip/Titulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
public:
  explicit TF_Nota_Faturada_Detalhe_Impressao(ui::Component* owner,
                                              std::string_view name = "F_Nota_Faturada_Detalhe_Impressao");

  // --- fields -------------------------------------------------------------------------
  // The company of the invoices; 0: the session's company.
  double Empresa = 0;
  std::string RamoAtividade;
  std::string Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
  // The selected invoices, comma-separated (kept for the screens that read it;
  // the statements read scratch key 0).
  std::string clausula_in;
  // The bank whose layout prints.
  double banco = 0;
  std::string sql_impressao_boleto, sql_boleto_laser;
  // Laser route: the current title.
  double Seq_Titulo = 0, Codigo_Banco = 0;
  db::Value Banco_Correspondente, conta_correspondente;
  double banco_NN = 0, sequencial_conta = 0;
  std::string NumeroBoletoTitulo;

  // --- queries ------------------------------------------------------------------------
  // Invoices with open collection titles of a load list (:romaneio); the
  // merchant and "C"-distribution form the caller copies into Q_Nota.
  db::Query Q_Nota;
  db::Query Q_NotaMarchant;
  db::DataSource DS_Nota{&Q_Nota};
  // Index-linked orders of a load list (:sequencial_romaneio, :nota, :sequencial_nota_saida).
  db::Query Q_Indice;
  // The titles of the dot-matrix layouts (:numero_primeiro_boleto, :banco, :data_base).
  db::Query Q_Impressao_Boleto;
  // The titles of the laser route (:banco, :data_base, :opcao_valor).
  db::Query Q_Impressao_Boleto_Laser;

  // What the layout exports receive: the addresses of these two.
  db::Query* Q_Impressao_Boleto_Var = &Q_Impressao_Boleto;
  print::ImpressoraMatricial* RDprint_Var = &RDprint;

  // --- components ---------------------------------------------------------------------
  ui::SpeedButton* b_Sair;
  ui::SpeedButton* b_imprime;
  ui::SpeedButton* B_ImpressaoLaser;
  ui::CheckBox* CheckBox1;
  ui::DBGrid* DBGrid1;
  ui::Label* Label1;
  ui::NumberEdit* CurrencyEdit1;
  ui::SpeedButton* b_banco;
  ui::Label* Label5;
  ui::Label* Label2;
  ui::DateEdit* DezeziDateTimeEdit1;
  ui::Label* Label3;
  ui::NumberEdit* boleto_1;
  ui::Label* Label4;
  ui::NumberEdit* boleto_2;
  print::ImpressoraMatricial RDprint;
  slip::Titulo gbBoleto;

  // --- handlers -----------------------------------------------------------------------
  void FormShow(ui::Component* sender);
  void Q_NotaAfterOpen();
  void CheckBox1Click(ui::Component* sender);
  void CurrencyEdit1Exit(ui::Component* sender);
  void CurrencyEdit1KeyDown(ui::Component* sender, int& key, int shift);
  void b_bancoClick(ui::Component* sender);
  void b_SairClick(ui::Component* sender);
  void b_imprimeClick(ui::Component* sender);
  void B_ImpressaoLaserClick(ui::Component* sender);

  // Laser route: has the database give the current laser title its bank
  // number and answers it as stored. Works inside the caller's transaction
  // when one is open (never ending it), else in one of its own.
  std::string GeraNossoNumeroTitulo();

  // The laser titles statement before the run appends the invoices.
  static std::string SqlBoletoLaser();
  // The dot-matrix titles statement of the invoices under scratch key 0, in
  // title order (:numero_primeiro_boleto, :banco, 0 for every bank, :data_base).
  static std::string SqlImpressaoBoleto();
  // The proposed first bank number: the last 11-character one stored plus
  // one; null when none is stored.
  static db::Value ProximoNumeroBoleto();
  // Where a direct-print account's slips go; tests replace it.
  static std::function<void(slip::ContaCorrente&)>& ImprimeContaCorrente();
  // Where a laser slip goes; tests replace it (default: gbBoleto printed).
  static std::function<void(slip::Titulo&)>& ImprimeTitulo();

private:
  // Fills scratch key 0 (and clausula_in) with the selected invoices; false
  // when nothing is selected.
  bool ListaSelecionadas();
  // The bank of the run: the bank box, or with box 0 the one bank of the
  // selected rows. Refuses titles of several banks with box 0.
  bool BancoDaImpressao(double& codigo);
  // The list read again (the titles' new situations). After a print that failed or was
  // refused, the rows the clerk had selected are selected again.
  void ReabreLista(bool mantemSelecao = false);
  // Laser: the slip of the current laser title, on gbBoleto or a direct-print account.
  void PreencheBoleto();
  void ImprimeBoletoContaCorrente();
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;

using FabricaNotaFaturadaDetalheImpressao = std::function<TF_Nota_Faturada_Detalhe_Impressao*(ui::Component* owner)>;
// billingpatch fills it with the dialog; tests put a fake in.
FabricaNotaFaturadaDetalheImpressao& CriaNotaFaturadaDetalheImpressao();

// Tells the clerk the PDF files a slip run wrote ("Boletos gravados no arquivo:" and the
// names); nothing when it wrote none (it went to a printer).
void AvisaArquivosDosBoletos(const std::vector<std::string>& arquivos);

// The dot-matrix printer object as the bank-slip layouts expect it (24 lines of 82 columns at six
// lines per inch, 12 cpi, one copy, no preview): the slips of this dialog and of the billing screen.
void PreparaImpressoraBoletos(print::ImpressoraMatricial& rd);
