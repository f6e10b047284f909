// The modality pages of Banrisul, Safra, Sofisa and SICOOB: the kinds and
// purposes each bank keeps in the database, the sub-page of the kind's group,
// the defaults of a new row, the clearing channel and PIX key of Banrisul.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/ModalidadeLayout.h"
#include "finance/ModalidadeListasBanco.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

// Four banks with the same file layout are added to the base data, plus one title of 1000 with its
// detail form open. The tests go from the pure group lookup, through layout and defaults on a row,
// to the dialog as a whole.
class ListasBanco : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    // All four banks use "CNAB 240", so what differs between them in the tests comes from the bank
    // code and not from the file layout.
    for (auto [codigo, nome] : {std::pair{41, "Banrisul"}, std::pair{422, "Safra"}, std::pair{637, "Sofisa"},
                                std::pair{756, "Sicoob"}})
      Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
          " VALUES (:c, :n, 1, 'CNAB 240')",
          {{"c", codigo}, {"n", nome}});
    titulo = Titulo({.valor = 1000});
    AbreDetalhe(titulo);
  }
  void TearDown() override {
    // Unposted edits on the modality row, then on the title, are cancelled before the base class
    // tears down. An inactive modality query is left alone.
    if (lista) {
      if (M().Active()) M().CancelUpdates();
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  // Adds one kind to a bank's list. The dialog test calls it to fill the selectors; the group and
  // layout tests add no kinds, so they exercise rules that do not need these rows.
  void Modalidade(int banco, const char* codigo, const char* descricao) {
    Sql("INSERT INTO TALVO_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
        " VALUES (:b, :c, :d)",
        {{"b", banco}, {"c", codigo}, {"d", descricao}});
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  // Null is shown as "<null>", which keeps a cleared field apart from an empty string in the
  // expectations.
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  // Leaves a row in insert state with its bank set. The kind is left to each case, because
  // defaults depend on the kind being in place when the functions run.
  void Nova(int banco) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    M().Insert();
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
  }
  // The stored row is given bar-code type 5, so a case can see whether the type was kept or
  // cleared. Reopening the query is needed to read a row inserted by plain SQL.
  void Existente(int banco, const std::string& modalidade) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE");
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
        " MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE, ID_TIPO_CODBAR) VALUES (900, :t, 100, :m, :b, 5)",
        {{"t", titulo}, {"m", modalidade}, {"b", banco}});
    M().Close();
    M().Open();
    M().Edit();
  }
  int titulo = 0;
};

// Membership of a kind in its group is exact: a piece of a code, or a code with a comma, belongs
// to no group.
TEST_F(ListasBanco, AKindBelongsToAGroupOnlyByItsWholeCode) {
  struct Caso {
    int banco;
    const char* kind;
    // The two groupings are separate lookups: one decides the page shown, the other the defaults
    // written. They may disagree for the same kind.
    GrupoModalidade layout, definicao;
  };
  using G = GrupoModalidade;
  // With bank 41, kind "05" lays out the account page but has no group for defaults, and "11" does
  // the same on the utilities page. "4" is a piece of "45" and "01, 03" joins two codes, so
  // neither matches. Groups also belong to a bank: "45" is an account kind for 41 and nothing for
  // 756, and 341 has no groups at all here.
  const Caso casos[] = {
      {41, "01", G::Conta, G::Conta},     {41, "05", G::Conta, G::Nenhum},  {41, "45", G::Conta, G::Conta},
      {41, "20", G::Boleto, G::Boleto},   {41, "11", G::Contas, G::Nenhum}, {41, "17", G::Tributo, G::Tributo},
      {41, "4", G::Nenhum, G::Nenhum},    {41, "0", G::Nenhum, G::Nenhum},  {41, "01, 03", G::Nenhum, G::Nenhum},
      {41, "", G::Nenhum, G::Nenhum},     {422, "CC", G::Conta, G::Conta},  {422, "CHQ", G::Conta, G::Conta},
      {422, "COB", G::Boleto, G::Boleto}, {422, "CA", G::Nenhum, G::Nenhum}, {422, "B", G::Nenhum, G::Nenhum},
      {422, "01", G::Nenhum, G::Nenhum},  {637, "04", G::Conta, G::Nenhum}, {637, "70", G::Conta, G::Conta},
      {637, "27", G::Tributo, G::Tributo}, {637, "47", G::Pix, G::Pix},     {637, "7", G::Nenhum, G::Nenhum},
      {756, "45", G::Nenhum, G::Nenhum},  {756, "43", G::Conta, G::Conta},  {756, "11", G::Contas, G::Nenhum},
      {341, "01", G::Nenhum, G::Nenhum}};
  for (const Caso& c : casos) {
    // The kind is quoted in the message so that a failure on the empty code can be read.
    EXPECT_EQ(GrupoLayout(c.banco, c.kind), c.layout) << c.banco << " '" << c.kind << "'";
    EXPECT_EQ(GrupoDefinicao(c.banco, c.kind), c.definicao) << c.banco << " '" << c.kind << "'";
  }
}

// The page laid out and the defaults a row takes, by bank, kind and the row's state.
TEST_F(ListasBanco, ThePageFollowsTheKindsGroupAndANewRowTakesItsDefaults) {
  // Each case prepares a row, names the kind applied before, and checks the layout, the defaults
  // and the value that kind has afterwards. One case also asks for typed-line entry; the others
  // take the false default.
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::string antes;  // the kind applied before on the page
    std::function<void(const TLayoutModalidade&, const TDefinicaoListaBanco&, const std::string& depois)> confere;
    bool linhaDigitavel = false;
  };
  // Answers the lookup of the supplier's data with fixed values: an e-mail for "chave_pix" and
  // "02" for any other column. The cases can then recognise a key that came from the supplier.
  auto fornecedor = [](const std::string& coluna) {
    return coluna == "chave_pix" ? db::Value("financeiro@frigosul.com.br") : db::Value("02");
  };
  const std::vector<Caso> casos = {
      {"Banrisul PIX keeps the bank data of a bank-data key",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("45");
         // Key kind "05" is the one that pays by bank data, so the bank and account set below must
         // survive. The next case differs by using "02" and loses them.
         CM("TIPO_CHAVE").SetAsString("05");
         CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(41);
         CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("004567");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco& d, const std::string& v) {
         EXPECT_TRUE(l.Visivel("TabCreditoCCBanrisul"));
         EXPECT_TRUE(l.habilitado.at("pnlPixBanrisul"));
         // The PIX kind writes channel "009" itself and locks the radio group, so the channel
         // cannot drift away from the kind.
         EXPECT_FALSE(l.habilitado.at("rgCamaraCompensacaoBanrisul"));
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "009");
         EXPECT_EQ(T("CONTA_CORRENTE_FORNECEDOR"), "004567");
         EXPECT_EQ(T("TIPO_CHAVE"), "05");
         EXPECT_EQ(T("CHAVE_PIX"), "financeiro@frigosul.com.br") << "an empty key comes from the supplier";
         EXPECT_EQ(l.saidaBancoFavorecido, "dbeCodBancoFornBanrisul");
         EXPECT_TRUE(d.cliqueTipoChave && l.cliqueTipoChaveBanrisul);
         // canalHabilitado has three values in these cases: 1 for kind 01, 0 for 41 and 45, and -1
         // for 05, which gets no account defaults. A plain bool could not express the last one.
         EXPECT_EQ(d.canalHabilitado, 0) << "a PIX transfer keeps the PIX channel";
         // The kind applied before is passed by reference; it went in empty and comes back as
         // "45", ready for the next change of kind.
         EXPECT_EQ(v, "45");
       }},
      {"Banrisul PIX by e-mail drops the bank data and takes the supplier's key",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("45");
         CM("TIPO_CHAVE").SetAsString("02");
         // A typed key is set on purpose: the supplier's key must replace it, not just fill a
         // blank as in the previous case.
         CM("CHAVE_PIX").SetAsString("x@y.com");
         CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(41);
         CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("004567");
       },
       "",
       [&](const TLayoutModalidade&, const TDefinicaoListaBanco&, const std::string&) {
         // An e-mail key identifies the account by itself, so the bank and the account number are
         // both removed from the row.
         EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "<null>");
         EXPECT_EQ(T("CONTA_CORRENTE_FORNECEDOR"), "<null>");
         EXPECT_EQ(T("CHAVE_PIX"), "financeiro@frigosul.com.br");
         EXPECT_EQ(T("TIPO_CHAVE"), "02");
       }},
      {"Banrisul bill kind 30 to 01 drops the bar-code type",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("01");
         // Moving from bill kind 30 to account kind 01 makes bar-code data meaningless, so type 5
         // and the 47-digit line must go. The next case moves from 03 to 01, both outside the bill
         // kinds, and keeps type 5.
         CM("ID_TIPO_CODBAR").SetAsInteger(5);
         CM("CODIGO_BARRA_BOLETO").SetAsString("23793381286000000000300000000401884340000012345");
         CM("FINALIDADE_DOC").SetAsString("3");
       },
       "30",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco& d, const std::string& v) {
         EXPECT_EQ(T("ID_TIPO_CODBAR"), "<null>");
         // The row's fields are cleared directly, while labels, the bar-code edit and the grid
         // belong to the dialog, so the function returns flags for them.
         EXPECT_TRUE(d.limpaRotulos && d.limpaCodBar && d.fechaGrade);
         EXPECT_EQ(T("CODIGO_BARRA_BOLETO"), "<null>");
         // DOC purpose "3" was already there and stays, whereas the empty TED purpose below
         // becomes "5".
         EXPECT_EQ(T("FINALIDADE_DOC"), "3") << "Banrisul writes its purposes only where empty";
         EXPECT_EQ(T("FINALIDADE_TED"), "5");
         EXPECT_EQ(T("INDICATIVO_FORMA_PAGAMENTO"), "01");
         // Kind 01 leaves the channel empty and enabled, so the user has to choose it; 41 and 45
         // come with theirs filled in and disabled.
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "<null>");
         EXPECT_EQ(d.canalHabilitado, 1);
         EXPECT_TRUE(l.habilitado.at("rgCamaraCompensacaoBanrisul"));
         EXPECT_EQ(v, "01");
       }},
      {"Banrisul 03 to 01 keeps the bar-code type",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("01");
         CM("ID_TIPO_CODBAR").SetAsInteger(5);
       },
       "03",
       [&](const TLayoutModalidade&, const TDefinicaoListaBanco& d, const std::string&) {
         // Same new kind as the case above, but the kind before was not a bill, so there is no
         // bar-code data to discard.
         EXPECT_EQ(T("ID_TIPO_CODBAR"), "5");
         EXPECT_FALSE(d.limpaRotulos);
       }},
      {"Banrisul 05 on a new row: the account page and DOC, no account defaults",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("05");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco& d, const std::string& v) {
         EXPECT_TRUE(l.Visivel("TabCreditoCCBanrisul"));
         // "700" is written by the layout step, because the defaults step has no group for kind 05
         // at this bank.
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "700");
         EXPECT_FALSE(l.habilitado.at("rgCamaraCompensacaoBanrisul"));
         EXPECT_EQ(T("FINALIDADE_TED"), "<null>");
         // The person type and contributor type are common defaults: a new row takes them even
         // when its kind has no group of its own. The TED purpose, an account default, stays null.
         EXPECT_EQ(T("TIPO_PESSOA_FAVORECIDO"), "F");
         EXPECT_EQ(T("TIPO_CONTRIBUINTE"), "2");
         EXPECT_EQ(d.canalHabilitado, -1);
         // A kind without a defaults group does not record itself as the kind applied before.
         EXPECT_EQ(v, "");
       }},
      {"Banrisul 41 is a TED",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("41");
       },
       "",
       [&](const TLayoutModalidade&, const TDefinicaoListaBanco& d, const std::string&) {
         // "018" is the TED channel here, next to "700" for DOC and "009" for PIX.
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "018");
         EXPECT_EQ(d.canalHabilitado, 0);
       }},
      {"Sofisa 03 on an existing row: DOC from the layout, no defaults",
       [&] {
         // The row is in edit state, so the layout may still set the channel but the defaults must
         // not run.
         Existente(637, "03");
         CM("FINALIDADE_DOC").SetAsString("10");
       },
       "30",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco& d, const std::string& v) {
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "700");
         EXPECT_FALSE(l.habilitado.at("rgCamaraCompensacaoSofisa"));
         EXPECT_EQ(T("FINALIDADE_DOC"), "10");
         // The kind before was 30, a change that clears the type on a new row. On a stored row
         // type 5 stays, none of the clearing flags is set, and the kind before remains "30".
         EXPECT_EQ(T("ID_TIPO_CODBAR"), "5");
         EXPECT_FALSE(d.limpaCodBar || d.fechaGrade);
         EXPECT_EQ(v, "30");
       }},
      {"Sofisa 03 on a new row: DOC from the defaults, purposes always written",
       [&] {
         Nova(637);
         CM("MODALIDADE_PAGAMENTO").SetAsString("03");
         // Purpose "10" is set so that an overwrite shows. This bank replaces it with "20", while
         // bank 41 kept its "3" in the case above.
         CM("FINALIDADE_DOC").SetAsString("10");
       },
       "",
       [&](const TLayoutModalidade&, const TDefinicaoListaBanco&, const std::string&) {
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "700");
         EXPECT_EQ(T("FINALIDADE_DOC"), "20");
       }},
      {"Sofisa 05 on an existing row clears the channel",
       [&] {
         Existente(637, "05");
         // The row starts with a channel left from another kind. Kind 05 has none of its own at
         // this bank, so the layout empties it and leaves the radio group enabled.
         CM("CODIGO_COMPENSACAO").SetAsString("018");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string&) {
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "<null>");
         EXPECT_TRUE(l.habilitado.at("rgCamaraCompensacaoSofisa"));
       }},
      {"Safra cheque hides the channel",
       [&] {
         Nova(422);
         CM("MODALIDADE_PAGAMENTO").SetAsString("CHQ");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string&) {
         // An administrative cheque uses no clearing channel, so the whole panel is hidden instead
         // of being disabled, and the shared account page takes its own caption.
         EXPECT_FALSE(l.Visivel("pnlCamaraCompensacaoSafra"));
         EXPECT_EQ(l.titulo.at("TabCreditoCCSafra"), "Cheque Administrativo");
         EXPECT_EQ(T("TIPO_DOCUMENTO"), "OUT");
         EXPECT_EQ(T("INDICATIVO_FORMA_PAGAMENTO"), "01");
       }},
      {"Safra TED on an existing row chooses and locks the TED channel",
       [&] { Existente(422, "TED"); },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string&) {
         EXPECT_TRUE(l.Visivel("pnlCamaraCompensacaoSafra"));
         EXPECT_EQ(l.titulo.at("TabCreditoCCSafra"), "DOC / TED / Crédito em Conta");
         // Existente stores no channel, so "02" comes from the layout. Channel codes depend on the
         // bank: TED is "02" here and "018" for bank 41.
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "02");
         EXPECT_FALSE(l.habilitado.at("rgCamaraCompensacaoSafra"));
         EXPECT_EQ(T("TIPO_DOCUMENTO"), "OUT");
       }},
      {"Safra collection: its caption, the grid and the slip's bank",
       [&] {
         Nova(422);
         CM("MODALIDADE_PAGAMENTO").SetAsString("COB");
         // The row carries a supplier bank, bar-code type 5 and channel "01". Going from TED to
         // COB must empty the last two, because neither fits the slip about to be entered.
         CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
         CM("ID_TIPO_CODBAR").SetAsInteger(5);
         CM("CODIGO_COMPENSACAO").SetAsString("01");
       },
       "TED",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco& d, const std::string& v) {
         EXPECT_TRUE(l.Visivel("TabDupBancariaSafra"));
         EXPECT_EQ(l.titulo.at("TabDupBancariaSafra"), "Liquidação de cobrança");
         // The layout cannot build the grid or run the exit of the slip's bank without the dialog,
         // so it asks for both through flags.
         EXPECT_TRUE(l.montaGradeBoleto && l.saidaBancoBoleto);
         EXPECT_EQ(T("ID_TIPO_CODBAR"), "<null>");
         EXPECT_EQ(T("CODIGO_COMPENSACAO"), "<null>");
         EXPECT_TRUE(d.limpaRotulos);
         EXPECT_EQ(v, "COB");
       }},
      {"SICOOB tax 17: month and year, no reference or payment code",
       [&] {
         Nova(756);
         CM("MODALIDADE_PAGAMENTO").SetAsString("17");
         // Reference "123" is set for both tax cases: kind 17 hides that panel and clears the
         // value, kind 16 shows it and keeps the value. A hidden field must not go on holding
         // data.
         CM("NUMERO_REFERENCIA_TRIBUTO").SetAsString("123");
         CM("ID_TIPO_CODBAR").SetAsInteger(5);
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco& d, const std::string&) {
         EXPECT_TRUE(l.Visivel("TabTributoSicoob"));
         EXPECT_EQ(l.titulo.at("lblExercicioSicoob"), "Exercício (MMAAAA)");
         // The length follows the caption: MMAAAA is 6 characters, while DDMMAAAA in the next case
         // is 8. Changing one without the other would cut off or overfill the date.
         EXPECT_EQ(l.tamanhoMaximo.at("dbeExercicioSicoob"), 6);
         EXPECT_FALSE(l.Visivel("pnlNumReferenciaSicoob") || l.Visivel("pnlCodigoPagamentoSicoob"));
         EXPECT_FALSE(l.Visivel("pnlFavorecidoSicoob"));
         EXPECT_EQ(T("NUMERO_REFERENCIA_TRIBUTO"), "<null>");
         // Type 5 is cleared although no kind was applied before, so entering a tax kind on a new
         // row is enough by itself.
         EXPECT_EQ(T("ID_TIPO_CODBAR"), "<null>");
         EXPECT_EQ(T("FINALIDADE_DOC"), "3");
         EXPECT_TRUE(d.limpaCodBar && d.limpaRotulos && d.fechaGrade);
       }},
      {"SICOOB tax 16: the day too, with reference and payment code",
       [&] {
         Nova(756);
         CM("MODALIDADE_PAGAMENTO").SetAsString("16");
         CM("NUMERO_REFERENCIA_TRIBUTO").SetAsString("123");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string&) {
         EXPECT_EQ(l.titulo.at("lblExercicioSicoob"), "Exercício (DDMMAAAA)");
         EXPECT_EQ(l.tamanhoMaximo.at("dbeExercicioSicoob"), 8);
         EXPECT_TRUE(l.Visivel("pnlNumReferenciaSicoob") && l.Visivel("pnlCodigoPagamentoSicoob"));
         EXPECT_EQ(T("NUMERO_REFERENCIA_TRIBUTO"), "123");
       }},
      {"SICOOB utilities follow the entry mode chosen",
       [&] {
         Nova(756);
         CM("MODALIDADE_PAGAMENTO").SetAsString("11");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string& v) {
         EXPECT_TRUE(l.Visivel("TabContasTributosComCodigoBarrasSicoob"));
         // "L" comes from contaLinhaDigitavel, which this case sets to true. The kind decides the
         // page, and the entry mode already chosen decides which edits it opens with.
         EXPECT_EQ(l.modoEntradaConta, "L");
         EXPECT_EQ(v, "") << "kind 11 takes only the common defaults";
       },
       true},
      {"Sofisa QR-code PIX clears the key and the bank data",
       [&] {
         Nova(637);
         CM("MODALIDADE_PAGAMENTO").SetAsString("47");
         // Key and bank are filled in so that their removal can be seen: a QR code carries the
         // payment data, leaving its own memo enabled and the key memo disabled.
         CM("CHAVE_PIX").SetAsString("x@y.com");
         CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
       },
       "01",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string& v) {
         EXPECT_TRUE(l.Visivel("TabPixSofisa"));
         EXPECT_TRUE(l.habilitado.at("memoQRCodeSofisa"));
         EXPECT_FALSE(l.habilitado.at("memoChavePixSofisa"));
         EXPECT_EQ(T("FINALIDADE_DOC"), "01");
         EXPECT_EQ(T("CHAVE_PIX"), "<null>");
         EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "<null>");
         EXPECT_EQ(v, "01") << "the PIX kinds leave the kind applied before";
       }},
      {"A kind in no group shows no sub-page",
       [&] {
         Nova(41);
         CM("MODALIDADE_PAGAMENTO").SetAsString("4");
       },
       "",
       [&](const TLayoutModalidade& l, const TDefinicaoListaBanco&, const std::string&) {
         // With no group, the page control itself is hidden and no active page is named, but the
         // favoured party's panel stays, as it does not depend on the group.
         EXPECT_FALSE(l.Visivel("pgFormaLancBanrisul"));
         EXPECT_TRUE(l.paginaAtiva.empty());
         EXPECT_TRUE(l.Visivel("pnlFavorecidoBanrisul"));
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    TEntradaLayout e;
    e.leiaute_pagfor = "CNAB 240";
    e.contaLinhaDigitavel = c.linhaDigitavel;
    // The layout runs first and the defaults second, on the same row. Both may write fields, so
    // confere sees their combined effect.
    const TLayoutModalidade l = AjustaLayoutModalidade(M(), e);
    EXPECT_TRUE(l.reabreListasBanco);
    // Copied because the case table is const and the defaults function may change this value.
    std::string v = c.antes;
    const int banco = CM("CODIGO_BANCO_MODALIDADE").AsInteger();
    const TDefinicaoListaBanco d = DefineModalidadeListaBanco(banco, M(), v, fornecedor);
    c.confere(l, d, v);
  }
  M().Cancel();
}

TEST_F(ListasBanco, BanrisulsChannelAndKeyKindDecideWhatIsTyped) {
  // The key kind: the account is typed for bank data, no kind, or while the key kind is disabled.
  const std::tuple<bool, const char*, bool> tipos[] = {
      {true, "05", true}, {true, "", true}, {false, "01", true}, {true, "01", false}, {true, "04", false}};
  // A disabled key kind wins over its value: "01" leaves the account editable when disabled and
  // locks it when enabled. An enabled but empty kind counts as bank data, like "05".
  for (const auto& [habilitado, tipo, editavel] : tipos)
    EXPECT_EQ(ContaBanrisulEditavel(habilitado, tipo), editavel) << habilitado << " " << tipo;

  // The PIX channel: the PIX transfer keeps its key; another kind loses it and is refused.
  struct Caso {
    // aceito is the function's return value, pix its output argument, and chaveFica tells whether
    // key and key kind both remain on the row.
    const char* kind;
    const char* canal;
    bool aceito, pix, chaveFica;
  };
  // With channel "009", kind 45 is accepted and keeps the key; kind 41 is refused and loses it,
  // though pix is still reported true. With "018" or "700" the channel is accepted, and the key
  // goes because it is no longer a PIX payment.
  const Caso casos[] = {{"45", "009", true, true, true},
                        {"41", "009", false, true, false},
                        {"41", "018", true, false, false},
                        {"", "700", true, false, false}};
  Nova(41);
  for (const Caso& c : casos) {
    // One new row serves all the cases, so every field is written again on each pass; the previous
    // call may have cleared the key and its kind.
    CM("MODALIDADE_PAGAMENTO").SetAsString(c.kind);
    CM("CODIGO_COMPENSACAO").SetAsString(c.canal);
    CM("TIPO_CHAVE").SetAsString("02");
    CM("CHAVE_PIX").SetAsString("financeiro@frigosul.com.br");
    bool pix = false;
    EXPECT_EQ(CanalBanrisul(M(), true, pix), c.aceito) << c.kind << " " << c.canal;
    EXPECT_EQ(pix, c.pix) << c.kind << " " << c.canal;
    EXPECT_EQ(!CM("CHAVE_PIX").IsNull() && !CM("TIPO_CHAVE").IsNull(), c.chaveFica) << c.kind << " " << c.canal;
  }
  // Starts as true so that the false expected below proves the function wrote it. The loop above
  // starts from false for the opposite reason.
  bool pix = true;
  CM("MODALIDADE_PAGAMENTO").SetAsString("45");
  CM("CODIGO_COMPENSACAO").SetAsString("009");
  CanalBanrisul(M(), false, pix);
  EXPECT_FALSE(pix) << "a disabled channel enables nothing";
  M().Cancel();
}

// Through the dialog: the selectors offer the paying bank's own kinds, a chosen kind lays out its
// page, and Banrisul's PIX controls follow the kind and the key kind.
TEST_F(ListasBanco, TheDialogOffersTheBanksOwnKindsAndLaysOutTheChosenOne) {
  // Kinds and purposes are stored for two banks so that a selector failing to filter by bank would
  // show foreign entries.
  Modalidade(41, "01", "Crédito em Conta Corrente");
  Modalidade(41, "45", "Transferências via PIX");
  Modalidade(41, "30", "Liquidação de Títulos do Próprio Banco");
  Modalidade(41, "16", "Tributo - DARF Normal");
  Modalidade(756, "11", "Contas e Tributos com Código de Barras");
  Modalidade(756, "31", "Liquidação de Títulos de Outros Bancos");
  Sql("INSERT INTO TALVO_FIN.FINALIDADE_DOC_PAGTO_BANCO VALUES (41, '20', 'Pagamento a Fornecedores')");
  Sql("INSERT INTO TALVO_FIN.FINALIDADE_DOC_PAGTO_BANCO VALUES (756, '01', 'Crédito em Conta')");
  // The supplier's key must be stored before the PIX kind is chosen, since that choice copies it
  // to the row. The check on CHAVE_PIX below relies on supplier 7 being the title's own.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'financeiro@frigosul.com.br'"
      " WHERE CODIGO_FORNECEDOR = 7");
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  auto folha = [&](const std::string& nome) { return dlg.Find<ui::TabSheet>(nome); };
  auto ativa = [&](const std::string& nome) {
    return folha(nome)->TabVisible() && folha(nome)->GetPageControl()->ActivePage() == folha(nome);
  };
  // The form is shown on the new row before the bank is known. Setting the field does not fire the
  // edit's exit, so it is called directly to bring up the bank's page and its lists.
  auto nova = [&](int banco) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    M().Insert();
    dlg.MainTable = &M();
    dlg.FormShow(&dlg);
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
    dlg.DBEdit2Exit(dlg.DBEdit2);
  };
  // The entries come from the database, so the position is looked up by key instead of being
  // fixed. If the key is missing nothing is picked, and the checks that follow have to notice.
  auto escolhe = [&](int banco, const std::string& codigo) {
    ui::DBLookupComboBox* s = dlg.SeletorModalidade(banco);
    for (size_t i = 0; i < s->List().size(); ++i)
      if (s->List()[i].key == codigo) s->PickItem(static_cast<int>(i));
    ui::Application::ProcessMessages();
  };
  auto textos = [](ui::DBLookupComboBox* c) {
    std::vector<std::string> r;
    for (const auto& e : c->List()) r.push_back(e.key + " " + e.display);
    return r;
  };

  nova(41);
  EXPECT_TRUE(dlg.tabBanrisul->TabVisible());
  // Kind 16 comes last because "Tributo" sorts after "Transferências"; sorting by code would have
  // put it second.
  EXPECT_EQ(textos(dlg.SeletorModalidade(41)),
            (std::vector<std::string>{"01 Crédito em Conta Corrente", "30 Liquidação de Títulos do Próprio Banco",
                                      "45 Transferências via PIX", "16 Tributo - DARF Normal"}))
      << "Banrisul's kinds by description, none of SICOOB's";
  EXPECT_EQ(textos(dlg.Find<ui::DBLookupComboBox>("cmbFinalidadeDocBanrisul")),
            std::vector<std::string>{"20 Pagamento a Fornecedores"});

  escolhe(41, "45");
  EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "45");
  EXPECT_EQ(T("DESCRICAO_MODALIDADE"), "Transferências via PIX");
  EXPECT_TRUE(ativa("TabCreditoCCBanrisul"));
  EXPECT_EQ(T("CODIGO_COMPENSACAO"), "009");
  EXPECT_EQ(T("CHAVE_PIX"), "financeiro@frigosul.com.br") << "the supplier's key";
  EXPECT_TRUE(dlg.Find<ui::Control>("pnlPixBanrisul")->Enabled());
  EXPECT_FALSE(dlg.Find<ui::Control>("rgCamaraCompensacaoBanrisul")->Enabled());
  // Kind 45 arrived with the supplier's e-mail key, kind "02", so the account is read-only until
  // bank data is selected below.
  EXPECT_TRUE(ControleSomenteLeitura(dlg.Find<ui::Control>("dbCcFornBanrisul"))) << "an e-mail key pays no account";
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_Banrisul").empty());
  // "Dados Bancários" opens the account; the key kind keeps the key typed.
  dlg.ckb_Banrisul_tipo_chave_pix->SetItemIndex(4);
  ui::Application::ProcessMessages();
  EXPECT_EQ(T("TIPO_CHAVE"), "05");
  EXPECT_FALSE(ControleSomenteLeitura(dlg.Find<ui::Control>("dbCcFornBanrisul")));
  EXPECT_TRUE(dlg.Find<ui::Control>("psqBancoBanrisul1")->Enabled());
  EXPECT_EQ(T("CHAVE_PIX"), "financeiro@frigosul.com.br");
  dlg.ckb_Banrisul_tipo_chave_pix->SetItemIndex(0);
  ui::Application::ProcessMessages();
  EXPECT_TRUE(ControleSomenteLeitura(dlg.Find<ui::Control>("dbCcFornBanrisul")));
  // The length allowed for the key follows its kind: the first item limits it to 14 characters.
  // The selection then moves to another item before the next step.
  EXPECT_EQ(dlg.edt_Banrisul_chave_pix->MaxLength(), 14);
  dlg.ckb_Banrisul_tipo_chave_pix->SetItemIndex(1);
  ui::Application::ProcessMessages();

  // A DOC kind: the PIX channel is refused and takes the key with it.
  escolhe(41, "01");
  EXPECT_TRUE(dlg.Find<ui::Control>("rgCamaraCompensacaoBanrisul")->Enabled());
  EXPECT_FALSE(dlg.Find<ui::Control>("pnlPixBanrisul")->Enabled());
  // The channel is written to the field and the click handler called afterwards, since setting the
  // field is not a click. The key is filled in again so that its removal can be checked.
  CM("CODIGO_COMPENSACAO").SetAsString("009");
  CM("CHAVE_PIX").SetAsString("financeiro@frigosul.com.br");
  // The expected box has to be announced before the click that raises it. VerifyDone then confirms
  // it was really shown.
  messages->ExpectBox("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
                      ".:: Opção Não Disponível ::.");
  // Refusal ends in an abort, not a plain return, so the caller's remaining steps do not run. The
  // key has been cleared by then.
  EXPECT_THROW(dlg.CanalCompensacaoClick(41), ui::EAbort);
  messages->VerifyDone();
  EXPECT_TRUE(CM("CHAVE_PIX").IsNull());

  // A tax kind: its year of 8 characters; the favoured party goes.
  escolhe(41, "16");
  EXPECT_TRUE(ativa("TabTributoBanrisul"));
  EXPECT_EQ(dlg.Find<ui::Label>("lblExercicioBanrisul")->Caption(), "Exercício (DDMMAAAA)");
  EXPECT_EQ(dlg.Find<ui::Edit>("dbeExercicioBanrisul")->MaxLength(), 8);
  // Moving from an account kind to a tax kind also clears the favoured party's name from the row.
  EXPECT_TRUE(CM("RAZAO_SOCIAL_FAVORECIDO").IsNull());

  // SICOOB: its own kinds; a slip from another bank on its bill page, the utilities by bar code.
  nova(756);
  // Two entries are the ones stored for bank 756; the four of bank 41 must have left with the
  // change of bank.
  EXPECT_EQ(dlg.SeletorModalidade(756)->List().size(), 2u);
  escolhe(756, "31");
  EXPECT_TRUE(ativa("TabDupBancariaSicoob"));
  EXPECT_EQ(T("FINALIDADE_DOC"), "3");
  EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Titulo_Pagar_Detalhe_Modalidade_Sicoob").empty());
  // The reader's line lands in this page's bar-code edit.
  dlg.ComDataPacketLeitorPacket("  23793381286000000000300000000401884340000012345 \r\n");
  EXPECT_EQ(dlg.Find<ui::Edit>("edtCodBarSicoob")->Text(), "23793381286000000000300000000401884340000012345");
  escolhe(756, "11");
  EXPECT_TRUE(ativa("TabContasTributosComCodigoBarrasSicoob"));
  // The check passes if the edit is disabled or read-only, since either one stops typing. It is
  // the dialog's counterpart of the "L" case above, here without typed-line entry chosen.
  EXPECT_FALSE(dlg.Find<ui::Control>("dbeLinDig1Sicoob")->Enabled() &&
               !ControleSomenteLeitura(dlg.Find<ui::Control>("dbeLinDig1Sicoob")))
      << "the utilities open on the bar code";
  M().Cancel();
}

}  // namespace
}  // namespace titulo_pagar_teste
