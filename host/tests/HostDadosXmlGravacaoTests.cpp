// A clerk in talvo-host on the demo database imports supplier 13320's NF-e 4.00 6320 through the
// loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML" → the NF-e by its key → today's entry date
// and category 13340 (the items mapped by the demo's learned pairs) → "&Importar": the invoice is
// written, closed through the purchase-invoice rules and opens in "Detalhes Nota Entrada" for review;
// "Notas Entrada" then lists it with its key and situation, and "Título a Pagar" its two instalments.
// Runs on a virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Controls.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Grava-Xml-4c1a";
constexpr const char* kRolePassword = "ROLE4GRAXML";

using host_test::Desk;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kCTe300;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::LeArquivo;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;
using host_test::nota_entrada::RecusaAdiantamentos;
using host_test::nota_entrada::AnotaErros;
using host_test::nota_entrada::Dados;

class HostDadosXmlGravacao : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlGravacao() : Balcao("talvo-host-grava-xml", kPassword, kRolePassword) {}

  // The invoice the import wrote: its key, or 0 when there is none.
  double NotaImportada() {
    const db::Value v = Base()->QueryValue(
        "SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", {{"k", kNFe400}});
    return v.IsNull() ? 0 : v.AsFloat();
  }
};

}  // namespace

TEST_F(HostDadosXmlGravacao, ImportarWritesClosesAndOpensTheInvoiceForReview) {
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
  ASSERT_EQ(NotaImportada(), 0);

  Desk balcao;
  // The supplier's open advances are not taken in this walk.
  RecusaAdiantamentos(balcao);
  std::string erros;
  AnotaErros(balcao, erros);
  // The review: the header on the new invoice, closed by the import.
  std::string revisada;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    revisada = f.Caption() + "|" + f.Find<ui::Button>("b_conferir_nota")->Caption();
    Clica(f, "B_Sair");
    host_test::Settle();
  }));

  bool importou = false, fechou = false;
  QPointer<QWidget> tela;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    tela = &f;
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    Digita(f, "edt_Data", db::FormatDateTime("dd/mm/yyyy", db::NowLocal()));
    Digita(f, "edt_CategoriaEntrada", "13340");
    auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
    ASSERT_NE(g, nullptr);
    WaitFor([&] { return g->DataSource()->GetDataSet()->RecordCount() == 2; }, 20000);
    host_test::Settle();
    // The save runs, with its outcome box and the review, inside the click; then it asks the screen
    // to close, which happens once this step lets the screen's loop go on.
    Clica(f, "B_Grava");
    importou = true;
  }));
  ImportaNFe(balcao, kNFe400, importou);
  fechou = !tela || !tela->isVisible();
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;
  EXPECT_TRUE(fechou) << todas;
  EXPECT_TRUE(erros.empty()) << todas;

  const double nota = NotaImportada();
  ASSERT_GT(nota, 0) << todas;
  EXPECT_NE(std::find(balcao.Messages().begin(), balcao.Messages().end(),
                      "Documento 6320 - Dados Importados com sucesso."),
            balcao.Messages().end())
      << todas;
  EXPECT_EQ(revisada, "Detalhes Nota Entrada|&Reabrir Nota") << todas;
  EXPECT_EQ(Base()
                ->QueryValue("SELECT SITUACAO || '|' || CODIGO_FORNECEDOR || '|' || IMPORTADA FROM TALVO_MAT.NOTA_ENTRADA"
                             " WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsString(),
            "F|13320|1");
  // Closed by the header's rules (its freight and ICMS-ST made from its items), the invoice's total is
  // the document's 2.100,00 and its titles add up to it.
  EXPECT_EQ(Base()
                ->QueryValue("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsFloat(),
            2100);
  EXPECT_EQ(Base()
                ->QueryValue("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsFloat(),
            2100);
  // The document as the service sent it is kept with the invoice (the intake takes the reply from its
  // first "<" to its last ">": the file's closing line break is not part of it).
  std::string enviado = LeArquivo(kDocumentos / "nfe" / (kNFe400 + ".xml"));
  enviado.erase(enviado.rfind('>') + 1);
  EXPECT_EQ(Base()
                ->QueryValue("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", nota}})
                .AsString(),
            enviado);

  // "Notas Entrada": the invoice among the closed ones, with its key and situation.
  std::string listada;
  balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
    WaitFor([&] { return l.isActiveWindow(); });
    l.Find<ui::CheckBox>("CkbFechadas")->SetChecked(true);
    Clica(l, "btnLocaliza");
    host_test::Settle();
    db::DataSet* q = Dados(l, "view_NotasEntrada");
    ASSERT_NE(q, nullptr);
    if (q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)))
      listada = q->FieldByName("CHAVE_ACESSO_NFE").AsString() + "|" + q->FieldByName("DESCRICAO_SITUACAO").AsString();
    Clica(l, "B_Sair");
  }));
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
  WaitFor([&] { return !listada.empty() && !QApplication::activeModalWidget(); }, 60000);
  EXPECT_EQ(listada, kNFe400 + "|FECHADA") << Todas(balcao);

  // "Título a Pagar": its two instalments among the payables.
  std::vector<std::string> titulos;
  bool pagar = false;
  balcao.On("F_Titulo_Pagar", NaTela([&](ui::Form& l) {
    pagar = true;
    WaitFor([&] { return l.isActiveWindow(); });
    db::DataSet* q = Dados(l, "DBGrid1");
    ASSERT_NE(q, nullptr);
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("CODIGO_FORNECEDOR").AsFloat() == 13320) titulos.push_back(q->FieldByName("NUMERO_TITULO").AsString());
    l.Close();
  }));
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Título a Pagar"));
  WaitFor([&] { return pagar && !QApplication::activeModalWidget(); }, 60000);
  std::sort(titulos.begin(), titulos.end());
  EXPECT_EQ(titulos, (std::vector<std::string>{"6320-1", "6320-2"})) << Todas(balcao);
  host_.reset();
}

// The carrier's CT-e 6322 of the NF-e 6320 (180,00; category 13343 "Frete sobre compras", not a service
// category): once the NF-e is in, "&Importar" writes it closed through the purchase-invoice rules, its
// value as the invoice's service, so its total stays the document's and its titles add up to it.
TEST_F(HostDadosXmlGravacao, TheCarriersCteIsClosedAtTheDocumentsValue) {
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
  Desk balcao;
  RecusaAdiantamentos(balcao);
  std::string erros;
  AnotaErros(balcao, erros);
  std::vector<std::string> revisadas;
  balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    ASSERT_TRUE(WaitFor([&] { return f.isActiveWindow(); }));
    host_test::Settle();
    revisadas.push_back(f.Find<ui::Button>("b_conferir_nota")->Caption());
    Clica(f, "B_Sair");
    host_test::Settle();
  }));
  const char* categoria = "13340";
  int linhas = 2;
  bool importou = false;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    ASSERT_TRUE(WaitFor([&] { return f.isActiveWindow(); }));
    host_test::Settle();
    Digita(f, "edt_Data", db::FormatDateTime("dd/mm/yyyy", db::NowLocal()));
    Digita(f, "edt_CategoriaEntrada", categoria);
    auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(WaitFor([&] { return g->DataSource()->GetDataSet()->RecordCount() == linhas; }, 20000));
    host_test::Settle();
    Clica(f, "B_Grava");
    importou = true;
  }));
  ImportaNFe(balcao, kNFe400, importou);
  host_.reset();
  ASSERT_TRUE(importou) << Todas(balcao) << erros;
  categoria = "13343";
  linhas = 1;
  importou = false;
  ImportaCTe(balcao, kDocumentos / "cte" / (kCTe300 + ".xml"), importou);
  host_.reset();
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;
  EXPECT_TRUE(erros.empty()) << todas;
  EXPECT_EQ(revisadas, (std::vector<std::string>{"&Reabrir Nota", "&Reabrir Nota"})) << todas;
  const db::Value cte = Base()->QueryValue(
      "SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :k", {{"k", kCTe300}});
  ASSERT_FALSE(cte.IsNull()) << todas;
  EXPECT_EQ(Base()
                ->QueryValue("SELECT SITUACAO || '|' || TOTAL_PRODUTOS || '|' || VALOR_SERVICO || '|' || VALOR_TOTAL"
                             " FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", cte}})
                .AsString(),
            "F|0|180|180")
      << todas;
  EXPECT_EQ(Base()
                ->QueryValue("SELECT SUM(VALOR) FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", cte}})
                .AsFloat(),
            180);
  EXPECT_EQ(Base()
                ->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                             {{"n", cte}})
                .AsInteger(),
            0);
}
