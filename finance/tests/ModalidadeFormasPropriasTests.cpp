// The older Bradesco page (237 outside "CNAB 240") and the HSBC page (399):
// their kind lists lay the page out themselves, when chosen and as the dialog
// opens on a stored row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/ModalidadeFormasProprias.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

// Each test starts with one title of 1000, three banks set up for these pages and the detail form
// open on that title. The tests work on the modality query behind M(), either calling the layout
// functions directly or driving the dialog over the same row.
class FormasProprias : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    // Bank 237 is updated while 399 and 341 are inserted, so its row must already exist after the
    // base SetUp. Any layout other than "CNAB 240" would do here, since that is what selects the
    // older page.
    Sql("UPDATE TALVO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " VALUES (399, 'HSBC', 1, 'CNAB 240')");
    // Bank 341 gets just a code and a name. It serves as the "other bank" in the cases below, and
    // the last dialog check reads its name back from BANCO_CREDITO.
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    // The banks and the title go in before the detail form opens. The title's key is kept because
    // Existente needs it to attach its row.
    titulo = Titulo({.valor = 1000});
    AbreDetalhe(titulo);
  }
  void TearDown() override {
    // Pending edits are dropped before the base class tears down. The modality's updates are
    // cancelled first, and just when its query is active, then the title's own record.
    if (lista) {
      if (M().Active()) M().CancelUpdates();
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  // A null field reads as "<null>", so an expectation can tell a cleared field from one holding an
  // empty string.
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  // Any row still being edited is cancelled first, which keeps the cases independent. Nova sets
  // the bank alone; a new row nevertheless carries kind "01", as the TED CIP opening case shows.
  void Nova(int banco) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    M().Insert();
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
  }
  // Puts the query in edit state on a stored row, where Nova leaves it in insert state. Emptying
  // the table first lets every call reuse key 900.
  void Existente(int banco, const std::string& modalidade, const db::Value& bancoFornecedor = {}) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE");
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
        " MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE, CODIGO_BANCO_FORNECEDOR)"
        " VALUES (900, :t, 100, :m, :b, :f)",
        {{"t", titulo}, {"m", modalidade}, {"b", banco}, {"f", bancoFornecedor}});
    // The row was written by plain SQL behind the query, so the query must be closed and opened
    // again to see it before Edit.
    M().Close();
    M().Open();
    M().Edit();
  }
  int titulo = 0;
};

TEST_F(FormasProprias, TheListsHoldTheirCodesInOrder) {
  // A bar follows every code, so an entry with an empty code still leaves a mark in the string.
  auto codigos = [](const std::vector<TFormaLancamento>& l) {
    std::string r;
    for (const auto& f : l) r += std::string(f.codigo) + "|";
    return r;
  };
  // Order matters as well as content: the dialog test picks an entry by its position in these
  // vectors, so the combo box must list them in the same order.
  EXPECT_EQ(codigos(FormasBradescoAntigo()), "01|02|03|05|07|08|31|30|");
  // The doubled bar at the end is a ninth entry whose code is empty. Choosing it is covered by the
  // blank entry case below.
  EXPECT_EQ(codigos(FormasHsbc()), "01|02|03|05|07|34|30|31||");
}

// Each kind chosen, and the same kind as the dialog opens, by the table of the page.
TEST_F(FormasProprias, EachKindLaysItsPageOutAndTheOpeningWritesNothingButTheCreditDefaults) {
  // A case has three steps: prepara builds the row, roda computes the layout and may write to that
  // row, confere checks both the returned layout and the row's fields.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::function<TLayoutFormaPropria()> roda;
    std::function<void(const TLayoutFormaPropria&)> confere;
  };
  // These build a call to be run later, after prepara has made the row. The kind and the opening
  // flag are captured by value because they are parameters of the outer lambda and would be gone
  // when the inner one runs.
  auto bradesco = [&](const char* k, bool abertura) { return [&, k, abertura] { return LayoutBradescoAntigo(k, M(), abertura); }; };
  auto hsbc = [&](const char* k, bool abertura) { return [&, k, abertura] { return LayoutHsbc(k, M(), abertura); }; };
  const std::vector<Caso> casos = {
      {"Bradesco credit on a new row", [&] { Nova(237); CM("INSTRUCAO").SetAsString("X"); }, bradesco("01", false),
       [&](const TLayoutFormaPropria& r) {
         // The sub-pages of the other kinds must be hidden explicitly, not merely left inactive,
         // so their entries are expected to exist with the value false.
         EXPECT_EQ(r.l.paginaAtiva, "TabSheet_cc");
         EXPECT_FALSE(r.l.visivel.at("TabSheet_doc") || r.l.visivel.at("TabDDA"));
         EXPECT_TRUE(r.l.visivel.at("rgTipoDocumentoBradesco"));
         EXPECT_FALSE(r.l.visivel.at("dbeHoraSaldoCcBradesco"));
         EXPECT_EQ(T("TIPO_DOCUMENTO"), "05");
         // The row came in with INSTRUCAO "X"; choosing the credit kind clears it.
         EXPECT_EQ(T("INSTRUCAO"), "<null>");
         EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "01");
       }},
      {"Bradesco TED CIP on a new row", [&] { Nova(237); }, bradesco("07", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(r.l.titulo.at("TabSheet_doc"), "TED CIP");
         // Kinds 07 and 08 differ here: 07 writes "C" to CAMPO_LIVRE and locks the amount, while
         // 08 leaves the field null and the amount open to typing.
         EXPECT_EQ(T("CAMPO_LIVRE"), "C");
         EXPECT_FALSE(r.l.editavel.at("dbeValorBradescoAntigo"));
         EXPECT_TRUE(r.l.visivel.at("dbeHoraSaldoDocBradesco"));
         // The function receives no controls, just the kind, the query and the opening flag.
         // Follow-up work on a control is therefore reported in the result.
         EXPECT_TRUE(r.cliqueTipoDocTed);
       }},
      {"Bradesco TED STR keeps the amount typed", [&] { Nova(237); }, bradesco("08", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_TRUE(r.l.editavel.at("dbeValorBradescoAntigo"));
         EXPECT_EQ(T("CAMPO_LIVRE"), "<null>");
       }},
      {"Bradesco DDA of its own bank hides the slip panel",
       [&] { Nova(237); CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237); }, bradesco("30", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(r.l.paginaAtiva, "TabDDA");
         // Panel14 depends on the supplier's bank: hidden for 237 itself and for a row with no
         // bank, shown for 341. An empty bank thus counts as the bank's own.
         EXPECT_FALSE(r.l.visivel.at("Panel14"));
       }},
      {"Bradesco DDA without a bank hides it", [&] { Nova(237); }, bradesco("30", false),
       [&](const TLayoutFormaPropria& r) { EXPECT_FALSE(r.l.visivel.at("Panel14")); }},
      {"Bradesco DDA of another bank shows it", [&] { Nova(237); CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341); },
       bradesco("30", false), [&](const TLayoutFormaPropria& r) { EXPECT_TRUE(r.l.visivel.at("Panel14")); }},
      {"Bradesco slip with a bank runs the bank's exit",
       [&] { Nova(237); CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341); }, bradesco("31", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(r.l.paginaAtiva, "TabSheet_terceiro");
         // saidaBanco carries the name of the bank edit whose exit handling is due. An empty name
         // means there is none.
         EXPECT_EQ(r.saidaBanco, "dbtCodBancoFornBradescoAntigo");
       }},
      {"Bradesco opening on TED CIP writes no channel", [&] { Nova(237); }, bradesco("07", true),
       [&](const TLayoutFormaPropria& r) {
         // The sub-page and caption are the same as when 07 is chosen, but the "C" written there
         // must not appear: opening a row must not alter its channel.
         EXPECT_EQ(r.l.titulo.at("TabSheet_doc"), "TED CIP");
         EXPECT_EQ(T("CAMPO_LIVRE"), "<null>");
         EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "01") << "the row's kind is left as it was";
         // count is used because at would throw on a missing key. A control absent from the map is
         // one the layout leaves as it is, which differs from an entry of false.
         EXPECT_EQ(r.l.visivel.count("TabDDA"), 0u) << "the DDA sub-page is left alone";
       }},
      {"Bradesco opening on credit still gives a new row its document type", [&] { Nova(237); }, bradesco("01", true),
       [&](const TLayoutFormaPropria&) { EXPECT_EQ(T("TIPO_DOCUMENTO"), "05"); }},
      {"Bradesco opening on DDA is the bank layout's", [&] { Nova(237); }, bradesco("30", true),
       [&](const TLayoutFormaPropria& r) { EXPECT_TRUE(r.l.visivel.empty()); }},
      {"HSBC credit without a bank takes HSBC", [&] { Nova(399); }, hsbc("01", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(r.l.paginaAtiva, "TabSheet1");
         EXPECT_FALSE(r.l.visivel.at("TabSheet2"));
         // The default fills an empty bank. The next case starts with 341 and expects it to
         // survive.
         EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "399");
         EXPECT_EQ(r.saidaBanco, "dbeCodBancoFornHsbc");
         EXPECT_EQ(T("TIPO_CONTA"), "1");
         EXPECT_FALSE(r.l.visivel.at("dbeCodPagInssHsbc"));
       }},
      {"HSBC credit keeps another bank", [&] { Nova(399); CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341); },
       hsbc("01", false), [&](const TLayoutFormaPropria&) { EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "341"); }},
      {"HSBC savings locks the agency", [&] { Existente(399, "01", db::Value(399)); }, hsbc("05", false),
       [&](const TLayoutFormaPropria& r) {
         // Account type is "1" for kind 01 and "2" for kind 05. The row here is a stored one, so
         // choosing a kind writes its defaults outside insert state too.
         EXPECT_EQ(T("TIPO_CONTA"), "2");
         // For savings the agency is locked while the account number stays open, so the two edits
         // must not be switched together.
         EXPECT_FALSE(r.l.editavel.at("dbAgFornHsbc"));
         EXPECT_TRUE(r.l.editavel.at("dbCcFornHsbc"));
         EXPECT_EQ(r.l.titulo.at("TabSheet1"), "Crédito em Conta Poupança");
       }},
      {"HSBC federal taxes fix the purpose and show the payment code", [&] { Nova(399); }, hsbc("34", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(T("FINALIDADE_DOC"), "95");
         // Since the kind dictates purpose 95, the radio group is locked so that it cannot be
         // changed by hand.
         EXPECT_FALSE(r.l.editavel.at("rgFinalidadeHsbc"));
         EXPECT_TRUE(r.l.visivel.at("dbeCodPagInssHsbc") && r.l.visivel.at("psqCodPagInssHsbc"));
         EXPECT_EQ(r.l.titulo.at("TabSheet1"), "Arrecadação de Tributos Federeais");
       }},
      {"HSBC another kind clears the payment code",
       [&] {
         Nova(399);
         // A value is put in first so that the null expected afterwards proves the kind clears it;
         // the edit for it is hidden at the same time.
         CM("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(3);
       },
       hsbc("03", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(T("ID_PARAMETRO_PAGAMENTO_INSS"), "<null>");
         EXPECT_FALSE(r.l.visivel.at("lblCodPagInssHsbc"));
       }},
      {"HSBC other banks' slips drop HSBC", [&] { Nova(399); CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(399); },
       hsbc("31", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(r.l.paginaAtiva, "TabSheet2");
         // Kind 31 is for slips of other banks, so 399 is removed, while the next case shows that
         // 341 stays. Kind 30 does the reverse and fills an empty bank with 399.
         EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "<null>");
         EXPECT_EQ(T("FINALIDADE_DOC"), "1");
         EXPECT_EQ(r.l.titulo.at("TabSheet2"), "Liquidação de Títulos em Carteira de Cobrança em outros Bancos");
       }},
      {"HSBC other banks' slips keep another bank", [&] { Nova(399); CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341); },
       hsbc("31", false), [&](const TLayoutFormaPropria&) { EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "341"); }},
      {"HSBC own slips default HSBC", [&] { Nova(399); }, hsbc("30", false),
       [&](const TLayoutFormaPropria& r) {
         EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "399");
         EXPECT_EQ(r.saidaBanco, "dbtCodBancoFornHsbc");
       }},
      {"HSBC opening writes nothing", [&] { Existente(399, "01"); }, hsbc("05", true),
       [&](const TLayoutFormaPropria& r) {
         // Choosing 05 would have written account type "2". On opening, the row keeps its null and
         // its stored kind "01", yet the agency is still locked, because layout applies on both
         // paths.
         EXPECT_EQ(T("TIPO_CONTA"), "<null>");
         EXPECT_NE(T("CODIGO_BANCO_FORNECEDOR"), "399") << "no bank defaulted";
         EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "01");
         EXPECT_TRUE(r.saidaBanco.empty());
         EXPECT_FALSE(r.l.editavel.at("dbAgFornHsbc"));
       }},
      {"HSBC opening on other banks' slips", [&] { Existente(399, "31", db::Value(341)); }, hsbc("31", true),
       [&](const TLayoutFormaPropria& r) {
         // The caption depends on the path: choosing 31 gives "em Carteira de Cobrança em outros
         // Bancos", opening on it gives this shorter text. Merging the two would break one of the
         // cases.
         EXPECT_EQ(r.l.titulo.at("TabSheet2"), "Liquidação de Títulos em Carteira em outros Bancos");
         // With bank 341 stored, opening still asks for the bank's exit; the previous opening
         // case, with no supplier bank given, expects none.
         EXPECT_EQ(r.saidaBanco, "dbtCodBancoFornHsbc");
       }},
      {"HSBC blank entry changes nothing", [&] { Existente(399, "03"); }, hsbc("", false),
       [&](const TLayoutFormaPropria& r) {
         // An empty map means no control is touched, and the row keeps kind "03" instead of taking
         // the blank code.
         EXPECT_TRUE(r.l.visivel.empty());
         EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "03");
       }},
  };
  // The trace puts the case's name in any failure message, which matters because the expectations
  // sit in shared lambdas.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    c.confere(c.roda());
  }
  M().Cancel();
}

TEST_F(FormasProprias, TheDialogsListsLayThePagesOutAndTheirFieldsTakeTheirDefaults) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  auto folha = [&](const std::string& nome) { return dlg.Find<ui::TabSheet>(nome); };
  // Both conditions are needed: a page must have its tab shown and also be the one its page
  // control has selected.
  auto ativa = [&](const std::string& nome) {
    return folha(nome)->TabVisible() && folha(nome)->GetPageControl()->ActivePage() == folha(nome);
  };
  // The form is shown on the new row first and the bank entered afterwards. Writing the field does
  // not leave the edit, so its exit handler is called by hand to bring up the bank's page.
  auto nova = [&](int banco) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    M().Insert();
    dlg.MainTable = &M();
    dlg.FormShow(&dlg);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
    dlg.DBEdit2Exit(dlg.DBEdit2);
  };
  // Finds the code's position and picks that entry, then lets queued events run before anything is
  // checked. A code missing from the vector picks nothing and raises no failure here, so the
  // checks after the call must catch it.
  auto escolhe = [&](ui::DBComboBox* lista, const std::vector<TFormaLancamento>& formas, const std::string& codigo) {
    for (size_t i = 0; i < formas.size(); ++i)
      if (formas[i].codigo == codigo) lista->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
  };

  // The older Bradesco page: a TED to another holder, its purpose and balance time.
  nova(237);
  EXPECT_TRUE(dlg.TabBradesco->TabVisible());
  escolhe(dlg.DBComboBox1, FormasBradescoAntigo(), "07");
  EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "07");
  EXPECT_EQ(T("DESCRICAO_MODALIDADE"), "TED CIP");
  EXPECT_TRUE(ativa("TabSheet_doc"));
  EXPECT_EQ(folha("TabSheet_doc")->Caption(), "TED CIP");
  EXPECT_TRUE(ControleSomenteLeitura(dlg.Find<ui::Control>("dbeValorBradescoAntigo")));
  // "D (Mesma Titularidade)" offers the short purposes.
  auto* tipo = dlg.Find<ui::DBRadioGroup>("rgTipoDocTedBradesco");
  // The item is selected as the user would, and the purpose is written when the group is left;
  // hence the explicit OnExit before FINALIDADE_DOC is read.
  tipo->SetItemIndex(1);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(dlg.Find<ui::RadioGroup>("rgFinalidadeDocCurtaBradesco")->isHidden());
  EXPECT_TRUE(dlg.Find<ui::RadioGroup>("rgFinalidadeDocBradesco")->isHidden());
  tipo->OnExit(tipo);
  EXPECT_EQ(T("FINALIDADE_DOC"), "1");
  // The balance time keeps D and corrects anything else to C.
  auto* hora = dlg.Find<ui::DBEdit>("dbeHoraSaldoDocBradesco");
  // The edit's exit is run on each starting value: "D" stays, "X" and an empty value both become
  // "C".
  for (auto [antes, depois] : {std::pair{"D", "D"}, std::pair{"X", "C"}, std::pair{"", "C"}}) {
    CM("CAMPO_LIVRE").SetAsString(antes);
    hora->OnExit(hora);
    EXPECT_EQ(T("CAMPO_LIVRE"), depois) << antes;
  }
  // A company name as favoured party is a person until the clerk says otherwise.
  CM("TIPO_PESSOA_FAVORECIDO").SetAsString("J");
  CM("RAZAO_SOCIAL_FAVORECIDO").SetAsString("FRIGO SUL LTDA");
  auto* nome = dlg.Find<ui::DBEdit>("DBEdit32");
  nome->OnExit(nome);
  EXPECT_EQ(T("TIPO_PESSOA_FAVORECIDO"), "F");
  // The list takes no keys.
  int tecla = Qt::Key_Down;
  // The handler takes the key by reference and sets it to 0, which marks it as consumed, so the
  // arrow cannot change the kind.
  dlg.DBComboBox1->OnKeyDown(dlg.DBComboBox1, tecla, 0);
  EXPECT_EQ(tecla, 0);
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_BradescoAntigo").empty());

  // HSBC: a credit takes HSBC and its name; the CNPJ/CPF gives a supplier payment unless chosen.
  nova(399);
  EXPECT_TRUE(dlg.TabHSBC->TabVisible());
  // The bank is emptied so that the default has something to fill; a bank already on the row would
  // be kept.
  CM("CODIGO_BANCO_FORNECEDOR").Clear();
  escolhe(dlg.DBComboBox2, FormasHsbc(), "01");
  EXPECT_TRUE(ativa("TabSheet1"));
  EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "399");
  // The code and the name arrive together: the layout writes 399, and the name matches the bank
  // row inserted in SetUp.
  EXPECT_EQ(T("BANCO_CREDITO"), "HSBC");
  auto* cnpj = dlg.Find<ui::DBEdit>("DBEdit5");
  // Leaving the edit keeps purpose "10" and turns an empty one into "20".
  for (auto [antes, depois] : {std::pair{"10", "10"}, std::pair{"", "20"}}) {
    CM("FINALIDADE_DOC").SetAsString(antes);
    cnpj->OnExit(cnpj);
    EXPECT_EQ(T("FINALIDADE_DOC"), depois) << antes;
  }
  escolhe(dlg.DBComboBox2, FormasHsbc(), "34");
  // The purpose was "20" after the loop above. Kind 34 overwrites it with 95, unlike the edit's
  // exit, which respects a value already there.
  EXPECT_EQ(T("FINALIDADE_DOC"), "95");
  EXPECT_FALSE(dlg.Find<ui::DBEdit>("dbeCodPagInssHsbc")->isHidden());
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_Hsbc").empty());
  // Its slip page takes the reader's line.
  escolhe(dlg.DBComboBox2, FormasHsbc(), "30");
  EXPECT_TRUE(ativa("TabSheet2"));
  // The packet has a leading blank and a trailing line break; the edit must receive the bare 44
  // digits.
  dlg.ComDataPacketLeitorPacket(" 39991234500000000000000000000000000000000000\r\n");
  EXPECT_EQ(dlg.Find<ui::Edit>("edtCodBarHsbc")->Text(), "39991234500000000000000000000000000000000000");
  M().Cancel();

  // A stored HSBC row opens on its kind's page.
  Existente(399, "31", db::Value(341));
  // The table is assigned before FormShow, which lays the page out from the stored kind. No bank
  // exit is simulated here, so showing the form has to be enough.
  dlg.MainTable = &M();
  dlg.FormShow(&dlg);
  EXPECT_TRUE(ativa("TabSheet2"));
  EXPECT_EQ(folha("TabSheet2")->Caption(), "Liquidação de Títulos em Carteira em outros Bancos");
  EXPECT_EQ(T("BANCO_CREDITO"), "Itaú") << "the slip's bank named";
  M().Cancel();
}

}  // namespace
}  // namespace titulo_pagar_teste
