#pragma once
// The transport of a load list: carrier, vehicle with the crew it brings,
// driver and two delivery men. What happens when one of their codes is left
// and their lookups, shared by the load-list composition of the billing
// screen and the header of the load-list detail.
//
// Works on the current row of any dataset carrying the load-list columns
// SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_CTE_PEDIDO, CODIGO_VEICULO,
// VEICULO_DESCRICAO, CAPACIDADE_CARGA, PLACA_VEICULO, UF_PLACA,
// CODIGO_MOTORISTA, MOTORISTA_NOME, CODIGO_ENTREGADOR, ENTREGADOR_NOME,
// CODIGO_ENTREGADOR2, ENTREGADOR_NOME2; a column the row lacks is skipped.
//
// A refused step shows its message and ends in a silent abort (ui::Abort), so
// whatever the caller does after the call runs only when the step passed.
//
//   TTransporteRomaneio transporte(Q_RomaneioTMP);
//   transporte.lblTransportadora = lblNomeTransportadora;   // optional
//   transporte.edtMotorista = DBEdit8;                      // focused after a vehicle
//   void DBEdit2Exit(...) { auto t = transporte.SaidaTransportadora(); ExibePedidoCTe(t.geraConhecimento); }
//   void b_veiculoClick(...) { DBEdit7->SetFocus(); transporte.PesquisaVeiculo(); }
#include <functional>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

enum class TPessoaRomaneio { Motorista, Entregador1, Entregador2 };

// The carrier lookup: by name in TF_PesquisaGlobal (the composition), or with
// criteria and the carrier's CNPJ/CPF in TF_PesquisaGlobal5 (the detail).
enum class TPesquisaTransportadora { PorNome, PorCriterios };

// What the carrier's exit step found.
struct TTransportadoraRomaneio {
  bool encontrada = false;        // a carrier row with that code exists
  bool geraConhecimento = false;  // its GERAR_CONHECIMENTO_TRANSPORTE is 1
};

class TTransporteRomaneio {
public:
  explicit TTransporteRomaneio(db::DataSet& romaneio);

  // Labels that show the names next to the codes (each may stay null).
  ui::Label* lblTransportadora = nullptr;
  ui::Label* lblVeiculo = nullptr;
  ui::Label* lblMotorista = nullptr;
  ui::Label* lblEntregador1 = nullptr;
  ui::Label* lblEntregador2 = nullptr;
  // Gets the focus after a vehicle passes (may stay null).
  ui::Control* edtMotorista = nullptr;

  // true (the composition): the exit steps do nothing unless the row is being
  // edited or inserted. false (the detail): a step puts the row into edit
  // state itself when it has to write.
  bool SomenteEmEdicao = true;
  // true (the composition): a vehicle that fills an empty plate also gives
  // UF_PLACA its plate state. false: only the plate.
  bool PreencheUfPlaca = true;
  // true (the composition): the vehicle's default crew counts only when both
  // its default driver and its default delivery man are staff rows; otherwise
  // both read 0. false (the detail): each reads 0 on its own when missing.
  bool TripulacaoCompleta = true;
  // Runs after a vehicle passed its check and its description was copied,
  // before the crew defaults (the detail's freight table-value step).
  std::function<void()> AposVeiculoValido;

  // The last vehicle code that passed its check; the same code is not checked
  // again. The detail sets it to the load list's vehicle when it opens.
  double vCodigoVeiculoOld = 0;

  // Carrier code left (DBEdit2Exit): name, CT-e order cleared when none,
  // inactive entity refused.
  TTransportadoraRomaneio SaidaTransportadora();
  // Vehicle code left (DBEdit7Exit): description and capacity, not found or
  // inactive refused, then the default crew and plate.
  void SaidaVeiculo();
  // Driver / delivery man code left (DBEdit8Exit, DBEdit9Exit,
  // DBE_Entregador2Exit): the name, inactive entity refused.
  void SaidaPessoa(TPessoaRomaneio pessoa);

  // The lookup buttons: the row goes into edit state, the dialog opens, and a
  // chosen row's code is written and its exit step runs. false when nothing
  // was chosen.
  bool PesquisaTransportadora(TPesquisaTransportadora estilo = TPesquisaTransportadora::PorNome);
  bool PesquisaVeiculo();
  bool PesquisaPessoa(TPessoaRomaneio pessoa);

  // The lookups' statements ("/*PRG#4407*/").
  static std::string SqlPesquisaTransportadora(TPesquisaTransportadora estilo);
  static std::string SqlPesquisaVeiculo();
  static std::string SqlPesquisaPessoa();

  // Column names of a person's code and name.
  static const char* CampoCodigo(TPessoaRomaneio pessoa);
  static const char* CampoNome(TPessoaRomaneio pessoa);

private:
  bool PodeEditar();
  void Escreve(const char* campo, const db::Value& valor);
  db::Value Le(const char* campo) const;
  ui::Label* RotuloPessoa(TPessoaRomaneio pessoa) const;

  db::DataSet& romaneio_;
};
