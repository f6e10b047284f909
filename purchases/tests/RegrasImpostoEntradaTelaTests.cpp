// "Regras de Impostos de Entrada": the rules applied to an item, ICMS, IPI and PIS/COFINS side by
// side with their descriptions and formats, empty for an id of no rule; the import screens' button
// that opens it on the current item row, the one view shared with the purchase-invoice item screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace nota_entrada_teste {
namespace {

using Vista = TF_Nota_Entrada_Detalhe_Item_RegrasImposto;

class RegrasImpostoTela : public carga::ImportacaoXmlCargaFixture {
protected:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO)"
        " VALUES (13341, '48191000', 'Caixas de papelão ondulado')");
    // With classification, nature, framing, window and the two-base DIFAL.
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL,"
        " DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO,"
        " PERC_ST_MVA, USUARIO_CRIACAO, DATA_CRIACAO, DIFAL_FORMA_CALCULO)"
        " VALUES (41, 1, 'MS', 'MS', 2, 2, 13341, :i, :f, '1101', '020', 12, 33.3333, 123.45, 'FISCAL', :c, 'D')",
        {db::Param{"i", db::Value(db::EncodeDate(2026, 1, 1)), true},
         db::Param{"f", db::Value(db::EncodeDate(2026, 12, 31)), true},
         db::Param{"c", db::Value(db::EncodeDate(2025, 12, 20) + 14.5 / 24), true}});
    // Without classification, nature (0), framing or DIFAL form.
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
        " ALIQUOTA) VALUES (42, 1, 'MS', 'MS', 0, '1102', '000', 17)");
    // A rule whose category is gone.
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " UF_ORIGEM, UF_DESTINO, ALIQUOTA) VALUES (49, 999, 'MS', 'MS', 7)");
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA)"
        " VALUES (51, 1, 370, 13341, '49', 5), (52, 1, NULL, NULL, '53', 0)");
    Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " ID_ENTIDADE, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO,"
        " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITO_PRESUMIDO)"
        " VALUES (61, 1, 370, 1, 13341, '01', '101', '50', 1.65, 7.6, 0), (62, 1, NULL, NULL, NULL, NULL, NULL, '70', 0, 0, 0)");
  }

  static std::string Linha(ui::DBVerticalGrid* g, const char* titulo) {
    const int i = g->RowOf(titulo);
    EXPECT_GE(i, 0) << titulo;
    return i < 0 ? "?" : g->RowText(i);
  }
  static bool Vazia(ui::DBVerticalGrid* g) {
    for (int i = 0; i < g->RowCount(); ++i)
      if (!g->RowText(i).empty()) return false;
    return true;
  }
  // The view shown through ChamaTela; `olha` sees it while it is up.
  void Mostra(double icms, double ipi, double pis, const std::function<void(Vista&)>& olha) {
    int vistas = 0;
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form& f) {
      ++vistas;
      olha(static_cast<Vista&>(f));
      return ui::mrCancel;
    });
    CriaRegrasImpostoEntrada(app.get())->ChamaTela(icms, ipi, pis);
    EXPECT_EQ(vistas, 1);
  }
};

TEST_F(RegrasImpostoTela, ShowsTheThreeRulesWithTheirDescriptionsAndFormats) {
  Mostra(41, 51, 61, [&](Vista& v) {
    EXPECT_EQ(v.Caption(), "Regras de Impostos de Entrada");
    EXPECT_EQ(v.B_Sair->Caption(), "&Sair");
    EXPECT_EQ(v.B_Sair->Hint(), "Fechar a janela");
    EXPECT_EQ(v.gbICMS->Caption(), " ICMS ");
    EXPECT_EQ(v.gbPISCOFINS->Caption(), " PIS/COFINS ");
    EXPECT_EQ(v.vgICMS->RowCount(), 26);
    EXPECT_EQ(v.vgIPI->RowCount(), 15);
    EXPECT_EQ(v.vgPISCOFINS->RowCount(), 20);
    const std::vector<std::pair<const char*, std::string>> icms = {
        {"Código Regra", "41"},       {"Categoria", "Compra de insumos"},
        {"UF Origem", "MS"},          {"Natureza", "Fabricante"},
        {"Enquadramento", "Simples Nacional"}, {"NCM", "48191000"},
        {"Data Inicial", "01/01/2026 00:00"},  {"Data Final", "31/12/2026 00:00"},
        {"CFOP", "1101"},             {"CST", "020"},
        {"Alíquota", "12,00"},        {"Redução", "33,33"},
        {"ST MVA", "123,45"},       {"ST Interna", ""},
        {"Usuário Criação", "FISCAL"}, {"Data Criação", "20/12/2025 14:30"},
        {"Forma Cálculo", "Base Dupla (Por Dentro)"}};
    for (const auto& [titulo, texto] : icms) EXPECT_EQ(Linha(v.vgICMS, titulo), texto) << titulo;
    EXPECT_EQ(Linha(v.vgIPI, "Fornecedor"), "370");
    EXPECT_EQ(Linha(v.vgIPI, "CNPJ"), "37370370000137");
    EXPECT_EQ(Linha(v.vgIPI, "Razão Social"), "Embalagens Pantanal Ltda");
    EXPECT_EQ(Linha(v.vgIPI, "Alíquota"), "5,00");
    EXPECT_EQ(Linha(v.vgPISCOFINS, "Enquadramento"), "Pessoa Jurídica");
    EXPECT_EQ(Linha(v.vgPISCOFINS, "Base de Crédito"), "01");
    EXPECT_EQ(Linha(v.vgPISCOFINS, "Tipo de Crédito"), "101");
    EXPECT_EQ(Linha(v.vgPISCOFINS, "Alíquota COFINS"), "7,60");
    EXPECT_EQ(Linha(v.vgPISCOFINS, "Crédito Presumido"), "0,00");
  });
}

// Rules without classification, supplier, nature or framing show those rows empty; the DIFAL form
// not set reads as the single base. The review picture shows both kinds side by side.
TEST_F(RegrasImpostoTela, ARuleWithoutClassificationOrSupplierLeavesThoseRowsEmpty) {
  Mostra(42, 52, 62, [&](Vista& v) {
    for (const char* titulo : {"NCM", "Natureza", "Enquadramento"}) EXPECT_EQ(Linha(v.vgICMS, titulo), "") << titulo;
    EXPECT_EQ(Linha(v.vgICMS, "Forma Cálculo"), "Base Única (Por Fora)");
    EXPECT_EQ(Linha(v.vgICMS, "Alíquota"), "17,00");
    for (ui::DBVerticalGrid* g : {v.vgIPI, v.vgPISCOFINS}) {
      for (const char* titulo : {"Fornecedor", "CNPJ", "Razão Social", "NCM"})
        EXPECT_EQ(Linha(g, titulo), "") << v.Name() << " " << titulo;
      EXPECT_NE(Linha(g, "CST"), "");
    }
    EXPECT_EQ(Linha(v.vgPISCOFINS, "Enquadramento"), "");
  });
  Mostra(41, 51, 62, [&](Vista& v) {
    v.SetClientSize(1180, 560);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&v, "TF_Nota_Entrada_Detalhe_Item_RegrasImposto").empty());
  });
}

// Ids of no rule (0, a rule gone, a rule whose category is gone) leave their grid empty, without a
// message; a later call shows nothing of an earlier one.
TEST_F(RegrasImpostoTela, AnIdOfNoRuleLeavesItsGridEmptyAndEachCallReadsAgain) {
  Mostra(41, 51, 61, [&](Vista& v) { EXPECT_FALSE(Vazia(v.vgICMS)); });
  Mostra(0, 0, 0, [&](Vista& v) {
    EXPECT_TRUE(Vazia(v.vgICMS));
    EXPECT_TRUE(Vazia(v.vgIPI));
    EXPECT_TRUE(Vazia(v.vgPISCOFINS));
  });
  Mostra(49, 59, 0, [&](Vista& v) {
    EXPECT_TRUE(Vazia(v.vgICMS));  // its category is gone
    EXPECT_TRUE(Vazia(v.vgIPI));   // no such rule
  });
}

TEST_F(RegrasImpostoTela, SairClosesAndTheGroupsShareTheWidth) {
  Mostra(0, 0, 0, [&](Vista& v) {
    v.resize(400, 300);
    for (ui::GroupBox* g : {v.gbICMS, v.gbIPI, v.gbPISCOFINS}) EXPECT_EQ(g->Width(), 100) << g->Name();
    v.resize(1000, 300);
    EXPECT_EQ(v.gbIPI->Width(), 300);
    EXPECT_LT(v.gbICMS->Left() + v.gbICMS->Width(), v.gbIPI->Left());
    EXPECT_LT(v.gbIPI->Left() + v.gbIPI->Width(), v.gbPISCOFINS->Left());
  });
  Vista* v = CriaRegrasImpostoEntrada(app.get());
  v->Show();
  v->B_Sair->Click();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(v->GetModalResult(), ui::mrCancel);
}

// Each import screen makes the shared view when it is made; its button does nothing without an
// item row and otherwise shows the rules of the current row.
TEST_F(RegrasImpostoTela, TheImportScreensButtonShowsTheRulesOfTheCurrentItemRow) {
  // A view another suite's screens left (they share it, kept by their owner) goes first: this
  // test watches the import screen make its own.
  if (F_Nota_Entrada_Detalhe_Item_RegrasImposto) ui::Free(F_Nota_Entrada_Detalhe_Item_RegrasImposto);
  for (const bool v3 : {true, false}) {
    SCOPED_TRACE(v3 ? "NF-e 4.00 screen" : "NF-e 3.10 screen");
    ASSERT_EQ(F_Nota_Entrada_Detalhe_Item_RegrasImposto, nullptr);
    compras::TelaImportacaoXml* t =
        v3 ? static_cast<compras::TelaImportacaoXml*>(
                 ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get()))
           : ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(app.get());
    Vista* vista = F_Nota_Entrada_Detalhe_Item_RegrasImposto;
    ASSERT_NE(vista, nullptr);
    std::vector<std::vector<double>> ids;
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form& f) {
      auto& v = static_cast<Vista&>(f);
      EXPECT_EQ(&v, vista);
      ids.push_back({v.vID_ParametroICMS, v.vID_ParametroIPI, v.vID_ParametroPISCOFINS});
      EXPECT_EQ(Linha(v.vgICMS, "CFOP"), ids.size() == 1 ? "1102" : "1101");
      return ui::mrCancel;
    });
    t->btnVisualizaRegrasImpostos->Click();  // no item row
    EXPECT_TRUE(ids.empty());
    db::MemTable& itens = t->modelo.RxMemoryData;
    for (const auto& r : std::vector<std::vector<double>>{{42, 52, 62}, {41, 51, 61}}) {
      itens.Append();
      itens.FieldByName("id_parametro_imp_ent_ICMS").SetAsFloat(r[0]);
      itens.FieldByName("id_parametro_imp_ent_IPI").SetAsFloat(r[1]);
      itens.FieldByName("id_parametro_imp_ent_PISCOFINS").SetAsFloat(r[2]);
      itens.Post();
    }
    itens.First();
    t->btnVisualizaRegrasImpostos->Click();
    itens.Next();
    t->btnVisualizaRegrasImpostos->Click();
    EXPECT_EQ(ids, (std::vector<std::vector<double>>{{42, 52, 62}, {41, 51, 61}}));
    ui::Free(t);
    ui::Free(vista);  // the next screen makes its own
  }
}

}  // namespace
}  // namespace nota_entrada_teste
