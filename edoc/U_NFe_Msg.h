#pragma once
// TF_NFe_Msg ("Atenção"): the notes for which the NF-e text run wrote no
// text, one row each (number, series, recipient), with a hint about the
// usual cause behind "Dica >>". The run creates it, fills it with
// preencher_grid, shows it modally and releases it.
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StringGrid.h"

// One row per note: key, "Nota: …", "Série: …", "Destinatário: …".
using TMnota = std::vector<std::vector<std::string>>;

class TF_NFe_Msg : public ui::Form {
public:
  explicit TF_NFe_Msg(ui::Component* owner);

  ui::Panel* Panel1;
  ui::Image* Image1;
  ui::Label* Label1;
  ui::Panel* Panel2;
  ui::StringGrid* StringGrid1;
  ui::Panel* Panel_Dica;
  ui::GroupBox* GroupBoxDica;
  ui::Memo* Memo_Dica;
  ui::Panel* Panel3;
  ui::Button* BitBtn_Dica;
  ui::Button* BitBtn_Ok;

  // Rows 1 to mtx_linha of the matrix (columns 2 to 4) into the grid.
  void preencher_grid(const TMnota& mtx_nota, int mtx_linha);

  void FormShow(ui::Component* sender);
  void BitBtn_DicaClick(ui::Component* sender);
  void BitBtn_OkClick(ui::Component* sender);

  static constexpr int kAlturaFechada = 233;
  static constexpr int kAlturaAberta = 370;
};

extern TF_NFe_Msg* F_NFe_Msg;
