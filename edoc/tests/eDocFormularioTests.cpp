// Invoices of a company without NF-e printed on paper forms from the manager's
// print-only panel: the selection's checks, the number of the form in the
// printer, each invoice on its category's template (page of the "Custom" form,
// the user's printer), marked printed; failures named; the cancellations.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/print/FormularioPapel.h"
#include "platform/report/Pintura.h"
#include "platform/report/Relatorio.h"

namespace edoc::test {
namespace {

// A template of the kind the customers keep: the invoice and its items by the pipelines' names.
const char* kTemplate = R"({"titulo": "Nota", "dados": "RBpp_NotaFiscal",
  "pagina": {"tamanho": "A4", "margens": {"esquerda": 5, "direita": 5, "topo": 5, "base": 5}},
  "bandas": {"detalhe": {"altura": 10, "elementos": [
    {"tipo": "texto", "x": 0, "y": 0, "largura": 150, "altura": 5, "texto": "NOTA [NUMERO_DOCUMENTO] [NOME_DEST] [VALOR_TOTAL_TEXTO]"}]}},
  "subdetalhes": [{"dados": "RBpp_ItemNota", "ligacao": [{"mestre": "ID_NOTA_FISCAL", "detalhe": "ID_NOTA_FISCAL"}],
    "detalhe": {"altura": 5, "elementos": [
      {"tipo": "texto", "x": 0, "y": 0, "largura": 150, "altura": 5, "texto": "ITEM [DESCRICAO] [QUANTIDADE_TOTAL]"}]}}]})";

// One print job as the hook saw it: the printer's name (empty for the default printer), the texts
// of its pages in order, and the page size in points.
struct Impresso {
  std::string impressora;
  std::vector<std::string> textos;
  double larguraPt = 0, alturaPt = 0;
};

// Tests run against a company whose NF-e flag is off. Printing ends in a hook that records each
// job in `impressos`, and the default printer is a made-up name, so results don't depend on the
// machine. `NotaDigitada` supplies invoices and `Imprime` plays the user's part from opening the
// load list to closing the screen.
class Formulario : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    // The base fixture creates the company with NF-e in use. Turning it off is what brings up the
    // print-only panel that `Imprime` checks for.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    Sql("INSERT INTO TALVO_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (1, 'MODELO 1', :l)",
        {{"l", std::string(kTemplate)}});
    // Category 1 has the template and category 2, below, has none; the second exists for the run
    // that must stop for lack of a layout.
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) "
        "VALUES (1, 'VENDA', 1)");
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (2, 'BONIFICACAO')");
    Romaneio(10);
    // Forms are remembered per printer outside the fixture, so they are cleared before and after
    // each test. Otherwise a "Custom" form set by one test would still be found by the next.
    print::LimpaFormularios();
    padraoAnterior_ = print::ImpressoraPadrao();
    // `ImpressoraPadrao()` hands out the function itself, so assigning to it replaces the lookup
    // for the whole process until TearDown restores it.
    print::ImpressoraPadrao() = [] { return std::string("Matricial"); };
    impressaoAnterior_ = report::DefineImpressao([this](const report::Documento& d, const std::string& imp, int) {
      // The failure is raised before anything is recorded, so a job that fails leaves no entry in
      // `impressos`.
      if (!falhaImpressao.empty()) throw std::runtime_error(falhaImpressao);
      Impresso i{imp, {}, d.larguraPt, d.alturaPt};
      for (int p = 0; p < d.QtePaginas(); ++p)
        for (const std::string& t : d.Textos(p)) i.textos.push_back(t);
      impressos.push_back(i);
      ultimo = d;
    });
  }
  void TearDown() override {
    // The hook holds `this`, so it must be gone before the fixture is destroyed.
    report::DefineImpressao(impressaoAnterior_);
    print::ImpressoraPadrao() = padraoAnterior_;
    print::LimpaFormularios();
    ManagerScreenTest::TearDown();
  }
  // A typed invoice of load list 10 in category `categoria` with one item.
  void NotaDigitada(int id, int numero, int categoria = 1, const std::string& situacao = "D") {
    // `Nota` writes the order, the outgoing invoice and the NF-e row under one id. Here the
    // category is added, and an item that takes the same id, so each id can be used once until the
    // tables are emptied.
    Nota(id, 10, numero, situacao);
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET CATEGORIA = :c WHERE ID_NOTA_FISCAL = :id", {{"c", categoria}, {"id", id}});
    Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO, "
        "QUANTIDADE, VALOR_TOTAL) VALUES (:id, :id, 1, 'PICANHA', 12.5, 500)",
        {{"id", id}});
  }
  std::string Situacao(int id) {
    return session->QueryValue("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}})
        .AsString();
  }
  // The load-list page with every invoice ticked; the number dialog answered with `numero`.
  void Imprime(const std::string& numero, const std::function<void(TF_eDoc_Frame*)>& antes = {}) {
    // The load list is put in the list before the screen opens on it. Both dialog handlers run
    // inside `gerenciarRomaneio`, which is why they can refer to locals of this method.
    Lista(10);
    auto* f = Nativo();
    dialogs->On("TF_eDocValidaNumeroNota", [numero](ui::Form& form) {
      auto& d = static_cast<TF_eDocValidaNumeroNota&>(form);
      d.Edit1->SetText(numero);
      d.SpeedButton2->Click();
      // A refused number leaves the dialog open with no modal result. The other button then closes
      // it, so that a wrong number ends the run instead of leaving the dialog unanswered.
      if (d.GetModalResult() == ui::mrNone) d.SpeedButton1->Click();
      return d.GetModalResult();
    });
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      EXPECT_TRUE(f->Pnl_Impressao->Visible());
      // `antes` runs with the screen already shown but before anything is ticked or printed.
      if (antes) antes(f);
      f->b_SelecionarTodos->Click();
      f->btnImprimeNota->Click();
      // The progress lines are copied while the screen is still shown, so tests can look at them
      // after it has closed.
      log = "";
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
  }

  std::vector<Impresso> impressos;
  // The whole document of the latest job, kept so that a test can write it to a PDF.
  report::Documento ultimo;
  // When not empty, the print hook throws this text as the printer's error.
  std::string falhaImpressao;
  std::string log;

private:
  std::function<std::string()> padraoAnterior_;
  report::ImprimeFn impressaoAnterior_;
};

TEST_F(Formulario, SelectionChecksRefuseBeforeAnythingIsPrinted) {
  struct Caso {
    const char* nome;
    int notas;
    // Given to the last invoice alone; the ones before it are always in typing ('D').
    const char* situacaoUltima;
    std::string aviso;  // "" when the number dialog comes
  };
  // The limit is tested on both sides: 50 invoices pass on to the number dialog, 51 are refused.
  // The third case is well below the limit and fails only because its last invoice is already
  // printed.
  const std::vector<Caso> casos = {
      {"50 invoices", 50, "D", ""},
      {"51 invoices", 51, "D", "Atenção! Envio não permitido, selecione no máximo 50 Notas"},
      {"one printed among them", 3, "A", "Atenção! Somente é permitido imprimir Notas em Digitação!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts its ids at 1001 again, so the rows of the previous case have to go first,
    // in all four tables that `NotaDigitada` fills.
    Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO_NFE.ITEM_NOTA_FISCAL");
    // Numbers run from 101, in step with the ids: with 51 invoices they are ids 1001 to 1051 and
    // numbers 101 to 151.
    for (int i = 1; i <= c.notas; ++i) NotaDigitada(1000 + i, 100 + i, 1, i == c.notas ? c.situacaoUltima : "D");
    impressos.clear();
    bool dialogo = false;
    // Answering no to the offer of the first 50 keeps all 51 ticked, and so the print button meets
    // its own limit and gives the warning expected next.
    if (c.notas > 50) messages->ExpectBox("Deseja selecionar apenas as 50 primeiras NFe´s ?", "Atenção", ui::IDNO);
    if (!c.aviso.empty()) messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    // The dialog answered with a wrong number, then closed: nothing printed either way.
    if (c.aviso.empty())
      messages->ExpectDlg("O Número de Documento informado (1) não corresponde com a Sequencia correta de Numeração "
                          "das Notas (101). Por favor, verifique!",
                          ui::mtError, ui::mbOK);
    // The number 1 is wrong on purpose, since the lowest invoice is 101. The callback runs inside
    // the manager's screen, so `dialogo` shows that the load-list page did open.
    Imprime("1", [&](TF_eDoc_Frame*) { dialogo = true; });
    messages->VerifyDone();
    EXPECT_TRUE(dialogo);
    EXPECT_TRUE(impressos.empty());
    // A refused run must leave no trace: each invoice still has the situation it was created with.
    for (int i = 1; i <= c.notas; ++i)
      ASSERT_EQ(Situacao(1000 + i), i == c.notas ? c.situacaoUltima : "D") << i;
  }
  // Nothing ticked at all.
  messages->ExpectDlg("Atenção! Selecione uma nota para prosseguir! ", ui::mtWarning, ui::mbOK);
  // This second part drives the screen by hand because `Imprime` would tick everything. Its
  // handler takes over from the one `Imprime` registered for the same class name.
  auto* f = Nativo();
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    f->b_DesmarcarTodos->Click();
    f->btnImprimeNota->Click();
    return ui::mrCancel;
  });
  Lista(10);
  f->gerenciarRomaneio();
}

TEST_F(Formulario, PrintsEachInvoiceOnItsTemplateAndTheCustomPageAndMarksItPrinted) {
  NotaDigitada(101, 105);
  NotaDigitada(102, 106);
  // The user's printer, blanks around it.
  Sql("INSERT INTO TALVO.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, IMPRESSORA) VALUES (1, 0, '  Fiscal-2  ')");
  // The leading zero is accepted: "0105" counts as 105, the first invoice of the list.
  Imprime("0105");
  ASSERT_EQ(impressos.size(), 2u);
  EXPECT_EQ(impressos[0].impressora, "Fiscal-2");
  // The template's fields come out filled: number, recipient and the total as text with a point
  // (1500.50), while the item's quantity below is written with a comma (12,5).
  EXPECT_NE(std::find(impressos[0].textos.begin(), impressos[0].textos.end(), "NOTA 105 Mercado Central 1500.50"),
            impressos[0].textos.end());
  EXPECT_NE(std::find(impressos[1].textos.begin(), impressos[1].textos.end(), "ITEM PICANHA 12,5"),
            impressos[1].textos.end());
  EXPECT_EQ(Situacao(101), "A");
  EXPECT_EQ(Situacao(102), "A");
  // The "Custom" form of 180 x 180 mm on the default printer; with the user's printer the template keeps its page.
  const auto custom = print::FormularioDe("Matricial");
  // The form is set on the default printer, "Matricial", even though this run printed on
  // "Fiscal-2".
  ASSERT_TRUE(custom.has_value());
  EXPECT_EQ(custom->nome, "Custom");
  EXPECT_DOUBLE_EQ(custom->larguraMm, 180);
}

TEST_F(Formulario, TheDefaultPrinterTakesThePageOfTheCustomFormIntoThePdf) {
  NotaDigitada(101, 105);
  Imprime("105");
  ASSERT_EQ(impressos.size(), 1u);
  // No preference row exists here, so the job goes out with an empty printer name, meaning the
  // default one.
  EXPECT_EQ(impressos[0].impressora, "");
  // Millimetres to points: 180 / 25.4 * 72 is about 510.24, in place of the A4 size the template
  // asks for.
  const double mm180 = 180.0 / 25.4 * 72.0;
  EXPECT_NEAR(impressos[0].larguraPt, mm180, 0.5);
  EXPECT_NEAR(impressos[0].alturaPt, mm180, 0.5);
  QTemporaryDir dir;
  const std::string pdf = dir.filePath("nota.pdf").toStdString();
  report::GravaPdf(ultimo, pdf);
  QFile f(QString::fromStdString(pdf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The PDF must carry the size too, not just the document in memory. The text stops at 510 so
  // that decimals after it don't matter.
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 510"))
      << bytes.mid(bytes.indexOf("/MediaBox"), 40).toStdString();
  // No printer at all: no form is set, and the invoice prints on its template's page.
  print::LimpaFormularios();
  // An empty name stands for a machine without a default printer.
  print::ImpressoraPadrao() = [] { return std::string(); };
  NotaDigitada(102, 106);
  // With 101 gone, invoice 106 is the first of the list, so 106 becomes the number the dialog
  // expects.
  Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101");
  Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Imprime("106");
  ASSERT_EQ(impressos.size(), 2u);
  EXPECT_FALSE(print::FormularioDe("").has_value());
  // Back to the template's own A4 width: 210 / 25.4 * 72 is about 595.28 points.
  EXPECT_NEAR(impressos[1].larguraPt, 210.0 / 25.4 * 72.0, 0.5);
}

// Printing goes invoice by invoice and stops at the first failure. What was printed and marked
// before it stays marked, and what comes after it isn't touched.
TEST_F(Formulario, ARunThatStopsNamesTheInvoiceAndKeepsTheEarlierOnesPrinted) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::string mensagem;
    std::vector<std::string> situacoes;  // of 101, 102, 103 afterwards
    // How many jobs reached the print hook without failing, which may differ from the number of
    // invoices marked 'A'.
    size_t impressos;
  };
  // Invoice 105 prints in the first case and 106 stops the run, giving A, D, D and one job. With
  // the printer failing nothing gets out. In the last case the paper for 105 is out but its mark
  // fails, so there is one job and still D, D, D.
  const std::vector<Caso> casos = {
      {"a category without a template",
       [this] { Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET CATEGORIA = 2 WHERE ID_NOTA_FISCAL = 102"); },
       "Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!",
       {"A", "D", "D"},
       1},
      {"the printer fails",
       [this] { falhaImpressao = "Impressora desligada"; },
       "A Nota 105 não foi impressa: Impressora desligada",
       {"D", "D", "D"},
       0},
      {"printed but not marked",
       [this] {
         // The trigger fires only when SITUACAO is updated, so printing itself goes through and
         // just the marking fails.
         Sql("CREATE TRIGGER TALVO_NFE.TG_NOTA_TRAVADA BEFORE UPDATE OF SITUACAO ON TALVO_NFE.NOTA_FISCAL FOR EACH ROW "
             "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Nota em uso'); END;");
       },
       "A Nota 105 foi impressa mas não foi marcada como Impressa (situação \"A\"): Problemas ao setar a situação da "
       "Nota para Impressa! \rNota em uso",
       {"D", "D", "D"},
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    Sql("DELETE FROM TALVO_NFE.ITEM_NOTA_FISCAL");
    NotaDigitada(101, 105);
    NotaDigitada(102, 106);
    NotaDigitada(103, 107);
    impressos.clear();
    // Cleared before `prepara`, which may set it; the other way round the printer's failure would
    // be wiped out before the run.
    falhaImpressao.clear();
    c.prepara();
    messages->ExpectDlg(c.mensagem, ui::mtError, ui::mbOK);
    Imprime("105");
    messages->VerifyDone();
    EXPECT_EQ(impressos.size(), c.impressos);
    EXPECT_EQ((std::vector<std::string>{Situacao(101), Situacao(102), Situacao(103)}), c.situacoes);
    // The missing template is checked by its dialog alone. For the other two the log must hold the
    // message as well, up to its first line break; `substr` takes the whole text when there is
    // none.
    if (std::string(c.nome) != "a category without a template") {
      EXPECT_NE(log.find(c.mensagem.substr(0, c.mensagem.find('\r'))), std::string::npos) << log;
    }
    // Removed at the end of its case so that marking works again for whatever follows.
    if (std::string(c.nome) == "printed but not marked") Sql("DROP TRIGGER TALVO_NFE.TG_NOTA_TRAVADA");
  }
}

// Cancelling printed invoices: "Integral" (reprint 0) and "Formulário" (reprint 1, load-list page only).
TEST_F(Formulario, CancellationsOfPrintedInvoices) {
  NotaDigitada(101, 105, 1, "A");
  NotaDigitada(102, 106, 1, "D");
  // One handler answers both cancellation dialogs through their common base class. Another kind of
  // dialog would make the reference cast throw.
  for (const char* nome : {"TF_eDocNFeCancelamento", "TF_eDocCancelamento"})
    dialogs->On(nome, [](ui::Form& form) {
      auto& d = dynamic_cast<TF_eDocCancelamentoComum&>(form);
      d.MemoJustificativaCancelamento->SetText("Formulário danificado na impressora");
      d.BotaoOK->Click();
      return ui::mrOk;
    });
  Lista(10);
  auto* f = Nativo();
  // Both start at the opposite of the value expected, so a click that never sets the flag makes
  // the test fail.
  bool reimprimeIntegral = true, reimprimeFormulario = false;
  dialogs->On(f->ClassName(), [&](ui::Form&) {
    // A typed invoice is refused.
    f->b_SelecionarTodos->Click();
    messages->ExpectDlg("Não é permitido o cancelamento da(s) nota(s) 106 pois somente é permitido o cancelamento de "
                        "notas fiscais Autorizadas! ",
                        ui::mtWarning, ui::mbOK);
    // Both invoices are ticked, but the refusal names 106 only: 105 is printed and could be
    // cancelled.
    f->BtnCancelaIntegral->Click();
    EXPECT_EQ(Situacao(102), "D");
    // The printed one, whole.
    f->b_DesmarcarTodos->Click();
    // The cursor is moved to invoice 101 and that row alone is ticked, as clicking its box would
    // do.
    EXPECT_TRUE(f->Q_Romaneio.Locate("ID_NOTA_FISCAL", db::Value(101)));
    f->Q_Romaneio.Edit();
    f->Q_Romaneio.FieldByName("SEL").SetAsInteger(1);
    f->Q_Romaneio.Post();
    messages->ExpectDlg("Deseja realmente Cancelar esta(s) Nota(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f->BtnCancelaIntegral->Click();
    // The choice left by the click is read at once, before the second cancellation overwrites it.
    reimprimeIntegral = f->Cancelamento().reimprime;
    EXPECT_TRUE(f->Cancelamento().cancelar);
    // Off the load-list page the form-only button may not be enabled.
    EXPECT_FALSE(f->BtnCancelaFormulario->Enabled() && f->PageControl1->ActivePage() != f->TabSheetRomaneio);
    // The form only, on the load-list page: the dialog's reprint flag reaches the database cancellation.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', USUARIO_CANCELAMENTO = NULL WHERE ID_NOTA_FISCAL = 101");
    // Together with the update above, this undoes the first cancellation. The invoice can then be
    // cancelled again, and the checks at the end of the test can only be met by what the second
    // one writes.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 101");
    f->b_DesmarcarTodos->Click();
    EXPECT_TRUE(f->Q_Romaneio.Locate("ID_NOTA_FISCAL", db::Value(101)));
    f->Q_Romaneio.Edit();
    f->Q_Romaneio.FieldByName("SEL").SetAsInteger(1);
    f->Q_Romaneio.Post();
    EXPECT_TRUE(f->BtnCancelaFormulario->Enabled());
    messages->ExpectDlg("Deseja realmente Cancelar esta(s) Nota(s)?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f->BtnCancelaFormulario->Click();
    reimprimeFormulario = f->Cancelamento().reimprime;
    return ui::mrCancel;
  });
  f->gerenciarRomaneio();
  EXPECT_FALSE(reimprimeIntegral);
  EXPECT_TRUE(reimprimeFormulario);
  // Both records must show the cancellation: the NF-e row has its user and the outgoing invoice is
  // 'C'.
  EXPECT_FALSE(session->QueryValue("SELECT USUARIO_CANCELAMENTO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101", {})
                   .IsNull());
  EXPECT_EQ(session->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 101", {})
                .AsString(),
            "C");
}

}  // namespace
}  // namespace edoc::test
