// The purchase-invoice forms as the import's after-save steps reach them (the product's
// FormulariosNotaEntrada), over the demo's draft 131623 and its items: the list positioned on the
// invoice alone, the header's items reopened, every item's average cost recomputed by the item
// form's routine and stored, the header told it works on the imported invoice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXmlFormularios.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/tests/DemoCompras.h"

namespace fs = std::filesystem;

namespace {

constexpr int kNota = 131623;

class ImportacaoXmlFormulariosDemo : public compras_teste::DemoCompras {
protected:
  ImportacaoXmlFormulariosDemo() : DemoCompras("talvo-formularios-xml", "Senha-Formularios-Xml-8e3", "ROLE8FORM2") {}
  void SetUp() override {
    DemoCompras::SetUp();
    if (IsSkipped()) return;
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
    formulariosAnteriores_ = compras::FormulariosNotaEntradaImportacao();
    lista = ui::Form::Create<TF_Nota_Entrada_Novo>(app.get());
    F_Nota_Entrada_Novo = lista;
  }
  void TearDown() override {
    if (database::TestsOnServer()) return;
    ImportacaoAutomatica = false;
    compras::FormulariosNotaEntradaImportacao() = formulariosAnteriores_;
    ui::Free(lista);
    F_Nota_Entrada_Novo = nullptr;
    DemoCompras::TearDown();
  }

  compras::FormulariosNotaEntrada* formulariosAnteriores_ = nullptr;
  TF_Nota_Entrada_Novo* lista = nullptr;
};

TEST_F(ImportacaoXmlFormulariosDemo, TheFormsTakeTheImportedInvoice) {
  compras::InstalaFormulariosNotaEntrada();
  compras::FormulariosNotaEntrada* f = compras::FormulariosNotaEntradaImportacao();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->ListaExiste());
  EXPECT_FALSE(f->TelaChamadaNotaEntrada());

  f->PosicionaLista(kNota);
  db::Query& notas = lista->Q_Nota_Entrada;
  ASSERT_EQ(notas.RecordCount(), 1);
  EXPECT_EQ(notas.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger(), kNota);

  // The stored unit costs wiped: the refresh writes them again.
  const int itens = static_cast<int>(
      session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131623")
          .AsInteger());
  ASSERT_GT(itens, 0);
  session_->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 131623");
  lista->Detalhe->solicita_boletim_ocorrencia = 1;
  EXPECT_EQ(f->AbreItensNota(kNota), itens);
  EXPECT_EQ(lista->Detalhe->solicita_boletim_ocorrencia, 0);
  f->RecalculaCustoMedioItens();
  EXPECT_EQ(lista->Detalhe->MainTable, &notas);
  EXPECT_EQ(session_
                ->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131623"
                             " AND VALOR_UNITARIO IS NOT NULL")
                .AsInteger(),
            itens);

  f->MarcaNotaImportada(kNota);
  EXPECT_TRUE(ImportacaoAutomatica);
  EXPECT_EQ(lista->Detalhe->SequenceNotaEntradaImportacao, kNota);
}

}  // namespace
