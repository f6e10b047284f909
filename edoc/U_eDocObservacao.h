#pragma once
// TF_eDocObservacao ("Observações"): edits the free observation text of the
// documents selected in a document manager and writes it to every one of them
// in one transaction: the body observation of outbound notes ("ns"), the
// additional observation of inbound notes ("ne"), the general observation of
// CT-e ("ct") or the complementary information of MDF-e ("mdf"). The caller
// opens its observation query on the first selected document, creates the
// form, calls the setters, shows it modally and releases it.
#include <string>

#include "edoc/U_ControleTipoDocumento.h"
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_eDocObservacao : public TF_DetailGrid5 {
public:
  explicit TF_eDocObservacao(ui::Component* owner);

  ui::Label* Label1;
  ui::DBMemo* DBMemo1;

  void prc_set_database(db::Database* p_database) { database_ = p_database; }
  // The memo edits the source's OBSERVACOES column.
  void prc_set_dsObservacoes(db::DataSource* p_dataSource);
  // "C" (cancelled) shows the text read-only.
  void prc_set_situacaoDocumento(const std::string& p_situacao) { situacao_ = p_situacao; }
  // The manager whose selection receives the text.
  void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { telaEdoc_ = p_telaEdoc; }
  // "ne" inbound notes, "ct" CT-e, "mdf" MDF-e, any other kind outbound notes.
  void prc_set_tipoObservacao(const std::string& p_tipoObservacao) { tipo_ = p_tipoObservacao; }
  // The selected manifests (rows with ID_MDFE) an "mdf" text is written to;
  // the MDF-e page hands its selection here.
  void prc_set_selecaoMDFe(db::DataSet* p_selecao) { selecaoMDFe_ = p_selecao; }

  void FormShow(ui::Component* sender);
  // Writes the text, then closes (also after a failed write).
  void B_GravaClick(ui::Component* sender);

private:
  // Writes the memo's text to every selected document, asking first when
  // there are several; nothing is written on No or on a failure.
  void GravaObservacoes();

  db::Database* database_ = nullptr;
  std::string situacao_;
  IImplementsEdoc* telaEdoc_ = nullptr;
  std::string tipo_;
  db::DataSet* selecaoMDFe_ = nullptr;
};

extern TF_eDocObservacao* F_eDocObservacao;
