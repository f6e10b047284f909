#pragma once
// TF_NFe (" Nota Fiscal Eletrônica"): the text hand-over of issued invoices
// to an outside NF-e emitter program, for billing's outgoing invoices ("F")
// and the purchase invoices the company writes itself ("ES"). Invoice
// printing creates it owned by the issued-invoice list, shows it (the run
// shows its progress there), hands it the invoices and releases it
// afterwards. By the company's emitter type (TALVO_VEN.PARAMETROS.TIPO_EMISSOR)
// the run writes every note in the pipe-delimited NF-e text to
// TALVO_MAT.ARQUIVO_TEXTO_NFE (ARQUIVO_TEXTO_NFE_ENTRADA for "ES") and to one
// text file in the company's folder (2), offers to open the web emitter (1),
// or only publishes the electronic-document keys (any other). Notes that gave
// no text are listed in TF_NFe_Msg; with IMPRIME_DANFE_CONFERENCIA the run
// ends with the conference print of its notes. Tests put a fake in through
// CriaNFe.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/U_eDocConferencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_NFe : public ui::Form {
public:
  explicit TF_NFe(ui::Component* owner, std::string_view name = "F_NFe");

  ui::Label* lblBuscandoNFs;
  ui::Label* lblMontandoNFe;
  ui::Label* lblGravandoNFe;
  ui::ProgressBar* GaugeProgressao;
  // The working queries (the kind's header and item statements at run time).
  db::Query Q_NF;
  db::Query Q_NFItem;
  db::Query Q_infCpl;
  db::Query Q_Titulo;

  // Runs the hand-over of the notes `nronf` (SEQUENCIAL_NOTA_SAIDA for "F",
  // SEQUENCIAL_NOTA_ENTRADA for "ES"; the first `count` of them, any number)
  // with the current company's parameters; `nfini` the first note number to
  // use in homologation (−1 for none), `funcaoEmissor` 1 for the interactive
  // run. Fills TALVO.CLAUSULA_IN key 1 with the keys. Failures raise, with
  // the step that failed in the message.
  virtual void gerarNFe(const std::vector<int64_t>& nronf, int count, const std::string& tpnf, double nfini,
                        int funcaoEmissor);

  // The outcome of the last run, for the caller and the tests.
  std::string arquivoGerado;  // full path of the text file, "" when none
  int notasProcessadas = 0;
  // The server's time the file is named by (replaced in tests).
  std::function<db::TDateTime()> relogio;
  // The conference print's company logo, read the first time it prints.
  edocimpressao::LogosConferencia logosConferencia;
};

using FabricaNFe = std::function<TF_NFe*(ui::Component* owner)>;
// Creates the form above unless replaced (tests put a fake in).
FabricaNFe& CriaNFe();

extern TF_NFe* F_NFe;
