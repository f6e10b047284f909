// A clerk in talvo-host on the demo database imports supplier 13320's documents of the older layouts
// through the loaded plug-in, on the legacy screen "Importação de XML": "Módulos" → "Notas Entrada" →
// "Dados XML" → the NF-e 2.00 6380 by its key on the document service opens the screen loaded;
// today's entry date and category 13340 map both items by the demo's learned pairs; the order 6351
// is chosen and listed on "Itens Compra"; "&Imprimir Divergencias" previews the day's (empty)
// divergence report; "&Grava" writes the purchase invoice, which "Notas Entrada" then lists. The
// carrier's CT-e 1.04 6381, chosen as a file, goes the same way in the freight category 13343 with
// the carrier's three instalments. Runs on a virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "edoc/tests/FakeManagerService.h"
#include "foundation/C_PesquisaGlobal.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Xml-Antiga-6b3f";
constexpr const char* kRolePassword = "ROLE6XMLANTIGA";
constexpr const char* kTela = "TF_Nota_Entrada_DE_PARA_Produtos";

using host_test::Desk;
using host_test::WaitFor;
using host_test::nota_entrada::AnotaErros;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Dados;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::kCTe104;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe200;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }
std::string N(db::Field& f) { return f.IsNull() ? "-" : db::FormatFloat("0.###", f.AsFloat()); }

// The rows of the screen's grid whose data has the field `campo` (the item grid has ProdutoPara,
// the order items' ORDEM_COMPRA), or null.
db::DataSet* GradeCom(ui::Form& f, const char* campo) {
  for (ui::Component* c : f.Components()) {
    auto* g = dynamic_cast<ui::GridView*>(c);
    db::DataSet* d = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
    if (d && d->FindField(campo)) return d;
  }
  return nullptr;
}
// "DE>PARA cfop icms ipi piscofins quantity;" of each item row.
std::string Itens(ui::Form& f) {
  db::DataSet* d = GradeCom(f, "ProdutoPara");
  if (!d) return "<sem grade>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next())
    s += T(d->FieldByName("ProdutoDescricao")) + ">" + T(d->FieldByName("ProdutoPara")) + " " +
         T(d->FieldByName("CfopPara")) + " " + T(d->FieldByName("IcmsPara")) + " " + T(d->FieldByName("IpiPara")) +
         " " + T(d->FieldByName("CofinsPara")) + " " + N(d->FieldByName("QuantidadeConvertida")) + ";";
  d->First();
  return s;
}
// "value due-date;" of each payable title.
std::string Titulos(ui::Form& f) {
  db::DataSet* d = GradeCom(f, "NumeroDuplicata");
  if (!d) return "<sem títulos>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next())
    s += db::FormatFloat("0.00", d->FieldByName("Valor").AsFloat()) + " " +
         db::FormatDateTime("dd/mm/yyyy", d->FieldByName("DataVencimento").AsFloat()) + ";";
  d->First();
  return s;
}

class HostImportacaoXmlAntiga : public host_test::nota_entrada::Balcao {
protected:
  HostImportacaoXmlAntiga() : Balcao("talvo-host-xml-antiga", kPassword, kRolePassword) {}

  // The invoice written for the access key: its number, or 0.
  double NotaImportada(const std::string& chave) {
    const db::Value v = Base()->QueryValue(
        "SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", {{"k", chave}});
    return v.IsNull() ? 0 : v.AsFloat();
  }
  // The boxes the desk answered, the save's outcome aside.
  std::string Outras(const Desk& balcao) {
    std::string s;
    for (const auto& m : balcao.Messages())
      if (m != "Dados Importados com sucesso.") s += "  «" + m + "»\n";
    return s;
  }
  // "Módulos" → "Notas Entrada" → "Localizar": the listed row of `nota` as "key|situation", or empty.
  std::string Listada(Desk& balcao, double nota) {
    std::string listada;
    bool viu = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
      viu = true;
      WaitFor([&] { return l.isActiveWindow(); });
      Clica(l, "btnLocaliza");
      host_test::Settle();
      db::DataSet* q = Dados(l, "view_NotasEntrada");
      ASSERT_NE(q, nullptr);
      if (q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)))
        listada = q->FieldByName("CHAVE_ACESSO_NFE").AsString() + "|" + q->FieldByName("DESCRICAO_SITUACAO").AsString();
      Clica(l, "B_Sair");
    }));
    // The host the import ran in, as the clerk goes on working in it.
    if (!host_) host_ = host::StartGraphical(options_, senha_);
    EXPECT_NE(host_, nullptr);
    if (!host_) return listada;
    EXPECT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return viu && !QApplication::activeModalWidget(); }, 60000);
    host_.reset();
    return listada;
  }
  std::string Hoje() { return Base()->QueryValue("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").AsString(); }
};

}  // namespace

TEST_F(HostImportacaoXmlAntiga, TheNFe200IsMappedTiedToItsOrderAndSaved) {
  const std::string ordem =
      Base()->QueryValue("SELECT NUMERO_ORDEM FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = 13351").AsString();
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe200, kDocumentos / "nfe" / (kNFe200 + ".xml"));
  ASSERT_EQ(NotaImportada(kNFe200), 0);
  std::vector<report::Documento> relatorios;
  const report::ImprimeFn anterior =
      report::DefineImpressao([&](const report::Documento& d, const std::string&, int) { relatorios.push_back(d); });

  Desk balcao;
  std::string erros;
  AnotaErros(balcao, erros);
  // The order lookup: every open order of the supplier; 6351 is chosen.
  std::vector<std::string> oferecidas;
  balcao.On("F_PesquisaGlobal", NaTela([&](ui::Form& p) {
    auto& pesquisa = static_cast<TF_PesquisaGlobal&>(p);
    WaitFor([&] { return p.isActiveWindow(); });
    host_test::Settle();
    for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
      oferecidas.push_back(pesquisa.Query.FieldByName("Documento").AsString());
    EXPECT_TRUE(pesquisa.Query.Locate("Documento", db::Value(ordem)));
    Clica(p, "B_OK");
  }));
  int previas = 0;
  balcao.On("F_Preview", NaTela([&](ui::Form& p) {
    ++previas;
    WaitFor([&] { return p.isActiveWindow(); });
    host_test::Settle();
    Clica(p, "B_Imprime");
    host_test::Settle();
    Clica(p, "B_Sair");
  }));

  bool importou = false;
  std::string caption, emissao, titulos, mapeados, memo, aba, itensCompra;
  QPointer<QWidget> tela;
  balcao.On(kTela, NaTela([&](ui::Form& f) {
    tela = &f;
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    caption = f.Caption();
    if (auto* e = f.Find<ui::Control>("edt_DataEmi")) emissao = e->Enabled() ? "editável" : "fixa";
    titulos = Titulos(f);
    Digita(f, "edt_Data", Hoje());
    Digita(f, "edt_CategoriaEntrada", "13340");
    WaitFor([&] { return Itens(f).find("Fita") != std::string::npos; }, 20000);
    host_test::Settle();
    mapeados = Itens(f);
    Clica(f, "B_OrdemCompra");
    WaitFor([&] { return !oferecidas.empty() && QApplication::activeModalWidget() == &f; }, 20000);
    Ativa(&f);
    host_test::Settle();
    if (auto* m = f.Find<ui::Memo>("Memo_OrdemCompra")) memo = m->Text();
    auto* abas = f.Find<ui::PageControl>("pgcItens");
    auto* itensCompraAba = f.Find<ui::TabSheet>("tsItensCompra");
    ASSERT_TRUE(abas && itensCompraAba);
    aba = itensCompraAba->Caption();
    static_cast<QTabWidget*>(abas)->setCurrentWidget(itensCompraAba);
    host_test::Settle();
    if (db::DataSet* d = GradeCom(f, "ORDEM_COMPRA"))
      for (d->First(); !d->Eof(); d->Next())
        itensCompra += T(d->FieldByName("ORDEM_COMPRA")) + " " + T(d->FieldByName("CODIGO_MATERIAL")) + " " +
                       N(d->FieldByName("QUANTIDADE")) + ";";
    // The tool bar's hidden command: its click previews the day's divergences.
    auto* divergencias = f.Find<ui::SpeedButton>("B_Novo");
    ASSERT_NE(divergencias, nullptr);
    EXPECT_EQ(divergencias->Caption(), "&Imprimir Divergencias");
    divergencias->Click();
    host_test::Settle();
    Ativa(&f);
    // The save runs inside the click and asks the screen to close.
    Clica(f, "B_Grava");
    importou = true;
  }));
  ImportaNFe(balcao, kNFe200, importou);
  report::DefineImpressao(anterior);
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;
  EXPECT_TRUE(!tela || !tela->isVisible()) << todas;
  EXPECT_TRUE(erros.empty()) << todas;

  EXPECT_EQ(caption, "Importação de XML");
  // Layout 2.00 dates the document by dEmi: the emission date is filled and fixed.
  EXPECT_EQ(emissao, "fixa");
  EXPECT_EQ(titulos, "445,00 29/01/2027;445,00 28/02/2027;") << todas;
  EXPECT_EQ(mapeados,
            "Caixa de papelao ondulado 30 kg>13341 1101 000 03 50 200;"
            "Fita adesiva 48 mm rolo 100 m>13342 1102 000 03 50 2000;")
      << todas;
  // The supplier's two open orders (6350 and 6351 of this year).
  std::sort(oferecidas.begin(), oferecidas.end());
  EXPECT_EQ(oferecidas, (std::vector<std::string>{ordem.substr(0, ordem.find('/')) + "/6350", ordem})) << todas;
  EXPECT_EQ(memo.substr(0, memo.find_last_not_of("\r\n ") + 1), ordem);
  EXPECT_EQ(aba, "Itens Compra");
  EXPECT_EQ(itensCompra, ordem + " 13341 200;") << todas;
  // The divergence report: its header and footer on one page, no divergence of the day.
  EXPECT_EQ(previas, 1) << todas;
  ASSERT_EQ(relatorios.size(), 1u) << todas;
  std::string textos;
  for (const std::string& t : relatorios[0].Textos(0)) textos += t + "\n";
  for (const char* trecho : {"RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA", "Empresa:",
                             "Chave NFe", "Página 1 de 1"})
    EXPECT_NE(textos.find(trecho), std::string::npos) << trecho << " in\n" << textos;
  EXPECT_EQ(textos.find(kNFe200), std::string::npos) << textos;

  // The invoice: open, of the supplier, imported, its two items and instalments, tied to the order.
  const double nota = NotaImportada(kNFe200);
  ASSERT_GT(nota, 0) << todas;
  EXPECT_NE(todas.find("Dados Importados com sucesso."), std::string::npos) << todas;
  // Nothing else is put to the clerk: the average cost is worked out on the saved invoice's items.
  EXPECT_EQ(Outras(balcao), "") << todas;
  EXPECT_EQ(Base()
                ->QueryValue("SELECT SITUACAO || '|' || CODIGO_FORNECEDOR || '|' || IMPORTADA || '|' || ESPECIE ||"
                             " '|' || NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsString(),
            "A|13320|1|NFe|6380");
  EXPECT_EQ(Base()
                ->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsInteger(),
            2);
  EXPECT_EQ(Base()
                ->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsInteger(),
            2);
  EXPECT_EQ(Listada(balcao, nota), kNFe200 + "|ABERTA") << Todas(balcao);
}

TEST_F(HostImportacaoXmlAntiga, TheCTe104IsMappedByTheCarriersParameterAndSaved) {
  ASSERT_EQ(NotaImportada(kCTe104), 0);
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  Desk balcao;
  std::string erros;
  AnotaErros(balcao, erros);
  bool importou = false;
  std::string mapeados, titulos, relacionados;
  balcao.On(kTela, NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    if (db::DataSet* d = GradeCom(f, "chaveacesso"))
      for (d->First(); !d->Eof(); d->Next()) relacionados += T(d->FieldByName("chaveacesso")) + ";";
    Digita(f, "edt_Data", Hoje());
    Digita(f, "edt_CategoriaEntrada", "13343");
    WaitFor([&] { return Itens(f).find(';') != std::string::npos; }, 20000);
    host_test::Settle();
    mapeados = Itens(f);
    titulos = Titulos(f);
    Clica(f, "B_Grava");
    importou = true;
  }));
  ImportaCTe(balcao, kDocumentos / "cte" / (kCTe104 + ".xml"), importou);
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;
  EXPECT_TRUE(erros.empty()) << todas;
  EXPECT_EQ(relacionados, kNFe200 + ";") << todas;
  EXPECT_EQ(mapeados, "Frete>13343 1353 000 03 50 1;") << todas;
  // Carrier 13355's rule: 30 %, 30 % and the rest at 30, 60 and 90 days of the emission.
  EXPECT_EQ(titulos, "75,00 29/01/2027;75,00 28/02/2027;100,00 30/03/2027;") << todas;

  const double nota = NotaImportada(kCTe104);
  ASSERT_GT(nota, 0) << todas;
  EXPECT_NE(todas.find("Dados Importados com sucesso."), std::string::npos) << todas;
  EXPECT_EQ(Outras(balcao), "") << todas;
  EXPECT_EQ(Base()
                ->QueryValue("SELECT SITUACAO || '|' || CODIGO_FORNECEDOR || '|' || ESPECIE || '|' || NOTA_ENTRADA ||"
                             " '|' || TIPO_FRETE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsString(),
            "A|13320|CTe|6381|C");
  EXPECT_EQ(Base()
                ->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsInteger(),
            3);
  EXPECT_EQ(Listada(balcao, nota), kCTe104 + "|ABERTA") << Todas(balcao);
}
