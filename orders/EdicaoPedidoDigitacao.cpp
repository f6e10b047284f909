/*
 * Lets another screen edit an order through order entry's own forms: the order list is created
 * only to hold the main query, and each edit opens a fresh order detail over it.
 */
#include "orders/EdicaoPedidoDigitacao.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

namespace {

class EdicaoPedidoDigitacao : public IEdicaoPedidoExpedicao {
public:
  explicit EdicaoPedidoDigitacao(ui::Component* dono) : lista_(ui::Form::Create<TF_DigitacaoPedido>(dono)) {}
  ~EdicaoPedidoDigitacao() override { ui::Free(lista_); }

  void SetOrigem(const std::string& origem) override { lista_->origem = origem; }
  db::Query& MainTable() override { return lista_->MainTable; }

  void EditaPedido() override {
    auto* detalhe = ui::Form::Create<TF_DigitacaoPedidoDetalhe>(lista_);
    struct Libera {
      TF_DigitacaoPedidoDetalhe* f;
      ~Libera() {
        // Runs also when the modal edit throws. The global is cleared only while it still points
        // at this detail, before the form goes, so it can't dangle.
        if (F_DigitacaoPedidoDetalhe == f) F_DigitacaoPedidoDetalhe = nullptr;
        ui::Free(f);
      }
    } libera{detalhe};
    F_DigitacaoPedidoDetalhe = detalhe;
    detalhe->FEdicaoDoRomaneio = true;
    if (!lista_->MainTable.Active()) lista_->MainTable.Open();
    // Edit state, shown modally; the detail saves or cancels the row itself.
    detalhe->AlteraRegistro(lista_->MainTable);
  }

private:
  TF_DigitacaoPedido* lista_;
};

}  // namespace

std::unique_ptr<IEdicaoPedidoExpedicao> CriaEdicaoPedidoDigitacao(ui::Component* dono) {
  return std::make_unique<EdicaoPedidoDigitacao>(dono);
}
