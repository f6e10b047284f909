// The payment kinds of the fixed-list banks and the page layout by bank and
// kind, on the rows of the payable detail's modality query.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "finance/ModalidadeFormas.h"
#include "finance/ModalidadeLayout.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/tests/TituloPagarFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Screenshot.h"

namespace titulo_pagar_teste {
namespace {

// These tests check two steps on the dialog's modality query: EscolheForma, which writes a chosen
// payment kind and its defaults into the current row, and AjustaLayoutModalidade, which works out
// from that row which pages, captions and items to show. SetUp opens the detail of one payable,
// and each case then starts a pending row with Nova or Existente, fills fields, runs one of the
// two steps and reads the row back through T. The layout step also writes to the row, so its cases
// check fields as well as controls. Rows are never posted here: the next case or TearDown cancels
// them. The later tests compare the layout with the controls of the real dialog.
class FormasModalidade : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (33, 'Santander')");
    // This name is read back later: the Santander test expects BANCO_CREDITO to be "Itaú" once the
    // supplier's registered bank 341 returns.
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    titulo = Titulo({.valor = 1000});
    AbreDetalhe(titulo);
  }
  void TearDown() override {
    // A test leaves its last row pending, so the modality updates are dropped first, then Q() is
    // cancelled, and only then does the base fixture tear down. The inner check skips a modality
    // query that is not open.
    if (lista) {
      if (M().Active()) M().CancelUpdates();
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  // The 7 is the supplier whose FORNECEDOR row the Santander and PIX tests update before choosing
  // a kind, so the registered bank and key they expect come from that row.
  TContextoForma Contexto(const std::string& observacao = "") {
    return {db::Value(titulo), db::Value(7), observacao};
  }
  // A new row of the paying bank.
  void Nova(int banco) {
    // The previous case usually leaves its row in insert or edit state. Cancelling it first makes
    // the new row start without that case's values.
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    M().Insert();
    CM("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
  }
  // A stored row of the paying bank, opened for a change.
  void Existente(int banco, const std::string& modalidade) {
    if (M().State() != db::DataSetState::Browse) M().Cancel();
    // All modality rows go, so row 900 is the only one the reopened query can stand on when Edit
    // is called.
    Sql("DELETE FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE");
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR,"
        " MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE) VALUES (900, :t, 100, :m, :b)",
        {{"t", titulo}, {"m", modalidade}, {"b", banco}});
    // The row was inserted by direct SQL, so the query must be reopened to see it. Edit, where
    // Nova uses Insert, is what makes it an existing row for the defaults that apply to new rows
    // only.
    M().Close();
    M().Open();
    M().Edit();
  }
  // Looks up a kind's position in its bank's list, because EscolheForma takes a position and not a
  // code. A code missing from the list gives -1, which Escolhe passes on unchecked, so tests must
  // use codes the bank's list holds.
  int Indice(int banco, const char* codigo) {
    const auto& l = FormasLancamento(banco);
    for (size_t i = 0; i < l.size(); ++i)
      if (std::string(l[i].codigo) == codigo) return static_cast<int>(i);
    return -1;
  }
  void Escolhe(int banco, const char* codigo, const std::string& observacao = "") {
    EscolheForma(banco, Indice(banco, codigo), M(), Contexto(observacao));
  }
  // Spells NULL out as "<null>", so that an expectation can tell a cleared field from one holding
  // an empty string.
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  int titulo = 0;
};

TEST_F(FormasModalidade, TheListsHoldTheirCodesAndBradescoCaptionsKeepTheirTab) {
  // Adding or removing a kind means changing its bank's count here. For Bradesco the positions 18
  // and 31 checked below can move too, since its list is kept in alphabetical order.
  const std::pair<int, size_t> tamanhos[] = {{1, 16}, {33, 18}, {341, 23}, {356, 19}, {409, 9}, {745, 5}, {237, 33}};
  for (auto [banco, n] : tamanhos) EXPECT_EQ(FormasLancamento(banco).size(), n) << banco;
  // A bank without a fixed list gives an empty list, not an error.
  EXPECT_TRUE(FormasLancamento(399).empty());
  EXPECT_EQ(IndiceForma(237, "Tributo - IPVA\t"), 31);
  EXPECT_EQ(IndiceForma(237, "Tributo - IPVA"), -1) << "a stored caption selects only the entry with its tab";
  EXPECT_EQ(IndiceForma(237, "Pix Transferência"), 18);
  EXPECT_EQ(std::string(FormasLancamento(237)[31].codigo), "25");
  const auto& bradesco = FormasLancamento(237);
  // Alphabetical whatever the machine's locale: accents and case do not count.
  auto chave = [](const char* t) {
    // Form D splits an accented letter into its base letter and a combining mark, and the
    // expression then removes the marks. "Pix Transferência" is thus compared as "pix
    // transferencia".
    QString s = QString::fromUtf8(t).normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression("\\p{Mn}"));
    return s.toLower();
  };
  // Equal keys pass in either order, so two captions that differ only in accents or case need no
  // fixed sequence.
  EXPECT_TRUE(std::is_sorted(bradesco.begin(), bradesco.end(), [&](const TFormaLancamento& a, const TFormaLancamento& b) {
    return chave(a.descricao) < chave(b.descricao);
  }));
}

TEST_F(FormasModalidade, EachKindWritesItsCodeAndDefaults) {
  // DARF Simples fills its revenue code on a new row only.
  for (int banco : {1, 356}) {
    Nova(banco);
    Escolhe(banco, "18");
    EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "18");
    EXPECT_EQ(T("CODIGO_RECEITA_TRIBUTO"), "6106") << banco;
    EXPECT_DOUBLE_EQ(CM("VALOR_RECEITA_BRUTA_ACUMULADA").AsFloat(), 0);
    // The row is stored with kind "01" and gets its revenue code before DARF Simples is chosen, so
    // a default written regardless of the row's state would replace "0190" with "6106".
    Existente(banco, "01");
    CM("CODIGO_RECEITA_TRIBUTO").SetAsString("0190");
    Escolhe(banco, "18");
    EXPECT_EQ(T("CODIGO_RECEITA_TRIBUTO"), "0190") << banco << ": an existing row keeps its code";
  }
  // Banco do Brasil's mapping does nothing on another paying bank.
  Nova(341);
  // The row belongs to bank 341 while the call below names bank 1 and its first entry. The value
  // "41" is set beforehand to show that the mismatch leaves the row untouched, not merely empty.
  CM("MODALIDADE_PAGAMENTO").SetAsString("41");
  EscolheForma(1, 0, M(), Contexto());
  EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "41");
  // Banco Real's tributes empty the favoured party; DOC / TED does not.
  for (auto [codigo, vazio] : {std::pair{"16", true}, std::pair{"27", true}, std::pair{"03", false}}) {
    Nova(356);
    // The fields are filled before the choice, since an empty field could not show whether the
    // kind cleared it or left it alone.
    CM("RAZAO_SOCIAL_FAVORECIDO").SetAsString("FRIGO SUL LTDA");
    CM("TIPO_PESSOA_FAVORECIDO").SetAsString("J");
    Escolhe(356, codigo);
    // The comparison works both ways: with vazio true the field must be NULL, with false it must
    // have kept its value.
    EXPECT_EQ(CM("RAZAO_SOCIAL_FAVORECIDO").IsNull(), vazio) << codigo;
    EXPECT_EQ(CM("TIPO_PESSOA_FAVORECIDO").IsNull(), vazio) << codigo;
  }
  // Itaú and Bradesco keep the GPS payment code only for DARF Normal.
  for (auto [banco, codigo, fica] : {std::tuple{341, "16", true}, std::tuple{341, "17", false},
                                     std::tuple{237, "16", true}, std::tuple{237, "22", false}}) {
    Nova(banco);
    CM("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(5);
    CM("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(2100);
    Escolhe(banco, codigo);
    // The id and the code of the payment parameter must stay or go together; a row keeping just
    // one of them fails here.
    EXPECT_EQ(!CM("ID_PARAMETRO_PAGAMENTO_INSS").IsNull(), fica) << banco << " " << codigo;
    EXPECT_EQ(!CM("CODIGO_PARAMETRO_PAG_INSS").IsNull(), fica) << banco << " " << codigo;
  }
}

TEST_F(FormasModalidade, SantanderCreditNeedsASantanderAccountAndGivesTheSuppliersBankBack) {
  // The supplier is registered with bank 341, which gives the later change of kind a bank to
  // return to.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_BANCO = 341 WHERE CODIGO_FORNECEDOR = 7");
  Nova(33);
  CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
  CM("CODIGO_AGENCIA_FORNECEDOR").SetAsString("0912");
  CM("DIGITO_AGENCIA_FORNECEDOR").SetAsString("1");
  CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("44120");
  CM("DIGITO_CONTA_FORNECEDOR").SetAsString("7");
  // The box has to be expected before the choice that raises it, because EscolheForma shows it
  // during the call.
  messages->ExpectBox(
      "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!",
      ".:: Somente Transferência Bancária ::.");
  Escolhe(33, "01");
  // The choice goes through despite the message: the bank moves from 341 to 33. The clearing code
  // is "000" here and becomes "700" when the credit goes back to another bank.
  EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "33");
  EXPECT_EQ(T("CODIGO_COMPENSACAO"), "000");
  // Joins branch, branch digit, account and account digit into one text. It reads the row at each
  // call, so the same helper checks the state before and after the second choice.
  const auto conta = [&] {
    return T("CODIGO_AGENCIA_FORNECEDOR") + "-" + T("DIGITO_AGENCIA_FORNECEDOR") + "/" + T("CONTA_CORRENTE_FORNECEDOR") +
           "-" + T("DIGITO_CONTA_FORNECEDOR");
  };
  EXPECT_EQ(conta(), "0912-1/44120-7") << "only the bank changes";
  // Confirms that the box has been shown before the next kinds are chosen, so it cannot be
  // credited to a later step.
  messages->VerifyDone();
  // Another kind brings back the bank the supplier is registered with, its account as it was.
  Escolhe(33, "03");
  EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "341");
  EXPECT_EQ(T("BANCO_CREDITO"), "Itaú");
  EXPECT_EQ(T("CODIGO_COMPENSACAO"), "700");
  EXPECT_EQ(conta(), "0912-1/44120-7");
  // A Santander account asks nothing.
  Nova(33);
  // The supplier's bank already equals the paying bank, so no box is expected and the account
  // typed here must survive.
  CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(33);
  CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("130011");
  Escolhe(33, "01");
  EXPECT_EQ(T("CONTA_CORRENTE_FORNECEDOR"), "130011");
  // A kind that sends no observation warns when the title has one; the choice stands.
  Espera("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\n"
         "Por Favor verificar.");
  // The same observation is used with two kinds. "11" raises the expected warning and is still
  // written to the row; "03" below has no warning queued because it accepts the observation.
  Escolhe(33, "11", "PAGAR ANTES DAS 10H");
  EXPECT_EQ(T("MODALIDADE_PAGAMENTO"), "11");
  Escolhe(33, "03", "PAGAR ANTES DAS 10H");
}

TEST_F(FormasModalidade, PixTransferTakesTheSuppliersKeyUnlessOneWasTyped) {
  // Gives the supplier a registered key and its type, the source for a row where none was typed.
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'financeiro@frigosul.com.br'"
      " WHERE CODIGO_FORNECEDOR = 7");
  for (int banco : {341, 237}) {
    Nova(banco);
    // A bank account and a QR code are put on the row first, because a transfer by key must clear
    // both: the row may not carry two ways of reaching the supplier.
    CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
    CM("CONTA_CORRENTE_FORNECEDOR").SetAsString("88120");
    CM("PIX_QRCODE").SetAsString("000201");
    const TResultadoForma r = EscolheForma(banco, Indice(banco, "45"), M(), Contexto());
    EXPECT_TRUE(r.ativaPix);
    EXPECT_EQ(T("CHAVE_PIX"), "financeiro@frigosul.com.br") << banco;
    EXPECT_EQ(T("TIPO_CHAVE"), "02");
    EXPECT_TRUE(CM("CODIGO_BANCO_FORNECEDOR").IsNull() && CM("CONTA_CORRENTE_FORNECEDOR").IsNull() &&
                CM("PIX_QRCODE").IsNull());
    // The purpose default differs by bank for the same kind "45": "20" for Itaú and "01" for
    // Bradesco.
    EXPECT_EQ(T("FINALIDADE_DOC"), banco == 341 ? "20" : "01");
    Nova(banco);
    // This row has its own key of type "04", which must win over the supplier's registered key of
    // type "02".
    CM("TIPO_CHAVE").SetAsString("04");
    CM("CHAVE_PIX").SetAsString("7d9f0335-8dcc-4054-9bf9-0dbd61d36906");
    Escolhe(banco, "45");
    EXPECT_EQ(T("CHAVE_PIX"), "7d9f0335-8dcc-4054-9bf9-0dbd61d36906");
    // The kind changes on the same row, so this also shows that a typed key, protected from the
    // transfer's default, is still cleared by the QR code kind.
    Escolhe(banco, "47");
    EXPECT_TRUE(CM("CHAVE_PIX").IsNull() && CM("TIPO_CHAVE").IsNull()) << "a QR code takes no key";
  }
}

// The layout of a case, written out so that two runs can be compared.
std::string Descreve(const TLayoutModalidade& l) {
  // Each entry becomes a short mark, so a visible pnlFGTSBB reads "pnlFGTSBB+ " and a disabled
  // memoChave "memoChave=off ". The maps editavel and tamanhoMaximo, the field
  // saidaBancoFavorecido and the flag reabreListasBanco are not written, so the comparison of two
  // runs does not cover them.
  std::ostringstream s;
  for (const auto& [c, v] : l.visivel) s << c << (v ? "+" : "-") << " ";
  for (const auto& [c, v] : l.habilitado) s << c << (v ? "=on" : "=off") << " ";
  for (const auto& [c, v] : l.titulo) s << c << "'" << v << "' ";
  for (const auto& [g, itens] : l.itens)
    for (const auto& [i, v] : itens) s << g << "[" << i << "]" << v << " ";
  for (const auto& [g, i] : l.itemSelecionado) s << g << "=" << i << " ";
  s << l.paginaAtiva << l.montaGradeBoleto << l.entradaCodigoBarras << l.saidaFilialCitibank;
  return s.str();
}

// Runs a table of cases forwards and then backwards and compares the layouts. Each case must
// therefore set up everything it relies on, as its predecessor differs between the two runs.
TEST_F(FormasModalidade, ThePageFollowsTheKindWhateverRanBefore) {
  TEntradaLayout e;
  e.titulo.razaoSocialFornecedor = "FRIGO SUL LTDA";
  e.titulo.tipoPessoaFornecedor = "J";
  e.titulo.cgcFornecedor = "11222333000181";
  e.titulo.codigoEmpresaLocal = db::Value(1);
  // Answers with the same paying company whatever code is asked for. The Itaú slip case expects
  // this name and document in the payer fields.
  e.EmpresaLocal = [](const db::Value&) { return TEmpresaLayout{true, "FRIGORIFICO TALVO LTDA", "J", "99888777000155"}; };
  struct Caso {
    // The three steps have a fixed order: prepara builds the row, the layout is computed from it,
    // and confere checks the result together with what the layout wrote to the row.
    const char* nome;
    std::function<void()> prepara;
    std::function<void(const TLayoutModalidade&)> confere;
    std::string leiaute = "";
    std::string textoSantander = "";
  };
  const std::vector<Caso> casos = {
      {"BB bill with FGTS",
       [&] { Nova(1); CM("MODALIDADE_PAGAMENTO").SetAsString("11"); CM("PAGAMENTO_FGTS").SetAsInteger(1);
             CM("FINALIDADE_DOC").SetAsString("20"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("TabDupBancariaBB") && l.Visivel("TabTributoBB") && l.Visivel("pnlFGTSBB"));
         EXPECT_FALSE(l.Visivel("TabCreditoCCBB"));
         EXPECT_EQ(T("FINALIDADE_DOC"), "20");
       }},
      {"BB bill without FGTS",
       [&] { Nova(1); CM("MODALIDADE_PAGAMENTO").SetAsString("11"); CM("PAGAMENTO_FGTS").SetAsInteger(0); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("TabDupBancariaBB"));
         EXPECT_FALSE(l.Visivel("TabTributoBB"));
         // A new bill without FGTS gets purpose "98" from the layout. The FGTS case above sets
         // "20" beforehand and must keep it.
         EXPECT_EQ(T("FINALIDADE_DOC"), "98");
         EXPECT_TRUE(l.montaGradeBoleto);
       }},
      {"BB DARF hides a favoured party",
       [&] { Nova(1); CM("MODALIDADE_PAGAMENTO").SetAsString("16"); CM("RAZAO_SOCIAL_FAVORECIDO").SetAsString("X");
             CM("CNPJ_CPF_FAVORECIDO").SetAsString("52998224725"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("TabTributoBB") && l.Visivel("pnlDataExercicioBB") && l.Visivel("pnlValorOutrasEntidadesBB"));
         EXPECT_FALSE(l.Visivel("pnlTipoServicoTributoBB"));
         EXPECT_EQ(l.titulo.at("lblExercicioBB"), "Exercício (DDMMAAAA)");
         // Hiding the favoured party also empties it: the "X" and the document set in prepara must
         // be gone from the row.
         EXPECT_EQ(T("RAZAO_SOCIAL_FAVORECIDO"), "<null>");
         EXPECT_EQ(T("CNPJ_CPF_FAVORECIDO"), "<null>");
       }},
      {"BB credit takes the supplier as favoured",
       [&] { Nova(1); CM("MODALIDADE_PAGAMENTO").SetAsString("03"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("TabCreditoCCBB"));
         // Nothing was typed as favoured party, so the name and document come from the title's
         // supplier.
         EXPECT_EQ(T("RAZAO_SOCIAL_FAVORECIDO"), "FRIGO SUL LTDA");
         EXPECT_EQ(T("CNPJ_CPF_FAVORECIDO"), "11222333000181");
       }},
      {"Santander OCT without observation",
       [&] { Nova(33); CM("MODALIDADE_PAGAMENTO").SetAsString("35"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("TabCreditoCCSantander"));
         EXPECT_FALSE(l.Visivel("pnlObservacao"));
         // The page's caption is the kind's text handed in through textoSantander. For taxes the
         // layout puts its own prefix in front, so "GPS" becomes "Tributos e Impostos SEM código
         // de barras - GPS".
         EXPECT_EQ(l.titulo.at("TabCreditoCCSantander"), "Ordem de Crédito por Teleprocessamento - OCT");
       },
       "", "Ordem de Crédito por Teleprocessamento - OCT"},
      {"Santander authentication with observation",
       [&] { Nova(33); CM("MODALIDADE_PAGAMENTO").SetAsString("20"); },
       [&](const TLayoutModalidade& l) { EXPECT_TRUE(l.Visivel("pnlObservacao")); }},
      {"Santander tax",
       [&] { Nova(33); CM("MODALIDADE_PAGAMENTO").SetAsString("17"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("TabTributoSantander"));
         EXPECT_EQ(l.titulo.at("TabTributoSantander"), "Tributos e Impostos SEM código de barras - GPS");
         EXPECT_FALSE(l.habilitado.at("dbeReferenciaTributoSantander"));
       },
       "", "GPS"},
      {"Itaú slip shows the payer",
       [&] { Nova(341); CM("MODALIDADE_PAGAMENTO").SetAsString("30"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("pnlPagadorItau"));
         EXPECT_EQ(T("RAZAO_SOCIAL_PAGADOR"), "FRIGORIFICO TALVO LTDA");
         EXPECT_EQ(T("CNPJ_CPF_PAGADOR"), "99888777000155");
       }},
      {"Itaú utility bill hides the payer",
       [&] { Nova(341); CM("MODALIDADE_PAGAMENTO").SetAsString("13"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_FALSE(l.Visivel("pnlPagadorItau"));
         EXPECT_TRUE(l.itens.at("rgTipoServicoDupItau").at(0));
       }},
      {"Itaú QR code",
       [&] { Nova(341); CM("MODALIDADE_PAGAMENTO").SetAsString("47"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.Visivel("tbPIX"));
         // A QR code replaces the key, so key type and key are locked and only the QR code field
         // takes input.
         EXPECT_FALSE(l.habilitado.at("cxTipoChave") || l.habilitado.at("memoChave"));
         EXPECT_TRUE(l.habilitado.at("memoQRCode"));
         EXPECT_EQ(l.itemSelecionado.at("cxDBRG_itau_pix"), 2);
       }},
      {"Unibanco without a kind",
       [&] { Nova(409); CM("MODALIDADE_PAGAMENTO").Clear(); },
       [&](const TLayoutModalidade& l) {
         const auto& itens = l.itens.at("rgTipoServicoUnb");
         // With no kind set, items 0 to 3 are off and 4 and 5 on, the same pattern the service
         // type test expects for kind "04".
         for (int i = 0; i <= 3; ++i) EXPECT_FALSE(itens.at(i)) << i;
         EXPECT_TRUE(itens.at(4) && itens.at(5));
       }},
      {"CitiBank cheque shows the branch",
       [&] { Nova(745); CM("MODALIDADE_PAGAMENTO").SetAsString("073"); },
       [&](const TLayoutModalidade& l) { EXPECT_TRUE(l.Visivel("pnlFilialCCCtb") && l.saidaFilialCitibank); }},
      {"CitiBank DOC hides the branch",
       [&] { Nova(745); CM("MODALIDADE_PAGAMENTO").SetAsString("071"); },
       [&](const TLayoutModalidade& l) { EXPECT_FALSE(l.Visivel("pnlFilialCCCtb")); }},
      {"older Bradesco TED CIP on a new row",
       [&] { Nova(237); CM("MODALIDADE_PAGAMENTO").SetAsString("07"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_EQ(l.paginaAtiva, "TabSheet_doc");
         EXPECT_EQ(l.titulo.at("TabSheet_doc"), "TED CIP");
         // This default belongs to new rows. The next case runs the same kind on a stored row and
         // must find the field still NULL.
         EXPECT_EQ(T("CAMPO_LIVRE"), "C");
       }},
      {"older Bradesco TED CIP on an existing row",
       [&] { Existente(237, "07"); },
       [&](const TLayoutModalidade&) { EXPECT_EQ(T("CAMPO_LIVRE"), "<null>"); }},
      {"Bradesco CNAB 240 IPVA",
       [&] { Nova(237); CM("MODALIDADE_PAGAMENTO").SetAsString("25"); },
       [&](const TLayoutModalidade& l) {
         // The same bank 237 gets its own IPVA page only because leiaute_pagfor is "CNAB 240"; the
         // two cases before it leave that text empty and use the older pages.
         EXPECT_TRUE(l.Visivel("TabIpvaBradeco"));
         EXPECT_FALSE(l.Visivel("TabTributoBradesco") || l.Visivel("TabPix"));
         EXPECT_TRUE(l.itens.at("rgTipoServicoBradesco").at(3));
       },
       "CNAB 240"},
      {"SICOOB without a kind shows its favoured party and keeps it",
       [&] { Nova(756); CM("RAZAO_SOCIAL_FAVORECIDO").SetAsString("FRIGO SUL LTDA"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_TRUE(l.reabreListasBanco);
         EXPECT_EQ(T("RAZAO_SOCIAL_FAVORECIDO"), "FRIGO SUL LTDA");
       }},
      {"HSBC changes no sub-page",
       [&] { Nova(399); CM("MODALIDADE_PAGAMENTO").SetAsString("01"); },
       [&](const TLayoutModalidade& l) {
         EXPECT_EQ(l.visivel.size(), 2u) << "only the start's two controls";
         // Although no sub-page changes, the row is still completed: Nova left the name empty and
         // the supplier's name is now there.
         EXPECT_EQ(T("RAZAO_SOCIAL_FAVORECIDO"), "FRIGO SUL LTDA");
       }},
  };
  auto roda = [&](const std::vector<size_t>& ordem) {
    // Results are stored under the case's own index, not in running order, so the forward and the
    // reversed run can be compared element by element.
    std::vector<std::string> r(casos.size());
    for (size_t i : ordem) {
      const Caso& c = casos[i];
      c.prepara();
      // Each case works on a copy, so its file layout and Santander text cannot leak into the next
      // one.
      TEntradaLayout entrada = e;
      entrada.leiaute_pagfor = c.leiaute;
      entrada.textoFormaSantander = c.textoSantander;
      const TLayoutModalidade l = AjustaLayoutModalidade(M(), entrada);
      SCOPED_TRACE(c.nome);
      c.confere(l);
      r[i] = Descreve(l);
    }
    return r;
  };
  std::vector<size_t> ordem(casos.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
  const std::vector<std::string> primeira = roda(ordem);
  std::reverse(ordem.begin(), ordem.end());
  EXPECT_EQ(roda(ordem), primeira) << "the layout does not depend on what ran before";

  // A title paid to a favoured party gives a new row that party's account, whatever the supplier's.
  e.titulo.codigoFavorecido = 10;
  // The favoured party is added only after both runs, because roda copies e anew for each case and
  // would otherwise give it to all of them.
  e.titulo.cgcFavorecido = "33444555000163";
  e.titulo.razaoFavorecido = "BANCO FOMENTO";
  e.titulo.codigoBancoFavorecidoCce = db::Value(237);
  e.titulo.agenciaFavorecidoCce = "3021";
  e.titulo.contaFavorecidoCce = "88120";
  Nova(341);
  CM("MODALIDADE_PAGAMENTO").SetAsString("03");
  // The row starts with bank 1, so finding 237 afterwards shows that the favoured party's account
  // replaces a value already there.
  CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1);
  AjustaLayoutModalidade(M(), e);
  EXPECT_EQ(T("RAZAO_SOCIAL_FAVORECIDO"), "BANCO FOMENTO");
  EXPECT_EQ(T("CNPJ_CPF_FAVORECIDO"), "33444555000163");
  EXPECT_EQ(T("CODIGO_BANCO_FORNECEDOR"), "237");
  EXPECT_EQ(T("CONTA_CORRENTE_FORNECEDOR"), "88120");
}

// Every control the layout drives, for every bank and kind, is built on the dialog: a name the
// layout knows and no page builds would leave the clerk without that field.
TEST_F(FormasModalidade, EveryControlTheLayoutNamesIsOnTheDialog) {
  TF_Titulo_Pagar_Detalhe_Modalidade* dlg = F_Titulo_Pagar_Detalhe_Modalidade;
  ASSERT_NE(dlg, nullptr);
  TEntradaLayout e;
  e.titulo.tipoPessoaFornecedor = "J";
  e.titulo.cgcFornecedor = "11222333000181";
  // Some kinds ask for the paying company, and calling an empty std::function throws. A blank
  // company is enough, since only control names matter here.
  e.EmpresaLocal = [](const db::Value&) { return TEmpresaLayout{}; };
  struct Banco {
    int codigo;
    const char* leiaute;
    std::vector<std::string> formas;  // besides the list's own
  };
  // Bradesco stands here twice: with "CNAB 240" it takes the kinds of its list, and with an empty
  // layout the older codes written out. Banks 399, 41, 422, 637 and 756 also spell out their
  // kinds.
  const Banco bancos[] = {{1, "", {}},   {33, "", {}},  {341, "", {}},  {356, "", {}},  {409, "", {}},
                          {745, "", {}}, {237, "CNAB 240", {}},
                          {237, "", {"01", "02", "03", "05", "07", "08", "30", "31"}},
                          {399, "", {"01", "03", "31", "16"}},
                          {41, "", {"01", "03", "05", "11", "30", "45", "16"}},
                          {422, "", {"CC", "DOC", "CAB", "COB"}},
                          {637, "", {"01", "03", "11", "30", "45", "47", "16"}},
                          {756, "", {"01", "03", "11", "30", "16"}}};
  std::set<std::string> faltam;
  for (const Banco& b : bancos) {
    std::vector<std::string> formas = b.formas;
    // A bank with no codes of its own borrows those of its fixed list. Itaú thus runs 23 kinds
    // plus the blank one, 24 layouts, while the older Bradesco runs its 8 written codes plus the
    // blank one, 9 layouts.
    if (b.formas.empty() && !(b.codigo == 237 && std::string(b.leiaute).empty()))
      for (const TFormaLancamento& f : FormasLancamento(b.codigo)) formas.push_back(f.codigo);
    // A row whose kind is not chosen yet also has a layout. Its field is left NULL below, not set
    // to an empty string.
    formas.push_back("");
    for (const std::string& forma : formas) {
      Nova(b.codigo);
      if (!forma.empty()) CM("MODALIDADE_PAGAMENTO").SetAsString(forma);
      TEntradaLayout entrada = e;
      entrada.leiaute_pagfor = b.leiaute;
      const TLayoutModalidade l = AjustaLayoutModalidade(M(), entrada);
      std::vector<std::string> nomes;
      // Names are gathered from each kind of instruction, not only visibility, as a control may be
      // named just for its caption, its items or its maximum length.
      for (const auto* m : {&l.visivel, &l.habilitado, &l.editavel})
        for (const auto& [n, v] : *m) nomes.push_back(n);
      for (const auto& [n, v] : l.titulo) nomes.push_back(n);
      for (const auto& [n, v] : l.itens) nomes.push_back(n);
      for (const auto& [n, v] : l.itemSelecionado) nomes.push_back(n);
      for (const auto& [n, v] : l.tamanhoMaximo) nomes.push_back(n);
      if (!l.paginaAtiva.empty()) nomes.push_back(l.paginaAtiva);
      if (!l.saidaBancoFavorecido.empty()) nomes.push_back(l.saidaBancoFavorecido);
      // Missing names are collected with their bank and kind and reported together at the end, so
      // one run lists them all; the set drops repeats.
      for (const std::string& n : nomes)
        if (!dlg->FindComponent(n)) faltam.insert(n + " (" + std::to_string(b.codigo) + " " + forma + ")");
    }
  }
  std::string lista;
  for (const std::string& f : faltam) lista += f + "\n";
  EXPECT_TRUE(faltam.empty()) << lista;
}

// The service-type groups of the Bradesco "CNAB 240", Banco do Brasil, Real and Unibanco pages,
// Unibanco's clearing channel and Bradesco's PIX payment type: each on its bank's sub-page, bound to
// the row, with its items enabled by the kind.
TEST_F(FormasModalidade, TheServiceTypesStandOnTheirPagesAndFollowTheKind) {
  TF_Titulo_Pagar_Detalhe_Modalidade& dlg = *F_Titulo_Pagar_Detalhe_Modalidade;
  // Here the dialog computes and applies the layout itself, so it must be given the query holding
  // the row. It is reached through a global pointer, hence the table is taken away again at the
  // end of the test.
  dlg.MainTable = &M();
  struct Caso {
    int banco;
    const char* leiaute;
    const char* forma;
    const char* grupo;
    const char* folha;
    size_t itens;
    const char* primeiro;
    std::string habilitados;  // one character an item: 1 enabled, 0 disabled ("" for the whole group)
    bool grupoHabilitado = true;
  };
  // The order of this table matters: the pictures below are taken for entries 0 and 9, the
  // Bradesco and Unibanco credit pages. A row inserted before either one shifts the picture to
  // another page.
  const Caso casos[] = {
      {237, "CNAB 240", "01", "rgTipoServicoBradesco", "TabCreditoCCBradesco", 17, " Crédito em Conta",
       "11101111111111111"},
      {237, "CNAB 240", "04", "rgTipoServicoBradesco", "TabCreditoCCBradesco", 17, " Crédito em Conta",
       "00001000011111111"},
      {237, "CNAB 240", "30", "rgTipoServicoDupBradesco", "TabDupBancariaBradesco", 3, "Pagamento Fornecedores", "110"},
      {237, "CNAB 240", "19", "rgTipoServicoDupBradesco", "TabDupBancariaBradesco", 3, "Pagamento Fornecedores", "001"},
      {237, "CNAB 240", "45", "cxDBRG_tipo_do_pagamento", "TabPix", 1, " Crédito em Conta", "1"},
      {1, "", "30", "rgTipoServicoDupBB", "TabDupBancariaBB", 3, "Pagamento Fornecedores", "", false},
      {1, "", "11", "rgTipoServicoDupBB", "TabDupBancariaBB", 3, "Pagamento Fornecedores", "", true},
      {356, "", "31", "rgTipoServicoDupReal", "TabDupBancariaReal", 3, "Pagamento Fornecedores", "", false},
      {356, "", "11", "rgTipoServicoDupReal", "TabDupBancariaReal", 3, "Pagamento Fornecedores", "", true},
      {409, "", "01", "rgTipoServicoUnb", "TabCreditoCCUnb", 6, "Pagamento Salários", "111100"},
      {409, "", "04", "rgTipoServicoUnb", "TabCreditoCCUnb", 6, "Pagamento Salários", "000011"},
      {409, "", "01", "rgCamaraCompensacaoUnb", "TabCreditoCCUnb", 3, "DOC", "111"},
      {409, "", "02", "rgCamaraCompensacaoUnb", "TabCreditoCCUnb", 3, "DOC", "110"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.forma + " " + c.grupo);
    Nova(c.banco);
    // File layout and kind must both be set before the call below, which reads them to choose the
    // page and the enabled items.
    dlg.leiaute_pagfor = c.leiaute;
    CM("MODALIDADE_PAGAMENTO").SetAsString(c.forma);
    dlg.AjustaLayoutModalidade();
    auto* g = dlg.Find<ui::DBRadioGroup>(c.grupo);
    ASSERT_NE(g, nullptr);
    auto* folha = dlg.Find<ui::TabSheet>(c.folha);
    ASSERT_NE(folha, nullptr);
    EXPECT_TRUE(folha->Widget()->isAncestorOf(g)) << "on its sub-page";
    ASSERT_EQ(g->Items().size(), c.itens);
    EXPECT_EQ(g->Items().front(), c.primeiro);
    EXPECT_EQ(g->Enabled(), c.grupoHabilitado);
    std::string habilitados;
    // The loop runs over the expected text, so an empty one skips the single items and leaves only
    // the group's own state checked. In "00001000011111111", item 4 and items 9 to 16 are enabled
    // and the rest disabled.
    for (size_t i = 0; i < c.habilitados.size(); ++i) habilitados += g->RadioButton(static_cast<int>(i))->isEnabled() ? '1' : '0';
    EXPECT_EQ(habilitados, c.habilitados);
    // Review pictures of the two credit pages that gained their groups.
    const std::string foto = &c == &casos[0] ? "TF_Titulo_Pagar_Detalhe_Modalidade_BradescoCredito"
                             : &c == &casos[9] ? "TF_Titulo_Pagar_Detalhe_Modalidade_UnibancoCredito"
                                               : "";
    if (!foto.empty()) {
      // The bank's page is brought forward and the layout applied again, then waiting events are
      // handled so that the picture shows the finished page.
      dlg.MostraTabBanco();
      dlg.AjustaLayoutModalidade();
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&dlg, foto).empty());
    }
  }
  // The group writes the row's service type.
  Nova(237);
  dlg.leiaute_pagfor = "CNAB 240";
  CM("MODALIDADE_PAGAMENTO").SetAsString("30");
  dlg.AjustaLayoutModalidade();
  // A real click is used so that the value travels through the control's binding to the row. Qt
  // ignores clicks on a disabled button, so the item must be enabled, as item 1 is for kind "30"
  // in the pattern "110".
  dlg.Find<ui::DBRadioGroup>("rgTipoServicoDupBradesco")->RadioButton(1)->click();
  EXPECT_EQ(T("FINALIDADE_DOC"), "98");
  // The pending row is cancelled while the dialog still holds the table, and only then is the
  // table detached.
  M().Cancel();
  dlg.MainTable = nullptr;
}

// A new row starts with the person kind of the favoured party's document: a company's CNPJ stays
// "Jurídica" whatever kind is chosen (a fixed "Física" made the save refuse the CNPJ as a CPF).
TEST_F(FormasModalidade, ANewRowKeepsThePersonKindOfItsDocument) {
  // The person kind expected follows the document: 14 digits give "J", with or without
  // punctuation, and 11 digits give "F". Without a document the row starts as "F".
  const struct {
    int banco;
    const char* forma;
    const char* documento;
    const char* tipo;
  } casos[] = {{237, "30", "11222333000181", "J"}, {237, "30", "52998224725", "F"}, {237, "30", "", "F"},
               {1, "03", "11.222.333/0001-81", "J"},  {341, "13", "11222333000181", "J"}, {409, "01", "52998224725", "F"},
               {356, "31", "11222333000181", "J"},    {745, "071", "11222333000181", "J"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.documento);
    Nova(c.banco);
    // The document goes in before the kind is chosen, because the choice reads it to set the
    // person kind. The empty case leaves the field NULL.
    if (*c.documento) CM("CNPJ_CPF_FAVORECIDO").SetAsString(c.documento);
    Escolhe(c.banco, c.forma);
    EXPECT_EQ(T("TIPO_PESSOA_FAVORECIDO"), c.tipo);
  }
}

}  // namespace
}  // namespace titulo_pagar_teste
