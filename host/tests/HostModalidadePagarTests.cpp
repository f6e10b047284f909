// A clerk in talvo-host on the demo database pays a title through its modality dialog:
// "Módulos" → "Título a Pagar" → NF-7002-91 → "&Altera" → "Modalidade Pagamento" →
// "Ad&iciona". On Bradesco (237) a slip's typed line comes through the workstation's bar-code
// reader (its row points at a pseudo-terminal here) and, on Enter, Bradesco's default bar-code
// type cuts it into bank, factor, value and free field; on Banrisul (41) the PIX transfer takes
// the PIX channel and the supplier's key; SICOOB (756) lists its own kinds; "Cadastrar Bancos"
// opens the bank registry, where bank 756 shows its cheque positions and its bar-code type.
// Runs on a virtual X display with the real plug-ins; the pictures go to the review folder, or
// to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {

constexpr const char* kPassword = "Senha-Da-Modalidade-4b2";
constexpr const char* kRolePassword = "ROLE8MODAL3";
// A Bradesco slip of 3 000,00 (factor 9999), as its typed line.
constexpr const char* kLinha = "23791101213456788005871234570001699990000300000";

class HostModalidadePagar : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-modalidade-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    char nome[256] = {};
    ASSERT_EQ(openpty(&mestre_, &escravo_, nome, nullptr, nullptr), 0);
    termios t{};
    tcgetattr(mestre_, &t);
    cfmakeraw(&t);
    tcsetattr(mestre_, TCSANOW, &t);
    porta_ = nome;
  }
  void TearDown() override {
    if (mestre_ >= 0) close(mestre_);
    if (escravo_ >= 0) close(escravo_);
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string db_, porta_;
  int mestre_ = -1, escravo_ = -1;
  host::Options options_;
};

QAction* Modulo(host::GraphicalHost& host, const char* inicio) {
  for (QAction* a : host.window->ModulesMenu()->actions())
    if (a->text().startsWith(QString::fromUtf8(inicio))) return a;
  return nullptr;
}

void Aba(ui::Form* f, const char* paginas, const char* aba) {
  static_cast<QTabWidget*>(f->Find<ui::PageControl>(paginas))->setCurrentWidget(f->Find<ui::TabSheet>(aba));
  Settle();
}

db::DataSet* Dados(ui::GridView* g) { return g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr; }

// Typed as the clerk types: the text, then the field is left.
void Digita(ui::Form& f, const char* nome, const std::string& texto) {
  auto* e = f.Find<ui::DBEdit>(nome);
  ASSERT_NE(e, nullptr) << nome;
  e->SetText(texto);
  e->SetModified(true);
  e->DoExit();
  Settle();
}

// The kind whose caption holds 'texto', picked in a kind list.
bool EscolheItem(ui::ComboBox* c, const std::string& texto) {
  const auto& itens = c->Items();
  for (size_t i = 0; i < itens.size(); ++i)
    if (itens[i].find(texto) != std::string::npos) {
      c->PickItem(static_cast<int>(i));
      Settle();
      return true;
    }
  return false;
}

// The field grid of a slip page as "name=value" rows.
std::vector<std::string> Campos(ui::Form& f, const char* grade) {
  std::vector<std::string> r;
  db::DataSet* q = Dados(f.Find<ui::GridView>(grade));
  if (!q || !q->Active()) return r;
  for (q->First(); !q->Eof(); q->Next())
    r.push_back(q->FieldByName("NOME_CAMPO").AsString() + "=" + q->FieldByName("VALOR_CAMPO").AsString());
  return r;
}

// The share of a window's pixels the screen shows as the window renders itself, read from the
// screen (the root window) over the window's place. A window mapped but never painted reads as
// the screen's background there.
double NaTela(QWidget* w) {
  const QRect area = w->geometry();
  const QImage tela = QGuiApplication::primaryScreen()
                          ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  const QImage propria = ui::GrabImage(w).convertToFormat(QImage::Format_RGB32);
  if (tela.size() != propria.size() || propria.isNull()) return 0;
  int64_t iguais = 0;
  for (int y = 0; y < tela.height(); ++y)
    for (int x = 0; x < tela.width(); ++x) iguais += tela.pixel(x, y) == propria.pixel(x, y);
  return static_cast<double>(iguais) / (static_cast<double>(tela.width()) * tela.height());
}

}  // namespace

TEST_F(HostModalidadePagar, ASlipReadOnBradescoIsCutByItsTypeBanrisulPaysByPixAndTheRegistryShowsSicoob) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  // The demo workstation's reader row, on the pseudo-terminal.
  host->session->Connection().ExecuteWith("UPDATE TALVO_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = :p", {{"p", porta_}});
  QAction* titulos = Modulo(*host, "Título a Pagar");
  ASSERT_NE(titulos, nullptr);

  Desk desk;
  // Leaving screens unsaved: "Dados alterados. Deseja gravar o registro?" is answered "Não".
  desk.Answers([](const std::string& t) { return t.find('?') != std::string::npos ? std::string("Não") : std::string(); });
  std::string luz, banco, valorDocumento, vencimento, linhaDigitavel, canalBanrisul, chaveBanrisul, tipoChave;
  std::vector<std::string> campos, tiposSicoob, modalidadesSicoob;
  std::string legendaBanco, posicaoValor;
  bool lido = false, canalTravado = false;
  desk.On("F_Titulo_Pagar", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    db::DataSet* q = Dados(lista->Find<ui::GridView>("DBGrid1"));
    if (!q || !q->Locate("NUMERO_TITULO", db::Value("NF-7002-91")))
      ADD_FAILURE() << "NF-7002-91 not listed";
    else
      Click(lista->Find<ui::SpeedButton>("B_Altera"));
    lista->Close();
  });
  desk.On("F_Titulo_Pagar_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    Aba(d, "PageControl1", "TabSheet4");
    Click(d->Find<ui::SpeedButton>("SpeedButton1"));
    d->Close();
  });
  desk.On("F_Titulo_Pagar_Detalhe_Modalidade", [&](QWidget* w) {
    auto* m = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return m->isActiveWindow(); });
    // Shown over the detail, which holds it whole: on the screen as it paints itself.
    ASSERT_TRUE(WaitFor([&] { return NaTela(m) > 0.95; }));
    luz = m->Find<ui::Label>("lblLeitorBradesco")->Caption();
    // Bradesco, a slip of another bank, the slip's bank 237 (its default type), the typed-line layout.
    Digita(*m, "DBEdit2", "237");
    if (!EscolheItem(m->Find<ui::ComboBox>("DBCBFormaLancamentoBradesco"), "Outros Bancos"))
      ADD_FAILURE() << "no slip kind on Bradesco";
    Digita(*m, "dbtCodBancoFornBradesco", "237");
    m->Find<ui::RadioGroup>("rgTipoLayoutBradesco")->SetItemIndex(1);
    // The line comes through the reader, padded; it waits in the field until Enter.
    auto* codigo = m->Find<ui::Edit>("edtCodBarBradesco");
    const std::string bytes = std::string("  ") + kLinha + " \r\n";
    EXPECT_EQ(write(mestre_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    lido = WaitFor([&] { return codigo->Text() == kLinha; }, 10000);
    codigo->SetFocus();
    Key(codigo, Qt::Key_Return);
    Settle();
    campos = Campos(*m, "grdCodBarBradesco");
    valorDocumento = m->Find<ui::DBEdit>("dbeValorDocumentoBradesco")->Text();
    EXPECT_TRUE(ui::GrabToPng(m, ShotPath("host-modalidade-bradesco-leitor")));

    // Banrisul: the PIX transfer takes the PIX channel, locked, and the supplier's key.
    Digita(*m, "DBEdit2", "41");
    auto* kinds = m->Find<ui::DBLookupComboBox>("cmbBanrisulModalidade");
    for (size_t i = 0; i < kinds->List().size(); ++i)
      if (kinds->List()[i].key == "45") kinds->PickItem(static_cast<int>(i));
    Settle();
    auto* canal = m->Find<ui::DBRadioGroup>("rgCamaraCompensacaoBanrisul");
    canalBanrisul = canal->ItemIndex() >= 0 ? canal->Items()[canal->ItemIndex()] : "";
    canalTravado = !canal->Enabled();
    chaveBanrisul = m->Find<ui::DBMemo>("memoChavePixBanrisul")->Text();
    auto* tipo = m->Find<ui::DBRadioGroup>("rgTipoChavePixBanrisul");
    tipoChave = tipo->ItemIndex() >= 0 ? tipo->Items()[tipo->ItemIndex()] : "";
    EXPECT_TRUE(ui::GrabToPng(m, ShotPath("host-modalidade-banrisul-pix")));

    // SICOOB offers the kinds the database keeps for it.
    Digita(*m, "DBEdit2", "756");
    for (const auto& e : m->Find<ui::DBLookupComboBox>("DBLkC_ModalidadeSicoob")->List())
      modalidadesSicoob.push_back(e.key);

    Click(m->Find<ui::SpeedButton>("SpeedButton7"));
    m->Close();
  });
  desk.On("F_Banco", [&](QWidget* w) {
    auto* l = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return l->isActiveWindow(); });
    db::DataSet* q = Dados(l->Find<ui::GridView>("DBGrid1"));
    if (!q || !q->Locate("CODIGO_BANCO", db::Value(756)))
      ADD_FAILURE() << "bank 756 not listed";
    else
      Click(l->Find<ui::SpeedButton>("B_Altera"));
    l->Close();
  });
  desk.On("F_Banco_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    legendaBanco = d->Caption() + " " + d->Find<ui::DBEdit>("DBEdit1")->Text();
    Aba(d, "PageControl1", "tabTipoCodBar");
    if (db::DataSet* t = Dados(d->Find<ui::GridView>("DBGrid1")))
      for (t->First(); !t->Eof(); t->Next())
        tiposSicoob.push_back(t->FieldByName("DESCRICAO").AsString() + "|" + t->FieldByName("CODIGO_BARRA_PADRAO").AsString());
    Aba(d, "PageControl1", "tabCheque");
    Click(d->Find<ui::SpeedButton>("b_valor"));
    d->Close();
  });
  desk.On("F_Detalhe_Banco_Cheque_Valores", [&](QWidget* w) {
    auto* p = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return p->isActiveWindow(); });
    posicaoValor = p->Find<ui::DBNumberEdit>("DezeziDBSpinEdit1")->Text() + "/" +
                   p->Find<ui::DBNumberEdit>("DezeziDBSpinEdit2")->Text();
    Click(p->Find<ui::SpeedButton>("B_Sair"));
  });

  titulos->trigger();
  WaitFor([&] { return desk.Screens().size() >= 6 && !QApplication::activeModalWidget(); }, 60000);

  EXPECT_EQ(desk.Screens(), (std::vector<std::string>{"F_Titulo_Pagar", "F_Titulo_Pagar_Detalhe",
                                                      "F_Titulo_Pagar_Detalhe_Modalidade", "F_Banco",
                                                      "F_Banco_Detalhe", "F_Detalhe_Banco_Cheque_Valores"}));
  EXPECT_EQ(luz, "Leitor CodBar ativado") << "the workstation's reader row opened the port";
  EXPECT_TRUE(lido) << "the reader's line reached Bradesco's slip field, trimmed";
  EXPECT_EQ(campos, (std::vector<std::string>{"CODIGO_BANCO=237", "MOEDA=9", "CAMPO_LIVRE=1101234567880057123457000",
                                              "DIGITO_CODIGO_BARRA=6", "FATOR_VENCIMENTO=9999",
                                              "VALOR_DOCUMENTO=3000"}))
      << "Bradesco's default type cut the line on Enter";
  EXPECT_EQ(valorDocumento, "3.000,00");
  EXPECT_EQ(canalBanrisul, "PIX");
  EXPECT_TRUE(canalTravado);
  EXPECT_EQ(chaveBanrisul, "22333444000343") << "the supplier's key";
  EXPECT_EQ(tipoChave, "CPF/CNPJ");
  EXPECT_EQ(modalidadesSicoob.size(), 11u);
  EXPECT_EQ(legendaBanco, "Detalhes do Banco 756");
  EXPECT_EQ(tiposSicoob, std::vector<std::string>{"Cobrança Sicoob|1"});
  EXPECT_EQ(posicaoValor, "2/58");
  // Nothing was saved: the clerk left every screen.
  EXPECT_EQ(host->session->Connection()
                .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9021")
                .AsInteger(),
            3);
  // The only question: leaving the modality dialog with the row typed, answered "Não".
  EXPECT_EQ(desk.Messages(), std::vector<std::string>{"Dados alterados. Deseja gravar o registro?"});
}

// On a workstation without a serial reader (the demo's own machine), the clerk opens NF-7002-91's
// "Modalidade Pagamento", adds a Bradesco "CNAB 240" credit row, whose page offers its service
// types, turns it into a slip of another bank, types the slip's code with a wrong check digit
// (refused on Enter and again by "&Grava", nothing stored), mends it and stores it with its
// pieces; then "G&erar Parcelas" makes three instalments of the title.
TEST_F(HostModalidadePagar, AMistypedSlipIsRefusedTheRightOneStoredAndThreeInstalmentsMade) {
  auto host = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host, nullptr);
  db::Connection& c = host->session->Connection();
  c.Execute("UPDATE TALVO_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = NULL");
  QAction* titulos = Modulo(*host, "Título a Pagar");
  ASSERT_NE(titulos, nullptr);
  // A Bradesco slip of 3 000,00 (factor 9999), as its bar code, and the same with its digit changed.
  const std::string codigo = "23796999900003000001101234567880057123457000";
  std::string errado = codigo;
  errado[4] = '1';
  const int64_t modalidades =
      c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9021").AsInteger();
  const int64_t titulosAntes = c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR").AsInteger();

  Desk desk;
  desk.Answers([](const std::string& t) {
    if (t.find("Confirma a criação das parcelas") != std::string::npos) return std::string("Sim");
    return t.find('?') != std::string::npos ? std::string("Não") : std::string();
  });
  std::string luz, servicos, pessoa, depoisDoErro;
  bool servicoVisivel = false, gravouComErro = true;
  desk.On("F_Titulo_Pagar", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return lista->isActiveWindow(); });
    db::DataSet* q = Dados(lista->Find<ui::GridView>("DBGrid1"));
    if (!q || !q->Locate("NUMERO_TITULO", db::Value("NF-7002-91")))
      ADD_FAILURE() << "NF-7002-91 not listed";
    else
      Click(lista->Find<ui::SpeedButton>("B_Altera"));
    lista->Close();
  });
  desk.On("F_Titulo_Pagar_Detalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return d->isActiveWindow(); });
    Aba(d, "PageControl1", "TabSheet4");
    Click(d->Find<ui::SpeedButton>("SpeedButton1"));
    Settle();
    Click(d->Find<ui::SpeedButton>("b_parcela"));
    Settle();
    d->Close();
  });
  desk.On("F_Titulo_Pagar_Detalhe_Modalidade", [&](QWidget* w) {
    auto* m = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return m->isActiveWindow(); });
    luz = m->Find<ui::Label>("lblLeitorBradesco")->Caption();
    Digita(*m, "DBEdit2", "237");
    // The credit row: its service types stand on the page.
    if (!EscolheItem(m->Find<ui::ComboBox>("DBCBFormaLancamentoBradesco"), "Crédito em Conta Corrente"))
      ADD_FAILURE() << "no credit kind on Bradesco";
    auto* servico = m->Find<ui::DBRadioGroup>("rgTipoServicoBradesco");
    servicoVisivel = servico && servico->isVisibleTo(m);
    if (servico) servicos = servico->Items().front() + "|" + servico->Items().back();
    EXPECT_TRUE(ui::GrabToPng(m, ShotPath("host-modalidade-bradesco-servico")));
    // The slip of another bank, its bank 237: the mistyped code is refused, stays typed, stores nothing.
    if (!EscolheItem(m->Find<ui::ComboBox>("DBCBFormaLancamentoBradesco"), "Outros Bancos"))
      ADD_FAILURE() << "no slip kind on Bradesco";
    pessoa = m->Find<ui::DBRadioGroup>("rgTipoPessoaBradesco")->ItemIndex() == 1 ? "Jurídica" : "Física";
    Digita(*m, "dbtCodBancoForn" "Bradesco", "237");
    auto* edicao = m->Find<ui::Edit>("edtCodBarBradesco");
    edicao->SetFocus();
    Settle();
    Type(edicao, QString::fromStdString(errado));
    Key(edicao, Qt::Key_Return);
    Settle();
    Click(m->Find<ui::SpeedButton>("B_Grava"));
    Settle();
    depoisDoErro = edicao->Text();
    gravouComErro = !m->isVisible();
    EXPECT_TRUE(ui::GrabToPng(m, ShotPath("host-modalidade-codigo-recusado")));
    // Mended: the right code, Enter, "&Grava".
    edicao->SetFocus();
    edicao->SetText("");
    Settle();
    Type(edicao, QString::fromStdString(codigo));
    Key(edicao, Qt::Key_Return);
    Settle();
    Click(m->Find<ui::SpeedButton>("B_Grava"));
    Settle();
  });
  std::string parcelas;
  desk.On("F_GerarParcelasContasPagar", [&](QWidget* w) {
    auto* g = dynamic_cast<ui::Form*>(w);
    WaitFor([&] { return g->isActiveWindow(); });
    ASSERT_TRUE(WaitFor([&] { return NaTela(g) > 0.95; }));
    auto* quantidade = g->Find<ui::Edit>("Edit1");
    quantidade->SetText("3");
    Click(g->Find<ui::SpeedButton>("B_OK"));
    Settle();
    if (g->isVisible()) g->Close();
  });

  titulos->trigger();
  WaitFor([&] { return desk.Screens().size() >= 4 && !QApplication::activeModalWidget(); }, 60000);

  EXPECT_EQ(desk.Screens(), (std::vector<std::string>{"F_Titulo_Pagar", "F_Titulo_Pagar_Detalhe",
                                                      "F_Titulo_Pagar_Detalhe_Modalidade", "F_GerarParcelasContasPagar"}));
  EXPECT_EQ(luz, "Leitor CodBar desativado") << "no reader here, and nothing said about it";
  EXPECT_TRUE(servicoVisivel);
  EXPECT_EQ(servicos, " Crédito em Conta|Outros");
  EXPECT_EQ(pessoa, "Jurídica") << "the carrier's CNPJ keeps its person kind";
  EXPECT_EQ(depoisDoErro, errado) << "the clerk's typing stays";
  EXPECT_FALSE(gravouComErro);
  // As the dialog shows it: the text's carriage return is its line break.
  const std::string erro =
      ui::MessageDisplayText("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
  const std::vector<std::string>& m = desk.Messages();
  ASSERT_GE(m.size(), 4u) << ::testing::PrintToString(m);
  EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 4),
            (std::vector<std::string>{erro, erro, "Confirma a criação das parcelas?", "Parcelas geradas com sucesso !"}))
      << "refused on Enter and again by the save; then the instalments";
  EXPECT_EQ(c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9021")
                .AsInteger(),
            modalidades + 1);
  EXPECT_EQ(c.QueryValue("SELECT CODIGO_BANCO || '|' || FATOR_VENCIMENTO || '|' || CAMPO_LIVRE"
                         " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 9021"
                         " AND MODALIDADE_PAGAMENTO = '31' AND CAMPO_LIVRE IS NOT NULL")
                .AsString(),
            "237|9999|" + codigo.substr(19));
  EXPECT_EQ(c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR").AsInteger(), titulosAntes + 3);
}
