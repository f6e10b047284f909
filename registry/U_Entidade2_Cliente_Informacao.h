#pragma once
// TF_Entidade2_Cliente_Informacao ("Cliente Informações"): one piece of
// supplier-specific information about the client (a row of
// TALVO_FIN.CLIENTE_FORNECEDOR): the supplier, an information type and its
// value; a type that restricts its values takes only those listed for it.
// Supplier and type are chosen only on a new row.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Cliente_Informacao : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Informacao(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_Informacao;
  ui::DBEdit* DBEdit1;  // supplier
  ui::SpeedButton* SpeedButton3;
  ui::DBEdit* dbeRazaoSocial;
  ui::DBEdit* DBEdit2;  // information type
  ui::SpeedButton* SpeedButton1;
  ui::DBEdit* dbeDescricao;
  ui::DBEdit* DBEdit3;  // value
  ui::SpeedButton* b_valor;
  ui::DBEdit* dbeDescricaoValor;

  void FormShow(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void b_valorClick(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  // Supplier and type may be chosen (a new row only).
  void HabilitaChave(bool habilita);

private:
  bool Editando() const;
};

// Whether the value may go with the information type: any value, unless the type restricts its
// values (RESTRICAO_VALOR 1) to those TALVO_FIN.TIPO_INFORMACAO_VALOR lists for it.
bool ValorPermitidoTipoInformacao(const db::Value& tipo, const db::Value& valor);
