// Printing from the issued-invoice list: what the configured layout finds
// when it is called, which invoices reach the layout and the NF-e generator,
// the value check, the first-number dialog and its refusals, and what stays
// marked printed when a layout fails half-way.
#include "database/Schema.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Numero_Nota.h"
#include "billing/tests/ImpressaoNotaTeste.h"
#include "foundation/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Events.h"

namespace impressao {
namespace {

// A number typed in the test, read as the platform reads one ('.' the decimal point, whatever the locale).
double NumeroDoTexto(const std::string& texto) {
  // A text that cannot be read marks the test as failed but does not stop it.
  double v = 0;
  if (!db::ReadCNumber(texto.data(), texto.data() + texto.size(), v)) ADD_FAILURE() << "not a number: " << texto;
  return v;
}

const char* kSemSelecao = "ATENÇÃO: É necessário selecionar a(s) nota(s) !";
const char* kNaoImprimiu = "Não foi possível executar a impressão da(s) nota(s)!";
// The leading blank is part of the message, and the comparisons are exact.
const char* kJaExiste = " Já existe uma Nota impressa com este mesmo número!";

// What the layout found when it was called.
struct Visto {
  // The fields start with values that a correct call changes, so a layout that was not called
  // cannot pass for one that found everything in place.
  bool formulario = false;
  std::vector<int> chave0;
  std::string clausulaIn;
  bool sqlImpressao = false;
  // -1 differs from the 0 expected when forms are not controlled, and from the first numbers the
  // tests expect.
  double controla = -1, numeroInicial = -1;
  int atual = 0;
  bool listaAberta = false, controlesLigados = false, abertos = false;
};

class Impressao : public ImpressaoNotaTeste {
protected:
  void SetUp() override {
    ImpressaoNotaTeste::SetUp();
    // Everything is copied during the call, because the stores and the open queries are only
    // promised to the layout while it runs.
    layoutNota = [this](TF_Nota_Faturada& f) {
      // Two things are checked: the form is the fixture's own, and the raw argument is the address
      // of the global variable and not of the form.
      visto.formulario = &f == form && argumentoNota == &F_Nota_Faturada;
      visto.chave0 = ChavesClausula(0);
      visto.clausulaIn = f.clausula_in;
      visto.sqlImpressao = !f.sql_impressao.empty() && f.sql_impressao == f.Q_Imprime_Nota.SQL().Text();
      visto.controla = f.controla_formulario;
      visto.numeroInicial = f.numero_nota_inicial;
      visto.listaAberta = f.Q_Nota_Fiscal.Active();
      visto.atual = static_cast<int>(f.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger());
      visto.controlesLigados = !f.Q_Nota_Fiscal.ControlsDisabled();
      visto.abertos = f.Q_Parametros.Active() && f.Q_VerificaMarchant.Active() && f.Q_VerificaDistribuicao.Active();
    };
  }

  // The number dialog answers with the number typed (empty: the proposal as
  // shown), OK or Cancel; the proposal it showed is kept.
  void NumeroDigitado(const std::string& texto, bool ok = true) {
    // Sets the answer for the number dialogs that follow until it is called again. A "-" empties
    // the field, an empty text leaves the proposal, and other text is typed in as a number.
    dialogs->On("TF_Numero_Nota", [this, texto, ok](ui::Form& f) {
      auto& d = dynamic_cast<TF_Numero_Nota&>(f);
      // Read before the field is changed, or the typed number would be recorded as the proposal.
      proposto = d.CurrencyEdit1->Text();
      if (texto == "-") d.CurrencyEdit1->setText("");
      else if (!texto.empty()) d.CurrencyEdit1->SetValue(NumeroDoTexto(texto));
      (ok ? d.B_OK : d.B_Cancela)->Click();
      // The click has already answered the dialog, so the handler adds no result of its own.
      return ui::mrNone;
    });
  }

  Visto visto;
  std::string proposto;
};

// The two kinds of company hand over the selection in different places. For the meat-packer, 103
// (C) and 104 (R) drop out and 101, 102 and 105 stand under key 0. For the trading company key 0
// stays empty and clausula_in holds the keys in the order they were marked.
TEST_F(Impressao, TheLayoutGetsTheFormsAddressWithTheSelectionWhereItsBranchReadsIt) {
  struct Caso {
    const char* nome;
    int empresa;
    double romaneio;
    std::vector<int> selecao;
    std::vector<int> chave0;
    std::string clausulaIn;
  } casos[] = {
      {"meat-packer: scratch key 0, cancelled and denied left out", 1, 1, {105, 103, 101, 104, 102},
       {101, 102, 105}, ""},
      {"trading company: the key list, in selection order", 2, 2, {202, 201}, {}, "202,201"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", c.empresa}});
    // What an earlier run left in both stores is gone.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 999)");
    // The second case works on the same form, so the 999 set next stands for the remains of an
    // earlier print in the form, as the inserted row does in the table.
    Abre(c.romaneio);
    form->clausula_in = "999";
    Seleciona(c.selecao);
    // Reset, so that what the first case recorded cannot satisfy the second.
    visto = {};
    chamadasNota = 0;
    form->b_imprime_notaClick(form->b_imprime_nota);
    ASSERT_EQ(chamadasNota, 1);
    EXPECT_TRUE(visto.formulario) << "the address of F_Nota_Faturada";
    EXPECT_EQ(visto.chave0, c.chave0);
    EXPECT_EQ(visto.clausulaIn, c.clausulaIn);
    EXPECT_TRUE(visto.sqlImpressao);
    EXPECT_EQ(visto.controla, 0);
    EXPECT_TRUE(visto.listaAberta);
    // Building the stores walks the selected rows, yet the layout must find the starting row: 102
    // in the first case, 201 in the second.
    EXPECT_EQ(visto.atual, c.selecao.back()) << "the row current when the print started";
    EXPECT_TRUE(visto.controlesLigados);
    EXPECT_TRUE(visto.abertos);
  }
}

TEST_F(Impressao, NothingSelectedOrTheCurrentRowUnmarkedAsksForASelection) {
  Abre();
  for (bool marcaOutra : {false, true}) {
    SCOPED_TRACE(marcaOutra);
    Seleciona(marcaOutra ? std::vector<int>{101} : std::vector<int>{});
    // Invoice 101 stays marked while the cursor stands on 105, which is not marked. One mark
    // elsewhere in the list is not enough to print.
    if (marcaOutra) form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(105));
    messages->ExpectDlg(kSemSelecao, ui::mtInformation, ui::mbOK);
    EXPECT_THROW(form->b_imprime_notaClick(nullptr), ui::EAbort);
  }
  EXPECT_EQ(chamadasNota, 0);
}

// Blanks around the configured name are ignored, but case counts. The name must also belong to an
// invoice export whose layout is registered; otherwise the user gets an error message and the
// click returns without an exception.
TEST_F(Impressao, AConfiguredNameIsCalledOnlyWhenItIsAnInvoiceExportWithItsLayout) {
  struct Caso {
    const char* nome;
    db::Value configurado;
    bool chamado;
  } casos[] = {
      {"the export, blanks around it", db::Value("  ex_impressao_nota_saida_kalumbo "), true},
      {"empty", db::Value(""), false},
      {"null", db::Value(), false},
      {"no export of that name", db::Value("ex_impressao_nota_saida_inexistente"), false},
      {"an export whose layout is not there yet", db::Value("ex_impressao_nota_saida_bralmira"), false},
      {"an export of another kind", db::Value("ex_impressao_duplicata_dranvik"), false},
      {"a name differing in case", db::Value("EX_IMPRESSAO_NOTA_SAIDA_KALUMBO"), false},
  };
  Abre();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Configura("IMPRIME_NOTA_SAIDA", c.configurado);
    Seleciona({101});
    chamadasNota = chamadasDuplicata = 0;
    if (!c.chamado) messages->ExpectDlg(kNaoImprimiu, ui::mtError, ui::mbOK);
    form->b_imprime_notaClick(nullptr);
    EXPECT_EQ(chamadasNota, c.chamado ? 1 : 0);
    // The duplicate layout is registered and could run, so this count shows that the export of
    // another kind was refused because of its kind.
    EXPECT_EQ(chamadasDuplicata, 0);
  }
}

// Invoices in C and R are dropped after the selection check, so the selection counts as made and
// the layout runs with nothing to print.
TEST_F(Impressao, OnlyCancelledOrDeniedSelectedStillCallsTheLayoutWithEmptyStores) {
  Abre();
  Seleciona({103, 104});
  form->b_imprime_notaClick(nullptr);
  EXPECT_EQ(chamadasNota, 1);
  EXPECT_TRUE(visto.chave0.empty());
  EXPECT_EQ(visto.clausulaIn, "");
}

// Without NF-e only the layout runs. In production the generator takes the invoices, and those
// without fiscal validity go to a preview instead. In homologation the generator takes both kinds
// and the layout runs as well. The cancelled invoice 103 is marked in each case and must not
// appear among the keys.
TEST_F(Impressao, ElectronicInvoicesGoToTheGeneratorByEnvironmentAndCategory) {
  struct Caso {
    const char* nome;
    int utilizaNfe, ambiente, semValidade;  // the category of invoice 105
    std::vector<int64_t> chaves;            // handed to the generator; none: not called
    bool gerador, documento, layout;
  } casos[] = {
      {"no NF-e: the layout only", 0, 1, 0, {}, false, false, true},
      {"production", 1, 1, 0, {101, 102, 105}, true, false, false},
      {"production, a document without fiscal validity", 1, 1, 1, {101, 102}, true, true, false},
      {"homologation: every invoice, and the layout", 1, 2, 1, {101, 102, 105}, true, false, true},
  };
  dialogs->On("TF_Preview", [](ui::Form&) { return ui::mrOk; });
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Parametro("UTILIZA_NFE", c.utilizaNfe);
    Parametro("IDENTIFICACAO_AMBIENTE_NFE", c.ambiente);
    // Category 2 is the one the fixture created with GERA_DOC_SEM_VALIDADE_FISCAL = 1, so only
    // invoice 105 changes its kind.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = :c WHERE SEQUENCIAL_NOTA_SAIDA = 105",
        {{"c", c.semValidade ? 2 : 1}});
    Abre();
    Seleciona({101, 102, 103, 105});
    nfe.clear();
    chamadasNota = 0;
    // The counter runs on through the cases, so each case compares the difference.
    const int previas = dialogs->Count("TF_Preview");
    form->b_imprime_notaClick(nullptr);
    ASSERT_EQ(nfe.size(), c.gerador ? 1u : 0u);
    if (c.gerador) {
      EXPECT_EQ(nfe[0].nronf, c.chaves);
      EXPECT_EQ(nfe[0].count, static_cast<int>(c.chaves.size()));
      EXPECT_EQ(nfe[0].tpnf, "F");
      EXPECT_EQ(nfe[0].nfini, -1) << "forms not numbered";
      EXPECT_EQ(nfe[0].funcaoEmissor, 1);
      EXPECT_TRUE(nfe[0].visivel);
    }
    EXPECT_EQ(dialogs->Count("TF_Preview") - previas, c.documento ? 1 : 0);
    EXPECT_EQ(chamadasNota, c.layout ? 1 : 0);
  }
}

// Load list 1 contributes 101, 102 and 105, and 103 and 104 drop out, so 250 new invoices make
// 253. The new keys start at 3000000000, above 2147483647, the largest signed 32-bit number. They
// are bound as doubles, which hold whole numbers of this size exactly.
TEST_F(Impressao, MoreThanTwoHundredElectronicInvoicesAreHandedOverWhole) {
  Parametro("UTILIZA_NFE", 1);
  for (int i = 0; i < 250; ++i)
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, SITUACAO,"
        " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)"
        " VALUES (:k, 1, :k, '1', 'NF', 'G', 1, 11, 100, 1, 10)",
        {{"k", 3000000000.0 + i}});
  Abre();
  // Marks the whole list through the form's own button, and not row by row as Seleciona does.
  form->b_SelecionarClick(nullptr);
  form->b_imprime_notaClick(nullptr);
  ASSERT_EQ(nfe.size(), 1u);
  EXPECT_EQ(nfe[0].count, 253);
  EXPECT_EQ(nfe[0].nronf.back(), 3000000249LL) << "keys past 32 bits kept whole";
}

TEST_F(Impressao, ValueDivergenceAsksOrBlocksByTheParameter) {
  // Order 11's title does not add up to its invoice (1.000,00).
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR)"
      " VALUES (1, 1, '501-1', 1234.5)");
  // The title reaches the invoice through this row: 1234.50 against the 1000.00 of invoice 101,
  // both for order 11.
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PEDIDO) VALUES (1, 101, 11)");
  struct Caso {
    const char* nome;
    int trava;
    bool responde;  // "&Sim"; else the other button
    bool imprime;
    // Name of the picture to take of the dialog; null takes none.
    const char* foto;
  } casos[] = {
      {"warning, continued", 0, true, true, "TF_Faturamento_Mensagem-pergunta"},
      {"warning, declined", 0, false, false, nullptr},
      {"blocking, left with its button", 1, false, false, "TF_Faturamento_Mensagem-bloqueio"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET TRAVAR_FAT_VALOR_DIVERGENTE = :t WHERE CODIGO_EMPRESA = 1", {{"t", c.trava}});
    Abre();
    Seleciona({101});
    std::string l1, l2, b2;
    bool simVisivel = true;
    int esquerda = 0;
    QColor cor;
    // The handler writes into this round's locals, so it is registered anew for each case.
    dialogs->On("TF_Faturamento_Mensagem", [&](ui::Form& f) {
      auto& m = dynamic_cast<TF_Faturamento_Mensagem&>(f);
      l1 = m.Label1->Caption();
      l2 = m.Label2->Caption();
      simVisivel = m.BitBtn3->Visible();
      b2 = m.BitBtn2->Caption();
      esquerda = m.BitBtn2->Left();
      cor = m.BitBtn2->palette().color(QPalette::ButtonText);
      if (c.foto) { EXPECT_FALSE(Foto(&m, c.foto).empty()); }
      (c.responde ? m.BitBtn3 : m.BitBtn2)->Click();
      return ui::mrNone;
    });
    chamadasNota = 0;
    // Declining the warning and leaving the blocking dialog end alike: the click raises EAbort and
    // no layout is called.
    if (c.imprime) form->b_imprime_notaClick(nullptr);
    else EXPECT_THROW(form->b_imprime_notaClick(nullptr), ui::EAbort);
    EXPECT_EQ(chamadasNota, c.imprime ? 1 : 0);
    // The grid must be connected again after an abort too, or the list would stop following its
    // query.
    EXPECT_FALSE(form->Q_Nota_Fiscal.ControlsDisabled());
    EXPECT_EQ(l1, "O Valor do Pedido 11 (R$ 1.000,00) não confere ");
    // When blocking, the Yes button is hidden and the other one becomes a plain exit: new caption,
    // moved from 320 to 240, and black where the warning has red.
    if (c.trava) {
      EXPECT_EQ(l2, "com o valor do Título (R$ 1.234,50)!");
      EXPECT_FALSE(simVisivel);
      EXPECT_EQ(b2, "&Sair");
      EXPECT_EQ(esquerda, 240);
      EXPECT_EQ(cor, QColor(Qt::black));
    } else {
      EXPECT_EQ(l2, "com o valor do Título (R$ 1.234,50)! Deseja continuar?");
      EXPECT_TRUE(simVisivel);
      EXPECT_EQ(b2, "&Não");
      EXPECT_EQ(esquerda, 320);
      EXPECT_EQ(cor, QColor(Qt::red));
    }
  }
}

TEST_F(Impressao, TheFirstNumberIsProposedFromItsSource) {
  // With the forms controlled, the print asks for the first number before anything goes out.
  Configura("CONTROLA_FORMULARIO", 1);
  struct Caso {
    const char* nome;
    int empresa;
    double romaneio;
    int utilizaNfe, ambiente;
    std::string proposto;
  } casos[] = {
      // Highest number of the category's series and species + 1 (the series-9 invoice 900 does not count).
      {"meat-packer", 1, 1, 0, 1, "701"},
      {"meat-packer, NF-e in homologation", 1, 1, 1, 2, "701"},
      {"NF-e in production: the NF-e numbering", 1, 1, 1, 1, "3001"},
      {"trading company: the company's last sequence + 1", 2, 2, 0, 1, "41"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", c.empresa}});
    Parametro("UTILIZA_NFE", c.utilizaNfe, c.empresa);
    Parametro("IDENTIFICACAO_AMBIENTE_NFE", c.ambiente, c.empresa);
    Abre(c.romaneio);
    Seleciona({c.empresa == 1 ? 101 : 201});
    // The empty text accepts the proposal, so the number the form keeps must equal the one shown.
    NumeroDigitado("");
    nfe.clear();
    visto = {};
    form->b_imprime_notaClick(nullptr);
    EXPECT_EQ(proposto, c.proposto);
    EXPECT_EQ(form->v_aux, c.proposto);
    EXPECT_EQ(form->numero_nota_inicial, NumeroDoTexto(c.proposto));
    // The generator gets the confirmed number in both environments: 701 in homologation, 3001 in
    // production.
    if (c.utilizaNfe == 1) {
      ASSERT_EQ(nfe.size(), 1u);
      EXPECT_EQ(nfe[0].nfini, NumeroDoTexto(c.proposto)) << "the confirmed first number";
    }
    // In production the layout is not called and visto keeps its -1, so its number is checked only
    // in the other cases.
    if (c.utilizaNfe == 0 || c.ambiente == 2) { EXPECT_EQ(visto.numeroInicial, NumeroDoTexto(c.proposto)); }
  }
}

// The test's layout writes nothing back, so the highest number stays 700 and each case is offered
// 701 again. Accepting it asks nothing. Another number needs a Yes, and even then 700 is refused
// because invoice 300 holds it.
TEST_F(Impressao, AChangedNumberIsConfirmedAndANumberInUseOrInvalidIsRefused) {
  Configura("CONTROLA_FORMULARIO", 1);
  Abre();
  const std::string pergunta =
      "A última Nota de Saída impressa foi a 701\r\nConfirma a Impressão da Nota de número: 800?";
  struct Caso {
    const char* nome;
    std::string digitado;
    bool ok;
    std::vector<std::pair<std::string, int>> mensagens;  // text, answer
    bool imprime;
  } casos[] = {
      {"the proposal as it is", "", true, {}, true},
      {"another number, confirmed", "800", true, {{pergunta, ui::mrYes}}, true},
      {"another number, not confirmed", "800", true, {{pergunta, ui::mrNo}}, false},
      {"a number the series already holds", "700", true,
       {{"A última Nota de Saída impressa foi a 701\r\nConfirma a Impressão da Nota de número: 700?", ui::mrYes},
        {kJaExiste, ui::mrOk}},
       false},
      {"no number", "-", true, {{"Número Inválido!", ui::mrOk}}, false},
      {"cancelled", "", false, {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Seleciona({101});
    NumeroDigitado(c.digitado, c.ok);
    for (const auto& [texto, resposta] : c.mensagens) {
      // The kind of message, its icon and its buttons are derived from the text, so the table
      // needs only text and answer.
      const bool pergunta = texto.rfind("A última", 0) == 0;
      messages->ExpectDlg(texto,
                          pergunta ? ui::mtInformation
                                   : (texto == "Número Inválido!" ? ui::mtWarning : ui::mtError),
                          pergunta ? ui::mbYesNo : ui::mbOK, resposta);
    }
    chamadasNota = 0;
    // A refusal or a No raises EAbort, while Cancel in the number dialog has no message and
    // returns quietly. Both leave the layout uncalled.
    const bool aborta = !c.mensagens.empty() && !c.imprime;
    if (aborta) EXPECT_THROW(form->b_imprime_notaClick(nullptr), ui::EAbort);
    else form->b_imprime_notaClick(nullptr);
    EXPECT_EQ(chamadasNota, c.imprime ? 1 : 0);
    if (c.imprime) { EXPECT_EQ(visto.numeroInicial, c.digitado.empty() ? 701 : NumeroDoTexto(c.digitado)); }
    // The position in the table plus one is the number of dialogs so far: after the third case it
    // must be 3. This shows one dialog per print, with no second question after a refusal. The
    // loop variable must stay a reference, or the pointer difference means nothing.
    EXPECT_EQ(dialogs->Count("TF_Numero_Nota"), static_cast<int>(&c - casos) + 1);
  }
}

// In production the layout would stay silent anyway, so the empty nfe is the real check: the
// number is asked before the generator is called.
TEST_F(Impressao, ACancelledNumberDialogGeneratesNoElectronicInvoice) {
  Configura("CONTROLA_FORMULARIO", 1);
  Parametro("UTILIZA_NFE", 1);
  Abre();
  Seleciona({101, 105});
  NumeroDigitado("", false);
  form->b_imprime_notaClick(nullptr);
  EXPECT_TRUE(nfe.empty());
  EXPECT_EQ(chamadasNota, 0);
}

// A layout of the kind the customers use: one job per invoice on the form's
// printer, each invoice written back once its page is out.
class LayoutQueFalha : public Impressao {
protected:
  void SetUp() override {
    Impressao::SetUp();
    Configura("CONTROLA_FORMULARIO", 1);
    // Adds 106, 107 and 108 in state G without a number, so a number found there later can only
    // come from a write-back.
    for (int i = 0; i < 3; ++i)
      Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
          " SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)"
          " VALUES (:k, 1, NULL, '1', 'NF', 'G', 1, 11, 100, 1, 10)",
          {{"k", 106 + i}});
    // Replaces the recording layout that Impressao installed, so visto stays untouched in these
    // tests.
    layoutNota = [this](TF_Nota_Faturada& f) {
      db::Query q(&module_.Database1);
      q.SQL().SetText(
          "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA N"
          " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
          " ORDER BY N.SEQUENCIAL_NOTA_SAIDA");
      q.Open();
      // Numbers run on from the confirmed one in key order: with 701 confirmed, 101 gets 701, 105
      // gets 702 and 106 gets 703.
      double numero = f.numero_nota_inicial;
      for (int n = 1; !q.Eof(); q.Next(), ++n, ++numero) {
        f.RDprint.Abrir();
        f.RDprint.Imp(2, 10, "NOTA " + q.Fields(0).AsString());
        // The failure comes after the job is opened but before it is closed and before the
        // write-back, so this invoice is neither a finished job nor a changed row.
        if (n == falhaEm) throw std::runtime_error("Impressora sem papel");
        f.RDprint.Fechar();
        f.Q_Atualiza_NotaC.ParamByName("serie").SetAsString("1");
        f.Q_Atualiza_NotaC.ParamByName("especie").SetAsString("NF");
        f.Q_Atualiza_NotaC.ParamByName("nota").SetAsFloat(numero);
        f.Q_Atualiza_NotaC.ParamByName("sequencial_nota_saida").SetAsFloat(q.Fields(0).AsFloat());
        f.Q_Atualiza_NotaC.ParamByName("sequencial_pedido").SetAsFloat(q.Fields(1).AsFloat());
        f.Q_Atualiza_NotaC.ParamByName("empresa").SetAsFloat(1);
        // Run once per invoice inside the loop, so what was written for earlier invoices does not
        // depend on the later ones.
        f.Q_Atualiza_NotaC.ExecSQL();
      }
    };
  }
  // n starts at 1, so 0 means no failure.
  int falhaEm = 0;
  // Collects the print jobs, so that a test can count those that were finished.
  print::Captura captura;
};

TEST_F(LayoutQueFalha, FailingOnTheThirdOfFiveLeavesTheFirstTwoPrintedAndTheRestAsTheyWere) {
  // In key order the third invoice is 106, whatever the order of selection.
  falhaEm = 3;
  Abre();
  Seleciona({101, 105, 106, 107, 108});
  NumeroDigitado("");
  try {
    form->b_imprime_notaClick(nullptr);
    ADD_FAILURE() << "the layout's error reaches the caller";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Impressora sem papel");
  }
  // The third job was open when the error came and is not counted.
  EXPECT_EQ(captura.Trabalhos().size(), 2u);
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Numero(101), 701);
  EXPECT_EQ(Situacao(105), "I");
  EXPECT_EQ(Numero(105), 702);
  for (int k : {106, 107, 108}) {
    EXPECT_EQ(Situacao(k), "G") << k;
    // Asks for null directly, since Numero turns the value into a double and could not tell an
    // absent number from a real one.
    EXPECT_EQ(session_->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                                   {{"k", k}})
                  .IsNull(),
              true)
        << k;
  }
  EXPECT_FALSE(session_->InTransaction()) << "the run keeps no transaction open";
}

TEST_F(LayoutQueFalha, ANumberAnotherInvoiceTookMeanwhileIsRefusedAtItsWriteBack) {
  // The proposal is 701; before the run writes, another workstation prints 702.
  Abre();
  Seleciona({101, 105, 106});
  NumeroDigitado("");
  // The copy is needed because layoutNota is replaced next: the wrapper would otherwise call
  // itself without end.
  const auto layout = layoutNota;
  layoutNota = [&](TF_Nota_Faturada& f) {
    // Invoice 300 moves from 700 to 702 after the dialog has proposed 701. So 101 can still take
    // 701, and 105 meets the number that is now in use.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 702, SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 300");
    layout(f);
  };
  try {
    form->b_imprime_notaClick(nullptr);
    ADD_FAILURE() << "the write-back refuses the number";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), kJaExiste);
  }
  EXPECT_EQ(Situacao(101), "I");
  EXPECT_EQ(Numero(101), 701);
  EXPECT_EQ(Situacao(105), "G") << "refused: nothing of it written";
  // 505 is the number the fixture gave invoice 105 (501 + 4), so the refused write-back changed
  // neither the number nor the state.
  EXPECT_EQ(Numero(105), 505);
  EXPECT_EQ(Situacao(106), "G");
}

// Two workstations, each with its own session on one database file, write
// back the same number for two invoices.
TEST(ImpressaoDuasEstacoes, OneNumberPrintedFromTwoConnectionsGoesToOneInvoiceOnly) {
  // The process number in the name keeps test runs at the same time from sharing a file.
  const auto caminho =
      std::filesystem::temp_directory_path() / ("talvo-impressao-" + std::to_string(::getpid()) + ".db");
  // Removes the database and its side files, since leftovers of an earlier run could mix with the
  // new database.
  for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
  {
    // The block ends the creating connection before the two stations open the file.
    auto c = database::NewTestDatabaseFile(caminho.string());
    for (int k : {1, 2})
      c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                     " ESPECIE, SITUACAO, SEQUENCIAL_PEDIDO) VALUES (:k, 1, NULL, '1', 'NF', 'G', :k)",
                     {{"k", k}});
  }
  auto a = db::Connection::OpenFile(caminho.string());
  auto b = db::Connection::OpenFile(caminho.string());
  // A short wait, so that B gives up soon while A still holds the lock.
  b->SetLockTimeout(50);
  db::Database baseA, baseB;
  // The database objects get plain pointers and a and b keep ownership, which is why the handles
  // are detached before the connections are released.
  baseA.AttachHandle(a.get());
  baseB.AttachHandle(b.get());
  // Each call has its own update object, as two stations would have. The key doubles as the order
  // number, matching the rows inserted above.
  auto escreve = [](db::Database& base, int chave) {
    TAtualizacaoNota q(&base, TAtualizacaoNota::Tipo::NotaC);
    q.ParamByName("serie").SetAsString("1");
    q.ParamByName("especie").SetAsString("NF");
    q.ParamByName("nota").SetAsFloat(777);
    q.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
    q.ParamByName("sequencial_pedido").SetAsFloat(chave);
    q.ParamByName("empresa").SetAsFloat(1);
    q.ExecSQL();
  };

  // A holds the write lock while its write-back is not committed: B waits and gives up, writing nothing.
  a->StartTransaction();
  escreve(baseA, 1);
  // Here the lock is what stops B, reported as DbError. After the commit the same call gets past
  // the lock and fails on the number itself, with the message of the duplicate check.
  EXPECT_THROW(escreve(baseB, 2), db::DbError);
  a->Commit();
  // Now B sees the number taken.
  try {
    escreve(baseB, 2);
    ADD_FAILURE() << "the number went to a second invoice";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kJaExiste);
  }
  EXPECT_EQ(b->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 777").AsInteger(), 1);
  EXPECT_EQ(b->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2").AsString(), "G");
  baseA.DetachHandle();
  baseB.DetachHandle();
  a.reset();
  b.reset();
  for (const char* s : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(caminho.string() + s);
}

// --- duplicates and bank slips --------------------------------------------------------------

TEST_F(Impressao, DuplicatesListEverySelectedInvoiceUnderKeyOneAndTheBranchStore) {
  struct Caso {
    const char* nome;
    int empresa;
    double romaneio;
    std::vector<int> selecao, chave1, chave0;
    std::string clausulaIn;
  } casos[] = {
      {"meat-packer", 1, 1, {105, 103}, {103, 105}, {103, 105}, ""},
      {"trading company", 2, 2, {202, 201}, {201, 202}, {}, "202,201"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", c.empresa}});
    Abre(c.romaneio);
    Seleciona(c.selecao);
    // Set beforehand, so that a false seen by the layout proves that the print reset it.
    form->VerificouCondEspeciais = true;
    std::vector<int> chave1, chave0;
    std::string clausula;
    bool verificou = true;
    // Writes into this round's locals and is therefore assigned again in each round.
    layoutDuplicata = [&](TF_Nota_Faturada& f) {
      chave1 = ChavesClausula(1);
      chave0 = ChavesClausula(0);
      clausula = f.clausula_in;
      verificou = f.VerificouCondEspeciais;
    };
    chamadasDuplicata = 0;
    form->b_imprime_duplicataClick(nullptr);
    ASSERT_EQ(chamadasDuplicata, 1);
    EXPECT_EQ(chave1, c.chave1);
    EXPECT_EQ(chave0, c.chave0);
    EXPECT_EQ(clausula, c.clausulaIn);
    EXPECT_FALSE(verificou);
  }

  // A name that is not a duplicate export, and no selection.
  Configura("IMPRIME_DUPLICATA", "ex_impressao_nota_saida_kalumbo");
  messages->ExpectDlg("Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError, ui::mbOK);
  form->b_imprime_duplicataClick(nullptr);
  EXPECT_EQ(chamadasNota, 0);
  form->DBGrid1->ClearSelection();
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(form->b_imprime_duplicataClick(nullptr), ui::EAbort);
}

TEST_F(Impressao, BankSlipsOpenTheDialogForTheLoadListOrSayItIsNotThereYet) {
  Abre();
  messages->ExpectDlg("A função \"Boleto\" ainda não está disponível nesta versão do sistema.", ui::mtInformation,
                      ui::mbOK);
  // No dialog factory is set at this point, so the click shows the message and returns normally.
  form->b_imprime_boletoClick(nullptr);

  // From here the form creates the recording dialog, whose statements read the fixture's tables.
  // TearDown empties the factory again.
  CriaNotaFaturadaDetalheImpressao() = [](ui::Component* o) { return new DetalheImpressaoGravador(o); };
  struct Caso {
    const char* nome;
    int marchant;
    const char* distribuir;
    bool indexado;
  } casos[] = {
      {"plain load list, no index-linked title", 0, nullptr, false},
      {"merchant load list, an index-linked title", 3, nullptr, true},
      {"distributed by \"C\"", 0, "C", false},
  };
  // Merchant orders: sold by the client's own agent, of a commission type of composition "R".
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 100 WHERE CODIGO_CLIENTE = 100");
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (5, 'Revenda', 'R')");
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (880, 100, 5)");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_VEN.ROMANEIO SET DISTRIBUIR = :d WHERE SEQUENCIAL_ROMANEIO = 1",
        {{"d", c.distribuir ? db::Value(c.distribuir) : db::Value()}});
    // With marchant = 3 the limit is 13 and orders 11 to 13 get agent 880; with 0 the limit is 10
    // and none does. The CASE has no ELSE, so the other orders become null, which undoes the
    // previous case.
    Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = CASE WHEN SEQUENCIAL_PEDIDO <= :ultimo THEN 880 END"
        " WHERE SEQUENCIAL_ROMANEIO = 1",
        {{"ultimo", 10 + c.marchant}});
    // Links are deleted before the titles they point to, and each case starts with neither.
    Sql("DELETE TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER");
    Sql("DELETE TALVO_FIN.TITULO_RECEBER");
    if (c.indexado) {
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
          " CODIGO_INDICE) VALUES (7, 1, '501-1', 10, 3)");
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO)"
          " VALUES (7, 11)");
    }
    form->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(102));
    // A leftover key list, which must be empty once the click is done.
    form->clausula_in = "102";
    bool merchantSql = false, dataLigada = true;
    double empresa = 0, data = 0;
    int notas = 0;
    // The handler is found under the class name of the recording dialog, not that of its base.
    dialogs->On("DetalheImpressaoGravador", [&](ui::Form& f) {
      auto& d = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f);
      EXPECT_EQ(F_Nota_Faturada_Detalhe_Impressao, &d);
      empresa = d.Empresa;
      // Only the merchant statement has the column ORIGEM, so finding it in Q_Nota shows that this
      // statement was put to use there.
      merchantSql = d.Q_Nota.FindField("ORIGEM") != nullptr;
      notas = d.Q_Nota.RecordCount();
      dataLigada = d.DezeziDateTimeEdit1->Enabled();
      data = d.DezeziDateTimeEdit1->Date();
      return ui::mrOk;
    });
    form->b_imprime_boletoClick(nullptr);
    EXPECT_EQ(F_Nota_Faturada_Detalhe_Impressao, nullptr) << "released";
    EXPECT_EQ(form->clausula_in, "");
    EXPECT_EQ(empresa, 1);
    // Either reason is enough: orders of a merchant, or a distribution code on the load list.
    EXPECT_EQ(merchantSql, c.marchant > 0 || c.distribuir);
    // All five invoices of load list 1 are offered, the cancelled and the denied included.
    EXPECT_EQ(notas, 5);
    EXPECT_EQ(dataLigada, c.indexado);
    // The whole part is the day, so the time that passes between the dialog and this check does
    // not matter.
    if (c.indexado) { EXPECT_EQ(std::floor(data), std::floor(session_->SysDate())); }
  }
}

}  // namespace
}  // namespace impressao
