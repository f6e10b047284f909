// A dataset read as a row source: kinds and display texts by mode, the
// fields chosen, and the cursor put back where it stood.
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Gerador.h"
#include "platform/report/tests/Exemplo.h"

namespace report {
namespace {

class FonteDataSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    t.Name = "Q_Teste";
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("NOME", db::FieldType::String, 40);
    t.AddFieldDef("VALOR", db::FieldType::Float);
    t.AddFieldDef("EMISSAO", db::FieldType::Date);
    t.AddFieldDef("CNPJ", db::FieldType::String, 14);
    t.Open();
    Linha(1, "ALFA", 1234.5, db::EncodeDate(2026, 3, 1), "12345678000195");
    Linha(2, "BETA", 0.25, db::EncodeDate(2026, 3, 2), "");
    Linha(3, "GAMA", -7, db::EncodeDate(2026, 3, 3), "98765432000110");
    t.FieldByName("VALOR").DisplayFormat = "#,##0.00";
    t.FieldByName("VALOR").SetDisplayLabel("Valor total");
    t.FieldByName("CNPJ").EditMask = "00.000.000/0000-00;0;_";
    t.FieldByName("EMISSAO").DisplayFormat = "dd/mm/yy";
  }
  void Linha(int codigo, const char* nome, double valor, double data, const char* cnpj) {
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(codigo);
    t.FieldByName("NOME").SetAsString(nome);
    t.FieldByName("VALOR").SetAsFloat(valor);
    t.FieldByName("EMISSAO").SetAsDateTime(data);
    if (*cnpj) t.FieldByName("CNPJ").SetAsString(cnpj);
    t.Post();
  }
  static std::vector<std::vector<db::Value>> Le(FonteDeLinhas& f) {
    std::vector<std::vector<db::Value>> r;
    f.Reinicia();
    while (f.Proxima()) {
      r.emplace_back();
      for (size_t i = 0; i < f.Campos().size(); ++i) r.back().push_back(f.Valor(i));
    }
    return r;
  }
  db::MemTable t;
};

TEST_F(FonteDataSetTest, ValuesKeepNumbersAndDatesAndGiveTextsAsShown) {
  FonteDataSet f(t);
  const auto& c = f.Campos();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].tipo, TipoCampo::Inteiro);
  EXPECT_EQ(c[2].tipo, TipoCampo::Numero);
  EXPECT_EQ(c[2].Rotulo(), "Valor total");
  EXPECT_EQ(c[3].tipo, TipoCampo::Data);
  EXPECT_EQ(c[4].tipo, TipoCampo::Texto);
  const auto linhas = Le(f);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_DOUBLE_EQ(linhas[0][2].AsFloat(), 1234.5);             // the value, not "1.234,50"
  EXPECT_DOUBLE_EQ(linhas[0][3].AsFloat(), db::EncodeDate(2026, 3, 1));
  EXPECT_EQ(linhas[0][4].AsString(), "12.345.678/0001-95");     // the edit mask applied
  EXPECT_TRUE(linhas[1][4].IsNull());
}

TEST_F(FonteDataSetTest, ShownTextsAreWhatAGridShows) {
  t.FieldByName("NOME").OnGetText = [](db::Field& f, std::string& texto, bool) {
    texto = "<" + f.AsString() + ">";
  };
  FonteDataSet f(t, FonteDataSet::Modo::TextosExibidos, {"NOME", "VALOR", "EMISSAO", "SEM_CAMPO"});
  for (const CampoFonte& c : f.Campos()) EXPECT_EQ(c.tipo, TipoCampo::Texto) << c.nome;
  const auto linhas = Le(f);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[0][0].AsString(), "<ALFA>");
  EXPECT_EQ(linhas[0][1].AsString(), "1.234,50");
  EXPECT_EQ(linhas[2][1].AsString(), "-7,00");
  EXPECT_EQ(linhas[0][2].AsString(), "01/03/26");
  EXPECT_TRUE(linhas[0][3].IsNull());  // a column the dataset lacks prints blank
}

TEST_F(FonteDataSetTest, TheWalkRunsWithControlsOffAndLeavesTheCursorWhereItWas) {
  t.First();
  t.Next();  // on BETA
  FonteDataSet f(t);
  f.Reinicia();
  int lidas = 0;
  while (f.Proxima()) {
    EXPECT_TRUE(t.ControlsDisabled());
    ++lidas;
  }
  EXPECT_EQ(lidas, 3);
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "BETA");

  // A walk left half-way is finished when the source goes.
  {
    FonteDataSet g(t);
    g.Reinicia();
    ASSERT_TRUE(g.Proxima());
    EXPECT_EQ(t.FieldByName("NOME").AsString(), "ALFA");
  }
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "BETA");
}

TEST_F(FonteDataSetTest, AClosedDatasetIsRefusedAndAnEmptyOneHasNoRows) {
  db::MemTable vazio;
  vazio.Name = "Q_Vazio";
  vazio.AddFieldDef("A", db::FieldType::String, 5);
  FonteDataSet f(vazio);
  EXPECT_THROW(f.Campos(), db::DataSetError);
  vazio.Open();
  EXPECT_TRUE(Le(f).empty());
  EXPECT_FALSE(vazio.ControlsDisabled());
}

TEST_F(FonteDataSetTest, AReportPrintsTheDatasetRows) {
  report_exemplo::GaranteApp();
  Modelo m;
  m.detalhe.altura = 5;
  Elemento e;
  e.tipo = TipoElemento::Campo;
  e.campo = "VALOR";
  e.largura = 40;
  e.altura = 5;
  e.formato = "#,##0.00";
  m.detalhe.elementos.push_back(e);
  FonteDataSet f(t);
  Dados d;
  d.Tabela("principal", f);
  const Documento doc = Gera(m, d);
  ASSERT_EQ(doc.QtePaginas(), 1);
  EXPECT_TRUE(doc.PaginaContem(0, "1.234,50"));
  EXPECT_TRUE(doc.PaginaContem(0, "0,25"));
}

}  // namespace
}  // namespace report
