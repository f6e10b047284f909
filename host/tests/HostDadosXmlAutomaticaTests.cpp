// A clerk in talvo-host on the demo database imports the freight platform's complementary CT-e 6428
// of the carrier Serra Verde (supplier 13320) without the import screen, through the loaded
// plug-in: "Módulos" → "Notas Entrada" → the "Multi CTe" page → the CT-e of 28/12/2026 →
// "Importar Multi CTe": the row shows no error and its purchase invoice, a freight invoice of
// category 13343 with the platform's account 13360 and cost object 13361, its item under the freight
// rule with the CT-e's own ICMS, closed FECHADA through the purchase-invoice rules without a
// divergence, which "Notas Entrada" lists with its key like an interactive import. The automatic entry-tax rules and the freight
// category's rules are in force since 01/12/2026 on the test's copy (the demo starts them a week
// after it is built). Runs on a
// virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QTabWidget>

#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"

namespace {

constexpr const char* kPassword = "Senha-Cte-Automatico-3c9";
constexpr const char* kRolePassword = "ROLE3CTEAUT";
const std::string kChave = "50261213320456000180570010000064281133200038";

using host_test::Desk;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostDadosXmlAutomatica : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlAutomatica() : Balcao("talvo-host-cte-automatica", kPassword, kRolePassword) {}
  std::string Valor(const std::string& sql) {
    const db::Value v = Base()->QueryValue(sql, {{"k", kChave}});
    return v.IsNull() ? std::string() : v.AsString();
  }
};

TEST_F(HostDadosXmlAutomatica, TheMultiCtePageTurnsThePlatformsCteIntoAFreightInvoice) {
  const db::Value inicio(db::EncodeDate(2026, 12, 1));
  Base()->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {{"d", inicio}});
  for (const char* regras : {"TALVO_FIS.PARAMETRO_IMP_ENT_ICMS", "TALVO_FIS.PARAMETRO_IMP_ENT_IPI",
                             "TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS"})
    Base()->ExecuteWith(std::string("UPDATE ") + regras + " SET DATA_INICIAL = :d WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 13343",
                        {{"d", inicio}});
  Desk balcao;
  bool lista = false;
  std::string erro = "<não importado>", numero, listada;
  balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
    lista = true;
    WaitFor([&] { return l.isActiveWindow(); });
    static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsMultiCTe"));
    host_test::Settle();
    l.Find<ui::DateEdit>("cxDataInicialMultiCTe")->SetDate(db::EncodeDate(2026, 12, 27));
    l.Find<ui::DateEdit>("cxDataFinalMultiCTe")->SetDate(db::EncodeDate(2026, 12, 29));
    Clica(l, "btnLocaliza");
    auto* grade = l.Find<ui::GridView>("view_MultiCTE");
    int linha = -1;
    WaitFor([&] {
      grade->Flush();
      for (int r = 0; r < grade->ViewRowCount(); ++r)
        if (grade->RecordOfViewRow(r).Value("NNF").AsInteger() == 6428) linha = r;
      return linha >= 0;
    });
    if (linha < 0) {
      ADD_FAILURE() << "CT-e 6428 is not on the Multi CTe page";
      Clica(l, "B_Sair");
      return;
    }
    host_test::Click(grade, grade->CellRect(linha, grade->ColumnByFieldName("NNF")).center());
    host_test::Click(l.Find<ui::SpeedButton>("btnImportarMultiCTE")->Widget());
    WaitFor([&] { return l.isActiveWindow(); }, 60000);
    host_test::Settle();
    grade->Flush();
    for (int r = 0; r < grade->ViewRowCount(); ++r) {
      const ui::GridRecord g = grade->RecordOfViewRow(r);
      if (g.Value("NNF").AsInteger() != 6428) continue;
      erro = g.Value("CTE_LOG_ERROS").IsNull() ? "" : g.Value("CTE_LOG_ERROS").AsString();
      numero = g.Value("NOTA_ENTRADA").IsNull() ? "" : g.Value("NOTA_ENTRADA").AsString();
    }
    EXPECT_TRUE(ui::GrabToPng(&l, host_test::ShotPath("host-nota-entrada-multi-cte-importado")));
    // "Notas Entrada" lists the new invoice with its key among the closed ones.
    static_cast<QTabWidget*>(l.Find<ui::PageControl>("pgPrincipal"))->setCurrentWidget(l.Find<ui::TabSheet>("tsNotas"));
    host_test::Settle();
    l.Find<ui::CheckBox>("CkbFechadas")->SetChecked(true);
    Clica(l, "btnLocaliza");
    auto* v = l.Find<ui::GridView>("view_NotasEntrada");
    db::DataSet* q = v && v->DataSource() ? v->DataSource()->GetDataSet() : nullptr;
    if (q && q->Locate("CHAVE_ACESSO_NFE", db::Value(kChave))) listada = q->FieldByName("DESCRICAO_SITUACAO").AsString();
    Clica(l, "B_Sair");
  }));
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
  WaitFor([&] { return lista && !QApplication::activeModalWidget(); }, 120000);
  host_.reset();

  ASSERT_TRUE(lista) << "Notas Entrada did not open";
  EXPECT_EQ(erro, "");
  EXPECT_EQ(numero, "6428");
  EXPECT_EQ(listada, "FECHADA") << "the invoice as Notas Entrada lists it";
  EXPECT_EQ(Valor("SELECT UPPER(ESPECIE) || ' ' || SEQUENCIAL_CATEGORIA_ENTRADA || ' ' || CODIGO_FORNECEDOR || ' ' ||"
                  " VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k"),
            "CTE 13343 13320 180");
  // Closed through the purchase-invoice rules without a divergence: the header carries the freight's
  // value as its service value, which the validation finds in the item.
  EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || TOTAL_PRODUTOS || ' ' || VALOR_SERVICO FROM TALVO_MAT.NOTA_ENTRADA"
                  " WHERE CHAVE_ACESSO_NFE = :k"),
            "F 0 180");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA D JOIN TALVO_MAT.NOTA_ENTRADA N"
                  " ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = :k"),
            "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA O JOIN TALVO_MAT.NOTA_ENTRADA N"
                  " ON N.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = :k"
                  " AND O.CODIGO_EMPENHO = 13360 AND O.CODIGO_OBJETO_CUSTO = 13361 AND O.VALOR = 180"),
            "1");
  // The freight rule's codes and rate beside the CT-e's own ICMS (21,60 on 180,00).
  EXPECT_EQ(Valor("SELECT I.CODIGO_SITUACAO_TRIBUTARIA || ' ' || I.ICMS || ' ' || I.BASE_CALCULO_ICMS || ' ' ||"
                  " I.VALOR_ICMS_NFE || ' ' || I.ID_PARAMETRO_IMP_ENT_ICMS FROM TALVO_MAT.ITEM_ENTRADA I"
                  " JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                  " WHERE N.CHAVE_ACESSO_NFE = :k"),
            "000 12 180 21.6 13343");
  EXPECT_EQ(Todas(balcao), "") << "no box in an unattended import";
}

}  // namespace
