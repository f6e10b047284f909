// The billing screen's hand-overs: billed load lists and manifests to the
// document manager (through scratch keys 14 and 16), the cargo manifest in
// the database, the freight platform, trip monitoring, and the XML and DANFE
// files of ticked invoices.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FaturamentoTeste.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "foundation/U_TALVO_Telas.h"
#include "freight/U_MultiCTe.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/NFe.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"

#include <QFontMetrics>
#include <QRect>
#include "services/U_IntegracaoMonitoramentoViagens.h"

namespace fat {
namespace {

namespace fs = std::filesystem;

// Records each call with the scratch keys as the manager finds them then.
class GerenciadorFalso : public IImplementsEdoc {
public:
  GerenciadorFalso() = default;
  // The parameter, date and company become one string in the same log as the page calls, so a
  // single vector comparison checks both the arguments and that the date came first.
  void parametroControleDataFaturamento(int p, const std::string& data, int empresa) override {
    chamadas.push_back("data " + std::to_string(p) + " " + data + " " + std::to_string(empresa));
  }
  // The call is logged before the throw, so a failing run still leaves its entry. The scratch key
  // is read at this moment, which means the screen must have written its numbers before it calls.
  void gerenciarRomaneio() override {
    chamadas.push_back("romaneios " + Chave(14));
    if (falha) throw std::runtime_error("Gerenciador indisponível");
  }
  // Key 16 holds manifest ids, not load list numbers: list 2 with manifest 41 is recorded as "mdfe
  // 41".
  void gerenciarMDFe() override { chamadas.push_back("mdfe " + Chave(16)); }
  void gerenciarCTe() override {}
  void gerenciarViagem() override {}
  void gerenciarNFSe(int) override {}
  void gerenciarOrdemCompra(int) override {}
  TNFe gerenciarNFe(int) override { return {}; }
  void fncSetIdentificador(const std::string&) override {}
  void fncSetEmitenteCTe(double) override {}
  db::Query* selecionarNFe() override { return nullptr; }
  db::Query* selecionarCTe() override { return nullptr; }

  std::vector<std::string> chamadas;
  // Filled by the factory in the fixture's SetUp, one entry per manager requested, and not by the
  // methods of this class.
  std::vector<int> tipos;
  // Makes gerenciarRomaneio throw; the other methods ignore it.
  bool falha = false;

private:
  // Returns the numbers stored under a scratch key as one ascending, comma-separated string: rows
  // 12, 10 and 11 give "10,11,12", and a key without rows gives "". The ORDER BY keeps the
  // expected strings independent of the order in which the screen inserted them.
  std::string Chave(int chave) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY NUMERO");
    q.ParamByName("c").SetAsInteger(chave);
    q.Open();
    std::string s;
    for (q.First(); !q.Eof(); q.Next()) s += (s.empty() ? "" : ",") + q.Fields(0).AsString();
    return s;
  }
};

class EntregasEdoc : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    gerenciador_ = std::make_unique<GerenciadorFalso>();
    // The screen gets a bare pointer while gerenciador_ keeps ownership, so the receiver must not
    // delete it. The lambda captures this fixture and therefore has to be removed before the
    // fixture goes away.
    FabricaGerenciador() = [this](std::uint8_t tipo, double empresa) -> IImplementsEdoc* {
      gerenciador_->tipos.push_back(tipo);
      empresaGerenciador_ = empresa;
      return gerenciador_.get();
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    // Removing the folder first clears what an aborted run with the same id may have left, which
    // would upset the exact file lists compared later.
    pasta_ = fs::temp_directory_path() / ("talvo-entregas-" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
  }
  // The hooks outlive a single test and their lambdas refer to this fixture or to a test's local
  // variables, so all of them are emptied here, before the base class tears down.
  void TearDown() override {
    FabricaGerenciador() = nullptr;
    AbreMultiCTe() = nullptr;
    AbreMonitoramentoViagens() = nullptr;
    ui::DefineExecucaoDialogo(nullptr);
    fs::remove_all(pasta_);
    FaturamentoTeste::TearDown();
  }

  // A load list in a situation: "A" ready, "P" pending, "F" billed, "I" authorised.
  void RomaneioNaSituacao(int seq, const std::string& situacao, db::Value mestre = {}) {
    // Order ids derive from the list number, and invoice ids match them: list 12 gets order 121
    // and, once billed, invoice 121. Ready and pending lists both have an open order and differ in
    // the plate, state and seal. Any letter other than "A" or "P" takes the billed branch, where
    // "I" gives an authorised invoice and the rest a generated one.
    if (situacao == "A") {
      Cria({.seq = seq, .placa = "AAA1A11", .uf = "MS", .lacre = "L", .mestre = mestre});
      Pedido(seq * 10 + 1, seq, "A");
    } else if (situacao == "P") {
      Cria({.seq = seq, .mestre = mestre});
      Pedido(seq * 10 + 1, seq, "A");
    } else {
      Cria({.seq = seq, .mestre = mestre});
      Pedido(seq * 10 + 1, seq, "F");
      Nota(seq * 10 + 1, seq * 10 + 1, situacao == "I" ? "I" : "G");
    }
  }
  void Lista() {
    Abre();
    MarcaSituacoes(true, true, true, true);
  }
  // Ticks add to those already set, since nothing is unticked here. A list that the grid does not
  // show fails the test with its number, but the assertion leaves just this helper and the calling
  // test goes on.
  void Marca(const std::vector<int>& romaneios) {
    for (int r : romaneios) {
      ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(r))) << r;
      // The flag is down only around the edit and post of the tick, and is raised again before the
      // next row is located.
      f->grava_romaneio = false;
      f->Q_Romaneio.Edit();
      f->Q_Romaneio.FieldByName("SELECAO_EDOC").SetAsInteger(1);
      f->Q_Romaneio.Post();
      f->grava_romaneio = true;
    }
  }
  // Gives 1 while the load list still has the pending status 'P' and 0 once that has been changed,
  // so adding the results for two lists tells whether both are untouched.
  int ChaveMonitorada(int romaneio) {
    return static_cast<int>(
        Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE STATUS_MONITORAMENTO = 'P' AND SEQUENCIAL_ROMANEIO = " +
              std::to_string(romaneio))
            .AsInteger());
  }
  // The folder dialog answers with the test's folder (or cancels).
  void Pasta(bool confirma) {
    // The directory is filled in even when the answer is to cancel. A screen that looked at the
    // path and ignored the dialog's result would then write files and be caught. Dialogs of other
    // kinds just receive the answer.
    ui::DefineExecucaoDialogo([this, confirma](ui::CommonDialog& d) {
      if (auto* p = dynamic_cast<ui::FolderDialog*>(&d)) p->Directory = pasta_.string();
      return confirma;
    });
  }
  // Binary mode keeps line ends as they are, so the result can be compared byte for byte with the
  // source. A file that cannot be opened also reads as an empty string.
  static std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::unique_ptr<GerenciadorFalso> gerenciador_;
  // Starts at a value that is no company number, so a factory that was never called cannot pass
  // for one called with company 1.
  double empresaGerenciador_ = -1;
  fs::path pasta_;
};

const char* kSelecione = "Selecione um romaneio para continuar.";
const char* kSituacaoEdoc =
    "Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" ou \"Autorizado\".";
const char* kSomenteAutorizados = "Para continuar todas as NFes devem estar na situação \"Autorizado\".";

// Each refused case gets a screen of its own, so ticks from one case cannot reach the next. The
// accepted hand-overs then share one screen, which also shows what a hand-over leaves behind.
TEST_F(EntregasEdoc, LoadListsGoToTheManagerOnlyWhenEverySelectedOneIsBilledOrAuthorised) {
  Parametros(1, db::Value(0));
  RomaneioNaSituacao(10, "F");
  RomaneioNaSituacao(11, "F", db::Value(10));  // a child: the grid shows its master only
  RomaneioNaSituacao(12, "I");
  RomaneioNaSituacao(13, "A");
  RomaneioNaSituacao(14, "P");
  struct Caso {
    const char* nome;
    std::vector<int> marcados;
    const char* aviso;
  };
  for (const Caso& c : std::vector<Caso>{{"nothing selected", {}, kSelecione},
                                         {"a ready one among billed ones", {10, 13}, kSituacaoEdoc},
                                         {"a pending one", {14}, kSituacaoEdoc}}) {
    SCOPED_TRACE(c.nome);
    Lista();
    Marca(c.marcados);
    // The dialog comes up inside Click, so its expected text and answer have to be queued
    // beforehand.
    messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    f->b_edoc->Click();
    EXPECT_TRUE(gerenciador_->chamadas.empty());
    ui::Free(f);
    // Lista opens a new screen in the next round; clearing the pointer keeps the freed one from
    // being used again.
    f = nullptr;
  }

  Lista();
  Marca({10, 12});
  // Set to 1 beforehand so that the 0 checked after the click proves the hand-over put it back.
  f->SetexibindoNotasPaineis(1);
  f->eDoc1->Click();  // the menu entry (Ctrl+D) is the button
  // Load lists ask the factory for manager type 0; the manifest test expects type 2.
  EXPECT_EQ(gerenciador_->tipos, std::vector<int>{0});
  EXPECT_EQ(empresaGerenciador_, 1);
  EXPECT_EQ(gerenciador_->chamadas, std::vector<std::string>{"romaneios 10,11,12"})
      << "no billing-date control: no date; the master brings its child";
  EXPECT_EQ(f->exibindoNotasPaineis(), 0);

  // With the billing-date control the manager gets the date before its page opens.
  gerenciador_->chamadas.clear();
  EXPECT_EQ(f->QuantidadeRomaneiosSelecionados(), 0) << "the list is searched again";
  // The search after the hand-over dropped the earlier ticks, so the same two masters are ticked
  // again.
  Marca({10, 12});
  f->SetparametroControleDataFaturamento(1);
  f->DezeziDateTimeEdit3_new->SetDate(hoje);
  f->b_edoc->Click();
  EXPECT_EQ(gerenciador_->chamadas,
            (std::vector<std::string>{"data 1 " + db::DateToStr(hoje) + " 1", "romaneios 10,11,12"}));

  // A failing manager: its error is shown and the panels' flag still goes back.
  Marca({12});
  gerenciador_->falha = true;
  f->SetparametroControleDataFaturamento(0);
  f->SetexibindoNotasPaineis(1);
  ui::testing::ScriptedMessages::Expectation erro;
  // The manager's exception surfaces as a plain message box, not as one of the dialogs that
  // ExpectDlg describes, so the expectation is built by hand with the exception's text.
  erro.kind = ui::MessageKind::MessageBox;
  erro.text = "Gerenciador indisponível";
  messages->Expect(erro);
  f->b_edoc->Click();
  EXPECT_EQ(f->exibindoNotasPaineis(), 0);
}

TEST_F(EntregasEdoc, WithoutTheManagerInThisVersionTheButtonSaysSo) {
  FabricaGerenciador() = nullptr;
  Parametros(1, db::Value(0));
  // The list is authorised and ticked, so the selection checks let it through and the empty
  // factory is the one reason left for the message.
  RomaneioNaSituacao(12, "I");
  Lista();
  Marca({12});
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Gerenciador eDoc"), ui::mtInformation, ui::mbOK);
  f->b_edoc->Click();
}

TEST_F(EntregasEdoc, ManifestsGoToTheManagerAndGeneratingOneChecksTheSelectionAndTheCarrier) {
  Parametros(1, db::Value(0));
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE) "
      "VALUES (7, 'Transportes Rota', 0)");
  for (int seq : {1, 2, 3}) {
    RomaneioNaSituacao(seq, "I");
    // Without a WHERE this touches the lists created so far; after the third round all three
    // belong to carrier 7.
    Sql("UPDATE TALVO_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7");
  }
  // Only list 2 gets a manifest, leaving 1 and 3 as lists "Sem MDFe". The cases below rely on this
  // split.
  Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SERIE, "
      "SITUACAO_MDFE) VALUES (41, 1, 2, 55, '1', 'A')");
  Abre();
  f->pgcPrincipal->SetActivePage(f->tbsMDFe);
  // The filter is ticked before the tab's change handler is called by hand, and the row count then
  // confirms that lists with and without a manifest are all shown.
  f->chkEmitidos->SetChecked(true);
  f->pgcPrincipalChange(f->pgcPrincipal);
  ASSERT_EQ(f->Q_MDFe.RecordCount(), 3);
  // Unlike the fixture's Marca, this starts by unticking every row, because the cases share one
  // screen and their selections must not pile up.
  auto marca = [&](const std::vector<int>& romaneios) {
    f->b_DesmarcarTodosMDFe->Click();
    for (int r : romaneios) {
      f->Q_MDFe.Locate("SEQUENCIAL_ROMANEIO", db::Value(r));
      f->Q_MDFe.Edit();
      f->Q_MDFe.FieldByName("SELECAO").SetAsInteger(1);
      f->Q_MDFe.Post();
    }
  };

  struct Caso {
    const char* nome;
    ui::Button* botao;
    std::vector<int> marcados;
    std::string aviso;
  };
  // The generating cases go one check deeper each time: no row, two rows, one row that has a
  // manifest, and finally list 3, which passes those checks and stops at its carrier. Carrier 7 is
  // stored without a CGC, so no carrier matches the company's number yet.
  for (const Caso& c : std::vector<Caso>{
           {"e&Doc without a row", f->b_edoc_mdfe, {}, "Selecione um romaneio para continuar!"},
           {"e&Doc of a load list without manifest", f->b_edoc_mdfe, {2, 3},
            "Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem MDFe\"."},
           {"generate without a row", f->b_gerar_mdfe, {}, "Não foi selecionado um Romaneio para gerar o MDFe."},
           {"generate for two", f->b_gerar_mdfe, {1, 3}, "É permitido selecionar apenas 1 romaneio para gerar o MDFe."},
           {"generate over an existing manifest", f->b_gerar_mdfe, {2},
            "Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."},
           {"carrier issuing in the company's name, none with its number", f->b_gerar_mdfe, {3},
            "Não é possível gerar o MDFe porque a transportadora \"7 - Transportes Rota\" está configurada para gerar "
            "o MDFe em nome da Empresa do Romaneio e não foi encontrada uma transportadora com o mesmo CNPJ "
            "cadastrado."},
       }) {
    SCOPED_TRACE(c.nome);
    marca(c.marcados);
    messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    c.botao->Click();
    // Checked in every round, so a message that failed to appear is reported under the case that
    // expected it.
    messages->VerifyDone();
  }
  EXPECT_TRUE(gerenciador_->chamadas.empty());
  // The one row is the manifest inserted above: no refused case generated another.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.MDFE").AsInteger(), 1);

  marca({2});
  f->b_edoc_mdfe->Click();
  EXPECT_EQ(gerenciador_->tipos, std::vector<int>{2});
  EXPECT_EQ(gerenciador_->chamadas, std::vector<std::string>{"mdfe 41"});

  // The company has a carrier of its own number: the manifest is generated.
  Sql("UPDATE TALVO_FIS.EMPRESA SET CGC = '12345678000195' WHERE CODIGO_EMPRESA = 1");
  // Carrier 8 carries the same CGC that company 1 has just been given. List 3 keeps carrier 7, so
  // the match by number is what now lets the generation through.
  Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) "
      "VALUES (8, 'Frigorífico Serra Azul', '12345678000195')");
  marca({3});
  messages->ExpectDlg("Operação concluída.", ui::mtInformation, ui::mbOK);
  f->b_gerar_mdfe->Click();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 3").AsInteger(), 1);
}

TEST_F(EntregasEdoc, FreightPlatformAndMonitoringTakeAuthorisedLoadListsOnly) {
  Parametros(1, db::Value(0));
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1, UTILIZA_MONITORAMENTO_VIAGEM = 1, "
      "LAYOUT_INTEGRACAO = 'T'");
  RomaneioNaSituacao(21, "I");
  RomaneioNaSituacao(22, "I");
  RomaneioNaSituacao(23, "F");
  // Every list starts as pending, so a status reset by a hand-over, or by a refusal that should
  // write nothing, shows up in ChaveMonitorada.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P'");
  std::vector<std::string> abertos;
  AbreMultiCTe() = [&](ui::Component* dono, double romaneio) {
    EXPECT_EQ(dono, f);
    abertos.push_back("multicte " + db::FloatToStr(romaneio));
  };
  // Optional parts appear just when the form is told to differ: a visible correct button and a
  // negative cancel position add nothing. An empty vForm leaves a trailing space, hence
  // "monitoramento 1 21 " in the expected list.
  AbreMonitoramentoViagens() = [&](const TMonitoramentoViagens& m) {
    abertos.push_back("monitoramento " + std::to_string(m.vCodigoEmpresa) + " " + db::FloatToStr(m.vSequencialRomaneio) +
                      " " + m.vForm + (m.btnCorrigeVisivel ? "" : " sem corrige") +
                      (m.btnCancelaLeft >= 0 ? " cancela " + std::to_string(m.btnCancelaLeft) : ""));
  };
  struct Caso {
    const char* nome;
    bool multi;
    std::vector<int> marcados;
    const char* aviso;
  };
  // The same warning serves both buttons, but the selection rule differs: the platform takes a
  // single list, while monitoring accepts several ticks and objects to list 23 because it is
  // billed and not authorised.
  for (const Caso& c : std::vector<Caso>{
           {"multi: none", true, {}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
           {"multi: two", true, {21, 22}, "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
           {"multi: billed, not authorised", true, {23}, kSomenteAutorizados},
           {"monitoring: none", false, {}, "Não foi selecionado um romaneio para realizar o monitoramento."},
           {"monitoring: one not authorised", false, {21, 23}, kSomenteAutorizados},
       }) {
    SCOPED_TRACE(c.nome);
    Lista();
    Marca(c.marcados);
    messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    (c.multi ? f->b_multi_cte : f->b_monitoramento)->Click();
    messages->VerifyDone();
    ui::Free(f);
    f = nullptr;
  }
  EXPECT_TRUE(abertos.empty());
  // One for each list, so neither lost its pending status during the refusals.
  EXPECT_EQ(ChaveMonitorada(21) + ChaveMonitorada(22), 2);

  Lista();
  Marca({22});
  f->b_multi_cte->Click();
  Marca({21});
  f->b_monitoramento->Click();  // layout "T": the pending status is reset first
  EXPECT_EQ(ChaveMonitorada(21), 0) << "the later one in the grid is handed over";
  EXPECT_EQ(ChaveMonitorada(22), 1);
  Sql("UPDATE TALVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X'");
  f->b_executaClick(f);  // the parameters come again with the search
  // Two lists are ticked, yet one monitoring entry follows, again for 21.
  Marca({21, 22});
  f->b_monitoramento->Click();
  EXPECT_EQ(abertos, (std::vector<std::string>{"multicte 22", "monitoramento 1 21 ",
                                               "monitoramento 1 21 Faturamento sem corrige cancela 81"}));
  ui::Free(f);
  f = nullptr;

  // Neither form in this version: each says so.
  AbreMultiCTe() = nullptr;
  AbreMonitoramentoViagens() = nullptr;
  Lista();
  Marca({22});
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Multi CTe"), ui::mtInformation, ui::mbOK);
  f->b_multi_cte->Click();
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Monitoramento"), ui::mtInformation, ui::mbOK);
  f->b_monitoramento->Click();
  EXPECT_EQ(ChaveMonitorada(22), 1) << "nothing written for a form that is not there";
}

// "Multi CTe" stands at the right end of the function panel at every window width, never over
// the buttons on its left, and the billing run's progress text has the room between them.
TEST_F(EntregasEdoc, MultiCteKeepsToTheRightEndAndTheProgressTextCoversNoButton) {
  Parametros(1, db::Value(0));
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1, UTILIZA_MONITORAMENTO_VIAGEM = 1, "
      "LAYOUT_INTEGRACAO = 'T'");
  Abre();
  // A control squeezed to zero width becomes a null rectangle, which intersects nothing, so a
  // progress text with no room left does not count as covering a button.
  auto area = [](ui::Control* c) { return c->Width() > 0 ? QRect(c->Left(), c->Top(), c->Width(), c->Height()) : QRect(); };
  for (int largura : {1360, 1180, 900, 700}) {
    SCOPED_TRACE(largura);
    f->resize(largura, 700);
    // Lets pending layout events run, so the positions measured below belong to the new width.
    ui::Application::ProcessMessages();
    ASSERT_TRUE(f->b_multi_cte->Visible());
    // The larger of the button's right edge and the panel's width must be the button's edge, so
    // the button reaches the panel's end or passes it. With a panel of 900, a button at 800 that
    // is 100 wide gives 900 and passes; at 790 it gives 890 and fails.
    EXPECT_EQ(std::max(f->b_multi_cte->Left() + f->b_multi_cte->Width(), f->pnlFuncoes->Width()),
              f->b_multi_cte->Left() + f->b_multi_cte->Width());
    for (ui::Button* b : {f->b_pedidos, f->b_fechamento, f->b_faturar, f->b_edoc, f->b_agrupar, f->b_monitoramento}) {
      // Hidden buttons still have a position and size, which would report overlaps nobody can see.
      if (!b->Visible()) continue;
      EXPECT_FALSE(area(f->b_multi_cte).intersects(area(b))) << b->Caption();
      EXPECT_FALSE(area(f->LblMensagem).intersects(area(b))) << b->Caption();
    }
    EXPECT_FALSE(area(f->LblMensagem).intersects(area(f->b_multi_cte)))
        << f->LblMensagem->Left() << "+" << f->LblMensagem->Width() << " / " << f->b_multi_cte->Left() << " / "
        << f->pnlFuncoes->Width();
  }
  f->resize(1180, 700);
  f->LblMensagem->SetCaption("Processamento Concluído!");
  f->LblMensagem->SetVisible(true);
  ui::Application::ProcessMessages();
  // The text is measured in the label's own font, so the check holds whatever font the machine
  // provides and fails if the message would be cut.
  EXPECT_GE(f->LblMensagem->Width(), QFontMetrics(f->LblMensagem->Widget()->font()).horizontalAdvance("Processamento Concluído!"));
  EXPECT_FALSE(ui::SaveReviewShot(f, "F_Faturamento-MultiCTe").empty());
}

// Prepares two authorised invoices of one load list on the consultation tab. Invoice 12 has a
// known key and a stored XML; invoice 11 keeps what the Nota helper gave it, and the test uses it
// as the one without a document.
class ExportacaoConsulta : public EntregasEdoc {
protected:
  void SetUp() override {
    EntregasEdoc::SetUp();
    Parametros(1, db::Value(0));
    xml_ = Le(fs::path(TALVO_SOURCE_DIR) / "xmlbinding/tests/fixtures/procNFe_two_items.xml");
    Cria({.seq = 1});
    Pedido(101, 1, "F");
    Nota(11, 101, "I");
    Pedido(102, 1, "F");
    Nota(12, 102, "I");
    // Same number as 11 (another series): each ticked row is exported itself.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 11, SERIE = '2' WHERE SEQUENCIAL_NOTA_SAIDA = 12");
    // The XML goes in as a parameter, so quotes inside it cannot break the statement.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :c, ARQUIVO_NFE = :x WHERE ID_NOTA_FISCAL = 12",
        {{"c", kChave}, {"x", xml_}});
    Abre();
    f->pgcPrincipal->SetActivePage(f->tbsConsulta);
    f->chkAutorizadas->SetChecked(true);
    f->pgcPrincipalChange(f->pgcPrincipal);
  }
  // Hides the fixture's Marca, which ticks load lists; this one ticks rows of the invoice query.
  // Ticks stay from call to call, so 12 is still ticked when 11 is added.
  void Marca(const std::vector<int>& notas) {
    for (int n : notas) {
      ASSERT_TRUE(f->Q_ConsultaNFe.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(n))) << n;
      f->Q_ConsultaNFe.Edit();
      f->Q_ConsultaNFe.FieldByName("SELECAO_EDOC").SetAsInteger(1);
      f->Q_ConsultaNFe.Post();
    }
  }
  std::vector<std::string> Arquivos() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta_)) nomes.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
  static constexpr const char* kChave = "35240112345678000195550010000012341123456780";
  std::string xml_;
};

TEST_F(ExportacaoConsulta, TheTickedInvoicesGoIntoTheChosenFolderNamedByTheirKeys) {
  ASSERT_EQ(f->Q_ConsultaNFe.RecordCount(), 2);
  messages->ExpectDlg("Selecione ao menos uma nota para continuar.", ui::mtWarning, ui::mbOK);
  f->btnXMLConsulta->Click();
  Marca({12});
  Pasta(false);
  f->btnXMLConsulta->Click();  // cancelled: no message, no file
  EXPECT_TRUE(Arquivos().empty());

  Pasta(true);
  // The cursor is moved to the unticked invoice first: the export must follow the tick and not the
  // current row, and must return to this row afterwards.
  f->Q_ConsultaNFe.Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(11));
  messages->ExpectDlg("XML(s) exportado(s) com sucesso!", ui::mtInformation, ui::mbOK);
  f->btnXMLConsulta->Click();
  EXPECT_EQ(Arquivos(), std::vector<std::string>{std::string(kChave) + ".xml"});
  EXPECT_EQ(Le(pasta_ / (std::string(kChave) + ".xml")), xml_);
  EXPECT_EQ(f->Q_ConsultaNFe.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger(), 11) << "the position comes back";

  messages->ExpectDlg("Danfe(s) exportado(s) com sucesso!", ui::mtInformation, ui::mbOK);
  f->cxButton7->Click();
  // rfind with position 0 matches at the very start only, so this asks whether the file begins
  // with the PDF signature; the rest of its content is not compared.
  EXPECT_EQ(Le(pasta_ / (std::string(kChave) + ".pdf")).rfind("%PDF", 0), 0u);

  // An invoice without a stored document: an empty XML, and a DANFE that fails.
  Marca({11});
  const std::string chave11 = Valor("SELECT CHAVE_ACESSO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 11").AsString();
  messages->ExpectDlg("XML(s) exportado(s) com sucesso!", ui::mtInformation, ui::mbOK);
  f->btnXMLConsulta->Click();
  EXPECT_EQ(Le(pasta_ / (chave11 + ".xml")), "");
  std::string recusa;
  // Calling the DANFE export directly with an empty document yields the exact refusal text, so the
  // expected message need not repeat wording that belongs to the fiscal library. The assertion
  // after it makes sure that the call really threw.
  try {
    fiscal::NFe().ExportarDanfe("1", "", "", 1, (pasta_ / "x.pdf").string());
  } catch (const std::exception& e) {
    recusa = e.what();
  }
  ASSERT_FALSE(recusa.empty());
  ui::testing::ScriptedMessages::Expectation erro;
  erro.kind = ui::MessageKind::MessageBox;
  // The leading space and the carriage return belong to the screen's message and have to match.
  erro.text = std::string(" Falha ao obter a DANFE da NFe!\r") + recusa;
  messages->Expect(erro);
  f->cxButton7->Click();
  EXPECT_FALSE(fs::exists(pasta_ / (chave11 + ".pdf")));
}

}  // namespace
}  // namespace fat
