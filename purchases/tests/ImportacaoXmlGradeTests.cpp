// The import screens' item grid: its bands, columns and footer on each screen, the column state the
// model leaves applied at once, the lookup of each column (one per F3 press, none for a CT-e or under
// the automatic entry-tax rules) and the storage-shipment invoice check of a row.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <set>
#include <string>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using compras::TelaImportacaoXml;

class ImportacaoXmlGrade : public carga::ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES"
        " (6341, 'Caixa de papelão 30', 'D', 1, 1), (6342, 'Fita adesiva 48', 'D', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1102', 'Compra para comercialização', 'DE', 'E'), ('2102', 'Compra de outro estado', 'FE', 'E')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES"
        " ('000', 'Tributada integralmente')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) VALUES"
        " ('49', 'Outras entradas', 'E')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO)"
        " VALUES ('50', 'Com crédito', 'E')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (6341, 'Embalagens', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (6341, 6341), (6341, 6342)");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO)"
        " VALUES (6341, 6341, 'CX')");
    // Storage shipments to supplier 370's entity: number 900 in two series (the later key registered first),
    // 901 without the material, 902 of a sale, 903 cancelled, 904 to another entity.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) VALUES"
        " (6341, 'Remessa para armazém', 1), (6342, 'Venda', 0)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES"
        " (6349, 371, 'Caixas Simples ME')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES"
        " (6341, 'P6341', 'Caixa 30', 6341), (6342, 'P6342', 'Fita 48', 6342)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_SAIDA,"
        " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES"
        " (6345, 1, 900, '2', :d, 370, 6341, 'I'), (6341, 1, 900, '1', :d, 370, 6341, 'I'),"
        " (6342, 1, 901, '1', :d, 370, 6341, 'I'), (6343, 1, 902, '1', :d, 370, 6342, 'I'),"
        " (6344, 1, 903, '1', :d, 370, 6341, 'C'), (6346, 1, 904, '1', :d, 6349, 6341, 'I')",
        {db::Param{"d", db::Value(46000.0), true}});
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
        " VALUES (6341, 6341, 6341), (6342, 6342, 6342), (6343, 6343, 6341), (6344, 6344, 6341), (6345, 6345, 6341),"
        " (6346, 6346, 6341), (6347, 6341, 6342)");
  }

  // One item row of material 6341 (XML CFOP 5102), current.
  static void Item(ImportacaoXml& m, double liquido = 0) {
    db::MemTable& t = m.RxMemoryData;
    t.Append();
    t.FieldByName("ProdutoDe").SetAsString("CX-30");
    t.FieldByName("CfopDe").SetAsString("5102");
    t.FieldByName("ProdutoValorLiquido").SetAsFloat(liquido);
    t.FieldByName("ProdutoPara").SetAsString("6341");
    if (t.State() != db::DataSetState::Browse) t.Post();
  }

  // Every lookup dialog is answered with `escolha` (empty: cancelled); the dialogs are counted.
  void Responde(const std::string& escolha) {
    dialogs->On("TF_PesquisaGlobal5", [this, escolha](ui::Form& f) {
      ++pesquisas;
      if (escolha.empty()) return ui::mrCancel;
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha))) << escolha;
      return ui::mrOk;
    });
  }

  // A screen shown without its load (no document), with one item.
  template <class Tela>
  Tela* Tela_() {
    auto* f = ui::Form::Create<Tela>(app.get());
    f->OnShow = nullptr;
    f->modelo.TipoDocumentoXML = "NFe";
    Item(f->modelo, 1234.5);
    f->setWindowState(Qt::WindowNoState);
    f->resize(1280, 780);
    f->Show();
    ui::Application::ProcessMessages();
    return f;
  }

  int pesquisas = 0;
};

TEST_F(ImportacaoXmlGrade, EachScreensGridHasItsBandsColumnsAndFooter) {
  const std::set<std::string> leitura{"ProdutoDe",    "ProdutoDescricao",     "ProdutoQtde",         "ProdutoUnitario",
                                      "ProdutoValor", "ProdutoValorLiquido",  "DescricaoProdutoPara", "QuantidadeCompra",
                                      "UnidadeEstoque", "QuantidadeConvertida", "AplicacaoDireta",    "CfopDe",
                                      "IcmsDe",       "IpiDe",                "CofinsDe"};
  const struct {
    bool v3;
    const char* bandas;
    std::set<std::string> botoes;
  } casos[] = {
      {true,
       "Itens: Código|Descrição|Qtde|Und|Unitário|Valor Bruto|Valor Líquido; Material: Código|Descrição|Nota "
       "Remessa|Und|Qtde Cx/Pç|Qtde Compra|Fator|Und Estoque|Qtde Estoque|Ap.D|Almox|Agrupar Qtde*; CFOP: DE|PARA; "
       "ICMS: DE|PARA|Alíq.|% Redução; ICMS ST: Formato|Base Cálculo|Alíq.|Alíq Red.|Valor; IPI: DE|PARA|Alíq.; "
       "PIS/COFINS: DE|PARA|Alíq.PIS|Alíq.COF",
       {"ProdutoPara", "NotaRemessa", "UnidadeMaterial", "CodigoAlmoxarifado", "CfopPara", "IcmsPara", "IpiPara",
        "CofinsPara"}},
      {false,
       "Itens: Código|Descrição|Qtde|Und|Unitário|Valor Bruto|Valor Líquido; Material: "
       "Código|Descrição|Und|Qtde Compra|Fator|Und Estoque|Qtde Estoque|Ap.D|Almox|Agrupar Qtde*; CFOP: DE|PARA; "
       "ICMS: DE|PARA|Alíq.; IPI: DE|PARA|Alíq.; PIS/COFINS: DE|PARA|Alíq.PIS|Alíq.COF",
       {"ProdutoPara", "UnidadeMaterial", "CodigoAlmoxarifado", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.v3 ? "NF-e 4.00" : "NF-e 3.10");
    TelaImportacaoXml* f = c.v3 ? static_cast<TelaImportacaoXml*>(Tela_<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>())
                                : Tela_<compras::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>();
    ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
    EXPECT_EQ(Bandas(g), c.bandas);
    EXPECT_EQ(Campos(g, [](const ui::GridColumn* k) { return k->ReadOnly(); }), leitura);
    EXPECT_EQ(Campos(g, [](const ui::GridColumn* k) { return k->HasButton; }), c.botoes);
    EXPECT_EQ(g->ColumnByFieldName("ProdutoDescricao")->MaxLength, 60);
    EXPECT_EQ(g->ColumnByFieldName("AgruparMaterial")->Kind(), ui::ColumnKind::CheckBox);
    EXPECT_TRUE(g->EnterMovesToNextCell);
    EXPECT_FALSE(g->Grouped());
    EXPECT_TRUE(g->ShowFooter());
    Item(f->modelo, 1233000.456);
    EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("ProdutoValorLiquido")), "1.234.234,96");
    if (ui::GridColumn* formato = g->ColumnByFieldName("FORMATO_ICMS_ST_RETIDO")) {
      EXPECT_EQ(formato->PickItems.size(), 3u);
      db::MemTable& t = f->modelo.RxMemoryData;
      t.Edit();
      t.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(2);
      t.Post();
      EXPECT_EQ(formato->CellText(g->RecordOfViewRow(t.RecNo() - 1)),
                "ICMS/ST Apurado no Momento da Entrada no Estabelecimento");
    }
    ui::Free(f);
  }
}

// What a step leaves of the columns reaches the grid at once; a field not listed keeps the grid's
// setting; the focus asked goes to its column once.
TEST_F(ImportacaoXmlGrade, TheColumnsTheModelLeavesAreAppliedAtOnce) {
  auto* f = Tela_<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
  ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
  f->modelo.ColunaSomenteLeitura("QuantidadeCompra", false);
  f->modelo.ColunaSomenteLeitura("AliquotaIcms", true);
  f->modelo.ColunaVisivel("NotaRemessa", false);
  EXPECT_FALSE(g->ColumnByFieldName("QuantidadeCompra")->ReadOnly());
  EXPECT_TRUE(g->ColumnByFieldName("AliquotaIcms")->ReadOnly());
  EXPECT_FALSE(g->ColumnByFieldName("NotaRemessa")->Visible());
  EXPECT_TRUE(g->ColumnByFieldName("QuantidadeConvertida")->ReadOnly());
  EXPECT_FALSE(g->ColumnByFieldName("AliquotaIPI")->ReadOnly());
  f->modelo.FocaColunaItens("IcmsPara");
  ASSERT_NE(g->FocusedColumn(), nullptr);
  EXPECT_EQ(g->FocusedColumn()->FieldName(), "IcmsPara");
  EXPECT_EQ(f->modelo.ColunaItensFocada, "");
  g->SetFocusedColumnIndex(0);
  f->MostraModelo();  // asked once: the next showing leaves the focus where it is
  EXPECT_EQ(g->FocusedColumnIndex(), 0);
  EXPECT_FALSE(g->ColumnByFieldName("NotaRemessa")->Visible());
  ui::Free(f);
}

// F3 in a cell's editor: one lookup per press in a column with one, nothing in "Fator", nothing for a
// CT-e or while the automatic entry-tax rules apply.
TEST_F(ImportacaoXmlGrade, F3OpensTheFocusedColumnsLookupOncePerPress) {
  auto* f = Tela_<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>();
  ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
  Responde("");
  const auto f3 = [&](const char* campo) {
    const int antes = pesquisas;
    g->SetFocusedColumnIndex(g->ColumnByFieldName(campo)->Index());
    g->Table()->setFocus();
    EXPECT_TRUE(g->EditFocusedCell()) << campo;
    auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
    EXPECT_NE(editor, nullptr) << campo;
    if (editor) Tecla(editor, Qt::Key_F3);
    ui::Application::ProcessMessages();
    if (auto* e = qobject_cast<QLineEdit*>(g->Table()->focusWidget())) Tecla(e, Qt::Key_Escape);
    ui::Application::ProcessMessages();
    return pesquisas - antes;
  };
  for (const char* campo : {"CfopPara", "IcmsPara", "ProdutoPara", "CodigoAlmoxarifado"})
    EXPECT_EQ(f3(campo), 1) << campo;
  EXPECT_EQ(f3("FatorConversao"), 0);
  f->modelo.vImpostoEntradaAutomatico = true;
  EXPECT_EQ(f3("ProdutoPara"), 0);
  EXPECT_EQ(f3("CfopPara"), 0);
  f->modelo.vImpostoEntradaAutomatico = false;
  f->modelo.TipoDocumentoXML = "CTe";
  EXPECT_EQ(f3("IcmsPara"), 0);
  EXPECT_EQ(f3("ProdutoPara"), 0);
  ui::Free(f);
}

// Each column's lookup writes its result as the column asks: codes, unit and the storage-shipment
// invoice posted, a material through the material change, the material's and the warehouse's row left
// in edit; under the automatic rules the CFOP and tax codes open nothing.
TEST_F(ImportacaoXmlGrade, EachColumnsLookupWritesItsResult) {
  ImportacaoXml m(ImportacaoXml::Geracao::V3, module_.Database1);
  m.CodigoEmpresa = 1;
  m.codigo_fornecedor = 370;
  m.TipoDocumentoXML = "NFe";
  EXPECT_TRUE(m.PesquisaColunaItem("CfopPara"));  // no row: no dialog
  EXPECT_EQ(pesquisas, 0);
  Item(m);
  EXPECT_FALSE(m.PesquisaColunaItem("FatorConversao"));
  const struct {
    const char* campo;
    const char* escolha;
    db::DataSetState depois;
  } casos[] = {{"CfopPara", "1102", db::DataSetState::Browse},       {"IcmsPara", "000", db::DataSetState::Browse},
               {"IpiPara", "49", db::DataSetState::Browse},          {"CofinsPara", "50", db::DataSetState::Browse},
               {"UnidadeMaterial", "CX", db::DataSetState::Browse},  {"NotaRemessa", "900", db::DataSetState::Browse},
               {"ProdutoPara", "6342", db::DataSetState::Edit},      {"CodigoAlmoxarifado", "6341", db::DataSetState::Edit}};
  db::MemTable& t = m.RxMemoryData;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    if (t.State() != db::DataSetState::Browse) t.Post();
    Responde("");
    pesquisas = 0;
    EXPECT_TRUE(m.PesquisaColunaItem(c.campo));  // cancelled: nothing changes
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    Responde(c.escolha);
    EXPECT_TRUE(m.PesquisaColunaItem(c.campo));
    EXPECT_EQ(t.FieldByName(c.campo).AsString(), c.escolha);
    EXPECT_EQ(t.State(), c.depois);
    if (std::string(c.campo) == "NotaRemessa") {
      EXPECT_EQ(t.FieldByName("SequencialNotaSaida").AsString(), "6341");
    }
  }
  EXPECT_EQ(t.FieldByName("DescricaoProdutoPara").AsString(), "Fita adesiva 48");  // the material change ran
  t.Post();
  m.vImpostoEntradaAutomatico = true;
  pesquisas = 0;
  for (const char* campo : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
    EXPECT_THROW(m.PesquisaColunaItem(campo), ui::EAbort) << campo;
  EXPECT_EQ(pesquisas, 0);
  EXPECT_TRUE(m.PesquisaColunaItem("CodigoAlmoxarifado"));
  EXPECT_EQ(pesquisas, 1);
  // The NF-e 3.10 screen has no storage-shipment invoice.
  ImportacaoXml v2(ImportacaoXml::Geracao::V2, module_.Database1);
  EXPECT_EQ(v2.TipoPesquisaItem("NotaRemessa"), -1);
  EXPECT_EQ(v2.TipoPesquisaItem("CfopPara"), 1);
}

// The storage-shipment invoice of a row must have been sent to the supplier for storage, authorised,
// with the row's material; a refused number leaves the row as it was and no sequence behind.
TEST_F(ImportacaoXmlGrade, TheStorageShipmentInvoiceMustBeTheSuppliersWithTheMaterial) {
  ImportacaoXml m(ImportacaoXml::Geracao::V3, module_.Database1);
  m.codigo_fornecedor = 370;
  Item(m);
  db::MemTable& t = m.RxMemoryData;
  const struct {
    const char* nome;
    const char* nota;
    const char* sequencial;  // nullptr: refused
  } casos[] = {
      {"one number in two series: the first one's key", "900", "6341"},
      {"an invoice without the row's material", "901", nullptr},
      {"a sale, no storage shipment", "902", nullptr},
      {"a cancelled shipment", "903", nullptr},
      {"a shipment to another entity", "904", nullptr},
      {"a number of no invoice", "905", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    t.Edit();
    t.FieldByName("NotaRemessa").Clear();
    t.FieldByName("SequencialNotaSaida").SetAsInteger(1);
    if (c.sequencial) {
      t.FieldByName("NotaRemessa").SetAsString(c.nota);
      EXPECT_EQ(t.FieldByName("SequencialNotaSaida").AsString(), c.sequencial);
    } else {
      messages->ExpectBox("Nota Remessa inválido ou não localizada.", "Nota Remessa");
      EXPECT_THROW(t.FieldByName("NotaRemessa").SetAsString(c.nota), ui::EAbort);
      EXPECT_EQ(messages->Pending(), 0u);
      EXPECT_TRUE(t.FieldByName("NotaRemessa").IsNull());
      EXPECT_TRUE(t.FieldByName("SequencialNotaSaida").IsNull());
    }
    t.Post();
  }
  // Emptying the number clears the sequence.
  t.Edit();
  t.FieldByName("NotaRemessa").SetAsString("900");
  t.FieldByName("NotaRemessa").Clear();
  EXPECT_TRUE(t.FieldByName("SequencialNotaSaida").IsNull());
  t.Post();
}

}  // namespace
}  // namespace nota_entrada_teste
