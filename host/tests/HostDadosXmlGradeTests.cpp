// A clerk in talvo-host on the demo database edits the item grid of supplier 13320's NF-e 4.00 6320
// through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML" → the NF-e by its key →
// today's entry date and category 13340 → in the box's row the ICMS PARA cell: F2, select all, an
// unregistered code, Enter: "ICMS inválido." and the cell keeps the code it had; then the same cell
// again (F2, select all, a registered code, Enter) takes it. The box of the refusal, shown while the
// grid's editor commits, must leave that editor alive: the host used to die on the second edit.
// Runs on a virtual X display (Xvfb).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include <string>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"

namespace {

constexpr const char* kPassword = "Senha-Grade-Xml-3b9f";
constexpr const char* kRolePassword = "ROLE3GRDXML";

using host_test::Desk;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::AnotaErros;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::RecusaAdiantamentos;
using host_test::nota_entrada::Todas;

class HostDadosXmlGrade : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlGrade() : Balcao("talvo-host-grade-xml", kPassword, kRolePassword) {}
};

// The clerk's keys on the focused cell of `campo` in the row of supplier code `produto`: F2, select
// all, the text, Enter. Returns the row's value once the grid has taken the keys.
std::string EditaCelula(ui::GridView& g, const std::string& produto, const char* campo, const std::string& texto) {
  db::DataSet* d = g.DataSource()->GetDataSet();
  for (int i = 0; i < g.ViewRecordCount(); ++i) {
    g.GotoViewRecord(i);
    if (d->FieldByName("ProdutoDe").AsString() == produto) break;
  }
  g.SetFocusedColumnIndex(g.ColumnByFieldName(campo)->Index());
  QWidget* tabela = g.Table()->focusWidget() ? g.Table()->focusWidget() : g.Table();
  tabela->setFocus();
  host_test::Settle();
  host_test::Key(tabela, Qt::Key_F2);
  host_test::Settle();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  EXPECT_NE(editor, nullptr) << campo;
  if (!editor) return "<sem editor>";
  editor->selectAll();
  host_test::Type(editor, QString::fromStdString(texto));
  host_test::Key(editor, Qt::Key_Return);
  // The refusal's box runs inside the Enter: wait until it has been answered.
  WaitFor([&] { return !QApplication::activeModalWidget() || QApplication::activeModalWidget() == g.window(); });
  host_test::Settle();
  return d->FieldByName(campo).AsString();
}

}  // namespace

TEST_F(HostDadosXmlGrade, ARefusedCodeLeavesTheCellAsItWasAndTheCellTakesTheNextOne) {
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));

  Desk balcao;
  RecusaAdiantamentos(balcao);
  std::string erros;
  AnotaErros(balcao, erros);

  bool importou = false;
  std::string antes, recusado, mostrado, aceito, depois, unidadeAntes, unidadeRecusada, unidadeAceita;
  size_t mensagens = 0, mensagensRecusa = 0, mensagensUnidade = 0;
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
    db::DataSet* d = g->DataSource()->GetDataSet();
    for (d->First(); !d->Eof(); d->Next())
      if (d->FieldByName("ProdutoDe").AsString() == "CX-30") antes = d->FieldByName("IcmsPara").AsString();

    mensagens = balcao.Messages().size();
    recusado = EditaCelula(*g, "CX-30", "IcmsPara", "999");
    Ativa(&f);
    mensagensRecusa = balcao.Messages().size();
    // The cell as the clerk sees it: the code it had.
    mostrado = g->Table()->model()->index(g->FocusedViewRow(), g->ColumnByFieldName("IcmsPara")->Index())
                   .data()
                   .toString()
                   .toStdString();
    // The same cell again: the host used to crash here.
    aceito = EditaCelula(*g, "CX-30", "IcmsPara", antes == "090" ? "000" : "090");
    Ativa(&f);
    depois = d->FieldByName("IcmsPara").AsString();

    // The material's unit cell: a unit the box does not convert, refused with its box; then its own unit.
    for (d->First(); !d->Eof(); d->Next())
      if (d->FieldByName("ProdutoDe").AsString() == "CX-30") unidadeAntes = d->FieldByName("UnidadeMaterial").AsString();
    mensagensUnidade = balcao.Messages().size();
    unidadeRecusada = EditaCelula(*g, "CX-30", "UnidadeMaterial", "KG");
    Ativa(&f);
    unidadeAceita = EditaCelula(*g, "CX-30", "UnidadeMaterial", unidadeAntes);
    Ativa(&f);
    Clica(f, "B_Sair");
  }));
  ImportaNFe(balcao, kNFe400, importou);
  host_.reset();
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;
  ASSERT_FALSE(antes.empty()) << todas;
  EXPECT_EQ(recusado, antes) << todas;
  EXPECT_EQ(mostrado, antes) << todas;
  ASSERT_GT(balcao.Messages().size(), mensagens) << todas;
  EXPECT_EQ(balcao.Messages()[mensagens], "ICMS inválido.") << todas;
  EXPECT_EQ(mensagensRecusa, mensagens + 1) << "one box for the refusal\n" << todas;
  const std::string esperado = antes == "090" ? "000" : "090";
  EXPECT_EQ(aceito, esperado) << todas;
  EXPECT_EQ(depois, esperado) << todas;
  ASSERT_FALSE(unidadeAntes.empty()) << todas;
  EXPECT_EQ(unidadeRecusada, unidadeAntes) << todas;
  ASSERT_GT(balcao.Messages().size(), mensagensUnidade) << todas;
  EXPECT_EQ(balcao.Messages()[mensagensUnidade], "Unidade de Medida não cadastrada para este material!") << todas;
  EXPECT_EQ(unidadeAceita, unidadeAntes) << todas;
  EXPECT_TRUE(erros.empty()) << todas;
}

// Esc pressed in a cell's editor after the grid's refusal leaves the editor, not the screen: the
// mapping typed so far stays. Esc outside an editor is the screen's "Sair".
TEST_F(HostDadosXmlGrade, EscInACellEditorLeavesTheEditorNotTheScreen) {
  edoc::test::FakeManagerService servico;
  ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));

  Desk balcao;
  RecusaAdiantamentos(balcao);
  std::string erros;
  AnotaErros(balcao, erros);

  bool importou = false, abertaDepoisDoEsc = false, editorDepoisDoEsc = true, fechadaNoSegundoEsc = false;
  std::string reaberto, celula, antes;
  balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
    importou = true;
    EXPECT_TRUE(WaitFor([&] { return f.isActiveWindow(); }));
    host_test::Settle();
    Digita(f, "edt_Data", db::FormatDateTime("dd/mm/yyyy", db::NowLocal()));
    Digita(f, "edt_CategoriaEntrada", "13340");
    auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(WaitFor([&] { return g->DataSource()->GetDataSet()->RecordCount() == 2; }, 20000));
    host_test::Settle();
    db::DataSet* d = g->DataSource()->GetDataSet();
    for (d->First(); !d->Eof(); d->Next())
      if (d->FieldByName("ProdutoDe").AsString() == "CX-30") antes = d->FieldByName("IcmsPara").AsString();
    // Refused with the grid's box; then the cell's editor again, a code typed, and Esc.
    EditaCelula(*g, "CX-30", "IcmsPara", "999");
    Ativa(&f);
    host_test::Settle();
    QWidget* tabela = g->Table()->focusWidget() ? g->Table()->focusWidget() : g->Table();
    tabela->setFocus();
    host_test::Key(tabela, Qt::Key_F2);
    host_test::Settle();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor) {
      editor->selectAll();
      host_test::Type(editor, QString("12"));
      reaberto = editor->text().toStdString();
    }
    host_test::Key(editor ? static_cast<QWidget*>(editor) : g->Table(), Qt::Key_Escape);
    host_test::Settle();
    // A modal screen asked to close ends its loop once this step returns: its result tells.
    abertaDepoisDoEsc = f.GetModalResult() == ui::mrNone;
    editorDepoisDoEsc = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    celula = d->FieldByName("IcmsPara").AsString();
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : g->Table();
    if (!f.isAncestorOf(foco)) ADD_FAILURE() << "the focus left the screen: " << foco->metaObject()->className();
    host_test::Key(foco, Qt::Key_Escape);
    host_test::Settle();
    fechadaNoSegundoEsc = f.GetModalResult() != ui::mrNone;
    if (!fechadaNoSegundoEsc) Clica(f, "B_Sair");
  }));
  ImportaNFe(balcao, kNFe400, importou);
  host_.reset();
  const std::string todas = Todas(balcao) + erros;
  ASSERT_TRUE(importou) << todas;
  EXPECT_EQ(reaberto, "12") << todas;
  EXPECT_TRUE(abertaDepoisDoEsc) << "Esc in the editor closed the screen\n" << todas;
  EXPECT_FALSE(editorDepoisDoEsc) << todas;
  EXPECT_EQ(celula, antes) << todas;
  EXPECT_TRUE(fechadaNoSegundoEsc) << todas;
  EXPECT_TRUE(erros.empty()) << todas;
}
