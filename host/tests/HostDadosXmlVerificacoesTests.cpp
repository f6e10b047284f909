// A clerk in talvo-host on the demo database meets the checks of "&Importar" on supplier 13320's
// NF-e 4.00 6320, through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML" → the NF-e
// by its key → today's entry date and category 13340 → the tape's entry CFOP changed to 2102 is
// refused in the grid (a purchase within the state); the box sent to warehouse 13375, which keeps
// no box, makes "&Importar" stop with the warehouse message before anything is written; back in
// warehouse 13340, the row is taken. Runs on a virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Verifica-Xml-7d2e";
constexpr const char* kRolePassword = "ROLE7VERXML";

using host_test::Desk;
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
using host_test::nota_entrada::AnotaErros;

// The clerk types `valor` over the cell of `campo` in the row of supplier code `produto` and
// confirms with Enter (an editor left open by a refusal is closed with Escape); the row's value after.
std::string DigitaNaCelula(ui::GridView& g, const std::string& produto, const char* campo, const std::string& valor) {
  db::DataSet* d = g.DataSource()->GetDataSet();
  for (int i = 0; i < g.ViewRecordCount(); ++i) {
    g.GotoViewRecord(i);
    if (d->FieldByName("ProdutoDe").AsString() == produto) break;
  }
  g.SetFocusedColumnIndex(g.ColumnByFieldName(campo)->Index());
  g.Table()->setFocus();
  host_test::Settle();
  EXPECT_TRUE(g.EditFocusedCell()) << campo;
  // On a loaded machine the cell's editor may take a moment to get the focus.
  host_test::WaitFor([&] { return qobject_cast<QLineEdit*>(g.Table()->focusWidget()) != nullptr; }, 5000);
  auto* editor = qobject_cast<QLineEdit*>(g.Table()->focusWidget());
  EXPECT_NE(editor, nullptr) << campo;
  if (!editor) return "<sem editor>";
  editor->selectAll();
  host_test::Type(editor, QString::fromStdString(valor));
  host_test::Key(editor, Qt::Key_Return);
  host_test::Settle();
  // The typed value reaches the field (refused or taken) once the grid has caught up.
  QElapsedTimer espera;
  espera.start();
  while (d->FieldByName(campo).AsString() != valor && espera.elapsed() < 5000) host_test::Settle();
  if (auto* aberto = qobject_cast<QLineEdit*>(g.Table()->focusWidget())) host_test::Key(aberto, Qt::Key_Escape);
  host_test::Settle();
  return d->FieldByName(campo).AsString();
}

class HostDadosXmlVerificacoes : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlVerificacoes() : Balcao("talvo-host-verifica-xml", kPassword, kRolePassword) {}

  double NotasDoFornecedor() {
    return Base()->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 13320").AsFloat();
  }
};

}  // namespace

TEST_F(HostDadosXmlVerificacoes, ImportarAnswersWithTheSaveChecksBeforeAnythingIsWritten) {
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
  const double antes = NotasDoFornecedor();

  Desk balcao;
  // The supplier's open advances are not taken in this walk.
  RecusaAdiantamentos(balcao);
  std::string erros;
  AnotaErros(balcao, erros);

  bool importou = false;
  std::string cfop, almoxarifado, corrigido;
  size_t mensagensAntes = 0, mensagensRecusa = 0, mensagensPassa = 0;
  double depoisRecusa = -1;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    importou = true;
    WaitFor([&] { return f.isActiveWindow(); });
    host_test::Settle();
    Digita(f, "edt_Data", db::FormatDateTime("dd/mm/yyyy", db::NowLocal()));
    Digita(f, "edt_CategoriaEntrada", "13340");
    auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
    ASSERT_NE(g, nullptr);
    WaitFor([&] { return g->DataSource()->GetDataSet()->RecordCount() == 2; }, 20000);
    host_test::Settle();

    // A purchase within the state takes no out-of-state entry CFOP: the row keeps its own.
    cfop = DigitaNaCelula(*g, "FT-48", "CfopPara", "2102");
    Ativa(&f);
    // The box sent to a warehouse that keeps none.
    almoxarifado = DigitaNaCelula(*g, "CX-30", "CodigoAlmoxarifado", "13375");
    Ativa(&f);
    mensagensAntes = balcao.Messages().size();
    Clica(f, "B_Grava");
    // The box, and nothing after it: the silent stop shows no second message.
    WaitFor([&] { return balcao.Messages().size() > mensagensAntes && QApplication::activeModalWidget() == &f; });
    host_test::Settle();
    mensagensRecusa = balcao.Messages().size();
    depoisRecusa = NotasDoFornecedor();

    // Back in its own warehouse the row is accepted; the save that then passes every check is
    // walked in HostDadosXmlGravacaoTests.
    Ativa(&f);
    corrigido = DigitaNaCelula(*g, "CX-30", "CodigoAlmoxarifado", "13340");
    Ativa(&f);
    mensagensPassa = balcao.Messages().size();
    Clica(f, "B_Sair");
  }));
  ImportaNFe(balcao, kNFe400, importou);
  host_.reset();
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;

  EXPECT_EQ(cfop, "1102") << todas;
  EXPECT_NE(erros.find("6320 - O CFOP informado 2102 está inválido para esta operação! Somente é permitido gravar"
                       " CFOP de Entrada para utilização Dentro do Estado!"),
            std::string::npos)
      << todas;
  EXPECT_EQ(almoxarifado, "13375") << todas;
  ASSERT_GT(mensagensRecusa, mensagensAntes) << todas;
  EXPECT_NE(balcao.Messages()[mensagensAntes].find("ATENÇÃO: O almoxarifado 13375 não está permitido para o"
                                                   " material/produto 13341!"),
            std::string::npos)
      << todas;
  EXPECT_EQ(erros.find("Operation aborted"), std::string::npos) << todas;
  EXPECT_EQ(mensagensRecusa, mensagensAntes + 1) << "one message for one refusal\n" << todas;
  EXPECT_EQ(depoisRecusa, antes);
  EXPECT_EQ(corrigido, "13340") << todas;
  EXPECT_EQ(mensagensPassa, mensagensRecusa) << "the corrected warehouse is taken silently\n" << todas;
  EXPECT_EQ(NotasDoFornecedor(), antes);
}
