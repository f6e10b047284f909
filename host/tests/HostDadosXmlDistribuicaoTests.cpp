// A clerk in talvo-host on the demo database spreads the cost of supplier 13320's tape in the XML
// import, through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML" → the NF-e 4.00 6320
// by its key → entry date and category 13340 → the direct order 6350 tied in the "Ordem Compra"
// group → on the tape's row (a direct application) its distribution row takes account 13360 and cost
// object 13361 through F3 in their cells; a row added by hand with an account that does not exist is
// refused, then deleted. Runs on a virtual X display (Xvfb) with the real plug-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobalCriterio.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Distribuicao-Xml-8e4a";
constexpr const char* kRolePassword = "ROLE8DISTXML";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

using host_test::nota_entrada::LeArquivo;
using host_test::nota_entrada::RecusaAdiantamentos;
using host_test::nota_entrada::Dados;

// "account name / cost object name = value;" of every distribution row.
std::string Distribuicao(ui::Form& f) {
  db::DataSet* d = Dados(f, "cxGrid5");
  if (!d) return "<sem distribuição>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next())
    s += (d->FieldByName("CodigoContaContabil").IsNull()
              ? std::string("-")
              : db::FormatFloat("0", d->FieldByName("CodigoContaContabil").AsFloat())) +
         " " + d->FieldByName("ContaContabil").AsString() + " / " + d->FieldByName("CodigoObjetoCusto").AsString() +
         " " + d->FieldByName("ObjetoCusto").AsString() + " = " +
         db::FormatFloat("0.00", d->FieldByName("Valor").AsFloat()) + ";";
  d->Last();
  return s;
}

// The focused cell of the grid opened, the key pressed in its editor (F3: the cell's lookup) or the
// text typed and confirmed with Enter.
void NaCelula(ui::GridView* g, const char* campo, const std::string& texto, bool f3) {
  g->SetFocusedColumnIndex(g->ColumnByFieldName(campo)->Index());
  g->Table()->setFocus();
  host_test::Settle();
  EXPECT_TRUE(g->EditFocusedCell()) << campo;
  auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
  EXPECT_NE(editor, nullptr) << campo;
  if (!editor) return;
  if (f3) {
    host_test::Key(editor, Qt::Key_F3);
  } else {
    editor->selectAll();
    host_test::Type(editor, QString::fromStdString(texto));
    host_test::Key(editor, Qt::Key_Return);
  }
  host_test::Settle();
}

class HostDadosXmlDistribuicao : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlDistribuicao() : Balcao("talvo-host-distribuicao-xml", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostDadosXmlDistribuicao, TheTapesCostGoesToTheOrdersAccountAndCostObjectAndAWrongAccountIsRefused) {
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
  Desk balcao;
  // The supplier's open advances are not taken here.
  RecusaAdiantamentos(balcao);
  std::string erros;
  balcao.On("F_Erro", NaTela([&](ui::Form& e) {
    auto* texto = e.Find<ui::Memo>("Memo1");
    erros += "«" + (texto ? texto->Text() : std::string("?")) + "» ";
    WaitFor([&] { return e.isActiveWindow(); });
    host_test::Settle();
    Clica(e, "SpeedButton1");
  }));
  // Each lookup takes the row that names the next choice; what it offered is kept.
  std::deque<std::string> escolhas = {"13360", "13361"};
  std::vector<std::string> oferecidas;
  balcao.On("F_PesquisaGlobal5", NaTela([&](ui::Form& p) {
    WaitFor([&] { return p.isActiveWindow(); });
    auto& q = static_cast<TF_PesquisaGlobalCriterio&>(p).Query;
    const std::string escolha = escolhas.empty() ? std::string() : escolhas.front();
    if (!escolhas.empty()) escolhas.pop_front();
    std::string lista;
    bool achou = false;
    for (q.First(); !q.Eof() && !achou; q.Next()) {
      lista += q.Fields(0).AsString() + ",";
      for (int i = 0; i < q.FieldCount() && !achou; ++i) {
        const std::string t = q.Fields(i).AsString();
        achou = t == escolha || (t.size() > escolha.size() && t.compare(t.size() - escolha.size() - 1, std::string::npos,
                                                                        "/" + escolha) == 0);
      }
      if (achou) break;
    }
    oferecidas.push_back(lista);
    EXPECT_TRUE(achou) << escolha << " in " << lista;
    host_test::Settle();
    Clica(p, achou ? "B_OK" : "B_Cancela");
  }));
  const std::string hoje =
      db::FormatDateTime("dd/mm/yyyy", std::floor(Base()->QueryValue("SELECT SYSDATE FROM DUAL").AsFloat()));
  const std::string ano = hoje.substr(6, 4);
  // The order lookup: the direct order 6350 of the demo's year.
  bool ordem = false;
  balcao.On("F_PesquisaGlobal", NaTela([&](ui::Form& p) {
    auto& pesquisa = static_cast<TF_PesquisaGlobal&>(p);
    WaitFor([&] { return p.isActiveWindow(); });
    host_test::Settle();
    ordem = pesquisa.Query.Locate("Documento", db::Value(ano + "/6350"));
    EXPECT_TRUE(ordem);
    Clica(p, ordem ? "B_OK" : "B_Cancela");
  }));
  std::string item, distribuicao, recusada, aoFim;
  bool vista = false;
  std::string passos;  // how far the walk got on the import screen
  const auto naImportacao = [&](ui::Form& f) {
    host_test::Settle();
    Digita(f, "edt_Data", hoje);
    Digita(f, "edt_CategoriaEntrada", "13340");
    db::DataSet* itens = Dados(f, "cxGrid1DBBandedTableView1");
    ASSERT_NE(itens, nullptr);
    WaitFor([&] { return itens->RecordCount() == 2; }, 20000);
    passos += "mapeada ";
    Clica(f, "b_add_ordem");
    db::DataSet* ordens = Dados(f, "cxGridOrdemCompra");
    WaitFor([&] { return ordens && !ordens->IsEmpty(); }, 20000);
    Ativa(&f);
    host_test::Settle();
    // The tape's row: direct application from the order, its distribution shown.
    auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
    for (int i = 0; i < g->ViewRecordCount(); ++i) {
      g->GotoViewRecord(i);
      if (itens->FieldByName("ProdutoDe").AsString() == "FT-48") break;
    }
    host_test::Settle();
    item = itens->FieldByName("ProdutoPara").AsString() + " direta " + itens->FieldByName("AplicacaoDireta").AsString();
    auto* grupo = f.Find<ui::GroupBox>("GBDistribuicao");
    ASSERT_TRUE(grupo && grupo->Visible()) << item << Todas(balcao);
    passos += "ordem ";
    auto* g5 = f.Find<ui::GridView>("cxGrid5");
    db::DataSet* d = Dados(f, "cxGrid5");
    if (d->IsEmpty()) Clica(f, "BIncluirDistribuicao");
    g5->GotoViewRecord(0);
    NaCelula(g5, "CodigoContaContabil", "", true);
    NaCelula(g5, "CodigoObjetoCusto", "", true);
    if (d->FieldByName("Valor").AsFloat() == 0) NaCelula(g5, "Valor", "500", false);
    if (d->State() != db::DataSetState::Browse) d->Post();  // the row left, as the clerk moves on
    distribuicao = Distribuicao(f);
    f.setWindowState(Qt::WindowNoState);
    f.resize(1280, 780);
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Distribuicao")));

    // A row by hand: the focus on its account, where a code the chart does not have is refused.
    Clica(f, "BIncluirDistribuicao");
    host_test::Settle();
    EXPECT_EQ(g5->FocusedColumn()->FieldName(), "CodigoContaContabil");
    NaCelula(g5, "CodigoContaContabil", "99999", false);
    WaitFor([&] { return !erros.empty(); }, 10000);
    if (auto* aberto = qobject_cast<QLineEdit*>(g5->Table()->focusWidget())) host_test::Key(aberto, Qt::Key_Escape);
    host_test::Settle();
    recusada = erros;
    Clica(f, "BExcluirDistribuicao");
    host_test::Settle();
    aoFim = Distribuicao(f);
  };
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    naImportacao(f);  // returns early on a failed step; the screen is left all the same
    vista = true;
    Ativa(&f);
    Clica(f, "B_Sair");
  }));
  ImportaNFe(balcao, kNFe400, vista);
  host_.reset();
  const std::string mensagens = passos + "\n" + Todas(balcao) + erros;
  ASSERT_TRUE(vista) << mensagens;
  EXPECT_EQ(item, "13342 direta 1") << mensagens;
  // The order 6350 lists the tape's 4 000 m at 0.125: its 500.00 on the expedition's account.
  EXPECT_EQ(distribuicao, "13360 Material de expedição / 13361 Expedição = 500,00;") << mensagens;
  EXPECT_TRUE(ordem) << mensagens;
  ASSERT_EQ(oferecidas.size(), 2u) << mensagens;
  EXPECT_EQ(oferecidas[0], "13360,");
  EXPECT_NE(recusada.find("Conta Contábil não existe!"), std::string::npos) << mensagens;
  EXPECT_EQ(aoFim, distribuicao) << mensagens;
}
