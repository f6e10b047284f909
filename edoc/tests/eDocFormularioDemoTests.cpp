// The demo's print-only company: its load list 71 prints the typed invoices on
// the category's template and marks them printed; the printed one is refused.
#include <gtest/gtest.h>

#include "edoc/U_eDocValidaNumeroNota.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/print/FormularioPapel.h"
#include "platform/report/Relatorio.h"

namespace {

class FormularioDemo : public DemoSessionTest {};

TEST_F(FormularioDemo, TheTypedInvoicesOfLoadList71PrintOnTheTemplate) {
  std::vector<std::string> textos;
  // The hook takes the place of the printer and gathers the text of each page. It refers to the
  // local `textos`, so the former hook has to be put back before the test returns.
  const auto anterior = report::DefineImpressao([&](const report::Documento& d, const std::string&, int) {
    for (int p = 0; p < d.QtePaginas(); ++p)
      for (const std::string& t : d.Textos(p)) textos.push_back(t);
  });
  // 810 is the lowest number ticked, which is the one the dialog wants for the form in the
  // printer.
  dialogs->On("TF_eDocValidaNumeroNota", [](ui::Form& form) {
    auto& d = static_cast<TF_eDocValidaNumeroNota&>(form);
    d.Edit1->SetText("810");
    d.SpeedButton2->Click();
    return d.GetModalResult();
  });
  InsereClausulaIn(14, TVariant::Float(71));
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
    // Invoices 810 and 811; 812 is printed already.
    for (f->Q_Romaneio.First(); !f->Q_Romaneio.Eof(); f->Q_Romaneio.Next()) {
      f->Q_Romaneio.Edit();
      // The comparison gives 1 for 810 and 811 and 0 for 812, so the invoice already printed stays
      // out of the run.
      f->Q_Romaneio.FieldByName("SEL").SetAsInteger(f->Q_Romaneio.FieldByName("NUMERO_DOCUMENTO").AsInteger() < 812);
      f->Q_Romaneio.Post();
    }
    f->btnImprimeNota->Click();
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  report::DefineImpressao(anterior);
  print::LimpaFormularios();
  // Three, although two were printed now: 812 (already 'A') is counted with 810 and 811.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (2071, 2072, 2073) "
                  "AND SITUACAO = 'A'")
                .AsInteger(),
            3);
  EXPECT_NE(std::find(textos.begin(), textos.end(), "810"), textos.end());
  EXPECT_NE(std::find(textos.begin(), textos.end(), "CARNE BOVINA RESFRIADA"), textos.end());
}

}  // namespace
