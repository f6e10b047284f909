// The custom paper form the document managers set before printing template
// invoices on paper forms.
#include <gtest/gtest.h>

#include "edoc/U_LayoutNotaFiscal.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/print/FormularioPapel.h"
#include "platform/ui/Screenshot.h"

namespace {

// The default printer and the paper forms belong to the whole process, so the fixture saves the
// one, clears the other and puts things back for the tests that follow.
class LayoutNotaFiscal : public edoc::test::BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // ImpressoraPadrao() gives access to the function that names the printer; each test assigns
    // its own to it.
    anterior_ = print::ImpressoraPadrao();
    print::LimpaFormularios();
  }
  void TearDown() override {
    print::ImpressoraPadrao() = anterior_;
    print::LimpaFormularios();
    BaseEdocTeste::TearDown();
  }
  std::function<std::string()> anterior_;
};

TEST_F(LayoutNotaFiscal, CustomFormReplacesTheFormOfThatNameAndIsSelectedBySize) {
  print::ImpressoraPadrao() = [] { return std::string("Expedicao_HP"); };
  // A form of the same name but another size is set first, so the checks below fail if
  // SetCustomForm leaves it in place.
  print::DefineFormulario("Expedicao_HP", {"Custom", 100, 50});
  auto* f = ui::Form::Create<TF_LayoutNotaFiscal>(nullptr);
  // The size is given in centimetres: 18 becomes 180 millimetres on the page and in the CUPS media
  // name.
  f->SetCustomForm("Custom", 18, 18);
  const auto formulario = print::FormularioDe("Expedicao_HP");
  ASSERT_TRUE(formulario.has_value());
  EXPECT_EQ(formulario->nome, "Custom");
  const QSizeF mm = formulario->Pagina().size(QPageSize::Millimeter);
  EXPECT_DOUBLE_EQ(mm.width(), 180);
  EXPECT_DOUBLE_EQ(mm.height(), 180);
  EXPECT_EQ(formulario->Pagina().name().toStdString(), "Custom");
  EXPECT_EQ(formulario->MidiaCups(), "Custom.180x180mm");
  // The record dialog belongs to the list form and is never shown.
  EXPECT_EQ(f->F_LayoutNotaFiscalDetalhe->Owner(), f);
  EXPECT_FALSE(f->F_LayoutNotaFiscalDetalhe->Visible());
  ui::Free(f);
}

TEST_F(LayoutNotaFiscal, WithoutPrinterNothingHappens) {
  // An empty name stands for a workstation without a printer.
  print::ImpressoraPadrao() = [] { return std::string(); };
  auto* f = ui::Form::Create<TF_LayoutNotaFiscal>(nullptr);
  f->SetCustomForm("Custom", 18, 18);
  // No form may be filed under the empty name either.
  EXPECT_FALSE(print::FormularioDe("").has_value());
  Sql("INSERT INTO TALVO_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (1, 'FORMULARIO FRIG')");
  f->MainTable.Open();
  EXPECT_EQ(f->MainTable.FieldByName("DESCRICAO").AsString(), "FORMULARIO FRIG");
  f->Show();
  // The pictures go into the source tree, so they are only written when the variable asks for it;
  // an ordinary run just shows the form.
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(ui::GrabToPng(f, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_LayoutNotaFiscal.png"));
  }
  // Its record dialog, with the row's description as it would edit it.
  TF_LayoutNotaFiscalDetalhe* d = f->F_LayoutNotaFiscalDetalhe;
  // The dialog is filled by hand here, since no edit of the row is started.
  d->edDescricao->SetText(f->MainTable.FieldByName("DESCRICAO").AsString());
  d->Show();
  EXPECT_EQ(d->Caption(), "Layout de Nota Fiscal");
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(ui::GrabToPng(d, std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_LayoutNotaFiscalDetalhe.png"));
  }
  d->Hide();
  ui::Free(f);
}

}  // namespace
