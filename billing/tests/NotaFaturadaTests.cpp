// The issued-invoice list: which commands each invoice allows, the text
// routines of the layouts, the list's reopening, the printers' geometry, the
// data sets the layouts read and the write-back statements that mark an
// invoice printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "billing/U_Nota_Faturada.h"
#include "billing/tests/FaturamentoTeste.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

namespace fat {
namespace {

// Fixture on top of FaturamentoTeste. Its helpers write load lists, orders, invoices, rights and
// settings straight into the tables. The tests then open the real list through Lista and check
// buttons, labels, data sets or stored rows, so a helper has to run before the list is opened for
// its rows to be seen.
class NotaFaturada : public FaturamentoTeste {
protected:
  // The base SetUp runs first because these inserts go through its session. NotaDe writes client
  // 200 and category 1 as literals, so those two rows belong here and not in the tests; company 4
  // is the second branch of the enable rules.
  void SetUp() override {
    FaturamentoTeste::SetUp();
    Empresa(4, "Comercial Outros", "OUTR");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, CIDADE) "
        "VALUES (200, 'Mercado Central Ltda', 'Mercado Central', 'SC', 'Chapecó')");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, OPERACAO, "
        "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'Venda', '1', 'NF', 'V', 0)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'Carteira', 'CA')");
  }

  // A load list of the company with one order and invoice per situation,
  // numbered 101, 102 ... (or from `primeiro`) in that order.
  void RomaneioComNotas(int romaneio, int empresa, const std::vector<std::string>& situacoes, int primeiro = 101) {
    // The load list row goes in before its orders and invoices, which carry its number.
    Romaneio r;
    r.seq = romaneio;
    r.empresa = empresa;
    Cria(r);
    int i = 0;
    for (const std::string& s : situacoes) {
      // The key joins load list and position: list 10 gives 1001, 1002 and so on, list 20 gives
      // 2001. Tests name invoices by these literal keys, so a change of the formula breaks them.
      // From the 100th invoice on, keys would run into those of the next list number.
      const int chave = romaneio * 100 + ++i;
      // i has already been advanced for the key, hence the minus one: with primeiro 101 the first
      // invoice gets 101 - 1 + 1 = 101 and the second 102.
      NotaDe(chave, romaneio, empresa, s, primeiro - 1 + i);
    }
  }
  // Writes one order and one invoice that share the same key, so 1001 names both in the tests. The
  // invoice is worth a fixed 1000, which the expected totals count on, and has origin 'A'; the
  // hand-typed invoice test switches that to 'M'.
  void NotaDe(int chave, int romaneio, int empresa, const std::string& situacao, int numero, int especieCobranca = 1) {
    // The :s bind is used twice, as the order's key and as its printed number, so the two are
    // equal in these tests.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:s, :e, :s, 200, 'F', :r, :c, 1)",
        {{"s", chave}, {"e", empresa}, {"r", romaneio}, {"c", especieCobranca}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, "
        "ORIGEM, VALOR_TOTAL) VALUES (:s, :e, :n, '1', 'NF', :d, 200, :r, :s, 1, :sit, 'A', 1000)",
        {{"s", chave}, {"e", empresa}, {"n", numero}, {"d", hoje}, {"r", romaneio}, {"sit", situacao}});
  }
  // Registers the database user of the session as an employee with the two rights, by selecting
  // TRIM(USER) from DUAL. The id 950 is fixed, so a test that wants other rights has to delete the
  // row before it calls this again.
  void Usuario(int alterarNota, int cancelar) {
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
        "SELECT 950, 'Faturista', TRIM(USER), :a, :c FROM DUAL",
        {{"a", alterarNota}, {"c", cancelar}});
  }
  // Changes the existing configuration row without a WHERE clause and inserts nothing. The two
  // defaults let most tests vary just the numbered-form switch.
  void Configuracao(int controlaFormulario, const std::string& forma = "R", int manual = 1) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = :c, FORMA_FATURAMENTO = :f, FATURAMENTO_MANUAL = :m",
        {{"c", controlaFormulario}, {"f", forma}, {"m", manual}});
  }
  // A plain insert for one company; a loop that sets the seal again for the same company deletes
  // the old row first.
  void SeloFiscal(int empresa, int usa) {
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_SELO_FISCAL) VALUES (:e, :u)",
        {{"e", empresa}, {"u", usa}});
  }
  // The list the billing screen created, shown for the load list.
  TF_Nota_Faturada* Lista(int romaneio) {
    // Opens the billing screen on first use and keeps it for later calls in the same test, since
    // the list is created by that screen and reached through the global F_Nota_Faturada. The check
    // is an EXPECT because googletest's ASSERT macros return without a value and cannot be used in
    // a function that returns a pointer.
    if (!f) Abre();
    EXPECT_NE(F_Nota_Faturada, nullptr);
    F_Nota_Faturada->MostraRomaneio(romaneio);
    return F_Nota_Faturada;
  }
  double Numero(const std::string& sql) { return Valor(sql).AsFloat(); }
  std::string Texto(const std::string& sql) { return Valor(sql).AsString(); }
};

// --- which commands an invoice allows --------------------------------------------------------

struct Regra {
  const char* situacao;
  int controla;
  int alterar;
  int empresa;  // 1 FRIG, 4 OUTR
  // Set on the billing screen object itself, not in a table.
  bool distribuido;
  int selo;
  // expected: -1 means not looked at
  int nota, modifica, exclui, cancela, adiciona, liberar, obs, editavel;
};

// Reading the table down a column gives each rule. Modify and delete need a generated invoice and
// the right to alter; cancel needs a printed one; add needs the right and an undistributed load
// list, whatever the situation. The grid is editable in the rows with the seal in use and an
// invoice that is not printed.
TEST_F(NotaFaturada, EnableRulesFollowSituationFormsRightsBranchDistributionAndSeal) {
  const Regra casos[] = {
      // sit  ctl alt emp  dist  selo   nota mod exc can adi lib obs edit
      {"G", 0, 1, 1, false, 0, 1, 1, 1, 0, 1, 0, 1, 0},
      {"G", 0, 0, 1, false, 0, 1, 0, 0, 0, 0, 0, 1, 0},
      {"G", 1, 1, 1, true, 0, 1, 1, 1, 0, 0, 0, 1, 0},
      {"I", 0, 1, 1, false, 0, 1, 0, 0, 1, 1, 1, 0, 0},
      {"I", 1, 1, 1, false, 0, 0, 0, 0, 1, 1, 1, 0, 0},
      {"I", 1, 0, 1, true, 1, 0, 0, 0, 1, 0, 1, 0, 0},
      {"C", 0, 1, 1, false, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"R", 1, 1, 1, false, 1, 0, 0, 0, 0, 1, 0, 0, 1},
      {"G", 0, 1, 4, false, 1, 1, 1, 1, 0, 1, -1, 1, 1},
      {"I", 0, 1, 4, false, 1, 1, 0, 0, 1, 1, -1, 0, 0},
      {"C", 1, 0, 4, false, 0, 0, 0, 0, 0, 0, -1, 0, 0},
  };
  // The billing screen is opened before the loop because the loop writes f->distribuido before it
  // calls Lista, where f would otherwise still be null in the first round.
  Abre();
  int caso = 0;
  for (const Regra& c : casos) {
    SCOPED_TRACE("case " + std::to_string(caso));
    // Rights and seal settings of the previous case are removed, so the inserts below do not meet
    // the same employee id or company again and the list reads one set of values.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
    Sql("DELETE FROM TALVO_VEN.PARAMETROS");
    // The right to cancel stays granted in all the cases, so the cancel column depends on the
    // situation alone.
    Usuario(c.alterar, 1);
    Configuracao(c.controla);
    SeloFiscal(c.empresa, c.selo);
    // A load list per case, 20, 21 and so on, keeps the invoice keys apart (2001, 2101 ...) and
    // makes the record count of one below hold without deleting earlier invoices.
    const int romaneio = 20 + caso;
    RomaneioComNotas(romaneio, c.empresa, {c.situacao}, 1001 + caso);  // a number of its own: printed ones are kept once
    // Has to be set before the list is shown, as the button states are worked out while it opens.
    f->distribuido = c.distribuido;
    TF_Nota_Faturada* l = Lista(romaneio);
    ASSERT_EQ(l->Q_Nota_Fiscal.RecordCount(), 1);
    // Compares one command with its expected state and skips -1. EXPECT lets the remaining
    // commands of the case be checked after a mismatch, and the name tells which one differed.
    auto confere = [](int esperado, bool atual, const char* nome) {
      if (esperado >= 0) { EXPECT_EQ(esperado == 1, atual) << nome; }
    };
    confere(c.nota, l->b_imprime_nota->Enabled(), "b_imprime_nota");
    // The menu item stays on for printed invoices; it acts only through the button.
    EXPECT_EQ(l->NotaFiscal1->Enabled, std::string("GI").find(c.situacao) != std::string::npos) << "&Nota Fiscal";
    confere(c.modifica, l->b_modifica->Enabled(), "b_modifica");
    confere(c.exclui, l->b_excluir->Enabled(), "b_excluir");
    confere(c.cancela, l->b_Cancelar->Enabled(), "b_Cancelar");
    confere(c.adiciona, l->b_Adiciona->Enabled(), "b_Adiciona");
    confere(c.liberar, l->SpeedButton1->Enabled(), "Liberar Notas");
    confere(c.obs, l->SpeedButton2->Enabled(), "Alterar Obs");
    confere(c.editavel, l->DBGrid1->Editable(), "grid editable");
    // Advanced last, because the trace text, the load list number and the invoice number of a
    // round are all taken from the same value.
    ++caso;
  }
}

// The cancelled invoice hangs on order 1001 but on load list 11, so it does not show up in list
// 10. The delete rule therefore has to look through the order and not through the rows on display.
TEST_F(NotaFaturada, AGeneratedInvoiceIsDeletableOnlyWhileItsOrderHasNoCancelledOrDeniedInvoice) {
  Usuario(1, 1);
  Configuracao(0);
  RomaneioComNotas(10, 1, {"G"});
  // A cancelled invoice of the same order.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
      "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, ORIGEM) VALUES (1099, 1, 99, '1', 'NF', 11, 1001, 'C', 'A')");
  TF_Nota_Faturada* l = Lista(10);
  // Modify still being on shows that situation and rights are fine, so the disabled delete button
  // can come only from the cancelled invoice.
  EXPECT_TRUE(l->b_modifica->Enabled());
  EXPECT_FALSE(l->b_excluir->Enabled());
}

// After the renumbering the list holds 101 generated, 900 generated and 103 printed. 101 fails
// because a higher unprinted number exists, 103 because it is printed, and 900 passes.
TEST_F(NotaFaturada, OnlyTheHighestUnprintedInvoiceOfTheLoadListCanBeUndone) {
  Usuario(1, 1);
  // The billing form "P" replaces the helper's default "R"; the undo button is asserted visible
  // below before its state is looked at.
  Configuracao(0, "P");
  RomaneioComNotas(10, 1, {"G", "G", "I"});
  // Gives the second invoice the highest number, so the rule is seen to go by invoice number and
  // not by key or position in the list.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
  TF_Nota_Faturada* l = Lista(10);
  ASSERT_TRUE(l->B_Desfazer->Visible());
  const struct {
    double nota;
    bool desfaz;
  } casos[] = {{101, false}, {103, false}, {900, true}};
  for (const auto& c : casos) {
    // Moving the cursor is enough to refresh the button: the list is not reopened between the
    // cases.
    ASSERT_TRUE(l->Q_Nota_Fiscal.Locate("NOTA_SAIDA", db::Value(c.nota)));
    EXPECT_EQ(l->B_Desfazer->Enabled(), c.desfaz) << c.nota;
  }
}

// Three invoices of 1000 are listed and counted, while the total takes in two of them. Company 1
// shows the client by its short name, so the full name column is hidden.
TEST_F(NotaFaturada, ShowSetsCaptionCountsTotalAndColumnsOfTheBranch) {
  Usuario(1, 0);
  Configuracao(0);
  RomaneioComNotas(10, 1, {"G", "I", "C"});
  TF_Nota_Faturada* l = Lista(10);
  EXPECT_EQ(l->Caption(), "Notas Faturadas  -  Romaneio: 10");
  EXPECT_EQ(l->lblQuantidade->Caption(), "Quantidade: 3");
  EXPECT_EQ(l->lblTotal->Caption(), "Total: 2.000,00");  // the cancelled one does not count
  EXPECT_FALSE(l->DBGrid1->ColumnByFieldName("RAZAO_SOCIAL")->Visible());
  EXPECT_TRUE(l->DBGrid1->ColumnByFieldName("NOME_FANTAZIA")->Visible());
  EXPECT_FALSE(l->b_Cancelar->Enabled());  // the user may not cancel
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString(), "Gerada");
  // The highest number of the list is that of the cancelled invoice, 103, so cancelled ones do
  // count here although the total leaves them out.
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("MAIOR_NOTA").AsFloat(), 103);
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("DUPLICATA").AsString(), "Não");
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("BOLETO").AsString(), "Sim");
}

// The first three rows show the colour of their situation, and the fourth shows white because it
// is selected. The second half clears the selection to see the denied row's own colour.
TEST_F(NotaFaturada, RowsAreColouredBySituationAndWhiteWhenSelected) {
  Usuario(1, 1);
  Configuracao(0);
  RomaneioComNotas(10, 1, {"G", "I", "C", "R"});
  TF_Nota_Faturada* l = Lista(10);
  // Selecting works on the current row, so the cursor goes to the denied invoice first and back to
  // the top afterwards; row 3 is then selected without being the current one.
  l->Q_Nota_Fiscal.Last();
  l->DBGrid1->SetCurrentRowSelected(true);
  l->Q_Nota_Fiscal.First();
  // Lets the grid take over the pending cursor and selection changes before its drawing data is
  // read.
  l->DBGrid1->Flush();
  const int coluna = l->DBGrid1->ColumnByFieldName("NOTA_SAIDA")->Index();
  const char* cores[] = {"#008000", "#000000", "#808080", "#ffffff"};  // the denied one is marked
  for (int linha = 0; linha < 4; ++linha)
    EXPECT_EQ(l->DBGrid1->DrawInfo(linha, coluna).FontColor.name().toStdString(), cores[linha]) << linha;
  // With the selection gone the denied row falls back to its situation colour, which must equal
  // that of the legend label, as must green for generated ones.
  l->DBGrid1->ClearSelection();
  EXPECT_EQ(l->DBGrid1->DrawInfo(3, coluna).FontColor.name().toStdString(), "#1d9ea5");
  EXPECT_EQ(l->lblDenegada->palette().color(QPalette::WindowText).name().toStdString(), "#1d9ea5");
  EXPECT_EQ(l->lblGerada->palette().color(QPalette::WindowText).name().toStdString(), "#008000");
}

TEST_F(NotaFaturada, SelectAllMarksEveryInvoiceAndReturnsToTheFirst) {
  Usuario(1, 1);
  Configuracao(0);
  RomaneioComNotas(10, 1, {"G", "G", "I"});
  TF_Nota_Faturada* l = Lista(10);
  // Starts from the last invoice, so ending on 101 proves that the command moved the cursor back
  // and did not just leave it where it was.
  l->Q_Nota_Fiscal.Last();
  l->b_Selecionar->Click();
  EXPECT_EQ(l->DBGrid1->SelectedCount(), 3);
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat(), 101);
}

// --- text routines and the list's reopening ----------------------------------------------------

TEST_F(NotaFaturada, TextRoutinesPadAndCutAsTheLayoutsExpect) {
  // No load list 10 is created in this test; the routines work on their arguments alone, so an
  // empty list will do.
  TF_Nota_Faturada* l = Lista(10);
  // RetRec pads with blanks and RetZero with zeros, both on the left, and neither cuts a text that
  // is too long. RetSpace pads on the right and does cut. Widths count characters, not UTF-8
  // bytes: "ação" is four characters in six bytes, so width 6 still adds two blanks.
  const struct {
    char rotina;
    const char* texto;
    int largura;
    const char* esperado;
  } casos[] = {{'R', "12", 5, "   12"},     {'R', "123456", 5, "123456"}, {'R', "ação", 6, "  ação"},
               {'Z', "7", 3, "007"},        {'Z', "1234", 3, "1234"},     {'S', "ABCDEF", 4, "ABCD"},
               {'S', "AB", 4, "AB  "},      {'S', "çãoé", 2, "çã"},       {'S', "X", 0, ""}};
  for (const auto& c : casos) {
    // The letter picks the routine: R and Z have their own, and any other letter, here S, falls
    // through to RetSpace.
    const std::string r = c.rotina == 'R'   ? l->RetRec(c.texto, c.largura)
                          : c.rotina == 'Z' ? l->RetZero(c.texto, c.largura)
                                            : l->RetSpace(c.texto, c.largura);
    EXPECT_EQ(r, c.esperado) << c.rotina << " " << c.texto << " " << c.largura;
  }
}

// Ativa_Query reopens the data set and looks for the invoice that was current before. The first
// reopening finds 103 again; the second cannot find the deleted 102 and ends on 101.
TEST_F(NotaFaturada, ReopeningKeepsTheCurrentInvoiceOrFallsBackToTheFirst) {
  Usuario(1, 1);
  Configuracao(0);
  RomaneioComNotas(10, 1, {"G", "G", "G"});
  TF_Nota_Faturada* l = Lista(10);
  l->Q_Nota_Fiscal.Last();
  l->Ativa_Query(10);
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat(), 103);
  ASSERT_TRUE(l->Q_Nota_Fiscal.Locate("NOTA_SAIDA", db::Value(102.0)));
  // Deletes the row in the table while the open data set still stands on it, which is the case
  // where the old position cannot be restored.
  Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
  l->Ativa_Query(10);
  EXPECT_EQ(l->Q_Nota_Fiscal.RecordCount(), 2);
  EXPECT_EQ(l->Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat(), 101);
  // The totals query is reopened together with the list: two invoices of 1000 are left.
  EXPECT_EQ(l->Q_Total.FieldByName("VALOR_TOTAL").AsFloat(), 2000);
}

TEST_F(NotaFaturada, EmptyLinesGoToTheLayoutsTextFile) {
  TF_Nota_Faturada* l = Lista(10);
  // The process id in the name keeps test processes that run at the same time from writing to one
  // file.
  const std::string caminho =
      (std::filesystem::temp_directory_path() / ("talvo-pula-linha-" + std::to_string(::getpid()) + ".txt")).string();
  // Binary mode, for writing and for reading back, stops the stream from translating line ends, so
  // the CR LF pairs can be compared byte by byte.
  l->F.open(caminho, std::ios::binary);
  l->F << "A";
  // pula_linha receives just a sender, so the number of lines travels in the member num and the
  // target is the open stream F. With 3 it writes three CR LF pairs; the first ends the line that
  // holds "A".
  l->num = 3;
  l->pula_linha(l);
  // Closing flushes the buffered text; the reader below opens the same file on its own and would
  // otherwise miss it.
  l->F.close();
  std::ifstream in(caminho, std::ios::binary);
  const std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(caminho);
  EXPECT_EQ(conteudo, "A\r\n\r\n\r\n");
}

// The seven printers are separate objects with their own page size, line density and pitch, and a
// layout's positions depend on them. They share the port and have the preview switched off.
TEST_F(NotaFaturada, PrintersHaveTheirGeometryAndAmountsInWordsTheirCurrency) {
  TF_Nota_Faturada* l = Lista(10);
  const struct {
    print::ImpressoraMatricial* p;
    int linhas, colunas;
    print::TamanhoLPP lpp;
    print::FonteTamanho pitch;
  } casos[] = {{&l->RDprint, 72, 170, print::TamanhoLPP::Seis, print::FonteTamanho::S20cpp},
               {&l->RDprint1, 64, 80, print::TamanhoLPP::Oito, print::FonteTamanho::S17cpp},
               {&l->RDprint2, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp},
               {&l->RDprint3, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp},
               {&l->RDprint4, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S10cpp},
               {&l->RDPrintDup, 36, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S10cpp},
               {&l->RDReceituario, 66, 80, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp}};
  for (const auto& c : casos) {
    EXPECT_EQ(c.p->TamanhoQteLinhas, c.linhas);
    EXPECT_EQ(c.p->TamanhoQteColunas, c.colunas);
    EXPECT_EQ(c.p->TamanhoQteLPP, c.lpp);
    EXPECT_EQ(c.p->FonteTamanhoPadrao, c.pitch);
    EXPECT_EQ(c.p->PortaComunicacao, "LPT1");
    EXPECT_FALSE(c.p->OpcoesPreview.Preview);
  }
  // The words are worked out from the Valor set just before. 2345.67 takes the plural for both
  // parts, while 1.01 below needs the singular for both "real" and "centavo".
  l->Extenso1.Valor = 2345.67;
  EXPECT_EQ(l->Extenso1.Texto(), "dois mil trezentos e quarenta e cinco reais e sessenta e sete centavos");
  l->Extenso2.Valor = 1.01;
  EXPECT_EQ(l->Extenso2.Texto(), "um real e um centavo");
}

// --- data sets of the layouts -----------------------------------------------------------------------

TEST_F(NotaFaturada, EveryDataSetOfTheLayoutsPreparesAgainstTheSchema) {
  // Opening a data set makes the database parse its statement, so a missing table, column or
  // function shows up here and not at the first print of a rarely used layout. A new data set has
  // to be added to the list by hand to be covered.
  TF_Nota_Faturada* l = Lista(10);
  for (db::Query* q :
       {&l->Q_Nota_Fiscal, &l->Q_Total, &l->Q_Parametros, &l->Q_Peso_Romaneio, &l->Q_Imprime_Nota, &l->Q_Empresa,
        &l->Q_PesquisaEmpresa, &l->Q_Romaneio, &l->Q_VerificaFreteCTRC, &l->Q_Item_Nota, &l->Q_Item_Nota_MetodoC,
        &l->Q_Item_Nota_Frig, &l->Q_Item_Nota_Geral, &l->Q_Item_Nota_Marvosa, &l->Q_Item_Nota_QZD, &l->Q_Item_Pedido,
        &l->Q_Item_Nota_Bralmira, &l->Q_PesoNota, &l->Q_PesoFrigorifico, &l->Q_Nota_Farinha, &l->Q_SomaPesoNotas,
        &l->Q_TipoFrete, &l->Q_VerificaPauta, &l->Q_VerificaReducao, &l->Q_Frete, &l->Q_Observacao,
        &l->Q_Observacao_MetodoC, &l->Q_ObservacaoMarchant, &l->Q_Obs_Pastri, &l->Q_Resumo, &l->Q_Ipi, &l->Q_Fatura,
        &l->Q_Fatura_QZD, &l->Q_TituloNota, &l->Q_Impressao_Duplicata, &l->Q_Impressao_Duplicata_MetodoC,
        &l->Q_Duplicata_Marchant, &l->Q_DuplicataSemTitulo, &l->Q_Impressao_Duplicata_Pastrilo, &l->Q_VerificaMarchant,
        &l->Q_VerificaDistribuicao, &l->Q_Distribuido, &l->Q_ItemPedidoLote, &l->Q_VerificaBExcluir,
        &l->Q_ConferePedido, &l->Q_ConfereTitulo, &l->Q_ManifestoCarga, &l->Q_Exportacao_Frete_Ostreva,
        &l->Q_Ordem_Carregamento, &l->Q_Doc, &l->Q_Tit, &l->Q_Item}) {
    // Puts the component's name into a failure message; the loop variable alone would not tell
    // which query broke.
    SCOPED_TRACE(q->Name);
    // The delivery order's statement is the billing screen's own.
    if (q != &l->Q_Ordem_Carregamento) { EXPECT_NE(q->SQL().Text().find("/*PRG#4492*/"), std::string::npos); }
    q->Close();
    // Each parameter gets a value before opening, 0 whatever it stands for, since the test is
    // about the statement running and not about the rows it finds.
    for (db::QueryParam& p : q->Params()) p.SetAsFloat(0);
    EXPECT_NO_THROW(q->Open());
  }
  // The form keeps the texts of three statements so that a filter can be appended to a clean copy.
  // Tests add " AND ..." to sql_impressao, so that text has to end inside a WHERE clause.
  EXPECT_EQ(l->sql_impressao, l->Q_Imprime_Nota.SQL().Text());
  EXPECT_EQ(l->SQL_Somas, l->Q_SomaPesoNotas.SQL().Text());
  EXPECT_EQ(l->SQL_Exportacao, l->Q_Exportacao_Frete_Ostreva.SQL().Text());
}

// The tax summaries are the invoice's own tax rows: the ICMS taxed rows (an exempt row stays out) and
// the IPI rows, each with its operation, base, rate, tax and the observation's first 20 characters.
TEST_F(NotaFaturada, TheTaxSummariesAreTheInvoicesTaxRows) {
  // The tax rows below belong to invoice number 777, for which no invoice row is written: the
  // summaries read the tax table by that key.
  TF_Nota_Faturada* l = Lista(10);
  // Tax 1 is ICMS and 2 is IPI; kind 1 is taxed and 2 exempt. Row 903 is the exempt one that must
  // be left out, and 904 must appear in the IPI summary and not in the ICMS one.
  const struct {
    int id, imposto, tipo;
    const char* natureza;
    double base, aliquota, valor;
  } linhas[] = {{901, 1, 1, "5101", 1000, 12, 120},
                {902, 1, 1, "6101", 500, 7, 35},
                {903, 1, 2, "5101", 300, 0, 0},
                {904, 2, 1, "5101", 1000, 5, 50}};
  for (const auto& t : linhas)
    Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES)"
        " VALUES (:i, 777, :imp, :t, :n, :b, :a, :v, 'BASE REDUZIDA CONF. DECRETO 1')",
        {{"i", t.id}, {"imp", t.imposto}, {"t", t.tipo}, {"n", std::string(t.natureza)}, {"b", t.base},
         {"a", t.aliquota}, {"v", t.valor}});
  // Reopens the query for invoice 777 and turns each row into one line of text, so order, number
  // of rows and values are checked in a single comparison.
  auto resumo = [](db::Query& q) {
    std::vector<std::string> r;
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(777);
    q.Open();
    for (; !q.Eof(); q.Next())
      r.push_back(q.FieldByName("NATUREZA_OPERACAO").AsString() + " " + q.FieldByName("BASE").AsString() + " " +
                  q.FieldByName("ALIQUOTA").AsString() + " " + q.FieldByName("IMPOSTO").AsString() + " " +
                  q.FieldByName("OBSERVACAO").AsString() + " " + q.FieldByName("QUANTIDADE_REGISTROS").AsString());
    return r;
  };
  // The first 20 characters of the observation end with the blank after "CONF.", and the separator
  // adds another, hence two blanks before the count. The count is the number of rows in the
  // summary: 2 for ICMS, 1 for IPI.
  EXPECT_EQ(resumo(l->Q_Resumo),
            (std::vector<std::string>{"5101 1000 12 120 BASE REDUZIDA CONF.  2", "6101 500 7 35 BASE REDUZIDA CONF.  2"}));
  EXPECT_EQ(resumo(l->Q_Ipi), std::vector<std::string>{"5101 1000 5 50 BASE REDUZIDA CONF.  1"});
}

// The invoice's titles as the layouts read them: the bookkeeping list keeps only titles of a kind that
// is booked; a category whose titles fall due on presentation prints "C/APRES." for the due date.
TEST_F(NotaFaturada, TitlesOfBookedKindsAndDueOnPresentation) {
  RomaneioComNotas(10, 1, {"G"});
  // Kind 1 becomes the booked one and any other kind unbooked, so title 1 stays in the bookkeeping
  // list and title 2 drops out.
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET CONTABILIZAR = CASE WHEN ID_ESPECIE_COBRANCA = 1 THEN 1 ELSE 0 END");
  for (const auto& [titulo, especie, dias] : {std::tuple{1, 1, 30}, std::tuple{2, 2, 60}}) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
        "DATA_VENCIMENTO, ID_ESPECIE_COBRANCA) VALUES (:t, 1, :n, 500, :v, :e)",
        {{"t", titulo}, {"n", "1010" + std::to_string(titulo)}, {"v", hoje + dias}, {"e", especie}});
    // The link row ties the title to invoice and order 1001, the key by which the data sets are
    // opened below.
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:t, :t, 1001, 1001)",
        {{"t", titulo}});
  }
  TF_Nota_Faturada* l = Lista(10);
  // Opens a title query for invoice 1001 and collects one column in row order. Each call closes
  // and reopens, so it sees settings changed since the last one.
  auto titulos = [&](db::Query& q, const char* coluna) {
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(1001);
    q.Open();
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName(coluna).AsString());
    return r;
  };
  // The same two titles give two rows in Q_Fatura and one in Q_Fatura_QZD, which is the one that
  // filters by booked kind.
  EXPECT_EQ(titulos(l->Q_Fatura, "NUMERO_TITULO"), (std::vector<std::string>{"10101", "10102"}));
  EXPECT_EQ(titulos(l->Q_Fatura_QZD, "NUMERO_TITULO"), std::vector<std::string>{"10101"});
  const std::string vence = db::FormatDateTime("dd/mm/yyyy", hoje + 30);
  EXPECT_EQ(titulos(l->Q_TituloNota, "VENCIMENTO"),
            (std::vector<std::string>{vence, db::FormatDateTime("dd/mm/yyyy", hoje + 60)}));
  // The due dates stored in the titles are not touched; the text replaces them when the query
  // reads the category's 'A'.
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VENCIMENTO_NOTA = 'A'");
  EXPECT_EQ(titulos(l->Q_TituloNota, "VENCIMENTO"), (std::vector<std::string>{"C/APRES.", "C/APRES."}));
}

// Billing methods C and F keep the client in the entity registry: the print header's client block comes
// from the client's entity there, from the client otherwise; the credit data and the branch of
// activity (the client's type) stay the client's.
TEST_F(NotaFaturada, ThePrintHeadersClientIsTheEntityUnderMethodsCAndF) {
  RomaneioComNotas(10, 1, {"G"});
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, "
      "BAIRRO, CEP, CIDADE, UF, FONE, TIPO_ENTIDADE) VALUES (77, 'Mercado Central SA', 'Central', '11222333000181', "
      "'255001122', 'Rua Nova', '9', 'Centro', '89800000', 'Chapecó', 'SC', '4933330000', 'J')");
  // The client's own data differs from the entity's in tax number, registration, address and
  // person type, so each checked field reveals which of the two records it came from.
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '99888777000166', INSCRICAO_ESTADUAL = '111', ENDERECO = 'Rua Velha', "
      "TIPO_PESSOA = 'F', SUFRAMA = '200123456', LIMITE_CREDITO = 5000, SEQUENCIAL_TIPO_CLIENTE = 4 "
      "WHERE CODIGO_CLIENTE = 200");
  Sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO) "
      "VALUES (4, 4, 'Supermercado')");
  TF_Nota_Faturada* l = Lista(10);
  // The entity is used when the method is C or F and the client is linked to one; if either is
  // missing the client's data comes through. State "EX" keeps the entity's name and address but
  // blanks tax number and registration. The entity's address is joined with its number, "Rua Nova,
  // 9".
  const struct {
    const char* metodo;  // nullptr: none configured
    bool comEntidade;
    const char* ufEntidade;
    const char *nome, *cgc, *inscricao, *endereco, *tipo;
  } casos[] = {
      {"METODO_C", true, "SC", "Mercado Central SA", "11222333000181", "255001122", "Rua Nova, 9", "J"},
      {"METODO_F", true, "SC", "Mercado Central SA", "11222333000181", "255001122", "Rua Nova, 9", "J"},
      {"METODO_C", true, "EX", "Mercado Central SA", "", "", "Rua Nova, 9", "J"},
      {"METODO_C", false, "SC", "Mercado Central Ltda", "99888777000166", "111", "Rua Velha", "F"},
      {"METODO_A", true, "SC", "Mercado Central Ltda", "99888777000166", "111", "Rua Velha", "F"},
      {nullptr, true, "SC", "Mercado Central Ltda", "99888777000166", "111", "Rua Velha", "F"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.metodo ? c.metodo : "none") + (c.comEntidade ? " with entity " : " without entity ") +
                 c.ufEntidade);
    // A null method stands for a configuration without any; it must behave like METHOD_A and use
    // the client.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo ? db::Value(c.metodo) : db::Value()}});
    Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = :e WHERE CODIGO_CLIENTE = 200",
        {{"e", c.comEntidade ? db::Value(77) : db::Value()}});
    Sql("UPDATE TALVO_VEN.ENTIDADE SET UF = :uf WHERE ID_ENTIDADE = 77", {{"uf", c.ufEntidade}});
    db::Query& q = l->Q_Imprime_Nota;
    q.Close();
    // The filter is added to the kept base text in each round, never to the query's current text,
    // so conditions do not pile up. The query is closed before its text changes.
    q.SQL().SetText(l->sql_impressao + " AND N.SEQUENCIAL_NOTA_SAIDA = 1001");
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), c.nome);
    EXPECT_EQ(q.FieldByName("NOME_CLIENTE").AsString(), std::string("200 - ") + c.nome);
    EXPECT_EQ(q.FieldByName("CGC").AsString(), c.cgc);
    EXPECT_EQ(q.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString(), c.inscricao);
    EXPECT_EQ(q.FieldByName("ENDERECO_CLIENTE").AsString(), c.endereco);
    EXPECT_EQ(q.FieldByName("TIPO_PESSOA").AsString(), c.tipo);
    // From here on the expected values are the same in each case: these fields stay with the
    // client even when the name block comes from the entity.
    EXPECT_EQ(q.FieldByName("SUFRAMA").AsString(), "200123456");
    EXPECT_EQ(q.FieldByName("LIMITE_CREDITO").AsFloat(), 5000);
    EXPECT_EQ(q.FieldByName("RAMO_ATIVIDADE").AsString(), "Supermercado");
  }
  l->Q_Imprime_Nota.Close();
  // Gives the data set back its unfiltered statement, the state the list opened it with.
  l->Q_Imprime_Nota.SQL().SetText(l->sql_impressao);
}

TEST_F(NotaFaturada, BodyObservationIsSlicedInto130CharacterRows) {
  RomaneioComNotas(10, 1, {"G"});
  // The stored total agrees with a price by weight: 10.5 times 20 is 210, less 10 percent is 189.
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM) "
      "VALUES (1, 1001, 1, 'P', 2, 10.5, 20, 10, 189)");
  TF_Nota_Faturada* l = Lista(10);
  // Row type 1 is the item; 4, 5 and 6 are the first, second and third slice. Lengths sit on the
  // edges: 130 fills one slice, 131 puts a single character into the second, 261 one into the
  // third, and 400 shows that there is no fourth.
  const struct {
    size_t tamanho;
    std::vector<int> tipos;
  } casos[] = {{0, {1}}, {130, {1, 4}}, {131, {1, 4, 5}}, {200, {1, 4, 5}}, {261, {1, 4, 5, 6}}, {400, {1, 4, 5, 6}}};
  for (const auto& c : casos) {
    std::string obs;
    // Running letters make the joined text comparable with the source, so a character lost or
    // doubled at a cut is noticed.
    for (size_t i = 0; i < c.tamanho; ++i) obs += static_cast<char>('A' + i % 26);
    // An empty observation is bound as null, and the item row then stands alone.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = 1001",
        {{"o", obs.empty() ? db::Value() : db::Value(obs)}});
    for (db::Query* q : {&l->Q_Item_Nota_Frig, &l->Q_Item_Nota_Geral}) {
      q->Close();
      q->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(1001);
      q->Open();
      std::vector<int> tipos;
      std::string texto;
      for (q->First(); !q->Eof(); q->Next()) {
        const int t = static_cast<int>(q->FieldByName("TIPO").AsInteger());
        tipos.push_back(t);
        if (t >= 4) texto += q->FieldByName("DESCRICAO").AsString();
        // The row count and the product total are repeated on each row, text rows included, so a
        // layout can read them wherever its cursor is.
        EXPECT_EQ(q->FieldByName("QUANTIDADE_REGISTROS").AsInteger(), static_cast<int64_t>(c.tipos.size()));
        EXPECT_DOUBLE_EQ(q->FieldByName("TOTAL_PRODUTOS").AsFloat(), 189.0);
      }
      EXPECT_EQ(tipos, c.tipos) << q->Name << " " << c.tamanho;
      // Three slices of 130 hold 390 characters and the rest is dropped. For shorter texts substr
      // returns the whole string.
      EXPECT_EQ(texto, obs.substr(0, 390)) << q->Name << " " << c.tamanho;
    }
  }
}

TEST_F(NotaFaturada, TaxFunctionsSumTheItemsTaxRows) {
  RomaneioComNotas(10, 1, {"G"});
  Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('5101', "
      "'Venda de produção do estabelecimento')");
  // The two items add up to base 100 + 50.55 = 150.55 and ICMS 12 + 6.07 = 18.07. The second item
  // leaves IPI and substitution tax null, which must not turn the sums of 5, 130.10 and 3.61 into
  // null.
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "CODIGO_NATUREZA_OPERACAO, TOTAL_ITEM, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_IPI, BASE_ICMS_SUBSTITUICAO, "
      "VALOR_ICMS_SUBSTITUICAO) VALUES (1, 1001, 1, '5101', 100, 100, 12, 5, 130.10, 3.61)");
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "CODIGO_NATUREZA_OPERACAO, TOTAL_ITEM, BASE_CALCULO_ICMS, VALOR_ICMS) VALUES (2, 1001, 1, '5101', 50.55, 50.55, 6.07)");
  // An invoice without items, 999, gives 0, while a null key gives null: the two are told apart.
  const struct {
    const char* funcao;
    db::Value esperado;
  } casos[] = {{"TALVO_FIS.BASE_ICMS(1001)", 150.55},
               {"TALVO_FIS.VALOR_ICMS(1001)", 18.07},
               {"TALVO_FIS.VALOR_IPI(1001)", 5},
               {"TALVO_FIS.BASE_ICMS_SUBSTITUICAO(1001)", 130.1},
               {"TALVO_FIS.VALOR_ICMS_SUBSTITUICAO(1001)", 3.61},
               {"TALVO_FIS.VALOR_ICMS(999)", 0},
               {"TALVO_FIS.BASE_ICMS(NULL)", db::Value()},
               {"TALVO_VEN.CODIGO_NATUREZA(1001)", "5101"},
               {"TALVO_VEN.DESCRICAO_NATUREZA(1001)", "Venda de produção do estabelecimento"}};
  for (const auto& c : casos) {
    const db::Value v = Valor(std::string("SELECT ") + c.funcao + " FROM DUAL");
    // The type of the expected value picks the check. Null is tested first because it has neither
    // a number nor a text to compare.
    if (c.esperado.IsNull())
      EXPECT_TRUE(v.IsNull()) << c.funcao;
    else if (c.esperado.IsNumber())
      EXPECT_DOUBLE_EQ(v.AsFloat(), c.esperado.AsFloat()) << c.funcao;
    else
      EXPECT_EQ(v.AsString(), c.esperado.AsString()) << c.funcao;
  }
  // The invoice's own nature wins over its items'.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_NATUREZA_OPERACAO = '6101' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  EXPECT_EQ(Texto("SELECT TALVO_VEN.CODIGO_NATUREZA(1001) FROM DUAL"), "6101");
}

// An invoice typed by hand has no billed items: its ICMS is the invoice's own,
// its IPI its typed lines'; a billing invoice without items has none.
TEST_F(NotaFaturada, AHandTypedInvoicesTaxesAreItsOwn) {
  // Invoice 1001 becomes the hand-typed one; 1002 keeps origin 'A' and serves as the counterpart
  // without items.
  RomaneioComNotas(10, 1, {"G", "G"});
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ORIGEM = 'M', BASE_CALCULO_ICMS = 1000, VALOR_ICMS = 120"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  // These amounts on 1002 must be ignored: a billing invoice takes its ICMS from items, it has
  // none, and so both functions return 0.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET BASE_CALCULO_ICMS = 900, VALOR_ICMS = 108 WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
  // The IPI is the sum of the typed lines, 30 + 20.5 = 50.5. The lines' rates of 12 and 7 would
  // average 10 by value; the expected 12 is the invoice's 120 out of 1000.
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL, ICMS, "
      "IPI, IPI_VALOR) VALUES (1, 1001, 600, 12, 5, 30), (2, 1001, 400, 7, 5, 20.5)");
  const struct {
    const char* funcao;
    double esperado;
  } casos[] = {{"TALVO_FIS.BASE_ICMS(1001)", 1000},      {"TALVO_FIS.VALOR_ICMS(1001)", 120},
               {"TALVO_FIS.VALOR_IPI(1001)", 50.5},      {"TALVO_FIS.ALIQUOTA_ICMS(1001)", 12},
               {"TALVO_FIS.BASE_ICMS(1002)", 0},         {"TALVO_FIS.VALOR_ICMS(1002)", 0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(Numero(std::string("SELECT ") + c.funcao + " FROM DUAL"), c.esperado) << c.funcao;
  // Items billed on it come first, as on any invoice.
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "TOTAL_ITEM, BASE_CALCULO_ICMS, VALOR_ICMS) VALUES (1, 1001, 1, 50, 50, 6)");
  // One billed item is enough to switch the source: the result is its 6, neither the invoice's 120
  // nor the two added up.
  EXPECT_DOUBLE_EQ(Numero("SELECT TALVO_FIS.VALOR_ICMS(1001) FROM DUAL"), 6);
}

// The text rows of the item data sets carry the invoice's freight type as the
// layouts print it: 1 paid by the sender ("C"), 2 otherwise.
TEST_F(NotaFaturada, TheTextRowsCarryTheInvoicesPrintedFreightType) {
  RomaneioComNotas(10, 1, {"G"});
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
      "TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM) "
      "VALUES (1, 1001, 1, 'P', 2, 10.5, 20, 10, 189)");
  // Without a body observation the data sets would return no text rows and there would be nothing
  // to check.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar pela manha' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  TF_Nota_Faturada* l = Lista(10);
  // Only "C" maps to 1. Other letters and a null freight type end up as 2.
  const struct {
    const char* tipo;
    int impresso;
  } casos[] = {{"C", 1}, {"F", 2}, {"S", 2}, {nullptr, 2}};
  for (const auto& c : casos) {
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TIPO_FRETE = :t WHERE SEQUENCIAL_NOTA_SAIDA = 1001",
        {{"t", c.tipo ? db::Value(c.tipo) : db::Value()}});
    for (db::Query* q : {&l->Q_Item_Nota_Frig, &l->Q_Item_Nota_Geral, &l->Q_Item_Nota_Marvosa}) {
      q->Close();
      q->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(1001);
      q->Open();
      int textos = 0;
      for (q->First(); !q->Eof(); q->Next()) {
        // Type 1 is the item row; the printed freight type is checked on the text rows that follow
        // it.
        if (q->FieldByName("TIPO").AsInteger() == 1) continue;
        ++textos;
        // The null type is replaced by a word because streaming a null character pointer is
        // undefined behaviour.
        EXPECT_EQ(q->FieldByName("TIPO_FRETE").AsInteger(), c.impresso) << q->Name << " " << (c.tipo ? c.tipo : "(nulo)");
      }
      // Guards the loop: with no text rows the comparison above would never run and the test would
      // pass without checking anything.
      EXPECT_GT(textos, 0) << q->Name;
    }
  }
}

// --- write-back statements ---------------------------------------------------------------------

class EscritaNota : public NotaFaturada {
protected:
  // Two generated invoices, 1001 and 1002, with four titles that differ in one respect each. The
  // list is opened last, because the write-back statements under test are members of it.
  void SetUp() override {
    NotaFaturada::SetUp();
    RomaneioComNotas(10, 1, {"G", "G"});
    Titulo(1, "1234-1", 1001, 1001, 0);
    Titulo(2, "1234-2", 1001, db::Value(), 0);  // of the order, no invoice yet
    Titulo(3, "1234-3", 1001, 1001, 1);         // an advance keeps its number
    Titulo(4, "1235-1", 1002, 1002, 0);         // another order's
    Sql("INSERT INTO TALVO_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, SEQUENCIAL_NOTA_SAIDA, DOCUMENTO) "
        "VALUES (1, 1001, '101')");
    l = Lista(10);
  }
  // Writes a title and the link that ties it to an order and, unless nota is null, to an invoice.
  // The id serves for both rows.
  void Titulo(int id, const std::string& numero, int pedido, const db::Value& nota, int adiantamento) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
        "TITULO_ADIANTAMENTO) VALUES (:i, 1, :n, 500, :a)",
        {{"i", id}, {"n", numero}, {"a", adiantamento}});
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
        "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:i, :i, :n, :p)",
        {{"i", id}, {"n", nota}, {"p", pedido}});
  }
  // Fills the parameters the write-back statements share. The statement that just renumbers titles
  // gets no company; the category variant needs series and species besides, which its test sets.
  // This name hides the two-argument Parametros used by other tests of the base fixture.
  void Parametros(TAtualizacaoNota& q, double nota, int chave, int pedido) {
    q.ParamByName("nota").SetAsFloat(nota);
    q.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
    q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
    if (q.tipo() != TAtualizacaoNota::Tipo::Titulo) q.ParamByName("empresa").SetAsFloat(1);
  }
  // The four title numbers in id order, separated by blanks, so that one comparison shows both the
  // changed titles and the untouched ones.
  std::string Titulos() {
    std::string s;
    for (int i = 1; i <= 4; ++i)
      s += (i > 1 ? " " : "") +
           Texto("SELECT NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 std::to_string(i));
    return s;
  }
  std::string Nota(int chave) {
    return Texto("SELECT SITUACAO || '|' || SERIE || '|' || ESPECIE || '|' || NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA "
                 "WHERE SEQUENCIAL_NOTA_SAIDA = " +
                 std::to_string(chave));
  }
  TF_Nota_Faturada* l = nullptr;
};

TEST_F(EscritaNota, PrintingMarksTheInvoiceRenumbersItsTitlesAndKeepsTheLastNumber) {
  // Prints invoice 1001 under form number 5678 in place of its 101.
  Parametros(l->Q_Atualiza_Nota, 5678, 1001, 1001);
  l->Q_Atualiza_Nota.ExecSQL();
  EXPECT_EQ(Nota(1001), "I|1|NF|5678");
  EXPECT_EQ(Nota(1002), "G|1|NF|102");
  // The part before the dash becomes the new number and the suffix stays: 1234-2 turns into
  // 5678-2. Title 2 has no invoice on its link and is reached through the order.
  EXPECT_EQ(Titulos(), "5678-1 5678-2 1234-3 1235-1");
  EXPECT_EQ(Numero("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), 5678);
  EXPECT_FALSE(Valor("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1001").IsNull());
  EXPECT_TRUE(Valor("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").IsNull());
  // This statement leaves the entity account alone; the category variant is the one that rewrites
  // the document there.
  EXPECT_EQ(Texto("SELECT DOCUMENTO FROM TALVO_VEN.CONTA_CORRENTE_ENTIDADE"), "101");
  // The next print moves the company's last number on (the row exists now).
  Parametros(l->Q_Atualiza_Nota, 5679, 1002, 1002);
  l->Q_Atualiza_Nota.ExecSQL();
  EXPECT_EQ(Numero("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), 5679);
  EXPECT_EQ(Titulos(), "5678-1 5678-2 1234-3 5679-1");
  // An invoice printed under an older form number keeps the last number, and adds no second row.
  Parametros(l->Q_Atualiza_Nota, 4250, 1001, 1001);
  l->Q_Atualiza_Nota.ExecSQL();
  EXPECT_EQ(Nota(1001), "I|1|NF|4250");
  EXPECT_EQ(Numero("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), 5679);
  // The stored number moves forward but not back: after 5678, 5679 and then 4250 it is 5679, still
  // in a single row for the company.
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA"), 1);
}

TEST_F(EscritaNota, TheCategoryVariantWritesSeriesSpeciesAdvancesAndTheEntityAccount) {
  // Series and species are additional parameters of this variant, written to the invoice along
  // with number and situation.
  l->Q_Atualiza_NotaC.ParamByName("serie").SetAsString("2");
  l->Q_Atualiza_NotaC.ParamByName("especie").SetAsString("NFE");
  Parametros(l->Q_Atualiza_NotaC, 5678, 1001, 1001);
  l->Q_Atualiza_NotaC.ExecSQL();
  EXPECT_EQ(Nota(1001), "I|2|NFE|5678");
  // Here the advance, title 3, is renumbered too, unlike with Q_Atualiza_Nota. Title 4 belongs to
  // order 1002 and keeps its number.
  EXPECT_EQ(Titulos(), "5678-1 5678-2 5678-3 1235-1");
  EXPECT_EQ(Texto("SELECT DOCUMENTO FROM TALVO_VEN.CONTA_CORRENTE_ENTIDADE"), "5678");
}

TEST_F(EscritaNota, TitleRenumberingAloneTouchesNothingElse) {
  Parametros(l->Q_Atualiza_Titulo, 77, 1001, 1001);
  l->Q_Atualiza_Titulo.ExecSQL();
  // The new number may be shorter than the old one, since the suffix is taken from the dash on;
  // the advance is left out here as well.
  EXPECT_EQ(Titulos(), "77-1 77-2 1234-3 1235-1");
  EXPECT_EQ(Nota(1001), "G|1|NF|101");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA").AsInteger(), 0);
}

TEST_F(EscritaNota, ANumberAnotherPrintedInvoiceHoldsIsRefusedAndNothingIsWritten) {
  // The number counts as taken when the other invoice has the same company and species and is
  // printed or cancelled. A generated one does not hold its number yet, and another species or
  // company is a separate numbering.
  const struct {
    const char* situacaoOutra;
    const char* especieOutra;
    int empresaOutra;
    bool recusa;
  } casos[] = {{"I", "NF", 1, true},  {"C", "NF", 1, true}, {"G", "NF", 1, false},
               {"I", "NFE", 1, false}, {"I", "NF", 2, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.situacaoOutra) + c.especieOutra + std::to_string(c.empresaOutra));
    // The accepted cases do write, so each round first removes the other invoice and puts invoice
    // 1001 back to generated under 101.
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1099");
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 101 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    // Titles 1 to 3 get their first numbers back, 1234- plus the id; title 4 started as 1235-1 and
    // is left out.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1234-' || SEQUENCIAL_TITULO_RECEBER "
        "WHERE SEQUENCIAL_TITULO_RECEBER < 4");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "SITUACAO, ORIGEM) VALUES (1099, :e, 5678, '1', :esp, :s, 'A')",
        {{"e", c.empresaOutra}, {"esp", c.especieOutra}, {"s", c.situacaoOutra}});
    Parametros(l->Q_Atualiza_Nota, 5678, 1001, 1001);
    if (c.recusa) {
      // Written out as try and catch because the message is compared as well, including its
      // leading blank. Reaching the line after ExecSQL means that the number was accepted.
      try {
        l->Q_Atualiza_Nota.ExecSQL();
        ADD_FAILURE() << "not refused";
      } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), " Já existe uma Nota impressa com este mesmo número!");
      }
      // The refusal has to leave invoice and titles as they were, and the statement has to end the
      // transaction it opened itself.
      EXPECT_EQ(Nota(1001), "G|1|NF|101");
      EXPECT_EQ(Titulos(), "1234-1 1234-2 1234-3 1235-1");
      EXPECT_FALSE(session_->InTransaction());
    } else {
      EXPECT_NO_THROW(l->Q_Atualiza_Nota.ExecSQL());
      EXPECT_EQ(Nota(1001), "I|1|NF|5678");
    }
  }
}

TEST_F(EscritaNota, InsideTheCallersTransactionTheWriteWaitsForItsCommit) {
  // With a transaction already open the statement joins it. It must not commit, so the rollback
  // below still takes the whole write back.
  session_->StartTransaction();
  Parametros(l->Q_Atualiza_Nota, 5678, 1001, 1001);
  l->Q_Atualiza_Nota.ExecSQL();
  EXPECT_TRUE(session_->InTransaction());
  session_->Rollback();
  EXPECT_EQ(Nota(1001), "G|1|NF|101");
}

}  // namespace
}  // namespace fat

namespace fat {
namespace {

TEST_F(NotaFaturada, TheBillingScreenShowsTheListOfALoadListOnDoubleClickOrEnter) {
  // Company settings, rights and load lists are in place before the billing screen is created, as
  // it reads them on opening.
  Parametros(1, db::Value(0));
  Usuario(1, 1);
  Configuracao(0);
  RomaneioComNotas(10, 1, {"G", "I"});
  RomaneioComNotas(20, 1, {"G"});
  // The billing screen lists load lists with an item to bill.
  for (int pedido : {1001, 1002, 2001})
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        "QUANTIDADE_FATURAR, EXPEDIDO) VALUES (:s, :s, 1, 10, 10, 1)",
        {{"s", pedido}});
  f = app->CreateForm<TF_Faturamento>();
  // Ticks the four situation filters before the screen is shown, so that a load list is not hidden
  // by its situation.
  MarcaSituacoes(true, true, true, true);
  f->Show();
  ASSERT_NE(F_Nota_Faturada, nullptr);
  EXPECT_FALSE(F_Nota_Faturada->Visible()) << "created hidden";
  const std::vector<int> listados = Listados();
  // Both load lists must be on display before Locate is used on them; a missing one then fails
  // here with a clear cause.
  ASSERT_NE(std::find(listados.begin(), listados.end(), 10), listados.end());
  ASSERT_NE(std::find(listados.begin(), listados.end(), 20), listados.end());

  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
  // Calls the grid's handler directly, as a double click on the current row would, after Locate
  // has chosen load list 10.
  f->viewRomaneios->OnDblClick(f->viewRomaneios);
  EXPECT_TRUE(F_Nota_Faturada->Visible());
  EXPECT_EQ(F_Nota_Faturada->Caption(), "Notas Faturadas  -  Romaneio: 10");
  EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.RecordCount(), 2);

  // Enter on another load list shows the same list for that one.
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(20)));
  // The key is passed by reference. The handler sets it to 0 when it has used it, so the grid does
  // not act on Enter again; the arrow key further down has to come back unchanged.
  int tecla = Qt::Key_Return;
  f->viewRomaneios->OnKeyDown(f->viewRomaneios, tecla, 0);
  EXPECT_EQ(tecla, 0);
  EXPECT_EQ(F_Nota_Faturada->Caption(), "Notas Faturadas  -  Romaneio: 20");
  EXPECT_EQ(F_Nota_Faturada->Q_Nota_Fiscal.RecordCount(), 1);
  int outra = Qt::Key_Down;
  f->viewRomaneios->OnKeyDown(f->viewRomaneios, outra, 0);
  EXPECT_EQ(outra, Qt::Key_Down) << "other keys reach the grid";

  // Freeing the billing screen also frees the list it created. f is cleared because it would
  // otherwise keep pointing at the freed screen, and the global must be null so that later code
  // does not reach a list that is gone.
  ui::Free(f);
  f = nullptr;
  EXPECT_EQ(F_Nota_Faturada, nullptr) << "released with the billing screen";
}

}  // namespace
}  // namespace fat
