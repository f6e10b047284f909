// The slip's bar code on the modality dialog's bill sub-pages: the bank's
// default bar-code type, the bar code typed and cut into the row by the type's
// layout, and the field grid whose edits reach the row.
#include <gtest/gtest.h>

#include <string>

#include "finance/ModalidadeFormas.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/tests/TituloPagarFixture.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/Events.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

class ModalidadeCodigoBarras : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("UPDATE TALVO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " VALUES (341, 'Itaú', 1, 'SISPAG')");
    // Bradesco's default type cuts bank, factor, amount and free field; Itaú has a type but no default.
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (5, 237, 'Cobrança Bradesco', 1)");
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (8, 341, 'Cobrança Itaú', 0)");
    struct P { int tipo, ordem; const char* campo; const char* descricao; int posicao, tamanho; };
    const P pecas[] = {
        {0, 1, "CODIGO_BANCO", "Banco", 1, 3},         {0, 2, "FATOR_VENCIMENTO", "Fator Vencimento", 6, 4},
        {0, 3, "VALOR_DOCUMENTO", "Valor", 10, 10},     {0, 4, "CAMPO_LIVRE", "Campo Livre", 20, 25},
        {1, 1, "CODIGO_BANCO", "Banco", 1, 3},         {1, 2, "VALOR_DOCUMENTO", "Valor", 38, 10},
    };
    int s = 0;
    for (const P& p : pecas)
      Sql("INSERT INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO,"
          " DESCRICAO, POSICAO, TAMANHO) VALUES (:s, 5, :t, :o, :c, :d, :p, :n)",
          {{"s", ++s}, {"t", p.tipo}, {"o", p.ordem}, {"c", p.campo}, {"d", p.descricao}, {"p", p.posicao},
           {"n", p.tamanho}});
    codigo = slip::MontaCodigoBarras("237", 9999, 45678, QStringLiteral("1101234567880057123457000")).toStdString();
    linha = slip::LinhaDigitavelNumeros(QString::fromStdString(codigo)).toStdString();
  }
  void TearDown() override {
    if (lista) {
      if (M().Active() && M().State() != db::DataSetState::Browse) M().Cancel();
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  // A new row paid by Bradesco's slip kind.
  TF_Titulo_Pagar_Detalhe_Modalidade& Dialogo() {
    AbreDetalhe(Titulo({.valor = 456.78}));
    TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
    M().Insert();
    dlg.MainTable = &M();
    dlg.FormShow(&dlg);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    dlg.DBEdit2Exit(dlg.DBEdit2);
    const auto& l = FormasLancamento(237);
    for (size_t i = 0; i < l.size(); ++i)
      if (std::string(l[i].codigo) == "31") dlg.FormaLancamento(237)->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
    return dlg;
  }
  void SaiBanco(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, int banco) {
    CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(banco);
    auto* e = dlg.Find<ui::DBEdit>("dbtCodBancoFornBradesco");
    e->OnExit(e);
  }
  void Enter(TF_Titulo_Pagar_Detalhe_Modalidade& dlg, const std::string& texto) {
    auto* e = dlg.Find<ui::Edit>("edtCodBarBradesco");
    e->SetText(texto);
    int k = Qt::Key_Return;
    e->OnKeyDown(e, k, 0);
  }
  std::string codigo, linha;
};

TEST_F(ModalidadeCodigoBarras, TheSlipsBankGivesItsDefaultTypeAndEnterCutsTheCodeIntoTheRow) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  auto* tipoNome = dlg.Find<ui::Label>("lblTipoCodBarBradesco");
  // The bank changes from 341 to 237: 237's default type replaces the typed one.
  SaiBanco(dlg, 341);
  CM("ID_TIPO_CODBAR").SetAsInteger(8);
  SaiBanco(dlg, 341);
  EXPECT_EQ(T("ID_TIPO_CODBAR"), "8") << "Itaú has no default type: the typed one stays";
  EXPECT_EQ(tipoNome->Caption(), "Cobrança Itaú");
  SaiBanco(dlg, 237);
  EXPECT_EQ(T("ID_TIPO_CODBAR"), "5");
  EXPECT_EQ(tipoNome->Caption(), "Cobrança Bradesco");
  EXPECT_TRUE(dlg.Q_Grid.Active());
  EXPECT_EQ(dlg.Q_Grid.RecordCount(), 4);
  // A type that belongs to another bank shows no name.
  CM("ID_TIPO_CODBAR").SetAsInteger(8);
  auto* tipo = dlg.Find<ui::DBEdit>("dbtTipoCodBarBradesco");
  tipo->OnExit(tipo);
  EXPECT_EQ(tipoNome->Caption(), "");
  CM("ID_TIPO_CODBAR").SetAsInteger(5);
  tipo->OnExit(tipo);

  // "!" is the reader's empty line: nothing is cut.
  Enter(dlg, "!");
  EXPECT_EQ(T("CAMPO_LIVRE"), "<null>");
  Enter(dlg, codigo);
  EXPECT_EQ(T("CODIGO_BANCO") + "|" + T("FATOR_VENCIMENTO") + "|" + T("VALOR_DOCUMENTO") + "|" + T("CAMPO_LIVRE"),
            "237|9999|456,78|1101234567880057123457000");
  dlg.Q_Grid.Locate("NOME_CAMPO", db::Value("VALOR_DOCUMENTO"));
  EXPECT_EQ(dlg.Q_Grid.FieldByName("VALOR_CAMPO").AsString(), "456,78");
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_BradescoBoleto").empty());

  // The typed line is cut by the line's pieces once the layout says so.
  CM("CODIGO_BANCO").Clear();
  CM("VALOR_DOCUMENTO").Clear();
  dlg.Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
  EXPECT_EQ(dlg.Q_Grid.RecordCount(), 2) << "the grid shows the line's columns";
  Enter(dlg, linha);
  EXPECT_EQ(T("CODIGO_BANCO") + "|" + T("VALOR_DOCUMENTO"), "237|456,78");

  // A value edited in the grid reaches the row when the grid moves on, and before the row is stored.
  dlg.Q_Grid.Locate("NOME_CAMPO", db::Value("VALOR_DOCUMENTO"));
  dlg.Q_Grid.Edit();
  dlg.Q_Grid.FieldByName("VALOR_CAMPO").SetAsString("400,10");
  dlg.Q_Grid.Post();
  EXPECT_EQ(T("VALOR_DOCUMENTO"), "400,1");
  EXPECT_THROW(dlg.Q_Grid.Append(), ui::EAbort) << "the grid takes no new rows";
}

TEST_F(ModalidadeCodigoBarras, WithoutTheSlipsBankTheTypeAsksForItAndAShortCodeChangesNothing) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = Dialogo();
  CM("CODIGO_BANCO_FORNECEDOR").Clear();
  messages->ExpectBox("Informe o banco do fornecedor/pagamento para continuar!", ".:: Advertência ::.");
  auto* tipo = dlg.Find<ui::DBEdit>("dbtTipoCodBarBradesco");
  EXPECT_THROW(tipo->OnExit(tipo), ui::EAbort);
  messages->VerifyDone();

  SaiBanco(dlg, 237);
  CM("CAMPO_LIVRE").SetAsString("ANTES");
  messages->ExpectDlg(
      "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\n"
      "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 43 "
      "posições.",
      ui::mtError, ui::mbOK);
  EXPECT_THROW(Enter(dlg, codigo.substr(0, 43)), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(T("CAMPO_LIVRE"), "ANTES");
  EXPECT_TRUE(dlg.Q_Grid.Active()) << "the grid is rebuilt all the same";
}

}  // namespace
}  // namespace titulo_pagar_teste
