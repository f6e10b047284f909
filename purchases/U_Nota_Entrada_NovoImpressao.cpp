// The purchase-invoice list's prints of the current invoice: the materials
// receipt (after the clerk's password and a print dialog), the single-invoice
// report through its dialog, and the invoice itself once its print parameters
// are confirmed (an NF-e when the company uses them; the configured layout
// otherwise, and also in homologation).
#include <memory>

#include "edoc/U_NFe.h"
#include "foundation/DespachoImpressao.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Dialogs.h"
#include "purchases/U_Nota_Entrada_Impressao.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_Rel_Nota_Entrada_Unica.h"
#include "purchases/U_Relatorio_Recibo_Nota.h"

namespace {

const FalhaDespacho kFalhaNotaEntrada{"Não foi possível executar a impressão da nota!", ""};

template <class T>
struct Libera {
  T* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

}  // namespace

void TF_Nota_Entrada_Novo::b_reciboClick(ui::Component*) {
  if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
  const double sequencial = Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
  std::string receptor;
  {
    auto* login = ui::Form::Create<TF_Login_Confirmacao>(this);
    Libera<TF_Login_Confirmacao> libera{login};
    // The clerk confirms his own password: the user is fixed.
    login->Usuario->SetText(UsuarioAtual());
    login->Usuario->SetEnabled(false);
    login->ShowModal();
    if (!login->conectou) return;
    receptor = login->current_user.empty() ? login->Usuario->Text() : login->current_user;
  }
  ui::PrintDialog impressora(this, "PrintDialog1");
  if (!impressora.Execute()) return;
  TF_Relatorio_Recibo_Nota recibo(nullptr);
  recibo.QRL_OrdemCompra.Caption.clear();
  recibo.QRL_Autorizante.Caption.clear();
  recibo.QRL_Executor.Caption.clear();
  recibo.QRL_Receptor.Caption.clear();
  recibo.AbreNota(sequencial);
  recibo.QRL_Receptor.Caption = receptor;
  recibo.Relatorio.Impressora = impressora.PrinterName;
  recibo.Imprime(impressora.Copies);
}

void TF_Nota_Entrada_Novo::BtnImprime1Click(ui::Component*) {
  if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
  auto* dialogo = ui::Form::Create<TF_Rel_Nota_Entrada_Unica>(this, Q_Nota_Entrada);
  Libera<TF_Rel_Nota_Entrada_Unica> libera{dialogo};
  dialogo->ShowModal();
}

void TF_Nota_Entrada_Novo::b_imprime_notaClick(ui::Component*) {
  if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty()) return;
  auto* dialogo = ui::Form::Create<TF_Nota_Entrada_Impressao>(this, Q_Nota_Entrada, DS_Nota_Entrada);
  Libera<TF_Nota_Entrada_Impressao> libera{dialogo};
  if (dialogo->ShowModal() != ui::mrOk) return;
  const bool nfe = utiliza_nfe == 1;
  if (nfe) {
    if (!CriaNFe()) {
      FuncaoNaoDisponivel("Gerar NF-e");
    } else {
      TF_NFe* geradora = CriaNFe()(this);
      Libera<TF_NFe> liberaNfe{geradora};
      geradora->Show();
      geradora->gerarNFe({static_cast<int64_t>(Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat())}, 1,
                         "ES", -1, 1);
    }
  }
  if (!nfe || tipo_ambiente == 2)
    DespachaImpressao([] { return LeConfiguracao("imprime_nota_entrada"); }, TipoImpressao::NotaEntrada,
                      &F_Nota_Entrada_Novo, kFalhaNotaEntrada);
}
