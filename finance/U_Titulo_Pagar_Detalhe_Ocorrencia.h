#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia: one occurrence of a title to pay
// ("Detalhes Ocorrências"), bound to the detail's occurrences: the day (the
// server's), the type with its lookup, the complement (a masked edit shaped
// by the type) and the note. The checks before the row is stored are the
// detail's.
#include <optional>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

// An occurrence type as the dialog and the checks read it.
struct TipoOcorrenciaPagar {
  std::string descricao;
  bool complemento = false;       // takes a complement
  std::string tipo_complemento;   // "D" date, "C" text, "N" number, "V" none
  std::string campo_modificacao;  // for "C": "U" number, "R" bank number, "G" none
  bool atualiza_titulo = false;
  bool permitido = false;         // the session user may use it
};
std::optional<TipoOcorrenciaPagar> LeTipoOcorrenciaPagar(const db::Value& codigo);
// "Operação não permitida! Usuário: "…", não tem permissão na oocorrencia a pagar: "…".  Por favor, verifique!"
std::string TextoOcorrenciaNaoPermitida(const std::string& descricao);

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
public:
  explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* owner);
  ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

  ui::DBDateEdit* DezeziDBDateTimeEdit1;  // day
  ui::DBEdit* DBEdit1;                    // type
  ui::SpeedButton* b_ocorrencia;
  ui::DBText* DBText3;                    // the type's description
  ui::Edit* DezeziMaskEdit1;              // complement (copied into COMPLEMENTO)
  ui::DBMemo* DBMemo1;                    // note

  void LigaDados(db::DataSource* ocorrencias);

  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void b_ocorrenciaClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);

private:
  db::DataSource* fonte_ = nullptr;
  // The type the complement was last shaped for: leaving the code unchanged keeps what was typed.
  std::string tipoAjustado_;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;
