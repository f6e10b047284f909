#pragma once
// TF_GerarParcelasContasPagar: copies the current title to pay into a series
// of instalments of the same supplier. Each instalment is a new title with
// its own key, number, due date and value, and a copy of the title's cost
// rows cut to its value. The due dates are all the start date ("Data Fixa"),
// month after month ("Dia Fixo", on the typed day when there is one) or every
// so many days ("Projeção Dias"); the origin is the title's own or "P"
// ("Previsão", with the typed local company and issue date). Every number is
// checked before anything is written, and all instalments and their cost rows
// are written in one transaction.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Controls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
public:
  explicit TF_GerarParcelasContasPagar(ui::Component* owner);
  ~TF_GerarParcelasContasPagar() override;

  ui::SpeedButton* B_OK;
  ui::Label* Label1;                 // "Parcelas"
  ui::Edit* Edit1;
  ui::Label* Label2;                 // "Valor Parcela"
  ui::Label* Label7;
  ui::RadioGroup* DezeziRadioGroup1; // "Prazo": "Data Fixa", "Dia Fixo", "Projeção Dias"
  ui::DateEdit* cxDateEdit1;         // the start date
  ui::Label* lblDiaFixo;
  ui::Edit* edtDiaFixo;              // day of month
  ui::Label* lblDias;
  ui::Edit* Edit2;                   // days between instalments
  ui::RadioGroup* cxRadioGroup1;     // "Origem": "Manter  Origem", "Previsão"
  ui::Panel* Panel2;                 // the forecast's local company and issue date
  ui::Edit* EditEmpresaLocal;
  ui::SpeedButton* B_Local;
  ui::Label* Label10;
  ui::DateEdit* cxDateEdit2;

  // Key of the last instalment written (0: none); number of the last one.
  double v_new_sequencial = 0;
  std::string v_numero_titulo;

  enum class Prazo { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };
  // The due date of instalment i (1-based) from the start date. For "Dia Fixo"
  // a day of 0 keeps the start date's day (the month's last day when the start
  // is one); another day is put in each month, the month's last day when the
  // month is shorter.
  static db::TDateTime Vencimento(Prazo prazo, db::TDateTime inicio, int i, int dias, int dia);

  // The numbers of n instalments of a title number: "/" read as "-", what
  // stands before the first separator is the prefix, the part between the
  // first and second separator the instalment and what follows the second a
  // suffix kept after "/". A number without separator is the prefix of
  // instalment 1; a part that is no whole number gives instalment 1.
  static std::vector<std::string> Numeros(const std::string& numero, int n);

  // The cost rows of one instalment from the title's rows (in cents, in their
  // order): the rows are taken until they reach the instalment, the row that
  // reaches it takes what is left and later rows are left out; when all rows
  // add up to less, the last one takes the shortfall.
  static std::vector<int64_t> DivideCusto(const std::vector<int64_t>& linhas, int64_t parcela);

  void FormShow(ui::Component* sender);
  void DezeziRadioGroup1Click(ui::Component* sender);
  void cxRadioGroup1Click(ui::Component* sender);
  void Edit1Exit(ui::Component* sender);
  void EditEmpresaLocalExit(ui::Component* sender);
  void B_LocalClick(ui::Component* sender);
  void B_OKClick(ui::Component* sender);

private:
  TF_Titulo_Pagar_Detalhe* Detalhe() const;
  bool SemQuantidade() const;
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
