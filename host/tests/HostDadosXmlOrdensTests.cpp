// A clerk in talvo-host on the demo database ties supplier 13320's NF-e 4.00 6320 to the purchase
// order it delivers, through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML" → the NF-e
// by its key → today's entry date and category 13340 → in the group "Ordem Compra" the order 6350
// chosen through the lookup (which offers the supplier's open orders 6350 and 6351), removed after
// the confirmation and chosen again; the items are re-read against it: the tape is applied directly,
// as the direct order's item says, the boxes go to stock in the material's warehouse. Runs on a
// virtual X display (Xvfb) with the real plug-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "foundation/C_PesquisaGlobal.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Ordens-Xml-8d2e";
constexpr const char* kRolePassword = "ROLE8ORDXML";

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
using host_test::nota_entrada::AnotaErros;
using host_test::nota_entrada::Dados;

std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }
std::string N(db::Field& f) { return f.IsNull() ? "-" : db::FormatFloat("0.###", f.AsFloat()); }

// "year/number account terms;" of each row of the order grid.
std::string Ordens(ui::Form& f) {
  db::DataSet* d = Dados(f, "cxGridOrdemCompra");
  if (!d) return "<sem grade>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next())
    s += N(d->FieldByName("ANO_ORDEM_COMPRA")) + "/" + T(d->FieldByName("NUMERO_ORDEM_COMPRA")) + " " +
         N(d->FieldByName("CODIGO_EMPENHO")) + " " + T(d->FieldByName("PRAZO_PAGAMENTO")) + ";";
  return s;
}

// "DE>material direct-application warehouse;" of each item.
std::string Itens(ui::Form& f) {
  db::DataSet* d = Dados(f, "cxGrid1DBBandedTableView1");
  if (!d) return "<sem grade>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next())
    s += T(d->FieldByName("ProdutoDe")) + ">" + T(d->FieldByName("ProdutoPara")) + " " +
         N(d->FieldByName("AplicacaoDireta")) + " " + N(d->FieldByName("CodigoAlmoxarifado")) + ";";
  d->First();
  return s;
}

class HostDadosXmlOrdens : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlOrdens() : Balcao("talvo-host-ordens-xml", kPassword, kRolePassword) {}
};

}  // namespace

TEST_F(HostDadosXmlOrdens, TheClerkTiesTheOrderAndTheItemsFollowIt) {
  const std::string ano = Base()->QueryValue("SELECT TO_CHAR(SYSDATE, 'YYYY') FROM DUAL").AsString();
  const std::string hoje = Base()->QueryValue("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").AsString();
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
  Desk balcao;
  // The supplier's open advances are not taken; the removal is confirmed.
  balcao.Answers([](const std::string& texto) -> std::string {
    if (texto.rfind("Foram localizados adiantamentos", 0) == 0) return "Não";
    if (texto == "Confirma exclusão do registro selecionado?") return "Sim";
    return "";
  });
  std::string erros;
  AnotaErros(balcao, erros);
  std::set<std::string> oferecidas;
  int pesquisas = 0;
  balcao.On("F_PesquisaGlobal", NaTela([&](ui::Form& p) {
    ++pesquisas;
    auto& pesquisa = static_cast<TF_PesquisaGlobal&>(p);
    WaitFor([&] { return p.isActiveWindow(); });
    host_test::Settle();
    for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
      oferecidas.insert(pesquisa.Query.FieldByName("Documento").AsString());
    EXPECT_TRUE(pesquisa.Query.Locate("Documento", db::Value(ano + "/6350")));
    Clica(p, "B_OK");
  }));
  std::string grupoVisivel, depoisDeAdicionar, depoisDeExcluir, depoisDeReadicionar, itensAntes, itensDepois;
  bool tela = false;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    tela = true;
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    Digita(f, "edt_Data", hoje);
    Digita(f, "edt_CategoriaEntrada", "13340");
    WaitFor([&] { return Itens(f).find(';') != std::string::npos; }, 20000);
    host_test::Settle();
    auto* grupo = f.Find<ui::GroupBox>("gbOrdemCompra");
    grupoVisivel = grupo && grupo->Visible() ? "sim" : "não";
    auto* mais = f.Find<ui::SpeedButton>("b_add_ordem");
    auto* menos = f.Find<ui::SpeedButton>("b_exclui_ordem");
    ASSERT_NE(mais, nullptr);
    ASSERT_NE(menos, nullptr);
    EXPECT_EQ(mais->Hint(), "Adiciona registro ");
    EXPECT_EQ(menos->Hint(), "Exclui registro ");
    itensAntes = Itens(f);
    const std::string inicio = Ordens(f);
    Clica(f, "b_add_ordem");
    WaitFor([&] { return Ordens(f) != inicio; }, 20000);
    Ativa(&f);
    host_test::Settle();
    depoisDeAdicionar = Ordens(f);
    // The order just added is the current row: removed after the question.
    Clica(f, "b_exclui_ordem");
    WaitFor([&] { return Ordens(f) != depoisDeAdicionar; }, 20000);
    Ativa(&f);
    host_test::Settle();
    depoisDeExcluir = Ordens(f);
    Clica(f, "b_add_ordem");
    WaitFor([&] { return Ordens(f) != depoisDeExcluir; }, 20000);
    Ativa(&f);
    host_test::Settle();
    depoisDeReadicionar = Ordens(f);
    itensDepois = Itens(f);
    f.setWindowState(Qt::WindowNoState);
    f.resize(1820, 780);
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Ordens")));
    Clica(f, "B_Sair");
  }));
  ImportaNFe(balcao, kNFe400, tela);
  host_.reset();
  const std::string mensagens = Todas(balcao) + erros;
  ASSERT_TRUE(tela) << mensagens;
  EXPECT_EQ(grupoVisivel, "sim");
  // Both open orders of the supplier are offered; 6350 is chosen each time.
  EXPECT_EQ(pesquisas, 2) << mensagens;
  EXPECT_EQ(oferecidas, (std::set<std::string>{ano + "/6350", ano + "/6351"})) << mensagens;
  const std::string linha = ano + "/6350 - 30/60 DIAS;";
  EXPECT_NE(depoisDeAdicionar.find(linha), std::string::npos) << depoisDeAdicionar << mensagens;
  EXPECT_EQ(depoisDeExcluir.find(linha), std::string::npos) << depoisDeExcluir << mensagens;
  EXPECT_NE(depoisDeReadicionar.find(linha), std::string::npos) << depoisDeReadicionar << mensagens;
  EXPECT_NE(mensagens.find("Confirma exclusão do registro selecionado?"), std::string::npos) << mensagens;
  // Re-read against the direct order: the tape applied directly, the boxes to stock, both in the
  // materials' warehouse 13340.
  EXPECT_EQ(itensDepois, "CX-30>13341 0 13340;FT-48>13342 1 13340;") << itensAntes << mensagens;
}
