// A clerk in talvo-host on the demo database checks the payable titles of supplier 13320's
// documents in the XML import, through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML"
// → the NF-e 4.00 6320 by its key, the supplier's advance AD-13320-1 taken in the advance dialog → its
// row blue, "Adiantamento", closed to editing, beside the two instalments of what it leaves; then the
// CT-e 3.00 6322 as a file, no advance taken, in the freight category 13343 → the carrier's three
// instalments of 30, 30 and 40 %, the title buttons disabled. Review pictures go to the review folder,
// or to docs/screens with TALVO_UPDATE_SCREENS=1. Runs on a virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QTabWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Titulos-Xml-7d2e";
constexpr const char* kRolePassword = "ROLE7TITXML";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::kCTe300;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

using host_test::nota_entrada::LeArquivo;

// What the titles grid showed: "value due approved observation colour editable;" per row.
struct Titulos {
  std::string linhas;
  bool inserir = true, excluir = true;
  size_t itens = 0;
};

Titulos LeTitulos(ui::Form& f) {
  Titulos t;
  auto* g = f.Find<ui::GridView>("cxGrid2");
  db::DataSet* d = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
  if (!d) return t;
  db::FormatSettings ponto;
  ponto.DecimalSeparator = '.';
  for (int i = 0; i < g->ViewRecordCount(); ++i) {
    g->GotoViewRecord(i);
    host_test::Settle();
    const QColor cor = g->DrawInfo(i, 0).FontColor;
    const bool editavel = g->EditFocusedCell();
    if (d->State() != db::DataSetState::Browse) d->Cancel();
    t.linhas += db::FormatFloat("0.00", d->FieldByName("Valor").AsFloat(), ponto) + " " +
                db::FormatDateTime("dd/mm/yyyy", d->FieldByName("DataVencimento").AsDateTime()) + " " +
                d->FieldByName("Aprovado").AsString() + " " + d->FieldByName("AdiantamentoDescricao").AsString() +
                (cor == QColor(0, 0, 255) ? " azul" : " preto") + (editavel ? " editável" : " fixo") + ";";
  }
  if (auto* b = f.Find<ui::SpeedButton>("sbInserirTitulo")) t.inserir = b->Enabled();
  if (auto* b = f.Find<ui::SpeedButton>("sbExcluirTitulo")) t.excluir = b->Enabled();
  return t;
}

size_t Itens(ui::Form& f) {
  auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
  return g ? static_cast<size_t>(g->ViewRecordCount()) : 0;
}

class HostDadosXmlTitulos : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlTitulos() : Balcao("talvo-host-titulos-xml", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostDadosXmlTitulos, TheAdvanceRowStaysBlueAndTheFreightCategoryGivesTheCarriersInstalments) {
  // The day before the automatic entry-tax rules start: the learned pairs map the items.
  const db::Value inicio = Base()->QueryValue("SELECT INICIO_IMPOSTO_ENTRADA_AUTO FROM TALVO.CONFIG_TALVO");
  const std::string data =
      inicio.IsNull() ? "28/12/2026" : db::FormatDateTime("dd/mm/yyyy", std::floor(inicio.AsFloat()) - 1);

  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
  Desk balcao;
  // The NF-e takes an advance; the CT-e does not.
  int perguntas = 0;
  balcao.Answers([&](const std::string& texto) -> std::string {
    if (texto.rfind("Foram localizados adiantamentos", 0) != 0) return "";
    return ++perguntas == 1 ? "Sim" : "Não";
  });
  balcao.On("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", NaTela([&](ui::Form& d) {
    WaitFor([&] { return d.isActiveWindow(); });
    host_test::Settle();
    auto* grade = d.Find<ui::DBGrid>("DBGrid1");
    ASSERT_NE(grade, nullptr);
    db::DataSet* q = grade->DataSource()->GetDataSet();
    grade->ClearSelection();
    EXPECT_TRUE(q->Locate("NUMERO_TITULO", db::Value("AD-13320-1")));
    grade->SetCurrentRowSelected(true);
    Clica(d, "btnAdicionaVencimento");
    host_test::Settle();
    Clica(d, "B_Sair");
  }));
  std::vector<Titulos> vistas;
  size_t atual = 0;
  const char* const categorias[] = {"13340", "13343"};
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    Digita(f, "edt_Data", data);
    Digita(f, "edt_CategoriaEntrada", categorias[atual]);
    WaitFor([&] { return Itens(f) > 0; }, 20000);
    host_test::Settle();
    Titulos t = LeTitulos(f);
    t.itens = Itens(f);
    vistas.push_back(t);
    if (atual == 0) {
      f.setWindowState(Qt::WindowNoState);
      f.resize(1280, 780);
      host_test::Settle();
      if (auto* g = f.Find<ui::GridView>("cxGrid2")) g->GotoViewRecord(1);  // off the advance row, which then shows its own colour
      host_test::Settle();
      EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Titulos")));
    }
    ++atual;
    Clica(f, "B_Sair");
  }));
  bool dialogo = false;
  balcao.On("F_Dados_XML_Novo", NaTela([&](ui::Form& d) {
    dialogo = true;
    WaitFor([&] { return d.isActiveWindow(); });
    const auto importa = [&](size_t antes) {
      Clica(d, "B_Importa");
      WaitFor([&] { return vistas.size() > antes && QApplication::activeModalWidget() == &d; }, 90000);
      Ativa(&d);
      host_test::Settle();
    };
    Digita(d, "edt_ChaveAcesso", kNFe400);
    importa(0);
    auto* tipo = d.Find<ui::RadioGroup>("RGPTIPO");
    ASSERT_NE(tipo, nullptr);
    tipo->SetItemIndex(1);  // "CTe"
    host_test::Settle();
    Digita(d, "edt_ChaveAcesso", (kDocumentos / "cte" / kCTe300).string());
    importa(1);
    Clica(d, "B_Sair");
  }));
  ASSERT_TRUE(AbreDadosXml(balcao, dialogo));
  host_.reset();

  ASSERT_EQ(vistas.size(), 2u) << Todas(balcao);
  // NF-e 6320 of 2.100,00: the advance of 600,00 first and closed, the instalments of the 1.500,00 it
  // leaves (001 loses 600,00 of its 1.050,00); an NF-e's category leaves them as loaded.
  const std::string vencimento = db::FormatDateTime(
      "dd/mm/yyyy",
      Base()->QueryValue("SELECT DATA_VENCIMENTO FROM TALVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'AD-13320-1'").AsFloat());
  EXPECT_EQ(vistas[0].linhas, "600.00 " + vencimento +
                                  " 1 Adiantamento azul fixo;450.00 27/01/2027 0  preto editável;"
                                  "1050.00 26/02/2027 0  preto editável;")
      << Todas(balcao);
  EXPECT_EQ(vistas[0].itens, 2u);
  // CT-e 6322 of 180,00 emitted 28/12/2026 in the freight category: the carrier's instalments, the
  // first approved, and the grid and buttons closed to changes.
  EXPECT_EQ(vistas[1].linhas,
            "54.00 27/01/2027 1  preto fixo;54.00 26/02/2027 0  preto fixo;72.00 28/03/2027 0  preto fixo;")
      << Todas(balcao);
  EXPECT_FALSE(vistas[1].inserir);
  EXPECT_FALSE(vistas[1].excluir);
  EXPECT_EQ(perguntas, 2);
}
