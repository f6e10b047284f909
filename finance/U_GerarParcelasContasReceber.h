#pragma once
// TF_GerarParcelasContasReceber: turns the current title to receive into a
// series of instalments. Each instalment is a new open title: the next
// instalment number in the title's number, its own due date (fixed, or every
// so many days from the title's original due date), nosso número "." and,
// for a manual title, approval "P"; every other column, the full amount
// included, comes from the title, which stays as it was. Every number is
// checked before anything is written, and all instalments are written in
// one transaction.
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Titulo_Receber_Novo_Detalhe;

class TF_GerarParcelasContasReceber : public TF_Single_Form {
public:
  explicit TF_GerarParcelasContasReceber(ui::Component* owner);
  ~TF_GerarParcelasContasReceber() override;

  ui::Label* Label1;                   // "Parcelas"
  ui::Edit* Edit1;
  ui::RadioGroup* DezeziRadioGroup1;   // "Fixo" (0), "Projeção Dias" (1)
  ui::Label* Label2;                   // "Prazo"
  ui::Edit* Edit2;
  ui::Label* Label3;                   // the base due date
  ui::Label* Label7;                   // the title's amount
  ui::Label* Label4;                   // "Valor Parcela"
  ui::Label* Label5;                   // "Valor Total Parcela"
  ui::Label* Label6;                   // "Valor Contrato"
  ui::Label* Label8;
  ui::DBText* DBText1;
  ui::SpeedButton* B_OK;

  // Key of the last instalment written (0: none); number of the instalment
  // being written.
  double v_new_sequencial = 0;
  std::string v_numero_titulo;

  // The instalment part of a title number and what stands before it, split
  // at the company's separator ("/" counts as "-"): "123-1" -> "123", 2.
  // A number without separator is the instalment part whole; a part that is
  // no whole number gives instalment 1.
  struct Numeracao {
    std::string prefixo;
    int proxima = 1;
  };
  static Numeracao DivideNumero(const std::string& numero, const std::string& separador);

  void FormShow(ui::Component* sender);
  void DezeziRadioGroup1Click(ui::Component* sender);
  void Edit1Exit(ui::Component* sender);
  void B_OKClick(ui::Component* sender);

private:
  TF_Titulo_Receber_Novo_Detalhe* Detalhe() const;
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
