// The legacy import screen "Importação de XML" (NF-e 2.00, CT-e 1.04) over its model: the layout of
// each species (tool bar, header, orders, titles, related documents, the item pages), the item grid's
// bands, editable columns, lookup buttons and yellow PARA columns, and F3, one lookup per press.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <set>
#include <string>

#include "ImportacaoXmlCargaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_Antigo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using Tela = compras::TF_Nota_Entrada_DE_PARA_Produtos;

void Tecla(QWidget* w, int tecla) {
  QKeyEvent baixa(QEvent::KeyPress, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &baixa);
  QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &solta);
}

// "Band: caption|caption..." per band, in order.
std::string Bandas(ui::GridView* g) {
  std::string s;
  for (size_t b = 0; b < g->Bands().size(); ++b) {
    s += (b ? "; " : "") + g->Bands()[b].Caption + ":";
    std::string sep = " ";
    for (ui::GridColumn* c : g->Columns())
      if (c->Band() == static_cast<int>(b)) {
        s += sep + c->Caption();
        sep = "|";
      }
  }
  return s;
}

// The column captions of a plain grid, in order.
std::string Legendas(ui::GridView* g) {
  std::string s;
  for (ui::GridColumn* c : g->Columns()) s += (s.empty() ? "" : "|") + c->Caption();
  return s;
}

std::set<std::string> Campos(ui::GridView* g, bool (*que)(const ui::GridColumn*)) {
  std::set<std::string> r;
  for (ui::GridColumn* c : g->Columns())
    if (que(c)) r.insert(c->FieldName());
  return r;
}

class ImportacaoXmlV1Tela : public carga::ImportacaoXmlCargaFixture {
public:
  void TearDown() override {
    if (f) ui::Free(f);
    dialogs->Remove("TF_PesquisaGlobal5");
    ImportacaoXmlCargaFixture::TearDown();
  }

  // The screen of a species without its load, shown, with two item rows (the first current).
  Tela* Abre(const std::string& especie) {
    f = ui::Form::Create<Tela>(app.get());
    f->OnShow = nullptr;
    f->modelo.CodigoEmpresa = 1;
    f->modelo.codigo_fornecedor = 370;
    f->modelo.nEspecie = especie;
    f->modelo.TipoDocumentoXML = especie == "NFE" ? "NFe" : "CTe";
    db::MemTable& t = f->modelo.RxMemoryData;
    for (const char* produto : {"RAC-01", "RAC-02"}) {
      t.Append();
      t.FieldByName("ProdutoDe").SetAsString(produto);
      t.FieldByName("CfopDe").SetAsString("5102");
      t.Post();
    }
    t.First();
    f->MostraModelo();
    f->setWindowState(Qt::WindowNoState);
    f->resize(1280, 780);
    f->Show();
    ui::Application::ProcessMessages();
    return f;
  }

  // Every lookup dialog is cancelled and counted.
  void ContaPesquisas() {
    dialogs->On("TF_PesquisaGlobal5", [this](ui::Form&) {
      ++pesquisas;
      return ui::mrCancel;
    });
  }

  Tela* f = nullptr;
  int pesquisas = 0;
};

TEST_F(ImportacaoXmlV1Tela, EachSpeciesShowsItsOwnPartsOfTheScreen) {
  struct Caso {
    const char* especie;
    bool nfe;
  } casos[] = {{"NFE", true}, {"CTE", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.especie);
    Abre(c.especie);
    EXPECT_EQ(f->Caption(), "Importação de XML");
    EXPECT_EQ(f->GetBorderStyle(), ui::BorderStyle::Sizeable);
    EXPECT_EQ(f->B_Grava->Caption(), "&Grava");
    EXPECT_TRUE(f->B_Grava->Visible());
    EXPECT_TRUE(f->B_Sair->Visible());
    EXPECT_EQ(f->B_Novo->Caption(), "&Imprimir Divergencias");
    EXPECT_FALSE(f->B_Novo->Visible());
    if (f->Novo1) EXPECT_FALSE(f->Novo1->Visible);
    // No cost distribution, no rules view, no fill-in notes on this screen.
    EXPECT_EQ(f->GBDistribuicao, nullptr);
    EXPECT_EQ(f->cxGrid5, nullptr);
    EXPECT_EQ(f->pnTopoDireito, nullptr);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
    EXPECT_FALSE(f->lbPreenchimento->Visible());
    EXPECT_FALSE(f->lblAgruparQtde->Visible());

    // Header: the orders and "&DANFE" for an NF-e only.
    ASSERT_NE(f->Memo_OrdemCompra, nullptr);
    EXPECT_EQ(f->lblOrdemCompra->Visible(), c.nfe);
    EXPECT_EQ(f->Memo_OrdemCompra->Visible(), c.nfe);
    EXPECT_EQ(f->B_OrdemCompra->Visible(), c.nfe);
    EXPECT_EQ(f->B_LimpaOC->Visible(), c.nfe);
    EXPECT_EQ(f->B_LimpaOC->Hint(), "Limpar");
    EXPECT_EQ(f->btnPreview->Caption(), "&DANFE");
    EXPECT_EQ(f->btnPreview->Visible(), c.nfe);

    // Middle: the titles always, their buttons and the related documents for a CT-e.
    EXPECT_TRUE(f->grpTituloPagar->Visible());
    EXPECT_EQ(f->grpTituloPagar->Caption(), "Títulos a Pagar");
    EXPECT_EQ(f->pTituloPagar->Visible(), !c.nfe);
    EXPECT_EQ(f->sbInserirTitulo->Hint(), "Inclui Titulo");
    EXPECT_EQ(f->sbExcluirTitulo->Hint(), "Exclui Titulo");
    EXPECT_EQ(f->grpDocReferenciados->Visible(), !c.nfe);
    EXPECT_EQ(f->grpDocReferenciados->Caption(), "Documentos Referenciados");
    EXPECT_EQ(Legendas(f->cxGrid3), "Modelo|Nota|Data Emissão|Espécie|Série|Chave Acesso");
    EXPECT_EQ(Legendas(f->cxGrid2), "Fornecedor|Razão Social|Data Vencimento|Valor");
    EXPECT_TRUE(f->AdicionaTitulo1->Visible);
    EXPECT_TRUE(f->ExcluiTitulo1->Visible);
    EXPECT_FALSE(f->ModificaTitulo1->Visible);

    // The item pages: "Itens Nota" in front; "Itens Compra" for an NF-e; a CT-e's page is lower.
    ASSERT_NE(f->pgcItens, nullptr);
    ASSERT_EQ(f->pgcItens->PageCount(), 2);
    EXPECT_EQ(f->pgcItens->Page(0)->Caption(), "Itens Nota");
    EXPECT_EQ(f->pgcItens->Page(1)->Caption(), "Itens Compra");
    EXPECT_TRUE(f->tsItensNota->TabVisible());
    EXPECT_EQ(f->tsItensCompra->TabVisible(), c.nfe);
    EXPECT_EQ(f->pgcItens->ActivePage(), f->tsItensNota);
    EXPECT_EQ(f->pgcItens->Height(), c.nfe ? 347 : 135);
    EXPECT_EQ(Legendas(f->cxGridItensCompra),
              "Ordem Compra|Código Material|Descrição|Qtde Compra|Unidade|Valor Unitário|Valor Total");
    ui::Free(f);
    f = nullptr;
  }
}

TEST_F(ImportacaoXmlV1Tela, TheItemGridEditsOnlyTheFirmsSideAndShowsItInYellow) {
  Abre("NFE");
  ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
  EXPECT_EQ(Bandas(g),
            "Itens: Código|Descrição|Qtde|Und|Unitário|Valor; "
            "Material: Código|Descrição|Und|Fator|Quantidade|Ap.D|Almox; "
            "CFOP: DE|PARA; ICMS: DE|PARA; IPI: DE|PARA; PIS/COFINS: DE|PARA");
  EXPECT_EQ(Campos(g, [](const ui::GridColumn* c) { return !c->ReadOnly(); }),
            (std::set<std::string>{"UnidadeMedida", "ProdutoPara", "UnidadeMaterial", "FatorConversao",
                                   "CodigoAlmoxarifado", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}));
  EXPECT_EQ(Campos(g, [](const ui::GridColumn* c) { return c->HasButton && static_cast<bool>(c->OnButtonClick); }),
            (std::set<std::string>{"ProdutoPara", "UnidadeMaterial", "CodigoAlmoxarifado", "CfopPara", "IcmsPara",
                                   "IpiPara", "CofinsPara"}));
  EXPECT_TRUE(g->EnterMovesToNextCell);
  // The PARA code columns on light yellow (a row that is not the current one); the others as the
  // grid draws them.
  const QColor amarelo(255, 255, 225);
  std::set<std::string> amarelas;
  for (ui::GridColumn* c : g->Columns())
    if (g->DrawInfo(1, c->Index()).Background == amarelo) amarelas.insert(c->FieldName());
  EXPECT_EQ(amarelas, (std::set<std::string>{"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}));
}

// F3 in a cell's editor opens one lookup per press: on an NF-e in every column with a button, on a
// CT-e only in the five PARA code columns; never in "Fator".
TEST_F(ImportacaoXmlV1Tela, F3OpensOneLookupPerPress) {
  ContaPesquisas();
  const struct Caso {
    const char* especie;
    const char* campo;
    int pesquisas;
  } casos[] = {
      {"NFE", "CfopPara", 1},           {"NFE", "IcmsPara", 1},        {"NFE", "CodigoAlmoxarifado", 1},
      {"NFE", "FatorConversao", 0},     {"NFE", "UnidadeMedida", 0},   {"CTE", "CfopPara", 1},
      {"CTE", "CofinsPara", 1},         {"CTE", "CodigoAlmoxarifado", 0}, {"CTE", "FatorConversao", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.especie) + " " + c.campo);
    if (!f || f->modelo.nEspecie != c.especie) {
      if (f) ui::Free(f);
      Abre(c.especie);
    }
    ui::GridBandedTableView* g = f->cxGrid1DBBandedTableView1;
    const int antes = pesquisas;
    g->SetFocusedColumnIndex(g->ColumnByFieldName(c.campo)->Index());
    g->Table()->setFocus();
    EXPECT_TRUE(g->EditFocusedCell());
    auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
    EXPECT_NE(editor, nullptr);
    if (editor) Tecla(editor, Qt::Key_F3);
    ui::Application::ProcessMessages();
    if (auto* e = qobject_cast<QLineEdit*>(g->Table()->focusWidget())) Tecla(e, Qt::Key_Escape);
    ui::Application::ProcessMessages();
    EXPECT_EQ(pesquisas - antes, c.pesquisas);
  }
}

}  // namespace
}  // namespace nota_entrada_teste
