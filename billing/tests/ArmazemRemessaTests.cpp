// The load-list detail's warehouse tab (return file of an export warehouse:
// checked, imported, undone) and the formation-lot remittance of its export
// orders, with their review pictures.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "billing/tests/FaturamentoTeste.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/Routines.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"

namespace fat {
namespace {

// Replaces a registered routine while alive; the original stays callable.
class RotinaTrocada {
public:
  using Fn = std::function<db::Value(db::Connection&, std::vector<db::Value>&, const db::RoutineFn&)>;
  // The name must already be registered, since the result of the look-up is used without a check.
  // The original function is copied before the replacement takes its place, so the replacement can
  // call it and the destructor can restore it. A function that captures locals by reference needs
  // those locals to outlive this object.
  RotinaTrocada(const std::string& nome, Fn fn) : nome_(nome) {
    const db::Routine* r = db::FindRoutine(nome);
    original_ = r->fn;
    kind_ = r->kind;
    db::RegisterRoutine(nome, kind_, [fn, orig = original_](db::Connection& c, std::vector<db::Value>& a) {
      return fn(c, a, orig);
    });
  }
  // Registers the original again under its old kind, also when a failed ASSERT leaves the test
  // early, so later tests get the real routine.
  ~RotinaTrocada() { db::RegisterRoutine(nome_, kind_, original_); }

private:
  std::string nome_;
  db::RoutineFn original_;
  db::RoutineKind kind_;
};

// A line of the warehouse layout below: order (6), product (5), quantity (3),
// weight (9, "." decimal), bar code (20).
std::string Linha(int pedido, const std::string& produto, int quantidade, const std::string& peso,
                  const std::string& barras) {
  // The widths add up to 43 characters. Order 101, product 1001, quantity 1 and weight 25.250 give
  // "000101", "1001 ", "001" and "   25.250", followed by the bar code padded to 20. The widths
  // are minimums: a longer value isn't cut and would shift the fields after it.
  char buf[128];
  std::snprintf(buf, sizeof buf, "%06d%-5s%03d%9s%-20s", pedido, produto.c_str(), quantidade, peso.c_str(),
                barras.c_str());
  return buf;
}

// Load list 10 shipped from warehouse 1, whose keeper (entity 80, supplier 8)
// sent return note 500 (number 4321) with 50,5 kg of material 71; order 101
// of the load list orders 60 kg of product 1001 (material 71).
class DetalheArmazem : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    ASSERT_TRUE(pasta.isValid());
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, TIPO_ENTIDADE) VALUES "
        "(70, 'Mercado Bom Preço', 1, 'J'), (80, 'Porto Seco Armazéns', 1, 'J'), (50, 'Transportes Rápidos', 1, 'J')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
        "(5, 50, 'Transportes Rápidos', '11.222.333/0001-44')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC) VALUES "
        "(200, 70, 'Mercado Bom Preço', 'Bom Preço', '33444555000166'),"
        "(300, 80, 'Porto Seco Armazéns', 'Porto Seco', '44555666000177')");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (8, 80, 'Porto Seco')");
    Sql("INSERT INTO TALVO_VEN.LAYOUT_IMP (ID_LAYOUT_IMP, DESCRICAO) VALUES (1, 'Recepção física')");
    Sql("INSERT INTO TALVO_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP) VALUES (1, 1)");
    // Positions count from 1 and each field starts where the previous one ends: 1+6=7, 7+5=12,
    // 12+3=15, 15+9=24. The last one ends at 43, the line length the import asks for. They must
    // stay in step with Linha.
    Campo(1, "SEQUENCIAL_PEDIDO", 1, 6);
    Campo(2, "CODIGO_PRODUTO", 7, 5);
    Campo(3, "QUANTIDADE", 12, 3);
    Campo(4, "PESO", 15, 9);
    Campo(5, "CODIGO_BARRA", 24, 20);
    Sql("INSERT INTO TALVO_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, "
        "ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (1, 'Porto Seco', 80, 1)");
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_EMISSAO, "
        "CODIGO_FORNECEDOR) VALUES (500, 1, 4321, :d, 8), (501, 1, 4400, :d, 8)",
        {{"d", hoje - 1}});
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (1, 500, 71, 50.5)");
    // The file names products and the return note names materials. This link is what lets the
    // weights of product 1001 be compared with the 50.5 kg of material 71.
    Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 71 WHERE SEQUENCIAL_PRODUTO = 1");
    Parametros(1, db::Value(0));
    Cria({.seq = 10, .modalidade = db::Value(0)});
    Sql("UPDATE TALVO_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = 1, SEQUENCIAL_NOTA_ENTRADA = 500,"
        " DATA_SAIDA = DATA, SEQUENCIAL_TRANSPORTADORA = 5 WHERE SEQUENCIAL_ROMANEIO = 10");
    Pedido(101, 10, "A", 1, 60);
    // Starts the item as not expedited and without weight, so whatever the tests later read there
    // was derived by the import.
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_PESO = NULL WHERE SEQUENCIAL_PEDIDO = 101");
    // Answers the file dialog for the whole fixture. An empty arquivoEscolhido counts as the user
    // cancelling, and so does a dialog of another kind.
    anteriorDialogo_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      auto* o = dynamic_cast<ui::OpenDialog*>(&d);
      if (!o || arquivoEscolhido.empty()) return false;
      o->FileName = arquivoEscolhido;
      return true;
    });
    // Errors raised inside button clicks end up here instead of in the test. Tests read erro to
    // see a failure, or check that it is empty.
    app->SetOnException([this](ui::Component*, const std::exception& e) { erro = e.what(); });
  }
  void TearDown() override {
    // The installed handler captures this fixture, so it must be replaced before the fixture goes
    // away.
    ui::DefineExecucaoDialogo(anteriorDialogo_);
    // The detail is freed before the base class tears down, because its MainTable points into the
    // billing form.
    if (d) ui::Free(d);
    d = nullptr;
    if (F_Faturamento == f) F_Faturamento = nullptr;
    FaturamentoTeste::TearDown();
  }
  // All fields belong to record 1, the single record of the layout; inicio counts from 1.
  void Campo(int id, const char* nome, int inicio, int tamanho) {
    Sql("INSERT INTO TALVO_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, POSICAO_INICIAL, "
        "TAMANHO) VALUES (:i, 1, :n, :p, :t)",
        {{"i", id}, {"n", std::string(nome)}, {"p", inicio}, {"t", tamanho}});
  }
  // Writes the file the dialog will choose.
  void Arquivo(const std::vector<std::string>& linhas) {
    arquivoEscolhido = pasta.filePath("retorno.txt").toStdString();
    // Binary mode keeps the two-character line ends, so the size on disk can be compared with the
    // stored length. The stream closes on return, before the import reads the file.
    std::ofstream o(arquivoEscolhido, std::ios::binary);
    for (const std::string& l : linhas) o << l << "\r\n";
  }
  // The billing screen on load list 10 and its detail shown in edit state.
  TF_Faturamento_Detalhe_Romaneio* MostraDetalhe() {
    Abre();
    F_Faturamento = f;
    MarcaSituacoes(true, true, true, true);
    f->b_executaClick(f);
    // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
    d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
    // Replaces the screen's waiting with nothing, so the tests don't spend time on pauses.
    d->Espera = [](int) {};
    d->MainTable = &f->Q_Romaneio;
    // The detail works on a load list that is being edited, so the edit starts before the form is
    // shown.
    f->Q_Romaneio.Edit();
    d->Show();
    return d;
  }
  int Conta(const std::string& sql) { return static_cast<int>(Valor(sql).AsInteger()); }
  // Each entry is its type, a blank and the text, in the order they were stored. In the cases
  // below an entry of type O goes with a refused import, while type A alone lets it through.
  std::vector<std::string> Divergencias() {
    std::vector<std::string> r;
    auto st = session_->Prepare(
        "SELECT TIPO || ' ' || DESCRICAO FROM TALVO_VEN.ROMANEIO_DIVERGENCIA ORDER BY ID_ROMANEIO_DIVERGENCIA");
    while (st.Step()) r.push_back(st.Column(0).AsString());
    return r;
  }

public:
  QTemporaryDir pasta;
  std::string arquivoEscolhido;
  std::string erro;
  TF_Faturamento_Detalhe_Romaneio* d = nullptr;

private:
  ui::ExecucaoDialogo anteriorDialogo_;
};

// The blank at the end is part of the text the screen shows, and the expected messages must match
// it.
const char* const kSucesso = "Arquivo Importado com Sucesso! ";
const char* const kInconsistente = "O Arquivo possui inconsistências. Por favor, verifique! ";

// Runs the same steps over six files on one database. Both the refused and the accepted files end
// with the file stored and undo on offer; they differ in message, stored lots and divergences.
TEST_F(DetalheArmazem, EachFileEndsInItsStateOfTheTab) {
  struct Caso {
    const char* nome;
    std::vector<std::string> linhas;
    const char* mensagem;
    int lotes;
    std::vector<std::string> divergencias;
  };
  const Caso casos[] = {
      {"lines that add up to the return note",
       {Linha(101, "1001", 1, "25.250", "B0001"), Linha(101, "1001", 1, "25.250", "B0002")},
       kSucesso,
       2,
       {}},
      {"a weight that differs from the note",
       {Linha(101, "1001", 1, "25.250", "B0001"), Linha(101, "1001", 1, "14.750", "B0002")},
       kInconsistente,
       0,
       {"O Produto 1001: peso do arquivo 40,000 difere do peso da nota de retorno 50,500."}},
      {"an order of another load list, an unknown product and a repeated bar code",
       {Linha(999, "1001", 1, "25.250", "B0001"), Linha(101, "7777", 1, "10.000", "B0002"),
        Linha(101, "1001", 1, "25.250", "B0001")},
       kInconsistente,
       0,
       {"O Linha 1: o pedido 999 não pertence ao romaneio 10.", "O Linha 2: o produto 7777 não está cadastrado.",
        "O Linha 3: código de barras B0001 repetido no arquivo."}},
      {"a material of the note missing from the file", {Linha(101, "7777", 1, "50.500", "B0001")}, kInconsistente, 0,
       {"O Linha 1: o produto 7777 não está cadastrado.", "O Material 71 da nota de retorno não consta do arquivo."}},
      {"a line shorter than the layout", {Linha(101, "1001", 1, "50.500", "").substr(0, 30)}, kInconsistente, 0,
       {"O Linha 1: a linha tem 30 caracteres e o layout do armazém pede 43.",
        "A Linha 1: código de barras não informado."}},
      {"only a warning: a box without bar code", {Linha(101, "1001", 1, "50.500", "")}, kSucesso, 1,
       {"A Linha 1: código de barras não informado."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one database, so the lots, the divergences and the stored file of the
    // previous case are removed first. With the file still stored the button would offer undo
    // instead of import.
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO_LOTE");
    Sql("DELETE FROM TALVO_VEN.ROMANEIO_DIVERGENCIA");
    Sql("UPDATE TALVO_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL");
    Arquivo(c.linhas);
    MostraDetalhe();
    ASSERT_TRUE(d->TabExpedicaoArmazem->TabVisible());
    EXPECT_EQ(d->B_importar->Caption(), "&Importar");
    EXPECT_EQ(d->txtNotaRetornoNumero->Caption(), "4321");
    EXPECT_EQ(d->txtArmazem->Caption(), "1 - Porto Seco");
    messages->ExpectDlg(c.mensagem, ui::mtInformation, ui::mbOK);
    d->B_importar->Click();
    EXPECT_EQ(erro, "");
    EXPECT_EQ(Divergencias(), c.divergencias);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_REMESSA = 10"), c.lotes);
    // The file is stored in every case; undo is what is offered next.
    EXPECT_EQ(Conta("SELECT LENGTH(ARQUIVO_IMPORTADO) FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"),
              static_cast<int>(std::ifstream(arquivoEscolhido, std::ios::binary | std::ios::ate).tellg()));
    EXPECT_EQ(d->B_importar->Caption(), "Desfazer &Importar");
    EXPECT_FALSE(d->DBEditNotaRetorno->Enabled());
    EXPECT_FALSE(d->SpeedButton1->Enabled());
    EXPECT_EQ(d->tbsInconsistencias->TabVisible(), !c.divergencias.empty());
    // The detail button follows the presence of entries and not the outcome: in the last case the
    // import succeeds, yet its one warning shows the inconsistency tab and disables the button.
    EXPECT_EQ(d->B_Detalhes->Enabled(), c.divergencias.empty());
    EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
    // Both forms are freed, the detail first, so the next case opens them on fresh data. The
    // pointers are cleared because TearDown looks at them.
    ui::Free(d);
    d = nullptr;
    ui::Free(f);
    f = nullptr;
  }
}

TEST_F(DetalheArmazem, ImportDerivesTheItemsAndUndoGivesThemBack) {
  Arquivo({Linha(101, "1001", 1, "25.250", "B0001"), Linha(101, "1001", 1, "25.250", "B0002")});
  MostraDetalhe();
  messages->ExpectDlg(kSucesso, ui::mtInformation, ui::mbOK);
  d->B_importar->Click();
  // The item's weight is the sum of its boxes, 2 × 25.25 = 50.5, and not the 60 kg that were
  // ordered.
  EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(),
                   50.5);
  EXPECT_EQ(Conta("SELECT EXPEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101"), 1);
  EXPECT_EQ(Valor("SELECT MIN(ID_LOTE) FROM TALVO_VEN.ITEM_PEDIDO_LOTE").AsString(), "B0001");
  // A box of the weighing station stays when the file is undone.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, QUANTIDADE) "
      "VALUES (900, 101, 9.5, 1)");

  // The lot-detail form lists the stored boxes.
  int linhas = -1;
  // The box inserted above has no load list in SEQUENCIAL_ROMANEIO_REMESSA, which sets it apart
  // from the boxes of the file. The form lists it all the same: 25.25 + 25.25 + 9.5 gives 60,000.
  dialogs->On("TF_Faturamento_Detalhe_Romaneio_Remessa", [&](ui::Form& form) {
    auto& r = dynamic_cast<TF_Faturamento_Detalhe_Romaneio_Remessa&>(form);
    linhas = r.Q_Item_Pedido_Lote.RecordCount();
    EXPECT_EQ(r.Q_Item_Pedido_Lote.FieldByName("PESO_TOTAL").DisplayText(), "60,000");
    return ui::mrCancel;
  });
  d->B_Detalhes->Click();
  // linhas starts at -1, so a dialog that didn't open can't pass for an empty list.
  EXPECT_EQ(linhas, 3);

  // The same button now undoes. It removes the two boxes of the file and recalculates the item
  // from the one that is left, 9.5 kg.
  d->B_importar->Click();
  EXPECT_EQ(d->B_importar->Caption(), "&Importar");
  EXPECT_TRUE(d->DBEditNotaRetorno->Enabled());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE"), 1);
  EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(),
                   9.5);
  EXPECT_TRUE(Valor("SELECT ARQUIVO_IMPORTADO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10").IsNull());
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());

  // Without lots left the item goes back to not expedited, to bill what was ordered.
  messages->ExpectDlg(kSucesso, ui::mtInformation, ui::mbOK);
  // Imports again; the dialog handler still hands out the same file.
  d->B_importar->Click();
  // With the station's box gone, the undo that follows takes away the last lots of the item.
  Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 900");
  d->B_importar->Click();
  EXPECT_EQ(Conta("SELECT EXPEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101"), 0);
  // With no weighed boxes to go by, the quantity to bill is the ordered 60 kg again.
  EXPECT_DOUBLE_EQ(
      Valor("SELECT QUANTIDADE_FATURAR FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(), 60);
}

// The import is stored; a failing refresh of the items after it reaches the clerk instead of being dropped.
TEST_F(DetalheArmazem, AFailingRefreshAfterTheImportIsShown) {
  Arquivo({Linha(101, "1001", 1, "25.250", "B0001"), Linha(101, "1001", 1, "25.250", "B0002")});
  MostraDetalhe();
  // Set after the detail was shown, so its first load works and the failure hits the reopening
  // that follows the import.
  d->Q_Item_Pedido.BeforeOpen = [](db::DataSet&) { throw std::runtime_error("Conexão perdida com o servidor."); };
  messages->ExpectDlg(kSucesso, ui::mtInformation, ui::mbOK);
  messages->ExpectDlg("Não foi possível atualizar os itens do romaneio: Conexão perdida com o servidor.\n"
                      "Feche e abra o romaneio novamente para ver o que está gravado.",
                      ui::mtError, ui::mbOK);
  // Two messages come in this order: the success of the import and then the failed refresh. The
  // second must not undo or hide the first.
  d->B_importar->Click();
  // Taken off again so that later openings of the query don't fail.
  d->Q_Item_Pedido.BeforeOpen = nullptr;
  EXPECT_EQ(d->B_importar->Caption(), "Desfazer &Importar") << "the import is stored";
  EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 101").AsFloat(),
                   50.5);
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
}

// Listens in on the routine that checks each line, to see the values the screen hands over, and
// lets the original do its work so that the import runs to its end.
TEST_F(DetalheArmazem, TheScreenPassesEachFieldAsTheLayoutReadsIt) {
  // A layout without quantity, and a product code with leading zeros.
  Sql("DELETE FROM TALVO_VEN.LAYOUT_IMP_CAMPO WHERE NOME = 'QUANTIDADE'");
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
      "CODIGO_MATERIAL) VALUES (3, '123', 'Costela', 'P', 72)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
      "VALUES (102, 101, 3, 20)");
  // Material 72 needs its own line on the note with the 12 kg the file brings, otherwise the
  // weights would differ and the import would be refused.
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
      "QUANTIDADE) VALUES (2, 500, 72, 12)");
  struct Chamada {
    std::string pedido, produto, barras;
    double caracteres, quantidade, peso, linha;
  };
  std::vector<Chamada> linhas;
  // Declared after linhas, which it fills by reference, so the original routine is back in place
  // before the vector is destroyed.
  RotinaTrocada espia("TALVO_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA",
                      [&](db::Connection& c, std::vector<db::Value>& a, const db::RoutineFn& orig) {
                        // Keeps the calls whose argument 12 is zero, which gives one entry per
                        // file line here. The entry takes the arguments in the order of Chamada's
                        // members, which isn't the order of the call.
                        if (a[12].AsFloat() == 0)
                          linhas.push_back({a[1].IsNull() ? "" : a[1].AsString(), a[3].AsString(), a[6].AsString(),
                                            a[2].AsFloat(), a[4].AsFloat(), a[5].AsFloat(), a[7].AsFloat()});
                        return orig(c, a);
                      });
  // The file still carries quantities 7 and 9. Since the layout no longer names that field they
  // must be ignored. The second product code has leading zeros, and its weight has no decimal
  // point.
  Arquivo({Linha(101, "1001", 7, "50.500", "B0001"), Linha(101, "00123", 9, "12", "B0002")});
  MostraDetalhe();
  messages->ExpectDlg(kSucesso, ui::mtInformation, ui::mbOK);
  d->B_importar->Click();
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].produto, "1001");
  // "00123" reaches the routine as "123", the way the product is registered.
  EXPECT_EQ(linhas[1].produto, "123");
  EXPECT_DOUBLE_EQ(linhas[1].peso, 12);
  EXPECT_EQ(linhas[1].barras, "B0002");
  for (const Chamada& c : linhas) {
    EXPECT_DOUBLE_EQ(c.quantidade, 1) << "no quantity in the layout counts one per line";
    // Removing a field from the middle doesn't shorten the line: the bar code still ends at 43.
    EXPECT_DOUBLE_EQ(c.caracteres, 43);
  }
  EXPECT_DOUBLE_EQ(linhas[1].linha, 2);
  // One per line gives 2; had the file's quantities been read, the sum would be 16.
  EXPECT_EQ(Conta("SELECT SUM(QUANTIDADE) FROM TALVO_VEN.ITEM_PEDIDO_LOTE"), 2);
  // The box of the second line lands on item 102, found through its product code.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 102"), 1);
}

// Goes through four ways an import can stop: no return note, no layout, no file chosen and a
// database error. After the last two it checks that no transaction stays open and that the button
// still offers import.
TEST_F(DetalheArmazem, RefusalsCancelAndFailuresLeaveNothing) {
  // No return note; no layout: refused before any file is asked for.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = NULL");
  MostraDetalhe();
  messages->ExpectDlg("É necessário informar a Nota de Retorno! ", ui::mtError, ui::mbOK);
  d->B_importar->Click();
  // The forms are opened anew so that they read the load list with its note back in place.
  ui::Free(d);
  d = nullptr;
  ui::Free(f);
  f = nullptr;
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = 500");
  Sql("UPDATE TALVO_VEN.ARMAZEM_EXPORTACAO SET ID_LAYOUT_INTEGRACAO_RET_FAT = NULL");
  MostraDetalhe();
  messages->ExpectDlg("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! ",
                      ui::mtError, ui::mbOK);
  d->B_importar->Click();
  // The same detail form is used from here on, so the next clicks have to see the restored layout.
  Sql("UPDATE TALVO_VEN.ARMAZEM_EXPORTACAO SET ID_LAYOUT_INTEGRACAO_RET_FAT = 1");

  // A cancelled file choice still reopens the items and leaves no transaction.
  arquivoEscolhido.clear();
  // Closed on purpose: finding it active after the click proves that the click reopened it.
  d->Q_Item_Pedido.Close();
  d->B_importar->Click();
  EXPECT_TRUE(d->Q_Item_Pedido.Active());
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
  EXPECT_EQ(d->B_importar->Caption(), "&Importar");

  // The import failing in the database rolls everything back.
  Arquivo({Linha(101, "1001", 1, "50.500", "B0001")});
  // Stands in for the import step and fails without calling the original. By then the line checks
  // have run, so the checks below show that what came before is rolled back too. It stays in place
  // until the test ends.
  RotinaTrocada falha("TALVO_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA",
                      [](db::Connection&, std::vector<db::Value>&, const db::RoutineFn&) -> db::Value {
                        db::RaiseApplicationError(20099, "Falha simulada na importação.");
                      });
  d->B_importar->Click();
  // The error reaches the test through the application's exception handler.
  EXPECT_NE(erro.find("Falha simulada na importação."), std::string::npos) << erro;
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
  EXPECT_TRUE(Valor("SELECT ARQUIVO_IMPORTADO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10").IsNull());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_DIVERGENCIA"), 0);
  EXPECT_EQ(d->B_importar->Caption(), "&Importar") << "nothing is stored, so nothing to undo";
  EXPECT_TRUE(d->DBEditNotaRetorno->Enabled());
  // The clerk's own edit of the load list survives the failed import.
  EXPECT_EQ(f->Q_Romaneio.State(), db::DataSetState::Edit);
}

TEST_F(DetalheArmazem, TheReturnNoteLookUpOffersTheKeepersFreeNotes) {
  // The look-up uses this global form, so the test creates it and frees it at the end.
  F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
  // Note 500 is load list 10's already; another load list holds nothing else.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = NULL");
  Cria({.seq = 11, .modalidade = db::Value(0)});
  // The supplier has two notes, 4321 and 4400. Giving 501, which is number 4400, to load list 11
  // leaves 4321 as the one on offer.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = 501 WHERE SEQUENCIAL_ROMANEIO = 11");
  MostraDetalhe();
  std::vector<std::string> oferecidas;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
    auto& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
    for (q.First(); !q.Eof(); q.Next()) oferecidas.push_back(q.FieldByName("Numero Nota").AsString());
    // Collecting the numbers leaves the query at its end. Going back to the first row decides
    // which note mrOk picks.
    q.First();
    return ui::mrOk;
  });
  d->SpeedButton1->Click();
  EXPECT_EQ(oferecidas, std::vector<std::string>{"4321"});
  // The query receives the key of the note, 500, while the label shows its number, 4321.
  EXPECT_EQ(f->Q_Romaneio.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), 500);
  EXPECT_EQ(d->txtNotaRetornoNumero->Caption(), "4321");
  ui::Free(F_PesquisaGlobal5);
  F_PesquisaGlobal5 = nullptr;
}

TEST_F(DetalheArmazem, ReviewPictures) {
  Arquivo({Linha(101, "1001", 1, "25.250", "B0001"), Linha(101, "1001", 1, "25.250", "B0002")});
  MostraDetalhe();
  messages->ExpectDlg(kSucesso, ui::mtInformation, ui::mbOK);
  d->B_importar->Click();
  // The picture shows what is on screen, so the warehouse tab is brought to the front first.
  d->PageControl1->SetActivePage(d->TabExpedicaoArmazem);
  d->showNormal();
  d->resize(1180, 700);
  ui::Application::ProcessMessages();
  // A second pass handles what the first one queued, such as a new layout after the resize.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-Armazem").empty());
  dialogs->On("TF_Faturamento_Detalhe_Romaneio_Remessa", [](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(Foto(&form, "TF_Faturamento_Detalhe_Romaneio_Remessa").empty());
    return ui::mrCancel;
  });
  d->B_Detalhes->Click();
}

// --- the formation-lot remittance -------------------------------------------------------------

// Load list 20 with export-by-lot orders 201 and 202 (product 1001, material
// 71; 300 and 200 kg); remittance NF-e 40 (number 7001) sent 800 kg of the
// material to the warehouse client 300; NF-e 41 (number 7002) of another
// nature is not a remittance.
class RemessaLote : public DetalheArmazem {
protected:
  // Builds on the warehouse data and adds load list 20. Notes 40 and 41 differ in number, nature
  // and quantity, so a test can tell whether the nature decides that a note is a remittance.
  void SetUp() override {
    DetalheArmazem::SetUp();
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, VENDA_EXPORTACAO_LOTE) "
        "VALUES (9, 'Exportação por lote', 1)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, REMESSA_FORMACAO_LOTE) VALUES "
        "('5501', 'Remessa formação de lote', 1), ('5101', 'Venda', 0)");
    Cria({.seq = 20, .modalidade = db::Value(0)});
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 5 WHERE SEQUENCIAL_ROMANEIO = 20");
    Pedido(201, 20, "A", 1, 300);
    Pedido(202, 20, "A", 1, 200);
    // Both orders get the category that marks a sale as export by lot; order 101 of load list 10
    // stays without it.
    Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 9 WHERE SEQUENCIAL_ROMANEIO = 20");
    NotaRemessa(40, 7001, "5501", 800);
    NotaRemessa(41, 7002, "5101", 500);
  }
  // One id serves as key of the electronic note, of its item and of the outgoing invoice, which
  // points back to the note through ID_NOTA_FISCAL. The invoice is what ties the note to client
  // 300.
  void NotaRemessa(int id, int numero, const char* cfop, double quantidade) {
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
        "SITUACAO, DATA_EMISSAO, ESPECIE) VALUES (:i, 1, :n, '1', 'A', :d, 'NFE')",
        {{"i", id}, {"n", numero}, {"d", hoje - 10}});
    Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, CODIGO_PRODUTO, CFOP, UNIDADE, "
        "QUANTIDADE) VALUES (:i, :i, '1001', :c, 'KG', :q)",
        {{"i", id}, {"c", std::string(cfop)}, {"q", quantidade}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
        "CODIGO_CLIENTE, SITUACAO, ID_NOTA_FISCAL) VALUES (:i, 1, :n, '1', :d, 300, 'I', :i)",
        {{"i", id}, {"n", numero}, {"d", hoje - 10}});
  }
  // Records that an item drew part of note 40. The item number is also stored as the order number,
  // so it fits the items that share their order's number, such as 201 and 202, and not item 211.
  void Exportado(int id, int item, double quantidade, const char* re) {
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (900 + :i, :it, :it, 71, :q, :re, 40)",
        {{"i", id}, {"it", item}, {"q", quantidade}, {"re", std::string(re)}});
  }
  // The dialog on load list 20, shown offscreen (not modally).
  TF_FaturamentoRemessaFormacaoLote* Dialogo() {
    r = app->CreateForm<TF_FaturamentoRemessaFormacaoLote>();
    r->FSequencialRomaneio = 20;
    r->Show();
    return r;
  }
  void TearDown() override {
    // The dialog is freed before the forms of the base fixture.
    if (r) ui::Free(r);
    r = nullptr;
    DetalheArmazem::TearDown();
  }
  // Returns balance and proposed quantity of each row. It walks the query to its end, so a test
  // that edits a chosen row afterwards has to position it again.
  std::vector<std::pair<double, double>> Itens() {
    std::vector<std::pair<double, double>> v;
    for (r->Q_Itens.First(); !r->Q_Itens.Eof(); r->Q_Itens.Next())
      v.emplace_back(r->Q_Itens.FieldByName("SALDO_REMESSA").AsFloat(), r->Q_Itens.FieldByName("QTDE_EXPORTADA").AsFloat());
    return v;
  }

public:
  TF_FaturamentoRemessaFormacaoLote* r = nullptr;
};

TEST_F(RemessaLote, ASingleOrderIsFilledInAndProposalsFollowHowTheNoteWasFound) {
  // Leaves order 201 alone on load list 20, which is what makes the dialog fill in the order by
  // itself.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 21 WHERE SEQUENCIAL_PEDIDO = 202");
  Exportado(1, 202, 150, "RE-202");  // another order drew 150 kg of the note already
  Dialogo();
  EXPECT_EQ(r->edtPedido->Value(), 201);
  EXPECT_EQ(r->txtPedido->Caption(), "Bom Preço");
  EXPECT_FALSE(r->edtNumeroRE->Enabled());

  // By key (the look-up): the whole balance; the field then shows the note's number.
  r->FIDNotaFiscal = 40;
  // Note 40 sent 800 kg and order 202 took 150, so 650 are left. Found by key, the proposal is
  // that whole balance, although the order asks for 300.
  r->edtNFeLoteExit(r->edtNFeLote);
  EXPECT_EQ(Itens(), (std::vector<std::pair<double, double>>{{650, 650}}));
  EXPECT_EQ(r->edtNFeLote->Value(), 7001);
  EXPECT_EQ(r->txtNFeLote->Caption(), "Porto Seco Armazéns");
  EXPECT_TRUE(r->edtNumeroRE->Enabled());

  // Leaving the field unchanged keeps the items as they are.
  r->Q_Itens.Edit();
  r->Q_Itens.FieldByName("QTDE_EXPORTADA").SetValue(db::Value(100.0));
  r->Q_Itens.FieldByName("NUMERO_RE").SetValue(db::Value("RE-1"));
  r->Q_Itens.Post();
  // Entering and leaving without a change must not load the rows again, or the typed 100 would go
  // back to 650.
  r->edtNFeLoteEnter(r->edtNFeLote);
  r->edtNFeLoteExit(r->edtNFeLote);
  EXPECT_EQ(Itens(), (std::vector<std::pair<double, double>>{{650, 100}}));

  // Emptied, then typed: found by number, the order item's quantity is proposed.
  auto digita = [this](double numero) {
    r->edtNFeLoteEnter(r->edtNFeLote);
    r->edtNFeLote->SetValue(numero);
  };
  // Zero stands for an emptied field: leaving it closes the items and clears the client's name.
  digita(0);
  r->edtNFeLoteExit(r->edtNFeLote);
  EXPECT_FALSE(r->Q_Itens.Active());
  EXPECT_EQ(r->txtNFeLote->Caption(), "");
  digita(7001);
  r->edtNFeLoteExit(r->edtNFeLote);
  // The balance is the same 650, but a note found by number proposes the 300 kg of the order item.
  EXPECT_EQ(Itens(), (std::vector<std::pair<double, double>>{{650, 300}}));
  EXPECT_EQ(r->FIDNotaFiscal, 40);

  // A number typed over a note found by key looks for that number alone:
  // 7002 is no remittance, so nothing is listed (the key is not kept).
  r->FIDNotaFiscal = 40;
  // The key is already 40 from the search by number. Clearing the old key makes leaving the field
  // count as a change, so the note is searched by key again.
  r->FIDNotaFiscalOld = 0;
  r->edtNFeLoteExit(r->edtNFeLote);
  ASSERT_EQ(r->Q_Itens.RecordCount(), 1);
  r->edtNFeLoteEnter(r->edtNFeLote);
  r->edtNFeLote->SetValue(7002);
  messages->ExpectDlg("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! ",
                      ui::mtError, ui::mbOK);
  // The message tells the user, and EAbort then stops the handler without a second report.
  EXPECT_THROW(r->edtNFeLoteExit(r->edtNFeLote), ui::EAbort);
  EXPECT_TRUE(r->Q_Itens.IsEmpty());
}

TEST_F(RemessaLote, TheREFillsOnlyEmptyItemsAndTheBalanceBoundsEachItem) {
  // A second item on the same order, so there is one row to fill and one that already has its own
  // number.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
      "VALUES (211, 201, 1, 50)");
  Dialogo();
  // Two orders are on the load list here, so the dialog doesn't choose one and the test types it.
  r->edtPedido->SetValue(201);
  r->edtPedidoExit(r->edtPedido);
  r->FIDNotaFiscal = 40;
  r->edtNFeLoteExit(r->edtNFeLote);
  ASSERT_EQ(r->Q_Itens.RecordCount(), 2);
  r->Q_Itens.First();
  r->Q_Itens.Edit();
  r->Q_Itens.FieldByName("NUMERO_RE").SetValue(db::Value("RE-PROPRIO"));
  r->Q_Itens.Post();
  r->edtNumeroRE->SetText("RE-2026");
  // Leaving the field passes the number on to the rows. The one that already carries RE-PROPRIO
  // keeps it.
  r->edtNumeroREExit(r->edtNumeroRE);
  std::vector<std::string> res;
  for (r->Q_Itens.First(); !r->Q_Itens.Eof(); r->Q_Itens.Next())
    res.push_back(Apara(r->Q_Itens.FieldByName("NUMERO_RE").AsString()));
  EXPECT_EQ(res, (std::vector<std::string>{"RE-PROPRIO", "RE-2026"}));

  struct Caso {
    double quantidade;
    const char* re;
    const char* erro;
  } casos[] = {
      {850, "RE-X", "Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "},
      {10, "  ", "Atenção! É obrigatório informar o Número RE. Por favor verifique! "},
      {800, "RE-X", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quantidade);
    r->Q_Itens.First();
    r->Q_Itens.Edit();
    r->Q_Itens.FieldByName("QTDE_EXPORTADA").SetValue(db::Value(c.quantidade));
    r->Q_Itens.FieldByName("NUMERO_RE").SetValue(db::Value(c.re));
    if (c.erro) {
      messages->ExpectDlg(c.erro, ui::mtError, ui::mbOK);
      EXPECT_THROW(r->Q_Itens.Post(), ui::EAbort);
      // A refused row isn't left half edited: the query is back in browse state with its former
      // values, so the user types the row again.
      EXPECT_EQ(r->Q_Itens.State(), db::DataSetState::Browse);
      EXPECT_EQ(r->Q_Itens.FieldByName("NUMERO_RE").AsString(), "RE-PROPRIO") << "the edit is cancelled";
    } else {
      r->Q_Itens.Post();
    }
  }
}

TEST_F(RemessaLote, ConfirmingReplacesOnlyThisOrderItemsRecordInOneTransaction) {
  // Item 201 already has a record on this note, which the confirmation must replace, and item 202
  // has one it must leave alone.
  Exportado(1, 201, 100, "RE-VELHO");
  Exportado(2, 202, 150, "RE-202");
  Dialogo();
  r->edtPedido->SetValue(201);
  r->edtPedidoExit(r->edtPedido);
  r->FIDNotaFiscal = 40;
  r->edtNFeLoteExit(r->edtNFeLote);
  // 800 - 150 = 650. Deducting the old 100 kg too would give 550, and the item could not be
  // confirmed again at its full share.
  EXPECT_EQ(Itens(), (std::vector<std::pair<double, double>>{{650, 650}})) << "its own 100 kg count as free";

  // Each missing piece refuses the confirmation first.
  r->edtNumeroRE->SetText("");
  messages->ExpectDlg("É obrigatório informar o Número RE.", ui::mtError, ui::mbOK);
  EXPECT_THROW(r->B_ConfirmarClick(r->B_Confirmar), ui::EAbort);

  r->edtNumeroRE->SetText("RE-NOVO");
  r->edtNumeroREExit(r->edtNumeroRE);
  // A write that fails leaves both records as they were.
  Sql("CREATE TRIGGER TALVO_VEN.TG_FALHA BEFORE INSERT ON TALVO_VEN.ITEM_PEDIDO_EXPORTACAO FOR EACH ROW "
      "BEGIN RAISE_APPLICATION_ERROR(-20050, 'RE bloqueado'); END;");
  messages->ExpectDlg("Falha ao inserir a Remessa Formação Lote. Erro: ORA-20050: RE bloqueado", ui::mtError,
                      ui::mbOK);
  // The trigger rejects the insert. The old record is still there afterwards, so a failed
  // confirmation doesn't cost the item the record it had.
  EXPECT_THROW(r->B_ConfirmarClick(r->B_Confirmar), ui::EAbort);
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
  EXPECT_EQ(Valor("SELECT NUMERO_RE FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 201").AsString(),
            "RE-VELHO");
  Sql("DROP TRIGGER TALVO_VEN.TG_FALHA");

  // With the trigger gone the same dialog can confirm again without the data being typed anew.
  r->B_ConfirmarClick(r->B_Confirmar);
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
  // Still two: the record of item 201 was replaced, not added to.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"), 2);
  EXPECT_EQ(Valor("SELECT NUMERO_RE || ' ' || QUANTIDADE_EXPORTADA FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"
                  " WHERE SEQUENCIAL_ITEM_PEDIDO = 201")
                .AsString(),
            "RE-NOVO 650");
  EXPECT_EQ(Valor("SELECT NUMERO_RE FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 202").AsString(),
            "RE-202");
}

TEST_F(RemessaLote, TheTabListsTheRecordsAndDeletesOneAtATime) {
  Exportado(1, 201, 100, "RE-1");
  Exportado(2, 202, 150, "RE-2");
  // Takes the shipping place off the load list before the detail is opened on it.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET LOCAL_EXPEDICAO = NULL WHERE SEQUENCIAL_ROMANEIO = 20");
  Abre();
  F_Faturamento = f;
  MarcaSituacoes(true, true, true, true);
  f->b_executaClick(f);
  // The steps of MostraDetalhe, repeated because that helper is tied to load list 10.
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(20)));
  d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
  d->Espera = [](int) {};
  d->MainTable = &f->Q_Romaneio;
  f->Q_Romaneio.Edit();
  d->Show();
  ASSERT_TRUE(d->tabRemessaFormacaoLote->TabVisible());
  auto& q = d->Q_ItemPedidoExportacao;
  ASSERT_EQ(q.RecordCount(), 2);
  q.First();
  // The row of order 201 shows 800 - 150 = 650: its own 100 kg are not deducted, the same rule as
  // in the dialog.
  EXPECT_EQ(q.FieldByName("QUANTIDADE_ENVIADA").AsFloat(), 650) << "the note's 800 kg less what order 202 took";
  const std::string grupo = "Formação Lote  - 7001 - Série: 1 - Emissão: ";
  // Compares just the start of the text, because the issue date after it depends on the day of the
  // run.
  EXPECT_EQ(q.FieldByName("GRUPO_2_NOTA").AsString().substr(0, grupo.size()), grupo);

  d->showNormal();
  d->resize(1180, 700);
  ui::Application::ProcessMessages();
  d->PageControl1->SetActivePage(d->tabRemessaFormacaoLote);
  // Fills the dialog for its picture and cancels it. The list must then still hold the two
  // records.
  dialogs->On("TF_FaturamentoRemessaFormacaoLote", [this](ui::Form& form) {
    auto& dlg = dynamic_cast<TF_FaturamentoRemessaFormacaoLote&>(form);
    dlg.edtPedido->SetValue(201);
    dlg.edtPedidoExit(dlg.edtPedido);
    dlg.FIDNotaFiscal = 40;
    dlg.edtNFeLoteExit(dlg.edtNFeLote);
    dlg.edtNumeroRE->SetText("RE-2026-001");
    dlg.edtNumeroREExit(dlg.edtNumeroRE);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(Foto(&form, "TF_FaturamentoRemessaFormacaoLote").empty());
    return ui::mrCancel;
  });
  d->btnInserirRemessaFormacaoLote->Click();
  EXPECT_EQ(q.RecordCount(), 2) << "cancel writes nothing";

  messages->ExpectDlg("Deseja excluir o registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  // Answered No, so both records stay.
  d->btnExcluirRemessaFormacaoLote->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"), 2);
  // Deleting acts on the current row, so the query is set to the record of order 201; the check
  // below finds 202 as the one left.
  q.First();
  messages->ExpectDlg("Deseja excluir o registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  d->btnExcluirRemessaFormacaoLote->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"), 1);
  EXPECT_EQ(Conta("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO"), 202);
  EXPECT_FALSE(DataModule_Library->Database1.InTransaction());
  ui::Application::ProcessMessages();
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-RemessaLote").empty());

  // A failing refresh of the tab after the dialog reaches the clerk; the grid shows nothing stale.
  d->Q_ItemPedidoExportacao.BeforeOpen = [](db::DataSet&) {
    throw std::runtime_error("Conexão perdida com o servidor.");
  };
  dialogs->On("TF_FaturamentoRemessaFormacaoLote", [](ui::Form&) { return ui::mrCancel; });
  messages->ExpectDlg("Não foi possível atualizar a lista de remessas de formação de lote: "
                      "Conexão perdida com o servidor.\n"
                      "Feche e abra o romaneio novamente para ver o que está gravado.",
                      ui::mtError, ui::mbOK);
  d->btnInserirRemessaFormacaoLote->Click();
  // A closed query leaves the grid empty, which is better than rows that may no longer match the
  // database.
  EXPECT_FALSE(q.Active());
  // Removed before the forms are torn down, so nothing later runs into the simulated failure.
  d->Q_ItemPedidoExportacao.BeforeOpen = nullptr;
}

}  // namespace
}  // namespace fat
