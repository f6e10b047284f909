#pragma once
// "Documentos" of the CT-e, trip and MDF-e pages of both managers opens the documents dialog
// of the printed-documents subsystem (freight letter, trip fuelling, service contract,
// declaration) with the selected CT-e under scratch key 16. The dialog calls back the screen
// that opened it through EntradaDocumentos; when it closes, the letters that went to the
// printer get their inbound invoices. The subsystem installs its dialog here; without one the
// button says that the function is not available.
#include <functional>
#include <memory>

#include "edoc/U_eDoc_CartaFrete.h"

class TF_eDoc_Frame;
namespace ui {
class Component;
}

namespace documentoscte {

// What the dialog calls on the manager screen that opened it.
class EntradaDocumentos {
public:
  virtual ~EntradaDocumentos() = default;
  // The freight letters of the selected CT-e, printed (true) or previewed.
  virtual void imprimeCartaFrete(bool p_imprimir) = 0;
  // The fuelling orders of the trips of the selected CT-e, printed (true) or previewed.
  virtual void previewAbastecimentoViagem(bool p_imprimir) = 0;
};

class DialogoDocumentos {
public:
  virtual ~DialogoDocumentos() = default;
  // Shown modally with `dono` as owner, then released.
  virtual void Executa(ui::Component* dono, EntradaDocumentos& tela) = 0;
};
using FabricaDialogoDocumentos = std::function<std::unique_ptr<DialogoDocumentos>()>;
// Installs the dialog (empty: not available); returns the factory it replaces.
FabricaDialogoDocumentos DefineDialogoDocumentos(FabricaDialogoDocumentos fabrica);

// The screen's side, one for both managers; the letter run stays for the inbound invoices.
class EntradaDaTela : public EntradaDocumentos {
public:
  explicit EntradaDaTela(TF_eDoc_Frame& tela);
  void imprimeCartaFrete(bool p_imprimir) override;
  void previewAbastecimentoViagem(bool p_imprimir) override;
  // The inbound invoices of the letters of the last run (after the dialog).
  void geraNotaEntradaCartaFrete() { carta_.geraNotaEntradaCartaFrete(); }
  TCartaFrete& Carta() { return carta_; }

private:
  TF_eDoc_Frame& tela_;
  TCartaFrete carta_;
};

// "Documentos" on the CT-e, trip or MDF-e page: the selected CT-e under key 16, the dialog,
// then the inbound invoices of the letters printed.
void DocumentosCTe(TF_eDoc_Frame& tela);

}  // namespace documentoscte
