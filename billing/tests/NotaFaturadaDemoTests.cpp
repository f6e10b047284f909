// The demo's billed load list 61 in the issued-invoice list: one invoice per
// situation with its titles, the configured layout and numbered forms; and
// the review picture of the list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

class NotaFaturadaDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
  void TearDown() override {
    if (l_) ui::Free(l_);
    DemoSessionTest::TearDown();
  }

  TF_Nota_Faturada* l_ = nullptr;
};

TEST_F(NotaFaturadaDemo, TheBilledLoadListShowsAnInvoicePerSituationWithItsTitles) {
  EXPECT_EQ(Valor("SELECT TRIM(IMPRIME_NOTA_SAIDA) || '|' || CONTROLA_FORMULARIO FROM TALVO.CONFIG_TALVO").AsString(),
            "ex_impressao_nota_saida_vessaro|1");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.CATEGORIA_PEDIDO WHERE GERA_DOC_SEM_VALIDADE_FISCAL = 1").AsInteger(),
            1);
  l_ = app->CreateForm<TF_Nota_Faturada>();
  l_->MostraRomaneio(61);
  auto& q = l_->Q_Nota_Fiscal;
  std::string situacoes;
  for (q.First(); !q.Eof(); q.Next()) {
    situacoes += q.FieldByName("DESCRICAO_SITUACAO").AsString() + " ";
    const std::string numero = q.FieldByName("NOTA_SAIDA").AsString();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '" + numero + "-%'")
                  .AsInteger(),
              2)
        << numero;
  }
  // The last two go to a SUFRAMA client and a foreign client.
  EXPECT_EQ(situacoes, "Impressa Cancelada Denegada Gerada Gerada Gerada ");
  EXPECT_EQ(l_->controla_formulario, 1);
  // The printed invoice of numbered forms cannot be printed again; the generated one can.
  ASSERT_TRUE(q.Locate("DESCRICAO_SITUACAO", db::Value("Impressa")));
  EXPECT_FALSE(l_->b_imprime_nota->Enabled());
  EXPECT_TRUE(l_->b_Cancelar->Enabled());
  ASSERT_TRUE(q.Locate("DESCRICAO_SITUACAO", db::Value("Gerada")));
  EXPECT_TRUE(l_->b_imprime_nota->Enabled());
  EXPECT_DOUBLE_EQ(Valor("SELECT TALVO_FIS.VALOR_ICMS(2064) FROM DUAL").AsFloat(), 485.46);

  q.First();
  l_->DBGrid1->SetCurrentRowSelected(true);
  l_->DBGrid1->Flush();
  if (QWidget* foco = l_->focusWidget()) foco->clearFocus();
  const std::string nome = "TF_Nota_Faturada";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(l_, caminho));
}

// What the print layouts read of the demo's invoices: the freight rate the invoice states (not its
// carrier's), the load list's transport kind, the branch the order delivers to and the category's flags.
TEST_F(NotaFaturadaDemo, ThePrintDataSetsCarryTheInvoicesFreightRateTransportBranchAndCategoryFlags) {
  EXPECT_EQ(Valor("SELECT ALIQUOTA_FRETE FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 8820")
                .AsFloat(),
            17);
  // Two categories with other flags, so each flag is read from the invoice's own category.
  auto categoria = [this](int nota, const char* flags) {
    session_->ExecuteWith("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET " + std::string(flags) +
                              " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO,"
                              " P.SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_MAT.NOTA_SAIDA N LEFT JOIN TALVO_VEN.PEDIDO P"
                              " ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA = :n)",
                          {{"n", nota}});
  };
  categoria(871002, "DESTACA_ICMS = 0, CATEGORIA_SEROSA = 1, CALCULA_ICMS_SOBRE_FRETE = 0");
  categoria(2065, "CATEGORIA_SEROSA = 1");
  l_ = app->CreateForm<TF_Nota_Faturada>();
  const struct {
    int nota;
    double aliquotaFrete;
    const char *transporte, *filial;
    // DESTACA_ICMS, CATEGORIA_SEROSA, CALCULA_ICMS_SOBRE_FRETE, VALIDA_SUFRAMA, VENDA_ORGAO_PUBLICO
    const char* categoria;
  } casos[] = {
      {881101, 0, "", "Carnes Paulista - Filial Santana", "1|0|1|0|0"},
      {881102, 12, "", "", "1|0|1|0|0"},
      {880601, 12, "", "", "1|0|1|0|0"},
      {2701, 0, "PR", "", "1|0|1|0|0"},
      {2065, 0, "", "", "1|1|1|1|0"},
      {871002, 0, "", "", "0|1|0|0|1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota);
    db::Query& q = l_->Q_Imprime_Nota;
    q.Close();
    q.SQL().SetText(l_->sql_impressao + " AND N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(c.nota));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("TIPO_TRANSPORTE").AsString(), c.transporte);
    EXPECT_EQ(q.FieldByName("FILIAL_LOCAL_ENTREGA").AsString(), c.filial);
    std::string categoria;
    for (const char* coluna :
         {"DESTACA_ICMS", "CATEGORIA_SEROSA", "CALCULA_ICMS_SOBRE_FRETE", "VALIDA_SUFRAMA", "VENDA_ORGAO_PUBLICO"})
      categoria += (categoria.empty() ? "" : "|") + std::to_string(q.FieldByName(coluna).AsInteger());
    EXPECT_EQ(categoria, c.categoria);

    db::Query& f = l_->Q_Frete;
    f.Close();
    f.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(c.nota);
    f.ParamByName("tipo_frete").SetAsString("1");
    f.Open();
    ASSERT_FALSE(f.IsEmpty());
    EXPECT_DOUBLE_EQ(f.FieldByName("ALIQUOTA_ICMS").AsFloat(), c.aliquotaFrete);
    EXPECT_EQ(f.FieldByName("TIPO_FRETE").AsString(), "1");
  }
  l_->Q_Imprime_Nota.Close();
  l_->Q_Frete.Close();
}

}  // namespace
