// Ticking on the CT-e page: the ticked CT-e become the selection and the kind of the last one
// decides the actions.
#include <gtest/gtest.h>

#include "edoc/tests/CTeEnvioTestSupport.h"

namespace edoc::test {
namespace {

class CTeSelecao : public CTeEnvioTeste {};

TEST_F(CTeSelecao, TheKindOfTheLastTickedCTeDecidesTheActions) {
  CTeEnviavel(11, 301, "A");
  CTeEnviavel(12, 302, "A");
  Sql("UPDATE TALVO_FIS.CTE SET ESPECIE = 'CT' WHERE ID_CTE = 12");
  Sql("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) "
      "VALUES (5, 'OUTRO SISTEMA', 1)");
  auto* f = NativoCTe();
  NaPaginaCTe(f, [&] {
    auto* grade = f->cxGridDBTCTeAvulso;
    ui::GridColumn* sel = grade->ColumnByFieldName("SEL");
    ASSERT_NE(sel, nullptr);
    // The paper freight bill (the second row, by number): only print and preview.
    grade->ToggleCheckBox(1, sel);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1"), 1);
    EXPECT_TRUE(f->btnImprime->Enabled());
    EXPECT_TRUE(f->btnPreview->Enabled());
    for (ui::Button* b : {f->btnEnvia, f->btnResolve, f->btnCancela, f->btnReenvia, f->btnExporta, f->btnDocumentos})
      EXPECT_FALSE(b->Enabled()) << b->Caption();
    // Its category issued outside the system: it may still be cancelled.
    Sql("UPDATE TALVO_FIS.CTE SET ID_CATEGORIA_CTE = 5 WHERE ID_CTE = 12");
    grade->ToggleCheckBox(1, sel);
    grade->ToggleCheckBox(1, sel);
    EXPECT_TRUE(f->btnCancela->Enabled());
    // Nothing ticked: every action off.
    grade->ToggleCheckBox(1, sel);
    EXPECT_FALSE(f->btnImprime->Enabled());
    EXPECT_FALSE(f->btnEnvia->Enabled());
    // An electronic CT-e: every action on.
    grade->ToggleCheckBox(0, sel);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1"), 1);
    EXPECT_TRUE(f->btnEnvia->Enabled());
    EXPECT_TRUE(f->btnCancela->Enabled());
  });
}

}  // namespace
}  // namespace edoc::test
